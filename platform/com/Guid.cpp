/*
 * Converts GUIDs between their 16 bytes and the braced 38-character text with upper-case hex
 * digits.
 */
#include "Guid.h"

std::optional<GUID> GUID::parse(const QString& text)
{
    if (text.size() != 38)
        return std::nullopt;
    char ascii[38];
    for (int i = 0; i < 38; ++i) {
        const char16_t c = text[i].unicode();
        // Any non-ASCII character rejects the text before the narrow parse sees it.
        if (c > 0x7F)
            return std::nullopt;
        ascii[i] = static_cast<char>(c);
    }
    return parse(std::string_view(ascii, 38));
}

QString GUID::toString() const
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(38);
    out += QLatin1Char('{');
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 digit grouping.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += QLatin1Char('-');
        out += QLatin1Char(kDigits[bytes[i] >> 4]);
        out += QLatin1Char(kDigits[bytes[i] & 0x0F]);
    }
    out += QLatin1Char('}');
    return out;
}
