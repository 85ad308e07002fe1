#pragma once
// TfrmInfo, the information window "Informacje": a notice shown without blocking while
// a form works.

#include <QDialog>

class QLabel;

namespace quarn::forms {

class TfrmInfo : public QDialog {
    Q_OBJECT

public:
    explicit TfrmInfo(QWidget* parent = nullptr);
    QLabel* info() const { return info_; }

private:
    QLabel* info_ = nullptr;
};

} // namespace quarn::forms
