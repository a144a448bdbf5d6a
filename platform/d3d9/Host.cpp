// The window host, monitor handles, fault injection, result texts and the draw-thread pool.

#include "platform/d3d9/Internal.h"
#include "xutil/concurrency/ActiveObject.h"

#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <thread>

namespace wq::d3d9 {

// Keeps registered windows, their sizes and their newest pictures in memory, and provides
// process-wide services to the device layer. A picture arrives through present(), which copies it,
// or through presentFrame(), which takes the buffer and may give an older one back; lastFrame()
// reads whichever came last. A window must be registered with setWindow() before it can be
// measured or presented to. Injected results wait in a table that faultInjected() consults by call
// name. parallelRows() cuts a row range into parts, which the calling thread and a pool of workers
// share. Two table lookups turn result codes into text.
HMONITOR monitorHandle(unsigned index)
{
    // Small non-null numbers: never dereferenced, the same on every call.
    return reinterpret_cast<HMONITOR>(uintptr_t(0x4D000000u) + index + 1);
}

// ---------------------------------------------------------------------------------------------
// ImageWindowHost

struct ImageWindowHost::State {
    // Copied pictures rotate between `frame` and `spare`, handed-over buffers between `handed` and
    // the presenting caller; `handedLast` says which pair holds the newest picture.
    struct Window {
        int width = 0;
        int height = 0;
        HMONITOR monitor = nullptr;
        bool iconic = false;
        std::vector<uint32_t> frame;
        std::vector<uint32_t> spare; //< the frame before last: the next present fills it
        // The last frame handed over whole; the one before it went back to the device.
        FrameBuffer handed;
        bool handedLast = false; //< the last frame is `handed`, not `frame`
        // Size of the newest picture. It is separate from the window's own size, which setWindow()
        // can change without touching the stored pixels.
        int frameWidth = 0;
        int frameHeight = 0;
        int presents = 0;
    };
    // Guards the monitor list and the window map with all its frames; present() lets go of it
    // while it copies pixels.
    mutable std::mutex mutex;
    std::vector<HMONITOR> monitors{monitorHandle(0)};
    std::map<HWND, Window> windows;
};

ImageWindowHost::ImageWindowHost() : m_state(std::make_unique<State>()) {}
ImageWindowHost::~ImageWindowHost() = default;

void ImageWindowHost::setMonitors(std::vector<HMONITOR> monitors)
{
    std::lock_guard lock(m_state->mutex);
    m_state->monitors = std::move(monitors);
}

// Registers a window or updates a known one: an existing entry keeps its frames, iconic flag and
// present count.
void ImageWindowHost::setWindow(HWND window, int width, int height, HMONITOR monitor)
{
    std::lock_guard lock(m_state->mutex);
    auto& w = m_state->windows[window];
    w.width = width;
    w.height = height;
    w.monitor = monitor;
}

// An unregistered window is ignored here, not created as in setWindow().
void ImageWindowHost::setIconic(HWND window, bool iconic)
{
    std::lock_guard lock(m_state->mutex);
    auto it = m_state->windows.find(window);
    if (it != m_state->windows.end())
        it->second.iconic = iconic;
}

// Frames and count go with the entry. A present() that is copying at that moment finds the window
// gone when it locks again, and returns false.
void ImageWindowHost::removeWindow(HWND window)
{
    std::lock_guard lock(m_state->mutex);
    m_state->windows.erase(window);
}

namespace {
/** One row with its alpha made opaque; the two rows never overlap, so the loop is vectorised. */
void copyOpaque(const uint32_t* __restrict from, uint32_t* __restrict to, int count)
{
    for (int x = 0; x < count; ++x)
        to[x] = from[x] | 0xFF000000u;
}
} // namespace

// Returns tightly packed rows, whatever pitch the presented buffer had. An unknown window gives an
// empty vector and leaves width and height untouched; a registered window without a picture gives
// an empty vector and zero sizes.
std::vector<uint32_t> ImageWindowHost::lastFrame(HWND window, int* width, int* height) const
{
    std::lock_guard lock(m_state->mutex);
    auto it = m_state->windows.find(window);
    if (it == m_state->windows.end())
        return {};
    const State::Window& w = it->second;
    if (width)
        *width = w.frameWidth;
    if (height)
        *height = w.frameHeight;
    if (!w.handedLast)
        return w.frame;
    // Made opaque here, when asked for, rather than at every present.
    std::vector<uint32_t> frame(size_t(w.frameWidth) * size_t(w.frameHeight));
    // Source rows are stepped in bytes by the pitch, destination rows in pixels by the width,
    // which drops the padding at each row's end.
    for (int y = 0; y < w.frameHeight; ++y)
        copyOpaque(reinterpret_cast<const uint32_t*>(w.handed.data.get() + size_t(y) * size_t(w.handed.pitchBytes)),
                   frame.data() + size_t(y) * size_t(w.frameWidth), w.frameWidth);
    return frame;
}

int ImageWindowHost::presentCount(HWND window) const
{
    std::lock_guard lock(m_state->mutex);
    auto it = m_state->windows.find(window);
    return it == m_state->windows.end() ? 0 : it->second.presents;
}

std::vector<HMONITOR> ImageWindowHost::monitors()
{
    std::lock_guard lock(m_state->mutex);
    return m_state->monitors;
}

// Fails for an unregistered window or a null rect, without writing to it. The origin is 0,0, so
// right and bottom are the size.
bool ImageWindowHost::getClientRect(HWND window, RECT* rect)
{
    std::lock_guard lock(m_state->mutex);
    auto it = m_state->windows.find(window);
    if (it == m_state->windows.end() || !rect)
        return false;
    *rect = RECT{0, 0, it->second.width, it->second.height};
    return true;
}

HMONITOR ImageWindowHost::monitorFromWindow(HWND window)
{
    std::lock_guard lock(m_state->mutex);
    auto it = m_state->windows.find(window);
    return it == m_state->windows.end() ? nullptr : it->second.monitor;
}

bool ImageWindowHost::isIconic(HWND window)
{
    std::lock_guard lock(m_state->mutex);
    auto it = m_state->windows.find(window);
    return it != m_state->windows.end() && it->second.iconic;
}

// Takes the spare buffer under the lock, fills it unlocked, then locks again to publish it.
// Readers thus see a whole old picture or a whole new one, never a half-copied one.
bool ImageWindowHost::present(HWND window, const uint32_t* pixels, int width, int height, int pitchBytes)
{
    std::vector<uint32_t> frame;
    {
        std::lock_guard lock(m_state->mutex);
        auto it = m_state->windows.find(window);
        if (it == m_state->windows.end())
            return false;
        // The swap leaves the entry's spare empty, so a second present to the same window at the
        // same time fills a buffer of its own.
        frame.swap(it->second.spare);
    }
    // Copied without the lock: other threads ask for windows' sizes meanwhile (every tile's
    // renderer, for every picture), and a frame takes a while to copy.
    frame.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        copyOpaque(reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) + size_t(y) * pitchBytes),
                   frame.data() + size_t(y) * size_t(width), width);
    std::lock_guard lock(m_state->mutex);
    // Looked up afresh, because the window may have been removed while the lock was open, which
    // would leave the earlier iterator dangling.
    auto it = m_state->windows.find(window);
    if (it == m_state->windows.end())
        return false;
    auto& w = it->second;
    // The picture just replaced becomes the next spare, so at a steady size two allocations
    // alternate and resize() need not allocate.
    w.spare = std::move(w.frame);
    w.frame = std::move(frame);
    w.frameWidth = width;
    w.frameHeight = height;
    w.handedLast = false;
    ++w.presents;
    return true;
}

// Takes ownership of the caller's buffer without copying. On false the frame stays with the
// caller; on true it holds an older buffer of the same byte size, or is empty, in which case the
// caller must allocate.
bool ImageWindowHost::presentFrame(HWND window, FrameBuffer& frame)
{
    // The pitch has to cover a row of 4-byte pixels, since lastFrame() later reads that many: a
    // width of 100 needs at least 400 bytes.
    if (!frame.data || frame.width <= 0 || frame.height <= 0 || frame.pitchBytes < frame.width * 4)
        return false;
    std::lock_guard lock(m_state->mutex);
    auto it = m_state->windows.find(window);
    if (it == m_state->windows.end())
        return false;
    auto& w = it->second;
    w.frameWidth = frame.width;
    w.frameHeight = frame.height;
    // The frame before last goes back to be drawn into, if it is of this size.
    FrameBuffer previous = std::move(w.handed);
    w.handed = std::move(frame);
    frame = FrameBuffer{};
    // After a size change the old buffer does not match, so it is freed on return and the caller
    // gets an empty frame.
    if (previous.data && previous.bytes == w.handed.bytes)
        frame = std::move(previous);
    w.handedLast = true;
    ++w.presents;
    return true;
}

// Fallback for hosts that implement only present(): the pixels are passed by pointer and the
// buffer stays in `frame`, so the caller can draw into it again.
bool WindowHost::presentFrame(HWND window, FrameBuffer& frame)
{
    return present(window, reinterpret_cast<const uint32_t*>(frame.data.get()), frame.width, frame.height,
                   frame.pitchBytes);
}

namespace {
std::mutex g_hostMutex;
std::shared_ptr<WindowHost> g_host;
} // namespace

void setWindowHost(std::shared_ptr<WindowHost> host)
{
    std::lock_guard lock(g_hostMutex);
    g_host = std::move(host);
}

// Creates an ImageWindowHost on first use, and again after setWindowHost() was given null. Callers
// share ownership, so a host they hold survives being replaced.
std::shared_ptr<WindowHost> windowHost()
{
    std::lock_guard lock(g_hostMutex);
    if (!g_host)
        g_host = std::make_shared<ImageWindowHost>();
    return g_host;
}

// ---------------------------------------------------------------------------------------------
// Faults

namespace {
struct Fault {
    HRESULT result;
    // Calls still to fail; a negative count never runs down and lasts until it is replaced or
    // cleared.
    int count;
};
std::mutex g_faultMutex;
std::map<std::string, Fault> g_faults;
// Mirrors whether g_faults has entries, so that calls can skip the lock and the string lookup when
// nothing is injected. Each change to the map must update it.
std::atomic<bool> g_anyFault{false};
} // namespace

// Replaces an earlier fault for the same call. A count of 0 removes it, 2 fails the next two
// calls, and -1 fails them until cleared.
void injectFault(const std::string& call, HRESULT result, int count)
{
    std::lock_guard lock(g_faultMutex);
    if (count == 0)
        g_faults.erase(call);
    else
        g_faults[call] = Fault{result, count};
    g_anyFault = !g_faults.empty();
}

void clearFaults()
{
    std::lock_guard lock(g_faultMutex);
    g_faults.clear();
    g_anyFault = false;
}

namespace detail {
bool faultInjected(const char* call, HRESULT* result)
{
    if (!g_anyFault.load(std::memory_order_relaxed))
        return false;
    std::lock_guard lock(g_faultMutex);
    auto it = g_faults.find(call);
    if (it == g_faults.end())
        return false;
    *result = it->second.result;
    // Counts down before the entry is dropped: with a count of 1, this call still gets the result
    // and the next one finds no entry.
    if (it->second.count > 0 && --it->second.count == 0)
        g_faults.erase(it);
    g_anyFault = !g_faults.empty();
    return true;
}
} // namespace detail

// ---------------------------------------------------------------------------------------------
// Draw threads

namespace {
// 0 means one thread per processor, as drawThreads() works out.
std::atomic<unsigned> g_drawThreads{0};

/** A fixed set of workers that run the parts of one split draw; the caller runs a part too. */
class Pool {
public:
    static Pool& instance()
    {
        static Pool pool;
        return pool;
    }

    // Returns when all parts have finished, so `body` may live on the caller's stack. It must not
    // start another split draw: that would wait for m_runMutex, which this call holds until its
    // parts are done.
    void run(int parts, const std::function<void(int)>& body)
    {
        std::unique_lock runLock(m_runMutex);  // one split draw at a time
        // The caller takes part 0, so four parts ask for three workers.
        ensureWorkers(unsigned(parts - 1));
        {
            std::lock_guard lock(m_mutex);
            m_body = &body;
            m_next = 1;  // part 0 is the caller's
            m_parts = parts;
            m_done = 0;
            // Tells waiting workers that this is a new draw, even if it has the same body address
            // and part count as the last.
            ++m_generation;
        }
        m_wake.notify_all();
        body(0);
        for (;;) {
            int part;
            {
                std::lock_guard lock(m_mutex);
                // Parts are claimed under the lock, so each runs once, on whichever thread is
                // free. With no workers at all, this loop runs them all.
                if (m_next >= m_parts)
                    break;
                part = m_next++;
            }
            body(part);
            std::lock_guard lock(m_mutex);
            ++m_done;
        }
        std::unique_lock lock(m_mutex);
        // Nothing may be left to claim while workers are still inside their parts. Part 0 is not
        // counted, hence m_parts - 1.
        m_finished.wait(lock, [&] { return m_done >= m_parts - 1; });
        // A worker that wakes late sees no body and goes on waiting, instead of calling one that
        // has gone out of scope.
        m_body = nullptr;
    }

    ~Pool()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (auto& worker : m_workers)
            worker->shutdown(); // a worker may be inside a part: waited for, since it uses the pool
    }

private:
    // Grows the pool and never shrinks it; run() calls it with m_runMutex held, so two draws
    // cannot add workers at once.
    void ensureWorkers(unsigned wanted)
    {
        while (m_workers.size() < wanted) {
            auto worker = std::make_unique<concurrency::ActiveObject>("wq-draw");
            // Without a thread the caller runs the parts itself (run() takes what is left).
            if (!worker->start([this](const concurrency::StopToken&) { work(); }))
                return;
            m_workers.push_back(std::move(worker));
        }
    }

    void work()
    {
        uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            // Requiring an unclaimed part keeps a worker asleep when the others have already taken
            // the whole draw.
            m_wake.wait(lock, [&] { return m_stop || (m_generation != seen && m_body && m_next < m_parts); });
            if (m_stop)
                return;
            seen = m_generation;
            while (m_body && m_next < m_parts) {
                int part = m_next++;
                const auto* body = m_body;
                // Unlocked while the part runs, or the parts would run one after another.
                lock.unlock();
                (*body)(part);
                lock.lock();
                ++m_done;
                if (m_done >= m_parts - 1)
                    m_finished.notify_all();
            }
        }
    }

    std::mutex m_runMutex;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    std::vector<std::unique_ptr<concurrency::ActiveObject>> m_workers; //< each runs work()
    const std::function<void(int)>* m_body = nullptr;
    int m_next = 0;
    int m_parts = 0;
    int m_done = 0;
    uint64_t m_generation = 0;
    bool m_stop = false;
};
} // namespace

void setDrawThreads(unsigned count) { g_drawThreads = count; }

namespace {
std::atomic<bool> g_wideDrawVectors{true};
}

void setWideDrawVectors(bool allowed) { g_wideDrawVectors = allowed; }

bool wideDrawVectors() { return g_wideDrawVectors.load(std::memory_order_relaxed); }

unsigned drawThreads()
{
    // Read once into a local, so a concurrent setDrawThreads() cannot change the value between the
    // test and the return.
    unsigned n = g_drawThreads.load();
    if (n == 0) {
        // Asking the system reads a file each time: once is enough for a draw path that runs
        // hundreds of times a second.
        static const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
        n = processors;
    }
    return n;
}

namespace detail {
// Blocks until every row is done. The body may run on several threads at once, on ranges that do
// not overlap; a small count runs as a single call on the caller's thread.
void parallelRows(int count, int minimumPerTask, const std::function<void(int, int)>& body)
{
    // Limits the parts so that each gets about the minimum or more: 100 rows with a minimum of 16
    // allow 6 parts, and 4 draw threads reduce that to 4.
    const int most = count / std::max(1, minimumPerTask);
    int parts = most > 1 ? std::min(int(drawThreads()), most) : 1;
    if (parts <= 1) {
        body(0, count);
        return;
    }
    std::function<void(int)> part = [&](int i) {
        // Neighbouring parts share a bound, so no row is lost or done twice: 10 rows in 3 parts
        // give 0-3, 3-6 and 6-10. The product is 64-bit so that it cannot overflow.
        int begin = int(int64_t(count) * i / parts);
        int end = int(int64_t(count) * (i + 1) / parts);
        if (begin < end)
            body(begin, end);
    };
    Pool::instance().run(parts, part);
}
} // namespace detail

} // namespace wq::d3d9

// ---------------------------------------------------------------------------------------------
// Result texts

namespace {
struct ResultText {
    HRESULT code;
    const char* name;
    const char* description;
};
constexpr ResultText kResults[] = {
    {D3D_OK, "S_OK", "The call succeeded."},
    {E_FAIL, "E_FAIL", "An undetermined error occurred."},
    {E_NOTIMPL, "E_NOTIMPL", "The call is not implemented."},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY", "There is not enough memory to complete the call."},
    {E_INVALIDARG, "E_INVALIDARG", "An invalid argument was passed."},
    {D3DERR_WRONGTEXTUREFORMAT, "D3DERR_WRONGTEXTUREFORMAT", "The pixel format of the texture surface is not valid."},
    {D3DERR_UNSUPPORTEDCOLOROPERATION, "D3DERR_UNSUPPORTEDCOLOROPERATION", "The device does not support a specified texture-blending operation for color values."},
    {D3DERR_DRIVERINTERNALERROR, "D3DERR_DRIVERINTERNALERROR", "Internal driver error."},
    {D3DERR_NOTFOUND, "D3DERR_NOTFOUND", "The requested item was not found."},
    {D3DERR_MOREDATA, "D3DERR_MOREDATA", "There is more data available than the specified buffer size can hold."},
    {D3DERR_DEVICELOST, "D3DERR_DEVICELOST", "The device has been lost but cannot be reset at this time."},
    {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET", "The device has been lost but can be reset at this time."},
    {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE", "This device does not support the queried technique."},
    {D3DERR_INVALIDDEVICE, "D3DERR_INVALIDDEVICE", "The requested device type is not valid."},
    {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL", "Invalid call."},
    {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY", "Out of video memory."},
    {D3DERR_WASSTILLDRAWING, "D3DERR_WASSTILLDRAWING", "The previous blit operation that is transferring information to or from this surface is incomplete."},
    {D3DXERR_INVALIDDATA, "D3DXERR_INVALIDDATA", "The data is invalid."},
};
} // namespace

// The returned text is a static literal, so the caller must not free it; an unlisted code gives
// "Unknown", not null.
const char* DXGetErrorString(HRESULT hr)
{
    for (const auto& r : kResults) {
        if (r.code == hr)
            return r.name;
    }
    return "Unknown";
}

const char* DXGetErrorDescription(HRESULT hr)
{
    for (const auto& r : kResults) {
        if (r.code == hr)
            return r.description;
    }
    return "Unknown error.";
}
