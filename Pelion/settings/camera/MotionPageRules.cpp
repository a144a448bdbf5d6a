/*
 * Turns the motion settings that each camera vendor stores as text into windows in the page's
 * frame, and turns edited windows back into those texts. Reading goes through a vendor's window
 * function, saving through its group, area or store function, and the two sides must agree on the
 * same extent and offsets. Several save paths ask Touched first and keep the stored coordinates of
 * a window that was not changed, so that rounding between frames does not shift it. The profile
 * helpers supply ranges and grid sizes from the camera model's profile, and the grid functions at
 * the end describe cell layouts as fractions of the picture. No state is held here; all of it
 * travels in the arguments.
 */
#include "Pelion/settings/camera/MotionPageRules.h"

#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/util/TarselUtility.h"

#include <algorithm>

namespace pelion::settings::motion {

namespace {

// Ignores case, so the stored flags and modes compared through it may be in either case.
bool MotionSameText(const CString& text, const WCHAR* other) { return text.CompareNoCase(other) == 0; }

/** An optional sign and at least one digit, nothing else. */
bool MotionWholeNumber(const CString& text)
{
    // A copy, since trimming changes the text. Spaces around the number are accepted: " -5 "
    // passes.
    CString digits = text;
    digits.Trim();
    if (!digits.IsEmpty() && (digits[0] == u'-' || digits[0] == u'+'))
        digits = digits.Mid(1);
    return wq::TarselUtility::IsDigitalString(digits);
}

std::u16string MotionText16(const CString& text) { return std::u16string(text.GetString()); }

// The one choice of frame for both IQEyeWindow and IQEyeGroup, so that a window is read and saved
// against the same size: the picture if it has one, else the sensor, else 640 by 480.
FrameSize IQEyeBuildFrame(const IQEyeFrames& frames)
{
    const FrameSize picture{frames.picture.right - frames.picture.left, frames.picture.bottom - frames.picture.top};
    if (!picture.IsEmpty())
        return picture;
    const FrameSize sensor{frames.sensor.right - frames.sensor.left, frames.sensor.bottom - frames.sensor.top};
    return sensor.IsEmpty() ? FrameSize{640, 480} : sensor;
}

/** A coordinate of a window in another frame; the window's own when either frame is empty. */
int32_t MotionRescaled(int32_t value, int32_t to, int32_t from)
{
    // Testing from also keeps the division away from zero.
    return from > 0 && to > 0 ? MulDiv(value, to, from) : value;
}

} // namespace

CString Decimal(int32_t value)
{
    CString text;
    text.Format(u"%d", value);
    return text;
}

std::shared_ptr<wq::CCameraProfileTag> ProfileSection(const wq::CEleChannel* channel, const WCHAR* name)
{
    std::shared_ptr<wq::CCameraProfileTag> section;
    // The order matters: each test relies on the one before it, and the sub tag is asked for only
    // in a profile that is ready.
    if (channel == nullptr || !channel->profile || !channel->profile->IsReady() || !channel->profile->GetSubTag(name, section))
        return nullptr;
    return section;
}

CString ProfileValue(const std::shared_ptr<wq::CCameraProfileTag>& section, const WCHAR* key)
{
    // Without a section the text stays empty, so the result of ProfileSection can be passed in
    // without a test for null.
    CString value;
    if (section)
        section->attributes.Lookup(key, value);
    return value;
}

std::optional<std::pair<int, int>> ProfileRange(const CString& text)
{
    // The bounds come back in the order of the text and are not sorted: "639~0" gives 639 and 0. A
    // caller that needs a size must allow for that, as ZavioExtent does.
    const CString low = wq::TarselUtility::GetProfileLValue(text, u'~');
    const CString high = wq::TarselUtility::GetProfileRValue(text, u'~');
    if (!MotionWholeNumber(low) || !MotionWholeNumber(high))
        return std::nullopt;
    return std::pair<int, int>{CameraNumber(low), CameraNumber(high)};
}

// ---- Axis ----------------------------------------------------------------------------------------

wq::MotionWindow AxisWindow(const wq::CEleChannelAxis_motion_group& group, FrameSize pageFrame)
{
    wq::MotionWindow window;
    window.id = MotionText16(group.id);
    window.name = MotionText16(group.name);
    const wq::MotionEdges camera{CameraNumber(group.left), CameraNumber(group.top), CameraNumber(group.right),
                                 CameraNumber(group.bottom)};
    CameraToWindow(camera, kAxisCameraExtent, pageFrame, window);
    // Any type other than "I" makes an exclude window.
    window.included = MotionSameText(group.win_type, u"I");
    if (window.included) {
        window.value1 = MotionText16(group.obj_size);
        window.value2 = MotionText16(group.history);
        window.value3 = MotionText16(group.sensitivity);
    } else {
        // An exclude window shows zeros whatever the group holds, and AxisGroup writes back what
        // the window holds.
        window.value1 = window.value2 = window.value3 = u"0";
    }
    return window;
}

wq::MotionWindow AxisNewWindow(const std::u16string& id, bool included, FrameSize pageFrame)
{
    wq::MotionWindow window;
    window.id = id;
    window.name = u"DefaultWindow";
    // The start position is in camera units and takes the same way as a stored window in
    // AxisWindow, so it covers the same part of the picture at any page size.
    CameraToWindow({200, 200, 4000, 4000}, kAxisCameraExtent, pageFrame, window);
    window.included = included;
    // The values follow the order used by AxisWindow: object size 15, then history and sensitivity
    // 90 each. An exclude window starts with zeros, as a stored one is shown.
    window.value1 = included ? u"15" : u"0";
    window.value2 = window.value3 = included ? u"90" : u"0";
    window.selected = true;
    return window;
}

wq::CEleChannelAxis_motion_group AxisGroup(const wq::MotionWindow& window, size_t index,
                                           const wq::CEleChannelAxis_motion_group* stored)
{
    wq::CEleChannelAxis_motion_group group;
    // The id is the index passed in, not the id of the window, so the stored groups are numbered
    // by the caller's order.
    group.id = Decimal(int32_t(index));
    group.name = CString(window.name.c_str());
    wq::MotionEdges camera;
    // An untouched window gets its stored texts back unchanged. A window without a stored group is
    // converted even when untouched, and if that conversion fails the four coordinates stay empty.
    if (stored != nullptr && !Touched(window)) {
        group.left = stored->left;
        group.top = stored->top;
        group.right = stored->right;
        group.bottom = stored->bottom;
    } else if (WindowToCamera(window, kAxisCameraExtent, camera)) {
        group.left = Decimal(camera.left);
        group.top = Decimal(camera.top);
        group.right = Decimal(camera.right);
        group.bottom = Decimal(camera.bottom);
    }
    group.obj_size = CString(window.value1.c_str());
    group.history = CString(window.value2.c_str());
    group.sensitivity = CString(window.value3.c_str());
    group.win_type = window.included ? u"I" : u"E";
    return group;
}

bool AxisNameLegal(const CString& name)
{
    CString text = name;
    return wq::TarselUtility::IsLegalStringAxis(text, true);
}

bool AxisDurationLegal(const CString& text)
{
    // The length is limited before the text is read as a number, which keeps the value below a
    // million. Leading zeros count towards the six characters.
    if (!wq::TarselUtility::IsDigitalString(text) || text.GetLength() > 6)
        return false;
    const int seconds = CameraNumber(text);
    // Both limits are legal: 10 and 3600 pass, 9 and 3601 do not.
    return seconds >= 10 && seconds <= 3600;
}

// ---- Sony ----------------------------------------------------------------------------------------

FrameSize SonyPageFrame(const wq::CEleChannelSony_video_setting& video)
{
    // The whole codec text must match; anything else, an empty text included, uses the size of the
    // MJPEG stream. The result may be empty, which SonyWindow allows for.
    if (MotionSameText(video.video_codecs, u"mpeg4"))
        return {CameraNumber(video.mpeg4_setting.width), CameraNumber(video.mpeg4_setting.height)};
    if (MotionSameText(video.video_codecs, u"h264"))
        return {CameraNumber(video.h264_setting.width), CameraNumber(video.h264_setting.height)};
    return {CameraNumber(video.mjpeg_setting.width), CameraNumber(video.mjpeg_setting.height)};
}

const wq::CEleChannelSony_od_position_group* SonyPosition(const wq::CEleChannelSony_od_common_group& od)
{
    // Only the last position is looked at, and it counts only with the id "99". The pointer
    // returned leads into the list, so it must not be kept across a change to positions.
    if (od.positions.empty() || !MotionSameText(od.positions.back().position_id, u"99"))
        return nullptr;
    return &od.positions.back();
}

wq::CEleChannelSony_od_position_group* SonyPosition(wq::CEleChannelSony_od_common_group& od)
{
    // Casting const away is sound here because od itself is not const; this way the rule for
    // finding the position exists only once.
    return const_cast<wq::CEleChannelSony_od_position_group*>(
        SonyPosition(static_cast<const wq::CEleChannelSony_od_common_group&>(od)));
}

// Each limit belongs to the smaller size: 16 is Small, 17 and 32 are Medium, 33 is Large.
SonyObjectSize SonyObjectSizeOf(int height)
{
    if (height <= 0)
        return SonyObjectSize::None;
    if (height <= 16)
        return SonyObjectSize::Small;
    return height <= 32 ? SonyObjectSize::Medium : SonyObjectSize::Large;
}

CString SonyObjectSizeText(SonyObjectSize size)
{
    // Each text is a height that SonyObjectSizeOf puts back into the same size: 16, 32 and 64
    // return as Small, Medium and Large. None has no height and gives an empty text.
    switch (size) {
    case SonyObjectSize::Small:
        return u"16";
    case SonyObjectSize::Medium:
        return u"32";
    case SonyObjectSize::Large:
        return u"64";
    default:
        return CString();
    }
}

wq::MotionWindow SonyWindow(const wq::CEleChannelSony_od_window_group& group, FrameSize pageFrame, const CString& name)
{
    wq::MotionWindow window;
    window.id = MotionText16(group.window_id);
    window.name = MotionText16(name);
    window.enabled = MotionSameText(group.enable, u"Y");
    // Every mode other than "det" is shown as an exclude window.
    window.included = MotionSameText(group.mode, u"det");
    // Before the stream's resolution is known the windows stay in the camera's own frame.
    const FrameSize frame = pageFrame.IsEmpty() ? kSonyCameraExtent : pageFrame;
    CameraToWindow({CameraNumber(group.area_top_left_x), CameraNumber(group.area_top_left_y),
                    CameraNumber(group.area_bottom_right_x), CameraNumber(group.area_bottom_right_y)},
                   kSonyCameraExtent, frame, window);
    return window;
}

wq::MotionEdges SonyArea(const wq::MotionWindow& window)
{
    // The window's own edges are the starting values, since the result of the conversion is not
    // tested; the limits below apply to whatever the area then holds.
    wq::MotionEdges area{window.left, window.top, window.right, window.bottom};
    WindowToCamera(window, kSonyCameraExtent, area);
    // The edges are limited before the size is checked, so that growing starts from an edge within
    // the frame. The result lies between 1 and 639 across and 1 and 479 down.
    if (area.left <= 0)
        area.left = 1;
    if (area.right > 639)
        area.right = 639;
    if (area.bottom > 479)
        area.bottom = 479;
    if (area.top <= 0)
        area.top = 1;
    // At least 64 each way, and still inside the camera's frame: a window at the edge grows back
    // into the picture.
    if (area.right - area.left < 64) {
        // A window from 620 to 700 has been cut to 639 and is 19 wide; growing to 684 would leave
        // the frame, so it becomes 575 to 639. Edges in reverse order have a negative width and
        // are repaired by the same step.
        area.right = area.left + 64;
        if (area.right > 639) {
            area.right = 639;
            area.left = 639 - 64;
        }
    }
    if (area.bottom - area.top < 64) {
        area.bottom = area.top + 64;
        if (area.bottom > 479) {
            area.bottom = 479;
            area.top = 479 - 64;
        }
    }
    return area;
}

bool SonyH264Warning(const CString& videoCodecs, const CString& generation)
{
    // A copy, since MakeLower changes the text in place.
    CString codecs = videoCodecs;
    codecs.MakeLower();
    // The codec may stand anywhere in the text, so a list of several codecs is matched too, while
    // the generation must be exactly "3".
    return codecs.Find(u"h264") >= 0 && MotionSameText(generation, u"3");
}

// ---- Zavio ---------------------------------------------------------------------------------------

FrameSize ZavioExtent(const CString& leftRange, const CString& topRange)
{
    const auto extent = [](const CString& range) {
        // Both bounds belong to the range, so "0~639" gives 640. A range that cannot be read
        // counts as 0 to 0 and gives 1, and a reversed one is raised to 1, so the extent can be
        // divided by.
        const auto bounds = ProfileRange(range).value_or(std::pair<int, int>{0, 0});
        return std::max(1, bounds.second - bounds.first + 1);
    };
    return {extent(leftRange), extent(topRange)};
}

wq::MotionWindow ZavioWindow(const wq::CEleChannelZavio_motion_group& group, FrameSize extent, const CString& name)
{
    // The edges stay in the camera's own units, with the extent as the window's frame; nothing is
    // scaled here. Every window is an include window, as no kind is read from the group.
    wq::MotionWindow window;
    window.id = MotionText16(group.window_id);
    window.name = MotionText16(name);
    window.enabled = MotionSameText(group.enabled, u"Y");
    window.included = true;
    window.left = CameraNumber(group.left);
    window.top = CameraNumber(group.top);
    window.right = CameraNumber(group.right);
    window.bottom = CameraNumber(group.bottom);
    window.frameWidth = extent.width;
    window.frameHeight = extent.height;
    return window;
}

void ZavioStore(const wq::MotionWindow& window, FrameSize extent, wq::CEleChannelZavio_motion_group& group)
{
    wq::MotionEdges camera;
    // The group is changed as a whole or not at all: when the window is untouched or cannot be
    // converted, all four stored texts remain.
    if (!Touched(window) || !WindowToCamera(window, extent, camera))
        return;
    group.left = Decimal(camera.left);
    group.top = Decimal(camera.top);
    group.right = Decimal(camera.right);
    group.bottom = Decimal(camera.bottom);
}

// ---- ActiVS --------------------------------------------------------------------------------------

wq::MotionWindow ActiVSWindow(const wq::CEleChannelActi_motion_group& group, FrameSize pageFrame, const CString& name)
{
    wq::MotionWindow window;
    window.id = MotionText16(group.id);
    window.name = MotionText16(name);
    window.enabled = MotionSameText(group.enabled, u"Y");
    window.included = true;
    const int32_t x = CameraNumber(group.xpos);
    const int32_t y = CameraNumber(group.ypos);
    // A region too small to grab is shown large enough; its stored size stays unless it is moved.
    const int32_t width = std::max(CameraNumber(group.width), 1000);
    const int32_t height = std::max(CameraNumber(group.height), 1360);
    // The camera gives a corner and a size in units of 10000 each way. A region at 2000 with a
    // width of 500 is shown from 2000 to 3000, because of the minimum above.
    CameraToWindow({x, y, x + width, y + height}, {10000, 10000}, pageFrame, window);
    return window;
}

void ActiVSStore(const wq::MotionWindow& window, wq::CEleChannelActi_motion_group& group)
{
    // The frame sizes are divisors below, so a window without a frame leaves the group as it is.
    if (!Touched(window) || window.frameWidth <= 0 || window.frameHeight <= 0)
        return;
    // In a frame 640 wide, edges 160 and 480 are stored as position 2500 and width 5000. Once a
    // window is touched, its shown size is written, including any enlargement made by
    // ActiVSWindow.
    group.xpos = Decimal(MulDiv(window.left, 10000, window.frameWidth));
    group.width = Decimal(MulDiv(window.right - window.left, 10000, window.frameWidth));
    group.ypos = Decimal(MulDiv(window.top, 10000, window.frameHeight));
    group.height = Decimal(MulDiv(window.bottom - window.top, 10000, window.frameHeight));
}

bool PercentLegal(const CString& text)
{
    // An empty text is legal. For the others the length test comes before the number is read, so
    // "100" passes while "101" and "0100" do not.
    if (text.IsEmpty())
        return true;
    return wq::TarselUtility::IsDigitalString(text) && text.GetLength() <= 3 && CameraNumber(text) <= 100;
}

// ---- Vivotek -------------------------------------------------------------------------------------

bool VivotekNoUse(const CString& percentage) { return MotionSameText(percentage, u"NOUSE"); }

wq::MotionWindow VivotekWindow(const wq::CEleChannelVivotek_motion_group& group, FrameSize pageFrame,
                               const CString& name)
{
    wq::MotionWindow window;
    window.id = MotionText16(group.id);
    window.name = MotionText16(name);
    window.enabled = group.enabled == u"1";
    const int32_t x = CameraNumber(group.xpos);
    const int32_t y = CameraNumber(group.ypos);
    // A size that reads as 0 is shown as 100 camera units, so the window has an area: position 50
    // with width 0 runs from 50 to 150. The stored size stays until VivotekStore saves a touched
    // window.
    const int32_t width = CameraNumber(group.width) == 0 ? 100 : CameraNumber(group.width);
    const int32_t height = CameraNumber(group.height) == 0 ? 100 : CameraNumber(group.height);
    CameraToWindow({x, y, x + width, y + height}, kVivotekCameraExtent, pageFrame, window);
    return window;
}

void VivotekStore(const wq::MotionWindow& window, wq::CEleChannelVivotek_motion_group& group)
{
    if (!Touched(window) || window.frameWidth <= 0 || window.frameHeight <= 0)
        return;
    // The corner is limited first, so the room left beside it cannot be negative when the size is
    // cut to it.
    const int32_t x = std::clamp(MulDiv(window.left, 320, window.frameWidth), 0, 320);
    const int32_t y = std::clamp(MulDiv(window.top, 240, window.frameHeight), 0, 240);
    int32_t w = std::max(MulDiv(window.right - window.left, 320, window.frameWidth), 0);
    int32_t h = std::max(MulDiv(window.bottom - window.top, 240, window.frameHeight), 0);
    // In a frame 640 wide, edges 560 and 700 give x 280 and w 70; that would end at 350, so w
    // becomes 40.
    if (x + w > 320)
        w = 320 - x;
    if (y + h > 240)
        h = 240 - y;
    group.xpos = Decimal(x);
    group.width = Decimal(w);
    group.ypos = Decimal(y);
    group.height = Decimal(h);
}

// ---- IQEye ---------------------------------------------------------------------------------------

IQEyeFrames IQEyeFramesOf(const wq::CEleChannelIQEye_video_setting& video)
{
    IQEyeFrames frames;
    // The camera stores a corner and a size, while the frames hold edges.
    const auto rect = [](const CString& x, const CString& y, const CString& w, const CString& h) {
        const int32_t left = CameraNumber(x);
        const int32_t top = CameraNumber(y);
        return wq::MotionEdges{left, top, left + CameraNumber(w), top + CameraNumber(h)};
    };
    frames.sensor = rect(video.xpos, video.ypos, video.width, video.height);
    frames.h264 = MotionSameText(video.video_codecs, u"h264");
    // The picture is measured from the sensor area's corner, not from the sensor's origin. H.264
    // shows the whole area and therefore starts at 0,0; MJPEG has a cutout of its own.
    if (frames.h264)
        frames.picture = {0, 0, frames.sensor.right - frames.sensor.left, frames.sensor.bottom - frames.sensor.top};
    else
        frames.picture = rect(video.mjpeg_setting.xpos, video.mjpeg_setting.ypos, video.mjpeg_setting.width,
                              video.mjpeg_setting.height);
    return frames;
}

wq::MotionWindow IQEyeWindow(const wq::CEleChannelIQEye_motion_group& group, const IQEyeFrames& frames,
                             const CString& name)
{
    wq::MotionWindow window;
    window.id = MotionText16(group.id);
    window.name = MotionText16(name);
    // Must be the frame that IQEyeGroup works out from the same frames, or a window would change
    // size on saving.
    const FrameSize frame = IQEyeBuildFrame(frames);
    window.frameWidth = frame.width;
    window.frameHeight = frame.height;
    // Sensor pixels relative to the picture's corner: the exact inverse of what a save writes.
    window.left = CameraNumber(group.xpos) - frames.sensor.left - frames.picture.left;
    // With the sensor area at 40 and the picture at 10, a stored 90 becomes 40 here, and
    // IQEyeGroup adds the two offsets back to reach 90.
    window.top = CameraNumber(group.ypos) - frames.sensor.top - frames.picture.top;
    window.right = window.left + CameraNumber(group.width);
    window.bottom = window.top + CameraNumber(group.height);
    window.value1 = MotionText16(group.object_size);
    window.value2 = MotionText16(group.sensitivity);
    if (MotionSameText(group.mode, u"disabled")) {
        window.disabled = true;
        window.enabled = false;
    } else {
        window.disabled = false;
        // A mode that is neither word leaves included at the default of a new window.
        if (MotionSameText(group.mode, u"include"))
            window.included = true;
        else if (MotionSameText(group.mode, u"exclude"))
            window.included = false;
    }
    return window;
}

CString IQEyeMode(const wq::MotionWindow& window)
{
    // Disabled is tested first, so the kind of a disabled window is not stored. IQEyeWindow
    // compares without regard to case and reads these words back.
    if (window.disabled)
        return u"DISABLED";
    return window.included ? u"INCLUDE" : u"EXCLUDE";
}

wq::CEleChannelIQEye_motion_group IQEyeGroup(const wq::MotionWindow& window, const IQEyeFrames& frames)
{
    const FrameSize frame = IQEyeBuildFrame(frames);
    // The window may have been edited in a frame of another size: left 40 in a frame 320 wide
    // becomes 80 in a picture 640 wide. When both sizes are equal the edges keep their values.
    const int32_t left = MotionRescaled(window.left, frame.width, window.frameWidth);
    const int32_t right = MotionRescaled(window.right, frame.width, window.frameWidth);
    const int32_t top = MotionRescaled(window.top, frame.height, window.frameHeight);
    const int32_t bottom = MotionRescaled(window.bottom, frame.height, window.frameHeight);
    wq::CEleChannelIQEye_motion_group group;
    group.id = CString(window.id.c_str());
    group.object_size = CString(window.value1.c_str());
    group.sensitivity = CString(window.value2.c_str());
    group.mode = IQEyeMode(window);
    group.xpos = Decimal(frames.sensor.left + frames.picture.left + left);
    group.ypos = Decimal(frames.sensor.top + frames.picture.top + top);
    // The size is taken from the rescaled edges, not rescaled by itself, so position plus size
    // ends exactly at the rescaled right and bottom edges.
    group.width = Decimal(right - left);
    group.height = Decimal(bottom - top);
    return group;
}

bool IQEyeSwitchKind(wq::MotionWindow& window, bool include, const IQEyeFrames&)
{
    // Choosing a kind also turns a disabled window on and selects it, whether or not its size has
    // to change.
    window.included = include;
    window.disabled = false;
    window.enabled = true;
    window.selected = true;
    // Both sides need at least 32. The result tells the caller whether the edges and values were
    // replaced; on false they are as before.
    if (window.right - window.left >= 32 && window.bottom - window.top >= 32)
        return false;
    // Too small to grab: an eighth of the picture in its top-left corner, in the window's frame.
    window.left = 0;
    window.top = 0;
    // In a frame of 640 by 480 the window becomes 80 by 60.
    window.right = window.frameWidth / 8;
    window.bottom = window.frameHeight / 8;
    window.value1 = window.value2 = include ? u"15" : u"0";
    window.resized = true;
    return true;
}

int IQEyeShownIndex(int kept, size_t count)
{
    if (count == 0)
        return -1;
    // An index that no longer fits falls back to the first window: with 3 windows, 2 stays and 3
    // becomes 0.
    return kept >= 0 && size_t(kept) < count ? kept : 0;
}

// ---- grids ---------------------------------------------------------------------------------------

GridShape ArecontGrid(const ArecontGridInput& input)
{
    GridShape shape;
    // The cell sizes are divisors below. A shape returned here has no edges function set.
    if (input.cellWidth <= 0 || input.cellHeight <= 0 || input.sensorWidth <= 0 || input.sensorHeight <= 0)
        return shape;
    // Rounds up, so that a partial cell at the end gets a column: a sensor 1000 wide with cells of
    // 64 has 16 columns.
    shape.columns = (input.sensorWidth + input.cellWidth - 1) / input.cellWidth;
    shape.rows = (input.sensorHeight + input.cellHeight - 1) / input.cellHeight;
    // The edges function divides by the picture size, so it may be relied on only when this is
    // true.
    shape.pictureKnown = input.width > 0 && input.height > 0;
    // The input is captured by value, so the shape stays usable after the caller's input is gone.
    shape.edges = [input](int row, int column) {
        const float w = float(input.width);
        const float h = float(input.height);
        const float x0 = float(column * input.cellWidth);
        const float y0 = float(row * input.cellHeight);
        wq::FloatRect rect;
        rect.left = (x0 + float(input.dx)) / w;
        // Cuts a partial last cell at the picture's edge. With a picture 1000 wide, cells of 64
        // and no offset, column 15 runs from 0.96 to 1.0 instead of 1.024.
        rect.right = std::min(1.0f, (x0 + float(input.cellWidth) + float(input.dx)) / w);
        rect.top = (y0 + float(input.dy)) / h;
        rect.bottom = std::min(1.0f, (y0 + float(input.cellHeight) + float(input.dy)) / h);
        return rect;
    };
    return shape;
}

GridShape QuironGrid(int rows, int columns, int width, int height)
{
    GridShape shape;
    if (rows <= 0 || columns <= 0)
        return shape;
    shape.rows = rows;
    shape.columns = columns;
    shape.pictureKnown = width > 0 && height > 0;
    shape.edges = [rows, columns, width, height](int row, int column) {
        // Whole pixels per cell, so all columns are equally wide and the remainder stays uncovered
        // at the right: 650 pixels in 22 columns give 29 each, and the last column ends at 638.
        // Rows do the same at the bottom.
        const int columnWidth = width / columns;
        const int rowHeight = height / rows;
        wq::FloatRect rect;
        rect.left = float(column * columnWidth) / float(width);
        rect.right = float((column + 1) * columnWidth) / float(width);
        rect.top = float(row * rowHeight) / float(height);
        rect.bottom = float((row + 1) * rowHeight) / float(height);
        return rect;
    };
    return shape;
}

std::pair<int, int> ProfileGridSize(const CString& text)
{
    // The text has the rows first, and so has the result: "18x22" gives 18 rows and 22 columns,
    // the order QuironGrid takes them in.
    const CString rows = wq::TarselUtility::GetProfileLValue(text, u'x');
    const CString columns = wq::TarselUtility::GetProfileRValue(text, u'x');
    if (!wq::TarselUtility::IsDigitalString(rows) || !wq::TarselUtility::IsDigitalString(columns) ||
        rows.GetLength() > 4 || columns.GetLength() > 4)
        return {0, 0};
    // At most four digits each, so neither number passes 9999. A refused text gives 0 and 0, for
    // which QuironGrid returns an empty shape.
    return {CameraNumber(rows), CameraNumber(columns)};
}

bool GridTextFits(const CString& text, int rows, int columns)
{
    // Multiplied in 64 bits so that large sizes cannot overflow. An empty text does not fit any
    // grid, because both sizes must be above zero.
    return rows > 0 && columns > 0 && int64_t(text.GetLength()) == int64_t(rows) * int64_t(columns);
}

} // namespace pelion::settings::motion
