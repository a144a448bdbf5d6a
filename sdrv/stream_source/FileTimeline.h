#pragma once

// The time line of a local recording file, read from the file itself on a reader of its own (so
// that a reader that plays the file keeps its position): the clip and alarm records of its index
// over the recorded span, and, for a file whose index holds no clips, one clip per group of
// pictures. Shared by the recording-file source and the describe side of a file.

#include "avaf/records.h"

#include <string>

namespace wq {

enum class FileTimelineResult {
    Ok = 1,
    OpenFailed,    //< the files could not be opened
    NoFileNames,   //< the opened reader names no data or index file
    NoStartTime,   //< the first packet time could not be read
    NoEndTime,     //< the last packet time could not be read
    NoGroupWalk,   //< no clips in the index, and the groups of pictures could not be walked
};

struct FileTimelineRequest {
    std::string avaPath; //< UTF-8
    std::string pmfPath; //< UTF-8
    bool clips = true;
    bool alarms = true;
};

/** Clips overlapping the recorded span and alarms beginning within it, into `clips` and
 *  `alarms` (replaced). On NoGroupWalk the alarms are filled and the clips stay empty. Never
 *  throws. */
FileTimelineResult ReadFileTimeline(const FileTimelineRequest& request, CmfRecQueue& clips, AmfRecQueue& alarms);

} // namespace wq
