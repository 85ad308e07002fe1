/*
 * Stateless text helpers for script lines: trimming by code unit value, upper-casing one character
 * for one, splitting at the first blank, "=" or separator, and integer parsing. readInt handles
 * decimal or "$" hexadecimal, and intDef and readPlainInt wrap it.
 */
#include "ScriptText.h"

#include <cstdint>
#include <limits>

namespace quarn::script {

QStringView trimmedView(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    // Any code unit up to 32 counts as blank, so tabs and other control characters go too, but
    // non-ASCII spaces stay.
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

QString trimmed(QStringView text)
{
    return trimmedView(text).toString();
}

namespace {

QChar upperChar(QChar c)
{
    // ASCII letters are shifted by 32 directly. Others go through QChar::toUpper, which returns a
    // single QChar, so upper() keeps the length.
    if (c.unicode() < 128)
        return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
    return c.toUpper();
}

} // namespace

bool sameUpper(QStringView text, QStringView word)
{
    if (text.size() != word.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (upperChar(text[i]) != word[i])
            return false;
    return true;
}

QStringView firstWordView(QStringView line)
{
    const qsizetype i = line.indexOf(u' ');
    return i < 0 ? line : line.left(i);
}

QStringView keyView(QStringView line)
{
    const qsizetype i = line.indexOf(u'=');
    return i < 0 ? QStringView() : line.left(i);
}

QString upper(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        d[i] = upperChar(text[i]);
    return out;
}


QString cutField(QString& rest, QChar sep)
{
    const qsizetype i = rest.indexOf(sep);
    if (i < 0) {
        QString field = rest;
        rest.clear();
        return field;
    }
    QString field = rest.left(i);
    // Example: rest "a; b ;c" with ';' gives field "a" and leaves rest "b ;c".
    rest = trimmed(QStringView(rest).mid(i + 1));
    return field;
}

QString argumentText(QStringView line)
{
    const qsizetype i = line.indexOf(u' ');
    return upper(i < 0 ? line : line.mid(i + 1));
}

QString valuePartOf(QStringView line)
{
    const qsizetype i = line.indexOf(u'=');
    return (i < 0 ? line : line.mid(i + 1)).toString();
}

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

bool readInt(QStringView text, int& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i < n && text[i] == u'$') {
        // Hexadecimal: up to 8 digits, taken as the 32-bit pattern.
        ++i;
        // An empty digit run or more than 8 digits fails. Eight hex digits fit in uint32, so v
        // cannot overflow.
        if (i == n || n - i > 8)
            return false;
        std::uint32_t v = 0;
        for (; i < n; ++i) {
            const int d = hexDigit(text[i]);
            if (d < 0)
                return false;
            v = v * 16 + static_cast<std::uint32_t>(d);
        }
        const auto s = static_cast<std::int32_t>(v);
        // "$FFFFFFFF" gives -1. "-$FFFFFFFF" negates in unsigned arithmetic to 1, and "-$80000000"
        // wraps back to INT_MIN.
        value = negative ? static_cast<int>(0U - static_cast<std::uint32_t>(s)) : s;
        return true;
    }
    if (i == n)
        return false;
    std::int64_t v = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        // The cap at INT_MAX + 1 lets "-2147483648" through and stops long digit strings early. A
        // positive 2147483648 is refused below.
        if (v > std::int64_t(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return false;
    value = static_cast<int>(v);
    return true;
}

int intDef(QStringView text, int fallback)
{
    int v = 0;
    return readInt(text, v) ? v : fallback;
}

bool readPlainInt(QStringView text, int& value)
{
    // Only a sign and digits may reach readInt here: no leading blank and no "$" anywhere.
    if (text.isEmpty() || text[0] == u' ' || text.contains(u'$'))
        return false;
    return readInt(text, value);
}

} // namespace quarn::script
