#pragma once

// The texts that move cameras, maps, whole viewers and regions between cells by drag and drop:
// an XML document inside `wq:msgbody` with one payload element, carried as one archived wide
// string under the transfer format. Writers escape every value; the reader never fails (missing
// numbers read as 0, missing texts as empty) and caps what it reads.

#include "platform/mfc/OleDragDrop.h"
#include "xutil/domain.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class ViewerInfo;

namespace viewer_dnd {

/** The registered transfer format's name. */
inline constexpr char16_t kTransferFormat[] = u"{48A08796-26D9-4672-A664-70EFE793F836}";
/** The largest payload text a drop reads (characters); a larger one is refused. */
inline constexpr size_t kMaxPayloadChars = 64 * 1024;

/** What a cell that is dragged away describes of itself (`wq:swap`). */
std::u16string BuildSwapPayload(int32_t sourceMonitor, const ViewerInfo& source);
/** A region of type other than 0 (`wq:roi`); the identities are this process's. */
std::u16string BuildRoiPayload(int32_t sourceMonitor, int32_t sourceViewer, int32_t sourceRegion);
/** A stream's sub-window (a region of type 0) dragged out as a channel of its own. */
struct SubWindowSource {
    std::u16string address;
    int32_t port = 0;
    uint32_t channelNumber = 0; //< the viewer channel's first component
    int32_t regionNumber = 0;   //< the stream's sub-window number
    bool live = true;
    double timestamp = 0;
    bool forward = true;
    double speed = 1.0;
    bool paused = false;
};
std::u16string BuildSubWindowPayload(const SubWindowSource& source);
/** A channel from the navigation trees: the first three attributes only. */
std::u16string BuildChannelPayload(const std::u16string& address, int32_t port, wq::ChannelId channel);

/** The payload as the archive writes a wide string (the window layer's archived strings). */
using wq::mfc::ArchiveString;
/** Reads a payload back; nothing when the bytes hold no whole string of `maxChars` at most. */
inline std::optional<std::u16string> ReadArchivedString(const std::vector<uint8_t>& bytes,
                                                        size_t maxChars = kMaxPayloadChars)
{
    return wq::mfc::ReadArchivedString(bytes, maxChars);
}

/** Payload elements as read. */
struct DropChannel {
    std::u16string address;
    int32_t port = 0;
    wq::ChannelId channel{};
    bool live = true;  //< only "N" means playback
    double timestamp = 0;
    bool forward = true; //< anything but "N"
    double speed = 0;
    bool paused = true;  //< anything but "N"
};
struct DropSwap {
    int32_t sourceMonitor = 0;
    int32_t sourceViewer = 0;
    std::u16string action; //< "playlive", "playback", "playroi", "playmap" or empty
    std::u16string address;
    int32_t port = 0;
    wq::ChannelId channel{};
    double seekTime = 0;
    bool forward = false; //< direction "F"
    double speed = 0;
    std::u16string url;
};
struct DropRoi {
    int32_t sourceMonitor = 0;
    int32_t sourceViewer = 0;
    int32_t sourceRegion = 0;
};
struct DropMap {
    std::u16string url;
    std::u16string action;
    std::u16string id; //< with "swap": the viewer id, as text (empty: none)
};
using DropItem = std::variant<DropChannel, DropSwap, DropRoi, DropMap>;

/** Every payload element under the root, in order; unknown elements are skipped, a text that
 *  is not XML gives none. */
std::vector<DropItem> ParseDropXml(const std::u16string& text);

/** A shell file the viewer plays: a name ending in ".ava" exactly (letter case counts). */
bool IsRecordingFile(const std::u16string& path);
/** The index of a recording file: the name up to its final ".ava", then ".pmf". */
std::u16string IndexPathOf(const std::u16string& recordingPath);

} // namespace viewer_dnd
