// The component library "quarn_obliczenia": one class, the tax calculator.

#include "PodatekDochodowy.h"

#include "interfaces/ClassIds.h"
#include "platform/com/ComServer.h"

namespace {

const quarn::com::ClassInfo kClasses[] = {
    {CLSID_PodatekDochodowy, "PodatekDochodowy", "PodatekDochodowy", &quarn::com::creator<quarn::calc::TPodatekDochodowy>},
};

const quarn::com::ServerInfo kServer{{LIBID_quarn_obliczenia, "quarn_obliczenia", "quarn_obliczenia Library"}, kClasses};

} // namespace

QUARN_COMPONENT_SERVER(kServer)
