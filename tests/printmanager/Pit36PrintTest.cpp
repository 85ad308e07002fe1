// PIT-36 printed end to end: the form component filled from a Values text of typed
// boxes and recalculated, attached to the print manager component, F8 in its window,
// the script "pit-36.scr" beside the form library, and a PDF file named by
// ZEFO_PRINT_PDF.

#include "PrintToPdf.h"

#include "interfaces/ClassIds.h"
#include "interfaces/IPodatekDochodowy.h"

namespace quarn::test {

namespace {

class Pit36Print : public PrintToPdf {
protected:
    Pit36Print() : PrintToPdf(CLSID_Pit36_2000, "pit36") {}

    QString filled()
    {
        const QString fixture =
            QString::fromUtf8(readFile(QStringLiteral(ZEFO_SOURCE_DIR "/tests/printmanager/pit36-filled.values")));
        EXPECT_FALSE(fixture.isEmpty());
        return fixture;
    }
};

} // namespace

TEST_F(Pit36Print, FilledFormPrintsEveryValueAndTheAmountDueInWordsOnFourPages)
{
    // Computed with the 2000 scale, as the host hands its calculator to every form.
    ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("quarn_obliczenia.so")));
    ComPtr<IPodatekDochodowy> calculator;
    ASSERT_EQ(com::createInstance(CLSID_PodatekDochodowy, calculator), S_OK);
    ASSERT_EQ(calculator->put_Rok(2000), S_OK);
    ASSERT_EQ(form->put_TaxCalculator(calculator.get()), S_OK);
    ASSERT_EQ(form->put_Values(filled()), S_OK);
    ASSERT_EQ(form->Recalc(), S_OK);
    QString values;
    ASSERT_EQ(form->get_Values(&values), S_OK);

    printWithF8();
    ASSERT_TRUE(answers.asked().isEmpty()) << answers.asked().at(0).text.toStdString();
    EXPECT_EQ(pdfPages(), 4);
    const QString text = pdfTextWithoutBlanks();
    // The hidden boxes are not printed (the second address line and the losses'
    // description are not hidden).
    const int checked =
        expectValuesPrinted(values, text, [](int n) { return n >= 1000 && n != 1140 && n != 1202; });
    EXPECT_GT(checked, 150);
    double due = 0;
    ASSERT_EQ(form->get_Value(200, &due), S_OK);
    ASSERT_GT(due, 0);
    expectAmountInWords(due, text);
    for (int page = 1; page <= 4; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Strona%1z4").arg(page)));
}

TEST_F(Pit36Print, SpousesPartPrintsOnlyForJointTaxation)
{
    QString fixture = filled();
    fixture.replace(QStringLiteral("\r\n6= \r\n"), QStringLiteral("\r\n6=X\r\n"));
    fixture.replace(QStringLiteral("\r\n306=X\r\n"), QStringLiteral("\r\n306= \r\n"));
    ASSERT_EQ(form->put_Values(fixture), S_OK);
    printWithF8();
    const QString text = pdfTextWithoutBlanks();
    EXPECT_TRUE(text.contains(QStringLiteral("Nowak")));
    EXPECT_FALSE(text.contains(QStringLiteral("Nowakowa")));
    EXPECT_FALSE(text.contains(QStringLiteral("36500,00"))); // the spouse's wages
    EXPECT_FALSE(text.contains(QStringLiteral("4850,00")));  // the spouse's foreign income
    EXPECT_TRUE(text.contains(QStringLiteral("184000,00")));
}

TEST_F(Pit36Print, UntouchedFormNumbersTheSquaresOfSectionE)
{
    ASSERT_EQ(form->put_Values(QString()), S_OK);
    printWithF8();
    // The squares' numbers as words of their own: the taxpayer's and the spouse's.
    const QStringList words = pdfLayoutText().split(QRegularExpression(QStringLiteral("\\s+")));
    for (int n = 45; n <= 49; ++n) {
        EXPECT_TRUE(words.contains(QStringLiteral("%1.").arg(n))) << n;
        EXPECT_TRUE(words.contains(QStringLiteral("%1.").arg(n + 200))) << n + 200;
    }
}

TEST_F(Pit36Print, UntouchedFormPrintsEmptyBoxes)
{
    ASSERT_EQ(form->put_Values(QString()), S_OK);
    printWithF8();
    EXPECT_EQ(pdfPages(), 4);
    const QString text = pdfTextWithoutBlanks();
    EXPECT_TRUE(text.contains(QStringLiteral("PIT-36")));
    EXPECT_TRUE(text.contains(QStringLiteral("poz.58")));
    EXPECT_FALSE(text.contains(QStringLiteral("0,00")));
    EXPECT_FALSE(text.contains(QStringLiteral("złotych:zero")));
}

} // namespace quarn::test
