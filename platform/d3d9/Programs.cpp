// The native pixel programs and the scanline path that draws a video tile through "yuv_rgb".

#include "platform/d3d9/Internal.h"

#include <algorithm>
#include <memory>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace wq::d3d9::detail {

namespace {
// A part of a split draw must be large enough to pay for waking a worker: at least 32 rows
// and 64K pixels, so that small tiles of a wall are drawn whole by the calling thread.
int rowsPerTask(int columns) { return std::max(32, 65536 / std::max(1, columns)); }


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
    /** Per block of 16 whole outputs, the least texel of its taps when all of them lie within
     *  32 texels from it, else -1 (mirrored or wrapped, a block's taps need not rise). */
    std::vector<int32_t> windows;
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
        windows.assign(size_t(count / 16), -1);
        for (size_t b = 0; b < windows.size(); ++b) {
            const auto first0 = i0.begin() + ptrdiff_t(16 * b), first1 = i1.begin() + ptrdiff_t(16 * b);
            const int least = std::min(*std::min_element(first0, first0 + 16), *std::min_element(first1, first1 + 16));
            const int most = std::max(*std::max_element(first0, first0 + 16), *std::max_element(first1, first1 + 16));
            if (most - least < 32)
                windows[b] = least;
        }
    }
};

/** Floats after a blended row's last texel, which the column steps may read and ignore. */
constexpr size_t kLineSlack = 32;

/** What a plane's taps are made from: a tile's successive pictures, and a wall's tiles of one
 *  size, are drawn with the same ones again and again. */
struct TapsKey {
    int count;
    float c0, step;
    int size;
    DWORD mode;
    bool linear;
    bool operator==(const TapsKey&) const = default;
};

/** The taps for `key`, made once for the draws that share them: the newest sixteen kinds are
 *  kept, the least recently used going first (a draw uses six, so none of its own goes while
 *  it draws). Per drawing thread. */
const Taps& cachedTaps(const TapsKey& key)
{
    thread_local std::vector<std::pair<TapsKey, std::unique_ptr<Taps>>> recent; // least recent first
    for (auto it = recent.rbegin(); it != recent.rend(); ++it)
        if (it->first == key) {
            std::rotate(it.base() - 1, it.base(), recent.end());
            return *recent.back().second;
        }
    if (recent.size() >= 16)
        recent.erase(recent.begin());
    auto taps = std::make_unique<Taps>();
    taps->build(key.count, key.c0, key.step, key.size, key.mode, key.linear);
    recent.emplace_back(key, std::move(taps));
    return *recent.back().second;
}

struct Plane {
    const PixelStore* store;
    const Taps* columns;
    const Taps* rows;
};

#if defined(__x86_64__) || defined(__i386__)
const bool kHaveAvx2 = __builtin_cpu_supports("avx2");
#endif

constexpr float kYScale = 1.164f, kVr = 1.596f, kUg = 0.391f, kVg = 0.813f, kUb = 2.018f;
// Offsets of the limited-range formula in 0..255 units.
constexpr float kROffset = -(kYScale * 0.0625f * 255.0f) - kVr * 127.5f;
constexpr float kGOffset = -(kYScale * 0.0625f * 255.0f) + kUg * 127.5f + kVg * 127.5f;
constexpr float kBOffset = -(kYScale * 0.0625f * 255.0f) - kUb * 127.5f;

// The scaled draw's row steps, each with a vector form that gives the same floats (the same
// operations in the same order, no fused multiply-add): the compiler leaves these loops scalar
// at -O2, and they were most of the render thread's time in a wall of scaled tiles.

/** Texels [k, hi] of two rows blended vertically by `w`. */
void blendRowsScalar(const uint8_t* __restrict a, const uint8_t* __restrict b, float w, float* __restrict out, int k,
                     int hi)
{
    for (; k <= hi; ++k)
        out[k] = float(a[k]) + (float(b[k]) - float(a[k])) * w;
}

/** Output columns [k, n) of a blended row, each between its two taps. */
void gatherColumnsScalar(const float* __restrict line, const int32_t* __restrict i0, const int32_t* __restrict i1,
                         const float* __restrict f, float* __restrict out, int k, int n)
{
    for (; k < n; ++k) {
        float a = line[i0[k]];
        out[k] = a + (line[i1[k]] - a) * f[k];
    }
}

/** Pixels [k, n) of the limited-range conversion, rounded first and clamped as integers (the
 *  same bytes as clamping the float). */
void convertRowScalar(const float* __restrict y, const float* __restrict u, const float* __restrict v,
                      uint32_t* __restrict out, int k, int n)
{
    auto roundByte = [](float c) { return uint32_t(std::clamp(int(c + 0.5f), 0, 255)); };
    for (; k < n; ++k) {
        float ys = kYScale * y[k];
        uint32_t r = roundByte(ys + kVr * v[k] + kROffset);
        uint32_t g = roundByte(ys - kUg * u[k] - kVg * v[k] + kGOffset);
        uint32_t b = roundByte(ys + kUb * u[k] + kBOffset);
        out[k] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

#if defined(__x86_64__) || defined(__i386__)
/** Eight bytes as floats. */
__attribute__((target("avx2"))) inline __m256 eightBytes(const uint8_t* at)
{
    return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at))));
}

/** Returns the first texel not done. */
__attribute__((target("avx2"))) int blendRowsAvx2(const uint8_t* a, const uint8_t* b, float w, float* out, int k, int hi)
{
    const __m256 wv = _mm256_set1_ps(w);
    for (; k + 8 <= hi + 1; k += 8) {
        const __m256 fa = eightBytes(a + k);
        _mm256_storeu_ps(out + k, _mm256_add_ps(fa, _mm256_mul_ps(_mm256_sub_ps(eightBytes(b + k), fa), wv)));
    }
    return k;
}

const bool kHaveAvx512 = __builtin_cpu_supports("avx512f");

/** Sixteen output columns at a time, each pair of taps read from a window of 32 texels of the
 *  line at the block's least tap (`windows`, by Taps): two loads and a permutation instead of the gathers, which are
 *  slow on some processors (on this one they were half the render thread's time in a wall of
 *  tiles drawn three quarters of their pictures' size). A block whose taps reach past the window
 *  (a tile shrunk to less than about half) is done one column at a time. The line has
 *  kLineSlack floats after its last texel for the window's loads. Returns the first column not
 *  done; the same floats as the plain loop (no fused multiply-add). */
__attribute__((target("avx512f"), optimize("fp-contract=off"))) int
gatherColumnsAvx512(const float* line, const int32_t* i0, const int32_t* i1, const float* f, const int32_t* windows,
                    float* out, int n)
{
    int k = 0;
    for (; k + 16 <= n; k += 16) {
        const int base = windows[k / 16];
        if (base < 0) {
            gatherColumnsScalar(line, i0, i1, f, out, k, k + 16);
            continue;
        }
        const __m512i x0 = _mm512_loadu_si512(i0 + k), x1 = _mm512_loadu_si512(i1 + k);
        const __m512i origin = _mm512_set1_epi32(base);
        const __m512 low = _mm512_loadu_ps(line + base), high = _mm512_loadu_ps(line + base + 16);
        const __m512 a = _mm512_permutex2var_ps(low, _mm512_sub_epi32(x0, origin), high);
        const __m512 b = _mm512_permutex2var_ps(low, _mm512_sub_epi32(x1, origin), high);
        _mm512_storeu_ps(out + k, _mm512_add_ps(a, _mm512_mul_ps(_mm512_sub_ps(b, a), _mm512_loadu_ps(f + k))));
    }
    return k;
}

/** Returns the first column not done. */
__attribute__((target("avx2"))) int gatherColumnsAvx2(const float* line, const int32_t* i0, const int32_t* i1,
                                                      const float* f, float* out, int n)
{
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        const __m256 a = _mm256_i32gather_ps(line, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(i0 + k)), 4);
        const __m256 b = _mm256_i32gather_ps(line, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(i1 + k)), 4);
        _mm256_storeu_ps(out + k, _mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(b, a), _mm256_loadu_ps(f + k))));
    }
    return k;
}

/** One channel: rounded (truncating c + 0.5 as the scalar form does) and clamped to a byte. */
__attribute__((target("avx2"))) inline __m256i channelBytes(__m256 c)
{
    const __m256i rounded = _mm256_cvttps_epi32(_mm256_add_ps(c, _mm256_set1_ps(0.5f)));
    return _mm256_min_epi32(_mm256_max_epi32(rounded, _mm256_setzero_si256()), _mm256_set1_epi32(255));
}

/** Returns the first pixel not done. */
__attribute__((target("avx2"))) int convertRowAvx2(const float* y, const float* u, const float* v, uint32_t* out, int n)
{
    const __m256 yScale = _mm256_set1_ps(kYScale), vr = _mm256_set1_ps(kVr), ug = _mm256_set1_ps(kUg),
                 vg = _mm256_set1_ps(kVg), ub = _mm256_set1_ps(kUb), rOffset = _mm256_set1_ps(kROffset),
                 gOffset = _mm256_set1_ps(kGOffset), bOffset = _mm256_set1_ps(kBOffset);
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        const __m256 uk = _mm256_loadu_ps(u + k), vk = _mm256_loadu_ps(v + k);
        const __m256 ys = _mm256_mul_ps(yScale, _mm256_loadu_ps(y + k));
        const __m256i r = channelBytes(_mm256_add_ps(_mm256_add_ps(ys, _mm256_mul_ps(vr, vk)), rOffset));
        const __m256i g = channelBytes(
            _mm256_add_ps(_mm256_sub_ps(_mm256_sub_ps(ys, _mm256_mul_ps(ug, uk)), _mm256_mul_ps(vg, vk)), gOffset));
        const __m256i b = channelBytes(_mm256_add_ps(_mm256_add_ps(ys, _mm256_mul_ps(ub, uk)), bOffset));
        const __m256i pixels = _mm256_or_si256(
            _mm256_or_si256(opaque, _mm256_slli_epi32(r, 16)), _mm256_or_si256(_mm256_slli_epi32(g, 8), b));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), pixels);
    }
    return k;
}
#endif

void blendRows(const uint8_t* a, const uint8_t* b, float w, float* out, int lo, int hi)
{
    int k = lo;
#if defined(__x86_64__) || defined(__i386__)
    if (kHaveAvx2)
        k = blendRowsAvx2(a, b, w, out, lo, hi);
#endif
    blendRowsScalar(a, b, w, out, k, hi);
}

void gatherColumns(const float* line, const Taps& taps, float* out, int n)
{
    const int32_t *i0 = taps.i0.data(), *i1 = taps.i1.data();
    const float* f = taps.f.data();
    int k = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (kHaveAvx512 && wideDrawVectors())
        k = gatherColumnsAvx512(line, i0, i1, f, taps.windows.data(), out, n);
    else if (kHaveAvx2)
        k = gatherColumnsAvx2(line, i0, i1, f, out, n);
#endif
    gatherColumnsScalar(line, i0, i1, f, out, k, n);
}

/** Both rows' taps at once, horizontal blend first as the sampler does it: cheaper than blending
 *  whole rows when the tile shrinks its source. Pixels [k, n); the vector form gives the same. */
void gatherBilinearScalar(const uint8_t* __restrict a, const uint8_t* __restrict b, float w,
                          const int32_t* __restrict i0, const int32_t* __restrict i1, const float* __restrict f,
                          float* __restrict out, int k, int n)
{
    for (; k < n; ++k) {
        float a0 = float(a[i0[k]]), b0 = float(b[i0[k]]);
        float top = a0 + (float(a[i1[k]]) - a0) * f[k];
        float bottom = b0 + (float(b[i1[k]]) - b0) * f[k];
        out[k] = top + (bottom - top) * w;
    }
}

#if defined(__x86_64__) || defined(__i386__)
/** Gathers four bytes at each tap and keeps the first: pixel stores keep slack after their last
 *  row for these reads. */
__attribute__((target("avx2"))) inline __m256 tap(const uint8_t* row, __m256i at)
{
    return _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_i32gather_epi32(reinterpret_cast<const int*>(row), at, 1),
                                               _mm256_set1_epi32(0xFF)));
}

__attribute__((target("avx2")))
int gatherBilinearAvx2(const uint8_t* a, const uint8_t* b, float w, const int32_t* i0, const int32_t* i1,
                       const float* f, float* out, int n)
{
    const __m256 wv = _mm256_set1_ps(w);
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        __m256i x0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(i0 + k));
        __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(i1 + k));
        __m256 fk = _mm256_loadu_ps(f + k);
        __m256 a0 = tap(a, x0), b0 = tap(b, x0);
        __m256 top = _mm256_add_ps(a0, _mm256_mul_ps(_mm256_sub_ps(tap(a, x1), a0), fk));
        __m256 bottom = _mm256_add_ps(b0, _mm256_mul_ps(_mm256_sub_ps(tap(b, x1), b0), fk));
        _mm256_storeu_ps(out + k, _mm256_add_ps(top, _mm256_mul_ps(_mm256_sub_ps(bottom, top), wv)));
    }
    return k;
}
#endif

void gatherBilinear(const uint8_t* a, const uint8_t* b, float w, const int32_t* i0, const int32_t* i1, const float* f,
                    float* out, int n)
{
    int k = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (kHaveAvx2)
        k = gatherBilinearAvx2(a, b, w, i0, i1, f, out, n);
#endif
    gatherBilinearScalar(a, b, w, i0, i1, f, out, k, n);
}

void convertRow(const float* y, const float* u, const float* v, uint32_t* out, int n)
{
    int k = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (kHaveAvx2)
        k = convertRowAvx2(y, u, v, out, n);
#endif
    convertRowScalar(y, u, v, out, k, n);
}

// ---------------------------------------------------------------------------------------------
// Unscaled frames: one luma texel per pixel, chroma at half resolution. The chroma taps then sit
// a quarter texel from a centre, so the bilinear weights are exact sixteenths and the whole
// conversion runs in 16-bit fixed point: values in 1/32 units of the 0..255 scale.

// Multipliers for mulhi (product >> 16): luma enters shifted left by 7, chroma as
// (sixteenths - 127.5 * 16) << 4.
constexpr int16_t kFixY = int16_t(1.164 * 32 * 512 + 0.5);
constexpr int16_t kFixVr = int16_t(1.596 * 8192 + 0.5);
constexpr int16_t kFixUg = int16_t(0.391 * 8192 + 0.5);
constexpr int16_t kFixVg = int16_t(0.813 * 8192 + 0.5);
constexpr int16_t kFixUb = int16_t(2.018 * 8192 + 0.5);
// The luma offset, half a unit for rounding, and one for what the truncating products lose.
constexpr int16_t kFixOffset = int16_t(-1.164 * 15.9375 * 32 + 16 + 1 - 0.5);
constexpr int kChromaCentre = 2040;  // 127.5 in sixteenths

inline int16_t mulhi(int16_t a, int16_t b) { return int16_t((int32_t(a) * int32_t(b)) >> 16); }

inline uint32_t clampByte(int v) { return uint32_t(std::clamp(v, 0, 255)); }

/** The fixed-point conversion of pixels [k, n), one at a time; the vector loops give the same. */
void convertFixedScalar(const uint8_t* y, const int16_t* u, const int16_t* v, uint32_t* out, int k, int n)
{
    for (; k < n; ++k) {
        int yt = mulhi(int16_t(y[k] << 7), kFixY) + kFixOffset;
        int r = (yt + mulhi(v[k], kFixVr)) >> 5;
        int g = (yt - mulhi(u[k], kFixUg) - mulhi(v[k], kFixVg)) >> 5;
        int b = (yt + mulhi(u[k], kFixUb)) >> 5;
        out[k] = 0xFF000000u | clampByte(r) << 16 | clampByte(g) << 8 | clampByte(b);
    }
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2")))
int convertFixedAvx2(const uint8_t* y, const int16_t* u, const int16_t* v, uint32_t* out, int n)
{
    const __m256i cy = _mm256_set1_epi16(kFixY), vr = _mm256_set1_epi16(kFixVr), ug = _mm256_set1_epi16(kFixUg),
                  vg = _mm256_set1_epi16(kFixVg), ub = _mm256_set1_epi16(kFixUb), off = _mm256_set1_epi16(kFixOffset),
                  alpha = _mm256_set1_epi16(255);
    int k = 0;
    for (; k + 16 <= n; k += 16) {
        __m256i Y = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(y + k)));
        __m256i U = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(u + k));
        __m256i V = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v + k));
        __m256i yt = _mm256_add_epi16(_mm256_mulhi_epi16(_mm256_slli_epi16(Y, 7), cy), off);
        __m256i R = _mm256_srai_epi16(_mm256_add_epi16(yt, _mm256_mulhi_epi16(V, vr)), 5);
        __m256i G = _mm256_srai_epi16(
            _mm256_sub_epi16(_mm256_sub_epi16(yt, _mm256_mulhi_epi16(U, ug)), _mm256_mulhi_epi16(V, vg)), 5);
        __m256i B = _mm256_srai_epi16(_mm256_add_epi16(yt, _mm256_mulhi_epi16(U, ub)), 5);
        // Per 128-bit lane: bytes b0..7 r0..7 and g0..7 a0..7, then interleaved to b g r a.
        __m256i br = _mm256_packus_epi16(B, R), ga = _mm256_packus_epi16(G, alpha);
        __m256i bg = _mm256_unpacklo_epi8(br, ga), ra = _mm256_unpackhi_epi8(br, ga);
        __m256i p0 = _mm256_unpacklo_epi16(bg, ra), p1 = _mm256_unpackhi_epi16(bg, ra);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_permute2x128_si256(p0, p1, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k + 8), _mm256_permute2x128_si256(p0, p1, 0x31));
    }
    return k;
}

const bool kHaveAvx512Bw = __builtin_cpu_supports("avx512bw");

/** The byte lanes' order of the packed pixels below: lane l of the first (second) vector holds
 *  pixels 8l..8l+3 (8l+4..8l+7); these qword indices put sixteen in a row for each store. */
__attribute__((target("avx512f"))) inline void storePixelLanesAvx512(uint32_t* out, __m512i p0, __m512i p1)
{
    const __m512i first = _mm512_set_epi64(11, 10, 3, 2, 9, 8, 1, 0);
    const __m512i second = _mm512_set_epi64(15, 14, 7, 6, 13, 12, 5, 4);
    _mm512_storeu_si512(out, _mm512_permutex2var_epi64(p0, first, p1));
    _mm512_storeu_si512(out + 16, _mm512_permutex2var_epi64(p0, second, p1));
}

/** The same as convertFixedAvx2, thirty-two pixels at a time: a tile drawn at its picture's size
 *  spent a fifth of the render thread's time here. */
__attribute__((target("avx512f,avx512bw")))
int convertFixedAvx512(const uint8_t* y, const int16_t* u, const int16_t* v, uint32_t* out, int n)
{
    const __m512i cy = _mm512_set1_epi16(kFixY), vr = _mm512_set1_epi16(kFixVr), ug = _mm512_set1_epi16(kFixUg),
                  vg = _mm512_set1_epi16(kFixVg), ub = _mm512_set1_epi16(kFixUb), off = _mm512_set1_epi16(kFixOffset),
                  alpha = _mm512_set1_epi16(255);
    int k = 0;
    for (; k + 32 <= n; k += 32) {
        __m512i Y = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(y + k)));
        __m512i U = _mm512_loadu_si512(u + k);
        __m512i V = _mm512_loadu_si512(v + k);
        __m512i yt = _mm512_add_epi16(_mm512_mulhi_epi16(_mm512_slli_epi16(Y, 7), cy), off);
        __m512i R = _mm512_srai_epi16(_mm512_add_epi16(yt, _mm512_mulhi_epi16(V, vr)), 5);
        __m512i G = _mm512_srai_epi16(
            _mm512_sub_epi16(_mm512_sub_epi16(yt, _mm512_mulhi_epi16(U, ug)), _mm512_mulhi_epi16(V, vg)), 5);
        __m512i B = _mm512_srai_epi16(_mm512_add_epi16(yt, _mm512_mulhi_epi16(U, ub)), 5);
        __m512i br = _mm512_packus_epi16(B, R), ga = _mm512_packus_epi16(G, alpha);
        __m512i bg = _mm512_unpacklo_epi8(br, ga), ra = _mm512_unpackhi_epi8(br, ga);
        storePixelLanesAvx512(out + k, _mm512_unpacklo_epi16(bg, ra), _mm512_unpackhi_epi16(bg, ra));
    }
    return k;
}

int convertFixedSse2(const uint8_t* y, const int16_t* u, const int16_t* v, uint32_t* out, int n)
{
    const __m128i cy = _mm_set1_epi16(kFixY), vr = _mm_set1_epi16(kFixVr), ug = _mm_set1_epi16(kFixUg),
                  vg = _mm_set1_epi16(kFixVg), ub = _mm_set1_epi16(kFixUb), off = _mm_set1_epi16(kFixOffset),
                  alpha = _mm_set1_epi16(255), zero = _mm_setzero_si128();
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        __m128i Y = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(y + k)), zero);
        __m128i U = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + k));
        __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + k));
        __m128i yt = _mm_add_epi16(_mm_mulhi_epi16(_mm_slli_epi16(Y, 7), cy), off);
        __m128i R = _mm_srai_epi16(_mm_add_epi16(yt, _mm_mulhi_epi16(V, vr)), 5);
        __m128i G = _mm_srai_epi16(_mm_sub_epi16(_mm_sub_epi16(yt, _mm_mulhi_epi16(U, ug)), _mm_mulhi_epi16(V, vg)), 5);
        __m128i B = _mm_srai_epi16(_mm_add_epi16(yt, _mm_mulhi_epi16(U, ub)), 5);
        __m128i br = _mm_packus_epi16(B, R), ga = _mm_packus_epi16(G, alpha);
        __m128i bg = _mm_unpacklo_epi8(br, ga), ra = _mm_unpackhi_epi8(br, ga);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_unpacklo_epi16(bg, ra));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 4), _mm_unpackhi_epi16(bg, ra));
    }
    return k;
}

#endif

void convertFixed(const uint8_t* y, const int16_t* u, const int16_t* v, uint32_t* out, int n)
{
    int k = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (kHaveAvx512Bw && wideDrawVectors())
        k = convertFixedAvx512(y, u, v, out, n);
    k += kHaveAvx2 ? convertFixedAvx2(y + k, u + k, v + k, out + k, n - k)
                   : convertFixedSse2(y + k, u + k, v + k, out + k, n - k);
#endif
    convertFixedScalar(y, u, v, out, k, n);
}

/** One chroma row pair blended vertically in quarters: a * (4 - wb) + b * wb, columns [k, n).
 *  The vector form gives the same. */
void blendQuartersScalar(const uint8_t* __restrict a, const uint8_t* __restrict b, int wb, int16_t* __restrict out,
                         int k, int n)
{
    const int wa = 4 - wb;
    for (; k < n; ++k)
        out[k] = int16_t(a[k] * wa + b[k] * wb);
}

#if defined(__x86_64__) || defined(__i386__)
/** Sixteen columns at a time (the compiler leaves the loop above scalar at -O2, and it ran once
 *  per chroma plane for every row of every tile). Returns the first column not done. */
__attribute__((target("avx2"))) int blendQuartersAvx2(const uint8_t* a, const uint8_t* b, int wb, int16_t* out, int n)
{
    const __m256i weightA = _mm256_set1_epi16(int16_t(4 - wb)), weightB = _mm256_set1_epi16(int16_t(wb));
    int k = 0;
    for (; k + 16 <= n; k += 16) {
        const __m256i va = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k)));
        const __m256i vb = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k),
                            _mm256_add_epi16(_mm256_mullo_epi16(va, weightA), _mm256_mullo_epi16(vb, weightB)));
    }
    return k;
}

__attribute__((target("avx512f,avx512bw"))) int blendQuartersAvx512(const uint8_t* a, const uint8_t* b, int wb,
                                                                    int16_t* out, int n)
{
    const __m512i weightA = _mm512_set1_epi16(int16_t(4 - wb)), weightB = _mm512_set1_epi16(int16_t(wb));
    int k = 0;
    for (; k + 32 <= n; k += 32) {
        const __m512i va = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + k)));
        const __m512i vb = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + k)));
        _mm512_storeu_si512(out + k, _mm512_add_epi16(_mm512_mullo_epi16(va, weightA), _mm512_mullo_epi16(vb, weightB)));
    }
    return k;
}
#endif

void blendQuarters(const uint8_t* a, const uint8_t* b, int wb, int16_t* out, int n)
{
    int k = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (kHaveAvx512Bw && wideDrawVectors())
        k = blendQuartersAvx512(a, b, wb, out, n);
    if (kHaveAvx2)
        k += blendQuartersAvx2(a + k, b + k, wb, out + k, n - k);
#endif
    blendQuartersScalar(a, b, wb, out, k, n);
}

/** Quarter-blended chroma to every luma column: column 2t takes (1, 3) of columns t, t + 1 and
 *  column 2t + 1 takes (3, 1) of t + 1, t + 2; centred and shifted for the conversion. Pairs
 *  [t, pairs); the vector loop gives the same. */
void upsampleChromaScalar(const int16_t* q, int16_t* out, int t, int pairs)
{
    for (; t < pairs; ++t) {
        int mid = 3 * q[t + 1];
        out[2 * t] = int16_t((q[t] + mid - kChromaCentre) << 4);
        out[2 * t + 1] = int16_t((mid + q[t + 2] - kChromaCentre) << 4);
    }
}

#if defined(__x86_64__) || defined(__i386__)
/** Sixteen pairs at a time: the even and the odd columns are computed side by side and then
 *  interleaved (the compiler's own vector form of the interleaving store is slow). The values
 *  stay within 16 bits: at most 4 x 255 + 3 x 4 x 255 - 2040, times 16. */
__attribute__((target("avx2"))) int upsampleChromaAvx2(const int16_t* q, int16_t* out, int pairs)
{
    const __m256i centre = _mm256_set1_epi16(kChromaCentre);
    int t = 0;
    for (; t + 16 <= pairs; t += 16) {
        const __m256i q0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + t));
        const __m256i q1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + t + 1));
        const __m256i q2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + t + 2));
        const __m256i mid = _mm256_add_epi16(q1, _mm256_add_epi16(q1, q1));
        const __m256i even = _mm256_slli_epi16(_mm256_sub_epi16(_mm256_add_epi16(q0, mid), centre), 4);
        const __m256i odd = _mm256_slli_epi16(_mm256_sub_epi16(_mm256_add_epi16(mid, q2), centre), 4);
        // Per 128-bit lane: pairs 0..3 (8..11) in lo, 4..7 (12..15) in hi.
        const __m256i lo = _mm256_unpacklo_epi16(even, odd), hi = _mm256_unpackhi_epi16(even, odd);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * t), _mm256_permute2x128_si256(lo, hi, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * t + 16), _mm256_permute2x128_si256(lo, hi, 0x31));
    }
    return t;
}

/** Thirty-two pairs at a time, as above; the interleaved lanes are put in order by one
 *  permutation per store. */
__attribute__((target("avx512f,avx512bw"))) int upsampleChromaAvx512(const int16_t* q, int16_t* out, int pairs)
{
    const __m512i centre = _mm512_set1_epi16(kChromaCentre);
    const __m512i first = _mm512_set_epi64(11, 10, 3, 2, 9, 8, 1, 0);
    const __m512i second = _mm512_set_epi64(15, 14, 7, 6, 13, 12, 5, 4);
    int t = 0;
    for (; t + 32 <= pairs; t += 32) {
        const __m512i q0 = _mm512_loadu_si512(q + t);
        const __m512i q1 = _mm512_loadu_si512(q + t + 1);
        const __m512i q2 = _mm512_loadu_si512(q + t + 2);
        const __m512i mid = _mm512_add_epi16(q1, _mm512_add_epi16(q1, q1));
        const __m512i even = _mm512_slli_epi16(_mm512_sub_epi16(_mm512_add_epi16(q0, mid), centre), 4);
        const __m512i odd = _mm512_slli_epi16(_mm512_sub_epi16(_mm512_add_epi16(mid, q2), centre), 4);
        const __m512i lo = _mm512_unpacklo_epi16(even, odd), hi = _mm512_unpackhi_epi16(even, odd);
        _mm512_storeu_si512(out + 2 * t, _mm512_permutex2var_epi64(lo, first, hi));
        _mm512_storeu_si512(out + 2 * t + 32, _mm512_permutex2var_epi64(lo, second, hi));
    }
    return t;
}
#endif

void upsampleChroma(const int16_t* q, int16_t* out, int pairs)
{
    int t = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (kHaveAvx512Bw && wideDrawVectors())
        t = upsampleChromaAvx512(q, out, pairs);
    if (kHaveAvx2)
        t += upsampleChromaAvx2(q + t, out + 2 * t, pairs - t);
#endif
    upsampleChromaScalar(q, out, t, pairs);
}

/** Luma texels [lx0, lx0 + nx) x [ly0, ly0 + ny) to the target at (px0, py0), chroma planes of
 *  exactly half the luma size sampled bilinearly. */
void drawUnscaled(const RasterState& st, int px0, int py0, int nx, int ny, int lx0, int ly0)
{
    const PixelStore* luma = st.samplers[0].texture;
    const PixelStore* chroma[2] = {st.samplers[1].texture, st.samplers[2].texture};
    const int cw = int(chroma[0]->width), ch = int(chroma[0]->height);
    // Chroma columns from jLo = lxE / 2 - 1 on, where lxE is lx0 rounded down to even.
    const int lxE = lx0 & ~1, skip = lx0 - lxE;
    const int pairs = (skip + nx + 1) / 2, jLo = lxE / 2 - 1, count = pairs + 2;
    parallelRows(ny, rowsPerTask(nx), [&](int begin, int end) {
        std::vector<int16_t> quarters(size_t(count) + 16), upsampled[2];
        for (auto& u : upsampled)
            u.resize(size_t(pairs) * 2 + 16);
        for (int r = begin; r < end; ++r) {
            int ly = ly0 + r;
            // Rows ly / 2 - 1 and ly / 2 weigh (1, 3) for even ly, ly / 2 and ly / 2 + 1 (3, 1) for odd.
            int ja = (ly - 1) >> 1, wb = (ly & 1) ? 1 : 3;
            for (int i = 0; i < 2; ++i) {
                const auto& s = st.samplers[1 + i];
                const uint8_t* a = chroma[i]->row(UINT(addressTexel(ja, ch, s.addressV)));
                const uint8_t* b = chroma[i]->row(UINT(addressTexel(ja + 1, ch, s.addressV)));
                // Columns inside the plane in one run, the ones past its edges by the address mode.
                int in0 = std::max(jLo, 0), in1 = std::min(jLo + count, cw);
                blendQuarters(a + in0, b + in0, wb, quarters.data() + (in0 - jLo), in1 - in0);
                for (int j = jLo; j < in0; ++j) {
                    int c = addressTexel(j, cw, s.addressU);
                    quarters[size_t(j - jLo)] = int16_t(a[c] * (4 - wb) + b[c] * wb);
                }
                for (int j = in1; j < jLo + count; ++j) {
                    int c = addressTexel(j, cw, s.addressU);
                    quarters[size_t(j - jLo)] = int16_t(a[c] * (4 - wb) + b[c] * wb);
                }
                upsampleChroma(quarters.data(), upsampled[i].data(), pairs);
            }
            auto* out = reinterpret_cast<uint32_t*>(st.target->row(UINT(py0 + r))) + px0;
            convertFixed(luma->row(UINT(ly)) + lx0, upsampled[0].data() + skip, upsampled[1].data() + skip, out, nx);
        }
    });
}

/** The luma texel under the first pixel when every pixel sits on one luma texel centre; the
 *  coordinate is at `first` (texture units) and moves `step` per pixel over `n` pixels. */
bool unitTexels(double first, double step, int n, int size, int* texel)
{
    double position = first * size - 0.5, tolerance = 1.0 / 1024;
    double nearest = std::nearbyint(position);
    if (std::fabs(step * size - 1.0) * n > tolerance || std::fabs(position - nearest) > tolerance)
        return false;
    *texel = int(nearest);
    return *texel >= 0 && *texel + n <= size;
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

    // One luma texel per pixel and chroma planes of half its size: the fixed-point path.
    {
        double dud = (q.u1 - q.u0) / (fx1 - fx0), dvd = (q.v1 - q.v0) / (fy1 - fy0);
        int lx0, ly0;
        const auto& su = st.samplers[1];
        const auto& sv = st.samplers[2];
        auto linear = [&](const SamplerState& s) {
            DWORD filter = minifying ? s.minFilter : s.magFilter;
            return filter == D3DTEXF_LINEAR || filter == D3DTEXF_ANISOTROPIC;
        };
        if (unitTexels(q.u0 + (double(px0) - fx0) * dud, dud, nx, int(luma->width), &lx0) &&
            unitTexels(q.v0 + (double(py0) - fy0) * dvd, dvd, ny, int(luma->height), &ly0) && linear(su) &&
            linear(sv) && su.texture->width * 2 == luma->width && su.texture->height * 2 == luma->height &&
            sv.texture->width == su.texture->width && sv.texture->height == su.texture->height) {
            drawUnscaled(st, px0, py0, nx, ny, lx0, ly0);
            return true;
        }
    }

    Plane planes[3];
    for (int i = 0; i < 3; ++i) {
        const auto& s = st.samplers[i];
        DWORD filter = minifying ? s.minFilter : s.magFilter;
        bool linear = filter == D3DTEXF_LINEAR || filter == D3DTEXF_ANISOTROPIC;
        planes[i].store = s.texture;
        planes[i].columns = &cachedTaps({nx, u0, du, int(s.texture->width), s.addressU, linear});
        planes[i].rows = &cachedTaps({ny, v0, dv, int(s.texture->height), s.addressV, linear});
    }

    // Blending whole source rows first pays when the tile enlarges its source; when it shrinks
    // it, most of that row is never read.
    bool gatherDirect[3];
    for (int i = 0; i < 3; ++i)
        gatherDirect[i] = 2 * nx < planes[i].columns->hi - planes[i].columns->lo + 1;
    parallelRows(ny, rowsPerTask(nx), [&](int begin, int end) {
        std::vector<float> line[3], values[3];
        for (int i = 0; i < 3; ++i) {
            line[i].resize(planes[i].store->width + kLineSlack);
            values[i].resize(size_t(nx));
        }
        for (int r = begin; r < end; ++r) {
            for (int i = 0; i < 3; ++i) {
                const auto& p = planes[i];
                const uint8_t* a = p.store->row(UINT(p.rows->i0[r]));
                const uint8_t* b = p.store->row(UINT(p.rows->i1[r]));
                if (gatherDirect[i]) {
                    gatherBilinear(a, b, p.rows->f[r], p.columns->i0.data(), p.columns->i1.data(), p.columns->f.data(),
                                   values[i].data(), nx);
                    continue;
                }
                blendRows(a, b, p.rows->f[r], line[i].data(), p.columns->lo, p.columns->hi);
                gatherColumns(line[i].data(), *p.columns, values[i].data(), nx);
            }
            auto* out = reinterpret_cast<uint32_t*>(st.target->row(UINT(py0 + r))) + px0;
            convertRow(values[0].data(), values[1].data(), values[2].data(), out, nx);
        }
    });
    return true;
}

} // namespace wq::d3d9::detail
