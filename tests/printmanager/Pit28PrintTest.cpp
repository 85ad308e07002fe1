// PIT-28 and its attachments printed end to end through their scripts "pit-28.scr",
// "pit-28a.scr" and "pit-28b.scr": a filled form prints every value it holds on its
// pages, and an untouched PIT-28 prints empty boxes.

#include "PrintToPdf.h"

#include "interfaces/ClassIds.h"

namespace quarn::test {

namespace {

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

// How many of the non-empty boxes of `values` (below the internal ones) the printed
// text lacks, each reported.
int missingValues(const QString& values, const QString& text)
{
    int missing = 0;
    for (const QString& line : values.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(u'=');
        const int box = line.left(eq).toInt();
        const QString value = withoutBlanks(line.mid(eq + 1));
        if (box >= 1000 || value.isEmpty())
            continue; // the attachments' internal boxes are not printed
        if (!text.contains(value)) {
            ADD_FAILURE() << "box " << box << ": " << value.toStdString();
            ++missing;
        }
    }
    return missing;
}

} // namespace

TEST_F(Pit28Print, FilledDeclarationPrintsEveryValueOnFourPages)
{
    const QString input = QString::fromUtf8(
        "1=111-222-33-32\r\n4=2000\r\n5=Urząd Skarbowy Kraków-Krowodrza\r\n6=Nowak\r\n7=Anna\r\n8=01.02.1960\r\n"
        "9=Polska\r\n10=małopolskie\r\n11=krakowski\r\n12=Zabierzów\r\n13=Długa\r\n14=12\r\n15=3\r\n16=Kraków\r\n"
        "17=31-150\r\n18=Kraków 1\r\n19=120 000,00\r\n20=55 000,00\r\n21=34 567,89\r\n22=10 000,00\r\n"
        "23=5 000,00\r\n25=33 333,33\r\n26=1 111,11\r\n27=2 222,22\r\n28=444,44\r\n29=555,55\r\n42=1 000,00\r\n"
        "43=4 000,00\r\n44=300,00\r\n47=3 000,00\r\n65=250,00\r\n68=12,00\r\n70=1 500,00\r\n72=200,00\r\n"
        "74=40,00\r\n76=600,00\r\n80=20,00\r\n81=10,00\r\n84=9 000,00\r\n85=33,00\r\n86=44,00\r\n90=700,10\r\n"
        "91=800,20\r\n92=900,30\r\n93=1 000,40\r\n94=1 100,50\r\n95=1\r\n96=1\r\n97=1\r\n98=1\r\n101=15.01.2001\r\n");
    ASSERT_EQ(form->put_Values(input), S_OK);
    ASSERT_EQ(form->Recalc(), S_OK);
    QString values;
    ASSERT_EQ(form->get_Values(&values), S_OK);

    printWithF8();
    ASSERT_TRUE(answers.asked().isEmpty()) << answers.asked().at(0).text.toStdString();
    EXPECT_EQ(pdfPages(), 4);
    const QString text = pdfTextWithoutBlanks();
    EXPECT_GE(values.count(u'='), 100);
    EXPECT_EQ(missingValues(values, text), 0);
    for (int page = 1; page <= 4; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Strona%1z4").arg(page))) << page;
}

TEST_F(Pit28Print, UntouchedDeclarationPrintsEmptyBoxes)
{
    ASSERT_EQ(form->put_Values(QString()), S_OK);
    printWithF8();
    EXPECT_EQ(pdfPages(), 4);
    const QString text = pdfTextWithoutBlanks();
    EXPECT_TRUE(text.contains(QStringLiteral("PIT-28")));
    for (int n : {1, 19, 41, 42, 61, 67, 83, 94, 101})
        EXPECT_TRUE(text.contains(QStringLiteral("poz.%1").arg(n))) << n;
    EXPECT_FALSE(text.contains(QStringLiteral("0,00")));
}

TEST_F(Pit28APrint, FilledAttachmentPrintsEveryValueOnOnePage)
{
    ASSERT_EQ(form->put_Values(QString::fromUtf8(
                  "1=111-222-33-32\r\n3=Nowak\r\n4=Anna\r\n5=01.02.1960\r\n6=handel detaliczny\r\n"
                  "7=12345678512347\r\n8=Kraków, ul. Długa 1\r\n9=120 000,00\r\n10=1,10\r\n11=2 500,50\r\n"
                  "12=33,30\r\n13=300,00\r\n")),
              S_OK);
    ASSERT_EQ(form->Recalc(), S_OK);
    QString values;
    ASSERT_EQ(form->get_Values(&values), S_OK);
    printWithF8();
    EXPECT_EQ(pdfPages(), 1);
    const QString text = pdfTextWithoutBlanks();
    EXPECT_TRUE(text.contains(QStringLiteral("122834,90"))); // the total of 14
    EXPECT_EQ(missingValues(values, text), 0);
}

TEST_F(Pit28BPrint, FilledAttachmentPrintsBothPartnershipsOnTwoPages)
{
    ASSERT_EQ(form->put_Values(QString::fromUtf8(
                  "1=111-222-33-32\r\n3=Nowak\r\n4=Anna\r\n5=01.02.1960\r\n6=1\r\n7=Nowak i Wspólnicy s.c.\r\n"
                  "8=Nowak Anna\r\n9=Kowalski Jan\r\n10=Zieliński Piotr\r\n15=Wiśniewska Ewa\r\n"
                  "16=111-222-33-32\r\n17=123456785\r\n18=Kraków, ul. Długa 1\r\n19=usługi\r\n20=33,333333\r\n"
                  "22=100,01\r\n24=1 000 000,00\r\n33=Druga s.c.\r\n34=Nowak Anna\r\n44=Tarnów\r\n45=handel\r\n"
                  "46=50\r\n48=10 000,00\r\n52=222,22\r\n")),
              S_OK);
    ASSERT_EQ(form->Recalc(), S_OK);
    QString values;
    ASSERT_EQ(form->get_Values(&values), S_OK);
    printWithF8();
    EXPECT_EQ(pdfPages(), 2);
    const QString text = pdfTextWithoutBlanks();
    EXPECT_EQ(missingValues(values, text), 0);
    EXPECT_TRUE(text.contains(QStringLiteral("Strona2z2")));
}

} // namespace quarn::test
