#pragma once
// The rows of an income table ("Przychód", "Koszty", "Dochód", "Strata", "Zaliczka")
// as the annual returns lay them out. The boxes of a row are numbered consecutively
// from `first`; income and loss are computed, so is the whole totals row.

#include "forms/model/FormLayout.h"

namespace quarn::forms {

// The five column headings of the table.
QStringList incomeTableColumns();

// A source with costs: revenue, costs, income, loss, advance (first ... first + 4).
void incomeRow(LayoutBuilder& b, const QString& caption, int first);
// Pensions have no costs and no loss: revenue, income, advance (first ... first + 2),
// the other cells empty.
void pensionRow(LayoutBuilder& b, const QString& caption, int first);
// The totals: revenue, costs, income, advance (first ... first + 3); losses are not
// totalled.
void totalsRow(LayoutBuilder& b, const QString& caption, int first);

} // namespace quarn::forms
