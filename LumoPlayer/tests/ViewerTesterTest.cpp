// The scripted viewer tester against a viewer without a pipeline (a fake operator that records
// what it is asked): the order of the runs and steps, the modes it skips, and a stop that ends a
// long wait at once.

#include "sdrv/viewer/testing/FakeViewerOperator.h"

#include "LumoPlayer/ViewerTester.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/player/CKestrelPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "testing/support/TempDir.h"
#include "Pelion/pattern/tests/PatternTestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace {

using pattern_test::PumpUntil;

// Plays XML scripts through the tester on a real panel whose viewer talks to a fake operator, then
// compares the calls the fake recorded. Script writes the XML to a file and returns its path;
// RunToEnd starts a tester on it and pumps messages until it ends, since the steps are handed to
// this thread and need it to keep serving them. The script is read from disk, so it has to be
// written before the tester starts.
class ViewerTesterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CViewerWnd::SetOperatorFactory([this] { return wq::test::FakeViewerOperator::settled(fake); });
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
        panel = std::make_unique<CKestrelPanel>();
        ASSERT_TRUE(panel->CreatePanel(CRect(0, 0, 640, 480), &host, 1));
        panel->Viewer()->EnableOpenFileItem(true);
    }
    // The tester goes first because it was given the panel's viewer, then the panel, then the
    // window that hosts it. The factory is emptied last, as its lambda points to this fixture.
    void TearDown() override
    {
        tester.reset();
        panel.reset();
        host.DestroyWindow();
        CViewerWnd::SetOperatorFactory({});
    }
    // Each call overwrites the same script.xml. The unnamed stream is closed at the end of its
    // statement, so the file is complete before its path is handed out.
    CString Script(const std::string& body)
    {
        const std::string path = folder.path() + "/script.xml";
        std::ofstream(path) << "<?xml version='1.0'?>\n" << body;
        return CString(wq::pattern::FromUtf8(path).c_str());
    }
    /** Runs the script to its end, serving the steps it hands to this thread. */
    std::vector<std::string> RunToEnd(const std::string& body)
    {
        tester = std::make_shared<wq::ViewerTester>(panel->Viewer(), Script(body));
        // Drops the calls made while the panel was set up; done before Start, so that no call of
        // the script is lost.
        fake->clearCalls();
        EXPECT_TRUE(tester->Start());
        EXPECT_TRUE(PumpUntil([&] { return !tester->IsRunning(); }, std::chrono::seconds(30)));
        // What the steps ask of the viewer's pipeline.
        std::vector<std::string> calls;
        // Keeps the calls that begin with one of the listed names. No name is the beginning of
        // another, so a call is added at most once.
        for (const std::string& call : fake->calls())
            for (const char* step : {"openFile", "openStream", "changePlayback", "step", "seek", "pause",
                                     "switchToLive", "manualRecord"})
                if (call.rfind(step, 0) == 0)
                    calls.push_back(call);
        return calls;
    }

    wq::testing::TempDir folder;
    std::shared_ptr<wq::test::FakeViewerOperator> fake = std::make_shared<wq::test::FakeViewerOperator>();
    CWnd host;
    std::unique_ptr<CKestrelPanel> panel;
    std::shared_ptr<wq::ViewerTester> tester;
};

TEST_F(ViewerTesterTest, RunsAndStepsInOrderForEveryLoop)
{
    // The runs marked "Playlive" and "playback" add no calls, and neither does the Unknown step.
    // In the last run channel 12:3 is opened as 12:0, and its userid and pwd do not show up in the
    // call.
    const std::vector<std::string> calls = RunToEnd(R"(<wq:test xmlns:wq="urn:test" loopnum="2">
  <wq:run do="playfile" ava="/v/a.ava" pmf="/v/a.pmf" duration="1">
    <wq:ChangeSpeed speed="2" duration="0"/>
    <wq:StepBackward click="3" diff="1" duration="0"/>
    <!-- a comment --><wq:Unknown/>
    <wq:Goto timestamp="1300000001.5" duration="0"/>
  </wq:run>
  <wq:run do="Playlive" server="127.0.0.1" port="4000" channel="1:0"><wq:Pause/></wq:run>
  <wq:run do="playback"><wq:Pause/></wq:run>
  <wq:run do="playlive" server="127.0.0.1" port="4000" channel="12:3" userid="x" pwd="y" duration="0">
    <wq:PlayBackward speed="0.5" duration="0"/><wq:ChangeSpeed speed="4"/><wq:Pause/><wq:ToLive/>
  </wq:run>
</wq:test>)");
    // The viewer plays a live stream at speed 1; the direction stays as the last play step left
    // it, into the next loop.
    const std::vector<std::string> loop = {"openFile(/v/a.ava,/v/a.pmf)", "changePlayback(1,1,0)", "step(0)",
                                           "step(0)", "step(0)", "seek(1,1,1300000001.5,-1,0)",
                                           "openStream(2,2,127.0.0.1,4000,50000,59999,,,12:0,1)",
                                           "changePlayback(0,1,0)", "changePlayback(0,1,0)", "pause()",
                                           "switchToLive(0)"};
    std::vector<std::string> expected = loop;
    expected.insert(expected.end(), loop.begin(), loop.end());
    // One loop makes 11 calls, so index 12 is call 1 of the second loop and index 16 is its call
    // 5, the seek. Both now begin with 0, because PlayBackward in the first loop left the
    // direction backward.
    expected[12] = "changePlayback(0,1,0)";
    expected[16] = "seek(0,1,1300000001.5,-1,0)"; // the viewer seeks the way it plays
    EXPECT_EQ(calls, expected);
}

// A missing loopnum, a test without runs and XML that is cut off all start normally and end by
// themselves without a call. For a file that does not exist, only the end is checked.
TEST_F(ViewerTesterTest, ScriptsThatRunNothing)
{
    for (const char* body : {"<wq:test xmlns:wq='urn:test'><wq:run do='playfile' ava='a.ava'/></wq:test>", // no loopnum
                             "<wq:test xmlns:wq='urn:test' loopnum='3'/>", "<wq:test loopnum='3'"})
        EXPECT_TRUE(RunToEnd(body).empty()) << body;
    tester = std::make_shared<wq::ViewerTester>(panel->Viewer(), CString(u"/nonexistent/script.xml"));
    tester->Start();
    EXPECT_TRUE(PumpUntil([&] { return !tester->IsRunning(); }));
}

TEST_F(ViewerTesterTest, AStopEndsALongWaitAtOnce)
{
    tester = std::make_shared<wq::ViewerTester>(
        panel->Viewer(), Script("<wq:test xmlns:wq='urn:test' loopnum='1000000'><wq:run do='playfile' ava='a.ava' "
                                "duration='600000'/></wq:test>"));
    ASSERT_TRUE(tester->Start());
    // Waits until the run has begun, so that the stop falls into its long duration and not before
    // the first step.
    ASSERT_TRUE(PumpUntil([&] { return fake->called("openFile"); }));
    const auto before = std::chrono::steady_clock::now();
    tester->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(20));
    // Checked without pumping messages in between: once Stop has returned, the tester is no longer
    // running.
    EXPECT_FALSE(tester->IsRunning());
    EXPECT_FALSE(tester->Start()); // once only
}

} // namespace
