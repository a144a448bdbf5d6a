/*
 * Reads and writes whole files, with UTF-16 text at the interface and UTF-8 on the disk, and finds
 * the folders that belong to a kind of installation. WriteToFile goes through ReplaceFileContents,
 * so the old file stays in place until the new one is complete. ReadFromFile cuts the text at the
 * first zero, which removes the zero byte that WriteToFile appends. The override of the program
 * folder is shared by all threads and guarded by a mutex.
 */
#include "TarselCommon/utility/TarselCommonUtility.h"

#include "platform/ipc/Process.h"
#include "xutil/exception.h"
#include "xutil/install_layout.h"
#include "xutil/wq_unicode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>

namespace wq {

namespace {

std::mutex g_folderMutex;
std::u16string g_exeFolderOverride;

// The names are compared exactly, case included. Callers check first, so no path is derived from
// an unknown kind.
void CheckKind(const std::string& kind)
{
    if (kind != "Orvalis" && kind != "Orvalis Client" && kind != "Marden")
        WQ_THROW(InitialException);
}

// Creates the folder if needed and returns it with a slash at the end, so a file name can be
// appended directly.
std::u16string KindTempFolder(const std::string& kind, const char* name)
{
    CheckKind(kind);
    const std::string temp = GetKindTempFolder(kind);
    if (temp.empty())
        return {}; // an embedded installation without storage
    std::filesystem::path folder(temp);
    std::filesystem::create_directories(folder);
    folder /= name;
    std::filesystem::create_directories(folder);
    if (!std::filesystem::is_directory(folder))
        WQ_THROW(SystemCallException);
    return Utf8ToUtf16(folder.string() + "/");
}

} // namespace

bool ReplaceFileContents(const std::string& path, const std::string& bytes)
{
    // The temporary file lies beside its target because rename works only within one file system.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const char* p = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t w = ::write(fd, p, left);
        // An interrupted write is repeated, and a short one goes on with the rest: if 4 of 10
        // bytes were taken, 6 are left.
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            ok = false;
            break;
        }
        p += w;
        left -= size_t(w);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step has failed.
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        // Keep the permissions of the file that is replaced.
        struct stat st{};
        if (::stat(path.c_str(), &st) == 0)
            ::chmod(temp.c_str(), st.st_mode & 07777);
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
    }
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

std::u16string TarselCommonUtility::GetExeFolder()
{
    {
        // The inner block releases the lock before the program folder is looked up.
        std::lock_guard<std::mutex> lock(g_folderMutex);
        if (!g_exeFolderOverride.empty())
            return g_exeFolderOverride;
    }
    return Utf8ToUtf16(ipc::GetProgramFolder());
}

void TarselCommonUtility::SetExeFolderForTesting(const std::u16string& folder)
{
    std::lock_guard<std::mutex> lock(g_folderMutex);
    // An empty folder ends the override, as GetExeFolder then uses the program's own folder again.
    g_exeFolderOverride = folder;
}

bool TarselCommonUtility::WriteToFile(const std::u16string& path, const std::u16string& text)
{
    std::string bytes = Utf16ToUtf8(text);
    // The zero byte is part of the file: the text ab takes three bytes.
    bytes.push_back('\0');
    return ReplaceFileContents(Utf16ToUtf8(path), bytes);
}

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buf[65536];
    for (;;) {
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        bytes.append(buf, size_t(r));
    }
    ::close(fd);
    return true;
}

bool TarselCommonUtility::ReadFromFile(const std::u16string& path, std::u16string& text)
{
    text.clear();
    std::string bytes;
    if (!ReadFileBytes(Utf16ToUtf8(path), bytes))
        return false;
    if (!bytes.empty()) {
        text = Utf8ToUtf16(bytes);
        const size_t zero = text.find(u'\0');
        if (zero != std::u16string::npos)
            text.resize(zero);
    }
    return true;
}

std::u16string TarselCommonUtility::ReadFromFile(const std::u16string& path)
{
    // A file that cannot be opened and an empty one both give an empty text here; the other
    // overload tells them apart.
    std::u16string text;
    ReadFromFile(path, text);
    return text;
}

std::string TarselCommonUtility::GetDebugLoggerPath(const std::string& kind)
{
    CheckKind(kind);
    return GetKindLoggerConfigPath(kind);
}

std::u16string TarselCommonUtility::GetMapViewTempFolder(const std::string& kind)
{
    return KindTempFolder(kind, "mapview_temp");
}

std::u16string TarselCommonUtility::GetSpoolerTempFolder(const std::string& kind)
{
    return KindTempFolder(kind, "spooler_temp");
}

} // namespace wq
