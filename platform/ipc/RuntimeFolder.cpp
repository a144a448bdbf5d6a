/*
 * Turns the name of an IPC object into a file path inside a folder private to the user.
 * GetObjectPath normalises the name, has GetRuntimeFolder choose and check the base folder, then
 * checks the sub-folder for the kind in the same way. Folders are created on demand, and the
 * output string is written only on success.
 */
#include "platform/ipc/RuntimeFolder.h"

#include "platform/win/WinError.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace wq::ipc {
namespace {

/** Makes the folder (mode 0700) or checks that the existing one is ours alone. */
DWORD EnsurePrivateFolder(const std::string& folder)
{
    // Creates the last path component only; the parent must exist. A folder already there is no
    // error but has to pass the checks below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return ERROR_ACCESS_DENIED;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        return ERROR_ACCESS_DENIED;
    // lstat does not follow links, so even a link to a fitting folder fails S_ISDIR. Mode 0750 is
    // refused because 0750 & 077 is 050.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

// Only name is lowered, so prefix must be given in lower case. Without a full match the name comes
// back whole.
std::string_view DropPrefix(std::string_view name, std::string_view prefix)
{
    if (name.size() < prefix.size())
        return name;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char a = name[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (a != b)
            return name;
    }
    return name.substr(prefix.size());
}

const char* SubFolder(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::kMailslot: return "mailslot";
    case ObjectKind::kPipe: return "pipe";
    case ObjectKind::kInstance: return "instance";
    }
    return "other";
}

} // namespace

DWORD GetRuntimeFolder(std::string& folder)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string path;
    if (runtime && runtime[0] == '/')
        path = std::string(runtime) + "/" + kRuntimeAppName;
    else
        path = std::string("/tmp/") + kRuntimeAppName + "-" + std::to_string(::geteuid());
    DWORD error = EnsurePrivateFolder(path);
    if (error == ERROR_SUCCESS)
        folder = path;
    return error;
}

DWORD GetObjectPath(ObjectKind kind, std::string_view name, std::string& path)
{
    name = DropPrefix(name, "\\\\.\\mailslot\\");
    name = DropPrefix(name, "\\\\.\\pipe\\");
    if (name.empty())
        return ERROR_INVALID_NAME;
    std::string escaped;
    for (char c : name) {
        // Without the unsigned type, bytes from 0x80 up could be negative and index outside kHex.
        auto u = static_cast<unsigned char>(c);
        if (u >= 'A' && u <= 'Z') {
            escaped += static_cast<char>(u - 'A' + 'a');
        } else if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.' || u == '_' ||
                   u == '-') {
            escaped += c;
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            // "Feed A/1" becomes "feed%20a%2F1". A '%' is itself escaped as %25, so names that
            // differ in more than ASCII case cannot meet in one file, and no '/' is left to lead
            // out of the folder.
            escaped += '%';
            escaped += kHex[u >> 4];
            escaped += kHex[u & 0xF];
        }
    }
    // Dots pass the filter unescaped, and these two names would mean the folder itself or its
    // parent.
    if (escaped == "." || escaped == "..")
        return ERROR_INVALID_NAME;
    std::string folder;
    if (DWORD error = GetRuntimeFolder(folder); error != ERROR_SUCCESS)
        return error;
    folder += "/";
    folder += SubFolder(kind);
    if (DWORD error = EnsurePrivateFolder(folder); error != ERROR_SUCCESS)
        return error;
    std::string full = folder + "/" + escaped;
    // The array must also hold the terminating null, hence >=. Lock files obey the same limit.
    if (full.size() >= sizeof(sockaddr_un::sun_path))
        return ERROR_INVALID_NAME;
    path = std::move(full);
    return ERROR_SUCCESS;
}

} // namespace wq::ipc
