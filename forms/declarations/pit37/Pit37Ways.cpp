// PIT-37 under each way of taxation: where the return keeps the spouse's data and
// columns, and what settles it.

#include "Pit37.h"

namespace quarn::forms {
namespace {

TaxationBoxes makeTaxationBoxes()
{
    TaxationBoxes t;
    t.individual = 6;
    t.joint = 206;
    t.singleParent = 306;
    // NIP, personal data (24-35 beside 12-23), the form of payment, the income table
    // (71-97 beside 44-70) and the spouse's deductions.
    t.spouseToTaxpayer = {{2, 1}, {242, 42}, {243, 43}, {99, 98}, {101, 100}, {103, 102}, {113, 112}, {115, 114}};
    for (int n = 24; n <= 35; ++n)
        t.spouseToTaxpayer.emplace_back(n, n - 12);
    for (int n = 71; n <= 97; ++n)
        t.spouseToTaxpayer.emplace_back(n, n - 27);
    // The attachments kept in the return, their counters, NIP-1/NIP-3 and who filed
    // the PIT-D with which return.
    t.taxpayerOnly = {36, 37, 38, 41, 241, 341, 441, 1000, 1001, 2000, 2001};
    t.returnAmounts = {110};
    t.spouseReturnChecked = {8, 39, 40};
    t.base = 108;
    t.tax = 109;
    t.taxDue = 120;
    t.advances = 121;
    t.toPay = 122;
    t.refund = 123;
    t.housingIncome = 104;
    t.housingTax = 117;
    t.pitD = Pit37::PitD;
    t.pitDBySpouse = 339;
    return t;
}

} // namespace

const TaxationBoxes& Pit37::taxationBoxes()
{
    static const TaxationBoxes boxes = makeTaxationBoxes();
    return boxes;
}

std::optional<TaxationComparison> Pit37::compareWays(const Form& form) const
{
    return forms::compareWays(form, taxationBoxes());
}

QString Pit37::spouseOwnReturn(const Form& form) const
{
    return spouseReturnValues(form, taxationBoxes());
}

} // namespace quarn::forms
