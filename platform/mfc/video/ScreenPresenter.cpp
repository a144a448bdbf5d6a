#include "platform/mfc/video/ScreenPresenter.h"

#include <QGuiApplication>

#include <sys/mman.h>
#include <unistd.h>

#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

namespace wq::mfc::video {

/** The X connection as the presenter's objects share it; null once the application ends it. */
struct ScreenPresenter::Link {
    std::mutex mutex;
    xcb_connection_t* connection = nullptr;
    xcb_gcontext_t gc = 0;
    uint8_t depth = 0;
};

namespace {

/** The screen's visual, when it is the true colour the device's 0x--RRGGBB words are. */
const xcb_visualtype_t* RootVisual(const xcb_screen_t* screen)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == screen->root_visual)
                return visuals.data;
    return nullptr;
}

bool ThirtyTwoBitPixels(const xcb_setup_t* setup, uint8_t depth)
{
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    return false;
}

} // namespace

ScreenPresenter::Segment::Segment(std::shared_ptr<Link> link, uint8_t* memory, size_t bytes, uint32_t id)
    : m_link(std::move(link)), m_memory(memory), m_bytes(bytes), m_id(id)
{
}

ScreenPresenter::Segment::~Segment()
{
    {
        std::lock_guard lock(m_link->mutex);
        if (m_link->connection) {
            // After every put made from it in the stream: the server reads it before it lets go.
            if (m_attach)
                xcb_discard_reply(m_link->connection, m_attach);
            if (m_fence)
                xcb_discard_reply(m_link->connection, m_fence);
            xcb_discard_reply(m_link->connection, xcb_shm_detach_checked(m_link->connection, m_id).sequence);
            xcb_flush(m_link->connection);
        }
    }
    ::munmap(m_memory, m_bytes);
}

ScreenPresenter::ScreenPresenter(std::shared_ptr<Link> link) : m_link(std::move(link)) {}

ScreenPresenter::~ScreenPresenter() { Close(); }

std::shared_ptr<ScreenPresenter> ScreenPresenter::Open()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || xcb_connection_has_error(connection))
        return nullptr;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!shm || !shm->present)
        return nullptr;
    // Segments are passed to the server as file descriptors (version 1.2).
    xcb_shm_query_version_reply_t* version =
        xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr);
    const bool passesFds = version && (version->major_version > 1 || version->minor_version >= 2);
    std::free(version);
    if (!passesFds)
        return nullptr;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // One screen (several monitors are one screen of the server), little-endian 32-bit pixels of
    // 8-bit red, green and blue: the device's words as they are.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || xcb_setup_roots_length(setup) != 1)
        return nullptr;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    const xcb_visualtype_t* visual = RootVisual(screen);
    if (screen->root_depth != 24 || !visual || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR ||
        visual->red_mask != 0xFF0000u || visual->green_mask != 0xFF00u || visual->blue_mask != 0xFFu ||
        !ThirtyTwoBitPixels(setup, screen->root_depth))
        return nullptr;
    auto link = std::make_shared<Link>();
    link->connection = connection;
    link->depth = screen->root_depth;
    link->gc = xcb_generate_id(connection);
    const uint32_t noExposures = 0;
    xcb_create_gc(connection, link->gc, screen->root, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    xcb_flush(connection);
    return std::shared_ptr<ScreenPresenter>(new ScreenPresenter(std::move(link)));
}

bool ScreenPresenter::Accepts(uint32_t window)
{
    std::lock_guard lock(m_link->mutex);
    xcb_connection_t* c = m_link->connection;
    if (!c)
        return false;
    const auto known = std::find_if(m_windows.begin(), m_windows.end(), [window](const Asked& w) { return w.window == window; });
    // Answers are taken only by Learn, never here: the windows of one working out of the targets
    // (a wall's cells share their X window) all get the same answer.
    if (known != m_windows.end())
        return !known->question && known->accepted;
    // A round trip a window would hold the interface thread at each window made (a wall of
    // cells at a sign-in, a layout change) for as long as a busy server takes: the question is
    // sent and its answer taken once it has come (Learn, before the next working out of the
    // targets or at a later present of a window). Until then the window paints its frames, as
    // one of another depth does.
    // Qt's windows are few and keep their ids; a long list is pruned rather than grown without end.
    if (m_windows.size() >= 256) {
        for (auto it = m_windows.begin(); it != m_windows.begin() + 128; ++it)
            if (it->question) {
                xcb_discard_reply(c, it->question);
                m_asking.fetch_sub(1, std::memory_order_relaxed);
            }
        m_windows.erase(m_windows.begin(), m_windows.begin() + 128);
    }
    // Asked with a reply: an error (the window is gone already) comes with it, never to Qt.
    m_windows.push_back(Asked{window, xcb_get_geometry(c, window).sequence, false});
    m_asking.fetch_add(1, std::memory_order_relaxed);
    xcb_flush(c);
    return false;
}

bool ScreenPresenter::takeAnswer(Asked& asked)
{
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    // Never waits: Qt's reader thread takes what arrives.
    if (!xcb_poll_for_reply(m_link->connection, asked.question, &reply, &error))
        return false;
    const auto* geometry = static_cast<const xcb_get_geometry_reply_t*>(reply);
    asked.accepted = geometry && !error && geometry->depth == m_link->depth;
    asked.question = 0;
    m_asking.fetch_sub(1, std::memory_order_relaxed);
    std::free(reply);
    std::free(error);
    return true;
}

bool ScreenPresenter::Learn()
{
    if (!Asking())
        return false;
    std::lock_guard lock(m_link->mutex);
    if (!m_link->connection)
        return false;
    bool learned = false;
    for (Asked& asked : m_windows)
        if (asked.question && takeAnswer(asked))
            learned = true;
    return learned;
}

std::shared_ptr<ScreenPresenter::Segment> ScreenPresenter::Allocate(size_t bytes)
{
    const int fd = ::memfd_create("wq-video-frame", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    void* memory = MAP_FAILED;
    if (::ftruncate(fd, off_t(bytes)) == 0)
        memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    std::lock_guard lock(m_link->mutex);
    if (!m_link->connection) {
        ::close(fd);
        ::munmap(memory, bytes);
        return nullptr;
    }
    const uint32_t id = xcb_generate_id(m_link->connection);
    // The connection takes the descriptor (it is closed once sent). The server's answer is not
    // waited for: a segment is made on the presenting thread, mostly for a whole wall of windows
    // at once after a resize, and a round trip each would hold that thread (and whoever waits for
    // its pass) on a busy server. The server handles requests in order, so puts from the segment
    // come after its attach; a refusal is learnt with the answer to the first put's fence (Done)
    // and closes the presenter then, rather than leave every later put to fail unseen.
    const auto attach = xcb_shm_attach_fd_checked(m_link->connection, id, fd, 1);
    auto segment = std::make_shared<Segment>(m_link, static_cast<uint8_t*>(memory), bytes, id);
    segment->m_attach = attach.sequence;
    xcb_flush(m_link->connection);
    return segment;
}

bool ScreenPresenter::Put(uint32_t window, const std::vector<ScreenRect>& clip, Segment& segment, int x, int y,
                          int width, int height, int pitchBytes)
{
    std::lock_guard lock(m_link->mutex);
    xcb_connection_t* c = m_link->connection;
    if (!c || xcb_connection_has_error(c)) {
        m_link->connection = nullptr;
        return false;
    }
    if (clip.empty() || width <= 0 || height <= 0 || pitchBytes % 4 || size_t(pitchBytes) * size_t(height) > segment.m_bytes)
        return true; // nothing of it shows
    static_assert(sizeof(ScreenRect) == sizeof(xcb_rectangle_t));
    xcb_discard_reply(c, xcb_set_clip_rectangles_checked(c, XCB_CLIP_ORDERING_UNSORTED, m_link->gc, 0, 0,
                                                         uint32_t(clip.size()),
                                                         reinterpret_cast<const xcb_rectangle_t*>(clip.data()))
                             .sequence);
    xcb_discard_reply(c, xcb_shm_put_image_checked(c, window, m_link->gc, uint16_t(pitchBytes / 4), uint16_t(height), 0, 0,
                                                   uint16_t(width), uint16_t(height), int16_t(x), int16_t(y),
                                                   m_link->depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment.m_id, 0)
                             .sequence);
    // The server answers requests in order: once it answered this one, it has read the segment.
    if (segment.m_fence)
        xcb_discard_reply(c, segment.m_fence);
    segment.m_fence = xcb_get_input_focus(c).sequence;
    xcb_flush(c);
    return true;
}

bool ScreenPresenter::Done(Segment& segment)
{
    std::lock_guard lock(m_link->mutex);
    if (!m_link->connection)
        return true; // the server is gone: nothing reads it
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    // The attach's answer is known once an answer to a later request came (the fence of a put
    // from it); until then it is not waited for.
    if (segment.m_attach && xcb_poll_for_reply(m_link->connection, segment.m_attach, &reply, &error)) {
        segment.m_attach = 0;
        std::free(reply);
        reply = nullptr;
        if (error) {
            std::free(error);
            m_link->connection = nullptr; // refused: the windows paint their frames from now on
            return true;
        }
    }
    if (!segment.m_fence)
        return true;
    // Never waits: Qt's reader thread takes what arrives, and the reply waits for its request.
    if (!xcb_poll_for_reply(m_link->connection, segment.m_fence, &reply, &error))
        return false;
    std::free(reply);
    std::free(error);
    segment.m_fence = 0;
    return true;
}

bool ScreenPresenter::WaitDone(Segment& segment, int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (Done(segment))
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void ScreenPresenter::Close()
{
    std::lock_guard lock(m_link->mutex);
    if (m_link->connection) {
        // Answers not taken yet would stay with the connection for as long as it lives.
        for (Asked& asked : m_windows)
            if (const uint32_t question = std::exchange(asked.question, 0))
                xcb_discard_reply(m_link->connection, question);
        m_asking.store(0, std::memory_order_relaxed);
    }
    if (m_link->connection && m_link->gc) {
        xcb_free_gc(m_link->connection, m_link->gc);
        xcb_flush(m_link->connection);
    }
    m_link->connection = nullptr;
}

bool ScreenPresenter::IsOpen() const
{
    std::lock_guard lock(m_link->mutex);
    return m_link->connection != nullptr;
}

} // namespace wq::mfc::video
