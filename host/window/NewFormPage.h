#pragma once
// The tab "1 Nowy PIT": the catalogue of declaration types on the left, the chosen
// one's title and info page on the right, and "Nowy PIT", which starts a new form of
// it (as Enter and a double-click do). A type whose module is not installed is shown
// greyed and cannot be started.

#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;
class QTextBrowser;

namespace quarn::host {

class TFormList;
class TfrmZefo2000;

class NewFormPage : public QWidget {
public:
    // programDir: where the info pages ("about/") lie.
    NewFormPage(TfrmZefo2000& window, const QString& programDir);

    QTableWidget* list() const { return ListForms_; }
    QLabel* titlePanel() const { return TitlePanel_; }
    QTextBrowser* htmlInfo() const { return HTMLInfo_; }

    // Shows the catalogue's entries in the list, once it is read.
    void showCatalogue(TFormList& catalogue);
    // The tab has come to the front: the first entry is chosen and the list focused.
    void entered();
    // A key of the window while this tab is in front; true when it was taken.
    bool handleKey(QKeyEvent* key);

private:
    void formSelected();

    TfrmZefo2000& window_;
    QString programDir_;
    QTableWidget* ListForms_ = nullptr;
    QPushButton* btnNowyPit_ = nullptr;
    QLabel* TitlePanel_ = nullptr;
    QTextBrowser* HTMLInfo_ = nullptr;
};

} // namespace quarn::host
