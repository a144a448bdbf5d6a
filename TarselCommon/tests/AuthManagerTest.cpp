/*
 * Exercises CAuthManager's permission flags, current account, text dump and change notification.
 * Most tests build a manager of their own, so flags and accounts do not carry over between them.
 * The notification test uses the process-wide instance with a real message window, and has to pump
 * messages before it can see a result.
 */
#include "TarselCommon/auth/CAuthManager.h"

#include "platform/win/MessagePump.h"
#include "platform/win/WinMessages.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

TEST(AuthManagerTest, FlagsAreExactKeysAndUnknownIsZero)
{
    CAuthManager m;
    EXPECT_EQ(m.IsFunctionAuth(u"10.0.0.5", u"CONFIG_NVR"), 0);
    EXPECT_EQ(m.GetCurrentAccountUser(), u"");
    m.AddUserAuth(u"10.0.0.5", u"CONFIG_NVR", 1);
    EXPECT_EQ(m.IsFunctionAuth(u"10.0.0.5", u"CONFIG_NVR"), 1);
    EXPECT_EQ(m.IsFunctionAuth(u"10.0.0.5", u"config_nvr"), 0);
    // Adding the same key again overwrites its flag, so a permission is withdrawn by writing 0
    // over the 1.
    m.AddUserAuth(u"10.0.0.5", u"CONFIG_NVR", 0);
    EXPECT_EQ(m.IsFunctionAuth(u"10.0.0.5", u"CONFIG_NVR"), 0);
}

TEST(AuthManagerTest, ChannelKeysAreNormalisedOnLookupOnly)
{
    struct Case {
        const char16_t* stored;
        const char16_t* asked;
        int expected;
    };
    // The asked channel is reduced to plain numbers, the stored one is kept as given: asking for
    // 01:02 finds 1:2, but a flag stored under 01:02 is missed even by the same text.
    const Case cases[] = {
        {u"1:2", u"01:02", 1}, {u"1:2", u"1:2", 1}, {u"01:02", u"01:02", 0},
        {u"3:0", u"3:0", 1},   {u"03:0", u"3:0", 0},
    };
    for (const Case& c : cases) {
        CAuthManager m;
        m.AddUserAuth(u"nvr", c.stored, u"CAMERA_VIEW_LIVE", 1);
        EXPECT_EQ(m.IsFunctionAuth_Channel(u"nvr", c.asked, u"CAMERA_VIEW_LIVE"), c.expected)
            << std::string(c.stored, c.stored + 5);
    }
}

TEST(AuthManagerTest, ResetClearsOneRecorderAndAccountIdsFollowTheRules)
{
    CAuthManager m;
    m.AddUserAuth(u"a", u"OTHERS_SDK", 1);
    m.AddUserAuth(u"a", u"1:0", u"CAMERA_EXPORT", 1);
    m.AddUserAuth(u"b", u"OTHERS_SDK", 1);
    std::u16string a = u"a";
    m.ResetCurrUserAuth(a);
    EXPECT_EQ(m.IsFunctionAuth(u"a", u"OTHERS_SDK"), 0);
    EXPECT_EQ(m.IsFunctionAuth_Channel(u"a", u"1:0", u"CAMERA_EXPORT"), 0);
    EXPECT_EQ(m.IsFunctionAuth(u"b", u"OTHERS_SDK"), 1);

    m.SetCurrentAccount(u"op", u"pw", u"10.0.0.5", u"7");
    m.SetCurrentAccount(u"op2", u"pw2", u"", u"");
    m.SetCurrentAccount(u"op2", u"pw2", u"10.0.0.6", u"");
    EXPECT_EQ(m.GetCurrentAccountUser(), u"op2");
    EXPECT_EQ(m.GetCurrentAccountPassword(), u"pw2");
    EXPECT_EQ(m.GetCurrentAccountId(u"10.0.0.5"), u"7");
    EXPECT_EQ(m.GetCurrentAccountId(u"10.0.0.6"), u"");
}

// The dump answers another program's query: it names the user but never carries the
// password, and values cannot break out of their attributes.
TEST(AuthManagerTest, PermissionStringHasNoPasswordAndEscapesValues)
{
    CAuthManager m;
    EXPECT_EQ(m.GetPermissionString(), u"\r\n");
    m.SetCurrentAccount(u"o'p<x>", u"s3cret&", u"10.0.0.5", u"7");
    m.AddUserAuth(u"10.0.0.5", u"CONFIG_NVR", 1);
    m.AddUserAuth(u"10.0.0.5", u"1:2", u"CAMERA_PTZ_CONTROL", 0);
    // Lines come in the order account, recorder flags, channel flags, and a flag of 0 is listed
    // too, as allow='0'.
    EXPECT_EQ(m.GetPermissionString(),
              u"\r\n"
              u"\t\t<wq:account name='o&apos;p&lt;x&gt;' vantorip='10.0.0.5' userid='7'/>\r\n"
              u"\t\t<wq:system ip='10.0.0.5' function='CONFIG_NVR' allow='1'/>\r\n"
              u"\t\t<wq:channel ip='10.0.0.5' channelid='1:2' function='CAMERA_PTZ_CONTROL' "
              u"allow='0'/>\r\n");
    // The searched text stops before the ampersand, because an escaped password would continue
    // with &amp; and a search for the whole of it would miss the leak.
    EXPECT_EQ(m.GetPermissionString().find(u"s3cret"), std::u16string::npos);
}

TEST(AuthManagerTest, NotificationIsPostedToRegisteredWindows)
{
    int received = 0;
    const UINT msg = CAuthManager::AuthorizationChangedMessage();
    win::MessageWindow w([&](HWND, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == msg && wp == 0 && lp == 0)
            ++received;
        return 0;
    });
    w.Create();
    CAuthManager& m = CAuthManager::GetInstance();
    m.RegWindow(w.GetSafeHwnd());
    m.NotificationAuthUpdated();
    // The notification is posted, not sent, so the window sees it once this thread pumps its
    // queue; the wait ends after 2000 ms at the latest.
    EXPECT_TRUE(win::PumpMessagesUntil([&] { return received == 1; }, 2000));
    // The handle is still registered when its window goes away, so the next notification meets a
    // dead window.
    w.Destroy();
    m.NotificationAuthUpdated(); // dropped, nothing delivered
    win::PumpMessages();
    EXPECT_EQ(received, 1);
    // Registering the same name again yields the same id, which is how another program can
    // recognise the message.
    EXPECT_EQ(RegisterWindowMessageW(u"MSG_AUTHORIZATION_CHANGED"), msg);
}

} // namespace
} // namespace wq
