// Fonts, sprites and drawing contexts: the parts that draw with the toolkit's font rasteriser.

#include "platform/d3d9/Objects.h"
#include "platform/d3d9/RefPtr.h"

#include <QFont>
#include <QHash>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

namespace wq::d3d9::detail {

// ---------------------------------------------------------------------------------------------
// Drawing contexts

struct SurfaceImpl::Dc {
    QImage image;
};

void SurfaceImpl::DcDeleter::operator()(Dc* dc) const { delete dc; }

namespace {
std::mutex g_dcMutex;
std::set<const void*> g_dcs;
} // namespace

SurfaceImpl::~SurfaceImpl()
{
    if (m_dc) {
        std::lock_guard lock(g_dcMutex);
        g_dcs.erase(m_dc.get());
    }
}

HRESULT SurfaceImpl::GetDC(HDC* dc)
{
    HRESULT fault;
    if (faultInjected("GetDC", &fault))
        return fault;
    if (!dc || busy() || !m_lockable || !isRgb32(m_store->format))
        return D3DERR_INVALIDCALL;
    m_dc.reset(new Dc);
    m_dc->image = QImage(m_store->data.get(), int(m_store->width), int(m_store->height), m_store->pitch,
                         m_store->format == D3DFMT_A8R8G8B8 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    {
        std::lock_guard lock(g_dcMutex);
        g_dcs.insert(m_dc.get());
    }
    *dc = reinterpret_cast<HDC>(m_dc.get());
    return D3D_OK;
}

HRESULT SurfaceImpl::ReleaseDC(HDC dc)
{
    if (!m_dc || reinterpret_cast<Dc*>(dc) != m_dc.get())
        return D3DERR_INVALIDCALL;
    {
        std::lock_guard lock(g_dcMutex);
        g_dcs.erase(m_dc.get());
    }
    m_dc.reset();
    return D3D_OK;
}

// ---------------------------------------------------------------------------------------------
// Sprites

namespace {

/** One row of a text's coverage (its alpha) blended in `rgb` over `dst`, the coverage weighed by
 *  `alpha`: rounded to nearest in 1/65025ths, pixels without coverage left as they are. Written
 *  without branches so that the whole row is vectorised. */
__attribute__((target_clones("avx2", "default")))
void blendCoverageRow(const uint32_t* __restrict src, uint32_t* __restrict dst, int n, uint32_t alpha,
                      const uint32_t rgb[3], uint32_t keep)
{
    const uint32_t r = rgb[0], g = rgb[1], b = rgb[2];
    if (alpha == 255) {
        // Opaque colours, the usual case: a = coverage * 255, so each channel is
        // (255 t + 32512) / 65025 with t = colour * coverage + old * (255 - coverage), which is
        // (t + 127) / 255 exactly; that division is done with shifts.
        auto div255 = [](uint32_t t) { return (t + 1 + (t >> 8)) >> 8; };
        for (int x = 0; x < n; ++x) {
            const uint32_t c = src[x] >> 24, d = dst[x], inv = 255u - c;
            const uint32_t out = (d & 0xFF000000u) | keep | div255(r * c + ((d >> 16) & 0xFF) * inv + 127u) << 16 |
                                 div255(g * c + ((d >> 8) & 0xFF) * inv + 127u) << 8 |
                                 div255(b * c + (d & 0xFF) * inv + 127u);
            dst[x] = c ? out : d;
        }
        return;
    }
    for (int x = 0; x < n; ++x) {
        const uint32_t a = (src[x] >> 24) * alpha, d = dst[x], inv = 65025u - a;
        const uint32_t out = (d & 0xFF000000u) | keep | ((r * a + ((d >> 16) & 0xFF) * inv + 32512u) / 65025u) << 16 |
                             ((g * a + ((d >> 8) & 0xFF) * inv + 32512u) / 65025u) << 8 |
                             ((b * a + (d & 0xFF) * inv + 32512u) / 65025u);
        dst[x] = a ? out : d;
    }
}

struct SpriteVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};

class SpriteImpl final : public ID3DXSprite, public RefCount {
public:
    explicit SpriteImpl(IDirect3DDevice9* device) : m_device(RefPtr<IDirect3DDevice9>::share(device))
    {
        D3DXMatrixIdentity(&m_transform);
    }
    WQ_D3D9_COUNTED

    HRESULT Begin(DWORD flags) override
    {
        if (m_begun)
            return D3DERR_INVALIDCALL;
        m_flags = flags;
        m_begun = true;
        return D3D_OK;
    }

    HRESULT End() override
    {
        if (!m_begun)
            return D3DERR_INVALIDCALL;
        m_begun = false;
        return D3D_OK;
    }

    HRESULT Flush() override { return m_begun ? D3D_OK : D3DERR_INVALIDCALL; }

    HRESULT SetTransform(const D3DXMATRIX* transform) override
    {
        if (!transform)
            return D3DERR_INVALIDCALL;
        m_transform = *transform;
        return D3D_OK;
    }

    HRESULT GetTransform(D3DXMATRIX* transform) override
    {
        if (!transform)
            return D3DERR_INVALIDCALL;
        *transform = m_transform;
        return D3D_OK;
    }

    HRESULT Draw(IDirect3DTexture9* texture, const RECT* sourceRect, const D3DXVECTOR3* center,
                 const D3DXVECTOR3* position, D3DCOLOR color) override
    {
        if (!m_begun || !texture)
            return D3DERR_INVALIDCALL;
        D3DSURFACE_DESC desc;
        if (FAILED(texture->GetLevelDesc(0, &desc)))
            return D3DERR_INVALIDCALL;
        RECT r = sourceRect ? *sourceRect : RECT{0, 0, LONG(desc.Width), LONG(desc.Height)};
        D3DXVECTOR3 c = center ? *center : D3DXVECTOR3{0, 0, 0};
        D3DXVECTOR3 p = position ? *position : D3DXVECTOR3{0, 0, 0};
        float w = float(r.right - r.left), h = float(r.bottom - r.top);
        SpriteVertex v[4];
        const float corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
        for (int i = 0; i < 4; ++i) {
            float x = corners[i][0] - c.x + p.x, y = corners[i][1] - c.y + p.y;
            float tx = x * m_transform._11 + y * m_transform._21 + m_transform._41;
            float ty = x * m_transform._12 + y * m_transform._22 + m_transform._42;
            // Pixel centres are at integer positions: the quad's edges sit half a pixel before them.
            v[i] = SpriteVertex{tx - 0.5f, ty - 0.5f, 0.0f, 1.0f, color,
                                (float(r.left) + corners[i][0]) / float(desc.Width),
                                (float(r.top) + corners[i][1]) / float(desc.Height)};
        }
        return drawQuad(texture, v);
    }

    HRESULT OnLostDevice() override { return D3D_OK; }
    HRESULT OnResetDevice() override { return D3D_OK; }

    HRESULT GetDevice(IDirect3DDevice9** device) override
    {
        if (!device)
            return D3DERR_INVALIDCALL;
        *device = RefPtr<IDirect3DDevice9>(m_device).detach();
        return D3D_OK;
    }

private:
    /** Draws with the states a sprite needs and puts the device's own back afterwards. */
    HRESULT drawQuad(IDirect3DTexture9* texture, const SpriteVertex* v)
    {
        IDirect3DDevice9* d = m_device.get();
        struct RS { D3DRENDERSTATETYPE s; DWORD v; };
        bool blend = (m_flags & D3DXSPRITE_ALPHABLEND) != 0;
        const RS states[] = {{D3DRS_ALPHABLENDENABLE, DWORD(blend)}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                             {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}, {D3DRS_BLENDOP, D3DBLENDOP_ADD},
                             {D3DRS_CULLMODE, D3DCULL_NONE}, {D3DRS_ALPHATESTENABLE, FALSE}};
        DWORD saved[std::size(states)];
        for (size_t i = 0; i < std::size(states); ++i) {
            d->GetRenderState(states[i].s, &saved[i]);
            d->SetRenderState(states[i].s, states[i].v);
        }
        const std::pair<D3DSAMPLERSTATETYPE, DWORD> samplers[] = {{D3DSAMP_MAGFILTER, D3DTEXF_LINEAR},
                                                                   {D3DSAMP_MINFILTER, D3DTEXF_LINEAR},
                                                                   {D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP},
                                                                   {D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP}};
        DWORD savedSamplers[4];
        for (int i = 0; i < 4; ++i) {
            d->GetSamplerState(0, samplers[i].first, &savedSamplers[i]);
            d->SetSamplerState(0, samplers[i].first, samplers[i].second);
        }
        const std::pair<D3DTEXTURESTAGESTATETYPE, DWORD> stage[] = {
            {D3DTSS_COLOROP, D3DTOP_MODULATE}, {D3DTSS_COLORARG1, D3DTA_TEXTURE}, {D3DTSS_COLORARG2, D3DTA_DIFFUSE},
            {D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE}};
        DWORD savedStage[6];
        for (int i = 0; i < 6; ++i) {
            d->GetTextureStageState(0, stage[i].first, &savedStage[i]);
            d->SetTextureStageState(0, stage[i].first, stage[i].second);
        }
        RefPtr<IDirect3DBaseTexture9> oldTexture;
        RefPtr<IDirect3DPixelShader9> oldShader;
        RefPtr<IDirect3DVertexDeclaration9> oldDeclaration;
        DWORD oldFvf = 0;
        d->GetTexture(0, oldTexture.put());
        d->GetPixelShader(oldShader.put());
        d->GetVertexDeclaration(oldDeclaration.put());
        d->GetFVF(&oldFvf);

        d->SetTexture(0, texture);
        d->SetPixelShader(nullptr);
        d->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        HRESULT hr = d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(SpriteVertex));

        d->SetTexture(0, oldTexture.get());
        d->SetPixelShader(oldShader.get());
        if (oldDeclaration)
            d->SetVertexDeclaration(oldDeclaration.get());
        else
            d->SetFVF(oldFvf);
        for (int i = 0; i < 6; ++i)
            d->SetTextureStageState(0, stage[i].first, savedStage[i]);
        for (int i = 0; i < 4; ++i)
            d->SetSamplerState(0, samplers[i].first, savedSamplers[i]);
        for (size_t i = 0; i < std::size(states); ++i)
            d->SetRenderState(states[i].s, saved[i]);
        return hr;
    }

    RefPtr<IDirect3DDevice9> m_device;
    D3DXMATRIX m_transform;
    DWORD m_flags = 0;
    bool m_begun = false;
};

// ---------------------------------------------------------------------------------------------
// Fonts

class FontImpl final : public ID3DXFont, public RefCount {
public:
    FontImpl(IDirect3DDevice9* device, QFont font)
        : m_device(RefPtr<IDirect3DDevice9>::share(device)), m_font(std::move(font))
    {
    }
    WQ_D3D9_COUNTED

    INT DrawTextW(ID3DXSprite* sprite, const char16_t* text, INT count, RECT* rect, DWORD format,
                  D3DCOLOR color) override
    {
        if (!text || !rect)
            return 0;
        QString s = count < 0 ? QString::fromUtf16(text) : QString::fromUtf16(text, count);
        int flags = 0;
        flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
        // Unlike the window layer's DrawText, a device font places a block of several lines by
        // the vertical flags too: the tiles' time stamp and messages sit at the bottom this way.
        flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            flags |= Qt::TextWordWrap;
        if (format & DT_EXPANDTABS)
            flags |= Qt::TextExpandTabs;
        if (format & DT_SINGLELINE)
            s.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));

        int w = std::max<int>(1, rect->right - rect->left), h = std::max<int>(1, rect->bottom - rect->top);
        std::lock_guard lock(m_cacheLock);
        const Rendered& laid = rendered(s, flags, w, h, (format & DT_NOCLIP) != 0);
        const QRect& bounds = laid.bounds;
        if (format & DT_CALCRECT) {
            rect->right = rect->left + bounds.width();
            rect->bottom = rect->top + bounds.height();
            return bounds.height();
        }
        if (laid.glyphs.isNull())
            return bounds.height();
        const QRect& area = laid.area;
        const QImage& glyphs = laid.glyphs;
        int ox = rect->left + area.left(), oy = rect->top + area.top();
        if (sprite) {
            D3DXMATRIX t;
            sprite->GetTransform(&t);
            ox += int(std::lround(t._41));
            oy += int(std::lround(t._42));
        }
        blend(glyphs, ox, oy, color);
        return bounds.height();
    }

    HRESULT OnLostDevice() override { return D3D_OK; }
    HRESULT OnResetDevice() override { return D3D_OK; }

    HRESULT GetDevice(IDirect3DDevice9** device) override
    {
        if (!device)
            return D3DERR_INVALIDCALL;
        *device = RefPtr<IDirect3DDevice9>(m_device).detach();
        return D3D_OK;
    }

private:
    /** What one text looks like in a rectangle: its bounds, and its coverage drawn white on
     *  transparent over the text's own area (null when nothing is inked). */
    struct Rendered {
        QRect bounds;
        QRect area;
        QImage glyphs;
        uint64_t lastUse = 0;
    };
    struct Key {
        QString text;
        int flags = 0;
        int width = 0;
        int height = 0;
        bool noClip = false;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            return qHash(k.text) ^ (size_t(k.flags) * 0x9E3779B1u) ^ (size_t(k.width) << 20) ^ (size_t(k.height) << 40) ^
                   size_t(k.noClip);
        }
    };
    /** Texts that stay the same from frame to frame (names, captions, the time within its second)
     *  are laid out and rasterised once; only their blending is paid per draw. The cache is
     *  bounded by its pictures' bytes too: every tile's renderer has fonts of its own, and a tile's
     *  time stamp is a new text each second, so a count alone let each font keep a few MB of
     *  stamps long gone (the resident size of a wall grew by that for minutes after each start). */
    static constexpr size_t kCachedTexts = 256;
    static constexpr size_t kCachedTextBytes = 96 * 1024;

    const Rendered& rendered(const QString& s, int flags, int w, int h, bool noClip)
    {
        Key key{s, flags, w, h, noClip};
        ++m_uses;
        if (auto it = m_cache.find(key); it != m_cache.end()) {
            it->second.lastUse = m_uses;
            return it->second;
        }
        if (!m_cache.empty() && (m_cache.size() >= kCachedTexts || m_cacheBytes >= kCachedTextBytes)) {
            // Drop the half used longest ago.
            std::vector<uint64_t> uses;
            uses.reserve(m_cache.size());
            for (const auto& entry : m_cache)
                uses.push_back(entry.second.lastUse);
            std::nth_element(uses.begin(), uses.begin() + ptrdiff_t(uses.size() / 2), uses.end());
            const uint64_t median = uses[uses.size() / 2];
            std::erase_if(m_cache, [median](const auto& entry) { return entry.second.lastUse <= median; });
            m_cacheBytes = 0;
            for (const auto& entry : m_cache)
                m_cacheBytes += size_t(entry.second.glyphs.sizeInBytes());
        }
        Rendered r;
        r.lastUse = m_uses;
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&probe);
            painter.setFont(m_font);
            r.bounds = painter.boundingRect(QRect(0, 0, w, h), flags, s);
        }
        // Only the text's own bounds (and a margin for anti-aliased edges) are painted and
        // blended: a caption in a large rectangle costs its few glyphs, not the whole rectangle.
        const QRect inked = r.bounds.adjusted(-2, -2, 2, 2);
        r.area = noClip ? inked : inked.intersected(QRect(0, 0, w, h));
        if (!r.area.isEmpty() && !s.trimmed().isEmpty()) {
            r.glyphs = QImage(r.area.size(), QImage::Format_ARGB32_Premultiplied);
            r.glyphs.fill(Qt::transparent);
            QPainter painter(&r.glyphs);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setFont(m_font);
            painter.setPen(Qt::white);
            painter.translate(-r.area.topLeft());
            painter.drawText(QRect(0, 0, w, h), flags, s);
        }
        m_cacheBytes += size_t(r.glyphs.sizeInBytes());
        return m_cache.emplace(std::move(key), std::move(r)).first->second;
    }

    void blend(const QImage& glyphs, int ox, int oy, D3DCOLOR color)
    {
        RefPtr<IDirect3DSurface9> target;
        if (FAILED(m_device->GetRenderTarget(0, target.put())))
            return;
        D3DVIEWPORT9 vp;
        m_device->GetViewport(&vp);
        auto store = storeOf(asSurface(target.get()));
        target.reset();
        // Coverage times the colour's alpha in 1/65025ths: integer blending, rounded to nearest,
        // so a tile's few texts per picture cost a multiply-add per channel, not a float call.
        const uint32_t alpha = color >> 24;
        const uint32_t rgb[3] = {(color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF};
        const uint32_t keep = store->format == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0u;
        int x0 = std::max<int>(ox, int(vp.X)), y0 = std::max<int>(oy, int(vp.Y));
        int x1 = std::min<int>(ox + glyphs.width(), int(std::min<uint64_t>(store->width, uint64_t(vp.X) + vp.Width)));
        int y1 = std::min<int>(oy + glyphs.height(), int(std::min<uint64_t>(store->height, uint64_t(vp.Y) + vp.Height)));
        if (alpha == 0)
            return;
        for (int y = y0; y < y1; ++y) {
            const auto* src = reinterpret_cast<const uint32_t*>(glyphs.constScanLine(y - oy));
            auto* dst = reinterpret_cast<uint32_t*>(store->row(UINT(y)));
            if (x0 < x1)
                blendCoverageRow(src + (x0 - ox), dst + x0, x1 - x0, alpha, rgb, keep);
        }
    }

    RefPtr<IDirect3DDevice9> m_device;
    QFont m_font;
    std::mutex m_cacheLock; //< a draw holds it while it uses an entry
    std::unordered_map<Key, Rendered, KeyHash> m_cache; //< guarded by m_cacheLock
    size_t m_cacheBytes = 0; //< of the cached pictures, guarded by m_cacheLock
    uint64_t m_uses = 0;
};

} // namespace
} // namespace wq::d3d9::detail

using namespace wq::d3d9::detail;

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite)
{
    HRESULT fault;
    if (faultInjected("D3DXCreateSprite", &fault))
        return fault;
    if (!device || !sprite)
        return D3DERR_INVALIDCALL;
    *sprite = new SpriteImpl(device);
    return D3D_OK;
}

HRESULT D3DXCreateFontW(IDirect3DDevice9* device, INT height, UINT width, UINT weight, UINT, BOOL italic, DWORD,
                        DWORD, DWORD, DWORD, const char16_t* faceName, ID3DXFont** font)
{
    HRESULT fault;
    if (faultInjected("D3DXCreateFontW", &fault))
        return fault;
    if (!device || !font || height == 0)
        return D3DERR_INVALIDCALL;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return D3DERR_NOTAVAILABLE;
    QFont f;
    if (faceName && *faceName)
        f.setFamily(QString::fromUtf16(faceName));
    f.setPixelSize(std::abs(height));
    f.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    f.setItalic(italic != 0);
    if (width > 0)
        f.setStretch(std::clamp(int(width * 200 / std::abs(height)), 1, 4000));
    *font = new FontImpl(device, f);
    return D3D_OK;
}

namespace wq::d3d9 {
QImage* imageOfDC(HDC dc)
{
    std::lock_guard lock(detail::g_dcMutex);
    auto* p = reinterpret_cast<detail::SurfaceImpl::Dc*>(dc);
    return detail::g_dcs.count(p) ? &p->image : nullptr;
}
} // namespace wq::d3d9
