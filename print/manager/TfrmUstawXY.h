#pragma once
// The calibration window ("Ustawienia współrzędnych"): shifts each page of a print
// script by half-millimetre steps so the values land in the boxes of a pre-printed
// form on the user's printer, and writes the shifted origins back into the script's
// "PAGE" lines. A sketch shows a sheet moved by the shift of the selected page.

#include "platform/FormStorage.h"
#include "print/script/ScriptPages.h"

#include <QDialog>

class QFrame;
class QLabel;
class QScrollArea;
class QTableWidget;
class QToolButton;

namespace quarn {

class TfrmUstawXY : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUstawXY(QWidget* parent = nullptr);
    ~TfrmUstawXY() override;

    // Loads the script; when that succeeds it is the file the window saves to.
    bool SetFile(const QString& fileName);
    const QString& FileName() const { return fileName_; }
    // Where the last save wrote (the script itself or the user's copy); empty before.
    const QString& SavedFile() const { return savedFile_; }

    const TScriptPages& Pages() const { return pages_; }
    void SelectPage(int n);
    void Move(double dx, double dy);
    // F2: saves and closes; a failed save says why and keeps the window open.
    void Confirm();

    QToolButton* btnConfirm = nullptr;
    QToolButton* btnCancel = nullptr;
    QLabel* lbForm = nullptr;
    QScrollArea* Panel3 = nullptr;
    QFrame* BaseImage = nullptr;
    QFrame* PageImage = nullptr;
    QFrame* Shape[5] = {};
    QLabel* Tekst[5] = {};
    QLabel* lbMove = nullptr;
    QTableWidget* GridNumbers = nullptr;
    QToolButton* btnMoveUp = nullptr;
    QToolButton* btnMoveDown = nullptr;
    QToolButton* btnMoveLeft = nullptr;
    QToolButton* btnMoveRight = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The arrow keys move the page wherever the focus is inside the window: the
    // sketch's scroll area and the buttons would take them for themselves.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void redraw();
    void redrawGrid();
    void redrawSketch();

    TScriptPages pages_;
    QString fileName_;
    QString savedFile_;
    FormStorage storage_{QStringLiteral("quarndruki.ini"), QStringLiteral("ustawxyform")};
};

// Tells the user that an edited script went to the user's own copy, and where.
void reportUserCopy(const QString& copy, QWidget* parent);

} // namespace quarn
