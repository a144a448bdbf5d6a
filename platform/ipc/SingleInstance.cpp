/*
 * Lets one process at a time hold a name, and lets later ones send it a window message. Acquire
 * takes an flock on a file named after the instance; Listen, which needs that lock, opens a
 * mailslot and starts a thread that turns each received message name into a posted message. A
 * process that finds the name taken can call SignalRunningInstance, which writes to that mailslot
 * and needs no lock. Release undoes both steps in reverse order.
 */
#include "platform/ipc/SingleInstance.h"

#include "platform/ipc/Mailslot.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/win/WinError.h"
#include "platform/win/WinMessages.h"
#include "xutil/concurrency/ActiveObject.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace wq::ipc {
namespace {

// One limit for the sender's check, the slot's message size and the read buffer; they have to
// agree, or a name accepted by the sender might not fit at the reader.
constexpr DWORD kMaxMessageName = 255;
constexpr DWORD kListenPollMs = 50; //< how soon Release notices while no signal comes

// Both files lie in the same sub-folder, so the suffixes keep lock and socket apart.
std::string LockName(std::string_view name) { return std::string(name) + ".lock"; }
std::string SignalName(std::string_view name) { return std::string(name) + ".signal"; }

} // namespace

/** The signal slot and the thread that reads it (stopped, within one read's wait, before the
 *  slot closes). */
struct SingleInstance::Listener {
    // Must stay declared before reader: members are destroyed in reverse order, so the thread goes
    // first and the slot it reads second.
    Mailslot slot;
    concurrency::ActiveObject reader{"wq-instance"};

    void Run(const concurrency::StopToken& stop, HWND target)
    {
        char buffer[kMaxMessageName];
        while (!stop.stopRequested()) {
            DWORD length = 0;
            // A read that times out also lands here and leads back to the stop check.
            if (slot.Read(buffer, sizeof buffer, length) != ERROR_SUCCESS || length == 0)
                continue;
            if (UINT message = SignalledMessage(buffer, length))
                PostMessageW(target, message, 0, 0);
        }
    }
};

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() { Release(); }

DWORD SingleInstance::Acquire(std::string_view name)
{
    if (m_lock.Valid())
        return ERROR_ALREADY_EXISTS;
    std::string path;
    if (DWORD error = GetObjectPath(ObjectKind::kInstance, LockName(name), path); error != ERROR_SUCCESS)
        return error;
    // Close-on-exec matters for the lock: a started program that inherited the descriptor would
    // keep the name taken after this process ended.
    FileDescriptor lock(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.Valid())
        return ErrorFromErrno(errno);
    // The kernel drops the lock when the process ends, even by a crash, so a leftover file blocks
    // nobody. The lock belongs to this open file, so a second object in the same process is
    // refused as well.
    if (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? ERROR_ALREADY_EXISTS : ErrorFromErrno(errno);
    // The process id, for people looking at the folder; nothing reads it back.
    std::string pid = std::to_string(::getpid()) + "\n";
    // Comes after the lock, so that a process that was refused cannot wipe the holder's id.
    if (::ftruncate(lock.Get(), 0) == 0)
        (void)!::write(lock.Get(), pid.data(), pid.size());
    m_lock = std::move(lock);
    m_name = std::string(name);
    return ERROR_SUCCESS;
}

DWORD SingleInstance::Listen(HWND target)
{
    if (!m_lock.Valid())
        return ERROR_INVALID_HANDLE;
    if (m_listener)
        return ERROR_ALREADY_EXISTS;
    auto listener = std::make_unique<Listener>();
    if (DWORD error = listener->slot.Create(SignalName(m_name), kMaxMessageName, kListenPollMs,
                                            ObjectKind::kInstance);
        error != ERROR_SUCCESS)
        return error;
    // The thread needs an address that survives the move into m_listener; the Listener itself
    // stays where it is on the heap.
    Listener* raw = listener.get();
    if (!listener->reader.start([raw, target](const concurrency::StopToken& stop) { raw->Run(stop, target); }))
        return ERROR_NOT_ENOUGH_MEMORY;
    m_listener = std::move(listener);
    return ERROR_SUCCESS;
}

void SingleInstance::Release()
{
    // The slot goes before the lock, so the next holder of the name does not find this one's slot
    // still in place.
    m_listener.reset();
    m_lock.Reset();
    m_name.clear();
}

UINT SingleInstance::SignalledMessage(const char* bytes, size_t length)
{
    if (bytes == nullptr || length == 0 || length > kMaxMessageName)
        return 0;
    // Message names are ASCII; anything else names no message of this system.
    std::u16string name;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Accepts 0x20 to 0x7E, where a byte and its UTF-16 unit have the same value. One byte
        // outside rejects the whole name, and Run posts nothing for 0.
        if (c < 0x20 || c >= 0x7F)
            return 0;
        name += static_cast<char16_t>(c);
    }
    return wq::win::FindRegisteredMessage(name.c_str());
}

// The name must be the one the holder gave to Acquire. The slot exists only from Listen on, so
// holding the lock alone receives no signal.
DWORD SingleInstance::SignalRunningInstance(std::string_view name, std::string_view messageName)
{
    if (messageName.empty() || messageName.size() > kMaxMessageName)
        return ERROR_INVALID_PARAMETER;
    return WriteMailslot(SignalName(name), messageName.data(), static_cast<DWORD>(messageName.size()),
                         ObjectKind::kInstance);
}

} // namespace wq::ipc
