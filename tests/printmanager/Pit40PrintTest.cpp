// PIT-40 printed end to end through its script "pit-40.scr": a filled computation with
// the tax of the 2000 scale (an amount still to collect) and without a calculator (the
// advances to give back), each amount also in words, and an untouched form with empty
// boxes.

#include "PrintToPdf.h"

#include "interfaces/IPodatekDochodowy.h"
#include "print/eval/Slownie.h"
#include "print/script/ScriptNumbers.h"

namespace quarn::test {

namespace {

class Pit40Print : public PrintToPdf {
protected:
    Pit40Print() : PrintToPdf(CLSID_Pit40_2000, "pit40") {}

    // The fixture put into the form and recalculated, with the shipped 2000 scale or
    // without a calculator; the form's Values text then.
    QString filled(bool withCalculator)
    {
        const QString fixture =
            QString::fromUtf8(readFile(QStringLiteral(ZEFO_SOURCE_DIR "/tests/printmanager/pit40-filled.values")));
        EXPECT_FALSE(fixture.isEmpty());
        ComPtr<IPodatekDochodowy> calculator;
        if (withCalculator) {
            EXPECT_TRUE(registerLibrary(binDir() + QStringLiteral("quarn_obliczenia.so")));
            EXPECT_EQ(com::createInstance(CLSID_PodatekDochodowy, calculator), S_OK);
            EXPECT_TRUE(calculator && calculator->put_Rok(2000) == S_OK);
        }
        EXPECT_EQ(form->put_Values(fixture), S_OK);
        EXPECT_EQ(form->put_TaxCalculator(calculator.get()), S_OK);
        EXPECT_EQ(form->Recalc(), S_OK);
        EXPECT_EQ(form->put_TaxCalculator(nullptr), S_OK);
        QString values;
        EXPECT_EQ(form->get_Values(&values), S_OK);
        return values;
    }

    // Every box of `values` with something to print is in the PDF's text; the amount of
    // box `inWords` also in words.
    void expectPrinted(const QString& values, int inWords)
    {
        const QString text = pdfTextWithoutBlanks();
        int checked = 0;
        for (const QString& line : values.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const qsizetype eq = line.indexOf(u'=');
            const QString value = withoutBlanks(line.mid(eq + 1));
            // Zero amounts print as empty boxes, as do blank masks.
            if (value.isEmpty() || value.count(u'_') == value.size() - value.count(u'.') - value.count(u'-')
                || (script::isTolerantNumber(value) && script::readTolerant(value) == 0 && value.contains(u',')))
                continue;
            EXPECT_TRUE(text.contains(value)) << "box " << line.left(eq).toStdString() << ": " << value.toStdString();
            ++checked;
        }
        EXPECT_GE(checked, 75); // the fixture fills 65 boxes; the computed ones come on top
        double amount = 0;
        ASSERT_EQ(form->get_Value(inWords, &amount), S_OK);
        ASSERT_GT(amount, 0);
        const QString words = withoutBlanks(AmountInWords(amount));
        ASSERT_FALSE(words.isEmpty());
        EXPECT_TRUE(text.contains(words)) << words.toStdString();
        for (int page = 1; page <= 3; ++page)
            EXPECT_TRUE(text.contains(QStringLiteral("Strona%1z3").arg(page)));
    }
};

} // namespace

TEST_F(Pit40Print, WithTheScaleTheAmountStillToCollectPrintsInWords)
{
    const QString values = filled(true);
    double tax = 0, due = 0;
    ASSERT_EQ(form->get_Value(75, &tax), S_OK);
    ASSERT_EQ(form->get_Value(79, &due), S_OK);
    EXPECT_DOUBLE_EQ(tax, 9638.52); // 5 726,52 + 30 % of (45 776 - 32 736)
    EXPECT_DOUBLE_EQ(due, 2342.90); // 7 077,90 due, 4 735,00 taken in advances
    printWithF8();
    ASSERT_TRUE(answers.asked().isEmpty()) << answers.asked().at(0).text.toStdString();
    EXPECT_EQ(pdfPages(), 3);
    expectPrinted(values, 79);
}

TEST_F(Pit40Print, WithoutACalculatorTheAdvancesToGiveBackPrintInWords)
{
    const QString values = filled(false);
    double back = 0;
    ASSERT_EQ(form->get_Value(80, &back), S_OK);
    EXPECT_DOUBLE_EQ(back, 4735);
    printWithF8();
    EXPECT_EQ(pdfPages(), 3);
    expectPrinted(values, 80);
}

TEST_F(Pit40Print, UntouchedFormPrintsEmptyBoxes)
{
    ASSERT_EQ(form->put_Values(QString()), S_OK);
    printWithF8();
    EXPECT_EQ(pdfPages(), 3);
    const QString text = pdfTextWithoutBlanks();
    EXPECT_TRUE(text.contains(QStringLiteral("PIT-40")));
    for (const char* box : {"poz.1", "poz.36", "poz.69", "poz.80", "poz.90"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(box))) << box;
    EXPECT_FALSE(text.contains(QStringLiteral("0,00")));
    EXPECT_FALSE(text.contains(QStringLiteral("złotych:zero")));
    EXPECT_FALSE(text.contains(u'_'));
}

} // namespace quarn::test
