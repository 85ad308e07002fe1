#pragma once
// The sheet editor ("Edycja formularza"): a plain text editor for one print script.
// Nothing in the text is checked; the next print or preview reads the script again.

#include "platform/FormStorage.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace quarn {

class TGradientButton;

class TfrmEditArkusz : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditArkusz(QWidget* parent = nullptr);
    ~TfrmEditArkusz() override;

    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& fileName);
    // Where the last save wrote (the script itself or the user's copy); empty before.
    const QString& SavedFile() const { return savedFile_; }

    // Fills the editor from the file; a file that cannot be read says so and leaves
    // the editor empty.
    bool Load();
    // Writes the editor's text to the file; false (having said why) when it could not.
    bool Save();
    // F2: saves and closes; a failed save keeps the window open with the text.
    void Confirm();
    // Esc: closes without writing.
    void Cancel();

    TGradientButton* btnCancel = nullptr;
    TGradientButton* btnExit = nullptr;
    QWidget* PanelArkusz = nullptr;
    QLineEdit* edArkusz = nullptr;
    QToolButton* btnLoadArkusz = nullptr;
    QPlainTextEdit* Edytor = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    QString fileName_;
    QString savedFile_;
    FormStorage storage_{QStringLiteral("EDITARK.INI"), QStringLiteral("MAINFORM")};
};

} // namespace quarn
