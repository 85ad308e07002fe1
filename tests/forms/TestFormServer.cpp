// The test component library: the test declaration served like a real one.

#include "TestDeclaration.h"
#include "forms/core/FormServer.h"

namespace {

const quarn::com::ServerInfo& server()
{
    static const std::vector<quarn::com::ClassInfo> classes =
        quarn::forms::formClassInfos<&quarn::forms::test::testFormClasses>();
    static const quarn::com::ServerInfo info{
        {quarn::forms::test::LIBID_zefo_2000_test, "zefo_2000_test", "zefo_2000_test Library"}, classes};
    return info;
}

} // namespace

QUARN_COMPONENT_SERVER(server())
