/*
 * Keeps the adder's fixed set of rows as text cells and moves them to and from a box. load fills
 * the rows from an amount or a list text, the set methods take edits cell by cell, and sum and
 * listText read the rows back. Amounts stay strings, so a cell can hold text that is not a number;
 * only sum reads them as numbers, each cell through cellAmount.
 */
#include "AdderList.h"

#include "NumberText.h"
#include "TextLines.h"
#include "platform/RegionalSettings.h"

namespace quarn::forms {

void AdderList::clear()
{
    for (Row& r : rows_)
        r = Row{};
}

void AdderList::load(double amount, const QString& listText)
{
    clear();
    if (amount > 0)
        rows_[0].amount = formatAmount(amount);
    if (listText.trimmed().isEmpty())
        return;
    // A non-blank list text clears again and replaces the amount row, so any row past the list's
    // lines stays empty.
    clear();
    const QStringList lines = splitLines(listText);
    const QLatin1String separator(" - ");
    // Lines past kRows are dropped. A line with no " - " is an amount alone. Only the first
    // separator splits, so "10 - a - b" gives amount "10" and description "a - b".
    for (qsizetype i = 0; i < lines.size() && i < kRows; ++i) {
        const QString& line = lines.at(i);
        const qsizetype at = line.indexOf(separator);
        Row& r = rows_[static_cast<std::size_t>(i)];
        if (at < 0) {
            r.amount = line;
        } else {
            r.amount = line.left(at);
            r.description = line.mid(at + separator.size());
        }
    }
}

void AdderList::setDescription(int index, const QString& text)
{
    if (index >= 0 && index < rowCount())
        rows_[static_cast<std::size_t>(index)].description = text;
}

void AdderList::setAmount(int index, const QString& text)
{
    if (index < 0 || index >= rowCount())
        return;
    QString t = text;
    t.removeIf([](QChar c) { return isBlank(c); });
    const QChar dec = RegionalSettings::current().decimalSeparator;
    // Every '.' and ',' here becomes the regional separator, unlike cellAmount, which swaps only
    // the first of each. A cell that does not parse keeps the text exactly as typed, not the
    // cleaned copy.
    t.replace(QLatin1Char('.'), dec).replace(QLatin1Char(','), dec);
    const std::optional<double> n = t.isEmpty() ? std::nullopt : parseDecimal(t, dec);
    rows_[static_cast<std::size_t>(index)].amount = n ? formatAmount(*n) : text;
}

double AdderList::cellAmount(const QString& text)
{
    QString t = text.trimmed();
    const QChar dec = RegionalSettings::current().decimalSeparator;
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point >= 0)
        t[point] = dec;
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0)
        t[comma] = dec;
    return parseDecimal(t, dec).value_or(0.0);
}

double AdderList::sum() const
{
    double total = 0.0;
    for (const Row& r : rows_)
        total += cellAmount(r.amount);
    return total;
}

QString AdderList::listText() const
{
    QStringList lines;
    for (const Row& r : rows_) {
        if (r.amount.isEmpty() && r.description.isEmpty())
            continue;
        lines << (r.description.isEmpty() ? r.amount : r.amount + QStringLiteral(" - ") + r.description);
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString AdderList::formatAmount(double amount)
{
    return RegionalSettings::current().formatFixed(roundToDecimals(amount, 2), 2);
}

} // namespace quarn::forms
