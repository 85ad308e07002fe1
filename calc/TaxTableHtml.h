#pragma once
// The tax table as an HTML document: a header row and one row per bracket with its
// number, lower limit, upper limit, rate and addition, as the table window shows it.

#include <QStringList>

namespace quarn::calc {

class TaxScale;

QStringList taxTableHtmlLines(const TaxScale& scale);

} // namespace quarn::calc
