// The request texts of the Halden, Halden2, IQEye and FlexWATCH sections (windows of motion,
// streams written by rule, FlexWATCH's own closing) from tables of cases, and the edge cases of
// their readers, defaults and copies.

#include "TarselKernel/channels/CEleChannelFlexWATCH.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"
#include "TarselKernel/channels/tests/ChannelTestSupport.h"

namespace wq::test {

namespace {

// Wraps inner in a message body and one camera element, the shape of an update, where Detail
// supplies the shape of a full channel text. The camera name comes without its prefix, since wq:
// is added here. The inner text goes in unescaped, so it must be well-formed and can use wq:
// because the body declares it.
std::u16string Update(const char16_t* camera, const std::u16string& inner)
{
    // The name is turned into a string because two raw character pointers cannot be joined with +.
    return u"<wq:msgbody xmlns:wq='urn:wq'><wq:" + std::u16string(camera) + u">" + inner + u"</wq:" +
           std::u16string(camera) + u"></wq:msgbody>";
}

} // namespace

// Each row gives a label, an optional function that fills the channel, the section bits to write
// and the exact text expected. A nullptr in second place leaves the channel as it was built, so
// those rows pin down what empty values look like.
TEST(HaldenChannel, GoldenSections)
{
    ExpectGolden<CEleChannelHalden>({
        {"new video: both streams, dotted names", nullptr, 0x8,
         u"<wq:update_video channel_id='3:0' enabled='' width='' height='' record_codec='' video_codecs='' "
         u"DPTZ.Enabled='' DPTZ.Zoom='' DPTZ.HorzOffset='' DPTZ.VertOffset=''><wq:h264_setting GOV.Length='' FPS='' "
         u"Mode='' Compression='' TargetBitrate=''/><wq:mjpeg_setting GOV.Length='' FPS='' Compression=''/>"
         u"</wq:update_video>"},
        {"no windows: the element all the same", nullptr, 0x10,
         u"<wq:update_motion channel_id='3:0'></wq:update_motion>"},
        {"windows in order",
         [](CEleChannelHalden& c) {
             // The windows must exist before the loop indexes them. They are sized through
             // motionSetting and filled through motion, so this case also needs both names to
             // reach the same list.
             c.motionSetting.groups.resize(3);
             for (int i = 0; i < 3; ++i)
                 c.motion.groups[i].id = CString(std::to_string(i).c_str());
             // Setting Trigger on the last window alone shows that a value stays with its own
             // window and does not leak into the two before it.
             c.motion.groups[2].Trigger = u"t";
         },
         0x10,
         u"<wq:update_motion channel_id='3:0'><wq:motion_group id='0' enabled='' Name='' Top='' Bottom='' Left='' "
         u"Right='' Sensitivity='' Trigger=''/><wq:motion_group id='1' enabled='' Name='' Top='' Bottom='' Left='' "
         u"Right='' Sensitivity='' Trigger=''/><wq:motion_group id='2' enabled='' Name='' Top='' Bottom='' Left='' "
         u"Right='' Sensitivity='' Trigger='t'/></wq:update_motion>"},
    });
}

// The steps build on one channel, so their order matters: each check depends on what the earlier
// texts left behind.
TEST(HaldenChannel, ReadersEnabledFlagAndCopies)
{
    CEleChannelHalden channel(nullptr);
    // The unknown wq:x element between the two windows must be skipped without ending the list or
    // adding a window, hence the expected count of two.
    channel.SetXML(Detail(u"<wq:video enabled='N' DPTZ.Enabled='Y' DPTZ.Zoom='2'><wq:mjpeg_setting FPS='5'/>"
                          u"</wq:video><wq:motion><wq:motion_group id='a' Name='n'/><wq:x/><wq:motion_group id='b'/>"
                          u"</wq:motion>")
                       .c_str());
    EXPECT_FALSE(channel.visible);
    ASSERT_EQ(channel.motion.groups.size(), 2u);
    EXPECT_EQ(U8(channel.motion.groups[0].Name), "n");
    EXPECT_EQ(U8(channel.motion.groups[1].Trigger), "");
    // Lower-case y counts as enabled, just as upper-case N counted as disabled. The video element
    // is present but lacks DPTZ.Enabled, so the earlier Y is emptied; it has no mjpeg_setting
    // child, so FPS stays 5.
    channel.UpdatePartialXML(Detail(u"<wq:video enabled='y' DPTZ.Zoom='3'/>").c_str());
    EXPECT_TRUE(channel.visible);
    EXPECT_EQ(U8(channel.videoSetting.DPTZ_Zoom), "3");
    EXPECT_EQ(U8(channel.video.DPTZ_Enabled), "") << "attribute names are matched with their dots";
    EXPECT_EQ(U8(channel.video.mjpeg.FPS), "5");
    // The flag is changed by hand while the stored text is still y, so the next read, even of an
    // empty detail, turns it back on.
    channel.visible = false;
    channel.UpdatePartialXML(Detail(u"").c_str());
    EXPECT_TRUE(channel.visible) << "the stored enabled text is applied again";
    // An update_motion element without windows clears the list, and the update_ptz element beside
    // it does not disturb the reading.
    channel.UpdatePartialXML(Update(u"camera_halden", u"<wq:update_ptz a='1'/><wq:update_motion/>").c_str());
    EXPECT_TRUE(channel.motion.groups.empty());

    // Reset empties the nested stream values but spares enabled.
    channel.video.reset();
    EXPECT_EQ(U8(channel.video.enabled), "y") << "reset keeps enabled";
    EXPECT_EQ(U8(channel.video.mjpeg.FPS), "");

    // The two lists get different lengths, 4 and 1, so a copied list would show in the size.
    CEleChannelHalden other(nullptr);
    other.motion.groups.resize(4);
    channel.motion.groups.resize(1);
    channel.CopyChannelValues(&other, 0);
    EXPECT_EQ(channel.motion.groups.size(), 1u) << "the copy leaves the windows";
    // The mask 0xC is 0x4 for image plus 0x8 for video. The reply fills the stored defaults first,
    // and a later call moves them into the live values.
    CXMLParser reply = Parsed(u"<wq:image hue='1'/><wq:video FPS='9'/>");
    channel.SaveXmlToDefaultValue(reply, 0xC);
    EXPECT_EQ(U8(channel.mapDefaultImage[u"hue"]), "1");
    // The extra entry x tells replacing from merging: a merge would leave both hue and x, a count
    // of 2.
    channel.image[u"x"] = u"2";
    channel.CopyDefaultGroupValues(0xC);
    EXPECT_EQ(channel.image.GetCount(), 1);
}

// Unlike Halden, whose streams are separate elements, the video here has one config_setting child,
// written even when all its attributes are empty.
TEST(Halden2Channel, GoldenSections)
{
    ExpectGolden<CEleChannelHalden2>({
        {"new video: the config element with empty attributes", nullptr, 0x8,
         u"<wq:update_video channel_id='3:0' record_codec='' video_codecs='' tv_standard='' interlace=''>"
         u"<wq:config_setting resolution='' fps='' quality_mode='' quality='' target_bitrate='' peak_bitrate='' "
         u"gop='' sequence='' streaming_protocol=''/></wq:update_video>"},
        {"empty ptz writes nothing", nullptr, 0x800, u""},
        {"ptz after image, before video",
         [](CEleChannelHalden2& c) {
             // The mask 0x80C is 0x800 + 0x8 + 0x4, and the output order is image, ptz, video, so
             // it does not follow the size of the bits. The doubled blank before the first
             // attribute and the blank before the closing slash are part of the expected text.
             c.mapImage[u"hue"] = u"1";
             c.mapPtz[u"speed"] = u"2";
         },
         0x80C,
         u"<wq:update_image channel_id='3:0'  hue='1' /><wq:update_ptz channel_id='3:0'  speed='2' />"
         u"<wq:update_video channel_id='3:0' record_codec='' video_codecs='' tv_standard='' interlace=''>"
         u"<wq:config_setting resolution='' fps='' quality_mode='' quality='' target_bitrate='' peak_bitrate='' "
         u"gop='' sequence='' streaming_protocol=''/></wq:update_video>"},
        {"motion with its enabled text and capitalised windows",
         [](CEleChannelHalden2& c) {
             // The value of sad holds the three characters that would break an attribute, and they
             // must come out as the numeric references 60, 38 and 62.
             c.motionSetting.enabled = u"Y";
             c.motionSetting.groups.resize(1);
             c.motionSetting.groups[0].Top = u"10";
             c.motionSetting.groups[0].sad = u"<&>";
         },
         0x10,
         u"<wq:update_motion channel_id='3:0' enabled='Y'><wq:motion_group id='' enabled='' Top='10' Bottom='' "
         u"Left='' Right='' Sensitivity='' mvt='' sad='&#60;&#38;&#62;'/></wq:update_motion>"},
    });
}

// Covers the full read, then a partial read with empty elements, then an update whose camera
// element has the same name as Halden's.
TEST(Halden2Channel, Readers)
{
    CEleChannelHalden2 channel(nullptr);
    channel.SetXML(Detail(u"<wq:ptz speed='2'/><wq:video tv_standard='PAL'><wq:config_setting gop='30'/></wq:video>"
                          u"<wq:motion enabled='Y'><wq:motion_group id='1' Top='5'/></wq:motion>")
                       .c_str());
    EXPECT_EQ(U8(channel.mapPtz[u"speed"]), "2");
    EXPECT_EQ(U8(channel.motionSetting.groups[0].Top), "5");
    // An empty video element clears its own attributes, so PAL goes, but the missing
    // config_setting child leaves gop at 30. An empty motion element removes the windows.
    channel.UpdatePartialXML(Detail(u"<wq:video/><wq:motion/>").c_str());
    EXPECT_EQ(U8(channel.videoSetting.tv_standard), "");
    EXPECT_EQ(U8(channel.videoSetting.config_setting.gop), "30");
    EXPECT_TRUE(channel.motionSetting.groups.empty());
    channel.UpdatePartialXML(Update(u"camera_halden", u"<wq:update_common name='Dock'/><wq:update_ptz speed='3'/>").c_str());
    EXPECT_EQ(U8(channel.GetName()), "Dock");
    EXPECT_EQ(U8(channel.mapPtz[u"speed"]), "3");
    // A value that was not set and an address that was not read both come back as empty text.
    EXPECT_EQ(U8(channel.GetValue(u"wq:video", u"fps")), "");
    EXPECT_EQ(U8(channel.GetValue(u"network", u"ip_addr")), "");
}

TEST(IQEyeChannel, GoldenSections)
{
    // This piece ends with update_video still open, and the M-JPEG piece below closes it, so a
    // case can slip the H.264 element in between.
    const std::u16string head =
        u"<wq:update_video channel_id='3:0' enabled='' video_codecs='' record_codec='' xpos='' ypos='' width='' "
        u"height='' sensor_width='' sensor_height=''>";
    const std::u16string mjpeg = u"<wq:mjpeg_setting quality='' downsampling='' fps='' xpos='' ypos='' width='' "
                                 u"height=''/></wq:update_video>";
    // The H.264 element depends on its resolution: left empty, as in the first row, the whole
    // element is missing; with 720p it appears ahead of M-JPEG. The last row asks for bit 0x20,
    // which has no section here, and expects no text.
    ExpectGolden<CEleChannelIQEye>({
        {"new video: M-JPEG only", nullptr, 0x8, head + mjpeg},
        {"H.264 with a resolution, two blanks after its name",
         [](CEleChannelIQEye& c) { c.video.h264_setting.resolution = u"720p"; }, 0x8,
         head + u"<wq:h264_setting  resolution='720p' fps='' I_interval='' rate_control_mode='' bitrate='' "
                u"preference='' deblocking=''/>" + mjpeg},
        {"motion windows each followed by a line end",
         [](CEleChannelIQEye& c) {
             // Here 0x18 asks for video and motion together. Each window sets a different
             // attribute, so a mix-up of the two would show, and the line end must follow the last
             // window as well as the first.
             c.motion.groups.resize(2);
             c.motion.groups[0].id = u"1";
             c.motion.groups[1].mode = u"m";
         },
         0x18,
         head + mjpeg +
             u"<wq:update_motion channel_id='3:0'><wq:motion_group id='1' mode='' xpos='' ypos='' width='' height='' "
             u"sensitivity='' object_size=''/>\r\n<wq:motion_group id='' mode='m' xpos='' ypos='' width='' "
             u"height='' sensitivity='' object_size=''/>\r\n</wq:update_motion>"},
        {"no windows", nullptr, 0x10, u"<wq:update_motion channel_id='3:0'></wq:update_motion>"},
        {"no such section", nullptr, 0x20, u""},
    });
}

// The answer of IsNAMotion turns on the number of windows last read: exactly one gives true, while
// none or two give false.
TEST(IQEyeChannel, MotionSectionAndEnabled)
{
    CEleChannelIQEye channel(nullptr);
    EXPECT_FALSE(channel.IsNAMotion());
    struct Case {
        const char16_t* text;
        bool one;
    } cases[] = {
        {u"<wq:motion><wq:motion_group id='1' object_size='9'/></wq:motion>", true},
        {u"<wq:motion/>", false},
        {u"<wq:motion><wq:motion_group/><wq:motion_group/></wq:motion>", false},
    };
    // One channel runs through all the rows, so the empty motion element must also undo the true
    // answer left by the row before it.
    for (const Case& c : cases) {
        channel.UpdatePartialXML(Detail(c.text).c_str());
        EXPECT_EQ(channel.IsNAMotion(), c.one) << U8(CString(c.text));
    }
    channel.UpdatePartialXML(Update(u"camera_iqeye", u"<wq:update_motion><wq:motion_group id='7'/></wq:update_motion>").c_str());
    EXPECT_TRUE(channel.IsNAMotion());
    EXPECT_EQ(U8(channel.motion.groups[0].id), "7");
    // This text has no motion element, so the single window with id 7 must survive it.
    channel.UpdatePartialXML(Detail(u"<wq:video enabled='n'/>").c_str());
    EXPECT_FALSE(channel.visible);
    EXPECT_TRUE(channel.IsNAMotion()) << "a text without motion keeps the answer";
    // The flag was already false, so an empty text that counted as enabled would be caught here.
    channel.UpdatePartialXML(Detail(u"<wq:video/>").c_str());
    EXPECT_FALSE(channel.visible) << "an empty enabled text leaves the flag";
    // The set_common spelling is read as the common section, and the x_common element before it
    // must not decide the name.
    channel.UpdatePartialXML(Update(u"camera_iqeye", u"<x_common name='No'/><wq:set_common name='Yes'/>").c_str());
    EXPECT_EQ(U8(channel.GetName()), "Yes");
}

TEST(FlexWATCHChannel, GoldenSections)
{
    // The value v is built into this expected text, so the cases that use it must set video_mode
    // to v.
    const std::u16string video =
        u"<wq:update_video channel_id='3:0' record_codec='' video_codecs='' video_mode='v'><wq:mjpeg_setting width='' "
        u"height='' fps='' quality=''/><wq:h264_setting width='' height='' fps='' mode='' bitrate='' quality='' "
        u"gop_length=''/></wq:update_video>";
    // The mask 0xF asks for the first four sections at once, and video comes out before image
    // although its bit is the higher one. One filled value is enough to bring out the whole video
    // element with both streams.
    ExpectGolden<CEleChannelFlexWATCH>({
        {"video before image, \"/>\" right after the last attribute",
         [](CEleChannelFlexWATCH& c) {
             c.common[u"a"] = u"1";
             c.network[u"ip_addr"] = u"1.2.3.4";
             c.image[u"hue"] = u"2";
             c.video.video_mode = u"v";
         },
         0xF,
         u"<wq:update_common channel_id='3:0' channel_name='Cam' a='1'/><wq:update_network channel_id='3:0' "
         u"ip_addr='1.2.3.4'/>" + video + u"<wq:update_image channel_id='3:0' hue='2'/>"},
        {"an empty video record writes nothing, whatever common holds",
         [](CEleChannelFlexWATCH& c) { c.common[u"a"] = u"1"; }, 0x8, u""},
        {"video written from its own values with common empty",
         [](CEleChannelFlexWATCH& c) { c.video.video_mode = u"v"; }, 0x8, video},
        {"values escaped", [](CEleChannelFlexWATCH& c) { c.motion[u"m"] = u"'"; }, 0x10,
         u"<wq:update_motion channel_id='3:0' m='&#39;'/>"},
    });
}

// Follows values from a reply into the defaults, from the defaults into the live sections, and
// then from another channel over those.
TEST(FlexWATCHChannel, DefaultsBothAtOnceAndNoCameraElement)
{
    CEleChannelFlexWATCH channel(nullptr), other(nullptr);
    channel.SetXML(Detail(u"").c_str());
    CXMLParser reply = Parsed(u"<wq:image hue='5'/><wq:video video_mode='d'><wq:h264_setting gop_length='30'/></wq:video>");
    channel.SaveXmlToDefaultValue(reply, 0xC);
    EXPECT_EQ(U8(channel.default_image[u"hue"]), "5");
    EXPECT_EQ(U8(channel.default_video.h264_setting.gop_length), "30");
    // Both bits are passed in one call, so image and video must each be copied; stopping after the
    // first match would leave video_mode empty.
    channel.CopyDefaultGroupValues(0xC);
    EXPECT_EQ(U8(channel.image[u"hue"]), "5");
    EXPECT_EQ(U8(channel.video.video_mode), "d");
    // These values differ from the defaults 5 and d, so the checks below can tell the second copy
    // from the first.
    other.image[u"hue"] = u"6";
    other.video.video_mode = u"o";
    channel.CopyGroupValues(&other, 0xC);
    EXPECT_EQ(U8(channel.image[u"hue"]), "6");
    EXPECT_EQ(U8(channel.video.video_mode), "o");

    // This class does not take its values from the camera element, so the name stays as the first
    // text set it and the address stays empty.
    channel.UpdatePartialXML(
        Update(u"camera_flexwatch", u"<wq:update_common name='Other'/><wq:update_network ip_addr='9.9.9.9'/>").c_str());
    EXPECT_EQ(U8(channel.GetName()), "Cam");
    EXPECT_EQ(U8(channel.GetIPAddress()), "");
}

} // namespace wq::test
