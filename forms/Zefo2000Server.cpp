// The entry points of the tax form server: the declaration classes of the class table
// and the server's other classes.

#include "FormClasses.h"
#include "forms/core/FormServer.h"
#include "forms/core/FormWindows.h"
#include "interfaces/ClassIds.h"

namespace {

using quarn::com::ClassInfo;

// The help viewer is a window: it comes from the window module.
HRESULT createHelpViewer(const IID& riid, void** ppv)
{
    const quarn::forms::FormWindows* windows = quarn::forms::formWindows();
    if (!windows || !windows->createHelpViewer) {
        if (ppv)
            *ppv = nullptr;
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return windows->createHelpViewer(riid, ppv);
}

// Classes that are not declarations (the help viewer), one row each.
std::vector<ClassInfo> otherClasses()
{
    return {
        {CLSID_QuarnHelpViewer, "QuarnHelpViewer", "Okno pomocy (HTML)",
         &createHelpViewer},
    };
}

const quarn::com::ServerInfo& server()
{
    static const std::vector<ClassInfo> classes = [] {
        std::vector<ClassInfo> all = quarn::forms::formClassInfos<&quarn::forms::formClasses>();
        for (const ClassInfo& c : otherClasses())
            all.push_back(c);
        return all;
    }();
    static const quarn::com::ServerInfo info{{LIBID_zefo_2000, "zefo_2000", "zefo_2000 Library"}, classes};
    return info;
}

} // namespace

QUARN_COMPONENT_SERVER(server())
