// PIT-37 printed end to end: the form component filled from a Values text, attached to
// the print manager component, F8 in its window, the script "pit-37.scr" beside the
// form library, and a PDF file named by ZEFO_PRINT_PDF.

#include "PrintToPdf.h"

#include "interfaces/ClassIds.h"
#include "print/eval/Slownie.h"
#include "print/script/ScriptNumbers.h"

namespace quarn::test {

namespace {

class Pit37Print : public PrintToPdf {
protected:
    Pit37Print() : PrintToPdf(CLSID_Pit37_2000, "pit37") {}
};

} // namespace

TEST_F(Pit37Print, FilledFormPrintsEveryValueAndTheOverpaymentInWordsOnThreePages)
{
    const QString fixture = QString::fromUtf8(readFile(QStringLiteral(ZEFO_SOURCE_DIR "/tests/printmanager/pit37-filled.values")));
    ASSERT_FALSE(fixture.isEmpty());
    ASSERT_EQ(form->put_Values(fixture), S_OK);
    QString values;
    ASSERT_EQ(form->get_Values(&values), S_OK);

    printWithF8();
    ASSERT_TRUE(answers.asked().isEmpty()) << answers.asked().at(0).text.toStdString();
    EXPECT_EQ(pdfPages(), 3);
    const QString text = pdfTextWithoutBlanks();
    const int checked = expectEveryValuePrinted(values, text);
    EXPECT_GE(checked, 100); // the empty NIP of box 41 is no value to look for
    double overpaid = 0;
    ASSERT_EQ(form->get_Value(123, &overpaid), S_OK);
    ASSERT_GT(overpaid, 0);
    expectAmountInWords(overpaid, text);
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Strona%1z3").arg(page)));
    // The file names the declaration, the taxpayer and the tax office.
    QString info;
    ASSERT_EQ(runProgram(QStringLiteral("pdfinfo"), {pdf()}, &info), 0);
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           PIT-37 za 2000 r. \u2014 Kowalski Jan"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Author:          ZEFO 2000"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Subject:         Urząd Skarbowy Warszawa-Mokotów"))) << info.toStdString();
}

TEST_F(Pit37Print, SpousesPartPrintsOnlyForJointTaxation)
{
    QString fixture = QString::fromUtf8(readFile(QStringLiteral(ZEFO_SOURCE_DIR "/tests/printmanager/pit37-filled.values")));
    fixture.replace(QStringLiteral("\r\n6= \r\n"), QStringLiteral("\r\n6=X\r\n"));
    fixture.replace(QStringLiteral("\r\n206=X\r\n"), QStringLiteral("\r\n206= \r\n"));
    ASSERT_EQ(form->put_Values(fixture), S_OK);
    printWithF8();
    const QString text = pdfTextWithoutBlanks();
    EXPECT_TRUE(text.contains(QStringLiteral("Kowalski")));
    EXPECT_FALSE(text.contains(QStringLiteral("Kowalska")));
    EXPECT_FALSE(text.contains(QStringLiteral("38000,00"))); // the spouse's salary
    EXPECT_TRUE(text.contains(QStringLiteral("45600,00")));
}

TEST_F(Pit37Print, UntouchedFormPrintsEmptyBoxes)
{
    ASSERT_EQ(form->put_Values(QString()), S_OK);
    printWithF8();
    EXPECT_EQ(pdfPages(), 3);
    const QString text = pdfTextWithoutBlanks();
    EXPECT_TRUE(text.contains(QStringLiteral("PIT-37")));
    EXPECT_TRUE(text.contains(QStringLiteral("poz.44")));
    EXPECT_FALSE(text.contains(QStringLiteral("0,00")));
    EXPECT_FALSE(text.contains(QStringLiteral("złotych:zero")));
}

} // namespace quarn::test
