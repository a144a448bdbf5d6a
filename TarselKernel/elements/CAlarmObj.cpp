#include "TarselKernel/elements/CAlarmObj.h"

namespace wq {

void CAlarmObj::UpdateValues(const CAlarmObj& from)
{
    if (&from == this)
        return;
    comment = from.comment;
    description = from.description;
    instruction = from.instruction;
    acker = from.acker;
    ack_time = from.ack_time;
    attributes = from.attributes;
    clips = from.clips;
    live_channels = from.live_channels;
}

CAlarmObj CAlarmObjContainer::Get(int index) const
{
    return index >= 0 && index < GetCount() ? m_alarms[static_cast<size_t>(index)] : CAlarmObj();
}

int CAlarmObjContainer::IndexOf(const WCHAR* alarmId, const WCHAR* volumeId, bool needDetail) const
{
    const CString alarm(alarmId != nullptr ? alarmId : u"");
    for (size_t i = 0; i < m_alarms.size(); ++i) {
        const CAlarmObj& a = m_alarms[i];
        if (a.alarm_id != alarm || (volumeId != nullptr && a.volume_id != volumeId))
            continue;
        if (needDetail && a.detail_loaded == 0)
            continue;
        return static_cast<int>(i);
    }
    return -1;
}

CAlarmObj* CAlarmObjContainer::GetAlalmObjPoint(const WCHAR* alarmId, const WCHAR* volumeId)
{
    const int index = IndexOf(alarmId, volumeId != nullptr ? volumeId : u"", false);
    return index >= 0 ? &m_alarms[static_cast<size_t>(index)] : nullptr;
}

int CAlarmObjContainer::GetAlalmObj(const WCHAR* alarmId) const
{
    return IndexOf(alarmId, nullptr, false);
}

int CAlarmObjContainer::GetViewInfoAlarmObj(const WCHAR* alarmId) const
{
    return IndexOf(alarmId, nullptr, true);
}

void CAlarmObjContainer::Remove(const WCHAR* alarmId, const WCHAR* volumeId)
{
    const int index = IndexOf(alarmId, volumeId != nullptr ? volumeId : u"", false);
    if (index >= 0)
        m_alarms.erase(m_alarms.begin() + index);
}

CSearchAlarmObjContainer::~CSearchAlarmObjContainer() = default;

void CSearchAlarmObjContainer::Reset()
{
    results.Reset();
    offset = total = max_records = 0;
    recorder_name.Empty();
}

} // namespace wq
