#pragma once
// The window side of the tax form server, as the form object sees it: the windowed
// declarations and the form window. In the component library it lives in a module of
// its own, loaded when the first window is needed, so a form used without windows (the
// command line) never loads the widget libraries; programs that link the windows in
// (the tests) get them directly.

#include "FormWindow.h"
#include "forms/model/Declaration.h"
#include "interfaces/IQuarnDruk.h"
#include "platform/com/Guid.h"

#include <memory>

namespace quarn::forms {

class Form;

struct FormWindows {
    // The declaration of a class with what its window adds (commands, keys, clicks);
    // null when the class has none beyond its data side.
    std::unique_ptr<Declaration> (*makeDeclaration)(const CLSID& clsid);
    // The form's window, hidden and without owner; `self` is the form object.
    std::unique_ptr<FormWindow> (*makeWindow)(Form& form, IQuarnDruk* self);
    // The help viewer class of the server.
    HRESULT (*createHelpViewer)(const IID& riid, void** ppv);
};

// The window side; null when it cannot be had (its module is missing).
const FormWindows* formWindows();

// The file name of the tax form server's window module.
inline constexpr const char* kFormWindowsModule = "zefo_2000_okna.so";

} // namespace quarn::forms
