#pragma once
// The declarations the command line can work with: the catalogue's entries
// ("zefo_2000.ini", section "FORMS", beside the program) whose class is registered,
// and the choice of one by its short name, its ProgID or its class identifier.

#include "platform/com/Guid.h"

#include <QString>

#include <optional>
#include <vector>

namespace quarn::cli {

struct Declaration {
    CLSID clsid;
    QString shortName; // "PIT-37"
    QString title;
    QString progId;      // from the registry; empty when the class is not registered
    QString description; // from the registry
    bool registered = false;
};

// Every catalogue entry in the catalogue's order, visible or not.
std::vector<Declaration> catalogue(const QString& programDir);

// The entry named `name` ("pit-37" and "PIT-37" alike), or whose ProgID or class
// identifier it is; none when nothing matches.
std::optional<Declaration> chooseForm(const std::vector<Declaration>& all, const QString& name);

} // namespace quarn::cli
