#pragma once
// TfrmComment, the comment editor "Uwagi": a plain multi-line editor for one box's
// comment.

#include <QDialog>

class QPlainTextEdit;

namespace quarn::forms {

class TfrmComment : public QDialog {
    Q_OBJECT

public:
    explicit TfrmComment(QWidget* parent = nullptr);
    ~TfrmComment() override;

    // Edits the comment (stored form, "&#&$" line breaks); the edited comment when
    // accepted, the comment unchanged when abandoned.
    QString run(const QString& comment);

    QPlainTextEdit* memo() const { return memo_; }
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QPlainTextEdit* memo_ = nullptr;
    QString opened_; // the text shown when the window opened
    bool placed_ = false; // the stored placement was taken
};

} // namespace quarn::forms
