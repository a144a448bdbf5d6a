/*
 * Drives the Axis channel from XML text to members and back to request XML, and compares edited
 * copies with the channel they were cloned from. Texts enter through SetXML and UpdatePartialXML,
 * and a bit mask then selects the sections that are written out. For catching up, a base and a
 * copy are cloned from the same read state, then the two sides change and CatchUp compares all
 * three, so the base has to be cloned before the read channel changes. Expected requests are
 * compared as whole strings, so attribute order, doubled blanks and the form of the escapes count.
 */
#include "TarselKernel/channels/CEleChannelAxis.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/channels/tests/ChannelTestSupport.h"

namespace wq::test {

namespace {

// The H264 tag is in upper case and its attributes stop at resolution, so the text also covers tag
// names read without regard to case and stream fields left empty. The attributes stand in another
// order than the writer uses: gov_length comes before gov_structure here and after it in the
// expected request.
const std::u16string kStreams =
    u"<wq:video compression='30' video_codecs='mpeg4,h264' record_codec='h264'>"
    u"<wq:mpeg4_setting fps='25' resolution='640x480' gov_length='30' gov_structure='IP' max_bit_rate='2000' "
    u"mode='vbr' target_bit_rate='1000' streaming_protocol='rtsp'/>"
    u"<wq:H264_SETTING fps='30' resolution='1280x720'/><wq:mjpeg_setting fps='5' resolution='320x240' "
    u"max_frame_size='64'/></wq:video>";

} // namespace

// Windows are matched by index, and a value is taken over where the copy still equals the base.
// Window 0: base 50, copy 10, read 90, so the copy's own 10 stays. Window 1: base 60, copy 60,
// read 70, so it becomes 70.
TEST(AxisChannel, ACopysMotionWindowsCatchUpOnlyWhileNoneIsAddedOrRemoved)
{
    CEleChannelAxis read(nullptr);
    read.motion.groups.resize(2);
    read.motion.groups[0].sensitivity = u"50";
    read.motion.groups[1].sensitivity = u"60";
    // The base records what the copy started from. Cloned after the edits below, it would hold the
    // new values, and the copy's change could not be told from the recorder's.
    const std::unique_ptr<CEleChannel> base = CElementBase::CloneAs<CEleChannel>(read);
    std::unique_ptr<CEleChannel> made = CElementBase::CloneAs<CEleChannel>(read);
    // CloneAs is asked for the base class, yet the clone has the class of its source, which is
    // what makes this downcast valid.
    auto& copy = static_cast<CEleChannelAxis&>(*made);
    copy.motion.groups[0].sensitivity = u"10";
    read.motion.groups[0].sensitivity = u"90";
    read.motion.groups[1].sensitivity = u"70";
    // Taken before CatchUp so that the comparison below notices if the windows end up at another
    // address. Code holding a pointer to a window relies on values being changed in place.
    const CEleChannelAxis_motion_group* first = &copy.motion.groups[0];
    ASSERT_TRUE(copy.CatchUp(*base, read));
    EXPECT_EQ(U8(copy.motion.groups[0].sensitivity), "10");
    EXPECT_EQ(U8(copy.motion.groups[1].sensitivity), "70");
    EXPECT_EQ(&copy.motion.groups[0], first) << "no window moves";

    // Another client added a window: the copy's windows stay as they are.
    const std::unique_ptr<CEleChannel> again = CElementBase::CloneAs<CEleChannel>(read);
    // The read channel now has three windows against two in base and copy. Window 1 would
    // otherwise qualify for 80, because the copy and the new base both hold 70. With the counts
    // differing, no index can be trusted to mean the same window, so 70 stays, and CatchUp still
    // returns true.
    read.motion.groups.emplace_back();
    read.motion.groups[1].sensitivity = u"80";
    ASSERT_TRUE(copy.CatchUp(*again, read));
    EXPECT_EQ(copy.motion.groups.size(), 2u);
    EXPECT_EQ(U8(copy.motion.groups[1].sensitivity), "70");
}

// Points are merged setting by setting, not as a whole: one input ends up with the copy's name and
// the recorder's enabled value.
TEST(AxisChannel, ACopysPointsCatchUpWhereTheyStillHoldWhatTheyWereTakenWith)
{
    CEleChannelAxis read(nullptr);
    read.UpdatePartialXML(Detail(u"<wq:dio><wq:sensor_in point='1' name='Door' enabled='Y' mode='NO'/>"
                                 u"<wq:alarm_out point='1' name='Siren' enabled='Y' mode='NO' initial='I'/></wq:dio>")
                              .c_str());
    const std::unique_ptr<CEleChannel> base = CElementBase::CloneAs<CEleChannel>(read);
    std::unique_ptr<CEleChannel> copy = CElementBase::CloneAs<CEleChannel>(read);
    ASSERT_EQ(copy->dio_points.size(), 2u);
    // Returns the setting of the first point in the given direction. That is enough after a second
    // output arrives, because new points are appended and output 1 is still met first. The text
    // "(none)" keeps a missing point apart from a point whose setting is empty.
    const auto setting = [](const CEleChannel& channel, bool output, const char16_t* key) {
        for (const auto& point : channel.dio_points)
            if (point->IsOutput() == output)
                return U8(point->GetSetting(key));
        return std::string("(none)");
    };
    // The copy renames its input; the recorder switches both points off and reports a second
    // output.
    for (const auto& point : copy->dio_points)
        if (!point->IsOutput())
            point->m_attributes.SetAt(u"name", u"Gate");
    // For the input, name is Door in both base and read but Gate in the copy, so Gate stays;
    // enabled is Y in base and copy and N in read, so N is taken. Output 2 is in neither base nor
    // copy, which marks it as new rather than as removed by the copy.
    read.UpdatePartialXML(Detail(u"<wq:dio><wq:sensor_in point='1' name='Door' enabled='N' mode='NO'/>"
                                 u"<wq:alarm_out point='1' name='Siren' enabled='N' mode='NO' initial='I'/>"
                                 u"<wq:alarm_out point='2' name='Lamp' enabled='Y' mode='NO' initial='I'/></wq:dio>")
                              .c_str());
    ASSERT_TRUE(copy->CatchUp(*base, read));
    EXPECT_EQ(setting(*copy, true, u"enabled"), "N") << "switched off on the recorder";
    EXPECT_EQ(setting(*copy, false, u"enabled"), "N");
    EXPECT_EQ(setting(*copy, false, u"name"), "Gate") << "the copy's own change stays";
    ASSERT_EQ(copy->dio_points.size(), 3u) << "the recorder's new point";
    // Index 2 holds because the new point goes behind the two existing ones. Its name shows that
    // the settings come along with the point id.
    EXPECT_EQ(U8(copy->dio_points[2]->GetPoint()), "2");
    EXPECT_EQ(U8(copy->dio_points[2]->GetName()), "Lamp");
}

TEST(AxisChannel, GoldenSections)
{
    // A row holds a description, a step that fills the channel, the section mask and the exact
    // request expected. A null step leaves the channel as the helper prepares it, with id 3:0 and
    // name Cam as the expected texts show. The bits used are 0x1 common, 0x2 network, 0x4 image,
    // 0x8 video, 0x10 motion and 0x20 tampering.
    ExpectGolden<CEleChannelAxis>({
        {"common repeats the name and never a stored id or name",
         [](CEleChannelAxis& c) {
             // The writer puts the channel's own id and name in front, so stored ones must be
             // skipped: an attribute given twice would make the XML malformed. The mixed case of
             // the second key shows that the skip ignores case.
             c.common[u"channel_id"] = u"9:9";
             c.common[u"Channel_Name"] = u"Other";
             c.common[u"rec_schedule"] = u"1";
         },
         0x1, u"<wq:update_common channel_id='3:0' channel_name='Cam' rec_schedule='1' />"},
        {"network of only a stored id: two blanks, the channel's own id",
         [](CEleChannelAxis& c) { c.network[u"channel_id"] = u"x"; }, 0x2,
         u"<wq:update_network channel_id='3:0'  />"},
        {"map values escaped, keys that are no names left out",
         [](CEleChannelAxis& c) {
             // A key containing a blank cannot be an XML attribute name, so its pair is dropped
             // while its neighbours are still written. The value of cam_id holds all five special
             // characters, and they come out as numeric references, for example the apostrophe as
             // 39.
             c.network[u"ip_addr"] = u"1.2.3.4";
             c.network[u"bad key"] = u"x";
             c.network[u"cam_id"] = u"a'<&\">";
         },
         0x2, u"<wq:update_network channel_id='3:0'  ip_addr='1.2.3.4' cam_id='a&#39;&#60;&#38;&#34;&#62;' />"},
        {"empty network writes nothing", nullptr, 0x2, u""},
        {"new video: the M-JPEG stream only", nullptr, 0x8,
         u"<wq:update_video channel_id='3:0' compression='' video_codecs='' record_codec=''><wq:mjpeg_setting "
         u"max_frame_size='' fps='' resolution=''/></wq:update_video>"},
        {"video with both flagged streams",
         [](CEleChannelAxis& c) { c.UpdatePartialXML(Detail(kStreams).c_str()); }, 0x8,
         u"<wq:update_video channel_id='3:0' compression='30' video_codecs='mpeg4,h264' record_codec='h264'>"
         u"<wq:mpeg4_setting fps='25' resolution='640x480' gov_structure='IP' gov_length='30' max_bit_rate='2000' "
         u"mode='vbr' target_bit_rate='1000' streaming_protocol='rtsp'/><wq:h264_setting fps='30' "
         u"resolution='1280x720' gov_structure='' gov_length='' max_bit_rate='' mode='' target_bit_rate='' "
         u"streaming_protocol=''/><wq:mjpeg_setting max_frame_size='64' fps='5' resolution='320x240'/></wq:update_video>"},
        {"tampering", [](CEleChannelAxis& c) { c.tampering[u"enabled"] = u"Y"; }, 0x20,
         u"<wq:update_tampering channel_id='3:0'  enabled='Y' />"},
        {"motion goes by its own request, bit 0x100 and higher add nothing",
         [](CEleChannelAxis& c) { c.motion.groups.resize(1); }, 0x10 | 0x100 | 0x800, u""},
        {"sections in the vendor's order",
         [](CEleChannelAxis& c) {
             // Filled in the reverse of the written order, so the result shows that the writer's
             // fixed sequence decides and not the order of filling. The mask 0x25 is 0x1 + 0x4 +
             // 0x20: common, image, tampering.
             c.tampering[u"t"] = u"1";
             c.image[u"i"] = u"2";
             c.common[u"c"] = u"3";
         },
         0x25,
         u"<wq:update_common channel_id='3:0' channel_name='Cam' c='3' /><wq:update_image channel_id='3:0'  i='2' />"
         u"<wq:update_tampering channel_id='3:0'  t='1' />"},
    });
}

TEST(AxisChannel, SetMotionWritesTheWindowsAlone)
{
    CEleChannelAxis channel(nullptr);
    // The unknown child between the windows is passed over and the upper-case tag still counts as
    // a window. The name is unescaped on reading and escaped again on writing, so the amp entity
    // comes back as reference 38. Attributes the second window lacks are written out empty.
    channel.SetXML(Detail(u"<wq:motion><wq:motion_group id='1' name='A&amp;B' top='0' bottom='10' left='0' right='20' "
                          u"obj_size='5' history='3' sensitivity='50' win_type='include'/><wq:other/>"
                          u"<wq:MOTION_GROUP id='2'/></wq:motion>")
                       .c_str());
    EXPECT_EQ(U8(channel.GetXMLSetMotion(0x10)),
              "<wq:motion_group id='1' name='A&#38;B' top='0' bottom='10' left='0' right='20' obj_size='5' "
              "history='3' sensitivity='50' win_type='include'/><wq:motion_group id='2' name='' top='' bottom='' "
              "left='' right='' obj_size='' history='' sensitivity='' win_type=''/>");
    // Without the motion bit 0x10 the request is empty, even though the channel holds two windows.
    EXPECT_EQ(U8(channel.GetXMLSetMotion(0x8)), "");
}

TEST(AxisChannel, ReadingRebuildsFlagsTamperingAndWindows)
{
    CEleChannelAxis channel(nullptr);
    // The two flags follow from which stream elements stand inside the video element, not from the
    // video_codecs list.
    channel.SetXML(Detail(kStreams + u"<wq:tampering enabled='Y'/><wq:motion><wq:motion_group id='1'/></wq:motion>").c_str());
    EXPECT_TRUE(channel.has_mpeg4);
    EXPECT_TRUE(channel.has_h264);
    EXPECT_EQ(channel.GetTamperingCount(), 1);
    ASSERT_EQ(channel.motion.groups.size(), 1u);

    // A video element with only M-JPEG clears both flags; a text without tampering or motion
    // empties them.
    channel.UpdatePartialXML(Detail(u"<wq:video><wq:mjpeg_setting fps='1'/></wq:video>").c_str());
    EXPECT_FALSE(channel.has_mpeg4);
    EXPECT_FALSE(channel.has_h264);
    EXPECT_EQ(channel.GetTamperingCount(), 0);
    EXPECT_TRUE(channel.motion.groups.empty());
    // The flags and the values can therefore disagree: has_mpeg4 is false while fps still holds
    // the 25 read earlier. Code that uses a stream's values has to ask its flag first.
    EXPECT_EQ(U8(channel.video.mpeg4_setting.fps), "25") << "a stream without its element keeps its values";

    // The list is already empty at this point, so a window is put back first. Otherwise the empty
    // motion element would have nothing to clear and the check would prove nothing.
    channel.UpdatePartialXML(Detail(u"<wq:motion><wq:motion_group id='1'/></wq:motion>").c_str());
    channel.UpdatePartialXML(Detail(u"<wq:motion/>").c_str());
    EXPECT_TRUE(channel.motion.groups.empty());
}

TEST(AxisChannel, ResetKeepsTheUnwrittenStreamField)
{
    // Calling reset is not the same as assigning a new object, since spare outlives it. The
    // expected video sections above carry no attribute for this field.
    CEleChannelAxis_mpeg4_setting stream;
    stream.fps = u"1";
    stream.spare = u"kept";
    stream.reset();
    EXPECT_TRUE(stream.fps.IsEmpty());
    EXPECT_EQ(U8(stream.spare), "kept");
}

TEST(AxisChannel, CameraElementDispatch)
{
    CEleChannelAxis channel(nullptr);
    channel.SetXML(Detail(u"").c_str());
    // The update_ children under the camera element fill the same members as the sections of a
    // detail text. The name attribute becomes the channel name, and the h264_setting child sets
    // its flag just as it does inside wq:video.
    channel.UpdatePartialXML(
        u"<wq:msgbody xmlns:wq='urn:wq'><wq:camera_axis>"
        u"<wq:update_common channel_id='3:0' name='Renamed' rec_schedule='2'/>"
        u"<wq:update_network ip_addr='10.0.0.5'/><wq:update_tampering level='3'/>"
        u"<wq:update_video compression='10'><wq:h264_setting fps='12'/></wq:update_video>"
        u"<wq:update_dio><wq:sensor_in point='1' name='Door'/></wq:update_dio>"
        u"<other:update_image x='1'/></wq:camera_axis></wq:msgbody>");
    EXPECT_EQ(U8(channel.GetName()), "Renamed");
    // The value arrived in update_common but is looked up under wq:common, so both element names
    // lead to one store.
    EXPECT_EQ(U8(channel.GetValue(u"wq:common", u"rec_schedule")), "2");
    EXPECT_EQ(U8(channel.GetIPAddress()), "10.0.0.5");
    EXPECT_EQ(channel.GetTamperingCount(), 1);
    EXPECT_EQ(U8(channel.video.compression), "10");
    EXPECT_TRUE(channel.has_h264);
    ASSERT_EQ(channel.dio_points.size(), 1u);
    EXPECT_TRUE(channel.image.IsEmpty()) << "children outside wq: are ignored";
}

TEST(AxisChannel, ItsMotionWindowsCountAsTheMotionSectionItWritesThemIn)
{
    CEleChannelAxis read(nullptr);
    read.SetXML(Detail(u"").c_str());
    read.motion.groups.resize(1);
    read.motion.groups[0].sensitivity = u"50";
    const std::unique_ptr<CEleChannel> made = CElementBase::CloneAs<CEleChannel>(read);
    auto& copy = static_cast<CEleChannelAxis&>(*made);
    // A fresh clone must compare equal first, or the difference found after the edit could have
    // another cause.
    EXPECT_TRUE(copy.IsSameGroupData(&read, CEleChannel::kSectionMotion));
    copy.motion.groups[0].sensitivity = u"51";
    EXPECT_FALSE(copy.IsSameGroupData(&read, CEleChannel::kSectionMotion)) << "written by the set-motion request";
    // Sections can be combined in one mask, and a changed window must not make unrelated ones look
    // changed. IsSameData takes no mask and does notice the window.
    EXPECT_TRUE(copy.IsSameGroupData(&read, CEleChannel::kSectionImage | CEleChannel::kSectionVideo));
    EXPECT_FALSE(copy.IsSameData(&read));
}

} // namespace wq::test
