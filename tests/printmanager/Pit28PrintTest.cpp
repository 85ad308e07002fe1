// PIT-28 and its attachments printed end to end through their scripts "pit-28.scr",
// "pit-28a.scr" and "pit-28b.scr": a filled form prints every value it holds on its
// pages, and an untouched PIT-28 prints empty boxes.

#include "PrintToPdf.h"

#include "interfaces/ClassIds.h"

namespace quarn::test {

namespace {

// Each fixture only picks the form's class identifier and the name handed to PrintToPdf; filling,
// printing and the PDF checks all come from PrintToPdf.
class Pit28Print : public PrintToPdf {
protected:
    Pit28Print() : PrintToPdf(CLSID_Pit28_2000, "pit28") {}
};

class Pit28APrint : public PrintToPdf {
protected:
    Pit28APrint() : PrintToPdf(CLSID_Pit28A_2000, "pit28a") {}
};

class Pit28BPrint : public PrintToPdf {
protected:
    Pit28BPrint() : PrintToPdf(CLSID_Pit28B_2000, "pit28b") {}
};

} // namespace

TEST_F(Pit28Print, FilledDeclarationPrintsEveryValueOnFourPages)
{
    QString values;
    // An ASSERT inside fillFromFixture returns only from that helper; ASSERT_NO_FATAL_FAILURE
    // stops the test as well.
    ASSERT_NO_FATAL_FAILURE(fillFromFixture("pit28-filled.values", &values));

    printWithF8();
    // The message reads at(0) only when the assertion fails, that is, when the list is not empty.
    ASSERT_TRUE(answers.asked().isEmpty()) << answers.asked().at(0).text.toStdString();
    EXPECT_EQ(pdfPages(), 4);
    const QString text = pdfTextWithoutBlanks();
    // This shows the fixture was read and filled at least 100 boxes, so the next check has values
    // to look for.
    EXPECT_GE(values.count(u'='), 100);
    expectEveryValuePrinted(values, text);
    double due = 0;
    ASSERT_EQ(form->get_Value(88, &due), S_OK);
    // The amount-in-words check runs only on a positive box 88.
    ASSERT_GT(due, 0);
    expectAmountInWords(due, text);
    // With blanks removed, each page's footer "Strona N z 4" reads "StronaNz4".
    for (int page = 1; page <= 4; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Strona%1z4").arg(page))) << page;
}

TEST_F(Pit28Print, UntouchedDeclarationPrintsEmptyBoxes)
{
    // An empty Values text leaves every box unfilled.
    ASSERT_EQ(form->put_Values(QString()), S_OK);
    printWithF8();
    EXPECT_EQ(pdfPages(), 4);
    const QString text = pdfTextWithoutBlanks();
    EXPECT_TRUE(text.contains(QStringLiteral("PIT-28")));
    // The box labels "poz. N" still print on an empty form; with blanks removed they read "poz.N".
    for (int n : {1, 19, 41, 42, 61, 67, 83, 94, 101})
        EXPECT_TRUE(text.contains(QStringLiteral("poz.%1").arg(n))) << n;
    // Unfilled amounts print as empty boxes, not as zeros.
    EXPECT_FALSE(text.contains(QStringLiteral("0,00")));
}

TEST_F(Pit28APrint, FilledAttachmentPrintsEveryValueOnOnePage)
{
    QString values;
    ASSERT_NO_FATAL_FAILURE(fillFromFixture("pit28a-filled.values", &values));
    printWithF8();
    EXPECT_EQ(pdfPages(), 1);
    const QString text = pdfTextWithoutBlanks();
    EXPECT_TRUE(text.contains(QStringLiteral("122834,90"))); // the total of 14
    expectEveryValuePrinted(values, text);
}

TEST_F(Pit28BPrint, FilledAttachmentPrintsBothPartnershipsOnTwoPages)
{
    QString values;
    ASSERT_NO_FATAL_FAILURE(fillFromFixture("pit28b-filled.values", &values));
    printWithF8();
    EXPECT_EQ(pdfPages(), 2);
    const QString text = pdfTextWithoutBlanks();
    expectEveryValuePrinted(values, text);
    // The second partnership needs the second page, so its footer shows that both pages were
    // printed.
    EXPECT_TRUE(text.contains(QStringLiteral("Strona2z2")));
}

} // namespace quarn::test
