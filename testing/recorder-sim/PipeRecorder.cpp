/*
 * Plays the recorder's end of a pair of message pipes: it waits for the peer on the reply pipe,
 * connects back to the request pipe, then answers requests one at a time. The start methods create
 * the reply pipe before the thread that uses it, and stop() ends that thread before closing the
 * pipes. Recorded requests, the responder and the waits share one mutex and condition variable,
 * while writes have a mutex of their own.
 */
#include "testing/recorder-sim/PipeRecorder.h"

#include "platform/win/WinError.h"

namespace wq::sim {

namespace {

constexpr DWORD kMaxMessage = 65536;
constexpr auto kPoll = std::chrono::milliseconds(5);

} // namespace

PipeRecorder::PipeRecorder(std::string name) : m_name(std::move(name))
{
    m_responder = [](const std::string&) {
        return PipeReply{"", "REPLY", "ATOMIC",
                         "<?xml version='1.0' encoding='UTF-8'?><wq:msgbody result='success'/>"};
    };
}

PipeRecorder::~PipeRecorder()
{
    stop();
}

// Takes effect from the next request read. It must not be empty, as calling an empty std::function
// throws on the serving thread.
void PipeRecorder::setResponder(Responder responder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responder = std::move(responder);
}

bool PipeRecorder::start()
{
    stop();
    if (m_replyPipe.Create(m_name + "-MC", ipc::PipeType::kMessage, ipc::PipeWait::kNonBlocking) != ERROR_SUCCESS)
        return false;
    m_worker.start([this](const concurrency::StopToken& stop) { serve(stop, true); });
    return true;
}

bool PipeRecorder::startWithoutConnecting()
{
    stop();
    if (m_replyPipe.Create(m_name + "-MC", ipc::PipeType::kMessage, ipc::PipeWait::kNonBlocking) != ERROR_SUCCESS)
        return false;
    m_worker.start([this](const concurrency::StopToken& stop) { serve(stop, false); });
    return true;
}

void PipeRecorder::stop()
{
    m_worker.shutdown(); // the thread uses both pipes: waited for before they close
    m_requestPipe.Close();
    m_replyPipe.Disconnect();
    m_replyPipe.Close();
    m_connected = false;
    m_changed.notify_all();
}

void PipeRecorder::serve(const concurrency::StopToken& stop, bool connectBack)
{
    // Wait for the workstation to open our reply pipe.
    while (!stop.stopRequested()) {
        const DWORD result = m_replyPipe.Connect();
        if (result == ERROR_SUCCESS || result == ERROR_PIPE_CONNECTED)
            break;
        stop.waitFor(kPoll);
    }
    // The thread ends here with the reply pipe still open, so connected() stays false while the
    // peer waits for its request pipe to be opened.
    if (!connectBack)
        return;
    // Then connect to its request pipe.
    while (!stop.stopRequested() && m_requestPipe.Open(m_name + "-CM") != ERROR_SUCCESS)
        stop.waitFor(kPoll);
    if (stop.stopRequested())
        return;
    m_requestPipe.SetWait(ipc::PipeWait::kNonBlocking);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_connected = true;
    }
    m_changed.notify_all();
    std::vector<char> buffer(kMaxMessage);
    while (!stop.stopRequested()) {
        DWORD bytes = 0;
        const DWORD result = m_requestPipe.Read(buffer.data(), kMaxMessage, bytes);
        if (result == ERROR_BROKEN_PIPE || result == ERROR_PIPE_NOT_CONNECTED)
            break;
        // Other failures and empty reads count as nothing to read yet; the pause keeps this
        // non-blocking loop from spinning.
        if ((result != ERROR_SUCCESS && result != ERROR_MORE_DATA) || bytes == 0) {
            stop.waitFor(kPoll);
            continue;
        }
        const std::string text(buffer.data(), bytes);
        // Only the first comma separates, so commas in the body survive. Text without a comma is
        // taken as a body with an empty GUID.
        const size_t comma = text.find(',');
        const std::string guid = comma == std::string::npos ? std::string() : text.substr(0, comma);
        const std::string body = comma == std::string::npos ? text : text.substr(comma + 1);
        Responder responder;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.emplace_back(guid, body);
            // Copied so that it runs without the lock and may itself call requests() or
            // setResponder().
            responder = m_responder;
        }
        m_changed.notify_all();
        const PipeReply reply = responder(body);
        // No comma stands between state and body. With the default responder, request "G1,<a/>" is
        // answered by "G1,,REPLY,ATOMIC<?xml...", its message name being empty.
        sendRaw(guid + "," + reply.messageName + "," + reply.type + "," + reply.state + reply.body);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_connected = false;
    }
    m_changed.notify_all();
}

bool PipeRecorder::sendRaw(const std::string& message)
{
    // Replies from the serving thread and notifications from other threads share this pipe, so
    // they are written one at a time.
    std::lock_guard<std::mutex> lock(m_writeMutex);
    DWORD written = 0;
    return m_replyPipe.Write(message.data(), static_cast<DWORD>(message.size()), written) == ERROR_SUCCESS;
}

bool PipeRecorder::notify(const std::string& messageName, const std::string& body)
{
    return sendRaw(std::string("00000000-0000-0000-0000-000000000000,") + messageName + ",NOTIFICATION,ATOMIC" +
                   body);
}

bool PipeRecorder::waitConnected(bool state, std::chrono::milliseconds limit) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] { return m_connected.load() == state; });
}

std::vector<std::pair<std::string, std::string>> PipeRecorder::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

// The count covers the object's whole life, since neither stop() nor a new start clears the
// recorded requests.
bool PipeRecorder::waitForRequests(size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] { return m_requests.size() >= count; });
}

} // namespace wq::sim
