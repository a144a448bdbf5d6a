// End to end into the window layer: a tile controller presents the recorder simulator's live
// video through the device layer's window host into a video window of the window layer, and the
// window's own pixels (grabbed offscreen, painted from what was presented) show the simulator's
// picture.

#include "platform/mfc/tests/GuiTestApp.h"

#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/renderer/RenderEngine.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/tests/renderer/RenderFixture.h"
#include "sdrv/viewer/ViewerDisplayOption.h"
#include "sdrv/viewer/ViewerOperator.h"

#include "platform/mfc/QtBridge.h"
#include "platform/mfc/video/VideoWnd.h"
#include "testing/recorder-sim/stream/StreamService.h"
#include "xutil/tests/XercesEnvironment.h"

#include <QCoreApplication>
#include <QImage>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace wq::test {
namespace {

/** Runs the GUI thread's events until `ready` (bounded: the bound only ends a failing test). */
bool PumpUntil(const std::function<bool()>& ready, int seconds = 30)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(VideoWindowTileTest, LiveVideoReachesTheVideoWindowsOwnPixels)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, u"WqTileTestFrame", u"Tiles", WS_POPUP | WS_VISIBLE, CRect(0, 0, 260, 140), nullptr,
                               0));
    // The engine starts on a window of its own, as on the main window of the program.
    CVideoWnd mainWindow;
    ASSERT_TRUE(mainWindow.Create(&frame, CRect(0, 0, 64, 48), 1));
    CVideoWnd tile;
    ASSERT_TRUE(tile.Create(&frame, CRect(80, 10, 240, 130), 2));
    RenderEngine* engine = RenderEngine::acquire(mainWindow.m_hWnd);
    ASSERT_TRUE(engine);
    ASSERT_TRUE(PumpUntil([&] { return engine->isActive(); }));

    sim::StreamServiceOptions options;
    options.accounts = {{"operator", "s3cret"}};
    options.authorities[{1, 0}] = sim::ChannelAuthority{true, true, false, true, true};
    options.liveWidth = 160;
    options.liveHeight = 120;
    sim::StreamService recorder(options);
    ASSERT_TRUE(recorder.start("127.0.0.1", 0));

    // The picture alone: no time stamp, channel name or keyboard address over it.
    DisplayOptionValues bare = ViewerDisplayOption::instance().values();
    bare.channelNameShown = bare.timeStampShown = bare.keyboardAddressShown = false;
    ViewerDisplayOption::instance().setValues(bare);

    std::mutex lock;
    std::shared_ptr<const UMC::VideoData> shown; //< the last picture the renderer presented
    int presented = 0;
    QImage grabbed;
    {
        ViewerOperator viewer;
        viewer.signal_renderedData.connect([&](std::shared_ptr<StreamData> record) {
            if (auto video = StreamDataCast<VideoData>(record)) {
                std::lock_guard guard(lock);
                shown = video->frames[0];
                ++presented;
            }
        });
        auto count = [&] {
            std::lock_guard guard(lock);
            return presented;
        };
        viewer.setWindow(tile.m_hWnd);
        viewer.setWindowRect({0, 0, 160, 120});
        viewer.start();
        viewer.openStream(2, 2, "127.0.0.1", recorder.port(), 50000, 59999, "operator", "s3cret", {1, 0}, true);
        ASSERT_TRUE(PumpUntil([&] { return count() >= 10 && tile.PresentedFrames() >= 10; }))
            << "pictures presented: " << count() << ", frames in the window: " << tile.PresentedFrames();

        // Hold the stream still until the last picture has been shown, then draw it once more.
        viewer.stopReading();
        int settled = -1;
        ASSERT_TRUE(PumpUntil([&] {
            const int now = count();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            settled = count();
            return settled == now;
        }));
        const int before = tile.PresentedFrames();
        viewer.redraw();
        ASSERT_TRUE(PumpUntil([&] { return tile.PresentedFrames() > before; }));
        grabbed = wq::mfc::GrabWindow(tile.m_hWnd);
    }
    DescribeManager_::instance().closeAll();

    std::lock_guard guard(lock);
    ASSERT_TRUE(shown);
    ASSERT_EQ(grabbed.width(), 160);
    ASSERT_EQ(grabbed.height(), 120);
    ASSERT_TRUE(shown->GetPlanePointer(0) && shown->GetPlanePointer(1) && shown->GetPlanePointer(2));
    int matching = 0;
    int sampled = 0;
    // Against the colour the window shows, chroma filtered between samples: the picture's
    // chroma wraps from 255 to 0 between two samples, where the nearest sample's colour is far.
    for (int y = 5; y < 120; y += 12)
        for (int x = 5; x < 160; x += 14) {
            ++sampled;
            matching += NearColour(grabbed.pixel(x, y) & 0xFFFFFF, ShownColour(*shown, x, y), 8);
        }
    EXPECT_GE(matching, sampled * 9 / 10) << matching << " of " << sampled << " window pixels show the picture";

    RenderEngine::release();
    frame.DestroyWindow();
    ViewerDisplayOption::instance().setValues({});
}

} // namespace
} // namespace wq::test
