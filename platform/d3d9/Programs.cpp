// The native pixel programs and the scanline path that draws a video tile through "yuv_rgb".

#include "platform/d3d9/Internal.h"

#include <algorithm>
#include <cmath>

namespace wq::d3d9::detail {

namespace {

class PixelShaderImpl final : public IDirect3DPixelShader9, public RefCount {
public:
    PixelShaderImpl(std::shared_ptr<DeviceCore> core, PixelProgram program) : m_core(std::move(core)), m_program(program) {}
    WQ_D3D9_COUNTED
    HRESULT GetDevice(IDirect3DDevice9** device) override
    {
        if (!device)
            return D3DERR_INVALIDCALL;
        std::lock_guard lock(m_core->mutex);
        if (!m_core->device)
            return D3DERR_INVALIDCALL;
        m_core->device->AddRef();
        *device = m_core->device;
        return D3D_OK;
    }
    PixelProgram program() const { return m_program; }

private:
    std::shared_ptr<DeviceCore> m_core;
    PixelProgram m_program;
};

// Limited-range video to RGB, in 0..1 units.
void yuvLimited(float y, float u, float v, float out[4])
{
    y -= 0.0625f, u -= 0.5f, v -= 0.5f;
    out[0] = 1.164f * y + 1.596f * v;
    out[1] = 1.164f * y - 0.391f * u - 0.813f * v;
    out[2] = 1.164f * y + 2.018f * u;
    out[3] = 1.0f;
}

// Full-range video to RGB.
void yuvFull(float y, float u, float v, float out[4])
{
    u -= 0.5f, v -= 0.5f;
    out[0] = y + 1.402f * v;
    out[1] = y - 0.344136f * u - 0.714136f * v;
    out[2] = y + 1.773f * u;
    out[3] = 1.0f;
}

} // namespace

PixelProgram programByName(const std::string& entryName)
{
    if (entryName == "yuv_rgb")
        return PixelProgram::YuvRgb;
    if (entryName == "yuy2_rgb")
        return PixelProgram::Yuy2Rgb;
    if (entryName == "uyvy_rgb")
        return PixelProgram::UyvyRgb;
    return PixelProgram::None;
}

PixelProgram programOf(IDirect3DPixelShader9* shader)
{
    auto* s = dynamic_cast<PixelShaderImpl*>(shader);
    return s ? s->program() : PixelProgram::None;
}

IDirect3DPixelShader9* makePixelShader(std::shared_ptr<DeviceCore> core, PixelProgram program)
{
    return new PixelShaderImpl(std::move(core), program);
}

void runProgram(PixelProgram program, const RasterState& st, float u, float v, bool minifying, float out[4])
{
    float t0[4], t1[4], t2[4];
    sample(st.samplers[0], u, v, minifying, t0);
    sample(st.samplers[1], u, v, minifying, t1);
    switch (program) {
    case PixelProgram::YuvRgb:
        sample(st.samplers[2], u, v, minifying, t2);
        yuvLimited(t0[0], t1[1], t2[2], out);
        break;
    case PixelProgram::Yuy2Rgb:
        yuvFull(t0[0], t1[2], t1[3], out);
        break;
    case PixelProgram::UyvyRgb:
        yuvFull(t0[3], t1[2], t1[0], out);
        break;
    default:
        out[0] = out[1] = out[2] = 0.0f, out[3] = 1.0f;
    }
}

// ---------------------------------------------------------------------------------------------
// Fast path

namespace {

/** Where each output column (or row) samples one plane: two texel indices and a weight. */
struct Taps {
    std::vector<int32_t> i0, i1;
    std::vector<float> f;
    int lo = 0, hi = 0;  // range of texel indices used

    void build(int count, float c0, float step, int size, DWORD mode, bool linear)
    {
        i0.resize(count), i1.resize(count), f.resize(count);
        lo = size, hi = 0;
        for (int k = 0; k < count; ++k) {
            float c = (c0 + step * float(k)) * float(size);
            int a, b;
            float w;
            if (linear) {
                float s = c - 0.5f;
                float fl = std::floor(s);
                a = int(fl), b = a + 1, w = s - fl;
            } else {
                a = b = int(std::floor(c)), w = 0.0f;
            }
            i0[k] = addressTexel(a, size, mode);
            i1[k] = addressTexel(b, size, mode);
            f[k] = w;
            lo = std::min({lo, i0[k], i1[k]});
            hi = std::max({hi, i0[k], i1[k]});
        }
    }
};

struct Plane {
    const PixelStore* store;
    Taps columns, rows;
};

constexpr float kYScale = 1.164f, kVr = 1.596f, kUg = 0.391f, kVg = 0.813f, kUb = 2.018f;
// Offsets of the limited-range formula in 0..255 units.
constexpr float kROffset = -(kYScale * 0.0625f * 255.0f) - kVr * 127.5f;
constexpr float kGOffset = -(kYScale * 0.0625f * 255.0f) + kUg * 127.5f + kVg * 127.5f;
constexpr float kBOffset = -(kYScale * 0.0625f * 255.0f) - kUb * 127.5f;

__attribute__((target_clones("avx2", "default")))
void blendRows(const uint8_t* __restrict a, const uint8_t* __restrict b, float w, float* __restrict out, int lo, int hi)
{
    for (int k = lo; k <= hi; ++k)
        out[k] = float(a[k]) + (float(b[k]) - float(a[k])) * w;
}

__attribute__((target_clones("avx2", "default")))
void gatherColumns(const float* __restrict line, const int32_t* __restrict i0, const int32_t* __restrict i1,
                   const float* __restrict f, float* __restrict out, int n)
{
    for (int k = 0; k < n; ++k) {
        float a = line[i0[k]];
        out[k] = a + (line[i1[k]] - a) * f[k];
    }
}

__attribute__((target_clones("avx2", "default")))
void convertRow(const float* __restrict y, const float* __restrict u, const float* __restrict v,
                uint32_t* __restrict out, int n)
{
    for (int k = 0; k < n; ++k) {
        float ys = kYScale * y[k];
        float r = std::clamp(ys + kVr * v[k] + kROffset, 0.0f, 255.0f) + 0.5f;
        float g = std::clamp(ys - kUg * u[k] - kVg * v[k] + kGOffset, 0.0f, 255.0f) + 0.5f;
        float b = std::clamp(ys + kUb * u[k] + kBOffset, 0.0f, 255.0f) + 0.5f;
        out[k] = 0xFF000000u | (uint32_t(int(r)) << 16) | (uint32_t(int(g)) << 8) | uint32_t(int(b));
    }
}

} // namespace

bool drawYuvQuad(const RasterState& st, const FastQuad& q)
{
    if (!isRgb32(st.target->format))
        return false;
    for (int i = 0; i < 3; ++i) {
        const auto& s = st.samplers[i];
        if (!s.texture || s.texture->format != D3DFMT_L8 || s.addressU == D3DTADDRESS_BORDER ||
            s.addressV == D3DTADDRESS_BORDER)
            return false;
    }
    if (st.blend && !((st.srcBlend == D3DBLEND_SRCALPHA && st.destBlend == D3DBLEND_INVSRCALPHA) ||
                      (st.srcBlend == D3DBLEND_ONE && st.destBlend == D3DBLEND_ZERO)) ) 
        return false;
    if (st.blend && st.blendOp != D3DBLENDOP_ADD)
        return false;
    if (st.alphaTest) {
        // The program's alpha is 1 everywhere: the test passes for all pixels or for none.
        int ref = int(st.alphaRef);
        bool pass = true;
        switch (st.alphaFunc) {
        case D3DCMP_NEVER: pass = false; break;
        case D3DCMP_LESS: pass = 255 < ref; break;
        case D3DCMP_EQUAL: pass = 255 == ref; break;
        case D3DCMP_LESSEQUAL: pass = 255 <= ref; break;
        case D3DCMP_GREATER: pass = false; break;
        case D3DCMP_NOTEQUAL: pass = ref != 255; break;
        default: break;
        }
        if (!pass)
            return true;
    }

    // Pixels whose centres lie in [x0, x1) x [y0, y1).
    const auto& vp = st.viewport;
    int cx0 = int(vp.X), cy0 = int(vp.Y);
    int cx1 = int(std::min<uint64_t>(st.target->width, uint64_t(vp.X) + vp.Width));
    int cy1 = int(std::min<uint64_t>(st.target->height, uint64_t(vp.Y) + vp.Height));
    auto ceilPixel = [](int64_t v) { return int((v + 255) >> 8); };
    int px0 = std::max(cx0, ceilPixel(q.x0)), px1 = std::min(cx1, ceilPixel(q.x1));
    int py0 = std::max(cy0, ceilPixel(q.y0)), py1 = std::min(cy1, ceilPixel(q.y1));
    if (px0 >= px1 || py0 >= py1)
        return true;
    int nx = px1 - px0, ny = py1 - py0;

    double fx0 = double(q.x0) / 256.0, fx1 = double(q.x1) / 256.0;
    double fy0 = double(q.y0) / 256.0, fy1 = double(q.y1) / 256.0;
    float du = float((q.u1 - q.u0) / (fx1 - fx0)), dv = float((q.v1 - q.v0) / (fy1 - fy0));
    float u0 = float(q.u0 + (double(px0) - fx0) * du), v0 = float(q.v0 + (double(py0) - fy0) * dv);

    // The filter the general path would choose, by the luma plane's footprint.
    const auto* luma = st.samplers[0].texture;
    bool minifying = std::fabs(du * float(luma->width) * dv * float(luma->height)) > 1.0001f;

    Plane planes[3];
    for (int i = 0; i < 3; ++i) {
        const auto& s = st.samplers[i];
        DWORD filter = minifying ? s.minFilter : s.magFilter;
        bool linear = filter == D3DTEXF_LINEAR || filter == D3DTEXF_ANISOTROPIC;
        planes[i].store = s.texture;
        planes[i].columns.build(nx, u0, du, int(s.texture->width), s.addressU, linear);
        planes[i].rows.build(ny, v0, dv, int(s.texture->height), s.addressV, linear);
    }

    parallelRows(ny, 32, [&](int begin, int end) {
        std::vector<float> line[3], values[3];
        for (int i = 0; i < 3; ++i) {
            line[i].resize(planes[i].store->width);
            values[i].resize(size_t(nx));
        }
        for (int r = begin; r < end; ++r) {
            for (int i = 0; i < 3; ++i) {
                const auto& p = planes[i];
                blendRows(p.store->row(UINT(p.rows.i0[r])), p.store->row(UINT(p.rows.i1[r])), p.rows.f[r],
                          line[i].data(), p.columns.lo, p.columns.hi);
                gatherColumns(line[i].data(), p.columns.i0.data(), p.columns.i1.data(), p.columns.f.data(),
                              values[i].data(), nx);
            }
            auto* out = reinterpret_cast<uint32_t*>(st.target->row(UINT(py0 + r))) + px0;
            convertRow(values[0].data(), values[1].data(), values[2].data(), out, nx);
        }
    });
    return true;
}

} // namespace wq::d3d9::detail
