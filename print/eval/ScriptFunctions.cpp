// The functions of "EVAL" lines: each reads its target's value, computes, and
// assigns the result back to the target.

#include "print/eval/ScriptValues.h"

#include "print/eval/Slownie.h"
#include "print/script/ScriptNumbers.h"
#include "print/script/ScriptText.h"
#include "shared/Rounding.h"

#include <cmath>

namespace quarn {

using namespace script;

namespace {

// Only the text before the first blank is read, so "12.5 kg" passes "12.5" to readTolerant; text
// without a blank is read whole.
long double numberUpToBlank(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    return readTolerant(blank < 0 ? QStringView(text) : QStringView(text).left(blank));
}

long double roundToStep(long double value, long double step)
{
    // A positive step goes to RoundToStep in double precision, with the step as its first argument
    // and the value as its second.
    if (step > 0)
        return RoundToStep(static_cast<double>(step), static_cast<double>(value));
    // The same rule with a negative step: sign × Int(|value| / step + half) × step.
    const long double sign = value < 0 ? -1 : 1;
    // Adding 0.0L turns a negative zero result into plain zero.
    return sign * std::trunc(std::fabs(value) / step + kExcessHalf) * step + 0.0L;
}

} // namespace

// Returns false only when ROUND meets a non-zero value with a zero step; an unknown function name
// returns true and assigns nothing. The first comma field names the target: "[n]" reads parameter
// n, other text goes through Lookup, and the result goes back through Assign.
bool TScriptValues::EvalFunction(const QString& function, const QString& arguments)
{
    QString rest = arguments;
    const QString target = trimmed(cutField(rest, u','));
    const QString current = (target.size() >= 2 && target.front() == u'[' && target.back() == u']') ? bracketParam(target.mid(1, target.size() - 2)) : Lookup(target);
    const QString fn = upper(trimmed(function));
    QString result;

    if (fn == u"ROUND") {
        const long double value = numberUpToBlank(current);
        const long double step = readTolerant(cutField(rest, u','));
        // A zero value yields "0" before the step is checked, so ROUND of zero succeeds even with
        // a zero step.
        if (value == 0) {
            result = QStringLiteral("0");
        } else {
            if (step == 0)
                return false;
            result = formatGeneral(roundToStep(value, step));
        }
    } else if (fn == u"INC") {
        result = formatGeneral(numberUpToBlank(current) + readTolerant(cutField(rest, u',')));
    } else if (fn == u"INT") {
        result = formatGeneral(std::trunc(numberUpToBlank(current)));
    } else if (fn == u"FRAC") {
        const long double v = numberUpToBlank(current);
        result = formatGeneral(v - std::trunc(v));
    } else if (fn == u"ODD") {
        // fmod keeps the sign, so -3 gives -1, which is non-zero and yields "1" just as 3 does.
        result = std::fmod(std::trunc(numberUpToBlank(current)), 2.0L) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    } else if (fn == u"UPCASE") {
        result = current.toUpper();
    } else if (fn == u"LOCASE") {
        result = current.toLower();
    } else if (fn == u"TRIM") {
        result = trimmed(current);
    } else if (fn == u"COPY") {
        int from = 0;
        int count = 0;
        if (!toInt(CoordinateValue(cutField(rest, u',')), from))
            from = 0;
        if (!toInt(CoordinateValue(cutField(rest, u',')), count))
            count = 0;
        // Positions are 1-based: from 2 and count 3 on "ABCDEF" give "BCD"; a from below 1 starts
        // at the first character, and an unreadable count gives an empty result.
        if (from < 1)
            from = 1;
        result = (count <= 0 || from > current.size()) ? QString() : current.mid(from - 1, count);
    } else if (fn == u"PAD" || fn == u"LEFTPAD") {
        // The length is capped at kMaxTextLength, and only the first character of the fill field
        // is used, or a blank when it is empty; LEFTPAD of "7" to 3 with "0" gives "007".
        const int length = std::min(intDef(trimmed(cutField(rest, u',')), 0), static_cast<int>(kMaxTextLength));
        const QString character = cutField(rest, u',');
        const QChar c = character.isEmpty() ? QChar(u' ') : character[0];
        result = current;
        if (result.size() < length) {
            const QString padding(length - result.size(), c);
            result = fn == u"PAD" ? result + padding : padding + result;
        }
    } else if (fn == u"SAY") {
        result = AmountInWords(numberUpToBlank(current));
    } else if (fn == u"FORMAT") {
        result = formatMask(trimmed(rest), readSystemDef(current));
    } else {
        return true; // other names do nothing
    }
    Assign(target, result);
    return true;
}

} // namespace quarn
