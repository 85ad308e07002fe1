#pragma once
// A component's windows live in a module of their own next to the component's library,
// loaded the first time a window is needed. A component used without windows (the
// command line) then never loads the widget libraries, which are most of a short
// process's start-up.

#include <QString>

namespace quarn {

// True when the process runs a window program's application object (QApplication),
// which windows need; a component without one works without its windows.
bool windowProgram();

// The folder of the window modules: "okna/" in the folder of the library that holds
// `anchor`. A subfolder, so the modules beside the component libraries are the
// component libraries alone, and registering them all registers nothing else.
QString windowModuleDirOf(const void* anchor);

// The entry point `entry` of the module `fileName` in the window module folder of the
// library that holds `anchor` (an address in the caller's library). The module stays
// loaded. Null, and why in error, when the module or its entry point cannot be found.
void* windowModuleEntry(const void* anchor, const char* fileName, const char* entry, QString* error = nullptr);

} // namespace quarn
