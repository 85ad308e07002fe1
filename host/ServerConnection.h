#pragma once
// Start-up with the register of filled forms on a PostgreSQL server: the forms database
// connects with the server's place from the settings. The password is first left to
// libpq (the user's ~/.pgpass or PGPASSFILE); when the server wants one, or refuses the
// one given, it is asked in a password box and never kept. A connection that fails says
// why and offers to try again or to work with the data folder's register this session.

#include "host/Settings.h"

class QWidget;
struct IFormsDatabase;

namespace quarn::host {

// True when the server's register is open and listed; false when the user chose the
// data folder's register for this session (or the database cannot use a server): the
// caller then opens that one.
bool openServerRegister(const Settings& s, IFormsDatabase* database, QWidget* parent = nullptr);

// The note under the register list while the data folder's register stands in for the
// server's one.
QString localRegisterNote(const Settings& s);

} // namespace quarn::host
