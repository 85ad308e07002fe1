#pragma once
// The ways of taxation of an annual return (PIT-36, PIT-37) side by side: the return
// computed by its own rules on copies of its boxes, once with each choice of the way
// of taxation, the open form left as it is.
//
//   individually     the taxpayer's return (the rules count the taxpayer's columns
//                    only); a couple also files the spouse's own return, which is
//                    this return with the spouse's columns in the taxpayer's places
//   jointly          the joint return: tax on half the joint base, doubled
//   single parent    the taxpayer's return taxed the same way; a spouse in the form
//                    then files a return of their own, as above
//
// Each way is costed on the tax due of the household. The return's own housing
// deductions (from a PIT-D) belong to neither column: a return for everyone takes the
// whole, and returns filed separately take the shares the spouses' request in the
// PIT-D gives (without one, the whole stays with whoever files the PIT-D).

#include "forms/model/Form.h"
#include "forms/model/TaxationComparison.h"

#include <QString>

#include <utility>
#include <vector>

namespace quarn::forms {

// Where a return keeps what the comparison reads and moves.
struct TaxationBoxes {
    // The radio buttons of the way of taxation.
    int individual = 0;
    int joint = 0;
    int singleParent = 0;
    // The spouse's boxes, each with the taxpayer's box of the same line (identification,
    // columns, attachments of the spouse's own): the spouse's own return holds them in
    // the taxpayer's places.
    std::vector<std::pair<int, int>> spouseToTaxpayer;
    // The return's boxes that are the taxpayer's alone (attachments kept in it, their
    // counters, who filed PIT-D): the spouse's own return starts without them.
    std::vector<int> taxpayerOnly;
    // Amounts of the return outside both columns (additions to the tax): kept in the
    // taxpayer's return when the spouses file separately.
    std::vector<int> returnAmounts;
    // Radio buttons checked in the spouse's own return (a return, not a correction;
    // no PIT-D, ...).
    std::vector<int> spouseReturnChecked;
    // Counters set to 1 in the spouse's own return when the attachment box beside
    // them holds an attachment (attachment box, counter).
    std::vector<std::pair<int, int>> attachmentCounters;
    // The boxes that settle the return.
    int base = 0;
    int tax = 0;
    int taxDue = 0;
    int advances = 0;
    int toPay = 0;
    int refund = 0;
    // The housing expenses of PIT-D deducted from income and from the tax.
    int housingIncome = 0;
    int housingTax = 0;
    // The index of the PIT-D kept in the return, and the radio button saying the
    // spouse files it.
    int pitD = 0;
    int pitDBySpouse = 0;
};

// The return under each way (individually, jointly, as a single parent), ranked. The
// form is not changed. Throws when there is no tax calculator or the rules fail.
TaxationComparison compareWays(const Form& form, const TaxationBoxes& boxes);

// Switches the form to the way: its radio button and the boxes the way sets. Does not
// recalculate.
void chooseWay(Form& form, const WayOutcome& way);

// The spouse's own return filled from this return as a Values text of the same form:
// the spouse's identification and columns in the taxpayer's places, individual
// taxation, the spouse's share of the housing deductions, and none of what is the
// taxpayer's alone. Empty when the form holds no spouse's data or taxes the spouses
// jointly.
QString spouseReturnValues(const Form& form, const TaxationBoxes& boxes);

} // namespace quarn::forms
