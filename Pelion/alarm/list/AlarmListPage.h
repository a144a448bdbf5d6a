#pragma once

// What one page of the alarm list does with its report control: its columns, the rows it adds,
// updates and removes as the kernel's alarm messages arrive, its row limit and its total. The
// view (tabs, tool bars, timers, message boxes) calls these and shows what they return; the
// records stay in the control, which is the page's only store.
//
// User-interface thread only (the alarm objects are the controller's, read during the call).

#include "Pelion/alarm/export/AlarmExport.h"
#include "Pelion/alarm/records/AlarmIdIndex.h"
#include "platform/afx/CString.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class CAlarmRecord;
class CXTPReportControl;
namespace wq {
class CAlarmObj;
class CAlarmObjContainer;
class CSearchAlarmObjContainer;
} // namespace wq

namespace pelion::alarm {

class AlarmListPage {
public:
    AlarmListPage(AlarmPage page, CXTPReportControl& report);

    /** The rows a page holds before it warns: 1000 (Active: only colours its total), 30000
     *  (Search), 512 (Video Object Search). */
    static int DefaultLimit(AlarmPage page);

    AlarmPage Page() const { return m_page; }
    CXTPReportControl& Report() const { return m_report; }
    int Limit() const { return m_limit; }
    void SetLimit(int limit) { m_limit = limit; }
    int Count() const;

    /** The page's columns (titles translated, hidden ones kept for their items), none movable,
     *  sorted on the trigger time, newest first. */
    void SetupColumns();

    /** The bytes the Active page's rows take at most (about 9,000 usual rows): past them the
     *  oldest rows (by trigger time) leave, a tenth of them at a time, so that a flood of alarms
     *  that never end keeps the newest listed within a bound. */
    static constexpr std::size_t kActiveBytes = 16u * 1024u * 1024u;
    std::size_t Bytes() const { return m_bytes; }
    void SetMaxBytes(std::size_t bytes) { m_maxBytes = bytes; }

    /** Active page: a row for a new alarm (its index: the row count before); true when it is
     *  now the only row, which the caller focuses (done here) and shows in the pattern. */
    bool AddAlarm(const wq::CAlarmObj& alarm);
    /** Active page: empties the page and begins filling it with every unit's active alarms
     *  (`units` in the units' order), the newest first, a unit's after another's in turn,
     *  within the page's bytes. Returns at once: BuildSlice builds the rows. */
    void RebuildActive(const std::vector<const wq::CAlarmObjContainer*>& units);
    /** Builds rows of the rebuild under way for about `budget` and shows them in their order;
     *  true while rows remain (the caller asks again on a later turn of its event loop). The
     *  units are given again each time, as they are then: alarms that ended meanwhile are not
     *  built, newer ones come through AddAlarm, and a different number of units starts over. */
    bool BuildSlice(const std::vector<const wq::CAlarmObjContainer*>& units, std::chrono::milliseconds budget);
    bool Rebuilding() const { return !m_rebuild.empty(); }

    enum class Update { NoRow, Changed, Removed };
    /** The first row with the alarm's id (found through the id index, not a walk) takes its
     *  state, display state and operator. On the Active page a hidden, removed or incomplete
     *  alarm is greyed and stays, an inactive one is removed (`beforeRemove` runs first, with the
     *  row still there), any other takes the acknowledgement time; on the Search page the row
     *  takes state, operator and time whatever the state. The rows stay in sort order: they are
     *  sorted again only when the page sorts on a value the update changed, since a removal
     *  keeps the others' order and an update that finds no row changes nothing. */
    Update UpdateAlarm(const wq::CAlarmObj& alarm, const std::function<void(CAlarmRecord&)>& beforeRemove = {});

    struct Added {
        int rows = 0;           //< rows added
        bool overLimit = false; //< the rest was dropped: the caller shows the limit message
    };
    /** Search page: one recorder's result, in its order; rows are refused once the page holds
     *  more than its limit (so it can hold one more than the limit). */
    Added AddSearchResults(const wq::CSearchAlarmObjContainer& result);

    /** A hit of a video-object search, as the object search hands it over. */
    struct ObjectHit {
        CString address;
        CString recorderName;
        CString channel;     //< "number:sub"
        CString channelName;
        int64_t startSeconds = 0; //< since 1970 UTC; a value of a day or less means no time
        int64_t endSeconds = 0;
    };
    struct HitAdded {
        bool added = false;
        bool only = false; //< the page's only row: focused here, shown in the pattern by the caller
        bool warn = false; //< the page is full: the caller shows the limit message, once
    };
    /** Search page, when a search starts: memory for the rows up to the page's limit, beyond
     *  what its present rows will free, is made ready on a worker while the recorders answer. */
    void PrepareForSearch() const;

    /** Video Object Search page: a row for the hit while the page holds fewer rows than its
     *  limit, numbered by a running counter; a full page warns once, until a hit is taken
     *  again. */
    HitAdded AddObjectHit(const ObjectHit& hit);

    /** Deletes the rows of a volume (address without regard to case, volume id exactly), the
     *  others staying in their order; the number of rows deleted. */
    int RemoveVolume(const CString& address, const CString& volumeId);

    /** The tool bar's total: the translated "Total" and the count ("%s:%d"). */
    CString TotalText() const;
    /** The total is shown in red from the limit on. */
    bool AtLimit() const { return Count() >= m_limit; }

    /** The message shown when the page passes its limit. */
    CString LimitMessage() const;

private:
    /** Adds a record to the control and to the id index. */
    void Add(CAlarmRecord* record);
    /** Active page: past its bytes, the oldest rows leave (down to nine tenths of them). */
    void KeepWithinBytes();
    /** A unit's place in a rebuild: its alarms numbered below `before` are still to be built. */
    struct UnitCursor {
        uint64_t before = 0;
        int index = 0; //< the next row's index: its alarm's place in the unit's list
        bool done = false;
    };
    /** True when the sort order uses an item that an alarm update writes. */
    bool SortsOnUpdatedItems() const;

    AlarmPage m_page;
    CXTPReportControl& m_report;
    int m_limit;
    int m_hits = 0;       //< hits taken so far; never reset
    bool m_warn = true;   //< a full page still has to say so
    AlarmIdIndex m_ids;   //< the page's records by alarm id
    std::size_t m_bytes = 0;                //< what the page's records take (Active page)
    std::size_t m_maxBytes = kActiveBytes;
    std::vector<UnitCursor> m_rebuild;      //< the rebuild under way, one per unit; empty: none
};

} // namespace pelion::alarm
