#pragma once
// The name under which this program's seat appears to the colleagues sharing a
// register: the user and the computer, "jan@biuro-2".

#include <QString>

namespace quarn::formsdb {

QString seatName();

} // namespace quarn::formsdb
