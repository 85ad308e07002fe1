// The tax calculator component through its interface, over a made-up scale: a copy of
// the library in a temporary folder with a "podatek.ini" of the test's own beside it,
// registered in the test's registry.

#include "CalculatorTestSupport.h"

#include "platform/IniFile.h"
#include "platform/RegionalSettings.h"
#include "platform/com/ComRegistry.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

namespace {

using namespace quarn::test;

// 2000: three brackets {0; 10000; 20; -500}, {10000; 50000; 30; 1500},
// {50000; 99999999999; 40; 13500}, written in the ways the file may hold numbers.
// 1999: 150 brackets. 1998: a negative count. 1997: unreadable and missing values.
// 1996: brackets that overlap, the second starting below the first one's limit.
QByteArray scaleFile()
{
    QByteArray text =
        "; made-up scales\r\n"
        "[SKALA_PODATKU_2000]\r\n"
        "ILE=3\r\n"
        "1_OD=0\r\n1_DO=10000\r\n1_TAX=20\r\n1_ADD=-500.00\r\n"
        "2_OD=10000\r\n2_DO=50000,0\r\n2_TAX=30\r\n2_ADD= 1500 \r\n"
        "3_OD=50000\r\n3_DO=99999999999\r\n3_TAX=40\r\n3_ADD=13500\r\n"
        "[SKALA_PODATKU_1998]\r\nILE=-1\r\n1_OD=0\r\n1_DO=99999999999\r\n1_TAX=10\r\n"
        "[skala_podatku_1997]\r\nile=2\r\n1_od=0\r\n1_do=1 000\r\n1_tax=abc\r\n"
        "[SKALA_PODATKU_1996]\r\nILE=2\r\n1_OD=0\r\n1_DO=1000\r\n1_TAX=10\r\n"
        "2_OD=500\r\n2_DO=5000\r\n2_TAX=50\r\n2_ADD=100\r\n"
        "[SKALA_PODATKU_1999]\r\nILE=150\r\n";
    for (int n = 1; n <= 150; ++n) {
        const QByteArray k = QByteArray::number(n);
        text += k + "_OD=" + QByteArray::number(n * 1000) + "\r\n" + k + "_DO=" + QByteArray::number(n * 1000 + 1000)
              + "\r\n" + k + "_TAX=" + QByteArray::number(n) + "\r\n" + k + "_ADD=" + QByteArray::number(n) + ".5\r\n";
    }
    return text;
}

class CalculatorComponent : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir_->isValid());
        ASSERT_TRUE(QFile::copy(binDir() + QStringLiteral("quarn_obliczenia.so"), library()));
        // Its window comes from the window module in the subfolder beside it.
        ASSERT_TRUE(QDir(dir_->path()).mkdir(QStringLiteral("okna")));
        ASSERT_TRUE(QFile::copy(binDir() + QStringLiteral("okna/quarn_obliczenia_okna.so"),
                                dir_->filePath(QStringLiteral("okna/quarn_obliczenia_okna.so"))));
        ASSERT_TRUE(writeFile(scalePath(), scaleFile()));
        ASSERT_TRUE(registerLibrary(library()));
    }
    static void TearDownTestSuite() { dir_.reset(); }

    void SetUp() override
    {
        // Each test of the suite creates the copy, whatever other suites registered.
        ASSERT_TRUE(registerLibrary(library()));
        calc_ = createCalculator();
        ASSERT_TRUE(calc_);
        ASSERT_EQ(calc_->put_Rok(2000), S_OK);
    }

    static QString library() { return dir_->filePath(QStringLiteral("quarn_obliczenia.so")); }
    static QString scalePath() { return dir_->filePath(QStringLiteral("podatek.ini")); }

    static inline std::unique_ptr<QTemporaryDir> dir_;
    ComPtr<IPodatekDochodowy> calc_;
};

TEST_F(CalculatorComponent, IsRegisteredWithItsProgIdDescriptionAndTypeLibrary)
{
    const auto cls = quarn::com::lookupClass(CLSID_PodatekDochodowy);
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls->libraryPath, library());
    EXPECT_EQ(cls->progId, QStringLiteral("quarn_obliczenia.PodatekDochodowy"));
    EXPECT_EQ(cls->description, QStringLiteral("PodatekDochodowy"));
    EXPECT_EQ(cls->threadingModel, QStringLiteral("Apartment"));
    EXPECT_EQ(quarn::com::lookupProgId(cls->progId), CLSID_PodatekDochodowy);
    const quarn::IniFile registry(quarn::com::registryFilePath(), quarn::IniFile::Encoding::Utf8);
    EXPECT_EQ(registry.readString(quarn::com::typeLibSection(LIBID_quarn_obliczenia), QStringLiteral("HelpString")),
              QStringLiteral("quarn_obliczenia Library"));
}

TEST_F(CalculatorComponent, StartsWithTheCurrentYearAndANewObjectPerCreation)
{
    const ComPtr<IPodatekDochodowy> fresh = createCalculator();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.get(), calc_.get());
    int year = 0;
    EXPECT_EQ(fresh->get_Rok(&year), S_OK);
    EXPECT_EQ(year, QDate::currentDate().year());
    EXPECT_EQ(bracketCount(fresh.get()), 0); // the file has no scale for this year
    EXPECT_EQ(calc_->get_Rok(&year), S_OK);
    EXPECT_EQ(year, 2000);
}

TEST_F(CalculatorComponent, TaxByTheScale)
{
    const struct {
        double base, step;
        bool spouses;
        double expected;
    } cases[] = {
        {5000, 0.01, false, 500.00},       // 20 % of 5 000, less 500
        {10000, 0.01, false, 1500.00},     // the upper limit belongs to the next bracket
        {9999.49, 0.01, false, 1499.80},   // full złoty first: 9 999
        {9999.50, 0.01, false, 1500.00},   // ... 10 000
        {12345.67, 0.01, false, 2203.80},  // 12 346: 30 % of 2 346 plus 1 500
        {12345.67, 1, false, 2204},
        {12345.67, 0.1, false, 2203.8},
        {50000, 0.01, false, 13500.00},
        {123456, 0.01, false, 42882.40},   // 40 % of 73 456 plus 13 500
        {4000.50, 0.01, true, 0},          // half 2 000.25, 2 000: 400 - 500 = -100, doubled, not below 0
        {60000, 0.01, true, 15000.00},     // half 30 000: 6 000 + 1 500, doubled
        {60000.98, 0.01, true, 15000.00},  // half 30 000.49: 30 000 złoty
        {60000.99, 0.01, true, 15000.60},  // half 30 000.495 to the grosz 30 000.50, then 30 001 złoty
        {60001, 0.01, true, 15000.60},     // half 30 000.50: 30 001 złoty
        {0, 0.01, false, 0},
        {2500, 0.01, false, 0},            // 500 - 500
        {-100, 0.01, false, 0},            // below the first bracket
        {99999999999.0, 0.01, false, 39999993499.60}, // from the last limit up: still the last bracket
        {1e13, 0.01, false, 3999999993500.00},
    };
    for (const auto& c : cases) {
        for (const bool allowance : {true, false}) { // accepted without effect
            EXPECT_NEAR(tax(calc_.get(), c.base, c.step, c.spouses, allowance), c.expected, 1e-9)
                << "base " << c.base << ", step " << c.step << ", spouses " << c.spouses << ", allowance " << allowance;
        }
    }
}

TEST_F(CalculatorComponent, FileNumbersReadAlikeUnderThePointConvention)
{
    quarn::RegionalSettings point;
    point.decimalSeparator = QLatin1Char('.');
    point.thousandSeparator = QLatin1Char(',');
    quarn::ScopedRegionalSettings regional(point);
    ASSERT_EQ(calc_->put_Rok(2000), S_OK); // "-500.00", "50000,0" and " 1500 " again
    EXPECT_EQ(cell(calc_.get(), 3, 1), QStringLiteral("-500.00"));
    EXPECT_EQ(cell(calc_.get(), 1, 2), QStringLiteral("50000.00"));
    EXPECT_NEAR(tax(calc_.get(), 12345.67), 2203.80, 1e-9);
    EXPECT_NEAR(tax(calc_.get(), 50000), 13500, 1e-9);
}

TEST_F(CalculatorComponent, FirstBracketHoldingTheBaseTaxesTheExcessOverThePreviousLimit)
{
    ASSERT_EQ(calc_->put_Rok(1996), S_OK);
    EXPECT_NEAR(tax(calc_.get(), 700), 70, 1e-9);    // both brackets hold it: the first applies
    EXPECT_NEAR(tax(calc_.get(), 2000), 600, 1e-9);  // 50 % of the excess over 1 000, not over 500
    EXPECT_NEAR(tax(calc_.get(), 5000), 2100, 1e-9); // from the last limit up: the last bracket goes on
}

TEST_F(CalculatorComponent, TableCells)
{
    EXPECT_EQ(bracketCount(calc_.get()), 3);
    EXPECT_EQ(cell(calc_.get(), 1, 3), QStringLiteral("i więcej"));
    EXPECT_EQ(cell(calc_.get(), 1, 2), QStringLiteral("50000,00")); // no thousands separator
    EXPECT_EQ(cell(calc_.get(), 2, 1), QStringLiteral("20,00"));
    EXPECT_EQ(cell(calc_.get(), 3, 1), QStringLiteral("-500,00"));
    EXPECT_EQ(cell(calc_.get(), 3, 2), QStringLiteral("1500,00"));
    EXPECT_EQ(cell(calc_.get(), 0, 3), QStringLiteral("50000,00"));
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(cell(calc_.get(), col, 0), QStringLiteral("0,00")); // the zero bracket
    EXPECT_EQ(cell(calc_.get(), 5, 1), QString());
    EXPECT_EQ(cell(calc_.get(), -1, 2), QString());
    {
        quarn::RegionalSettings point;
        point.decimalSeparator = QLatin1Char('.');
        point.thousandSeparator = QLatin1Char(',');
        quarn::ScopedRegionalSettings regional(point);
        EXPECT_EQ(cell(calc_.get(), 2, 1), QStringLiteral("20.00"));
        EXPECT_EQ(cell(calc_.get(), 0, 3), QStringLiteral("50000.00"));
    }

    // A row outside the scale is the caller's error; the caller's value stays.
    for (const int row : {-1, 4, 1000}) {
        QVariant v = QStringLiteral("untouched");
        EXPECT_EQ(calc_->get_Tabela(0, row, &v), E_UNEXPECTED) << "row " << row;
        EXPECT_EQ(v.toString(), QStringLiteral("untouched"));
    }
}

TEST_F(CalculatorComponent, MoreThanAHundredBracketsCountAsAHundred)
{
    ASSERT_EQ(calc_->put_Rok(1999), S_OK);
    EXPECT_EQ(bracketCount(calc_.get()), 100);
    EXPECT_EQ(cell(calc_.get(), 0, 100), QStringLiteral("100000,00"));
    EXPECT_EQ(cell(calc_.get(), 3, 100), QStringLiteral("100,50"));
    QVariant v;
    EXPECT_EQ(calc_->get_Tabela(0, 101, &v), E_UNEXPECTED);
    // 100 500 złoty: bracket 100, 100 % of the excess over bracket 99's 100 000, plus 100.50.
    EXPECT_NEAR(tax(calc_.get(), 100500), 600.50, 1e-9);
    // Bracket 101 was not read (its 101.50 would be added): bracket 100 goes on.
    EXPECT_NEAR(tax(calc_.get(), 101000), 1100.50, 1e-9);
}

TEST_F(CalculatorComponent, NegativeCountFailsAndLeavesAnEmptyScale)
{
    EXPECT_EQ(calc_->put_Rok(1998), E_UNEXPECTED);
    int year = 0;
    EXPECT_EQ(calc_->get_Rok(&year), S_OK);
    EXPECT_EQ(year, 1998);
    EXPECT_EQ(bracketCount(calc_.get()), 0);
    EXPECT_EQ(tax(calc_.get(), 5000), 0);
}

TEST_F(CalculatorComponent, MissingSectionAndMissingOrUnreadableValues)
{
    ASSERT_EQ(calc_->put_Rok(1990), S_OK); // no such section
    EXPECT_EQ(bracketCount(calc_.get()), 0);
    EXPECT_EQ(tax(calc_.get(), 5000), 0);
    EXPECT_EQ(cell(calc_.get(), 1, 0), QStringLiteral("0,00"));
    QVariant v;
    EXPECT_EQ(calc_->get_Tabela(0, 1, &v), E_UNEXPECTED);

    ASSERT_EQ(calc_->put_Rok(1997), S_OK); // names in other letter case, values unreadable or missing
    EXPECT_EQ(bracketCount(calc_.get()), 2);
    for (int row = 1; row <= 2; ++row) {
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(cell(calc_.get(), col, row), QStringLiteral("0,00")) << "column " << col << ", row " << row;
    }
    EXPECT_EQ(tax(calc_.get(), 0), 0);
}

TEST_F(CalculatorComponent, TheFileIsReadOnlyWhenTheYearIsSet)
{
    const QString moved = scalePath() + QStringLiteral(".away");
    ASSERT_TRUE(QFile::rename(scalePath(), moved));
    EXPECT_NEAR(tax(calc_.get(), 5000), 500, 1e-9); // the loaded scale stays
    EXPECT_EQ(calc_->put_Rok(2000), S_OK);           // a missing file reads as empty
    EXPECT_EQ(bracketCount(calc_.get()), 0);
    EXPECT_EQ(tax(calc_.get(), 5000), 0);
    ASSERT_TRUE(QFile::rename(moved, scalePath()));
    EXPECT_EQ(calc_->put_Rok(2000), S_OK);
    EXPECT_EQ(bracketCount(calc_.get()), 3);
}

TEST_F(CalculatorComponent, NullResultPointersAreRefused)
{
    EXPECT_EQ(calc_->get_Rok(nullptr), E_POINTER);
    EXPECT_EQ(calc_->get_IleProgow(nullptr), E_POINTER);
    EXPECT_EQ(calc_->get_Tabela(0, 0, nullptr), E_POINTER);
    EXPECT_EQ(calc_->ObliczPodatek(1, 0.01, VARIANT_TRUE, VARIANT_FALSE, nullptr), E_POINTER);
}

// The component's own window: shown modally and without blocking, following the year.
class CalculatorWindow : public CalculatorComponent {
protected:
    QWidget* window()
    {
        const QList<QWidget*> windows = tableWindows();
        EXPECT_EQ(windows.size(), 1);
        return windows.value(0);
    }
};

TEST_F(CalculatorWindow, PokazShowsTheTableModallyUntilKoniec)
{
    QWidget* w = window();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    QString shown;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget() == w;
        shown = w->findChild<QTextBrowser*>(QStringLiteral("HTMLViewer"))->toPlainText();
        if (auto* koniec = w->findChild<QPushButton*>(QStringLiteral("btnKoniec")))
            koniec->click();
        if (QWidget* open = QApplication::activeModalWidget()) // never leave the loop running
            open->close();
    });
    EXPECT_EQ(calc_->Pokaz(), S_OK);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(shown.contains(QStringLiteral("Od kwoty")));
    EXPECT_TRUE(shown.contains(QStringLiteral("i więcej")));
    EXPECT_TRUE(shown.contains(QStringLiteral("13500,00")));
}

TEST_F(CalculatorWindow, PokazOknoShowsWithoutBlockingAndTheOpenWindowFollowsTheYear)
{
    QWidget* w = window();
    ASSERT_TRUE(w);
    EXPECT_EQ(calc_->PokazOkno(), S_OK);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(calc_->PokazOkno(), S_OK); // already visible: only to the front
    EXPECT_TRUE(w->isVisible());

    auto* viewer = w->findChild<QTextBrowser*>(QStringLiteral("HTMLViewer"));
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("i więcej")));
    ASSERT_EQ(calc_->put_Rok(1990), S_OK); // a year without a scale: the header row only
    const QString text = viewer->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Plus")));
    EXPECT_FALSE(text.contains(QStringLiteral("0,00")));
    ASSERT_EQ(calc_->put_Rok(1998), E_UNEXPECTED); // a failed load shows no stale scale either
    EXPECT_FALSE(viewer->toPlainText().contains(QStringLiteral("0,00")));
    ASSERT_EQ(calc_->put_Rok(2000), S_OK);
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("-500,00")));

    calc_ = nullptr; // the window goes with its component
    EXPECT_TRUE(tableWindows().isEmpty());
}

} // namespace
