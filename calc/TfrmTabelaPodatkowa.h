#pragma once
// The tax table window: the loaded scale as an HTML table under a bar with the button
// "Koniec". Shown modally or without blocking; "Koniec" and Esc close it confirmed.
// Its placement is kept in "quarndruki.ini", sections "tabelapodatkowa" and
// "tabelapodatkowa_form".

#include "TaxTableWindow.h"

#include <QDialog>
#include <QStringList>

class QPushButton;
class QTextBrowser;

namespace quarn::calc {

class TfrmTabelaPodatkowa : public QDialog, public TaxTableWindow {
public:
    // The result of closing by "Koniec" or Esc.
    static constexpr int kConfirmed = 1;

    // A window without owner, centred on the screen.
    TfrmTabelaPodatkowa();
    ~TfrmTabelaPodatkowa() override;

    // Loads the lines into the view as one HTML document.
    void setTableLines(const QStringList& lines) override;
    // The document last loaded.
    const QString& tableHtml() const { return html_; }

    // Shows the window modally and returns its result when it is closed; -1 when the
    // window is already in a modal loop.
    int showModal() override;
    // Shows the window without blocking, or, when it is visible, brings it to the front.
    void showNonModal() override;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restorePlacementOnce();
    void savePlacement();

    QPushButton* btnKoniec_ = nullptr;
    QTextBrowser* htmlViewer_ = nullptr;
    QString html_;
    bool restored_ = false;  // the stored placement is applied on the first showing
    bool unsaved_ = false;   // shown since the placement was last stored
    bool inModalLoop_ = false;
};

} // namespace quarn::calc
