// What the print manager takes from a form: parameters, the page filter, a file name.

#include "print/manager/FormParams.h"

#include <gtest/gtest.h>

namespace quarn::test {

// paramsFromValues keeps a line only when the text before its first "=" reads as a positive
// number; blanks around that number are allowed, as " 44 " shows.
TEST(FormParams, ValuesLinesBecomeParametersOnlyWithAPositiveNumber)
{
    // Lines "0=zero", "-3=minus", "abc=x" and "bez równości" are all dropped. "13=a=b" ends with a
    // bare "\n", yet it and "125=" still come out as two parameters, so a lone LF also ends a
    // line.
    const QString values = QStringLiteral("12=Kowalski\r\n 44 =1 234,50 \r\n0=zero\r\n-3=minus\r\nabc=x\r\nbez równości\r\n"
                                          "13=a=b\n125=\r\n");
    const auto params = paramsFromValues(values, false);
    // Four of the eight lines survive, in input order: 12, 44, 13 and 125.
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].number, 12);
    EXPECT_EQ(params[0].value, QStringLiteral("Kowalski"));
    EXPECT_EQ(params[1].number, 44);
    EXPECT_EQ(params[1].value, QStringLiteral("1 234,50 ")); // kept as it follows "=", trailing blank too
    // Only the first "=" splits number from value, so the rest of the line, "a=b", is the value.
    EXPECT_EQ(params[2].number, 13);
    EXPECT_EQ(params[2].value, QStringLiteral("a=b"));
    // A line with nothing after "=" still gives a parameter, with an empty value.
    EXPECT_EQ(params[3].number, 125);
    EXPECT_EQ(params[3].value, QString());
}

TEST(FormParams, CapitalsIncludePolishLetters)
{
    // Capitals cover letters beyond ASCII: ł becomes Ł, ó becomes Ó, ź becomes Ź, ż becomes Ż and
    // ć becomes Ć.
    const auto params = paramsFromValues(QStringLiteral("16=łódź żółć\r\n"), true);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].value, QStringLiteral("ŁÓDŹ ŻÓŁĆ"));
}

TEST(FormParams, PageFilterListsTheCheckedPagesEachFollowedByAComma)
{
    // Pages count from 1, and each checked page adds its number and a comma, so the last comma
    // stays.
    EXPECT_EQ(pageFilterOf({true, false, true}), QStringLiteral("1,3,"));
    EXPECT_EQ(pageFilterOf({true, true, true}), QStringLiteral("1,2,3,"));
    // With nothing checked, or no pages at all, the filter is empty rather than a lone comma.
    EXPECT_EQ(pageFilterOf({false, false, false}), QString());
    EXPECT_EQ(pageFilterOf({}), QString());
}

TEST(FormParams, DefaultPdfNameFromTheFormAndTheTaxpayer)
{
    // The non-empty parts are joined by single blanks, and ".pdf" is appended.
    EXPECT_EQ(defaultPdfFileName(QStringLiteral("PIT-37"), QStringLiteral("Kowalski"), QStringLiteral("Jan")),
              QStringLiteral("PIT-37 Kowalski Jan.pdf"));
    // A blank-only surname and an empty first name drop out, together with their separating
    // blanks.
    EXPECT_EQ(defaultPdfFileName(QStringLiteral("PIT-37"), QStringLiteral(" "), QString()), QStringLiteral("PIT-37.pdf"));
    // "/" and ":" in a name become "_", so each yields one underscore.
    EXPECT_EQ(defaultPdfFileName(QStringLiteral("PIT-37"), QStringLiteral("A/B:C"), QString()),
              QStringLiteral("PIT-37 A_B_C.pdf"));
    // When every part is empty, the name falls back to "wydruk.pdf".
    EXPECT_EQ(defaultPdfFileName({}, {}, {}), QStringLiteral("wydruk.pdf"));
}

TEST(FormParams, PdfTitleNamesTheDeclarationAndTheTaxpayerAndItsSubjectTheOffice)
{
    struct Case {
        const char* shortName;
        const char* surname;
        const char* firstName;
        const char* title;
        int officeBox;
    };
    // The title is "<short name> za 2000 r.", followed by " — " and the trimmed names joined by
    // one blank. The dash part appears only when a name is left, so "PIT-40" with no names stops
    // after "r.".
    for (const Case& c : {Case{"PIT-37", "Brzęczyszczykiewicz", "Grzegorz", "PIT-37 za 2000 r. — Brzęczyszczykiewicz Grzegorz", 7},
                          Case{"PIT-36", " Nowak ", "", "PIT-36 za 2000 r. — Nowak", 7},
                          Case{"PIT-40", "", "", "PIT-40 za 2000 r.", 5},
                          Case{"PIT-28", "Kowalska", "Anna", "PIT-28 za 2000 r. — Kowalska Anna", 5},
                          Case{"PIT-16A", "Kowalski", "Jan", "PIT-16A za 2000 r. — Kowalski Jan", 5},
                          Case{"PIT-28A", "Kowalski", "Jan", "PIT-28A za 2000 r. — Kowalski Jan", 0},
                          Case{"PIT-D", "Kowalski", "Jan", "PIT-D za 2000 r. — Kowalski Jan", 0},
                          Case{"PIT-O", "", "Jan", "PIT-O za 2000 r. — Jan", 0}}) {
        EXPECT_EQ(pdfDocumentTitle(QString::fromUtf8(c.shortName), QString::fromUtf8(c.surname),
                                   QString::fromUtf8(c.firstName)),
                  QString::fromUtf8(c.title));
        // The expected box depends on the short name alone. Streaming it names the failing case,
        // which the loop would otherwise hide.
        EXPECT_EQ(taxOfficeBox(QString::fromUtf8(c.shortName)), c.officeBox) << c.shortName;
    }
}

} // namespace quarn::test
