#pragma once

// Alarms as the GUI's alarm lists show them: one alarm with its state, acknowledgement, detail
// and clips; an ordered list of alarms; the result of one alarm search. The controller fills them
// from the recorder's wq:alarm_record elements and hands the containers to the windows.
// An alarm is named by its alarm id and volume id together; texts compare exactly.
//
// User-interface thread only.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"
#include "platform/afx/Collections.h"
#include "platform/win/Guid.h"

namespace wq {

/** One recorded clip of an alarm (a wq:clip element). */
struct TARSELKERNEL_API CAlarmObjClipInfo {
    CString channel, clip_id, begin_time, end_time, clip_type;
};

class TARSELKERNEL_API CAlarmObj {
public:
    /** Takes the detail of `from` (comment, description, instruction, acker, ack time,
     *  attributes, clips, live channels); identity, state, times, names and channels stay. */
    void UpdateValues(const CAlarmObj& from);

    CString alarm_id;
    CString volume_id;
    CString alarm_source;
    CString priority;
    CString state;         //< "INACTIVE", "HIDDEN", "REMOVED", "INCOMPLETED", ...
    CString display_state; //< as the lists show it
    CString begin_time;
    CString end_time;
    CString type;
    CString user_alarm_name;
    CString recorder_address;
    CString recorder_name;
    int32_t detail_loaded = 0; //< 1 once the detail was read
    CString comment;
    CString description; //< line breaks as CR LF
    CString instruction; //< line breaks as CR LF
    CString acker;
    CString ack_time;
    std::vector<CString> channels;
    CMapStringToString attributes; //< "index.1", "index.2", ...
    std::vector<CAlarmObjClipInfo> clips;
    std::vector<CString> live_channels;
};

/**
 * An ordered list of alarms, oldest first, looked up by alarm id and volume id without a walk
 * and bounded by the bytes its alarms take where the caller asks (PushWithin). Each alarm is
 * numbered as it is pushed, so that a reader can go through the list in slices, the list
 * changing between them (ForEachBefore).
 */
class TARSELKERNEL_API CAlarmObjContainer {
public:
    int GetCount() const { return static_cast<int>(m_alarms.size()); }
    void Push(const CAlarmObj& alarm) { Push(CAlarmObj(alarm)); }
    void Push(CAlarmObj&& alarm);
    /** Pushes the alarm, then drops the oldest until the list takes at most `maxBytes` (the new
     *  alarm stays, whatever it takes); the number dropped. */
    int PushWithin(CAlarmObj alarm, std::size_t maxBytes);
    /** The alarm pushed last, or null; valid until it leaves the list. */
    CAlarmObj* Last() { return m_alarms.empty() ? nullptr : &m_alarms.rbegin()->second.alarm; }
    /** A copy; an empty alarm for an index outside the list. A walk to the index. */
    CAlarmObj Get(int index) const;
    /** The first alarm with both ids, or null; valid until it leaves the list. */
    CAlarmObj* GetAlalmObjPoint(const WCHAR* alarmId, const WCHAR* volumeId);
    /** Index of the first alarm with that alarm id, or -1 (a walk). */
    int GetAlalmObj(const WCHAR* alarmId) const;
    /** Index of the first alarm with that alarm id whose detail is loaded, or -1 (a walk). */
    int GetViewInfoAlarmObj(const WCHAR* alarmId) const;
    /** Removes the first alarm with both ids; the others keep their order. */
    void Remove(const WCHAR* alarmId, const WCHAR* volumeId);
    void Reset();
    /** The alarm with both ids changed in place (its detail came): its bytes are counted again. */
    void Recount(const WCHAR* alarmId, const WCHAR* volumeId);

    /** What the list's alarms take, as BytesOf counts them. */
    std::size_t Bytes() const { return m_bytes; }
    /** About what an alarm takes in the list: its texts, maps and lists and their nodes. */
    static std::size_t BytesOf(const CAlarmObj& alarm);

    /** The number the next alarm pushed gets; every alarm in the list has a smaller one. */
    uint64_t NextNumber() const { return m_next; }
    /** Calls `f(alarm)` for the alarms numbered below `before`, newest first, while it returns
     *  true; the number of the last alarm given (0: none was). */
    template <typename F>
    uint64_t ForEachBefore(uint64_t before, F f) const
    {
        uint64_t last = 0;
        for (auto it = std::make_reverse_iterator(m_alarms.lower_bound(before)); it != m_alarms.rend(); ++it) {
            last = it->first;
            if (!f(it->second.alarm))
                break;
        }
        return last;
    }
    /** Calls `f(alarm)` for every alarm, oldest first. */
    template <typename F>
    void ForEach(F f) const
    {
        for (const auto& [number, entry] : m_alarms)
            f(entry.alarm);
    }

private:
    struct Entry {
        CAlarmObj alarm;
        std::size_t bytes = 0;
    };
    using Alarms = std::map<uint64_t, Entry>;
    static std::u16string KeyOf(const WCHAR* alarmId, const WCHAR* volumeId);
    Alarms::iterator Find(const WCHAR* alarmId, const WCHAR* volumeId);
    void Erase(Alarms::iterator it);
    int IndexOf(const WCHAR* alarmId, bool needDetail) const;

    Alarms m_alarms;  //< by number: in the order pushed
    /** The numbers of the alarms of each (alarm id, volume id), in the order pushed. */
    std::unordered_map<std::u16string, std::vector<uint64_t>> m_byKey;
    std::size_t m_bytes = 0;
    uint64_t m_next = 1;
};

class TARSELKERNEL_API CSearchAlarmObjContainer {
public:
    virtual ~CSearchAlarmObjContainer();
    /** Empties the results, zeroes offset, total and max records, empties the recorder name;
     *  the request GUID stays. */
    void Reset();

    CAlarmObjContainer results;
    int32_t offset = 0;
    int32_t total = 0;
    int32_t max_records = 0;
    GUID request{};
    CString recorder_name;
};

} // namespace wq
