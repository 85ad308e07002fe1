#pragma once
// What must hold of every registered declaration's layout: each box number once
// (the first box of a number is the only one Values, Value and the rules reach), apart
// from radio buttons of one group and numbers the declaration shows twice on purpose,
// and as many pages as the class table gives the print manager.

#include "forms/model/FormLayout.h"

#include <QSet>
#include <QStringList>

namespace quarn::forms::test {

// One line per problem found; none when the layout is sound. `shownTwice` lists the
// numbers allowed on more than one box; one that is not repeated is a problem too.
QStringList layoutProblems(const FormLayout& layout, int pageCount, const QSet<int>& shownTwice = {});

} // namespace quarn::forms::test
