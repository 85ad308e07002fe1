#pragma once
// The pop-up calculator of a numeric box: a small panel under the box with a display
// and buttons. It never takes the focus: the box keeps it and hands the typed keys on.

#include "forms/model/Calculator.h"

#include <QFrame>

class QLabel;

namespace quarn::forms {

class CalculatorPanel : public QFrame {
    Q_OBJECT

public:
    explicit CalculatorPanel(QWidget* parent = nullptr);

    Calculator& calculator() { return calc_; }
    void start(double value);
    // A typed character for the calculator; false when it has no use for it.
    bool key(QChar c);

signals:
    // After "=": the result for the box.
    void computed(double value);

private:
    void press(QChar c);
    void refresh();

    Calculator calc_;
    QLabel* display_ = nullptr;
};

} // namespace quarn::forms
