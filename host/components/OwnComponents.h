#pragma once
// The component libraries shipped with the program, and an installed program registering
// them in the user's registry at start, so no one has to run "regsvr" by hand.

#include "platform/com/ServerRegistration.h"

#include <QString>

#include <vector>

namespace quarn::host {

// Each library the program ships, with one class it serves.
std::vector<com::OwnLibrary> ownComponentLibraries();

// For an installed program (isInstalledProgram): registers the libraries in programDir
// that the registry lacks or finds elsewhere. Returns the status line's text: what was
// registered and what could not be; empty when there was nothing to do.
QString registerOwnComponents(const QString& programDir);

} // namespace quarn::host
