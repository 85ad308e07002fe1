// The window module of the tax form server: the declarations with their windows' commands
// and keys, the form window and the help viewer, for the component library to load when
// the first window is wanted.

#include "FormClasses.h"
#include "forms/core/FormWindows.h"
#include "forms/help/TQuarnHelpViewer.h"
#include "forms/window/SmallDialogs.h"
#include "forms/window/TfrmDruk.h"
#include "platform/com/ComServer.h"

namespace {

using namespace quarn::forms;

std::unique_ptr<Declaration> windowedDeclaration(const CLSID& clsid)
{
    for (const FormClass& c : formClasses())
        if (c.clsid == clsid && c.makeDeclaration)
            return c.makeDeclaration();
    return nullptr;
}

} // namespace

extern "C" __attribute__((visibility("default"))) const FormWindows* quarnWindowModule()
{
    showWaitNoticesInInfoWindow();
    static const FormWindows windows{&windowedDeclaration, &makeTfrmDruk,
                                     &quarn::com::creator<quarn::forms::TQuarnHelpViewer>};
    return &windows;
}
