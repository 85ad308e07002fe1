#pragma once
// What a return costs under each way of taxation its choice offers (PIT-36, PIT-37):
// individually, jointly with the spouse, as a single parent. Each way is the return
// (or the two returns of a couple filing separately) as the declaration's own rules
// compute it; the ways are compared on the tax due of the household, which is what
// the choice changes, since the advances paid stay the same.
//
// Plain data, written out as a table for people and as JSON for programs; the
// declarations compute it (declarations/common/TaxationWays.h).

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace quarn::forms {

enum class TaxationWay { Individual, Joint, SingleParent };

// One return as its rules settle it.
struct SettledReturn {
    enum class Whose { Taxpayer, Spouse, Couple };
    Whose whose = Whose::Taxpayer;
    double base = 0;     // the tax base
    double tax = 0;      // the tax by the scale on it
    double taxDue = 0;   // the tax due
    double advances = 0; // the advances paid in the year
    double toPay = 0;
    double refund = 0;
};

struct WayOutcome {
    TaxationWay way = TaxationWay::Individual;
    int choiceBox = 0; // the radio button of the way on the form
    QString caption;   // as the form names the choice: "Wspólnie z małżonkiem"
    // The taxpayer's return under this way, then the spouse's own when the couple
    // files separately.
    std::vector<SettledReturn> returns;
    // Over all its returns.
    double taxDue = 0;
    double advances = 0;
    double toPay = 0;
    double refund = 0;
    double difference = 0; // tax due above the cheapest way's
    bool cheapest = false;
    bool chosen = false;    // the form's choice now
    // What must hold for the way to be allowed that the form cannot know; the user
    // decides.
    QStringList conditions;
    // How the way was computed where the form leaves a question open.
    QStringList notes;
    // Boxes that choosing the way sets besides its radio button (number, value).
    std::vector<std::pair<int, double>> sets;
    // The spouse files a return of their own under this way.
    bool spouseFilesOwn() const { return returns.size() > 1; }
};

struct TaxationComparison {
    QString form;        // "PIT-37"
    bool spouse = false; // the form holds the spouse's data
    std::vector<WayOutcome> ways; // individual, joint, single parent

    // The way to offer first: the cheapest, and of equally cheap ones the one asking
    // for the fewest conditions; -1 without ways.
    int recommended() const;
};

// Compares the tax due of the ways: the difference to the cheapest, and which are
// the cheapest (every way within a grosz of it).
void rankWays(TaxationComparison& comparison);

// A way's name in the table and in JSON: "indywidualnie", "wspolnie", "samotny_rodzic".
QString wayKey(TaxationWay way);
// "zeznanie podatnika", "zeznanie małżonka", "zeznanie wspólne".
QString returnCaption(SettledReturn::Whose whose);
// An amount as the forms show it: "12 345,60".
QString amountText(double amount);
// The difference to the cheapest: "najtańszy" or "+1 234,50".
QString differenceText(const WayOutcome& way);

// The table for people: a heading, one line per way with its returns below it, then
// the conditions and notes of each way.
QString comparisonText(const TaxationComparison& comparison);
// The same as one JSON object (amounts as numbers of złoty with two decimals).
QString comparisonJson(const TaxationComparison& comparison);

} // namespace quarn::forms
