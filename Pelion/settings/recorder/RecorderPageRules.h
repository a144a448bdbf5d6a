#pragma once

// The rules of the recorder and workstation pages that need no window: the period conversions and
// checks of the recorder's basic settings, the display page's presets, the monitor roles, the
// administrator page's kiosk presets and close-key rules, and the hardware-monitor interval and
// sensor lines. The pages call these; the tests run them as tables.
//
// Thread: any (pure functions).

#include "Pelion/common/rules/CloseKey.h"
#include "platform/afx/CString.h"

#include <string>
#include <vector>

namespace pelion::settings::recorder {

// ---- recorder basic settings ---------------------------------------------------------------------

inline constexpr int kSecondsPerDay = 86400;

/** Whole days of a period given in seconds as text (its leading number); 0 for none. */
int WholeDays(const CString& seconds);
/** Days as a period in seconds, as text. */
CString DaysAsSeconds(int days);

/** What the basic page holds when it is checked, as typed. */
struct BasicValues {
    CString name;
    CString streamPort;
    CString commPort;
    bool recycle = false;
    CString keepDays;
    bool ptzLog = false;
    CString ptzInterval;
};

/** The first value of the basic page that is refused, in the order they are checked. */
enum class BasicRefusal {
    None = 1,
    Name,        //< not a legal name
    StreamPort,  //< not a port from 1 to 65535
    CommPort,    //< not digits
    KeepDays,    //< recycling on and not from 3 to 365 days
    PtzInterval, //< the log on and not from 60 to 7200 seconds
};
BasicRefusal CheckBasic(const BasicValues& values);

/** The schedule a power-action list keeps after the user chose `chosen`: "0" (none) when it is
 *  another than "0" and already chosen for one of the other two actions. */
CString PowerScheduleAfterChoice(const CString& chosen, const CString& other1, const CString& other2);

// ---- workstation display -------------------------------------------------------------------------

/** The values of the tour dwell presets ("5" ... "60"); the custom entry follows them. */
const std::vector<CString>& TourPresetValues();
/** The values of the auto-resume presets ("0", "300", "600", "900"); the custom entry follows. */
const std::vector<CString>& ResumePresetValues();
/** The preset whose value equals the text (any case); the custom entry (the count) otherwise. */
int PresetIndex(const std::vector<CString>& values, const CString& value);
/** A custom tour dwell time: digits, from 5 to 300 seconds. */
bool IsTourDwellInRange(const CString& seconds);

// ---- monitor roles -------------------------------------------------------------------------------

/** The layout of a monitor: the program itself, the player, the alarm mode, the alarm pop-up or
 *  none. 0 stands for an entry that shows no value. */
enum MonitorRole : int {
    kMonitorProgram = 1,
    kMonitorPlayer = 2,
    kMonitorAlarmMode = 3,
    kMonitorAlarmPopup = 4,
    kMonitorNone = 5,
};
/** The role of a stored entry (any case); a missing entry is none, an unknown text 0. */
int MonitorRoleOf(const CString* stored);
/** The stored text of a role ("pelion" ... "none"; anything else is "none"). */
CString MonitorRoleText(int role);
/** Why a set of roles is refused: the key of the message, or null when it is accepted (exactly one
 *  monitor shows the program). */
const WCHAR* MonitorRolesRefusal(const std::vector<int>& roles);

// ---- administrator page --------------------------------------------------------------------------

/** The window operations and locks of the locked-down station. */
struct KioskOptions {
    bool minimize = false;
    bool restore = false;
    bool hideTaskbar = false;
    bool disableAltTab = false;
    bool disableTaskManager = false;
    bool disableWinKeys = false;
    bool lockWindows = false;
    bool operator==(const KioskOptions&) const = default;
};
inline constexpr int kKioskStrictest = 0;
inline constexpr int kKioskTolerant = 1;
inline constexpr int kKioskCustom = 2;
/** The preset the options match: the strictest, the most tolerant or the custom entry. */
int KioskPresetOf(const KioskOptions& options);
/** The options of the strictest or the most tolerant preset. */
KioskOptions KioskPreset(int preset);
/** With every lock on, minimizing would leave no way back to the program: minimize goes off.
 *  True when it was turned off. */
bool AvoidKioskDeadlock(KioskOptions& options);

/** What becomes of a close key the user confirmed (the change dialog hands it over digested; an
 *  empty new key as no key). */
enum class CloseKeyVerdict {
    Unchanged = 1,   //< no key over no key: nothing changes
    Removal,         //< no key over a key: the key goes, once the user confirms it
    SameAsPassword,  //< the signed-in account's password: refused
    Accept,
};
CloseKeyVerdict JudgeCloseKey(const pelion::CloseKey& chosen, const pelion::CloseKey& current,
                              const CString& accountPassword);

// ---- hardware monitor ----------------------------------------------------------------------------

/** An update interval: digits only, from 3 to 60 seconds. */
bool IsHardwareUpdateInterval(const CString& seconds);

/** A sensor's readings as the page shows them. */
struct SensorReading {
    float value = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;
};
/** A sensor row of the hardware tree: the shown name (the default name when `alias` is empty),
 *  the three readings in the unit of the group kind ("VOLTAGE", "TEMPERTURE" in degrees Celsius
 *  or, converted, Fahrenheit, "FAN", any other kind without unit) and the default name, joined by
 *  tab characters. */
CString SensorLine(const std::string& kind, const CString& alias, const SensorReading& reading,
                   const CString& defaultName, bool fahrenheit);
/** The translation key of a group kind's caption; null for a kind shown as it is. */
const WCHAR* SensorGroupCaptionKey(const std::string& kind);

} // namespace pelion::settings::recorder
