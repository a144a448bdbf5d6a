// The rasteriser: clipping, the top-left fill rule with pixel centres at integer coordinates,
// texture sampling, the fixed-function stage and the native programs, alpha test and blending.

#include "platform/d3d9/Internal.h"

#include <algorithm>
#include <cmath>

namespace wq::d3d9::detail {

uint8_t toByte(float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    return uint8_t(value * 255.0f + 0.5f);
}

namespace {

constexpr int kSubBits = 8;  // vertices snap to 1/256 pixel
constexpr float kSub = float(1 << kSubBits);

// Expands one stored texel to r, g, b, a floats in 0..1. There is no range check on x and y, so
// the caller has to map them into the texture first, as fetch does through addressTexel.
void texel(const PixelStore& t, int x, int y, float out[4])
{
    const uint8_t* p = t.row(UINT(y)) + size_t(x) * bytesPerPixel(t.format);
    constexpr float k = 1.0f / 255.0f;
    switch (t.format) {
    case D3DFMT_L8:
        out[0] = out[1] = out[2] = p[0] * k;
        out[3] = 1.0f;
        break;
    case D3DFMT_A8:
        out[0] = out[1] = out[2] = 0.0f;
        out[3] = p[0] * k;
        break;
    case D3DFMT_A8L8:
        out[0] = out[1] = out[2] = p[0] * k;
        out[3] = p[1] * k;
        break;
    // The 16-bit value is assembled low byte first. Each field is divided by its own maximum so
    // that a full field gives exactly 1.0: bytes 00 F8 form 0xF800, whose red field is 31 / 31 = 1
    // with green and blue 0.
    case D3DFMT_R5G6B5: {
        unsigned v = p[0] | (p[1] << 8);
        out[0] = float((v >> 11) & 31) / 31.0f;
        out[1] = float((v >> 5) & 63) / 63.0f;
        out[2] = float(v & 31) / 31.0f;
        out[3] = 1.0f;
        break;
    }
    // In memory the bytes run blue, green, red, alpha, hence the reversed indices. The X variant
    // ignores the fourth byte and reads as opaque.
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8R8G8B8:
        out[0] = p[2] * k, out[1] = p[1] * k, out[2] = p[0] * k;
        out[3] = t.format == D3DFMT_A8R8G8B8 ? p[3] * k : 1.0f;
        break;
    case D3DFMT_X8B8G8R8:
    case D3DFMT_A8B8G8R8:
        out[0] = p[0] * k, out[1] = p[1] * k, out[2] = p[2] * k;
        out[3] = t.format == D3DFMT_A8B8G8R8 ? p[3] * k : 1.0f;
        break;
    // A format not listed above samples as opaque black.
    default:
        out[0] = out[1] = out[2] = 0.0f, out[3] = 1.0f;
    }
}

} // namespace

// Maps any texel index to 0..size-1, or to -1 when border mode falls outside the texture. The size
// must be positive, since the other modes clamp to size - 1 or divide by it.
int addressTexel(int i, int size, DWORD mode)
{
    switch (mode) {
    case D3DTADDRESS_CLAMP: return std::clamp(i, 0, size - 1);
    case D3DTADDRESS_BORDER: return i < 0 || i >= size ? -1 : i;
    // The pattern repeats every two sizes, with the second half reversed. With size 4 the period
    // is 8: index 4 gives 7 - 4 = 3, and index -1 first becomes 7 and then 0, so the edge texel
    // appears twice in a row.
    case D3DTADDRESS_MIRROR: {
        int period = 2 * size;
        int m = ((i % period) + period) % period;
        return m < size ? m : period - 1 - m;
    }
    // The remainder of a negative number is negative or zero in C++, so the size is added before
    // the second remainder. With size 4, index -1 becomes (-1 + 4) % 4 = 3. Any mode not handled
    // above wraps too.
    default: return ((i % size) + size) % size;
    }
}

namespace {

void fetch(const SamplerState& s, int x, int y, float out[4])
{
    int ax = addressTexel(x, int(s.texture->width), s.addressU);
    int ay = addressTexel(y, int(s.texture->height), s.addressV);
    // Only border mode yields -1. Each texel is tested on its own, so a bilinear sample at the
    // edge blends texture and border colour. The border is packed as ARGB, alpha in the top byte.
    if (ax < 0 || ay < 0) {
        out[0] = float((s.border >> 16) & 0xFF) / 255.0f;
        out[1] = float((s.border >> 8) & 0xFF) / 255.0f;
        out[2] = float(s.border & 0xFF) / 255.0f;
        out[3] = float(s.border >> 24) / 255.0f;
        return;
    }
    texel(*s.texture, ax, ay, out);
}

} // namespace

void sample(const SamplerState& s, float u, float v, bool minifying, float out[4])
{
    // An unbound sampler returns opaque white, which leaves a colour it is multiplied with
    // unchanged.
    if (!s.texture) {
        out[0] = out[1] = out[2] = out[3] = 1.0f;
        return;
    }
    DWORD filter = minifying ? s.minFilter : s.magFilter;
    float x = u * float(s.texture->width);
    float y = v * float(s.texture->height);
    // Anisotropic filtering is served by the same four-texel blend as linear. With width 4 and u =
    // 0.5, x is 2.0 - 0.5 = 1.5, so texels 1 and 2 each weigh one half; u = 0.125 gives x = 0 and
    // texel 0 alone.
    if (filter == D3DTEXF_LINEAR || filter == D3DTEXF_ANISOTROPIC) {
        // Texel centres sit at half-integer texture-space positions.
        x -= 0.5f, y -= 0.5f;
        // Floor, not truncation, keeps the fractions in 0..1 left of the origin: -0.25 gives texel
        // -1 with fraction 0.75. The neighbours may lie outside the texture, and fetch resolves
        // each by the address mode.
        float fx0 = std::floor(x), fy0 = std::floor(y);
        int x0 = int(fx0), y0 = int(fy0);
        float fx = x - fx0, fy = y - fy0;
        float a[4], b[4], c[4], d[4];
        fetch(s, x0, y0, a);
        fetch(s, x0 + 1, y0, b);
        fetch(s, x0, y0 + 1, c);
        fetch(s, x0 + 1, y0 + 1, d);
        for (int i = 0; i < 4; ++i) {
            float top = a[i] + (b[i] - a[i]) * fx;
            float bottom = c[i] + (d[i] - c[i]) * fx;
            out[i] = top + (bottom - top) * fy;
        }
        return;
    }
    // Without the half-texel shift, floor picks the texel whose area contains the point: width 4
    // and u = 0.3 give 1.2, so texel 1.
    fetch(s, int(std::floor(x)), int(std::floor(y)), out);
}

// Final step for each pixel of triangles, lines and points. It does not check x and y, so callers
// must keep them inside the target, which they do with the bounds from scissor.
void writePixel(const RasterState& st, int x, int y, const float color[4])
{
    if (st.alphaTest) {
        // The comparison is made on 8-bit integers, not floats: alpha 0.5 becomes 128 and passes
        // GREATEREQUAL against a reference of 128. Functions not listed in the switch let the
        // pixel pass.
        int a = toByte(color[3]);
        int ref = int(st.alphaRef);
        bool pass = true;
        switch (st.alphaFunc) {
        case D3DCMP_NEVER: pass = false; break;
        case D3DCMP_LESS: pass = a < ref; break;
        case D3DCMP_EQUAL: pass = a == ref; break;
        case D3DCMP_LESSEQUAL: pass = a <= ref; break;
        case D3DCMP_GREATER: pass = a > ref; break;
        case D3DCMP_NOTEQUAL: pass = a != ref; break;
        case D3DCMP_GREATEREQUAL: pass = a >= ref; break;
        default: break;
        }
        if (!pass)
            return;
    }
    // The target is addressed as 32-bit pixels with blue in the lowest byte and red in the third,
    // whatever its format field says about alpha.
    auto* p = reinterpret_cast<uint32_t*>(st.target->row(UINT(y))) + x;
    float out[4] = {color[0], color[1], color[2], color[3]};
    if (st.blend) {
        uint32_t d = *p;
        // A target without alpha counts as fully opaque, so DESTALPHA then acts as one and
        // INVDESTALPHA as zero.
        float dst[4] = {float((d >> 16) & 0xFF) / 255.0f, float((d >> 8) & 0xFF) / 255.0f, float(d & 0xFF) / 255.0f,
                        st.target->format == D3DFMT_A8R8G8B8 ? float(d >> 24) / 255.0f : 1.0f};
        // Writes the factor for channel i into r[i]. Alpha goes through the same source and
        // destination factors as the colours, and a factor not listed counts as one.
        auto factor = [&](DWORD f, int i, float r[4]) {
            switch (f) {
            case D3DBLEND_ZERO: r[i] = 0; break;
            case D3DBLEND_ONE: r[i] = 1; break;
            case D3DBLEND_SRCCOLOR: r[i] = i < 3 ? color[i] : color[3]; break;
            case D3DBLEND_INVSRCCOLOR: r[i] = 1 - (i < 3 ? color[i] : color[3]); break;
            case D3DBLEND_SRCALPHA: r[i] = color[3]; break;
            case D3DBLEND_INVSRCALPHA: r[i] = 1 - color[3]; break;
            case D3DBLEND_DESTALPHA: r[i] = dst[3]; break;
            case D3DBLEND_INVDESTALPHA: r[i] = 1 - dst[3]; break;
            case D3DBLEND_DESTCOLOR: r[i] = dst[i]; break;
            case D3DBLEND_INVDESTCOLOR: r[i] = 1 - dst[i]; break;
            default: r[i] = 1; break;
            }
        };
        float sf[4], df[4];
        for (int i = 0; i < 4; ++i) {
            factor(st.srcBlend, i, sf);
            factor(st.destBlend, i, df);
            // With SRCALPHA and INVSRCALPHA, source red 1.0 at alpha 0.25 over red 0.5 gives 0.25
            // + 0.5 * 0.75 = 0.625, stored as 159. Sums may leave 0..1 here; toByte clamps them at
            // the end.
            float s = color[i] * sf[i], dd = dst[i] * df[i];
            switch (st.blendOp) {
            case D3DBLENDOP_SUBTRACT: out[i] = s - dd; break;
            case D3DBLENDOP_REVSUBTRACT: out[i] = dd - s; break;
            // Minimum and maximum compare the raw colours and ignore both blend factors.
            case D3DBLENDOP_MIN: out[i] = std::min(color[i], dst[i]); break;
            case D3DBLENDOP_MAX: out[i] = std::max(color[i], dst[i]); break;
            default: out[i] = s + dd; break;
            }
        }
    }
    uint32_t a = st.target->format == D3DFMT_A8R8G8B8 ? toByte(out[3]) : 0xFFu;
    *p = (a << 24) | (uint32_t(toByte(out[0])) << 16) | (uint32_t(toByte(out[1])) << 8) | toByte(out[2]);
}

namespace {

/** Colour of one pixel before alpha test and blending. */
void shade(const RasterState& st, const float attr[6], bool minifying, float out[4])
{
    // A native program replaces the whole fixed-function stage: it is handed only the texture
    // coordinates, not the interpolated diffuse colour.
    if (st.program != PixelProgram::None) {
        runProgram(st.program, st, attr[4], attr[5], minifying, out);
        return;
    }
    const float diffuse[4] = {attr[0], attr[1], attr[2], attr[3]};
    // This exit also skips the alpha operation, so with the colour operation disabled the diffuse
    // alpha goes out unchanged.
    if (!st.samplers[0].texture || st.colorOp == D3DTOP_DISABLE) {
        // A stage without a texture passes the diffuse colour on.
        std::copy(diffuse, diffuse + 4, out);
        return;
    }
    float tex[4];
    sample(st.samplers[0], attr[4], attr[5], minifying, tex);
    float factor[4] = {float((st.textureFactor >> 16) & 0xFF) / 255.0f, float((st.textureFactor >> 8) & 0xFF) / 255.0f,
                       float(st.textureFactor & 0xFF) / 255.0f, float(st.textureFactor >> 24) / 255.0f};
    // The low four bits select the source, and the flag bits above them are masked off. The lambda
    // reads tex and factor, so it is only usable after both are filled.
    auto arg = [&](DWORD a, int i) {
        switch (a & 0xF) {
        case D3DTA_TEXTURE: return tex[i];
        case D3DTA_TFACTOR: return factor[i];
        default: return diffuse[i];  // diffuse, and current at stage 0
        }
    };
    // Colour and alpha run through the same function with their own operation and arguments.
    // MODULATE of texture 0.5 and diffuse 0.8 gives 0.4; an operation not listed yields the
    // diffuse channel.
    auto op = [&](DWORD o, DWORD a1, DWORD a2, int i) {
        switch (o) {
        case D3DTOP_SELECTARG1: return arg(a1, i);
        case D3DTOP_SELECTARG2: return arg(a2, i);
        case D3DTOP_MODULATE: return arg(a1, i) * arg(a2, i);
        default: return diffuse[i];
        }
    };
    for (int i = 0; i < 3; ++i)
        out[i] = op(st.colorOp, st.colorArg1, st.colorArg2, i);
    out[3] = op(st.alphaOp, st.alphaArg1, st.alphaArg2, 3);
}

struct ScreenVertex {
    // The 64-bit type leaves room for products of two differences: 4096 pixels are 2^20 units, and
    // their product 2^40 would overflow 32 bits.
    int64_t x, y;     // 1/256 pixel
    float z;
    // Interpolated beside attr so that dividing by it recovers the true attribute at a pixel.
    float invW;
    float attr[6];    // r, g, b, a, u, v: divided by w
};

// Unless the vertex is pretransformed, w must already be known to be positive, as it is divided by
// here. The draw functions clip or reject vertices before they call this.
ScreenVertex toScreen(const RasterState& st, const ClipVertex& v, bool pretransformed)
{
    ScreenVertex s;
    float sx, sy, invW;
    if (pretransformed) {
        sx = v.x, sy = v.y, s.z = v.z;
        invW = 1.0f;  // window-space vertices interpolate linearly on the screen
    } else {
        invW = 1.0f / v.w;
        const auto& vp = st.viewport;
        // Maps -1..1 to the viewport and flips y, because clip space grows upwards and rows grow
        // downwards. With X = 0 and Width = 640, x / w = 0 lands at 320; y / w = 1 lands on the
        // top edge.
        sx = float(vp.X) + (v.x * invW + 1.0f) * 0.5f * float(vp.Width);
        sy = float(vp.Y) + (1.0f - v.y * invW) * 0.5f * float(vp.Height);
        s.z = v.z * invW;
    }
    // Snapping to integers makes the edge tests exact: two triangles that share a vertex position
    // get the same snapped point, so no gap opens along their common edge. 10.5 pixels become
    // 2688.
    s.x = int64_t(std::llround(double(sx) * kSub));
    s.y = int64_t(std::llround(double(sy) * kSub));
    s.invW = invW;
    // The order is fixed by shade, which reads entries 0 to 3 as colour and 4 and 5 as u and v.
    const float a[6] = {v.r, v.g, v.b, v.a, v.u, v.v};
    for (int i = 0; i < 6; ++i)
        s.attr[i] = a[i] * invW;
    return s;
}

/** Clips a polygon against 0 <= z <= w and w > 0, with a little slack so that vertices lying
 *  exactly on the near or far plane stay. */
std::vector<ClipVertex> clipPolygon(std::vector<ClipVertex> poly)
{
    // One pass per plane: vertices with a non-negative distance are kept, and a new vertex is
    // added wherever an edge changes sides. Order, and so winding, is preserved. Each pass can add
    // one vertex to a convex polygon, so a triangle ends with at most six; one fully outside ends
    // empty, and later passes leave it empty.
    auto clipBy = [&](auto distance) {
        std::vector<ClipVertex> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const auto& a = poly[i];
            const auto& b = poly[(i + 1) % poly.size()];
            float da = distance(a), db = distance(b);
            if (da >= 0)
                out.push_back(a);
            if ((da >= 0) != (db >= 0)) {
                // The two distances lie on different sides of zero, so the divisor cannot be zero.
                // With da = 1 and db = -3, t is 0.25, a quarter of the way from a to b.
                float t = da / (da - db);
                ClipVertex c;
                const float* pa = &a.x;
                const float* pb = &b.x;
                float* pc = &c.x;
                // Position, colour and texture coordinates are interpolated as ten consecutive
                // floats starting at x. A change to the layout of ClipVertex has to be matched
                // here and in drawLines.
                for (int k = 0; k < 10; ++k)
                    pc[k] = pa[k] + (pb[k] - pa[k]) * t;
                out.push_back(c);
            }
        }
        poly = std::move(out);
    };
    constexpr float slack = 1e-5f;
    // This bound keeps w away from zero, so the later division by w in toScreen stays finite.
    clipBy([](const ClipVertex& v) { return v.w - 1e-6f; });
    clipBy([](const ClipVertex& v) { return v.z + slack * std::fabs(v.w); });
    clipBy([](const ClipVertex& v) { return v.w - v.z + slack * std::fabs(v.w); });
    return poly;
}

struct Bounds {
    int x0, y0, x1, y1;  // pixel range, exclusive ends
};

// Intersects the viewport with the target, which is what keeps all pixel writes in range. The sums
// are 64-bit so that offset plus size cannot wrap. X = 600 and Width = 100 on a target 640 wide
// end at 640; a viewport starting beyond the target gives an empty range.
Bounds scissor(const RasterState& st)
{
    const auto& vp = st.viewport;
    return Bounds{int(vp.X), int(vp.Y), int(std::min<uint64_t>(st.target->width, uint64_t(vp.X) + vp.Width)),
                  int(std::min<uint64_t>(st.target->height, uint64_t(vp.Y) + vp.Height))};
}

// Expects edges of a triangle with positive area, which run clockwise on the screen. There a left
// edge goes upwards (dy < 0) and a flat top edge goes to the right.
bool topLeft(int64_t dx, int64_t dy) { return dy < 0 || (dy == 0 && dx > 0); }

void rasterTriangle(const RasterState& st, ScreenVertex a, ScreenVertex b, ScreenVertex c)
{
    // Twice the signed area in squared subpixel units. Zero means the points are collinear after
    // snapping; returning then also protects the division by area below.
    int64_t area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0)
        return;
    // Positive area is clockwise on the screen (y grows downwards).
    if ((st.cull == D3DCULL_CCW && area < 0) || (st.cull == D3DCULL_CW && area > 0))
        return;
    // Making the area positive lets one inside test, all weights non-negative, serve both
    // windings.
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    Bounds clip = scissor(st);
    // First pixel centre at or after a position: 2.25 pixels are 576 units, and (576 + 255) >> 8 =
    // 3, while exactly 2.0 stays 2. The upper bounds use floor plus one, an exclusive end; centres
    // exactly on an edge are left to the bias.
    auto ceilPixel = [](int64_t v) { return int((v + (1 << kSubBits) - 1) >> kSubBits); };
    int x0 = std::max(clip.x0, ceilPixel(std::min({a.x, b.x, c.x})));
    int x1 = std::min(clip.x1, int((std::max({a.x, b.x, c.x}) >> kSubBits) + 1));
    int y0 = std::max(clip.y0, ceilPixel(std::min({a.y, b.y, c.y})));
    int y1 = std::min(clip.y1, int((std::max({a.y, b.y, c.y}) >> kSubBits) + 1));
    if (x0 >= x1 || y0 >= y1)
        return;

    struct Edge {
        int64_t dx, dy, bias;
        int64_t at(int64_t px, int64_t py, const ScreenVertex& o) const { return dx * (py - o.y) - dy * (px - o.x); }
    };
    const ScreenVertex* v[3] = {&a, &b, &c};
    Edge e[3];
    // Edge i lies opposite vertex i, so its value at a pixel is that vertex's unnormalised weight.
    // Values are integers, so a bias of -1 rejects only an exact zero: a pixel centre on an edge
    // shared by two adjoining triangles is drawn by just one of them.
    for (int i = 0; i < 3; ++i) {
        const auto& p = *v[(i + 1) % 3];
        const auto& q = *v[(i + 2) % 3];
        e[i] = Edge{q.x - p.x, q.y - p.y, topLeft(q.x - p.x, q.y - p.y) ? 0 : -1};
    }
    // Texture footprint: texels per pixel, to choose between the two filters.
    bool minifying = false;
    if (const auto* t = st.samplers[0].texture) {
        // Both areas are doubled, so they compare directly. A triangle that is half of a 100 x 100
        // pixel square showing 200 x 200 texels has 10000 against 40000 and minifies. The small
        // margin keeps rounding from turning a one-to-one mapping into minification. The choice
        // holds for the whole triangle.
        double fa = double(area) / (kSub * kSub);
        double du1 = (b.attr[4] / b.invW - a.attr[4] / a.invW) * t->width, du2 = (c.attr[4] / c.invW - a.attr[4] / a.invW) * t->width;
        double dv1 = (b.attr[5] / b.invW - a.attr[5] / a.invW) * t->height, dv2 = (c.attr[5] / c.invW - a.attr[5] / a.invW) * t->height;
        double texelArea = std::fabs(du1 * dv2 - du2 * dv1);
        minifying = texelArea > fa * 1.0001;
    }
    double inv = 1.0 / double(area);
    for (int py = y0; py < y1; ++py) {
        int64_t sy = int64_t(py) << kSubBits;
        for (int px = x0; px < x1; ++px) {
            int64_t sx = int64_t(px) << kSubBits;
            int64_t w[3];
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                w[i] = e[i].at(sx, sy, *v[(i + 1) % 3]);
                if (w[i] + e[i].bias < 0) {
                    inside = false;
                    break;
                }
            }
            if (!inside)
                continue;
            float l0 = float(w[0] * inv), l1 = float(w[1] * inv), l2 = float(w[2] * inv);
            // Attributes divided by w are linear on the screen, the attributes themselves are not.
            // Halfway between u = 0 at w = 1 and u = 1 at w = 2, the stored values average to 0.25
            // and invW to 0.75, so u is 0.333, not 0.5.
            float invW = l0 * a.invW + l1 * b.invW + l2 * c.invW;
            float attr[6];
            for (int k = 0; k < 6; ++k)
                attr[k] = (l0 * a.attr[k] + l1 * b.attr[k] + l2 * c.attr[k]) / invW;
            float color[4];
            shade(st, attr, minifying, color);
            writePixel(st, px, py, color);
        }
    }
}

/** Two triangles that tile an axis-aligned rectangle with texture coordinates that follow the
 *  axes: the shape of every video tile. */
bool asFastQuad(const RasterState& st, const std::vector<ScreenVertex>& s, const std::vector<uint32_t>& idx,
                FastQuad* q)
{
    // Only the YuvRgb program has this shortcut, and q is written only when every test below has
    // passed.
    if (idx.size() != 6 || st.program != PixelProgram::YuvRgb)
        return false;
    const ScreenVertex* t[2][3] = {{&s[idx[0]], &s[idx[1]], &s[idx[2]]}, {&s[idx[3]], &s[idx[4]], &s[idx[5]]}};
    int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
    for (auto& tri : t) {
        for (auto* p : tri) {
            // With 1/w exactly 1 at each corner no perspective correction is needed, and attr
            // holds the plain texture coordinates.
            if (p->invW != 1.0f)
                return false;
            minX = std::min(minX, p->x), maxX = std::max(maxX, p->x);
            minY = std::min(minY, p->y), maxY = std::max(maxY, p->y);
        }
    }
    if (minX == maxX || minY == maxY)
        return false;
    // Every vertex a corner; the texture coordinate u follows x alone and v follows y alone.
    float u[2] = {NAN, NAN}, v[2] = {NAN, NAN};
    for (auto& tri : t) {
        for (auto* p : tri) {
            if ((p->x != minX && p->x != maxX) || (p->y != minY && p->y != maxY))
                return false;
            float& uu = u[p->x == maxX];
            float& vv = v[p->y == maxY];
            // A second vertex on the same side must carry exactly the same coordinate; otherwise
            // the texture is rotated or skewed and the general path has to draw it.
            if ((!std::isnan(uu) && uu != p->attr[4]) || (!std::isnan(vv) && vv != p->attr[5]))
                return false;
            uu = p->attr[4], vv = p->attr[5];
        }
    }
    if (std::isnan(u[0]) || std::isnan(u[1]) || std::isnan(v[0]) || std::isnan(v[1]))
        return false;
    // The two triangles must cover the rectangle: each spans it, and they share a diagonal.
    int shared = 0;
    const ScreenVertex* common[3];
    // The break lets each vertex of the first triangle match once at most, so common cannot
    // overflow. Top-left, top-right, bottom-left and top-right, bottom-right, bottom-left share
    // two opposite corners and pass; sharing two corners of one side would mean overlapping
    // triangles.
    for (auto* p : t[0]) {
        for (auto* r : t[1]) {
            if (p->x == r->x && p->y == r->y) {
                common[shared++] = p;
                break;
            }
        }
    }
    if (shared != 2 || common[0]->x == common[1]->x || common[0]->y == common[1]->y)
        return false;
    // Applies the same winding rule as rasterTriangle. If either triangle would be culled the
    // shortcut is refused, and the general path then drops just that one.
    for (auto& tri : t) {
        int64_t area = (tri[1]->x - tri[0]->x) * (tri[2]->y - tri[0]->y) - (tri[2]->x - tri[0]->x) * (tri[1]->y - tri[0]->y);
        if (area == 0 || (st.cull == D3DCULL_CCW && area < 0) || (st.cull == D3DCULL_CW && area > 0))
            return false;
    }
    *q = FastQuad{minX, maxX, minY, maxY, u[0], u[1], v[0], v[1]};
    return true;
}

} // namespace

void drawTriangles(const RasterState& st, const std::vector<ClipVertex>& vertices,
                   const std::vector<uint32_t>& indices, bool pretransformed, DrawStatistics& statistics)
{
    // Everything inside the depth range goes straight to the screen; anything else is clipped
    // triangle by triangle.
    bool inside = true;
    if (!pretransformed) {
        for (const auto& v : vertices) {
            constexpr float slack = 1e-5f;
            // Written as a negated comparison so that a NaN w also counts as outside. The whole
            // vertex array is checked, so a single vertex outside sends every triangle of the draw
            // through clipping.
            if (!(v.w > 1e-6f) || v.z < -slack * v.w || v.z > v.w * (1 + slack))
                inside = false;
        }
    }
    if (inside) {
        std::vector<ScreenVertex> screen;
        screen.reserve(vertices.size());
        for (const auto& v : vertices)
            screen.push_back(toScreen(st, v, pretransformed));
        FastQuad q;
        // drawYuvQuad can still decline the quad by returning false, and the triangles are then
        // drawn one by one.
        if (asFastQuad(st, screen, indices, &q) && drawYuvQuad(st, q)) {
            ++statistics.fastQuads;
            return;
        }
        // The bound i + 2 ignores one or two leftover indices. The counter includes triangles that
        // rasterTriangle culls or finds empty.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            rasterTriangle(st, screen[indices[i]], screen[indices[i + 1]], screen[indices[i + 2]]);
            ++statistics.generalTriangles;
        }
        return;
    }
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        auto poly = clipPolygon({vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]});
        if (poly.size() < 3)
            continue;
        std::vector<ScreenVertex> s;
        for (const auto& v : poly)
            s.push_back(toScreen(st, v, false));
        // A clipped triangle is convex, so a fan from its first vertex covers it: five vertices
        // give (0,1,2), (0,2,3) and (0,3,4). The statistics still count it as one triangle.
        for (size_t k = 1; k + 1 < s.size(); ++k)
            rasterTriangle(st, s[0], s[k], s[k + 1]);
        ++statistics.generalTriangles;
    }
}

void drawLines(const RasterState& st, const std::vector<ClipVertex>& vertices, const std::vector<uint32_t>& indices,
               bool pretransformed)
{
    Bounds clip = scissor(st);
    for (size_t i = 0; i + 1 < indices.size(); i += 2) {
        ClipVertex a = vertices[indices[i]], b = vertices[indices[i + 1]];
        if (!pretransformed) {
            // Clip the segment to 0 <= z <= w, w > 0.
            float t0 = 0, t1 = 1;
            // Narrows the visible part t0..t1 of the segment against one plane and returns false
            // when both ends are outside. With da = -1 and db = 3 the segment enters at t = 0.25.
            // max and min keep the tightest limit over all planes.
            auto limit = [&](float da, float db) {
                if (da < 0 && db < 0)
                    return false;
                if (da < 0)
                    t0 = std::max(t0, da / (da - db));
                else if (db < 0)
                    t1 = std::min(t1, da / (da - db));
                return true;
            };
            constexpr float slack = 1e-5f;
            if (!limit(a.w - 1e-6f, b.w - 1e-6f) || !limit(a.z + slack * a.w, b.z + slack * b.w) ||
                !limit(a.w - a.z + slack * a.w, b.w - b.z + slack * b.w) || t0 >= t1)
                continue;
            auto lerp = [](const ClipVertex& p, const ClipVertex& q, float t) {
                ClipVertex r;
                const float* pp = &p.x;
                const float* qq = &q.x;
                float* rr = &r.x;
                for (int k = 0; k < 10; ++k)
                    rr[k] = pp[k] + (qq[k] - pp[k]) * t;
                return r;
            };
            // Both ends are computed from the original a and b before either is replaced, since t0
            // and t1 refer to the unclipped segment.
            ClipVertex na = lerp(a, b, t0), nb = lerp(a, b, t1);
            a = na, b = nb;
        }
        ScreenVertex sa = toScreen(st, a, pretransformed), sb = toScreen(st, b, pretransformed);
        double ax = double(sa.x) / kSub, ay = double(sa.y) / kSub, bx = double(sb.x) / kSub, by = double(sb.y) / kSub;
        double dx = bx - ax, dy = by - ay;
        // Stepping along the longer axis gives one pixel per step without holes. A segment whose
        // ends snap to the same point has zero length and draws nothing.
        bool xMajor = std::fabs(dx) >= std::fabs(dy);
        double len = xMajor ? dx : dy;
        if (len == 0)
            continue;
        // One pixel per column (or row) whose centre the line passes, start included, end left
        // out, so that joined segments do not draw their shared pixel twice.
        double from = xMajor ? ax : ay, to = xMajor ? bx : by;
        int first, last;
        // From 2.0 to 5.0 this covers 2, 3, 4; from 5.0 to 2.0 it covers 3, 4, 5, so the start is
        // kept and the end dropped either way. The loop always counts upwards, and t still runs
        // from the start because len carries the sign.
        if (len > 0)
            first = int(std::ceil(from)), last = int(std::ceil(to)) - 1;
        else
            first = int(std::floor(to)) + 1, last = int(std::floor(from));
        for (int m = first; m <= last; ++m) {
            double t = (double(m) - from) / len;
            double other = xMajor ? ay + dy * t : ax + dx * t;
            // Floor of the value plus one half rounds ties the same way for positive and negative
            // positions: 2.5 gives 3 and -0.5 gives 0.
            int n = int(std::floor(other + 0.5));
            int px = xMajor ? m : n, py = xMajor ? n : m;
            if (px < clip.x0 || px >= clip.x1 || py < clip.y0 || py >= clip.y1)
                continue;
            // The same perspective correction as in rasterTriangle, here with t as the single
            // weight.
            float invW = float(sa.invW + (sb.invW - sa.invW) * t);
            float attr[6];
            for (int k = 0; k < 6; ++k)
                attr[k] = float(sa.attr[k] + (sb.attr[k] - sa.attr[k]) * t) / invW;
            float color[4];
            // Lines have no texture footprint, so they pass false and sample with the
            // magnification filter, as points do.
            shade(st, attr, false, color);
            writePixel(st, px, py, color);
        }
    }
}

void drawPoints(const RasterState& st, const std::vector<ClipVertex>& vertices, const std::vector<uint32_t>& indices,
                bool pretransformed)
{
    Bounds clip = scissor(st);
    for (uint32_t i : indices) {
        const auto& v = vertices[i];
        // A point cannot be cut, so one outside the depth range is dropped whole, using the same
        // limits as drawTriangles.
        if (!pretransformed && (!(v.w > 1e-6f) || v.z < -1e-5f * v.w || v.z > v.w * (1 + 1e-5f)))
            continue;
        ScreenVertex s = toScreen(st, v, pretransformed);
        // Adding half a pixel before the shift rounds to the nearest centre: 2.5 pixels are 640
        // units, and (640 + 128) >> 8 = 3, while 2.25 gives 2. Each point covers a single pixel.
        int px = int((s.x + (1 << (kSubBits - 1))) >> kSubBits);
        int py = int((s.y + (1 << (kSubBits - 1))) >> kSubBits);
        if (px < clip.x0 || px >= clip.x1 || py < clip.y0 || py >= clip.y1)
            continue;
        float attr[6];
        for (int k = 0; k < 6; ++k)
            attr[k] = s.attr[k] / s.invW;
        float color[4];
        shade(st, attr, false, color);
        writePixel(st, px, py, color);
    }
}

} // namespace wq::d3d9::detail
