/*
 * Makes a list record from a kernel alarm, with the recorder's UTC times turned into local ones.
 */
#include "Pelion/alarm/records/AlarmRows.h"

#include "Pelion/alarm/records/CAlarmRecord.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/util/TarselUtility.h"

namespace pelion::alarm {

COleDateTime RecorderTimeToLocal(const CString& recorderTime)
{
    CString utc = recorderTime;
    COleDateTime local;
    wq::TarselUtility::VantorTimeToPelionTime(utc, local);
    return local;
}

CAlarmRecord* BuildAlarmRecord(const wq::CAlarmObj& alarm, int index)
{
    CString indexOne;
    alarm.attributes.Lookup(u"index.1", indexOne);
    // front() needs a list that is not empty, so an alarm without channels gets an empty text.
    const CString channel = alarm.channels.empty() ? CString() : alarm.channels.front();
    // The caller owns the new record until a control takes it over. `acker` becomes the operator,
    // so an alarm that has one starts without a check box.
    return new CAlarmRecord(index, alarm.alarm_id, alarm.volume_id, alarm.state, alarm.display_state,
                            RecorderTimeToLocal(alarm.begin_time), alarm.priority, alarm.user_alarm_name, u"",
                            RecorderTimeToLocal(alarm.ack_time), alarm.acker, indexOne, alarm.recorder_address,
                            alarm.recorder_name, channel, u"false", u"N");
}

} // namespace pelion::alarm
