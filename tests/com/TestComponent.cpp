/*
 * Builds a test component server with one counter class. The counter adds each Add amount to its
 * total and reports the sum through get_Total. It is registered under two class ids, each with a
 * name and a description, and the server record ties them to the library id and is exported
 * through QUARN_COMPONENT_SERVER.
 */
#include "TestComponentInterface.h"

#include "platform/com/ComServer.h"

namespace {

class TestCounter final : public quarn::com::ComObject<ITestCounter> {
public:
    HRESULT Add(int amount) override
    {
        total_ += amount;
        return S_OK;
    }
    HRESULT get_Total(int* result) override
    {
        // A null out-pointer gets E_POINTER and nothing is written.
        if (!result)
            return E_POINTER;
        *result = total_;
        return S_OK;
    }

private:
    int total_ = 0;
};

// Both entries create TestCounter, so the second class id gives the same kind of object under
// another name.
const quarn::com::ClassInfo kClasses[] = {
    {CLSID_TestCounter, "TestCounter", "Licznik testowy (zażółć gęślą jaźń)", &quarn::com::creator<TestCounter>},
    {CLSID_TestSecond, "TestSecond", "Druga klasa testowa", &quarn::com::creator<TestCounter>},
};

const quarn::com::ServerInfo kServer{{LIBID_TestComponent, "testcomponent", "testcomponent Library"}, kClasses};

} // namespace

QUARN_COMPONENT_SERVER(kServer)
