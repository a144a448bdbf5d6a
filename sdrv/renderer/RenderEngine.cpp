#include "sdrv/renderer/RenderEngine.h"

#include "sdrv/renderer/RenderFrame.h"
#include "sdrv/renderer/RendererLog.h"
#include "sdrv/renderer/VideoRenderDx9Imp.h"

#include "graphics/core/include/gfxCore.h"
#include "graphics/core/include/gfxException.h"
#include "xutil/concurrency/ActiveObject.h"
#include "xutil/logging.h"

#include <mutex>

namespace wq {

namespace {
// The engine lock: made with the process, before the first acquire.
std::mutex g_engineLock;
int32_t g_users = 0;                       //< guarded by g_engineLock
std::shared_ptr<RenderEngine> g_instance;  //< guarded by g_engineLock
std::atomic<RenderEngine*> g_raw{nullptr}; //< the same pointer, read without the lock
} // namespace

struct RenderEngine::Thread {
    concurrency::ActiveObject worker{"wq-render"};
};

RenderEngine* RenderEngine::acquire(HWND mainWindow)
{
    std::lock_guard lock(g_engineLock);
    if (!g_instance) {
        g_instance.reset(new RenderEngine(mainWindow));
        g_raw.store(g_instance.get());
        g_users = 1;
        if (!g_instance->m_adopted)
            g_instance->startThread();
    } else {
        ++g_users;
    }
    return g_instance.get();
}

void RenderEngine::release()
{
    std::shared_ptr<RenderEngine> last;
    {
        std::lock_guard lock(g_engineLock);
        --g_users;
        if (g_users > 0 || !g_instance)
            return;
        g_instance->stop();
        last.swap(g_instance);
        g_raw.store(nullptr);
    }
    // Holders of acquireShared keep the facade (and its renderer) until they let go.
}

RenderEngine* RenderEngine::instance() { return g_raw.load(); }

std::shared_ptr<RenderEngine> RenderEngine::acquireShared()
{
    std::lock_guard lock(g_engineLock);
    return g_instance;
}

void RenderEngine::setFontFace(const std::u16string& face) { VideoRenderDx9Imp::setFontFace(face); }

int32_t RenderEngine::userCount()
{
    std::lock_guard lock(g_engineLock);
    return g_users;
}

RenderEngine::RenderEngine(HWND mainWindow) : m_thread(std::make_unique<Thread>())
{
    graphics::Core* core = graphics::Core::instance();
    if (!core->isInitialized()) {
        m_renderer = new VideoRenderDx9Imp(mainWindow);
        return;
    }
    // Another owner started the engine: use the renderer it runs, if any, and start no thread.
    m_adopted = true;
    for (auto listeners = core->getFrameListenerIterator(); listeners.hasMoreElements(); listeners.moveNext())
        if (auto* renderer = dynamic_cast<VideoRenderDx9Imp*>(listeners.peekNext())) {
            m_renderer = renderer;
            break;
        }
}

RenderEngine::~RenderEngine()
{
    stop();
    if (!m_adopted)
        delete m_renderer;
}

void RenderEngine::startThread()
{
    m_running.store(true);
    // The thread runs at the default priority: raising it needs privileges this program does not
    // ask for, and the cycle paces itself.
    m_thread->worker.start([this](const concurrency::StopToken&) { run(); });
}

void RenderEngine::run()
{
    try {
        m_renderer->start();
        while (m_running.load())
            m_renderer->renderCycle();
        m_renderer->stop();
    } catch (const graphics::Exception& e) {
        WQ_LOG(RendererLog(), 300, kRendererError, "[RenderEngine::run] %s", e.getFullDescription().c_str());
        try {
            m_renderer->stop();
        } catch (const graphics::Exception& again) {
            (void)again.getFullDescription();
        }
    }
}

void RenderEngine::stop()
{
    if (!m_running.exchange(false))
        return;
    if (m_renderer)
        m_renderer->wake(); // out of an idle wait: the cleared flag is seen at once
    m_thread->worker.shutdown(); // waits for the thread: nothing it uses may go before
}

int RenderEngine::lock() { return m_renderer ? m_renderer->lock() : -1; }
int RenderEngine::unlock() { return m_renderer ? m_renderer->unlock() : -1; }
bool RenderEngine::isActive() const { return m_renderer && m_renderer->isActive(); }

void RenderEngine::submit(HWND window, std::shared_ptr<RenderFrame> frame)
{
    if (m_renderer)
        m_renderer->submit(window, std::move(frame));
}

void RenderEngine::removeWindow(HWND window)
{
    if (m_renderer)
        m_renderer->removeWindow(window);
}

void RenderEngine::requestDeviceReset()
{
    if (m_renderer)
        m_renderer->requestDeviceReset();
}

float RenderEngine::getFps(HWND window) const { return m_renderer ? m_renderer->getFps(window) : 0.0f; }

bool RenderEngine::snapshot(const std::u16string& path, int format, std::shared_ptr<const UMC::VideoData> picture,
                            const std::u16string& title, const std::u16string& time, SnapshotDone done)
{
    return m_renderer && m_renderer->snapshot(path, format, std::move(picture), title, time, std::move(done));
}

bool RenderEngine::snapshotComposite(const std::u16string& path, int format,
                                     const std::map<int32_t, VideoItem>& pictures, int arrangement,
                                     const std::u16string& title, const std::u16string& time, SnapshotDone done)
{
    return m_renderer &&
           m_renderer->snapshotComposite(path, format, pictures, arrangement, title, time, std::move(done));
}

} // namespace wq
