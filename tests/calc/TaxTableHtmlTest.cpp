// The HTML document of the tax table, line by line.

#include "calc/TaxScale.h"
#include "calc/TaxTableHtml.h"

#include "platform/RegionalSettings.h"

#include <gtest/gtest.h>

namespace {

using quarn::RegionalSettings;
using quarn::ScopedRegionalSettings;
using quarn::calc::TaxScale;
using quarn::calc::taxTableHtmlLines;

// Every expected document starts with these lines: the table's opening and a header row of five
// column titles.
const QStringList kHeader{
    QStringLiteral("<html><head><title></title></head><body>"),
    QStringLiteral("<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"2\">"),
    QStringLiteral("<TR BGCOLOR=\"#E9E9FF\">"),
    QStringLiteral("<TD BGCOLOR=\"#EBEBFF\"><FONT SIZE=\"2\" FACE=\"Arial CE\"><b>Lp.</b></font></TD>"),
    QStringLiteral("<TD width=\"80\" ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\"><b>Od kwoty</b></font></TD>"),
    QStringLiteral("<TD width=\"80\" ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\"><b>Do kwoty</b></font></TD>"),
    QStringLiteral("<TD width=\"80\" ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\"><b>Podatek</b></font></TD>"),
    QStringLiteral("<TD width=\"80\" ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\"><b>Plus</b></font></TD></TR>"),
};
// Every expected document ends with these two lines, after any bracket rows.
const QStringList kFooter{QStringLiteral("</TABLE>"), QStringLiteral("</body></html>")};

// Sizes are compared first with ASSERT, so the loop below never indexes past the shorter list. On
// a mismatch the whole generated document is printed.
void expectLines(const QStringList& actual, const QStringList& expected)
{
    ASSERT_EQ(actual.size(), expected.size()) << actual.join(QLatin1Char('\n')).toStdString();
    // Messages number lines from 1, as a reader of the document would count them.
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

TEST(TaxTableHtml, EmptyScaleShowsTheHeaderRowOnly)
{
    // A default-constructed scale has no brackets, so the document holds only the header row and
    // the closing lines.
    expectLines(taxTableHtmlLines(TaxScale()), kHeader + kFooter);
}

TEST(TaxTableHtml, OneRowPerBracketWithTwoDecimalsAndTheRegionalSeparator)
{
    TaxScale scale;
    // Each bracket is given as lower limit, upper limit, rate and added amount, which become the
    // four number columns in that order. The second upper limit of 99 999 999 999 is expected as
    // "i więcej", not as a number.
    scale.setBrackets({{0, 10000, 20, -500}, {10000, 99999999999.0, 30, 1500.5}});

    // A point for decimals and a comma for thousands. The expected rows show "10000.00" with no
    // thousands separator, so only the decimal separator reaches the table.
    RegionalSettings pointSettings;
    pointSettings.decimalSeparator = QLatin1Char('.');
    pointSettings.thousandSeparator = QLatin1Char(',');
    const struct {
        RegionalSettings settings;
        QStringList rows;
    } cases[] = {
        {RegionalSettings::polish(),
         {
             QStringLiteral("<TR BGCOLOR=\"#FFFFFF\">"),
             QStringLiteral("<TD BGCOLOR=\"#EBEBFF\"><FONT SIZE=\"2\" FACE=\"Arial CE\">1</b></font></TD>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">0,00</td>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">10000,00</td>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">20,00</td>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">-500,00</td>"),
             QStringLiteral("</TR>"),
             QStringLiteral("<TR BGCOLOR=\"#FFFFFF\">"),
             QStringLiteral("<TD BGCOLOR=\"#EBEBFF\"><FONT SIZE=\"2\" FACE=\"Arial CE\">2</b></font></TD>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">10000,00</td>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">i więcej</td>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">30,00</td>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">1500,50</td>"),
             QStringLiteral("</TR>"),
         }},
        {pointSettings,
         {
             QStringLiteral("<TR BGCOLOR=\"#FFFFFF\">"),
             QStringLiteral("<TD BGCOLOR=\"#EBEBFF\"><FONT SIZE=\"2\" FACE=\"Arial CE\">1</b></font></TD>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">0.00</td>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">10000.00</td>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">20.00</td>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">-500.00</td>"),
             QStringLiteral("</TR>"),
             QStringLiteral("<TR BGCOLOR=\"#FFFFFF\">"),
             QStringLiteral("<TD BGCOLOR=\"#EBEBFF\"><FONT SIZE=\"2\" FACE=\"Arial CE\">2</b></font></TD>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">10000.00</td>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">i więcej</td>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">30.00</td>"),
             QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">1500.50</td>"),
             QStringLiteral("</TR>"),
         }},
    };
    for (const auto& c : cases) {
        // The scoped object installs the settings for this iteration, so the table is built under
        // them.
        ScopedRegionalSettings regional(c.settings);
        // The trace names the decimal separator, which tells which of the two cases failed.
        SCOPED_TRACE(QString(c.settings.decimalSeparator).toStdString());
        expectLines(taxTableHtmlLines(scale), kHeader + c.rows + kFooter);
    }
}

} // namespace
