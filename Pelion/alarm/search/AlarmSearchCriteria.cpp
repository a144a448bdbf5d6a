/*
 * Turns the search dialog's conditions into the text criteria of an alarm search, and holds the
 * rules by which the form changes its conditions and enables its controls. The functions take
 * their input by value or const reference and return a new value, with no shared state. On a
 * search the caller runs EndsFollowingNow first, then BuildCriteria, and shows RefusalMessage if
 * the result carries a refusal.
 */
#include "Pelion/alarm/search/AlarmSearchCriteria.h"

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/event/helpers/TimeHelpers.h"

namespace pelion::alarm {

namespace {


// Reads leading digits and stops at the first other character: "12" gives 1 * 10 + 2 = 12, and an
// empty text gives 0.
int Number(const CString& text)
{
    int value = 0;
    for (int i = 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + (text[i] - u'0');
    return value;
}

/** The recorder's text of a local time the operator picked: the same moment in UTC. */
CString RecorderTime(const COleDateTime& local)
{
    // A time that cannot be split into calendar fields yields an empty text, the same as a
    // criterion that is not set.
    SYSTEMTIME fields{};
    if (!local.GetAsSystemTime(fields))
        return CString();
    return CString(pelion::LocalSystemTimeToRecorderText(fields).c_str());
}

/** Writes the pair; false when the start lies after the end. */
bool Range(const COleDateTime& start, const COleDateTime& end, CString& startText, CString& endText)
{
    // Equal times pass. On a refusal neither output text is touched.
    if (start > end)
        return false;
    startText = RecorderTime(start);
    endText = RecorderTime(end);
    return true;
}

} // namespace

// The entry is the position in the dialog's status list, so the cases must keep the order of that
// list. Anything but 1 and 2, including 0, means ACTIVE.
const WCHAR* StatusRequestWord(int entry)
{
    switch (entry) {
    case 1: return u"PROGRESS";
    case 2: return u"INACTIVE";
    default: return u"ACTIVE";
    }
}

AlarmSearchCriteria BuildCriteria(const AlarmSearchConditions& c)
{
    using F = AlarmSearchCriteria::Field;
    AlarmSearchCriteria criteria;
    if (!c.Any()) {
        criteria.refusal = SearchRefusal::NoCondition;
        return criteria;
    }
    auto& f = criteria.fields;
    if (c.status)
        f[F::Status] = StatusRequestWord(c.statusEntry);
    if (c.priority) {
        // Compared as numbers, but the chosen texts are passed on unchanged: from "7" to "2" gives
        // low "2" and high "7".
        const bool swapped = Number(c.priorityFrom) > Number(c.priorityTo);
        f[F::PriorityLow] = swapped ? c.priorityTo : c.priorityFrom;
        f[F::PriorityHigh] = swapped ? c.priorityFrom : c.priorityTo;
    }
    // An unticked pair short-circuits before Range, so its two fields stay empty. The left side
    // runs first, which decides the order of the checks.
    if ((c.completedTime && !Range(c.completedStart, c.completedEnd, f[F::CompletedStart], f[F::CompletedEnd]))
        || (c.triggerTime && !Range(c.triggerStart, c.triggerEnd, f[F::TriggerStart], f[F::TriggerEnd]))) {
        // Starts afresh so that a refused result does not carry the status, priority or times
        // already filled in.
        criteria = AlarmSearchCriteria{};
        criteria.refusal = SearchRefusal::StartAfterEnd;
        return criteria;
    }
    if (c.ruleName)
        f[F::RuleName] = c.ruleNameText;
    if (c.source)
        f[F::Source] = c.sourceText;
    if (c.description)
        f[F::Description] = c.descriptionText;
    return criteria;
}

AlarmSearchConditions SetStatus(AlarmSearchConditions conditions, bool on)
{
    conditions.status = on;
    if (on)
        conditions.completedTime = false;
    return conditions;
}

AlarmSearchConditions ResetConditions(AlarmSearchConditions c, const COleDateTime& todayMidnight,
                                      const COleDateTime& now)
{
    // triggerTime is missing here on purpose of the rule that Reset keeps it: the box stays ticked
    // or unticked as it was passed in.
    c.status = c.priority = c.completedTime = c.ruleName = c.source = c.description = false;
    c.triggerStart = c.completedStart = todayMidnight;
    c.triggerEnd = c.completedEnd = now;
    c.statusEntry = 0;
    c.priorityFrom = u"5";
    c.priorityTo = u"9";
    c.ruleNameText.Empty();
    c.sourceText.Empty();
    c.descriptionText.Empty();
    return c;
}

AlarmSearchConditions EndsFollowingNow(AlarmSearchConditions c, const COleDateTime& resetTriggerEnd,
                                       const COleDateTime& resetCompletedEnd, const COleDateTime& now)
{
    // Equality with the reset value marks an end as untouched. Reset at 08:00:00 and searched at
    // 09:30:00, it moves to 09:30:00; an end picked as 08:45:00 differs and stays. The second test
    // keeps an end from moving backwards.
    if (c.triggerEnd == resetTriggerEnd && now > c.triggerEnd)
        c.triggerEnd = now;
    if (c.completedEnd == resetCompletedEnd && now > c.completedEnd)
        c.completedEnd = now;
    return c;
}

SearchControlStates ControlStates(const AlarmSearchConditions& c, int recorderEntries)
{
    SearchControlStates states;
    // Two entries are the least that count as having a recorder. The default-constructed states
    // are all false, so returning them turns everything off.
    if (recorderEntries < 2)
        return states;
    states.recorderList = true;
    states.checks = true;
    // SetStatus clears Completed Time when Status is ticked; this keeps it from being ticked again
    // meanwhile.
    states.completedCheck = !c.status;
    states.statusList = c.status;
    states.priorityLists = c.priority;
    states.triggerPickers = c.triggerTime;
    states.completedPickers = c.completedTime;
    states.ruleNameEdit = c.ruleName;
    states.sourceEdit = c.source;
    states.descriptionEdit = c.description;
    // Searchable does not count source or description, so those two alone leave the button
    // disabled.
    states.searchButton = c.Searchable();
    return states;
}

CString RefusalMessage(SearchRefusal refusal)
{
    switch (refusal) {
    case SearchRefusal::NoCondition: return pelion::Trans(u"@#Plesae select at least a condition!@@2-3-090219");
    case SearchRefusal::StartAfterEnd: return pelion::Trans(u"@#Start Time > End Time@@2-3-090219");
    case SearchRefusal::None: break;
    }
    return CString();
}

} // namespace pelion::alarm
