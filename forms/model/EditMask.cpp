/*
 * Compiles a mask text into one Slot per shown position, each slot either a literal or an input
 * kind with a required flag and a case mode. Those slots are then used to test typed characters,
 * build the empty shown text, fit any text into the mask and derive the value text from a shown
 * one. The constructor does all the parsing; the other methods only read slots_, blank_ and
 * saveLiterals_.
 */
#include "EditMask.h"

#include <algorithm>

#include <QStringList>

namespace quarn::forms {
namespace {

// Splits "mask;save;blank" at the last two unescaped ";" fields.
struct MaskFields {
    QString mask;
    QString save;
    QString blank;
    bool hasSave = false;
    bool hasBlank = false;
};

// Cuts at each ";" that is not escaped, and an escape keeps both of its characters so the mask
// parser still sees it. "999-999-99-99;1;_" gives mask "999-999-99-99", save "1" and blank "_";
// any fields after the third are ignored.
MaskFields splitFields(const QString& text)
{
    MaskFields f;
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            current += c;
            current += text.at(++i);
        } else if (c == QLatin1Char(';')) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    f.mask = parts.value(0);
    if (parts.size() > 1) {
        f.hasSave = true;
        f.save = parts.at(1);
    }
    if (parts.size() > 2) {
        f.hasBlank = true;
        f.blank = parts.at(2);
    }
    return f;
}

} // namespace

EditMask::EditMask(const QString& maskText) : source_(maskText)
{
    const MaskFields fields = splitFields(maskText);
    // Only a save field reading "0" (after trimming) drops the literals; an empty field or any
    // other value keeps them.
    if (fields.hasSave)
        saveLiterals_ = fields.save.trimmed() != QLatin1String("0");
    // Only the first character of the blank field is used, and an empty field keeps '_'.
    if (fields.hasBlank && !fields.blank.isEmpty())
        blank_ = fields.blank.at(0);

    // A case mode set by '>' or '<' sticks to every later slot, literal or input, until it is
    // changed; "<>" returns it to Keep.
    Case caseMode = Case::Keep;
    const QString& m = fields.mask;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        Slot s;
        s.caseMode = caseMode;
        switch (c.unicode()) {
        case u'\\':
            // A trailing "\" with nothing after it produces no slot.
            if (i + 1 >= m.size())
                continue;
            // For example, "\2\0##" gives literal slots '2' and '0' followed by two DigitOrSign
            // slots, for a length of 4.
            s.literal = m.at(++i);
            break;
        case u'>':
            caseMode = Case::Upper;
            continue;
        case u'<':
            if (i + 1 < m.size() && m.at(i + 1) == QLatin1Char('>')) {
                ++i;
                caseMode = Case::Keep;
            } else {
                caseMode = Case::Lower;
            }
            continue;
        case u'!':
            continue;
        case u'0': s.input = Input::Digit; s.required = true; break;
        case u'9': s.input = Input::Digit; break;
        case u'#': s.input = Input::DigitOrSign; break;
        case u'L': s.input = Input::Letter; s.required = true; break;
        case u'l': s.input = Input::Letter; break;
        case u'A': s.input = Input::LetterOrDigit; s.required = true; break;
        case u'a': s.input = Input::LetterOrDigit; break;
        case u'C': s.input = Input::Any; s.required = true; break;
        case u'c': s.input = Input::Any; break;
        case u'_': s.literal = QLatin1Char(' '); break;
        default: s.literal = c; break;
        }
        slots_.push_back(s);
    }
}

bool EditMask::isLiteral(int position) const
{
    return position >= 0 && position < length() && slots_[position].input == Input::Literal;
}

EditMask::Input EditMask::inputAt(int position) const
{
    return position >= 0 && position < length() ? slots_[position].input : Input::Literal;
}

char EditMask::caseAt(int position) const
{
    if (position < 0 || position >= length())
        return 0;
    switch (slots_[position].caseMode) {
    case Case::Upper: return '>';
    case Case::Lower: return '<';
    case Case::Keep: break;
    }
    return 0;
}

bool EditMask::isRequired(int position) const
{
    return position >= 0 && position < length() && slots_[position].required;
}

bool EditMask::accepts(int position, QChar c) const
{
    if (position < 0 || position >= length())
        return false;
    switch (slots_[position].input) {
    case Input::Literal: return false;
    // Digit positions take only ASCII digits, while the letter positions use Unicode letter tests.
    case Input::Digit: return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case Input::DigitOrSign:
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-');
    case Input::Letter: return c.isLetter();
    case Input::LetterOrDigit: return c.isLetterOrNumber();
    // Refusing the blank character means a filled position never looks like an unfilled one.
    case Input::Any: return !c.isNull() && c != blank_ && c.isPrint();
    }
    return false;
}

QChar EditMask::fitted(int position, QChar c) const
{
    // There is no range check here; apply calls this only with p inside the mask.
    switch (slots_[position].caseMode) {
    case Case::Upper: return c.toUpper();
    case Case::Lower: return c.toLower();
    case Case::Keep: break;
    }
    return c;
}

QString EditMask::emptyText() const
{
    QString out;
    out.reserve(length());
    for (const Slot& s : slots_)
        out += s.input == Input::Literal ? s.literal : blank_;
    return out;
}

QString EditMask::apply(const QString& text, bool* whole) const
{
    // Blanks, spaces and the mask's own punctuation carry nothing that could be lost:
    // "---" is an empty NIP written out of place.
    const auto empty = [&](QChar c) {
        return c == blank_ || c == QLatin1Char(' ')
            || std::any_of(slots_.begin(), slots_.end(),
                           [&](const Slot& s) { return s.input == Input::Literal && s.literal == c; });
    };
    bool lost = false;
    QString out;
    out.reserve(length());
    qsizetype t = 0;
    for (int p = 0; p < length(); ++p) {
        const Slot& s = slots_[p];
        if (s.input == Input::Literal) {
            out += s.literal;
            // A text character equal to this literal is consumed; any other character stays for
            // the next input slot. That is why both "1234567890" and "123-456-78-90" give
            // "123-456-78-90".
            if (t < text.size() && text.at(t) == s.literal)
                ++t;
            continue;
        }
        if (t >= text.size()) {
            out += blank_;
            continue;
        }
        // The character's case is fitted before the test, so under ">L" an 'a' becomes 'A' and is
        // taken. A space is never taken, not even in an Any position.
        const QChar c = fitted(p, text.at(t++));
        const bool taken = c != QLatin1Char(' ') && accepts(p, c);
        // For example, "---" on the NIP mask puts each '-' into an input slot and none is taken.
        // Since '-' is one of the mask's literals, whole stays true and the result is all blanks.
        lost = lost || (!taken && !empty(c));
        out += taken ? c : blank_;
    }
    // Leftover characters are dropped, and only those that carry something mark the text as not
    // whole.
    for (; t < text.size(); ++t)
        lost = lost || !empty(text.at(t));
    if (whole)
        *whole = !lost;
    return out;
}

QString EditMask::valueText(const QString& shown) const
{
    QString out;
    out.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        // Positions beyond the mask's length count as input positions. For example, with save
        // field "0", "123-45_-__-__" gives "12345" followed by five spaces.
        const bool literal = i < length() && slots_[i].input == Input::Literal;
        if (literal && !saveLiterals_)
            continue;
        out += (!literal && c == blank_) ? QChar(QLatin1Char(' ')) : c;
    }
    return out;
}

} // namespace quarn::forms
