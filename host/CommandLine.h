#pragma once
// The program's one command-line switch, "/LOCAL": keep the main settings file in the
// program's directory instead of the configuration directory.

#include <QStringList>

namespace quarn::host {

// Looks at the first parameter (after the program name) that contains "/LOCAL" in any
// letter case; the switch is on only when that parameter is exactly "/LOCAL" in some
// letter case. "/LOCALX" before a plain "/LOCAL" therefore leaves it off.
bool localSwitch(const QStringList& parameters);

// "--help" and "--version" (or "-h", "-v") anywhere among the parameters: the text to
// print instead of starting the window; empty when neither is there.
QString informationText(const QStringList& parameters, const QString& version);

} // namespace quarn::host
