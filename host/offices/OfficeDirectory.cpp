/*
 * Reads the office directory file with size and text checks, decodes it, and splits it into rows
 * of display cells and groups of rows. parseOfficeDirectory walks the lines once: the first line
 * and each WOJEW line become header rows that open a new group, and every other line becomes an
 * office row counted into the current group.
 */
#include "host/offices/OfficeDirectory.h"

#include "platform/CodePage.h"
#include "platform/SystemError.h"

#include <QFile>
#include <QFileInfo>

namespace quarn::host {
namespace {

// A list of every Polish tax office with addresses takes a few hundred kilobytes.
constexpr qint64 kLargestFile = 8 * 1024 * 1024;

QString field(const QStringList& fields, int i)
{
    // Missing fields of a short line read as empty, so a line with fewer fields still fills every
    // column.
    return i < fields.size() ? fields.at(i) : QString();
}

// Fields F0, F3, F4, F6, F7, ... in display columns 2, 3, 4, 5, 6, ...; F2 and F5 are never shown.
void appendTail(QStringList& cells, const QStringList& fields)
{
    for (int i = 6; i < fields.size(); ++i)
        cells << fields.at(i);
}

OfficeRow headerRow(const QStringList& fields)
{
    OfficeRow row;
    row.header = true;
    row.cells << QString() << QString() << field(fields, 0) << field(fields, 3) << field(fields, 4);
    appendTail(row.cells, fields);
    return row;
}

OfficeRow officeRow(const QStringList& fields)
{
    OfficeRow row;
    const QString first = field(fields, 0);
    row.silver = !first.isEmpty();
    // A continuation line (no first field) does not repeat the office's fifth field.
    row.cells << QString() << first << field(fields, 1) << field(fields, 3)
              << (first.isEmpty() ? QString() : field(fields, 4));
    appendTail(row.cells, fields);
    return row;
}

} // namespace

OfficeDirectory parseOfficeDirectory(const QString& text)
{
    OfficeDirectory list;
    QString body = text;
    // Line endings become \n first, so CR LF, lone CR and LF files split alike.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = body.split(QLatin1Char('\n'));
    // The line break after the last line ends it, and blank lines at the end are no rows.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return list;

    OfficeGroup group;
    list.rows << headerRow(lines.first().split(QLatin1Char(';')));
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char(';'));
        if (field(fields, 0).startsWith(QStringLiteral("WOJEW"))) {
            list.groups << group;
            // The title's group is pushed when the first WOJEW line comes; for example title,
            // office, WOJEW, office gives groups {0, 2} and {2, 2}.
            group = OfficeGroup{int(list.rows.size()), 1};
            list.rows << headerRow(fields);
        } else {
            list.rows << officeRow(fields);
            ++group.size;
        }
    }
    list.groups << group;
    return list;
}

std::optional<OfficeDirectory> loadOfficeDirectory(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<OfficeDirectory> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("Brak pliku %1.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Nie można odczytać pliku %1: %2").arg(path, fileErrorReason(file)));
    // The size is checked before reading, and the read is capped one byte past the limit, so a
    // file that grows while it is read is still caught by the length check after it.
    if (file.size() > kLargestFile)
        return fail(QStringLiteral("Plik %1 jest za duży na wykaz urzędów skarbowych.").arg(path));
    const QByteArray bytes = file.read(kLargestFile + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("Nie można odczytać pliku %1: %2").arg(path, fileErrorReason(file)));
    if (bytes.size() > kLargestFile)
        return fail(QStringLiteral("Plik %1 jest za duży na wykaz urzędów skarbowych.").arg(path));
    // A NUL byte is taken as the sign of a file that is not text, and the file is refused.
    if (bytes.contains('\0'))
        return fail(QStringLiteral("Plik %1 jest uszkodzony: nie jest plikiem tekstowym.").arg(path));
    // decodeCp1250OrUtf8 chooses the encoding; the parse itself has no failure case.
    return parseOfficeDirectory(decodeCp1250OrUtf8(bytes));
}

} // namespace quarn::host
