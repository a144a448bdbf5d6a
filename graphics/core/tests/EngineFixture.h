#pragma once

// Shared test support: a log listener that records engine messages, and a fixture that starts
// the engine on an image-backed window of the software device.

#include "graphics/core/include/gfxCore.h"
#include "graphics/core/include/gfxD3D9RenderWindow.h"
#include "graphics/core/include/gfxD3D9Renderer.h"
#include "graphics/core/include/gfxLogManager.h"
#include "graphics/core/include/gfxRenderTarget.h"

#include "platform/d3d9/D3D9Host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wq::graphics::test {

struct LoggedLine {
    std::string message;
    std::string file;
    int line;
    LogPriorityLevel level;
};

class RecordingLogListener : public LogListener {
public:
    void onLogMessage(const std::string& message, const std::string& file, int line,
                      LogPriorityLevel level) override
    {
        lines.push_back({message, file, line, level});
    }
    bool contains(const std::string& message) const
    {
        for (const auto& l : lines)
            if (l.message == message)
                return true;
        return false;
    }
    std::vector<LoggedLine> lines;
};

/** A clock the test moves by hand; counter in microseconds, tick in milliseconds. */
class ManualClock : public TimerClock {
public:
    int64_t counter() override { return counterMicros; }
    int64_t frequency() override { return 1000000; }
    uint32_t tickCount() override { return tickMillis; }
    void advanceMillis(int64_t ms)
    {
        counterMicros += ms * 1000;
        tickMillis += uint32_t(ms);
    }
    int64_t counterMicros = 5000000;
    uint32_t tickMillis = 7000;
};

inline HWND fakeWindow(uintptr_t n) { return reinterpret_cast<HWND>(0x1000 + n); }

/** The engine started on a 64 x 48 window that lives in an image host. */
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wq::d3d9::clearFaults();
        host = std::make_shared<wq::d3d9::ImageWindowHost>();
        host->setWindow(primary, 64, 48, wq::d3d9::monitorHandle(0));
        wq::d3d9::setWindowHost(host);
        clock = std::make_shared<ManualClock>();
        core = Core::instance();
        core->setTimerClock(clock);
        core->addLogListener(&log);
        window = core->initialize(primary);
        ASSERT_NE(window, nullptr);
        core->addLogListener(&log);
        renderer = static_cast<D3D9Renderer*>(core->getRenderer());
        device = renderer->getDevice();
    }

    void TearDown() override
    {
        core->shutdown();
        core->setTimerClock(nullptr);
        wq::d3d9::clearFaults();
        wq::d3d9::setWindowHost(nullptr);
    }

    /** Draws the window's overlays into its back buffer the way the host does. */
    void drawWindow(RenderWindow* target, uint32_t clearColour = 0xFF000000)
    {
        drawInto(target, static_cast<D3D9RenderWindow*>(target)->getRenderSurface(), clearColour);
    }

    void drawInto(RenderWindow* target, IDirect3DSurface9* surface, uint32_t clearColour);

    std::shared_ptr<wq::d3d9::ImageWindowHost> host;
    std::shared_ptr<ManualClock> clock;
    RecordingLogListener log;
    Core* core = nullptr;
    RenderWindow* window = nullptr;
    D3D9Renderer* renderer = nullptr;
    IDirect3DDevice9* device = nullptr;
    HWND primary = fakeWindow(1);
};

} // namespace wq::graphics::test

namespace wq::graphics::test {

inline void EngineTest::drawInto(RenderWindow* target, IDirect3DSurface9* surface,
                                 uint32_t clearColour)
{
    ASSERT_EQ(device->SetRenderTarget(0, surface), D3D_OK);
    // What the host sets before drawing overlays: no culling, no lighting.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    renderer->_clearFrameBuffer(D3DCLEAR_TARGET, clearColour, 1.0f, 0);
    renderer->_beginFrame();
    target->_updateRenderQueue();
    renderer->_endFrame();
}

} // namespace wq::graphics::test
