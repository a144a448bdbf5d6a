#pragma once

// The second transport of a recorder unit: two message pipes to a simulated recorder on the same
// computer. The client creates "<name>-CM" (its requests) and opens the simulator's "<name>-MC"
// (replies and notifications); both carry UTF-8 text. A reader thread waits for the simulator,
// reads and turns what arrives into XML records; a writer thread sends the queued requests. The
// client reconnects by itself when the simulator goes and comes back. The pipe layer admits
// only peers of the same user.

#include <atomic>
#include <mutex>
#include <string>

#include "TarselKernel/units/CBaseClient.h"
#include "platform/ipc/NamedPipe.h"
#include "xutil/concurrency/ActiveObject.h"

namespace wq {

class TARSELKERNEL_API CNamedPipeClient final : public CBaseClient {
public:
    /** The largest pipe message. */
    static constexpr size_t kMaxMessageBytes = 65536;

    explicit CNamedPipeClient(HWND owner);
    ~CNamedPipeClient() override;

    short GetType() const override { return 1; }

    /** Starts the reader and the writer for the simulator's pipe name; does not wait. False
     *  when the system gives no thread. */
    bool Start(const WCHAR* simulatorName);
    /** Stops both threads (also while the reader waits for the simulator) and waits for them. */
    void Stop();

    const std::string& ReplyPipeName() const { return m_replyName; }
    const std::string& RequestPipeName() const { return m_requestName; }

    /** Splits one pipe message into a record: header fields "GUID,name,type,state" before the
     *  first "<", the body from there. The record's GUID is the text's, not yet the request's. */
    static ReceivedXmlRecord ParseMessage(const std::string& utf8, std::string& guidText);
    /** Turns one message read from the reply pipe into a record matched to its transaction.
     *  A matched end part (state empty) removes the transaction; see CBaseClient for what
     *  stays after a part and after a reply in one message. The reader thread calls it; the
     *  fuzz program calls it directly. */
    void HandleMessage(const std::string& utf8);

protected:
    log4cpp::Category& Log() const override;

private:
    void ReadThread(const concurrency::StopToken& stop);
    void WriteThread(const concurrency::StopToken& stop);

    std::string m_replyName;
    std::string m_requestName;
    ipc::NamedPipeServer m_requestPipe;
    std::mutex m_pipeMutex; //< writes and disconnects of the request pipe
    // Last, so that they stop before what they use goes.
    concurrency::ActiveObject m_reader{"wq-pipe-read"};  //< runs ReadThread
    concurrency::ActiveObject m_writer{"wq-pipe-write"}; //< runs WriteThread
};

/** The server end of the feeder pipe: one client at a time, its messages read and discarded. */
class TARSELKERNEL_API FeederPipeServer {
public:
    FeederPipeServer() = default;
    ~FeederPipeServer();
    FeederPipeServer(const FeederPipeServer&) = delete;
    FeederPipeServer& operator=(const FeederPipeServer&) = delete;

    /** False when the pipe cannot be created (another owner of the name) or no thread is given. */
    bool Start(const WCHAR* pipeName);
    /** Ends the thread and releases the pipe. */
    void Stop();
    /** Messages read so far (for tests and diagnostics). */
    size_t MessagesRead() const { return m_messages.load(); }
    size_t ClientsServed() const { return m_clients.load(); }

private:
    void ServeThread(const concurrency::StopToken& stop);

    ipc::NamedPipeServer m_pipe;
    std::atomic<size_t> m_messages{0};
    std::atomic<size_t> m_clients{0};
    concurrency::ActiveObject m_server{"wq-feeder-pipe"}; //< runs ServeThread; last, stops first
};

} // namespace wq
