/*
 * Turns the page's mode texts, ticks and pulse text into button sets, test requests and message
 * keys, keeping no state between calls. OutputModeOf and OutputModeText are the two directions of
 * one mapping, and PulseError serves both the PULSE test and the page's validation, so the two
 * refuse the same texts.
 */
#include "Pelion/settings/pages/DioPageRules.h"

#include "TarselKernel/util/TarselUtility.h"

namespace pelion::settings::dio {

OutputMode OutputModeOf(const CString& mode)
{
    if (mode == u"NC")
        return OutputMode::Closed;
    if (mode == u"NOP")
        return OutputMode::OpenPulse;
    if (mode == u"NCP")
        return OutputMode::ClosedPulse;
    // Reading an unknown or empty text and writing it back through OutputModeText gives "NO", so
    // the original text is lost.
    return OutputMode::Open;
}

const WCHAR* OutputModeText(OutputMode mode)
{
    switch (mode) {
    case OutputMode::Closed:
        return u"NC";
    case OutputMode::OpenPulse:
        return u"NOP";
    case OutputMode::ClosedPulse:
        return u"NCP";
    case OutputMode::Open:
        break;
    }
    return u"NO";
}

TestButtons TestButtonsFor(bool enabled, OutputMode mode)
{
    TestButtons buttons;
    if (!enabled)
        return buttons;
    if (IsPulseMode(mode)) {
        buttons.pulse = true;
        return buttons;
    }
    buttons.on = buttons.off = true;
    return buttons;
}

const WCHAR* PulseError(const CString& pulse)
{
    if (pulse.IsEmpty())
        return kPulseEmpty;
    if (!wq::TarselUtility::IsDigitalString(pulse))
        return kPulseInvalid;
    return nullptr;
}

TestRequest TestRequestFor(TestButton button, bool closedTicked, bool openPulseTicked, const CString& pulse)
{
    TestRequest request;
    if (button == TestButton::Pulse) {
        // The other fields are filled in even when the pulse text fails, so the caller has to look
        // at error before it sends.
        request.error = PulseError(pulse);
        request.mode = openPulseTicked ? u"NOP" : u"NCP";
        request.action = u"A";
        request.pulse = pulse;
        return request;
    }
    request.mode = closedTicked ? u"NC" : u"NO";
    request.action = button == TestButton::On ? u"A" : u"I";
    return request;
}

const WCHAR* ValidateDio(bool pulseOutputSelected, const CString& pulse, const std::vector<CString>& pointNames)
{
    if (pulseOutputSelected)
        if (const WCHAR* error = PulseError(pulse))
            return error;
    // Reached only once the pulse text has passed or was not needed; an empty list of names
    // passes.
    for (const CString& name : pointNames)
        if (name.IsEmpty())
            return kNameEmpty;
    return nullptr;
}

const WCHAR* StatusKey(const CString& state) { return state == u"A" ? u"@#ON@@1-13-090219" : u"@#OFF@@1-13-090219"; }

} // namespace pelion::settings::dio
