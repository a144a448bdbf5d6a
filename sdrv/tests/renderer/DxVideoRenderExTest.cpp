// A tile window's renderer on a running render engine: what each draw composes, and what reaches
// the window's pixels.

#include "sdrv/tests/renderer/RenderFixture.h"

#include "sdrv/renderer/DxVideoRenderEx.h"
#include "sdrv/renderer/MotionOverlays.h"
#include "sdrv/renderer/PictureReducer.h"
#include "sdrv/renderer/RenderEngine.h"
#include "sdrv/renderer/RenderLock.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/viewer/FormatTimeValue.h"
#include "sdrv/viewer/ViewerDisplayOption.h"
#include "sdrv/viewer/ViewerRoi.h"
#include "sdrv/viewer/ViewerRoiList.h"

#include "platform/win/WinKernel.h"
#include "testing/support/TempDir.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace wq::test {
namespace {

std::shared_ptr<VideoData> Frame(std::shared_ptr<UMC::VideoData> picture, double time = 1'800'000'000.0)
{
    return std::make_shared<VideoData>(PacketType{1, 1}, time, Channel::retval{}, VideoData::Pictures{picture});
}

std::shared_ptr<VideoData> MultiFrame(VideoData::Pictures pictures)
{
    return std::make_shared<VideoData>(PacketType{1, 10}, 1'800'000'000.0, Channel::retval{}, std::move(pictures));
}

/** The image host that also counts every present asked of it, those it refused included. */
class RenderExCountingHost : public d3d9::ImageWindowHost {
public:
    bool presentFrame(HWND window, d3d9::FrameBuffer& frame) override
    {
        {
            std::lock_guard lock(m_countLock);
            ++m_asked[window];
        }
        return ImageWindowHost::presentFrame(window, frame);
    }
    int asked(HWND window) const
    {
        std::lock_guard lock(m_countLock);
        const auto it = m_asked.find(window);
        return it == m_asked.end() ? 0 : it->second;
    }
    /** `hook` runs once, on the first look at `window`'s client area from a thread other than
     *  `caller` (the render thread, inside its pass). */
    void onceOnLook(HWND window, std::thread::id caller, std::function<void()> hook)
    {
        std::lock_guard lock(m_countLock);
        m_hookWindow = window;
        m_hookCaller = caller;
        m_hook = std::move(hook);
    }
    bool getClientRect(HWND window, RECT* rect) override
    {
        std::function<void()> hook;
        {
            std::lock_guard lock(m_countLock);
            if (m_hook && window == m_hookWindow && std::this_thread::get_id() != m_hookCaller)
                hook = std::exchange(m_hook, {});
        }
        if (hook)
            hook();
        return ImageWindowHost::getClientRect(window, rect);
    }

private:
    mutable std::mutex m_countLock;
    std::map<HWND, int> m_asked;
    HWND m_hookWindow = nullptr;
    std::thread::id m_hookCaller;
    std::function<void()> m_hook;
};

class DxVideoRenderExTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    void SetUp() override
    {
        ticks = 100000;
        win::SetTickSource([this] { return ticks.load(); });
        host = std::make_shared<RenderExCountingHost>();
        host->setWindow(mainWindow, 64, 48, d3d9::monitorHandle(0));
        host->setWindow(tile, 320, 240, d3d9::monitorHandle(0));
        d3d9::setWindowHost(host);
        engine = RenderEngine::acquire(mainWindow);
        for (int i = 0; i < 2000 && !engine->isActive(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(engine->isActive());
        renderer = std::make_unique<DxVideoRenderEx>();
        renderer->attach(tile);
        // The draw of the attach reaches the window first.
        for (int i = 0; i < 2000 && host->presentCount(tile) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(host->presentCount(tile), 1);
    }

    void TearDown() override
    {
        renderer.reset();
        RenderEngine::release();
        d3d9::setWindowHost(nullptr);
        win::SetTickSource({});
        ViewerDisplayOption::instance().setValues({});
    }

    /** Draws and waits (bounded) until the window got one more frame; returns its pixels. */
    std::vector<uint32_t> DrawAndWait(bool withPicture = true)
    {
        const int before = host->presentCount(tile);
        renderer->draw(withPicture);
        for (int i = 0; i < 2000 && host->presentCount(tile) == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return host->lastFrame(tile);
    }

    std::vector<std::u16string> Texts() const
    {
        std::vector<std::u16string> texts;
        for (const TextItem& item : renderer->lastFrame()->texts)
            texts.push_back(item.text);
        return texts;
    }

    bool HasText(const std::u16string& text) const
    {
        for (const auto& t : Texts())
            if (t == text)
                return true;
        return false;
    }

    std::atomic<uint64_t> ticks{0};
    std::shared_ptr<RenderExCountingHost> host;
    RenderEngine* engine = nullptr;
    std::unique_ptr<DxVideoRenderEx> renderer;
    HWND mainWindow = TestWindow(21);
    HWND tile = TestWindow(22);
};

TEST_F(DxVideoRenderExTest, AttachShowsNoVideoCentredInGreen)
{
    ASSERT_TRUE(renderer->lastFrame());
    EXPECT_EQ(renderer->status(), DxVideoRenderEx::kStatusNoVideo);
    const TextItem& status = renderer->lastFrame()->texts.front();
    EXPECT_EQ(status.text, u"No Video");
    EXPECT_EQ(status.colour, 0xFF00FF00u);
    EXPECT_EQ(status.format, 37u);
    auto image = DrawAndWait();
    int green = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 220; ++x)
            green += (image[size_t(y) * 320 + x] & 0xFFFFFF) == 0x00FF00;
    EXPECT_GT(green, 20);
    EXPECT_EQ(image[10 * 320 + 10] & 0xFFFFFF, 0u);
}

// A preview whose window is destroyed is moved off it (attached to no window) or dropped: either
// way the window's render window goes, and no swap chain is left presenting to a dead window.
TEST_F(DxVideoRenderExTest, LeavingAWindowGivesItsRenderWindowBack)
{
    VideoRenderDx9Imp* shared = engine->renderer();
    ASSERT_NE(shared, nullptr);
    const auto waitForOverlay = [&](HWND window, bool wanted) {
        for (int i = 0; i < 2000 && shared->hasOverlayRenderer(window) != wanted; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return shared->hasOverlayRenderer(window) == wanted;
    };
    ASSERT_TRUE(waitForOverlay(tile, true));
    renderer->attach(nullptr);
    EXPECT_TRUE(waitForOverlay(tile, false));

    const HWND other = TestWindow(23);
    host->setWindow(other, 160, 120, d3d9::monitorHandle(0));
    auto dropped = std::make_unique<DxVideoRenderEx>();
    dropped->attach(other);
    ASSERT_TRUE(waitForOverlay(other, true));
    dropped.reset();
    EXPECT_TRUE(waitForOverlay(other, false));

    // Attached again, the window gets a render window anew.
    renderer->attach(tile);
    EXPECT_TRUE(waitForOverlay(tile, true));
}

// A camera dialog closes: its preview's renderer leaves the window while a frame of it still waits
// for the render thread, and the window is destroyed right after (its pipeline's stop no longer
// takes a read wait meanwhile). The waiting frame is never presented into the gone window, whose
// failed present once stopped every later pass's presents, and the other windows go on showing.
TEST_F(DxVideoRenderExTest, AFrameWaitingWhenTheRendererLeavesItsWindowIsNotPresentedThere)
{
    const HWND other = TestWindow(23);
    host->setWindow(other, 160, 120, d3d9::monitorHandle(0));
    DxVideoRenderEx second;
    second.attach(other);
    const auto presentedTo = [&](HWND window, int count) {
        for (int i = 0; i < 2000 && host->presentCount(window) < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return host->presentCount(window) >= count;
    };
    ASSERT_TRUE(presentedTo(other, 1));
    const int askedBefore = host->asked(tile);
    {
        RenderLock noPass; // the render thread takes no frame meanwhile
        renderer->draw(true);
        ASSERT_EQ(engine->renderer()->queuedFrames(tile), 1u);
        renderer->attach(nullptr);
        host->removeWindow(tile);
    }
    for (int shown = 2; shown <= 4; ++shown) {
        second.draw(true);
        ASSERT_TRUE(presentedTo(other, shown)) << "the other window's frame " << shown;
    }
    EXPECT_EQ(host->asked(tile), askedBefore) << "a frame was presented into the gone window";
}

// The window leaves the render engine while the render thread draws it (its frame already taken
// for the pass): the pass presents the other windows and not that one, whose window is about to go.
TEST_F(DxVideoRenderExTest, AWindowRemovedWhileItsFrameIsDrawnIsNotPresentedByThatPass)
{
    const HWND other = TestWindow(24);
    host->setWindow(other, 160, 120, d3d9::monitorHandle(0));
    DxVideoRenderEx second;
    second.attach(other);
    const auto presentedTo = [&](HWND window, int count) {
        for (int i = 0; i < 2000 && host->presentCount(window) < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return host->presentCount(window) >= count;
    };
    renderer->draw(true);
    ASSERT_TRUE(presentedTo(tile, 1));
    ASSERT_TRUE(presentedTo(other, 1));
    std::atomic<int> askedAtRemoval{-1};
    host->onceOnLook(tile, std::this_thread::get_id(), [&] {
        askedAtRemoval = host->asked(tile);
        engine->removeWindow(tile);
    });
    {
        RenderLock noPass; // both frames wait for one pass
        renderer->draw(true);
        second.draw(true);
    }
    ASSERT_TRUE(presentedTo(other, 2)) << "the pass went on with the other window";
    for (int shown = 3; shown <= 4; ++shown) {
        second.draw(true);
        ASSERT_TRUE(presentedTo(other, shown));
    }
    ASSERT_GE(askedAtRemoval.load(), 1) << "the removal came inside the pass";
    EXPECT_EQ(host->asked(tile), askedAtRemoval.load()) << "presented after its removal";
}

// A pass that is drawing (here held inside its look at the window's size, as a present held by
// a busy display would hold it) keeps no window change from going on: the lock that window code
// takes to move or size video windows waits for no drawing pass. Once taken, it still keeps the
// next pass from taking frames, and the frame submitted under it is drawn once it is let go.
TEST_F(DxVideoRenderExTest, AWindowChangeDoesNotWaitForAPassThatIsDrawing)
{
    constexpr auto kBound = std::chrono::seconds(20); // reached only by a failing test
    std::promise<void> drawing;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    host->onceOnLook(tile, std::this_thread::get_id(), [&] {
        drawing.set_value();
        released.wait_for(kBound);
    });
    const int before = host->presentCount(tile);
    renderer->draw(true);
    ASSERT_EQ(drawing.get_future().wait_for(kBound), std::future_status::ready) << "the pass drew the window";

    std::promise<size_t> queuedUnderLock;
    std::future<size_t> change = queuedUnderLock.get_future();
    std::thread window([&] {
        RenderLock resize;
        renderer->draw(true);
        queuedUnderLock.set_value(engine->renderer()->queuedFrames(tile));
    });
    const bool returned = change.wait_for(kBound) == std::future_status::ready;
    release.set_value();
    window.join();
    ASSERT_TRUE(returned) << "the window change waited for the drawing pass";
    EXPECT_EQ(change.get(), 1u) << "a pass took a frame while the lock was held";
    for (int i = 0; i < 2000 && host->presentCount(tile) < before + 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GE(host->presentCount(tile), before + 2) << "both frames reach the window";
}

TEST_F(DxVideoRenderExTest, PictureReachesTheDestinationInTheWindow)
{
    renderer->setRects({0, 0, 1, 1}, {0, 0, 320, 240});
    ASSERT_TRUE(renderer->setPicture(*Frame(SolidPicture(64, 48, 120, 80, 200)), nullptr));
    auto image = DrawAndWait();
    EXPECT_TRUE(NearColour(image[60 * 320 + 160] & 0xFFFFFF, Bt601(120, 80, 200)));
    EXPECT_TRUE(renderer->lastFrame()->hasPicture);
    EXPECT_EQ(renderer->zoomRect().right, 64);
}

TEST_F(DxVideoRenderExTest, APictureShownSmallIsReducedOnceForItsDraws)
{
    renderer->setRects({0, 0, 1, 1}, {0, 0, 320, 240});
    auto picture = SolidPicture(1280, 960, 120, 80, 200);
    ASSERT_TRUE(renderer->setPicture(*Frame(picture), nullptr));
    auto image = DrawAndWait();
    EXPECT_TRUE(NearColour(image[60 * 320 + 160] & 0xFFFFFF, Bt601(120, 80, 200)));

    // A window the host does not show keeps its composed frames undrawn, pictures and all.
    DxVideoRenderEx hidden;
    hidden.attach(TestWindow(77));
    hidden.setRects({0, 0, 1, 1}, {0, 0, 320, 240});
    ASSERT_TRUE(hidden.setPicture(*Frame(picture), nullptr));
    hidden.draw(true);
    ASSERT_EQ(hidden.lastFrame()->videos.size(), 1u);
    const VideoItem first = hidden.lastFrame()->videos.at(0);
    EXPECT_EQ(first.picture, picture) << "the decoder's picture stays the item's picture";
    ASSERT_TRUE(first.shown);
    EXPECT_EQ(first.reduction, 4);
    EXPECT_EQ(first.shown->GetWidth(), 320);
    EXPECT_EQ(first.shown->GetHeight(), 240);
    hidden.draw(true);
    EXPECT_EQ(hidden.lastFrame()->videos.at(0).shown, first.shown) << "a redraw reuses the reduction";

    // The decoder's reduction of the next picture is used as it is.
    auto next = Frame(SolidPicture(1280, 960, 60, 80, 200));
    PictureReducer decoderSide;
    next->reduced[0] = decoderSide.reduce(*next->frames[0], 4);
    next->reduction = 4;
    ASSERT_TRUE(hidden.setPicture(*next, nullptr));
    hidden.draw(true);
    EXPECT_EQ(hidden.lastFrame()->videos.at(0).shown, next->reduced[0]);

    // Zoomed in to a quarter, the picture is shown at its own size: nothing to reduce.
    hidden.setZoomRect({0, 0, 320, 240});
    hidden.draw(true);
    EXPECT_FALSE(hidden.lastFrame()->videos.at(0).shown);
    EXPECT_EQ(hidden.lastFrame()->videos.at(0).reduction, 1);
}

TEST_F(DxVideoRenderExTest, RegionOfInterestGivesAnEvenSourceRectangle)
{
    const ROIData roi = ROIData::FromEdges(0.25f, 0.25f, 0.75f, 0.75f, 0);
    ASSERT_TRUE(renderer->setPicture(*Frame(SolidPicture(704, 480, 1, 2, 3)), &roi));
    const RECT source = renderer->sourceRect();
    EXPECT_EQ(source.left, 176);
    EXPECT_EQ(source.top, 120);
    EXPECT_EQ(source.right, 528);
    EXPECT_EQ(source.bottom, 360);
    const ROIData other = ROIData::FromEdges(0, 0, 1, 1, 2);
    EXPECT_FALSE(renderer->setPicture(*Frame(SolidPicture(16, 16, 1, 2, 3)), &other)) << "no picture in slot 2";
}

TEST_F(DxVideoRenderExTest, MultiPictureFramesKeepMissingPicturesAndLayOutAutomatically)
{
    auto a = SolidPicture(352, 240, 1, 2, 3);
    ASSERT_TRUE(renderer->setPicture(*MultiFrame({a, nullptr, a, a}), nullptr));
    renderer->draw(true);
    EXPECT_TRUE(renderer->lastFrame()->hasPicture) << "four regions, one without a picture";
    auto b = SolidPicture(352, 240, 9, 9, 9);
    ASSERT_TRUE(renderer->setPicture(*MultiFrame({b, nullptr, nullptr, b}), nullptr));
    renderer->draw(true);
    EXPECT_EQ(renderer->lastFrame()->videos.at(2).picture, a) << "region 2 keeps its previous picture";
    EXPECT_EQ(renderer->lastFrame()->videos.at(1).picture, nullptr);

    int w = 0, h = 0;
    host->setWindow(tile, 1600, 300, d3d9::monitorHandle(0));
    renderer->measure(*MultiFrame({a, a, a, a}), 0, &w, &h, false);
    EXPECT_EQ(renderer->layout(), 2);
    EXPECT_EQ(w, 352 * 4);
    host->setWindow(tile, 300, 1600, d3d9::monitorHandle(0));
    renderer->measure(*MultiFrame({a, a, a, a}), 0, &w, &h, false);
    EXPECT_EQ(renderer->layout(), 3);
    renderer->measure(*MultiFrame({a, a, a, a}), 0, &w, &h, true);
    EXPECT_EQ(w, 352) << "with a region of interest, one picture";
}

TEST_F(DxVideoRenderExTest, BorderStripAndIcons)
{
    renderer->setPicture(*Frame(SolidPicture(64, 48, 16, 128, 128)), nullptr);
    renderer->setRects({0, 0, 1, 1}, {0, 0, 320, 240});
    renderer->setFlags(DxVideoRenderEx::kWhiteBorder | DxVideoRenderEx::kMotionIcon | DxVideoRenderEx::kZoomIcon);
    renderer->setText(5, "REC");
    auto image = DrawAndWait();
    const auto& lines = renderer->lastFrame()->polylines;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points.size(), 9u);
    EXPECT_EQ(lines[0].points[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(image[120 * 320 + 0] & 0xFFFFFF, 0xFFFFFFu) << "left edge";
    EXPECT_EQ(image[0 * 320 + 160] & 0xFFFFFF, 0xFFFFFFu) << "top edge";
    EXPECT_EQ(image[120 * 320 + 319] & 0xFFFFFF, 0xFFFFFFu) << "right edge";
    const auto& icons = renderer->lastFrame()->icons;
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0].kind, 1);
    EXPECT_EQ(icons[0].x, 288.0f);
    EXPECT_EQ(icons[1].kind, 2);
    EXPECT_EQ(icons[2].kind, 4);
    EXPECT_EQ(icons[2].x, 224.0f);

    renderer->setFlags(DxVideoRenderEx::kYellowBorder | DxVideoRenderEx::kPtzIcon);
    renderer->setText(4, "PLAY >> 0.5x");
    renderer->draw(true);
    EXPECT_EQ(renderer->lastFrame()->polylines[0].points[0].colour, 0xFFFFFF00u) << "yellow wins";
    ASSERT_EQ(renderer->lastFrame()->icons.size(), 2u) << "no recording icon under a play state";
    EXPECT_EQ(renderer->lastFrame()->icons[1].kind, 3);
    EXPECT_EQ(renderer->text(4), u"  >> 1/2x");
}

TEST_F(DxVideoRenderExTest, TimedMessageExpiresAfterThreeSeconds)
{
    renderer->setPicture(*Frame(SolidPicture(64, 48, 16, 128, 128)), nullptr);
    renderer->showMessage("saved");
    ticks += 2999;
    renderer->draw(true);
    EXPECT_TRUE(HasText(u"saved"));
    EXPECT_EQ(renderer->text(7), u"saved");
    ticks += 2;
    renderer->draw(true);
    EXPECT_EQ(renderer->text(7), u"") << "emptied at the first draw after its time";
    renderer->draw(true);
    EXPECT_FALSE(HasText(u"saved"));
}

TEST_F(DxVideoRenderExTest, CaptionFilterAndResetKeepsBitrateAndKeyboardAddress)
{
    renderer->setText(0, "VIDEO LOSS");
    EXPECT_EQ(renderer->text(0), u"VIDEO LOSS");
    renderer->setText(0, "anything else");
    EXPECT_EQ(renderer->text(0), u"VIDEO LOSS");
    renderer->setText(0, "DISCONNECTED");
    EXPECT_EQ(renderer->text(0), u"DISCONNECTED");
    renderer->setText(11, "out of range");
    renderer->setText(9, "Bitrate = 2 kbit/s");
    renderer->setText(10, "12");
    renderer->setText(8, "Resolution = 64X48");
    renderer->setFlags(DxVideoRenderEx::kBitrate | DxVideoRenderEx::kMotionIcon);
    renderer->reset();
    EXPECT_EQ(renderer->text(0), u"");
    EXPECT_EQ(renderer->text(8), u"");
    EXPECT_EQ(renderer->text(9), u"Bitrate = 2 kbit/s");
    EXPECT_EQ(renderer->text(10), u"12");
    EXPECT_EQ(renderer->flags(), DxVideoRenderEx::kBitrate) << "only the information block's flags stay";
    EXPECT_TRUE(HasText(u"12")) << "the keyboard address is shown with the status";
}

TEST_F(DxVideoRenderExTest, InformationBlockLinesInOrder)
{
    renderer->setPicture(*Frame(SolidPicture(64, 48, 16, 128, 128), 1'800'000'000.5), nullptr);
    renderer->setText(2, "Source FPS = 25\nDecode FPS = 24");
    renderer->setText(8, "Resolution = 64X48");
    renderer->setText(9, "Bitrate = 999 bit/s");
    renderer->setQueueLength(3);
    renderer->setFlags(DxVideoRenderEx::kFrameRates | DxVideoRenderEx::kTimestamp | DxVideoRenderEx::kQueueSize |
                       DxVideoRenderEx::kBitrate);
    renderer->draw(true);
    EXPECT_TRUE(HasText(u"Source FPS = 25\nDecode FPS = 24\nTimestamp = 1800000000.500\nQueue Size = 3\n"
                        u"Resolution = 64X48\nBitrate = 999 bit/s\n"));
}

// The time stamp follows every picture's time and the display options' format, also when it is
// kept from one picture to the next within a second.
TEST_F(DxVideoRenderExTest, TimeStampFollowsThePictureTimeAndTheFormat)
{
    struct Step {
        double time;
        const char16_t* format;
    };
    const Step steps[] = {
        {1'800'000'000.1, u"%H:%M:%S"}, {1'800'000'000.9, u"%H:%M:%S"}, {1'800'000'001.0, u"%H:%M:%S"},
        {1'800'000'001.5, u"%Y %H:%M:%S"}, {1'800'000'000.2, u"%Y %H:%M:%S"}, {86'400.5, u"%Y"}, {86'400.0, u"%Y"},
    };
    std::u16string previous;
    for (const Step& step : steps) {
        DisplayOptionValues options;
        options.timeFormat = step.format;
        ViewerDisplayOption::instance().setValues(options);
        renderer->setPicture(*Frame(SolidPicture(64, 48, 16, 128, 128), step.time), nullptr);
        renderer->draw(true);
        const std::u16string expected = FormatTimeValue(step.time, step.format);
        EXPECT_EQ(expected.empty(), step.time == 86'400.0) << "no time on the first day";
        EXPECT_TRUE(HasText(expected)) << std::fixed << step.time;
        if (expected != previous && !previous.empty()) {
            EXPECT_FALSE(HasText(previous)) << std::fixed << step.time;
        }
        previous = expected;
    }
}

TEST_F(DxVideoRenderExTest, SnapshotsNeedAPictureAndShowWhereTheyWent)
{
    wq::testing::TempDir dir("wq-render");
    const std::u16string path = (std::filesystem::path(dir.path()) / "s.jpg").u16string();
    ToldSnapshots told;
    EXPECT_FALSE(renderer->snapshot(path, 1, told.done())) << "no picture after attach";
    renderer->setPicture(*Frame(SolidPicture(64, 48, 16, 128, 128)), nullptr);
    renderer->setText(6, "Lobby");
    ASSERT_TRUE(renderer->snapshot(path, 1, told.done()));
    ASSERT_EQ(told.waitFor(1), std::vector<bool>{true}) << "the refused one is not told";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(path)));
    EXPECT_EQ(renderer->text(7), u">> " + path) << "shown before the caller is told";

    auto a = SolidPicture(32, 24, 1, 2, 3);
    renderer->setPicture(*MultiFrame({a, a, a, a}), nullptr);
    const std::u16string composite = (std::filesystem::path(dir.path()) / "c.bmp").u16string();
    ASSERT_TRUE(renderer->snapshot(composite, 0, told.done()));
    EXPECT_EQ(told.waitFor(2), (std::vector<bool>{true, true}));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(composite)));
}

/** A file that holds the render thread while it writes a snapshot: the snapshot of `path` is
 *  saved through "<path>.part", made here a pipe that takes a part of the picture and then
 *  nothing until it is read. */
class HeldSnapshotFile {
public:
    static constexpr int kBoundMs = 20000; // reached only by a failing test

    explicit HeldSnapshotFile(const std::filesystem::path& path) : m_part(path.string() + ".part")
    {
        EXPECT_EQ(::mkfifo(m_part.c_str(), 0600), 0);
        m_reader = ::open(m_part.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_GE(m_reader, 0);
    }
    ~HeldSnapshotFile()
    {
        if (m_reader >= 0)
            ::close(m_reader);
    }
    /** Whether the render thread began writing (bounded). */
    bool writing()
    {
        pollfd poll{m_reader, POLLIN, 0};
        return m_reader >= 0 && ::poll(&poll, 1, kBoundMs) == 1;
    }
    /** Reads to the end: the snapshot's write completes and it closes the pipe. */
    void release()
    {
        std::vector<char> buffer(1 << 16);
        for (;;) {
            pollfd more{m_reader, POLLIN, 0};
            if (m_reader < 0 || ::poll(&more, 1, kBoundMs) != 1)
                break;
            const ssize_t n = ::read(m_reader, buffer.data(), buffer.size());
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                break;
        }
    }

private:
    std::string m_part;
    int m_reader = -1;
};

// A snapshot held in the middle of writing its file keeps nobody waiting: the call that handed
// it over (the interface thread's) has returned, a second snapshot is taken at once behind it,
// and a cell resized, drawn or closed meanwhile goes on at once. Once the file is read, both are
// told that they were saved, and the last one's path is shown.
TEST_F(DxVideoRenderExTest, AWindowChangeDoesNotWaitForASnapshotBeingWritten)
{
    constexpr int kBoundMs = HeldSnapshotFile::kBoundMs;
    wq::testing::TempDir dir("wq-render");
    const std::filesystem::path path = std::filesystem::path(dir.path()) / "held.bmp";
    const std::filesystem::path next = std::filesystem::path(dir.path()) / "next.jpg";
    HeldSnapshotFile held(path);
    // 320 x 240 as BMP is about 230 KB, more than a pipe takes unread.
    renderer->setPicture(*Frame(SolidPicture(320, 240, 16, 128, 128)), nullptr);
    ToldSnapshots told;
    // Handed over from a thread of its own, so that a call that waited fails the test instead of
    // holding it.
    std::future<bool> handed =
        std::async(std::launch::async, [&] { return renderer->snapshot(path.u16string(), 0, told.done()); });
    const bool handedAtOnce = handed.wait_for(std::chrono::milliseconds(kBoundMs)) == std::future_status::ready;
    const bool started = held.writing();
    std::future<bool> queued =
        std::async(std::launch::async, [&] { return renderer->snapshot(next.u16string(), 1, told.done()); });
    const bool queuedAtOnce = queued.wait_for(std::chrono::milliseconds(kBoundMs)) == std::future_status::ready;
    const std::vector<bool> toldWhileHeld = told.results();

    std::promise<void> changed;
    std::future<void> change = changed.get_future();
    std::thread window([&] {
        RenderLock resize;
        renderer->setRects({0, 0, 1, 1}, {0, 0, 160, 120});
        renderer->draw(true);
        changed.set_value();
    });
    const bool returned = started && change.wait_for(std::chrono::milliseconds(kBoundMs)) == std::future_status::ready;

    held.release();
    window.join();
    const std::vector<bool> results = told.waitFor(2);
    ASSERT_TRUE(handedAtOnce) << "the snapshot call waited for the writing";
    EXPECT_TRUE(handed.get());
    ASSERT_TRUE(started) << "the snapshot did not write its file";
    EXPECT_TRUE(queuedAtOnce) << "a second snapshot waited for the first";
    EXPECT_TRUE(queued.get());
    EXPECT_TRUE(toldWhileHeld.empty()) << "told before the file was written";
    EXPECT_TRUE(returned) << "the window change waited for the snapshot's writing";
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(next));
    EXPECT_EQ(renderer->text(7), u">> " + next.u16string()) << "the last saved snapshot is shown";
}

// The engine stopped while one snapshot is being written and another waits behind it: the one
// written is told it was saved, the waiting one that it failed, even with the tile's renderer
// gone meanwhile (its message is then drawn nowhere).
TEST_F(DxVideoRenderExTest, ASnapshotQueuedWhenTheEngineStopsIsToldItFailed)
{
    constexpr int kBoundMs = HeldSnapshotFile::kBoundMs;
    wq::testing::TempDir dir("wq-render");
    const std::filesystem::path path = std::filesystem::path(dir.path()) / "held.bmp";
    const std::filesystem::path next = std::filesystem::path(dir.path()) / "next.bmp";
    HeldSnapshotFile held(path);
    renderer->setPicture(*Frame(SolidPicture(320, 240, 16, 128, 128)), nullptr);
    ToldSnapshots told;
    ASSERT_TRUE(renderer->snapshot(path.u16string(), 0, told.done()));
    const bool started = held.writing();
    ASSERT_TRUE(renderer->snapshot(next.u16string(), 0, told.done()));
    renderer.reset();

    std::thread stopper([&] { engine->stop(); }); // returns once the render thread has ended
    for (int i = 0; i < kBoundMs && engine->isRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool stopping = !engine->isRunning();
    held.release();
    stopper.join();
    ASSERT_TRUE(started) << "the snapshot did not write its file";
    ASSERT_TRUE(stopping);
    EXPECT_EQ(told.results(), (std::vector<bool>{true, false})) << "each told once, when the stop returns";
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(next));
}

TEST_F(DxVideoRenderExTest, RegionOfInterestFromAWindowRectangleAndBack)
{
    renderer->setRects({0, 0, 1, 1}, {0, 0, 320, 240});
    renderer->setPicture(*Frame(SolidPicture(64, 48, 16, 128, 128)), nullptr);
    renderer->draw(true);
    ViewerRoi roi;
    const RECT rect{80, 60, 400, 180};
    renderer->roiFromWindowRect(&roi, &rect);
    EXPECT_FLOAT_EQ(roi.left, 0.25f);
    EXPECT_FLOAT_EQ(roi.top, 0.25f);
    EXPECT_FLOAT_EQ(roi.right, 1.0f) << "cut at the region's edge";
    EXPECT_FLOAT_EQ(roi.bottom, 0.75f);
    RECT back{};
    renderer->roiScreenRect(&back, &roi);
    EXPECT_EQ(back.left, 80);
    EXPECT_EQ(back.right, 320);
    roi.sensorIndex = 3;
    renderer->roiScreenRect(&back, &roi);
    EXPECT_EQ(back.right, 1);
}

TEST_F(DxVideoRenderExTest, MotionGridCellsTakeTheirColours)
{
    auto grid = std::make_shared<MotionCellList>();
    // marked, highlighted, detecting, plain
    grid->cells = {{{0, 0, 0.5f, 0.5f}, false, false, true, true}, {{0.5f, 0, 1, 0.5f}, false, true, true, false},
                   {{0, 0.5f, 0.5f, 1}, true, false, true, false}, {{0.5f, 0.5f, 1, 1}, false, false, true, false}};
    renderer->setRects({0, 0, 1, 1}, {0, 0, 320, 240});
    renderer->setPicture(*Frame(SolidPicture(64, 48, 16, 128, 128)), nullptr);
    int w = 0, h = 0;
    renderer->measure(*Frame(SolidPicture(64, 48, 16, 128, 128)), 1, &w, &h, false);
    renderer->setMotionGrid(grid);
    renderer->showMotionGrid(true);
    renderer->draw(true);
    const auto& lines = renderer->lastFrame()->polylines;
    ASSERT_EQ(lines.size(), 4u);
    const uint32_t colours[] = {0x80FFFFFFu, 0x80FF0000u, 0x800000FFu, 0x4000FF00u};
    const bool fills[] = {true, false, true, false};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].points[0].colour, colours[i]) << i;
        EXPECT_EQ(lines[i].fill, fills[i]) << i;
    }
    EXPECT_EQ(lines[1].points[1].x, 319.0f);
    EXPECT_FALSE(HasText(u"  ")) << "no play-state and time texts over a motion grid";
}

TEST_F(DxVideoRenderExTest, ADrawDoesNotWaitForAMotionListThatAPageHolds)
{
    auto grid = std::make_shared<MotionCellList>();
    grid->cells = {{{0, 0, 0.5f, 0.5f}, true, false, true, false}};
    renderer->setRects({0, 0, 1, 1}, {0, 0, 320, 240});
    renderer->setPicture(*Frame(SolidPicture(64, 48, 16, 128, 128)), nullptr);
    int w = 0, h = 0;
    renderer->measure(*Frame(SolidPicture(64, 48, 16, 128, 128)), 1, &w, &h, false);
    renderer->setMotionGrid(grid);
    renderer->showMotionGrid(true);
    renderer->draw(true);
    ASSERT_EQ(renderer->lastFrame()->polylines.size(), 1u);

    // Another thread (a page on the user-interface thread) holds the list and changes it; the
    // draw goes on with the overlay as it was composed before.
    std::promise<void> held;
    std::promise<void> release;
    std::thread page([&] {
        std::scoped_lock guard(grid->lock);
        grid->cells.push_back({{0.5f, 0.5f, 1, 1}, false, false, true, false});
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    renderer->draw(true);
    EXPECT_EQ(renderer->lastFrame()->polylines.size(), 1u);
    release.set_value();
    page.join();
    renderer->draw(true);
    EXPECT_EQ(renderer->lastFrame()->polylines.size(), 2u) << "the list is read again once it is free";
}

TEST_F(DxVideoRenderExTest, TheWindowsRegionsAreOutlinedWhileShownAndFollowTheZoom)
{
    ViewerRoiList list;
    ViewerRoi plain;
    plain.left = 0.25f, plain.top = 0.25f, plain.right = 0.75f, plain.bottom = 0.75f;
    ViewerRoi named;
    named.left = 0.0f, named.top = 0.0f, named.right = 0.5f, named.bottom = 0.5f;
    named.colour = 0xFF00FFFFu;
    named.name = u"Door";
    list.rois = {plain, named};
    renderer->setRects({0, 0, 1, 1}, {0, 0, 320, 240});
    renderer->setPicture(*Frame(SolidPicture(64, 48, 16, 128, 128)), nullptr);
    renderer->setRoiList(&list);

    auto image = DrawAndWait();
    const auto& lines = renderer->lastFrame()->polylines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points[0].x, 80.0f);
    EXPECT_EQ(lines[0].points[0].y, 60.0f);
    EXPECT_EQ(lines[0].points[2].x, 239.0f);
    EXPECT_FALSE(lines[0].showLabel);
    EXPECT_TRUE(lines[1].showLabel);
    EXPECT_EQ(lines[1].label, u"Door");
    EXPECT_EQ(image[size_t(120) * 320 + 80] & 0xFFFFFF, 0xFFFF00u) << "the display options' region colour";
    EXPECT_EQ(image[size_t(60) * 320 + 200] & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(image[size_t(100) * 320 + 159] & 0xFFFFFF, 0x00FFFFu) << "the region's own colour";
    EXPECT_TRUE(NearColour(image[size_t(120) * 320 + 200] & 0xFFFFFF, Bt601(16, 128, 128))) << "inside: the picture";

    // Zoomed on the picture's top-left quarter, the first region's corner moves to the centre.
    renderer->setZoomRect({0, 0, 32, 24});
    renderer->draw(true);
    ASSERT_EQ(renderer->lastFrame()->polylines.size(), 2u);
    EXPECT_EQ(renderer->lastFrame()->polylines[0].points[0].x, 160.0f);
    EXPECT_EQ(renderer->lastFrame()->polylines[0].points[2].x, 319.0f) << "cut at the picture's edge";

    renderer->setRoiVisible(false);
    renderer->draw(true);
    EXPECT_TRUE(renderer->lastFrame()->polylines.empty()) << "region display option off";
    renderer->setRoiVisible(true);
    renderer->setRoiList(nullptr);
    renderer->draw(true);
    EXPECT_TRUE(renderer->lastFrame()->polylines.empty()) << "the window took its list back";
}

TEST_F(DxVideoRenderExTest, IdHintIsDrawnBottomRightWhileItsDisplayOptionIsOn)
{
    auto redAtBottomRight = [](const std::vector<uint32_t>& image) {
        int red = 0;
        for (int y = 200; y < 240; ++y)
            for (int x = 200; x < 320; ++x)
                red += (image[size_t(y) * 320 + x] & 0xFFFFFF) == 0xFF0000;
        return red;
    };
    renderer->setRects({0, 0, 1, 1}, {0, 0, 320, 240});
    renderer->setPicture(*Frame(SolidPicture(64, 48, 16, 128, 128)), nullptr);
    renderer->setText(10, "M02-V05-C012");
    EXPECT_GT(redAtBottomRight(DrawAndWait()), 10) << "the keyboard-address colour, red by default";

    DisplayOptionValues hidden = ViewerDisplayOption::instance().values();
    hidden.keyboardAddressShown = false;
    ViewerDisplayOption::instance().setValues(hidden);
    EXPECT_EQ(redAtBottomRight(DrawAndWait()), 0);
}

TEST_F(DxVideoRenderExTest, RegionsOfASensorFollowTheirSensorPicture)
{
    auto a = SolidPicture(32, 24, 16, 128, 128);
    renderer->setRects({0, 0, 1, 1}, {0, 0, 320, 240});
    renderer->setPicture(*MultiFrame({a, a, a, a}), nullptr);
    ViewerRoiList list;
    ViewerRoi roi;
    roi.sensorIndex = 3;
    roi.left = 0.5f, roi.top = 0.5f, roi.right = 1.0f, roi.bottom = 1.0f;
    ViewerRoi elsewhere = roi;
    elsewhere.sensorIndex = 7;
    list.rois = {roi, elsewhere};
    renderer->setRoiList(&list);
    renderer->draw(true);
    const auto& lines = renderer->lastFrame()->polylines;
    ASSERT_EQ(lines.size(), 1u) << "no region for sensor 7";
    EXPECT_EQ(lines[0].points[0].x, 240.0f) << "two by two: sensor 3 is the bottom-right cell";
    EXPECT_EQ(lines[0].points[0].y, 180.0f);
}

} // namespace
} // namespace wq::test
