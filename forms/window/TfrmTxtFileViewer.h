#pragma once
// TfrmTxtFileViewer: shows a plain text file, to read, print, copy or save.

#include <QByteArray>
#include <QDialog>

#include <optional>

class QPlainTextEdit;
class QToolButton;

namespace quarn::forms {

class TfrmTxtFileViewer : public QDialog {
    Q_OBJECT

public:
    explicit TfrmTxtFileViewer(QWidget* parent = nullptr);
    ~TfrmTxtFileViewer() override;

    // Loads the file; on a read error the editor holds one line saying so.
    void load(const QString& fileName);
    void setSavingAllowed(bool allowed);
    // Writes the editor's text to the file; false (and a line saying so) on error.
    bool save();
    void print();
    void copyToClipboard();

    QPlainTextEdit* contents() const { return contents_; }
    QWidget* saveButton() const;

private:
    QString fileName_;
    bool utf8_ = true; // the file's encoding, kept when saving
    // The file as read and the text shown for it: while the text is unedited, the
    // bytes are what is saved.
    struct Loaded {
        QByteArray bytes;
        QString shown;
    };
    std::optional<Loaded> loaded_;
    QPlainTextEdit* contents_ = nullptr;
    QAction* save_ = nullptr;
};

} // namespace quarn::forms
