// What the print manager takes from a form: parameters, the page filter, a file name.

#include "print/manager/FormParams.h"

#include <gtest/gtest.h>

namespace quarn::test {

TEST(FormParams, ValuesLinesBecomeParametersOnlyWithAPositiveNumber)
{
    const QString values = QStringLiteral("12=Kowalski\r\n 44 =1 234,50 \r\n0=zero\r\n-3=minus\r\nabc=x\r\nbez równości\r\n"
                                          "13=a=b\n125=\r\n");
    const auto params = paramsFromValues(values, false);
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].number, 12);
    EXPECT_EQ(params[0].value, QStringLiteral("Kowalski"));
    EXPECT_EQ(params[1].number, 44);
    EXPECT_EQ(params[1].value, QStringLiteral("1 234,50 ")); // kept as it follows "=", trailing blank too
    EXPECT_EQ(params[2].number, 13);
    EXPECT_EQ(params[2].value, QStringLiteral("a=b"));
    EXPECT_EQ(params[3].number, 125);
    EXPECT_EQ(params[3].value, QString());
}

TEST(FormParams, CapitalsIncludePolishLetters)
{
    const auto params = paramsFromValues(QStringLiteral("16=łódź żółć\r\n"), true);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].value, QStringLiteral("ŁÓDŹ ŻÓŁĆ"));
}

TEST(FormParams, PageFilterListsTheCheckedPagesEachFollowedByAComma)
{
    EXPECT_EQ(pageFilterOf({true, false, true}), QStringLiteral("1,3,"));
    EXPECT_EQ(pageFilterOf({true, true, true}), QStringLiteral("1,2,3,"));
    EXPECT_EQ(pageFilterOf({false, false, false}), QString());
    EXPECT_EQ(pageFilterOf({}), QString());
}

TEST(FormParams, DefaultPdfNameFromTheFormAndTheTaxpayer)
{
    EXPECT_EQ(defaultPdfFileName(QStringLiteral("PIT-37"), QStringLiteral("Kowalski"), QStringLiteral("Jan")),
              QStringLiteral("PIT-37 Kowalski Jan.pdf"));
    EXPECT_EQ(defaultPdfFileName(QStringLiteral("PIT-37"), QStringLiteral(" "), QString()), QStringLiteral("PIT-37.pdf"));
    EXPECT_EQ(defaultPdfFileName(QStringLiteral("PIT-37"), QStringLiteral("A/B:C"), QString()),
              QStringLiteral("PIT-37 A_B_C.pdf"));
    EXPECT_EQ(defaultPdfFileName({}, {}, {}), QStringLiteral("wydruk.pdf"));
}

} // namespace quarn::test
