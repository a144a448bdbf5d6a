#pragma once

// The rules of the digital input and output page that need no window: the output's mode and the
// test buttons it allows, the request each test button sends, the pulse text checks, and the
// page's validation order.

#include "platform/afx/CString.h"

#include <vector>

namespace pelion::settings::dio {

/** An output's mode: normally open, normally closed, and their pulse forms. */
enum class OutputMode { Open = 1, Closed, OpenPulse, ClosedPulse };

/** "NC", "NOP", "NCP" (exactly); any other text is normally open. */
OutputMode OutputModeOf(const CString& mode);
const WCHAR* OutputModeText(OutputMode mode);
inline bool IsPulseMode(OutputMode mode) { return mode == OutputMode::OpenPulse || mode == OutputMode::ClosedPulse; }

struct TestButtons {
    bool on = false;
    bool off = false;
    bool pulse = false;
};
/** Not enabled: none; a pulse mode: PULSE only; otherwise ON and OFF. */
TestButtons TestButtonsFor(bool enabled, OutputMode mode);

enum class TestButton { On = 1, Off, Pulse };

/** What a test button sends, or the key of the message that stops it. */
struct TestRequest {
    CString mode;
    CString action;
    CString pulse;
    const WCHAR* error = nullptr; //< a translation key; nothing is sent then
};
/** ON and OFF send "NC" when normally closed is ticked, else "NO", with "A" or "I"; PULSE sends
 *  "NOP" when normally open pulse is ticked, else "NCP", "A" and the checked pulse text. */
TestRequest TestRequestFor(TestButton button, bool closedTicked, bool openPulseTicked, const CString& pulse);

/** The pulse text's fault: empty, or anything but decimal digits; null when it is good. */
const WCHAR* PulseError(const CString& pulse);

/** The page's validation: with an output selected in a pulse mode the pulse text (a mode without
 *  pulse needs no pulse length), then every point's name; the key of the first failure, null
 *  when all pass. */
const WCHAR* ValidateDio(bool pulseOutputSelected, const CString& pulse, const std::vector<CString>& pointNames);

/** The status text's key: "ON" for the state "A" exactly, else "OFF". */
const WCHAR* StatusKey(const CString& state);

inline constexpr WCHAR kPulseEmpty[] = u"@#Pulse can't be empty@@2-13-090219";
inline constexpr WCHAR kPulseInvalid[] = u"@#Pulse value is invalid@@1-Dio Setting Page-100621";
inline constexpr WCHAR kNameEmpty[] = u"@#DIO Name can't be NULL@@2-20-090219";
/** Said when an enable switch got no confirmation in time: its boxes are enabled again. */
inline constexpr WCHAR kNoConfirmation[] =
    u"@#The recorder did not confirm the change of the digital I/O point. Please check its setting.@@2-13-121219";

} // namespace pelion::settings::dio
