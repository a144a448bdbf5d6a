// What every vendor channel of the section engine does alike: defaults, copies, clones, values,
// class identity, the engine's refusals. One typed suite over the vendor classes.

#include "TarselKernel/channels/CEleChannelActi.h"
#include "TarselKernel/channels/CEleChannelAxis.h"
#include "TarselKernel/channels/CEleChannelBosch.h"
#include "TarselKernel/channels/CEleChannelDynaColor.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"
#include "TarselKernel/channels/CEleChannelTessar.h"
#include "TarselKernel/channels/CEleChannelFlexWATCH.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"
#include "TarselKernel/channels/CEleChanneliCanTek.h"
#include "TarselKernel/channels/CEleChannelInfinova.h"
#include "TarselKernel/channels/CEleChannelLilin.h"
#include "TarselKernel/channels/CEleChannelPanasonic.h"
#include "TarselKernel/channels/CEleChannelPelco.h"
#include "TarselKernel/channels/CEleChannelQuiron.h"
#include "TarselKernel/channels/CEleChannelQuiron2.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
#include "TarselKernel/channels/CEleChannelToshiba.h"
#include "TarselKernel/channels/CEleChannelVivotek.h"
#include "TarselKernel/channels/CEleChannelZavio.h"
#include "TarselKernel/channels/CEleChannelSony.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/channels/tests/ChannelTestSupport.h"
#include "TarselKernel/elements/CEleDIO.h"

namespace wq::test {

// The fixture holds no state. Each test builds its own channels from TypeParam, so the tests do
// not depend on their order.
template <typename C>
class VendorChannel : public ::testing::Test {};

// The classes of the second group name their members mapNetwork, videoSetting, ...
template <typename C>
CMapStringToString& Net(C& c)
{
    // The requires expression asks at compile time whether the class has the member. In a template
    // the branch not taken is discarded, so a class needs only one of the two names to compile.
    // The helper returns a reference, so a write through it changes the channel itself.
    if constexpr (requires { c.mapNetwork; })
        return c.mapNetwork;
    else
        return c.network;
}
template <typename C>
CMapStringToString& Img(C& c)
{
    // The same choice for the current image map, kept apart from the image defaults that DefImg
    // reaches.
    if constexpr (requires { c.mapImage; })
        return c.mapImage;
    else
        return c.image;
}
template <typename C>
CMapStringToString& DefImg(C& c)
{
    // The default map is filled by SaveXmlToDefaultValue and copied into the current one by
    // CopyDefaultGroupValues.
    if constexpr (requires { c.mapDefaultImage; })
        return c.mapDefaultImage;
    else
        return c.default_image;
}
// The return type is deduced because the video record is not a shared map type. The tests use only
// its video_codecs field, which each class in the list must therefore have.
template <typename C>
auto& Vid(C& c)
{
    if constexpr (requires { c.videoSetting; })
        return c.videoSetting;
    else
        return c.video;
}
template <typename C>
auto& DefVid(C& c)
{
    // Must pick the default record and not the current one, since the tests below compare the two
    // after each step.
    if constexpr (requires { c.defaultVideoSetting; })
        return c.defaultVideoSetting;
    else
        return c.default_video;
}

using VendorClasses =
    ::testing::Types<CEleChannelAxis, CEleChannelActi, CEleChannelTessar, CEleChannelBosch, CEleChannelHikVision,
                     CEleChannelDynaColor, CEleChannelFlexWATCH, CEleChannelIQEye, CEleChanneliCanTek,
                     CEleChannelInfinova, CEleChannelLilin, CEleChannelPelco, CEleChannelQuiron, CEleChannelQuiron2,
                     CEleChannelPanasonic, CEleChannelHalden, CEleChannelHalden2, CEleChannelSamsung,
                     CEleChannelToshiba, CEleChannelVivotek, CEleChannelZavio, CEleChannelSony, CEleChannelArecont>;
// Instantiates every typed test below once for each class in the list. A class added there must
// offer the members that the helpers and tests use, or the suite does not compile.
TYPED_TEST_SUITE(VendorChannel, VendorClasses);

TYPED_TEST(VendorChannel, NamesItsClass)
{
    // The name asked of the object must agree with the one the class gives without an object. A
    // subclass that forgot to override it would report another name.
    TypeParam channel(nullptr);
    EXPECT_EQ(channel.GetClassNameW(), TypeParam::ClassName());
    EXPECT_EQ(channel.GetXML(), CString()) << "the element text of a vendor channel is empty";
}

// Equality is asked in two ways: IsSameData over the whole channel, and IsSameGroupData over the
// sections named in a mask. Each case changes one value in a new copy, so a difference can be
// traced to that value alone.
TYPED_TEST(VendorChannel, IsSameDataAnswersFromWhatAnUpdateWouldWrite)
{
    TypeParam read(nullptr);
    read.SetXML(Detail(u"<wq:common login_id='admin' login_passwd='Pw-1'/><wq:network ip_addr='1.1.1.1' "
                       u"http_port='80'/><wq:image hue='2'/><wq:dio><wq:sensor_in point='1' name='In' "
                       u"enabled='Y'/></wq:dio>")
                    .c_str());
    read.SetName(u"door");
    // Clones anew on each call, so no case sees another's edit. The channel read above stays
    // unchanged from here on and serves as the reference.
    const auto copyOf = [&] { return CElementBase::CloneAs<CEleChannel>(read); };
    EXPECT_TRUE(read.IsSameData(&read));
    EXPECT_TRUE(copyOf()->IsSameData(&read)) << "a copy holds what it was taken from";
    EXPECT_TRUE(copyOf()->IsSameGroupData(&read, CEleChannel::kAllSections));
    EXPECT_TRUE(copyOf()->IsSameGroupData(&read, 0)) << "no section: nothing differs";

    // The section is the mask bit under which the edit has to show up. The channel's name and the
    // login both belong to the common section.
    const struct Case {
        const char* what;
        std::function<void(TypeParam&)> edit;
        uint32_t section;
    } cases[] = {
        {"the name", [](TypeParam& c) { c.SetName(u"front door"); }, CEleChannel::kSectionCommon},
        {"the password's letter case", [](TypeParam& c) { c.common[u"login_passwd"] = u"pw-1"; },
         CEleChannel::kSectionCommon},
        {"a network value", [](TypeParam& c) { Net(c)[u"http_port"] = u"8080"; }, CEleChannel::kSectionNetwork},
        {"an image value", [](TypeParam& c) { Img(c)[u"hue"] = u"7"; }, CEleChannel::kSectionImage},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<CEleChannel> copy = copyOf();
        c.edit(static_cast<TypeParam&>(*copy));
        EXPECT_FALSE(copy->IsSameData(&read)) << c.what;
        EXPECT_FALSE(copy->IsSameGroupData(&read, c.section)) << c.what;
        EXPECT_FALSE(copy->IsSameGroupData(&read, CEleChannel::kAllSections)) << c.what;
        // The mask 0x7 spans the three sections edited above, and the changed one is taken out.
        // With a section bit of 0x4 this gives 0x7 & ~0x4 = 0x3, so the edit must not leak into
        // the answer for the remaining two.
        const uint32_t others = 0x7u & ~c.section;
        EXPECT_TRUE(copy->IsSameGroupData(&read, others)) << c.what << ": the other sections are the same";
    }
    // The points are no section of the mask, but part of the channel's data.
    const std::unique_ptr<CEleChannel> renamedPoint = copyOf();
    // The point exists because the detail text has a sensor_in. The copy has a point object of its
    // own, so renaming it does not rename the one in the reference.
    renamedPoint->dio_points.front()->m_attributes.SetAt(u"name", u"Gate");
    EXPECT_TRUE(renamedPoint->IsSameGroupData(&read, CEleChannel::kAllSections));
    EXPECT_FALSE(renamedPoint->IsSameData(&read));

    // A null channel differs from any channel and is answered with false, not dereferenced.
    EXPECT_FALSE(read.IsSameData(nullptr));
    EXPECT_FALSE(read.IsSameGroupData(nullptr, CEleChannel::kSectionCommon));
    const std::unique_ptr<CEleChannel> otherModel = copyOf();
    otherModel->vmodel = u"Other:Model";
    // With mask 0 an equal model gave true above, so the false here comes from the model alone,
    // which is compared whatever the mask says.
    EXPECT_FALSE(otherModel->IsSameGroupData(&read, 0)) << "another model";
}

// One call handles one section. When the mask holds both bits, image (0x4) wins and video (0x8) is
// left out, so whoever wants both has to call twice.
TYPED_TEST(VendorChannel, DefaultsOneSectionPerCallImageFirst)
{
    // The skip returns from the test body at run time only. The code below is still compiled for
    // this class and has to stay valid for it.
    if constexpr (std::is_same_v<TypeParam, CEleChannelFlexWATCH>)
        GTEST_SKIP() << "both sections at once: its own test";
    TypeParam channel(nullptr);
    CXMLParser reply = Parsed(u"<wq:image brightness='5'/><wq:video video_codecs='h264'/>");
    // 0xC is 0x4 | 0x8. Only the image default is stored, as the empty video default two lines on
    // shows, although the reply holds both elements.
    channel.SaveXmlToDefaultValue(reply, 0xC);
    EXPECT_EQ(U8(DefImg(channel)[u"brightness"]), "5");
    EXPECT_TRUE(DefVid(channel).video_codecs.IsEmpty());
    channel.SaveXmlToDefaultValue(reply, 0x8);
    EXPECT_EQ(U8(DefVid(channel).video_codecs), "h264");
    // Motion has no defaults, so this call must leave the two stored above as they are; the copies
    // below rely on them.
    channel.SaveXmlToDefaultValue(reply, 0x10);

    // A value that is missing from the defaults. Copying replaces the whole map: a merge would
    // leave contrast beside brightness and give a count of 2 instead of 1.
    Img(channel)[u"contrast"] = u"9";
    channel.CopyDefaultGroupValues(0x4);
    EXPECT_EQ(Img(channel).GetCount(), 1);
    EXPECT_EQ(U8(Img(channel)[u"brightness"]), "5");
    Vid(channel).video_codecs = u"other";
    channel.CopyDefaultGroupValues(0x8);
    EXPECT_EQ(U8(Vid(channel).video_codecs), "h264");

    TypeParam other(nullptr);
    Img(other)[u"hue"] = u"1";
    Vid(other).video_codecs = u"mjpeg";
    channel.CopyGroupValues(&other, 0x10);
    EXPECT_EQ(U8(Vid(channel).video_codecs), "h264") << "no group for that bit";
    // Again both bits, and again only the image moves. The video record keeps h264 until the call
    // with 0x8 alone brings mjpeg.
    channel.CopyGroupValues(&other, 0xC);
    EXPECT_EQ(U8(Img(channel)[u"hue"]), "1");
    EXPECT_EQ(U8(Vid(channel).video_codecs), "h264") << "image first, one section per call";
    channel.CopyGroupValues(&other, 0x8);
    EXPECT_EQ(U8(Vid(channel).video_codecs), "mjpeg");
}

// The settings are taken over, but the target stays the same device: its IP and MAC address, name
// and GUID remain, while cam_id and port follow the source.
TYPED_TEST(VendorChannel, CopyChannelValuesKeepsAddressAndIdentity)
{
    TypeParam target(nullptr), source(nullptr);
    target.SetXML(Detail(u"<wq:network ip_addr='10.0.0.1' mac_addr='AA' cam_id='1'/>").c_str());
    // MAC_ADDR is in capitals here and in lower case in the target. The target's AA must survive,
    // so the key has to be recognised whatever its letter case.
    source.SetXML(Detail(u"<wq:common channel_name='Src' rec_schedule='4'/><wq:network ip_addr='10.0.0.2' "
                         u"MAC_ADDR='BB' cam_id='2' port='80'/><wq:image hue='3'/>"
                         u"<wq:dio><wq:alarm_out point='1' name='Siren'/></wq:dio>")
                      .c_str());
    source.SetName(u"Source");
    source.record_volume = u"v2";
    Vid(source).video_codecs = u"h264";
    DefImg(source)[u"d"] = u"1";
    // Taken before the copy, so that the comparison afterwards shows whether the identity was
    // touched.
    const GUID guid = target.GetGuid();

    // The 0 does not restrict anything: common, network, image, video and the points are copied
    // all the same.
    target.CopyChannelValues(&source, 0);
    EXPECT_EQ(U8(target.GetIPAddress()), "10.0.0.1");
    EXPECT_EQ(U8(Net(target)[u"mac_addr"]), "AA");
    EXPECT_EQ(U8(target.GetCameraID()), "2");
    EXPECT_EQ(U8(Net(target)[u"port"]), "80");
    EXPECT_EQ(U8(Img(target)[u"hue"]), "3");
    EXPECT_EQ(U8(Vid(target).video_codecs), "h264");
    EXPECT_TRUE(DefImg(target).IsEmpty()) << "defaults are not copied";
    EXPECT_EQ(U8(target.common[u"rec_schedule"]), "4");
    EXPECT_NE(U8(target.common[u"channel_name"]), "Src");
    EXPECT_EQ(U8(target.GetName()), "Cam");
    EXPECT_EQ(target.GetGuid(), guid);
    EXPECT_EQ(U8(target.record_volume), "v2");
    // Stops the test if the count is wrong, since the next check indexes the first point.
    ASSERT_EQ(target.dio_points.size(), 1u);
    EXPECT_NE(target.dio_points[0].get(), source.dio_points[0].get()) << "points are copied, not shared";

    CEleChannelBosch stranger(nullptr);
    stranger.image[u"x"] = u"1";
    // For the stranger's own class the copy would be legitimate and x would arrive, so that one
    // class is left out.
    if constexpr (!std::is_same_v<TypeParam, CEleChannelBosch>) {
        target.CopyChannelValues(&stranger, 0);
        target.CopyGroupValues(&stranger, 0x4);
        CString value;
        // Lookup is used because the index operator of this map adds a missing key, which would
        // disturb the very thing being asked.
        EXPECT_FALSE(Img(target).Lookup(u"x", value)) << "another class changes nothing";
    }
}

// A clone takes over more than CopyChannelValues does: the GUID, the address, the defaults and the
// mark of modified sections.
TYPED_TEST(VendorChannel, CloneIsADeepCopyWithTheSameGuid)
{
    TypeParam channel(nullptr);
    channel.SetXML(Detail(u"<wq:network ip_addr='1.1.1.1'/><wq:dio><wq:sensor_in point='1'/></wq:dio>").c_str());
    DefVid(channel).video_codecs = u"mjpeg";
    channel.modified_sections = 0x8;
    const std::unique_ptr<CEleChannel> copy = CElementBase::CloneAs<CEleChannel>(channel);
    // The cast succeeds only if the object made is really of this class, or one derived from it,
    // and not just a plain channel.
    auto* clone = dynamic_cast<TypeParam*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetGuid(), channel.GetGuid());
    EXPECT_EQ(U8(clone->GetIPAddress()), "1.1.1.1");
    EXPECT_EQ(U8(DefVid(*clone).video_codecs), "mjpeg");
    EXPECT_EQ(clone->modified_sections, 0x8u);
    ASSERT_EQ(clone->dio_points.size(), 1u);
    // Two different objects show that the points were cloned too. A shared point would let an edit
    // in the clone change the original.
    EXPECT_NE(clone->dio_points[0].get(), channel.dio_points[0].get());
}

// Maps are reconciled key by key between the base, the copy and the current channel. For hue the
// base has 2 and the copy 7, so 7 stays; for contrast base and copy both have 3, so the current 4
// is taken.
TYPED_TEST(VendorChannel, ACopyCatchesUpWhereItStillHoldsWhatItWasTakenWith)
{
    TypeParam read(nullptr);
    read.SetXML(Detail(u"<wq:common login_id='admin'/><wq:network ip_addr='1.1.1.1' http_port='80' rtsp_port='554' "
                       u"ftp_port='21'/><wq:image hue='2' contrast='3'/>")
                    .c_str());
    read.SetName(u"door");
    Vid(read).video_codecs = u"h264";
    // Base and copy are taken from the same state, before any of the edits. Taken later, the base
    // would hide what the other client changed.
    const std::unique_ptr<CEleChannel> base = CElementBase::CloneAs<CEleChannel>(read);
    std::unique_ptr<CEleChannel> made = CElementBase::CloneAs<CEleChannel>(read);
    auto& copy = static_cast<TypeParam&>(*made);
    // The copy's own changes.
    Net(copy)[u"http_port"] = u"8080";
    Img(copy)[u"hue"] = u"7";
    // Another client's, of the same sections and of others.
    TypeParam& now = read;
    Net(now)[u"rtsp_port"] = u"8554";
    // The conflicting key: base 80, copy 8080, current 81. The copy's own change has priority.
    Net(now)[u"http_port"] = u"81";
    // A key that base and copy both hold but the current channel has lost must vanish from the
    // copy too. The next line covers the opposite, a key neither of them had.
    Net(now).RemoveKey(u"ftp_port");
    Net(now)[u"https_port"] = u"443";
    Img(now)[u"contrast"] = u"4";
    now.common[u"login_id"] = u"operator";
    now.SetName(u"front door");
    Vid(now).video_codecs = u"mjpeg";
    const CMapStringToString* network = &Net(copy);

    ASSERT_TRUE(copy.CatchUp(*base, now));
    EXPECT_EQ(U8(Net(copy)[u"http_port"]), "8080") << "what the copy changed stays";
    EXPECT_EQ(U8(Img(copy)[u"hue"]), "7");
    EXPECT_EQ(U8(Net(copy)[u"rtsp_port"]), "8554") << "the rest follows, section by section";
    EXPECT_EQ(U8(Net(copy)[u"https_port"]), "443");
    CString gone;
    // Asks with Lookup so that the question does not create the missing key.
    EXPECT_FALSE(Net(copy).Lookup(u"ftp_port", gone));
    EXPECT_EQ(U8(Img(copy)[u"contrast"]), "4");
    EXPECT_EQ(U8(copy.common[u"login_id"]), "operator");
    EXPECT_EQ(U8(copy.GetName()), "front door");
    EXPECT_EQ(U8(Vid(copy).video_codecs), "mjpeg") << "a record field by field";
    EXPECT_EQ(&Net(copy), network) << "in place";

    // A channel that is not the same one changes nothing.
    TypeParam stranger(nullptr);
    // The stranger gets the same channel_id from Detail as the others, so an equal id is not
    // enough to pass for the same channel. The refusal comes before any field is taken.
    stranger.SetXML(Detail(u"<wq:network http_port='99'/>").c_str());
    EXPECT_FALSE(copy.CatchUp(*base, stranger));
    EXPECT_EQ(U8(Net(copy)[u"rtsp_port"]), "8554");
}

// Common, network and image are maps that can be asked by key, and the section name needs its wq:
// prefix. Video is a record here and gives an empty string even though the text filled it.
TYPED_TEST(VendorChannel, ValuesOfTheSharedSections)
{
    TypeParam channel(nullptr);
    channel.SetXML(Detail(u"<wq:common rec_schedule='1'/><wq:network ip_addr='1.1.1.1' cam_id='c7'/>"
                          u"<wq:image hue='2'/><wq:video video_codecs='h264'/>")
                       .c_str());
    EXPECT_EQ(U8(channel.GetValue(u"wq:common", u"rec_schedule")), "1");
    EXPECT_EQ(U8(channel.GetValue(u"wq:network", u"ip_addr")), "1.1.1.1");
    EXPECT_EQ(U8(channel.GetValue(u"wq:image", u"hue")), "2");
    EXPECT_EQ(U8(channel.GetValue(u"wq:image", u"missing")), "");
    EXPECT_EQ(U8(channel.GetValue(u"WQ:IMAGE", u"hue")), "") << "the section is compared exactly";
    EXPECT_EQ(U8(channel.GetValue(u"wq:video", u"video_codecs")), "");
    // The camera id is the network section's cam_id.
    EXPECT_EQ(U8(channel.GetCameraID()), "c7");
}

TYPED_TEST(VendorChannel, MapsMergeAndSetXmlKeepsSettings)
{
    TypeParam channel(nullptr);
    channel.SetXML(Detail(u"<wq:network ip_addr='1.1.1.1' port='80'/><wq:dio><wq:sensor_in point='1'/></wq:dio>").c_str());
    // The second text replaces port 80 by 81 but leaves the address, since its value is empty. It
    // has no dio element, and the points go: unlike the maps, they are not merged.
    channel.SetXML(Detail(u"<wq:network ip_addr='' port='81'/>").c_str());
    EXPECT_EQ(U8(channel.GetIPAddress()), "1.1.1.1") << "an empty value keeps the old one";
    EXPECT_EQ(U8(Net(channel)[u"port"]), "81");
    EXPECT_TRUE(channel.dio_points.empty()) << "SetXML rebuilds the points";
}

TYPED_TEST(VendorChannel, RefusedPrefixWritesNothing)
{
    TypeParam channel(nullptr);
    // Gives the common section something to write. Without it an empty answer could just mean that
    // there was nothing to send.
    channel.common[u"a"] = u"1";
    EXPECT_EQ(U8(channel.GetXML(0xFFFFFFFF, u"up date")), "");
    // The prefix becomes part of the element names, so a quote or bracket in it would change the
    // structure of the request. The whole text is refused, not only the section concerned.
    EXPECT_EQ(U8(channel.GetXML(0x9, u"x'><evil")), "");
    // The counterpart: the same channel with a proper prefix does write, so the refusals above are
    // due to the prefix.
    EXPECT_NE(U8(channel.GetXML(0x1, u"update")), "");
}

TYPED_TEST(VendorChannel, UnparsableTextChangesNothing)
{
    TypeParam channel(nullptr);
    channel.SetXML(Detail(u"<wq:network ip_addr='1.1.1.1'/>").c_str());
    // The end tag is missing, so the text does not parse. Neither its channel id nor its address
    // may be taken, which means nothing is stored before parsing has succeeded. The null text
    // after it is ignored in the same way.
    channel.UpdatePartialXML(u"<wq:channel_detail channel_id='9:0'><wq:network ip_addr='2.2.2.2'>");
    channel.UpdatePartialXML(nullptr);
    EXPECT_EQ(U8(channel.channel_id), "3:0");
    EXPECT_EQ(U8(channel.GetIPAddress()), "1.1.1.1");
}

} // namespace wq::test
