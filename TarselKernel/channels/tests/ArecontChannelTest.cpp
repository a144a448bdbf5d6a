// The Arecont channel: its sections and readers, and the per-sensor records of the panoramic
// models with their lens sequence, default rotations, one-lens requests and motion marks.

#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/channels/tests/ChannelTestSupport.h"

namespace wq::test {

namespace {

// Passed to Detail as the model where a test needs one element written per sensor record instead
// of one from the section's map.
const char16_t kPanoramic[] = u"Arecont:8185";

// Builds `count` sibling elements that differ only in camera_id, numbered from 0, so an index into
// the resulting list equals the id. The id is a single character counted up from '0', so `count`
// must not exceed 10: i = 3 gives '3', but i = 10 would give ':'.
std::u16string Sensors(const char16_t* tag, int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += u"<wq:" + std::u16string(tag) + u" camera_id='" + std::u16string(1, char16_t(u'0' + i)) +
                u"' threshold='5' enable='Y' grid_data='F'/>";
    return text;
}

// The text expected back for one element of Sensors. The attributes are deliberately not in the
// order Sensors writes them: threshold comes first there and last here, after enable and
// grid_data. The two blanks after the channel id and the one before the closing are part of the
// expected text.
std::string Sensor(const char* section, const char* id)
{
    return std::string("<wq:update_") + section + " channel_id='3:0'  camera_id='" + id +
           "' enable='Y' grid_data='F' threshold='5' />";
}

} // namespace

TEST(ArecontChannel, GoldenSections)
{
    // Each row gives a description, a change to a new channel (null: none), the section bits and
    // the expected text. The first two rows differ by one field: setting only
    // h264_setting.resolution brings in the whole H.264 element with its other attributes empty,
    // while the M-JPEG element is written even when all its fields are empty.
    ExpectGolden<CEleChannelArecont>({
        {"new video: twelve empty attributes, no H.264, an empty M-JPEG", nullptr, 0x8,
         u"<wq:update_video channel_id='3:0' enabled='' sensor_width='' sensor_height='' sensor_x='' sensor_y='' "
         u"record_codec='' video_codecs='' xpos='' ypos='' width='' height='' flip=''><wq:mjpeg_setting quality='' "
         u"fps='' resolution=''/></wq:update_video>"},
        {"H.264 with two blanks after its name",
         [](CEleChannelArecont& c) { c.video.h264_setting.resolution = u"full"; }, 0x8,
         u"<wq:update_video channel_id='3:0' enabled='' sensor_width='' sensor_height='' sensor_x='' sensor_y='' "
         u"record_codec='' video_codecs='' xpos='' ypos='' width='' height='' flip=''><wq:h264_setting  quality='' "
         u"resolution='full' intra_period='' bitrate='' fps=''/><wq:mjpeg_setting quality='' fps='' resolution=''/>"
         u"</wq:update_video>"},
        {"camera before motion on a single-sensor model",
         [](CEleChannelArecont& c) {
             // Both maps get an entry because an empty map writes no section, and the order could
             // not be seen. The bits 0x110 are 0x100 for camera plus 0x10 for motion, so the
             // sections do not follow the order of their bits.
             c.camera[u"zoom"] = u"1";
             c.motion[u"grid"] = u"2";
         },
         0x110, u"<wq:update_camera channel_id='3:0'  zoom='1' /><wq:update_motion channel_id='3:0'  grid='2' />"},
    });
}

// One channel is carried through four texts, so each expectation depends on what the earlier texts
// left behind; the steps cannot be reordered.
TEST(ArecontChannel, ReadersAndVisibility)
{
    CEleChannelArecont channel(nullptr);
    channel.SetXML(Detail(Sensors(u"image", 4) + u"<wq:video enabled='N' flip='Y'/>").c_str());
    EXPECT_FALSE(channel.visible);
    ASSERT_EQ(channel.image_cams.size(), 4u);
    EXPECT_EQ(U8(channel.image_cams[2].values[u"camera_id"]), "2");
    EXPECT_EQ(channel.image_cams[2].changed, 0);
    EXPECT_EQ(U8(channel.image[u"camera_id"]), "0") << "the map takes the first element";

    // A lower-case 'y' counts as enabled. The text holds no wq:image element, which separates the
    // two stores: the per-sensor list is emptied, the map is not.
    channel.UpdatePartialXML(Detail(u"<wq:video enabled='y'/>").c_str());
    EXPECT_TRUE(channel.visible);
    EXPECT_TRUE(channel.image_cams.empty()) << "every text replaces the sensor lists";
    EXPECT_EQ(U8(channel.image[u"camera_id"]), "0") << "the map keeps its entries";
    channel.UpdatePartialXML(Detail(u"<wq:video/>").c_str());
    EXPECT_TRUE(channel.visible) << "an empty enabled text leaves the flag";

    // The same reader accepts an update message: the section is found under its wq:update_camera
    // name, one level down in wq:camera_arecont. The first element fills the map, and both become
    // sensor records.
    channel.UpdatePartialXML(u"<wq:msgbody xmlns:wq='urn:wq'><wq:camera_arecont><wq:update_camera zoom='3'/>"
                             u"<wq:update_camera zoom='4'/></wq:camera_arecont></wq:msgbody>");
    EXPECT_EQ(U8(channel.camera[u"zoom"]), "3");
    EXPECT_EQ(channel.camera_cams.size(), 2u) << "the elements of that name";
    EXPECT_EQ(U8(channel.GetValue(u"wq:camera", u"zoom")), "3");
    // The first text gave flip='Y', but the later wq:video elements came without it, and a missing
    // attribute reads as the empty text.
    EXPECT_EQ(U8(channel.GetValue(u"wq:video", u"flip")), "");
}

TEST(ArecontChannel, PanoramicSectionsPerSensor)
{
    CEleChannelArecont channel(nullptr);
    channel.SetXML(Detail(Sensors(u"image", 4) + Sensors(u"motion", 3), kPanoramic).c_str());
    EXPECT_EQ(U8(channel.GetXML(0x4, u"update")),
              Sensor("image", "0") + Sensor("image", "1") + Sensor("image", "2") + Sensor("image", "3"))
        << "entries in key order whatever the order read";
    // The argument is an index into the sensor list; it matches camera_id here only because
    // Sensors numbers from 0.
    channel.SetUpdateLensId(2);
    EXPECT_EQ(U8(channel.GetXML(0x4, u"update")), Sensor("image", "2"));
    channel.SetUpdateLensId(4);
    EXPECT_EQ(U8(channel.GetXML(0x4, u"update")), "") << "an index of no sensor sends nothing";
    // Before any index was set all four sensors were written, but that does not extend to any
    // negative number: -7 matches no sensor. The bits 0x104 ask for image and camera together.
    channel.SetUpdateLensId(-7);
    EXPECT_EQ(U8(channel.GetXML(0x104, u"update")), "");

    // The lens index is still -7 from above, yet the marked record below is written: motion is
    // chosen by the changed marks, not by the index.
    EXPECT_EQ(U8(channel.GetXML(0x10, u"update")), "") << "no motion record is marked";
    channel.motion_cams[1].changed = 1;
    // A stored channel_id must not reach the output, or the element would carry the attribute
    // twice.
    channel.motion_cams[1].values[u"channel_id"] = u"other";
    // Each motion element ends with a line break, which the image elements above do not have.
    const std::string marked = Sensor("motion", "1") + "\r\n";
    EXPECT_EQ(U8(channel.GetXML(0x10, u"update")), marked) << "channel_id once, the channel's own";
    EXPECT_EQ(U8(channel.GetXML(0x10, u"update")), marked) << "building the text clears no mark";
    // Clearing the marks is a separate step for the caller once the text is sent; until then each
    // GetXML call repeats the same records.
    channel.MarkMotionSent();
    EXPECT_EQ(U8(channel.GetXML(0x10, u"update")), "");

    // A record without values still gives an element with the channel id, unlike the map-section
    // writer, which gives nothing for an empty map.
    ARECONTPANORAMICCAM empty;
    EXPECT_EQ(U8(channel.CreateXmlNodeForArecontMultiCamera(empty.values, u"update", u"image")),
              "<wq:update_image channel_id='3:0'  />");
}

// Each row runs model and flip through SetLensSeq, then through the default values, and checks the
// rotation of each sensor by its position in the list.
TEST(ArecontChannel, LensSequenceAndDefaultRotations)
{
    // The rows also fix how flip is read: 'y' works like 'Y', and the empty text like no flip. For
    // 8185 the flip swaps the halves: with 'Y' sensors 0 and 1 get 0 and sensors 2 and 3 get 180,
    // with 'N' the reverse. The last two models keep the plain sequence and get no rotation.
    struct Case {
        const char16_t* vmodel;
        const char16_t* flip;
        std::vector<int> seq;
        std::vector<const char*> rotations; //< empty: left as they were
    } cases[] = {
        {u"Arecont:8185", u"Y", {2, 1, 3, 0}, {"0", "0", "180", "180"}},
        {u"Arecont:8185", u"N", {0, 3, 1, 2}, {"180", "180", "0", "0"}},
        {u"Arecont:8365", u"y", {2, 1, 0, 3}, {"180", "180", "180", "180"}},
        {u"Arecont:8365", u"", {0, 1, 2, 3}, {"0", "0", "0", "0"}},
        {u"Arecont:8065", u"Y", {0, 1, 2, 3}, {}},
        {u"Arecont:1300", u"Y", {0, 1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        CEleChannelArecont channel(nullptr);
        // Model and flip are set before SetLensSeq because the sequence is worked out from them.
        channel.vmodel = c.vmodel;
        channel.video.flip = c.flip;
        channel.SetLensSeq();
        EXPECT_EQ(channel.lens_seq, c.seq) << U8(CString(c.vmodel)) << U8(CString(c.flip));
        CXMLParser reply = Parsed(Sensors(u"image", 4) + u"<wq:camera zoom='1'/>");
        channel.SaveXmlToDefaultValue(reply, 0x104);
        EXPECT_TRUE(channel.default_camera.IsEmpty()) << "0x104 fills the image defaults only";
        // The camera bit alone brings the image defaults too. The list was empty before, so its
        // four records come from the saved defaults, each already marked as changed.
        channel.CopyDefaultGroupValues(0x100);
        ASSERT_EQ(channel.image_cams.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(channel.image_cams[i].changed, 1);
            // Sensors writes no rotation, so one found here was added by the channel. A missing
            // entry compares as the empty text, which is what rows without rotations expect.
            const bool has = channel.image_cams[i].values.count(u"rotation") != 0;
            EXPECT_EQ(has ? U8(channel.image_cams[i].values[u"rotation"]) : std::string(),
                      c.rotations.empty() ? std::string() : std::string(c.rotations[i]))
                << U8(CString(c.vmodel)) << " sensor " << i;
        }
    }
}

TEST(ArecontChannel, CopiesMoveImageAndCameraTogether)
{
    CEleChannelArecont channel(nullptr), other(nullptr);
    channel.SetXML(Detail(u"<wq:network ip_addr='1.1.1.1' mac_addr='A'/>").c_str());
    // The single wq:camera element and the two from Sensors together make the three records
    // counted below.
    other.SetXML(Detail(u"<wq:network ip_addr='2.2.2.2' mac_addr='B' port='80'/><wq:image hue='1'/>"
                        u"<wq:camera zoom='2'/>" + Sensors(u"camera", 2)).c_str());
    other.lens_seq = {3, 2, 1, 0};
    channel.SetUpdateLensId(1);
    channel.CopyGroupValues(&other, 0x100);
    EXPECT_EQ(U8(channel.image[u"hue"]), "1") << "the image comes with the camera";
    EXPECT_EQ(channel.camera_cams.size(), 3u) << "every wq:camera element is a sensor record";
    // The address and the MAC identify the target device and stay its own, while other network
    // entries such as the port are taken over.
    channel.CopyChannelValues(&other, 0);
    EXPECT_EQ(U8(channel.GetIPAddress()), "1.1.1.1");
    EXPECT_EQ(U8(channel.network[u"mac_addr"]), "A");
    EXPECT_EQ(U8(channel.network[u"port"]), "80");
    EXPECT_EQ(channel.lens_seq, other.lens_seq);
    EXPECT_EQ(channel.update_lens_id, 1) << "the lens index is not copied";
    const auto clone = CElementBase::CloneAs<CEleChannelArecont>(channel);
    // The source holds index 1 at this point, so a clone starts with the index reset while its
    // sensor records are carried over.
    EXPECT_EQ(clone->update_lens_id, -1);
    EXPECT_EQ(clone->camera_cams.size(), 3u);
}

TEST(ArecontChannel, ASensorsValuesAndTheSubChannelsCountAsItsData)
{
    CEleChannelArecont read(nullptr);
    read.SetXML(Detail(Sensors(u"image", 4) + Sensors(u"motion", 3), kPanoramic).c_str());
    for (const char16_t* id : {u"3:1", u"3:2"}) {
        auto sub = std::make_unique<CEleChannelArecont>(nullptr);
        sub->SetXML(Detail(u"<wq:video enabled='Y' width='640'/>", kPanoramic).c_str());
        // Set after SetXML, because the text brings a channel_id of its own that would replace it.
        sub->channel_id = id;
        read.AddSubChannel(std::move(sub));
    }
    const auto copyOf = [&] {
        std::unique_ptr<CEleChannel> copy = CElementBase::CloneAs<CEleChannel>(read);
        // CloneAs returns the base type, so ownership is released and taken up again as the
        // derived type. The cast is valid because `read` is a CEleChannelArecont.
        return std::unique_ptr<CEleChannelArecont>(static_cast<CEleChannelArecont*>(copy.release()));
    };
    EXPECT_TRUE(copyOf()->IsSameData(&read));

    const auto brighter = copyOf();
    brighter->image_cams[2].values[u"threshold"] = u"6";
    EXPECT_FALSE(brighter->IsSameGroupData(&read, CEleChannel::kSectionImage)) << "one sensor's value";
    EXPECT_TRUE(brighter->IsSameGroupData(&read, CEleChannel::kSectionVideo | CEleChannel::kSectionCamera));

    // A motion sensor marked to be sent writes where the recorder's copy writes nothing.
    const auto marked = copyOf();
    marked->motion_cams[1].changed = 1;
    EXPECT_FALSE(marked->IsSameGroupData(&read, CEleChannel::kSectionMotion));

    const auto wider = copyOf();
    static_cast<CEleChannelArecont&>(*wider->GetSubChannel(1)).video.width = u"1280";
    // IsSameGroupData ignores sub-channels even with all sections asked for; only IsSameData sees
    // the width changed from 640 to 1280.
    EXPECT_TRUE(wider->IsSameGroupData(&read, CEleChannel::kAllSections)) << "the main channel's own sections";
    EXPECT_FALSE(wider->IsSameData(&read)) << "a sub-channel's";
    EXPECT_FALSE(wider->GetSubChannel(1)->IsSameGroupData(read.GetSubChannel(1), CEleChannel::kSectionVideo));
}

// CatchUp compares three states value by value: the base the copy was taken with, the copy with
// its edits, and the newly read channel. Where the copy still equals the base it takes the new
// value, otherwise it keeps its own.
TEST(ArecontChannel, ACopysSensorRecordsCatchUpWhereTheyStillHoldWhatTheyWereTakenWith)
{
    CEleChannelArecont read(nullptr);
    read.SetXML(Detail(Sensors(u"image", 4) + Sensors(u"motion", 3), kPanoramic).c_str());
    const auto copyOf = [](const CEleChannelArecont& of) {
        std::unique_ptr<CEleChannel> copy = CElementBase::CloneAs<CEleChannel>(of);
        return std::unique_ptr<CEleChannelArecont>(static_cast<CEleChannelArecont*>(copy.release()));
    };
    // Taken before any edit and never changed afterwards, since it is the only record of what the
    // copy started from.
    const auto base = copyOf(read);
    const auto copy = copyOf(read);
    // The operator's own edits: one sensor's value, and a motion sensor marked to be sent.
    copy->image_cams[1].values[u"threshold"] = u"9";
    copy->motion_cams[0].values[u"grid_data"] = u"A";
    copy->motion_cams[0].changed = 1;
    // Another client's, read again after a reconnection: other values of the same sensors and
    // of others, and the same value the operator changed.
    read.image_cams[1].values[u"threshold"] = u"7";
    // For sensor 1 the threshold is 5 in the base, 9 in the copy and 7 here, so 9 stays. The
    // brightness is absent from both base and copy, so 3 is taken.
    read.image_cams[1].values[u"brightness"] = u"3";
    read.image_cams[3].values[u"threshold"] = u"2";
    read.image_cams[2].values.erase(u"grid_data");
    read.motion_cams[2].values[u"enable"] = u"N";
    read.camera[u"zoom"] = u"4";
    // Kept to show that the merge changes the records where they are: replacing the list's storage
    // would leave pointers to its records dangling.
    const ARECONTPANORAMICCAM* firstImage = copy->image_cams.data();

    ASSERT_TRUE(copy->CatchUp(*base, read));
    EXPECT_EQ(U8(copy->image_cams[1].values[u"threshold"]), "9") << "what the copy changed stays";
    EXPECT_EQ(U8(copy->image_cams[1].values[u"brightness"]), "3") << "the rest of that sensor follows";
    EXPECT_EQ(U8(copy->image_cams[3].values[u"threshold"]), "2") << "another sensor follows";
    EXPECT_EQ(copy->image_cams[2].values.count(u"grid_data"), 0u) << "a value the recorder no longer has goes";
    EXPECT_EQ(U8(copy->motion_cams[2].values[u"enable"]), "N");
    EXPECT_EQ(U8(copy->motion_cams[0].values[u"grid_data"]), "A");
    EXPECT_EQ(copy->motion_cams[0].changed, 1) << "a mark waiting to be sent stays";
    EXPECT_EQ(U8(copy->camera[u"zoom"]), "4");
    EXPECT_EQ(copy->image_cams.data(), firstImage) << "in place";

    // A list the copy never changed follows whole, however many sensors it has now; one it
    // changed and whose sensors are no longer as many cannot follow value by value.
    const auto empty = copyOf(*base);
    empty->image_cams.clear(); //< taken before the channel's detail came
    // Cloned from the emptied copy, so list and base agree on having no sensors; the list counts
    // as unchanged and grows from 0 to 4 records.
    const auto emptyBase = copyOf(*empty);
    ASSERT_TRUE(empty->CatchUp(*emptyBase, read));
    ASSERT_EQ(empty->image_cams.size(), 4u);
    EXPECT_EQ(U8(empty->image_cams[3].values[u"threshold"]), "2");
    // Now three sensors stand against the copy's four, and the copy holds an edit, so CatchUp
    // reports failure and the edited threshold is still there.
    read.image_cams.pop_back();
    EXPECT_FALSE(copy->CatchUp(*base, read));
    EXPECT_EQ(U8(copy->image_cams[1].values[u"threshold"]), "9");
}

} // namespace wq::test
