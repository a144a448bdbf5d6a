// The request texts of the Vivotek, Zavio, Sony and Mobotix sections from tables of cases, and the
// edge cases of their readers, defaults and copies: streams that the camera stops reporting,
// windows that travel one element each, object detection with nested lists, image maps per
// sensor.

#include "TarselKernel/channels/CEleChannelMobotix.h"
#include "TarselKernel/channels/CEleChannelSony.h"
#include "TarselKernel/channels/CEleChannelVivotek.h"
#include "TarselKernel/channels/CEleChannelZavio.h"
#include "TarselKernel/channels/tests/ChannelTestSupport.h"

namespace wq::test {

namespace {

// Pins the request texts and reader rules of four channel classes whose sections hold streams,
// windows or several maps. Golden tables go through ExpectGolden, which prepares a fresh channel
// for each case and compares one masked update text exactly. The other tests feed details, update
// bodies built by Body, and default replies into one channel in sequence, so each step relies on
// the state left by the one before. The classes differ in when a stream is written, whether a list
// is replaced or kept, and which values a copy takes.
std::u16string Body(const char16_t* camera, const std::u16string& inner)
{
    // The camera name becomes the element around the sections, so u"camera_zavio" gives a
    // wq:camera_zavio element. Inside it the sections carry their update_ names, unlike the plain
    // names of a detail.
    return u"<wq:msgbody xmlns:wq='urn:wq'><wq:" + std::u16string(camera) + u">" + inner + u"</wq:" +
           std::u16string(camera) + u"></wq:msgbody>";
}

// The opening tag is left unclosed so that each case can add its streams and the closing tag. As a
// character array it can't be joined to a literal with +, hence the std::u16string around the
// other operand.
const char16_t kVivotekHead[] = u"<wq:update_video channel_id='3:0' record_codec='' video_codecs='' option=''>";

} // namespace

TEST(VivotekChannel, GoldenSections)
{
    // A stream is written once its resolution is set, and its other attributes then appear even
    // when empty. A case without a setup checks what a fresh channel writes.
    ExpectGolden<CEleChannelVivotek>({
        {"new video: no stream", nullptr, 0x8, kVivotekHead + std::u16string(u"</wq:update_video>")},
        {"only M-JPEG has a resolution", [](CEleChannelVivotek& c) { c.videoSetting.mjpeg_setting.resolution = u"Q"; },
         0x8,
         kVivotekHead + std::u16string(u"<wq:mjpeg_setting resolution='Q' fps='' quality=''/></wq:update_video>")},
        {"streams in the order H.264, MPEG-4, M-JPEG",
         [](CEleChannelVivotek& c) {
             // The streams are filled in the reverse of the expected order, which shows that the
             // order in the text comes from the writer and not from the order of assignment.
             c.videoSetting.mjpeg_setting.resolution = u"J";
             c.videoSetting.mpeg4_setting.resolution = u"M";
             c.videoSetting.h264_setting.resolution = u"H";
         },
         0x8,
         kVivotekHead + std::u16string(
                            u"<wq:h264_setting resolution='H' fps='' i_period='' rate_control_mode='' bitrate='' "
                            u"quality='' streaming_protocol=''/><wq:mpeg4_setting resolution='M' fps='' i_period='' "
                            u"rate_control_mode='' bitrate='' quality='' streaming_protocol=''/><wq:mjpeg_setting "
                            u"resolution='J' fps='' quality=''/></wq:update_video>")},
        {"new motion: opened and closed", nullptr, 0x10, u"<wq:update_motion channel_id='3:0'></wq:update_motion>"},
        {"motion windows in order",
         [](CEleChannelVivotek& c) {
             // Only the second window gets a value, so swapped windows would show up in the text.
             // Windows left at their defaults are still written.
             c.motionSetting.groups.resize(2);
             c.motionSetting.groups[1].percentage = u"40";
         },
         0x10,
         u"<wq:update_motion channel_id='3:0'><wq:motion_group id='' enabled='' xpos='' ypos='' width='' height='' "
         u"sensitivity='' percentage=''/><wq:motion_group id='' enabled='' xpos='' ypos='' width='' height='' "
         u"sensitivity='' percentage='40'/></wq:update_motion>"},
    });
}

TEST(VivotekChannel, AStreamTheCameraDroppedIsNotWritten)
{
    // Writing a Vivotek stream needs two things: a resolution, and that the last video element
    // read contained the stream. This test changes the second while the values stay in place.
    CEleChannelVivotek channel(nullptr);
    channel.SetXML(Detail(u"<wq:video><wq:h264_setting resolution='H' fps='30'/><wq:mjpeg_setting resolution='J'/>"
                          u"</wq:video>")
                       .c_str());
    EXPECT_NE(U8(channel.GetXML(0x8, u"update")).find("h264_setting"), std::string::npos);
    // This video element lacks H.264, so the stream is marked as not reported. Its frame rate of
    // 30 remains in memory, but a request no longer mentions a stream the camera does not offer.
    channel.UpdatePartialXML(Detail(u"<wq:video><wq:mjpeg_setting resolution='J'/></wq:video>").c_str());
    EXPECT_EQ(U8(channel.videoSetting.h264_setting.fps), "30") << "its values stay";
    EXPECT_EQ(U8(channel.GetXML(0x8, u"update")),
              U8(CString((kVivotekHead + std::u16string(u"<wq:mjpeg_setting resolution='J' fps='' quality=''/>"
                                                        u"</wq:update_video>"))
                             .c_str())));
    channel.UpdatePartialXML(Detail(u"<wq:video><wq:h264_setting resolution='H'/></wq:video>").c_str());
    EXPECT_NE(U8(channel.GetXML(0x8, u"update")).find("h264_setting"), std::string::npos) << "reported again";

    // The stored defaults know only MPEG-4. Filling the defaults has to come first, because
    // CopyDefaultGroupValues takes whatever they hold at that moment, including the mark that
    // H.264 is absent.
    CXMLParser reply = Parsed(u"<wq:video option='o'><wq:mpeg4_setting resolution='M'/></wq:video>");
    channel.SaveXmlToDefaultValue(reply, 0x8);
    channel.CopyDefaultGroupValues(0x8);
    EXPECT_EQ(U8(channel.videoSetting.option), "o");
    EXPECT_FALSE(channel.videoSetting.has_h264) << "the defaults' streams come with them";
}

TEST(VivotekChannel, ResetKeepsOptionAndH264)
{
    // reset is partial: it clears the recording codec and the MPEG-4 stream but leaves the option
    // and H.264 alone. Code that needs an empty setting can't rely on reset by itself.
    CEleChannelVivotek_video_setting video;
    video.option = u"o";
    video.record_codec = u"r";
    video.h264_setting.fps = u"30";
    video.mpeg4_setting.fps = u"25";
    video.reset();
    EXPECT_EQ(U8(video.option), "o");
    EXPECT_EQ(U8(video.h264_setting.fps), "30");
    EXPECT_EQ(U8(video.record_codec), "");
    EXPECT_EQ(U8(video.mpeg4_setting.fps), "");

    CEleChannelVivotek channel(nullptr), other(nullptr);
    channel.motionSetting.groups.resize(2);
    other.motionSetting.groups.resize(5);
    // An empty motion element counts as a report of no windows, so the two windows go away.
    channel.UpdatePartialXML(Detail(u"<wq:motion/>").c_str());
    EXPECT_TRUE(channel.motionSetting.groups.empty());
    channel.motionSetting.groups.resize(2);
    // The other channel has five windows, yet the count stays at two: a channel copy of this class
    // does not carry the window list.
    channel.CopyChannelValues(&other, 0);
    EXPECT_EQ(channel.motionSetting.groups.size(), 2u) << "the copy leaves the windows";
}

TEST(ZavioChannel, GoldenSections)
{
    // MPEG-4 and M-JPEG are written even on a fresh channel, so both belong to the shared head.
    // The closing tag is left to each case, since H.264 may follow them.
    const std::u16string head = u"<wq:update_video channel_id='3:0' video_codecs='' record_codec=''><wq:mpeg4_setting "
                                u"width='' height='' fixed_mode='' fixed_quality='' fixed_bitrate='' fps=''/>"
                                u"<wq:mjpeg_setting width='' height='' fixed_mode='' fixed_quality='' fps=''/>";
    // Here the flag alone decides about H.264: with has_h264 set and every value empty, the
    // element is still written. This differs from Vivotek, where a resolution is needed as well.
    ExpectGolden<CEleChannelZavio>({
        {"new video: no H.264", nullptr, 0x8, head + u"</wq:update_video>"},
        {"H.264 while the flag is set", [](CEleChannelZavio& c) { c.videoSetting.has_h264 = true; }, 0x8,
         head + u"<wq:h264_setting width='' height='' fixed_mode='' fixed_quality='' fixed_bitrate='' fps=''/>"
                u"</wq:update_video>"},
        {"one element per window, no enclosing element",
         [](CEleChannelZavio& c) {
             // Two windows give two sibling update elements, each repeating the channel id. With
             // no windows there is nothing to repeat, and the text is empty rather than an empty
             // element.
             c.motionSetting.groups.resize(2);
             c.motionSetting.groups[0].window_id = u"1";
             c.motionSetting.groups[1].window_id = u"2";
         },
         0x10,
         u"<wq:update_motion channel_id='3:0' window_id='1' enabled='' sensitivity='' threshold='' left='' top='' "
         u"right='' bottom=''/><wq:update_motion channel_id='3:0' window_id='2' enabled='' sensitivity='' "
         u"threshold='' left='' top='' right='' bottom=''/>"},
        {"no windows: nothing", nullptr, 0x10, u""},
    });
}

TEST(ZavioChannel, WindowsAndTheH264Flag)
{
    CEleChannelZavio channel(nullptr);
    // The windows arrive as separate motion elements directly in the detail, and each one adds an
    // entry to the list, three in all.
    channel.SetXML(Detail(u"<wq:video><wq:h264_setting fps='30'/></wq:video><wq:motion window_id='a' top='1'/>"
                          u"<wq:motion window_id='b'/><wq:motion window_id='c'/>")
                       .c_str());
    EXPECT_TRUE(channel.videoSetting.has_h264);
    ASSERT_EQ(channel.motionSetting.groups.size(), 3u);
    EXPECT_EQ(U8(channel.motionSetting.groups[0].top), "1");
    // Position 0 means the text starts with the first window. GetXMLSetMotion uses the plain
    // motion name and writes no channel id, unlike the update request.
    EXPECT_EQ(U8(channel.GetXMLSetMotion(0x10)).find("<wq:motion window_id='a' enabled='' sensitivity='' threshold='' "
                                                     "left='' top='1' right='' bottom=''/><wq:motion window_id='b'"),
              0u);
    // The same call with the video bit writes nothing, because it answers for the motion bit.
    EXPECT_EQ(U8(channel.GetXMLSetMotion(0x8)), "");

    // The flag follows each video element that is read, while the window list changes only when
    // the text contains a window. A detail that leaves the windows out therefore does not delete
    // them.
    channel.UpdatePartialXML(Detail(u"<wq:video/>").c_str());
    EXPECT_FALSE(channel.videoSetting.has_h264) << "a video without H.264 drops the flag";
    EXPECT_EQ(channel.motionSetting.groups.size(), 3u) << "a text without windows keeps them";
    // Another section stands between the two windows, and both are still found. The new list
    // replaces the old one instead of adding to it, so three windows become two.
    channel.UpdatePartialXML(Body(u"camera_zavio", u"<wq:update_motion window_id='x'/><wq:update_common name='Z'/>"
                                                   u"<wq:update_motion window_id='y'/>")
                                 .c_str());
    ASSERT_EQ(channel.motionSetting.groups.size(), 2u);
    EXPECT_EQ(U8(channel.motionSetting.groups[1].window_id), "y");
    EXPECT_EQ(U8(channel.GetName()), "Z");

    CXMLParser withH264 = Parsed(u"<wq:video><wq:h264_setting fps='5'/></wq:video>");
    CXMLParser without = Parsed(u"<wq:video/>");
    // The order matters: the first reply sets the defaults' flag and the second, without H.264,
    // does not clear it. Defaults thus gather streams over several replies, while the live setting
    // follows the latest video element.
    channel.SaveXmlToDefaultValue(withH264, 0x8);
    channel.SaveXmlToDefaultValue(without, 0x8);
    EXPECT_TRUE(channel.defaultVideoSetting.has_h264) << "the defaults' flag stays set";
    // The copied flag makes the live channel write H.264 again, although the last detail had
    // dropped it. The reset that follows clears it.
    channel.CopyDefaultGroupValues(0x8);
    EXPECT_NE(U8(channel.GetXML(0x8, u"update")).find("h264_setting"), std::string::npos);
    channel.videoSetting.reset();
    EXPECT_FALSE(channel.videoSetting.has_h264);

    CEleChannelZavio other(nullptr);
    other.motionSetting.groups.resize(4);
    // Unlike the Vivotek copy, this one takes the window list, so two windows become the other
    // channel's four.
    channel.CopyChannelValues(&other, 0);
    EXPECT_EQ(channel.motionSetting.groups.size(), 4u);
}

TEST(SonyChannel, GoldenSections)
{
    // Both streams of the head appear with empty values. The head stays unclosed because H.264,
    // when written, comes after M-JPEG.
    const std::u16string video =
        u"<wq:update_video channel_id='3:0' record_codec='' video_codecs=''><wq:mpeg4_setting width='' height='' "
        u"gov_length='' max_bit_rate='' fps='' adaptive_rate_control=''/><wq:mjpeg_setting width='' height='' "
        u"bandwidth='' fps='' quality=''/>";
    // H.264 appears once it has a frame rate, here 30. The object detection element is written
    // even with no position, so its text is never empty for mask 0x10 in these cases.
    ExpectGolden<CEleChannelSony>({
        {"new video: no H.264", nullptr, 0x8, video + u"</wq:update_video>"},
        {"H.264 with a frame rate after M-JPEG", [](CEleChannelSony& c) { c.videoSetting.h264_setting.fps = u"30"; },
         0x8,
         video + u"<wq:h264_setting width='' height='' gov_length='' max_bit_rate='' fps='30' "
                 u"adaptive_rate_control=''/></wq:update_video>"},
        {"no position", nullptr, 0x10,
         u"<wq:update_od_common channel_id='3:0' alarm_time='' detection_time='' release_time=''>"
         u"</wq:update_od_common>"},
        {"a position of two windows, attributes in alphabetical order",
         [](CEleChannelSony& c) {
             c.odSetting.alarm_time = u"5";
             // The reference points into the positions vector and is valid only until another
             // position is added, so the windows are filled before the list could grow again.
             auto& position = c.odSetting.positions.emplace_back();
             position.position_id = u"p";
             position.windows.resize(2);
             position.windows[1].window_id = u"w2";
         },
         0x10,
         u"<wq:update_od_common channel_id='3:0' alarm_time='5' detection_time='' release_time=''><wq:od_position "
         u"max_object_size_height='' max_object_size_width='' min_object_size_height='' min_object_size_width='' "
         u"mode='' position_id='p' threadhold_b='' threadhold_g='' threadhold_r=''><wq:od_window "
         u"area_bottom_right_x='' area_bottom_right_y='' area_top_left_x='' area_top_left_y='' enable='' mode='' "
         u"window_id=''/><wq:od_window area_bottom_right_x='' area_bottom_right_y='' area_top_left_x='' "
         u"area_top_left_y='' enable='' mode='' window_id='w2'/></wq:od_position></wq:update_od_common>"},
        {"tampering map last",
         [](CEleChannelSony& c) {
             // Mask 0x24 is 0x4 plus 0x20. Tampering is set first here but written after the
             // image, so the order again belongs to the writer.
             c.mapTampering[u"level"] = u"3";
             c.mapImage[u"hue"] = u"1";
         },
         0x24, u"<wq:update_image channel_id='3:0'  hue='1' /><wq:update_tampering channel_id='3:0'  level='3' />"},
    });
}

TEST(SonyChannel, ReadersOfDetailAndUpdateBodies)
{
    CEleChannelSony channel(nullptr);
    // The element od_common ends in the name of another section. Its alarm time must reach the
    // object detection setting and stay out of the common map.
    channel.SetXML(Detail(u"<wq:tampering level='3'/><wq:od_common alarm_time='9'><wq:od_position position_id='1'>"
                          u"<wq:od_window window_id='a'/><wq:od_window window_id='b'/></wq:od_position>"
                          u"</wq:od_common>")
                       .c_str());
    EXPECT_EQ(channel.GetTamperingCount(), 1);
    ASSERT_EQ(channel.odSetting.positions.size(), 1u);
    EXPECT_EQ(channel.odSetting.positions[0].windows.size(), 2u);
    CString value;
    EXPECT_FALSE(channel.common.Lookup(u"alarm_time", value)) << "object detection stays out of the common map";
    // With an empty common map the common request is empty, even though the channel has a name
    // that it could have sent.
    EXPECT_EQ(U8(channel.GetXML(0x1, u"update")), "");

    // Object detection is rebuilt from each od_common element, so one without positions removes
    // the earlier position with its two windows. Tampering is emptied as well, since this detail
    // does not mention it.
    channel.UpdatePartialXML(Detail(u"<wq:od_common release_time='2'/>").c_str());
    EXPECT_TRUE(channel.odSetting.positions.empty()) << "the second element replaces the first";
    EXPECT_EQ(channel.GetTamperingCount(), 0) << "a detail without tampering empties it";

    // Two tampering elements are not merged: the first gives a=1 and the second is passed over. In
    // an update body, update_motion also fills the object detection setting, here with detection
    // time 7.
    channel.UpdatePartialXML(Body(u"camera_sony", u"<wq:update_tampering a='1'/><wq:update_tampering a='2' b='3'/>"
                                                  u"<wq:update_motion detection_time='7'/><wq:update_common name='S'/>")
                                 .c_str());
    EXPECT_EQ(U8(channel.mapTampering[u"a"]), "1") << "the first element of that name";
    EXPECT_EQ(U8(channel.odSetting.detection_time), "7");
    EXPECT_EQ(U8(channel.GetName()), "S");
    // update_od_common is the second accepted name for the same setting, and it too must keep its
    // alarm time away from the common map.
    channel.UpdatePartialXML(Body(u"camera_sony", u"<wq:update_od_common alarm_time='4'/>").c_str());
    EXPECT_EQ(U8(channel.odSetting.alarm_time), "4");
    EXPECT_FALSE(channel.common.Lookup(u"alarm_time", value));

    CEleChannelSony other(nullptr);
    other.odSetting.positions.resize(3);
    other.mapTampering[u"t"] = u"1";
    // One position here against three in the other channel lets the count show which list survived
    // the copy.
    channel.odSetting.positions.resize(1);
    channel.CopyChannelValues(&other, 0);
    EXPECT_EQ(channel.odSetting.positions.size(), 1u) << "object detection is not copied";
    EXPECT_EQ(U8(channel.mapTampering[u"t"]), "1");
    // A clone does take the positions. Code that needs a full duplicate has to clone, because a
    // channel copy gives tampering but not object detection.
    const auto clone = CElementBase::CloneAs<CEleChannelSony>(other);
    EXPECT_EQ(clone->odSetting.positions.size(), 3u);
}

TEST(MobotixChannel, TwoSensorMaps)
{
    CEleChannelMobotix channel(nullptr);
    // Five image elements cover the choice of map: 1 goes to sensor 1; 0, a missing id and the
    // non-numeric x go to sensor 0; 2 goes nowhere.
    channel.SetXML(Detail(u"<wq:image sensor_id='1' hue='2'/><wq:image sensor_id='0' hue='1'/><wq:image hue='0b'/>"
                          u"<wq:image sensor_id='x' gamma='3'/><wq:image sensor_id='2' hue='9'/>"
                          u"<wq:video fps='5'/><wq:network ip_addr='1.1.1.1'/>")
                       .c_str());
    EXPECT_EQ(U8(channel.image.sensor0[u"hue"]), "0b") << "no sensor_id is sensor 0, merged in document order";
    EXPECT_EQ(U8(channel.image.sensor0[u"gamma"]), "3");
    EXPECT_EQ(U8(channel.image.sensor1[u"hue"]), "2");
    // The five entries are sensor_id, hue and gamma for sensor 0, and sensor_id and hue for sensor
    // 1. The id is stored as an ordinary entry of its map.
    EXPECT_EQ(channel.image.sensor0.GetCount() + channel.image.sensor1.GetCount(), 5) << "sensor 2 is dropped";
    // Sensor 0 is written first although sensor 1 came first in the input. Its id reads x because
    // the last merged element overwrote the earlier 0.
    EXPECT_EQ(U8(channel.GetXML(0x4, u"update")),
              "<wq:update_image channel_id='3:0'  sensor_id='x' hue='0b' gamma='3' /><wq:update_image channel_id='3:0'  "
              "sensor_id='1' hue='2' />");
    EXPECT_EQ(U8(channel.GetXML(0x8, u"update")), "<wq:update_video channel_id='3:0'  fps='5' />");
    EXPECT_EQ(U8(channel.GetXML(0x10, u"update")), "");
    // An image value can't be asked for by section and name alone, as two maps could answer, so
    // the result is empty. The network section has one map and answers.
    EXPECT_EQ(U8(channel.GetValue(u"wq:image", u"hue")), "");
    EXPECT_EQ(U8(channel.GetValue(u"wq:network", u"ip_addr")), "1.1.1.1");

    channel.UpdatePartialXML(
        Body(u"camera_mobotix", u"<wq:update_image sensor_id='1' hue='7'/><wq:update_video fps='6'/>").c_str());
    EXPECT_EQ(U8(channel.image.sensor1[u"hue"]), "7");
    EXPECT_EQ(U8(channel.video[u"fps"]), "6");
}

TEST(MobotixChannel, VideoFirstInDefaultsAndGroupCopies)
{
    CEleChannelMobotix channel(nullptr), other(nullptr);
    CXMLParser reply = Parsed(u"<wq:image sensor_id='1' hue='4'/><wq:video fps='9'/>");
    // Mask 0xC is 0x4 plus 0x8 and asks for image and video, but one call stores a single section.
    // To store both defaults, call once per section, as the next call does with 0x4.
    channel.SaveXmlToDefaultValue(reply, 0xC);
    EXPECT_EQ(U8(channel.default_video[u"fps"]), "9");
    EXPECT_TRUE(channel.default_image.sensor1.IsEmpty()) << "one section per call, video first";
    channel.SaveXmlToDefaultValue(reply, 0x4);
    EXPECT_EQ(U8(channel.default_image.sensor1[u"hue"]), "4");
    channel.CopyDefaultGroupValues(0x4);
    EXPECT_EQ(U8(channel.image.sensor1[u"hue"]), "4");

    other.video[u"fps"] = u"1";
    other.image.sensor0[u"x"] = u"1";
    // The group copy follows the same rule: with both bits set, video is copied and the image maps
    // stay as they were.
    channel.CopyGroupValues(&other, 0xC);
    EXPECT_EQ(U8(channel.video[u"fps"]), "1");
    EXPECT_TRUE(channel.image.sensor0.IsEmpty());
    // The channel copy replaces instead of merging: sensor 1 held hue 4 and ends empty, because
    // the other channel's map is empty.
    channel.CopyChannelValues(&other, 0);
    EXPECT_EQ(U8(channel.image.sensor0[u"x"]), "1");
    EXPECT_TRUE(channel.image.sensor1.IsEmpty()) << "both maps replaced";
    // The clone brings the stored defaults along, not just the live values.
    const auto clone = CElementBase::CloneAs<CEleChannelMobotix>(channel);
    EXPECT_EQ(U8(clone->default_image.sensor1[u"hue"]), "4");
}

} // namespace wq::test
