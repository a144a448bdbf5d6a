#include "sdrv/stream_source/FileTimeline.h"

#include "avaf/reader.h"
#include "xutil/exception.h"

#include <boost/make_shared.hpp>

#include <vector>

namespace wq {

namespace {

/** A reader that is closed whatever way the query ends. */
struct ScopedReader {
    AVAFReader reader;
    ~ScopedReader()
    {
        try {
            reader.Close(); // also after a failed open, which may leave one of the files open
        } catch (const BaseException&) {
        }
    }
};

/** One clip of type 'S' per group of pictures whose time range can be read. The headers are
 *  walked first: reading a group's packets ends the walk. */
bool ClipsFromGroups(AVAFReader& reader, CmfRecQueue& clips)
{
    if (reader.SeekToBoundary('F') != avaf_result::kSuccess)
        return false;
    std::vector<AVAFGOPHeader> groups;
    for (;;) {
        std::unique_ptr<AVAFGOPHeader> gop;
        if (reader.ReadGopHeader(gop) != avaf_result::kSuccess || !gop)
            break;
        groups.push_back(*gop);
    }
    for (const AVAFGOPHeader& gop : groups) {
        TimeValue first, last;
        if (reader.GetTimeRange(gop, first, last) != avaf_result::kSuccess)
            continue;
        auto clip = boost::make_shared<cmf_rec_t>();
        clip->start_time = first;
        clip->end_time = last;
        clip->type = 'S';
        clips.push_back(clip);
    }
    return true;
}

} // namespace

FileTimelineResult ReadFileTimeline(const FileTimelineRequest& request, CmfRecQueue& clips, AmfRecQueue& alarms)
{
    clips.clear();
    alarms.clear();
    try {
        ScopedReader scoped;
        AVAFReader& reader = scoped.reader;
        if (reader.Open(request.avaPath, request.pmfPath, nullptr) != avaf_result::kSuccess)
            return FileTimelineResult::OpenFailed;
        if (reader.FileName().empty() || reader.IndexPath().empty())
            return FileTimelineResult::NoFileNames;
        TimeValue first, last;
        if (reader.GetFirstPacketTime(first) != avaf_result::kSuccess)
            return FileTimelineResult::NoStartTime;
        if (reader.GetLastPacketTime(last) != avaf_result::kSuccess)
            return FileTimelineResult::NoEndTime;
        // The index keeps whole seconds; a span that ends within a second still covers it.
        const int32_t from = first.seconds;
        const int32_t to = last.microseconds > 0 ? last.seconds + 1 : last.seconds;
        if (request.alarms)
            alarms = reader.QueryEventsQueue(from, to);
        if (request.clips) {
            clips = reader.QueryClipsQueue(from, to);
            if (clips.empty() && !ClipsFromGroups(reader, clips))
                return FileTimelineResult::NoGroupWalk;
        }
        return FileTimelineResult::Ok;
    } catch (const BaseException&) {
        return FileTimelineResult::OpenFailed;
    }
}

} // namespace wq
