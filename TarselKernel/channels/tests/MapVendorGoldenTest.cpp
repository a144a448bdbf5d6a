// The request texts of the iCanTek, Infinova, Lilin, Panasonic, Quiron, Quiron2, Pelco, Toshiba
// and Samsung sections from tables of cases, and the edge cases of their readers and copies.

#include "TarselKernel/channels/CEleChannelInfinova.h"
#include "TarselKernel/channels/CEleChannelLilin.h"
#include "TarselKernel/channels/CEleChannelPanasonic.h"
#include "TarselKernel/channels/CEleChannelPelco.h"
#include "TarselKernel/channels/CEleChannelQuiron.h"
#include "TarselKernel/channels/CEleChannelQuiron2.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
#include "TarselKernel/channels/CEleChannelToshiba.h"
#include "TarselKernel/channels/CEleChanneliCanTek.h"
#include "TarselKernel/channels/tests/ChannelTestSupport.h"

namespace wq::test {

// Checks nine channel classes, most of which keep their motion section as a plain map of names and
// values, against exact request texts and reader rules. Each golden table runs through
// ExpectGolden on fresh channels, so no case sees another's values. The remaining steps of a test
// share one or two channels and build on each other: a first detail fills the values, and a
// shorter one shows what is kept, emptied or merged. The rules differ by class, so a change in one
// reader or copy should not be carried over to the others unchecked.
TEST(ICanTekChannel, GoldenSections)
{
    ExpectGolden<CEleChanneliCanTek>({
        {"new video: the M-JPEG element always", nullptr, 0x8,
         u"<wq:update_video channel_id='3:0' record_codec='' video_codecs=''><wq:mjpeg_setting fps='' bitrate='' "
         u"width='' height=''/></wq:update_video>"},
        {"motion is one map element", [](CEleChanneliCanTek& c) {
             // The map holds a channel id of its own, 9:9, but the request carries the channel's
             // 3:0 and skips the entry, so the attribute is not written twice. A stale channel
             // name in the common map is replaced by Cam in the same way.
             c.motion[u"channel_id"] = u"9:9";
             c.motion[u"enabled"] = u"Y";
             c.motion[u"level"] = u"3";
         },
         0x10, u"<wq:update_motion channel_id='3:0'  enabled='Y' level='3' />"},
        {"empty motion writes nothing", nullptr, 0x10, u""},
        {"common carries the channel's name", [](CEleChanneliCanTek& c) { c.common[u"channel_name"] = u"Old"; }, 0x1,
         u"<wq:update_common channel_id='3:0' channel_name='Cam' />"},
    });
}

TEST(ICanTekChannel, CopiesTakeMotionOnlyWithTheChannel)
{
    CEleChanneliCanTek channel(nullptr), other(nullptr);
    other.motion[u"m"] = u"1";
    // The motion bit has no effect in a group copy of this class, so the map stays empty until the
    // whole channel is copied.
    channel.CopyGroupValues(&other, 0x10);
    EXPECT_TRUE(channel.motion.IsEmpty());
    channel.CopyChannelValues(&other, 0);
    EXPECT_EQ(U8(channel.motion[u"m"]), "1");
}

TEST(InfinovaChannel, GoldenSectionsAndReaders)
{
    // Mask 0x11 asks for common and motion. This class writes no motion section, so the text ends
    // after the common element.
    ExpectGolden<CEleChannelInfinova>({
        {"no motion section", [](CEleChannelInfinova& c) { c.common[u"a"] = u"1"; }, 0x11,
         u"<wq:update_common channel_id='3:0' channel_name='Cam' a='1' />"},
        {"video", [](CEleChannelInfinova& c) { c.video.mpeg4_setting.qp_ratio = u"4"; }, 0x8,
         u"<wq:update_video channel_id='3:0' record_codec='' video_codecs=''><wq:mpeg4_setting fps='' ip_rate='' "
         u"qp_ratio='4' resolution=''/></wq:update_video>"},
    });
    CEleChannelInfinova channel(nullptr);
    channel.SetXML(Detail(u"<wq:video record_codec='m' video_codecs='m'><wq:mpeg4_setting fps='5'/></wq:video>").c_str());
    // The update body uses the update_ names, and its video element has neither the stream nor
    // video_codecs. The two gaps are treated differently: the stream keeps its frame rate of 5,
    // while the missing attribute becomes empty.
    channel.UpdatePartialXML(u"<wq:msgbody xmlns:wq='urn:wq'><wq:camera_infinova><wq:update_common name='Gate'/>"
                             u"<wq:update_video record_codec='h'/><wq:update_motion a='1'/></wq:camera_infinova>"
                             u"</wq:msgbody>");
    EXPECT_EQ(U8(channel.GetName()), "Gate");
    EXPECT_EQ(U8(channel.video.mpeg4_setting.fps), "5") << "a video without its stream keeps it";
    EXPECT_EQ(U8(channel.video.video_codecs), "") << "a missing attribute empties the field";
}

TEST(LilinChannel, GoldenSectionsAndCopies)
{
    // Both streams are written even when empty. The blank before the closing of the M-JPEG element
    // is part of the expected text, as an exact comparison would fail without it.
    ExpectGolden<CEleChannelLilin>({
        {"new video: both streams, a blank before the M-JPEG closing", nullptr, 0x8,
         u"<wq:update_video channel_id='3:0' record_codec='' video_codecs=''><wq:mjpeg_setting resolution='' "
         u"quality='' /><wq:h264_setting resolution='' mode='' bitrate='' fps='' entropy_coding_mode=''/>"
         u"</wq:update_video>"},
        {"empty motion", nullptr, 0x10, u""},
    });
    CEleChannelLilin channel(nullptr), other(nullptr);
    // The first detail brings only M-JPEG and the second only H.264. Afterwards both hold their
    // values, so reading one stream does not wipe the other.
    channel.SetXML(Detail(u"<wq:video><wq:mjpeg_setting resolution='R' quality='q'/></wq:video>").c_str());
    channel.UpdatePartialXML(Detail(u"<wq:video><wq:h264_setting fps='25'/></wq:video>").c_str());
    EXPECT_EQ(U8(channel.video.mjpeg_setting.quality), "q");
    EXPECT_EQ(U8(channel.video.h264_setting.fps), "25");
    other.motion[u"m"] = u"1";
    // A channel copy and a clone disagree about motion in this class. Code that copies a channel
    // and expects its motion settings has to clone it or copy the map itself.
    channel.CopyChannelValues(&other, 0);
    EXPECT_TRUE(channel.motion.IsEmpty()) << "the channel copy leaves motion";
    const auto clone = CElementBase::CloneAs<CEleChannelLilin>(other);
    EXPECT_EQ(U8(clone->motion[u"m"]), "1") << "the clone takes it";
}

TEST(PanasonicChannel, GoldenSectionsAndValues)
{
    // A fresh channel writes both streams with empty values, but an empty motion map writes no
    // element.
    ExpectGolden<CEleChannelPanasonic>({
        {"new video: M-JPEG before MPEG-4", nullptr, 0x8,
         u"<wq:update_video channel_id='3:0' record_codec='' video_codecs=''><wq:mjpeg_setting width='' height='' "
         u"quality=''/><wq:mpeg4_setting width='' height='' max_bitrate='' min_bitrate='' fps='' "
         u"streaming_protocol=''/></wq:update_video>"},
        {"empty motion", nullptr, 0x10, u""},
    });
    CEleChannelPanasonic channel(nullptr);
    channel.SetXML(Detail(u"<wq:motion a='1'/><wq:video><wq:mpeg4_setting width='1' height='2' max_bitrate='3' "
                          u"min_bitrate='4' fps='5' streaming_protocol='6'/></wq:video>")
                       .c_str());
    // The second detail repeats the MPEG-4 stream with one attribute missing. A stream element
    // that is present is read whole, so min_bitrate goes from 4 to empty while the repeated frame
    // rate stays at 5.
    channel.UpdatePartialXML(Detail(u"<wq:video><wq:mpeg4_setting width='1' height='2' max_bitrate='3' fps='5' "
                                    u"streaming_protocol='6'/></wq:video>")
                                 .c_str());
    EXPECT_EQ(U8(channel.video.mpeg4_setting.min_bitrate), "");
    EXPECT_EQ(U8(channel.video.mpeg4_setting.fps), "5");
    // The motion element was read with a=1, but GetValue does not serve that section in this
    // class, so a caller gets an empty text instead of an error.
    EXPECT_EQ(U8(channel.GetValue(u"wq:motion", u"a")), "") << "motion answers no value";
}

TEST(QuironChannel, GoldenSectionsAndValues)
{
    // Both streams are written without any condition, and the motion map becomes a single element
    // with one attribute per entry.
    ExpectGolden<CEleChannelQuiron>({
        {"new video: both streams", nullptr, 0x8,
         u"<wq:update_video channel_id='3:0' record_codec='' video_codecs=''><wq:mpeg4_setting width='' height='' "
         u"bitrate=''/><wq:mjpeg_setting width='' height='' fps='' compression=''/></wq:update_video>"},
        {"motion map", [](CEleChannelQuiron& c) { c.motion[u"grid"] = u"F"; }, 0x10,
         u"<wq:update_motion channel_id='3:0'  grid='F' />"},
    });
    CEleChannelQuiron channel(nullptr);
    channel.SetXML(Detail(u"<wq:motion grid='1'/>").c_str());
    // Here GetValue does answer for motion, unlike the Panasonic channel, so callers can't assume
    // the same sections across classes.
    EXPECT_EQ(U8(channel.GetValue(u"wq:motion", u"grid")), "1");
    EXPECT_EQ(U8(channel.GetValue(u"wq:video", u"record_codec")), "");
}

TEST(Quiron2Channel, H264OnlyWithAllFourValues)
{
    // The text is split in two because H.264, when written, goes between MPEG-4 and M-JPEG. The
    // second part also closes the video element.
    const std::u16string head =
        u"<wq:update_video channel_id='3:0' rate_control='' record_codec='' video_codecs='' mirror='' flip=''>"
        u"<wq:mpeg4_setting width='' height='' bitrate='' fps=''/>";
    const std::u16string mjpeg = u"<wq:mjpeg_setting width='' height='' quality='' fps=''/></wq:update_video>";
    // Builds a setup that fills width, height and bitrate and leaves the frame rate to the case.
    // The pointer is captured by value and refers to a string literal, so it is still valid when
    // ExpectGolden runs the setup later.
    auto h264 = [](const char16_t* fps) {
        return [fps](CEleChannelQuiron2& c) { c.video.h264_setting = {u"1280", u"720", u"2048", fps}; };
    };
    // The three fixed values alone are not enough: with an empty frame rate the H.264 element is
    // left out entirely, and with 25 it is written.
    ExpectGolden<CEleChannelQuiron2>({
        {"new video: no H.264", nullptr, 0x8, head + mjpeg},
        {"three of four values: no H.264", h264(u""), 0x8, head + mjpeg},
        {"all four: between MPEG-4 and M-JPEG", h264(u"25"), 0x8,
         head + u"<wq:h264_setting width='1280' height='720' bitrate='2048' fps='25'/>" + mjpeg},
    });
    CEleChannelQuiron2 channel(nullptr);
    channel.SetXML(Detail(u"<wq:video flip='Y' mirror='Y'/>").c_str());
    // This video element names only rate_control, so flip and mirror, both Y before, become empty.
    // An update has to repeat every attribute it wants to keep.
    channel.UpdatePartialXML(Detail(u"<wq:video rate_control='cbr'/><wq:motion m='2'/>").c_str());
    EXPECT_EQ(U8(channel.video.flip), "");
    EXPECT_EQ(U8(channel.video.mirror), "");
    EXPECT_EQ(U8(channel.GetValue(u"wq:motion", u"m")), "2");
}

TEST(PelcoChannel, GoldenSectionsKeepTheDoubleBlanks)
{
    // The head and the streams are kept apart so that H.264 can be placed first, before MPEG-4 and
    // M-JPEG.
    const std::u16string head = u"<wq:update_video channel_id='3:0' record_codec='' video_codecs=''>";
    // The doubled blanks around i_frame_interval, qos and profile belong to the expected text, and
    // tidying them up would break the exact comparison.
    const std::u16string streams =
        u"<wq:mpeg4_setting width='' height='' bitrate='' fps=''  i_frame_interval=''  qos=''  profile='' "
        u"streamid=''/><wq:mjpeg_setting width='' height='' fps='' bitrate=''/></wq:update_video>";
    // A width is enough to make the H.264 element appear, here 704 with the other values empty. No
    // such condition applies to the other two streams.
    ExpectGolden<CEleChannelPelco>({
        {"new video: no H.264", nullptr, 0x8, head + streams},
        {"H.264 with a width goes first", [](CEleChannelPelco& c) { c.video.h264_setting.width = u"704"; }, 0x8,
         head + u"<wq:h264_setting width='704' height='' bitrate='' fps=''  i_frame_interval='' rate_control='' "
                u"gop_structure='' profile='' qos=''/>" + streams},
        {"camera before motion",
         [](CEleChannelPelco& c) {
             // Mask 0x110 is 0x100 plus 0x10. The camera section has the higher bit but is written
             // before motion, so the order does not follow the bit values.
             c.camera[u"zoom"] = u"2";
             c.motion[u"grid"] = u"1";
         },
         0x110, u"<wq:update_camera channel_id='3:0'  zoom='2' /><wq:update_motion channel_id='3:0'  grid='1' />"},
        {"empty image", nullptr, 0x4, u""},
    });
}

TEST(PelcoChannel, ReadersValuesAndReset)
{
    CEleChannelPelco channel(nullptr);
    channel.SetXML(Detail(u"<wq:camera zoom='2'/><wq:motion grid='1'/><wq:video record_codec='h264'>"
                          u"<wq:h264_setting width='704' qos='3'/><wq:mpeg4_setting  i_frame_interval='30'/></wq:video>")
                       .c_str());
    // Camera and motion are plain maps and answer by name. The video section gives an empty text
    // even though the detail set its recording codec to h264, since that value lives in the video
    // setting and is not served here.
    EXPECT_EQ(U8(channel.GetValue(u"wq:camera", u"zoom")), "2");
    EXPECT_EQ(U8(channel.GetValue(u"wq:motion", u"grid")), "1");
    EXPECT_EQ(U8(channel.GetValue(u"wq:video", u"record_codec")), "");
    EXPECT_EQ(U8(channel.GetValue(u"WQ:NETWORK", u"ip_addr")), "");
    EXPECT_EQ(U8(channel.video.mpeg4_setting.i_frame_interval), "30");
    // An update body for the camera section alone changes zoom from 2 to 4.
    channel.UpdatePartialXML(u"<wq:msgbody xmlns:wq='urn:wq'><wq:camera_pelco><wq:update_camera zoom='4'/>"
                             u"</wq:camera_pelco></wq:msgbody>");
    EXPECT_EQ(U8(channel.camera[u"zoom"]), "4");
    // reset clears the section's own attributes, such as the recording codec, but the H.264
    // quality value 3 survives. It is therefore no way to get an empty video setting.
    channel.video.reset();
    EXPECT_EQ(U8(channel.video.record_codec), "");
    EXPECT_EQ(U8(channel.video.h264_setting.qos), "3") << "reset leaves the streams";
}

TEST(ToshibaChannel, GoldenSectionsAndReaders)
{
    // The motion map is empty in the table's second case, so its bit adds nothing, while the video
    // element is written although none of its values are set.
    ExpectGolden<CEleChannelToshiba>({
        {"new video: one M-JPEG element", nullptr, 0x8,
         u"<wq:update_video channel_id='3:0' record_codec='' video_codecs=''><wq:mjpeg_setting width='' height='' "
         u"fps='' compression=''/></wq:update_video>"},
        {"every section in order, empty motion left out",
         [](CEleChannelToshiba& c) {
             // Mask 0x1F has all five low bits set: common, network, image, video and motion.
             // Three maps get one entry each so that every element can be told apart in the text.
             c.common[u"a"] = u"1";
             c.mapNetwork[u"ip_addr"] = u"1.2.3.4";
             c.mapImage[u"hue"] = u"2";
         },
         0x1F,
         u"<wq:update_common channel_id='3:0' channel_name='Cam' a='1' /><wq:update_network channel_id='3:0'  "
         u"ip_addr='1.2.3.4' /><wq:update_image channel_id='3:0'  hue='2' /><wq:update_video channel_id='3:0' "
         u"record_codec='' video_codecs=''><wq:mjpeg_setting width='' height='' fps='' compression=''/>"
         u"</wq:update_video>"},
    });
    CEleChannelToshiba channel(nullptr);
    // The second detail changes a from 1 to 3 and does not mention b. The map is merged, so b
    // keeps its 2; an entry is not removed by leaving it out of an update.
    channel.SetXML(Detail(u"<wq:motion a='1' b='2'/>").c_str());
    channel.UpdatePartialXML(Detail(u"<wq:motion a='3'/>").c_str());
    EXPECT_EQ(U8(channel.mapMotion[u"b"]), "2") << "motion only gains";
    // The map holds a value for a, but this class does not answer for motion through GetValue.
    EXPECT_EQ(U8(channel.GetValue(u"wq:motion", u"a")), "");
}

TEST(SamsungChannel, GoldenSections)
{
    // The video element has two more attributes than most in this group, video_system and
    // bandwidth, and they are written even when empty.
    const std::u16string head =
        u"<wq:update_video channel_id='3:0' record_codec='' video_codecs='' video_system='' bandwidth=''>";
    // Both streams are optional here, each appearing once it has a resolution. With neither, the
    // video element is opened and closed with nothing inside.
    ExpectGolden<CEleChannelSamsung>({
        {"new video: no stream", nullptr, 0x8, head + u"</wq:update_video>"},
        {"only MPEG-4 has a resolution", [](CEleChannelSamsung& c) { c.videoSetting.mpeg4_setting.resolution = u"D1"; },
         0x8,
         head + u"<wq:mpeg4_setting resolution='D1' fps='' quality='' compression='' gopsize='' deinterlace='' "
                u"priority='' bitrate_control='' target_bitrate=''/></wq:update_video>"},
        {"H.264 with two blanks before gopsize",
         [](CEleChannelSamsung& c) { c.videoSetting.h264_setting.resolution = u"HD"; }, 0x8,
         head + u"<wq:h264_setting resolution='HD' fps='' bitrate_control='' target_bitrate=''  gopsize='' "
                u"priority='' quality='' compression='' deblock='' profile='' entropy_coding='' "
                u"motion_estimation=''/></wq:update_video>"},
        {"motion map", [](CEleChannelSamsung& c) { c.mapMotion[u"on"] = u"Y"; }, 0x10,
         u"<wq:update_motion channel_id='3:0'  on='Y' />"},
        {"empty motion", nullptr, 0x10, u""},
    });
}

TEST(SamsungChannel, ResetKeepsH264AndReadersMerge)
{
    CEleChannelSamsung channel(nullptr), other(nullptr);
    // Both streams start with a resolution, so the next update can show which values it leaves
    // alone.
    channel.SetXML(Detail(u"<wq:motion a='1'/><wq:video bandwidth='9'><wq:h264_setting resolution='HD'/>"
                          u"<wq:mpeg4_setting resolution='D1'/></wq:video>")
                       .c_str());
    // An empty motion value does not overwrite a stored one: a stays 1. The H.264 element adds a
    // frame rate of 5, and MPEG-4, which is not mentioned, keeps its resolution D1.
    channel.UpdatePartialXML(Detail(u"<wq:motion a=''/><wq:video><wq:h264_setting fps='5'/></wq:video>").c_str());
    EXPECT_EQ(U8(channel.mapMotion[u"a"]), "1");
    EXPECT_EQ(U8(channel.videoSetting.mpeg4_setting.resolution), "D1");
    // As with Vivotek, reset clears MPEG-4 but leaves H.264, whose frame rate is still 5
    // afterwards.
    channel.videoSetting.reset();
    EXPECT_EQ(U8(channel.videoSetting.h264_setting.fps), "5");
    EXPECT_EQ(U8(channel.videoSetting.mpeg4_setting.resolution), "");
    // The frame rate of 5 that reset leaves behind has to be overwritten by the assignment, which
    // brings 30 from the other channel.
    other.videoSetting.h264_setting.fps = u"30";
    channel.videoSetting.reset();
    channel.videoSetting = other.videoSetting;
    EXPECT_EQ(U8(channel.videoSetting.h264_setting.fps), "30") << "reset then assignment is an exact copy";
    other.mapMotion[u"b"] = u"2";
    // The channel copy of this class includes the motion map, so the entry b arrives with its
    // value 2.
    channel.CopyChannelValues(&other, 0);
    EXPECT_EQ(U8(channel.mapMotion[u"b"]), "2");
}

} // namespace wq::test
