#pragma once

// The map view's rules that need no browser: which image an item shows for its state, the zoom
// range and the zoom that fits a map, the scroll bars and where each scroll command goes, the
// frame page the view writes for a map, and the target of a map link dragged out of a map.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelion::map {

/** Page elements whose `type` (without regard to case) is one of these are map items. */
bool IsMapItemType(const std::u16string& type);
/** "channel" exactly, without regard to case. */
bool IsType(const std::u16string& type, const char16_t* kind);

/** The attribute that holds a channel's image for its state code: 1 "src-r", 2 "src-vl", 3
 *  "src-a", 4 "src-ar", 5 "src-avl", anything else "src-n". */
const char16_t* ChannelImageAttribute(int state);
/** The attribute that holds an input's (`input`) or output's image for its three flags. */
const char16_t* IoImageAttribute(bool input, bool enabled, bool active, bool alarm);

constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 200;
constexpr int kDefaultZoom = 100;
int ClampZoom(int zoom);
/** The zoom (percent) at which the content fits the client: the smaller of the two ratios, a
 *  content size of 0 setting no limit in its direction; both 0 gives the smallest zoom. */
int FitZoom(int clientWidth, int clientHeight, int contentWidth, int contentHeight);
/** A content extent at the zoom, truncated toward zero. */
int Scaled(int extent, int zoom);

/** One scroll bar as the view sets it: shown exactly when the client is smaller than the scaled
 *  content; hidden, its position goes back to 0. */
struct BarPlan {
    bool shown = false;
    int range = 0; //< 0..range
    int page = 0;
    int position = 0;
};
BarPlan PlanBar(int client, int scaled, int position);

/** Where a scroll-bar command (SB_*) moves a bar from `position`; `thumb` is the command's
 *  position, `end` the far end (the page's scroll size). Nothing for a command that moves nothing. */
std::optional<int> ScrollTarget(unsigned code, int position, int thumb, int end);
/** Whole wheel notches of a wheel delta, truncated toward zero. */
int WheelNotches(int delta);
/** Where a navigation key moves a bar: `vertical` picks the keys of that bar; the result is kept
 *  within 0 and `extent`. Nothing for a key of the other bar or no navigation key. */
std::optional<int> KeyScrollTarget(unsigned virtualKey, bool vertical, int position, int extent);

/** The address as the view's log shows it: a user name and password written into it
 *  ("http://user:password@host/...") are left out. */
std::u16string AddressForLog(const std::u16string& url);

/** The frame pages a process writes take turns among this many names. */
constexpr int kFramePageNames = 128;
/** "<folder>/temp<n>.htm" for the n-th page written (n counted from 0). */
std::u16string FramePagePath(const std::u16string& folder, uint64_t pageNumber);
/** The frame page that shows `url` (as the browser reads it) in a frame of the given size. The
 *  address is written as an attribute value, so the characters that would end it are escaped. */
std::string FramePageText(const std::u16string& url, int width, int height);

/** Where a link dragged out of a map leads: the link itself when it starts with "http" or the
 *  map is no readable file, else the link beside the map file. */
std::u16string MapLinkTarget(const std::u16string& href, const std::u16string& mapUrl);
/** The drag text of a map link. */
std::u16string MapLinkDragText(const std::u16string& target);

} // namespace pelion::map
