#pragma once

// The thumbnails of clip jobs, fetched on a thread of their own ("wq-thumbnail") so that the
// window that asked never waits for the recorder: each request plays the clip's range back over
// a stream session of its own until its first key picture (for a range the recorder sends nothing
// of that is fifty reads of half a second each), writes the picture as the job's JPEG file and
// reads the file back. One request at a time, in the order asked; each result is kept for the
// owner and a message posted to its window, one per result.
//
// Threads: Ask, Take and Stop on the owner's thread (the user-interface thread); the fetch on the
// worker. Stop ends a fetch under way within one read wait and returns once the worker is gone;
// no result is posted after it.

#include "platform/win/WinTypes.h"
#include "sdrv/stream_source/NetworkSourceInitData.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace log4cpp {
class Category;
}

namespace wq {

namespace concurrency {
class ActiveObject;
class StopToken;
} // namespace concurrency

class ClipThumbnails {
public:
    using Bytes = std::shared_ptr<std::vector<uint8_t>>;

    struct Request {
        uint64_t id = 0;
        NetworkSourceInitData params;
        double start = 0;      //< seconds since 1970
        unsigned duration = 0; //< whole seconds from the start
        std::string jpegPath;  //< UTF-8: where the thumbnail is written
    };
    struct Result {
        uint64_t id = 0;
        bool fetched = false; //< the fetch answered true (a picture or none: see frame)
        int codec = 0;        //< of the stream's last header
        std::shared_ptr<const std::vector<uint8_t>> frame; //< the key picture's bytes; null or empty: none
        bool written = false; //< the picture went into the JPEG file
        Bytes file;           //< the file as written and read back; null when it could not be read
    };
    /** Runs one request on the worker; `stop` reports the owner's Stop (and ends waits early). */
    using Fetch = std::function<Result(const Request&, const concurrency::StopToken& stop)>;

    /** Requests queued or under way at most: the spooler holds no more jobs than this. */
    static constexpr size_t kMaxRequests = 36;

    /** The recorder's way: ImageFetcher2ByPlayBack, then the still-picture writer (decoding
     *  H.264 and MPEG-4 pictures; a Motion JPEG picture is itself a JPEG); logs into `log`. */
    static Fetch FromRecorder(log4cpp::Category& log);

    /** Results are posted as `message` (wParam and lParam 0) to `notify`. */
    ClipThumbnails(HWND notify, UINT message, Fetch fetch);
    ~ClipThumbnails(); //< Stop
    ClipThumbnails(const ClipThumbnails&) = delete;
    ClipThumbnails& operator=(const ClipThumbnails&) = delete;

    /** Queues a request; false when kMaxRequests wait already or after Stop. */
    bool Ask(Request request);
    /** The oldest result that came, if any. */
    std::optional<Result> Take();
    void Stop();

private:
    void Run(const concurrency::StopToken& stop);

    const HWND m_notify;
    const UINT m_message;
    Fetch m_fetch;
    std::mutex m_lock;
    std::deque<Request> m_requests; //< guarded by m_lock
    std::deque<Result> m_results;   //< guarded by m_lock
    size_t m_underWay = 0;          //< guarded by m_lock: requests taken and not yet answered
    bool m_stopped = false;         //< guarded by m_lock
    std::unique_ptr<concurrency::ActiveObject> m_worker;
};

} // namespace wq
