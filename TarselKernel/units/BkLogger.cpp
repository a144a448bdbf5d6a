#include "TarselKernel/units/BkLogger.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/win/WinMessages.h"
#include "xutil/exception.h"
#include "xutil/install_layout.h"
#include "xutil/network.h"
#include "xutil/wq_init_guard.h"

namespace wq {

namespace {

int g_maxSizeMega = 100;
bool g_enableLogger = true;
CBkLogger::FolderSource g_folderSource;
CBkLogger::TimeSource g_timeSource;

std::string DefaultFolder()
{
    try {
        const std::string folder = GetKindLogFolder(GetProductName());
        if (folder.empty())
            return {};
        return folder + "/pelion";
    } catch (const BaseException&) {
        return {}; // an edition without a log folder
    }
}

// Whether this is an embedded system, asked once: the answer does not change while the process
// runs, and the logs must not read the registry for every line. An unreadable answer counts as a
// desktop system so that logging goes on.
bool OnEmbeddedSystem()
{
    static const bool embedded = [] {
        try {
            return IsEmbeddedPlatform();
        } catch (const BaseException&) {
            return false;
        }
    }();
    return embedded;
}

bool OutputAllowed()
{
    return g_enableLogger && !OnEmbeddedSystem();
}

std::string FormatLine(const WCHAR* text)
{
    const std::time_t now = g_timeSource ? g_timeSource() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64]; // room for any year the fields can hold
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string line(stamp);
    line += afx::ToUtf8(text != nullptr ? std::u16string_view(text) : std::u16string_view());
    line += " \n";
    return line;
}

long FileLength(std::FILE* file)
{
    if (std::fflush(file) != 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    return std::ftell(file);
}

} // namespace

CBkLogger::CBkLogger() = default;

CBkLogger::~CBkLogger()
{
    CloseFile();
}

void CBkLogger::SetMaxSizeMega(int megabytes)
{
    g_maxSizeMega = megabytes;
}

int CBkLogger::GetMaxSizeMega()
{
    return g_maxSizeMega;
}

void CBkLogger::EnableLogger(bool enable)
{
    g_enableLogger = enable;
}

bool CBkLogger::IsLoggerEnabled()
{
    return g_enableLogger;
}

void CBkLogger::SetLogFolderSource(FolderSource source)
{
    g_folderSource = std::move(source);
}

void CBkLogger::SetTimeSource(TimeSource source)
{
    g_timeSource = std::move(source);
}

void CBkLogger::Initial(const WCHAR* fileName, bool instantWrite, bool rotate)
{
    if (!OutputAllowed() || m_opened)
        return;
    m_rotate = rotate;
    // The limit is a signed 32-bit byte count: keep it inside that range.
    const int64_t limit = int64_t(g_maxSizeMega) * 1048576;
    m_sizeLimit = static_cast<int32_t>(std::clamp<int64_t>(limit, 1, INT32_MAX));
    m_instantWrite = instantWrite;
    const std::string folder = g_folderSource ? g_folderSource() : DefaultFolder();
    const std::string name = afx::ToUtf8(fileName != nullptr ? std::u16string_view(fileName) : std::u16string_view());
    // Without a folder, or with a name that is not a plain file name, nothing is written: the
    // log must not land in the root folder or outside its own folder.
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return;
    m_path = folder + "/" + name;
    CreateFileW();
}

void CBkLogger::CreateFileW()
{
    CloseFile();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), error);
    if (m_rotate && std::filesystem::exists(m_path, error)) {
        // At most two old files: name.old becomes name.old.old, the file becomes name.old.
        const std::string old = m_path + ".old";
        if (std::filesystem::exists(old, error))
            std::filesystem::rename(old, old + ".old", error);
        std::filesystem::rename(m_path, old, error);
        std::filesystem::remove(m_path, error);
    }
    m_opened = true;
    if (!m_instantWrite)
        m_file = std::fopen(m_path.c_str(), "ae");
}

void CBkLogger::AddMsg(const WCHAR* text)
{
    if (!OutputAllowed() || !m_opened)
        return;
    const std::string line = FormatLine(text);
    if (m_instantWrite) {
        WriteInstantly(line);
        return;
    }
    if (m_file == nullptr)
        return;
    std::fwrite(line.data(), 1, line.size(), m_file);
    if (FileLength(m_file) > m_sizeLimit)
        CreateFileW();
}

void CBkLogger::WriteInstantly(const std::string& line)
{
    // The file stays open from line to line (opening it for each line cost more than writing
    // the line) and each line is flushed at once, so the file holds every line written. It is
    // opened at the first line after a rotation, so that a new file starts with a line.
    if (m_file == nullptr) {
        m_file = std::fopen(m_path.c_str(), "ae");
        if (m_file == nullptr)
            return;
        m_fileLength = std::max(FileLength(m_file), 0L);
    }
    const bool fits = line.size() < kWriteBufferSize;
    const char* text = fits ? line.data() : kBufferTooSmall;
    const size_t length = fits ? line.size() : std::strlen(kBufferTooSmall);
    if (std::fwrite(text, 1, length, m_file) != length || std::fflush(m_file) != 0) {
        CloseFile(); // the next line opens the file again
        return;
    }
    m_fileLength += static_cast<long>(length);
    if (m_fileLength > m_sizeLimit)
        CreateFileW();
}

void CBkLogger::CloseFile()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

UINT DeliverMessageId()
{
    static const UINT id = RegisterWindowMessageW(u"wq_kernel_app_log_deliver");
    return id;
}

} // namespace

CAppLoggerHelper* CAppLoggerHelper::GetInstance()
{
    static CAppLoggerHelper instance;
    return &instance;
}

CAppLoggerHelper::CAppLoggerHelper()
{
    m_logger.Initial(u"pelion.log", true, true);
    m_logger.AddMsg(u"PELION Initial");
}

// The window (if any) is taken out of the window table by its own destructor, also when the
// process ends on another thread than the receiver's.
CAppLoggerHelper::~CAppLoggerHelper() = default;

void CAppLoggerHelper::SetInterface(CAppLoggerInterface* receiver)
{
    std::unique_ptr<win::MessageWindow> old;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_receiver = receiver;
        m_pending.clear();
        if (receiver == nullptr) {
            old = std::move(m_window);
        } else if (m_window == nullptr || m_receiverThread != std::this_thread::get_id()) {
            old = std::move(m_window);
            m_receiverThread = std::this_thread::get_id();
            m_window = std::make_unique<win::MessageWindow>([this](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
                if (message == DeliverMessageId())
                    DeliverPending();
                return 0;
            });
            m_window->Create();
        }
    }
    old.reset(); // outside the lock: destroying a window sends it its last messages
}

void CAppLoggerHelper::WriteMessage(unsigned short level, const WCHAR* text)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_logger.AddMsg(text);
    if (m_receiver == nullptr)
        return;
    if (std::this_thread::get_id() == m_receiverThread) {
        m_receiver->OnMessage(level, text != nullptr ? text : u"");
        return;
    }
    const bool wasEmpty = m_pending.count() == 0;
    CString copy(text != nullptr ? text : u"");
    const uint64_t bytes = static_cast<uint64_t>(copy.GetLength()) * sizeof(WCHAR);
    m_pending.push({level, std::move(copy)}, bytes);
    if (wasEmpty && m_window != nullptr)
        PostMessageW(m_window->GetSafeHwnd(), DeliverMessageId(), 0, 0);
}

void CAppLoggerHelper::DeliverPending()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::pair<unsigned short, CString> message;
    while (m_receiver != nullptr && m_pending.tryPop(message))
        m_receiver->OnMessage(message.first, message.second.GetString());
}

} // namespace wq
