#include "Pelion/settings/recorder/RecorderPageRules.h"

#include "TarselKernel/util/TarselUtility.h"

#include <algorithm>

namespace pelion::settings::recorder {

using wq::TarselUtility;

namespace {

/** The number the text's leading digits make (no sign), capped so that it cannot overflow; -1
 *  when the text does not start with a digit. */
long long recorderRulesLeadingNumber(const CString& text)
{
    long long value = -1;
    for (int i = 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<long long>((value < 0 ? 0 : value) * 10 + (text[i] - u'0'), 1'000'000'000'000LL);
    return value;
}

/** Digits only, and from `low` to `high`. */
bool recorderRulesInRange(const CString& text, long long low, long long high)
{
    if (!TarselUtility::IsDigitalString(text))
        return false;
    const long long value = recorderRulesLeadingNumber(text);
    return value >= low && value <= high;
}

} // namespace

int WholeDays(const CString& seconds)
{
    CString trimmed = seconds;
    const long long value = recorderRulesLeadingNumber(trimmed.Trim());
    return value <= 0 ? 0 : static_cast<int>(std::min<long long>(value / kSecondsPerDay, 1'000'000));
}

CString DaysAsSeconds(int days)
{
    CString text;
    text.Format(u"%lld", static_cast<long long>(days) * kSecondsPerDay);
    return text;
}

BasicRefusal CheckBasic(const BasicValues& values)
{
    CString name = values.name;
    if (!TarselUtility::IsLegalNameString(name))
        return BasicRefusal::Name;
    CString port = values.streamPort;
    if (!TarselUtility::IsLegalHttpPort(port))
        return BasicRefusal::StreamPort;
    if (!TarselUtility::IsDigitalString(values.commPort))
        return BasicRefusal::CommPort;
    // A period whose box is off cannot be edited, so it does not hold the page back.
    if (values.recycle && !recorderRulesInRange(values.keepDays, 3, 365))
        return BasicRefusal::KeepDays;
    if (values.ptzLog && !recorderRulesInRange(values.ptzInterval, 60, 7200))
        return BasicRefusal::PtzInterval;
    return BasicRefusal::None;
}

CString PowerScheduleAfterChoice(const CString& chosen, const CString& other1, const CString& other2)
{
    if (chosen != u"0" && (chosen.CompareNoCase(other1) == 0 || chosen.CompareNoCase(other2) == 0))
        return u"0";
    return chosen;
}

const std::vector<CString>& TourPresetValues()
{
    static const std::vector<CString> values{u"5", u"8", u"10", u"15", u"20", u"30", u"45", u"60"};
    return values;
}

const std::vector<CString>& ResumePresetValues()
{
    static const std::vector<CString> values{u"0", u"300", u"600", u"900"};
    return values;
}

int PresetIndex(const std::vector<CString>& values, const CString& value)
{
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i].CompareNoCase(value) == 0)
            return static_cast<int>(i);
    return static_cast<int>(values.size());
}

bool IsTourDwellInRange(const CString& seconds) { return recorderRulesInRange(seconds, 5, 300); }

int MonitorRoleOf(const CString* stored)
{
    if (stored == nullptr)
        return kMonitorNone;
    static const struct {
        const WCHAR* text;
        int role;
    } roles[] = {{u"pelion", kMonitorProgram},
                 {u"lumo_view", kMonitorPlayer},
                 {u"alarm_mode", kMonitorAlarmMode},
                 {u"alarm_popup", kMonitorAlarmPopup},
                 {u"none", kMonitorNone}};
    for (const auto& entry : roles)
        if (stored->CompareNoCase(entry.text) == 0)
            return entry.role;
    return 0;
}

CString MonitorRoleText(int role)
{
    switch (role) {
    case kMonitorProgram:
        return u"pelion";
    case kMonitorPlayer:
        return u"lumo_view";
    case kMonitorAlarmMode:
        return u"alarm_mode";
    case kMonitorAlarmPopup:
        return u"alarm_popup";
    default:
        return u"none";
    }
}

const WCHAR* MonitorRolesRefusal(const std::vector<int>& roles)
{
    const auto managers = std::count(roles.begin(), roles.end(), static_cast<int>(kMonitorProgram));
    if (managers > 1)
        return u"@#More than one Manager@@2-18-090219";
    if (managers == 0)
        return u"@#At least one Manager@@2-18-090219";
    return nullptr;
}

int KioskPresetOf(const KioskOptions& options)
{
    if (options == KioskPreset(kKioskStrictest))
        return kKioskStrictest;
    if (options == KioskPreset(kKioskTolerant))
        return kKioskTolerant;
    return kKioskCustom;
}

KioskOptions KioskPreset(int preset)
{
    const bool strict = preset == kKioskStrictest;
    return KioskOptions{!strict, !strict, strict, strict, strict, strict, strict};
}

bool AvoidKioskDeadlock(KioskOptions& options)
{
    if (!options.minimize || !options.hideTaskbar || !options.disableAltTab || !options.disableTaskManager ||
        !options.disableWinKeys || !options.lockWindows)
        return false;
    options.minimize = false;
    return true;
}

CloseKeyVerdict JudgeCloseKey(const pelion::CloseKey& chosen, const pelion::CloseKey& current,
                              const CString& accountPassword)
{
    if (!chosen.HasKey())
        return current.HasKey() ? CloseKeyVerdict::Removal : CloseKeyVerdict::Unchanged;
    // The key is compared by its digest, as it is kept.
    if (!accountPassword.IsEmpty() && chosen.Matches(accountPassword))
        return CloseKeyVerdict::SameAsPassword;
    return CloseKeyVerdict::Accept;
}

bool IsHardwareUpdateInterval(const CString& seconds) { return recorderRulesInRange(seconds, 3, 60); }

CString SensorLine(const std::string& kind, const CString& alias, const SensorReading& reading,
                   const CString& defaultName, bool fahrenheit)
{
    const CString shown = alias.IsEmpty() ? defaultName : alias;
    CString line;
    if (kind == "VOLTAGE") {
        line.Format(u"%s\t%.2f V\t%.2f V\t%.2f V\t%s", shown.GetString(), reading.value, reading.minimum, reading.maximum,
                    defaultName.GetString());
    } else if (kind == "TEMPERTURE") {
        const auto degrees = [fahrenheit](float celsius) {
            CString text;
            if (fahrenheit)
                text.Format(u"%.0f \u00B0F", TarselUtility::Tempeature_CtoF(celsius));
            else
                text.Format(u"%.0f \u00B0C", celsius);
            return text;
        };
        line = shown + u"\t" + degrees(reading.value) + u"\t" + degrees(reading.minimum) + u"\t" +
               degrees(reading.maximum) + u"\t" + defaultName;
    } else if (kind == "FAN") {
        line.Format(u"%s\t%.0f RPM\t%.0f RPM\t%.0f RPM\t%s", shown.GetString(), reading.value, reading.minimum,
                    reading.maximum, defaultName.GetString());
    } else {
        line.Format(u"%s\t%.0f\t%.0f\t%.0f\t%s", shown.GetString(), reading.value, reading.minimum, reading.maximum,
                    defaultName.GetString());
    }
    return line;
}

const WCHAR* SensorGroupCaptionKey(const std::string& kind)
{
    if (kind == "VOLTAGE")
        return u"@#Voltages@@1-93-100119";
    if (kind == "TEMPERTURE")
        return u"@#Temperatures@@1-93-100119";
    if (kind == "FAN")
        return u"@#Fans@@1-93-100119";
    return nullptr;
}

} // namespace pelion::settings::recorder
