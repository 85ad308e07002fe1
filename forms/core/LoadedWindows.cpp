// The window side of the component library: its window module, loaded the first time
// a window is wanted.

#include "FormWindows.h"

#include "platform/WindowModule.h"

namespace quarn::forms {

const FormWindows* formWindows()
{
    static const FormWindows* const loaded = [] {
        using Entry = const FormWindows* (*)();
        const auto entry = reinterpret_cast<Entry>(
            windowModuleEntry(reinterpret_cast<const void*>(&formWindows), kFormWindowsModule, "quarnWindowModule"));
        return entry ? entry() : nullptr;
    }();
    return loaded;
}

} // namespace quarn::forms
