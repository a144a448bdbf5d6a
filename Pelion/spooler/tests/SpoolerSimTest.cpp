// End to end against the recorder simulator: three clip exports queued through the viewers'
// entry point get their thumbnails from the recorder, run one after another from the spooler
// window's save dialog into recording files in a folder, and come back complete after a restart.

#include "Pelion/spooler/dialogs/CDlgExportClip.h"
#include "Pelion/spooler/jobs/CSpoolerElementClip.h"
#include "Pelion/spooler/drag/SpoolerDragFormat.h"
#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "Pelion/spooler/window/CSpoolerItemContainer.h"
#include "Pelion/spooler/window/CSpoolerSaveItemDlg.h"
#include "Pelion/spooler/window/CSpoolerWnd.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/KernelTags.h"
#include "xutil/concurrency/ActiveObject.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/support/ScopedEnv.h"
#include "testing/support/TempDir.h"
#include "xutil/timestamp.h"
#include "xutil/wq_unicode.h"
// Qt last: its keyword macros would break the signal library's headers.
#include "Pelion/settings/tests/KernelFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>

namespace {

using pelion::settings::test::PumpUntil;

/** The process's time zone for a scope. */
struct ZoneScope {
    explicit ZoneScope(const char* zone) : env("TZ", zone) { ::tzset(); }
    struct Reset {
        ~Reset() { ::tzset(); }
    } reset; //< destroyed after env has put the old zone back
    wq::testing::ScopedEnv env;
};

class SpoolerSimTest : public pelion::settings::test::KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        // A recorder with its stream port and half a minute of recordings up to now.
        recorder.reset();
        wq::sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        options.generateSeconds = 30;
        options.streamOptions.channelCount = 1;
        options.admin.channels = {"1:0", "2:0", "3:0"};
        recorder = std::make_unique<wq::sim::RecorderSim>(options);
        // The account may export the Lobby and the Yard, not the Gate: its group says so.
        wq::sim::SimGroup admins;
        ASSERT_TRUE(recorder->admin().group("1", admins));
        std::erase(admins.channelRights["2:0"], "CAMERA_EXPORT");
        recorder->admin().setGroup(admins);
        ASSERT_TRUE(cameras.AddChannel("1:0", "Axis:P1344", "Lobby"));
        ASSERT_TRUE(cameras.AddChannel("2:0", "Axis:P1344", "Gate"));
        ASSERT_TRUE(cameras.AddChannel("3:0", "Axis:P1344", "Yard"));
        cameras.Install(recorder->replies(), recorder->broker());
        // The recordings end when the recorder starts; the tests' ranges are counted from there,
        // however long the log-on takes on a loaded machine.
        recordedUntil = wq::TimeValue::Now().seconds - 1;
        ASSERT_TRUE(recorder->start()) << recorder->error();
        LogOn();
        ASSERT_TRUE(PumpUntil([] {
            return wq::CAuthManager::GetInstance().IsFunctionAuth_Channel(u"127.0.0.1", u"1:0", u"CAMERA_EXPORT") == 1;
        }));
        auto handler = wq::ConfigManager::instance()->getVmsConfigHandler();
        wq::CMsgVmsUserAccount account;
        if (handler->queryUserAccount(account, "admin") != 1) {
            account.user_name = "admin";
            account.user_id = 78;
            ASSERT_EQ(handler->addUserAccount(account), 1);
            ASSERT_EQ(handler->queryUserAccount(account, "admin"), 1);
        }
        userId = account.user_id;
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 300), nullptr, 0));
        manager = MakeManager();
    }
    void TearDown() override
    {
        manager.reset();
        host.DestroyWindow();
        KernelFixture::TearDown();
    }
    /** BuildClipJob's outcome once the clip is decided (the window's messages handled
     *  meanwhile); nothing when it never is. */
    std::optional<std::u16string> Decided(const char16_t* channel, int32_t begin, int32_t end)
    {
        auto outcome = std::make_shared<std::optional<std::u16string>>();
        manager->BuildClipJob(u"127.0.0.1", channel, wq::TimeValue(begin), wq::TimeValue(end),
                              [outcome](const std::u16string& error) { *outcome = error; });
        PumpUntil([&] { return outcome->has_value(); }, 60000);
        return *outcome;
    }
    std::unique_ptr<wq::CSpoolerManager> MakeManager()
    {
        auto made = std::make_unique<wq::CSpoolerManager>(controller.get(), &host);
        made->SetSpoolerFolderSource([this] { return wq::Utf8ToUtf16(dir.path() + "/"); });
        return made;
    }

    wq::sim::SimCameraModel cameras;
    wq::testing::TempDir dir{"wq-spooler-sim"};
    CWnd host;
    int userId = -1;
    int32_t recordedUntil = 0;
    std::unique_ptr<wq::CSpoolerManager> manager;
};

TEST_F(SpoolerSimTest, ThreeQueuedExportsRunOneAfterAnotherAndSurviveARestart)
{
    const int32_t now = recordedUntil;
    // A channel the account may not export gives the reason and no job.
    EXPECT_EQ(manager->ExportClip(u"127.0.0.1", u"2:0", wq::TimeValue(now - 20), wq::TimeValue(now - 10), false),
              u"You are not authorized to export this channel");
    boxes.texts.clear();
    IExportClipHandler& viewers = *manager;
    for (int i = 0; i < 3; ++i)
        viewers.ExportClip(u"127.0.0.1", u"1:0", now - 25 + 6 * i, now - 22 + 6 * i, 0);
    // Each is queued once its thumbnail has come, in the order asked.
    PumpUntil([&] { return manager->GetElementCount() == 3 || !boxes.texts.empty(); }, 60000);
    ASSERT_EQ(manager->GetElementCount(), 3) << (boxes.texts.empty() ? "" : boxes.texts.back().ToUtf8());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dynamic_cast<wq::CSpoolerElementClip&>(*manager->GetElement(i)).GetStartTime(), double(now - 25 + 6 * i));
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(manager->GetElement(i)->GetDataLength(), 0) << "thumbnail of clip " << i;

    auto window = std::make_unique<wq::CSpoolerWnd>(manager.get());
    ASSERT_TRUE(window->Create(&host, CRect(0, 0, 700, 300)));
    PumpUntil([&] { return window->GetContainer().GetItemCount() == 3; }, 2000);
    // Download: the save dialog exports them into the chosen folder.
    window->GetContainer().CheckAll(true);
    window->GetContainer().SaveCheckedItems();
    wq::CSpoolerSaveItemDlg& dialog = window->GetContainer().GetSaveDialog();
    wq::testing::TempDir out("wq-spooler-saved");
    dialog.SetFolder(out.path().c_str());
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(wq::CSpoolerSaveItemDlg::kStartId, BN_CLICKED), 0);
    // One at a time: while the first runs, the others have not moved.
    const auto progress = [&](int i) { return manager->GetElement(i)->GetProgress(); };
    EXPECT_EQ(progress(1), 0.0);
    EXPECT_EQ(progress(2), 0.0);
    ASSERT_TRUE(PumpUntil([&] { return dialog.GetCurrentIndex() == 3; }, 120000));
    for (int i = 0; i < 3; ++i) {
        auto* clip = dynamic_cast<wq::CSpoolerElementClip*>(manager->GetElement(i).get());
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->IsFailed()) << clip->GetErrorText().size();
        EXPECT_EQ(clip->GetProgress(), 100.0);
        EXPECT_EQ(std::filesystem::path(wq::Utf16ToUtf8(clip->GetFileName())).parent_path(), out.path());
        EXPECT_TRUE(std::filesystem::exists(wq::Utf16ToUtf8(clip->GetFileName())));
    }

    // The next run of the program finds them complete.
    window.reset(); // the window goes before its manager, as in the program
    manager = MakeManager();
    ASSERT_TRUE(manager->LoadFromDb(userId));
    ASSERT_EQ(manager->GetElementCount(), 3);
    EXPECT_EQ(manager->GetElement(2)->GetProgress(), 100.0);
}

/** A thumbnail fetch the test holds until it lets it go; the ranges starting at `empty` have
 *  nothing recorded. Runs on the manager's worker. */
struct HeldFetch {
    std::atomic<bool> released{false};
    std::atomic<int> started{0};
    std::atomic<bool> stopped{false};
    double empty = 0;
    wq::ClipThumbnails::Fetch fetch()
    {
        return [this](const wq::ClipThumbnails::Request& request, const wq::concurrency::StopToken& stop) {
            ++started;
            while (!released && stop.waitFor(std::chrono::milliseconds(5))) {
            }
            stopped = stop.stopRequested();
            wq::ClipThumbnails::Result result;
            result.id = request.id;
            result.fetched = request.start != empty;
            return result;
        };
    }
};

TEST_F(SpoolerSimTest, AClipWaitsForItsThumbnailOffTheWindowThreadAndIsDecidedInTheOrderAsked)
{
    const int32_t now = recordedUntil;
    HeldFetch held;
    held.empty = now - 5;
    manager->SetThumbnailFetch(held.fetch());
    std::vector<std::u16string> outcomes;
    auto record = [&](const std::u16string& error) { outcomes.push_back(error.empty() ? u"queued" : error); };
    manager->BuildClipJob(u"127.0.0.1", u"1:0", wq::TimeValue(now - 20), wq::TimeValue(now - 10), record);
    manager->BuildClipJob(u"127.0.0.1", u"1:0", wq::TimeValue(now - 5), wq::TimeValue(now - 1), record);
    // A reason that needs no recorder is told at once, between the others.
    manager->BuildClipJob(u"127.0.0.1", u"2:0", wq::TimeValue(now - 20), wq::TimeValue(now - 10), record);
    EXPECT_EQ(outcomes, std::vector<std::u16string>{u"You are not authorized to export this channel"});
    ASSERT_EQ(manager->GetPreparingClipCount(), 2u);
    EXPECT_EQ(manager->GetElementCount(), 0);
    EXPECT_EQ(wq::mfc::BackgroundWorkCursor::Count(), 1) << "the busy cursor while they wait";

    // The window's thread goes on while the recorder is asked: it handles the recorded size,
    // which finds the clip that is not listed yet.
    ASSERT_TRUE(PumpUntil([&] { return held.started == 1; }));
    // The simulator answers the size query itself; its answer comes first, so that the one sent
    // here is the last the clip hears.
    ASSERT_TRUE(PumpUntil([&] { return manager->GetPreparingClip(0)->GetSize() > 0; }, 60000));
    wq::RecordedClipInfo size;
    size.guid = manager->GetPreparingClip(0)->GetSizeQuery();
    size.size = 123456;
    wq::KernelNotice notice = wq::MakeNotice(&size);
    manager->SendMessage(wq::wm_BK_MSG_Vantor_CLIP_INFO, 0, reinterpret_cast<LPARAM>(&notice));
    EXPECT_EQ(outcomes.size(), 1u);

    held.released = true;
    ASSERT_TRUE(PumpUntil([&] { return outcomes.size() == 3; }, 60000));
    EXPECT_EQ(outcomes[1], u"queued");
    EXPECT_EQ(outcomes[2], u"Clip not existed in search time range.");
    ASSERT_EQ(manager->GetElementCount(), 1);
    EXPECT_EQ(manager->GetElement(0)->GetSize(), 123456);
    EXPECT_EQ(manager->GetPreparingClipCount(), 0u);
    EXPECT_EQ(wq::mfc::BackgroundWorkCursor::Count(), 0);
    EXPECT_TRUE(boxes.texts.empty()) << "the caller of BuildClipJob shows the reasons";

    // Through ExportClip the late reason is shown in a box.
    EXPECT_EQ(manager->ExportClip(u"127.0.0.1", u"1:0", wq::TimeValue(now - 5), wq::TimeValue(now - 1), false), u"");
    ASSERT_TRUE(PumpUntil([&] { return !boxes.texts.empty(); }, 60000));
    EXPECT_EQ(boxes.texts.back(), u"Clip not existed in search time range.");
}

TEST_F(SpoolerSimTest, ARangeThatSpansNoSecondIsRefusedAtOnceAndMakesNoJob)
{
    // The live strip's nails at one place, over recordings: the recorder would give a picture
    // for it, and the job would stay at "0.00 Bytes, 0 %".
    const int32_t now = recordedUntil;
    // One place, two places within one second, an end before the start.
    for (const auto& [start, end] : {std::pair{wq::TimeValue(now - 10), wq::TimeValue(now - 10)},
                                     std::pair{wq::TimeValue(now - 10, 200000), wq::TimeValue(now - 10, 700000)},
                                     std::pair{wq::TimeValue(now - 5), wq::TimeValue(now - 9)}}) {
        SCOPED_TRACE(std::to_string(start.ToSeconds()) + " to " + std::to_string(end.ToSeconds()));
        boxes.texts.clear();
        EXPECT_EQ(manager->ExportClip(u"127.0.0.1", u"1:0", start, end, false),
                  u"Clip not existed in search time range.");
        EXPECT_EQ(manager->GetPreparingClipCount(), 0u) << "nothing asked of the recorder";
        EXPECT_EQ(manager->GetElementCount(), 0);
        ASSERT_FALSE(boxes.texts.empty());
        EXPECT_EQ(boxes.texts.back(), u"Clip not existed in search time range.");
    }
}

TEST_F(SpoolerSimTest, AManagerThatGoesWhileAThumbnailIsFetchedStopsTheFetchAndTellsNobody)
{
    const int32_t now = recordedUntil;
    HeldFetch held;
    manager->SetThumbnailFetch(held.fetch());
    bool told = false;
    manager->BuildClipJob(u"127.0.0.1", u"1:0", wq::TimeValue(now - 20), wq::TimeValue(now - 10),
                          [&](const std::u16string&) { told = true; });
    ASSERT_TRUE(PumpUntil([&] { return held.started == 1; }));
    manager.reset(); // returns: the fetch sees the stop
    EXPECT_TRUE(held.stopped);
    PumpUntil([] { return false; }, 100);
    EXPECT_FALSE(told);
    EXPECT_EQ(wq::mfc::BackgroundWorkCursor::Count(), 0);
}

TEST_F(SpoolerSimTest, AFullListRefusesAClipAndAFailedSaveSaysSoAndKeepsTheJob)
{
    const int32_t now = recordedUntil;
    // The export-clip dialog's way in (no count checked before): a full list refuses the clip
    // with its reason, not as queued.
    for (int i = 0; i < wq::CSpoolerManager::kMaxItems; ++i) {
        auto shot = std::make_shared<wq::CSpoolerElementSnapshot>(u"s" + wq::Utf8ToUtf16(std::to_string(i)));
        shot->SetPath(wq::Utf8ToUtf16(dir / ("s" + std::to_string(i) + ".jpg")));
        ASSERT_TRUE(manager->AddElement(shot, false));
    }
    EXPECT_EQ(Decided(u"1:0", now - 20, now - 10), u"Spooler item can't exceed 36");
    EXPECT_EQ(manager->GetElementCount(), wq::CSpoolerManager::kMaxItems);

    // With room again but no settings database to take the list (closed under the program),
    // the clip is queued and the caller is told that the list was not saved.
    manager = MakeManager();
    wq::ConfigManager::instance()->close();
    EXPECT_EQ(Decided(u"1:0", now - 20, now - 10), u"The job is queued, but the spooler list could not be saved");
    EXPECT_EQ(manager->GetElementCount(), 1) << "the job stays listed";
}

TEST_F(SpoolerSimTest, DroppedSearchHitsAndAlarmsBecomeClipExports)
{
    // Away from UTC: a hit's trigger is local time, an alarm's clips are the recorder's UTC texts.
    const ZoneScope zone("JST-9");
    wq::CSpoolerWnd window(manager.get());
    ASSERT_TRUE(window.Create(&host, CRect(0, 0, 700, 300)));
    const int32_t now = recordedUntil;
    namespace drag = wq::spooler_drag;
    // A search hit: a clip round its trigger time, which the thumbnails give in local time.
    const wq::TimeFields trigger = wq::UtcToLocalTimeValue(wq::TimeValue(now - 15)).ToUtcFields();
    const std::u16string text = drag::Payload({drag::VideoSearchClipElement({u"127.0.0.1", u"1:0", trigger}),
                                               drag::AlarmClipElement({u"127.0.0.1", u"A-7", u"1"}),
                                               drag::AlarmClipElement({u"", u"A-8", u"1"})});
    window.GetContainer().HandleDropText(text);
    PumpUntil([&] { return manager->GetElementCount() == 1 || !boxes.texts.empty(); }, 60000);
    ASSERT_EQ(manager->GetElementCount(), 1) << (boxes.texts.empty() ? "" : boxes.texts.back().ToUtf8());
    auto* hit = dynamic_cast<wq::CSpoolerElementClip*>(manager->GetElement(0).get());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetStartTime(), double(now - 25));
    EXPECT_EQ(hit->GetEndTime(), double(now - 5));
    // The job's name shows the range in local time.
    const wq::TimeFields shown = wq::UtcToLocalTimeValue(wq::TimeValue(now - 25)).ToUtcFields();
    char digits[32];
    std::snprintf(digits, sizeof digits, "-%04d_%02d_%02d_%02d_%02d_%02d-", shown.year, shown.month, shown.day,
                  shown.hour, shown.minute, shown.second);
    EXPECT_NE(hit->GetName().find(wq::Utf8ToUtf16(digits)), std::u16string::npos) << wq::Utf16ToUtf8(hit->GetName());
    EXPECT_EQ(window.GetContainer().GetPendingAlarmCount(), 1u) << "an alarm without its recorder is skipped";

    // The recorder tells the alarm's clips: each becomes an export; another alarm changes nothing.
    wq::CAlarmObj other;
    other.alarm_id = u"A-9";
    other.recorder_address = u"127.0.0.1";
    wq::KernelNotice notice = wq::MakeNotice(&other);
    window.GetContainer().SendMessage(wq::wm_BK_MSG_QUERY_VIEW_ALARM_INFO, 0, reinterpret_cast<LPARAM>(&notice));
    EXPECT_EQ(window.GetContainer().GetPendingAlarmCount(), 1u);
    wq::CAlarmObj alarm = other;
    alarm.alarm_id = u"a-7";
    char begin[32];
    char end[32];
    const wq::TimeFields b = wq::TimeValue(now - 28).ToUtcFields();
    const wq::TimeFields e = wq::TimeValue(now - 26).ToUtcFields();
    std::snprintf(begin, sizeof begin, "%04d-%02d-%02d %02d:%02d:%02d", b.year, b.month, b.day, b.hour, b.minute, b.second);
    std::snprintf(end, sizeof end, "%04d-%02d-%02d %02d:%02d:%02d", e.year, e.month, e.day, e.hour, e.minute, e.second);
    alarm.clips.push_back({u"1:0", u"c1", CString(begin), CString(end), u"0"});
    alarm.clips.push_back({u"1:0", u"c2", u"", u"", u"0"}); // no start: nothing queued
    notice = wq::MakeNotice(&alarm);
    window.GetContainer().SendMessage(wq::wm_BK_MSG_QUERY_VIEW_ALARM_INFO, 0, reinterpret_cast<LPARAM>(&notice));
    EXPECT_EQ(window.GetContainer().GetPendingAlarmCount(), 0u);
    PumpUntil([&] { return manager->GetElementCount() == 2 || !boxes.texts.empty(); }, 60000);
    ASSERT_EQ(manager->GetElementCount(), 2);
    auto* fromAlarm = dynamic_cast<wq::CSpoolerElementClip*>(manager->GetElement(1).get());
    ASSERT_NE(fromAlarm, nullptr);
    EXPECT_EQ(fromAlarm->GetStartTime(), double(now - 28)) << "the recorder's range, not shifted by the zone";
    EXPECT_EQ(fromAlarm->GetEndTime(), double(now - 26));
}

TEST_F(SpoolerSimTest, TheExportClipDialogListsTheExportableChannelsAndRefusesAStartAfterTheEnd)
{
    wq::CVantorUnit* unit = controller->GetVantorUnit(u"127.0.0.1");
    ASSERT_NE(unit, nullptr);
    wq::CDlgExportClip dialog(*controller, *manager, unit->m_vantorGuid, u"1:0");
    std::vector<std::u16string> names;
    bool okAtEqualTimes = true;
    bool okWithRange = false;
    CString refusal;
    const INT_PTR result = pelion::test::RunModal(dialog, [&] {
        CTreeCtrl& tree = dialog.Tree();
        for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextItem(item, TVGN_NEXT))
            names.push_back(tree.GetItemText(item).str());
        ASSERT_FALSE(names.empty());
        EXPECT_TRUE(tree.GetCheck(tree.GetRootItem())) << "the channel it was opened for";
        // Equal times keep OK disabled; a start after the end enables it and is refused.
        SYSTEMTIME start{};
        dialog.StartPicker().GetTime(&start);
        dialog.EndPicker().SetTime(&start);
        dialog.UpdateOk();
        okAtEqualTimes = dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        const std::time_t now = std::time(nullptr) - 20;
        std::tm local{};
        localtime_r(&now, &local);
        SYSTEMTIME end{};
        end.wYear = WORD(local.tm_year + 1900);
        end.wMonth = WORD(local.tm_mon + 1);
        end.wDay = WORD(local.tm_mday);
        end.wHour = WORD(local.tm_hour);
        end.wMinute = WORD(local.tm_min);
        end.wSecond = WORD(local.tm_sec);
        dialog.StartPicker().SetTime(&end);
        dialog.EndPicker().SetTime(&start);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        refusal = boxes.texts.empty() ? CString() : boxes.texts.back();
        dialog.UpdateOk();
        okWithRange = dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
    });
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Lobby", u"Yard"})) << "Gate may not be exported";
    EXPECT_FALSE(okAtEqualTimes);
    EXPECT_EQ(refusal, u"Start Time > End Time");
    EXPECT_TRUE(okWithRange);
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(SpoolerSimTest, TheExportClipDialogStaysOpenUntilItsClipIsDecidedAndClosesWhenItIsQueued)
{
    HeldFetch held;
    manager->SetThumbnailFetch(held.fetch());
    wq::CVantorUnit* unit = controller->GetVantorUnit(u"127.0.0.1");
    ASSERT_NE(unit, nullptr);
    wq::CDlgExportClip dialog(*controller, *manager, unit->m_vantorGuid, u"1:0");
    bool openWhileAsking = false;
    bool okWhileAsking = true;
    const INT_PTR result = pelion::test::RunModal(dialog, [&] {
        // The pickers' three minutes up to now, the Lobby ticked: OK asks for its clip.
        dialog.UpdateOk();
        ASSERT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(PumpUntil([&] { return held.started == 1; }));
        openWhileAsking = ::IsWindowVisible(dialog.GetSafeHwnd()) != FALSE;
        dialog.UpdateOk();
        okWhileAsking = dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        held.released = true;
    }, 60000);
    EXPECT_TRUE(openWhileAsking);
    EXPECT_FALSE(okWhileAsking) << "no second OK while the first is decided";
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(manager->GetElementCount(), 1);
    EXPECT_TRUE(boxes.texts.empty());
}

} // namespace
