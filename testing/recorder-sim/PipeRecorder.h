#pragma once

// A simulated recorder reached over two message pipes of the local pipe layer, as a workstation
// kernel talks to a recorder simulator on the same computer: the simulator serves "<name>-MC"
// (its replies and notifications) and connects to the workstation's "<name>-CM" (requests).
// Requests are "<transaction GUID>,<XML body>"; replies and notifications are
// "<GUID>,<message name>,<type>,<state>" followed directly by the XML body.
//
// Threads: one serving thread ("sim-pipe", an active object started by start) connects the
// pipes, reads the requests and runs the responder; the other members run on any thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ipc/NamedPipe.h"
#include "xutil/concurrency/ActiveObject.h"

namespace wq::sim {

/** One answer of the pipe recorder: header fields and body. */
struct PipeReply {
    std::string messageName;
    std::string type = "REPLY";
    std::string state = "ATOMIC";
    std::string body;
};

class PipeRecorder {
public:
    /** Builds the answer to a request body (on the serving thread); the default answers an
     *  empty success body. */
    using Responder = std::function<PipeReply(const std::string& requestBody)>;

    explicit PipeRecorder(std::string name);
    ~PipeRecorder();
    PipeRecorder(const PipeRecorder&) = delete;
    PipeRecorder& operator=(const PipeRecorder&) = delete;

    void setResponder(Responder responder);
    /** Creates the reply pipe and starts serving; false when the pipe cannot be created. */
    bool start();
    /** Closes both pipes and ends the thread, as a simulator that quits. */
    void stop();
    /** Creates the reply pipe but never connects to the request pipe (a stalled simulator). */
    bool startWithoutConnecting();

    /** Writes one raw message to the workstation; false when none is connected. */
    bool sendRaw(const std::string& message);
    /** Writes a notification with a nil GUID. */
    bool notify(const std::string& messageName, const std::string& body);

    bool connected() const { return m_connected.load(); }
    bool waitConnected(bool state, std::chrono::milliseconds limit) const;
    /** Requests received so far: (GUID text, body). */
    std::vector<std::pair<std::string, std::string>> requests() const;
    bool waitForRequests(size_t count, std::chrono::milliseconds limit) const;

private:
    void serve(const concurrency::StopToken& stop, bool connectBack);

    std::string m_name;
    ipc::NamedPipeServer m_replyPipe;
    ipc::NamedPipeClient m_requestPipe;
    std::atomic<bool> m_connected{false};
    Responder m_responder;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::pair<std::string, std::string>> m_requests;
    std::mutex m_writeMutex;
    concurrency::ActiveObject m_worker{"sim-pipe"}; //< last: stops before what it uses goes
};

} // namespace wq::sim
