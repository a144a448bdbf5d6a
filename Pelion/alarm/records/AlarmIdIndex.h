#pragma once

// The records of one alarm list by alarm id, so that an alarm's update finds its row without a
// walk over a list of 100,000 rows. A record leaves the index when it is deleted, whoever deletes
// it (the list's removals, a volume going away, the control emptied or destroyed); an index that
// goes first lets go of its records. Sorting moves rows, not records, so it leaves the index as
// it is.
//
// User-interface thread only, like the records.

#include "platform/toolkit/report/ReportPool.h"

#include <cstddef>
#include <functional>
#include <unordered_map>

class CAlarmRecord;
class CString;

namespace pelion::alarm {

class AlarmIdIndex {
public:
    AlarmIdIndex() = default;
    ~AlarmIdIndex();
    AlarmIdIndex(const AlarmIdIndex&) = delete;
    AlarmIdIndex& operator=(const AlarmIdIndex&) = delete;

    /** Indexes a record by its alarm id (a record in another index moves to this one). */
    void Add(CAlarmRecord& record);
    /** Of the records with this alarm id (compared exactly) that have a row, the one whose row
     *  comes first; null when none. */
    CAlarmRecord* FirstShown(const CString& alarmId) const;
    std::size_t Size() const { return m_records.size(); }

private:
    friend class ::CAlarmRecord;
    void Forget(CAlarmRecord& record) noexcept;

    /** By the hash of the id kept in the record; ids that share a hash are told apart by the
     *  record's own id. */
    using Entry = std::pair<const std::size_t, CAlarmRecord*>;
    // In the records' memory, made ready ahead as theirs is: the index of a long list is some
    // 100,000 nodes.
    std::unordered_multimap<std::size_t, CAlarmRecord*, std::hash<std::size_t>, std::equal_to<>,
                            wq::toolkit::detail::PoolAllocator<Entry>>
        m_records;
};

} // namespace pelion::alarm
