// zefo compute --compare: the ways of taxation of a PIT-37 and a PIT-36 side by side,
// as a table and as JSON, against the returns settled by hand in whole grosze; and the
// misuses refused with nothing written.

#include "ZefoRun.h"
#include "tests/support/HandTax2000.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

using quarn::test::binDir;
using quarn::test::Outcome;
using quarn::test::PersonGrosze;
using quarn::test::registerLibrary;
using quarn::test::SettledGrosze;
using quarn::test::settleByHand;
using quarn::test::together;
using quarn::test::zefo;

// Grosze as the table writes them: "12 061,90".
QString amount(long long grosze)
{
    // The whole złoty are grouped in threes from the right. For 1206190 grosze, "12061" gets a
    // space at index 2 and becomes "12 061". The i > 0 bound keeps a six-digit amount like
    // "123456" from gaining a leading space.
    QString whole = QString::number(grosze / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(' '));
    // The grosze are padded to two digits, so 1206190 gives "12 061,90" and 5 grosze give ",05".
    return QStringLiteral("%1,%2").arg(whole).arg(grosze % 100, 2, 10, QLatin1Char('0'));
}

long long grosze(const QJsonValue& v)
{
    // Rounding the złoty amount times 100 gives whole grosze, so 1234.5 becomes 123450 and a
    // product slightly off from binary fractions still lands on the right integer.
    return std::llround(v.toDouble() * 100);
}

// The line of the table starting with `start`.
QString lineOf(const QByteArray& out, const QString& start)
{
    // The first matching line is returned. An empty string is returned when none matches, so the
    // later checks fail and print that empty line.
    for (const QString& l : QString::fromUtf8(out).split(QLatin1Char('\n')))
        if (l.startsWith(start))
            return l;
    return {};
}

class CliCompare : public ::testing::Test {
protected:
    // Registration runs once for the whole suite, before any test, and both libraries are needed
    // by every test here.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("zefo_2000.so")));
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("quarn_obliczenia.so")));
    }
};

// PIT-37 of a couple: wages 90 000.00 less costs 1 146.00, advances 15 000.00, health
// 2 000.00; the spouse's wages 20 000.00 less 1 146.00, advances 2 000.00.
const QByteArray kPit37Couple = "24=Nowak\n44=90000\n45=1146\n48=15000\n112=2000\n71=20000\n72=1146\n75=2000\n";

TEST_F(CliCompare, TableOfAPit37Couple)
{
    const Outcome r = zefo({QStringLiteral("compute"), QStringLiteral("PIT-37"), QStringLiteral("--compare")},
                           kPit37Couple);
    ASSERT_EQ(r.status, 0) << r.err.constData();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
    // The fields are income in grosze, health contribution and advances, so 8 885 400, 200 000 and
    // 1 500 000 grosze. The spouse has no health contribution and 2 000.00 zł of advances.
    const PersonGrosze taxpayer{(90000 - 1146) * 100, 200000, 1500000};
    const PersonGrosze spouse{(20000 - 1146) * 100, 0, 200000};
    const SettledGrosze mine = settleByHand(taxpayer, false), theirs = settleByHand(spouse, false);
    const SettledGrosze joint = settleByHand(together(taxpayer, spouse), true);
    const SettledGrosze parent = settleByHand(taxpayer, true);
    // Taxation alone means two separate returns, so their tax due is added. The single-parent way
    // pairs the taxpayer's return as a parent with the spouse's own return.
    const long long alone = mine.taxDue + theirs.taxDue;
    const long long single = parent.taxDue + theirs.taxDue;
    // The cheapest of the three totals is the reference for the differences shown on each line.
    const long long least = std::min({alone, joint.taxDue, single});

    EXPECT_TRUE(r.out.startsWith("PIT-37: porównanie sposobów opodatkowania (kwoty w zł)\n")) << r.out.constData();
    const struct {
        QString start;
        long long taxDue;
    } ways[] = {{QString::fromUtf8("Indywidualnie (poz. 6) – wybrany"), alone},
                {QString::fromUtf8("Wspólnie z małżonkiem (poz. 206)"), joint.taxDue},
                {QString::fromUtf8("Osoba samotnie wychowująca dzieci (poz. 306)"), single}};
    // Only the first way's line carries "– wybrany", marking it as the chosen way.
    for (const auto& w : ways) {
        const QString l = lineOf(r.out, w.start);
        EXPECT_TRUE(l.contains(amount(w.taxDue))) << l.toStdString();
        // A line ends with "najtańszy" when its way is the cheapest. Otherwise it ends with "+"
        // and the excess, so totals of 12 000,00 and 11 500,00 give "+500,00".
        const QString difference =
            w.taxDue == least ? QString::fromUtf8("najtańszy") : QStringLiteral("+") + amount(w.taxDue - least);
        EXPECT_TRUE(l.endsWith(difference)) << l.toStdString();
    }
    // The lines indented by four spaces break a way down into its separate returns.
    const QString mineLine = lineOf(r.out, QStringLiteral("    zeznanie podatnika"));
    EXPECT_TRUE(mineLine.contains(amount(mine.taxDue)) && mineLine.contains(amount(mine.toPay)))
        << mineLine.toStdString();
    const QString theirsLine = lineOf(r.out, QString::fromUtf8("    zeznanie małżonka"));
    EXPECT_TRUE(theirsLine.contains(amount(theirs.taxDue))) << theirsLine.toStdString();
    // The table must also state the condition for joint taxation.
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("  warunek: małżonkowie przez cały rok podatkowy").toUtf8()));
}

// PIT-36 of a couple in different brackets: the taxpayer's business 120 000.00 less
// costs 40 000.00, advances 18 000.00, social 6 000.00, health 1 800.00; the spouse's
// rental 36 000.00 less 6 000.00, advances 5 000.00.
const QByteArray kPit36Couple = "24=Nowak\n58=120000\n59=40000\n62=18000\n142=6000\n188=1800\n"
                                "115=36000\n116=6000\n119=5000\n";

TEST_F(CliCompare, JsonOfAPit36Couple)
{
    const Outcome r = zefo({QStringLiteral("compute"), QStringLiteral("PIT-36"), QStringLiteral("--compare"),
                            QStringLiteral("--format"), QStringLiteral("json")},
                           kPit36Couple);
    ASSERT_EQ(r.status, 0) << r.err.constData();
    const QJsonObject json = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(json.value(QStringLiteral("formularz")).toString(), QStringLiteral("PIT-36"));
    // Spouse data is present because the input fills the spouse's boxes.
    EXPECT_TRUE(json.value(QStringLiteral("dane_malzonka")).toBool());
    const PersonGrosze taxpayer{(120000 - 40000 - 6000) * 100, 180000, 1800000};
    const PersonGrosze spouse{(36000 - 6000) * 100, 0, 500000};
    const SettledGrosze theirs = settleByHand(spouse, false);
    const struct {
        const char* key;
        int box;
        std::vector<SettledGrosze> returns;
    } expected[] = {
        {"indywidualnie", 6, {settleByHand(taxpayer, false), theirs}},
        {"wspolnie", 306, {settleByHand(together(taxpayer, spouse), true)}},
        {"samotny_rodzic", 406, {settleByHand(taxpayer, true), theirs}},
    };
    // The PIT-36 ways are reported in boxes 6, 306 and 406, not 6, 206 and 306 as on PIT-37. The
    // joint way has a single return, while the other two have two each.
    const QJsonArray ways = json.value(QStringLiteral("sposoby")).toArray();
    ASSERT_EQ(ways.size(), 3);
    long long cheapest = -1;
    QString cheapestKey;
    for (int i = 0; i < 3; ++i) {
        const QJsonObject w = ways.at(i).toObject();
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(w.value(QStringLiteral("sposob")).toString(), QString::fromUtf8(expected[i].key));
        EXPECT_EQ(w.value(QStringLiteral("pole")).toInt(), expected[i].box);
        const QJsonArray returns = w.value(QStringLiteral("zeznania")).toArray();
        ASSERT_EQ(returns.size(), static_cast<int>(expected[i].returns.size()));
        long long total = 0;
        for (int k = 0; k < returns.size(); ++k) {
            const QJsonObject got = returns.at(k).toObject();
            const SettledGrosze& want = expected[i].returns[static_cast<std::size_t>(k)];
            // The base is compared as want.base * 100 because the hand settlement keeps the base
            // in whole złoty and every other amount in grosze.
            EXPECT_EQ(grosze(got.value(QStringLiteral("podstawa"))), want.base * 100) << k;
            EXPECT_EQ(grosze(got.value(QStringLiteral("podatek_nalezny"))), want.taxDue) << k;
            EXPECT_EQ(grosze(got.value(QStringLiteral("do_zaplaty"))), want.toPay) << k;
            EXPECT_EQ(grosze(got.value(QStringLiteral("nadplata"))), want.refund) << k;
            total += want.taxDue;
        }
        // A way's own tax due must equal the sum over its returns.
        EXPECT_EQ(grosze(w.value(QStringLiteral("podatek_nalezny"))), total);
        // Only a strictly lower total replaces the cheapest, so on a tie the earlier way stays
        // recommended.
        if (cheapest < 0 || total < cheapest) {
            cheapest = total;
            cheapestKey = QString::fromUtf8(expected[i].key);
        }
    }
    EXPECT_EQ(json.value(QStringLiteral("zalecany")).toString(), cheapestKey);
}

TEST_F(CliCompare, MisusesAreRefusedWithNothingWritten)
{
    struct Case {
        const char* name;
        QStringList args;
        int status;
        const char* message;
    };
    const QString compare = QStringLiteral("--compare");
    // A form without a choice of taxation exits with status 2, and misuse of options exits with
    // status 1. Each message names the offending option or the problem.
    const Case cases[] = {
        {"a form without the choice", {QStringLiteral("compute"), QStringLiteral("PIT-40"), compare}, 2,
         "nie ma wyboru sposobu opodatkowania"},
        {"a batch", {QStringLiteral("compute"), QStringLiteral("PIT-37"), compare, QStringLiteral("--batch"),
                     QStringLiteral("a"), QStringLiteral("b")}, 1, "--compare"},
        {"another format", {QStringLiteral("compute"), QStringLiteral("PIT-37"), compare, QStringLiteral("--format"),
                            QStringLiteral("xml")}, 1, "--format"},
        {"a format without the comparison", {QStringLiteral("compute"), QStringLiteral("PIT-37"),
                                             QStringLiteral("--format"), QStringLiteral("json")}, 1, "--compare"},
        {"check compares nothing", {QStringLiteral("check"), QStringLiteral("PIT-37"), compare}, 1, "--compare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = zefo(c.args, kPit37Couple);
        EXPECT_EQ(r.status, c.status);
        // A refused run must write nothing to standard output, with its message on standard error
        // only.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.constData();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
    }
}

} // namespace
