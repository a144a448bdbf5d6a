/*
 * Translates between the cameras' text records and MotionWindow rectangles in a page's frame, for
 * vendors whose coordinates differ in size and origin. On a load, CameraNumber parses the stored
 * texts and CameraToWindow scales them into the page frame; on a save, WindowToCamera scales back
 * and Decimal writes the texts. The functions share no state, so the caller must pass the same
 * camera frame or space in both directions, or the rectangle moves. When the conversion back
 * fails, the record's stored rectangle stays as it was.
 */
#include "Pelion/settings/camera/MotionPageRulesB.h"

#include "Pelion/settings/camera/MotionPageRules.h"

#include <algorithm>

namespace pelion::settings::motion {

namespace {

bool SlotSameText(const CString& text, const WCHAR* other) { return text.CompareNoCase(other) == 0; }
std::u16string SlotText16(const CString& text) { return std::u16string(text.GetString()); }
CString SlotText(const std::u16string& text) { return CString(text.c_str()); }

} // namespace

// ---- slotted windows ------------------------------------------------------------------------------

int FreeWindowSlot(const std::vector<wq::MotionWindow>& windows, int slots)
{
    // The smaller limit keeps the index inside the list: with 10 slots and 3 windows only 0 to 2
    // are examined, and three enabled windows give -1.
    const int count = std::min(slots, int(windows.size()));
    for (int slot = 0; slot < count; ++slot)
        if (!windows[size_t(slot)].enabled)
            return slot;
    return -1;
}

bool WindowTooSmall(const wq::MotionWindow& window)
{
    // A difference of exactly 5 is too small: 10 to 15 is, 10 to 16 is not. Reversed edges give a
    // negative difference and count as well.
    return window.right - window.left <= 5 || window.bottom - window.top <= 5;
}

bool PlaceDefaultWindow(wq::MotionWindow& window, FrameSize cameraFrame, FrameSize pageFrame)
{
    return CameraToWindow(wq::MotionEdges{20, 20, 60, 60}, cameraFrame, pageFrame, window);
}

// ---- Halden ---------------------------------------------------------------------------------------

wq::MotionWindow HaldenWindow(const wq::CEleChannelHalden_motion_group& group, FrameSize pageFrame)
{
    wq::MotionWindow window;
    window.id = SlotText16(group.id);
    window.name = SlotText16(group.Name);
    window.enabled = SlotSameText(group.enabled, u"Y");
    window.included = true;
    window.value1 = SlotText16(group.Trigger);
    window.value2 = SlotText16(group.Sensitivity);
    const wq::MotionEdges camera{CameraNumber(group.Left), CameraNumber(group.Top), CameraNumber(group.Right),
                                 CameraNumber(group.Bottom)};
    CameraToWindow(camera, kHaldenCameraFrame, pageFrame, window);
    return window;
}

void HaldenStore(const wq::MotionWindow& window, int slot, bool place, wq::CEleChannelHalden_motion_group& group)
{
    group.id = Decimal(slot);
    group.enabled = window.enabled ? u"Y" : u"N";
    group.Name = SlotText(window.name);
    group.Trigger = SlotText(window.value1);
    group.Sensitivity = SlotText(window.value2);
    wq::MotionEdges camera;
    // The id, flag and texts above are written on every call; the four edges change together or
    // not at all, since the conversion must succeed first.
    if (place && WindowToCamera(window, kHaldenCameraFrame, camera)) {
        group.Left = Decimal(camera.left);
        group.Right = Decimal(camera.right);
        group.Top = Decimal(camera.top);
        group.Bottom = Decimal(camera.bottom);
    }
}

bool WindowNameTaken(const std::vector<wq::MotionWindow>& windows, size_t except, const CString& name)
{
    // The window being named is passed as `except`, so it does not clash with itself. A slot not
    // in use does not reserve its old name.
    for (size_t i = 0; i < windows.size(); ++i)
        if (i != except && windows[i].enabled && name.CompareNoCase(windows[i].name.c_str()) == 0)
            return true;
    return false;
}

// ---- Halden, second generation --------------------------------------------------------------------

std::optional<Halden2Space> Halden2SpaceOf(const CString& leftRange, const CString& topRange)
{
    const auto x = ProfileRange(leftRange);
    const auto y = ProfileRange(topRange);
    if (!x || !y)
        return std::nullopt;
    return Halden2Space{x->first, x->second, y->first, y->second};
}

std::optional<wq::MotionWindow> Halden2Window(const wq::CEleChannelHalden2_motion_group& group,
                                              const Halden2Space& space, FrameSize pageFrame)
{
    if (!space.Usable() || pageFrame.IsEmpty())
        return std::nullopt;
    wq::MotionWindow window;
    window.id = SlotText16(group.id);
    window.name = SlotText16(group.id);
    window.enabled = SlotSameText(group.enabled, u"Y");
    window.included = true;
    // The camera's space may start above 0: its lowest values are the picture's edges.
    const wq::MotionEdges camera{CameraNumber(group.Left) - space.lowX, CameraNumber(group.Top) - space.lowY,
                                 CameraNumber(group.Right) - space.lowX, CameraNumber(group.Bottom) - space.lowY};
    // The frame is the span high - low, matching the shifted edges: in a space of 100~740 a stored
    // Left of 260 becomes 160 in a frame 640 wide, a quarter of the way across.
    CameraToWindow(camera, FrameSize{space.highX - space.lowX, space.highY - space.lowY}, pageFrame, window);
    return window;
}

bool Halden2Store(const wq::MotionWindow& window, const Halden2Space& space, wq::CEleChannelHalden2_motion_group& group)
{
    wq::MotionEdges camera;
    // Both tests come before the first write, so false leaves the group whole. There is no `place`
    // flag here: a successful call rewrites all four edges, and the caller must skip it for an
    // untouched window.
    if (!space.Usable() ||
        !WindowToCamera(window, FrameSize{space.highX - space.lowX, space.highY - space.lowY}, camera))
        return false;
    // Adds back the origin that Halden2Window subtracted, then holds the result in range: in
    // 100~740, 650 becomes 750 and is written as 740. Usable() ensures low < high, which
    // std::clamp relies on.
    const auto x = [&](int32_t v) { return Decimal(std::clamp(v + space.lowX, space.lowX, space.highX)); };
    const auto y = [&](int32_t v) { return Decimal(std::clamp(v + space.lowY, space.lowY, space.highY)); };
    group.Left = x(camera.left);
    group.Right = x(camera.right);
    group.Top = y(camera.top);
    group.Bottom = y(camera.bottom);
    return true;
}

bool Halden2EditsGroup(const CString& id) { return CameraNumber(id) == 1; }

// ---- DynaColor ------------------------------------------------------------------------------------

FrameSize DynaColorFrame(const CString& leftRange, const CString& topRange)
{
    const auto x = ProfileRange(leftRange);
    const auto y = ProfileRange(topRange);
    if (!x || !y || x->second < x->first || y->second < y->first)
        return {};
    // Both ends count as pixels: 0~719 gives 720 and 5~5 gives 1. Halden2Space takes high - low
    // without the 1, so the two rules are not interchangeable.
    return {x->second - x->first + 1, y->second - y->first + 1};
}

wq::MotionWindow DynaColorWindow(const wq::CEleChannelDynaColor_motion_window& record, FrameSize cameraFrame,
                                 FrameSize pageFrame)
{
    wq::MotionWindow window;
    window.id = SlotText16(record.win_id);
    window.name = SlotText16(record.win_id);
    window.enabled = SlotSameText(record.enabled, u"Y");
    window.included = true;
    const wq::MotionEdges camera{CameraNumber(record.left), CameraNumber(record.top), CameraNumber(record.right),
                                 CameraNumber(record.bottom)};
    if (!CameraToWindow(camera, cameraFrame, pageFrame, window)) {
        // No frame to see it through: an empty window in the page's frame, never written back.
        window.left = window.top = window.right = window.bottom = 0;
        window.frameWidth = pageFrame.width;
        window.frameHeight = pageFrame.height;
    }
    return window;
}

void DynaColorStore(const wq::MotionWindow& window, int slot, bool place, FrameSize cameraFrame,
                    wq::CEleChannelDynaColor_motion_window& record)
{
    record.win_id = Decimal(slot);
    record.enabled = window.enabled ? u"Y" : u"N";
    wq::MotionEdges camera;
    if (place && !cameraFrame.IsEmpty() && WindowToCamera(window, cameraFrame, camera)) {
        record.left = Decimal(camera.left);
        record.right = Decimal(camera.right);
        record.top = Decimal(camera.top);
        record.bottom = Decimal(camera.bottom);
    }
}

bool DynaColorValueLegal(const CString& text, int low, int high)
{
    // SpanIncluding returns the leading run of digits, which equals the text only when nothing
    // else is in it, so signs and spaces are refused. Nine digits reach at most 999999999, which
    // fits a 32-bit int.
    if (text.IsEmpty() || text.GetLength() > 9 || text.SpanIncluding(u"0123456789") != text)
        return false;
    const int value = CameraNumber(text);
    return value >= low && value <= high;
}

// ---- Sanyo ----------------------------------------------------------------------------------------

std::optional<CString> SanyoMaskBits(const CString& stored)
{
    if (stored.IsEmpty())
        return std::nullopt;
    return InvertedMaskToCellBits(stored, size_t(kSanyoBlocks * kSanyoBlocks));
}

wq::MotionWindow SanyoAreaWindow(const CString& id, bool enabled, const CString& blocks)
{
    wq::MotionWindow window;
    window.id = SlotText16(id);
    window.name = SlotText16(CString(u"area ") + id);
    window.enabled = enabled;
    window.included = true;
    window.frameWidth = window.frameHeight = kSanyoBlocks;
    const BlockArea area = BlocksToArea(blocks, kSanyoBlocks, kSanyoBlocks).value_or(BlockArea{0, 0, 2, 2});
    window.left = area.left;
    window.top = area.top;
    window.right = area.right;
    window.bottom = area.bottom;
    return window;
}

std::optional<CString> SanyoAreaBlocks(const wq::MotionWindow& window)
{
    wq::MotionEdges blocks;
    if (!WindowToCamera(window, FrameSize{kSanyoBlocks, kSanyoBlocks}, blocks))
        return std::nullopt;
    // Through the block text, so that what is written is inside the grid and at least a block.
    CString text;
    // Window edges are exclusive at the right and bottom, the block text is inclusive and starts
    // with the top: left 3, top 2, right 8, bottom 6 gives "2,3,5,7".
    text.Format(u"%d,%d,%d,%d", blocks.top, blocks.left, blocks.bottom - 1, blocks.right - 1);
    // A rectangle that BlocksToArea turns down is written as the four top-left blocks, the same
    // fallback SanyoAreaWindow shows; only a window without a frame yields nothing.
    return AreaToBlocks(BlocksToArea(text, kSanyoBlocks, kSanyoBlocks).value_or(BlockArea{0, 0, 2, 2}));
}

} // namespace pelion::settings::motion
