// The window side of a program that links the form windows in (the tests): the class
// table it builds already holds the windowed declarations.

#include "TfrmDruk.h"

#include "forms/core/FormWindows.h"

namespace quarn::forms {

const FormWindows* formWindows()
{
    static const FormWindows linked{nullptr, &makeTfrmDruk, nullptr};
    return &linked;
}

} // namespace quarn::forms
