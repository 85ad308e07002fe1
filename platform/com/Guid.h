#pragma once
// A 128-bit globally unique identifier, as class and interface identifiers use it.
// The registry form is "{" 8-4-4-4-12 hexadecimal digits "}" (38 characters);
// bytes are kept in the order the text shows them, so comparison is byte-wise.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <QString>

struct GUID {
    std::array<std::uint8_t, 16> bytes{};

    // Parses the registry form; anything else (missing braces, wrong group
    // lengths, non-hexadecimal digits, extra characters) gives no value.
    static constexpr std::optional<GUID> parse(std::string_view text);
    static std::optional<GUID> parse(const QString& text);

    // The registry form with upper-case digits.
    QString toString() const;

    constexpr bool isNull() const
    {
        for (auto b : bytes)
            if (b != 0)
                return false;
        return true;
    }

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
    friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;

constexpr std::optional<GUID> GUID::parse(std::string_view text)
{
    constexpr std::size_t kLength = 38;
    if (text.size() != kLength || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    GUID g;
    std::size_t byte = 0;
    for (std::size_t i = 1; i < kLength - 1;) {
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        const int hi = hex(text[i]);
        const int lo = hex(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        g.bytes[byte++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return g;
}

// A identifier constant from its registry form, checked when the program is compiled:
//   constexpr CLSID CLSID_Example = makeGuid("{00000000-0000-0000-0000-000000000000}");
consteval GUID makeGuid(std::string_view text)
{
    const auto g = GUID::parse(text);
    if (!g)
        throw std::invalid_argument("not a GUID in registry form");
    return *g;
}

inline constexpr GUID GUID_NULL{};
