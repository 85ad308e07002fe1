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

// Reads a file kept in cp1250 that may also have been saved as UTF-8: valid UTF-8
// holding non-ASCII characters (or a UTF-8 byte order mark) is read as UTF-8.
QString decodeCp1250OrUtf8(QByteArrayView bytes);

} // namespace quarn
