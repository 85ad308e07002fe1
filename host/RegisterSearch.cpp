/*
 * Builds search texts and sort keys for register rows. matchesSearch folds a row through
 * searchTextOf and matches it against the query's words. sortKey turns a column into comparable
 * text, and sortsBefore breaks ties by identifier. registerColumnNamed and registerColumnNames map
 * columns to their option names, and shownTime formats stored times for display.
 */
#include "RegisterSearch.h"

#include "platform/SearchText.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <utility>

namespace quarn::host {
namespace {

// The name table; its order is the order registerColumnNames lists, and lookups ignore case.
constexpr std::array<std::pair<const char*, RegisterColumn>, 11> kColumnNames{{
    {"id", RegisterColumn::Id},
    {"form", RegisterColumn::Form},
    {"taxpayer", RegisterColumn::Taxpayer},
    {"nip", RegisterColumn::Nip},
    {"office", RegisterColumn::TaxOffice},
    {"remark", RegisterColumn::Remark},
    {"created", RegisterColumn::Created},
    {"changed", RegisterColumn::Changed},
    {"printed", RegisterColumn::Printed},
    {"correction", RegisterColumn::CorrectionOf},
    {"lock", RegisterColumn::Lock},
}};

// An identifier as a key that sorts by number.
QString numberKey(const QString& id)
{
    // Pads with leading zeros to 20 characters, so "7" becomes "…0007" and sorts before "12" as
    // text; longer identifiers stay as they are.
    return id.rightJustified(20, QLatin1Char('0'));
}

} // namespace

std::optional<RegisterColumn> registerColumnNamed(const QString& name)
{
    for (const auto& [text, column] : kColumnNames)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return column;
    return std::nullopt;
}

QStringList registerColumnNames()
{
    QStringList names;
    for (const auto& entry : kColumnNames)
        names.append(QLatin1String(entry.first));
    return names;
}

SearchText searchTextOf(const RegisterRow& row)
{
    return {searchedNames(row.surname, row.firstName, row.nip, row.formName), searchedRemark(row.remark),
            digitsOf(row.nip)};
}

bool matchesSearch(const RegisterRow& row, const QString& foldedQuery)
{
    return foldedQuery.isEmpty() || quarn::matchesSearch(searchWords(foldedQuery), searchTextOf(row));
}

QString sortKey(const RegisterRow& row, RegisterColumn column)
{
    switch (column) {
    case RegisterColumn::Id:
        return numberKey(row.id);
    case RegisterColumn::Form:
        return searchFolded(row.formName);
    case RegisterColumn::Taxpayer:
        // QChar(1) sorts below any letter, so "Nowak Zofia" ("nowak\1zofia") comes before
        // "Nowakowska Anna" ("nowakowska\1anna").
        return searchFolded(row.surname) + QChar(1) + searchFolded(row.firstName);
    case RegisterColumn::Nip:
        return digitsOf(row.nip);
    case RegisterColumn::TaxOffice:
        return searchFolded(row.taxOffice);
    case RegisterColumn::Remark:
        return searchFolded(row.remark);
    case RegisterColumn::Created:
        return row.created;
    case RegisterColumn::Changed:
        return row.changed;
    case RegisterColumn::Printed:
        return row.printed;
    case RegisterColumn::CorrectionOf:
        return row.correctionOf.isEmpty() ? QString() : numberKey(row.correctionOf);
    case RegisterColumn::Lock:
        return row.lock;
    }
    return {};
}

bool sortsBefore(const RegisterRow& a, const RegisterRow& b, RegisterColumn column)
{
    const int order = sortKey(a, column).compare(sortKey(b, column));
    // Equal keys fall back to the numeric identifier, so two rows compare as equal only when their
    // identifiers match.
    return order != 0 ? order < 0 : numberKey(a.id) < numberKey(b.id);
}

QString shownTime(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    const QDateTime time = QDateTime::fromString(stored, Qt::ISODateWithMs);
    // A text that does not parse as an ISO date with milliseconds is shown exactly as stored.
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) : stored;
}

} // namespace quarn::host
