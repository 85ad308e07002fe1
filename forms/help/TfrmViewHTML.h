#pragma once
// The help window: an HTML view under a bar with "ESC Zamknij", "Wstecz" and "Dalej",
// and a status line with the keys. It shows one document at a time, follows the links
// inside it and remembers the documents shown since it was last opened. Its placement
// is kept in "viewhtmlhelp.ini", section "mainform".

#include "HelpHistory.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QStatusBar;
class QTextBrowser;
class QUrl;

namespace quarn::forms {

class TfrmViewHTML : public QDialog {
public:
    // The result of closing by "ESC Zamknij", Esc or CloseHelp.
    static constexpr int kClosed = 1;

    TfrmViewHTML();
    ~TfrmViewHTML() override;

    // Empties the view, then shows the file when it exists: it becomes the last file
    // loaded and the window caption becomes the page title (empty when it has none).
    // A missing file leaves the view empty and changes nothing else.
    void loadFile(const QString& fileName);
    // The last file loaded, as it was named; empty before the first.
    const QString& fileName() const { return fileName_; }
    // The document on screen (absolute path), empty when the view is empty.
    const QString& shownFile() const { return shownFile_; }

    QString header() const;
    void setHeader(const QString& header);

    // Shows the window without blocking, or brings it to the front when it is visible.
    void showHelp();
    // Shows the window modally until it is closed; false, after a warning, when the
    // last file loaded does not exist.
    bool showHelpModal();
    // Closes the window when it is visible.
    void closeHelp();

    // "Wstecz" and "Dalej".
    void goBack();
    void goForward();
    const HelpHistory& history() const { return history_; }

    QTextBrowser* view() const { return htmlLite_; }

    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows a document; record adds it to the history (not so when moving in it).
    void showDocument(const QString& fileName, bool record);
    void followLink(const QUrl& link);
    void stayAboveModalWindow();
    void restorePlacementOnce();
    void savePlacement();

    QPushButton* btnOK_ = nullptr;
    QPushButton* btnWstecz_ = nullptr;
    QPushButton* btnDalej_ = nullptr;
    QTextBrowser* htmlLite_ = nullptr;
    QStatusBar* statusBar_ = nullptr;

    QString fileName_;  // last file loaded, as named by the caller
    QString shownFile_; // absolute path of the document on screen
    HelpHistory history_;
    bool restored_ = false; // the stored placement is applied on the first showing
    bool unsaved_ = false;  // shown since the placement was last stored
    bool inModalLoop_ = false;
};

} // namespace quarn::forms
