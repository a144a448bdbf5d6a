#include "Pelion/pattern/network/CWQNPBridge.h"
#include "Pelion/pattern/network/IRemotePatternTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/MessagePump.h"
#include "platform/win/WinMessages.h"
#include "wqnp/wqnp_client.h"
#include "xutil/wq_namespace.h"
#include "xutil/xml_routine.h"

// Qt last: its keyword macros would break the signal library's headers.
#include "platform/win/tests/QtTestApp.h"

namespace {

using namespace wq;

/** Records every call as one line of text. */
class FakePatternWindow : public IRemotePatternTarget {
public:
    void ShowHint(const std::u16string& s) override { Log("hint " + Text(s)); }
    void SelectTourPattern(int32_t id) override { Log("pattern " + std::to_string(id)); }
    void SelectLayout(int32_t id) override { Log("layout " + std::to_string(id)); }
    void ToggleTour() override { Log("tour"); }
    void ToggleMaximizeFocused() override { Log("1x1"); }
    void MoveFocusByDirection(const std::u16string& d) override { Log("move " + Text(d)); }
    void SetQualityByLetter(const std::u16string& l) override { Log("quality " + Text(l)); }
    void SetFocusSet(bool on, int32_t block) override { Log(std::string(on ? "focus-set " : "focus-lost ") + std::to_string(block)); }
    int32_t BlockCount() const override { return blocks; }
    void FocusBlock(int32_t block) override { Log("focus " + std::to_string(block)); }
    int32_t Quality() const override { return quality; }
    void OpenStream(const std::u16string& a, int32_t port, ChannelId c, bool full) override
    {
        Log("open " + Text(a) + ":" + std::to_string(port) + " " + std::to_string(c.number) + ":" + std::to_string(c.sub)
            + (full ? " full" : " sub"));
    }
    void SwitchToLive() override { Log("live"); }
    void SetSpeed(bool forward, double factor) override { Log(std::string("speed ") + (forward ? "F " : "B ") + std::to_string(factor)); }
    bool IsForward() const override { return true; }
    double Speed() const override { return speed; }
    void Step(bool forward) override { Log(std::string("step ") + (forward ? "F" : "B")); }
    void Pause() override { Log("pause"); }
    void SeekTo(double t) override { Log("seek " + std::to_string(t)); }
    void ManualRecord(int32_t s) override { Log("record " + std::to_string(s)); }
    void Snapshot() override { Log("snapshot"); }
    void GotoPreset(int32_t id) override { Log("goto " + std::to_string(id)); }
    void SavePreset(int32_t id, const std::u16string& n) override { Log("save " + std::to_string(id) + Text(n)); }
    void MovePtz(int32_t p, int32_t t, int32_t z) override
    {
        Log("ptz " + std::to_string(p) + "," + std::to_string(t) + "," + std::to_string(z));
    }
    bool IsAllowed(Right) const override { return allowed; }
    bool IsKnownRecorder(const std::u16string& a, int32_t) const override { return a == u"192.168.0.9"; }

    static std::string Text(const std::u16string& s) { return std::string(s.begin(), s.end()); }
    void Log(const std::string& line) { calls.push_back(line); }

    std::vector<std::string> calls;
    int32_t blocks = 4;
    int32_t quality = 0;
    double speed = 1;
    bool allowed = true;
};

class BridgeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeXmlLibrary(); }

    static std::string Body(const std::string& control, const std::string& attrs, const std::string& commands)
    {
        return std::string("<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='") + kMessageNamespaceUri
               + "'><wq:" + control + " " + attrs + ">" + commands + "</wq:" + control + "></wq:msgbody>";
    }

    void Pattern(const std::string& attrs, const std::string& commands)
    {
        m_bridge.OnReceivePatternCommand(
            std::make_shared<PatternControlMessage>(Body("pattern_control", attrs, commands)));
    }
    void Viewer(const std::string& attrs, const std::string& commands)
    {
        m_bridge.OnReceiveViewerCommand(std::make_shared<ViewerControlMessage>(Body("viewer_control", attrs, commands)));
    }
    /** Lets every message posted so far arrive (and those their handling posts in turn); the
     *  calls seen. A sentinel posted behind them on this thread marks the end: the thread's
     *  posted messages arrive in the order posted. */
    std::vector<std::string> Run()
    {
        for (int round = 0; round < 2; ++round) {
            bool arrived = false;
            win::MessageWindow sentinel([&](HWND, UINT, WPARAM, LPARAM) {
                arrived = true;
                return LRESULT(0);
            });
            sentinel.Create();
            PostMessageW(sentinel.GetSafeHwnd(), WM_USER, 0, 0);
            EXPECT_TRUE(win::PumpMessagesUntil([&] { return arrived; }, 10000));
        }
        auto calls = m_window.calls;
        m_window.calls.clear();
        return calls;
    }

    FakePatternWindow m_window;
    CWQNPBridge m_bridge{&m_window, nullptr,
                         CWQNPBridge::Addresses{[](const std::string& ip) { return ip == "10.0.0.5"; },
                                                [] { return std::string("10.0.0.5"); }}};
};

using Calls = std::vector<std::string>;

TEST_F(BridgeTest, PatternCommandsRunOnlyForThisWorkstationAndMonitorExceptHints)
{
    Pattern("ip='10.0.0.5' monitor='1'",
            "<wq:layout id='3'/><wq:pattern id='0'/><wq:tour/><wq:_1x1/><wq:move direction='left'/><wq:speed speed='M'/>");
    EXPECT_EQ(Run(), (Calls{"layout 3", "pattern 0", "tour", "1x1", "move left", "quality M"}));
    Pattern("ip='10.9.9.9' monitor='1'", "<wq:hint subject='camera'/><wq:tour/>");
    EXPECT_EQ(Run(), (Calls{"hint camera"}));
    Pattern("ip='10.0.0.5' monitor='2'", "<wq:tour/>");
    EXPECT_EQ(Run(), (Calls{"focus-lost 0"}));
}

TEST_F(BridgeTest, ViewerCommandsFocusTheirBlockAndActThere)
{
    Viewer("ip='10.0.0.5' monitor='1' viewer='2'",
           "<wq:live/><wq:playback direction='forward'/><wq:step direction='back'/><wq:pause/>"
           "<wq:seek timestamp='12.5'/><wq:goto_preset id='17'/><wq:ptz pan='-5' tilt='0' zoom='0'/><wq:ptz/>");
    EXPECT_EQ(Run(), (Calls{"focus 2", "live", "focus 2", "speed F -1.000000", "focus 2", "step B", "focus 2", "pause",
                              "focus 2", "seek 12.500000", "focus 2", "focus 2", "ptz -5,0,0", "focus 2", "ptz 0,0,0"}));
    Viewer("ip='10.0.0.5' monitor='1' viewer='9'", "<wq:live/>"); // no such block
    Viewer("ip='10.0.0.6' monitor='1' viewer='1'", "<wq:live/>"); // another workstation
    EXPECT_EQ(Run(), Calls{});
    Viewer("ip='10.0.0.5' monitor='2' viewer='1'", "<wq:live/>"); // another monitor of ours
    EXPECT_EQ(Run(), (Calls{"focus-lost 0"}));
}

TEST_F(BridgeTest, SpeedTextsAndCycling)
{
    EXPECT_EQ(CWQNPBridge::SpeedAfter("X025", 4), 0.25);
    EXPECT_EQ(CWQNPBridge::SpeedAfter("X3", 4), 8);
    EXPECT_EQ(CWQNPBridge::SpeedAfter("X3", 32), 0.25);
    EXPECT_EQ(CWQNPBridge::SpeedAfter("X3", 3), 2);
    m_window.speed = 4;
    Viewer("ip='10.0.0.5' monitor='1' viewer='1'", "<wq:speed speed='X3'/>");
    EXPECT_EQ(Run(), (Calls{"focus 1", "speed F 8.000000"}));
}

TEST_F(BridgeTest, ConnectGoesOnlyToKnownRecordersAndRightsAreChecked)
{
    m_window.quality = 2;
    Viewer("ip='10.0.0.5' monitor='1' viewer='3'",
           "<wq:connect ip='192.168.0.9' port='60002'/>"                 // no channel
           "<wq:connect ip='203.0.113.7' port='60002' channel='1:0'/>"  // not in the unit list
           "<wq:connect ip='192.168.0.9' port='60002' channel='3:0' cam_id='12'/>");
    EXPECT_EQ(Run(), (Calls{"focus 3", "open 192.168.0.9:60002 3:0 sub"}));
    m_window.allowed = false;
    Viewer("ip='10.0.0.5' monitor='1' viewer='1'",
           "<wq:ptz pan='1' tilt='0' zoom='0'/><wq:snapshot/><wq:manual_record duration='30'/><wq:set_preset id='2'/>");
    EXPECT_EQ(Run(), (Calls{"focus 1", "focus 1", "focus 1", "focus 1"}));
    m_window.allowed = true;
    Viewer("ip='10.0.0.5' monitor='1' viewer='1'", "<wq:snapshot/><wq:set_preset id='2'/>");
    EXPECT_EQ(Run(), (Calls{"focus 1", "snapshot", "focus 1", "save 2?"}));
}

TEST_F(BridgeTest, FocusComesBackOrFallsBackLocally)
{
    Viewer("ip='10.0.0.5' monitor='1' viewer='3'", "<wq:focus/>");
    Viewer("ip='10.0.0.5' monitor='1' viewer='8'", "<wq:focus/>");
    EXPECT_EQ(Run(), (Calls{"focus-set 3", "focus-set 0"}));
    // Without a client nothing can be sent: the block is focused here at once.
    m_bridge.OfferFocus(2);
    EXPECT_EQ(m_window.calls, (Calls{"focus-set 2"}));
    m_window.calls.clear();
    m_bridge.SetActive(false);
    Viewer("ip='10.0.0.5' monitor='1' viewer='1'", "<wq:live/>");
    EXPECT_EQ(Run(), Calls{});
}

TEST_F(BridgeTest, AnOfferedFocusThatDoesNotComeBackIsTakenLocally)
{
    WQNPSettings settings;
    settings.key = {1, 2, 3, 4, 5, 6, 7, 8};
    settings.workstations = {0x0A000005};
    settings.localAddress = 0x0A000005;
    settings.interfaceText = "127.0.0.1";
    auto client = std::make_shared<WQNPClient>(settings);
    FakePatternWindow window;
    CWQNPBridge bridge(&window, client,
                       CWQNPBridge::Addresses{[](const std::string&) { return true; }, [] { return std::string("10.0.0.5"); }});
    bridge.SetFocusFallbackMs(10);
    // Not connected: the send fails, so the focus is local at once and a reconnect is planned.
    bridge.OfferFocus(4);
    EXPECT_EQ(window.calls, (Calls{"focus-set 4"}));
    bridge.Stop();
}

} // namespace
