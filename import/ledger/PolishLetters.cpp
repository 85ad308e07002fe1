/*
 * Converts the ledger's Polish letters between the code-page rows of one 18-column table, and
 * turns ledger bytes into program text. For each row, a 256-entry lookup built at compile time
 * gives each byte's column. Byte maps built from those lookups rewrite a text in place when the
 * target row keeps lengths. The overstrike row instead expands each letter into three bytes.
 * ledgerText and the length-keeping conversion to Windows-1250 share one set of cached maps.
 */
#include "PolishLetters.h"

#include "platform/CodePage.h"

#include <array>

namespace quarn::ledger {
namespace {

using Row = std::array<unsigned char, kPolishLetterCount>;

// Columns line up across rows: a column holds the same letter in every code page, and the
// conversions rely on nothing else. A byte may repeat within a row.
constexpr std::array<Row, kLetterRowCount> kLetters{{
    {0x61, 0x63, 0x65, 0x6C, 0x6E, 0x6F, 0x73, 0x7A, 0x7A, 0x41, 0x43, 0x45, 0x4C, 0x4E, 0x4F, 0x53, 0x5A, 0x5A},
    {0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA7, 0xA6, 0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA1, 0xA0},
    {0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xBE, 0xAB, 0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0xBD, 0x8D},
    {0x2C, 0x27, 0x2C, 0x2F, 0x27, 0x27, 0x27, 0x27, 0x60, 0x2C, 0x27, 0x2C, 0x2F, 0x27, 0x27, 0x27, 0x2D, 0x27},
    {0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0xBF, 0x9F, 0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0xAF, 0x8F},
}};

constexpr int kNoLetter = -1;

// For each byte, its first place in a row, or kNoLetter.
using Places = std::array<signed char, 256>;

// The row is filled from the last column to the first, so for a byte found in several columns the
// lowest column remains. For example, a byte at columns 7 and 8 ends up as 7. Bytes absent from
// the row stay kNoLetter.
constexpr Places placesOf(const Row& row)
{
    Places p{};
    for (auto& v : p)
        v = kNoLetter;
    for (int i = kPolishLetterCount - 1; i >= 0; --i)
        p[row[static_cast<std::size_t>(i)]] = static_cast<signed char>(i);
    return p;
}

constexpr std::array<Places, kLetterRowCount> kPlaces{placesOf(kLetters[0]), placesOf(kLetters[1]),
                                                      placesOf(kLetters[2]), placesOf(kLetters[3]),
                                                      placesOf(kLetters[4])};

// A byte-for-byte map from one row to another, for the conversions that keep lengths.
using ByteMap = std::array<unsigned char, 256>;

// A byte found in row from becomes the byte in the same column of row to. Every other byte maps to
// itself.
constexpr ByteMap byteMap(int from, int to)
{
    ByteMap m{};
    for (int b = 0; b < 256; ++b) {
        const int place = kPlaces[static_cast<std::size_t>(from)][static_cast<std::size_t>(b)];
        m[static_cast<std::size_t>(b)] = place == kNoLetter
                                             ? static_cast<unsigned char>(b)
                                             : kLetters[static_cast<std::size_t>(to)][static_cast<std::size_t>(place)];
    }
    return m;
}

// The five maps towards Windows-1250 are built on first use and then kept. from must be a valid
// row, because maps is indexed without a check.
const ByteMap& mapTo1250(int from)
{
    static const std::array<ByteMap, kLetterRowCount> maps{byteMap(0, 4), byteMap(1, 4), byteMap(2, 4), byteMap(3, 4),
                                                           byteMap(4, 4)};
    return maps[static_cast<std::size_t>(from)];
}

} // namespace

bool isLetterRow(int row)
{
    return row >= 0 && row < kLetterRowCount;
}

unsigned char polishLetter(int row, int letter)
{
    return kLetters.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(letter));
}

void convertPolishLetters(QByteArray& text, int from, int to)
{
    if (from == to || !isLetterRow(from) || !isLetterRow(to))
        return;
    const Places& places = kPlaces[static_cast<std::size_t>(from)];
    if (to != kOverstrike) {
        // Only the Windows-1250 target uses the cached maps. Any other length-keeping target
        // builds its 256-entry map on each call.
        const ByteMap& map = to == kWindows1250 ? mapTo1250(from) : byteMap(from, to);
        for (char& c : text)
            c = static_cast<char>(map[static_cast<unsigned char>(c)]);
        return;
    }
    // Towards overstrike, each letter becomes three bytes: the plain letter, a backspace and the
    // overstrike row's byte of the same column. That is why the reservation is tripled.
    QByteArray out;
    out.reserve(text.size() * 3);
    for (const char c : std::as_const(text)) {
        const int place = places[static_cast<unsigned char>(c)];
        if (place == kNoLetter) {
            out.append(c);
            continue;
        }
        out.append(static_cast<char>(kLetters[kPlainLetters][static_cast<std::size_t>(place)]));
        out.append('\b');
        out.append(static_cast<char>(kLetters[kOverstrike][static_cast<std::size_t>(place)]));
    }
    text = out;
}

void convertPolishLetters(QByteArray& text, int from, int to, int capacity)
{
    convertPolishLetters(text, from, to);
    // A negative capacity means no limit. The cut is applied to the converted length.
    if (capacity >= 0 && text.size() > capacity)
        text.truncate(capacity);
}

QString ledgerText(QByteArrayView raw, int from)
{
    if (!isLetterRow(from))
        return decode(raw, CodePage::Cp1250);
    const ByteMap& map = mapTo1250(from);
    // Texts of at most 256 bytes are mapped into this stack buffer without a heap copy. Longer
    // ones go through a converted QByteArray copy.
    char buffer[256];
    const qsizetype n = std::min<qsizetype>(raw.size(), sizeof buffer);
    for (qsizetype i = 0; i < n; ++i)
        buffer[i] = static_cast<char>(map[static_cast<unsigned char>(raw[i])]);
    if (raw.size() <= static_cast<qsizetype>(sizeof buffer))
        return decode(QByteArrayView(buffer, n), CodePage::Cp1250);
    QByteArray text = raw.toByteArray();
    convertPolishLetters(text, from, kWindows1250);
    return decode(text, CodePage::Cp1250);
}

} // namespace quarn::ledger
