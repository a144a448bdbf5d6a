#pragma once

// The rules of the alarm acknowledge dialog, apart from its window: when Acknowledge and the
// comment are open to the operator, which alarm's details the dialog takes, how often Refresh may
// ask the recorder, and what a clip row's time cells mean.
//
// Plain functions and a small value class; any thread.

#include "platform/afx/CString.h"

#include <cstdint>

namespace wq {
class CAlarmObj;
}

namespace pelion::alarm {

/** A row as the dialog first shows it: open only with the right, no operator yet and a record
 *  that is not disabled. */
bool CanAcknowledgeRow(bool hasRight, const CString& operatorName, bool disabled);

/** Once the details arrived: open only with the right, no acknowledging account yet and a state
 *  other than HIDDEN, REMOVED or INCOMPLETED (without regard to case). */
bool CanAcknowledgeDetails(bool hasRight, const wq::CAlarmObj& alarm);

/** The details are of the shown alarm: alarm id and recorder address equal without regard to
 *  case, volume id exactly. */
bool IsShownAlarm(const wq::CAlarmObj& alarm, const CString& alarmId, const CString& volumeId, const CString& address);

/** A clip row's time cell as the player takes it: the translated "N/A" counts as empty. */
CString ClipTimeText(const CString& cell);

/** Refresh asks the recorder again only when more than a second has passed since the last time
 *  it did (tick counts in milliseconds, compared both ways, so a wrapped count passes). */
class RefreshGate {
public:
    static constexpr uint32_t kIntervalMs = 1000;
    /** True (and the tick remembered) when a refresh may go. */
    bool Allow(uint32_t nowMs);

private:
    uint32_t m_lastMs = 0;
    bool m_refreshed = false; //< the first refresh always goes
};

} // namespace pelion::alarm
