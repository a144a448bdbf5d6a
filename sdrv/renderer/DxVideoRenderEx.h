#pragma once

// What one tile window shows, and the draws that show it: the current decoded pictures (one, or
// the four of a multi-sensor camera each in its region), the source, zoom and destination
// rectangles, display flags, eleven text slots, the status and search state, the arrow target and
// a settings page's motion overlays. Every draw composes one RenderFrame of the whole window and
// submits it to the shared renderer; a new picture replaces the old one at once (records wait
// only in the renderer operator's queue).
//
// Threads: the renderer operator's thread draws; the viewer's thread calls the setters and the
// control calls that end in a draw. One lock guards the state and the drawing; the display flags
// are an atomic word. The render engine is held from attach on, so a last release of the engine
// elsewhere never leaves this object with a deleted engine.

#include "platform/d3d9/D3D9.h"
#include "sdrv/renderer/SnapshotDone.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace UMC {
class VideoData;
}

namespace wq {

class PictureReducer;
class RenderEngine;
struct RenderFrame;
struct VideoItem;
struct PolylineItem;
class ROIData;
class VideoData;
struct ViewerRoi;
struct ViewerRoiList;
struct MotionCellList;
struct MotionWindowList;

class DxVideoRenderEx {
public:
    // Display flags.
    static constexpr uint32_t kWhiteBorder = 0x1;
    static constexpr uint32_t kRenderFps = 0x20;
    static constexpr uint32_t kTimestamp = 0x40;
    static constexpr uint32_t kQueueSize = 0x80;
    static constexpr uint32_t kLatency = 0x100;
    static constexpr uint32_t kFrameRates = 0x400;
    static constexpr uint32_t kVideoInfo = 0x800;
    static constexpr uint32_t kBitrate = 0x1000;
    static constexpr uint32_t kYellowBorder = 0x2000;
    static constexpr uint32_t kMotionIcon = 0x4000;
    static constexpr uint32_t kPtzIcon = 0x20000;
    static constexpr uint32_t kZoomIcon = 0x40000;
    static constexpr uint32_t kInformationBlock = 0x1DE0;

    // Status values.
    static constexpr int32_t kStatusNone = 0;
    static constexpr int32_t kStatusNoVideo = 1;
    static constexpr int32_t kStatusVideoLoss = 2;
    static constexpr int32_t kStatusNoRecordedData = 3;
    static constexpr int32_t kStatusNoPermission = 4;
    static constexpr int32_t kStatusConnecting = 5;
    static constexpr int32_t kStatusWaitingForVideo = 6;
    static constexpr int32_t kStatusSearchingChannel = 7;

    static constexpr int kTextKinds = 11;
    static constexpr uint32_t kMessageMs = 3000;

    struct Region {
        std::shared_ptr<const UMC::VideoData> picture;
        RECT rect{};
        /** The picture averaged down for a small window, and the picture it was made from
         *  (held, so that a picture equal to it by address is the same picture). */
        std::shared_ptr<const UMC::VideoData> reduced;
        std::shared_ptr<const UMC::VideoData> reducedFrom;
        int reduction = 1;
    };

    DxVideoRenderEx();
    ~DxVideoRenderEx();
    DxVideoRenderEx(const DxVideoRenderEx&) = delete;
    DxVideoRenderEx& operator=(const DxVideoRenderEx&) = delete;

    /** Binds the window and the process's render engine, then resets; true. */
    bool attach(HWND window);
    /** Back to "No Video": the engine drops the window's resources, pictures go, rectangles and
     *  texts of kinds 0 to 8 are cleared (9 and 10 stay), flags keep only the information block. */
    void reset();

    void setRects(RECT viewport, RECT destination);
    void setZoomRect(RECT zoom);
    void setArrowTarget(int x, int y);
    void setQueueLength(int length);
    void setFlags(uint32_t bits) { m_flags.fetch_or(bits); }
    void clearFlags(uint32_t bits) { m_flags.fetch_and(~bits); }
    uint32_t flags() const { return m_flags.load(); }
    void setRoiVisible(bool on);
    /** The window's regions of interest, outlined over the picture while the region display
     *  option is on; null removes them. The list stays the window's: it sets null here before the
     *  list goes. Draws read it under the list's own lock, taken inside this renderer's lock, so
     *  the window must not call into the renderer while it holds the list's lock. */
    void setRoiList(ViewerRoiList* list);
    void setMotionGrid(std::shared_ptr<MotionCellList> grid);
    void showMotionGrid(bool on);
    void setMotionWindows(std::shared_ptr<MotionWindowList> windows);
    void showMotionWindows(bool on);

    /** Texts arrive as UTF-8. Kind 0 takes only "VIDEO LOSS", "DISCONNECTED" and "DATA CORRUPTED"
     *  (stored translated); kind 4 shows "PLAY" as a blank, "0.5" as "1/2", "0.25" as "1/4". An
     *  empty text or a kind outside 0..10 is ignored. */
    void setText(int kind, const std::string& text);
    void removeText(int kind);
    std::u16string text(int kind) const;
    void setStatus(int status);
    void setSearchState(int state);
    int status() const;
    /** The timed message (kind 7) for 3 s, drawn at once. */
    void showMessage(const std::string& text);

    /** The displayed size of a frame: a multi-picture frame (without a region of interest)
     *  composed by `layout` (0 chooses the layout that shows it largest in the window). */
    void measure(const VideoData& frame, int layout, int* width, int* height, bool roi);
    /** Takes the frame's pictures; false when a single-picture frame lacks its picture. */
    bool setPicture(const VideoData& frame, const ROIData* roi);
    void getPictureSize(int* width, int* height) const;
    int layout() const;
    RECT sourceRect() const;
    RECT zoomRect() const;
    void roiFromWindowRect(ViewerRoi* roi, const RECT* rect) const;
    void roiScreenRect(RECT* out, const ViewerRoi* roi) const;
    /** The window rectangles of the sensor regions by sensor index while a multi-sensor frame is
     *  drawn; empty otherwise. */
    std::map<unsigned, RECT> sensorRegions() const;

    /** Composes the window and submits it when the window is visible; 0, or -1 without an engine. */
    int draw(bool withPicture);
    /** Hands the current picture(s), with the channel name and the picture's time, to the render
     *  thread to be saved, and returns at once: false (and `done` is not called) when there is
     *  no picture or no running engine. Otherwise `done` is told once whether the file was
     *  saved; on success the timed message shows ">> " and the path first (while this renderer
     *  lives). */
    bool snapshot(const std::u16string& path, int type, SnapshotDone done = {});

    /** The frame the last draw composed (tests). */
    std::shared_ptr<const RenderFrame> lastFrame() const;

private:
    int drawLocked(bool withPicture);
    bool regionsReady() const;
    void layoutRegions();
    /** The item of a region, with the picture reduced when the window shows it small. */
    VideoItem videoItem(Region& region);
    void composeTexts(RenderFrame& frame, const RECT& client);
    void composeLines(RenderFrame& frame, const RECT& client);
    void composeRegionsOfInterest(RenderFrame& frame);
    void composeIcons(RenderFrame& frame);
    void setMessageLocked(const std::u16string& text, uint32_t expiry);
    /** The time stamp's text of the current frame time in `format`, kept while the frame times
     *  stay within one second: making it asks the C library for the local time, under a lock of
     *  its own that every tile would otherwise take for every picture. */
    const std::u16string& timeStampText(const std::u16string& format);
    void takeSourceRect(int width, int height, const ROIData* roi);

    mutable std::mutex m_lock;
    HWND m_window = nullptr;
    std::shared_ptr<RenderEngine> m_engine;
    RECT m_source{};
    RECT m_zoom{-1, -1, -1, -1};
    RECT m_destination{0, 0, 720, 480};
    RECT m_viewport{0, 0, 1, 1};
    bool m_hasPicture = false;
    uint32_t m_messageColour = 0xFF00FF00u;
    std::atomic<uint32_t> m_flags{0};
    std::u16string m_texts[kTextKinds];
    uint32_t m_expiry[kTextKinds] = {};
    int m_arrowX = 0;
    int m_arrowY = 0;
    double m_frameTime = 0.0;
    double m_timeTextSecond = -1.0; //< the whole second m_timeText was made for (-1: no time shown)
    std::u16string m_timeTextFormat;
    std::u16string m_timeText;
    int m_queueLength = 0;
    int m_status = kStatusNone;
    int m_searchState = 0;
    std::map<unsigned, Region> m_regions;
    bool m_multiPicture = false;
    int m_layout = 1;
    int m_displayedWidth = 0;
    int m_displayedHeight = 0;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    bool m_roiVisible = true;
    ViewerRoiList* m_roiList = nullptr; //< the window's; guarded by m_lock
    bool m_motionGridShown = false;
    bool m_motionWindowsShown = false;
    std::shared_ptr<MotionCellList> m_motionGrid;
    std::shared_ptr<MotionWindowList> m_motionWindows;
    /** The overlays as last composed, drawn again while a page holds its list. */
    std::vector<PolylineItem> m_motionGridLines;
    std::vector<PolylineItem> m_motionWindowLines;
    std::shared_ptr<const RenderFrame> m_lastFrame;
    std::unique_ptr<PictureReducer> m_reducer;
    /** What a snapshot's result reaches this renderer through: cleared by the destructor, so a
     *  result told later (from the render thread) leaves a renderer that is gone alone. */
    struct Anchor {
        std::mutex lock;
        DxVideoRenderEx* self = nullptr; //< guarded by lock
    };
    std::shared_ptr<Anchor> m_anchor;
};

} // namespace wq
