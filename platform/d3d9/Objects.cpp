// Resource objects: storage, locking and reference counting.

#include "platform/d3d9/Objects.h"

#include <algorithm>
#include <cstring>

namespace wq::d3d9::detail {

// Implements the resources a device hands out: surfaces, textures, vertex and index buffers,
// vertex declarations and swap chains. Pixels live in a PixelStore; a lock checks its arguments
// and returns a pointer straight into that memory, and an unlock just ends the locked state.
// Textures and swap chains own their surfaces and pass themselves in as the container. Resources
// share a DeviceCore, whose mutex guards the device pointer, the loss state and the set of objects
// that block a reset. SwapChainImpl::Present() trades the back buffer's memory with the window
// host, so the surface object stays while its pixels change place.
int bytesPerPixel(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_L8:
    case D3DFMT_A8:
        return 1;
    case D3DFMT_A8L8:
    case D3DFMT_R5G6B5:
        return 2;
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8B8G8R8:
    case D3DFMT_A8B8G8R8:
        return 4;
    default:
        return 0;
    }
}

bool isRgb32(D3DFORMAT format) { return format == D3DFMT_X8R8G8B8 || format == D3DFMT_A8R8G8B8; }
bool isRenderTargetFormat(D3DFORMAT format) { return isRgb32(format); }

// Returns zeroed memory, or null when the allocation fails, which callers have to check.
std::shared_ptr<PixelStore> PixelStore::make(UINT width, UINT height, D3DFORMAT format)
{
    auto store = std::make_shared<PixelStore>();
    store->format = format;
    store->width = width;
    store->height = height;
    size_t rowBytes = size_t(width) * bytesPerPixel(format);
    // Rounds a row up to 64 bytes so that each row starts aligned: 100 pixels of 4 bytes are 400
    // bytes and get a pitch of 448.
    store->pitch = int((rowBytes + 63) / 64 * 64);
    // 64 bytes of slack after the last row: vector loops may read a few bytes past a row's end.
    size_t bytes = (size_t(store->pitch) * height + 63) / 64 * 64 + 64;
    auto* memory = static_cast<uint8_t*>(std::aligned_alloc(64, bytes));
    if (!memory)
        return nullptr;
    std::memset(memory, 0, bytes);
    store->data.reset(memory);
    store->bytes = bytes;
    return store;
}

// Hands out the device with a reference that the caller must release. Once the device is gone, the
// core's pointer is null and the call fails.
HRESULT deviceOf(const std::shared_ptr<DeviceCore>& core, IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    std::lock_guard lock(core->mutex);
    auto* d = core->device;
    if (!d)
        return D3DERR_INVALIDCALL;
    d->AddRef();
    *device = d;
    return D3D_OK;
}

// Ties an entry in the core's blocker set to the lifetime of this member, so an object is listed
// exactly as long as it exists. The set holds a plain pointer and no reference.
ResetBlocker::ResetBlocker(std::shared_ptr<DeviceCore> core, RefCount* object, bool blocks)
    : m_core(std::move(core)), m_object(object), m_blocks(blocks)
{
    if (m_blocks) {
        std::lock_guard lock(m_core->mutex);
        m_core->resetBlockers.insert(m_object);
    }
}

ResetBlocker::~ResetBlocker()
{
    // The shared pointer keeps the core and its mutex alive here, even if the device went first.
    if (m_blocks) {
        std::lock_guard lock(m_core->mutex);
        m_core->resetBlockers.erase(m_object);
    }
}

// ---------------------------------------------------------------------------------------------
// Surfaces

SurfaceImpl::SurfaceImpl(std::shared_ptr<DeviceCore> core, std::shared_ptr<PixelStore> store, DWORD usage,
                         D3DPOOL pool, RefCount* container)
    : RefCount(container ? 0 : 1)
    , m_core(std::move(core))
    , m_store(std::move(store))
    , m_usage(usage)
    , m_pool(pool)
    , m_container(container)
{
    // Only a surface that stands alone registers itself; for a contained one, its texture or swap
    // chain decides whether to block a reset. Contained surfaces also start with no caller
    // references, since their container owns them.
    if (!container && pool == D3DPOOL_DEFAULT)
        m_blocker = std::make_unique<ResetBlocker>(m_core, this, true);
}

HRESULT SurfaceImpl::GetDesc(D3DSURFACE_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC{m_store->format, D3DRTYPE_SURFACE, m_usage, m_pool, D3DMULTISAMPLE_NONE, 0,
                            m_store->width, m_store->height};
    return D3D_OK;
}

// Gives direct access to the stored pixels; `flags` has no effect. The injected fault is tested
// first, so it is used up even by a call whose arguments would fail.
HRESULT SurfaceImpl::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    HRESULT fault;
    if (faultInjected("LockRect", &fault))
        return fault;
    if (!locked || !m_lockable || busy())
        return D3DERR_INVALIDCALL;
    // A null rect means the whole surface. A given one must be non-empty and lie inside, with
    // right and bottom allowed to equal the size because they are exclusive.
    RECT r = rect ? *rect : RECT{0, 0, LONG(m_store->width), LONG(m_store->height)};
    if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom || r.right > LONG(m_store->width) ||
        r.bottom > LONG(m_store->height))
        return D3DERR_INVALIDCALL;
    locked->Pitch = m_store->pitch;
    // Points at the rectangle's top left pixel: with a pitch of 448 and 4-byte pixels, left 10 and
    // top 4 give offset 4 * 448 + 10 * 4 = 1832. The caller steps rows by Pitch, not by the
    // rectangle's width.
    locked->pBits = m_store->row(UINT(r.top)) + size_t(r.left) * bytesPerPixel(m_store->format);
    m_locked = true;
    return D3D_OK;
}

HRESULT SurfaceImpl::UnlockRect()
{
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}

// Gives null for a null pointer and for an object of another class, so the result needs a check
// before use.
SurfaceImpl* asSurface(IDirect3DSurface9* surface) { return dynamic_cast<SurfaceImpl*>(surface); }
TextureImpl* asTexture(IDirect3DBaseTexture9* texture) { return dynamic_cast<TextureImpl*>(texture); }
// The surface must not be null; results of asSurface() have to be tested first.
std::shared_ptr<PixelStore> storeOf(SurfaceImpl* surface) { return surface->store(); }
std::shared_ptr<PixelStore> levelStore(TextureImpl* texture, UINT level) { return texture->store(level); }

// ---------------------------------------------------------------------------------------------
// Textures

TextureImpl::TextureImpl(std::shared_ptr<DeviceCore> core, UINT width, UINT height, UINT levels, DWORD usage,
                         D3DFORMAT format, D3DPOOL pool)
    : m_core(core), m_blocker(core, this, pool == D3DPOOL_DEFAULT)
{
    // Builds the levels from largest to smallest, halving down to 1: 5x3 is followed by 2x1 and
    // 1x1. Each level has its own memory, and m_stores and m_levels stay in step.
    for (UINT i = 0; i < levels; ++i) {
        auto store = PixelStore::make(width, height, format);
        // A failed allocation ends the chain without an error, so the texture can have fewer
        // levels than asked for. The other methods therefore check against m_levels.size().
        if (!store)
            break;
        m_stores.push_back(store);
        auto surface = std::make_unique<SurfaceImpl>(m_core, store, usage, pool, this);
        // Default-pool textures are only lockable when dynamic.
        surface->setLockable(pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC));
        m_levels.push_back(std::move(surface));
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
    }
}

TextureImpl::~TextureImpl() = default;

HRESULT TextureImpl::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    if (level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    HRESULT hr = m_levels[level]->GetDesc(desc);
    if (SUCCEEDED(hr))
        desc->Type = D3DRTYPE_SURFACE;
    return hr;
}

// The reference added here belongs to the caller. The surface is the texture's own level, so a
// lock through it and one through the texture share the same state.
HRESULT TextureImpl::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface)
{
    if (!surface || level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    m_levels[level]->AddRef();
    *surface = m_levels[level].get();
    return D3D_OK;
}

HRESULT TextureImpl::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    // An out-of-range level fails before the surface is reached, so it does not use up a fault
    // injected for "LockRect".
    if (level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    return m_levels[level]->LockRect(locked, rect, flags);
}

HRESULT TextureImpl::UnlockRect(UINT level)
{
    if (level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    return m_levels[level]->UnlockRect();
}

// ---------------------------------------------------------------------------------------------
// Buffers

HRESULT BufferStore::lock(UINT offset, UINT size, void** data, DWORD flags)
{
    // One lock at a time: a second one fails until unlock(), even for a different range.
    if (!data || m_locked)
        return D3DERR_INVALIDCALL;
    bool dynamic = (m_usage & D3DUSAGE_DYNAMIC) != 0;
    // Discard and no-overwrite are accepted for dynamic buffers alone. Neither changes what is
    // returned: the pointer leads into the same memory, old contents included.
    if ((flags & (D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE)) && !dynamic)
        return D3DERR_INVALIDCALL;
    // Offset and size both 0 mean the whole buffer. A size of 0 at another offset is not widened.
    if (offset == 0 && size == 0)
        size = UINT(m_bytes.size());
    // Added in 64 bits, because a 32-bit sum could wrap and pass: 0xFFFFFFF0 + 0x20 would become
    // 0x10.
    if (uint64_t(offset) + size > m_bytes.size())
        return D3DERR_INVALIDCALL;
    *data = m_bytes.data() + offset;
    m_locked = true;
    return D3D_OK;
}

HRESULT BufferStore::unlock()
{
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}

VertexBufferImpl::VertexBufferImpl(std::shared_ptr<DeviceCore> core, UINT length, DWORD usage, DWORD fvf,
                                   D3DPOOL pool)
    : m_core(core), m_store(length, usage, pool), m_fvf(fvf), m_blocker(core, this, pool == D3DPOOL_DEFAULT)
{
}

// The fault name "Lock" is shared with index buffers, so a counted fault hits whichever kind of
// buffer is locked first.
HRESULT VertexBufferImpl::Lock(UINT offset, UINT size, void** data, DWORD flags)
{
    HRESULT fault;
    if (faultInjected("Lock", &fault))
        return fault;
    return m_store.lock(offset, size, data, flags);
}

HRESULT VertexBufferImpl::GetDesc(D3DVERTEXBUFFER_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = D3DVERTEXBUFFER_DESC{D3DFMT_UNKNOWN, D3DRTYPE_VERTEXBUFFER, m_store.usage(), m_store.pool(),
                                 UINT(m_store.bytes().size()), m_fvf};
    return D3D_OK;
}

IndexBufferImpl::IndexBufferImpl(std::shared_ptr<DeviceCore> core, UINT length, DWORD usage, D3DFORMAT format,
                                 D3DPOOL pool)
    : m_core(core), m_store(length, usage, pool), m_format(format), m_blocker(core, this, pool == D3DPOOL_DEFAULT)
{
}

HRESULT IndexBufferImpl::Lock(UINT offset, UINT size, void** data, DWORD flags)
{
    HRESULT fault;
    if (faultInjected("Lock", &fault))
        return fault;
    return m_store.lock(offset, size, data, flags);
}

HRESULT IndexBufferImpl::GetDesc(D3DINDEXBUFFER_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = D3DINDEXBUFFER_DESC{m_format, D3DRTYPE_INDEXBUFFER, m_store.usage(), m_store.pool(),
                                UINT(m_store.bytes().size())};
    return D3D_OK;
}

// Meant to be called twice: with null elements to learn the count, then with an array of that
// size. The count includes the end marker, which is not stored but appended here, so 3 elements
// report 4.
HRESULT DeclarationImpl::GetDeclaration(D3DVERTEXELEMENT9* elements, UINT* count)
{
    if (!count)
        return D3DERR_INVALIDCALL;
    *count = UINT(m_elements.size() + 1);
    if (elements) {
        std::copy(m_elements.begin(), m_elements.end(), elements);
        elements[m_elements.size()] = D3DDECL_END();
    }
    return D3D_OK;
}

// ---------------------------------------------------------------------------------------------
// Swap chains

HRESULT completeParameters(WindowHost& host, HWND focusWindow, D3DPRESENT_PARAMETERS& params)
{
    if (!params.hDeviceWindow)
        params.hDeviceWindow = focusWindow;
    if (!params.Windowed || params.BackBufferCount > 1 || params.MultiSampleType != D3DMULTISAMPLE_NONE)
        return D3DERR_INVALIDCALL;
    if (params.BackBufferWidth == 0 || params.BackBufferHeight == 0) {
        // The window is asked only if a dimension is missing, and only the missing one is
        // replaced: 640x0 in an 800x600 client area becomes 640x600. An empty client area gives 1,
        // so the buffer has at least one pixel.
        RECT client{};
        if (!params.hDeviceWindow || !host.getClientRect(params.hDeviceWindow, &client))
            return D3DERR_INVALIDCALL;
        if (params.BackBufferWidth == 0)
            params.BackBufferWidth = UINT(std::max<LONG>(1, client.right - client.left));
        if (params.BackBufferHeight == 0)
            params.BackBufferHeight = UINT(std::max<LONG>(1, client.bottom - client.top));
    }
    if (params.BackBufferFormat == D3DFMT_UNKNOWN)
        params.BackBufferFormat = D3DFMT_X8R8G8B8;
    if (!isRenderTargetFormat(params.BackBufferFormat))
        return D3DERR_INVALIDCALL;
    // Checked after the defaults, so a size taken from the window is limited as well.
    if (params.BackBufferWidth > 16384 || params.BackBufferHeight > 16384)
        return D3DERR_OUTOFVIDEOMEMORY;
    if (params.BackBufferCount == 0)
        params.BackBufferCount = 1;
    return D3D_OK;
}

SwapChainImpl::SwapChainImpl(std::shared_ptr<DeviceCore> core, const D3DPRESENT_PARAMETERS& params, bool implicit)
    : RefCount(implicit ? 0 : 1)
    , m_core(core)
    , m_params(params)
    , m_blocker(core, this, !implicit)
{
    // If there is no memory, m_backBuffer stays null, and Present() and GetBackBuffer() answer
    // with D3DERR_INVALIDCALL. An implicit chain starts without caller references and does not
    // block a reset; an additional one does both.
    auto store = PixelStore::make(params.BackBufferWidth, params.BackBufferHeight, params.BackBufferFormat);
    if (store)
        m_backBuffer = std::make_unique<SurfaceImpl>(m_core, store, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, this);
}

HRESULT SwapChainImpl::Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                               const void* dirtyRegion, DWORD)
{
    HRESULT fault;
    if (faultInjected("Present", &fault))
        return fault;
    // Only whole-buffer presents are supported, so any source, destination or dirty region is
    // refused.
    if (sourceRect || destRect || dirtyRegion || !m_backBuffer)
        return D3DERR_INVALIDCALL;
    std::lock_guard lock(m_core->mutex);
    // A device that is ready to be reset also answers D3DERR_DEVICELOST here, as any state but
    // Operational does.
    if (m_core->loss != LossState::Operational)
        return D3DERR_DEVICELOST;
    HWND window = destWindowOverride ? destWindowOverride : m_params.hDeviceWindow;
    // The back buffer's memory goes to the host whole, and the buffer the host gives back (the
    // frame before last) is drawn into next: a frame is never copied on its way. The swap
    // effect (discard) leaves a back buffer's pixels undefined after a present, and every draw
    // paints or clears the whole window.
    PixelStore& store = *m_backBuffer->store();
    FrameBuffer frame;
    // From here the store has no pixels, so each path below must give it memory again or mark the
    // device lost.
    frame.data = std::move(store.data);
    frame.bytes = store.bytes;
    frame.width = int(store.width);
    frame.height = int(store.height);
    frame.pitchBytes = store.pitch;
    const bool shown = m_core->host->presentFrame(window, frame);
    // With ImageWindowHost the first present brings nothing back and a new buffer is allocated;
    // from the second on, two buffers alternate. A host that refuses the frame or only copies it
    // leaves the same memory here.
    if (frame.data && frame.bytes == store.bytes) {
        store.data = std::move(frame.data);
    } else {
        frame.data.reset(); // not one of this size: the host broke its side
        auto* memory = static_cast<uint8_t*>(std::aligned_alloc(64, store.bytes));
        if (!memory) {
            // Nothing to draw into: the device is lost until its owner resets it, which makes
            // the back buffers anew.
            m_core->loss = LossState::Lost;
            return D3DERR_DEVICELOST;
        }
        std::memset(memory, 0, store.bytes);
        store.data.reset(memory);
    }
    // Reported after the memory is restored, so a refused frame, such as one for an unknown
    // window, still leaves a back buffer to draw into.
    return shown ? D3D_OK : D3DERR_INVALIDCALL;
}

// The chain has a single back buffer, so only index 0 is valid. The caller gets a reference to
// release; the surface stays the same across presents.
HRESULT SwapChainImpl::GetBackBuffer(UINT backBuffer, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface)
{
    HRESULT fault;
    if (faultInjected("GetBackBuffer", &fault))
        return fault;
    if (!surface || backBuffer != 0 || type != D3DBACKBUFFER_TYPE_MONO || !m_backBuffer)
        return D3DERR_INVALIDCALL;
    m_backBuffer->AddRef();
    *surface = m_backBuffer.get();
    return D3D_OK;
}

HRESULT SwapChainImpl::GetPresentParameters(D3DPRESENT_PARAMETERS* params)
{
    if (!params)
        return D3DERR_INVALIDCALL;
    *params = m_params;
    return D3D_OK;
}

} // namespace wq::d3d9::detail
