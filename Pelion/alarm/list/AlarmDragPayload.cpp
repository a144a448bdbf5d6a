#include "Pelion/alarm/list/AlarmDragPayload.h"

#include "Pelion/alarm/records/CAlarmRecord.h"
#include "TarselCommon/mailslot/XmlText.h"

namespace pelion::alarm {

namespace {

CString Attribute(const WCHAR* name, const CString& value)
{
    CString text(u" ");
    text += name;
    text += u"='";
    text += CString(wq::EscapeXml(value.str()));
    text += u"'";
    return text;
}

} // namespace

CString AlarmDragPayload(const std::vector<const CAlarmRecord*>& selected,
                         const std::function<bool(const CAlarmRecord&)>& hasClips)
{
    CString payload;
    for (const CAlarmRecord* record : selected) {
        if (record == nullptr || record->IsDisabled())
            continue;
        if (record->IsVideoSearchHit()) {
            payload += u"<wq:video_search_clip" + Attribute(u"vantor_ip", record->GetRecorderAddress())
                       + Attribute(u"channel_id", record->GetChannelText())
                       + Attribute(u"trigger_time", record->GetTriggerTimeCaption()) + u"/>";
        } else if (hasClips && hasClips(*record)) {
            payload += u"<wq:alarm_clip" + Attribute(u"vantor_ip", record->GetRecorderAddress())
                       + Attribute(u"alarm_id", record->GetAlarmId()) + Attribute(u"volume_id", record->GetVolumeId())
                       + u"/>";
        }
    }
    return payload;
}

} // namespace pelion::alarm
