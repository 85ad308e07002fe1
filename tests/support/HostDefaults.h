#pragma once
// The host's "defaults.ini" in a folder of the test, the defaults a new form takes (the
// address among them), written in code page 1250 as the host keeps it.

#include "platform/CodePage.h"
#include "tests/support/Files.h"

namespace quarn::test {

// True on success.
inline bool writeHostDefaults(const QString& folder, const QString& text)
{
    return writeFile(folder + QStringLiteral("/defaults.ini"), encode(text, CodePage::Cp1250));
}

} // namespace quarn::test
