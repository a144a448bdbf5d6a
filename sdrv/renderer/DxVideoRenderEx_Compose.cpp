// How a tile window's draw is composed: the picture regions laid out in the destination, the
// line lists (motion grid, motion windows, border), the arrow, the texts and the icons.

#include "sdrv/renderer/DxVideoRenderEx.h"

#include "sdrv/renderer/MotionOverlays.h"
#include "sdrv/renderer/PictureReducer.h"
#include "sdrv/renderer/RenderEngine.h"
#include "sdrv/renderer/RenderFrame.h"
#include "sdrv/viewer/FormatTimeValue.h"
#include "sdrv/viewer/ViewerDisplayOption.h"
#include "sdrv/viewer/ViewerRoiList.h"

#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/codec/VideoData.h"
#include "platform/d3d9/D3D9Host.h"
#include "platform/win/WinKernel.h"
#include "xutil/wq_unicode.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace wq {

namespace {
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kCyan = 0xFF00FFFFu;
constexpr uint32_t kInfoColour = 0xFFFF3300u;
// These formats add up single bits: 1 centres, 2 aligns right, 4 centres vertically, 8 aligns to
// the bottom and 32 keeps one line, so 37 is 32 + 4 + 1 and kRightBottom is 8 + 2.
constexpr uint32_t kCentred = 37; //< centre, vertical centre, single line
constexpr uint32_t kRightBottom = 10;
constexpr uint32_t kBottom = 8;
constexpr uint32_t kVerticalCentre = 4;

// Style 0 is the larger font of the window's two, style 1 the smaller.
TextItem textItem(int style, RECT rect, uint32_t format, uint32_t colour, std::u16string text)
{
    return {style == 1, rect, format, colour, std::move(text)};
}

std::u16string ascii(const char* text) { return Utf8ToUtf16(text); }

// The signed difference keeps the test right when the millisecond counter wraps past 2^32. With
// the expiry at 0x00000100 and the clock at 0xFFFFFF00 the difference is -512, so the message
// still stands. It holds for expiries less than 2^31 ms (about 24 days) away.
bool expired(uint32_t expiry) { return int32_t(timeGetTime() - expiry) >= 0; }

RenderVertex vertex(float x, float y, uint32_t colour) { return {x, y, 0.0f, colour}; }
} // namespace

// Gives each region its rectangle within m_destination. Widths and heights are whole-number
// quotients, so a remainder stays uncovered at the right or bottom: a destination 722 wide in
// layout 2 makes four strips of 180 and leaves 2 pixels.
void DxVideoRenderEx::layoutRegions()
{
    const RECT& d = m_destination;
    const int w = d.right - d.left;
    const int h = d.bottom - d.top;
    if (!m_multiPicture) {
        m_regions[0].rect = d;
        return;
    }
    for (auto& [index, region] : m_regions) {
        const int i = int(index);
        switch (m_layout) {
        case 2:
            region.rect = {d.left + i * (w / 4), d.top, d.left + (i + 1) * (w / 4), d.bottom};
            break;
        case 3:
            region.rect = {d.left, d.top + i * (h / 4), d.right, d.top + (i + 1) * (h / 4)};
            break;
        default:
            // Two by two, filled row by row: index 1 is top right, index 2 bottom left (column 2 %
            // 2 = 0, row 2 / 2 = 1). Any layout value other than 2 and 3 lands here.
            region.rect = {d.left + (i % 2) * (w / 2), d.top + (i / 2) * (h / 2), d.left + (i % 2 + 1) * (w / 2),
                           d.top + (i / 2 + 1) * (h / 2)};
            break;
        }
    }
}

// Compares the size of the zoom rectangle with that of the region's rectangle to choose a
// reduction. The region's rectangle must therefore be laid out first. The item keeps the full
// picture in every case; the reduced one is only added beside it.
VideoItem DxVideoRenderEx::videoItem(Region& region)
{
    VideoItem item{region.picture, region.rect};
    const RECT& c = m_zoom;
    const RECT& d = region.rect;
    const int factor =
        region.picture ? PictureReducer::factorFor(c.right - c.left, c.bottom - c.top, d.right - d.left, d.bottom - d.top)
                       : 1;
    // At full size the region gives up its hold on the reduced picture and on its source, so a
    // tile that was small once does not keep them alive.
    if (factor == 1) {
        region.reduced.reset();
        region.reducedFrom.reset();
        return item;
    }
    // A redraw of the same picture at the same size reuses the reduction.
    if (region.reducedFrom != region.picture || region.reduction != factor) {
        region.reduced = m_reducer->reduce(*region.picture, factor);
        // Recorded even when the reducer returned null, so a reduction that failed is not tried
        // again on every redraw of the same picture at the same factor.
        region.reducedFrom = region.picture;
        region.reduction = factor;
    }
    // Without a reduction the item goes out as built above, with the full picture.
    if (region.reduced) {
        item.shown = region.reduced;
        item.reduction = factor;
    }
    return item;
}

// Runs with m_lock held by the caller, since it reads and changes the state throughout. The
// compose steps it calls rely on two things settled here: m_engine is not null, and m_hasPicture
// is decided for this draw.
int DxVideoRenderEx::drawLocked(bool withPicture)
{
    if (!m_engine)
        return -1;
    // Any status other than kStatusNone hides the picture even if one is present, and the text
    // step then shows the status instead.
    m_hasPicture = withPicture && m_status == kStatusNone && regionsReady();
    // The region rectangles must be current before videoItem picks a reduction from them and
    // before the regions of interest are placed in them.
    if (m_hasPicture)
        layoutRegions();

    auto frame = std::make_shared<RenderFrame>();
    RECT client{};
    // A window that is not visible still gets its frame composed, so lastFrame() and the ageing of
    // the timed message go on; only the submit is skipped, and the result is 0 all the same.
    const bool visible = d3d9::windowHost()->getClientRect(m_window, &client);
    frame->window = m_window;
    frame->clientRect = client;
    frame->videoRect = m_destination;
    frame->arrowStartX = float(client.left + client.right) / 2.0f;
    frame->arrowStartY = float(client.top + client.bottom) / 2.0f;
    frame->hasPicture = m_hasPicture;
    if (m_hasPicture)
        for (auto& [index, region] : m_regions)
            frame->videos[int32_t(index)] = videoItem(region);
    frame->cropRect = m_zoom;
    composeLines(*frame, client);
    // The target (0, 0) stands for no arrow, so an arrow can point to the left or top edge but not
    // to that corner itself.
    if (m_arrowX != 0 || m_arrowY != 0) {
        frame->arrowShown = true;
        frame->arrowEndX = float(m_arrowX);
        frame->arrowEndY = float(m_arrowY);
    }
    composeTexts(*frame, client);
    composeIcons(*frame);
    // Stored and submitted only when complete: from here on the frame is shared with the engine
    // and with callers of lastFrame(), so nothing may change it afterwards.
    m_lastFrame = frame;
    if (visible)
        m_engine->submit(m_window, frame);
    return 0;
}

// The returned reference is to a member that the next call may overwrite, so it is good only under
// m_lock; the caller copies it into a text item. Frame times 1000000.2 and 1000000.9 both give the
// key 1000000 and share one formatting.
const std::u16string& DxVideoRenderEx::timeStampText(const std::u16string& format)
{
    // The text shows whole seconds: only a new second or a new format makes it anew. Frame times
    // within the first day show no time; they all share the key -1.
    const double second = m_frameTime > 86400.0 ? std::floor(m_frameTime) : -1.0;
    if (second != m_timeTextSecond || format != m_timeTextFormat) {
        m_timeText = FormatTimeValue(m_frameTime, format);
        m_timeTextSecond = second;
        m_timeTextFormat = format;
    }
    return m_timeText;
}

void DxVideoRenderEx::composeLines(RenderFrame& frame, const RECT& client)
{
    const RECT& d = m_destination;
    const float dw = float(d.right - d.left);
    const float dh = float(d.bottom - d.top);
    // The motion windows are scaled by dividing by the displayed size, so nothing may be mapped
    // while that size is still zero.
    const bool sized = m_displayedWidth > 0 && m_displayedHeight > 0;

    // A page's list is taken only when it is free: the page may hold its lock while it calls
    // into the viewer, which takes this renderer's lock, so waiting here would close a circle.
    // A busy list is drawn as it was composed last.
    if (m_motionGridShown && m_motionGrid && sized) {
        std::unique_lock lock(m_motionGrid->lock, std::try_to_lock);
        if (lock.owns_lock()) {
            m_motionGridLines.clear();
            for (const MotionCell& cell : m_motionGrid->cells) {
                const FloatRect& r = cell.rect;
                // Cell rectangles are fractions of the destination. With the destination at left
                // 100 and 400 wide, a cell from 0.25 to 0.5 runs from 200 to 300; its right edge
                // is drawn at 299 so that it does not fall on its neighbour's left edge.
                const float x0 = d.left + dw * r.left, y0 = d.top + dh * r.top;
                const float x1 = d.left + dw * r.right, y1 = d.top + dh * r.bottom;
                // The first state that applies sets the colour, with the alpha in the top byte.
                // Filling is decided separately below: a cell that is both highlighted and
                // detecting is red and filled, one that is only highlighted is a red outline.
                const uint32_t colour = cell.marked      ? 0x80FFFFFFu
                                        : cell.highlight ? 0x80FF0000u
                                        : cell.detect    ? 0x800000FFu
                                                         : 0x4000FF00u;
                PolylineItem line;
                line.points = {vertex(x0, y0, colour), vertex(x1 - 1, y0, colour), vertex(x1 - 1, y1 - 1, colour),
                               vertex(x0, y1 - 1, colour), vertex(x0, y0, colour)};
                line.fill = cell.marked || cell.detect;
                m_motionGridLines.push_back(std::move(line));
            }
        }
        // Copied rather than moved, because the kept lines are what the next draw shows if it
        // finds the list busy.
        frame.polylines.insert(frame.polylines.end(), m_motionGridLines.begin(), m_motionGridLines.end());
    }

    if (m_motionWindowsShown && m_motionWindows && sized) {
        std::unique_lock lock(m_motionWindows->lock, std::try_to_lock);
        if (lock.owns_lock()) {
            m_motionWindowLines.clear();
            const MotionWindowList& list = *m_motionWindows;
            // Window coordinates are pixels of the displayed picture, scaled to the destination
            // and cut to whole pixels. With a displayed width of 720 and a destination 360 wide at
            // left 10, x = 100 becomes 50 + 10 = 60.
            auto sx = [&](int x) { return float(int(dw * x / m_displayedWidth + d.left)); };
            auto sy = [&](int y) { return float(int(dh * y / m_displayedHeight + d.top)); };
            for (const MotionWindow& window : list.windows) {
                // With editIncluded off, included windows are dropped here and the others get the
                // full outline below. With it on, both sorts pass, and those not included become
                // dots. Unless viewAll is set, only selected windows pass.
                if (!window.enabled || (!list.editIncluded && window.included) || (!list.viewAll && !window.selected))
                    continue;
                const uint32_t colour = window.selected ? 0xFFFF0000u : 0xFFFFFFFFu;
                const float x0 = sx(window.left), y0 = sy(window.top), x1 = sx(window.right), y1 = sy(window.bottom);
                if (!window.included && list.editIncluded) {
                    PolylineItem dots;
                    dots.pointsOnly = true;
                    // Both ends count, so a window 20 pixels wide gets three columns of dots, at
                    // 0, 10 and 20. The dots are white whether or not the window is selected.
                    for (float y = y0; y <= y1; y += 10)
                        for (float x = x0; x <= x1; x += 10)
                            dots.points.push_back(vertex(x, y, 0xFFFFFFFFu));
                    m_motionWindowLines.push_back(std::move(dots));
                    continue;
                }
                PolylineItem title;
                // The title line lies 16 pixels below the top edge, and the name's rectangle fits
                // in the strip between the two.
                title.points = {vertex(x0, y0 + 16, colour), vertex(x1, y0 + 16, colour)};
                title.showLabel = true;
                title.labelRect = {LONG(x0 + 1), LONG(y0 + 1), LONG(x1 - 1), LONG(y0 + 15)};
                title.labelFormat = kVerticalCentre;
                title.labelColour = colour;
                title.label = window.name;
                PolylineItem mark;
                mark.points = {vertex(x1, y1 - 8, colour), vertex(x1 - 8, y1, colour)};
                PolylineItem outline;
                outline.points = {vertex(x0, y0, colour), vertex(x1, y0, colour), vertex(x1, y1, colour),
                                  vertex(x0, y1, colour), vertex(x0, y0, colour)};
                m_motionWindowLines.push_back(std::move(title));
                m_motionWindowLines.push_back(std::move(mark));
                m_motionWindowLines.push_back(std::move(outline));
            }
        }
        frame.polylines.insert(frame.polylines.end(), m_motionWindowLines.begin(), m_motionWindowLines.end());
    }

    composeRegionsOfInterest(frame);

    const uint32_t flags = m_flags.load();
    if (flags & (kYellowBorder | kWhiteBorder)) {
        // Yellow wins when both border flags are set. The border follows the client area, not the
        // destination, and is drawn with or without a picture.
        const uint32_t colour = (flags & kYellowBorder) ? 0xFFFFFF00u : 0xFFFFFFFFu;
        const float L = float(client.left), T = float(client.top), R = float(client.right), B = float(client.bottom);
        PolylineItem border;
        // One continuous line goes round twice, the second lap a pixel beside the first on each
        // side, which makes the border two pixels thick.
        border.points = {vertex(L, T, colour),         vertex(R - 1, T, colour),     vertex(R - 1, B + 1, colour),
                         vertex(L, B + 1, colour),     vertex(L, T - 1, colour),     vertex(R - 2, T - 1, colour),
                         vertex(R - 2, B + 2, colour), vertex(L - 1, B + 2, colour), vertex(L - 1, T - 3, colour)};
        frame.polylines.push_back(std::move(border));
    }
}

void DxVideoRenderEx::composeRegionsOfInterest(RenderFrame& frame)
{
    // Without a picture the region rectangles may be stale, so there is nothing to place the
    // outlines on.
    if (!m_roiVisible || !m_roiList || !m_hasPicture)
        return;
    const uint32_t border = OpaqueArgb(ViewerDisplayOption::instance().values().roiBorderColour);
    const RECT& d = m_destination;
    // A single picture shows its zoom rectangle (picture pixels) in the destination; a region's
    // fractions are of the whole picture, so it follows the zoom. Each sensor picture of a
    // multi-sensor frame fills its own region rectangle.
    const auto single = m_regions.find(0);
    const UMC::VideoData* picture = single != m_regions.end() ? single->second.picture.get() : nullptr;
    const float zoomWidth = float(m_zoom.right - m_zoom.left);
    const float zoomHeight = float(m_zoom.bottom - m_zoom.top);

    // Unlike the motion lists, this lock is waited for. That cannot deadlock as long as the window
    // keeps to the rule given at setRoiList.
    std::lock_guard lock(m_roiList->lock);
    for (const ViewerRoi& roi : m_roiList->rois) {
        RECT r{};
        if (m_multiPicture) {
            const auto it = m_regions.find(unsigned(roi.sensorIndex));
            // A negative index turns into a huge unsigned key for the lookup, so the sign is
            // tested as well as the result.
            if (roi.sensorIndex < 0 || it == m_regions.end())
                continue;
            const RECT& s = it->second.rect;
            const float w = float(s.right - s.left), h = float(s.bottom - s.top);
            r = {LONG(s.left + w * roi.left), LONG(s.top + h * roi.top), LONG(s.left + w * roi.right),
                 LONG(s.top + h * roi.bottom)};
        } else {
            // A zoom rectangle without area, such as the initial one with -1 on all sides, is
            // skipped before the scale below divides by its size.
            if (roi.sensorIndex != 0 || !picture || zoomWidth <= 0 || zoomHeight <= 0)
                continue;
            const float pw = float(picture->GetWidth()), ph = float(picture->GetHeight());
            const float sx = float(d.right - d.left) / zoomWidth, sy = float(d.bottom - d.top) / zoomHeight;
            // Fraction to picture pixel, then relative to the zoom, then scaled. With a picture
            // 1920 wide, a zoom from 480 to 1440 and a destination from 0 to 480, the fraction 0.5
            // gives (960 - 480) * 0.5 = 240.
            auto x = [&](float f) { return LONG(float(d.left) + (f * pw - float(m_zoom.left)) * sx); };
            auto y = [&](float f) { return LONG(float(d.top) + (f * ph - float(m_zoom.top)) * sy); };
            r = {x(roi.left), y(roi.top), x(roi.right), y(roi.bottom)};
        }
        // Only what lies over the picture is drawn.
        r = {std::max(r.left, d.left), std::max(r.top, d.top), std::min(r.right, d.right),
             std::min(r.bottom, d.bottom)};
        // A region wholly outside the destination comes out of the clipping with a negative width
        // or height and is dropped here too.
        if (r.right - r.left < 2 || r.bottom - r.top < 2)
            continue;
        // A region colour of 0 means that it has none of its own and takes the border colour of
        // the display options.
        const uint32_t colour = roi.colour != 0 ? roi.colour : border;
        const float x0 = float(r.left), y0 = float(r.top), x1 = float(r.right - 1), y1 = float(r.bottom - 1);
        PolylineItem outline;
        outline.points = {vertex(x0, y0, colour), vertex(x1, y0, colour), vertex(x1, y1, colour),
                          vertex(x0, y1, colour), vertex(x0, y0, colour)};
        if (!roi.name.empty()) {
            outline.showLabel = true;
            outline.labelRect = {r.left + 2, r.top + 1, r.right - 1, r.top + 15};
            outline.labelFormat = 0;
            outline.labelColour = colour;
            outline.label = roi.name;
        }
        frame.polylines.push_back(std::move(outline));
    }
}

void DxVideoRenderEx::composeTexts(RenderFrame& frame, const RECT& client)
{
    const DisplayOptionValues options = ViewerDisplayOption::instance().values();
    const RECT& d = m_destination;
    auto keyboardAddress = [&] {
        if (options.keyboardAddressShown)
            frame.texts.push_back(
                textItem(0, client, kRightBottom, OpaqueArgb(options.keyboardAddressColour), m_texts[10]));
    };

    if (!m_hasPicture) {
        // Indexed by the status value, so the order must follow the kStatus constants, and a new
        // status needs its entry here and a new upper bound in the test below.
        static const char16_t* const kStatusTexts[] = {
            u"",
            u"@#No Video@@1-207-090219",
            u"@#VIDEO LOSS@@1-207-090219",
            u"@#No Recorded Data@@1-207-090219",
            u"@#No Permission@@1-207-090420",
            u"@#Connecting@@1-207-090219",
            u"@#Waiting for Video@@1-207-090219",
            u"@#Searching Channel...@@1-207-090727",
        };
        uint32_t colour = m_messageColour;
        if (m_status == kStatusVideoLoss || m_status == kStatusNoPermission)
            colour = kRed;
        else if (m_status == kStatusConnecting || m_status == kStatusSearchingChannel)
            colour = kCyan;
        // No picture with kStatusNone, as after draw(false), or a value out of range adds an empty
        // text instead of reading outside the table.
        const bool known = m_status > 0 && m_status <= kStatusSearchingChannel;
        frame.texts.push_back(
            textItem(0, client, kCentred, colour, known ? CMultiLanguage2::Trans(kStatusTexts[m_status]) : u""));
        keyboardAddress();
        return;
    }

    if (m_searchState != 0) {
        const char16_t* key = m_searchState == 1   ? u"@#Searching...@@1-207-090910"
                              : m_searchState == 2 ? u"@#Search Complete@@1-207-090910"
                                                   : nullptr;
        frame.texts.push_back(textItem(0, client, kCentred, kRed, key ? CMultiLanguage2::Trans(key) : u""));
    }

    const uint32_t flags = m_flags.load();
    if (flags & kInformationBlock) {
        std::u16string block;
        // Each text brings its own line break, so a line that is switched off or empty leaves no
        // gap in the block.
        auto line = [&](uint32_t bit, const std::u16string& text) {
            if ((flags & bit) && !text.empty())
                block += text;
        };
        char buffer[64];
        auto format = [&](const char* pattern, auto value) {
            std::snprintf(buffer, sizeof buffer, pattern, value);
            return ascii(buffer);
        };
        const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        line(kFrameRates, m_texts[2].empty() ? u"" : m_texts[2] + u"\n");
        // Arguments are worked out before line() tests its flag, so the engine is asked for the
        // rate whenever any flag of the block is set.
        line(kRenderFps, format("Render FPS = %.1f \n", double(m_engine->getFps(m_window))));
        line(kTimestamp, format("Timestamp = %.3f\n", m_frameTime));
        line(kLatency, format("Latency = %d\n", int((now - m_frameTime) * 1000.0)));
        line(kQueueSize, format("Queue Size = %d\n", m_queueLength));
        // The mask joins kFrameRates, kVideoInfo and kBitrate: any one of the three shows this
        // text.
        line(0x1C00, m_texts[8].empty() ? u"" : m_texts[8] + u"\n");
        line(kBitrate, m_texts[9].empty() ? u"" : m_texts[9] + u"\n");
        line(kFrameRates, m_texts[3].empty() ? u"" : m_texts[3] + u"\n");
        const RECT area{d.left + 5, d.top + (d.bottom - d.top) / 5, d.right, d.bottom - 1};
        frame.texts.push_back(textItem(1, area, 0, kInfoColour, block));
    }

    // While a motion overlay is shown, the remaining texts stay away from it. The timed message is
    // then neither drawn nor aged.
    if (m_motionGridShown || m_motionWindowsShown)
        return;
    const RECT area{d.left + 5, d.top + 2, d.right - 1, d.bottom - 1};
    frame.texts.push_back(textItem(0, area, uint32_t(options.timeStampFormat), kRed,
                                   m_texts[4] + (options.timeStampShown ? u"\n  " : u"")));
    if (options.timeStampShown)
        frame.texts.push_back(textItem(0, area, uint32_t(options.timeStampFormat), OpaqueArgb(options.timeStampColour),
                                       timeStampText(options.timeFormat)));
    if (options.channelNameShown)
        frame.texts.push_back(textItem(0, area, uint32_t(options.channelNameFormat),
                                       OpaqueArgb(options.channelNameColour), m_texts[6]));
    keyboardAddress();
    RECT messageArea = area;
    messageArea.bottom -= 20;
    frame.texts.push_back(textItem(1, messageArea, kBottom, m_messageColour, m_texts[7]));
    // Tested after the message was added to the frame, so the draw that finds it expired still
    // shows it once and the next one does not.
    if (expired(m_expiry[7]))
        m_texts[7].clear();
    frame.texts.push_back(textItem(0, client, kCentred, kRed, m_texts[0]));
}

// Goes by the status and not by m_hasPicture, so the icons also stay during video loss. Each has a
// fixed place counted from the right edge: with the destination's right at 720 they start at 688,
// 656 and 624, and a missing icon leaves its place free.
void DxVideoRenderEx::composeIcons(RenderFrame& frame)
{
    if (m_status != kStatusNone && m_status != kStatusVideoLoss)
        return;
    const RECT& d = m_destination;
    const float top = float(d.top + 2);
    const uint32_t flags = m_flags.load();
    if (!m_texts[5].empty() && m_texts[4].empty())
        frame.icons.push_back({1, float(d.right - 32), top, 0xFFFFFFFFu});
    if (flags & kMotionIcon)
        frame.icons.push_back({2, float(d.right - 64), top, 0xFFFFFFFFu});
    // Both icons share the third place, so the zoom icon shows only while kPtzIcon is off.
    if (flags & kPtzIcon)
        frame.icons.push_back({3, float(d.right - 96), top, 0xFFFFFFFFu});
    else if (flags & kZoomIcon)
        frame.icons.push_back({4, float(d.right - 96), top, 0xFFFFFFFFu});
}

} // namespace wq
