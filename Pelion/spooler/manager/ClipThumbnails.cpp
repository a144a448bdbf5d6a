/*
 * Fetches clip thumbnails on one worker thread and hands them back to the window that asked. Ask
 * queues a request and wakes the worker, Run takes it and calls the Fetch, and the result waits in
 * a second queue until the owner calls Take. One mutex guards both queues, the count under way and
 * the stopped flag; it is released while a fetch runs, so Ask and Take do not wait for the
 * recorder. Stop is final, as the flag is never cleared.
 */
#include "Pelion/spooler/manager/ClipThumbnails.h"

#include "platform/win/WinMessages.h"
#include "sdrv/export/ImageFetcher2ByPlayBack.h"
#include "sdrv/export/StillPictureFile.h"
#include "xutil/concurrency/ActiveObject.h"

#include <log4cpp/Category.hh>

#include <filesystem>
#include <fstream>

namespace wq {

namespace {

constexpr int kThumbnailInfo = 600;
/** The largest thumbnail file read back (a JPEG of one picture is far smaller). */
constexpr uintmax_t kMaxThumbnailFileBytes = 16u << 20;

ClipThumbnails::Bytes ReadThumbnailFile(const std::string& path)
{
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    // Exactly 16 MiB (16,777,216 bytes) still passes and one byte more gives null; the buffer
    // below is sized only after this test.
    if (error || size > kMaxThumbnailFileBytes || !std::filesystem::is_regular_file(path, error))
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size)))
        return nullptr;
    return bytes;
}

} // namespace

// The returned function keeps a reference to the log, so the category has to outlive it. Each
// return hands back the Result as far as it got, with its id, so the owner can tell which step
// failed.
ClipThumbnails::Fetch ClipThumbnails::FromRecorder(log4cpp::Category& log)
{
    return [&log](const Request& request, const concurrency::StopToken& stop) {
        Result result;
        result.id = request.id;
        ImageFetcher2ByPlayBack fetcher;
        result.fetched = fetcher.doFetch(request.params, request.start, 0, request.duration,
                                         [&stop] { return stop.stopRequested(); });
        result.codec = fetcher.getCodec();
        result.frame = fetcher.getImage();
        if (!result.fetched || !result.frame || result.frame->empty() || stop.stopRequested())
            return result;
        // Codec 2 passes these tests and goes to the writer without a log line.
        if (result.codec == 8)
            log.log(kThumbnailInfo, "using H264 decoder to decode clip image");
        else if (result.codec == 4)
            log.log(kThumbnailInfo, "using MPEG4 decoder to decode clip image");
        else if (result.codec != 2)
            return result; // the owner refuses the codec
        result.written = WriteStillPictureJpeg(*result.frame, result.codec, request.jpegPath);
        if (result.written)
            result.file = ReadThumbnailFile(request.jpegPath);
        return result;
    };
}

ClipThumbnails::ClipThumbnails(HWND notify, UINT message, Fetch fetch)
    : m_notify(notify), m_message(message), m_fetch(std::move(fetch)),
      m_worker(std::make_unique<concurrency::ActiveObject>("wq-thumbnail"))
{
    // Started in the body, once the members Run uses are built; the destructor's Stop ends the
    // thread before they go.
    m_worker->start([this](const concurrency::StopToken& stop) { Run(stop); });
}

ClipThumbnails::~ClipThumbnails() { Stop(); }

bool ClipThumbnails::Ask(Request request)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The request being fetched counts too: with 1 under way, 35 may wait and the next is
        // refused.
        if (m_stopped || m_requests.size() + m_underWay >= kMaxRequests)
            return false;
        m_requests.push_back(std::move(request));
    }
    m_worker->wake();
    return true;
}

std::optional<ClipThumbnails::Result> ClipThumbnails::Take()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_results.empty())
        return std::nullopt;
    Result result = std::move(m_results.front());
    m_results.pop_front();
    return result;
}

void ClipThumbnails::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopped = true;
        m_requests.clear();
    }
    // A fetch under way ends at its next read (each waits half a second at most); a request that
    // is connecting ends within the session's own bounds.
    m_worker->shutdown();
    std::lock_guard<std::mutex> lock(m_lock);
    m_results.clear();
}

void ClipThumbnails::Run(const concurrency::StopToken& stop)
{
    for (;;) {
        Request request;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (!m_requests.empty()) {
                request = std::move(m_requests.front());
                m_requests.pop_front();
                ++m_underWay;
            }
        }
        if (stop.stopRequested())
            return;
        // Id 0 is the default of a fresh Request and here means that the queue was empty, so
        // callers must use other ids.
        if (request.id == 0) {
            if (!stop.waitForWake(std::chrono::seconds(60)) && stop.stopRequested())
                return;
            continue;
        }
        Result result = m_fetch(request, stop);
        {
            std::lock_guard<std::mutex> lock(m_lock);
            --m_underWay;
            // A result that comes in after Stop set the flag is dropped. Otherwise it is queued
            // before the message goes out, so that Take finds it.
            if (m_stopped)
                return;
            m_results.push_back(std::move(result));
        }
        ::PostMessageW(m_notify, m_message, 0, 0);
    }
}

} // namespace wq
