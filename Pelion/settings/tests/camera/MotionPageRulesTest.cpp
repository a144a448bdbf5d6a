// The motion pages' own rules without a window: each vendor's windows from its stored settings and
// back (an untouched window keeps what was stored, a moved one is written through its own frame),
// the vendors' limits and small-window rules, and the grids' sizes and cell edges.

#include "Pelion/settings/camera/MotionPageRules.h"

#include <gtest/gtest.h>

#include <tuple>

namespace pelion::settings::motion {
namespace {

using RulesRect = std::tuple<int32_t, int32_t, int32_t, int32_t>;

// The edges come in the order left, top, right, bottom, so an expected RulesRect reads as two
// corners, not as a corner and a size.
RulesRect RulesRectOf(const wq::MotionWindow& window) { return {window.left, window.top, window.right, window.bottom}; }

/** The window as the preview leaves it after rescaling to a picture and a drag. */
void RulesRescale(wq::MotionWindow& window, int32_t width, int32_t height)
{
    // MulDiv rounds to the nearest whole number and needs the old frame as divisor, so the frame
    // may be replaced only after all four edges are converted. The moved flag is left alone: a
    // window that was only rescaled still counts as untouched.
    window.left = MulDiv(window.left, width, window.frameWidth);
    window.right = MulDiv(window.right, width, window.frameWidth);
    window.top = MulDiv(window.top, height, window.frameHeight);
    window.bottom = MulDiv(window.bottom, height, window.frameHeight);
    window.frameWidth = width;
    window.frameHeight = height;
}

TEST(MotionPageRulesTest, AxisWindowsComeAndGoInTenThousandthsAndUntouchedOnesKeepTheirStoredCoordinates)
{
    wq::CEleChannelAxis_motion_group stored;
    stored.id = u"3";
    stored.name = u"Door";
    // These coordinates do not survive rounding to the page's 1000 units: 2501 shows as 250, which
    // would convert back to 2500.
    stored.left = u"2501";
    stored.top = u"1003";
    stored.right = u"7499";
    stored.bottom = u"9999";
    stored.obj_size = u"20";
    stored.history = u"80";
    stored.sensitivity = u"70";
    stored.win_type = u"i";
    wq::MotionWindow window = AxisWindow(stored, kAxisPageFrame);
    // 7499 ten-thousandths are 749.9 page units and round up to 750; 1003 are 100.3 and round down
    // to 100.
    EXPECT_EQ(RulesRectOf(window), RulesRect(250, 100, 750, 1000));
    EXPECT_TRUE(window.included) << "the kind is read in any case";
    // Joining the strings checks three values and their order at once: object size, history,
    // sensitivity.
    EXPECT_EQ(window.value1 + window.value2 + window.value3, u"208070");
    stored.win_type = u"E";
    EXPECT_EQ(AxisWindow(stored, kAxisPageFrame).value1, u"0") << "an excluding window has no values";
    stored.win_type = u"I";

    // At 704 pixels the left edge becomes 176, which would be saved as 2500. Only the stored group
    // handed to AxisGroup can supply 2501, so recomputing an untouched window fails the check.
    RulesRescale(window, 704, 480);
    wq::CEleChannelAxis_motion_group saved = AxisGroup(window, 0, &stored);
    EXPECT_EQ(saved.id, u"0") << "renumbered in list order";
    EXPECT_EQ(saved.left + u"," + saved.top + u"," + saved.right + u"," + saved.bottom, u"2501,1003,7499,9999");
    EXPECT_EQ(saved.win_type, u"I");

    // Moved in a 640 x 480 picture to left 320: written through the window's own frame.
    window = AxisWindow(stored, kAxisPageFrame);
    // Rescaling takes the left edge from 250 to 160 before the drag sets 320. In this window's
    // frame of 640 that is half the width, so 5000; dividing by the page's 1000 would give 3200.
    RulesRescale(window, 640, 480);
    window.left = 320;
    window.moved = true;
    saved = AxisGroup(window, 4, &stored);
    EXPECT_EQ(saved.left, u"5000");
    EXPECT_EQ(saved.id, u"4");

    const wq::MotionWindow added = AxisNewWindow(u"0", true, kAxisPageFrame);
    EXPECT_EQ(RulesRectOf(added), RulesRect(20, 20, 400, 400));
    EXPECT_EQ(added.name, u"DefaultWindow");
    EXPECT_TRUE(added.selected);
    // A new window has no stored group to fall back on, so its coordinates come from the window
    // itself: 20 of 1000 becomes 200, and 400 becomes 4000.
    const wq::CEleChannelAxis_motion_group addedGroup = AxisGroup(added, 0, nullptr);
    EXPECT_EQ(addedGroup.left + u"," + addedGroup.top + u"," + addedGroup.right + u"," + addedGroup.bottom,
              u"200,200,4000,4000");
    EXPECT_EQ(addedGroup.obj_size + u"," + addedGroup.history + u"," + addedGroup.sensitivity, u"15,90,90");
    // A new excluding window gets 0 where an including one gets its default of 90.
    EXPECT_EQ(AxisNewWindow(u"1", false, kAxisPageFrame).value3, u"0");
}

TEST(MotionPageRulesTest, AxisNamesAndTamperingDurationsAreCheckedAsTheCameraTakesThem)
{
    // Letters, digits and a space pass; an empty name and one with an ampersand, a plus sign or a
    // slash are refused.
    for (const auto& [name, legal] : std::vector<std::pair<const char16_t*, bool>>{
             {u"Gate", true}, {u"", false}, {u"A&B", false}, {u"A+B", false}, {u"A/B", false}, {u"Zone 2", true}}) {
        EXPECT_EQ(AxisNameLegal(name), legal) << CString(name).ToUtf8();
    }
    // Both ends, 10 and 3600, are legal. The text itself counts besides its number: 0000010 is
    // refused although its value is 10.
    for (const auto& [text, legal] : std::vector<std::pair<const char16_t*, bool>>{
             {u"9", false}, {u"10", true}, {u"3600", true}, {u"3601", false}, {u"", false}, {u"60s", false},
             {u"-20", false}, {u"0000010", false}}) {
        EXPECT_EQ(AxisDurationLegal(text), legal) << CString(text).ToUtf8();
    }
}

TEST(MotionPageRulesTest, SonyWindowsFollowTheStreamInUseAndAreSavedWithinTheCamerasLimits)
{
    wq::CEleChannelSony_video_setting video;
    video.mpeg4_setting.width = u"640";
    video.mpeg4_setting.height = u"480";
    video.h264_setting.width = u"1280";
    video.h264_setting.height = u"960";
    video.mjpeg_setting.width = u"320";
    video.mjpeg_setting.height = u"240";
    // The codec's name picks the stream whose size becomes the frame, in either case of letters;
    // the empty name falls to the MJPEG stream.
    for (const auto& [codec, width] : std::vector<std::pair<const char16_t*, int>>{
             {u"MPEG4", 640}, {u"h264", 1280}, {u"jpeg", 320}, {u"", 320}}) {
        video.video_codecs = codec;
        EXPECT_EQ(SonyPageFrame(video).width, width) << CString(codec).ToUtf8();
    }

    // The steps lie just above 0, 16 and 32, so both sides of each step are tried; a negative
    // height counts as no size.
    for (const auto& [height, size] : std::vector<std::pair<int, SonyObjectSize>>{
             {0, SonyObjectSize::None}, {-3, SonyObjectSize::None}, {1, SonyObjectSize::Small},
             {16, SonyObjectSize::Small}, {17, SonyObjectSize::Medium}, {20, SonyObjectSize::Medium},
             {32, SonyObjectSize::Medium}, {33, SonyObjectSize::Large}}) {
        EXPECT_EQ(SonyObjectSizeOf(height), size) << height;
    }
    EXPECT_EQ(SonyObjectSizeText(SonyObjectSize::Medium), u"32");
    EXPECT_EQ(SonyObjectSizeText(SonyObjectSize::None), u"");

    wq::CEleChannelSony_od_window_group group;
    group.window_id = u"2";
    group.mode = u"mask";
    group.enable = u"y";
    group.area_top_left_x = u"320";
    group.area_top_left_y = u"240";
    group.area_bottom_right_x = u"640";
    group.area_bottom_right_y = u"480";
    const wq::MotionWindow window = SonyWindow(group, {1280, 960}, u"Window 2");
    // Sony's areas are stored in a 640 x 480 space and scaled to the stream in use: 320 of 640
    // becomes 640 of 1280.
    EXPECT_EQ(RulesRectOf(window), RulesRect(640, 480, 1280, 960));
    EXPECT_TRUE(window.enabled);
    EXPECT_FALSE(window.included) << "a mask";
    // With an empty frame nothing is scaled, and the stored numbers are taken over as they are.
    EXPECT_EQ(RulesRectOf(SonyWindow(group, {0, 0}, u"")), RulesRect(320, 240, 640, 480)) << "no resolution yet";

    // Dragged to the corner, shrunk, pushed past the edges.
    for (const auto& [rect, area] : std::vector<std::pair<RulesRect, RulesRect>>{
             {{0, 0, 100, 100}, {1, 1, 65, 65}}, {{0, 0, 20, 960}, {1, 1, 65, 479}},
             {{1000, 600, 1280, 960}, {500, 300, 639, 479}}, {{1270, 950, 1280, 960}, {575, 415, 639, 479}}}) {
        wq::MotionWindow dragged = window;
        std::tie(dragged.left, dragged.top, dragged.right, dragged.bottom) = rect;
        // Edges are halved from 1280 x 960, then held within 1 to 639 and 1 to 479 with at least
        // 64 units a side. In the last case 1270 gives 635, too near the right limit of 639, so
        // the left edge is drawn back to 575.
        const wq::MotionEdges edges = SonyArea(dragged);
        EXPECT_EQ(RulesRect(edges.left, edges.top, edges.right, edges.bottom), area)
            << std::get<0>(rect) << "," << std::get<1>(rect);
    }

    // Both conditions are needed: H264 among the listed codecs, in any case of letters, and 3 as
    // the second argument.
    EXPECT_TRUE(SonyH264Warning(u"mpeg4,H264", u"3"));
    EXPECT_FALSE(SonyH264Warning(u"h264", u"2"));
    EXPECT_FALSE(SonyH264Warning(u"jpeg", u"3"));

    wq::CEleChannelSony_od_common_group od;
    EXPECT_EQ(SonyPosition(od), nullptr);
    od.positions.resize(2);
    od.positions[0].position_id = u"99";
    od.positions[1].position_id = u"1";
    EXPECT_EQ(SonyPosition(od), nullptr) << "only the last position counts";
    // After the swap the position with id 99 is the last one, and only then is it returned.
    std::swap(od.positions[0], od.positions[1]);
    EXPECT_EQ(SonyPosition(od), &od.positions[1]);
}

TEST(MotionPageRulesTest, ThreeWindowVendorsConvertTheirRegionsAndWriteOnlyWhatTheUserMoved)
{
    // Zavio: the profile's extent; no conversion on loading.
    EXPECT_EQ(std::pair(ZavioExtent(u"0~639", u"0~479").width, ZavioExtent(u"0~639", u"0~479").height),
              std::pair(640, 480));
    // The normal extent is the range's upper value plus one, 640 for 0~639. An unreadable range
    // still gives 1, so a later division by the extent has no zero divisor.
    EXPECT_EQ(ZavioExtent(u"", u"x~y").width, 1) << "a missing range gives 1";
    wq::CEleChannelZavio_motion_group zavio;
    zavio.window_id = u"1";
    zavio.enabled = u"N";
    zavio.left = u"100";
    zavio.top = u"50";
    zavio.right = u"400";
    zavio.bottom = u"300";
    wq::MotionWindow window = ZavioWindow(zavio, {640, 480}, u"Window 2");
    EXPECT_EQ(RulesRectOf(window), RulesRect(100, 50, 400, 300));
    EXPECT_FALSE(window.enabled);
    // The rescaled left edge is 110, yet without the moved flag the store leaves the record's 100
    // alone.
    RulesRescale(window, 704, 576);
    ZavioStore(window, {640, 480}, zavio);
    EXPECT_EQ(zavio.left, u"100") << "untouched";
    // Now the edge is converted through the window's frame into the extent: 352 of 704 is half, so
    // 320 of 640.
    window.left = 352;
    window.moved = true;
    ZavioStore(window, {640, 480}, zavio);
    EXPECT_EQ(zavio.left, u"320");

    // ActiVS: position and size in ten-thousandths; small regions shown larger but not stored so.
    wq::CEleChannelActi_motion_group acti;
    acti.id = u"2";
    acti.enabled = u"Y";
    acti.xpos = u"5000";
    acti.ypos = u"0";
    acti.width = u"200";
    acti.height = u"200";
    window = ActiVSWindow(acti, kActiVSPageFrame, u"Window 2");
    // The stored size of 200 is only 20 page units, so the window is shown at the least size of
    // 100 x 136, growing from its top left corner.
    EXPECT_EQ(RulesRectOf(window), RulesRect(500, 0, 600, 136));
    // Storing the shown size would write 1000 and 1360, so this catches an enlargement that leaks
    // into the camera's settings.
    ActiVSStore(window, acti);
    EXPECT_EQ(acti.width + u"," + acti.height, u"200,200") << "never enlarged unless moved";
    acti.xpos = u"2000";
    acti.ypos = u"1000";
    acti.width = u"3000";
    acti.height = u"4000";
    window = ActiVSWindow(acti, kActiVSPageFrame, u"");
    RulesRescale(window, 704, 480);
    EXPECT_EQ(RulesRectOf(window), RulesRect(141, 48, 352, 240));
    ActiVSStore(window, acti);
    EXPECT_EQ(acti.xpos + u"," + acti.width, u"2000,3000") << "no drift from the rescaling";
    // Resizing counts as an edit just as moving does, so the rounded pixels are now converted: 141
    // of 704 gives 2003, and the width of 211 gives 2997.
    window.resized = true;
    ActiVSStore(window, acti);
    EXPECT_EQ(acti.xpos + u"," + acti.width + u"," + acti.ypos + u"," + acti.height, u"2003,2997,1000,4000");

    // Unlike a tampering duration, an empty percentage is legal.
    for (const auto& [text, legal] : std::vector<std::pair<const char16_t*, bool>>{
             {u"0", true}, {u"100", true}, {u"101", false}, {u"", true}, {u"5a", false}, {u"150", false}}) {
        EXPECT_EQ(PercentLegal(text), legal) << CString(text).ToUtf8();
    }

    // Vivotek: 320 x 240; a zero size shows 100 units from the window's own corner.
    wq::CEleChannelVivotek_motion_group vivotek;
    vivotek.id = u"0";
    vivotek.enabled = u"1";
    vivotek.xpos = u"0";
    vivotek.ypos = u"0";
    vivotek.width = u"0";
    vivotek.height = u"0";
    // 100 camera units are 312.5 of the page's 1000 across and 416.7 down, rounded to 313 and 417.
    EXPECT_EQ(RulesRectOf(VivotekWindow(vivotek, kVivotekPageFrame, u"")), RulesRect(0, 0, 313, 417));
    vivotek.xpos = u"160";
    EXPECT_EQ(RulesRectOf(VivotekWindow(vivotek, kVivotekPageFrame, u"")), RulesRect(500, 0, 813, 417));
    vivotek.width = u"80";
    vivotek.height = u"60";
    window = VivotekWindow(vivotek, kVivotekPageFrame, u"");
    EXPECT_TRUE(window.enabled);
    // The right edge of 1100 would be 352 camera units and is clipped to 320. With the left edge
    // at 288 that leaves a width of 32; the top of 216 leaves a height of 24 in the same way.
    window.left = 900;
    window.right = 1100;
    window.top = 900;
    window.bottom = 1000;
    window.moved = true;
    VivotekStore(window, vivotek);
    EXPECT_EQ(vivotek.xpos + u"," + vivotek.width + u"," + vivotek.ypos + u"," + vivotek.height, u"288,32,216,24")
        << "clipped to the camera's frame";
    EXPECT_TRUE(VivotekNoUse(u"nouse"));
}

TEST(MotionPageRulesTest, IQEyeWindowsRoundTripExactlyAndSmallWindowsGrowWhenSwitchedOn)
{
    wq::CEleChannelIQEye_video_setting video;
    video.xpos = u"0";
    video.ypos = u"0";
    video.width = u"1280";
    video.height = u"1024";
    video.mjpeg_setting.xpos = u"100";
    video.mjpeg_setting.ypos = u"50";
    video.mjpeg_setting.width = u"1000";
    video.mjpeg_setting.height = u"800";
    wq::CEleChannelIQEye_motion_group group;
    group.id = u"2";
    group.xpos = u"641";
    group.ypos = u"513";
    group.width = u"321";
    group.height = u"255";
    group.object_size = u"12";
    group.sensitivity = u"0";
    // For h264 the window keeps its place in the full 1280 x 1024. For mjpeg it is shifted by that
    // stream's origin: 641 - 100 is 541 and 513 - 50 is 463.
    for (const auto& [codec, rect, frame] : std::vector<std::tuple<const char16_t*, RulesRect, std::pair<int, int>>>{
             {u"h264", {641, 513, 962, 768}, {1280, 1024}}, {u"mjpeg", {541, 463, 862, 718}, {1000, 800}}}) {
        video.video_codecs = codec;
        const IQEyeFrames frames = IQEyeFramesOf(video);
        for (const char16_t* mode : {u"include", u"EXCLUDE", u"Disabled"}) {
            group.mode = mode;
            const wq::MotionWindow window = IQEyeWindow(group, frames, u"Window 2");
            EXPECT_EQ(RulesRectOf(window), rect) << CString(codec).ToUtf8();
            EXPECT_EQ(std::pair(window.frameWidth, window.frameHeight), frame);
            // The way back must add the same origin again, so the frames used for loading have to
            // be passed here too.
            const wq::CEleChannelIQEye_motion_group back = IQEyeGroup(window, frames);
            EXPECT_EQ(back.xpos + u"," + back.ypos + u"," + back.width + u"," + back.height, u"641,513,321,255")
                << CString(codec).ToUtf8() << " " << CString(mode).ToUtf8();
            EXPECT_EQ(back.mode, CString(mode).MakeUpper());
            // A sensitivity of 0 is a real value and must not be replaced by a default.
            EXPECT_EQ(back.object_size + u"," + back.sensitivity, u"12,0");
        }
    }
    group.mode = u"DISABLED";
    EXPECT_FALSE(IQEyeWindow(group, IQEyeFramesOf(video), u"").enabled) << "a disabled window is not shown";

    video.video_codecs = u"mjpeg";
    const IQEyeFrames frames = IQEyeFramesOf(video);
    // Only the width is made small; the height stays 255, so one short side is enough for the
    // window to grow.
    group.width = u"20";
    group.mode = u"DISABLED";
    wq::MotionWindow small = IQEyeWindow(group, frames, u"");
    EXPECT_TRUE(IQEyeSwitchKind(small, true, frames));
    // The grown window is an eighth of the stream's frame at its corner: 1000 / 8 is 125 and 800 /
    // 8 is 100. Both values become 15.
    EXPECT_EQ(RulesRectOf(small), RulesRect(0, 0, 125, 100));
    EXPECT_EQ(small.value1 + small.value2, u"1515");
    EXPECT_TRUE(small.included && small.enabled && !small.disabled);
    group.width = u"300";
    wq::MotionWindow large = IQEyeWindow(group, frames, u"");
    EXPECT_FALSE(IQEyeSwitchKind(large, false, frames));
    EXPECT_EQ(large.value1, u"12") << "a large window keeps its rectangle and values";
    EXPECT_FALSE(large.included);

    // A kept index outside the list falls back to the first window, and an empty list gives -1.
    for (const auto& [kept, count, shown] : std::vector<std::tuple<int, size_t, int>>{
             {0, 0, -1}, {2, 3, 2}, {5, 3, 0}, {-1, 3, 0}}) {
        EXPECT_EQ(IQEyeShownIndex(kept, count), shown) << kept << " of " << count;
    }
}

TEST(MotionPageRulesTest, GridsHaveTheirVendorsSizesAndNoCellsWithoutAUsableSize)
{
    // Arecont: 1600 x 1200 in cells of 100 is 16 x 12; an uneven width adds a narrower column.
    GridShape shape = ArecontGrid({1600, 1200, 100, 100, 1600, 1200, 0, 0});
    EXPECT_EQ(std::pair(shape.rows, shape.columns), std::pair(12, 16));
    // The text must hold exactly one character for each cell, 12 x 16 = 192; one fewer does not
    // fit.
    EXPECT_TRUE(GridTextFits(CString(std::u16string(192, u'0').c_str()), shape.rows, shape.columns));
    EXPECT_FALSE(GridTextFits(CString(std::u16string(191, u'0').c_str()), shape.rows, shape.columns));
    shape = ArecontGrid({1650, 1200, 100, 100, 1650, 1200, 0, 0});
    EXPECT_EQ(shape.columns, 17);
    // The arguments are row, then column. The seventeenth column would end at 1700 of 1650, so it
    // is cut off at the picture's edge.
    EXPECT_FLOAT_EQ(shape.edges(0, 16).right, 1.0f);
    shape = ArecontGrid({1600, 1200, 100, 100, 800, 600, -160, 0});
    // Edges are fractions of the shown window: -160 of 800 is -0.2, so cells may start outside the
    // picture.
    EXPECT_FLOAT_EQ(shape.edges(0, 0).left, -0.2f) << "a window right of the default shifts the cells left";
    // A zero cell or picture size would be divided by, so it yields a grid without cells.
    for (const ArecontGridInput& none : {ArecontGridInput{1600, 1200, 0, 100}, ArecontGridInput{1600, 1200, 100, 0},
                                         ArecontGridInput{0, 1200, 100, 100}}) {
        shape = ArecontGrid(none);
        EXPECT_EQ(shape.rows * shape.columns, 0);
    }
    EXPECT_FALSE(ArecontGrid({1600, 1200, 100, 100, 0, 0}).pictureKnown);
    EXPECT_FALSE(GridTextFits(u"", 0, 0));

    // Quiron: integer cells over the picture.
    shape = QuironGrid(6, 8, 700, 480);
    // Cells are whole pixels: 700 / 8 is cut to 87, so the eighth column ends at 696 and leaves 4
    // pixels uncovered. The rows divide evenly, 480 / 6 = 80, and reach the edge.
    EXPECT_FLOAT_EQ(shape.edges(0, 7).right, float(8 * 87) / 700.0f);
    EXPECT_FLOAT_EQ(shape.edges(5, 0).bottom, 1.0f);
    // One missing dimension clears the other as well, so no grid is left half sized.
    EXPECT_EQ(QuironGrid(0, 8, 700, 480).columns, 0);
    EXPECT_FALSE(QuironGrid(6, 8, 0, 480).pictureKnown);
    // A size text is accepted as a whole or not at all; half a size gives 0 for both numbers.
    for (const auto& [text, size] : std::vector<std::pair<const char16_t*, std::pair<int, int>>>{
             {u"6x8", {6, 8}}, {u"6", {0, 0}}, {u"x8", {0, 0}}, {u"6x8x", {0, 0}}, {u"a x b", {0, 0}}}) {
        EXPECT_EQ(ProfileGridSize(text), size) << CString(text).ToUtf8();
    }
    EXPECT_EQ(ProfileRange(u"1~100").value_or(std::pair(0, 0)), std::pair(1, 100));
    EXPECT_FALSE(ProfileRange(u"1-100").has_value());
}

} // namespace
} // namespace pelion::settings::motion
