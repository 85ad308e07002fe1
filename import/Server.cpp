// The component library "movax_2000_com": one class, the importer.

#include "MOVAX2000GetCom.h"

#include "interfaces/ClassIds.h"
#include "platform/com/ComServer.h"

namespace {

// The class table has one entry, which pairs CLSID_MOVAX_2000 and its names with a creator for the
// importer class.
const quarn::com::ClassInfo kClasses[] = {
    {CLSID_MOVAX_2000, "MOVAX_2000", "MOVAX_2000 Access Library", &quarn::com::creator<quarn::movax::TMOVAX2000Get_COM>},
};

// The library's identity and names, together with the class table above.
const quarn::com::ServerInfo kServer{{LIBID_movax_2000_com, "movax_2000_com", "movax_2000_com Library"}, kClasses};

} // namespace

QUARN_COMPONENT_SERVER(kServer)
