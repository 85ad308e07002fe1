#pragma once
// TfrmZapytaj, the choice dialog "Wybierz...": one line of a list to pick.

#include <QDialog>

class QListWidget;

namespace quarn::forms {

class TfrmZapytaj : public QDialog {
    Q_OBJECT

public:
    TfrmZapytaj(const QString& title, const QStringList& choices, int defaultIndex, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    // The index picked, -1 when abandoned.
    int run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_ = nullptr;
};

} // namespace quarn::forms
