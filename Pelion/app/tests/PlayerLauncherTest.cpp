// The stand-alone player: its command lines, the account handed over its mailslot (never on the
// command line), later requests over that slot (refused at once by a slot nobody reads), and a
// program that cannot be started.

#include "Pelion/app/frame/PlayerLauncher.h"
#include "Pelion/app/tests/ReceiverLogs.h"
#include "platform/ipc/Mailslot.h"
#include "platform/ipc/Process.h"
#include "testing/support/ScopedEnv.h"
#include "testing/support/TempDir.h"
#include "xutil/wq_unicode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

using pelion::PlayerLauncher;
using pelion::PlayerTarget;

const pelion::PlayerSettings kSettings{u"full", u"Y"};
const PlayerTarget kTarget{u"10.0.0.5", 60001, 3, 1};

TEST(PlayerLauncherTest, CommandLinesNameWhatToPlayInTheirOrder)
{
    EXPECT_EQ(wq::Utf16ToUtf8(pelion::PlayerClipCommandLine(u"op", u"slot7", kTarget, 1700000000.5, kSettings)),
              " username:op mailslot:slot7 topmost streaming \t\t\t\t\t\t   ip:10.0.0.5 port:60001 channel:3:1 "
              "seek:1700000000.500000 forward speed:1.000000 duration:-1.000000 \t\t\t\t\t\t   viewmode:full "
              "default_ptz_mode:Y");
    EXPECT_EQ(wq::Utf16ToUtf8(pelion::PlayerLiveCommandLine(u"op", u"slot7", kTarget, kSettings)),
              " username:op mailslot:slot7 \t\t\t\t\t\t   topmost streaming ip:10.0.0.5 port:60001 channel:3:1 "
              "\t\t\t\t\t\t   viewmode:full default_ptz_mode:Y");
}

TEST(PlayerLauncherTest, AValueWithBlanksOrQuotesStaysOneArgumentWithItsText)
{
    // A user name cannot add tokens of its own to the player's command line.
    for (const std::u16string user : {u"a b mailslot:evil", u"say \"hi\" now", u"tab\there\\", u"back\\\" x", u""}) {
        const PlayerTarget target{u"host", 1, 1, 0};
        const auto arguments =
            wq::ipc::SplitCommandLine(wq::Utf16ToUtf8(pelion::PlayerLiveCommandLine(user, u"s", target, kSettings)));
        ASSERT_GE(arguments.size(), 2u) << wq::Utf16ToUtf8(user);
        EXPECT_EQ(arguments[0], "username:" + wq::Utf16ToUtf8(user));
        EXPECT_EQ(arguments[1], "mailslot:s");
    }
}

TEST(PlayerLauncherTest, AProgramThatCannotStartFailsAndKeepsNoAccount)
{
    PlayerLauncher launcher("/nonexistent/LumoPlayer");
    EXPECT_EQ(launcher.PlayLive(u"op", u"pw", kTarget, kSettings), PlayerLauncher::Result::Failed);
    EXPECT_FALSE(launcher.HasPendingAccount());
    EXPECT_FALSE(launcher.IsRunning());
}

TEST(PlayerLauncherTest, ARequestWhileThePlayerStartsFollowsItsAccountAndOneItsSlotRefusesFails)
{
    // A player that runs but makes no slot of its own: the test makes it, late, in its place.
    wq::testing::TempDir runtime;
    wq::testing::ScopedEnv env("XDG_RUNTIME_DIR", runtime.path());
    const std::string program = runtime.path() + "/player-without-slot";
    {
        std::ofstream script(program);
        script << "#!/bin/sh\nexec sleep 60\n";
    }
    ASSERT_EQ(::chmod(program.c_str(), 0700), 0);
    for (const bool slotFirst : {false, true}) {
        SCOPED_TRACE(slotFirst ? "the slot is made before the request" : "the slot is made after the request");
        PlayerLauncher launcher(program);
        ASSERT_EQ(launcher.PlayLive(u"op", u"pw", kTarget, kSettings), PlayerLauncher::Result::Started);
        const uint32_t player = launcher.ProcessId();
        {
            wq::ipc::Mailslot slot;
            const auto makeSlot = [&] { return slot.Create(wq::Utf16ToUtf8(launcher.Mailslot()), 0, 5000); };
            if (slotFirst) {
                ASSERT_EQ(makeSlot(), 0u);
            }
            // Still starting: the request waits with the account, or goes right after it,
            // instead of being lost or coming before it.
            EXPECT_EQ(launcher.PlayClip(u"op", u"pw", kTarget, 1700000000.0, kSettings),
                      slotFirst ? PlayerLauncher::Result::Sent : PlayerLauncher::Result::Started);
            EXPECT_EQ(launcher.ProcessId(), player) << "no second player";
            if (!slotFirst) {
                ASSERT_EQ(makeSlot(), 0u);
                ASSERT_TRUE(launcher.DeliverAccount());
            }
            EXPECT_FALSE(launcher.HasPendingAccount());
            std::vector<std::string> messages;
            for (int i = 0; i < 2; ++i) {
                char buffer[16384];
                DWORD read = 0;
                ASSERT_EQ(slot.Read(buffer, sizeof buffer, read), 0u);
                messages.emplace_back(buffer, read);
            }
            EXPECT_NE(messages[0].find("set_account"), std::string::npos) << "the account first: " << messages[0];
            EXPECT_NE(messages[1].find("play_clip"), std::string::npos) << messages[1];

            // The player stops reading its slot: once the queue is full, each request is refused
            // at once, not after a wait on the user-interface thread, and reported failed.
            const std::string name = wq::Utf16ToUtf8(launcher.Mailslot());
            for (int queued = 0; wq::ipc::WriteMailslot(name, "x", 2, wq::ipc::ObjectKind::kMailslot, 0) == 0;)
                ASSERT_LT(++queued, 100000);
            const auto begin = std::chrono::steady_clock::now();
            for (int i = 0; i < 20; ++i)
                EXPECT_EQ(launcher.PlayLive(u"op", u"pw", kTarget, kSettings), PlayerLauncher::Result::Failed);
            EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10))
                << "each refused request waited for room";
        }
        // The player no longer reads a slot: what is asked of it is reported failed.
        EXPECT_EQ(launcher.PlayLive(u"op", u"pw", kTarget, kSettings), PlayerLauncher::Result::Failed);
        EXPECT_EQ(launcher.ProcessId(), player);
        launcher.Stop();
        EXPECT_FALSE(launcher.IsRunning());
    }
}

TEST(PlayerLauncherTest, TheAccountFollowsOverTheSlotAndASecondRequestStartsNoProcess)
{
    wq::testing::TempDir runtime;
    wq::testing::TempDir record;
    wq::testing::ScopedEnv env("XDG_RUNTIME_DIR", runtime.path());
    wq::testing::ScopedEnv out("WQ_VIDEOWALL_RECORD", record.path());
    PlayerLauncher launcher(WQ_VIDEOWALL_RECEIVER);
    ASSERT_EQ(launcher.PlayLive(u"op", u"pass word", kTarget, kSettings), PlayerLauncher::Result::Started);
    const uint32_t player = launcher.ProcessId();
    // The account waits until the player's slot takes it.
    ASSERT_TRUE(pelion::test::WaitFor([&] { return launcher.DeliverAccount(); }));
    EXPECT_FALSE(launcher.HasPendingAccount());

    EXPECT_EQ(launcher.PlayClip(u"op", u"pass word", kTarget, 1700000000.0, kSettings), PlayerLauncher::Result::Sent);
    EXPECT_EQ(launcher.ProcessId(), player);
    std::string log;
    ASSERT_TRUE(pelion::test::WaitFor([&] {
        const auto logs = pelion::test::ReceiverLogs(record.path());
        log = logs.empty() ? std::string() : logs[0];
        return log.find("play_clip") != std::string::npos;
    })) << log;
    const std::string commandLine = log.substr(0, log.find('\n'));
    EXPECT_NE(commandLine.find("username:op"), std::string::npos) << commandLine;
    EXPECT_EQ(commandLine.find("pass"), std::string::npos) << "no password on the command line: " << commandLine;
    EXPECT_NE(log.find("pass word"), std::string::npos) << "the account over the slot: " << log;

    launcher.Stop();
    EXPECT_FALSE(launcher.IsRunning());
}

} // namespace
