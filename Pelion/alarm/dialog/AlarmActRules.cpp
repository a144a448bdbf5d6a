#include "Pelion/alarm/dialog/AlarmActRules.h"

#include "Pelion/common/dialogs/CommonResources.h"
#include "TarselKernel/elements/CAlarmObj.h"

namespace pelion::alarm {

bool CanAcknowledgeRow(bool hasRight, const CString& operatorName, bool disabled)
{
    return hasRight && operatorName.IsEmpty() && !disabled;
}

bool CanAcknowledgeDetails(bool hasRight, const wq::CAlarmObj& alarm)
{
    if (!hasRight || !alarm.acker.IsEmpty())
        return false;
    for (const WCHAR* closed : {u"HIDDEN", u"REMOVED", u"INCOMPLETED"})
        if (alarm.state.CompareNoCase(closed) == 0)
            return false;
    return true;
}

bool IsShownAlarm(const wq::CAlarmObj& alarm, const CString& alarmId, const CString& volumeId, const CString& address)
{
    return alarm.alarm_id.CompareNoCase(alarmId) == 0 && alarm.recorder_address.CompareNoCase(address) == 0
           && alarm.volume_id == volumeId;
}

CString ClipTimeText(const CString& cell)
{
    return cell == pelion::Trans(u"@#N/A@@1-2-090219") ? CString() : cell;
}

bool RefreshGate::Allow(uint32_t nowMs)
{
    const uint32_t forward = nowMs - m_lastMs;
    const uint32_t backward = m_lastMs - nowMs;
    if (m_refreshed && (forward < backward ? forward : backward) <= kIntervalMs)
        return false;
    m_lastMs = nowMs;
    m_refreshed = true;
    return true;
}

} // namespace pelion::alarm
