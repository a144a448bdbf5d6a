// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/viewer/testing/FakeViewerOperator.h"

#include "Pelion/viewer/control/SpoolerHandlers.h"
#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/model/ViewerInfo.h"
#include "Pelion/viewer/tests/ViewerTestSupport.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "graphics/core/include/gfxCore.h"
#include "platform/d3d9/D3D9Host.h"
#include "platform/mfc/Gdi.h"
#include "sdrv/export/ISnapshotHandler.h"
#include "sdrv/renderer/RenderEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using viewer_test::Pump;

namespace {

// Hears what the viewer tells its strips.
struct Listener final : IPlaybackListener {
    // In the order told, which lets a test count a message before and after a step.
    std::vector<uint32_t> messages;
    void OnPlaybackMessage(uint32_t message) override { messages.push_back(message); }
    int Count(uint32_t message) const { return int(std::count(messages.begin(), messages.end(), message)); }
};

// Keeps the address and the channel but not the times, so what it proves is which channel was
// exported, or that nothing was.
struct ExportRecorder final : IExportClipHandler {
    std::vector<std::u16string> clips;
    void ExportClip(const std::u16string& address, const std::u16string& channel, int32_t, int32_t, int32_t) override
    {
        clips.push_back(address + u" " + channel);
    }
};

// Names every snapshot "/snap/<channel>.bmp" and keeps the results the pictures are told.
struct SnapshotNamer final : wq::ISnapshotHandler {
    bool makeSnapshotPath(CString name, CString* path, int* isJpeg) override
    {
        *path = CString(u"/snap/" + name.str() + u".bmp");
        *isJpeg = 0;
        return true;
    }
    bool takeSnapshot(wq::ISnapshotViewer* viewer) override
    {
        CString path;
        // Starts as 1 so that the 0 written by `makeSnapshotPath` is what the recorded snapshot
        // call must show. The callback captures this object, which therefore has to live until the
        // picture's result is told.
        int isJpeg = 1;
        return viewer && makeSnapshotPath(viewer->GetChannelName(), &path, &isJpeg) &&
               viewer->TakeSnapshot(path, isJpeg, [this](bool saved) { told.push_back(saved); });
    }
    std::vector<bool> told;
};

// Runs the real viewer window against a fake controller. A test either calls the window and reads
// the fake's recorded calls, or lets the fake emit and reads `info` and `listener`. The fake and
// the record are declared before the viewer because its constructor takes them, and they are
// destroyed after it for the same reason.
class ViewerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(viewer.CreateViewer(CRect(0, 0, 320, 240), &parent, 1));
        viewer.GetPlaybackState()->AddListener(&listener);
        // Creating the window may already have reached the controller; clearing here leaves each
        // test with its own calls alone.
        fake->clearCalls();
    }
    void TearDown() override
    {
        // The child window goes before its parent. The account manager is one object for the whole
        // process, so accounts and rights given in one test would otherwise still hold in the
        // next.
        viewer.DestroyWindow();
        parent.DestroyWindow();
        wq::CAuthManager::GetInstance().ResetAll();
    }
    /** Lets the fake's worker emit, then delivers what it posted. */
    void Settle()
    {
        // The order matters: pumping before the worker has finished would deliver part of what it
        // emits. A failed wait leaves this helper, not the test that called it.
        ASSERT_TRUE(fake->waitIdle());
        Pump();
    }

    std::shared_ptr<wq::test::FakeViewerOperator> fake = std::make_shared<wq::test::FakeViewerOperator>();
    ViewerInfo info{3};
    CWnd parent;
    CViewerWnd viewer{&info, fake};
    Listener listener;
};

TEST_F(ViewerWindowTest, WithoutAnActiveRenderEngineTheWindowSaysSoOnItsGrey)
{
    // The engine started by another owner without a video renderer (on a window of the software
    // device's image host): there, but not active.
    const std::shared_ptr<wq::d3d9::WindowHost> windows = wq::d3d9::windowHost();
    auto images = std::make_shared<wq::d3d9::ImageWindowHost>();
    // A made-up handle with no real window behind it; the image host knows it through `setWindow`,
    // as a picture of 64 by 48.
    const HWND engineWindow = reinterpret_cast<HWND>(0x1001);
    images->setWindow(engineWindow, 64, 48, wq::d3d9::monitorHandle(0));
    wq::d3d9::setWindowHost(images);
    wq::graphics::Core* core = wq::graphics::Core::instance();
    ASSERT_NE(core->initialize(engineWindow), nullptr);
    // The image host is needed just while the core starts on its window. The usual host returns
    // before the viewer is asked to paint, and the image host is put back for the shutdown.
    wq::d3d9::setWindowHost(windows);
    ASSERT_NE(wq::RenderEngine::acquire(engineWindow), nullptr);
    ASSERT_FALSE(wq::RenderEngine::instance()->isActive());

    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    CBitmap picture;
    ASSERT_TRUE(picture.CreateCompatibleBitmap(&screen, 320, 240));
    CBitmap* old = screen.SelectObject(&picture);
    // White first, so a pixel the viewer leaves unpainted is not mistaken for its grey and lands
    // in the other count.
    screen.FillSolidRect(0, 0, 320, 240, RGB(255, 255, 255));
    EXPECT_TRUE(viewer.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(screen.m_hDC), 0));
    int grey = 0, text = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const COLORREF pixel = screen.GetPixel(x, y);
            (pixel == RGB(100, 100, 100) ? grey : text) += 1;
        }
    // 240 means no row found yet. The inner `break` leaves one row, and the outer condition then
    // ends the search at the first row with a pixel that is not grey.
    int textTop = 240;
    for (int y = 0; y < 240 && textTop == 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (screen.GetPixel(x, y) != RGB(100, 100, 100)) {
                textTop = y;
                break;
            }
    // A bitmap must be out of its device context before it is destroyed, so the old one is
    // selected back once the pixels are counted.
    screen.SelectObject(old);
    // Undoes the start in reverse: the engine is released first, then the core is shut down on the
    // host it was started with.
    wq::RenderEngine::release();
    wq::d3d9::setWindowHost(images);
    core->shutdown();
    wq::d3d9::setWindowHost(windows);
    // The picture has 76800 pixels and the bound is 69120. The two counts add up to the total, so
    // the notice may cover at most 7679 pixels.
    EXPECT_GT(grey, 320 * 240 * 9 / 10) << "the whole window grey";
    EXPECT_GT(text, 20) << "and the notice on it";
    EXPECT_LT(textTop, 30) << "at the top";
}

TEST_F(ViewerWindowTest, OpeningAStreamRecordsItAndAsksTheController)
{
    wq::CAuthManager::GetInstance().SetCurrentAccount(u"admin", u"secret", u"10.0.0.9", u"1");
    viewer.OpenStream(u"10.0.0.9", 60001, wq::ChannelId{2, 0}, true);
    EXPECT_EQ(info.GetViewerType(), ViewerInfo::kTypeStream);
    EXPECT_EQ(info.Connection().port, 60001);
    const std::vector<std::string> calls = fake->calls();
    ASSERT_FALSE(calls.empty());
    // The fake writes the password as ***, so the account name is checked here but not the
    // password. The last two fields are the channel and the live flag.
    EXPECT_EQ(calls.back(), "openStream(2,2,10.0.0.9,60001,50000,59999,admin,***,2:0,1)");
    // Counted without pumping: the strips are told while `OpenStream` runs.
    EXPECT_EQ(listener.Count(viewer_msg::SpecifySeek()), 1);
    EXPECT_FALSE(fake->called("disconnect")); //< a closed controller is not reset first
    fake->clearCalls();
    viewer.OpenStream(u"10.0.0.9", 60001, wq::ChannelId{3, 0}, true);
    // The same viewer opened again: now there is a stream to end, so the controller is
    // disconnected on the way to the new channel.
    EXPECT_TRUE(fake->called("disconnect"));
}

TEST_F(ViewerWindowTest, WithoutAFullAccountTheViewersOwnCredentialsAreUsed)
{
    wq::CAuthManager::GetInstance().SetCurrentAccount(u"admin", u"", u"10.0.0.9", u"1");
    viewer.OpenStreamAs(u"10.0.0.9", 1, wq::ChannelId{1, 0}, u"guest", u"pw", false);
    // Brings no credentials of its own. The viewer still holds the guest name given to
    // `OpenStreamAs` and uses it, not the admin of the current account.
    viewer.OpenStream(u"10.0.0.9", 1, wq::ChannelId{1, 0}, false);
    EXPECT_EQ(fake->calls().back(), "openStream(2,2,10.0.0.9,1,50000,59999,guest,***,1:0,0)");
}

TEST_F(ViewerWindowTest, PipelineNoticesReachTheListenersOnTheWindowThread)
{
    fake->emitTimestamp(0);
    Settle();
    EXPECT_EQ(listener.Count(viewer_msg::UpdateTimestamp()), 0); //< stored, not told
    EXPECT_EQ(info.GetSeekTime(), 0.0);
    // Half a second has an exact binary form, so the comparison below can ask for equality.
    fake->emitTimestamp(1700000000.5);
    fake->emitChannelName("");
    Settle();
    EXPECT_EQ(listener.Count(viewer_msg::UpdateTimestamp()), 1);
    EXPECT_EQ(info.GetSeekTime(), 1700000000.5);
    EXPECT_EQ(listener.Count(viewer_msg::UpdateChannelName()), 0);
    fake->emitChannelName("Gate");
    wq::PlaybackStatus status;
    status.state = wq::PlaybackStatus::kPlaying;
    // Not live, backward and at 4x all differ from the reset values, so a record that was never
    // copied would show.
    status.live = false;
    status.forward = false;
    status.speed = 4;
    fake->emitPlaybackState(status);
    Settle();
    EXPECT_EQ(info.GetChannelName(), u"Gate");
    EXPECT_EQ(listener.Count(viewer_msg::UpdateChannelName()), 1);
    EXPECT_FALSE(info.IsLive());
    EXPECT_EQ(info.GetSpeed(), 4.0);
    // Taken as the base for the late record below. How many updates one status causes is left
    // open; that no more follow is what counts.
    const int updates = listener.Count(viewer_msg::UpdateState());
    EXPECT_GE(updates, 1);

    // A closed pipeline's record (live, forward, 1x: reset values) says nothing of the viewer's
    // mode: a late one leaves the mode alone.
    fake->emitPlaybackState(wq::PlaybackStatus{});
    Settle();
    EXPECT_FALSE(info.IsLive());
    EXPECT_EQ(info.GetSpeed(), 4.0);
    EXPECT_EQ(listener.Count(viewer_msg::UpdateState()), updates);
}

// The controller's flag, its time-line news and the channel's video loss reach what the strips
// read; a false time-line report tells nobody.
TEST_F(ViewerWindowTest, OperatorFlagTimeLineNewsAndVideoLossReachTheStrips)
{
    IPlaybackState* state = viewer.GetPlaybackState();
    viewer.OpenStream(u"10.0.0.9", 1, wq::ChannelId{4, 0}, true);
    // The flag and the time-line news come from the fake's worker and are seen after `Settle`; the
    // video loss further down is not sent at all.
    fake->emitOperatorFlag(1);
    fake->emitProfilerData(false);
    Settle();
    EXPECT_TRUE(state->GetOperatorFlag());
    EXPECT_EQ(listener.Count(viewer_msg::UpdateProfilerData()), 0);
    fake->emitProfilerData(true);
    fake->emitOperatorFlag(0);
    Settle();
    EXPECT_EQ(listener.Count(viewer_msg::UpdateProfilerData()), 1);
    EXPECT_FALSE(state->GetOperatorFlag());

    EXPECT_FALSE(state->IsVideoLost());
    // Nothing is emitted and nothing pumped: `IsVideoLost` asks the controller at the moment of
    // the call, so the changed answer shows at once.
    fake->answers.videoLost = true;
    EXPECT_TRUE(state->IsVideoLost());
}

// A tile that gave its stream way takes it up again through its control; an empty viewer has no
// stream to read.
TEST_F(ViewerWindowTest, ReadingDataAgainIsForAStreamViewer)
{
    wq::IPlaybackControl* control = viewer.GetPlaybackControl();
    // No stream has been opened yet, and the request ends in the window without reaching the
    // controller.
    control->EnableReadingData();
    EXPECT_FALSE(fake->called("enableReadingData"));
    viewer.OpenStream(u"10.0.0.9", 1, wq::ChannelId{4, 0}, true);
    control->EnableReadingData();
    EXPECT_TRUE(fake->called("enableReadingData"));
}

TEST_F(ViewerWindowTest, ResetEmptiesPresetsModeAndTellsTheStrips)
{
    viewer.OpenStream(u"h", 1, wq::ChannelId{1, 0}, true);
    // Presets travel through the pipeline and need `Settle`, while the mouse mode set next is in
    // the record as soon as the call returns.
    fake->emitPresets(true, {{1, "Door"}, {2, "Yard"}});
    Settle();
    EXPECT_EQ(viewer.GetPresets().size(), 2u);
    viewer.SetMouseMode(2);
    EXPECT_EQ(info.GetMouseMode(), 2);
    EXPECT_EQ(viewer.Reset(), 0);
    EXPECT_TRUE(viewer.GetPresets().empty());
    EXPECT_EQ(info.GetMouseMode(), 0);
    // Type 0 is the viewer with neither stream nor file, the state it had before `OpenStream`.
    EXPECT_EQ(info.GetViewerType(), 0u);
    EXPECT_EQ(listener.Count(viewer_msg::Reset()), 1);
}

TEST_F(ViewerWindowTest, SpeedsAndSeeksAsTheControlSendsThem)
{
    wq::IPlaybackControl* control = viewer.GetPlaybackControl();
    info.SetViewerType(ViewerInfo::kTypeStream);
    info.SetLive(false);
    // A speed of -1 asks for the speed in the record. With 0 recorded the controller gets 1; with
    // 8 recorded, further down, it gets 8.
    info.SetSpeed(0);
    control->SetSpeed(true, -1);
    EXPECT_EQ(fake->calls().back(), "changePlayback(1,1,0)");
    // The controller announces each change from its thread: the record is set after it did.
    Settle();
    info.SetLive(false);
    info.SetSpeed(8);
    control->SetSpeed(false, -1);
    EXPECT_EQ(fake->calls().back(), "changePlayback(0,8,0)");
    Settle();
    info.SetLive(true);
    control->SetSpeed(true, 16);
    EXPECT_EQ(fake->calls().back(), "changePlayback(1,1,0)"); //< live plays at 1 whatever was asked
    // The asked speed of 0 goes out as 1, and the length of -1 is handed on unchanged.
    control->Seek(true, 0, wq::TimeValue(1700000000), -1);
    EXPECT_EQ(fake->calls().back(), "seek(1,1,1700000000,-1,0)");
}

// A loop range played in step restarts every cell's seek from the pipeline thread that found all
// loops done: the controller is asked there, and the strips hear of it on the window's thread.
TEST_F(ViewerWindowTest, ASeekFromAPipelineThreadReachesTheStripsOnTheWindowsThread)
{
    const std::thread::id window = std::this_thread::get_id();
    // Notes the thread it is told on, which the shared `Listener` does not keep.
    struct ThreadListener final : IPlaybackListener {
        std::vector<std::thread::id> seeks;
        void OnPlaybackMessage(uint32_t message) override
        {
            if (message == viewer_msg::SpecifySeek())
                seeks.push_back(std::this_thread::get_id());
        }
    } strip;
    viewer.GetPlaybackState()->AddListener(&strip);
    info.SetViewerType(ViewerInfo::kTypeStream);
    std::thread pipeline([&] { viewer.GetPlaybackControl()->SeekTo(wq::TimeValue(1700000000), -1); });
    // Joined before anything is read, so the controller's call is certain to be recorded and the
    // strip's list is not read while another thread runs. What is still owed then is the posted
    // message.
    pipeline.join();
    EXPECT_EQ(fake->calls().back(), "seek(1,1,1700000000,-1,0)");
    EXPECT_TRUE(strip.seeks.empty()) << "told off the window's thread";
    Pump();
    // Exactly one entry: the message came once, and on this thread.
    EXPECT_EQ(strip.seeks, std::vector<std::thread::id>{window});
    // `strip` ends with this test while the viewer lives on until the fixture goes, so it must not
    // stay registered.
    viewer.GetPlaybackState()->RemoveListener(&strip);
}

TEST_F(ViewerWindowTest, CapabilitiesFollowTheViewerKind)
{
    wq::IPlaybackControl* control = viewer.GetPlaybackControl();
    info.SetViewerType(ViewerInfo::kTypeFile);
    // The record is written directly, without opening anything, because the answers depend on its
    // type, live and paused values.
    info.SetLive(false);
    EXPECT_TRUE(control->IsCapable(1));
    EXPECT_TRUE(control->IsCapable(2));
    EXPECT_FALSE(control->IsCapable(5)); //< resuming live is for streams
    info.SetViewerType(ViewerInfo::kTypeStream);
    info.SetLive(true);
    EXPECT_FALSE(control->IsCapable(2));
    EXPECT_FALSE(control->IsCapable(4)); //< no speed change while live
    EXPECT_FALSE(control->IsCapable(5));
    // Resuming live makes sense once a live stream has been paused, so the same capability that
    // was refused two lines up is now granted.
    info.SetPaused(true);
    EXPECT_TRUE(control->IsCapable(5));
    EXPECT_FALSE(control->IsCapable(8));
}

TEST_F(ViewerWindowTest, ExportNeedsTheHandlerAStreamAndTheExportRight)
{
    ExportRecorder exports;
    viewer.SetExportClipHandler(&exports);
    wq::IPlaybackControl* control = viewer.GetPlaybackControl();
    viewer.OpenStream(u"10.0.0.9", 1, wq::ChannelId{4, 0}, true);
    // Handler and stream are there, so the refusal here comes from the missing right alone.
    EXPECT_FALSE(control->IsCapable(7));
    control->ExportClip(1700000000, 1700000060);
    EXPECT_TRUE(exports.clips.empty());
    // The right is looked up by recorder address and channel text: `ChannelId{4, 0}` has to match
    // "4:0", and the address has to match the one the stream was opened with.
    wq::CAuthManager::GetInstance().AddUserAuth(u"10.0.0.9", u"4:0", u"CAMERA_EXPORT", 1);
    EXPECT_TRUE(control->IsCapable(7));
    control->ExportClip(1700000000, 1700000060);
    EXPECT_EQ(exports.clips, (std::vector<std::u16string>{u"10.0.0.9 4:0"}));
    info.SetViewerType(ViewerInfo::kTypeFile);
    EXPECT_FALSE(control->IsCapable(7)); //< a file viewer exports nothing
}

TEST_F(ViewerWindowTest, ASnapshotIsNamedByTheHandlerAndWrittenByThePipeline)
{
    SnapshotNamer namer;
    wq::IPlaybackControl* control = viewer.GetPlaybackControl();
    viewer.OpenStream(u"10.0.0.9", 1, wq::ChannelId{4, 0}, true);
    // The name the pipeline reports is what the handler builds the path from, hence Gate.bmp
    // below.
    fake->emitChannelName("Gate");
    Settle();
    control->OnSnapshot();
    EXPECT_FALSE(fake->called("snapshot")); //< no handler
    viewer.SetSnapshotHandler(&namer);
    control->OnSnapshot();
    EXPECT_FALSE(fake->called("snapshot")); //< no export right
    wq::CAuthManager::GetInstance().AddUserAuth(u"10.0.0.9", u"4:0", u"CAMERA_EXPORT", 1);
    // The path is a round trip: the viewer asks the handler, the handler picks the file name and
    // calls the viewer's `TakeSnapshot`, and that reaches the controller.
    EXPECT_TRUE(viewer.OnSnapshot());
    EXPECT_EQ(fake->calls().back(), "snapshot(/snap/Gate.bmp,0)");
    EXPECT_TRUE(fake->called("logSnapshot"));
    ASSERT_TRUE(fake->snapshotDone) << "the handler's callback reaches the pipeline";
    // The test plays the pipeline here and reports a failed write after `OnSnapshot` has already
    // returned true: starting a picture and saving it are two separate results.
    fake->snapshotDone(false);
    EXPECT_EQ(namer.told, std::vector<bool>{false}) << "the handler hears the picture's result";
    fake->answers.snapshotResult = false;
    EXPECT_FALSE(viewer.OnSnapshot()); //< a picture not taken is no success
}

TEST_F(ViewerWindowTest, ARecordingFilesPictureNeedsNoRecorderRight)
{
    SnapshotNamer namer;
    viewer.SetSnapshotHandler(&namer);
    viewer.EnableOpenFileItem(true);
    viewer.OpenFile(u"/rec/gate.ava", u"/rec/gate.pmf");
    fake->emitChannelName("Gate");
    Settle();
    ASSERT_EQ(info.GetViewerType(), ViewerInfo::kTypeFile);
    // No right is added in this test, and `TearDown` has cleared those of earlier ones, so the
    // answer rests on the file type.
    EXPECT_TRUE(viewer.GetPlaybackControl()->IsCapable(6));
    EXPECT_TRUE(viewer.OnSnapshot());
    EXPECT_EQ(fake->calls().back(), "snapshot(/snap/Gate.bmp,0)");
    viewer.SetSnapshotHandler(nullptr);
    EXPECT_FALSE(viewer.OnSnapshot()); //< still not without a handler
}

TEST_F(ViewerWindowTest, ListenersRemovedAndAddedAgainAreToldOnce)
{
    IPlaybackState* state = viewer.GetPlaybackState();
    EXPECT_FALSE(state->AddListener(nullptr));
    state->RemoveListener(&listener);
    // Told within the call, so the count can be read without pumping.
    state->Notify(77);
    EXPECT_EQ(listener.Count(77), 0);
    state->AddListener(&listener);
    // Added twice on purpose: one `Notify` must still arrive once.
    state->AddListener(&listener);
    state->Notify(77);
    EXPECT_EQ(listener.Count(77), 1);
}

} // namespace
