// The rules of the video page of IQEye cameras with sub-channels, without a window: the window
// texts of its buttons, what a save writes into a stream, the cropping dialog's grid and
// rectangle, and a new sensor window.

#include "Pelion/settings/camera/video/VideoPageRulesQ.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"

#include <gtest/gtest.h>

namespace {

using namespace pelion::settings::video;

// The baseline for the tests below. Both codec fields agree, so a stream built from this data
// shows no difference until a case edits it. 64 and 32 occur nowhere else in it, so a sensor
// window that reads (64,32) must have come from xpos and ypos.
wq::CEleChannelIQEye_video_setting IQEyeStoredQ()
{
    wq::CEleChannelIQEye_video_setting video;
    video.enabled = u"Y";
    video.video_codecs = video.record_codec = u"jpeg";
    video.xpos = u"64";
    video.ypos = u"32";
    video.width = video.sensor_width = u"1280";
    video.height = video.sensor_height = u"720";
    video.mjpeg_setting = {u"3", u"10", u"1", u"0", u"0", u"1280", u"720"};
    video.h264_setting = {u"640x480", u"25", u"60", u"VBR", u"2000", u"Quality", u"ON"};
    return video;
}

TEST(VideoPageRulesQTest, TheSizeButtonShowsTheCroppingWindowOnlyWhereCroppingIsOffered)
{
    // The offset is not zero on purpose: a button that may not crop has to show (0,0) while
    // keeping the size, and a window at the origin could not tell the two texts apart.
    const IQEyeWindowQ window{u"16", u"8", u"640", u"480"};
    EXPECT_EQ(IQEyeWindowTextQ(window), u"(16,8) 640x480");
    struct Case {
        const char16_t* codec;
        bool supported;
        const char16_t* text;
        bool croppable;
    } cases[] = {
        {u"jpeg", true, u"(16,8) 640x480", true},
        {u"jpeg-h264", true, u"(16,8) 640x480", true},
        {u"H264", true, u"(0,0) 640x480", false}, //< letter case ignored
        {u"jpeg", false, u"(0,0) 640x480", false},
    };
    for (const Case& c : cases) {
        const IQEyeSizeButtonQ button = IQEyeSizeButtonOfQ(c.codec, c.supported, window);
        EXPECT_EQ(button.text, c.text) << CString(c.codec).ToUtf8();
        EXPECT_EQ(button.croppable, c.croppable) << CString(c.codec).ToUtf8();
    }
}

TEST(VideoPageRulesQTest, ASaveWritesAStreamOnlyWhenAShownValueDiffers)
{
    // Each edit gets both structures because a page's values live in two places: codec, switch and
    // cropping in the shown stream, encoder values in the edited settings it points to. The
    // lambdas capture nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* what;
        void (*edit)(IQEyeStreamShownQ&, wq::CEleChannelIQEye_video_setting&);
        bool writes;
    } cases[] = {
        {"nothing changed", [](IQEyeStreamShownQ&, wq::CEleChannelIQEye_video_setting&) {}, false},
        {"codec in other case", [](IQEyeStreamShownQ& s, wq::CEleChannelIQEye_video_setting&) { s.codec = u"JPEG"; }, false},
        {"no codec selected", [](IQEyeStreamShownQ& s, wq::CEleChannelIQEye_video_setting&) { s.codec.Empty(); }, false},
        {"codec", [](IQEyeStreamShownQ& s, wq::CEleChannelIQEye_video_setting&) { s.codec = u"jpeg-h264"; }, true},
        {"switched off", [](IQEyeStreamShownQ& s, wq::CEleChannelIQEye_video_setting&) { s.enabled = u"N"; }, true},
        {"cropping", [](IQEyeStreamShownQ& s, wq::CEleChannelIQEye_video_setting&) { s.cropping.x = u"16"; }, true},
        {"encoder bit rate", [](IQEyeStreamShownQ&, wq::CEleChannelIQEye_video_setting& e) { e.h264_setting.bitrate = u"4000"; }, true},
        {"encoder quality", [](IQEyeStreamShownQ&, wq::CEleChannelIQEye_video_setting& e) { e.mjpeg_setting.quality = u"1"; }, true},
        {"encoder case only", [](IQEyeStreamShownQ&, wq::CEleChannelIQEye_video_setting& e) { e.h264_setting.deblocking = u"on"; }, false},
    };
    for (const Case& c : cases) {
        // Fresh data for each case, since a write changes the stored settings and would carry over
        // into the next case.
        wq::CEleChannelIQEye_video_setting stored = IQEyeStoredQ();
        wq::CEleChannelIQEye_video_setting edited = stored;
        // The shown stream keeps a pointer to the edited settings, so these must outlive it, and
        // an edit made after this line is still seen by the write. The cropping starts from the
        // stored window, which leaves the edit as the one possible difference.
        IQEyeStreamShownQ shown{u"Y", u"jpeg", IQEyeCroppingWindowQ(stored), &edited};
        c.edit(shown, edited);
        EXPECT_EQ(WriteIQEyeStreamQ(shown, stored), c.writes) << c.what;
    }

    // What a write stores: both codecs from the format, the window, the encoder values but the
    // stream's own H.264 resolution.
    wq::CEleChannelIQEye_video_setting stored = IQEyeStoredQ();
    // The recording codec now differs from the streamed one, so finding jpeg-h264 in both fields
    // afterwards proves that the write sets each of them.
    stored.record_codec = u"h264";
    wq::CEleChannelIQEye_video_setting edited = stored;
    edited.h264_setting.bitrate = u"4000";
    // Edited like the bit rate, yet it must not arrive: the stored 640x480 is expected to survive
    // a write that takes 4000 and the new frame rate.
    edited.h264_setting.resolution = u"1280x720";
    edited.mjpeg_setting.fps = u"5";
    IQEyeStreamShownQ shown{u"N", u"jpeg-h264", {u"16", u"8", u"640", u"480"}, &edited};
    ASSERT_TRUE(WriteIQEyeStreamQ(shown, stored));
    EXPECT_EQ(stored.enabled, u"N");
    EXPECT_EQ(stored.video_codecs, u"jpeg-h264");
    EXPECT_EQ(stored.record_codec, u"jpeg-h264");
    EXPECT_EQ(IQEyeWindowTextQ(IQEyeCroppingWindowQ(stored)), u"(16,8) 640x480");
    EXPECT_EQ(stored.h264_setting.bitrate, u"4000");
    EXPECT_EQ(stored.h264_setting.resolution, u"640x480");
    EXPECT_EQ(stored.mjpeg_setting.fps, u"5");
    EXPECT_EQ(IQEyeWindowTextQ(IQEyeSensorWindowQ(stored)), u"(64,32) 1280x720") << "the sensor window is not the page's";
}

TEST(VideoPageRulesQTest, TheCroppingDialogSnapsToTheCodecsGridAndAnEmptyRectangleChangesNothing)
{
    // The first pair names its type and the braced ones after it take that type. A format
    // containing H.264 gets the coarser grid of 64, even as half of a pair; an empty codec falls
    // back to 32 like jpeg.
    for (const auto& [codec, grid] : {std::pair{u"jpeg-h264", 64}, {u"h264", 64}, {u"jpeg", 32}, {u"", 32}})
        EXPECT_EQ(IQEyeCroppingGridQ(codec), grid) << CString(codec).ToUtf8();
    // A window holds offset and size, a RECT holds edges: right is 16 + 640 = 656 and bottom is 8
    // + 480 = 488. The way back subtracts again, so the text must come out unchanged.
    const RECT rect = IQEyeCroppingRectQ({u"16", u"8", u"640", u"480"});
    EXPECT_EQ(rect.left, 16);
    EXPECT_EQ(rect.top, 8);
    EXPECT_EQ(rect.right, 656);
    EXPECT_EQ(rect.bottom, 488);
    const auto window = IQEyeWindowOfRectQ(rect);
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(IQEyeWindowTextQ(*window), u"(16,8) 640x480");
    // Right equals left, so the width is 0. The next rectangle has its bottom at 4 above its top
    // at 8, a height of -4; both give no window instead of a degenerate one.
    EXPECT_FALSE(IQEyeWindowOfRectQ(RECT{16, 8, 16, 488}).has_value());
    EXPECT_FALSE(IQEyeWindowOfRectQ(RECT{16, 8, 656, 4}).has_value());
}

TEST(VideoPageRulesQTest, ANewSensorWindowStartsTheStreamFromItsDefaultsWithTheShownCodec)
{
    wq::CEleChannelIQEye_video_setting defaults = IQEyeStoredQ();
    defaults.mjpeg_setting.fps = u"15";
    defaults.video_codecs = defaults.record_codec = u"jpeg";
    wq::CEleChannelIQEye_video_setting video = IQEyeStoredQ();
    // The stream's rate of 2 differs from the default's 15, so reading 15 afterwards shows that
    // the encoder values were replaced and not kept.
    video.mjpeg_setting.fps = u"2";
    ApplyIQEyeSensorWindowQ(video, defaults, u"h264", {u"64", u"32", u"1280", u"720"});
    EXPECT_EQ(video.mjpeg_setting.fps, u"15");
    EXPECT_EQ(video.video_codecs, u"h264");
    EXPECT_EQ(video.record_codec, u"h264");
    EXPECT_EQ(IQEyeWindowTextQ(IQEyeSensorWindowQ(video)), u"(64,32) 1280x720");
    EXPECT_EQ(video.sensor_width, u"1280");
    EXPECT_EQ(video.sensor_height, u"720");
    // The old cropping no longer applies to a new sensor window: it is reset to the origin and
    // covers the whole 1280x720.
    EXPECT_EQ(IQEyeWindowTextQ(IQEyeCroppingWindowQ(video)), u"(0,0) 1280x720");
    // The stream holds h264 from the first call, so jpeg can come only from the defaults and not
    // from what was there before.
    ApplyIQEyeSensorWindowQ(video, defaults, u"", {u"0", u"0", u"640", u"480"});
    EXPECT_EQ(video.video_codecs, u"jpeg") << "no codec shown: the default's";
}

} // namespace

namespace {

TEST(VideoPageRulesQTest, AStoredH264ValueSelectsTheFirstItemItBeginsWith)
{
    // Two items begin with VBR, and the order decides: a stored "VBR" stops at index 1. The longer
    // "vbr (var" does not fit into that item and moves on to index 2.
    const std::vector<CString> items = {u"CBR (constant)", u"VBR", u"VBR (variable)"};
    struct Case {
        const char16_t* stored;
        // -1 means no selection. An empty value gives -1 although every text begins with it, and
        // so does a value longer than the item it matches, because the item must begin with the
        // value and not the reverse.
        int item;
    } cases[] = {{u"VBR", 1}, {u"vbr (var", 2}, {u"cbr", 0}, {u"ABR", -1}, {u"", -1}, {u"CBR (constant) and more", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(pelion::settings::video::IQEyeItemBeginningQ(items, c.stored), c.item) << CString(c.stored).ToUtf8();
}

} // namespace
