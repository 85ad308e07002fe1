/*
 * Parses an ini file into a preamble and an ordered list of sections of lines, keeping each line's
 * raw text, and writes it back with CRLF line ends in one of three encodings. Lookups of sections
 * and keys ignore case and take the first match, while readSectionValues merges every section of
 * the name. Writes change the first matching line or add one. save refuses to overwrite a file
 * that could not be read, skips the write when the bytes are unchanged, and otherwise writes the
 * whole file.
 */
#include "IniFile.h"

#include "WholeFile.h"

#include "CodePage.h"
#include "SystemError.h"

#include <QFile>

#include <optional>

namespace quarn {
namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isComment(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// Accepts "$" or "0x" hex and decimal after trimming. Anything else, including numbers beyond int,
// fails, so callers get their default. E.g. "$1F" gives 31, "abc" nothing.
std::optional<int> parseInteger(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    int v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toInt(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toInt(&ok, 16);
    else
        v = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

// Bytes from 0x80 of an Encoding::Bytes file: private-use characters from here.
constexpr char16_t kHighBytes = 0xF780;

// ASCII bytes keep their value and 0x80..0xFF become U+F780..U+F7FF, so bytesOf recovers every
// byte. E.g. 0xA5 becomes U+F7A5.
QString textOfBytes(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(b < 0x80 ? char16_t(b) : char16_t(kHighBytes + b - 0x80));
    }
    return text;
}

} // namespace

// The reverse of textOfBytes; any other character keeps only its low byte through the cast.
QByteArray IniFile::bytesOf(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        bytes[i] = static_cast<char>(c >= kHighBytes && c < kHighBytes + 0x80 ? c - kHighBytes + 0x80 : c);
    }
    return bytes;
}

// The file is read at once. A read error is only kept in readError_ here, and it makes a later
// save refuse to write.
IniFile::IniFile(QString fileName, Encoding encoding) : fileName_(std::move(fileName)), encoding_(encoding)
{
    reload();
}

bool IniFile::reload(QString* error)
{
    preamble_.clear();
    sections_.clear();
    readError_.clear();
    QFile f(fileName_);
    // A missing file is an empty ini; save will then create it.
    if (!f.exists())
        return true;
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    // A file that exists but cannot be opened or read leaves the object empty and marked, so save
    // will not replace what could not be read.
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        readError_ = fileErrorReason(f);
        if (error)
            *error = readError_;
        return false;
    }
    switch (encoding_) {
    case Encoding::Utf8:
        parse(QString::fromUtf8(bytes));
        break;
    case Encoding::Bytes:
        parse(textOfBytes(bytes));
        break;
    case Encoding::Cp1250:
        // Cp1250 means cp1250 unless the file starts with the UTF-8 byte order mark.
        parse(decodeCp1250OrUtf8(bytes));
        break;
    }
    return true;
}

void IniFile::parse(const QString& text)
{
    QList<Line>* current = &preamble_;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // The `<=` lets a last line without a line break be read; CR, LF and CRLF each end a line.
    while (start <= n) {
        qsizetype end = start;
        while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        const QString raw = text.mid(start, end - start);
        if (end < n && text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
        // E.g. "a\n" gives one line, not two, and an empty text gives none.
        if (end >= n && raw.isEmpty())
            break; // no empty line after the last line break

        const QString trimmed = raw.trimmed();
        // A header without "]" takes the rest of the line as its name. Text after "]" is left out
        // of the name but kept in the raw header.
        if (trimmed.startsWith(QLatin1Char('['))) {
            qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            if (close < 0)
                close = trimmed.size();
            sections_.append(Section{trimmed.mid(1, close - 1).trimmed(), {}, raw});
            current = &sections_.last().lines;
            continue;
        }
        Line line;
        line.text = raw;
        // Blank and comment lines keep an empty key and hasEquals false, so no lookup matches
        // them. A line without "=" gets a key but no value.
        if (!trimmed.isEmpty() && !isComment(trimmed)) {
            const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
            line.hasEquals = eq >= 0;
            line.key = eq >= 0 ? trimmed.left(eq).trimmed() : trimmed;
            line.value = eq >= 0 ? trimmed.mid(eq + 1).trimmed() : QString();
        }
        current->append(line);
    }
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    for (const Section& s : sections_)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

IniFile::Section* IniFile::findSection(const QString& name)
{
    // One search routine serves const and non-const callers alike.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const IniFile::Line* IniFile::findKey(const Section& s, const QString& key)
{
    // The first matching key wins; later duplicates are ignored by reads and by writeString.
    for (const Line& l : s.lines)
        if (l.hasEquals && sameName(l.key, key))
            return &l;
    return nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Section* s = findSection(section);
    const Line* l = s ? findKey(*s, key) : nullptr;
    // Values were trimmed when parsed, so surrounding spaces never reach the caller.
    return l ? l->value : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const Section* s = findSection(section);
    const Line* l = s ? findKey(*s, key) : nullptr;
    if (!l)
        return defaultValue;
    // An unparsable value gives the default, as a missing key does.
    return parseInteger(l->value).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any nonzero number is true; the default passes through readInteger as 1 or 0.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    return s && findKey(*s, key);
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section& s : sections_)
        out.append(s.name);
    return out;
}

QStringList IniFile::readSection(const QString& section) const
{
    QStringList out;
    for (const auto& [key, value] : readSectionValues(section))
        out.append(key);
    return out;
}

QList<std::pair<QString, QString>> IniFile::readSectionValues(const QString& section) const
{
    QList<std::pair<QString, QString>> out;
    // Windows merges sections of the same name; so do we.
    for (const Section& s : sections_) {
        if (!sameName(s.name, section))
            continue;
        // Unlike findKey, this also lists lines without "=", with an empty value.
        for (const Line& l : s.lines)
            if (!l.key.isEmpty())
                out.append({l.key, l.value});
    }
    return out;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    auto breaksLine = [](const QString& t) {
        return t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'));
    };
    // Refuses any text that would split the line, or a key holding "=", which would end earlier on
    // reading. Nothing is changed then.
    if (breaksLine(section) || breaksLine(key) || breaksLine(value) || key.contains(QLatin1Char('=')))
        return false;
    Section* s = findSection(section);
    if (!s) {
        // A new section has an empty header, so save writes it as "[name]".
        sections_.append(Section{section, {}, {}});
        s = &sections_.last();
    }
    for (Line& l : s->lines) {
        if (l.hasEquals && sameName(l.key, key)) {
            l.value = value;
            // The rewritten line is rebuilt from key and value, so the original spacing around "="
            // is lost.
            l.text = l.key + QLatin1Char('=') + value;
            return true;
        }
    }
    // After the last non-blank line, so the blank line before the next section stays.
    qsizetype at = s->lines.size();
    // E.g. lines "a=1", "", "" give at = 1, so the new key follows "a=1" and both blank lines stay
    // before the next section.
    while (at > 0 && s->lines[at - 1].text.trimmed().isEmpty())
        --at;
    s->lines.insert(at, Line{key + QLatin1Char('=') + value, key, value, true});
    return true;
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    for (Section& s : sections_) {
        if (!sameName(s.name, section))
            continue;
        // Removes the key from every section of that name, unlike writeString, which touches only
        // the first.
        s.lines.removeIf([&](const Line& l) { return l.hasEquals && sameName(l.key, key); });
    }
}

void IniFile::eraseSection(const QString& section)
{
    // Every section of the name goes, with all its lines.
    sections_.removeIf([&](const Section& s) { return sameName(s.name, section); });
}

bool IniFile::save(QString* error) const
{
    // What could not be read would be lost by writing the file anew.
    if (!readError_.isEmpty()) {
        if (error)
            *error = QStringLiteral("Nie można odczytać pliku %1 (%2); pozostawiono go bez zmian.")
                         .arg(fileName_, readError_);
        return false;
    }
    QString text;
    const QLatin1String eol("\r\n");
    for (const Line& l : preamble_)
        text += l.text + eol;
    for (const Section& s : sections_) {
        // Parsed sections keep their raw header line; only added ones are written from the name.
        text += (s.header.isEmpty() ? QLatin1Char('[') + s.name + QLatin1Char(']') : s.header) + eol;
        for (const Line& l : s.lines)
            text += l.text + eol;
    }
    // For Cp1250 the whole text falls back to UTF-8 with the mark when any character does not fit.
    // The file is compared by size before its bytes are read.
    const QByteArray bytes = encoding_ == Encoding::Utf8    ? text.toUtf8()
                             : encoding_ == Encoding::Bytes ? bytesOf(text)
                                                            : encodeCp1250OrUtf8(text);
    // A file that already holds exactly this is left alone (no write, no wait for the disk).
    if (QFile current(fileName_); current.open(QIODevice::ReadOnly) && current.size() == bytes.size() &&
                                  current.readAll() == bytes)
        return true;
    return writeFileWhole(fileName_, bytes, error);
}

} // namespace quarn
