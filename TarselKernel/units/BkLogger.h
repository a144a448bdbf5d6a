#pragma once

// The kernel's own plain-text logs: CBkLogger writes one file with a size limit and ".old"
// rotation (each recorder unit keeps its traffic log in one); CAppLoggerHelper is the
// process-wide application log "pelion.log", which also forwards every message to a receiver
// installed by the main program.

#include <cstdint>
#include <ctime>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"
#include "xutil/concurrency/BoundedQueue.h"

namespace wq {

namespace win {
class MessageWindow;
}

/**
 * One text log file. Lines are "YYYY-MM-DD hh:mm:ss <text> \n" in local time, UTF-8. When a write
 * leaves the file larger than the limit, a new file is begun (the old one kept as "<name>.old",
 * the one before as "<name>.old.old" when rotation is on).
 * Thread: no lock of its own; one thread uses a logger (CAppLoggerHelper locks around its own).
 */
class TARSELKERNEL_API CBkLogger {
public:
    /** The buffer of one encoded line in instant-write mode. */
    static constexpr size_t kWriteBufferSize = 131072;
    static constexpr const char kBufferTooSmall[] = "insufficient logger write buf";

    CBkLogger();
    ~CBkLogger();
    CBkLogger(const CBkLogger&) = delete;
    CBkLogger& operator=(const CBkLogger&) = delete;

    /** Size limit in megabytes for loggers set up afterwards (100 at load). */
    static void SetMaxSizeMega(int megabytes);
    static int GetMaxSizeMega();
    /** Switch of all output (on at load). */
    static void EnableLogger(bool enable);
    static bool IsLoggerEnabled();

    /** The folder that receives the logs: by default "<log folder of the running edition>/pelion";
     *  empty when the edition has none. Tests point it at a folder of their own (an empty
     *  function restores the default). */
    using FolderSource = std::function<std::string()>;
    static void SetLogFolderSource(FolderSource source);
    /** Seconds since 1970 for the line stamps (the wall clock by default). */
    using TimeSource = std::function<std::time_t()>;
    static void SetTimeSource(TimeSource source);

    /** Sets the logger up once: later calls do nothing. Does nothing while output is off, on an
     *  embedded system, or when there is no log folder (nothing is written then). */
    void Initial(const WCHAR* fileName, bool instantWrite, bool rotate);
    /** Writes one line (nothing until set up). Failures are not reported. */
    void AddMsg(const WCHAR* text);

    bool IsOpened() const { return m_opened; }
    /** Full path of the file; empty before Initial. */
    const std::string& FilePath() const { return m_path; }
    int32_t SizeLimit() const { return m_sizeLimit; }

private:
    void CreateFileW();
    void WriteInstantly(const std::string& line);
    void CloseFile();

    std::string m_path;
    bool m_instantWrite = true;
    std::FILE* m_file = nullptr;
    long m_fileLength = 0; //< instant writing: the file's length as this logger wrote it
    int32_t m_sizeLimit = 104857600;
    bool m_opened = false;
    bool m_rotate = false;
};

/** Receiver of the application log's messages (the main program's log window). */
class TARSELKERNEL_API CAppLoggerInterface {
public:
    CAppLoggerInterface() {}
    CAppLoggerInterface(const CAppLoggerInterface&) {}
    CAppLoggerInterface& operator=(const CAppLoggerInterface&) { return *this; }
    virtual ~CAppLoggerInterface() = default;
    /** Runs on the thread that installed the receiver. */
    virtual void OnMessage(unsigned short level, const WCHAR* text) = 0;
};

/**
 * The application log: every message goes to "pelion.log" (instant writing, rotation) and to the
 * installed receiver. The receiver is a window object, so it is only ever called on the thread
 * that installed it: messages written there are forwarded at once, messages of other threads
 * (the broker client threads) are queued and handed over by a posted message on that thread.
 * Any thread may write.
 */
class TARSELKERNEL_API CAppLoggerHelper {
public:
    static constexpr unsigned short MSG_TYPE_PACKET = 1;
    static constexpr unsigned short MSG_TYPE_WARNING = 2;
    static constexpr unsigned short MSG_TYPE_ERROR = 3;
    static constexpr unsigned short MSG_TYPE_LOGGER = 4;
    static constexpr unsigned short MSG_TYPE_SSDR_ERROR = 5;
    static constexpr unsigned short MSG_TYPE_SSDR_LOGGER = 6;
    /** Messages of other threads waiting for the receiver's thread, by count and by bytes of
     *  text; when either is reached the oldest go first. */
    static constexpr size_t kMaxPendingMessages = 1000;
    static constexpr uint64_t kMaxPendingBytes = 4 << 20;

    static CAppLoggerHelper* GetInstance();

    /** Installs the receiver (null removes it); call on the receiver's thread, which must run a
     *  message loop. */
    void SetInterface(CAppLoggerInterface* receiver);
    void WriteMessage(unsigned short level, const WCHAR* text);
    void WriteMessage(unsigned short level, CString& text) { WriteMessage(level, text.GetString()); }
    void Lock() {}
    void Unlock() {}

    const CBkLogger& Logger() const { return m_logger; }

    CAppLoggerHelper();
    ~CAppLoggerHelper();
    CAppLoggerHelper(const CAppLoggerHelper&) = delete;
    CAppLoggerHelper& operator=(const CAppLoggerHelper&) = delete;

private:
    void DeliverPending();

    CAppLoggerInterface* m_receiver = nullptr;
    CBkLogger m_logger;
    std::recursive_mutex m_lock;
    std::thread::id m_receiverThread;
    std::unique_ptr<win::MessageWindow> m_window;
    concurrency::BoundedQueue<std::pair<unsigned short, CString>> m_pending{
        {kMaxPendingMessages, kMaxPendingBytes}, concurrency::Overflow::DropOldest};
};

} // namespace wq
