#pragma once

// Inside the window layer: video frames put on an X screen straight from the presenting thread.
// The frames' memory is shared with the X server (MIT-SHM segments the device draws into), so the
// only copy of a frame's pixels is the server's, into the window; a put is clipped to the
// rectangles where the video window shows. Requests go on Qt's own X connection, in one ordered
// stream with Qt's drawing, so that a put the interface thread has stopped (an overlay shown, a
// window destroyed) never lands after what replaced it. Errors of these requests are dropped
// (a window already gone): they never reach Qt's handler.
// Thread-safe: Open and Accepts on the interface thread, the rest on any thread. Nothing of it
// waits for the server's answer on the interface thread.

#include "platform/mfc/MfcApi.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace wq::mfc::video {

/** A rectangle of a window, in its pixels. */
struct ScreenRect {
    int16_t x = 0;
    int16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
};

class WQ_MFC_API ScreenPresenter {
public:
    struct Link;

    /** A block of memory the X server shares, mapped here. Let go on any thread; the server lets
     *  go of it after every put made from it. */
    class Segment {
    public:
        Segment(std::shared_ptr<Link> link, uint8_t* memory, size_t bytes, uint32_t id);
        ~Segment();
        Segment(const Segment&) = delete;
        Segment& operator=(const Segment&) = delete;

        uint8_t* memory() const { return m_memory; }
        size_t bytes() const { return m_bytes; }

    private:
        friend class ScreenPresenter;
        std::shared_ptr<Link> m_link;
        uint8_t* m_memory;
        size_t m_bytes;
        uint32_t m_id;
        uint32_t m_fence = 0; //< the request after its last put; 0: the server has none pending
        uint32_t m_attach = 0; //< its attach, while the server's answer to it is not known
    };

    /** Interface thread, with the application made: the presenter of Qt's X connection; null
     *  where the windows are not on X, or its server cannot share memory or has no screen of
     *  24-bit true colour in 32-bit pixels, the device's own. */
    static std::shared_ptr<ScreenPresenter> Open();
    ~ScreenPresenter();

    /** Interface thread: whether frames can be put into `window` (an X window of Qt's): it is of
     *  the screen's depth. Asked of the server once per window, without waiting for its answer:
     *  false until Learn took the answer (the window paints its frames meanwhile). */
    bool Accepts(uint32_t window);
    /** Any thread, never waits: takes the server's answers that came to Accepts' questions. True
     *  when one came since the last call: Accepts answers anew for that window. */
    bool Learn();
    /** Whether a question of Accepts waits for its answer (a lock-free look). */
    bool Asking() const { return m_asking.load(std::memory_order_relaxed) != 0; }

    /** A new segment of `bytes`, without waiting for the server; null when it cannot be made
     *  here. A segment the server refuses closes the presenter once its answer is known (at a
     *  later Done): every later frame takes the windows' own way. */
    std::shared_ptr<Segment> Allocate(size_t bytes);
    /** Puts `height` rows of `width` pixels of `segment`, `pitchBytes` apart, at (`x`, `y`) of
     *  `window`, only inside `clip` (window coordinates). False when the presenter is closed. */
    bool Put(uint32_t window, const std::vector<ScreenRect>& clip, Segment& segment, int x, int y, int width,
             int height, int pitchBytes);
    /** Whether the server is done with the segment's puts (it may be drawn into). */
    bool Done(Segment& segment);
    /** The same, waiting at most `ms` for it. */
    bool WaitDone(Segment& segment, int ms);
    /** The X connection is about to go (the application ends): nothing is sent from now on. */
    void Close();
    bool IsOpen() const;

private:
    explicit ScreenPresenter(std::shared_ptr<Link> link);
    std::shared_ptr<Link> m_link;
    struct Asked {
        uint32_t window = 0;
        uint32_t question = 0; //< the request whose answer is not known yet; 0: answered
        bool accepted = false;
    };
    /** Takes the answer to `asked`'s pending question if it came; under the link's mutex. */
    bool takeAnswer(Asked& asked);
    std::vector<Asked> m_windows; //< under the link's mutex: the windows asked about
    std::atomic<int> m_asking{0}; //< of them, those whose answer is not known
};

} // namespace wq::mfc::video
