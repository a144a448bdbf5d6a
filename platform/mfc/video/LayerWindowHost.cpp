#include "platform/mfc/video/LayerWindowHost.h"

#include "platform/mfc/Wnd.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace wq::mfc::video {

namespace {
std::weak_ptr<LayerWindowHost>& Current()
{
    static std::weak_ptr<LayerWindowHost> host;
    return host;
}
} // namespace

struct LayerWindowHost::State {
    struct Window {
        int width = 0;
        int height = 0;
        wq::d3d9::FrameBuffer handed; //< the last frame handed over whole; `frame` shows it then
        QImage frame;           //< the last frame presented
        QImage spare;           //< the frame before last: the next present fills it
        int presents = 0;
        bool repaintQueued = false;
    };
    mutable std::mutex mutex;
    std::unordered_map<HWND, Window> windows;
    bool directAllowed = true;
    mutable PresentStatistics statistics;
};

LayerWindowHost::LayerWindowHost() : m_state(std::make_unique<State>()) {}
LayerWindowHost::~LayerWindowHost() = default;

std::shared_ptr<LayerWindowHost> LayerWindowHost::Install()
{
    static std::shared_ptr<LayerWindowHost> host = [] {
        auto made = std::make_shared<LayerWindowHost>();
        wq::d3d9::setWindowHost(made);
        Current() = made;
        return made;
    }();
    return host;
}

LayerWindowHost* LayerWindowHost::Installed() { return Current().lock().get(); }

void LayerWindowHost::SetWindow(HWND window, int width, int height)
{
    std::lock_guard lock(m_state->mutex);
    State::Window& w = m_state->windows[window];
    w.width = std::max(0, width);
    w.height = std::max(0, height);
}

void LayerWindowHost::RemoveWindow(HWND window)
{
    std::lock_guard lock(m_state->mutex);
    m_state->windows.erase(window);
}

bool LayerWindowHost::Draw(HWND window, QPainter& painter, const QRect& target) const
{
    std::lock_guard lock(m_state->mutex);
    const auto it = m_state->windows.find(window);
    if (it == m_state->windows.end() || it->second.frame.isNull())
        return false;
    painter.drawImage(target, it->second.frame);
    m_state->statistics.paintedPixels += uint64_t(target.width()) * uint64_t(target.height());
    return true;
}

int LayerWindowHost::PresentCount(HWND window) const
{
    std::lock_guard lock(m_state->mutex);
    const auto it = m_state->windows.find(window);
    return it == m_state->windows.end() ? 0 : it->second.presents;
}

std::vector<HMONITOR> LayerWindowHost::monitors() { return {wq::d3d9::monitorHandle(0)}; }

bool LayerWindowHost::getClientRect(HWND window, RECT* rect)
{
    std::lock_guard lock(m_state->mutex);
    const auto it = m_state->windows.find(window);
    if (it == m_state->windows.end() || !rect)
        return false;
    *rect = RECT{0, 0, it->second.width, it->second.height};
    return true;
}

HMONITOR LayerWindowHost::monitorFromWindow(HWND window)
{
    std::lock_guard lock(m_state->mutex);
    return m_state->windows.count(window) ? wq::d3d9::monitorHandle(0) : nullptr;
}

void LayerWindowHost::SetDirectPresent(bool allowed)
{
    std::lock_guard lock(m_state->mutex);
    m_state->directAllowed = allowed;
}

PresentStatistics LayerWindowHost::Statistics() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->statistics;
}

bool LayerWindowHost::isIconic(HWND) { return false; }

bool LayerWindowHost::present(HWND window, const uint32_t* pixels, int width, int height, int pitchBytes)
{
    if (!pixels || width <= 0 || height <= 0 || pitchBytes < width * 4)
        return false;
    QImage frame;
    {
        std::lock_guard lock(m_state->mutex);
        const auto it = m_state->windows.find(window);
        if (it == m_state->windows.end())
            return false;
        frame.swap(it->second.spare);
        // A spare that shows a frame handed over whole is not ours to write into.
        if (it->second.handed.data && frame.constBits() == it->second.handed.data.get())
            frame = QImage();
    }
    // Copied without the lock, which every tile's renderer takes for its window's size, into
    // the buffer of the frame before last: no allocation while the size holds.
    if (frame.width() != width || frame.height() != height)
        frame = QImage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(frame.scanLine(y), reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitchBytes,
            static_cast<size_t>(width) * 4);
    bool queue = false;
    {
        std::lock_guard lock(m_state->mutex);
        const auto it = m_state->windows.find(window);
        if (it == m_state->windows.end())
            return false;
        State::Window& w = it->second;
        w.spare.swap(w.frame);
        w.frame.swap(frame);
        ++w.presents;
        ++m_state->statistics.frames;
        m_state->statistics.presentedPixels += uint64_t(width) * uint64_t(height);
        m_state->statistics.hostCopies += uint64_t(width) * uint64_t(height);
        queue = !std::exchange(w.repaintQueued, true);
    }
    queueRepaint(window, queue);
    return true;
}

bool LayerWindowHost::presentFrame(HWND window, wq::d3d9::FrameBuffer& frame)
{
    if (!frame.data || frame.width <= 0 || frame.height <= 0 || frame.pitchBytes < frame.width * 4)
        return false;
    bool queue = false;
    {
        std::lock_guard lock(m_state->mutex);
        const auto it = m_state->windows.find(window);
        if (it == m_state->windows.end())
            return false;
        State::Window& w = it->second;
        // The window paints under this lock, so the frame it shows is replaced here, before the
        // frame before last goes back to the device to be drawn into.
        wq::d3d9::FrameBuffer previous = std::move(w.handed);
        w.handed = std::move(frame);
        w.frame = QImage(w.handed.data.get(), w.handed.width, w.handed.height, w.handed.pitchBytes,
                         QImage::Format_RGB32);
        w.spare = QImage(); // it may show `previous`
        frame = wq::d3d9::FrameBuffer{};
        if (previous.data && previous.bytes == w.handed.bytes)
            frame = std::move(previous);
        ++w.presents;
        ++m_state->statistics.frames;
        m_state->statistics.presentedPixels += uint64_t(w.handed.width) * uint64_t(w.handed.height);
        queue = !std::exchange(w.repaintQueued, true);
    }
    queueRepaint(window, queue);
    return true;
}

void LayerWindowHost::queueRepaint(HWND window, bool queue)
{
    // one repaint request on its way at a time; the window paints whatever frame is latest
    if (queue && QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, window] {
                {
                    std::lock_guard lock(m_state->mutex);
                    const auto it = m_state->windows.find(window);
                    if (it == m_state->windows.end())
                        return;
                    it->second.repaintQueued = false;
                }
                ::InvalidateRect(window, nullptr, FALSE);
            },
            Qt::QueuedConnection);
    }
}

} // namespace wq::mfc::video
