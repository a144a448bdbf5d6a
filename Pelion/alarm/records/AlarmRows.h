#pragma once

// The rows of the alarm lists built from the kernel's alarms: which value goes into which item,
// with the recorder's UTC times shown in local time.
//
// User-interface thread only (the alarm objects are the controller's).

#include "platform/afx/AfxTime.h"

namespace wq {
class CAlarmObj;
}
class CAlarmRecord;
class CString;

namespace pelion::alarm {

/** A recorder's UTC time text ("YYYY-MM-DD hh:mm:ss") as a local time; invalid when the text
 *  names no time. */
COleDateTime RecorderTimeToLocal(const CString& recorderTime);

/** A new record for `alarm` (not yet in a control): `index` is its position in the batch it came
 *  in; an empty reporter, the first of its channels, not disabled, not a search hit. */
CAlarmRecord* BuildAlarmRecord(const wq::CAlarmObj& alarm, int index);

} // namespace pelion::alarm
