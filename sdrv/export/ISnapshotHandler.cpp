/*
 * Builds a snapshot path from the folder, a channel name and the local time, then passes it to the
 * viewer, which does the saving. takeSnapshot gets its path from the virtual makeSnapshotPath, so
 * overriding that alone also redirects the default takeSnapshot.
 */
#include "sdrv/export/ISnapshotHandler.h"

#include "xutil/wq_unicode.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace wq {

ISnapshotHandler::~ISnapshotHandler() = default;

std::string ISnapshotHandler::DefaultFolder()
{
    // An unset HOME and an empty one both give "/tmp/snapshot/".
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/snapshot/";
}

void ISnapshotHandler::setSnapshotFolder(const std::string& folder)
{
    // makeSnapshotPath appends the file name directly, so "/a/b" has to be stored as "/a/b/".
    m_folder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string ISnapshotHandler::SnapshotFileName(const std::u16string& name, std::time_t when)
{
    std::u16string safe = name;
    for (char16_t& c : safe)
        if (c == u'/' || c < 0x20 || c == 0x7F)
            c = u'_';
    std::tm local{};
    // These values stay if the time cannot be converted, and the name then ends in
    // "-0_0_0_-1_-1_-1.jpg".
    int year = 0, month = 0, day = 0, hour = -1, minute = -1, second = -1;
    if (localtime_r(&when, &local)) {
        year = local.tm_year + 1900;
        month = local.tm_mon + 1;
        day = local.tm_mday;
        hour = local.tm_hour;
        minute = local.tm_min;
        second = local.tm_sec;
    }
    char stamp[96];
    // Fields are not zero-padded: 5 March 2024, 09:07:02 gives "-2024_3_5_9_7_2.jpg".
    std::snprintf(stamp, sizeof stamp, "-%d_%d_%d_%d_%d_%d.jpg", year, month, day, hour, minute, second);
    return Utf16ToUtf8(safe) + stamp;
}

bool ISnapshotHandler::makeSnapshotPath(CString name, CString* path, int* isJpeg)
{
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    // An error counts only if the folder is still not there afterwards.
    if (error && !std::filesystem::is_directory(m_folder))
        return false;
    const std::u16string text(name.GetString());
    if (path)
        *path = CString((m_folder + SnapshotFileName(text, std::time(nullptr))).c_str());
    if (isJpeg)
        *isJpeg = 1;
    return true;
}

bool ISnapshotHandler::takeSnapshot(ISnapshotViewer* viewer)
{
    if (!viewer)
        return false;
    CString path;
    int isJpeg = 1;
    if (!makeSnapshotPath(viewer->GetChannelName(), &path, &isJpeg))
        return false;
    return viewer->TakeSnapshot(path, isJpeg, {});
}

} // namespace wq
