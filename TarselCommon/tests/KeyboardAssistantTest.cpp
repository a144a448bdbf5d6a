#include "TarselCommon/keyboard/CKeyboardAssistant.h"

#include "TarselCommon/config/KeyboardTables.h"
#include "platform/win/MessagePump.h"
#include "platform/win/WinMessages.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

CMsgVmsKeyboardTargetCamera Camera(int id, const std::string& dns, const std::string& port, const std::string& channel)
{
    CMsgVmsKeyboardTargetCamera c;
    c.camera_id = id;
    c.keyboard_id = 1;
    c.dns = dns;
    c.port = port;
    c.channel = channel;
    return c;
}

CMsgVmsKeyboardTargetMonitor Monitor(int id, const std::string& dns, const std::string& physical)
{
    CMsgVmsKeyboardTargetMonitor m;
    m.monitor_id = id;
    m.keyboard_id = 1;
    m.dns = dns;
    m.physical_monitor_id = physical;
    return m;
}

TEST(KeyboardAssistantTest, LookupsOwnAddressesAndAliases)
{
    CKeyboardAssistant k({"192.168.1.10", "10.1.1.1", "127.0.0.1"});
    ASSERT_TRUE(k.Load({Camera(7, "10.0.0.9", "80", "1:0"), Camera(3, "10.0.0.9", "80", "1:0"),
                        Camera(3, "10.0.0.8", "80", "2:0"), Camera(4, "127.0.0.1", "80", "5:0"),
                        Camera(5, "172.16.0.5", "80", "6:0"), Camera(6, "10.0.0.9", "080", "7:0")},
                       {Monitor(2, "172.16.0.5", "1"), Monitor(1, "192.168.1.10", "2")}));
    EXPECT_EQ(k.GetCameraID(u"10.0.0.9", u"80", u"1:0"), 3u);    // the smaller id
    EXPECT_EQ(k.GetCameraID(u"10.0.0.8", 80, u"2:0"), 0u);        // id 3's first row won
    EXPECT_EQ(k.GetCameraID(u"192.168.1.10", 80, u"5:0"), 4u);    // own address replaced
    EXPECT_EQ(k.GetCameraID(u"10.0.0.9", 80, u"7:0"), 0u);        // "080" is not "80"
    EXPECT_EQ(k.GetCameraID(u"10.0.0.9", u"080", u"7:0"), 6u);
    EXPECT_EQ(k.GetMonitorID(u"192.168.1.10", 2u), 1u);
    EXPECT_EQ(k.GetOneIP(), "192.168.1.10");
    EXPECT_TRUE(k.IsOneOfMyIP("127.0.0.1"));
    EXPECT_FALSE(k.IsOneOfMyIP("10.0.0.9"));

    EXPECT_FALSE(k.InsertNvrIps({}));
    ASSERT_TRUE(k.InsertNvrIps({u"10.0.0.5", u"172.16.0.5"}));
    EXPECT_EQ(k.GetCameraID(u"10.0.0.5", 80, u"6:0"), 5u);
    EXPECT_EQ(k.GetCameraID(u"172.16.0.5", 80, u"6:0"), 5u);
    EXPECT_EQ(k.GetMonitorID(u"10.0.0.5", 1u), 0u);   // monitors use no aliases
    EXPECT_EQ(k.GetMonitorID(u"172.16.0.5", 1u), 2u);

    CKeyboardAssistant none(std::vector<std::string>{});
    EXPECT_EQ(none.GetOneIP(), "");
    ASSERT_TRUE(none.Load({Camera(1, "127.0.0.1", "80", "1:0")}, {}));
    EXPECT_EQ(none.GetCameraID(u"127.0.0.1", 80, u"1:0"), 1u);
}

TEST(KeyboardAssistantTest, LoadPostsToLiveWindowsAndDropsDeadOnes)
{
    CKeyboardAssistant k(std::vector<std::string>{});
    int a = 0, b = 0;
    auto counter = [](int& n) {
        return [&n](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
            if (msg == CKeyboardAssistant::CameraIdChangeMessage())
                ++n;
            return 0;
        };
    };
    win::MessageWindow wa(counter(a)), wb(counter(b));
    wa.Create();
    wb.Create();
    EXPECT_FALSE(k.Reg(wa.GetSafeHwnd()));
    k.Reg(wb.GetSafeHwnd());
    wb.Destroy();
    ASSERT_TRUE(k.Load({}, {}));
    win::PumpMessagesUntil([&] { return a == 1; }, 2000);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    k.UnReg(wa.GetSafeHwnd());
    k.Load({}, {});
    win::PumpMessages();
    EXPECT_EQ(a, 1);
}

TEST(KeyboardAssistantTest, OwnAddressesEndWithLoopbackWhenAny)
{
    const auto own = CKeyboardAssistant::ReadOwnAddresses();
    if (!own.empty()) {
        EXPECT_EQ(own.back(), "127.0.0.1");
    }
}

} // namespace
} // namespace wq
