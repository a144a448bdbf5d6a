#pragma once

// The rows of the alarm lists built from the kernel's alarms: which value goes into which item,
// with the recorder's UTC times shown in local time.
//
// User-interface thread only (the alarm objects are the controller's).

namespace wq {
class CAlarmObj;
}
class CAlarmRecord;

namespace pelion::alarm {

/** A new record for `alarm` (not yet in a control): `index` is its position in the batch it came
 *  in; an empty reporter, the first of its channels, not disabled, not a search hit. */
CAlarmRecord* BuildAlarmRecord(const wq::CAlarmObj& alarm, int index);

} // namespace pelion::alarm
