#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "TarselCommon/mailslot/WqdPlayerMailslotHanlder.h"

#include "platform/ipc/Mailslot.h"
#include "platform/win/WinError.h"
#include "platform/win/WinKernel.h"
#include "xutil/tests/LogCapture.h"
#include "xutil/wq_unicode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <new>
#include <thread>
#include <string>
#include <vector>

namespace wq {
namespace {

using H = CLumoViewControlHelper;

std::string Text(const testing::LogCapture& log)
{
    std::string all;
    for (const auto& r : log.records())
        all += r.message + "\n";
    return all;
}
using P = CPlayerControlHelper;

const std::u16string kDecl = u"<?xml version='1.0' encoding='UTF-8'?>";
const std::u16string kBody = u"<wq:msgbody xmlns:wq='http://www.orvalis.example/wq'>";

std::u16string Wall(const std::u16string& command, bool blank)
{
    return kDecl + kBody + (blank ? u"<wq:lumo_view_control >" : u"<wq:lumo_view_control>") + command +
           u"</wq:lumo_view_control></wq:msgbody>";
}

TEST(MailslotMessagesTest, VideoWallTextsAreByteExact)
{
    EXPECT_EQ(H::CreateShowWindow(true),
              u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='http://www.orvalis.example/wq'>"
              u"<wq:lumo_view_control><wq:show_window show='true' /></wq:lumo_view_control></wq:msgbody>");
    struct Case {
        std::u16string built;
        std::u16string command;
        bool blank;
    };
    const Case cases[] = {
        {H::CreateAlarmPatternPopup(u"10.0.0.5", 80, u"<wq:video_pattern_popup a='1'/>"),
         u"<wq:alarm_popup nvr='10.0.0.5' port='80'><wq:video_pattern_popup a='1'/></wq:alarm_popup>", true},
        {H::CreateExportClip(u"n", u"1:0", u"100", u"200"),
         u"<wq:export_clip nvr='n' channel_id='1:0' start_local_time='100' end_local_time='200' />", true},
        {H::CreateQuerySanpshotPath(u"n", u"1:0", u"slot"),
         u"<wq:query_snapshot_path nvr='n' channel_id='1:0' response_mail_slot='slot' />", true},
        {H::CreateRespQuerySanpshotPath(u"n", u"1:0", u"/snap", u"jpg"),
         u"<wq:query_snapshot_path nvr='n' channel_id='1:0' path='/snap' ext='jpg' />", true},
        {H::CreateQueryPatternConfig(u"slot"), u"<wq:query_pattern_config response_mail_slot='slot'/>", false},
        {H::CreateRespQueryPatternConfig(u"1", u"2", u"3", u"4"),
         u"<wq:query_pattern_config view_mode='1' tour_period='2' default_ptz_mode='3' auto_tolive='4' />", true},
        {H::CreateNotifyPatternConfigUpdated(u"1", u"2", u"3", u"4"),
         u"<wq:pattern_config_updated view_mode='1' tour_period='2' default_ptz_mode='3' auto_tolive='4' />", true},
        {H::CreateQueryMapConfig(u"slot", u"u"), u"<wq:query_map_config response_mail_slot='slot' mapurl='u'/>",
         false},
        {H::CreateRespQueryMapConfig(u"true", u"u"), u"<wq:query_map_config auto_fit='true' mapurl='u'/>", true},
        {H::CreateNotifyMapConfigUpdated(u"false", u"u"), u"<wq:map_config_updated auto_fit='false' mapurl='u'/>",
         true},
        {H::CreateQueryDeviceInfo(u"s", u"channel", u"n", u"1:0", u"d"),
         u"<wq:query_device_info response_mail_slot='s' device_type='channel' nvr='n' channel_id='1:0' "
         u"dio_id='d' />",
         false},
        {H::CreateRespQueryDeviceInfo(1, 2, u"cam", 0, 1, 0),
         u"<wq:query_device_info device_type='1' device_status='2' device_name='cam' dio_enable='0' "
         u"dio_active='1' dio_alarm='0' />",
         false},
        {H::CreateQueryDragString(u"s", u"channel", u"n", u"1:0"),
         u"<wq:query_drag_string response_mail_slot='s' device_type='channel' nvr='n' channel_id='1:0' />", false},
        {H::CreateRespQueryDragString(u"n", u"80", u"1:0"),
         u"<wq:query_drag_string nvr='n' port='80' channel_id='1:0' />", false},
        {H::CreateDClickString(u"channel-di", u"n", u"1:0", u"2"),
         u"<wq:double_click_element device_type='channel-di' nvr='n' channel_id='1:0' dio_id='2'/>", false},
        {H::CreateChannelStatusUpdated(u"n", u"1:0", 4),
         u"<wq:channel_state_updated nvr='n' channel_id='1:0' status='4' />", false},
        {H::CreateChannelDIUpdated(u"n", u"1:0", u"channel-do", u"3", true, false, true),
         u"<wq:channel_dio_state_updated nvr='n' channel_id='1:0' dio_type='channel-do' point='3' "
         u"enabled='true' active='false' alarm='true' />",
         false},
        {H::CreateSlowDownPatternSpeed(true, 12),
         u"<wq:slow_down_pattern_speed is_show_pattern_speed_slowdown_dlg ='Y' accumulated_seconds='12'/>", false},
        {H::CreateSlowDownPatternSpeed(false, 0),
         u"<wq:slow_down_pattern_speed is_show_pattern_speed_slowdown_dlg ='N' accumulated_seconds='0'/>", false},
        {H::CreateShowWindow(false), u"<wq:show_window show='false' />", false},
        {H::CreateQueryUserPermission(u"s"), u"<wq:query_user_permission response_mail_slot='s'/>", false},
        {H::CreateRespQueryUserPermission(u""), u"<wq:query_user_permission></wq:query_user_permission>", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, Wall(c.command, c.blank)) << Utf16ToUtf8(c.command);
}

TEST(MailslotMessagesTest, PlayerTextsAreByteExact)
{
    const std::u16string sep = u"\t\t\t\t  ";
    auto player = [&](const std::u16string& command) {
        return kDecl + sep + kBody + sep + u"<wq:wqd_player_control >" + sep + command + sep +
               u"</wq:wqd_player_control>" + sep + u"</wq:msgbody>";
    };
    EXPECT_EQ(P::CreatePlayLiveStreaming(u"10.0.0.5", 80, u"1:0"),
              player(u"<wq:play_live_streaming nvr_ip='10.0.0.5' port='80' channel='1:0' />"));
    EXPECT_EQ(P::CreatePlayClip(u"n", 80, u"1:0", 1234.5, false, 2, -1),
              player(u"<wq:play_clip nvr_ip='n' port='80' channel='1:0' timestamp='1234.500000' forward='N' "
                     u"speed='2.000000' duration='-1.000000' />"));
    EXPECT_EQ(P::CreatePlayAvaFile(u"/a.ava", u"/a.pmf"),
              player(u"<wq:play_ava_file ava_filepath='/a.ava' pmf_filepath='/a.pmf' />"));
    EXPECT_EQ(P::CreateDisconnect(), player(u"<wq:disconnect />"));
}

// Values come from recorders and operators: they must stay inside their attribute.
TEST(MailslotMessagesTest, ValuesAreEscapedAndParseBack)
{
    const std::u16string evil = u"x' injected='1' a=\"<&>";
    const std::u16string text = H::CreateExportClip(evil, u"1:0", u"1", u"2");
    EXPECT_EQ(text.find(u"injected='1'"), std::u16string::npos);
    CLumoViewControlTag tag;
    ASSERT_TRUE(H::Parse(text, tag));
    EXPECT_EQ(tag.m_command, u"wq:export_clip");
    EXPECT_EQ(tag.Get(u"nvr"), evil);
    EXPECT_EQ(tag.Get(u"injected"), u"");
    EXPECT_EQ(tag.m_attributes.size(), 4u);
}

TEST(MailslotMessagesTest, ParseRules)
{
    CLumoViewControlTag tag;
    const std::u16string popup = H::CreateAlarmPatternPopup(
        u"10.0.0.5", 80, u"<wq:video_pattern_popup name='p'><wq:viewer id='1'/></wq:video_pattern_popup>");
    ASSERT_TRUE(H::Parse(popup, tag));
    EXPECT_EQ(tag.m_command, u"wq:alarm_popup");
    EXPECT_EQ(tag.Get(u"nvr"), u"10.0.0.5");
    EXPECT_EQ(tag.Get(u"port"), u"80");
    EXPECT_NE(tag.Get(u"xml").find(u"<wq:video_pattern_popup"), std::u16string::npos);
    EXPECT_NE(tag.Get(u"xml").find(u"<wq:viewer id=\"1\"/>"), std::u16string::npos);

    ASSERT_TRUE(H::Parse(H::CreateDClickString(u"channel", u"", u"1:0", u""), tag));
    EXPECT_EQ(tag.m_attributes.count(u"nvr"), 0u); // empty values are not entered
    EXPECT_EQ(tag.Get(u"nvr"), u"");

    const std::u16string two = kDecl + kBody + u"<wq:lumo_view_control><wq:a/></wq:lumo_view_control>" +
                               u"<wq:lumo_view_control><wq:b/></wq:lumo_view_control></wq:msgbody>";
    EXPECT_FALSE(H::Parse(two, tag));
    EXPECT_TRUE(tag.m_command.empty());
    EXPECT_FALSE(H::Parse(kDecl + kBody + u"</wq:msgbody>", tag));
    EXPECT_FALSE(H::Parse(u"<not xml", tag));
}

class MailslotTransportTest : public ::testing::Test {
protected:
    std::string Receive(ipc::Mailslot& slot)
    {
        std::string buf(200000, '\0');
        DWORD got = 0;
        if (slot.Read(buf.data(), DWORD(buf.size()), got) != ERROR_SUCCESS)
            return "<none>";
        return buf.substr(0, got);
    }
};

TEST_F(MailslotTransportTest, SizeLimitsIncludeTheZeroByte)
{
    ipc::Mailslot slot;
    ASSERT_EQ(slot.Create("\\\\.\\mailslot\\WqdTestLimits", 0, 0), ERROR_SUCCESS);
    const std::u16string name = u"\\\\.\\mailslot\\WqdTestLimits";
    testing::LogCapture log("wq.vms.lumoplayer.pattern");
    H::SendTo(name, std::u16string(131071, u'a'));
    EXPECT_EQ(Receive(slot), std::string(131071, 'a') + '\0');
    H::SendTo(name, std::u16string(131072, u'a'));
    EXPECT_EQ(Receive(slot), "<none>");
    EXPECT_NE(Text(log).find("CLumoViewControlHelper::SendTo failed on size: [131073>=131072]"), std::string::npos);

    P::SendTo(name, std::u16string(10239, u'b'));
    EXPECT_EQ(Receive(slot).size(), 10240u);
    P::SendTo(name, std::u16string(10240, u'b'));
    EXPECT_EQ(Receive(slot), "<none>");
    // A slot nobody created: nothing happens, nothing is logged.
    const std::string before = Text(log);
    H::SendTo(u"\\\\.\\mailslot\\WqdNobody", u"x");
    EXPECT_EQ(Text(log), before);
}

TEST_F(MailslotTransportTest, SendWithinTellsAFullSlotFromTheRest)
{
    ipc::Mailslot slot;
    ASSERT_EQ(slot.Create("\\\\.\\mailslot\\WqdTestFull", 0, 0), ERROR_SUCCESS);
    const std::u16string name = u"\\\\.\\mailslot\\WqdTestFull";
    int written = 0;
    while (written < 100000 && H::SendWithin(name, u"x", 0) == H::Sent::kDone)
        ++written;
    ASSERT_LT(written, 100000) << "the slot never filled";
    EXPECT_EQ(Receive(slot), std::string("x") + '\0');
    EXPECT_EQ(H::SendWithin(name, u"y", 0), H::Sent::kDone); // room again
    // Neither a slot nobody created nor too large a message is worth another try.
    EXPECT_EQ(H::SendWithin(u"\\\\.\\mailslot\\WqdNobody", u"x", 0), H::Sent::kDone);
    EXPECT_EQ(H::SendWithin(name, std::u16string(131072, u'a'), 0), H::Sent::kDone);
}

TEST_F(MailslotTransportTest, QueryGetsAReplyOrTimesOutByTheTickCount)
{
    ipc::Mailslot main;
    ASSERT_EQ(main.Create("\\\\.\\mailslot\\WqdTestMain", 32768, ipc::MAILSLOT_WAIT_FOREVER), ERROR_SUCCESS);
    std::thread answer([&] {
        std::string buf(32768, '\0');
        DWORD got = 0;
        if (main.Read(buf.data(), DWORD(buf.size()), got) != ERROR_SUCCESS)
            return;
        CLumoViewControlTag tag;
        H::Parse(Utf8ToUtf16(buf.c_str()), tag);
        H::SendTo(tag.Get(u"response_mail_slot"), H::CreateRespQueryMapConfig(u"true", tag.Get(u"mapurl")));
    });
    std::u16string reply = u"unchanged";
    const std::u16string replySlot = u"\\\\.\\mailslot\\WqdMailSlotRes1";
    ASSERT_TRUE(H::Query(u"\\\\.\\mailslot\\WqdTestMain", H::CreateQueryMapConfig(replySlot, u"map1"), replySlot,
                         reply));
    answer.join();
    EXPECT_EQ(reply, H::CreateRespQueryMapConfig(u"true", u"map1"));

    // Nobody answers: the tick count runs out (made to run fast), the reply stays as it was.
    std::atomic<uint64_t> ticks{1000};
    win::SetTickSource([&] { return ticks += 50; });
    testing::LogCapture log("wq.vms.lumoplayer.pattern");
    reply = u"unchanged";
    EXPECT_FALSE(H::Query(u"\\\\.\\mailslot\\WqdTestMain", u"x", replySlot, reply));
    win::SetTickSource({});
    EXPECT_EQ(reply, u"unchanged");
    EXPECT_NE(Text(log).find("CLumoViewControlHelper::Query failed on timeout"), std::string::npos);

    // A reply slot of that name exists already: nothing is sent.
    ipc::Mailslot taken, target;
    ASSERT_EQ(taken.Create(Utf16ToUtf8(replySlot), 0, 0), ERROR_SUCCESS);
    ASSERT_EQ(target.Create("\\\\.\\mailslot\\WqdTestTarget", 0, 0), ERROR_SUCCESS);
    EXPECT_FALSE(H::Query(u"\\\\.\\mailslot\\WqdTestTarget", u"x", replySlot, reply));
    EXPECT_NE(Text(log).find("CLumoViewControlHelper::Query failed on CreateMailslot: [\\\\.\\mailslot\\WqdMailSlotRes1]"),
              std::string::npos);
    std::string buf(100, '\0');
    DWORD got = 0;
    EXPECT_EQ(target.Read(buf.data(), DWORD(buf.size()), got), DWORD(ERROR_SEM_TIMEOUT));
}

TEST(PlayerProcessTest, StartEndAndSlotNames)
{
    WqdPlayerMailslotHanlder handler;
    EXPECT_FALSE(handler.IsValidHandle());
    EXPECT_TRUE(handler.GetMailslot().empty());
    handler.DestroyWqdPlayerProcess();

    std::atomic<uint64_t> ticks{5};
    win::SetTickSource([&] { return ticks.load(); });
    handler.CreateNewMailslot();
    const std::u16string first = handler.GetMailslot();
    ticks = 77;
    handler.CreateNewMailslot();
    win::SetTickSource({});
    EXPECT_EQ(first, u"\\\\.\\mailslot\\WqdMailSlotWqdPlayer5");
    EXPECT_EQ(handler.GetMailslot(), u"\\\\.\\mailslot\\WqdMailSlotWqdPlayer77");

    EXPECT_FALSE(handler.CreateWqdPlayerProcess(u"/nonexistent/LumoPlayer", u""));
    ASSERT_TRUE(handler.CreateWqdPlayerProcess(u"/bin/sleep", u"30"));
    EXPECT_TRUE(handler.IsValidHandle());
    handler.DestroyWqdPlayerProcess();
    EXPECT_FALSE(handler.IsValidHandle());

    ASSERT_TRUE(handler.CreateWqdPlayerProcess(u"/bin/true", u""));
    for (int i = 0; i < 500 && handler.IsValidHandle(); ++i)
        Sleep(10); // the program ends by itself
    EXPECT_FALSE(handler.IsValidHandle());
    handler.DestroyWqdPlayerProcess();

    {
        WqdPlayerMailslotHanlder owner;
        ASSERT_TRUE(owner.CreateWqdPlayerProcess(u"/bin/sleep", u"30"));
        const pid_t pid = pid_t(owner.GetProcessId());
        ASSERT_GT(pid, 0);
        owner.~WqdPlayerMailslotHanlder(); // the destructor ends the player ...
        EXPECT_NE(kill(pid, 0), 0);        // ... and it is gone (reaped)
        new (&owner) WqdPlayerMailslotHanlder();
    }
}

TEST(PlayerProcessTest, AccountTravelsOverTheSlotNotTheCommandLine)
{
    WqdPlayerMailslotHanlder handler;
    std::atomic<uint64_t> ticks{4242};
    win::SetTickSource([&] { return ticks.load(); });
    handler.CreateNewMailslot();
    win::SetTickSource({});
    ipc::Mailslot slot;
    ASSERT_EQ(slot.Create(Utf16ToUtf8(handler.GetMailslot()), 1024, 0), ERROR_SUCCESS);
    handler.SendAccount(u"op", u"p'w");
    std::string buf(1024, '\0');
    DWORD got = 0;
    ASSERT_EQ(slot.Read(buf.data(), DWORD(buf.size()), got), ERROR_SUCCESS);
    const std::u16string text = Utf8ToUtf16(buf.c_str());
    EXPECT_NE(text.find(u"<wq:set_account username='op' password='p&apos;w' />"), std::u16string::npos);
}

} // namespace
} // namespace wq
