#pragma once

// The text that carries alarms and video-object search hits to the spooler by drag and drop: an
// XML message body with one `wq:alarm_clip` or `wq:video_search_clip` element per dragged item,
// archived as one wide string (viewer_dnd::ArchiveString) under the registered clipboard format
// "PELION_SPOOLER_DRAG_CLIP". Writers escape every value; the reader takes both layouts (with or
// without line breaks between elements) and caps what it reads.

#include "xutil/timestamp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wq::spooler_drag {

/** The registered clipboard format's name. */
inline constexpr char16_t kClipFormat[] = u"PELION_SPOOLER_DRAG_CLIP";

/** Every recorded clip of an alarm is to be exported. */
struct AlarmClip {
    std::u16string address;
    std::u16string alarmId;
    std::u16string volumeId;
};
/** A clip round the trigger time of a search hit; the time fields are local time as written. */
struct VideoSearchClip {
    std::u16string address;
    std::u16string channelId;
    TimeFields trigger;
};

std::u16string AlarmClipElement(const AlarmClip& clip);
std::u16string VideoSearchClipElement(const VideoSearchClip& clip);
/** The message body around `elements` as the alarm lists write it (elements back to back). */
std::u16string Payload(const std::vector<std::u16string>& elements);
/** The body as the thumbnails write their one element: "\r\n", a tab, the element, "\r\n". */
std::u16string ThumbnailPayload(const std::u16string& element);

struct Items {
    std::vector<AlarmClip> alarms;
    std::vector<VideoSearchClip> searches;
};
/** The items of a payload in order; an empty or malformed text gives none. */
Items Parse(const std::u16string& text);
/** The trigger time text "yyyy-mm-dd hh:mm:ss" read at its fixed places. */
TimeFields ReadTimeText(const std::u16string& text);

} // namespace wq::spooler_drag
