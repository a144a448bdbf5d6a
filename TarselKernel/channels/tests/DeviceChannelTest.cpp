// The channels of the maker's own devices: the fake device's whole detail, the virtual and
// generic devices' connection, and how their log-in password travels.

#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/channels/CEleChannelWqFake.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"
#include "TarselKernel/channels/tests/ChannelTestSupport.h"

namespace wq::test {

// Drives the fake, virtual and generic device channels through reading, writing, copying and
// comparing, and holds each to exact text. The fake channel reads its own inline details, while
// the virtual and generic tests share kVirtualDetail. Most tests follow one path: SetXML fills a
// channel, a partial update, copy or password call changes it, and GetXML shows what a request
// would carry. The password tests depend on call order, because what is written before
// SetLoginPassword differs from what is written after it.
TEST(FakeDeviceChannel, WholeDetailRoundTrip)
{
    CEleChannelWqFake channel(nullptr);
    // The name holds an escaped ampersand on purpose: it is decoded on reading and written back as
    // the numeric form &#38;, so the expected text differs from this input.
    channel.SetXML(u"<wq:channel_detail channel_id='1:0' channel_name='Sim &amp; Co' uc_id='5' vmodel='WQD:fake'>"
                   u"<wq:stream id='s1' ava_path='/v/a.ava' begin_time='1' end_time='2' speed='1'/>"
                   u"<wq:stream id='s2'/><wq:misc loop='Y'/></wq:channel_detail>");
    ASSERT_EQ(channel.streams.size(), 2u);
    EXPECT_EQ(U8(channel.GetValue(u"wq:misc", u"loop")), "Y");
    // The fake device has one configuration, so asking for the video bit gives the same text as
    // asking for everything.
    EXPECT_EQ(U8(channel.GetXML(0x8)), U8(channel.GetXML()));
    // Blanks and line breaks are part of the contract here: the blank in "end_time =", the two
    // blanks before loop, and the line break with a tab before the misc element. Attributes that
    // s2 lacked come out as empty strings rather than being left out.
    EXPECT_EQ(U8(channel.GetXML()),
              "<wq:channel_detail vmodel='WQD:fake' channel_id='1:0' channel_name='Sim &#38; Co' uc_id='5'>"
              "<wq:stream id='s1' ava_path='/v/a.ava' begin_time='1' end_time ='2' direction='' speed='1' video='' "
              "audio='' alarm='' event=''/><wq:stream id='s2' ava_path='' begin_time='' end_time ='' direction='' "
              "speed='' video='' audio='' alarm='' event=''/>\r\n\t<wq:misc  loop='Y' /></wq:channel_detail>");

    // With no streams and an empty misc map, neither element is written, and the line break and
    // tab that go with misc vanish too.
    CEleChannelWqFake empty(nullptr);
    empty.SetXML(u"<wq:channel_detail channel_id='1:0' vmodel='WQD:fake'/>");
    EXPECT_EQ(U8(empty.GetXML()), "<wq:channel_detail vmodel='WQD:fake' channel_id='1:0' channel_name='' uc_id=''>"
                                  "</wq:channel_detail>");

    const auto clone = CElementBase::CloneAs(channel);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(U8(clone->GetXML()), U8(channel.GetXML()));
    // Copying channel values takes the stream list as well, so the channel that had none now has
    // two.
    empty.CopyChannelValues(&channel, 0);
    EXPECT_EQ(empty.streams.size(), 2u);
}

namespace {

// A remote channel with a full connection. The two parameter elements differ in letter case and
// share the key fps, and a third element of another name follows; a reader that matches the name
// without regard to case ends with one entry, fps 6.
const char16_t kVirtualDetail[] =
    u"<wq:channel_detail channel_id='2:0' channel_name='Remote' uc_id='8' vmodel='WQD:virtual'>"
    u"<wq:common rec_schedule='1'/>"
    u"<wq:connect_info svr_name='Hall' svr_ip_addr='10.1.1.1' svr_stream_port='60001' svr_message_port='60003' "
    u"svr_login_id='admin' svr_login_passwd='AB:CD' svr_mac='00:11'>"
    u"<wq:channel_info id='4:0' vmodel='Axis:1'><wq:video><wq:paramter key='fps' value='5'/>"
    u"<wq:PARAMTER key='fps' value='6'/><wq:other key='x' value='y'/></wq:video></wq:channel_info>"
    u"</wq:connect_info><wq:video quality='high'/></wq:channel_detail>";

} // namespace

TEST(VirtualDeviceChannel, ReadsTheConnection)
{
    // The outer channel is 2:0, but GetCameraID answers 4:0, the id of the channel_info nested in
    // the connection.
    CEleChannelWqVirtual channel(nullptr);
    channel.SetXML(kVirtualDetail);
    EXPECT_EQ(U8(channel.GetIPAddress()), "10.1.1.1");
    EXPECT_EQ(U8(channel.GetCameraID()), "4:0");
    EXPECT_EQ(U8(channel.connect_info.channel_info.video[u"fps"]), "6") << "the later parameter wins";
    EXPECT_EQ(channel.connect_info.channel_info.video.GetCount(), 1);
    EXPECT_EQ(U8(channel.GetValue(u"wq:video", u"quality")), "high");

    // A detail without connect_info still resets the connection, so a caller must send the whole
    // connection in each update or lose the address and the nested channel. The video map has no
    // such reset and keeps its quality.
    channel.UpdatePartialXML(u"<wq:channel_detail channel_id='2:0'/>");
    EXPECT_EQ(U8(channel.connect_info.svr_ip_addr), "") << "the connection is rebuilt whole";
    EXPECT_EQ(U8(channel.connect_info.channel_info.id), "");
    EXPECT_EQ(U8(channel.GetValue(u"wq:video", u"quality")), "high") << "video merges";
}

TEST(VirtualDeviceChannel, ACopyCatchesUpItsConnectionAndKeepsAPasswordSetHere)
{
    CEleChannelWqVirtual read(nullptr);
    read.SetXML(kVirtualDetail);
    // The base must be cloned before either side changes. CatchUp compares both sides with it to
    // tell a local edit from a change on the recorder.
    const std::unique_ptr<CEleChannel> base = CElementBase::CloneAs<CEleChannel>(read);
    std::unique_ptr<CEleChannel> made = CElementBase::CloneAs<CEleChannel>(read);
    // The cast holds because a clone has the class of its source, and the source here is a virtual
    // channel.
    auto& copy = static_cast<CEleChannelWqVirtual&>(*made);
    // The stream port is changed on both sides: base 60001, copy 9000, recorder 9100. The local
    // edit wins, so 9000 stays. The message port is changed by the recorder alone, from 60003 to
    // 9200, so the copy takes 9200.
    copy.connect_info.svr_stream_port = u"9000";
    copy.connect_info.SetLoginPassword(u"mine");
    read.connect_info.svr_stream_port = u"9100";
    read.connect_info.svr_message_port = u"9200";
    // The recorder's password text changes too, yet it must not replace the one set on the copy,
    // and the edited mark must survive so that the new password is still sent.
    read.connect_info.svr_login_passwd = u"their-digest";
    read.connect_info.channel_info.video[u"fps"] = u"12";
    ASSERT_TRUE(copy.CatchUp(*base, read));
    EXPECT_EQ(U8(copy.connect_info.svr_stream_port), "9000");
    EXPECT_EQ(U8(copy.connect_info.svr_message_port), "9200");
    EXPECT_TRUE(copy.connect_info.passwd_edited);
    EXPECT_EQ(U8(copy.connect_info.svr_login_passwd), "mine") << "the password set here is the one to send";
    EXPECT_EQ(U8(copy.connect_info.channel_info.video[u"fps"]), "12");

    // A generic device's channel is not the virtual one's.
    CEleChannelWqGeneric other(nullptr);
    EXPECT_FALSE(copy.CatchUp(*base, other));
}

TEST(VirtualDeviceChannel, PasswordTravelsOnlyWhenSetAndOnlyAsDigest)
{
    CEleChannelWqVirtual channel(nullptr);
    // The update text also leaves out the server name and the MAC address. The last attribute, id,
    // comes from the nested channel_info.
    channel.SetXML(kVirtualDetail);
    // The password as the recorder reports it is never sent back (it would be digested again).
    EXPECT_EQ(U8(channel.GetXML(0x2, u"update")),
              "<wq:update_connect_info channel_id='2:0' svr_ip_addr='10.1.1.1' svr_stream_port='60001' "
              "svr_message_port='60003' svr_login_id='admin' id='4:0'></wq:update_connect_info>");
    EXPECT_EQ(U8(channel.GetXML()).find("AB:CD"), std::string::npos);

    // SetLoginPassword marks the password as edited, and from here on both the update and the
    // whole detail carry its digest.
    channel.connect_info.SetLoginPassword(u"s3cret");
    const std::string digest = U8(CVantorMsgFactory::PasswordDigest(u"s3cret"));
    ASSERT_EQ(digest.size(), 59u);
    EXPECT_EQ(U8(channel.GetXML(0x2, u"update")),
              "<wq:update_connect_info channel_id='2:0' svr_ip_addr='10.1.1.1' svr_stream_port='60001' "
              "svr_message_port='60003' svr_login_id='admin' svr_login_passwd='" + digest +
                  "' id='4:0'></wq:update_connect_info>");
    // The whole detail names the connection's attributes without the svr_ prefix, except svr_mac,
    // whereas the update request keeps the prefix. The nested channel_info is not written here.
    EXPECT_EQ(U8(channel.GetXML()),
              "<wq:channel_detail vmodel='WQD:virtual' channel_id='2:0' channel_name='Remote' uc_id='8'>\r\n\t"
              "<wq:common  rec_schedule='1' /><wq:connect_info name='Hall' ip_addr='10.1.1.1' stream_port='60001' "
              "message_port='60003' login_id='admin' login_passwd='" + digest +
                  "' svr_mac='00:11'></wq:connect_info>\r\n\t<wq:video  quality='high' /></wq:channel_detail>");
    EXPECT_EQ(U8(channel.GetXML()).find("s3cret"), std::string::npos);

    // Whether the password is sent depends on the edited mark, not on the text being non-empty.
    // This lets a user clear a password on the remote device.
    channel.connect_info.SetLoginPassword(u"");
    EXPECT_NE(U8(channel.GetXML(0x2, u"update")).find(U8(CVantorMsgFactory::PasswordDigest(u""))), std::string::npos)
        << "an empty password set here still travels as the digest of the empty text";
}

TEST(VirtualDeviceChannel, SectionsAndGenericTwin)
{
    CEleChannelWqGeneric channel(nullptr);
    channel.SetXML(kVirtualDetail);
    EXPECT_EQ(U8(channel.GetClassNameW()), "CEleChannelWqGeneric");
    EXPECT_EQ(channel.GetChannelClass(), ChannelClass::WqGeneric);
    // Mask 0x9 is 0x1 plus 0x8, so common and video are written in that order. The common element
    // adds the channel name, the video element does not.
    EXPECT_EQ(U8(channel.GetXML(0x9, u"update")),
              "<wq:update_common channel_id='2:0' channel_name='Remote' rec_schedule='1' />"
              "<wq:update_video channel_id='2:0'  quality='high' />");
    // These channels have no image or motion section, so those bits give an empty text instead of
    // empty elements.
    EXPECT_EQ(U8(channel.GetXML(0x4 | 0x10, u"update")), "");

    CEleChannelWqVirtual other(nullptr);
    // The copy between the two classes is a silent no-op: nothing is reported, and the target
    // keeps its empty address.
    other.CopyChannelValues(&channel, 0);
    EXPECT_EQ(U8(other.GetIPAddress()), "") << "a channel of the twin class is another class";
    const auto clone = CElementBase::CloneAs(channel);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(U8(clone->GetClassNameW()), "CEleChannelWqGeneric");
    EXPECT_EQ(U8(clone->GetIPAddress()), "10.1.1.1");
}

TEST(DeviceChannels, AreTheSameWhileTheirConfigurationAndConnectionAre)
{
    CEleChannelWqFake fake(nullptr);
    fake.SetXML(u"<wq:channel_detail channel_id='1:0' vmodel='WQD:fake'><wq:stream id='s1' speed='1'/>"
                u"<wq:misc loop='Y'/></wq:channel_detail>");
    auto fakeCopy = CElementBase::CloneAs<CEleChannelWqFake>(fake);
    EXPECT_TRUE(fakeCopy->IsSameData(&fake));
    fakeCopy->streams[0].speed = u"2";
    EXPECT_FALSE(fakeCopy->IsSameData(&fake)) << "its one configuration, whatever the mask";
    // Even mask 0, which selects no section, finds the difference in a fake channel.
    EXPECT_FALSE(fakeCopy->IsSameGroupData(&fake, 0));

    CEleChannelWqVirtual remote(nullptr);
    remote.SetXML(kVirtualDetail);
    auto remoteCopy = CElementBase::CloneAs<CEleChannelWqVirtual>(remote);
    EXPECT_TRUE(remoteCopy->IsSameData(&remote));
    // One changed port makes the network group differ while the common group still matches, so a
    // caller can send just the section that changed.
    remoteCopy->connect_info.svr_stream_port = u"60011";
    EXPECT_FALSE(remoteCopy->IsSameGroupData(&remote, CEleChannel::kSectionNetwork)) << "the connection";
    EXPECT_TRUE(remoteCopy->IsSameGroupData(&remote, CEleChannel::kSectionCommon));
    EXPECT_FALSE(remoteCopy->IsSameData(&fake)) << "another class";
}

} // namespace wq::test
