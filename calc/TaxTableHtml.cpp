/*
 * Builds the tax table page as a list of HTML lines: a fixed header row of five columns, then one
 * row per bracket of the scale, then the closing tags. The table window joins the lines into one
 * document.
 */
#include "TaxTableHtml.h"

#include "TaxScale.h"

namespace quarn::calc {

QStringList taxTableHtmlLines(const TaxScale& scale)
{
    // The markup is kept as the viewer has always received it, including the number
    // cell's stray "</b>" and the value cells' unclosed font tags, which viewers accept.
    QStringList lines{
        QStringLiteral("<html><head><title></title></head><body>"),
        QStringLiteral("<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"2\">"),
        QStringLiteral("<TR BGCOLOR=\"#E9E9FF\">"),
        QStringLiteral("<TD BGCOLOR=\"#EBEBFF\"><FONT SIZE=\"2\" FACE=\"Arial CE\"><b>Lp.</b></font></TD>"),
        QStringLiteral("<TD width=\"80\" ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\"><b>Od kwoty</b></font></TD>"),
        QStringLiteral("<TD width=\"80\" ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\"><b>Do kwoty</b></font></TD>"),
        QStringLiteral("<TD width=\"80\" ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\"><b>Podatek</b></font></TD>"),
        QStringLiteral("<TD width=\"80\" ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\"><b>Plus</b></font></TD></TR>"),
    };
    // Rows are numbered from 1 up to scale.count(), the same numbers passed to cellText; an empty
    // scale gives the header row alone.
    for (int n = 1; n <= scale.count(); ++n) {
        lines.append(QStringLiteral("<TR BGCOLOR=\"#FFFFFF\">"));
        lines.append(QStringLiteral("<TD BGCOLOR=\"#EBEBFF\"><FONT SIZE=\"2\" FACE=\"Arial CE\">")
                     + QString::number(n) + QStringLiteral("</b></font></TD>"));
        for (int column = 0; column < 4; ++column)
            lines.append(QStringLiteral("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"2\" FACE=\"Arial CE\">")
                         + scale.cellText(column, n).value_or(QString()) + QStringLiteral("</td>"));
        lines.append(QStringLiteral("</TR>"));
    }
    lines.append(QStringLiteral("</TABLE>"));
    lines.append(QStringLiteral("</body></html>"));
    return lines;
}

} // namespace quarn::calc
