#pragma once
// The wait window: a small non-modal dialog with one message line, shown while a form
// component starts or a list loads. Created once, on first use, and kept.

#include <QDialog>

class QLabel;

namespace quarn::host {

class TfrmInfo : public QDialog {
public:
    static TfrmInfo& instance();

    // Shows the message at once; a caption, when given, replaces the window caption.
    void showInfo(const QString& text, const QString& caption = {});
    void closeInfo();
    QString message() const;

private:
    TfrmInfo();
    QLabel* lbInfo_;
};

} // namespace quarn::host
