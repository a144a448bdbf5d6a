#pragma once

// Alarms as the GUI's alarm lists show them: one alarm with its state, acknowledgement, detail
// and clips; an ordered list of alarms; the result of one alarm search. The controller fills them
// from the recorder's wq:alarm_record elements and hands the containers to the windows.
// An alarm is named by its alarm id and volume id together; texts compare exactly.
//
// User-interface thread only.

#include <cstdint>
#include <deque>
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

class TARSELKERNEL_API CAlarmObjContainer {
public:
    int GetCount() const { return static_cast<int>(m_alarms.size()); }
    void Push(const CAlarmObj& alarm) { m_alarms.push_back(alarm); }
    void Push(CAlarmObj&& alarm) { m_alarms.push_back(std::move(alarm)); }
    /** The alarm pushed last, or null; valid until the container changes. */
    CAlarmObj* Last() { return m_alarms.empty() ? nullptr : &m_alarms.back(); }
    /** A copy; an empty alarm for an index outside the list. */
    CAlarmObj Get(int index) const;
    /** The first alarm with both ids, or null; valid until the container changes. */
    CAlarmObj* GetAlalmObjPoint(const WCHAR* alarmId, const WCHAR* volumeId);
    /** Index of the first alarm with that alarm id, or -1. */
    int GetAlalmObj(const WCHAR* alarmId) const;
    /** Index of the first alarm with that alarm id whose detail is loaded, or -1. */
    int GetViewInfoAlarmObj(const WCHAR* alarmId) const;
    /** Removes the first alarm with both ids; the others keep their order. */
    void Remove(const WCHAR* alarmId, const WCHAR* volumeId);
    void Reset() { m_alarms.clear(); }

private:
    int IndexOf(const WCHAR* alarmId, const WCHAR* volumeId, bool needDetail) const;
    std::deque<CAlarmObj> m_alarms; //< a deque: a long list grows without moving its alarms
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
