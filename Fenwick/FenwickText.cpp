/*
 * Turns times, counts and file records into display text, with CRLF between lines as Windows edit
 * controls need. The time functions share one pattern: convert with a reentrant C library call,
 * and return an empty text if that fails. ReadFileStatus is the exception that touches the file
 * system; it supplies the status that SummaryText prints.
 */
#include "Fenwick/FenwickText.h"

#include "xutil/string_format.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace fenwick {

namespace {

/** "yyyy\mm\dd hh:mm:ss.mmm"; empty when the calendar conversion fails. */
std::string StampText(const std::tm* tm, int32_t millis)
{
    // The callers pass the result of localtime_r or gmtime_r straight in, and that is null when
    // the year does not fit.
    if (!tm)
        return {};
    return wq::FormatString("%04d\\%02d\\%02d %02d:%02d:%02d.%03d", tm->tm_year + 1900, tm->tm_mon + 1, tm->tm_mday,
        tm->tm_hour, tm->tm_min, tm->tm_sec, millis);
}

} // namespace

std::string IndexPathOf(const std::string& dataPath)
{
    const size_t slash = dataPath.find_last_of("/\\");
    const size_t dot = dataPath.rfind('.');
    // A dot before the last slash belongs to a folder: "/a.b/rec" becomes "/a.b/rec.pmf", while
    // "/a/rec.x.dat" becomes "/a/rec.x.pmf".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return dataPath + ".pmf";
    return dataPath.substr(0, dot + 1) + "pmf";
}

const char* KindText(const wq::PacketType& type)
{
    // The subtype is looked at only for the video class, so the same number in another class still
    // gives "OTHER".
    if (type.typeClass == wq::kPacketClassVideo) {
        if (type.subType == 1)
            return "VIDEO_I";
        if (type.subType == 2 || type.subType == 3)
            return "VIDEO_P";
    }
    return "OTHER";
}

std::string TimeText(const PacketTime& time)
{
    const std::time_t seconds = time.seconds;
    const int32_t millis = time.microseconds / 1000;
    std::tm local{}, utc{};
    const std::string localText = StampText(localtime_r(&seconds, &local), millis);
    const std::string utcText = StampText(gmtime_r(&seconds, &utc), millis);
    // Milliseconds since 1970, widened before the multiplication because the product exceeds 32
    // bits: 1700000000 s and 250000 us give 1700000000250.
    const uint64_t raw = static_cast<uint64_t>(static_cast<int64_t>(time.seconds) * 1000 + time.microseconds / 1000);
    return wq::FormatString("\t%s (Local)\r\n\t%s (UTC)\r\n\t%d-%" PRIu64 "-%d (Rawdata)", localText.c_str(), utcText.c_str(),
        time.seconds, raw, time.microseconds);
}

std::string UtcDateTime(int64_t seconds)
{
    const std::time_t value = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!gmtime_r(&value, &tm))
        return {};
    char text[64];
    // strftime returns 0 when the text does not fit, and the buffer's content is then unspecified.
    if (std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &tm) == 0)
        return {};
    return text;
}

std::string SummaryText(const FileRecord& file)
{
    // 1048576 is 1024 * 1024, so 1572864 bytes show as 1.5 MB.
    return wq::FormatString("Size = %" PRIu64 " B(%.1f MB)\r\nGroup = %d \r\nI Packet = %d \r\nParse Tiem=%d ms \r\n"
                            "Last Access Time = %s\r\nChannel = %s\r\nState = %s\r\n",
        file.status.size, static_cast<double>(file.status.size) / 1048576.0, file.gopCount, file.iPacketCount,
        file.parseTimeMs, UtcDateTime(file.status.lastAccess).c_str(), file.channelText.c_str(),
        file.stateText.c_str());
}

std::string GroupText(const TagGroup& g)
{
    // Each TimeText spans three lines, so the two time labels are followed by a block rather than
    // a single value. The casts match the %ld conversions.
    return wq::FormatString("Total Packet= %d\r\nIFrame= %d\r\nPFrame= %d\r\nBFrame= %d\r\nAlarm= %d\r\nEvent= %d\r\n"
                            "FirstT= %s\r\nLastT= %s\r\nWidth= %ld\r\nHeight=% ld\r\nFPS= %ld\r\n",
        g.totalPackets, g.iFrames, g.pFrames, g.bFrames, g.alarms, g.events, TimeText(g.firstTime).c_str(),
        TimeText(g.lastTime).c_str(), static_cast<long>(g.width), static_cast<long>(g.height),
        static_cast<long>(g.fps));
}

std::string PacketText(const PacketTime& time, uint32_t payloadLength)
{
    return wq::FormatString("Time= %s\r\nPlyload Len= %d", TimeText(time).c_str(), static_cast<int>(payloadLength));
}

std::string SecondText(int32_t seconds)
{
    const std::time_t value = seconds;
    std::tm tm{};
    if (!gmtime_r(&value, &tm))
        return {};
    return wq::FormatString("%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string IndexTimeText(int64_t seconds)
{
    // ReadStorageIndex passes 0 as the fallback for its time columns, so a row that falls back
    // shows a blank cell instead of 1970.
    if (seconds == 0)
        return {};
    const std::time_t value = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!gmtime_r(&value, &tm))
        return {};
    return wq::FormatString("%04d\\%02d\\%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
        tm.tm_min, tm.tm_sec);
}

FileStatus ReadFileStatus(const std::string& path)
{
    FileStatus status;
    struct stat st {};
    // On failure the zeroed status goes back, which SummaryText shows as size 0 and an access time
    // of 1970/01/01 00:00:00.
    if (::stat(path.c_str(), &st) != 0)
        return status;
    status.size = static_cast<uint64_t>(st.st_size);
    status.created = st.st_ctime;
    status.modified = st.st_mtime;
    status.lastAccess = st.st_atime;
    return status;
}

} // namespace fenwick
