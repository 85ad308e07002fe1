// The component library "quarnprintmanager": one class, the print manager.

#include "print/manager/QuarnPrintManager.h"

#include "interfaces/ClassIds.h"
#include "platform/com/ComServer.h"

namespace {

const quarn::com::ClassInfo kClasses[] = {
    {CLSID_QuarnPrintManager, "QuarnPrintManager", "Zarządca wydruków QUARN",
     &quarn::com::creator<quarn::TQuarnPrintManager>},
};

const quarn::com::ServerInfo kServer{{LIBID_quarnprintmanager, "quarnprintmanager", "TypeLib1 Library"}, kClasses};

} // namespace

QUARN_COMPONENT_SERVER(kServer)
