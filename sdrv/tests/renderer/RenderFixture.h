#pragma once

// What the render tests share: a GUI application for the font rasteriser, an image window host
// with a main window and tile windows, solid-colour YV12 pictures, and a shared renderer driven
// cycle by cycle on the test thread.

#include "sdrv/renderer/RenderFrame.h"
#include "sdrv/renderer/VideoRenderDx9Imp.h"

#include "graphics/core/include/gfxCore.h"
#include "platform/codec/VideoData.h"
#include "platform/d3d9/D3D9Host.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace wq::test {

inline void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "sdrv_renderer_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

inline HWND TestWindow(uintptr_t n) { return reinterpret_cast<HWND>(0x5000 + n); }

/** A picture of one colour: every Y, U and V sample as given. */
inline std::shared_ptr<UMC::VideoData> SolidPicture(int width, int height, uint8_t y, uint8_t u, uint8_t v)
{
    auto picture = std::make_shared<UMC::VideoData>();
    EXPECT_EQ(picture->Init(width, height, UMC::YV12), UMC::UMC_OK);
    EXPECT_EQ(picture->Alloc(), UMC::UMC_OK);
    const uint8_t values[3] = {y, v, u}; // YV12: V before U
    for (int plane = 0; plane < 3; ++plane)
        for (int row = 0; row < picture->GetPlaneHeight(plane); ++row)
            std::memset(picture->GetPlanePointer(plane) + size_t(row) * picture->GetPlanePitch(plane), values[plane],
                        picture->GetPlaneRowBytes(plane));
    return picture;
}

/** The BT.601 limited-range colour of a Y, U, V triple, as 0xRRGGBB. */
inline uint32_t Bt601(uint8_t y, uint8_t u, uint8_t v)
{
    const float Y = y / 255.0f - 0.0625f, U = u / 255.0f - 0.5f, V = v / 255.0f - 0.5f;
    auto channel = [](float c) {
        const float scaled = c * 255.0f;
        return uint32_t(scaled < 0 ? 0 : scaled > 255 ? 255 : scaled);
    };
    return channel(1.164f * Y + 1.596f * V) << 16 | channel(1.164f * Y - 0.391f * U - 0.813f * V) << 8 |
           channel(1.164f * Y + 2.018f * U);
}

/** The simulator's live test picture before encoding, frame `t`: luma x + y + 3 t, U 128 + row +
 *  2 t, V 64 + column + 5 t (each wrapping at 256), and a white band of 8 rows at 4 t. */
inline std::shared_ptr<UMC::VideoData> GradientPicture(int width, int height, int t)
{
    auto picture = std::make_shared<UMC::VideoData>();
    EXPECT_EQ(picture->Init(width, height, UMC::YV12), UMC::UMC_OK);
    EXPECT_EQ(picture->Alloc(), UMC::UMC_OK);
    const int band = (t * 4) % (height > 8 ? height - 8 : 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->GetPlanePointer(0)[size_t(y) * picture->GetPlanePitch(0) + size_t(x)] =
                uint8_t(y >= band && y < band + 8 ? 235 : x + y + t * 3);
    for (int y = 0; y < picture->GetPlaneHeight(1); ++y)
        for (int x = 0; x < int(picture->GetPlaneRowBytes(1)); ++x) {
            picture->GetPlanePointer(2)[size_t(y) * picture->GetPlanePitch(2) + size_t(x)] = uint8_t(128 + y + t * 2);
            picture->GetPlanePointer(1)[size_t(y) * picture->GetPlanePitch(1) + size_t(x)] = uint8_t(64 + x + t * 5);
        }
    return picture;
}

/** The colour a window shows at (x, y) for a YV12 picture drawn texel for pixel from its corner:
 *  the pixel's own luma, and chroma filtered linearly at the pixel's centre as the panel's
 *  textures are (a quarter of the neighbouring half-size sample towards that centre, in both
 *  directions; edges clamped). Comparing against the nearest chroma sample instead fails wherever
 *  chroma jumps between two samples, such as a gradient wrapping from 255 to 0. */
inline uint32_t ShownColour(const UMC::VideoData& picture, int x, int y)
{
    auto chroma = [&](int plane) {
        const int columns = int(picture.GetPlaneRowBytes(plane)), rows = picture.GetPlaneHeight(plane);
        const int cx = x / 2, cy = y / 2;
        const int nx = std::clamp(x & 1 ? cx + 1 : cx - 1, 0, columns - 1);
        const int ny = std::clamp(y & 1 ? cy + 1 : cy - 1, 0, rows - 1);
        auto at = [&](int column, int row) {
            return int(picture.GetPlanePointer(plane)[size_t(row) * picture.GetPlanePitch(plane) + size_t(column)]);
        };
        const int near = 3 * at(cx, cy) + at(nx, cy), far = 3 * at(cx, ny) + at(nx, ny);
        return uint8_t((3 * near + far + 8) / 16);
    };
    const uint8_t luma = picture.GetPlanePointer(0)[size_t(y) * picture.GetPlanePitch(0) + size_t(x)];
    return Bt601(luma, chroma(2), chroma(1)); // YV12: V is plane 1, U plane 2
}

inline bool NearColour(uint32_t a, uint32_t b, int tolerance = 2)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance)
            return false;
    return true;
}

/** What snapshots handed to a renderer are told: `done` records each result, from any thread. */
class ToldSnapshots {
public:
    static constexpr int kBoundMs = 20000; //< reached only by a failing test

    SnapshotDone done()
    {
        return [state = m_state](bool saved) {
            std::lock_guard lock(state->lock);
            state->results.push_back(saved);
            state->changed.notify_all();
        };
    }
    /** The results told so far, oldest first. */
    std::vector<bool> results() const
    {
        std::lock_guard lock(m_state->lock);
        return m_state->results;
    }
    /** The results once `count` have been told (fewer when the bound passed first). */
    std::vector<bool> waitFor(size_t count) const
    {
        std::unique_lock lock(m_state->lock);
        m_state->changed.wait_for(lock, std::chrono::milliseconds(kBoundMs),
                                  [&] { return m_state->results.size() >= count; });
        return m_state->results;
    }

private:
    struct State {
        mutable std::mutex lock;
        std::condition_variable changed;
        std::vector<bool> results;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

/** The engine's timer readings, moved by hand. */
class StepClock : public graphics::TimerClock {
public:
    int64_t counter() override { return micros; }
    int64_t frequency() override { return 1000000; }
    uint32_t tickCount() override { return uint32_t(micros / 1000); }
    int64_t micros = 10'000'000;
};

/** The shared renderer started on a 64 x 48 main window, with tile windows in an image host. */
class SharedRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    void SetUp() override
    {
        d3d9::clearFaults();
        host = std::make_shared<d3d9::ImageWindowHost>();
        host->setWindow(mainWindow, 64, 48, d3d9::monitorHandle(0));
        host->setWindow(tile, 160, 120, d3d9::monitorHandle(0));
        d3d9::setWindowHost(host);
        clock = std::make_shared<StepClock>();
        graphics::Core::instance()->setTimerClock(clock);
        renderer = std::make_unique<VideoRenderDx9Imp>(mainWindow);
        renderer->start();
    }

    void TearDown() override
    {
        renderer->stop();
        renderer.reset();
        graphics::Core::instance()->setTimerClock(nullptr);
        d3d9::clearFaults();
        d3d9::setWindowHost(nullptr);
    }

    /** A frame for a window of the given client size, with no picture. */
    static std::shared_ptr<RenderFrame> EmptyFrame(int width, int height)
    {
        auto frame = std::make_shared<RenderFrame>();
        frame->clientRect = {0, 0, width, height};
        return frame;
    }

    /** A frame with one picture drawn over `destination`, its whole picture shown. */
    static std::shared_ptr<RenderFrame> PictureFrame(int width, int height, std::shared_ptr<UMC::VideoData> picture,
                                                     RECT destination)
    {
        auto frame = EmptyFrame(width, height);
        frame->cropRect = {0, 0, picture->GetWidth(), picture->GetHeight()};
        frame->videos[0] = {std::move(picture), destination};
        return frame;
    }

    /** Submits and runs one cycle; returns the window's image. */
    std::vector<uint32_t> Draw(HWND window, std::shared_ptr<RenderFrame> frame)
    {
        renderer->submit(window, std::move(frame));
        Cycle();
        return host->lastFrame(window, &width, &height);
    }

    void Cycle()
    {
        clock->micros += 20'000; // a cycle of 20 ms never waits
        renderer->renderCycle();
    }

    uint32_t Pixel(const std::vector<uint32_t>& image, int x, int y) const { return image[size_t(y) * width + x] & 0xFFFFFF; }

    std::shared_ptr<d3d9::ImageWindowHost> host;
    std::shared_ptr<StepClock> clock;
    std::unique_ptr<VideoRenderDx9Imp> renderer;
    HWND mainWindow = TestWindow(1);
    HWND tile = TestWindow(2);
    int width = 0;
    int height = 0;
};

} // namespace wq::test
