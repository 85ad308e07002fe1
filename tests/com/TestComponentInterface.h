#pragma once
// The interfaces and classes of the test component library.

#include "platform/com/Unknown.h"

struct ITestCounter : IUnknown {
    static constexpr IID iid = makeGuid("{3B1C0D2E-6F7A-4B8C-9D0E-1F2A3B4C5D6E}");
    virtual HRESULT Add(int amount) = 0;
    virtual HRESULT get_Total(int* result) = 0;

protected:
    ~ITestCounter() = default;
};

// An interface no test class implements.
struct ITestMissing : IUnknown {
    static constexpr IID iid = makeGuid("{9A8B7C6D-5E4F-4A3B-2C1D-0E9F8A7B6C5D}");

protected:
    ~ITestMissing() = default;
};

inline constexpr CLSID CLSID_TestCounter = makeGuid("{D1E2F3A4-B5C6-4D7E-8F90-A1B2C3D4E5F6}");
inline constexpr CLSID CLSID_TestSecond = makeGuid("{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9}");
inline constexpr GUID LIBID_TestComponent = makeGuid("{11223344-5566-4778-899A-ABBCCDDEEFF0}");
