/*
 * Holds what one video window shows, which is pictures, texts, rectangles and overlays, and has it
 * drawn through a shared render engine. A frame enters through setPicture, which files its
 * pictures as numbered regions: region 0 alone for a single picture, 0 to 3 for a composite of
 * four. Measuring, drawing, coordinate conversion and snapshots then work from that state. m_lock
 * guards it, and methods ending in Locked expect the caller to hold that lock already. attach must
 * come before a snapshot, as it fetches the engine.
 */
#include "sdrv/renderer/DxVideoRenderEx.h"

#include "sdrv/renderer/MotionOverlays.h"
#include "sdrv/renderer/PictureReducer.h"
#include "sdrv/renderer/RenderEngine.h"
#include "sdrv/renderer/RenderFrame.h"
#include "sdrv/renderer/RendererLog.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/viewer/FormatTimeValue.h"
#include "sdrv/viewer/ViewerDisplayOption.h"
#include "sdrv/viewer/ViewerRoi.h"

#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/codec/VideoData.h"
#include "platform/d3d9/D3D9Host.h"
#include "platform/win/WinKernel.h"
#include "xutil/logging.h"
#include "xutil/wq_unicode.h"

#include <algorithm>

namespace wq {

namespace {
const char* const kRenderExSource = "sdrv/renderer/dx_video_render_ex";

// Packets of these two kinds carry up to four pictures that are shown together; any other packet
// counts as a single picture.
bool isMultiPicture(const PacketType& type) { return type.typeClass == 1 && (type.subType == 10 || type.subType == 11); }

void replaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text cannot loop for ever.
    for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Truncates towards zero, then clears the lowest bit: 91.5 becomes 91 and then 90.
int even(double value) { return int(value) & ~1; }

struct Size {
    int width;
    int height;
};

/** The decoder's reduced copy of the region's new picture, when it made one: a draw that asks for
 *  the same reduction uses it instead of reducing again. */
void takeReduced(DxVideoRenderEx::Region& region, const VideoData& frame, size_t slot)
{
    if (frame.reduction <= 1 || !frame.reduced[slot])
        return;
    region.reduced = frame.reduced[slot];
    // Records which full picture the copy belongs to. A later picture without a copy leaves these
    // fields alone, so comparing this with the region's picture tells a current copy from an old
    // one.
    region.reducedFrom = frame.frames[slot];
    region.reduction = frame.reduction;
}

// Size of four equal pictures put together: 2 is a row, 3 a column, anything else two by two.
// Pictures of 704 x 480 give 2816 x 480, 704 x 1920 and 1408 x 960.
Size composite(int layout, int w, int h)
{
    switch (layout) {
    case 2: return {w * 4, h};
    case 3: return {w, h * 4};
    default: return {w * 2, h * 2};
    }
}
} // namespace

// The reducer's pictures: the one the regions hold, up to four queued frames, the one being drawn
// and the one its panel keeps.
DxVideoRenderEx::DxVideoRenderEx()
    : m_reducer(std::make_unique<PictureReducer>(8)), m_anchor(std::make_shared<Anchor>())
{
    // Snapshot callbacks hold the anchor instead of this object, because they may run after it is
    // gone.
    m_anchor->self = this;
}

DxVideoRenderEx::~DxVideoRenderEx()
{
    {
        // Waits only for a saved snapshot's message being drawn now.
        std::lock_guard gone(m_anchor->lock);
        // From here on a late callback finds no renderer and skips the message.
        m_anchor->self = nullptr;
    }
    // A renderer dropped while still attached leaves no render window behind either.
    if (m_engine && m_window)
        m_engine->removeWindow(m_window);
}

bool DxVideoRenderEx::attach(HWND window)
{
    {
        std::lock_guard lock(m_lock);
        // The window left behind (a preview whose dialog is being destroyed) gives its render
        // window back: left registered, its swap chain would keep presenting to a window that is
        // gone, and that failure stops the presents of the windows after it in the same pass.
        if (m_engine && m_window && m_window != window)
            m_engine->removeWindow(m_window);
        m_window = window;
        m_engine = RenderEngine::acquireShared();
    }
    // Outside the block above, because reset takes m_lock itself.
    reset();
    return true;
}

void DxVideoRenderEx::reset()
{
    std::lock_guard lock(m_lock);
    if (m_engine)
        m_engine->removeWindow(m_window);
    // Pictures and status change before the draw below, so that the window shows the no-video
    // state and not the last picture.
    m_hasPicture = false;
    m_regions.clear();
    m_status = kStatusNoVideo;
    // Drawn through the step that expects the lock held: taking it again would deadlock.
    drawLocked(true);
    // Clears all flags except the information block, which survives a reset.
    m_flags.fetch_and(kInformationBlock);
    m_searchState = 0;
    m_source = {};
    // Lies outside any source rectangle that starts at zero, so the next picture replaces it with
    // its full source.
    m_zoom = {-1, -1, -1, -1};
    m_destination = {0, 0, 720, 480};
    m_viewport = {0, 0, 1, 1};
    for (int kind = 0; kind <= 8; ++kind) {
        m_texts[kind].clear();
        m_expiry[kind] = 0;
    }
    m_frameTime = 0.0;
    m_queueLength = 0;
    m_messageColour = 0xFF00FF00u;
    m_arrowX = 0;
    m_arrowY = 0;
}

void DxVideoRenderEx::setRects(RECT viewport, RECT destination)
{
    std::lock_guard lock(m_lock);
    m_viewport = viewport;
    m_destination = destination;
}

void DxVideoRenderEx::setZoomRect(RECT zoom)
{
    std::lock_guard lock(m_lock);
    m_zoom = zoom;
}

void DxVideoRenderEx::setArrowTarget(int x, int y)
{
    std::lock_guard lock(m_lock);
    m_arrowX = x;
    m_arrowY = y;
}

void DxVideoRenderEx::setQueueLength(int length)
{
    std::lock_guard lock(m_lock);
    m_queueLength = length;
}

void DxVideoRenderEx::setRoiVisible(bool on)
{
    std::lock_guard lock(m_lock);
    m_roiVisible = on;
}

void DxVideoRenderEx::setRoiList(ViewerRoiList* list)
{
    std::lock_guard lock(m_lock);
    m_roiList = list;
}

void DxVideoRenderEx::setMotionGrid(std::shared_ptr<MotionCellList> grid)
{
    std::lock_guard lock(m_lock);
    m_motionGrid = std::move(grid);
    // These lines belong to the old grid and are dropped together with it.
    m_motionGridLines.clear();
}

void DxVideoRenderEx::showMotionGrid(bool on)
{
    std::lock_guard lock(m_lock);
    m_motionGridShown = on;
}

void DxVideoRenderEx::setMotionWindows(std::shared_ptr<MotionWindowList> windows)
{
    std::lock_guard lock(m_lock);
    m_motionWindows = std::move(windows);
    // As with the grid, lines of the old windows must not outlive them.
    m_motionWindowLines.clear();
}

void DxVideoRenderEx::showMotionWindows(bool on)
{
    std::lock_guard lock(m_lock);
    m_motionWindowsShown = on;
}

// Empty text and unknown kinds are ignored; clearing is left to removeText. Conversion and
// translation finish before the lock is taken, so drawing does not wait for them.
void DxVideoRenderEx::setText(int kind, const std::string& text)
{
    if (text.empty() || kind < 0 || kind >= kTextKinds)
        return;
    std::u16string wide = Utf8ToUtf16(text);
    if (kind == 0) {
        static const std::pair<const char16_t*, const char16_t*> kCaptions[] = {
            {u"VIDEO LOSS", u"@#VIDEO LOSS@@1-207-090219"},
            {u"DISCONNECTED", u"@#DISCONNECTED@@1-207-090219"},
            {u"DATA CORRUPTED", u"@#DATA CORRUPTED@@1-207-090219"},
        };
        // Kind 0 takes only these exact captions and stores their translation. Any other text
        // leaves the current caption as it is.
        auto it = std::find_if(std::begin(kCaptions), std::end(kCaptions),
                               [&](const auto& caption) { return wide == caption.first; });
        if (it == std::end(kCaptions))
            return;
        wide = CMultiLanguage2::Trans(it->second);
    } else if (kind == 4) {
        // Shortens the speed text: "PLAY 0.25" becomes two spaces and "1/4". The order of the two
        // fractions does not matter, as neither contains the other.
        replaceAll(wide, u"PLAY", u" ");
        replaceAll(wide, u"0.5", u"1/2");
        replaceAll(wide, u"0.25", u"1/4");
    }
    std::lock_guard lock(m_lock);
    m_texts[kind] = std::move(wide);
    // Zero removes an expiry that an earlier timed message may have left on this kind.
    m_expiry[kind] = 0;
}

void DxVideoRenderEx::removeText(int kind)
{
    if (kind < 0 || kind >= kTextKinds)
        return;
    std::lock_guard lock(m_lock);
    m_texts[kind].clear();
}

std::u16string DxVideoRenderEx::text(int kind) const
{
    if (kind < 0 || kind >= kTextKinds)
        return {};
    std::lock_guard lock(m_lock);
    return m_texts[kind];
}

void DxVideoRenderEx::setStatus(int status)
{
    std::lock_guard lock(m_lock);
    m_status = status;
    // Drawn at once, since without video no new picture would bring the change to the window.
    drawLocked(true);
}

void DxVideoRenderEx::setSearchState(int state)
{
    std::lock_guard lock(m_lock);
    m_searchState = state;
    drawLocked(true);
}

int DxVideoRenderEx::status() const
{
    std::lock_guard lock(m_lock);
    return m_status;
}

// Messages occupy text kind 7, so a new one replaces the one before. The expiry is a timeGetTime
// value in milliseconds; the caller holds m_lock.
void DxVideoRenderEx::setMessageLocked(const std::u16string& text, uint32_t expiry)
{
    m_texts[7] = text;
    m_expiry[7] = expiry;
}

void DxVideoRenderEx::showMessage(const std::string& text)
{
    std::lock_guard lock(m_lock);
    setMessageLocked(Utf8ToUtf16(text), timeGetTime() + kMessageMs);
    drawLocked(true);
}

// Works out the size to display and the size of one picture, and remembers both. A composite is
// measured by its first picture present, as if all four had that size. A frame without a usable
// picture returns the sizes of the previous call. Either output pointer may be null.
void DxVideoRenderEx::measure(const VideoData& frame, int layout, int* width, int* height, bool roi)
{
    std::lock_guard lock(m_lock);
    if (!roi && isMultiPicture(frame.packetType)) {
        for (const auto& picture : frame.frames) {
            if (!picture)
                continue;
            const int w = picture->GetWidth();
            const int h = picture->GetHeight();
            if (layout == 0) {
                // The layout that shows the composite largest in the window; ties keep the earlier.
                RECT client{};
                d3d9::windowHost()->getClientRect(m_window, &client);
                // The scale at which the whole composite fits. For 400 x 300 pictures in an 800 x
                // 200 window, layout 1 gives 0.33, layout 2 gives 0.5 and layout 3 gives 0.17, so
                // layout 2 is chosen.
                auto scale = [&](int candidate) {
                    const Size s = composite(candidate, w, h);
                    return std::min(double(client.right - client.left) / s.width,
                                    double(client.bottom - client.top) / s.height);
                };
                layout = 1;
                for (int candidate : {2, 3})
                    if (scale(candidate) > scale(layout))
                        layout = candidate;
                m_layout = layout;
            }
            const Size s = composite(layout, w, h);
            m_displayedWidth = s.width;
            m_displayedHeight = s.height;
            m_pictureWidth = w;
            m_pictureHeight = h;
            break;
        }
    } else if (const auto& picture = frame.frames[0]) {
        m_displayedWidth = m_pictureWidth = picture->GetWidth();
        m_displayedHeight = m_pictureHeight = picture->GetHeight();
    }
    if (width)
        *width = m_displayedWidth;
    if (height)
        *height = m_displayedHeight;
}

// Called with m_lock held. Sets the part of the picture to show and checks the zoom against it.
void DxVideoRenderEx::takeSourceRect(int width, int height, const ROIData* roi)
{
    if (roi) {
        // Position and size are made even one by one, and the right edge is their sum, so all
        // edges are even. Width 366 with left 0.25 and width 0.5 gives 90 and 182, hence a right
        // edge of 272.
        const int left = even(width * roi->left);
        const int top = even(height * roi->top);
        m_source = {left, top, left + even(width * roi->width), top + even(height * roi->height)};
    } else {
        m_source = {0, 0, width, height};
    }
    // A zoom survives from picture to picture only while it lies wholly inside the source. After a
    // change from 720 to 352 wide, a zoom reaching to 400 falls back to the whole source.
    const bool inside = m_zoom.left >= m_source.left && m_zoom.top >= m_source.top && m_zoom.right <= m_source.right &&
                        m_zoom.bottom <= m_source.bottom;
    if (!inside)
        m_zoom = m_source;
}

// Keeps shared pointers to the frame's pictures and copies no pixels. It draws nothing itself; the
// caller has to ask for that.
bool DxVideoRenderEx::setPicture(const VideoData& frame, const ROIData* roi)
{
    std::lock_guard lock(m_lock);
    m_status = kStatusNone;
    if (!isMultiPicture(frame.packetType) || roi) {
        m_multiPicture = false;
        // The region's tag selects which of the four pictures it belongs to, clamped so that a
        // stray tag stays inside the array: 7 picks slot 3. The chosen picture is still shown as
        // region 0.
        const size_t slot = roi ? size_t(std::clamp(roi->tag, 0, 3)) : 0;
        const std::shared_ptr<UMC::VideoData>& picture = frame.frames[slot];
        if (!picture)
            return false;
        // Only region 0 is shown: sensor regions of an earlier composite would show stale pictures.
        m_regions.erase(m_regions.upper_bound(0), m_regions.end());
        m_regions[0].picture = picture;
        takeReduced(m_regions[0], frame, slot);
        m_frameTime = frame.time;
        takeSourceRect(picture->GetWidth(), picture->GetHeight(), roi);
        return true;
    }
    m_multiPicture = true;
    bool sized = false;
    for (unsigned i = 0; i < 4; ++i) {
        const std::shared_ptr<UMC::VideoData>& picture = frame.frames[i];
        // An entry is made for every slot, even without a picture, because regionsReady counts
        // entries. A slot that is empty in this frame keeps the picture it had, so one silent
        // sensor does not blank its part.
        auto it = m_regions.find(i);
        if (it == m_regions.end())
            m_regions[i].picture = picture;
        else if (picture)
            it->second.picture = picture;
        if (picture)
            takeReduced(m_regions[i], frame, i);
        // One source rectangle serves all four regions, so the first picture present sets it.
        if (picture && !sized) {
            takeSourceRect(picture->GetWidth(), picture->GetHeight(), nullptr);
            sized = true;
        }
    }
    m_frameTime = frame.time;
    return true;
}

// Gives the size of one picture, not of the composite, and zero by zero while no regions exist.
void DxVideoRenderEx::getPictureSize(int* width, int* height) const
{
    std::lock_guard lock(m_lock);
    const bool any = !m_regions.empty();
    if (width)
        *width = any ? m_pictureWidth : 0;
    if (height)
        *height = any ? m_pictureHeight : 0;
}

int DxVideoRenderEx::layout() const
{
    std::lock_guard lock(m_lock);
    return m_layout;
}

RECT DxVideoRenderEx::sourceRect() const
{
    std::lock_guard lock(m_lock);
    return m_source;
}

RECT DxVideoRenderEx::zoomRect() const
{
    std::lock_guard lock(m_lock);
    return m_zoom;
}

// The top left corner of the window rectangle picks the region. Edges count as inside, so on a
// shared edge the lower index wins. If no region contains the corner, the ROI is left unchanged.
void DxVideoRenderEx::roiFromWindowRect(ViewerRoi* roi, const RECT* rect) const
{
    if (!roi || !rect)
        return;
    std::lock_guard lock(m_lock);
    for (const auto& [index, region] : m_regions) {
        const RECT& r = region.rect;
        if (rect->left < r.left || rect->left > r.right || rect->top < r.top || rect->top > r.bottom)
            continue;
        const float w = float(r.right - r.left);
        const float h = float(r.bottom - r.top);
        // A region without any area would mean a division by zero below.
        if (w <= 0 || h <= 0)
            return;
        roi->left = float(rect->left - r.left) / w;
        roi->top = float(rect->top - r.top) / h;
        // A rectangle may be dragged past its region, so the far edges are cut at 1. In a region
        // from 100 to 500, a rectangle from 200 to 600 gives left 0.25 and right 1.25, cut to 1.
        roi->right = std::min(float(rect->right - r.left) / w, 1.0f);
        roi->bottom = std::min(float(rect->bottom - r.top) / h, 1.0f);
        roi->sensorIndex = int32_t(index);
        return;
    }
}

// The reverse of roiFromWindowRect: in a region from 100 to 500, a left of 0.25 becomes 100 + 400
// * 0.25 = 200.
void DxVideoRenderEx::roiScreenRect(RECT* out, const ViewerRoi* roi) const
{
    if (!out || !roi)
        return;
    std::lock_guard lock(m_lock);
    auto it = m_regions.find(unsigned(roi->sensorIndex));
    // The sign is tested as well, since the cast above turns a negative index into a large key.
    // Without a region the caller gets a rectangle of one pixel, not stale values.
    if (roi->sensorIndex < 0 || it == m_regions.end()) {
        *out = {0, 0, 1, 1};
        return;
    }
    const RECT& r = it->second.rect;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    *out = {r.left + int(w * roi->left), r.top + int(h * roi->top), r.left + int(w * roi->right),
            r.top + int(h * roi->bottom)};
}

// Empty for a single picture, even though region 0 exists then.
std::map<unsigned, RECT> DxVideoRenderEx::sensorRegions() const
{
    std::lock_guard lock(m_lock);
    std::map<unsigned, RECT> out;
    if (m_multiPicture)
        for (const auto& [index, region] : m_regions)
            out[index] = region.rect;
    return out;
}

// Takes no lock, so the caller must hold m_lock. For a composite only the entries are counted, and
// one of them may still have no picture; a single view needs the picture itself.
bool DxVideoRenderEx::regionsReady() const
{
    if (m_multiPicture)
        return m_regions.size() >= 4;
    auto it = m_regions.find(0);
    return it != m_regions.end() && it->second.picture;
}

int DxVideoRenderEx::draw(bool withPicture)
{
    std::lock_guard lock(m_lock);
    return drawLocked(withPicture);
}

// False without a picture or an engine, and then done is not called.
bool DxVideoRenderEx::snapshot(const std::u16string& path, int type, SnapshotDone done)
{
    // The pictures and texts are taken under the lock and saved on the render thread: neither
    // the caller (the interface thread) nor the window's own changes (a resize, a draw, the cell
    // closed) wait for a picture being encoded and written.
    std::shared_ptr<RenderEngine> engine;
    std::u16string time;
    std::u16string channel;
    std::map<int32_t, VideoItem> pictures;
    std::shared_ptr<const UMC::VideoData> picture;
    bool multiPicture = false;
    int layout = 0;
    {
        std::lock_guard lock(m_lock);
        if (!regionsReady() || !m_engine)
            return false;
        // The copied pointer keeps the engine alive for the calls at the end, which are made
        // without m_lock.
        engine = m_engine;
        time = FormatTimeValue(m_frameTime, ViewerDisplayOption::instance().values().timeFormat);
        channel = m_texts[6];
        multiPicture = m_multiPicture;
        layout = m_layout;
        if (multiPicture) {
            for (const auto& [index, region] : m_regions)
                pictures[int32_t(index)] = {region.picture, region.rect};
        } else {
            // Sharing the pointer is enough: a later setPicture puts another picture into the
            // region and leaves this one to the snapshot.
            picture = m_regions[0].picture;
        }
    }
    SnapshotDone told = [anchor = m_anchor, path, type, done = std::move(done)](bool saved) {
        if (saved) {
            // Held while the renderer is used, so its destructor waits until the message is drawn.
            // The order is anchor lock first, then m_lock; code holding m_lock must not take the
            // anchor lock, or the two could deadlock.
            std::lock_guard alive(anchor->lock);
            if (DxVideoRenderEx* self = anchor->self) {
                std::lock_guard lock(self->m_lock);
                self->setMessageLocked(u">> " + path, timeGetTime() + kMessageMs);
                self->drawLocked(true);
            }
            LogLine line(RendererLog());
            line.Format("[DxVideoRenderEx::snapshot], snapshot successfully, type: [%d]", type);
            line.Emit(600, kRendererInfo, kRenderExSource, __LINE__);
        }
        // Called with neither lock held, so the callback may use the renderer. It hears of
        // failures too, and also runs when the renderer is already gone.
        if (done)
            done(saved);
    };
    return multiPicture ? engine->snapshotComposite(path, type, pictures, layout, channel, time, std::move(told))
                        : engine->snapshot(path, type, picture, channel, time, std::move(told));
}

// The shared pointer keeps the frame valid for the caller after a newer one has replaced it here.
std::shared_ptr<const RenderFrame> DxVideoRenderEx::lastFrame() const
{
    std::lock_guard lock(m_lock);
    return m_lastFrame;
}

} // namespace wq
