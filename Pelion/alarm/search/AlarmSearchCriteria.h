#pragma once

// The alarm search's conditions as the search dialog holds them, and the ten text criteria an
// alarm search sends to each recorder (status, priority low and high, completed start and end,
// trigger start and end, rule name, source, description), or the reason the search is refused.
//
// A plain value type; any thread.

#include "platform/afx/AfxTime.h"
#include "platform/afx/CString.h"

#include <array>

namespace pelion::alarm {

struct AlarmSearchConditions {
    bool status = false;
    bool priority = false;
    bool triggerTime = true;
    bool completedTime = false;
    bool ruleName = false;
    bool source = false;
    bool description = false;

    int statusEntry = 0;       //< 0 ACTIVE, 1 PENDING, 2 COMPLETE
    CString priorityFrom = u"5"; //< the entries' texts, "0" to "9"
    CString priorityTo = u"9";
    COleDateTime triggerStart, triggerEnd;     //< local times
    COleDateTime completedStart, completedEnd; //< local times
    CString ruleNameText, sourceText, descriptionText;

    /** At least one condition is ticked. */
    bool Any() const { return status || priority || triggerTime || completedTime || ruleName || source || description; }
    /** The Search button may be pressed (the recorder conditions aside). */
    bool Searchable() const { return status || priority || triggerTime || completedTime || ruleName; }
};

/** Which controls of the search dialog are enabled. */
struct SearchControlStates {
    bool recorderList = false;
    bool checks = false;            //< the Status, Priority, Trigger, Completed and Rule Name boxes
    bool completedCheck = false;    //< the Completed Time box (off while Status is ticked)
    bool statusList = false;
    bool priorityLists = false;
    bool triggerPickers = false;
    bool completedPickers = false;
    bool ruleNameEdit = false;
    bool sourceEdit = false;
    bool descriptionEdit = false;
    bool searchButton = false;
};

/** Ticking Status unticks Completed Time (the two exclude each other); unticking it leaves
 *  Completed Time as it is (unticked). */
AlarmSearchConditions SetStatus(AlarmSearchConditions conditions, bool on);

/** Reset: every condition but Trigger Date Time unticked, priorities 5 to 9, status ACTIVE,
 *  texts emptied; both starts at `todayMidnight`, both ends at `now`. */
AlarmSearchConditions ResetConditions(AlarmSearchConditions conditions, const COleDateTime& todayMidnight,
                                      const COleDateTime& now);

/** An end time the operator left as Reset put it (`resetTriggerEnd`, `resetCompletedEnd`)
 *  follows the clock: a search made later in the shift reaches up to `now`, not to the moment the
 *  form was reset (an alarm acknowledged since would not be found). An end the operator picked
 *  stays as picked. */
AlarmSearchConditions EndsFollowingNow(AlarmSearchConditions conditions, const COleDateTime& resetTriggerEnd,
                                       const COleDateTime& resetCompletedEnd, const COleDateTime& now);

/** The controls' states: with fewer than two recorder entries (no recorder) everything is off;
 *  otherwise each control follows its condition and Search needs one searchable condition. */
SearchControlStates ControlStates(const AlarmSearchConditions& conditions, int recorderEntries);

enum class SearchRefusal { None = 1, NoCondition, StartAfterEnd };

struct AlarmSearchCriteria {
    enum Field : size_t {
        Status,
        PriorityLow,
        PriorityHigh,
        CompletedStart,
        CompletedEnd,
        TriggerStart,
        TriggerEnd,
        RuleName,
        Source,
        Description,
        FieldCount,
    };
    SearchRefusal refusal = SearchRefusal::None;
    std::array<CString, FieldCount> fields;
};

/** The request word of a status entry: ACTIVE, PROGRESS (pending), INACTIVE (complete). */
const WCHAR* StatusRequestWord(int entry);

/** The criteria of the ticked conditions (the others empty): the smaller priority as the low
 *  one, the local times the operator picked as the recorder's UTC texts "%Y-%m-%d %H:%M:%S";
 *  refused with no condition ticked or a start later than its end (the completed pair is checked
 *  first). */
AlarmSearchCriteria BuildCriteria(const AlarmSearchConditions& conditions);

/** The refusal's message (translated); empty for none. */
CString RefusalMessage(SearchRefusal refusal);

} // namespace pelion::alarm
