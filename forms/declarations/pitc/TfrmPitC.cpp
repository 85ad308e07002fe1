// PIT-C adds nothing to the form window: the base window's keys and steps are all it has.

#include "PitC.h"

#include "forms/declarations/common/Declarations.h"

namespace quarn::forms {

std::unique_ptr<Declaration> makePitC()
{
    return std::make_unique<PitC>();
}

} // namespace quarn::forms
