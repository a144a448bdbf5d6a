// The shared renderer's drawing objects and its per-window drawing step: the pictures through
// the window's overlay video renderer, then the polylines, the arrow, the texts and the icons
// drawn straight with the device.

#include "sdrv/renderer/VideoRenderDx9Imp.h"

#include "sdrv/renderer/DeviceResources.h"
#include "sdrv/renderer/OverlayVideoRenderer.h"
#include "sdrv/renderer/RenderFrame.h"
#include "sdrv/renderer/RendererIcons.h"
#include "sdrv/renderer/RendererLog.h"

#include "graphics/core/include/gfxD3D9RenderWindow.h"
#include "graphics/core/include/gfxD3D9Renderer.h"
#include "graphics/core/include/gfxD3D9Texture.h"
#include "graphics/core/include/gfxException.h"
#include "graphics/core/include/gfxMaterial.h"
#include "graphics/core/include/gfxOverlayElementPanel.h"
#include "platform/codec/VideoData.h"
#include "platform/d3d9/D3D9Host.h"
#include "xutil/logging.h"

#include <algorithm>
#include <cmath>

namespace wq {

namespace {
const char* const kDrawSource = "sdrv/renderer/VideoRenderDx9Imp";

void logDrawError(const char* text, int line) { LogRendererError(text, kDrawSource, line); }

// The three pixel programs, each with its entry named as the program. "yuv_rgb" takes Y, U and V
// from three one-channel textures (BT.601 limited range); the packed 4:2:2 ones are kept by name.
const char* const kYuvRgb = R"(sampler2D tex0; sampler2D tex1; sampler2D tex2;
float4 yuv_rgb(float2 uv : TEXCOORD0) : COLOR
{
    float y = tex2D(tex0, uv).r - 0.0625;
    float u = tex2D(tex1, uv).g - 0.5;
    float v = tex2D(tex2, uv).b - 0.5;
    return float4(1.164 * y + 1.596 * v, 1.164 * y - 0.391 * u - 0.813 * v, 1.164 * y + 2.018 * u, 1.0);
}
)";
const char* const kYuy2Rgb = R"(sampler2D tex0; sampler2D tex1; sampler2D tex2;
float4 yuy2_rgb(float2 uv : TEXCOORD0) : COLOR
{
    float y = tex2D(tex0, uv).r;
    float u = tex2D(tex1, uv).b - 0.5;
    float v = tex2D(tex1, uv).a - 0.5;
    return float4(y + 1.402 * v, y - 0.344136 * u - 0.714136 * v, y + 1.773 * u, 1.0);
}
)";
// The same arithmetic as "yuy2_rgb" with other channels: luma from alpha, U from blue, V from red.
const char* const kUyvyRgb = R"(sampler2D tex0; sampler2D tex1; sampler2D tex2;
float4 uyvy_rgb(float2 uv : TEXCOORD0) : COLOR
{
    float y = tex2D(tex0, uv).a;
    float u = tex2D(tex1, uv).b - 0.5;
    float v = tex2D(tex1, uv).r - 0.5;
    return float4(y + 1.402 * v, y - 0.344136 * u - 0.714136 * v, y + 1.773 * u, 1.0);
}
)";

// Must match the layout of RenderVertex: three floats, then a 32-bit colour. The positions are
// untransformed, so the world, view and projection matrices apply to all vertices drawn with it.
constexpr DWORD kVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// False when the client rectangle cannot be read or the window is minimised. The size is not
// judged here; renderWindow tests the frame's own rectangle for that.
bool windowVisible(HWND window)
{
    RECT client{};
    auto host = d3d9::windowHost();
    return host->getClientRect(window, &client) && !host->isIconic(window);
}

bool rectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
} // namespace

// The steps don't depend on each other's success: a sprite or font that fails is logged and the
// rest is still made. The drawing methods therefore test these pointers before using them.
void VideoRenderDx9Imp::createDeviceResources()
{
    DeviceResources& r = *m_resources;
    if (!r.device)
        return;
    applyDeviceState();
    if (FAILED(D3DXCreateSprite(r.device, r.sprite.put())))
        logDrawError("[VideoRenderDx9Imp] failed to create sprite", __LINE__);
    struct FontSpec {
        d3d9::RefPtr<ID3DXFont>* font;
        int height;
        unsigned weight;
        const char* failure;
    };
    const FontSpec fonts[] = {
        {&r.miniT, 16, FW_NORMAL, "[VideoRenderDx9Imp] failed to font miniT"},
        {&r.miniB, 20, FW_NORMAL, "[VideoRenderDx9Imp] failed to font miniB"},
        {&r.thin, 24, FW_NORMAL, "[VideoRenderDx9Imp] failed to font thin"},
        {&r.bold, 28, FW_BOLD, "[VideoRenderDx9Imp] failed to font bold"},
    };
    // One copy serves all four fonts, so a setFontFace from another thread in the middle of the
    // loop cannot mix two faces.
    const std::u16string face = fontFace();
    for (const FontSpec& spec : fonts)
        if (FAILED(D3DXCreateFontW(r.device, spec.height, 0, spec.weight, 0, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                                   DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str(), spec.font->put())))
            logDrawError(spec.failure, __LINE__);
    createShaders();
    createIcons();
}

// Runs at creation and again for each frame drawn, because drawing changes what it sets:
// drawArrow, for one, returns with its own world matrix still on the device.
void VideoRenderDx9Imp::applyDeviceState()
{
    IDirect3DDevice9* device = m_resources->device;
    if (!device)
        return;
    device->SetTransform(D3DTS_WORLD, &m_resources->identity);
    device->SetTransform(D3DTS_VIEW, &m_resources->identity);
    // The alpha test passes every pixel, so transparency comes from blending alone: an alpha of
    // 0x30 lets 48/255, about 19%, of the colour through. Culling is off because fills and the
    // arrow head may wind either way.
    const std::pair<D3DRENDERSTATETYPE, DWORD> states[] = {
        {D3DRS_LIGHTING, FALSE},
        {D3DRS_ALPHATESTENABLE, TRUE},
        {D3DRS_ALPHAREF, 0},
        {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
        {D3DRS_ALPHABLENDENABLE, TRUE},
        {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
        {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
        {D3DRS_BLENDOP, D3DBLENDOP_ADD},
        {D3DRS_CULLMODE, D3DCULL_NONE},
    };
    for (const auto& [state, value] : states)
        device->SetRenderState(state, value);
    // A picture's edge pixels blend with their own neighbours, not with the opposite edge.
    for (DWORD sampler = 0; sampler < 3; ++sampler) {
        device->SetSamplerState(sampler, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device->SetSamplerState(sampler, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    }
}

void VideoRenderDx9Imp::createShaders()
{
    graphics::GpuProgramManager* programs = m_core->getGpuProgramManager();
    const std::pair<const char*, const char*> sources[] = {
        {"yuy2_rgb", kYuy2Rgb}, {"uyvy_rgb", kUyvyRgb}, {"yuv_rgb", kYuvRgb}};
    for (const auto& [name, text] : sources) {
        if (programs->getByName(name))
            continue; // the engine keeps programs across a device reset
        // A program that fails to load does not stop the others, and the exception goes no further
        // than this loop.
        try {
            programs->loadFromMemory(name, text);
        } catch (const graphics::Exception& e) {
            (void)e.getFullDescription();
        }
    }
}

// Icons are registered under the names by which drawTextsAndIcons looks them up, so a name changed
// on one side must change on the other. One that fails to load is passed over.
void VideoRenderDx9Imp::createIcons()
{
    graphics::TextureManager* textures = m_core->getTextureManager();
    for (const RendererIcon& icon : RendererIcons()) {
        if (textures->getByName(icon.name))
            continue;
        try {
            textures->loadFromMemory(icon.name, icon.png.data(), unsigned(icon.png.size()), 1);
        } catch (const graphics::Exception& e) {
            (void)e.getFullDescription();
        }
    }
}

namespace {

/** Whether the frame's one picture covers the whole of the window's viewport. */
bool coversWindow(const RenderFrame& frame, graphics::RenderWindow& window)
{
    // Several pictures count as not covering, even if together they tile the window; the caller
    // then clears first.
    if (frame.videos.size() != 1 || !frame.videos.begin()->second.picture)
        return false;
    graphics::Viewport* viewport = window.getViewport(0);
    if (!viewport)
        return false;
    const RECT& d = frame.videos.begin()->second.destination;
    // With a 640 by 480 viewport, a destination of (0, 0, 640, 480) covers it; one ending at 639
    // leaves a column unpainted, so the answer is false.
    return d.left <= 0 && d.top <= 0 && d.right >= LONG(viewport->getPixelWidth()) &&
           d.bottom >= LONG(viewport->getPixelHeight());
}

} // namespace

void VideoRenderDx9Imp::renderWindow(HWND window, RenderFrame& frame)
{
    auto* renderWindow = static_cast<graphics::D3D9RenderWindow*>(m_core->getRenderWindow(window));
    if (!renderWindow)
        return;
    // Done before the test of `fresh`, so that the render window follows a move or resize even
    // when the frame has been drawn already.
    renderWindow->windowMovedOrResized();
    renderWindow->update(false);
    if (!frame.fresh)
        return;
    // Cleared before the visibility test: a frame that arrives while the window is minimised is
    // used up undrawn, and is not drawn later when the window is restored.
    frame.fresh = false;
    if (windowVisible(window) && !rectEmpty(frame.clientRect) && renderWindow->isActive()) {
        auto* renderSystem = m_renderSystem.load();
        IDirect3DDevice9* device = m_resources->device;
        // Setting the target also resets the device's viewport to the full size of that surface.
        // It has to precede the clear, which would otherwise hit the target set before.
        device->SetRenderTarget(0, renderWindow->getRenderSurface());
        // One opaque picture over the whole window paints every pixel itself: clearing first
        // would write each of a wall's tiles twice per picture. A picture that could not be put
        // on its panel paints nothing: the window is cleared then, or the frame before it would
        // stay under the new overlays. (Putting pictures on panels only fills textures; the
        // drawing follows.)
        const bool placed = drawVideos(window, frame);
        if (!placed || !coversWindow(frame, *renderWindow))
            renderSystem->_clearFrameBuffer(D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        applyDeviceState();
        renderSystem->_beginFrame();
        renderWindow->_updateRenderQueue();
        // The lines and the arrow are coloured by their vertices alone. A pixel program or texture
        // left bound by the video panels would be applied to them as well.
        renderSystem->unbindGpuProgram();
        for (unsigned unit = 0; unit < 3; ++unit)
            renderSystem->unbindTexture(unit);
        D3DVIEWPORT9 viewport{};
        device->GetViewport(&viewport);
        D3DXMATRIX projection;
        // Puts the origin at the viewport's centre with y upwards, one unit per pixel. In 640 by
        // 480 the window's top left pixel position (0, 0) becomes (-320, 240), which is why the
        // drawing methods subtract half the size and flip y.
        D3DXMatrixOrthoLH(&projection, float(viewport.Width), float(viewport.Height), -1.0f, 1.0f);
        device->SetTransform(D3DTS_PROJECTION, &projection);
        device->SetTransform(D3DTS_VIEW, &m_resources->identity);
        device->SetTransform(D3DTS_WORLD, &m_resources->identity);
        // The order is also the stacking: arrow over polylines, texts and icons on top. Polylines
        // must come before the arrow, whose world matrix would turn and shift them.
        drawPolylines(frame);
        drawArrow(frame);
        drawTextsAndIcons(frame);
        renderSystem->_endFrame();
    }
    frame.videos.clear(); // pictures go back to the decoder as soon as they were drawn
}

// The n-th picture in key order goes to the n-th panel. Panels are added as needed and used again
// by later frames; a failure affects only its own panel, and the remaining pictures are still
// placed.
bool VideoRenderDx9Imp::drawVideos(HWND window, RenderFrame& frame)
{
    auto it = m_overlayRenderers.find(window);
    // Without an overlay renderer there is nothing to place, which does not count as a failure.
    if (it == m_overlayRenderers.end())
        return true;
    OverlayVideoRenderer& overlay = *it->second;
    graphics::RenderWindow* renderWindow = m_core->getRenderWindow(window);
    unsigned i = 0;
    bool placed = true;
    for (auto& [key, item] : frame.videos) {
        bool put = true;
        try {
            if (overlay.panelCount() <= i)
                overlay.addPanel();
            if (item.picture) {
                graphics::Viewport* viewport = renderWindow->getViewport(0);
                const float W = float(viewport->getPixelWidth());
                const float H = float(viewport->getPixelHeight());
                // The panel's place is given as fractions of the viewport. For a viewport 640 wide
                // and a destination from 320 to 640, left is 319.5 / 640 and width 320 / 640: the
                // size is not reduced, so the right edge shifts by the same half pixel.
                const RECT& d = item.destination;
                // Pixel centres sit on whole coordinates: half a pixel up and to the left, the
                // panel's texels land on pixel centres (a picture of the window's size is drawn
                // texel for pixel, not blended with its neighbours).
                overlay.setPanelRect((float(d.left) - 0.5f) / W, (float(d.top) - 0.5f) / H, float(d.right - d.left) / W,
                                     float(d.bottom - d.top) / H, i);
                // A reduced picture covers `reduction` times its size of the original, which may
                // leave out the last few columns or rows: the crop is read in original pixels.
                const std::shared_ptr<const UMC::VideoData>& shown = item.shown ? item.shown : item.picture;
                // Without a reduced picture the factor is 1, whatever `item.reduction` holds.
                const int reduction = item.shown ? item.reduction : 1;
                const float w = float(shown->GetWidth() * reduction);
                const float h = float(shown->GetHeight() * reduction);
                const RECT& c = frame.cropRect;
                // An original 1922 wide reduced by 4 may be 480 wide, so w is 1920 and a crop
                // ending at 1922 would give 1.001; it is held at 1. Unreduced pictures get no
                // limit and keep their coordinates as computed.
                const float limit = reduction > 1 ? 1.0f : INFINITY;
                // Guards the divisions; for a picture without size the panel keeps its earlier
                // texture coordinates.
                if (w > 0 && h > 0)
                    overlay.setPanelUV(float(c.left) / w, float(c.top) / h, std::min(float(c.right) / w, limit),
                                       std::min(float(c.bottom) / h, limit), i);
                // Only a reduced picture is kept to spare its upload at a redraw: a decoder's
                // picture goes back to the decoder as soon as it was drawn.
                if (item.shown)
                    put = overlay.setPicture(item.shown, i);
                else
                    put = overlay.setPicture(item.picture.get(), i);
            }
        } catch (const graphics::Exception& e) {
            (void)e.getFullDescription(); // this picture only
            // addPanel may be the call that threw, so panel `i` need not exist; hence the null
            // test before hiding it.
            put = false;
        }
        if (!put) {
            // Whatever the panel's textures still hold is not this picture.
            if (graphics::OverlayElementPanel* panel = overlay.panel(i))
                panel->hide();
            placed = false;
        }
        // Advances after a failure or an entry without a picture too, so the later pictures keep
        // their panel numbers.
        ++i;
    }
    return placed;
}

void VideoRenderDx9Imp::drawPolylines(const RenderFrame& frame)
{
    DeviceResources& r = *m_resources;
    D3DVIEWPORT9 viewport{};
    r.device->GetViewport(&viewport);
    const float halfW = float(viewport.Width) / 2.0f;
    const float halfH = float(viewport.Height) / 2.0f;
    for (const PolylineItem& line : frame.polylines) {
        // The scratch buffer has a fixed size: points beyond kScratchVertices are not drawn, and
        // the line ends early.
        const size_t n = std::min(line.points.size(), DeviceResources::kScratchVertices);
        for (size_t k = 0; k < n; ++k)
            r.scratch[k] = {line.points[k].x - halfW, halfH - line.points[k].y, 0.0f, line.points[k].colour};
        r.device->SetFVF(kVertexFormat);
        if (line.pointsOnly) {
            if (n > 0)
                r.device->DrawPrimitiveUP(D3DPT_POINTLIST, UINT(n), r.scratch.data(), sizeof(RenderVertex));
        } else if (n >= 2) {
            // The strip is not closed by itself: n points give n - 1 segments, so a closed outline
            // must repeat its first point. A rectangle given as 5 points yields 4 segments and,
            // when filled, a fan of 3 triangles.
            r.device->DrawPrimitiveUP(D3DPT_LINESTRIP, UINT(n - 1), r.scratch.data(), sizeof(RenderVertex));
            // The fill recolours the scratch vertices in place, so the outline has to be drawn
            // before it. The fan spreads from the first point, which suits convex outlines.
            if (line.fill && n > 2) {
                for (size_t k = 0; k < n; ++k) {
                    uint32_t& colour = r.scratch[k].colour;
                    // Pure white, whatever its alpha, gives a translucent white fill; every other
                    // colour gives translucent red. Green 0xFF00FF00, for example, is filled with
                    // 0x30FF0000.
                    colour = (colour & 0xFFFFFFu) == 0xFFFFFFu ? 0x30FFFFFFu : 0x30FF0000u;
                }
                r.device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, UINT(n - 2), r.scratch.data(), sizeof(RenderVertex));
            }
        }
        if (line.showLabel) {
            const LONG width = line.labelRect.right - line.labelRect.left;
            // The font follows the label's width: 129 takes `miniT`, 130 `miniB`, 300 `thin`. If
            // that font could not be created, the label is left out.
            ID3DXFont* font = width < 130 ? r.miniT.get() : width < 300 ? r.miniB.get() : r.thin.get();
            if (font) {
                RECT rect = line.labelRect;
                font->DrawTextW(nullptr, line.label.c_str(), -1, &rect, line.labelFormat, line.labelColour);
            }
        }
    }
}

void VideoRenderDx9Imp::drawArrow(const RenderFrame& frame)
{
    if (!frame.arrowShown)
        return;
    DeviceResources& r = *m_resources;
    D3DVIEWPORT9 viewport{};
    r.device->GetViewport(&viewport);
    const float halfW = float(viewport.Width) / 2.0f;
    const float halfH = float(viewport.Height) / 2.0f;
    constexpr uint32_t kRed = 0xFFFF0000u;
    const RenderVertex segment[2] = {{frame.arrowStartX - halfW, halfH - frame.arrowStartY, 0.0f, kRed},
                                     {frame.arrowEndX - halfW, halfH - frame.arrowEndY, 0.0f, kRed}};
    r.device->SetFVF(kVertexFormat);
    r.device->DrawPrimitiveUP(D3DPT_LINELIST, 1, segment, sizeof(RenderVertex));

    // The head is modelled pointing up, and a positive rotation turns it counter-clockwise, hence
    // the minus. From (100, 100) to (200, 100), atan2(100, 0) is 90 degrees, so -90 turns it to
    // the right. If both ends coincide the angle is 0 and it points up.
    const float angle = -std::atan2(frame.arrowEndX - frame.arrowStartX, frame.arrowStartY - frame.arrowEndY);
    D3DXMATRIX rotation, scaling, translation;
    D3DXMatrixRotationZ(&rotation, angle);
    D3DXMatrixScaling(&scaling, 2.0f, 2.0f, 1.0f);
    D3DXMatrixTranslation(&translation, segment[1].x, segment[1].y, 0.0f);
    // The leftmost matrix acts first: the head turns and doubles about its own origin and only
    // then moves to the line's end. Translating earlier would swing it around the window's centre.
    const D3DXMATRIX world = r.identity * rotation * scaling * translation;
    r.device->SetTransform(D3DTS_WORLD, &world);
    // After doubling, the tip lies 20 pixels beyond the line's end and the base is 20 pixels wide.
    const RenderVertex head[3] = {{0.0f, 10.0f, 0.0f, kRed}, {5.0f, -0.1f, 0.0f, kRed}, {-5.0f, -0.1f, 0.0f, kRed}};
    r.device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, head, sizeof(RenderVertex));
}

void VideoRenderDx9Imp::drawTextsAndIcons(const RenderFrame& frame)
{
    DeviceResources& r = *m_resources;
    // A client width of 399 takes the small fonts and half-size icons, 400 the large ones.
    const bool small = frame.clientRect.right - frame.clientRect.left < 400;
    ID3DXFont* regular = small ? r.miniT.get() : r.thin.get();
    ID3DXFont* boldFont = small ? r.miniB.get() : r.bold.get();
    // All or nothing: without the sprite or either font of the chosen pair, neither texts nor
    // icons are drawn.
    if (!regular || !boldFont || !r.sprite)
        return;
    // After a successful Begin, End must be reached, so the loops below skip items with `continue`
    // and never return.
    if (FAILED(r.sprite->Begin(D3DXSPRITE_ALPHABLEND)))
        return;
    // Texts use this identity matrix; they are drawn before the icons, each of which sets a
    // transform of its own.
    r.sprite->SetTransform(&r.identity);
    for (const TextItem& text : frame.texts) {
        RECT rect = text.rect;
        (text.regularFont ? regular : boldFont)
            ->DrawTextW(r.sprite.get(), text.text.c_str(), -1, &rect, text.format, text.colour);
    }
    graphics::TextureManager* textures = m_core->getTextureManager();
    for (const IconItem& icon : frame.icons) {
        static const char* const kNames[] = {"RecordingIcon", "MotionIcon", "PTZIcon", "DgtZoomIcon"};
        static const float kSmallOffsets[] = {16.0f, 32.0f, 48.0f, 48.0f};
        // Kinds run from 1 to 4 and index both tables less one; this test keeps other values out
        // of them.
        if (icon.kind < 1 || icon.kind > 4)
            continue;
        graphics::TextureSharedPtr texture = textures->getByName(kNames[icon.kind - 1]);
        if (!texture)
            continue;
        const float offset = small ? kSmallOffsets[icon.kind - 1] : 0.0f;
        D3DXMATRIX scale = r.identity, move;
        if (small)
            D3DXMatrixScaling(&scale, 0.5f, 0.5f, 1.0f);
        D3DXMatrixTranslation(&move, icon.x + offset, icon.y, 0.0f);
        // Scaling comes first, so it halves the image but not its position: a small icon of kind 1
        // at x = 300 lands at 316, not at 158.
        const D3DXMATRIX transform = scale * move;
        r.sprite->SetTransform(&transform);
        r.sprite->Draw(static_cast<graphics::D3D9Texture*>(texture.get())->getTexture(), nullptr, nullptr, nullptr,
                       icon.colour);
    }
    // Sends out whatever the sprite has batched, so it has to come before the _endFrame in
    // renderWindow.
    r.sprite->End();
}

} // namespace wq
