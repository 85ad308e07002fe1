#pragma once
// A declaration's layout as a listing a reviewer reads beside the paper form's box
// tables: pages, sections and rows in creation order, and for every box its number,
// kind, mask or display format, role, marks (spouse, negative, decimals) and label.

#include "forms/model/FormClass.h"
#include "forms/model/FormLayout.h"

#include <QString>

namespace quarn::forms::test {

QString layoutListing(const FormClass& formClass, const FormLayout& layout);

} // namespace quarn::forms::test
