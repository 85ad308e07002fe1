#pragma once
// zefo print --register ID[,ID…]: stored returns printed as the register list's
// "Zaznaczone" prints them, each whole (the return, then the attachments stored with
// it): into a folder, one PDF file each named by the form and the taxpayer
// ("PIT-37 Kowalski Jan.pdf", a name taken numbered " (2)"), or to a printer queue, one
// job each. Every entry printed is marked printed in the register. An entry that
// cannot be printed is said with its identifier and the others are still printed;
// the status is then kFailed.

#include <QStringList>

namespace quarn::cli {

// `args`: what follows "print", holding "--register".
int printRegisterCommand(const QStringList& args);

// Whether print's arguments ask for register entries.
bool printsRegister(const QStringList& args);

} // namespace quarn::cli
