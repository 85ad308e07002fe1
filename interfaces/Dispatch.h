#pragma once
// Dispatch identifiers of an interface's members, recorded as one table per interface
// (for scripting callers and for checking the interfaces against their type library).
//
// Interface headers follow one pattern: an abstract class deriving from IUnknown with
// its identifier as `static constexpr IID iid`, members in the order of the interface,
// a property read as `HRESULT get_X(T* result)`, a write as `HRESULT put_X(T value)`,
// an indexed property with the index first, a method's result through a last pointer;
// texts are QString, numbers double, integers int, booleans VARIANT_BOOL, objects
// IUnknown*, variants QVariant. Then `IID_<Interface>` and the dispatch table.

#include <string_view>

struct DispatchEntry {
    std::string_view member;
    int dispid;
};
