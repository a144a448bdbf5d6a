/*
 * Declares the Direct3D 9 objects that applications hold, each implementing one COM interface and
 * counting its references through RefCount. Each holds a shared DeviceCore, so the core lives at
 * least as long as the object, and answers GetDevice through deviceOf. Pixels sit in shared
 * PixelStores: a texture keeps them per level beside a SurfaceImpl for each, and a swap chain owns
 * one back buffer surface. Vertex and index buffers pass their locks to an embedded BufferStore.
 * Resources with a ResetBlocker member tie their registration to their own lifetime.
 */
#pragma once

// The resource objects: surfaces, textures, buffers, declarations, shaders and swap chains.

#include "platform/d3d9/Internal.h"

namespace wq::d3d9::detail {

/** Registers a resource that blocks Reset (default pool, additional swap chains) for its life. */
class ResetBlocker {
public:
    // `blocks` is settled at construction, so an owner can embed a blocker by value whatever its
    // pool.
    ResetBlocker(std::shared_ptr<DeviceCore> core, RefCount* object, bool blocks);
    ~ResetBlocker();
    // One registration belongs to one lifetime; a copy would end it a second time.
    ResetBlocker(const ResetBlocker&) = delete;
    ResetBlocker& operator=(const ResetBlocker&) = delete;

private:
    std::shared_ptr<DeviceCore> m_core;
    // Not counted: a blocker sits inside the object it names, and a reference held from there
    // would keep that object alive for ever.
    RefCount* m_object;
    bool m_blocks;
};

// Starts from the core rather than from a stored device pointer, because the core can outlive its
// device: its `device` may be null, as PixelShaderImpl::GetDevice also allows for.
HRESULT deviceOf(const std::shared_ptr<DeviceCore>& core, IDirect3DDevice9** device);

/** A surface: standalone (offscreen plain, render target) or part of a texture or swap chain,
 *  whose reference count it then shares. */
class SurfaceImpl final : public IDirect3DSurface9, public RefCount {
public:
    // `container` is null for a standalone surface; otherwise it must outlive the surface, which
    // keeps only the bare pointer.
    SurfaceImpl(std::shared_ptr<DeviceCore> core, std::shared_ptr<PixelStore> store, DWORD usage, D3DPOOL pool,
                RefCount* container);
    ~SurfaceImpl() override;

    // Written out here instead of using WQ_D3D9_COUNTED, because the count may belong to the
    // container. Both spellings end in the virtual addRef and release, so COM callers and internal
    // ones change the same count.
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
    // The five counting methods must choose the same counter, or a reference taken on one would be
    // dropped on the other. With a texture at 1, AddRef on its level surface makes the texture 2;
    // releasing the texture leaves 1, and both live until the surface is released.
    ULONG addRef() override { return m_container ? m_container->addRef() : RefCount::addRef(); }
    ULONG release() override { return m_container ? m_container->release() : RefCount::release(); }
    void hold() override { m_container ? m_container->hold() : RefCount::hold(); }
    void unhold() override { m_container ? m_container->unhold() : RefCount::unhold(); }
    ULONG refs() const override { return m_container ? m_container->refs() : RefCount::refs(); }

    HRESULT GetDevice(IDirect3DDevice9** device) override { return deviceOf(m_core, device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;
    HRESULT GetDC(HDC* dc) override;
    HRESULT ReleaseDC(HDC dc) override;

    const std::shared_ptr<PixelStore>& store() const { return m_store; }
    // Either a lock or a drawing context gives a caller direct access to the pixels, so both are
    // tested together.
    bool busy() const { return m_locked || m_dc; }
    void setLockable(bool lockable) { m_lockable = lockable; }

    struct Dc;  //< the drawing context while one is out

protected:
    // Reached through the surface's own count, so only when standalone. A contained surface sends
    // its releases to the container, whose unique_ptr frees it; deleting it here too would free it
    // twice.
    void destroy() override { delete this; }

private:
    std::shared_ptr<DeviceCore> m_core;
    std::shared_ptr<PixelStore> m_store;
    DWORD m_usage;
    D3DPOOL m_pool;
    // Not owned: the container owns this surface, and a counted pointer back would form a cycle.
    RefCount* m_container;
    bool m_lockable = true;
    bool m_locked = false;
    // Defined out of line so that unique_ptr can hold Dc while it is still an incomplete type; the
    // default deleter would need its full definition.
    struct DcDeleter {
        void operator()(Dc* dc) const;
    };
    std::unique_ptr<Dc, DcDeleter> m_dc;
    // Held by pointer, unlike the other classes' blockers, so a surface can have none.
    std::unique_ptr<ResetBlocker> m_blocker;
};

class TextureImpl final : public IDirect3DTexture9, public RefCount {
public:
    TextureImpl(std::shared_ptr<DeviceCore> core, UINT width, UINT height, UINT levels, DWORD usage,
                D3DFORMAT format, D3DPOOL pool);
    ~TextureImpl() override;
    WQ_D3D9_COUNTED

    HRESULT GetDevice(IDirect3DDevice9** device) override { return deviceOf(m_core, device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    DWORD GetLevelCount() override { return DWORD(m_levels.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;

    // `level` is not checked: it must be below GetLevelCount().
    const std::shared_ptr<PixelStore>& store(UINT level) const { return m_stores[level]; }

private:
    std::shared_ptr<DeviceCore> m_core;
    std::vector<std::shared_ptr<PixelStore>> m_stores;
    std::vector<std::unique_ptr<SurfaceImpl>> m_levels;
    // Declared last and so destroyed first: the registration ends before the level surfaces and
    // stores go.
    ResetBlocker m_blocker;
};

/** Vertex and index buffers share their storage and lock rules. */
class BufferStore {
public:
    // The bytes start zeroed, at their full length.
    BufferStore(UINT length, DWORD usage, D3DPOOL pool) : m_bytes(length), m_usage(usage), m_pool(pool) {}
    HRESULT lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT unlock();
    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    DWORD usage() const { return m_usage; }
    D3DPOOL pool() const { return m_pool; }

private:
    std::vector<uint8_t> m_bytes;
    DWORD m_usage;
    D3DPOOL m_pool;
    bool m_locked = false;
};

class VertexBufferImpl final : public IDirect3DVertexBuffer9, public RefCount {
public:
    VertexBufferImpl(std::shared_ptr<DeviceCore> core, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool);
    WQ_D3D9_COUNTED
    HRESULT GetDevice(IDirect3DDevice9** device) override { return deviceOf(m_core, device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override { return m_store.unlock(); }
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;
    const std::vector<uint8_t>& bytes() const { return m_store.bytes(); }

private:
    std::shared_ptr<DeviceCore> m_core;
    BufferStore m_store;
    DWORD m_fvf;
    ResetBlocker m_blocker;
};

class IndexBufferImpl final : public IDirect3DIndexBuffer9, public RefCount {
public:
    IndexBufferImpl(std::shared_ptr<DeviceCore> core, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    WQ_D3D9_COUNTED
    HRESULT GetDevice(IDirect3DDevice9** device) override { return deviceOf(m_core, device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override { return m_store.unlock(); }
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;
    const std::vector<uint8_t>& bytes() const { return m_store.bytes(); }
    // bytes() is untyped, so readers need this to find the index width: 12 bytes are six indices
    // in D3DFMT_INDEX16 but three in D3DFMT_INDEX32.
    D3DFORMAT format() const { return m_format; }

private:
    std::shared_ptr<DeviceCore> m_core;
    BufferStore m_store;
    D3DFORMAT m_format;
    ResetBlocker m_blocker;
};

// Has no pool and no ResetBlocker, so a live declaration does not hold up Reset.
class DeclarationImpl final : public IDirect3DVertexDeclaration9, public RefCount {
public:
    // Stores the list as given, so the caller must already have cut D3DDECL_END: two elements and
    // the marker arrive here as a vector of two.
    DeclarationImpl(std::shared_ptr<DeviceCore> core, std::vector<D3DVERTEXELEMENT9> elements)
        : m_core(std::move(core)), m_elements(std::move(elements)) {}
    WQ_D3D9_COUNTED
    HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, UINT* count) override;
    HRESULT GetDevice(IDirect3DDevice9** device) override { return deviceOf(m_core, device); }
    /** Without the end marker. */
    const std::vector<D3DVERTEXELEMENT9>& elements() const { return m_elements; }

private:
    std::shared_ptr<DeviceCore> m_core;
    std::vector<D3DVERTEXELEMENT9> m_elements;
};

class SwapChainImpl final : public IDirect3DSwapChain9, public RefCount {
public:
    SwapChainImpl(std::shared_ptr<DeviceCore> core, const D3DPRESENT_PARAMETERS& params, bool implicit);
    WQ_D3D9_COUNTED
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride, const void* dirtyRegion,
                    DWORD flags) override;
    HRESULT GetBackBuffer(UINT backBuffer, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) override;
    HRESULT GetPresentParameters(D3DPRESENT_PARAMETERS* params) override;
    HRESULT GetDevice(IDirect3DDevice9** device) override { return deviceOf(m_core, device); }
    // Borrowed and uncounted: valid only while the chain lives. A caller that hands it out must
    // add a reference first, which counts on the chain.
    SurfaceImpl* backBuffer() { return m_backBuffer.get(); }

private:
    std::shared_ptr<DeviceCore> m_core;
    D3DPRESENT_PARAMETERS m_params;
    std::unique_ptr<SurfaceImpl> m_backBuffer;
    ResetBlocker m_blocker;
};

/** Completes presentation parameters: sizes from the window's client area, the default format.
 *  D3DERR_INVALIDCALL for parameters this layer cannot present with. */
HRESULT completeParameters(WindowHost& host, HWND focusWindow, D3DPRESENT_PARAMETERS& params);

} // namespace wq::d3d9::detail
