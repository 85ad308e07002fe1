#pragma once
// The importer's list question: a tool window captioned with the title, the items in
// a pale yellow list in Arial 16 pixels, the default item selected, as tall as the
// items (at most three quarters of the screen) and centred. Enter, F2 or a double
// click answer with the selected item; Esc answers -1.

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace quarn::movax {

class TfrmAskChoice : public QDialog {
public:
    TfrmAskChoice(const QString& title, const QStringList& items, int defaultIndex, QWidget* parent = nullptr);

    int run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_ = nullptr;
};

} // namespace quarn::movax
