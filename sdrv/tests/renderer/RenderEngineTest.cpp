// The render engine facade with its render thread, and the snapshots it runs there.

#include "sdrv/tests/renderer/RenderFixture.h"

#include "sdrv/renderer/RenderEngine.h"

#include "graphics/core/include/gfxD3D9Renderer.h"
#include "testing/support/TempDir.h"

#include <QImage>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace wq::test {
namespace {

class RenderEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    void SetUp() override
    {
        host = std::make_shared<d3d9::ImageWindowHost>();
        host->setWindow(mainWindow, 64, 48, d3d9::monitorHandle(0));
        host->setWindow(tile, 160, 120, d3d9::monitorHandle(0));
        d3d9::setWindowHost(host);
    }

    void TearDown() override
    {
        while (RenderEngine::instance())
            RenderEngine::release();
        d3d9::setWindowHost(nullptr);
    }

    /** Waits (bounded) until the render thread has started the renderer. */
    static bool WaitActive(RenderEngine* engine)
    {
        for (int i = 0; i < 2000 && !engine->isActive(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return engine->isActive();
    }

    std::string FileStart(const std::filesystem::path& path, size_t bytes)
    {
        std::ifstream in(path, std::ios::binary);
        std::string head(bytes, '\0');
        in.read(head.data(), std::streamsize(bytes));
        return head.substr(0, size_t(in.gcount()));
    }

    std::shared_ptr<d3d9::ImageWindowHost> host;
    HWND mainWindow = TestWindow(11);
    HWND tile = TestWindow(12);
    wq::testing::TempDir dir{"wq-render"};
    std::filesystem::path root() const { return dir.path(); }
};

TEST_F(RenderEngineTest, UsersAreCountedAndTheLastReleaseEndsEverything)
{
    RenderEngine* first = RenderEngine::acquire(mainWindow);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RenderEngine::acquire(mainWindow), first);
    EXPECT_EQ(RenderEngine::userCount(), 2);
    ASSERT_TRUE(WaitActive(first));
    RenderEngine::release();
    EXPECT_EQ(RenderEngine::instance(), first);
    EXPECT_TRUE(first->isRunning());

    first->stop();
    EXPECT_FALSE(first->isActive());
    first->stop(); // harmless
    RenderEngine::release();
    EXPECT_EQ(RenderEngine::instance(), nullptr);
    EXPECT_FALSE(graphics::Core::instance()->isInitialized());

    RenderEngine::release(); // without an instance: only the count
    EXPECT_EQ(RenderEngine::userCount(), -1);
    RenderEngine* again = RenderEngine::acquire(mainWindow);
    EXPECT_EQ(RenderEngine::userCount(), 1);
    EXPECT_TRUE(WaitActive(again)) << "a fresh renderer on a fresh thread";
}

TEST_F(RenderEngineTest, AHolderKeepsTheFacadeAfterTheLastRelease)
{
    RenderEngine::acquire(mainWindow);
    std::shared_ptr<RenderEngine> held = RenderEngine::acquireShared();
    ASSERT_TRUE(held);
    RenderEngine::release();
    EXPECT_EQ(RenderEngine::instance(), nullptr);
    // The facade read through the holder is still the live object, merely stopped.
    EXPECT_FALSE(held->isRunning());
    EXPECT_FALSE(held->isActive());
    held->submit(tile, std::make_shared<RenderFrame>());
}

TEST_F(RenderEngineTest, AdoptedEngineStartsNoThreadAndKeepsItsRenderer)
{
    VideoRenderDx9Imp owner(mainWindow);
    owner.start();
    owner.renderCycle(); // the engine takes in new frame listeners at its next dispatch
    RenderEngine* engine = RenderEngine::acquire(mainWindow);
    EXPECT_TRUE(engine->isAdopted());
    EXPECT_EQ(engine->renderer(), &owner);
    EXPECT_FALSE(engine->isRunning());
    RenderEngine::release();
    EXPECT_TRUE(owner.isActive()) << "the adopted renderer was not deleted";
    owner.stop();
}

TEST_F(RenderEngineTest, SubmittedFramesReachTheWindow)
{
    RenderEngine* engine = RenderEngine::acquire(mainWindow);
    ASSERT_TRUE(WaitActive(engine));
    auto frame = std::make_shared<RenderFrame>();
    frame->clientRect = {0, 0, 160, 120};
    frame->cropRect = {0, 0, 16, 16};
    frame->videos[0] = {SolidPicture(16, 16, 120, 80, 200), {0, 0, 160, 120}};
    engine->submit(tile, frame);
    for (int i = 0; i < 2000 && host->presentCount(tile) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    int w = 0;
    auto image = host->lastFrame(tile, &w);
    ASSERT_EQ(w, 160);
    EXPECT_TRUE(NearColour(image[60 * 160 + 80], Bt601(120, 80, 200)));
}

/** Hands the snapshot to `take` (the engine's call with the callback given) and waits for the
 *  result: whether the file was saved (false when refused at once or told nothing in time). */
template <typename Take>
bool Saved(Take take)
{
    ToldSnapshots told;
    return take(told.done()) && told.waitFor(1) == std::vector<bool>{true};
}

TEST_F(RenderEngineTest, SnapshotsAsJpegOrBmpWithTheirSizes)
{
    RenderEngine* engine = RenderEngine::acquire(mainWindow);
    ASSERT_TRUE(WaitActive(engine));
    auto picture = SolidPicture(320, 240, 120, 80, 200);
    const auto jpeg = root() / "one.jpg";
    ASSERT_TRUE(Saved([&](SnapshotDone done) {
        return engine->snapshot(jpeg.u16string(), 1, picture, u"Lobby", u"2026-12-17 08:00:00", std::move(done));
    }));
    EXPECT_EQ(FileStart(jpeg, 2), "\xFF\xD8");
    QImage saved(QString::fromStdString(jpeg.string()));
    EXPECT_EQ(saved.size(), QSize(320, 240));
    EXPECT_TRUE(NearColour(saved.pixel(160, 120), Bt601(120, 80, 200), 6)) << "the picture, away from the text";
    // The title is green at the top left, past the margin.
    bool green = false;
    for (int y = 0; y < 24 && !green; ++y)
        for (int x = 6; x < 100 && !green; ++x)
            green = qGreen(saved.pixel(x, y)) > 200 && qRed(saved.pixel(x, y)) < 80;
    EXPECT_TRUE(green);

    for (int format : {0, 2}) {
        const auto bmp = root() / ("one" + std::to_string(format) + ".bmp");
        ASSERT_TRUE(Saved([&](SnapshotDone done) {
            return engine->snapshot(bmp.u16string(), format, picture, u"", u"", std::move(done));
        }));
        EXPECT_EQ(FileStart(bmp, 2), "BM");
    }

    std::map<int32_t, VideoItem> three = {{0, {SolidPicture(640, 480, 100, 128, 128), {}}},
                                          {1, {SolidPicture(704, 576, 100, 128, 128), {}}},
                                          {2, {SolidPicture(320, 240, 100, 128, 128), {}}}};
    const auto row = root() / "row.bmp";
    ASSERT_TRUE(Saved([&](SnapshotDone done) {
        return engine->snapshotComposite(row.u16string(), 0, three, 2, u"", u"", std::move(done));
    }));
    EXPECT_EQ(QImage(QString::fromStdString(row.string())).size(), QSize(2112, 576));
    const auto column = root() / "column.bmp";
    ASSERT_TRUE(Saved([&](SnapshotDone done) {
        return engine->snapshotComposite(column.u16string(), 0, three, 3, u"", u"", std::move(done));
    }));
    EXPECT_EQ(QImage(QString::fromStdString(column.string())).size(), QSize(704, 1728));

    std::map<int32_t, VideoItem> four;
    for (int i = 0; i < 4; ++i)
        four[i] = {SolidPicture(64, 48, 100, 128, 128), {}};
    const auto grid = root() / "grid.bmp";
    ASSERT_TRUE(Saved([&](SnapshotDone done) {
        return engine->snapshotComposite(grid.u16string(), 0, four, 1, u"", u"", std::move(done));
    }));
    EXPECT_EQ(QImage(QString::fromStdString(grid.string())).size(), QSize(128, 96));
    four[4] = {SolidPicture(64, 48, 100, 128, 128), {}};
    const auto five = root() / "five.bmp";
    EXPECT_FALSE(Saved([&](SnapshotDone done) {
        return engine->snapshotComposite(five.u16string(), 0, four, 1, u"", u"", std::move(done));
    }));
    EXPECT_FALSE(std::filesystem::exists(five));
    EXPECT_FALSE(Saved([&](SnapshotDone done) {
        return engine->snapshotComposite(grid.u16string(), 0, four, 4, u"", u"", std::move(done));
    })) << "no such arrangement";
    std::map<int32_t, VideoItem> empty = {{0, {}}};
    const auto none = root() / "none.bmp";
    EXPECT_FALSE(Saved([&](SnapshotDone done) {
        return engine->snapshotComposite(none.u16string(), 0, empty, 2, u"", u"", std::move(done));
    }));
}

TEST_F(RenderEngineTest, SnapshotWhileTheDeviceIsLostFails)
{
    RenderEngine* engine = RenderEngine::acquire(mainWindow);
    ASSERT_TRUE(WaitActive(engine));
    // Mark the device lost the way the cycle does: a frame met the loss.
    engine->lock();
    auto* device = static_cast<graphics::D3D9Renderer*>(graphics::Core::instance()->getRenderer())->getDevice();
    d3d9::loseDevice(device, true);
    engine->unlock();
    auto frame = std::make_shared<RenderFrame>();
    frame->clientRect = {0, 0, 160, 120};
    engine->submit(tile, frame);
    for (int i = 0; i < 2000 && !engine->renderer()->deviceLost(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // No further frame arrives, so nothing resets the device meanwhile.
    ASSERT_TRUE(engine->renderer()->deviceLost());
    const auto path = root() / "lost.bmp";
    ToldSnapshots told;
    ASSERT_TRUE(engine->snapshot(path.u16string(), 0, SolidPicture(32, 32, 100, 128, 128), u"", u"", told.done()));
    EXPECT_EQ(told.waitFor(1), std::vector<bool>{false}) << "taken, and told that it failed";
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace wq::test
