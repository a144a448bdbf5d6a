#pragma once

// The holder of the device's reference-counted objects (anything with AddRef and Release:
// the Direct3D object, devices, swap chains, surfaces, textures, buffers, declarations, pixel
// programs, D3DX fonts and sprites). One holder owns one reference: copying adds one, moving
// hands it on, destruction and reset give it back.
//
//     wq::d3d9::RefPtr<IDirect3DTexture9> texture;
//     if (FAILED(device->CreateTexture(w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.put(), nullptr)))
//         return;
//     auto d3d = wq::d3d9::RefPtr<IDirect3D9>::adopt(Direct3DCreate9(D3D_SDK_VERSION));
//
// Thread safety: as for a plain pointer; the counts themselves are the objects'.

#include <cstddef>
#include <type_traits>
#include <utility>

namespace wq::d3d9 {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {} // NOLINT: a null holder reads as nullptr

    /** Takes over a reference the caller already owns (what a Create call handed out). */
    static RefPtr adopt(T* object)
    {
        RefPtr r;
        r.m_p = object;
        return r;
    }
    /** Adds a reference of its own to an object someone else holds. */
    static RefPtr share(T* object)
    {
        if (object)
            object->AddRef();
        return adopt(object);
    }

    RefPtr(const RefPtr& other) : m_p(other.m_p)
    {
        if (m_p)
            m_p->AddRef();
    }
    RefPtr(RefPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    /** From a holder of a derived interface (a texture held as its base texture). */
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(RefPtr<U> other) : m_p(other.detach()) // NOLINT: as the pointers convert
    {
    }
    RefPtr& operator=(RefPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~RefPtr() { reset(); }

    /** Gives the reference back; the holder is then null. */
    void reset()
    {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    /** The out-parameter of a Create call: gives back what the holder had, then receives. */
    T** put()
    {
        reset();
        return &m_p;
    }
    /** Hands the reference to the caller, who must release it. */
    [[nodiscard]] T* detach() { return std::exchange(m_p, nullptr); }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.m_p == b.m_p; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.m_p == nullptr; }

private:
    T* m_p = nullptr;
};

} // namespace wq::d3d9
