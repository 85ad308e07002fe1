#pragma once
// A read script as plain text: one line for the job-wide settings the reading set,
// then one line per item with the fields that differ from a fresh item. For tests and
// for checking scripts by hand.

#include "print/script/PrintItems.h"

#include <QString>

namespace quarn {

QString DumpItem(const TPrintItem& item);
QString DumpScript(const TPrintItems& items);

} // namespace quarn
