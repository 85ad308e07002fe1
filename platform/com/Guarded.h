#pragma once
// The convention of every component member: nothing escapes it. guarded() runs a
// member's body and turns any exception into E_UNEXPECTED; a body that returns a
// status gives that status, one that returns nothing gives S_OK. out() is a result
// parameter that must not be null (a null one fails the member).

#include "HResult.h"

#include <stdexcept>
#include <type_traits>

namespace quarn::com {

template <class T>
T& out(T* result)
{
    if (!result)
        throw std::invalid_argument("no place for the result");
    return *result;
}

template <class F>
HRESULT guarded(F&& body) noexcept
{
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            body();
            return S_OK;
        } else {
            return body();
        }
    } catch (...) {
        return E_UNEXPECTED;
    }
}

} // namespace quarn::com
