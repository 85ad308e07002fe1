#pragma once
// The arithmetic of the pop-up calculator of a numeric box: a four-function
// calculator that starts from the box's value. Keys: digits, the decimal separator,
// + - * /, = (Enter), C (clear), backspace and sign change.

#include <QString>

namespace quarn::forms {

class Calculator {
public:
    explicit Calculator(double start = 0.0) { reset(start); }

    void reset(double start);
    void digit(int d);
    void point();
    void operation(QChar op); // '+', '-', '*', '/'
    void equals();
    void clear() { reset(0.0); }
    void backspace();
    void changeSign();

    // Feeds one typed character; false when the calculator has no use for it.
    bool key(QChar c);

    // The number shown (0 after an error).
    double value() const;
    // The display text, with the regional decimal separator; "Błąd" after an error.
    QString display() const;
    bool hasError() const { return error_; }

private:
    void apply();

    QString entry_;       // digits being typed, with "." as the point; empty = show result_
    double result_ = 0.0; // the last result or the start value
    double operand_ = 0.0;
    QChar pending_;       // the operation waiting for its second operand
    bool error_ = false;
};

} // namespace quarn::forms
