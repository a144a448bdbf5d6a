#pragma once

// What the motion pages do with their values, as plain functions: a camera's windows or grid cells
// from its stored settings and back, each vendor's limits and small-window rules, and the checks
// of the values a page lets the user type. The pages bind these to their controls and to the
// shown lists (kit/MotionModels.h holds the lists' own operations); the tests call them without a
// window.
//
// One rule holds for every window page: a window the user did not move or resize in the preview
// keeps the coordinates its camera stored. Its rectangle went through the page frame and perhaps
// through the picture's size, and writing it back would move the camera's region by a rounding.

#include "Pelion/settings/kit/MotionModels.h"
#include "TarselKernel/channels/CEleChannelActi.h"
#include "TarselKernel/channels/CEleChannelAxis.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"
#include "TarselKernel/channels/CEleChannelSony.h"
#include "TarselKernel/channels/CEleChannelVivotek.h"
#include "TarselKernel/channels/CEleChannelZavio.h"

#include <memory>
#include <optional>
#include <vector>

namespace wq {
class CCameraProfileTag;
class CEleChannel;
} // namespace wq

namespace pelion::settings::motion {

/** Whether the user has moved or resized the window in the preview since it was built or saved. */
inline bool Touched(const wq::MotionWindow& window) { return window.moved || window.resized; }

/** "%d" of a number, as the cameras store them. */
CString Decimal(int32_t value);

/** The section of the channel's model profile ("wq:motion"), when the profile is ready; null
 *  otherwise (a page then uses its built-in ranges, and nothing of another camera's profile). */
std::shared_ptr<wq::CCameraProfileTag> ProfileSection(const wq::CEleChannel* channel, const WCHAR* name);
/** An attribute of a profile section; empty without the section. */
CString ProfileValue(const std::shared_ptr<wq::CCameraProfileTag>& section, const WCHAR* key);

/** A range text of a camera profile, "low~high"; nothing when it is not two numbers. */
std::optional<std::pair<int, int>> ProfileRange(const CString& text);

// ---- Axis: up to ten named windows in ten-thousandths of the picture ------------------------------

inline constexpr size_t kAxisWindowLimit = 10;
inline constexpr FrameSize kAxisPageFrame{1000, 1000};
inline constexpr FrameSize kAxisCameraExtent{10000, 10000};

/** The window of a stored group, in the page frame. */
wq::MotionWindow AxisWindow(const wq::CEleChannelAxis_motion_group& group, FrameSize pageFrame);
/** A new window: "DefaultWindow" at (200, 200)-(4000, 4000), values 15, 90, 90 (including) or
 *  0, 0, 0 (excluding), selected. */
wq::MotionWindow AxisNewWindow(const std::u16string& id, bool included, FrameSize pageFrame);
/** The group a window is saved as at list position `index` (the ids are renumbered in list order);
 *  `stored` is the group it was loaded or added as, whose coordinates an untouched window keeps. */
wq::CEleChannelAxis_motion_group AxisGroup(const wq::MotionWindow& window, size_t index,
                                           const wq::CEleChannelAxis_motion_group* stored);
/** A window name the camera takes: not empty, none of \ / : * ? " < > | & ' +. */
bool AxisNameLegal(const CString& name);
/** A minimum duration of camera tampering: digits only, 10 to 3600 seconds. */
bool AxisDurationLegal(const CString& text);

// ---- Sony: four fixed windows in a 640 x 480 frame --------------------------------------------------

inline constexpr FrameSize kSonyCameraExtent{640, 480};

/** The page frame: the resolution of the stream in use. */
FrameSize SonyPageFrame(const wq::CEleChannelSony_video_setting& video);
/** The position group the page edits: the last one, when its id is "99"; null otherwise. */
const wq::CEleChannelSony_od_position_group* SonyPosition(const wq::CEleChannelSony_od_common_group& od);
wq::CEleChannelSony_od_position_group* SonyPosition(wq::CEleChannelSony_od_common_group& od);

/** The object-size choices of the page, by the camera's minimum object height. */
enum class SonyObjectSize { None = 1, Small, Medium, Large };
/** 1..16 small, 17..32 medium, 33 and more large; 0 or less none. */
SonyObjectSize SonyObjectSizeOf(int height);
/** What a choice writes: "16", "32", "64"; empty for none. */
CString SonyObjectSizeText(SonyObjectSize size);

/** The window of a stored window group (`name` is its caption). */
wq::MotionWindow SonyWindow(const wq::CEleChannelSony_od_window_group& group, FrameSize pageFrame,
                            const CString& name);
/** The camera's corners of a window: in 640 x 480, edges at least 1, right at most 639, bottom at
 *  most 479, each side at least 64 long. */
wq::MotionEdges SonyArea(const wq::MotionWindow& window);
/** The H.264 warning of generation 3 models: the codecs hold "h264". */
bool SonyH264Warning(const CString& videoCodecs, const CString& generation);

// ---- Zavio: three fixed windows in the camera's own coordinate extent ---------------------------------

/** The extent of the profile's "left" and "top" ranges (high - low + 1; an empty range gives 1). */
FrameSize ZavioExtent(const CString& leftRange, const CString& topRange);
wq::MotionWindow ZavioWindow(const wq::CEleChannelZavio_motion_group& group, FrameSize extent, const CString& name);
/** Writes a touched window's rectangle into the group, in the extent. */
void ZavioStore(const wq::MotionWindow& window, FrameSize extent, wq::CEleChannelZavio_motion_group& group);

// ---- ActiVS: three fixed regions as position and size in ten-thousandths ------------------------------

inline constexpr FrameSize kActiVSPageFrame{1000, 1000};
/** The window of a region; a width below 1000 or a height below 1360 is shown that large. */
wq::MotionWindow ActiVSWindow(const wq::CEleChannelActi_motion_group& group, FrameSize pageFrame, const CString& name);
/** Writes a touched window's position and size into the group. */
void ActiVSStore(const wq::MotionWindow& window, wq::CEleChannelActi_motion_group& group);
/** A sensitivity, threshold or percentage the page accepts: read as a number (a text that is
 *  none reads 0, as the camera reads it), from 0 to 100. */
bool PercentLegal(const CString& text);

// ---- Vivotek: three fixed windows in a 320 x 240 camera frame --------------------------------------

inline constexpr FrameSize kVivotekPageFrame{1000, 1000};
inline constexpr FrameSize kVivotekCameraExtent{320, 240};
/** A percentage the camera does not use. */
bool VivotekNoUse(const CString& percentage);
/** The window of a group; a width or height of 0 shows 100 camera units from the window's corner. */
wq::MotionWindow VivotekWindow(const wq::CEleChannelVivotek_motion_group& group, FrameSize pageFrame,
                               const CString& name);
/** Writes a touched window's position and size into the group, clipped to 320 x 240. */
void VivotekStore(const wq::MotionWindow& window, wq::CEleChannelVivotek_motion_group& group);

// ---- IQEye: numbered windows in sensor pixels, seen through the Motion JPEG window ---------------------

/** The frames of an IQEye camera's windows: the sensor window S, the picture window F (for H.264
 *  the whole sensor window) and whether the stream is H.264. */
struct IQEyeFrames {
    wq::MotionEdges sensor;
    wq::MotionEdges picture;
    bool h264 = false;
};
IQEyeFrames IQEyeFramesOf(const wq::CEleChannelIQEye_video_setting& video);
/** The window of a group, relative to the picture window, with the picture window's size as its
 *  frame; `SonyArea`-like clipping is not done, so that storing an untouched window gives back
 *  exactly what was stored. */
wq::MotionWindow IQEyeWindow(const wq::CEleChannelIQEye_motion_group& group, const IQEyeFrames& frames,
                             const CString& name);
/** The group of a window (its id, values and mode from the window's texts and flags). */
wq::CEleChannelIQEye_motion_group IQEyeGroup(const wq::MotionWindow& window, const IQEyeFrames& frames);
/** The mode text of a window: "DISABLED", "INCLUDE" or "EXCLUDE". */
CString IQEyeMode(const wq::MotionWindow& window);
/** A window switched to INCLUDE or EXCLUDE: one smaller than 32 in either direction becomes an
 *  eighth of the picture at the top-left, with values 15 and 15 (including) or 0 and 0. Returns
 *  whether it was made so. */
bool IQEyeSwitchKind(wq::MotionWindow& window, bool include, const IQEyeFrames& frames);
/** The index shown after a load: the kept one when inside the list, else the first. */
int IQEyeShownIndex(int kept, size_t count);

// ---- grids ---------------------------------------------------------------------------------------

/** A grid's size and the edges of its cells. */
struct GridShape {
    int rows = 0;
    int columns = 0;
    bool pictureKnown = false;
    CellEdges edges;
};

/** What an Arecont camera's grid is made of. */
struct ArecontGridInput {
    int sensorWidth = 0, sensorHeight = 0;
    int cellWidth = 0, cellHeight = 0;
    int width = 0, height = 0; //< the current picture window
    int dx = 0, dy = 0;        //< default window's corner minus the current one's
};
/** Columns = ceil(sensor width / cell width), rows likewise; a cell size of 0 gives no cells.
 *  Right and bottom edges beyond the picture are held at 1.0. */
GridShape ArecontGrid(const ArecontGridInput& input);
/** An even grid of integer-sized cells over a picture of `width` x `height` (Quiron). */
GridShape QuironGrid(int rows, int columns, int width, int height);
/** A grid size of a profile, "rows" "x" "columns"; 0 x 0 when it is not two numbers. */
std::pair<int, int> ProfileGridSize(const CString& text);
/** Whether a grid text fits the grid exactly (Arecont refuses any other). */
bool GridTextFits(const CString& text, int rows, int columns);

} // namespace pelion::settings::motion
