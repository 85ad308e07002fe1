#pragma once
// TfrmSprawdzenie, "Sprawdzenie formularza": what the checks found before a form is
// confirmed or printed, one line a finding. "Popraw" goes back to the form (to the box
// of a line double-clicked), "Zapisz mimo to" / "Drukuj mimo to" goes on. Never
// blocking: the user can always go on.
//
// Through the modal-question seam: type "formcheck", caption "Sprawdzenie formularza",
// items: the lines, text: the caption of the button that goes on; reply Yes goes on,
// anything else returns to the form, with `index` the line whose box to go to (-1: none).

#include "forms/model/FormChecks.h"

#include <QDialog>

class QListWidget;

namespace quarn::forms {

struct CheckAnswer {
    bool goOn = false;
    int box = 0; // the box to go to when returning to the form; 0 for none
};

class TfrmSprawdzenie : public QDialog {
    Q_OBJECT

public:
    TfrmSprawdzenie(const std::vector<CheckFinding>& findings, bool printing, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }

private:
    QListWidget* list_ = nullptr;
};

CheckAnswer askAboutFindings(const std::vector<CheckFinding>& findings, bool printing, QWidget* parent = nullptr);

} // namespace quarn::forms
