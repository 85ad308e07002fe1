/*
 * Copies identification boxes from a return into a fresh PIT-O or PIT-D, and reads a confirmed
 * attachment's totals back into the return boxes a PitOBoxes or PitDBoxes names.
 */
#include "DeductionAttachments.h"
#include "PitDChoice.h"

#include "FormObjectCalls.h"

#include <utility>

namespace quarn::forms {

void copyToPitO(const BoxModel& from, IQuarnDruk& to)
{
    // Each pair is {PIT-O box, return box}: PIT-O's 3 gets the return's 5, and its 7 gets the
    // return's 24.
    static const std::pair<int, int> pairs[] = {{1, 1}, {2, 2}, {3, 5}, {4, 12}, {5, 13},
                                                {6, 14}, {7, 24}, {8, 25}, {9, 26}};
    for (const auto& [target, source] : pairs)
        calls::checkCopied(to.put_StringValue(target, from.stringValue(source)));
}

void copyToPitD(const BoxModel& from, IQuarnDruk& to)
{
    // Box 27 is ticked only when none of 27, 227 and 327 is, so a filer the attachment already
    // holds is kept.
    if (!calls::boolValue(to, 27) && !calls::boolValue(to, 227) && !calls::boolValue(to, 327))
        calls::check(to.put_BoolValue(27, VARIANT_TRUE));
    calls::checkCopied(to.put_StringValue(1, from.stringValue(1)));
    calls::checkCopied(to.put_StringValue(2, from.stringValue(2)));
    // The numbers shift by nine: box 3 gets the return's 12, and box 26 gets its 35.
    for (int i = 3; i <= 26; ++i)
        calls::checkCopied(to.put_StringValue(i, from.stringValue(i + 9)));
}

void readPitO(IQuarnDruk& from, BoxModel& to, const PitOBoxes& boxes)
{
    // The counter is set, not incremented, so reopening the attachment leaves it at 1.
    to.setValue(boxes.counter, 1);
    to.setValue(boxes.income, calls::value(from, 27));
    to.setValue(boxes.incomeSpouse, calls::value(from, 28));
    to.setValue(boxes.tax, calls::value(from, 46));
    to.setValue(boxes.taxSpouse, calls::value(from, 47));
}

void readPitD(IQuarnDruk& from, BoxModel& to, const PitDBoxes& boxes, const Chooser& choose)
{
    // From income and from tax: the whole, the taxpayer's part, the spouse's part.
    takeOverPitD(from, to, choose, {boxes.counter, {{{56, 98}, {59, 101}, {60, 102}}}, boxes.income, boxes.tax});
}

} // namespace quarn::forms
