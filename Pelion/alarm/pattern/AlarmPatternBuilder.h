#pragma once

// The patterns the alarm pattern plays: for an alarm, its recorded clips from the alarm's begin
// time and then its live channels, at most four viewers, in one cell ("STANDARD-1") for one
// video and four ("STANDARD-2") for more; for a video-object search hit, its channel played from
// the hit's start. Channel ids that do not read as "number:sub" are passed over.
//
// Plain functions; any thread.

#include "Pelion/pattern/model/PatternInfo.h"
#include "platform/afx/CString.h"

#include <optional>

namespace wq {
class CAlarmObj;
}

namespace pelion::alarm {

/** How the pattern's viewers are made. */
struct AlarmPatternSettings {
    int32_t streamPort = 0;      //< the recorder's stream port
    bool fullView = false;       //< viewers fill their cells ("viewmode" is "full")
    size_t viewerCount = 1;      //< the alarm-mode viewer number
};

/** A recorder's time text "YYYY-MM-DD hh:mm:ss" read at its fixed positions as UTC, in seconds
 *  since 1970; none when it names no time. */
std::optional<double> RecorderTimeToSeconds(const CString& text);

/** The pattern of an alarm's details; none when the alarm has neither clips nor live channels
 *  (the pattern is cleared). */
std::optional<PatternInfo> BuildAlarmPattern(const wq::CAlarmObj& alarm, const AlarmPatternSettings& settings);

/** The one-cell playback pattern of a search hit, from its start (seconds since 1970 UTC); with
 *  no viewer when the channel id does not read. */
PatternInfo BuildSearchHitPattern(const CString& address, const CString& channel, double startSeconds,
                                  const AlarmPatternSettings& settings);

} // namespace pelion::alarm
