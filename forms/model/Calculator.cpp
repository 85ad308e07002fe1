/*
 * Holds a four-function calculation as a typed entry string, a running result, a left operand and
 * one pending operator. operation() stores the result as the operand and waits, and equals() folds
 * the entry in through apply(). After an error (division by zero, or an infinite or NaN result)
 * the operators are ignored until a digit, point, backspace or clear resets the calculator. The
 * entry always uses "." as its point, and only display() swaps in the regional separator.
 */
#include "Calculator.h"

#include "NumberText.h"
#include "platform/RegionalSettings.h"

#include <cmath>

namespace quarn::forms {
namespace {
constexpr int kMaxDigits = 15;
}

void Calculator::reset(double start)
{
    entry_.clear();
    // A non-finite start value starts the calculator from 0, so it never begins in an infinite
    // state.
    result_ = std::isfinite(start) ? start : 0.0;
    operand_ = 0.0;
    pending_ = QChar();
    error_ = false;
}

void Calculator::digit(int d)
{
    if (error_)
        reset(0.0);
    if (d < 0 || d > 9)
        return;
    // Only digits count toward the limit, so "-123.45" counts as 5; the sign and the point are
    // free.
    int digits = 0;
    for (const QChar c : entry_)
        digits += c.isDigit() ? 1 : 0;
    if (digits >= kMaxDigits)
        return;
    // A lone "0" is dropped so that typing 0 then 7 gives "7", not "07"; "-0" keeps its sign and
    // becomes "-7".
    if (entry_ == QLatin1String("0"))
        entry_.clear();
    else if (entry_ == QLatin1String("-0"))
        entry_ = QStringLiteral("-");
    entry_ += QChar(u'0' + d);
}

void Calculator::point()
{
    if (error_)
        reset(0.0);
    // A point typed first gets a leading zero: "" becomes "0." and "-" becomes "-0.".
    if (entry_.isEmpty() || entry_ == QLatin1String("-"))
        entry_ += QLatin1Char('0');
    if (!entry_.contains(QLatin1Char('.')))
        entry_ += QLatin1Char('.');
}

void Calculator::apply()
{
    const double current = value();
    // With no operator pending, the entry simply becomes the result. With an empty entry, value()
    // is result_, so "5 + =" computes 5 + 5 = 10.
    if (pending_.isNull()) {
        result_ = current;
    } else {
        double r = operand_;
        switch (pending_.unicode()) {
        case u'+': r = operand_ + current; break;
        case u'-': r = operand_ - current; break;
        case u'*': r = operand_ * current; break;
        case u'/':
            if (current == 0.0) {
                error_ = true;
                r = 0.0;
            } else {
                r = operand_ / current;
            }
            break;
        default: break;
        }
        if (!std::isfinite(r)) {
            error_ = true;
            r = 0.0;
        }
        result_ = r;
    }
    entry_.clear();
}

void Calculator::operation(QChar op)
{
    if (error_)
        return;
    // With an empty entry and an operator already pending, the new operator only replaces the old
    // one, so "5 + *" multiplies instead of adding first.
    if (!entry_.isEmpty() || pending_.isNull())
        apply();
    operand_ = result_;
    pending_ = op;
}

void Calculator::equals()
{
    if (error_)
        return;
    apply();
    pending_ = QChar();
}

void Calculator::backspace()
{
    if (error_) {
        reset(0.0);
        return;
    }
    if (!entry_.isEmpty())
        entry_.chop(1);
}

void Calculator::changeSign()
{
    if (error_)
        return;
    if (entry_.isEmpty()) {
        result_ = -result_;
        return;
    }
    if (entry_.startsWith(QLatin1Char('-')))
        entry_.remove(0, 1);
    else
        entry_.prepend(QLatin1Char('-'));
}

bool Calculator::key(QChar c)
{
    // The ASCII check keeps digits of other scripts out, because digit() is given the offset from
    // '0'.
    if (c.isDigit() && c.unicode() < 128) {
        digit(c.unicode() - u'0');
        return true;
    }
    switch (c.unicode()) {
    case u'.':
    case u',': point(); return true;
    case u'+':
    case u'-':
    case u'*':
    case u'/': operation(c); return true;
    case u'=':
    case u'\r': equals(); return true;
    case u'c':
    case u'C': clear(); return true;
    case u'\b': backspace(); return true;
    default: return false;
    }
}

double Calculator::value() const
{
    if (error_)
        return 0.0;
    if (entry_.isEmpty())
        return result_;
    // An entry that parseDecimal cannot read yields 0.
    const std::optional<double> v = parseDecimal(entry_, QLatin1Char('.'));
    return v.value_or(0.0);
}

QString Calculator::display() const
{
    if (error_)
        return QStringLiteral("Błąd");
    const QChar dec = RegionalSettings::current().decimalSeparator;
    if (!entry_.isEmpty()) {
        QString shown = entry_;
        return shown.replace(QLatin1Char('.'), dec);
    }
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as "0.3".
    QString shown = QString::number(result_, 'g', 15);
    return shown.replace(QLatin1Char('.'), dec);
}

} // namespace quarn::forms
