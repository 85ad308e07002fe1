/*
 * Holds the single process-wide script state, created on first use.
 */
#include "print/script/JobState.h"

namespace quarn {

TProcessScriptState& TProcessScriptState::current()
{
    static TProcessScriptState state;
    return state;
}

} // namespace quarn
