#pragma once

// The many-alarm acknowledgement of the alarm list's Ack button: which alarms go to the
// controller (every selected alarm, in selection order), which recorders refuse the operator
// (those on which the account lacks the acknowledge right: their alarms are still handed over
// and the controller leaves them out), and the texts the operator reads about it.
//
// User-interface thread only.

#include "TarselKernel/bodies/ElementViews.h"
#include "platform/afx/CString.h"

#include <functional>
#include <map>
#include <vector>

class CAlarmRecord;

namespace pelion::alarm {

struct AckRequest {
    std::vector<wq::AckAlarmTag> tags;
    /** Recorder address to recorder name, ordered by address, of the recorders that refuse. */
    std::map<CString, CString> denied;
};

/** The tags of `selected` in order; `mayAcknowledge(address)` tells whether the account holds
 *  the acknowledge right on a recorder. */
AckRequest CollectAck(const std::vector<const CAlarmRecord*>& selected,
                      const std::function<bool(const CString& address)>& mayAcknowledge);

/** Whether the signed-in account holds the acknowledge right on the recorder of that address. */
bool MayAcknowledge(const CString& recorderAddress);

/** The comment dialog's content: the translated text with the number of alarms. */
CString AckContentText(size_t count);

/** The result dialog's content: the translated heading, then one line per refusing recorder in
 *  address order (its name, and " (address)" with `showAddress`), each line begun with CR LF,
 *  the whole ended with CR LF. */
CString DenialContent(const std::map<CString, CString>& denied, bool showAddress);

} // namespace pelion::alarm
