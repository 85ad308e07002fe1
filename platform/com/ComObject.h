#pragma once
// Implementation helper for component objects: reference counting and interface
// lookup over the listed interfaces. The count of live objects is kept per library
// (each component library has its own copy of this header's state), which is what
// DllCanUnloadNow reports.

#include "Unknown.h"

#include <atomic>
#include <tuple>
#include <new>
#include <type_traits>
#include <utility>

namespace quarn::com {

// Objects and server locks alive in this library.
inline std::atomic<long>& moduleLockCount()
{
    static std::atomic<long> count{0};
    return count;
}

template <class... Interfaces>
class ComObject : public Interfaces... {
    static_assert(sizeof...(Interfaces) > 0, "a component object implements at least one interface");

public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(const IID& riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid == IUnknown::iid)
            *ppv = static_cast<IUnknown*>(static_cast<FirstInterface*>(this));
        else
            (void)((riid == Interfaces::iid ? (*ppv = static_cast<Interfaces*>(this), true) : false) || ...);
        if (*ppv) {
            AddRef();
            return S_OK;
        }
        *ppv = queryOtherInterface(riid);
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override
    {
        const ULONG left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ComObject() { ++moduleLockCount(); }
    virtual ~ComObject() { --moduleLockCount(); }

    // Further interfaces an object answers for beyond the listed ones (for example an
    // interface served by an inner object). The override hands out the pointer with
    // a reference already taken on whatever object serves it.
    virtual void* queryOtherInterface(const IID&) { return nullptr; }

private:
    using FirstInterface = std::tuple_element_t<0, std::tuple<Interfaces...>>;
    std::atomic<ULONG> refs_{0};
};

// Creates an object of class T and asks it for riid; the object goes away again
// when it lacks that interface. Never throws.
template <class T, class... Args>
HRESULT createObject(const IID& riid, void** ppv, Args&&... args)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    T* object = nullptr;
    try {
        object = new T(std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
    object->AddRef();
    const HRESULT hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
}

} // namespace quarn::com
