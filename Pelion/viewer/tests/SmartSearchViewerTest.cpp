// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/viewer/testing/FakeViewerOperator.h"

#include "Pelion/viewer/model/ViewerInfo.h"
#include "Pelion/viewer/tests/ViewerTestSupport.h"
#include "Pelion/viewer/window/CViewerWndSmartSearch.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/mfc/Menu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

using viewer_test::Pump;

namespace {

class SmartSearchViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        info.SetViewerId(1);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(wnd.CreateViewer(CRect(0, 0, 320, 240), &parent, 1));
        wnd.SetAnalysisStartDelay(10);
        wnd.signal_searchEnded.connect([this](bool completed) { Note(completed ? "ended" : "stopped"); });
        wnd.signal_missingObject.connect(
            [this](double, const wq::EventSerializer::ivs_missing_object_t&, std::shared_ptr<const UMC::VideoData>) {
                Note("missing");
            });
        Settle();
    }
    void TearDown() override
    {
        wnd.DestroyWindow();
        parent.DestroyWindow();
    }

    void Note(const char* what)
    {
        std::scoped_lock guard(lock);
        notes.push_back(what);
    }
    std::vector<std::string> Notes()
    {
        std::scoped_lock guard(lock);
        return notes;
    }
    /** Everything the fake has emitted has reached the window, and what it posted has run. */
    void Settle()
    {
        // Twice: what the window ran (a posted pause) makes the fake emit again.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(fake->waitIdle());
            Pump();
        }
    }
    /** Pumps until `ready` (bounded: the bound only ends a failing test). */
    static bool PumpUntil(const std::function<bool()>& ready)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!ready()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    void AddArea(const char16_t* key) { wnd.AddRoi(wq::CMultiLanguage2::Trans(key), 0.25f, 0.25f, 0.5f, 0.5f); }
    /** Starts a missing-object search of [1000, 1100] and waits for its analysis to start. */
    void StartSearch(bool stopAtFirst)
    {
        AddArea(CViewerWndSmartSearch::kObjectArea);
        ASSERT_TRUE(wnd.SearchMissingObjectsInRange(1000, 1100, 5, 2, 200, stopAtFirst));
        EXPECT_TRUE(wnd.IsRunning());
        ASSERT_TRUE(PumpUntil([&] { return fake->called("prepareMissingObjectSearch(5,2,200,0)"); }));
        Settle();
    }
    void EmitMissingObject()
    {
        fake->emitOnWorker([this] { fake->signal_missingObject(1050.0, {}, nullptr); });
        Settle();
    }

    std::shared_ptr<wq::test::FakeViewerOperator> fake = std::make_shared<wq::test::FakeViewerOperator>();
    ViewerInfo info{1};
    CWnd parent;
    CViewerWndSmartSearch wnd{&info, fake};
    std::mutex lock;
    std::vector<std::string> notes;
};

TEST_F(SmartSearchViewerTest, TheOperatorStaysAtTheEndAndAnalyses)
{
    EXPECT_TRUE(fake->called("setLiveAtEnd(2)"));
    EXPECT_TRUE(fake->called("setSearchMode(1)"));
    CMenu menu;
    wnd.BuildContextMenu(menu);
    EXPECT_EQ(menu.GetSafeHmenu() ? menu.GetMenuItemCount() : 0, 0);
}

TEST_F(SmartSearchViewerTest, AMissingAreaRefusesTheStartButTheRangePlays)
{
    // Named in other letter case than the translated key: not the area.
    const std::u16string name = wq::CMultiLanguage2::Trans(CViewerWndSmartSearch::kObjectArea);
    std::u16string other = name;
    for (char16_t& c : other)
        c = c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
    ASSERT_NE(other, name);
    wnd.AddRoi(other, 0.1f, 0.1f, 0.2f, 0.2f);
    EXPECT_FALSE(wnd.SearchMissingObjectsInRange(1000, 1100, 5, 2, 200, false));
    EXPECT_FALSE(wnd.IsRunning());
    EXPECT_TRUE(fake->called("setStreamOption(0)"));
    EXPECT_TRUE(fake->called("seek(1,8,1000,100,1)")); //< every picture decoded
    // A foreign-object search needs all three areas.
    AddArea(CViewerWndSmartSearch::kDetectionArea);
    AddArea(CViewerWndSmartSearch::kMaxObject);
    EXPECT_FALSE(wnd.SearchForeignObjectsInRange(1000, 1100, 5, 2, 200, false));
    AddArea(CViewerWndSmartSearch::kMinObject);
    EXPECT_TRUE(wnd.SearchForeignObjectsInRange(1000, 1100, 5, 2, 200, false));
    ASSERT_TRUE(PumpUntil([&] { return fake->called("prepareForeignObjectSearch(1,5,2,200,0)"); }));
}

TEST_F(SmartSearchViewerTest, TheFirstResultStopsASearchThatStopsAtFirst)
{
    StartSearch(/*stopAtFirst*/ true);
    fake->clearCalls();
    // Two results before the posted stop has run: one stop.
    fake->emitOnWorker([this] {
        fake->signal_missingObject(1050.0, {}, nullptr);
        fake->signal_missingObject(1051.0, {}, nullptr);
    });
    Settle();
    ASSERT_TRUE(PumpUntil([&] { return Notes().size() >= 3; }));
    Settle();
    EXPECT_EQ(Notes(), (std::vector<std::string>{"missing", "missing", "stopped"}));
    EXPECT_FALSE(wnd.IsRunning());
    EXPECT_TRUE(fake->called("pause"));
    EXPECT_TRUE(fake->called("stopObjectDetection"));
}

TEST_F(SmartSearchViewerTest, TheEndOfTheRecordingEndsTheSearchAndLaterPicturesPause)
{
    StartSearch(/*stopAtFirst*/ false);
    EmitMissingObject();
    EXPECT_EQ(Notes(), std::vector<std::string>{"missing"});
    EXPECT_TRUE(wnd.IsRunning());
    wq::PlaybackStatus end;
    end.state = 4;
    fake->emitPlaybackState(end);
    Settle();
    EXPECT_EQ(Notes(), (std::vector<std::string>{"missing", "ended"}));
    EXPECT_FALSE(wnd.IsRunning());
    EXPECT_TRUE(wnd.IsPauseAfterSeek());

    // A picture after the end pauses the viewer, from the window's thread.
    fake->clearCalls();
    fake->emitTimestamp(1090);
    Settle();
    EXPECT_TRUE(fake->called("pause"));

    // Going on seeks from where the viewer stands to the stored end.
    wnd.SetPauseAfterSeek(false);
    EXPECT_TRUE(wnd.StartMissingObjectSearch());
    EXPECT_TRUE(fake->called("seek(1,8,1090,10,1)"));
    EXPECT_TRUE(fake->called("startMissingObjectDetection"));
    EXPECT_FALSE(wnd.StartForeignObjectSearch()); //< one runs
}

TEST_F(SmartSearchViewerTest, ARefusedStartEndsTheSearchSoThatTheNextIsNotRefused)
{
    fake->answers.analyticsResult = false;
    AddArea(CViewerWndSmartSearch::kObjectArea);
    ASSERT_TRUE(wnd.SearchMissingObjectsInRange(1000, 1100, 5, 2, 200, false));
    ASSERT_TRUE(PumpUntil([&] { return !Notes().empty(); }));
    EXPECT_EQ(Notes(), std::vector<std::string>{"stopped"});
    EXPECT_FALSE(wnd.IsRunning());
    EXPECT_FALSE(wnd.StartMissingObjectSearch()); //< the pipeline refuses the switch
    fake->answers.analyticsResult = true;
    EXPECT_TRUE(wnd.StartMissingObjectSearch());
    EXPECT_TRUE(wnd.IsRunning());
}

TEST_F(SmartSearchViewerTest, AStopBeforeTheAnalysisStartedStartsNothing)
{
    AddArea(CViewerWndSmartSearch::kObjectArea);
    ASSERT_TRUE(wnd.SearchMissingObjectsInRange(1000, 1100, 5, 2, 200, false));
    EXPECT_EQ(wnd.StopSearch(), 0);
    EXPECT_EQ(Notes(), std::vector<std::string>{"stopped"});
    // Longer than the start's delay: nothing more comes.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_FALSE(fake->called("prepareMissingObjectSearch"));
    EXPECT_EQ(Notes().size(), 1u);
}

} // namespace
