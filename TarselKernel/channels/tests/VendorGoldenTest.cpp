// The request texts of the ACTi, Tessar, Bosch, HikVision and DynaColor sections, from tables of
// cases, and the readers' edge cases of each.

#include "TarselKernel/channels/CEleChannelActi.h"
#include "TarselKernel/channels/CEleChannelBosch.h"
#include "TarselKernel/channels/CEleChannelDynaColor.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"
#include "TarselKernel/channels/CEleChannelTessar.h"
#include "TarselKernel/channels/tests/ChannelTestSupport.h"

namespace wq::test {

namespace {

// Shared by two rows that must give the same text. Attributes without a value are written as empty
// ones here, not left out.
const char16_t kActiNewVideo[] =
    u"<wq:update_video channel_id='3:0' record_codec='' video_codecs='' video_system=''><wq:mpeg4_setting "
    u"resolution='' streaming_method='' quality='' bitrate='' max_bitrate='' fps='' frame_rate_mode='' "
    u"bitrate_mode=''/></wq:update_video>";

} // namespace

// MPEG-4 is written in any case; M-JPEG and H.264 appear only once they have a resolution. An
// image map without entries adds nothing, and neither does the bit 0x100.
TEST(ActiChannel, GoldenSections)
{
    // A row holds its title, an optional edit of a new channel, the section mask and the expected
    // text. Attribute order and empty attributes are part of that text, so a reordered writer
    // needs new rows.
    ExpectGolden<CEleChannelActi>({
        {"new video: MPEG-4 always, neither M-JPEG nor H.264", nullptr, 0x8,
         kActiNewVideo},
        {"M-JPEG with a quality but no resolution is not written",
         [](CEleChannelActi& c) { c.video.mjpeg_setting.quality = u"3"; }, 0x8,
         kActiNewVideo},
        {"all streams: MPEG-4, M-JPEG, H.264",
         [](CEleChannelActi& c) {
             // MPEG-4 is left untouched and still comes first with empty values. The two others
             // are written because each has a resolution, Q and H.
             c.video.record_codec = u"h264";
             c.video.mjpeg_setting.resolution = u"Q";
             c.video.h264_setting.resolution = u"H";
             c.video.h264_setting.bitrate_mode = u"cbr";
         },
         0x8,
         u"<wq:update_video channel_id='3:0' record_codec='h264' video_codecs='' video_system=''><wq:mpeg4_setting "
         u"resolution='' streaming_method='' quality='' bitrate='' max_bitrate='' fps='' frame_rate_mode='' "
         u"bitrate_mode=''/><wq:mjpeg_setting resolution='Q' streaming_method='' quality='' fps='' "
         u"frame_rate_mode=''/><wq:h264_setting resolution='H' streaming_method='' quality='' bitrate='' "
         u"max_bitrate='' fps='' frame_rate_mode='' bitrate_mode='cbr'/></wq:update_video>"},
        {"no motion groups: the element all the same", nullptr, 0x10,
         u"<wq:update_motion channel_id='3:0'></wq:update_motion>"},
        {"motion groups in order",
         [](CEleChannelActi& c) {
             // The groups are written by position, 1 and then 2, and a field that is not set, such
             // as the first group's threshold, stays as an empty attribute.
             c.motion.groups.resize(2);
             c.motion.groups[0].id = u"1";
             c.motion.groups[1].id = u"2";
             c.motion.groups[1].threshold = u"7";
         },
         0x10,
         u"<wq:update_motion channel_id='3:0'><wq:motion_group id='1' enabled='' xpos='' ypos='' width='' height='' "
         u"sensitivity='' threshold=''/><wq:motion_group id='2' enabled='' xpos='' ypos='' width='' height='' "
         u"sensitivity='' threshold='7'/></wq:update_motion>"},
        {"empty image, camera bit: nothing", nullptr, 0x4 | 0x100, u""},
    });
}

TEST(ActiChannel, Readers)
{
    CEleChannelActi channel(nullptr);
    // The foreign element between the second and third group is skipped without leaving a gap, so
    // the group with id 3 sits at index 2.
    channel.SetXML(Detail(u"<wq:video video_system='NTSC'><wq:h264_setting resolution='H' fps='30'/></wq:video>"
                          u"<wq:motion><wq:motion_group id='1'/><wq:motion_group id='2'/><wq:x/>"
                          u"<wq:motion_group id='3'/></wq:motion>")
                       .c_str());
    ASSERT_EQ(channel.motion.groups.size(), 3u);
    EXPECT_EQ(U8(channel.motion.groups[2].id), "3");
    channel.UpdatePartialXML(Detail(u"").c_str());
    EXPECT_EQ(channel.motion.groups.size(), 3u) << "a text without motion leaves the windows";
    // The empty motion element clears the list, whereas the text before, which had no such
    // element, left it alone. The video element is present but has no video_system, so NTSC is
    // lost, while H.264 keeps its H because only M-JPEG is mentioned.
    channel.UpdatePartialXML(Detail(u"<wq:video><wq:mjpeg_setting resolution='Q'/></wq:video><wq:motion/>").c_str());
    EXPECT_TRUE(channel.motion.groups.empty());
    EXPECT_EQ(U8(channel.video.h264_setting.resolution), "H") << "a stream without its element keeps its values";
    EXPECT_EQ(U8(channel.video.video_system), "") << "a missing head attribute empties the field";
}

// No stream is written by default here, MPEG-4 included: each one needs a resolution. Motion is a
// plain map, so it is written only when it has entries, and its doubled space belongs to the
// expected text.
TEST(TessarChannel, GoldenSections)
{
    ExpectGolden<CEleChannelTessar>({
        {"new video: no stream", nullptr, 0x8,
         u"<wq:update_video channel_id='3:0' record_codec='' video_codecs='' video_mode='' quadmuxmode=''>"
         u"</wq:update_video>"},
        {"H.264 writes five fields; streams in the order MPEG-4, H.264, M-JPEG",
         [](CEleChannelTessar& c) {
             // The streams are filled as M-JPEG, H.264, MPEG-4 and expected in another order, so
             // the writer alone decides the sequence.
             c.video.mjpeg_setting.resolution = u"J";
             // The seven values fill resolution, quality, customize_quality, enable_bitrate,
             // bitrate, fps and gov in that order. The cq and g must not turn up in the output,
             // because H.264 writes only the other five.
             c.video.h264_setting = {u"H", u"q", u"cq", u"eb", u"b", u"f", u"g"};
             c.video.mpeg4_setting.resolution = u"M";
         },
         0x8,
         u"<wq:update_video channel_id='3:0' record_codec='' video_codecs='' video_mode='' quadmuxmode=''>"
         u"<wq:mpeg4_setting resolution='M' quality='' customize_quality='' enable_bitrate='' bitrate='' fps='' "
         u"gov=''/><wq:h264_setting resolution='H' quality='q' enable_bitrate='eb' bitrate='b' fps='f'/>"
         u"<wq:mjpeg_setting resolution='J' quality='' fps=''/></wq:update_video>"},
        {"motion is a map section", [](CEleChannelTessar& c) { c.motion[u"grid"] = u"FF"; }, 0x10,
         u"<wq:update_motion channel_id='3:0'  grid='FF' />"},
        {"empty motion writes nothing", nullptr, 0x10, u""},
    });
}

TEST(TessarChannel, Readers)
{
    CEleChannelTessar channel(nullptr);
    // Both streams share the same record layout, so the gov and customize_quality of H.264 have a
    // place to go. The reader still passes over them, matching what the writer leaves out.
    channel.SetXML(Detail(u"<wq:video quadmuxmode='quad'><wq:mpeg4_setting resolution='M' gov='9'/>"
                          u"<wq:h264_setting resolution='H' gov='ignored' customize_quality='ignored'/></wq:video>")
                       .c_str());
    EXPECT_EQ(U8(channel.video.mpeg4_setting.gov), "9");
    EXPECT_EQ(U8(channel.video.h264_setting.gov), "") << "H.264 reads five fields";
    // The second text names only M-JPEG, so MPEG-4 keeps its M. The attributes of the video
    // element itself are read anew, which empties quadmuxmode.
    channel.UpdatePartialXML(Detail(u"<wq:video><wq:mjpeg_setting resolution='J'/></wq:video>").c_str());
    EXPECT_EQ(U8(channel.video.mpeg4_setting.resolution), "M");
    EXPECT_EQ(U8(channel.video.quadmuxmode), "");

    // Elements named with the update_ prefix are read as sections here. The second update_motion
    // stands outside the camera element and must not replace the 1 by 2.
    channel.UpdatePartialXML(u"<wq:msgbody xmlns:wq='urn:wq'><wq:camera_tessar><wq:update_motion grid='1'/>"
                             u"</wq:camera_tessar><wq:update_motion grid='2'/></wq:msgbody>");
    EXPECT_EQ(U8(channel.motion[u"grid"]), "1");
    EXPECT_TRUE(channel.image.IsEmpty());
    // Motion is a map, yet it is not among the sections that can be asked by key.
    EXPECT_EQ(U8(channel.GetValue(u"wq:motion", u"grid")), "");
}

// Both streams are written even when no value is set, so a new channel already gives the complete
// video element. An empty image map and the motion bit give no text.
TEST(BoschChannel, GoldenSections)
{
    ExpectGolden<CEleChannelBosch>({
        {"new video: both streams", nullptr, 0x8,
         u"<wq:update_video channel_id='3:0' record_codec='' video_codecs='' video_system=''><wq:mpeg4_setting width='' "
         u"height='' target_data_rate='' encoding_interval='' max_data_rate='' i_frame_distance='' i_frame_quality='' "
         u"p_frame_quality=''/><wq:mjpeg_setting width='' height='' fps='' quality=''/></wq:update_video>"},
        {"values escaped",
         [](CEleChannelBosch& c) {
             // The ampersand must come out as &#38; and the brackets as &#60; and &#62;. This
             // holds for the attributes of the video element and for those of a stream inside it.
             c.video.video_system = u"P&L";
             c.video.mjpeg_setting.quality = u"<9>";
         },
         0x8,
         u"<wq:update_video channel_id='3:0' record_codec='' video_codecs='' video_system='P&#38;L'><wq:mpeg4_setting "
         u"width='' height='' target_data_rate='' encoding_interval='' max_data_rate='' i_frame_distance='' "
         u"i_frame_quality='' p_frame_quality=''/><wq:mjpeg_setting width='' height='' fps='' quality='&#60;9&#62;'/>"
         u"</wq:update_video>"},
        {"empty image writes nothing", nullptr, 0x4, u""},
        {"no motion section", nullptr, 0x10, u""},
    });
}

// Sections may also arrive under names with the set_ prefix, and a channel_name in the common one
// renames the channel.
TEST(BoschChannel, CommonChildRenamesByChannelName)
{
    CEleChannelBosch channel(nullptr);
    // Sets up the two values that the next text treats differently: fps=5 belongs to a stream it
    // does not mention and stays, PAL is an attribute of the video element itself and is emptied.
    channel.SetXML(Detail(u"<wq:video video_system='PAL'><wq:mjpeg_setting fps='5'/></wq:video>").c_str());
    channel.UpdatePartialXML(u"<wq:msgbody xmlns:wq='urn:wq'><wq:camera_bosch><wq:set_common channel_name='Lobby'/>"
                             u"<wq:set_video><wq:mpeg4_setting width='704'/></wq:set_video></wq:camera_bosch></wq:msgbody>");
    EXPECT_EQ(U8(channel.GetName()), "Lobby");
    EXPECT_EQ(U8(channel.video.mjpeg_setting.fps), "5");
    EXPECT_EQ(U8(channel.video.mpeg4_setting.width), "704");
    EXPECT_EQ(U8(channel.video.video_system), "");
}

// This class keeps a single stream record, called mpeg4_setting whatever the codec. The writer
// forms the element name from video_codecs plus _setting, so h264 gives h264_setting and an empty
// codec gives _setting.
TEST(HikVisionChannel, GoldenSections)
{
    // A codec with a space or quote would break the element name, so the section yields no text at
    // all. The row with mask 0x11 asks for common as well, but with no common entries only motion
    // is written.
    ExpectGolden<CEleChannelHikVision>({
        {"the stream element named after the codec, the codec written twice",
         [](CEleChannelHikVision& c) {
             // Although record_codec is not set, it is expected as h264 too, because both
             // attributes are written from video_codecs.
             c.video.enabled = u"Y";
             c.video.video_codecs = u"h264";
             c.video.mpeg4_setting.resolution = u"D1";
             c.video.mpeg4_setting.stream_type = u"main";
         },
         0x8,
         u"<wq:update_video channel_id='3:0' enabled='Y' record_codec='h264' video_codecs='h264' ><wq:h264_setting "
         u"gov_structure='' stream_type='main' enable_custom_bitrate='' bitrate='' bitrate_type='' custom_bitrate='' "
         u"fps='' i_interval='' quality='' resolution='D1'/></wq:update_video>"},
        {"an empty codec", nullptr, 0x8,
         u"<wq:update_video channel_id='3:0' enabled='' record_codec='' video_codecs='' ><wq:_setting "
         u"gov_structure='' stream_type='' enable_custom_bitrate='' bitrate='' bitrate_type='' custom_bitrate='' "
         u"fps='' i_interval='' quality='' resolution=''/></wq:update_video>"},
        {"a codec that may not stand in a name refuses the section",
         [](CEleChannelHikVision& c) { c.video.video_codecs = u"h264 x='1'"; }, 0x8, u""},
        {"motion is a map; empty writes nothing", nullptr, 0x10, u""},
        {"motion entries", [](CEleChannelHikVision& c) { c.motion[u"enabled"] = u"Y"; }, 0x11,
         u"<wq:update_motion channel_id='3:0'  enabled='Y' />"},
    });
}

TEST(HikVisionChannel, Readers)
{
    CEleChannelHikVision channel(nullptr);
    // The stream is looked up by video_codecs, here h264, and not by record_codec. Its element
    // name is compared without regard to case, so H264_setting matches, and the mpeg4_setting
    // element is ignored despite the field of that name.
    channel.SetXML(Detail(u"<wq:video enabled='Y' video_codecs='h264' record_codec='mjpeg'><wq:H264_setting fps='25' "
                          u"stream_type='sub'/><wq:mpeg4_setting fps='1'/></wq:video>")
                       .c_str());
    // The value comes from the H.264 element: 25, and not the 1 of the MPEG-4 element.
    EXPECT_EQ(U8(channel.video.mpeg4_setting.fps), "25");
    EXPECT_EQ(U8(channel.video.mpeg4_setting.stream_type), "sub");
    channel.UpdatePartialXML(Detail(u"<wq:video video_codecs='h264'><wq:mpeg4_setting fps='1'/></wq:video>").c_str());
    EXPECT_EQ(U8(channel.video.mpeg4_setting.fps), "25") << "another codec's stream is ignored";

    // The text before had no enabled attribute, which emptied the field. The first reset therefore
    // finds nothing to keep, and only the second, after Y is set, shows that the value survives.
    channel.video.reset();
    EXPECT_EQ(U8(channel.video.enabled), "");
    channel.video.enabled = u"Y";
    channel.video.reset();
    EXPECT_EQ(U8(channel.video.enabled), "Y") << "reset keeps enabled";
    EXPECT_EQ(U8(channel.video.mpeg4_setting.stream_type), "sub") << "and the stream type";
    // The other stream fields are cleared, so reset is not a no-op on the record.
    EXPECT_EQ(U8(channel.video.mpeg4_setting.fps), "");

    CEleChannelHikVision other(nullptr);
    other.motion[u"m"] = u"1";
    // The group copy ignores the motion bit, while the copy of the whole channel below takes the
    // same entry over.
    channel.CopyGroupValues(&other, 0x10);
    EXPECT_TRUE(channel.motion.IsEmpty()) << "motion is no group value";
    channel.CopyChannelValues(&other, 0);
    EXPECT_EQ(U8(channel.motion[u"m"]), "1");
}

// A stream is written only when it has a resolution. Motion is a record here, so its element is
// written even with no values and no windows.
TEST(DynaColorChannel, GoldenSections)
{
    ExpectGolden<CEleChannelDynaColor>({
        {"no stream with a resolution", nullptr, 0x8,
         u"<wq:update_video channel_id='3:0' record_codec='' video_codecs='' video_format=''></wq:update_video>"},
        {"streams in the order H.264, MPEG-4, M-JPEG",
         [](CEleChannelDynaColor& c) {
             // The streams are filled in the reverse of the order in which they are expected.
             // M-JPEG has no mode and gov attributes, unlike the two others.
             c.video.mjpeg_setting.resolution = u"J";
             c.video.mpeg4_setting.resolution = u"M";
             c.video.h264_setting.resolution = u"H";
         },
         0x8,
         u"<wq:update_video channel_id='3:0' record_codec='' video_codecs='' video_format=''><wq:h264_setting "
         u"resolution='H' fps='' compress='' mode='' gov='' streaming_protocol=''/><wq:mpeg4_setting resolution='M' "
         u"fps='' compress='' mode='' gov='' streaming_protocol=''/><wq:mjpeg_setting resolution='J' fps='' "
         u"compress='' streaming_protocol=''/></wq:update_video>"},
        {"new motion: values empty, no window", nullptr, 0x10,
         u"<wq:update_motion channel_id='3:0' sensitivity='' level='' pixel_interval='' time_interval=''>"
         u"</wq:update_motion>"},
        {"motion windows",
         [](CEleChannelDynaColor& c) {
             // The level belongs to the motion element itself, the window to a child of it. The
             // window's unset edges are written as empty attributes.
             c.motion.level = u"3";
             c.motion.groups.resize(1);
             c.motion.groups[0].win_id = u"w1";
         },
         0x10,
         u"<wq:update_motion channel_id='3:0' sensitivity='' level='3' pixel_interval='' time_interval=''>"
         u"<wq:motion_group win_id='w1' enabled='' left='' top='' right='' bottom=''/></wq:update_motion>"},
    });
}

TEST(DynaColorChannel, MotionElementReplacesTheWindows)
{
    CEleChannelDynaColor channel(nullptr);
    // Starts with more windows than the text brings. Appending would give 5 + 3 = 8 and
    // overwriting in place would leave 5, so the count of 3 shows that the list is rebuilt.
    channel.motion.groups.resize(5);
    channel.UpdatePartialXML(Detail(u"<wq:motion level='2'><wq:motion_group win_id='a'/><wq:motion_group win_id='b'/>"
                                    u"<wq:motion_group win_id='c'/></wq:motion>")
                                 .c_str());
    // Stops the test on a wrong count, because the next line indexes the second window.
    ASSERT_EQ(channel.motion.groups.size(), 3u);
    EXPECT_EQ(U8(channel.motion.groups[1].win_id), "b");
    // No motion element means no news about motion, so the three windows stay. This is different
    // from the empty element below, which says that there are none.
    channel.UpdatePartialXML(Detail(u"").c_str());
    EXPECT_EQ(channel.motion.groups.size(), 3u);
    channel.UpdatePartialXML(Detail(u"<wq:motion/>").c_str());
    EXPECT_TRUE(channel.motion.groups.empty());
    // The level of 2 is gone too, because the empty element resets the values beside the windows
    // as well.
    EXPECT_EQ(U8(channel.motion.level), "");
}

} // namespace wq::test
