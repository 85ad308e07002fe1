#pragma once
// Conversion between texts and the single-byte code pages of the Polish Windows and
// DOS worlds. Tables are built once from iconv; bytes a code page leaves undefined
// map to the code point of the same value, so every byte survives a round trip.
// Characters a code page cannot hold are written as "?".

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quarn {

enum class CodePage {
    Cp1250, // Windows Central European: settings, catalogue, scripts
    Cp852,  // DOS Latin 2: ledger data files
};

QString decode(QByteArrayView bytes, CodePage cp);
QByteArray encode(const QString& text, CodePage cp);

// True when bytes are well-formed UTF-8 (plain ASCII included).
bool isValidUtf8(QByteArrayView bytes);

// Files kept in code page 1250 (settings, catalogue, scripts and their data files, the
// tax office list) may hold texts that code page cannot: such a file is written as
// UTF-8 with a byte order mark instead. So a file that starts with that mark is UTF-8
// and any other is cp1250, even when its bytes happen to be valid UTF-8 (a cp1250
// "PÓŁROCZE" is).
QString decodeCp1250OrUtf8(QByteArrayView bytes);
// cp1250 when every character fits, otherwise the mark and UTF-8; never "?".
QByteArray encodeCp1250OrUtf8(const QString& text);

} // namespace quarn
