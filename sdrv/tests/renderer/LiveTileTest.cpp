// End to end: live video of the recorder simulator through a tile's operators into a window's
// pixels, recognised as the simulator's test picture.

#include "sdrv/tests/renderer/RenderFixture.h"
#include "sdrv/tests/renderer/TilePipeline.h"

#include "sdrv/renderer/RenderEngine.h"
#include "sdrv/renderer/VideoRenderDx9Imp.h"
#include "sdrv/stream_source/StreamData.h"
#include "testing/recorder-sim/stream/StreamService.h"
#include "testing/support/PollFor.h"
#include "xutil/tests/XercesEnvironment.h"

#include <mutex>
#include <vector>

namespace wq::test {
namespace {

TEST(LiveTileTest, SimulatorPicturesReachTheWindowsPixels)
{
    EnsureGuiApplication();
    auto host = std::make_shared<d3d9::ImageWindowHost>();
    const HWND mainWindow = TestWindow(41);
    const HWND tile = TestWindow(42);
    host->setWindow(mainWindow, 64, 48, d3d9::monitorHandle(0));
    host->setWindow(tile, 160, 120, d3d9::monitorHandle(0));
    d3d9::setWindowHost(host);
    RenderEngine* engine = RenderEngine::acquire(mainWindow);
    // Let go of the engine and the host however the test ends: an engine left acquired would be
    // the next run's (in a repeated run), still drawing for this run's host.
    struct Release {
        ~Release()
        {
            RenderEngine::release();
            d3d9::setWindowHost(nullptr);
        }
    } release;
    ASSERT_TRUE(PollFor([&] { return engine->isActive(); }));

    sim::StreamServiceOptions options;
    options.accounts = {{"operator", "s3cret"}};
    options.liveWidth = 160;
    options.liveHeight = 120;
    sim::StreamService recorder(options);
    ASSERT_TRUE(recorder.start("127.0.0.1", 0));

    std::mutex lock;
    std::shared_ptr<const UMC::VideoData> shown; //< the last picture presented
    int presented = 0;
    // The window's pixels against the last picture presented: the picture's gradient rows, and
    // how many sampled window pixels show the picture's colour there. Samples stay above the time
    // stamp at the bottom of the tile; the colour is the one a window shows (chroma filtered, not
    // the nearest sample: the gradient's chroma wraps from 255 to 0 between two samples).
    struct Comparison {
        int width = 0;
        int rows = 0;
        int matching = 0;
        int sampled = 1;
    };
    auto showsLastPicture = [&] {
        Comparison result;
        std::lock_guard guard(lock);
        if (!shown || shown->GetWidth() != 160)
            return result;
        const std::vector<uint32_t> image = host->lastFrame(tile, &result.width);
        const uint8_t* lumaPlane = shown->GetPlanePointer(0);
        if (result.width != 160 || image.size() < 160 * 120 || !lumaPlane || !shown->GetPlanePointer(1) ||
            !shown->GetPlanePointer(2))
            return result;
        auto luma = [&](int x, int y) { return int(lumaPlane[size_t(y) * shown->GetPlanePitch(0) + size_t(x)]); };
        // The test picture: luma rising by one per pixel along both axes (a band of white aside).
        for (int y = 10; y < 110; y += 10) {
            const int step = (luma(60, y) - luma(40, y)) & 0xFF;
            result.rows += std::abs(step - 20) <= 3;
        }
        result.sampled = 0;
        for (int y = 5; y < 96; y += 12)
            for (int x = 5; x < 160; x += 14) {
                ++result.sampled;
                result.matching += NearColour(image[size_t(y) * 160 + x] & 0xFFFFFF, ShownColour(*shown, x, y), 8);
            }
        return result;
    };
    {
        TilePipeline pipeline(tile, {0, 0, 160, 120});
        pipeline.renderer.dataPresented.connect([&](std::shared_ptr<StreamData> record) {
            if (auto video = StreamDataCast<VideoData>(record)) {
                std::lock_guard guard(lock);
                shown = video->frames[0];
                ++presented;
            }
        });
        NetworkSourceInitData params;
        params.selector1 = params.selector2 = 2;
        params.host = "127.0.0.1";
        params.port = recorder.port();
        params.rangeLow = 50000;
        params.rangeHigh = 59999;
        params.user = "operator";
        params.setPassword("s3cret");
        params.channel = {1, 0};
        pipeline.live(params);
        ASSERT_TRUE(PollFor([&] {
            std::lock_guard guard(lock);
            return presented >= 10 && host->presentCount(tile) >= 10;
        })) << "pictures presented: " << presented;

        // Hold the stream still, then draw the picture the window renderer keeps once more. Under
        // load the engine may still hold older frames of the window (a present seen after the
        // redraw need not be the redraw's), and a frame pushed while four wait is not queued: so
        // redraw whenever the window's queue has room, until the window shows the last picture.
        pipeline.source.stop();
        ASSERT_TRUE(PollFor([&] { return pipeline.renderer.queued() == 0; }));
        ASSERT_TRUE(PollFor([&] {
            const Comparison now = showsLastPicture();
            if (now.matching == now.sampled)
                return true;
            if (engine->renderer()->queuedFrames(tile) == 0)
                pipeline.renderer.redraw();
            return false;
        })) << showsLastPicture().matching << " of " << showsLastPicture().sampled;
    }

    const Comparison last = showsLastPicture();
    EXPECT_EQ(last.width, 160);
    EXPECT_GE(last.rows, 7) << "the simulator's gradient";
    EXPECT_EQ(last.matching, last.sampled);
}

} // namespace
} // namespace wq::test
