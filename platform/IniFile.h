#pragma once
// An ini file with the semantics of Windows profile files: section and key names
// compared without regard to letter case, values trimmed of surrounding blanks, a
// missing file, section or key reading as empty (or the caller's default), the first
// of two equal keys winning. Changes are kept in memory and written by save(), which
// replaces the file atomically and keeps every other section, line and comment (text
// after a section's "]" included). A file that exists but cannot be read is never
// replaced: save() then fails.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace quarn {

class IniFile {
public:
    enum class Encoding {
        Cp1250, // cp1250, or UTF-8 after a byte order mark when a text does not fit cp1250
        Utf8,
        Bytes,  // for files whose code page the caller converts itself: ASCII as it is,
                // each byte from 0x80 as one private-use character (so none is taken
                // for a blank or folded in case); bytesOf() gives the bytes back
    };

    // The bytes of a text read with Encoding::Bytes.
    static QByteArray bytesOf(const QString& text);

    explicit IniFile(QString fileName, Encoding encoding = Encoding::Cp1250);

    const QString& fileName() const { return fileName_; }

    // Re-reads the file. A missing file reads as empty and is not an error.
    bool reload(QString* error = nullptr);
    // Why the file could not be read at the last (re)load; empty when it could.
    const QString& readError() const { return readError_; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // A decimal integer ("$" or "0x" for hexadecimal); the default when absent or not a number.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // An integer, non-zero meaning true; the default when absent or not a number.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    // The key names of a section, in file order.
    QStringList readSection(const QString& section) const;
    // Every key=value line of a section in file order (duplicates included); a line
    // without "=" comes back as a key with an empty value.
    QList<std::pair<QString, QString>> readSectionValues(const QString& section) const;

    // A line break in a name or value (it would make a line of its own, a new key or
    // section) or "=" in a key is refused: false, and nothing changes.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    // Writes the whole file (CR LF line ends) through a temporary file and a rename;
    // a file that holds exactly that already is not written again.
    bool save(QString* error = nullptr) const;

private:
    struct Line {
        QString text;   // the line as read or written
        QString key;    // empty for blank lines and comments
        QString value;
        bool hasEquals = false;
    };
    struct Section {
        QString name;
        QList<Line> lines;
        QString header; // the "[name]" line as read, with what follows the "]"
    };

    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    static const Line* findKey(const Section& s, const QString& key);
    void parse(const QString& text);

    QString fileName_;
    Encoding encoding_;
    QString readError_;
    QList<Line> preamble_; // lines before the first section
    QList<Section> sections_;
};

} // namespace quarn
