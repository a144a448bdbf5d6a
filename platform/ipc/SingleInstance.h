#pragma once

// One running instance per user: a lock held for the life of the first instance, and a way for
// a later instance to tell the first one to come forward.

#include "platform/ipc/IpcApi.h"
#include "platform/ipc/UnixSocket.h"
#include "platform/win/WinTypes.h"

#include <memory>
#include <string>
#include <string_view>

namespace wq::ipc {

/**
 * The single-instance lock of one name: a lock file in the runtime folder, locked (flock) by the
 * first instance until it ends or releases it; the lock goes with the process, so a crashed
 * instance leaves nothing behind. The first instance may listen for signals: each one posts a
 * registered window message, named by the signalling instance, to a window of its choice.
 * Thread: Acquire, Listen and Release on one thread; signals are read on a thread of their own.
 */
class WQ_IPC_API SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    /** ERROR_SUCCESS when this process is now the instance; ERROR_ALREADY_EXISTS when another
     *  process holds the name; another value when the lock file cannot be used. */
    DWORD Acquire(std::string_view name);

    /** Starts posting the registered message a signal names (wParam 0, lParam 0) to `target`
     *  for every signal from a process of the same user (see SignalledMessage). Needs Acquire
     *  first. */
    DWORD Listen(HWND target);

    /** Stops listening and gives the name up. */
    void Release();

    /** From another process: asks the instance that holds `name` to handle the registered
     *  message `messageName` (at most 255 bytes of UTF-8). ERROR_FILE_NOT_FOUND when no
     *  instance listens. */
    static DWORD SignalRunningInstance(std::string_view name, std::string_view messageName);

    /** The message a signal of `length` bytes names: its bytes are the message's name, in
     *  printable ASCII, and only a name this process has registered counts (a window of the
     *  instance handles it; a signal never registers a name, so signals cannot use up the
     *  process's message range). 0 for anything else: the signal is dropped. */
    static UINT SignalledMessage(const char* bytes, size_t length);

private:
    struct Listener;
    FileDescriptor m_lock;
    std::string m_name;
    std::unique_ptr<Listener> m_listener;
};

} // namespace wq::ipc
