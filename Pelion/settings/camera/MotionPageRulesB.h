#pragma once

// The rules of the slotted window pages (Halden, DynaColor), of the single window of
// second-generation Halden cameras and of the Sanyo mask and areas, as plain functions: each
// camera's windows from its stored records and back, the slots' free-slot and default-rectangle
// rules, and the values a page lets the user type. As on the other window pages, a window the user
// did not move or resize keeps the coordinates its camera stored.

#include "Pelion/settings/camera/MotionEncodings.h"
#include "Pelion/settings/kit/MotionModels.h"
#include "TarselKernel/channels/CEleChannelDynaColor.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"

#include <optional>
#include <utility>
#include <vector>

namespace pelion::settings::motion {

// ---- slotted windows: ten slots, the ones in use listed -------------------------------------------

inline constexpr int kWindowSlots = 10;
inline constexpr FrameSize kSlotPageFrame{1000, 1000};

/** The lowest slot of 0 .. `slots` - 1 (and below the list's size) whose window is not in use;
 *  -1 when every one is. */
int FreeWindowSlot(const std::vector<wq::MotionWindow>& windows, int slots = kWindowSlots);
/** A window too small to be grabbed (5 frame units or less one way): a reused slot whose last
 *  rectangle is so small gets the default one. */
bool WindowTooSmall(const wq::MotionWindow& window);
/** The square from 20 to 60 camera units, in `pageFrame` (which becomes the window's frame);
 *  false, and the window unchanged, when the camera frame or the page frame is empty. */
bool PlaceDefaultWindow(wq::MotionWindow& window, FrameSize cameraFrame, FrameSize pageFrame);

// ---- Halden: records in a 320 x 240 frame ---------------------------------------------------------

inline constexpr FrameSize kHaldenCameraFrame{320, 240};

/** The window of a record: in use by "enabled" (any case), the trigger and sensitivity as its
 *  first and second values, an including window. */
wq::MotionWindow HaldenWindow(const wq::CEleChannelHalden_motion_group& group, FrameSize pageFrame);
/** The record of slot `slot`: its id, enabled, name and values; the rectangle only when `place`
 *  (the user moved the window or the page gave it a rectangle) and the window has a frame. */
void HaldenStore(const wq::MotionWindow& window, int slot, bool place, wq::CEleChannelHalden_motion_group& group);
/** Whether a name is taken by another listed window (any case). */
bool WindowNameTaken(const std::vector<wq::MotionWindow>& windows, size_t except, const CString& name);

// ---- Halden, second generation: one window in the camera's own coordinate space --------------------

/** The camera's coordinate space from the profile's "Left" and "Top" ranges ("low~high"). */
struct Halden2Space {
    int lowX = 0, highX = 0, lowY = 0, highY = 0;
    /** Whether the space can be divided by: both spans above 0. */
    bool Usable() const { return highX > lowX && highY > lowY; }
};
std::optional<Halden2Space> Halden2SpaceOf(const CString& leftRange, const CString& topRange);
/** The window of group 1 in the page frame, its coordinates taken from the space's lowest
 *  values; nothing when the space is not usable. */
std::optional<wq::MotionWindow> Halden2Window(const wq::CEleChannelHalden2_motion_group& group,
                                              const Halden2Space& space, FrameSize pageFrame);
/** The group's rectangle of a window, held inside the space; false for a space that is not usable
 *  or a window without a frame (the group then keeps its rectangle). */
bool Halden2Store(const wq::MotionWindow& window, const Halden2Space& space,
                  wq::CEleChannelHalden2_motion_group& group);
/** Whether a group is the one the page edits: its id reads as the number 1. */
bool Halden2EditsGroup(const CString& id);

// ---- DynaColor: records in camera pixels, the frame from the profile -------------------------------

/** The camera frame of the profile's "left" and "top" ranges: upper - lower + 1 each; empty when
 *  either is no range or gives no pixels. */
FrameSize DynaColorFrame(const CString& leftRange, const CString& topRange);
/** The window of a record; false, and no rectangle, with an empty camera frame. */
wq::MotionWindow DynaColorWindow(const wq::CEleChannelDynaColor_motion_window& record, FrameSize cameraFrame,
                                 FrameSize pageFrame);
/** The record of slot `slot`: its id and enabled; the rectangle only when `place` and both the
 *  camera frame and the window's frame are known. */
void DynaColorStore(const wq::MotionWindow& window, int slot, bool place, FrameSize cameraFrame,
                    wq::CEleChannelDynaColor_motion_window& record);
/** A detection value the camera takes: digits only, within the profile's limits. */
bool DynaColorValueLegal(const CString& text, int low, int high);

// ---- Sanyo: a 16 x 16 inverted mask and areas of blocks ---------------------------------------------

inline constexpr int kSanyoBlocks = 16;

/** The cell bits of the stored mask; nothing for an empty mask (no grid is shown or written). */
std::optional<CString> SanyoMaskBits(const CString& stored);
/** The window of an area, in blocks (its frame 16 x 16); the rectangle from the block text, or
 *  the area of four blocks at the top-left corner when the text gives none. */
wq::MotionWindow SanyoAreaWindow(const CString& id, bool enabled, const CString& blocks);
/** The block text of a window, through its own frame; nothing for a window without a frame. */
std::optional<CString> SanyoAreaBlocks(const wq::MotionWindow& window);

} // namespace pelion::settings::motion
