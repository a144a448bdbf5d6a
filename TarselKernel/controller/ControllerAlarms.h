#pragma once

// Readers of the recorder's alarm records shared by the live alarms and the alarm searches.
// Private to the controller's sources.

#include <cstdint>

#include "TarselKernel/elements/CAlarmObj.h"
#include "platform/afx/CString.h"
#include "platform/msxml/ComPtr.h"

class IXMLDOMNode;

namespace wq {

struct PacketType;
class CVantorUnit;

namespace ctl {

/** The alarm type text ("20:6") as a packet type; false for a text that is none (it is then
 *  logged and its record dropped, never thrown out of a handler). */
bool ParseAlarmType(const CString& text, PacketType& type);
/** True when the comma-separated type list holds that type; false for a list that cannot be
 *  read. */
bool AlarmTypeListHolds(const CString& text, uint8_t typeClass, uint32_t code);
/** An alarm from the attributes of a wq:alarm_record, with the unit's address and the name. */
CAlarmObj ReadAlarmRecord(const CComPtr<IXMLDOMNode>& record, const CVantorUnit& unit, const CString& recorderName);
/** The storage warning or error text of a 19:9 or 19:10 alarm for the volume; empty otherwise. */
CString StorageMessage(const CString& type, const CString& volume);
/** The translated display text of an alarm state. */
CString AlarmDisplayState(const CString& state);

} // namespace ctl
} // namespace wq
