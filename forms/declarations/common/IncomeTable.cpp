/*
 * Lays out the cells of an income table's rows over the five columns that incomeTableColumns
 * gives.
 */
#include "IncomeTable.h"

namespace quarn::forms {

QStringList incomeTableColumns()
{
    return {QString::fromUtf8("Przychód"), QStringLiteral("Koszty"), QString::fromUtf8("Dochód"),
            QStringLiteral("Strata"), QStringLiteral("Zaliczka")};
}

void incomeRow(LayoutBuilder& b, const QString& caption, int first)
{
    // With first 40, cells 40 to 44 fill columns one to five, and 42 and 43 are computed.
    b.row(caption)
        .numeric(first).numeric(first + 1).numeric(first + 2).computed().numeric(first + 3).computed()
        .numeric(first + 4);
}

void pensionRow(LayoutBuilder& b, const QString& caption, int first)
{
    // Income lands in column 3 and the advance in column 5, leaving the costs and loss cells
    // empty.
    b.row(caption).numeric(first).numeric(first + 1).inColumn(3).computed().numeric(first + 2).inColumn(5);
}

void totalsRow(LayoutBuilder& b, const QString& caption, int first)
{
    b.row(caption)
        .numeric(first).computed().numeric(first + 1).computed().numeric(first + 2).computed()
        .numeric(first + 3).inColumn(5).computed();
}

} // namespace quarn::forms
