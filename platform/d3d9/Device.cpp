// The Direct3D object and the device: creation, loss and Reset, state, and the draw calls up to
// the rasteriser (vertex fetch, transformation and primitive assembly).

#include "platform/d3d9/Objects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wq::d3d9::detail {
namespace {

// This bounds the texture slots and sampler slots that calls may address. A draw hands only the
// first three of them to the rasteriser, so what is set on slots 3 to 15 is stored and can be read
// back but does not change the picture.
constexpr int kStages = 16;
// CreateVertexDeclaration refuses streams at or above this count, which is what lets draw index
// its array of stream views by an element's stream number without a further check.
constexpr int kStreams = 16;

// Gives tests a way to make the named call fail: when a fault is set for the name, the enclosing
// method returns that HRESULT at once. It is placed before the lock and the argument checks, so an
// injected failure leaves the device state as it was. The do/while wrapper makes it one statement,
// which CreateDevice needs to use it between an unbraced if and its else.
#define WQ_FAULT(name)                     \
    do {                                   \
        HRESULT injected_;                 \
        if (faultInjected(name, &injected_)) \
            return injected_;              \
    } while (0)

D3DMATRIX identity()
{
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

// Row-vector convention: the result applies a first and then b, so world, view and projection are
// multiplied in that order. Each entry is row i of a times column j of b; a translation therefore
// sits in the fourth row (_41, _42, _43).
D3DMATRIX multiply(const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DMATRIX r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

// Size in bytes of one declaration element. Zero means the type is not accepted, and
// CreateVertexDeclaration relies on that to refuse it; the overlap test there and the stride and
// bounds tests in draw use the same sizes, so a new type must be added here with its exact width.
int typeSize(BYTE type)
{
    switch (type) {
    case D3DDECLTYPE_FLOAT1: return 4;
    case D3DDECLTYPE_FLOAT2: return 8;
    case D3DDECLTYPE_FLOAT3: return 12;
    case D3DDECLTYPE_FLOAT4: return 16;
    case D3DDECLTYPE_D3DCOLOR:
    case D3DDECLTYPE_UBYTE4:
    case D3DDECLTYPE_UBYTE4N:
    case D3DDECLTYPE_SHORT2:
    case D3DDECLTYPE_SHORT2N:
    case D3DDECLTYPE_USHORT2N:
    case D3DDECLTYPE_FLOAT16_2: return 4;
    case D3DDECLTYPE_SHORT4:
    case D3DDECLTYPE_SHORT4N:
    case D3DDECLTYPE_USHORT4N:
    case D3DDECLTYPE_FLOAT16_4: return 8;
    default: return 0;
    }
}

/** Reads one element as four floats (missing components 0, w 1). Colours come out as 0..1 RGBA. */
void readElement(const uint8_t* p, BYTE type, float out[4])
{
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    // Copying through memcpy avoids any need for alignment: the stride and element offset come
    // from the caller, so a float may start at any byte.
    auto f = [&](int i) {
        float v;
        std::memcpy(&v, p + 4 * i, 4);
        return v;
    };
    auto s = [&](int i) {
        int16_t v;
        std::memcpy(&v, p + 2 * i, 2);
        return v;
    };
    switch (type) {
    // The cases fall through from the widest type down, so FLOAT3 fills components 2, 1 and 0 and
    // leaves w at the 1 set above. Reordering them would break the narrower types.
    case D3DDECLTYPE_FLOAT4: out[3] = f(3); [[fallthrough]];
    case D3DDECLTYPE_FLOAT3: out[2] = f(2); [[fallthrough]];
    case D3DDECLTYPE_FLOAT2: out[1] = f(1); [[fallthrough]];
    case D3DDECLTYPE_FLOAT1: out[0] = f(0); break;
    // A D3DCOLOR is a 32-bit word 0xAARRGGBB, so red is taken from bits 16 to 23 and not from the
    // first byte in memory. For example 0x80FF0000 gives r = 1, g = 0, b = 0 and a = 128/255,
    // about 0.5.
    case D3DDECLTYPE_D3DCOLOR: {
        uint32_t c;
        std::memcpy(&c, p, 4);
        out[0] = float((c >> 16) & 0xFF) / 255.0f;
        out[1] = float((c >> 8) & 0xFF) / 255.0f;
        out[2] = float(c & 0xFF) / 255.0f;
        out[3] = float(c >> 24) / 255.0f;
        break;
    }
    case D3DDECLTYPE_UBYTE4:
        for (int i = 0; i < 4; ++i) out[i] = float(p[i]);
        break;
    case D3DDECLTYPE_UBYTE4N:
        for (int i = 0; i < 4; ++i) out[i] = float(p[i]) / 255.0f;
        break;
    // The two upper components are read here and the fall-through reads the lower two. SHORT2
    // enters one line below, so it keeps z = 0 and w = 1. The values are converted to float
    // without scaling.
    case D3DDECLTYPE_SHORT4: out[2] = s(2); out[3] = s(3); [[fallthrough]];
    case D3DDECLTYPE_SHORT2: out[0] = s(0); out[1] = s(1); break;
    default: break;
    }
}

// One vertex component in the form draw works with. Both ways of describing vertices, a
// declaration and an FVF code, are turned into a list of these, so the fetch loop needs only one
// path.
struct InputElement {
    WORD stream;
    WORD offset;
    BYTE type;
    BYTE usage;
    BYTE usageIndex;
};

// Expands an FVF code into elements of stream 0, packed in the fixed FVF order: position, normal,
// diffuse, specular, texture coordinates. For example XYZRHW | DIFFUSE | TEX1 puts the position at
// 0, the colour at 16 and the coordinates at 20, and gives a stride of 28.
std::vector<InputElement> layoutFromFvf(DWORD fvf, UINT* stride)
{
    std::vector<InputElement> e;
    WORD offset = 0;
    // XYZW has to be tested first and as a whole mask, because it shares a bit with XYZ; a plain
    // XYZ test would match it as well and read the position four bytes too short, shifting every
    // later element.
    if ((fvf & D3DFVF_XYZW) == D3DFVF_XYZW) {
        e.push_back({0, offset, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION, 0});
        offset += 16;
    } else if (fvf & D3DFVF_XYZRHW) {
        e.push_back({0, offset, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITIONT, 0});
        offset += 16;
    } else if (fvf & D3DFVF_XYZ) {
        e.push_back({0, offset, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0});
        offset += 12;
    }
    // The normal takes up its 12 bytes but yields no element, since drawing makes no use of it.
    // Without the skip, a diffuse colour after XYZ and a normal would be read at 12 instead of 24.
    if (fvf & D3DFVF_NORMAL)
        offset += 12;
    if (fvf & D3DFVF_DIFFUSE) {
        e.push_back({0, offset, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0});
        offset += 4;
    }
    if (fvf & D3DFVF_SPECULAR) {
        e.push_back({0, offset, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 1});
        offset += 4;
    }
    unsigned sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    // The count field of an FVF code can hold more than the eight sets that exist, hence the
    // second bound. Each set is taken as two floats, 8 bytes.
    for (unsigned i = 0; i < sets && i < 8; ++i) {
        e.push_back({0, offset, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, BYTE(i)});
        offset += 8;
    }
    *stride = offset;
    return e;
}

/** Vertices needed by `count` primitives of `type`; 0 for an unknown type. In 64 bits, so a
 *  count that wrapped in the caller's unsigned arithmetic asks for more than any buffer holds. */
uint64_t verticesFor(D3DPRIMITIVETYPE type, uint64_t count)
{
    // Examples: 4 triangles need 12 vertices as a list but 6 as a strip or fan, and 4 lines need 8
    // as a list but 5 as a strip. For a count of 0 the strips still give 1 or 2, so callers must
    // treat an empty draw separately.
    switch (type) {
    case D3DPT_POINTLIST: return count;
    case D3DPT_LINELIST: return count * 2;
    case D3DPT_LINESTRIP: return count + 1;
    case D3DPT_TRIANGLELIST: return count * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return count + 2;
    default: return 0;
    }
}

// Upper limit of 16,777,216 primitives for one draw. It bounds the vertex array that draw
// reserves, at most three vertices for each primitive, and keeps the vertex numbers built there,
// up to 3 * 2^24, well inside 32 bits.
constexpr uint64_t kMaxPrimitives = 1u << 24;

} // namespace

// ---------------------------------------------------------------------------------------------

class DeviceImpl final : public IDirect3DDevice9, public RefCount {
public:
    // The core has to hold its host and device pointer before createImplicit, because the swap
    // chain is built from that core. Construction can't return an error, so the creator must call
    // ok() afterwards and release the device when it is false.
    DeviceImpl(IDirect3D9* d3d, std::shared_ptr<WindowHost> host, const D3DPRESENT_PARAMETERS& params)
        : m_core(std::make_shared<DeviceCore>()), m_d3d(d3d), m_params(params)
    {
        m_d3d->AddRef();
        m_core->host = std::move(host);
        m_core->device = this;
        createImplicit();
        resetState();
    }

    // The core is shared and can outlive the device, so its back pointer is cleared first, under
    // the lock. The bindings and the implicit chain are let go next, and the Direct3D object is
    // released last, matching the AddRef in the constructor.
    ~DeviceImpl() override
    {
        {
            std::lock_guard lock(m_core->mutex);
            m_core->device = nullptr;
        }
        unbindAll();
        m_implicitHold.reset();
        m_d3d->Release();
    }

    WQ_D3D9_COUNTED

    bool ok() const { return m_implicit && m_implicit->backBuffer(); }
    // Gives loseDevice and drawStatistics the mutex, loss state and counters without adding them
    // to the device interface.
    const std::shared_ptr<DeviceCore>& core() const { return m_core; }

    // -- loss and presentation ------------------------------------------------------------------

    HRESULT TestCooperativeLevel() override
    {
        WQ_FAULT("TestCooperativeLevel");
        std::lock_guard lock(m_core->mutex);
        switch (m_core->loss) {
        case LossState::Lost: return D3DERR_DEVICELOST;
        case LossState::NotReset: return D3DERR_DEVICENOTRESET;
        default: return D3D_OK;
        }
    }

    // Rebuilds the implicit swap chain with new parameters and puts all state back to its
    // defaults. It also works on a device that was never lost. The order matters: refuse first,
    // validate on a copy, then drop the bindings, and only then build anew, so a refused call
    // keeps the old chain and bindings.
    HRESULT Reset(D3DPRESENT_PARAMETERS* params) override
    {
        WQ_FAULT("Reset");
        std::lock_guard lock(m_core->mutex);
        if (!params)
            return D3DERR_INVALIDCALL;
        // In the Lost state a reset cannot work yet; the caller polls TestCooperativeLevel until
        // it reports D3DERR_DEVICENOTRESET and only then comes back here.
        if (m_core->loss == LossState::Lost)
            return D3DERR_DEVICELOST;
        // Everything that lives in the default pool must be gone, and nobody may hold the old
        // back buffer, before the swap chain can be rebuilt.
        bool blocked = m_implicit && m_implicit->refs() > 0;
        // Only objects with references of their own count as blockers. The device's own hold on
        // the implicit chain does not show in refs(), since otherwise no Reset could ever get past
        // the test above.
        for (auto* r : m_core->resetBlockers) {
            if (r->refs() > 0)
                blocked = true;
        }
        if (blocked) {
            // A refused reset leaves even a previously operational device in NotReset: Clear and
            // valid draws then succeed without painting until the caller has released the blockers
            // and a later Reset goes through.
            m_core->loss = LossState::NotReset;
            return D3DERR_INVALIDCALL;
        }
        // Completed on a copy, so the caller's structure stays untouched when the parameters are
        // refused. On success the completed values are written back to it.
        D3DPRESENT_PARAMETERS p = *params;
        HRESULT hr = completeParameters(*m_core->host, m_params.hDeviceWindow, p);
        if (FAILED(hr))
            return hr;
        // The render target may be the old back buffer and must be dropped together with the chain
        // that owns it. The raw pointer is cleared after its hold, so nothing is left pointing at
        // the old chain when the new one is made.
        unbindAll();
        m_implicitHold.reset();
        m_implicit = nullptr;
        m_params = p;
        *params = p;
        createImplicit();
        // The old chain is gone by now. On this failure no target is bound and the loss state is
        // not set back to Operational; calls that need a target return an error until a later
        // Reset succeeds.
        if (!ok())
            return D3DERR_OUTOFVIDEOMEMORY;
        // Runs after unbindAll and createImplicit: it sets only transforms, state tables, the FVF
        // code and the scene flag, and leaves the target and viewport that createImplicit has just
        // chosen.
        resetState();
        m_core->loss = LossState::Operational;
        return D3D_OK;
    }

    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                    const void* dirtyRegion) override
    {
        WQ_FAULT("Present");
        std::lock_guard lock(m_core->mutex);
        if (!m_implicit)
            return D3DERR_INVALIDCALL;
        return m_implicit->Present(sourceRect, destRect, destWindowOverride, dirtyRegion, 0);
    }

    HRESULT GetBackBuffer(UINT swapChain, UINT backBuffer, D3DBACKBUFFER_TYPE type,
                          IDirect3DSurface9** surface) override
    {
        WQ_FAULT("GetBackBuffer");
        std::lock_guard lock(m_core->mutex);
        // Only the implicit chain can be reached by number, as chain 0. Additional chains are
        // asked for their back buffers directly.
        if (swapChain != 0 || !m_implicit)
            return D3DERR_INVALIDCALL;
        return m_implicit->GetBackBuffer(backBuffer, type, surface);
    }

    HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* params, IDirect3DSwapChain9** swapChain) override
    {
        WQ_FAULT("CreateAdditionalSwapChain");
        if (!params || !swapChain)
            return D3DERR_INVALIDCALL;
        std::lock_guard lock(m_core->mutex);
        D3DPRESENT_PARAMETERS p = *params;
        HRESULT hr = completeParameters(*m_core->host, m_params.hDeviceWindow, p);
        if (FAILED(hr))
            return hr;
        // The last argument marks the chain as not the implicit one; createImplicit passes true.
        // The new chain is not stored in the device, so it belongs to the caller alone.
        auto* chain = new SwapChainImpl(m_core, p, false);
        // A constructor can't report failure, so a missing back buffer is the sign that its memory
        // could not be had. Both out parameters are still unwritten at this point.
        if (!chain->backBuffer()) {
            chain->Release();
            return D3DERR_OUTOFVIDEOMEMORY;
        }
        *params = p;
        *swapChain = chain;
        return D3D_OK;
    }

    HRESULT GetSwapChain(UINT index, IDirect3DSwapChain9** swapChain) override
    {
        std::lock_guard lock(m_core->mutex);
        if (index != 0 || !swapChain || !m_implicit)
            return D3DERR_INVALIDCALL;
        // The reference is taken for the caller, who must release it: while it is held, refs() of
        // the chain is above zero and Reset is refused.
        m_implicit->AddRef();
        *swapChain = m_implicit;
        return D3D_OK;
    }

    HRESULT GetDirect3D(IDirect3D9** d3d) override
    {
        if (!d3d)
            return D3DERR_INVALIDCALL;
        m_d3d->AddRef();
        *d3d = m_d3d;
        return D3D_OK;
    }

    // -- resources --------------------------------------------------------------------------------

    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, HANDLE* sharedHandle) override
    {
        WQ_FAULT("CreateTexture");
        // Shared handles are not supported, so passing a place for one is an error. The size limit
        // of 16384 on each side also keeps the later size arithmetic small.
        if (!texture || sharedHandle || width == 0 || height == 0 || width > 16384 || height > 16384)
            return D3DERR_INVALIDCALL;
        if (format == D3DFMT_UNKNOWN || pool > D3DPOOL_SCRATCH)
            return D3DERR_INVALIDCALL;
        // A format without a pixel size here is reported as not available rather than as a bad
        // call, so a caller can go on to try another format. D3DFMT_UNKNOWN is caught before this
        // as a plain mistake.
        if (bytesPerPixel(format) == 0)
            return D3DERR_NOTAVAILABLE;
        // Textures are stricter than buffers: a dynamic texture must be in the default pool, while
        // a dynamic vertex or index buffer is refused only in the managed pool.
        if ((usage & D3DUSAGE_DYNAMIC) && pool != D3DPOOL_DEFAULT)
            return D3DERR_INVALIDCALL;
        if ((usage & D3DUSAGE_RENDERTARGET) && (pool != D3DPOOL_DEFAULT || !isRenderTargetFormat(format)))
            return D3DERR_INVALIDCALL;
        // Counts the levels down to 1 x 1, halving each side and stopping it at 1. For 256 x 64
        // the loop runs 8 times (128 x 32, 64 x 16, and so on to 1 x 1), which gives 9 levels with
        // the top one.
        UINT fullChain = 1;
        for (UINT w = width, h = height; w > 1 || h > 1; w = std::max(1u, w / 2), h = std::max(1u, h / 2))
            ++fullChain;
        // Zero asks for the full chain; a larger request than the chain allows is cut down rather
        // than refused. For a 256 x 64 texture, 0 and 20 both become 9.
        levels = levels == 0 ? fullChain : std::min(levels, fullChain);
        auto* t = new TextureImpl(m_core, width, height, levels, usage, format, pool);
        // The constructor can't return an error, so a level count that differs from the one asked
        // for is how a failed allocation shows. The half-made texture is released before
        // returning.
        if (t->GetLevelCount() != levels) {
            t->Release();
            return E_OUTOFMEMORY;
        }
        *texture = t;
        return D3D_OK;
    }

    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                               HANDLE* sharedHandle) override
    {
        WQ_FAULT("CreateVertexBuffer");
        if (!buffer || sharedHandle || length == 0 || pool > D3DPOOL_SCRATCH)
            return D3DERR_INVALIDCALL;
        // Managed memory and dynamic use exclude each other, but a dynamic buffer in system memory
        // is allowed.
        if ((usage & D3DUSAGE_DYNAMIC) && pool == D3DPOOL_MANAGED)
            return D3DERR_INVALIDCALL;
        *buffer = new VertexBufferImpl(m_core, length, usage, fvf, pool);
        return D3D_OK;
    }

    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** buffer, HANDLE* sharedHandle) override
    {
        WQ_FAULT("CreateIndexBuffer");
        if (!buffer || sharedHandle || length == 0 || pool > D3DPOOL_SCRATCH)
            return D3DERR_INVALIDCALL;
        // Draws take every index format other than INDEX32 as 16-bit, so only these two may get
        // into a buffer.
        if (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32)
            return D3DERR_INVALIDCALL;
        if ((usage & D3DUSAGE_DYNAMIC) && pool == D3DPOOL_MANAGED)
            return D3DERR_INVALIDCALL;
        *buffer = new IndexBufferImpl(m_core, length, usage, format, pool);
        return D3D_OK;
    }

    HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DSurface9** surface, HANDLE* sharedHandle) override
    {
        WQ_FAULT("CreateOffscreenPlainSurface");
        if (!surface || sharedHandle || width == 0 || height == 0 || width > 16384 || height > 16384 ||
            pool == D3DPOOL_MANAGED || pool > D3DPOOL_SCRATCH)
            return D3DERR_INVALIDCALL;
        if (bytesPerPixel(format) == 0)
            return D3DERR_INVALIDCALL;
        auto store = PixelStore::make(width, height, format);
        // The surface gets usage 0, which means SetRenderTarget will refuse it: an off-screen
        // plain surface serves for locking and copying, not as a target for draws.
        if (!store)
            return E_OUTOFMEMORY;
        *surface = new SurfaceImpl(m_core, store, 0, pool, nullptr);
        return D3D_OK;
    }

    HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample, DWORD,
                               BOOL lockable, IDirect3DSurface9** surface, HANDLE* sharedHandle) override
    {
        WQ_FAULT("CreateRenderTarget");
        if (!surface || sharedHandle || width == 0 || height == 0 || width > 16384 || height > 16384 ||
            multiSample != D3DMULTISAMPLE_NONE || !isRenderTargetFormat(format))
            return D3DERR_INVALIDCALL;
        auto store = PixelStore::make(width, height, format);
        if (!store)
            return E_OUTOFMEMORY;
        // The render-target usage given here is what SetRenderTarget looks for in the surface
        // description. The pool is fixed to the default one because the call has no parameter for
        // it.
        auto* s = new SurfaceImpl(m_core, store, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, nullptr);
        s->setLockable(lockable != 0);
        *surface = s;
        return D3D_OK;
    }

    // Reads elements up to the end marker and checks them all before any object is made. What it
    // guarantees is relied on by draw: stream numbers below 16, types with a known size, and no
    // usage and index pair appearing twice.
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    IDirect3DVertexDeclaration9** declaration) override
    {
        WQ_FAULT("CreateVertexDeclaration");
        if (!elements || !declaration)
            return D3DERR_INVALIDCALL;
        std::vector<D3DVERTEXELEMENT9> list;
        for (size_t i = 0;; ++i) {
            // Up to 64 elements and their end marker are accepted. The bound stops the walk
            // through the caller's array when the marker has been forgotten.
            if (i > 64)
                return D3DERR_INVALIDCALL;
            const auto& e = elements[i];
            // Stream 0xFF is the end marker (D3DDECL_END). It must be tested before the checks
            // below, which would refuse it as a stream number out of range.
            if (e.Stream == 0xFF)
                break;
            if (e.Stream >= kStreams || typeSize(e.Type) == 0 || e.Method != D3DDECLMETHOD_DEFAULT ||
                e.Usage > D3DDECLUSAGE_SAMPLE)
                return D3DERR_INVALIDCALL;
            // The same usage twice, or two elements of one stream that overlap, cannot be meant.
            for (const auto& o : list) {
                if (o.Usage == e.Usage && o.UsageIndex == e.UsageIndex)
                    return D3DERR_INVALIDCALL;
                // The ranges are half open, so elements may touch. A FLOAT3 at offset 0 covers
                // bytes 0 to 11: a colour at 12 passes, since 12 < 0 + 12 is false, while one at 8
                // is refused.
                if (o.Stream == e.Stream && o.Offset < e.Offset + typeSize(e.Type) &&
                    e.Offset < o.Offset + typeSize(o.Type))
                    return D3DERR_INVALIDCALL;
            }
            list.push_back(e);
        }
        *declaration = new DeclarationImpl(m_core, std::move(list));
        return D3D_OK;
    }

    HRESULT CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader) override
    {
        WQ_FAULT("CreatePixelShader");
        // The code must be at least two words long, because the test below reads both. The bounds
        // on the second word keep the cast to PixelProgram within the programs that exist.
        if (!function || !shader)
            return D3DERR_INVALIDCALL;
        // Byte code from D3DXCompileShader: a marker word and the program number.
        if (function[0] != kShaderMarker || function[1] == 0 || function[1] > DWORD(PixelProgram::UyvyRgb))
            return D3DERR_INVALIDCALL;
        *shader = makePixelShader(m_core, PixelProgram(function[1]));
        return D3D_OK;
    }

    // -- targets and frame ------------------------------------------------------------------------

    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) override
    {
        WQ_FAULT("SetRenderTarget");
        std::lock_guard lock(m_core->mutex);
        auto* s = surface ? asSurface(surface) : nullptr;
        if (index != 0 || !s || !isRenderTargetFormat(s->store()->format))
            return D3DERR_INVALIDCALL;
        D3DSURFACE_DESC d;
        s->GetDesc(&d);
        if (!(d.Usage & D3DUSAGE_RENDERTARGET))
            return D3DERR_INVALIDCALL;
        // The raw pointer gives typed access and the hold keeps the surface alive; the two must
        // change together. The new hold is made before the old one is let go, so setting the
        // current target again can't destroy it.
        m_target = s;
        m_targetHold = Held(s);
        // A new target resets the viewport to its whole area, so a caller wanting a smaller one
        // must call SetViewport afterwards. This also keeps the viewport inside the target when
        // the new surface is smaller.
        m_viewport = D3DVIEWPORT9{0, 0, d.Width, d.Height, 0.0f, 1.0f};
        return D3D_OK;
    }

    HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) override
    {
        std::lock_guard lock(m_core->mutex);
        // Two failures are told apart: a valid question while no target is bound gives
        // D3DERR_NOTFOUND, and a bad index or a null pointer gives D3DERR_INVALIDCALL.
        if (index != 0 || !surface || !m_target)
            return index == 0 && surface ? D3DERR_NOTFOUND : D3DERR_INVALIDCALL;
        m_target->AddRef();
        *surface = m_target;
        return D3D_OK;
    }

    HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination) override
    {
        auto* src = renderTarget ? asSurface(renderTarget) : nullptr;
        auto* dst = destination ? asSurface(destination) : nullptr;
        if (!src || !dst || dst->busy())
            return D3DERR_INVALIDCALL;
        const auto& a = src->store();
        const auto& b = dst->store();
        // Nothing is scaled or converted, so size and format have to match exactly.
        if (a->width != b->width || a->height != b->height || a->format != b->format)
            return D3DERR_INVALIDCALL;
        std::lock_guard lock(m_core->mutex);
        // Copied row by row, and only the bytes that hold pixels, so the rows of the two surfaces
        // need not follow each other at the same distance in memory.
        for (UINT y = 0; y < a->height; ++y)
            std::memcpy(b->row(y), a->row(y), size_t(a->width) * bytesPerPixel(a->format));
        return D3D_OK;
    }

    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float, DWORD) override
    {
        WQ_FAULT("Clear");
        std::lock_guard lock(m_core->mutex);
        // The count and the array must agree: either both are given or neither. A count of 2 with
        // a null array fails, and so does an array with a count of 0.
        if ((count > 0) != (rects != nullptr) || !m_target)
            return D3DERR_INVALIDCALL;
        // On a lost device the call reports success and paints nothing, so a frame loop can carry
        // on until it notices the loss. The same happens without D3DCLEAR_TARGET, since depth and
        // stencil values are ignored here.
        if (m_core->loss != LossState::Operational || !(flags & D3DCLEAR_TARGET))
            return D3D_OK;
        auto& t = *m_target->store();
        LONG vx0 = LONG(m_viewport.X), vy0 = LONG(m_viewport.Y);
        // The sum can't wrap, because SetViewport accepts only rectangles that lie within the
        // target.
        LONG vx1 = std::min<LONG>(LONG(t.width), LONG(m_viewport.X + m_viewport.Width));
        LONG vy1 = std::min<LONG>(LONG(t.height), LONG(m_viewport.Y + m_viewport.Height));
        // Clips a rectangle to the viewport and writes the colour as it is, without blending. With
        // a viewport from x = 100 to 300, a rectangle from 50 to 150 fills columns 100 to 149.
        auto fill = [&](LONG x0, LONG y0, LONG x1, LONG y1) {
            x0 = std::max(x0, vx0), y0 = std::max(y0, vy0), x1 = std::min(x1, vx1), y1 = std::min(y1, vy1);
            for (LONG y = y0; y < y1; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(t.row(UINT(y)));
                // When a rectangle lies outside the viewport, clipping can leave x1 below x0.
                // Taking the larger as the end makes that an empty range; std::fill must not be
                // given an end before its start.
                std::fill(row + x0, row + std::max(x0, x1), color);
            }
        };
        if (count == 0)
            fill(vx0, vy0, vx1, vy1);
        for (DWORD i = 0; i < count; ++i)
            fill(rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2);
        return D3D_OK;
    }

    HRESULT BeginScene() override
    {
        WQ_FAULT("BeginScene");
        std::lock_guard lock(m_core->mutex);
        // Scenes do not nest. The flag is also what draw checks, so every draw outside a
        // BeginScene and EndScene pair fails.
        if (m_inScene)
            return D3DERR_INVALIDCALL;
        m_inScene = true;
        return D3D_OK;
    }

    HRESULT EndScene() override
    {
        WQ_FAULT("EndScene");
        std::lock_guard lock(m_core->mutex);
        if (!m_inScene)
            return D3DERR_INVALIDCALL;
        m_inScene = false;
        return D3D_OK;
    }

    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override
    {
        WQ_FAULT("SetViewport");
        std::lock_guard lock(m_core->mutex);
        if (!viewport || !m_target)
            return D3DERR_INVALIDCALL;
        const auto& t = *m_target->store();
        // Added in 64 bits, because in 32 bits an X of 0xFFFFFFFF with a width of 2 would wrap to
        // 1 and pass. An empty viewport is refused, so the rasteriser is never handed one with
        // zero width or height.
        if (uint64_t(viewport->X) + viewport->Width > t.width || uint64_t(viewport->Y) + viewport->Height > t.height ||
            viewport->Width == 0 || viewport->Height == 0)
            return D3DERR_INVALIDCALL;
        m_viewport = *viewport;
        return D3D_OK;
    }

    HRESULT GetViewport(D3DVIEWPORT9* viewport) override
    {
        std::lock_guard lock(m_core->mutex);
        if (!viewport)
            return D3DERR_INVALIDCALL;
        *viewport = m_viewport;
        return D3D_OK;
    }

    // -- state ------------------------------------------------------------------------------------

    D3DMATRIX* transformSlot(D3DTRANSFORMSTATETYPE state)
    {
        switch (state) {
        case D3DTS_WORLD: return &m_world;
        case D3DTS_VIEW: return &m_view;
        case D3DTS_PROJECTION: return &m_projection;
        default: return nullptr;
        }
    }

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override
    {
        WQ_FAULT("SetTransform");
        std::lock_guard lock(m_core->mutex);
        auto* slot = transformSlot(state);
        if (!matrix || !slot)
            return D3DERR_INVALIDCALL;
        *slot = *matrix;
        return D3D_OK;
    }

    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override
    {
        std::lock_guard lock(m_core->mutex);
        auto* slot = transformSlot(state);
        if (!matrix || !slot)
            return D3DERR_INVALIDCALL;
        *matrix = *slot;
        return D3D_OK;
    }

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override
    {
        WQ_FAULT("SetRenderState");
        std::lock_guard lock(m_core->mutex);
        // Only the number of the state is checked, not its value. States are plain storage here;
        // rasterState and draw read the ones they support, and the others just come back from
        // GetRenderState.
        if (state >= m_renderStates.size())
            return D3DERR_INVALIDCALL;
        m_renderStates[state] = value;
        return D3D_OK;
    }

    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override
    {
        std::lock_guard lock(m_core->mutex);
        if (!value || state >= m_renderStates.size())
            return D3DERR_INVALIDCALL;
        *value = m_renderStates[state];
        return D3D_OK;
    }

    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override
    {
        WQ_FAULT("SetSamplerState");
        std::lock_guard lock(m_core->mutex);
        // State numbers run from 0 to 13, matching the width of m_samplerStates. The two must be
        // changed together.
        if (sampler >= kStages || type >= 14)
            return D3DERR_INVALIDCALL;
        m_samplerStates[sampler][type] = value;
        return D3D_OK;
    }

    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) override
    {
        std::lock_guard lock(m_core->mutex);
        if (!value || sampler >= kStages || type >= 14)
            return D3DERR_INVALIDCALL;
        *value = m_samplerStates[sampler][type];
        return D3D_OK;
    }

    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override
    {
        WQ_FAULT("SetTextureStageState");
        std::lock_guard lock(m_core->mutex);
        // Sized as the table m_stageStates: 8 stages with state numbers up to 32. Draws take the
        // colour and alpha operations from stage 0 only.
        if (stage >= 8 || type >= 33)
            return D3DERR_INVALIDCALL;
        m_stageStates[stage][type] = value;
        return D3D_OK;
    }

    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override
    {
        std::lock_guard lock(m_core->mutex);
        if (!value || stage >= 8 || type >= 33)
            return D3DERR_INVALIDCALL;
        *value = m_stageStates[stage][type];
        return D3D_OK;
    }

    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override
    {
        WQ_FAULT("SetTexture");
        std::lock_guard lock(m_core->mutex);
        // Null unbinds the stage. A pointer that is not a texture of this layer turns into null
        // here, and the test below tells that case apart from a deliberate unbind.
        auto* t = texture ? asTexture(texture) : nullptr;
        if (stage >= kStages || (texture && !t))
            return D3DERR_INVALIDCALL;
        m_textures[stage] = t;
        m_textureHolds[stage] = Held(t);
        return D3D_OK;
    }

    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) override
    {
        std::lock_guard lock(m_core->mutex);
        if (stage >= kStages || !texture)
            return D3DERR_INVALIDCALL;
        *texture = m_textures[stage];
        // An empty stage returns success with a null texture; otherwise the caller receives a
        // reference of its own to release.
        if (*texture)
            (*texture)->AddRef();
        return D3D_OK;
    }

    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override
    {
        WQ_FAULT("SetPixelShader");
        std::lock_guard lock(m_core->mutex);
        // Refuses a shader object that stands for none of the native programs. Null is allowed and
        // returns draws to the texture stage operations.
        if (shader && programOf(shader) == PixelProgram::None)
            return D3DERR_INVALIDCALL;
        m_shader = shader;
        // The hold works on the counting base class, which the shader interface does not expose,
        // hence the cast across to it.
        m_shaderHold = Held(shader ? dynamic_cast<RefCount*>(shader) : nullptr);
        return D3D_OK;
    }

    HRESULT GetPixelShader(IDirect3DPixelShader9** shader) override
    {
        std::lock_guard lock(m_core->mutex);
        if (!shader)
            return D3DERR_INVALIDCALL;
        *shader = m_shader;
        if (m_shader)
            m_shader->AddRef();
        return D3D_OK;
    }

    // -- geometry ---------------------------------------------------------------------------------

    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override
    {
        WQ_FAULT("SetVertexDeclaration");
        std::lock_guard lock(m_core->mutex);
        auto* d = declaration ? dynamic_cast<DeclarationImpl*>(declaration) : nullptr;
        if (declaration && !d)
            return D3DERR_INVALIDCALL;
        m_declaration = d;
        m_declarationHold = Held(d);
        // Declaration and FVF code replace each other, and the later call wins. Passing null
        // clears both, after which draws fail until one of them is set again.
        m_fvf = 0;
        return D3D_OK;
    }

    HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration) override
    {
        std::lock_guard lock(m_core->mutex);
        if (!declaration)
            return D3DERR_INVALIDCALL;
        *declaration = m_declaration;
        if (m_declaration)
            m_declaration->AddRef();
        return D3D_OK;
    }

    HRESULT SetFVF(DWORD fvf) override
    {
        WQ_FAULT("SetFVF");
        std::lock_guard lock(m_core->mutex);
        m_fvf = fvf;
        // Drops the declaration because draw looks at it first; if it stayed bound, the new FVF
        // code would have no effect.
        m_declaration = nullptr;
        m_declarationHold.reset();
        return D3D_OK;
    }

    HRESULT GetFVF(DWORD* fvf) override
    {
        std::lock_guard lock(m_core->mutex);
        if (!fvf)
            return D3DERR_INVALIDCALL;
        *fvf = m_fvf;
        return D3D_OK;
    }

    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offsetInBytes, UINT stride) override
    {
        WQ_FAULT("SetStreamSource");
        std::lock_guard lock(m_core->mutex);
        auto* b = buffer ? dynamic_cast<VertexBufferImpl*>(buffer) : nullptr;
        if (stream >= kStreams || (buffer && !b))
            return D3DERR_INVALIDCALL;
        // Unbinding also zeroes offset and stride, so GetStreamSource reports an empty stream
        // consistently. The offset is not checked against the buffer here; bindStreams handles one
        // beyond its end.
        m_streams[stream] = Stream{b, Held(b), b ? offsetInBytes : 0, b ? stride : 0};
        return D3D_OK;
    }

    HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offsetInBytes, UINT* stride) override
    {
        std::lock_guard lock(m_core->mutex);
        if (stream >= kStreams || !buffer || !offsetInBytes || !stride)
            return D3DERR_INVALIDCALL;
        auto& s = m_streams[stream];
        *buffer = s.buffer;
        if (s.buffer)
            s.buffer->AddRef();
        *offsetInBytes = s.offset;
        *stride = s.stride;
        return D3D_OK;
    }

    HRESULT SetIndices(IDirect3DIndexBuffer9* indexBuffer) override
    {
        WQ_FAULT("SetIndices");
        std::lock_guard lock(m_core->mutex);
        auto* b = indexBuffer ? dynamic_cast<IndexBufferImpl*>(indexBuffer) : nullptr;
        if (indexBuffer && !b)
            return D3DERR_INVALIDCALL;
        m_indices = b;
        m_indicesHold = Held(b);
        return D3D_OK;
    }

    HRESULT GetIndices(IDirect3DIndexBuffer9** indexBuffer) override
    {
        std::lock_guard lock(m_core->mutex);
        if (!indexBuffer)
            return D3DERR_INVALIDCALL;
        *indexBuffer = m_indices;
        if (m_indices)
            m_indices->AddRef();
        return D3D_OK;
    }

    // -- drawing ----------------------------------------------------------------------------------

    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override
    {
        WQ_FAULT("DrawPrimitive");
        std::lock_guard lock(m_core->mutex);
        StreamView views[kStreams];
        bindStreams(views);
        uint64_t n = verticesFor(type, primitiveCount);
        // Maps the i-th vertex of the draw to startVertex + i, in 64 bits so that a large start
        // can't wrap round to the front of the buffer. Whether the vertex lies within the buffer
        // is checked when it is fetched.
        return draw(type, primitiveCount, views, n, [&](uint64_t i) { return uint64_t(startVertex) + i; });
    }

    // Draws through the bound index buffer. The vertex range given by minVertexIndex and
    // numVertices is not consulted, since each vertex is checked against its stream when it is
    // fetched.
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertexIndex, UINT minVertexIndex, UINT numVertices,
                                 UINT startIndex, UINT primitiveCount) override
    {
        WQ_FAULT("DrawIndexedPrimitive");
        std::lock_guard lock(m_core->mutex);
        if (!m_indices)
            return D3DERR_INVALIDCALL;
        StreamView views[kStreams];
        bindStreams(views);
        const auto& bytes = m_indices->bytes();
        bool wide = m_indices->format() == D3DFMT_INDEX32;
        uint64_t n = verticesFor(type, primitiveCount);
        uint64_t indexSize = wide ? 4 : 2;
        // Checks the whole index range once, so the reader below needs no test of its own. Two
        // listed triangles from startIndex 6 with 16-bit indices need (6 + 6) * 2 = 24 bytes. An
        // empty draw skips the test, because a strip count of 0 would still ask for indices.
        if (primitiveCount > 0 && (uint64_t(startIndex) + n) * indexSize > bytes.size())
            return D3DERR_INVALIDCALL;
        return draw(type, primitiveCount, views, n, [&](uint64_t i) -> uint64_t {
            uint64_t at = (uint64_t(startIndex) + i) * indexSize;
            uint32_t index = 0;
            if (wide)
                std::memcpy(&index, bytes.data() + at, 4);
            else {
                uint16_t s;
                std::memcpy(&s, bytes.data() + at, 2);
                index = s;
            }
            int64_t v = int64_t(baseVertexIndex) + index;
            // A negative sum can't be a vertex number, so it becomes a marker that the fetch in
            // draw refuses. For example base -5 and index 3 give -2, and the call fails instead of
            // reading in front of the buffer.
            return v < 0 ? UINT64_MAX : uint64_t(v);
        });
    }

    // Draws from the caller's memory instead of bound buffers. The data serves as stream 0 and the
    // other streams stay empty, so a declaration that uses another stream makes the call fail.
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertexData,
                            UINT vertexStride) override
    {
        WQ_FAULT("DrawPrimitiveUP");
        std::lock_guard lock(m_core->mutex);
        if (!vertexData || vertexStride == 0)
            return D3DERR_INVALIDCALL;
        uint64_t n = verticesFor(type, primitiveCount);
        // Bounds n before it is multiplied by the stride, so the size of the view can't wrap. The
        // caller must supply n whole vertices, as there is no buffer size to check against.
        if (n > kMaxPrimitives * 3)
            return D3DERR_INVALIDCALL;
        StreamView views[kStreams];
        views[0] = StreamView{static_cast<const uint8_t*>(vertexData), n * vertexStride, vertexStride};
        HRESULT hr = draw(type, primitiveCount, views, n, [](uint64_t i) { return i; });
        // As Direct3D 9 specifies for the UP calls, stream 0 and the index buffer are unset
        // afterwards; a caller mixing both kinds of draw must bind them again. This happens even
        // when the draw failed, but not after the argument checks above.
        m_streams[0] = Stream{};
        m_indices = nullptr;
        m_indicesHold.reset();
        return hr;
    }

    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minVertexIndex, UINT numVertices,
                                   UINT primitiveCount, const void* indexData, D3DFORMAT indexFormat,
                                   const void* vertexData, UINT vertexStride) override
    {
        WQ_FAULT("DrawIndexedPrimitiveUP");
        std::lock_guard lock(m_core->mutex);
        if (!vertexData || !indexData || vertexStride == 0 ||
            (indexFormat != D3DFMT_INDEX16 && indexFormat != D3DFMT_INDEX32))
            return D3DERR_INVALIDCALL;
        // The reader below takes n indices straight from the caller's array, so the array must
        // hold that many: 3 for each listed triangle, or the count plus 2 for a strip or fan.
        uint64_t n = verticesFor(type, primitiveCount);
        if (n > kMaxPrimitives * 3)
            return D3DERR_INVALIDCALL;
        StreamView views[kStreams];
        // The caller vouches for numVertices vertices from minVertexIndex on.
        views[0] = StreamView{static_cast<const uint8_t*>(vertexData),
                              (uint64_t(minVertexIndex) + numVertices) * vertexStride, vertexStride};
        bool wide = indexFormat == D3DFMT_INDEX32;
        // The index values are used without a base. One that reaches beyond minVertexIndex +
        // numVertices falls outside the view and fails the call during the fetch.
        HRESULT hr = draw(type, primitiveCount, views, n, [&](uint64_t i) -> uint64_t {
            if (wide)
                return static_cast<const uint32_t*>(indexData)[i];
            return static_cast<const uint16_t*>(indexData)[i];
        });
        m_streams[0] = Stream{};
        m_indices = nullptr;
        m_indicesHold.reset();
        return hr;
    }

private:
    // One stream binding. The raw pointer is for typed access and the hold keeps the buffer alive,
    // so assigning an empty Stream both unbinds and lets go.
    struct Stream {
        VertexBufferImpl* buffer = nullptr;
        Held hold;
        UINT offset = 0;
        UINT stride = 0;
    };
    // A stream reduced to plain memory, so that draw treats bound buffers and caller memory alike.
    // A null data pointer means nothing is bound. The views own nothing and are valid only within
    // the draw call that made them.
    struct StreamView {
        const uint8_t* data = nullptr;
        uint64_t size = 0;
        UINT stride = 0;
    };

    // Builds the chain that belongs to the device and makes its back buffer the render target with
    // a full-size viewport. Needs completed parameters in m_params. On failure the chain exists
    // without a back buffer, which ok() reports.
    void createImplicit()
    {
        m_implicit = new SwapChainImpl(m_core, m_params, true);
        m_implicitHold = Held(m_implicit);
        if (m_implicit->backBuffer()) {
            m_target = m_implicit->backBuffer();
            m_targetHold = Held(m_target);
            m_viewport = D3DVIEWPORT9{0, 0, m_params.BackBufferWidth, m_params.BackBufferHeight, 0.0f, 1.0f};
        }
    }

    // Lets go of everything the device has bound, so that resources kept alive only by a binding
    // can go away. The implicit chain is not included; Reset and the destructor drop it right
    // after.
    void unbindAll()
    {
        m_target = nullptr;
        m_targetHold.reset();
        for (int i = 0; i < kStages; ++i) {
            m_textures[i] = nullptr;
            m_textureHolds[i].reset();
        }
        for (auto& s : m_streams)
            s = Stream{};
        m_indices = nullptr;
        m_indicesHold.reset();
        m_declaration = nullptr;
        m_declarationHold.reset();
        m_shader = nullptr;
        m_shaderHold.reset();
    }

    // Sets the Direct3D 9 defaults, in the constructor and after a successful rebuild in Reset. It
    // covers values only; object bindings are the business of unbindAll.
    void resetState()
    {
        m_world = m_view = m_projection = identity();
        m_renderStates.fill(0);
        m_renderStates[D3DRS_ZENABLE] = D3DZB_FALSE;  // no automatic depth buffer
        m_renderStates[D3DRS_FILLMODE] = D3DFILL_SOLID;
        m_renderStates[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
        m_renderStates[D3DRS_ZWRITEENABLE] = TRUE;
        m_renderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
        // ONE and ZERO make blending a plain copy, so merely switching it on changes nothing until
        // the caller picks other factors.
        m_renderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
        m_renderStates[D3DRS_CULLMODE] = D3DCULL_CCW;
        m_renderStates[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
        m_renderStates[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
        m_renderStates[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
        // Lighting starts enabled while this layer has no lights, so untransformed vertices come
        // out black until the caller turns it off.
        m_renderStates[D3DRS_LIGHTING] = TRUE;
        m_renderStates[D3DRS_COLORVERTEX] = TRUE;
        m_renderStates[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
        for (auto& s : m_samplerStates) {
            s.fill(0);
            s[D3DSAMP_ADDRESSU] = s[D3DSAMP_ADDRESSV] = s[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
            s[D3DSAMP_MAGFILTER] = s[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
            s[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        }
        for (int i = 0; i < 8; ++i) {
            auto& t = m_stageStates[i];
            t.fill(0);
            // Only stage 0 starts active: the texture colour is multiplied by the current colour,
            // while alpha comes from the texture alone. The diffuse alpha of a vertex therefore
            // has no effect until ALPHAOP is changed.
            t[D3DTSS_COLOROP] = i == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
            t[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
            t[D3DTSS_COLORARG2] = D3DTA_CURRENT;
            t[D3DTSS_ALPHAOP] = i == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
            t[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
            t[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        }
        m_fvf = 0;
        m_inScene = false;
    }

    void bindStreams(StreamView* views)
    {
        for (int i = 0; i < kStreams; ++i) {
            const auto& s = m_streams[i];
            if (s.buffer) {
                const auto& b = s.buffer->bytes();
                // The view covers the buffer from the offset on: 100 bytes with offset 40 leave
                // 60. An offset of 120 is clamped to the end and leaves 0 bytes, so the pointer
                // stays within the buffer and the first fetch fails.
                views[i] = StreamView{b.data() + std::min<size_t>(s.offset, b.size()),
                                      s.offset < b.size() ? b.size() - s.offset : 0, s.stride};
            }
        }
    }

    // Gathers the state the rasteriser needs into one structure and reports through ok whether
    // there is a target. The structure holds raw pointers to pixel stores, so it may be used only
    // while the lock is held and the bindings stand.
    RasterState rasterState(bool* ok)
    {
        RasterState r;
        *ok = m_target != nullptr;
        if (!*ok)
            return r;
        r.target = m_target->store().get();
        r.viewport = m_viewport;
        r.program = m_shader ? programOf(m_shader) : PixelProgram::None;
        for (int i = 0; i < 3; ++i) {
            auto& s = r.samplers[i];
            // Samples come from level 0 of a texture, whatever mip filter is set. A stage without
            // a texture gets a null pointer.
            s.texture = m_textures[i] ? m_textures[i]->store(0).get() : nullptr;
            s.addressU = m_samplerStates[i][D3DSAMP_ADDRESSU];
            s.addressV = m_samplerStates[i][D3DSAMP_ADDRESSV];
            s.magFilter = m_samplerStates[i][D3DSAMP_MAGFILTER];
            s.minFilter = m_samplerStates[i][D3DSAMP_MINFILTER];
            s.border = m_samplerStates[i][D3DSAMP_BORDERCOLOR];
        }
        r.blend = m_renderStates[D3DRS_ALPHABLENDENABLE] != 0;
        r.srcBlend = m_renderStates[D3DRS_SRCBLEND];
        r.destBlend = m_renderStates[D3DRS_DESTBLEND];
        r.blendOp = m_renderStates[D3DRS_BLENDOP];
        r.alphaTest = m_renderStates[D3DRS_ALPHATESTENABLE] != 0;
        r.alphaFunc = m_renderStates[D3DRS_ALPHAFUNC];
        // Only the low 8 bits of the reference count, so 0x1FF compares as 0xFF.
        r.alphaRef = m_renderStates[D3DRS_ALPHAREF] & 0xFF;
        r.cull = m_renderStates[D3DRS_CULLMODE];
        r.colorOp = m_stageStates[0][D3DTSS_COLOROP];
        r.colorArg1 = m_stageStates[0][D3DTSS_COLORARG1];
        r.colorArg2 = m_stageStates[0][D3DTSS_COLORARG2];
        r.alphaOp = m_stageStates[0][D3DTSS_ALPHAOP];
        r.alphaArg1 = m_stageStates[0][D3DTSS_ALPHAARG1];
        r.alphaArg2 = m_stageStates[0][D3DTSS_ALPHAARG2];
        r.textureFactor = m_renderStates[D3DRS_TEXTUREFACTOR];
        return r;
    }

    /** Fetches and transforms `n` vertices (indexOf(i) gives the vertex number of the i-th) and
     *  hands the primitives to the rasteriser. */
    template <class IndexOf>
    HRESULT draw(D3DPRIMITIVETYPE type, UINT primitiveCount, const StreamView* views, uint64_t n, IndexOf indexOf)
    {
        // The type must be checked before the switch further down, whose default branch takes
        // everything that remains for a triangle type.
        if (!m_inScene || type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN)
            return D3DERR_INVALIDCALL;
        if (primitiveCount == 0)
            return D3D_OK;
        if (primitiveCount > kMaxPrimitives)
            return D3DERR_INVALIDCALL;

        // The input layout, checked against the strides: an element that reaches past its
        // vertex would read the next one.
        std::vector<InputElement> layout;
        UINT fvfStride = 0;
        if (m_declaration) {
            for (const auto& e : m_declaration->elements())
                layout.push_back({e.Stream, e.Offset, e.Type, e.Usage, e.UsageIndex});
        } else if (m_fvf) {
            layout = layoutFromFvf(m_fvf, &fvfStride);
            // An FVF vertex must fit the stride of stream 0. This includes parts that yield no
            // element, such as the normal, which the test on each element below would not see.
            if (views[0].stride < fvfStride)
                return D3DERR_INVALIDCALL;
        } else {
            return D3DERR_INVALIDCALL;
        }
        // These point into layout, so the vector must not grow or be replaced once the loop below
        // has run. Only index 0 of each usage is used; a second colour or texture coordinate set
        // is checked against its stride but not read further.
        const InputElement *position = nullptr, *color = nullptr, *texcoord = nullptr;
        for (const auto& e : layout) {
            // An element must lie inside one vertex: a colour at offset 16 needs a stride of at
            // least 20. An unbound stream has null data and is refused here too, before anything
            // is read.
            if (!views[e.stream].data || e.offset + typeSize(e.type) > int(views[e.stream].stride))
                return D3DERR_INVALIDCALL;
            if ((e.usage == D3DDECLUSAGE_POSITION || e.usage == D3DDECLUSAGE_POSITIONT) && e.usageIndex == 0)
                position = &e;
            else if (e.usage == D3DDECLUSAGE_COLOR && e.usageIndex == 0)
                color = &e;
            else if (e.usage == D3DDECLUSAGE_TEXCOORD && e.usageIndex == 0)
                texcoord = &e;
        }
        if (!position)
            return D3DERR_INVALIDCALL;
        bool pretransformed = position->usage == D3DDECLUSAGE_POSITIONT;
        // Pretransformed vertices are not lit, so they keep their colours even though lighting
        // starts enabled.
        bool lit = !pretransformed && m_renderStates[D3DRS_LIGHTING] != 0;
        // Combined once for the draw, so each vertex costs a single matrix product.
        D3DMATRIX wvp = multiply(multiply(m_world, m_view), m_projection);

        std::vector<ClipVertex> vertices;
        vertices.reserve(size_t(n));
        for (uint64_t i = 0; i < n; ++i) {
            uint64_t v = indexOf(i);
            auto fetch = [&](const InputElement& e, float out[4]) {
                const auto& view = views[e.stream];
                uint64_t at = v * view.stride + e.offset;
                // The marker for a negative index is tested first, because its product with the
                // stride wraps and the position computed from it means nothing. For real vertices
                // the whole element must end inside the view.
                if (v == UINT64_MAX || at + typeSize(e.type) > view.size)
                    return false;
                readElement(view.data + at, e.type, out);
                return true;
            };
            // Defaults for a layout without these elements: opaque white, which leaves a texture
            // unchanged when multiplied, and coordinates 0, 0. Any vertex out of range fails the
            // entire call before a pixel is written.
            float p[4], c[4] = {1, 1, 1, 1}, t[4] = {0, 0, 0, 0};
            if (!fetch(*position, p) || (color && !fetch(*color, c)) || (texcoord && !fetch(*texcoord, t)))
                return D3DERR_INVALIDCALL;
            if (position->type == D3DDECLTYPE_FLOAT3 || position->type == D3DDECLTYPE_FLOAT2)
                p[3] = 1.0f;
            ClipVertex cv;
            if (pretransformed) {
                // These positions are taken as they stand, without matrices; the flag handed to
                // the rasteriser with the vertices tells it so.
                cv.x = p[0], cv.y = p[1], cv.z = p[2], cv.w = p[3];
            } else {
                cv.x = p[0] * wvp._11 + p[1] * wvp._21 + p[2] * wvp._31 + p[3] * wvp._41;
                cv.y = p[0] * wvp._12 + p[1] * wvp._22 + p[2] * wvp._32 + p[3] * wvp._42;
                cv.z = p[0] * wvp._13 + p[1] * wvp._23 + p[2] * wvp._33 + p[3] * wvp._43;
                cv.w = p[0] * wvp._14 + p[1] * wvp._24 + p[2] * wvp._34 + p[3] * wvp._44;
            }
            // Lighting without lights leaves only the (zero) ambient and emissive terms.
            cv.r = lit ? 0.0f : c[0];
            cv.g = lit ? 0.0f : c[1];
            cv.b = lit ? 0.0f : c[2];
            // Lighting blackens the colour only. Alpha is still taken from the vertex, so blending
            // works the same with lighting on or off.
            cv.a = c[3];
            cv.u = t[0];
            cv.v = t[1];
            vertices.push_back(cv);
        }
        // Tested after validation on purpose: on a lost device a correct draw succeeds without
        // painting, while a wrong one still fails as it would on a working device.
        if (m_core->loss != LossState::Operational)
            return D3D_OK;

        bool ok;
        RasterState state = rasterState(&ok);
        if (!ok)
            return D3DERR_INVALIDCALL;
        // These number the fetched vertices, not those of the buffer. An index buffer has already
        // been resolved by then, so they simply follow the shape of the primitive.
        std::vector<uint32_t> indices;
        switch (type) {
        case D3DPT_POINTLIST:
            for (uint32_t i = 0; i < primitiveCount; ++i)
                indices.push_back(i);
            drawPoints(state, vertices, indices, pretransformed);
            break;
        case D3DPT_LINELIST:
        case D3DPT_LINESTRIP:
            for (uint32_t i = 0; i < primitiveCount; ++i) {
                // For line number 3, a list uses vertices 6 and 7, while a strip uses 3 and 4 and
                // shares vertex 3 with the line before.
                uint32_t a = type == D3DPT_LINELIST ? 2 * i : i;
                indices.insert(indices.end(), {a, a + 1});
            }
            drawLines(state, vertices, indices, pretransformed);
            break;
        default:
            for (uint32_t i = 0; i < primitiveCount; ++i) {
                if (type == D3DPT_TRIANGLELIST)
                    indices.insert(indices.end(), {3 * i, 3 * i + 1, 3 * i + 2});
                else if (type == D3DPT_TRIANGLESTRIP)
                    indices.insert(indices.end(), {i % 2 ? i + 1 : i, i % 2 ? i : i + 1, i + 2});
                else
                    indices.insert(indices.end(), {0u, i + 1, i + 2});
            }
            drawTriangles(state, vertices, indices, pretransformed, m_core->statistics);
            break;
        }
        return D3D_OK;
    }

    // Shared with the resources and chains this device makes, and carrying the mutex that guards
    // the state below, the window host, the loss state and the draw statistics.
    std::shared_ptr<DeviceCore> m_core;
    // A counted reference, taken in the constructor and given back in the destructor, so the
    // Direct3D object lives at least as long as its devices.
    IDirect3D9* m_d3d;
    // The completed parameters, not the ones the caller passed. The window in them is the default
    // one for Reset and for additional swap chains.
    D3DPRESENT_PARAMETERS m_params;
    // The raw pointers from here on are each paired with a hold that keeps the object alive.
    // Change both together, under the lock once the device is in use.
    SwapChainImpl* m_implicit = nullptr;
    Held m_implicitHold;

    SurfaceImpl* m_target = nullptr;
    Held m_targetHold;
    D3DVIEWPORT9 m_viewport{};
    D3DMATRIX m_world{}, m_view{}, m_projection{};
    std::array<DWORD, 256> m_renderStates{};
    std::array<std::array<DWORD, 14>, kStages> m_samplerStates{};
    std::array<std::array<DWORD, 33>, 8> m_stageStates{};
    std::array<TextureImpl*, kStages> m_textures{};
    std::array<Held, kStages> m_textureHolds;
    IDirect3DPixelShader9* m_shader = nullptr;
    Held m_shaderHold;
    DeclarationImpl* m_declaration = nullptr;
    Held m_declarationHold;
    DWORD m_fvf = 0;
    std::array<Stream, kStreams> m_streams;
    IndexBufferImpl* m_indices = nullptr;
    Held m_indicesHold;
    bool m_inScene = false;
};

// ---------------------------------------------------------------------------------------------

class Direct3DImpl final : public IDirect3D9, public RefCount {
public:
    Direct3DImpl() : m_host(windowHost()) {}
    WQ_D3D9_COUNTED

    UINT GetAdapterCount() override { return UINT(std::max<size_t>(1, m_host->monitors().size())); }

    HMONITOR GetAdapterMonitor(UINT adapter) override
    {
        auto monitors = m_host->monitors();
        if (monitors.empty())
            return adapter == 0 ? monitorHandle(0) : nullptr;
        return adapter < monitors.size() ? monitors[adapter] : nullptr;
    }

    // Checks the request, completes the parameters on a copy and builds the device. The caller's
    // structure and device pointer are written only on success.
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD flags,
                         D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) override
    {
        WQ_FAULT("CreateDevice");
        if (!params || !device || adapter >= GetAdapterCount())
            return D3DERR_INVALIDCALL;
        DWORD vp = flags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                            D3DCREATE_MIXED_VERTEXPROCESSING);
        // Exactly one way of vertex processing must be chosen: none or two of the flags together
        // match none of the three values. Other flags are masked out above and ignored.
        if (vp != D3DCREATE_SOFTWARE_VERTEXPROCESSING && vp != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
            vp != D3DCREATE_MIXED_VERTEXPROCESSING)
            return D3DERR_INVALIDCALL;
        if (type == D3DDEVTYPE_HAL)
            WQ_FAULT(vp == D3DCREATE_HARDWARE_VERTEXPROCESSING ? "CreateDevice:HAL+HW" : "CreateDevice:HAL+SW");
        else if (type == D3DDEVTYPE_REF)
            WQ_FAULT("CreateDevice:REF");
        else
            return D3DERR_NOTAVAILABLE;
        D3DPRESENT_PARAMETERS p = *params;
        HRESULT hr = completeParameters(*m_host, focusWindow, p);
        if (FAILED(hr))
            return hr;
        auto* d = new DeviceImpl(this, m_host, p);
        // Releasing the failed device runs its destructor, which also returns the reference it
        // took on this object.
        if (!d->ok()) {
            d->Release();
            return D3DERR_OUTOFVIDEOMEMORY;
        }
        *params = p;
        *device = d;
        return D3D_OK;
    }

private:
    std::shared_ptr<WindowHost> m_host;
};

} // namespace wq::d3d9::detail

// Entry point of the layer. A different SDK version gives null, since there is no error code to
// return.
IDirect3D9* Direct3DCreate9(UINT sdkVersion)
{
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    return new wq::d3d9::detail::Direct3DImpl();
}

namespace wq::d3d9 {

// Puts a device into a loss state as if the system had taken it away. With resettable false Reset
// is refused; a second call with true moves the device on so that Reset can bring it back.
// Pointers to anything but a device of this layer are ignored.
void loseDevice(IDirect3DDevice9* device, bool resettable)
{
    auto* d = device ? dynamic_cast<detail::DeviceImpl*>(device) : nullptr;
    if (!d)
        return;
    std::lock_guard lock(d->core()->mutex);
    d->core()->loss = resettable ? detail::LossState::NotReset : detail::LossState::Lost;
}

// Returns a copy taken under the lock, so the counters belong together and do not change
// afterwards. Null or a foreign device gives default values.
DrawStatistics drawStatistics(IDirect3DDevice9* device)
{
    auto* d = device ? dynamic_cast<detail::DeviceImpl*>(device) : nullptr;
    if (!d)
        return {};
    std::lock_guard lock(d->core()->mutex);
    return d->core()->statistics;
}

} // namespace wq::d3d9
