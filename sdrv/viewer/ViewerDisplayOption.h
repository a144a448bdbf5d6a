#pragma once

// How every video tile of the process decorates its picture: which on-screen texts are shown and
// in which colours and time format, and the colours of the tile borders and hints. The pattern
// window edits it through the display-options dialog and stores it as the XML fragment
// "wq:viewer_display_option"; windows that registered are told of a change by the posted
// registered message "VIEWER_DISPLAY_OPTION_CHANGED".

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace wq {

/** A colour as the window system keeps it: 0x00BBGGRR. */
using COLORREF_ = uint32_t;
constexpr COLORREF_ MakeRgb(uint8_t r, uint8_t g, uint8_t b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }
constexpr uint8_t RedOf(COLORREF_ c) { return uint8_t(c); }
constexpr uint8_t GreenOf(COLORREF_ c) { return uint8_t(c >> 8); }
constexpr uint8_t BlueOf(COLORREF_ c) { return uint8_t(c >> 16); }
/** The colour as an opaque 0xAARRGGBB word, as the renderer draws it. */
constexpr uint32_t OpaqueArgb(COLORREF_ c) { return 0xFF000000u | uint32_t(RedOf(c)) << 16 | uint32_t(GreenOf(c)) << 8 | BlueOf(c); }

/** The values, copied whole: readers on other threads take a copy (`values`). */
struct DisplayOptionValues {
    bool channelNameShown = true;
    bool timeLineShown = false;
    bool subChannelShown = true;
    bool timeStampShown = true;
    bool keyboardAddressShown = true;
    bool alarmBorderShown = true;
    std::u16string timeFormat = u"%c";
    COLORREF_ channelNameColour = MakeRgb(0, 255, 0);
    COLORREF_ timeStampColour = MakeRgb(0, 255, 0);
    COLORREF_ keyboardAddressColour = MakeRgb(255, 0, 0);
    int32_t channelNameFormat = 0; //< DrawText flags; not stored in the XML
    int32_t timeStampFormat = 8;   //< bottom; also the play-state text's; not stored in the XML
    COLORREF_ selectedBorderColour = MakeRgb(240, 240, 255);
    COLORREF_ selectedBorderInactiveColour = MakeRgb(60, 60, 64);
    COLORREF_ unselectedBorderColour = MakeRgb(21, 21, 21);
    COLORREF_ roiBorderColour = MakeRgb(255, 255, 0);
    COLORREF_ alarmBorderColour = MakeRgb(255, 0, 0);
    COLORREF_ viewerIdHintColour = MakeRgb(255, 255, 0);
    COLORREF_ cameraIdHintColour = MakeRgb(128, 192, 255);
    COLORREF_ monitorIdHintColour = MakeRgb(255, 255, 255);
};

/**
 * Threads: edited, stored and loaded on the user-interface thread; the video renderers read a
 * copy on their own threads while they compose a draw. The values are guarded by one lock, so a
 * reader never sees a time format half written.
 */
class ViewerDisplayOption {
public:
    /** The process-wide record, made with the defaults on first use. */
    static ViewerDisplayOption& instance();

    DisplayOptionValues values() const;
    void setValues(const DisplayOptionValues& values);

    /** The XML fragment: one empty child element per line, attribute values in single quotes
     *  (escaped), flags 'Y' or 'N', colour components in decimal. */
    std::u16string toXml() const;
    /** Reads a fragment with exactly one "wq:viewer_display_option" element into the record;
     *  child names compare without case; a flag is set only by "Y" (any case); a missing colour
     *  component reads 0; absent elements leave their fields. False when nothing was read. */
    bool fromXml(const char16_t* xml);

    /** Adds a live window to those told of a change. */
    void registerWindow(HWND window);
    void unregisterWindow(HWND window);
    /** Posts "VIEWER_DISPLAY_OPTION_CHANGED" (0, 0) to every registered window that still exists
     *  and forgets the others. */
    void notifyWindows();
    size_t registeredWindows() const;

private:
    ViewerDisplayOption() = default;

    mutable std::mutex m_lock;
    DisplayOptionValues m_values;                      //< guarded by m_lock
    std::map<uintptr_t, int> m_windows;                //< guarded by m_lock
};

} // namespace wq
