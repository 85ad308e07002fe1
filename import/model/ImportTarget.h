#pragma once
// The declaration an import writes into, through the four members of its form object
// that the importer uses. A member that fails ends the import (ImportTargetError).

#include "interfaces/IQuarnDruk.h"

#include <QString>

#include <stdexcept>

namespace quarn::movax {

class ImportTargetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ImportTarget {
public:
    explicit ImportTarget(IQuarnDruk* form) : form_(form) {}

    void putString(int box, const QString& text);
    void putValue(int box, double value);
    bool boolValue(int box);
    void setBool(int box);

private:
    IQuarnDruk* form_;
};

} // namespace quarn::movax
