#pragma once
// Owning reference to a component interface: AddRef on copy, Release on drop.

#include "Unknown.h"

#include <utility>

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference to p (AddRef).
    explicit ComPtr(T* p) : p_(p) { addRef(); }
    ComPtr(const ComPtr& other) : p_(other.p_) { addRef(); }
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~ComPtr() { release(); }

    ComPtr& operator=(const ComPtr& other)
    {
        if (p_ != other.p_) {
            T* old = p_;
            p_ = other.p_;
            addRef();
            if (old)
                old->Release();
        }
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other) {
            release();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    ComPtr& operator=(std::nullptr_t)
    {
        release();
        return *this;
    }

    // Adopts a reference the caller already owns (no AddRef).
    static ComPtr adopt(T* p)
    {
        ComPtr r;
        r.p_ = p;
        return r;
    }
    T* detach() { return std::exchange(p_, nullptr); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

    // Releases the held reference and returns the slot for an out parameter.
    T** put()
    {
        release();
        return &p_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

    // Asks the object for another of its interfaces; empty when it has none.
    template <class U>
    ComPtr<U> as() const
    {
        ComPtr<U> r;
        if (p_)
            p_->QueryInterface(U::iid, r.putVoid());
        return r;
    }

    // Hands out a new reference through an out parameter, as interface getters do.
    void copyTo(T** out) const
    {
        *out = p_;
        if (p_)
            p_->AddRef();
    }

    void reset() { release(); }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    void addRef()
    {
        if (p_)
            p_->AddRef();
    }
    void release()
    {
        if (T* p = std::exchange(p_, nullptr))
            p->Release();
    }

    T* p_ = nullptr;
};
