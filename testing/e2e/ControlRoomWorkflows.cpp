// A control room through the real programs: a tour made from the pattern tool bar, watched as
// it cycles and found again after a restart; a monitor of a second X screen in alarm mode; the
// kiosk lock's frame; the recorder's hardware in the hardware-monitor page; a second
// workstation on the same desktop; the installation's folders under WQD_HOME; and the network
// pattern between two workstations, steered by the site's control keyboard.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"
#include "Pelion/settings/kit/Resource.h"
#include "discovery/tests/PrivateNetwork.h"
#include "testing/support/PollFor.h"
#include "testing/support/TempDir.h"
#include "wqnp/tests/WQNPGroupHost.h"
#include "wqnp/tests/WQNPTransportPacket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// A namespace of its own: the workflows are compiled in unity batches together.
namespace control_room {
namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::KitOptions;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;


using Pattern = Kit::PatternButton;

int Button(Pattern button)
{
    return Kit::patternButtonId(button);
}

std::vector<std::string> Strip(const ProgramWindows& w)
{
    return Kit::tourStrip(w);
}

constexpr const char* kGroup = "239.1.1.1"; //< the network pattern's group of a new installation

class e2eControlRoom : public wq::e2e::KitFixture {
protected:
    ~e2eControlRoom() override { endKits(); }

    void openControlRoom(const std::string& workstations);

    std::optional<wq::testing::TempDir> m_home; //< outlives the kits, whose programs write into it
    std::string m_key;                          //< the site's key file
    Kit* m_a = nullptr;                         //< set once both workstations are signed in
    Kit* m_b = nullptr;
};

TEST_F(e2eControlRoom, ATourMadeFromTheToolBarCyclesOnTimeAndIsFoundAgainAfterARestart)
{
    // Two seconds a pattern: the cells change on time, and the test polls for each change.
    Kit& kit = makeKit(KitOptions{.setupArguments = {"--setting", "tourperiod=2"}});
    WQ_E2E_START_OR_SKIP(kit);
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    ASSERT_TRUE(kit.waitForLiveVideo(kit.cells().front().rect));

    // Only "+" is offered while the tour list is empty; it opens the name dialog.
    ASSERT_TRUE(kit.waitUntil("add offered, tour and the tour list not", [](const ProgramWindows& w) {
        const auto enabled = [&](int id) {
            return w.find([&](const ProbeWindow& c) { return c.visible && c.id == id && c.enabled; }) != nullptr;
        };
        return enabled(Button(Pattern::Add)) && !enabled(Button(Pattern::Tour)) &&
               !enabled(Button(Pattern::TourListMode));
    }));
    ASSERT_TRUE(kit.addPatternToTour("Entrance")) << "the name dialog opens and takes the name";
    ASSERT_TRUE(kit.waitUntil("the strip showing the first pattern", [](const ProgramWindows& w) {
        return Strip(w) == std::vector<std::string>{"Entrance*"};
    }));

    // Back to the layouts: one camera large, added as the second pattern.
    ASSERT_TRUE(kit.clickControl(Button(Pattern::LayoutMode)));
    ASSERT_TRUE(kit.chooseLayout(0, 1));
    ASSERT_TRUE(kit.addPatternToTour("Door"));
    ASSERT_TRUE(kit.waitUntil("the strip showing both, the new one current", [](const ProgramWindows& w) {
        return Strip(w) == std::vector<std::string>{"Entrance", "Door*"};
    }));

    // The tour runs: the cells and the strip follow each other on time.
    ASSERT_TRUE(kit.clickControl(Button(Pattern::Tour)));
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(kit.waitUntil("the tour at the first pattern", [](const ProgramWindows& w) {
            return Strip(w) == std::vector<std::string>{"Entrance*", "Door"};
        }));
        ASSERT_TRUE(kit.waitForCells(4));
        ASSERT_TRUE(kit.waitUntil("the tour at the second pattern", [](const ProgramWindows& w) {
            return Strip(w) == std::vector<std::string>{"Entrance", "Door*"};
        }));
        ASSERT_TRUE(kit.waitForCells(1));
    }
    // While it runs the tour list cannot be edited.
    const ProgramWindows touring = kit.windows();
    EXPECT_FALSE(touring.find([](const ProbeWindow& c) { return c.visible && c.enabled && c.id == Button(Pattern::Delete); }));

    // The tour list was saved as it was made: after a restart it is there, and touring again.
    ASSERT_TRUE(kit.restartProgram());
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitUntil("the tour list found again", [](const ProgramWindows& w) {
        std::vector<std::string> names = Strip(w);
        for (std::string& name : names)
            name.erase(std::remove(name.begin(), name.end(), '*'), name.end());
        return names == std::vector<std::string>{"Entrance", "Door"};
    }));
    ASSERT_TRUE(kit.waitUntil("the restarted tour at the first pattern", [](const ProgramWindows& w) {
        return Strip(w) == std::vector<std::string>{"Entrance*", "Door"};
    }));
    ASSERT_TRUE(kit.waitUntil("the restarted tour at the second pattern", [](const ProgramWindows& w) {
        return Strip(w) == std::vector<std::string>{"Entrance", "Door*"};
    }));
}

TEST_F(e2eControlRoom, AMonitorOfASecondScreenInAlarmModeShowsItsAlarmViewThere)
{
    Kit& kit = makeKit(KitOptions{.setupArguments = {"--monitor", "0=pelion", "--monitor", "1=alarm_mode"},
                       .screens = {"1280x1024x24", "1024x768x24"}});
    WQ_E2E_START_OR_SKIP(kit);
    ASSERT_EQ(kit.desktop().screens().size(), 2u);
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    // The alarm view's window is on the second X screen and fills it; the frame stays on the first.
    std::vector<wq::e2e::XWindow> seen;
    const bool placed = wq::test::PollFor([&] {
        seen = kit.desktop().topLevelWindows();
        return std::any_of(seen.begin(), seen.end(), [](const wq::e2e::XWindow& w) {
            return w.screen == 1 && w.mapped && !w.overrideRedirect && w.geometry.width() >= 1000 && w.geometry.height() >= 700;
        });
    }, wq::e2e::kWaitSeconds);
    std::ostringstream windows;
    for (const wq::e2e::XWindow& w : seen)
        windows << "screen " << w.screen << " " << (w.mapped ? "mapped " : "") << w.geometry.x() << "," << w.geometry.y()
                << " " << w.geometry.width() << "x" << w.geometry.height() << " " << w.title << "\n";
    EXPECT_TRUE(placed) << "the second screen's windows:\n" << windows.str();
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const wq::e2e::XWindow& w) {
        return w.screen == 0 && w.mapped && w.title.find("Orvalis Manager") != std::string::npos;
    })) << windows.str();
    ASSERT_TRUE(kit.waitUntil("the alarm view shown", [](const ProgramWindows& w) {
        return w.shownOfType("CAlarmView") != nullptr;
    }));
    // It shows the alarm lists: the second screen is not black.
    ASSERT_TRUE(wq::test::PollFor([&] {
        const QImage second = kit.desktop().grab(1);
        std::set<QRgb> colours;
        for (int y = 0; y < second.height(); y += 16)
            for (int x = 0; x < second.width(); x += 16)
                colours.insert(second.pixel(x, y));
        return colours.size() > 3;
    }, wq::e2e::kWaitSeconds)) << "the second screen shows the alarm view";
}

TEST_F(e2eControlRoom, TheKioskLockedFrameIsUndecoratedAboveTheOthersAndCoversItsScreen)
{
    Kit& kit = makeKit(KitOptions{.setupArguments = {"--setting", "hide_taskbar=true", "--setting", "disable_alt_tab=true"}});
    WQ_E2E_START_OR_SKIP(kit);
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    std::vector<wq::e2e::XWindow> seen;
    const auto frame = [&]() -> std::optional<wq::e2e::XWindow> {
        for (const wq::e2e::XWindow& w : seen)
            if (w.mapped && w.title.find("Orvalis Manager") != std::string::npos)
                return w;
        return std::nullopt;
    };
    const bool locked = wq::test::PollFor([&] {
        seen = kit.desktop().topLevelWindows();
        const std::optional<wq::e2e::XWindow> f = frame();
        return f && f->undecorated && f->above && f->geometry == kit.desktop().screen();
    }, wq::e2e::kWaitSeconds);
    const std::optional<wq::e2e::XWindow> f = frame();
    ASSERT_TRUE(f) << "the main frame's window";
    EXPECT_TRUE(locked) << "undecorated " << f->undecorated << ", above " << f->above << ", at " << f->geometry.x()
                        << "," << f->geometry.y() << " " << f->geometry.width() << "x" << f->geometry.height();
}

TEST_F(e2eControlRoom, TheRecordersHardwareShowsAsRowsOfTheHardwareMonitorPage)
{
    Kit& kit = makeKit();
    WQ_E2E_START_OR_SKIP(kit);
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    // The program asks the recorder for its hardware once it is signed in.
    ASSERT_TRUE(kit.waitForRequest("broker Control.Vantor.Global.GetHardwareStatus"));
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(kit.waitForConfigurationTree());
    std::optional<ProbeItem> recorder;
    ASSERT_TRUE(kit.waitUntil("the recorder in the configuration tree", [&](const ProgramWindows& w) {
        for (const ProbeWindow* tree : w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
            for (const ProbeItem& item : tree->items)
                if (item.text == "Recorder simulator (" + kit.recorderAddress() + ")")
                    recorder = item;
        return recorder.has_value();
    }));
    kit.doubleClick(recorder->rect);
    ASSERT_TRUE(kit.waitForWindow("CProPageContainerDialog"));
    // The hardware page is one of the dialog's tabs, picked by its title.
    const auto rows = [](const ProgramWindows& w) {
        std::vector<std::string> texts;
        for (const ProbeWindow* tree : w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
            for (const ProbeItem& item : tree->items)
                if (item.text.find("Core 0") != std::string::npos || item.text.find("Disk 1") != std::string::npos ||
                    item.text.find("CPU fan") != std::string::npos)
                    texts.push_back(item.text);
        return texts;
    };
    ASSERT_TRUE(kit.showTab("CProPageContainerDialog", "Hardware Monitor"));
    EXPECT_TRUE(kit.waitUntil("the hardware rows", [&](const ProgramWindows& w) {
        // Sensor rows open below their device: every row is shown once the tree is opened.
        // A sensor's row: its name, then the reading now, the lowest and the highest.
        const std::vector<std::string> found = rows(w);
        return std::any_of(found.begin(), found.end(), [](const std::string& row) {
            return row.rfind("Core 0\t", 0) == 0 && row.find("C\t") != std::string::npos;
        }) && std::any_of(found.begin(), found.end(), [](const std::string& row) {
            return row.rfind("CPU fan\t", 0) == 0 && row.find("RPM") != std::string::npos;
        });
    }));
}

TEST_F(e2eControlRoom, ASecondWorkstationOnTheSameDesktopSignsInWithItsOwnHomeAndSettings)
{
    Kit& first = makeKit();
    WQ_E2E_START_OR_SKIP(first);
    ASSERT_TRUE(first.signIn());
    ASSERT_TRUE(first.waitForCells(4));

    Kit& second = makeKit(KitOptions{.besides = &first});
    ASSERT_TRUE(second.start()) << second.why();
    ASSERT_NE(second.installFolder(), first.installFolder());
    // The first workstation holds the desktop's F6, F7 and F8: the second says so once.
    std::optional<ProbeWindow> box;
    ASSERT_TRUE(second.waitUntil("the hot key message", [&](const ProgramWindows& w) {
        for (const ProbeWindow* top : w.shownTopLevel())
            if (top->type == "MessageBox" && top->text.find("Register Hot Key Failed - F6, F7, F8") != std::string::npos)
                box = *top;
        return box.has_value();
    }));
    ASSERT_TRUE(second.waitForFocusIn("MessageBox"));
    second.key(keys::kReturn);
    ASSERT_TRUE(second.signIn());
    ASSERT_TRUE(second.waitForCells(4));
    ASSERT_TRUE(second.waitForLiveVideo(second.cells().front().rect)) << "the second workstation's cells are live";
    EXPECT_TRUE(std::filesystem::exists(second.installFolder() / "config" / "vms.db"));
}

TEST_F(e2eControlRoom, WithWqdHomeSetTheLogConfigurationAndTheLogLieUnderIt)
{
    const wq::testing::TempDir& home = m_home.emplace("wqd-home");
    Kit& kit = makeKit(KitOptions{.programEnvironment = {{"WQD_HOME", home.path()}}});
    WQ_E2E_START_OR_SKIP(kit);
    const std::filesystem::path edition = std::filesystem::path(home.path()) / "Marden";
    EXPECT_TRUE(std::filesystem::exists(edition / "config" / "xcfg_logger_pelion.xml"))
        << "pelion-setup writes the log configuration where the program reads it";
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    const std::filesystem::path log = edition / "log" / "pelion_debug.log";
    EXPECT_TRUE(wq::test::PollFor([&] { return std::filesystem::exists(log) && std::filesystem::file_size(log) > 0; },
                                  wq::e2e::kWaitSeconds))
        << "the program's log in " << log;
    // The settings stay in the program's own configuration folder.
    EXPECT_TRUE(std::filesystem::exists(kit.installFolder() / "config" / "vms.db"));
}

/** Two workstations on one desktop of two screens in a network of the test's own, joined to the
 *  network pattern: A on monitor 1, B on monitor 2 (B's pattern is monitor 2 of this computer),
 *  each signed in, its frame on its own monitor. `workstations` is the site's list. */
void e2eControlRoom::openControlRoom(const std::string& workstations)
{
    std::string why;
    if (!wq::testing::EnterPrivateNetwork(why))
        GTEST_SKIP() << "the network pattern needs a private network namespace: " << why;
    const wq::testing::TempDir& keys = m_home.emplace("wqnp-key");
    m_key = keys.path() + "/site.key";
    {
        std::ofstream(m_key) << "site-key-of-the-control-room\n";
        std::filesystem::permissions(m_key, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace);
    }
    const std::vector<std::string> site = {"--wqnp-key-file", m_key, "--wqnp-workstations", workstations,
                                           "--wqnp-interface", "127.0.0.1"};
    const auto with = [&site](std::vector<std::string> own) {
        own.insert(own.end(), site.begin(), site.end());
        return own;
    };
    Kit& a = makeKit(KitOptions{.setupArguments = with({"--wqnp-address", "127.0.0.2", "--monitor", "0=pelion", "--monitor", "1=none"}),
                                .screens = {"1280x1024x24", "1280x1024x24"}});
    WQ_E2E_START_OR_SKIP(a);
    ASSERT_TRUE(a.signIn());
    ASSERT_TRUE(a.waitForCells(4));
    Kit& b = makeKit(KitOptions{.setupArguments = with({"--wqnp-address", "127.0.0.3", "--monitor", "0=none", "--monitor", "1=pelion"}),
                                .besides = &a});
    ASSERT_TRUE(b.start()) << b.why();
    ASSERT_TRUE(b.waitUntil("the hot key message", [](const ProgramWindows& w) {
        for (const ProbeWindow* top : w.shownTopLevel())
            if (top->type == "MessageBox")
                return true;
        return false;
    }));
    ASSERT_TRUE(b.waitForFocusIn("MessageBox"));
    b.key(keys::kReturn);
    ASSERT_TRUE(b.signIn());
    ASSERT_TRUE(b.waitForCells(4));
    // Each workstation's frame is on its own monitor.
    EXPECT_TRUE(wq::test::PollFor([&] {
        const std::vector<wq::e2e::XWindow> seen = a.desktop().topLevelWindows();
        const auto frameOn = [&](int screen) {
            return std::count_if(seen.begin(), seen.end(), [screen](const wq::e2e::XWindow& w) {
                return w.screen == screen && w.mapped && w.title.find("Orvalis Manager") != std::string::npos;
            }) == 1;
        };
        return frameOn(0) && frameOn(1);
    }, wq::e2e::kWaitSeconds));
    m_a = &a;
    m_b = &b;
}

TEST_F(e2eControlRoom, AKeyboardCommandFromOneWorkstationChangesThePatternOnTheOthersMonitor)
{
    openControlRoom("127.0.0.2,127.0.0.3");
    if (m_b == nullptr)
        return;
    Kit &a = *m_a, &b = *m_b;
    // A's keyboard asks for one camera large on monitor 2 of this computer: B's pattern takes it,
    // A's stays. Sent again until it shows: the group takes a moment to hear a new sender.
    bool changed = false;
    for (int attempt = 0; attempt < 15 && !changed; ++attempt) {
        const std::filesystem::path log = b.folder() / "keyboard.log";
        EXPECT_EQ(wq::e2e::RunToEnd({WQ_E2E_KEYBOARD, "--key-file", m_key, "--from", "127.0.0.2", "--workstations",
                                     "127.0.0.2,127.0.0.3", "--interface", "127.0.0.1", "--group", kGroup, "--to",
                                     "127.0.0.1", "--monitor", "2", "--command", "<wq:layout id='1'/>"},
                                    {}, log.string(), b.folder().string(), 30),
                  0);
        changed = wq::test::PollFor([&] { return b.cells().size() == 1; }, 3);
    }
    EXPECT_TRUE(changed) << "B's pattern shows one cell";
    EXPECT_EQ(a.cells().size(), 4u) << "A's own monitor is not the one addressed";
}

TEST_F(e2eControlRoom, PacketsForgedIntoTheKeyboardsSessionLeaveBothWorkstationsHearingIt)
{
    // The site's keyboard (a workstation of its own, 127.0.0.4) steers both monitors; a host of
    // the group without the key reads the keyboard's session off the group and writes into it.
    openControlRoom("127.0.0.2,127.0.0.3,127.0.0.4");
    if (m_b == nullptr)
        return;
    Kit &a = *m_a, &b = *m_b;
    wq::testing::GroupHost forger(kGroup);
    ASSERT_TRUE(forger.listening());
    in_addr groupAddress{};
    ASSERT_EQ(inet_pton(AF_INET, kGroup, &groupAddress), 1);
    const uint32_t group = ntohl(groupAddress.s_addr);
    constexpr uint32_t kKeyboard = 0x7F000004;
    constexpr uint32_t kHalf = 0x7fffffff;
    using wq::testing::DataPacket;
    using Seen = wq::testing::GroupHost::SessionSeen;
    const std::vector<uint8_t> junk(wq::kWQNPDatagramSize, 'f');
    const std::pair<const char*, std::function<std::vector<uint8_t>(const Seen&)>> forgeries[] = {
        {"data at the next sequence", [&](const Seen& s) { return DataPacket(0x04, s.session, s.sequence + 1, s.trail, junk); }},
        {"data 20 ahead", [&](const Seen& s) { return DataPacket(0x04, s.session, s.sequence + 21, s.trail, junk); }},
        {"data 1,000 ahead", [&](const Seen& s) { return DataPacket(0x04, s.session, s.sequence + 1001, s.trail, junk); }},
        {"a trailing edge 10,000 ahead",
         [&](const Seen& s) { return DataPacket(0x04, s.session, s.sequence + 10001, s.sequence + 10001, junk); }},
        {"a trailing edge half the sequence space ahead",
         [&](const Seen& s) { return DataPacket(0x04, s.session, s.sequence + 1 + kHalf, s.sequence + 1 + kHalf, junk); }},
        {"a path message leading half the space ahead",
         [&](const Seen& s) {
             return wq::testing::PathPacket(s.session, s.spmSequence.value_or(0) + 1, s.trail, s.sequence + kHalf,
                                            0x7F000001);
         }},
        {"a repair confirmation half the space ahead",
         [&](const Seen& s) {
             return wq::testing::RepairRequestPacket(0x0a, s.session, s.sequence + kHalf, 0x7F000001, group);
         }},
    };
    for (const auto& [name, forge] : forgeries) {
        // A keyboard of its own for each forgery: its session new to both workstations.
        wq::e2e::ChildProcess keyboard;
        ASSERT_TRUE(keyboard.start({WQ_E2E_KEYBOARD, "--key-file", m_key, "--from", "127.0.0.4", "--workstations",
                                    "127.0.0.2,127.0.0.3,127.0.0.4", "--interface", "127.0.0.1", "--group", kGroup,
                                    "--to", "127.0.0.1", "--input", "lines"},
                                   {}, (b.folder() / "keyboard.log").string(), b.folder().string(), true));
        // Monitor 1 (A) and 2 (B) each to `layout` (1: one cell, 2: four): sent again until both
        // show it when `retry` (the group takes a moment to hear a new sender), else once.
        const auto steer = [&](int layout, bool retry) {
            const size_t cells = layout == 1 ? 1 : 4;
            for (int attempt = 0; attempt < (retry ? 15 : 1); ++attempt) {
                for (const char* monitor : {"1", "2"})
                    EXPECT_TRUE(keyboard.writeLine(std::string(monitor) + " <wq:layout id='" + std::to_string(layout) + "'/>"));
                if (wq::test::PollFor([&] { return a.cells().size() == cells && b.cells().size() == cells; },
                                      retry ? 3 : wq::e2e::kWaitSeconds))
                    return true;
            }
            return false;
        };
        // Two commands taken: the second reaches the workstations' transports, which carry the
        // keyboard's session from the first on.
        ASSERT_TRUE(steer(1, true)) << name;
        ASSERT_TRUE(steer(2, true)) << name;
        ASSERT_TRUE(wq::test::PollFor([&] { return forger.learn(kKeyboard) && forger.seen()->spmSequence; }, wq::e2e::kWaitSeconds))
            << "the keyboard's session on the group";
        ASSERT_TRUE(forger.send(forge(*forger.seen()))) << name;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(steer(1, false)) << "both workstations took the keyboard's command after " << name;
        std::printf("e2e: after %s the keyboard's command took %lld ms\n", name,
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - start)
                                               .count()));
        EXPECT_TRUE(steer(2, false)) << "and the one after";
        ASSERT_TRUE(a.program().running()) << "A ended after " << name;
        ASSERT_TRUE(b.program().running()) << "B ended after " << name;
        keyboard.closeInput();
        EXPECT_TRUE(wq::test::PollFor([&] { return !keyboard.running(); }, 20)) << name;
        EXPECT_EQ(keyboard.status(), 0) << "the keyboard lived through " << name;
    }
}

} // namespace
} // namespace control_room
