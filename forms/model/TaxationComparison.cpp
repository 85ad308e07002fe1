/*
 * Turns a computed taxation comparison into output. rankWays measures each way's tax due against
 * the least one and marks the cheapest, recommended picks one of those, and comparisonText and
 * comparisonJson write the same ways as an aligned table or as an indented JSON object. Every
 * amount is rounded to grosze before it is written, and in the table it goes through the ",0.00"
 * display format with the current regional separators. Both writers read cheapest and difference,
 * and rankWays is what sets them, so it has to run before either writer.
 */
#include "TaxationComparison.h"

#include "NumberText.h"

#include "shared/Rounding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace quarn::forms {
namespace {

// Amounts go into JSON as złoty with two decimals, as the boxes hold them.
double grosze(double amount)
{
    return RoundToGrosze(amount);
}

// Keys for the JSON output; a value outside the three cases gives an empty string.
QString whoseKey(SettledReturn::Whose whose)
{
    switch (whose) {
    case SettledReturn::Whose::Taxpayer: return QStringLiteral("podatnik");
    case SettledReturn::Whose::Spouse: return QStringLiteral("malzonek");
    case SettledReturn::Whose::Couple: return QStringLiteral("malzonkowie");
    }
    return {};
}

QJsonObject returnJson(const SettledReturn& r)
{
    return QJsonObject{
        {QStringLiteral("kto"), whoseKey(r.whose)},
        {QStringLiteral("podstawa"), grosze(r.base)},
        {QStringLiteral("podatek"), grosze(r.tax)},
        {QStringLiteral("podatek_nalezny"), grosze(r.taxDue)},
        {QStringLiteral("zaliczki"), grosze(r.advances)},
        {QStringLiteral("do_zaplaty"), grosze(r.toPay)},
        {QStringLiteral("nadplata"), grosze(r.refund)},
    };
}

// The sets pairs become an array of {pole, wartosc} objects, in the order of the vector.
QJsonObject wayJson(const WayOutcome& w)
{
    QJsonArray returns;
    for (const SettledReturn& r : w.returns)
        returns.append(returnJson(r));
    QJsonArray sets;
    for (const auto& [box, value] : w.sets)
        sets.append(QJsonObject{{QStringLiteral("pole"), box}, {QStringLiteral("wartosc"), grosze(value)}});
    return QJsonObject{
        {QStringLiteral("sposob"), wayKey(w.way)},
        {QStringLiteral("nazwa"), w.caption},
        {QStringLiteral("pole"), w.choiceBox},
        {QStringLiteral("wybrany"), w.chosen},
        {QStringLiteral("najtanszy"), w.cheapest},
        {QStringLiteral("podatek_nalezny"), grosze(w.taxDue)},
        {QStringLiteral("zaliczki"), grosze(w.advances)},
        {QStringLiteral("do_zaplaty"), grosze(w.toPay)},
        {QStringLiteral("nadplata"), grosze(w.refund)},
        {QStringLiteral("roznica"), grosze(w.difference)},
        {QStringLiteral("zeznania"), returns},
        {QStringLiteral("warunki"), QJsonArray::fromStringList(w.conditions)},
        {QStringLiteral("uwagi"), QJsonArray::fromStringList(w.notes)},
        {QStringLiteral("ustawia"), sets},
    };
}

// One line of the text table: the caption left, the four amounts right-aligned.
struct TextRow {
    QString caption;
    QStringList cells;
};

} // namespace

// Scans the ways in order and replaces the best one only when a way has strictly fewer conditions,
// so among equally cheap ways with the same number of conditions the first one wins. For example,
// cheapest ways with 2, 0 and 0 conditions give index 1. A way not marked cheapest is never
// picked, so with every flag still false the result is -1 even when there are ways.
int TaxationComparison::recommended() const
{
    int best = -1;
    for (int i = 0; i < static_cast<int>(ways.size()); ++i) {
        const WayOutcome& w = ways[static_cast<std::size_t>(i)];
        if (!w.cheapest)
            continue;
        if (best < 0 || w.conditions.size() < ways[static_cast<std::size_t>(best)].conditions.size())
            best = i;
    }
    return best;
}

void rankWays(TaxationComparison& comparison)
{
    if (comparison.ways.empty())
        return;
    // Starts from the first way's tax due rather than a sentinel, which is why an empty list
    // returns early.
    double least = comparison.ways.front().taxDue;
    for (const WayOutcome& w : comparison.ways)
        least = std::min(least, w.taxDue);
    for (WayOutcome& w : comparison.ways) {
        // Rounding hides float noise from the subtraction: 1234.504 above the least becomes
        // 1234.50. A rounded difference under half a grosz marks the way as cheapest, so ways
        // whose tax due rounds to the least one share the mark.
        w.difference = RoundToGrosze(w.taxDue - least);
        w.cheapest = w.difference < 0.005;
    }
}

QString wayKey(TaxationWay way)
{
    switch (way) {
    case TaxationWay::Individual: return QStringLiteral("indywidualnie");
    case TaxationWay::Joint: return QStringLiteral("wspolnie");
    case TaxationWay::SingleParent: return QStringLiteral("samotny_rodzic");
    }
    return {};
}

QString returnCaption(SettledReturn::Whose whose)
{
    switch (whose) {
    case SettledReturn::Whose::Taxpayer: return QStringLiteral("zeznanie podatnika");
    case SettledReturn::Whose::Spouse: return QStringLiteral("zeznanie małżonka");
    case SettledReturn::Whose::Couple: return QStringLiteral("zeznanie wspólne");
    }
    return {};
}

QString amountText(double amount)
{
    // Built once, on the first call; the regional settings are read at each format call, so a
    // change of separators still shows.
    static const DisplayFormat format(QStringLiteral(",0.00"));
    return format.format(RoundToGrosze(amount));
}

QString differenceText(const WayOutcome& way)
{
    // The cheapest way shows the word in place of a zero difference, and every other way shows its
    // difference with a leading plus.
    return way.cheapest ? QStringLiteral("najtańszy") : QStringLiteral("+") + amountText(way.difference);
}

QString comparisonText(const TaxationComparison& comparison)
{
    const QStringList head = {QStringLiteral("Podatek należny"), QStringLiteral("Do zapłaty"),
                              QStringLiteral("Nadpłata"), QStringLiteral("Różnica")};
    std::vector<TextRow> rows;
    // The heading row goes into the same list as the data, so its captions count toward the column
    // widths.
    rows.push_back({QStringLiteral("Sposób opodatkowania"), head});
    for (const WayOutcome& w : comparison.ways) {
        QString caption = QStringLiteral("%1 (poz. %2)").arg(w.caption).arg(w.choiceBox);
        if (w.chosen)
            caption += QStringLiteral(" – wybrany");
        rows.push_back({caption, {amountText(w.taxDue), amountText(w.toPay), amountText(w.refund), differenceText(w)}});
        // Separate returns are listed indented under their way only when there are two or more.
        // Their fourth cell is empty, because the difference belongs to the way, not to a single
        // return.
        if (w.returns.size() > 1)
            for (const SettledReturn& r : w.returns)
                rows.push_back({QStringLiteral("    ") + returnCaption(r.whose),
                                {amountText(r.taxDue), amountText(r.toPay), amountText(r.refund), QString()}});
    }
    // Each column is as wide as its longest cell, heading included, and the caption column is as
    // wide as the longest caption.
    qsizetype captionWidth = 0;
    std::vector<qsizetype> widths(head.size(), 0);
    for (const TextRow& r : rows) {
        captionWidth = std::max(captionWidth, r.caption.size());
        for (qsizetype i = 0; i < r.cells.size(); ++i)
            widths[static_cast<std::size_t>(i)] = std::max(widths[static_cast<std::size_t>(i)], r.cells.at(i).size());
    }
    QString out = QStringLiteral("%1: porównanie sposobów opodatkowania (kwoty w zł)\n\n").arg(comparison.form);
    for (const TextRow& r : rows) {
        QString line = r.caption.leftJustified(captionWidth);
        for (qsizetype i = 0; i < r.cells.size(); ++i)
            line += QStringLiteral("  ") + r.cells.at(i).rightJustified(widths[static_cast<std::size_t>(i)]);
        // Right-justifying an empty cell leaves only spaces at the end of a return row; they are
        // chopped so that no line ends in blanks.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out += line + QLatin1Char('\n');
    }
    // A way with neither conditions nor notes gets no section after the table.
    for (const WayOutcome& w : comparison.ways) {
        if (w.conditions.isEmpty() && w.notes.isEmpty())
            continue;
        out += QStringLiteral("\n%1:\n").arg(w.caption);
        for (const QString& c : w.conditions)
            out += QStringLiteral("  warunek: %1\n").arg(c);
        for (const QString& n : w.notes)
            out += QStringLiteral("  uwaga: %1\n").arg(n);
    }
    return out;
}

QString comparisonJson(const TaxationComparison& comparison)
{
    QJsonArray ways;
    for (const WayOutcome& w : comparison.ways)
        ways.append(wayJson(w));
    // zalecany is written as JSON null when recommended finds no way, for example when no way is
    // marked cheapest.
    const int best = comparison.recommended();
    const QJsonObject root{
        {QStringLiteral("formularz"), comparison.form},
        {QStringLiteral("dane_malzonka"), comparison.spouse},
        {QStringLiteral("zalecany"),
         best >= 0 ? QJsonValue(wayKey(comparison.ways[static_cast<std::size_t>(best)].way)) : QJsonValue()},
        {QStringLiteral("sposoby"), ways},
    };
    // toJson returns UTF-8 bytes, so decoding them as UTF-8 keeps the Polish letters of the
    // captions intact.
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

} // namespace quarn::forms
