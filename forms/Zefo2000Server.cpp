// The entry points of the tax form server: the declaration classes of the class table
// and the server's other classes.

#include "FormClasses.h"
#include "forms/window/FormServer.h"
#include "forms/help/TQuarnHelpViewer.h"
#include "interfaces/ClassIds.h"

namespace {

using quarn::com::ClassInfo;

// Classes that are not declarations (the help viewer), one row each.
std::vector<ClassInfo> otherClasses()
{
    return {
        {CLSID_QuarnHelpViewer, "QuarnHelpViewer", "Okno pomocy (HTML)",
         &quarn::com::creator<quarn::forms::TQuarnHelpViewer>},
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
