#include "RegisterSearch.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <utility>

namespace quarn::host {
namespace {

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

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

// An identifier as a key that sorts by number.
QString numberKey(const QString& id)
{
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

QString searchFolded(const QString& text)
{
    // Letters whose mark is not a combining one: a decomposition does not take it off.
    static const std::pair<QChar, QChar> kWithoutDecomposition[] = {
        {QChar(0x0142), QLatin1Char('l')}, // ł
        {QChar(0x0111), QLatin1Char('d')}, // đ
        {QChar(0x00F8), QLatin1Char('o')}, // ø
        {QChar(0x00DF), QLatin1Char('s')}, // ß
    };
    const QString decomposed = text.toLower().normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    bool blank = false;
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.isSpace()) {
            blank = !folded.isEmpty();
            continue;
        }
        for (const auto& [from, to] : kWithoutDecomposition)
            if (c == from)
                c = to;
        if (blank)
            folded.append(QLatin1Char(' '));
        blank = false;
        folded.append(c);
    }
    return folded;
}

SearchText searchTextOf(const RegisterRow& row)
{
    return {searchFolded(row.taxpayer() + QLatin1Char('\n') + row.nip + QLatin1Char('\n') + row.remark +
                         QLatin1Char('\n') + row.formName),
            digitsOf(row.nip)};
}

bool matchesSearch(const RegisterRow& row, const QString& foldedQuery)
{
    return foldedQuery.isEmpty() || matchesWords(searchTextOf(row), searchWords(foldedQuery));
}

QStringList searchWords(const QString& foldedQuery)
{
    return foldedQuery.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool matchesWords(const SearchText& text, const QStringList& words)
{
    const QString& haystack = text.folded;
    const QString& nipDigits = text.nipDigits;
    for (const QString& word : words) {
        if (haystack.contains(word))
            continue;
        // A NIP typed with other dashes, or none.
        const QString digits = digitsOf(word);
        const bool onlyNipSigns = std::all_of(word.cbegin(), word.cend(),
                                              [](QChar c) { return c.isDigit() || c == QLatin1Char('-'); });
        if (onlyNipSigns && !digits.isEmpty() && nipDigits.contains(digits))
            continue;
        return false;
    }
    return true;
}

QString sortKey(const RegisterRow& row, RegisterColumn column)
{
    switch (column) {
    case RegisterColumn::Id:
        return numberKey(row.id);
    case RegisterColumn::Form:
        return searchFolded(row.formName);
    case RegisterColumn::Taxpayer:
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
    return order != 0 ? order < 0 : numberKey(a.id) < numberKey(b.id);
}

QString shownTime(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    const QDateTime time = QDateTime::fromString(stored, Qt::ISODateWithMs);
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) : stored;
}

} // namespace quarn::host
