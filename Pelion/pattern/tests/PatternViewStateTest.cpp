#include "Nimbra/button/CButtonST.h"
#include "Nimbra/dialogs/CDlgDisplayOption.h"
#include "Nimbra/overlay/CTileOverlays.h"
#include "Pelion/pattern/model/PatternSet.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/store/PatternSettingsLoader.h"
#include "Pelion/pattern/store/PatternState.h"
#include "Pelion/pattern/store/PatternStateWriter.h"
#include "Pelion/pattern/store/TourlistDbLoader.h"
#include "Pelion/pattern/store/TourlistXmlLoader.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "Pelion/pattern/window/PatternConfig.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "Pelion/viewer/timebar/CTimeBarCtrlGdiplus.h"
#include "Pelion/viewer/timebar/CTimeBarIndicator.h"
#include "Pelion/viewer/timebar/TimeBarDisplayOption.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/KeyboardTables.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/keyboard/CKeyboardAssistant.h"
#include "TarselCommon/tests/VmsStore.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "sdrv/viewer/AutoToLiveTimer.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "sdrv/viewer/ViewerDisplayOption.h"
#include "sdrv/viewer/testing/FakeViewerOperator.h"
#include "testing/support/WriterLatch.h"
#include "xutil/tests/LogCapture.h"
#include "xutil/xml_routine.h"
// Qt last: its keyword macros would break the signal library's headers.
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "Pelion/pattern/tests/PatternTestSupport.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <thread>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace pattern_test;

void SetTimeFormat(const std::u16string& format)
{
    wq::DisplayOptionValues values = wq::ViewerDisplayOption::instance().values();
    values.timeFormat = format;
    wq::ViewerDisplayOption::instance().setValues(values);
}

/** A pattern window of the operator "operator" in a program folder of its own, on a settings
 *  database of its own. */
class PatternViewStateTest : public wq::testing::VmsStore {
protected:
    static void SetUpTestSuite() { wq::InitializeXmlLibrary(); }
    void SetUp() override
    {
        VmsStore::SetUp();
        wq::CMsgVmsUserAccount account;
        account.user_name = "operator";
        account.user_id = 1;
        ASSERT_EQ(m_handler->addUserAccount(account), 1);
        wq::CAuthManager::GetInstance().SetCurrentAccount(u"operator", u"", u"127.0.0.1", u"1");
        fs::create_directories(m_dir / "bin");
        wq::TarselCommonUtility::SetExeFolderForTesting(wq::pattern::FromUtf8((m_dir / "bin").string()) + u"/");
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1400, 1000), nullptr, 0));
    }
    void TearDown() override
    {
        wnd.reset();
        if (host.GetSafeHwnd())
            host.DestroyWindow();
        SetTimeFormat(u"%c");
        wq::TarselCommonUtility::SetExeFolderForTesting(u"");
        VmsStore::TearDown();
    }

    std::unique_ptr<CPatternWnd> Make()
    {
        auto w = std::make_unique<CPatternWnd>(16, u"STANDARD-2", false);
        w->SetSettingsStore(std::shared_ptr<wq::VmsConfigHandler>(m_handler.get(), [](wq::VmsConfigHandler*) {}));
        EXPECT_TRUE(w->CreatePattern(CRect(0, 0, 1000, 700), &host, 1));
        Pump();
        return w;
    }
    /** The window's start: its reads come back and are applied. */
    static void Start(CPatternWnd& w, int32_t display)
    {
        w.InitDisplayMode(u"10.0.0.1", display);
        ASSERT_TRUE(PumpUntil([&] { return !w.IsStarting(); }, std::chrono::seconds(60)));
    }
    std::shared_ptr<wq::VmsConfigHandler> Handle() const
    {
        return std::shared_ptr<wq::VmsConfigHandler>(m_handler.get(), [](wq::VmsConfigHandler*) {});
    }
    /** Stores a tour list of the operator's for one display, as an earlier session left it. */
    void StoreTour(const std::u16string& display, std::vector<std::u16string> names)
    {
        PatternSet set;
        set.user = u"operator";
        set.application = display;
        for (const std::u16string& name : names)
            set.patterns.push_back(Entry(name));
        ASSERT_TRUE(TourlistDbLoader(&set, Handle()).Save(u""));
    }
    /** What an earlier session of the operator's left for display 0: his tour list, his pattern
     *  settings (a time format of "%H:%M", the one on show put back to "%c") and the last state. */
    void StoreLastSession(std::vector<std::u16string> tour, const PatternState& last)
    {
        StoreTour(u"0", std::move(tour));
        SetTimeFormat(u"%H:%M");
        ASSERT_TRUE(PatternSettingsDbLoader(Handle()).Save(u"operator"));
        SetTimeFormat(u"%c");
        fs::create_directories(m_dir / "config");
        ASSERT_TRUE(SavePatternState(Config("last_state.xml"), last));
    }
    std::vector<std::u16string> StoredTour(const std::u16string& display) const
    {
        PatternSet set;
        set.user = u"operator";
        set.application = display;
        TourlistDbLoader(&set, Handle()).Load(u"");
        std::vector<std::u16string> names;
        for (const PatternInfo& pattern : set.patterns)
            names.push_back(pattern.name);
        return names;
    }
    std::string Config(const std::string& file) const { return (m_dir / "config" / file).string(); }
    PatternState Stored(const std::u16string& id) const
    {
        // What the window gave the writer, once written.
        EXPECT_TRUE(wq::pattern::PatternStateWriter::Instance().Flush(std::chrono::seconds(60)));
        PatternState state;
        state.id = id;
        EXPECT_TRUE(LoadPatternState(Config("last_state.xml"), state));
        return state;
    }

    CWnd host;
    std::unique_ptr<CPatternWnd> wnd;
};

TEST_F(PatternViewStateTest, FirstStartImportsTheOlderFilesOnceAndRestoresTheLastState)
{
    fs::create_directories(m_dir / "config");
    PatternSet old;
    old.user = u"operator";
    old.application = u"0";
    old.profile = u"0";
    old.patterns = {Entry(u"A"), Entry(u"B"), Entry(u"C")};
    ASSERT_TRUE(TourlistXmlLoader(&old).Save(wq::pattern::FromUtf8(Config("tourlist.xml"))));
    SetTimeFormat(u"%H:%M");
    ASSERT_TRUE(PatternSettingsXmlLoader().Save(wq::pattern::FromUtf8(Config("pattern.xml"))));
    SetTimeFormat(u"%c");
    PatternState last;
    last.id = u"operator:0";
    last.current_pattern = 1;
    last.touring = true;
    last.show_vcp = true;
    ASSERT_TRUE(SavePatternState(Config("last_state.xml"), last));

    wnd = Make();
    EXPECT_FALSE(wnd->IsStateTracked());
    Start(*wnd, 0);
    EXPECT_TRUE(wnd->IsStateTracked());
    EXPECT_EQ(wnd->LocalAddress(), u"10.0.0.1");
    EXPECT_EQ(wnd->GetTourListPath(), wq::pattern::FromUtf8((m_dir / "bin").string()) + u"/../config/tourlist_operator.xml");
    EXPECT_FALSE(fs::exists(Config("tourlist.xml")));
    AwaitWrites(); // the settings file goes once the store took its options, on the writer
    EXPECT_FALSE(fs::exists(Config("pattern.xml")));
    EXPECT_EQ(wq::ViewerDisplayOption::instance().values().timeFormat, u"%H:%M"); // from the database now
    ASSERT_EQ(wnd->GetTourCount(), 3u);
    EXPECT_FALSE(wnd->IsLayoutMode());
    EXPECT_EQ(wnd->GetTourIndex(), 1u);
    EXPECT_EQ(wnd->Display().name, u"B");
    EXPECT_TRUE(wnd->IsTouring());
    EXPECT_TRUE(wnd->IsControlBarShown());
    EXPECT_FALSE(wnd->IsMaximizedNow());

    // Each change is written as it happens.
    wnd->ShowControlBar(false);
    EXPECT_FALSE(Stored(u"operator:0").show_vcp);
    wnd->SendMessage(WM_TIMER, CPatternWnd::kTourTimer);
    EXPECT_EQ(Stored(u"operator:0").current_pattern, 2);
    wnd->ToggleMaximize(1); // stops the tour too
    EXPECT_TRUE(Stored(u"operator:0").is_1x1_display);
    EXPECT_FALSE(Stored(u"operator:0").touring);
    wnd->SetPattern(Entry(u"free"));
    EXPECT_FALSE(Stored(u"operator:0").is_1x1_display);

    // The second start imports nothing; the list comes from the database.
    wnd = Make();
    Start(*wnd, 0);
    EXPECT_EQ(wnd->GetTourCount(), 3u);
    EXPECT_EQ(wnd->GetTourIndex(), 2u);
    EXPECT_FALSE(wnd->IsTouring());
}

TEST_F(PatternViewStateTest, TheStartReturnsWhileTheWriterIsHeldAndAppliesWhatItReadWhenItComes)
{
    PatternState last;
    last.id = u"operator:0";
    last.current_pattern = 2;
    last.show_vcp = true;
    last.is_1x1_display = true;
    StoreLastSession({u"A", u"B", u"C"}, last);
    wnd = Make();
    int started = 0;
    wnd->SetStartedHandler([&] { ++started; });

    std::atomic<bool> otherWritten{false};
    wq::test::WriterLatch latch(*m_handler);
    m_handler->postWrite("client-settings", [&] {
        otherWritten = true;
        return 1;
    });
    // The user's list as he saved it last, still waiting for the disk: the start reads it.
    PatternSet saved;
    saved.user = u"operator";
    saved.application = u"0";
    for (const char16_t* name : {u"A", u"B", u"C", u"D"})
        saved.patterns.push_back(Entry(name));
    TourlistDbLoader(&saved, Handle()).SaveLater(u"", {});

    // A start that read on this thread would sit here until the latch gave up.
    wnd->InitDisplayMode(u"10.0.0.1", 0);
    Pump();
    EXPECT_TRUE(wnd->IsStarting());
    EXPECT_FALSE(wnd->IsStateTracked());
    EXPECT_EQ(wnd->GetTourCount(), 0u);
    EXPECT_EQ(wq::ViewerDisplayOption::instance().values().timeFormat, u"%c");
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(otherWritten);

    latch.Open();
    ASSERT_TRUE(PumpUntil([&] { return !wnd->IsStarting(); }, std::chrono::seconds(60)));
    EXPECT_TRUE(otherWritten);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(wnd->IsStateTracked());
    EXPECT_EQ(wq::ViewerDisplayOption::instance().values().timeFormat, u"%H:%M");
    ASSERT_EQ(wnd->GetTourCount(), 4u);
    EXPECT_FALSE(wnd->IsLayoutMode());
    EXPECT_EQ(wnd->GetTourIndex(), 2u);
    EXPECT_EQ(wnd->Display().name, u"C");
    EXPECT_TRUE(wnd->IsMaximizedNow());
    EXPECT_TRUE(wnd->IsControlBarShown());
    AwaitWrites();
}

TEST_F(PatternViewStateTest, WhatTheOperatorDidBeforeTheRowsCameIsKept)
{
    PatternState last;
    last.id = u"operator:0";
    last.current_pattern = 1;
    last.touring = true;
    last.is_1x1_display = true;
    StoreLastSession({u"A", u"B"}, last);
    CViewerWnd::SetOperatorFactory([] { return std::make_shared<wq::test::FakeViewerOperator>(); });
    wnd = Make();
    CViewerWnd::SetOperatorFactory({});
    {
        wq::test::WriterLatch latch(*m_handler);
        wnd->InitDisplayMode(u"10.0.0.1", 0);
        // A camera dropped into a cell, the control bar shown, the pattern added to the tour and
        // a display option changed, all before the stored rows came.
        CViewerWndPanel& cell = *wnd->Cell(size_t(wnd->Display().viewerIds[0] - 1));
        cell.OpenStream(u"10.0.0.9", 4000, wq::MakeChannel(1, 0), 1, true);
        wnd->ShowControlBar(true);
        ASSERT_TRUE(wnd->AddPatternToTour(u"mine"));
        SetTimeFormat(u"%d");
        wnd->SavePatternSettings(wnd->GetPatternPath());
        Pump();
        ASSERT_TRUE(wnd->IsStarting());
    }
    ASSERT_TRUE(PumpUntil([&] { return !wnd->IsStarting(); }, std::chrono::seconds(60)));
    PatternInfo shown;
    wnd->GetPattern(shown);
    ASSERT_FALSE(shown.viewers.empty());
    EXPECT_EQ(shown.viewers[0].GetViewerType(), ViewerInfo::kTypeStream);
    EXPECT_FALSE(wnd->IsTouring());
    EXPECT_FALSE(wnd->IsMaximizedNow());
    EXPECT_TRUE(wnd->IsControlBarShown());
    EXPECT_EQ(wq::ViewerDisplayOption::instance().values().timeFormat, u"%d");
    // The stored entries first, then the operator's; stored so, once.
    ASSERT_EQ(wnd->GetTourCount(), 3u);
    EXPECT_EQ(wnd->TourList().patterns[2].name, u"mine");
    AwaitWrites();
    EXPECT_EQ(StoredTour(u"0"), (std::vector<std::u16string>{u"A", u"B", u"mine"}));
    // The record holds the view he left, not the older one read.
    const PatternState now = Stored(u"operator:0");
    EXPECT_TRUE(now.show_vcp);
    EXPECT_FALSE(now.touring);
    EXPECT_FALSE(now.is_1x1_display);
    // From now on each change is written as it happens.
    wnd->ShowControlBar(false);
    EXPECT_FALSE(Stored(u"operator:0").show_vcp);
}

TEST_F(PatternViewStateTest, OnlyTheNewestStartsResultIsApplied)
{
    StoreTour(u"0", {u"A", u"B", u"C"});
    StoreTour(u"1", {u"X"});
    wnd = Make();
    int started = 0;
    wnd->SetStartedHandler([&] { ++started; });
    {
        wq::test::WriterLatch latch(*m_handler);
        wnd->InitDisplayMode(u"10.0.0.1", 0);
        wnd->InitDisplayMode(u"10.0.0.1", 1); // a second start before the first one's rows came
    }
    ASSERT_TRUE(PumpUntil([&] { return !wnd->IsStarting(); }, std::chrono::seconds(60)));
    AwaitWrites();
    Pump(); // the older start's message too, whenever it comes
    EXPECT_EQ(started, 1);
    EXPECT_EQ(wnd->LastState()->id, u"operator:1");
    ASSERT_EQ(wnd->GetTourCount(), 1u);
    EXPECT_EQ(wnd->TourList().patterns[0].name, u"X");
    EXPECT_EQ(wnd->TourList().application, u"1");
}

TEST_F(PatternViewStateTest, AWindowClosedBeforeTheRowsCameStoresWhatTheOperatorDidWithThem)
{
    StoreTour(u"0", {u"A", u"B"});
    wnd = Make();
    {
        wq::test::WriterLatch latch(*m_handler);
        wnd->InitDisplayMode(u"10.0.0.1", 0);
        ASSERT_TRUE(wnd->AddPatternToTour(u"mine"));
        wnd->ShowControlBar(true);
    }
    // The reads' message is never served: the close takes their result itself.
    wnd.reset();
    AwaitWrites();
    EXPECT_EQ(StoredTour(u"0"), (std::vector<std::u16string>{u"A", u"B", u"mine"}));
    EXPECT_TRUE(Stored(u"operator:0").show_vcp);
}

TEST_F(PatternViewStateTest, AStartWhoseReadsFailStartsWithTheDefaultsAndSaysSo)
{
    StoreTour(u"0", {u"A", u"B"});
    PatternState last;
    last.id = u"operator:0";
    last.show_vcp = true;
    fs::create_directories(m_dir / "config");
    ASSERT_TRUE(SavePatternState(Config("last_state.xml"), last));
    m_db.ExecuteUpdate("DROP TABLE Tbl_TourList");
    m_db.ExecuteUpdate("DROP TABLE Tbl_PatternDisplayOption");
    wq::testing::LogCapture log("wq.vms.lumoplayer.pattern");
    wnd = Make();
    Start(*wnd, 0);
    EXPECT_EQ(log.count("the tour list was not loaded"), 1u);
    EXPECT_EQ(log.count("the pattern settings were not loaded"), 1u);
    EXPECT_TRUE(wnd->IsStateTracked());
    EXPECT_EQ(wnd->GetTourCount(), 0u);
    EXPECT_TRUE(wnd->IsLayoutMode());
    EXPECT_EQ(wnd->Display().layout, u"STANDARD-2");
    EXPECT_EQ(wq::ViewerDisplayOption::instance().values().timeFormat, u"%c");
    EXPECT_TRUE(wnd->IsControlBarShown()); // the file still read
}

TEST_F(PatternViewStateTest, DefaultsKeepTheHostsPatternAndDisplaysKeepRecordsOfTheirOwn)
{
    // No state file: the host's pattern, no tour, no control bar, entry 0.
    wnd = Make();
    wnd->AddPatternToTour(u"only");
    Start(*wnd, 0);
    EXPECT_EQ(wnd->GetTourIndex(), 0u);
    EXPECT_EQ(wnd->Display().name, u"");
    EXPECT_EQ(wnd->Display().layout, u"STANDARD-2");
    EXPECT_FALSE(wnd->IsControlBarShown());

    // A tour of one entry does not run, whatever the record says.
    PatternState touring;
    touring.id = u"operator:1";
    touring.touring = true;
    touring.current_pattern = 0;
    ASSERT_TRUE(wq::pattern::PatternStateWriter::Instance().Flush(std::chrono::seconds(60))); // one writer of the file at a time
    ASSERT_TRUE(SavePatternState(Config("last_state.xml"), touring));
    auto second = Make();
    Start(*second, 1);
    EXPECT_EQ(second->LastState()->id, u"operator:1");
    EXPECT_FALSE(second->IsTouring());

    second->ShowControlBar(true);
    wnd->ToggleMaximize(2);
    EXPECT_TRUE(Stored(u"operator:1").show_vcp);
    EXPECT_FALSE(Stored(u"operator:1").is_1x1_display);
    EXPECT_TRUE(Stored(u"operator:0").is_1x1_display);
    EXPECT_FALSE(Stored(u"operator:0").show_vcp);
}

TEST_F(PatternViewStateTest, AHiddenViewComesBackMaximisedAndSynchronisedAfterAShortWait)
{
    wnd = Make();
    wnd->ShowControlBar(true);
    wnd->ToggleMaximize(2);
    wnd->SetSyncPlayback(true);
    ASSERT_TRUE(wnd->IsSynchronised());
    EXPECT_FALSE(wnd->IsStateTracked()); // never started: writes nothing
    wnd->SaveViewState();
    EXPECT_FALSE(wnd->IsSynchronised());
    EXPECT_FALSE(wnd->IsMaximizedNow());
    ASSERT_TRUE(wq::pattern::PatternStateWriter::Instance().Flush(std::chrono::seconds(60)));
    EXPECT_FALSE(fs::exists(Config("last_state.xml")));

    wnd->RestoreViewState();
    EXPECT_TRUE(wnd->IsMaximizedNow());
    EXPECT_EQ(wnd->FocusIndex(), 1);
    EXPECT_TRUE(wnd->IsControlBarShown());
    EXPECT_FALSE(wnd->IsSynchronised()); // not yet: the viewers open first
    EXPECT_TRUE(PumpUntil([&] { return wnd->IsSynchronised(); }));

    // A view hidden again before the wait is over stays unsynchronised.
    wnd->SaveViewState();
    wnd->RestoreViewState();
    wnd->SaveViewState();
    EXPECT_FALSE(wnd->KillTimer(CPatternWnd::kSyncRestoreTimer)); // the wait was given up
    wnd->SendMessage(WM_TIMER, CPatternWnd::kSyncRestoreTimer, 0); // a tick already on its way
    EXPECT_FALSE(wnd->IsSynchronised());
}

TEST_F(PatternViewStateTest, AHiddenTourRestarts)
{
    wnd = Make();
    wnd->AddPatternToTour(u"A");
    wnd->AddPatternToTour(u"B");
    wnd->StartTour();
    wnd->Suspend();
    EXPECT_FALSE(wnd->IsTouring());
    wnd->Resume();
    EXPECT_TRUE(wnd->IsTouring());
}

TEST_F(PatternViewStateTest, ConfigurationKeysApplyOnlyUsableValues)
{
    wnd = Make();
    wnd->CreateAutoToLiveTimer();
    std::map<std::u16string, std::u16string> config;
    const wq::pattern::ConfigLookup lookup = [&](const char16_t* key) {
        auto at = config.find(key);
        return at == config.end() ? std::u16string() : at->second;
    };
    struct Case {
        std::u16string period, toLive;
        int32_t interval;
        bool returnsToLive;
    };
    for (const Case& c : {Case{u"7", u"30", 7000, true}, Case{u"0", u"abc", 7000, false}, Case{u"", u"", 7000, false},
                          Case{u"-3", u"5", 7000, true}, Case{u"99999999999", u"0", 7000, false},
                          Case{u"12s", u"12s", 12000, true}}) {
        config[u"tourperiod"] = c.period;
        config[u"autotolive"] = c.toLive;
        wq::pattern::ApplyPatternConfig(*wnd, lookup);
        EXPECT_EQ(wnd->GetTourInterval(), c.interval) << wq::pattern::ToUtf8(c.period);
        EXPECT_EQ(wnd->AutoToLive()->enabled(), c.returnsToLive) << wq::pattern::ToUtf8(c.toLive);
    }
}

TEST_F(PatternViewStateTest, AFailedSettingsSaveNamesTheFile)
{
    struct Boxes final : wq::_MessageBox::WqdMessageBoxImp {
        std::u16string text;
        unsigned style = 0;
        int Show(CWnd*, const WCHAR* t, const WCHAR*, unsigned s) override { return text = t, style = s, IDOK; }
        int ShowYesNo(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDNO; }
        int ShowOkCancel(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDCANCEL; }
        int ShowYesNoCancel(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override
        {
            return IDCANCEL;
        }
    } boxes;
    auto* const previous = wq::_MessageBox::pImp_;
    wq::_MessageBox::Set(&boxes);
    wnd = Make();
    EXPECT_TRUE(wnd->SavePatternSettings(u"/x/pattern_operator.xml"));
    AwaitWrites();
    Pump();
    EXPECT_TRUE(boxes.text.empty());
    m_db.ExecuteUpdate("DROP TABLE Tbl_PatternDisplayOption");
    // Handed over at once; the store's refusal comes back to the window, which names the file.
    EXPECT_TRUE(wnd->SavePatternSettings(u"/x/pattern_operator.xml"));
    AwaitWrites();
    EXPECT_TRUE(PumpUntil([&] { return !boxes.text.empty(); }));
    EXPECT_NE(boxes.text.find(u"\n/x/pattern_operator.xml"), std::u16string::npos) << wq::pattern::ToUtf8(boxes.text);
    EXPECT_EQ(boxes.style, unsigned(MB_ICONERROR));
    wq::_MessageBox::Set(previous);
}

} // namespace

namespace {

TEST_F(PatternViewStateTest, TheDisplayOptionDialogAppliesAndSavesOrLeavesTheOptions)
{
    wnd = Make();
    const UINT apply = RegisterWindowMessageW(u"WQD_OSD_PATTERN_APPLY");
    const UINT cancel = RegisterWindowMessageW(u"WQD_OSD_PATTERN_CANCEL");
    EXPECT_EQ(wnd->SendMessage(apply), LRESULT(-1)); // no dialog yet

    const wq::DisplayOptionValues before = wq::ViewerDisplayOption::instance().values();
    UINT result = apply;
    CPatternWnd::SetDisplayOptionRunner([&](CDlgDisplayOption& dialog) {
        // The dialog comes filled with the options in force.
        const wq::DisplayOptionValues now = wq::ViewerDisplayOption::instance().values();
        EXPECT_EQ(dialog.m_timeFormat.str(), now.timeFormat);
        EXPECT_EQ(dialog.m_showAlarmBorder != FALSE, now.alarmBorderShown);
        dialog.m_timeFormat = result == apply ? u"%H:%M:%S" : u"%d";
        dialog.m_showAlarmBorder = !before.alarmBorderShown;
        dialog.m_channelNameColor = RGB(1, 2, 3);
        wnd->SendMessage(result);
    });
    wnd->ShowDisplayOptions(true);
    wq::DisplayOptionValues after = wq::ViewerDisplayOption::instance().values();
    EXPECT_EQ(after.timeFormat, u"%H:%M:%S");
    EXPECT_NE(after.alarmBorderShown, before.alarmBorderShown);
    EXPECT_EQ(after.channelNameColour, wq::MakeRgb(1, 2, 3));
    EXPECT_GT(Count("Tbl_PatternDisplayOption"), 0); // saved as the user's pattern settings

    result = cancel; // the dialog's changes are dropped
    wnd->ShowDisplayOptions(true);
    EXPECT_EQ(wq::ViewerDisplayOption::instance().values().timeFormat, u"%H:%M:%S");
    CPatternWnd::SetDisplayOptionRunner({});
    wq::ViewerDisplayOption::instance().setValues(before);
}

// The keyboard controller numbers this workstation's monitor and its cameras: a cell shows both
// in its hint (and the camera number on request) and follows a changed mapping.
TEST_F(PatternViewStateTest, CellsShowTheKeyboardsMonitorAndCameraNumbersAndFollowItsMapping)
{
    wq::CKeyboardAssistant& keyboard = wq::CKeyboardAssistant::GetInstance();
    wq::CMsgVmsKeyboardTargetCamera camera;
    camera.keyboard_id = 1;
    camera.camera_id = 3;
    camera.dns = "10.0.0.9";
    camera.port = "4000";
    camera.channel = "2:0";
    wq::CMsgVmsKeyboardTargetMonitor monitor;
    monitor.keyboard_id = 1;
    monitor.monitor_id = 5;
    monitor.dns = "10.0.0.1";
    monitor.physical_monitor_id = "1";
    ASSERT_TRUE(keyboard.Load({camera}, {monitor}));
    wnd = Make();
    Start(*wnd, 0);
    CViewerWndPanel& cell = *wnd->Cell(size_t(wnd->Display().viewerIds[0] - 1));
    EXPECT_EQ(cell.GetIdHint(), u"M05-V01");
    // A codec sub-channel is the camera the keyboard knows.
    cell.OpenStream(u"10.0.0.9", 4000, wq::MakeChannel(2, 22), 1, true);
    EXPECT_EQ(cell.GetIdHint(), u"M05-V01-C003");
    wnd->ShowHint(u"camera");
    CDlgKeyboardOSD* osd = wnd->OsdDialogAt(0);
    ASSERT_NE(osd, nullptr);
    EXPECT_EQ(osd->GetText(), CString(u"3"));

    camera.camera_id = 7;
    monitor.monitor_id = 6;
    ASSERT_TRUE(keyboard.Load({camera}, {monitor}));
    EXPECT_TRUE(PumpUntil([&] { return cell.GetIdHint() == u"M06-V01-C007"; })) << wq::pattern::ToUtf8(cell.GetIdHint());
    keyboard.Load({}, {});
}

// A change in the time bar's legend (what it shows, in which colours) is kept with the account's
// pattern settings: it is there again at the next start.
TEST_F(PatternViewStateTest, TheTimeBarLegendsChangesAreKeptWithThePatternSettings)
{
    TimeBarDisplayOption& option = TimeBarDisplayOption::Instance();
    option.ResetToDefaults();
    CViewerWnd::SetOperatorFactory([] { return std::make_shared<wq::test::FakeViewerOperator>(); });
    wnd = Make();
    CViewerWnd::SetOperatorFactory({});
    Start(*wnd, 0);
    wnd->ShowControlBar(true);
    // The legend belongs to the control bar's time bar, which works for a recorded camera.
    wnd->Cell(0)->OpenStream(u"10.0.0.9", 4000, wq::MakeChannel(1, 0), 1, true);
    wnd->OnViewerFocus(1);
    CTimeBarCtrlGdiplus& bar = *wnd->ControlPanel()->GetTimeBar();
    ASSERT_TRUE(PumpUntil([&] { return bar.IsWindowEnabled() != FALSE; }));
    bar.SendMessage(WM_COMMAND, CTimeBarCtrlGdiplus::kDisplayOption, 0);
    ASSERT_TRUE(bar.Legend() && bar.Legend()->IsWindowVisible());
    // The operator clicks the motion kind's check where it shows.
    QWidget* legend = wq::mfc::WidgetOf(*bar.Legend());
    QWidget* check = wq::mfc::WidgetOf(*bar.Legend()->CheckButton(TimeBarDisplayOption::kMotion));
    ASSERT_TRUE(legend && check && legend->windowHandle());
    QTest::mouseClick(legend->windowHandle(), Qt::LeftButton, {}, check->mapTo(legend, check->rect().center()));
    ASSERT_FALSE(option.visible[TimeBarDisplayOption::kMotion]);
    Pump();

    option.ResetToDefaults(); // as a new start finds it before the settings are read
    ASSERT_TRUE(wnd->LoadPatternSettings(wnd->GetPatternPath()));
    EXPECT_FALSE(option.visible[TimeBarDisplayOption::kMotion]);
    EXPECT_TRUE(option.visible[TimeBarDisplayOption::kAlarm]);
    option.ResetToDefaults();
}

} // namespace
