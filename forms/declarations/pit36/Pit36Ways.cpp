// PIT-36 under each way of taxation: where the return keeps the spouse's data and
// columns, and what settles it.

#include "Pit36.h"

namespace quarn::forms {
namespace {

TaxationBoxes makeTaxationBoxes()
{
    TaxationBoxes t;
    t.individual = 6;
    t.joint = 306;
    t.singleParent = 406;
    // NIP, personal data (24-35 beside 12-23), the sources of income (245-249 beside
    // 45-49), the income table (92-133 beside 50-91), the pairs of pages 3 and 4 whose
    // spouse's box follows the taxpayer's, the foreign income and tax, and the spouse's
    // own PIT-M and PIT-C (slots 6 and 7, the taxpayer's 2 and 3).
    t.spouseToTaxpayer = {{2, 1}, {181, 180}, {186, 185}, {189, 188}, {191, 190}, {197, 196},
                          {1006, 1002}, {2006, 2002}, {1007, 1003}, {2007, 2003}};
    for (int n = 24; n <= 35; ++n)
        t.spouseToTaxpayer.emplace_back(n, n - 12);
    for (int n = 245; n <= 249; ++n)
        t.spouseToTaxpayer.emplace_back(n, n - 200);
    for (int n = 92; n <= 133; ++n)
        t.spouseToTaxpayer.emplace_back(n, n - 42);
    for (int n = 134; n <= 152; n += 2)
        t.spouseToTaxpayer.emplace_back(n + 1, n);
    for (int n = 157; n <= 177; n += 2)
        t.spouseToTaxpayer.emplace_back(n + 1, n);
    // The attachments kept in the return and their counters, NIP-1/NIP-3, the financial
    // statements and who filed the PIT-D with which return.
    t.taxpayerOnly = {36, 37, 38, 39, 40, 41, 44, 244, 344, 444, 1140, 1000, 1001, 1004, 1005, 2000, 2001, 2004, 2005};
    t.returnAmounts = {184};
    t.spouseReturnChecked = {8, 42, 43};
    t.attachmentCounters = {{1002, 38}, {1003, 36}};
    t.base = 182;
    t.tax = 183;
    t.taxDue = 198;
    t.advances = 199;
    t.toPay = 200;
    t.refund = 201;
    t.housingIncome = 154;
    t.housingTax = 192;
    t.pitD = Pit36::PitD;
    t.pitDBySpouse = 342;
    return t;
}

} // namespace

const TaxationBoxes& Pit36::taxationBoxes()
{
    static const TaxationBoxes boxes = makeTaxationBoxes();
    return boxes;
}

std::optional<TaxationComparison> Pit36::compareWays(const Form& form) const
{
    return forms::compareWays(form, taxationBoxes());
}

QString Pit36::spouseOwnReturn(const Form& form) const
{
    return spouseReturnValues(form, taxationBoxes());
}

} // namespace quarn::forms
