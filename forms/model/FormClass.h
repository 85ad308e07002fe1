#pragma once
// One component class of the tax form server: its registration and the per-type texts
// the form object answers with. The server keeps one row per declaration that exists.

#include "Declaration.h"
#include "platform/com/Guid.h"

#include <array>
#include <memory>

namespace quarn::forms {

struct FormClass {
    CLSID clsid;
    const char* className;   // "Pit37_2000"; the ProgID is "zefo_2000." + className
    const char* description; // registered description, e.g. "Formularz Podatkowy PIT-37"
    const char* windowName;  // "frmPit37": the window object, its placement section
    const char* shortName;   // "PIT-37"
    const char* formName;    // "PIT-37 Zeznanie o wysokości osiągniętego dochodu"
    const char* scriptFile;  // "pit-37.scr", beside the library
    const char* helpFile;    // "pit-37.html", beside the library
    int pageCount;
    std::array<int, 3> descriptionBoxes; // boxes shown as Description1-3; 0 = always empty
    std::unique_ptr<Declaration> (*makeDeclaration)();
};

} // namespace quarn::forms
