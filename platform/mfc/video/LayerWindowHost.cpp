#include "platform/mfc/video/LayerWindowHost.h"

#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/impl/WndImpl.h"
#include "platform/mfc/video/ScreenPresenter.h"
#include "platform/mfc/video/ScreenTargets.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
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

/** Segments of shared memory a window's frames take at most: the one drawn into, the one on the
 *  screen, and one the server may still be reading. */
constexpr size_t kMostSegments = 3;
/** How long a present waits for the server to be done with a segment when all are in use. */
constexpr int kSegmentWaitMs = 20;

uint64_t Pixels(const QRegion& region)
{
    uint64_t n = 0;
    for (const QRect& r : region)
        n += uint64_t(r.width()) * uint64_t(r.height());
    return n;
}
} // namespace

using Segment = ScreenPresenter::Segment;

struct LayerWindowHost::State {
    struct Window {
        int width = 0;
        int height = 0;
        wq::d3d9::FrameBuffer handed; //< the last frame handed over whole; `frame` shows it then
        QImage frame;           //< the last frame presented
        QImage spare;           //< the frame before last: the next present fills it
        int presents = 0;
        bool repaintQueued = false;
        ScreenTarget target;
        /** Shared memory of the window's frames (all of one size): the device draws into one, the
         *  screen shows another, and the server may still read a third. */
        std::vector<std::shared_ptr<Segment>> segments;
    };
    mutable std::mutex mutex;
    std::unordered_map<HWND, Window> windows;
    bool directAllowed = true;
    std::shared_ptr<ScreenPresenter> presenter; //< null: frames are painted by the windows
    bool targetsStale = true;
    bool refreshQueued = false;
    QPointer<ScreenTracker> tracker; //< GUI thread
    mutable PresentStatistics statistics;

    /** Whether the window's frames of this size go to the screen from the presenting thread. */
    bool presentsDirectly(const Window& w, int width, int height) const
    {
        return presenter && directAllowed && !targetsStale && w.target.window != 0 &&
               w.target.size == QSize(width, height) && presenter->IsOpen();
    }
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
    host->openScreen();
    return host;
}

void LayerWindowHost::openScreen()
{
    // On an X screen that shares memory the render thread puts frames there itself. Qt's
    // connection goes with the application: the presenter stops before it, and the next
    // application's screen is opened anew.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || m_state->tracker)
        return;
    std::shared_ptr<ScreenPresenter> presenter = ScreenPresenter::Open();
    if (!presenter)
        return;
    auto* tracker = new ScreenTracker([this] { targetsChanged(); }, [this](QObject* window) { exposed(window); });
    tracker->setParent(app);
    app->installEventFilter(tracker);
    {
        std::lock_guard lock(m_state->mutex);
        m_state->presenter = std::move(presenter);
        m_state->tracker = tracker;
        m_state->targetsStale = true;
        m_state->refreshQueued = false; // one queued for an application that is gone never ran
    }
    qAddPostRoutine([] {
        if (LayerWindowHost* installed = Installed()) {
            std::lock_guard lock(installed->m_state->mutex);
            if (installed->m_state->presenter)
                installed->m_state->presenter->Close();
            installed->m_state->presenter.reset();
            for (auto& [hwnd, w] : installed->m_state->windows)
                w.segments.clear();
        }
    });
    targetsChanged();
}

LayerWindowHost* LayerWindowHost::Installed() { return Current().lock().get(); }

void LayerWindowHost::SetWindow(HWND window, int width, int height)
{
    {
        std::lock_guard lock(m_state->mutex);
        State::Window& w = m_state->windows[window];
        w.width = std::max(0, width);
        w.height = std::max(0, height);
    }
    targetsChanged();
}

void LayerWindowHost::RemoveWindow(HWND window)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->windows.erase(window);
    }
    targetsChanged();
}

bool LayerWindowHost::Draw(HWND window, QPainter& painter, const QRect& target) const
{
    std::lock_guard lock(m_state->mutex);
    const auto it = m_state->windows.find(window);
    if (it == m_state->windows.end() || it->second.frame.isNull())
        return false;
    painter.drawImage(target, it->second.frame);
    // What the paint covers of it, each pixel then copied to the screen by Qt.
    QRegion painted(target);
    if (const QPaintEngine* engine = painter.paintEngine(); engine && !engine->systemClip().isEmpty())
        painted &= engine->systemClip().translated(-painter.deviceTransform().dx(), -painter.deviceTransform().dy());
    m_state->statistics.paintedPixels += Pixels(painted);
    return true;
}

int LayerWindowHost::PresentCount(HWND window) const
{
    std::lock_guard lock(m_state->mutex);
    const auto it = m_state->windows.find(window);
    return it == m_state->windows.end() ? 0 : it->second.presents;
}

void LayerWindowHost::SetDirectPresent(bool allowed)
{
    std::lock_guard lock(m_state->mutex);
    m_state->directAllowed = allowed;
}

bool LayerWindowHost::PresentsToScreen() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->presenter && m_state->presenter->IsOpen();
}

PresentStatistics LayerWindowHost::Statistics() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->statistics;
}

void LayerWindowHost::WindowChanged(HWND window)
{
    bool known = false;
    {
        std::lock_guard lock(m_state->mutex);
        known = m_state->windows.count(window) != 0;
    }
    if (known)
        targetsChanged();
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
    bool learned = false;
    {
        std::lock_guard lock(m_state->mutex);
        const auto it = m_state->windows.find(window);
        if (it == m_state->windows.end())
            return false;
        State::Window& w = it->second;
        ++w.presents;
        ++m_state->statistics.frames;
        m_state->statistics.presentedPixels += uint64_t(frame.width) * uint64_t(frame.height);
        if (m_state->presentsDirectly(w, frame.width, frame.height) && putOnScreen(window, frame)) {
            // The window paints only what covers it shows of the frame.
            if (!w.target.covered.isEmpty())
                queue = !std::exchange(w.repaintQueued, true);
        } else {
            // The window paints under this lock, so the frame it shows is replaced here, before
            // the frame before last goes back to the device to be drawn into.
            wq::d3d9::FrameBuffer previous = std::move(w.handed);
            w.handed = std::move(frame);
            w.frame = QImage(w.handed.data.get(), w.handed.width, w.handed.height, w.handed.pitchBytes,
                             QImage::Format_RGB32);
            w.spare = QImage(); // it may show `previous`
            frame = wq::d3d9::FrameBuffer{};
            if (previous.data && previous.bytes == w.handed.bytes)
                frame = std::move(previous);
            queue = !std::exchange(w.repaintQueued, true);
            // A window the server has not said yet whether it takes frames paints them: the
            // answer, once here, lets the next frames go to the screen.
            learned = m_state->presenter && m_state->presenter->Asking() && m_state->presenter->Learn();
        }
    }
    queueRepaint(window, queue);
    if (learned && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { targetsChanged(); }, Qt::QueuedConnection);
    return true;
}

bool LayerWindowHost::putOnScreen(HWND window, wq::d3d9::FrameBuffer& frame)
{
    State::Window& w = m_state->windows.at(window);
    ScreenPresenter& presenter = *m_state->presenter;
    // Segments of another size (the window was resized) are let go; the one on the screen stays
    // with the frame that shows it.
    std::erase_if(w.segments, [&](const auto& s) { return s->bytes() != frame.bytes; });
    const auto ofMemory = [&](const uint8_t* memory) {
        const auto found = std::find_if(w.segments.begin(), w.segments.end(),
                                        [memory](const auto& s) { return s->memory() == memory; });
        return found == w.segments.end() ? nullptr : *found;
    };
    const auto make = [&]() -> std::shared_ptr<Segment> {
        if (w.segments.size() >= kMostSegments)
            return nullptr;
        std::shared_ptr<Segment> made = presenter.Allocate(frame.bytes);
        if (made)
            w.segments.push_back(made);
        return made;
    };
    // A segment the server is done with and that shows nothing, else a new one, else the oldest
    // once the server is done with it (it nearly always is: a frame interval has passed).
    const auto takeFree = [&](const Segment* shown, const Segment* putting) -> std::shared_ptr<Segment> {
        for (const auto& s : w.segments)
            if (s.get() != shown && s.get() != putting && presenter.Done(*s))
                return s;
        if (std::shared_ptr<Segment> made = make())
            return made;
        for (const auto& s : w.segments)
            if (s.get() != shown && s.get() != putting && presenter.WaitDone(*s, kSegmentWaitMs))
                return s;
        return nullptr;
    };
    const Segment* shown = w.handed.data ? ofMemory(w.handed.data.get()).get() : nullptr;
    std::shared_ptr<Segment> segment = ofMemory(frame.data.get());
    if (!segment) {
        // The device's own memory (its first frame, or after a reset): copied into a segment
        // once, and the device draws into segments from then on.
        segment = takeFree(shown, nullptr);
        if (!segment)
            return false;
        for (int y = 0; y < frame.height; ++y)
            std::memcpy(segment->memory() + size_t(y) * size_t(frame.pitchBytes),
                        frame.data.get() + size_t(y) * size_t(frame.pitchBytes), size_t(frame.width) * 4);
        m_state->statistics.hostCopies += uint64_t(frame.width) * uint64_t(frame.height);
        frame.data = wq::d3d9::FrameBuffer::Memory(segment->memory(), wq::d3d9::FrameBuffer::Free{segment});
    }
    const ScreenTarget& target = w.target;
    if (!presenter.Put(uint32_t(target.window), target.clip, *segment, target.origin.x(), target.origin.y(),
                       frame.width, frame.height, frame.pitchBytes)) {
        return false; // the connection is gone: the windows paint from now on
    }
    for (const ScreenRect& r : target.clip)
        m_state->statistics.screenPixels += uint64_t(r.width) * uint64_t(r.height);
    // The frame is the window's now (its paints of covered parts and Qt's repaints draw it); the
    // device draws its next frame into a segment that shows nothing.
    std::shared_ptr<Segment> next = takeFree(segment.get(), segment.get());
    w.handed = std::move(frame);
    w.frame = QImage(w.handed.data.get(), w.handed.width, w.handed.height, w.handed.pitchBytes, QImage::Format_RGB32);
    w.spare = QImage();
    frame = wq::d3d9::FrameBuffer{};
    if (next) {
        frame.data = wq::d3d9::FrameBuffer::Memory(next->memory(), wq::d3d9::FrameBuffer::Free{next});
        frame.bytes = next->bytes();
    }
    return true;
}

void LayerWindowHost::queueRepaint(HWND window, bool queue)
{
    // one repaint request on its way at a time; the window paints whatever frame is latest
    if (queue && QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, window] {
                std::vector<QRect> parts; // empty: the whole window
                {
                    std::lock_guard lock(m_state->mutex);
                    const auto it = m_state->windows.find(window);
                    if (it == m_state->windows.end())
                        return;
                    State::Window& w = it->second;
                    w.repaintQueued = false;
                    if (m_state->presentsDirectly(w, w.target.size.width(), w.target.size.height())) {
                        if (w.target.covered.isEmpty())
                            return;
                        parts.assign(w.target.covered.begin(), w.target.covered.end());
                    }
                }
                if (parts.empty()) {
                    ::InvalidateRect(window, nullptr, FALSE);
                    return;
                }
                for (const QRect& r : parts) {
                    const RECT part{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
                    ::InvalidateRect(window, &part, FALSE);
                }
            },
            Qt::QueuedConnection);
    }
}

void LayerWindowHost::targetsChanged()
{
    bool post = false;
    {
        std::lock_guard lock(m_state->mutex);
        if (!m_state->presenter)
            return;
        m_state->targetsStale = true;
        post = !std::exchange(m_state->refreshQueued, true);
    }
    if (post && m_state->tracker)
        QMetaObject::invokeMethod(m_state->tracker, [this] { refreshTargets(); }, Qt::QueuedConnection);
}

void LayerWindowHost::refreshTargets()
{
    std::vector<HWND> windows;
    std::shared_ptr<ScreenPresenter> presenter;
    {
        std::lock_guard lock(m_state->mutex);
        m_state->refreshQueued = false;
        presenter = m_state->presenter;
        for (const auto& [hwnd, w] : m_state->windows)
            windows.push_back(hwnd);
    }
    if (!presenter)
        return;
    // What the server answered so far, taken once: every window of this working out sees the
    // same answers. One that comes later is taken at a present, which works them out again.
    presenter->Learn();
    std::vector<std::pair<HWND, ScreenTarget>> targets;
    for (HWND hwnd : windows) {
        ScreenTarget target;
        QWidget* video = WidgetOf(hwnd);
        detail::WndImpl* impl = detail::ImplOf(hwnd);
        if (video && impl && video->isVisible()) {
            target.shown = true;
            const QRect client = ClientAreaOf(hwnd);
            target.size = client.size();
            target.covered = QRegion(QRect(QPoint(0, 0), target.size));
            QWidget* native = video->internalWinId() ? video : video->nativeParentWidget();
            QWidget* top = video->window();
            // What the window drew outside its paints shows over its frames; a translucent or
            // scaled window is composed by Qt: the window paints those itself.
            const bool plain = native && impl->keptPicture.isNull() && !top->testAttribute(Qt::WA_TranslucentBackground) &&
                               top->windowOpacity() >= 1.0 && native->devicePixelRatioF() == 1.0;
            const uint32_t x11 = plain ? uint32_t(native->internalWinId()) : 0;
            const QPoint origin = native ? video->mapTo(native, client.topLeft()) : QPoint();
            const QRect reach(origin, target.size);
            if (x11 && reach.right() < 32767 && reach.bottom() < 32767 && reach.left() > -32768 && reach.top() > -32768 &&
                presenter->Accepts(x11)) {
                const QRegion shown = UncoveredArea(video, client, native);
                target.window = x11;
                target.origin = origin;
                for (const QRect& r : shown)
                    target.clip.push_back(ScreenRect{int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
                target.covered -= shown.translated(-origin);
            }
        }
        targets.emplace_back(hwnd, std::move(target));
    }
    std::lock_guard lock(m_state->mutex);
    if (m_state->refreshQueued)
        return; // changed again meanwhile: the next refresh works them out
    for (auto& [hwnd, target] : targets)
        if (const auto it = m_state->windows.find(hwnd); it != m_state->windows.end())
            it->second.target = std::move(target);
    m_state->targetsStale = false;
}

void LayerWindowHost::exposed(QObject* window)
{
    // Qt copies its backing store to the exposed part of the screen, where the video windows'
    // frames are older than the last ones put there: they paint their last ones first.
    std::vector<HWND> windows;
    {
        std::lock_guard lock(m_state->mutex);
        for (const auto& [hwnd, w] : m_state->windows)
            if (w.target.window)
                windows.push_back(hwnd);
    }
    for (HWND hwnd : windows) {
        QWidget* video = WidgetOf(hwnd);
        QWidget* native = video ? (video->internalWinId() ? video : video->nativeParentWidget()) : nullptr;
        if (native && native->windowHandle() == window)
            video->update();
    }
}

} // namespace wq::mfc::video
