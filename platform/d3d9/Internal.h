#pragma once

// Shared inside the device layer only: reference counts, pixel stores, the device's shared core
// and the rasteriser's entry points.

#include "platform/d3d9/D3D9Host.h"
#include "platform/d3d9/D3DX9.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace wq::d3d9::detail {

/** Caller references (low 32 bits) and the device's own holds (high 32 bits) in one word, so that
 *  the object goes exactly once, when both reach zero. */
class RefCount {
public:
    explicit RefCount(ULONG initialRefs = 1) : m_count(initialRefs) {}
    virtual ~RefCount() = default;

    virtual ULONG addRef() { return ULONG(++m_count & 0xFFFFFFFFu); }
    virtual ULONG release()
    {
        uint64_t left = --m_count;
        if (left == 0)
            destroy();
        return ULONG(left & 0xFFFFFFFFu);
    }
    virtual void hold() { m_count += kHold; }
    virtual void unhold()
    {
        uint64_t left = (m_count -= kHold);
        if (left == 0)
            destroy();
    }
    /** Caller references only. */
    virtual ULONG refs() const { return ULONG(m_count.load() & 0xFFFFFFFFu); }

protected:
    virtual void destroy() = 0;

private:
    static constexpr uint64_t kHold = uint64_t(1) << 32;
    std::atomic<uint64_t> m_count;
};

#define WQ_D3D9_COUNTED                                   \
    ULONG AddRef() override { return addRef(); }          \
    ULONG Release() override { return release(); }        \
                                                          \
protected:                                                \
    void destroy() override { delete this; }              \
                                                          \
public:

/** Holds one device hold on a counted object; moves, never copies. */
class Held {
public:
    Held() = default;
    explicit Held(RefCount* object) : m_object(object) { if (m_object) m_object->hold(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Held(Held&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    Held& operator=(Held&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_object = other.m_object;
            other.m_object = nullptr;
        }
        return *this;
    }
    ~Held() { reset(); }
    void reset()
    {
        if (m_object)
            m_object->unhold();
        m_object = nullptr;
    }
    RefCount* get() const { return m_object; }

private:
    RefCount* m_object = nullptr;
};

/** Bytes per pixel of a format this layer stores; 0 for one it does not. */
int bytesPerPixel(D3DFORMAT format);
bool isRenderTargetFormat(D3DFORMAT format);
bool isRgb32(D3DFORMAT format);

/** The memory of one surface: rows `pitch` bytes apart, 64-byte aligned. */
struct PixelStore {
    D3DFORMAT format = D3DFMT_UNKNOWN;
    UINT width = 0;
    UINT height = 0;
    int pitch = 0;
    size_t bytes = 0; //< allocated, the slack after the last row included
    FrameBuffer::Memory data; //< its own, or a window host's (handed back by a present)

    static std::shared_ptr<PixelStore> make(UINT width, UINT height, D3DFORMAT format);
    uint8_t* row(UINT y) const { return data.get() + size_t(y) * size_t(pitch); }
};

enum class LossState { Operational, Lost, NotReset };

class DeviceImpl;

/** What resources share with their device; it outlives the device while any resource exists. */
struct DeviceCore {
    std::recursive_mutex mutex;
    IDirect3DDevice9* device = nullptr;  //< null once the device is gone
    LossState loss = LossState::Operational;
    std::set<RefCount*> resetBlockers;  //< default-pool resources and additional swap chains
    std::shared_ptr<WindowHost> host;
    DrawStatistics statistics;
};

/** Fails the call when a fault was injected for its name. */
bool faultInjected(const char* call, HRESULT* result);

class SurfaceImpl;
class TextureImpl;
SurfaceImpl* asSurface(IDirect3DSurface9* surface);
TextureImpl* asTexture(IDirect3DBaseTexture9* texture);
std::shared_ptr<PixelStore> storeOf(SurfaceImpl* surface);
std::shared_ptr<PixelStore> levelStore(TextureImpl* texture, UINT level);

/** First word of the byte code D3DXCompileShader gives; the second is the program number. */
constexpr DWORD kShaderMarker = 0x57510001u;

/** Native pixel programs. */
enum class PixelProgram { None, YuvRgb, Yuy2Rgb, UyvyRgb };
PixelProgram programByName(const std::string& entryName);
PixelProgram programOf(IDirect3DPixelShader9* shader);
IDirect3DPixelShader9* makePixelShader(std::shared_ptr<DeviceCore> core, PixelProgram program);

// ---------------------------------------------------------------------------------------------
// Rasteriser

struct SamplerState {
    const PixelStore* texture = nullptr;
    DWORD addressU = D3DTADDRESS_WRAP;
    DWORD addressV = D3DTADDRESS_WRAP;
    DWORD magFilter = D3DTEXF_POINT;
    DWORD minFilter = D3DTEXF_POINT;
    D3DCOLOR border = 0;
};

struct RasterState {
    PixelStore* target = nullptr;
    D3DVIEWPORT9 viewport{};
    PixelProgram program = PixelProgram::None;
    std::array<SamplerState, 3> samplers{};
    bool blend = false;
    DWORD srcBlend = D3DBLEND_ONE;
    DWORD destBlend = D3DBLEND_ZERO;
    DWORD blendOp = D3DBLENDOP_ADD;
    bool alphaTest = false;
    DWORD alphaFunc = D3DCMP_ALWAYS;
    DWORD alphaRef = 0;
    DWORD cull = D3DCULL_CCW;
    DWORD colorOp = D3DTOP_MODULATE, colorArg1 = D3DTA_TEXTURE, colorArg2 = D3DTA_CURRENT;
    DWORD alphaOp = D3DTOP_SELECTARG1, alphaArg1 = D3DTA_TEXTURE, alphaArg2 = D3DTA_CURRENT;
    D3DCOLOR textureFactor = 0xFFFFFFFFu;
};

/** A vertex after transformation: clip-space position (or window pixels with `pretransformed`),
 *  colour as 0..1 RGBA, one texture coordinate. */
struct ClipVertex {
    float x, y, z, w;
    float r, g, b, a;
    float u, v;
};

/** Draws assembled primitives (`indices` into `vertices`, three per triangle, two per line, one
 *  per point). */
void drawTriangles(const RasterState& state, const std::vector<ClipVertex>& vertices,
                   const std::vector<uint32_t>& indices, bool pretransformed, DrawStatistics& statistics);
void drawLines(const RasterState& state, const std::vector<ClipVertex>& vertices,
               const std::vector<uint32_t>& indices, bool pretransformed);
void drawPoints(const RasterState& state, const std::vector<ClipVertex>& vertices,
                const std::vector<uint32_t>& indices, bool pretransformed);

/** Maps a texel index by the address mode; -1 for a border texel. */
int addressTexel(int i, int size, DWORD mode);

/** Samples a texture as 0..1 RGBA at texture coordinate (u, v), filter chosen by `minifying`. */
void sample(const SamplerState& sampler, float u, float v, bool minifying, float out[4]);
/** Runs a native program at (u, v). */
void runProgram(PixelProgram program, const RasterState& state, float u, float v, bool minifying, float out[4]);

/** Axis-aligned screen rectangle through the YUV program: [x0, x1) x [y0, y1) in 1/256 pixel
 *  units, texture coordinates at the rectangle's edges. Draws and returns true when it could take
 *  the fast path. */
struct FastQuad {
    int64_t x0, x1, y0, y1;  //< snapped, 1/256 pixel
    float u0, u1, v0, v1;    //< at x0/x1 and y0/y1
};
bool drawYuvQuad(const RasterState& state, const FastQuad& quad);

/** Runs body(begin, end) over [0, count) split across the draw threads. */
void parallelRows(int count, int minimumPerTask, const std::function<void(int, int)>& body);

/** Blends `color` (0..1 RGBA) into the target pixel at (x, y) as the state says. */
void writePixel(const RasterState& state, int x, int y, const float color[4]);

uint8_t toByte(float value);

} // namespace wq::d3d9::detail
