// The Sanyo channel: whole request bodies with empty values left out, the plain section readers,
// defaults and copies of both sections at once, and the value access table of its pages.

#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/channels/tests/ChannelTestSupport.h"

namespace wq::test {

namespace {

/** The body between "<wq:camera_sanyo>" and its end tag. */
std::string Inner(const CString& body)
{
    // Finds the first opening tag and the last end tag, so the whole camera element is cut out
    // even if it holds several section elements.
    const std::string text = U8(body);
    const std::string open = "<wq:camera_sanyo>";
    const size_t from = text.find(open);
    const size_t to = text.rfind("</wq:camera_sanyo>");
    // Calling rfind with position 0 only tests whether the text starts with the prefix. The prefix
    // stops at the quote after xmlns:wq=, so the namespace address itself is not compared.
    // substr(to) is reached only once both tags are found, because it would throw on npos. A body
    // of the wrong shape comes back whole in the message, so the failed comparison shows it.
    if (text.rfind("<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='", 0) != 0 || from == std::string::npos ||
        to == std::string::npos || text.substr(to) != "</wq:camera_sanyo></wq:msgbody>")
        return "not a Sanyo body: " + text;
    // The length leaves out the 17 characters of the opening tag. For an empty camera element the
    // end tag starts at from + 17, which gives length 0 and an empty string.
    return text.substr(from + open.size(), to - from - open.size());
}

} // namespace

// CatchUp compares three states: the base both sides started from, the copy, and the channel as it
// is now. A field follows the current channel where the copy still equals the base, and stays
// where the copy differs from it.
TEST(SanyoChannel, ACopyCatchesUpItsOwnRecordsFieldByField)
{
    CEleChannelSanyo read(nullptr);
    read.networkSetting.http_port = u"80";
    read.networkSetting.rtsp_port = u"554";
    read.videoSetting.h264.fps = u"30";
    // Both clones must be taken before either side is edited, because the base has to show the
    // common starting point.
    const std::unique_ptr<CEleChannel> base = CElementBase::CloneAs<CEleChannel>(read);
    std::unique_ptr<CEleChannel> made = CElementBase::CloneAs<CEleChannel>(read);
    auto& copy = static_cast<CEleChannelSanyo&>(*made);
    copy.networkSetting.http_port = u"8080";
    // Both sides change this field: base 80, copy 8080, current 81. The copy differs from the
    // base, so its 8080 wins over the 81.
    read.networkSetting.http_port = u"81";
    read.networkSetting.rtsp_port = u"8554";
    read.videoSetting.h264.fps = u"15";
    // Gamma is empty in the base and in the copy, so an unset field follows a new value just as a
    // filled one does.
    read.imageSetting.gamma = u"2";
    ASSERT_TRUE(copy.CatchUp(*base, read));
    EXPECT_EQ(U8(copy.networkSetting.http_port), "8080") << "what the copy changed stays";
    EXPECT_EQ(U8(copy.networkSetting.rtsp_port), "8554");
    EXPECT_EQ(U8(copy.videoSetting.h264.fps), "15") << "a nested record too";
    EXPECT_EQ(U8(copy.imageSetting.gamma), "2");
}

TEST(SanyoChannel, UpdateBodies)
{
    // Each row names the case, an optional edit, the section mask and the expected content of the
    // camera element. The bits seen here are 0x1 common, 0x2 network, 0xC image and video
    // together, and 0x10 motion.
    struct Case {
        const char* what;
        std::function<void(CEleChannelSanyo&)> setup;
        unsigned long mask;
        const char* inner;
    } cases[] = {
        {"no bit: an empty camera element", nullptr, 0, ""},
        {"new network: channel_id only", nullptr, 0x2, "<wq:update_network channel_id='3:0'/>"},
        {"no common entries: no common element", nullptr, 0x1, ""},
        {"common leaves out empty values and its own keys",
         [](CEleChannelSanyo& c) {
             // Of the three entries only a='1' is written. The empty b is dropped, and
             // CHANNEL_NAME is recognised in capitals as a key the channel writes itself, so the
             // output carries channel_name='Cam' once and not 'x' as well.
             c.common[u"a"] = u"1";
             c.common[u"b"] = u"";
             c.common[u"CHANNEL_NAME"] = u"x";
         },
         0x1, "<wq:update_common channel_id='3:0' channel_name='Cam' a='1'/>"},
        {"video before image, both streams always",
         [](CEleChannelSanyo& c) {
             // The writer fixes the order of attributes: aspect_ratio comes out before
             // record_codec although it is set after it. The M-JPEG record stays unset and still
             // yields a bare element.
             c.videoSetting.record_codec = u"h264";
             c.videoSetting.aspect_ratio = u"16:9";
             c.videoSetting.h264.gop = u"30";
             c.imageSetting.gamma = u"<2>";
         },
         0xC,
         "<wq:update_video channel_id='3:0' aspect_ratio='16:9' record_codec='h264'><wq:mjpeg_setting/>"
         "<wq:h264_setting gop='30'/></wq:update_video><wq:update_image channel_id='3:0' gamma='&#60;2&#62;'/>"},
        {"motion: masks, then areas",
         [](CEleChannelSanyo& c) {
             c.motionSetting.mode = u"on";
             // The area is added before the mask, yet the mask is expected first, so the order
             // comes from the writer. The first field is the group id and the last the type; the
             // four empty ones between leave no attribute.
             c.motionSetting.areas.push_back({u"a1", u"", u"", u"", u"", u"DETECT"});
             c.motionSetting.masks.push_back({u"m1", u"", u"", u"", u"", u"MASK"});
         },
         0x10,
         "<wq:update_motion channel_id='3:0' mode='on'><wq:motion_group group_id='m1' type='MASK'/>"
         "<wq:motion_group group_id='a1' type='DETECT'/></wq:update_motion>"},
    };
    for (const Case& c : cases) {
        // A fresh channel for each row keeps one row's edits out of the next. The detail text is
        // read before the edit, so the edit has the last word.
        CEleChannelSanyo channel(nullptr);
        channel.SetXML(Detail(u"").c_str());
        if (c.setup)
            c.setup(channel);
        EXPECT_EQ(Inner(channel.GetXML(c.mask, u"update")), c.inner) << c.what;
    }
    CEleChannelSanyo channel(nullptr);
    channel.SetXML(Detail(u"").c_str());
    EXPECT_EQ(Inner(channel.GetXMLQueryDetail()), "<wq:query_channel_detail channel_id='3:0'/>");
    // This request is built without a channel object, so it carries no channel_id, only the four
    // arguments. The apostrophe in the password becomes &#39;, since attribute values are
    // themselves put in apostrophes.
    EXPECT_EQ(Inner(CEleChannelSanyo::GetXMLControlGetImage(u"1.2.3.4", u"admin", u"p'w", u"80")),
              "<wq:get_image ip_addr='1.2.3.4' login_id='admin' login_passwd='p&#39;w' http_port='80'/>");
    // A prefix with a space cannot be part of an element name. The whole text is then empty,
    // without even the envelope, which is why Inner is not used here.
    EXPECT_EQ(U8(channel.GetXML(0x2, u"up date")), "");
    EXPECT_EQ(U8(channel.GetCameraID()), "");
}

TEST(SanyoChannel, Readers)
{
    CEleChannelSanyo channel(nullptr);
    // The two stream readers treat names differently: H264_SETTING is found in capitals, while
    // MJPEG_SETTING is passed over and only the lower-case mjpeg_setting counts. The firmware text
    // has an empty piece between its double slashes.
    channel.SetXML(Detail(u"<wq:network ip_addr='1.2.3.4' firmware='1.0/2.1//3.3'/><wq:video interlace='on'>"
                          u"<wq:MJPEG_SETTING fps='9'/><wq:H264_SETTING fps='8'/><wq:mjpeg_setting width='640'/>"
                          u"</wq:video><wq:motion mode='m'><wq:motion_group group_id='1' type='MASK'/>"
                          u"<wq:motion_group group_id='2' type='DETECT'/><wq:motion_group group_id='3' type='mask'/>"
                          u"<wq:motion_group group_id='4' type='OTHER'/></wq:motion>")
                       .c_str());
    EXPECT_EQ(channel.networkSetting.firmware.size(), 3u);
    EXPECT_EQ(U8(channel.GetIPAddress()), "1.2.3.4");
    EXPECT_EQ(U8(channel.videoSetting.jpeg.fps), "") << "the JPEG element's name is matched exactly";
    EXPECT_EQ(U8(channel.videoSetting.jpeg.width), "640");
    EXPECT_EQ(U8(channel.videoSetting.h264.fps), "8");
    // Four groups are read: MASK and mask both count as masks, DETECT is the one area, and OTHER
    // goes into neither list.
    EXPECT_EQ(channel.motionSetting.masks.size(), 2u);
    EXPECT_EQ(channel.motionSetting.areas.size(), 1u);

    channel.UpdatePartialXML(u"<wq:msgbody xmlns:wq='urn:wq'><wq:camera_sanyo><wq:update_image gamma='1'/>"
                             u"</wq:camera_sanyo></wq:msgbody>");
    EXPECT_EQ(U8(channel.imageSetting.gamma), "") << "update bodies are not read";

    CXMLParser reply = Parsed(u"<wq:video interlace='off'/><wq:image gamma='2'/>");
    // The mask 0xC stores image and video in one call, and the copy below moves both back in one
    // call too. The interlace value read earlier as on becomes off that way.
    channel.SaveXmlToDefaultValue(reply, 0xC);
    channel.CopyDefaultGroupValues(0xC);
    EXPECT_EQ(U8(channel.videoSetting.interlace), "off");
    EXPECT_EQ(U8(channel.imageSetting.gamma), "2");

    CEleChannelSanyo other(nullptr);
    other.networkSetting.ip_addr = u"9.9.9.9";
    other.motionSetting.masks.resize(1);
    channel.CopyChannelValues(&other, 0);
    EXPECT_EQ(U8(channel.GetIPAddress()), "9.9.9.9") << "the address is copied too";
    EXPECT_EQ(channel.motionSetting.masks.size(), 1u);
    // The other channel's defaults are empty, so the 2 still found here shows that copying leaves
    // the target's own defaults alone.
    EXPECT_EQ(U8(channel.defaultImageSetting.gamma), "2");
}

TEST(SanyoChannel, ValueAccessTable)
{
    CEleChannelSanyo channel(nullptr);
    channel.SetXML(Detail(u"<wq:network ip_addr='1.2.3.4' firmware='a/b/c'/><wq:motion><wq:motion_group "
                          u"group_id='m' type='MASK' blocks='FF'/><wq:motion_group group_id='d' type='DETECT'/>"
                          u"</wq:motion>")
                       .c_str());
    // Section names are case-sensitive and may carry the wq: prefix; attribute names ignore case.
    // Unknown pairs and indexes past the list give an empty string. An index that is not a number,
    // as in mask_x_blocks, reads as 0 and so finds the first mask.
    struct Get {
        const char16_t* section;
        const char16_t* attribute;
        const char* expected;
    } gets[] = {
        {u"network", u"IP_ADDR", "1.2.3.4"},     {u"Network", u"ip_addr", ""},
        {u"network", u"firmware_mec_main", "c"}, {u"network", u"firmware_io_main", ""},
        {u"common", u"name", ""},                {u"motion", u"mask_0_blocks", "FF"},
        {u"motion", u"area_0_group_id", "d"},    {u"motion", u"area_1_enabled", ""},
        {u"motion", u"mask_x_blocks", "FF"},     {u"video_common", u"ip_addr", ""},
        {u"wq:network", u"ip_addr", "1.2.3.4"},  {u"motion", u"mask_99999999999999999999_blocks", ""},
    };
    for (const Get& g : gets)
        EXPECT_EQ(U8(channel.GetValue(CString(g.section), CString(g.attribute))), g.expected)
            << U8(CString(g.section)) << "/" << U8(CString(g.attribute));

    channel.SetValue(u"video", u"jpeg_fps", u"15");
    channel.SetValue(u"video", u"h264_fps", u"12");
    channel.SetValue(u"video", u"record_codec", u"h264");
    channel.SetValue(u"network", u"firmware_cam_main", u"x");
    channel.SetValue(u"common", u"name", u"x");
    // There is one area, so index 3 lies outside the list. The write is dropped and the list is
    // not extended. Writes to the firmware pieces and to the common name are dropped as well.
    channel.SetValue(u"motion", u"area_3_enabled", u"Y");
    channel.SetValue(u"image", u"Gamma", u"4");
    EXPECT_EQ(U8(channel.videoSetting.jpeg.fps), "15");
    EXPECT_EQ(U8(channel.videoSetting.h264.fps), "12");
    EXPECT_EQ(U8(channel.GetValue(u"video", u"record_codec")), "h264");
    EXPECT_EQ(U8(channel.networkSetting.firmware[0]), "a");
    EXPECT_EQ(U8(channel.GetName()), "Cam");
    EXPECT_EQ(channel.motionSetting.areas.size(), 1u) << "no group is made";
    EXPECT_EQ(U8(channel.imageSetting.gamma), "4");
    EXPECT_EQ(U8(channel.GetValue(u"image", u"gamma")), "4") << "the virtual slot reaches the same table";
}

} // namespace wq::test
