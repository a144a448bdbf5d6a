#pragma once

// Named pipes: a server end that takes one client at a time, and the client end. Byte pipes are
// Unix stream sockets; message pipes are sequenced-packet sockets, which keep message boundaries.
// Both ends check that the peer runs as the same user.

#include "platform/ipc/IpcApi.h"
#include "platform/ipc/UnixSocket.h"
#include "platform/win/WinTypes.h"

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace wq::ipc {

enum class PipeType { kByte = 1, kMessage };
enum class PipeWait { kBlocking = 1, kNonBlocking };

/**
 * A connected pipe end: reading and writing. In message mode one Read returns one message;
 * a message longer than the buffer gives ERROR_MORE_DATA with the first part, and the following
 * Reads return the rest. A message of length 0 carries nothing and is not sent.
 * Thread: one reader and one writer thread may use an end at once; mode changes and Close from
 * the owner while neither runs.
 */
class WQ_IPC_API PipeEnd {
public:
    PipeEnd() = default;
    virtual ~PipeEnd();
    PipeEnd(const PipeEnd&) = delete;
    PipeEnd& operator=(const PipeEnd&) = delete;

    /** ERROR_NO_DATA when non-blocking and nothing is there; ERROR_BROKEN_PIPE when the other
     *  end was closed; ERROR_PIPE_NOT_CONNECTED when there is no connection. */
    DWORD Read(void* buffer, DWORD size, DWORD& bytesRead);
    /** Writes one message (message pipes) or the bytes (byte pipes; non-blocking may write
     *  fewer). ERROR_BROKEN_PIPE when the other end was closed. */
    DWORD Write(const void* data, DWORD size, DWORD& bytesWritten);

    /** Switches between blocking and non-blocking reads and writes. */
    DWORD SetWait(PipeWait wait);
    PipeType Type() const { return m_type; }
    bool IsConnected() const { return m_connection.Valid(); }

protected:
    void Attach(FileDescriptor connection, PipeType type);
    void DropConnection();

    PipeWait m_wait = PipeWait::kBlocking;
    PipeType m_type = PipeType::kByte;

private:
    FileDescriptor m_connection;
    std::vector<char> m_rest; //< what is left of a message read in parts
};

/**
 * The server end of a pipe with one instance. Thread: Connect, Read, Write and Disconnect on one
 * thread; Close may come from another thread and ends a blocking Connect.
 */
class WQ_IPC_API NamedPipeServer final : public PipeEnd {
public:
    NamedPipeServer();
    ~NamedPipeServer() override;

    /** Creates the pipe. ERROR_ALREADY_EXISTS when a live pipe has the name. */
    DWORD Create(std::string_view name, PipeType type, PipeWait wait);

    /** Waits for a client (blocking) or takes one that is waiting (non-blocking). ERROR_SUCCESS
     *  for a new client; ERROR_PIPE_CONNECTED when one is connected already; ERROR_PIPE_LISTENING
     *  when non-blocking and none waits; ERROR_OPERATION_ABORTED when closed meanwhile. Clients
     *  of another user are turned away and not counted. */
    DWORD Connect();
    /** Ends the connection with the current client; the pipe takes the next one. */
    void Disconnect();
    /** Removes the pipe. */
    void Close();
    bool IsOpen() const { return m_listener.Valid() && !m_closing; }

private:
    FileDescriptor m_listener;
    FileDescriptor m_wake; //< eventfd that ends a blocking Connect
    std::atomic<bool> m_closing{false};
    std::string m_path;
};

/** The client end. Thread: as PipeEnd. */
class WQ_IPC_API NamedPipeClient final : public PipeEnd {
public:
    /** Connects to the named pipe (blocking mode; see SetWait). ERROR_FILE_NOT_FOUND when no
     *  server runs; ERROR_PIPE_BUSY when the server's queue is full; ERROR_ACCESS_DENIED when
     *  the server runs as another user. */
    DWORD Open(std::string_view name);
    void Close() { DropConnection(); }

    /** True when a server has created the pipe, checked every few ms for up to timeoutMs
     *  (0: once). A true answer does not reserve it: Open may still fail. */
    static bool WaitAvailable(std::string_view name, DWORD timeoutMs);
};

} // namespace wq::ipc
