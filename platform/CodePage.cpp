/*
 * Converts between QString and code pages 1250 and 852 through two lookup tables built once from
 * iconv, and picks between cp1250 and UTF-8 with a byte order mark for files. decode maps each
 * byte through the table. encode passes ASCII straight through, looks higher characters up in the
 * reverse table and writes '?' for any it lacks. isValidUtf8 stands apart as a well-formedness
 * check.
 */
#include "CodePage.h"

#include <QHash>

#include <array>
#include <iconv.h>
#include <mutex>

namespace quarn {
namespace {

// toUnicode maps each byte value to one UTF-16 unit; fromUnicode is its reverse, built from it.
struct Table {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, unsigned char> fromUnicode;
};

Table buildTable(const char* iconvName)
{
    Table t;
    iconv_t cd = iconv_open("UTF-16LE", iconvName);
    // Bytes below 0x80 keep their own value. So does a high byte that iconv cannot turn into
    // exactly one UTF-16 unit (two output bytes), so every byte has an entry.
    for (int b = 0; b < 256; ++b) {
        char16_t u = static_cast<char16_t>(b);
        if (b >= 0x80 && cd != reinterpret_cast<iconv_t>(-1)) {
            char in = static_cast<char>(b);
            unsigned char out[4] = {};
            char* inp = &in;
            char* outp = reinterpret_cast<char*>(out);
            size_t inLeft = 1, outLeft = sizeof out;
            // Resets the converter's state before each byte, so a failed earlier byte cannot
            // affect this one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) && outLeft == 2)
                u = static_cast<char16_t>(out[0] | (out[1] << 8));
        }
        t.toUnicode[b] = u;
    }
    if (cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd);
    // Filled from 255 down: when two bytes give the same character, the lower byte is inserted
    // last and replaces the other.
    for (int b = 255; b >= 0; --b)
        t.fromUnicode.insert(t.toUnicode[b], static_cast<unsigned char>(b));
    return t;
}

const Table& table(CodePage cp)
{
    // Both tables are built on the first call from any thread; call_once makes concurrent first
    // callers wait instead of building twice.
    static std::once_flag once;
    static Table cp1250, cp852;
    std::call_once(once, [] {
        cp1250 = buildTable("CP1250");
        cp852 = buildTable("CP852");
    });
    return cp == CodePage::Cp1250 ? cp1250 : cp852;
}

} // namespace

QString decode(QByteArrayView bytes, CodePage cp)
{
    const Table& t = table(cp);
    // One character per byte, so the lengths match exactly.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(t.toUnicode[static_cast<unsigned char>(bytes[i])]);
    return out;
}

QByteArray encode(const QString& text, CodePage cp)
{
    const Table& t = table(cp);
    // Sized for one byte per UTF-16 unit; a surrogate pair yields a single byte, hence the
    // truncate.
    QByteArray out(text.size(), Qt::Uninitialized);
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out[n++] = static_cast<char>(c);
            continue;
        }
        // Skipping the low half makes a pair count as one character, so it produces one output
        // byte.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character outside the code page, one "?"
        const auto it = t.fromUnicode.constFind(c);
        out[n++] = it != t.fromUnicode.cend() ? static_cast<char>(*it) : '?';
    }
    out.truncate(n);
    return out;
}

// Rejects stray continuation bytes, lead bytes from F8, truncated sequences, overlong forms
// (through kMin), values above 0x10FFFF and surrogate code points. E.g. C0 80 decodes to 0, below
// kMin[1] = 0x80, so false.
bool isValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        int extra;
        char32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, which must be below n; a two-byte lead at
        // i = n-1 gives n and fails.
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QString decodeCp1250OrUtf8(QByteArrayView bytes)
{
    // Only the mark selects UTF-8, and the mark is dropped from the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    return decode(bytes, CodePage::Cp1250);
}

QByteArray encodeCp1250OrUtf8(const QString& text)
{
    QByteArray bytes = encode(text, CodePage::Cp1250);
    // A character the table lacks comes back as '?', so the round trip differs from the text and
    // UTF-8 is chosen.
    if (decode(bytes, CodePage::Cp1250) == text)
        return bytes;
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace quarn
