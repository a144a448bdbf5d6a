#include "Pelion/alarm/list/AlarmAck.h"

#include "Pelion/alarm/records/CAlarmRecord.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "TarselCommon/auth/CAuthManager.h"

namespace pelion::alarm {

bool MayAcknowledge(const CString& recorderAddress)
{
    return wq::CAuthManager::GetInstance().IsFunctionAuth(recorderAddress, u"ALARM_ACK_COMMENT") != 0;
}

AckRequest CollectAck(const std::vector<const CAlarmRecord*>& selected,
                      const std::function<bool(const CString& address)>& mayAcknowledge)
{
    AckRequest request;
    for (const CAlarmRecord* record : selected) {
        if (record == nullptr)
            continue;
        const CString address = record->GetRecorderAddress();
        request.tags.push_back({address, record->GetAlarmId(), record->GetVolumeId()});
        if (mayAcknowledge && !mayAcknowledge(address))
            request.denied.emplace(address, record->GetRecorderName());
    }
    return request;
}

CString AckContentText(size_t count)
{
    CString text;
    text.Format(pelion::Trans(u"@#You are going to acknowledge %d alarm(s), and your comment is required to do so."
                              u"@@2-add comment dialog content-100330"),
                static_cast<int>(count));
    return text;
}

CString DenialContent(const std::map<CString, CString>& denied, bool showAddress)
{
    CString text = pelion::Trans(u"@#The following NVR(s) denied your acknowledge:@@2-1-100329");
    for (const auto& [address, name] : denied) {
        text += u"\r\n";
        text += name;
        if (showAddress)
            text += u" (" + address + u")";
    }
    text += u"\r\n";
    return text;
}

} // namespace pelion::alarm
