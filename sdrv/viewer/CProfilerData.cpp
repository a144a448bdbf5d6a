#include "sdrv/viewer/CProfilerData.h"

#include "avaf/live_ready_attrs.h"
#include "sdrv/stream_source/QueryData.h"
#include "xutil/logging.h"

#include <log4cpp/Category.hh>

#include <cmath>

namespace wq {

namespace {

constexpr uint32_t kViewerError = 0x020100FF;
constexpr double kRecordingLeadSeconds = 29;

int64_t WholeSeconds(double time) { return static_cast<int64_t>(std::trunc(time)); }

/** Empties `states` but for its last entry. */
void KeepLast(ProfilerStates& states)
{
    if (states.size() > 1)
        states.erase(states.begin(), std::prev(states.end()));
}

/** Drops the entries before `from`; a range reaching past it is cut to begin there. True when
 *  something changed. */
bool TrimRanges(ProfilerRanges& ranges, int64_t from)
{
    const bool changed = !ranges.empty() && ranges.begin()->first < from;
    ProfilerRanges kept;
    for (auto it = ranges.begin(); it != ranges.end() && it->first < from;) {
        if (it->second.end > from)
            kept.emplace(from, it->second);
        it = ranges.erase(it);
    }
    for (const auto& [begin, range] : kept) {
        auto [at, added] = ranges.emplace(begin, range);
        if (!added && at->second.end < range.end)
            at->second = range; // the longer of two ranges cut to the same start
    }
    return changed;
}

template <class Map>
bool TrimBefore(Map& map, typename Map::key_type from)
{
    const auto end = map.lower_bound(from);
    const bool changed = end != map.begin();
    map.erase(map.begin(), end);
    return changed;
}

} // namespace

int32_t CProfilerData::RecordingKindBit(int32_t kind)
{
    switch (kind) {
    case 1:
        return 4;
    case 2:
        return 2;
    case 4:
    case 5:
        return 8;
    case 8:
        return 16;
    default:
        return 0;
    }
}

CProfilerData::CProfilerData() : m_log(log4cpp::Category::getInstance("wq.vms.lumoplayer.viewer")) {}

ProfilerRanges* CProfilerData::rangesOf(char letter)
{
    switch (letter) {
    case 'N':
        return &m_rangesN;
    case 'S':
        return &m_rangesS;
    case 'M':
        return &m_rangesM;
    case 'E':
        return &m_rangesE;
    case 'A':
        return &m_rangesA;
    case 'V':
        return &m_rangesV;
    default:
        return nullptr;
    }
}

void CProfilerData::prepare(bool clearStates)
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (ProfilerRanges* ranges : {&m_rangesN, &m_rangesS, &m_rangesM, &m_rangesE, &m_rangesA, &m_rangesV})
        ranges->clear();
    m_quantizedAlarms.clear();
    if (clearStates) {
        m_recordingStates.clear();
        m_videoStates.clear();
    } else {
        // The current state survives a new query.
        KeepLast(m_recordingStates);
        KeepLast(m_videoStates);
    }
    m_alarms.clear();
    m_recordingStarts.clear();
    m_pending = true;
}

bool CProfilerData::insert(const QueryData* results)
{
    if (!results) {
        WQ_LOG(m_log, 300, kViewerError, "[CProfilerData::insertByQuery], pQueryData is NULL");
        return false;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    for (const CmfRecPtr& clip : results->clips)
        if (clip)
            if (ProfilerRanges* ranges = rangesOf(clip->type))
                (*ranges)[clip->start_time.seconds] = ProfilerRange{static_cast<double>(clip->end_time.seconds), 0};
    for (const AmfRecPtr& alarm : results->alarms)
        if (alarm)
            m_alarms[alarm->begin_time.ToSeconds()] = true;
    trim(); // results may arrive after the overdue time moved past some of them
    m_pending = false;
    m_recordingStarts.clear();
    return true;
}

bool CProfilerData::insert(const QuantizedQueryData* results)
{
    if (!results) {
        WQ_LOG(m_log, 300, kViewerError, "[CProfilerData::insertByQuery_Quan], pQueryData is NULL");
        return false;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    for (const CmfQuantizedRecPtr& bucket : results->clips) {
        if (!bucket)
            continue;
        for (const auto& [letter, count] : bucket->totals)
            if (count != 0)
                if (ProfilerRanges* ranges = rangesOf(letter))
                    (*ranges)[int64_t{bucket->begin.seconds} - 1] =
                        ProfilerRange{static_cast<double>(bucket->end.seconds), 0};
    }
    for (const AmfQuantizedRecPtr& bucket : results->alarms)
        if (bucket && bucket->total != 0)
            m_quantizedAlarms[bucket->begin.seconds] =
                ProfilerRange{static_cast<double>(bucket->end.seconds), bucket->total};
    trim();
    m_pending = false;
    m_recordingStarts.clear();
    return true;
}

void CProfilerData::addAlarm(double time)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_alarms[time] = true;
}

void CProfilerData::addMotionActivity(double time, int32_t activity)
{
    if (activity == 0)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_activity.size() >= kMaxActivity && m_activity.count(WholeSeconds(time)) == 0)
        m_activity.erase(m_activity.begin());
    m_activity[WholeSeconds(time)] = activity;
}

void CProfilerData::addVideoState(double time, bool videoArrives)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_videoStates[WholeSeconds(time)] = videoArrives ? 0 : kVideoLost;
}

bool CProfilerData::addRecordingState(double time, const LiveRecordReadyAttrs& attrs)
{
    std::lock_guard<std::mutex> lock(m_lock);
    bool trimmed = false;
    const double overdue = attrs.overdue_time.seconds;
    if (overdue != m_overdueTime) {
        m_overdueTime = overdue;
        trimmed = trim();
    }
    int32_t bits = 0;
    for (const char kind : attrs.rec_types)
        bits |= RecordingKindBit(static_cast<uint8_t>(kind));
    m_recordingStates[WholeSeconds(time)] = bits;
    return trimmed;
}

void CProfilerData::addRecordingStart(double time)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_recordingStarts[WholeSeconds(time - kRecordingLeadSeconds)] = static_cast<double>(WholeSeconds(time));
}

bool CProfilerData::trim()
{
    const int64_t from = WholeSeconds(m_overdueTime);
    bool changed = false;
    for (ProfilerRanges* ranges :
         {&m_rangesN, &m_rangesS, &m_rangesM, &m_rangesE, &m_rangesA, &m_rangesV, &m_quantizedAlarms})
        changed |= TrimRanges(*ranges, from);
    changed |= TrimBefore(m_recordingStates, from);
    changed |= TrimBefore(m_videoStates, from);
    changed |= TrimBefore(m_alarms, m_overdueTime);
    changed |= TrimBefore(m_activity, from);
    return changed;
}

void CProfilerData::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (ProfilerRanges* ranges :
         {&m_rangesN, &m_rangesS, &m_rangesM, &m_rangesE, &m_rangesA, &m_rangesV, &m_quantizedAlarms})
        ranges->clear();
    m_recordingStates.clear();
    m_videoStates.clear();
    m_activity.clear();
    m_alarms.clear();
    m_recordingStarts.clear();
    m_pending = false;
}

bool CProfilerData::pending() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_pending;
}

void CProfilerData::setPending(bool pending)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_pending = pending;
}

double CProfilerData::overdueTime() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_overdueTime;
}

void CProfilerData::fill(IProfilerListener& listener) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_pending) {
        listener.onQueryPending();
        return;
    }
    listener.setRecordingStarts(m_recordingStarts);
    listener.setRanges(m_rangesN, 1);
    listener.setRanges(m_rangesS, 2);
    listener.setRanges(m_rangesM, 4);
    listener.setRanges(m_rangesA, 8);
    listener.setRanges(m_quantizedAlarms, 64);
    listener.setRanges(m_rangesV, 32);
    listener.setStates(m_recordingStates);
    listener.setStates(m_videoStates);
    listener.setMotionActivity(m_activity);
    listener.setAlarmMarks(m_alarms);
}

} // namespace wq
