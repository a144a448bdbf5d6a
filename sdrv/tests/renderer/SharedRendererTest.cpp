// The shared renderer driven cycle by cycle: pictures through "yuv_rgb", the overlay passes, the
// frame queues, window removal and device loss.

#include "sdrv/tests/renderer/RenderFixture.h"

#include "sdrv/renderer/DeviceResources.h"
#include "sdrv/renderer/RenderFrame.h"
#include "testing/support/TempDir.h"

#include "graphics/core/include/gfxCore.h"
#include "graphics/core/include/gfxD3D9Renderer.h"
#include "graphics/core/include/gfxOverlayElement.h"
#include "graphics/core/include/gfxOverlayManager.h"
#include "graphics/core/include/gfxRenderTarget.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

namespace wq::test {
namespace {

TEST_F(SharedRendererTest, PictureDrawnThroughYuvRgbIntoItsDestination)
{
    auto picture = SolidPicture(32, 24, 120, 80, 200);
    auto image = Draw(tile, PictureFrame(160, 120, picture, {40, 30, 120, 90}));
    ASSERT_EQ(width, 160);
    EXPECT_TRUE(NearColour(Pixel(image, 80, 60), Bt601(120, 80, 200))) << std::hex << Pixel(image, 80, 60);
    EXPECT_TRUE(NearColour(Pixel(image, 41, 31), Bt601(120, 80, 200)));
    EXPECT_EQ(Pixel(image, 20, 60), 0u) << "cleared black outside the destination";
    EXPECT_EQ(Pixel(image, 80, 100), 0u);
    EXPECT_EQ(picture.use_count(), 1) << "the picture is let go once drawn";
    EXPECT_TRUE(renderer->hasOverlayRenderer(tile));
}

TEST_F(SharedRendererTest, ChromaIsFilteredLinearlyAcrossAJumpBetweenTwoSamples)
{
    // Frame 35 of the simulator's picture: V jumps from 255 to 0 between chroma columns 16 and 17,
    // so pixel column 33 takes a quarter of the 0 and is far from the nearest sample's colour.
    auto picture = GradientPicture(160, 120, 35);
    auto image = Draw(tile, PictureFrame(160, 120, picture, {0, 0, 160, 120}));
    ASSERT_EQ(width, 160);
    const uint8_t* v = picture->GetPlanePointer(1);
    ASSERT_EQ(v[16], 255);
    ASSERT_EQ(v[17], 0);
    EXPECT_FALSE(NearColour(Pixel(image, 33, 5), Bt601(picture->GetPlanePointer(0)[5 * picture->GetPlanePitch(0) + 33],
                                                       picture->GetPlanePointer(2)[2 * picture->GetPlanePitch(2) + 16],
                                                       255),
                            8));
    int misses = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            misses += !NearColour(Pixel(image, x, y), ShownColour(*picture, x, y), 8);
    EXPECT_EQ(misses, 0);
}

/** A 160 x 120 frame of white lines over a bright picture that covers the window. */
std::shared_ptr<RenderFrame> LinesOverABrightPicture()
{
    auto lines = std::make_shared<RenderFrame>();
    lines->clientRect = {0, 0, 160, 120};
    PolylineItem line;
    line.points = {{0, 0, 0, 0xFFFFFFFFu}, {159, 119, 0, 0xFFFFFFFFu}, {159, 0, 0, 0xFFFFFFFFu}};
    lines->polylines.push_back(line);
    lines->videos[0] = {SolidPicture(16, 16, 235, 128, 128), {0, 0, 160, 120}};
    lines->cropRect = {0, 0, 16, 16};
    return lines;
}

TEST_F(SharedRendererTest, APictureOverTheWholeWindowLeavesNothingOfTheFrameBeforeIt)
{
    // The clear is left out under one picture that covers the window: every pixel must still be
    // the picture's, whatever the frame before drew, and a smaller picture is cleared around.
    Draw(tile, LinesOverABrightPicture());
    auto image = Draw(tile, PictureFrame(160, 120, SolidPicture(16, 16, 120, 80, 200), {0, 0, 160, 120}));
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_TRUE(NearColour(Pixel(image, x, y), Bt601(120, 80, 200))) << x << "," << y << std::hex << " "
                                                                             << Pixel(image, x, y);
    image = Draw(tile, PictureFrame(160, 120, SolidPicture(16, 16, 120, 80, 200), {40, 30, 120, 90}));
    EXPECT_EQ(Pixel(image, 20, 60), 0u) << "a smaller picture: cleared around it";
}

TEST_F(SharedRendererTest, APictureOverTheWholeWindowThatFailsLeavesNothingOfTheFrameBeforeIt)
{
    // The picture paints every pixel only when it is drawn: a picture that cannot be put on the
    // video panel (here its textures of a new size cannot be made) must not leave the frame
    // before it, lines included, under the new frame's overlays.
    Draw(tile, LinesOverABrightPicture());
    d3d9::injectFault("CreateTexture", E_OUTOFMEMORY, -1);
    auto image = Draw(tile, PictureFrame(160, 120, SolidPicture(32, 24, 120, 80, 200), {0, 0, 160, 120}));
    d3d9::clearFaults();
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(Pixel(image, x, y), 0u) << x << "," << y;
    image = Draw(tile, PictureFrame(160, 120, SolidPicture(32, 24, 120, 80, 200), {0, 0, 160, 120}));
    EXPECT_TRUE(NearColour(Pixel(image, 80, 60), Bt601(120, 80, 200))) << "drawn again once it can be";
}

TEST_F(SharedRendererTest, CropRectangleSelectsThePartShown)
{
    // Left half dark, right half bright: showing only the right half fills the window bright.
    auto picture = SolidPicture(32, 16, 16, 128, 128);
    for (int row = 0; row < 16; ++row)
        std::memset(picture->GetPlanePointer(0) + row * picture->GetPlanePitch(0) + 16, 235, 16);
    auto frame = PictureFrame(160, 120, picture, {0, 0, 160, 120});
    frame->cropRect = {16, 0, 32, 16};
    auto image = Draw(tile, frame);
    EXPECT_TRUE(NearColour(Pixel(image, 10, 60), 0xFFFFFF, 3)) << std::hex << Pixel(image, 10, 60);
    EXPECT_TRUE(NearColour(Pixel(image, 150, 60), 0xFFFFFF, 3));
}

TEST_F(SharedRendererTest, TwoVideoItemsUseTwoPanelsInKeyOrder)
{
    auto frame = EmptyFrame(160, 120);
    auto red = SolidPicture(16, 16, 82, 90, 240);
    auto blue = SolidPicture(16, 16, 41, 240, 110);
    frame->cropRect = {0, 0, 16, 16};
    frame->videos[7] = {blue, {80, 0, 160, 120}};
    frame->videos[3] = {red, {0, 0, 80, 120}};
    auto image = Draw(tile, frame);
    EXPECT_TRUE(NearColour(Pixel(image, 40, 60), Bt601(82, 90, 240)));
    EXPECT_TRUE(NearColour(Pixel(image, 120, 60), Bt601(41, 240, 110)));
}

TEST_F(SharedRendererTest, PolylinesPointsAndTranslucentFill)
{
    auto frame = EmptyFrame(160, 120);
    PolylineItem dot;
    dot.points = {{10, 10, 0, 0xFF00FF00u}};
    dot.pointsOnly = true;
    PolylineItem lonely; // one point and no points-only flag: nothing
    lonely.points = {{20, 10, 0, 0xFF00FF00u}};
    PolylineItem white;
    white.points = {{40, 40, 0, 0xFFFFFFFFu}, {80, 40, 0, 0xFFFFFFFFu}, {80, 80, 0, 0xFFFFFFFFu}};
    white.fill = true;
    PolylineItem blue;
    blue.points = {{100, 40, 0, 0xFF0000FFu}, {140, 40, 0, 0xFF0000FFu}, {140, 80, 0, 0xFF0000FFu}};
    blue.fill = true;
    frame->polylines = {dot, lonely, white, blue};
    auto image = Draw(tile, frame);
    EXPECT_EQ(Pixel(image, 10, 10), 0x00FF00u);
    EXPECT_EQ(Pixel(image, 20, 10), 0u);
    // Inside the triangles: white at alpha 0x30 and translucent red over black.
    EXPECT_TRUE(NearColour(Pixel(image, 70, 50), 0x303030u, 2)) << std::hex << Pixel(image, 70, 50);
    EXPECT_TRUE(NearColour(Pixel(image, 130, 50), 0x300000u, 2)) << std::hex << Pixel(image, 130, 50);
    // The fill goes over the outline drawn before it.
    EXPECT_EQ(Pixel(image, 60, 40), 0xFFFFFFu);
    EXPECT_TRUE(NearColour(Pixel(image, 120, 40), 0x3000CFu, 2)) << std::hex << Pixel(image, 120, 40);
}

TEST_F(SharedRendererTest, PolylineOfMorePointsThanTheScratchDrawsTheFirst2048)
{
    auto frame = EmptyFrame(160, 120);
    PolylineItem many;
    many.pointsOnly = true;
    for (int i = 0; i < 3000; ++i)
        many.points.push_back({float(i % 160), float(i / 160), 0, 0xFFFFFFFFu});
    frame->polylines = {many};
    auto image = Draw(tile, frame);
    EXPECT_EQ(Pixel(image, 2047 % 160, 2047 / 160), 0xFFFFFFu);
    EXPECT_EQ(Pixel(image, 2048 % 160, 2048 / 160), 0u);
}

TEST_F(SharedRendererTest, ArrowIsARedLineWithAHeadAtItsEnd)
{
    auto frame = EmptyFrame(160, 120);
    frame->arrowShown = true;
    frame->arrowStartX = 80;
    frame->arrowStartY = 60;
    frame->arrowEndX = 140;
    frame->arrowEndY = 60;
    auto image = Draw(tile, frame);
    EXPECT_EQ(Pixel(image, 100, 60), 0xFF0000u);
    // The head reaches 20 pixels beyond the end and is 20 wide at its base.
    EXPECT_EQ(Pixel(image, 150, 60), 0xFF0000u);
    EXPECT_EQ(Pixel(image, 142, 52), 0xFF0000u);
    EXPECT_EQ(Pixel(image, 142, 40), 0u);
    EXPECT_EQ(Pixel(image, 60, 60), 0u) << "nothing behind the start";
}

TEST_F(SharedRendererTest, TextsAndIconsTakeTheWindowsStyle)
{
    auto countLit = [](const std::vector<uint32_t>& image, int w, int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                lit += (image[size_t(y) * w + x] & 0xFFFFFF) != 0;
        return lit;
    };
    // Small style (399 wide): icons at half size, moved right by 16 (recording) and 32 (motion).
    host->setWindow(tile, 399, 200, d3d9::monitorHandle(0));
    auto frame = EmptyFrame(399, 200);
    frame->icons = {{1, 100, 20, 0xFFFFFFFFu}, {2, 200, 20, 0xFFFFFFFFu}, {5, 300, 20, 0xFFFFFFFFu}};
    frame->texts = {{true, {10, 150, 390, 199}, DT_LEFT, 0xFFFF0000u, u"Text"}};
    auto image = Draw(tile, frame);
    EXPECT_GT(countLit(image, width, 116, 20, 132, 36), 40) << "recording icon at 116..132";
    EXPECT_EQ(countLit(image, width, 100, 20, 116, 52), 0);
    EXPECT_EQ(countLit(image, width, 116, 37, 132, 52), 0) << "half size: 16 pixels high";
    EXPECT_GT(countLit(image, width, 232, 20, 248, 36), 40) << "motion icon at 232..248";
    EXPECT_EQ(countLit(image, width, 300, 0, 399, 100), 0) << "kind 5 is no icon";
    const int smallText = countLit(image, width, 10, 150, 390, 199);
    EXPECT_GT(smallText, 0);

    // Normal style (400 wide): full size at the given place, larger text.
    host->setWindow(tile, 400, 200, d3d9::monitorHandle(0));
    frame = EmptyFrame(400, 200);
    frame->icons = {{1, 100, 20, 0xFFFFFFFFu}};
    frame->texts = {{true, {10, 150, 390, 199}, DT_LEFT, 0xFFFF0000u, u"Text"}};
    image = Draw(tile, frame);
    EXPECT_GT(countLit(image, width, 100, 36, 132, 52), 40) << "32 pixels high";
    EXPECT_GT(countLit(image, width, 10, 150, 390, 199), smallText) << "thin (24) is larger than miniT (16)";
}

TEST_F(SharedRendererTest, HiddenWindowOrEmptyClientRectIsConsumedWithoutDrawing)
{
    auto picture = SolidPicture(16, 16, 200, 128, 128);
    auto frame = PictureFrame(0, 0, picture, {0, 0, 160, 120});
    auto image = Draw(tile, frame);
    EXPECT_EQ(picture.use_count(), 1);
    EXPECT_FALSE(NearColour(Pixel(image, 80, 60), Bt601(200, 128, 128), 8));
    host->setWindow(tile, 160, 120, nullptr);
    host->setIconic(tile, true);
    picture = SolidPicture(16, 16, 200, 128, 128);
    image = Draw(tile, PictureFrame(160, 120, picture, {0, 0, 160, 120}));
    EXPECT_EQ(picture.use_count(), 1);
    EXPECT_FALSE(NearColour(Pixel(image, 80, 60), Bt601(200, 128, 128), 8));
    EXPECT_EQ(renderer->queuedFrames(tile), 0u);
}

TEST_F(SharedRendererTest, FiveFramesBeforeACycleDrawFourInFourCycles)
{
    for (int i = 0; i < 5; ++i)
        renderer->submit(tile, EmptyFrame(160, 120));
    EXPECT_EQ(renderer->queuedFrames(tile), 4u);
    for (int cycle = 1; cycle <= 5; ++cycle) {
        Cycle();
        EXPECT_EQ(host->presentCount(tile), std::min(cycle, 4));
    }
}

// The tiles' operators submit while the render thread draws: a submit never waits for a drawing
// pass, and what it brings is drawn in the next one.
TEST_F(SharedRendererTest, ASubmitDuringADrawingPassDoesNotWaitForIt)
{
    /** Holds the pass inside its drawing (at the window's visibility check) until released. */
    struct HoldingHost : d3d9::ImageWindowHost {
        bool isIconic(HWND) override
        {
            std::unique_lock lock(mutex);
            entered = true;
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(60), [this] { return released; });
            return false;
        }
        void release()
        {
            std::lock_guard lock(mutex);
            released = true;
            changed.notify_all();
        }
        std::mutex mutex;
        std::condition_variable changed;
        bool entered = false;
        bool released = false;
    };
    const HWND other = TestWindow(3);
    host->setWindow(other, 160, 120, d3d9::monitorHandle(0));
    auto holding = std::make_shared<HoldingHost>();
    for (HWND window : {mainWindow, tile, other})
        holding->setWindow(window, window == mainWindow ? 64 : 160, window == mainWindow ? 48 : 120,
                           d3d9::monitorHandle(0));
    d3d9::setWindowHost(holding); // the visibility check asks it; the device presents to `host`
    renderer->submit(tile, EmptyFrame(160, 120));
    std::thread pass([this] { Cycle(); });
    bool entered = false;
    {
        std::unique_lock lock(holding->mutex);
        entered = holding->changed.wait_for(lock, std::chrono::seconds(60), [&] { return holding->entered; });
    }
    std::future<void> submitted;
    bool returned = false;
    if (entered) {
        submitted = std::async(std::launch::async, [&] { renderer->submit(other, EmptyFrame(160, 120)); });
        returned = submitted.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    }
    holding->release();
    pass.join();
    if (submitted.valid())
        submitted.wait();
    d3d9::setWindowHost(host);
    ASSERT_TRUE(entered);
    EXPECT_TRUE(returned) << "the submit waited for the drawing pass";
    EXPECT_EQ(host->presentCount(tile), 1);
    EXPECT_EQ(renderer->queuedFrames(other), 1u);
    Cycle();
    EXPECT_EQ(host->presentCount(other), 1);
}

TEST_F(SharedRendererTest, DroppedWithoutHandleOrOutsideStartAndStop)
{
    renderer->submit(nullptr, EmptyFrame(160, 120));
    Cycle();
    VideoRenderDx9Imp idle(mainWindow);
    idle.submit(tile, EmptyFrame(160, 120));
    EXPECT_EQ(idle.queuedFrames(tile), 0u);
    EXPECT_FALSE(idle.isActive());
    EXPECT_TRUE(renderer->isActive());
}

// A snapshot is only queued: the call returns before the render thread has run anything, and
// the result comes from the cycle that saves the file. One still queued when the renderer stops
// is told its failure; a refused one is told nothing (the caller has its answer).
TEST_F(SharedRendererTest, ASnapshotIsToldItsResultByTheCycleThatRunsItOrItsFailureAtTheStop)
{
    wq::testing::TempDir dir("wq-render");
    const auto saved = std::filesystem::path(dir.path()) / "saved.bmp";
    const auto unsaved = std::filesystem::path(dir.path()) / "unsaved.bmp";
    auto picture = SolidPicture(32, 24, 100, 128, 128);
    ToldSnapshots told;
    ASSERT_TRUE(renderer->snapshot(saved.u16string(), 0, picture, u"", u"", told.done()));
    EXPECT_TRUE(told.results().empty()) << "nothing is saved before a cycle";
    Cycle();
    EXPECT_EQ(told.results(), std::vector<bool>{true});
    EXPECT_TRUE(std::filesystem::exists(saved));

    EXPECT_FALSE(renderer->snapshot(unsaved.u16string(), 0, nullptr, u"", u"", told.done())) << "no picture";
    std::map<int32_t, VideoItem> one = {{0, {picture, {}}}};
    ASSERT_TRUE(renderer->snapshotComposite(unsaved.u16string(), 0, one, 2, u"", u"", told.done()));
    renderer->stop();
    EXPECT_EQ(told.results(), (std::vector<bool>{true, false})) << "the queued one fails at the stop";
    EXPECT_FALSE(renderer->snapshot(unsaved.u16string(), 0, picture, u"", u"", told.done())) << "stopped";
    EXPECT_EQ(told.results().size(), 2u) << "refused snapshots are not told";
    EXPECT_FALSE(std::filesystem::exists(unsaved));
}

TEST_F(SharedRendererTest, RemovedWindowLosesItsFramesAndGetsANewRenderWindowLater)
{
    Draw(tile, EmptyFrame(160, 120));
    graphics::Core* core = graphics::Core::instance();
    ASSERT_NE(core->getRenderWindow(tile), nullptr);
    renderer->submit(tile, EmptyFrame(160, 120));
    renderer->submit(tile, EmptyFrame(160, 120));
    renderer->removeWindow(tile);
    EXPECT_EQ(renderer->queuedFrames(tile), 0u);
    Cycle();
    EXPECT_EQ(core->getRenderWindow(tile), nullptr);
    EXPECT_FALSE(renderer->hasOverlayRenderer(tile));
    EXPECT_EQ(host->presentCount(tile), 1);

    Draw(tile, EmptyFrame(160, 120));
    EXPECT_NE(core->getRenderWindow(tile), nullptr);
    EXPECT_EQ(host->presentCount(tile), 2);
}

// A preview's frame composed while its window lived and drawn after the window went (its dialog
// closed meanwhile): the failed present neither keeps the other windows' frames from theirs in that
// pass, nor repeats in the passes after.
TEST_F(SharedRendererTest, AWindowGoneBeforeItsPresentLeavesTheOtherWindowsPresenting)
{
    const HWND gone = TestWindow(0); // swapped before the tile
    host->setWindow(gone, 160, 120, d3d9::monitorHandle(0));
    Draw(gone, EmptyFrame(160, 120));
    Draw(tile, EmptyFrame(160, 120));
    ASSERT_EQ(host->presentCount(gone), 1);
    ASSERT_EQ(host->presentCount(tile), 1);

    host->removeWindow(gone);
    renderer->submit(gone, EmptyFrame(160, 120));
    auto picture = SolidPicture(16, 16, 200, 128, 128);
    auto image = Draw(tile, PictureFrame(160, 120, picture, {0, 0, 160, 120}));
    EXPECT_EQ(host->presentCount(tile), 2);
    EXPECT_TRUE(NearColour(Pixel(image, 80, 60), Bt601(200, 128, 128), 8));

    const graphics::RenderWindow* stale = graphics::Core::instance()->getRenderWindow(gone);
    ASSERT_NE(stale, nullptr); // nobody removed it yet
    EXPECT_FALSE(stale->isUpdated());
    Draw(tile, EmptyFrame(160, 120));
    EXPECT_EQ(host->presentCount(tile), 3);
}

TEST_F(SharedRendererTest, DeviceLossReleasesResetsAndDrawsAgain)
{
    Draw(tile, EmptyFrame(160, 120));
    auto* device = static_cast<graphics::D3D9Renderer*>(graphics::Core::instance()->getRenderer())->getDevice();
    d3d9::loseDevice(device, false); // lost, not yet resettable
    Draw(tile, EmptyFrame(160, 120));
    EXPECT_FALSE(renderer->deviceLost()) << "nothing released while the device cannot be reset";
    d3d9::loseDevice(device, true);
    Draw(tile, EmptyFrame(160, 120));
    EXPECT_TRUE(renderer->deviceLost()) << "released at the first 'not reset'";
    Draw(tile, EmptyFrame(160, 120));
    EXPECT_FALSE(renderer->deviceLost()) << "reset at the next frame";
    EXPECT_EQ(host->presentCount(tile), 1);
    auto image = Draw(tile, PictureFrame(160, 120, SolidPicture(16, 16, 120, 80, 200), {0, 0, 160, 120}));
    EXPECT_EQ(host->presentCount(tile), 2) << "draws again from the frame after the reset";
    EXPECT_TRUE(NearColour(Pixel(image, 80, 60), Bt601(120, 80, 200)));
}

TEST_F(SharedRendererTest, RequestedResetRunsAtTheNextCycle)
{
    Draw(tile, EmptyFrame(160, 120));
    renderer->requestDeviceReset();
    Cycle();
    EXPECT_FALSE(renderer->deviceLost());
    auto image = Draw(tile, PictureFrame(160, 120, SolidPicture(16, 16, 120, 80, 200), {0, 0, 160, 120}));
    EXPECT_TRUE(NearColour(Pixel(image, 80, 60), Bt601(120, 80, 200)));
    EXPECT_NE(renderer->deviceResources().sprite.get(), nullptr);
}

TEST_F(SharedRendererTest, MainWindowOnAnotherAdapterReinitialisesTheEngine)
{
    host->setMonitors({d3d9::monitorHandle(0), d3d9::monitorHandle(1)});
    renderer->stop();
    renderer = std::make_unique<VideoRenderDx9Imp>(mainWindow);
    renderer->start();
    Draw(tile, EmptyFrame(160, 120));
    ASSERT_TRUE(renderer->hasOverlayRenderer(tile));
    host->setWindow(mainWindow, 64, 48, d3d9::monitorHandle(1));
    Draw(tile, EmptyFrame(160, 120));
    EXPECT_EQ(static_cast<graphics::D3D9Renderer*>(graphics::Core::instance()->getRenderer())->getCurrentAdapterOrdinal(),
              1u);
    // The first frame after the move was drawn into a new render window.
    EXPECT_TRUE(renderer->hasOverlayRenderer(tile));
    EXPECT_EQ(host->presentCount(tile), 2);
    EXPECT_NE(renderer->deviceResources().bold.get(), nullptr);
}

TEST_F(SharedRendererTest, OverlayElementTypesAreRegisteredWhileRunning)
{
    graphics::OverlayManager* overlays = graphics::Core::instance()->getOverlayManager();
    for (const char* type : {"RegionFrame", "Grid", "Arrow"}) {
        graphics::OverlayElement* element = overlays->createOverlayElement(type, std::string("e-") + type);
        ASSERT_NE(element, nullptr) << type;
        EXPECT_EQ(element->getTypeName(), type);
        overlays->destroyOverlayElement(element);
    }
}

TEST(SnapshotTextTest, HeightAndMarginFollowThePicturesSize)
{
    EXPECT_EQ(VideoRenderDx9Imp::stampFontHeight(1280, 720), 57);
    EXPECT_EQ(VideoRenderDx9Imp::stampLeftMargin(1280), 25);
    EXPECT_EQ(VideoRenderDx9Imp::stampFontHeight(320, 240), 24);
    EXPECT_EQ(VideoRenderDx9Imp::stampLeftMargin(320), 6);
    EXPECT_EQ(VideoRenderDx9Imp::stampFontHeight(1920, 1080), 54);
}

} // namespace
} // namespace wq::test
