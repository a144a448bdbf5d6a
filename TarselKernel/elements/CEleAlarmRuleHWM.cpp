/*
 * Reads, describes and writes a condition that has a lower and an upper bound. The exact numbers
 * from the recorder stay in the Celsius fields, which also carry the bounds of functions that are
 * not temperatures, while the editor works on rounded integers. Writing compares those integers
 * with the ones remembered at reading: unchanged bounds go out from the exact numbers, changed
 * ones are taken from the integers.
 */
#include "TarselKernel/elements/CEleAlarmRuleHWM.h"

#include <cmath>

#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/elements/ElementDirectory.h"
#include "TarselKernel/util/TarselUtility.h"

namespace wq {

using ele::Attr;
using ele::Tr;

namespace {

int32_t Rounded(float value)
{
    // Rounds to the nearest integer, halves away from zero: 40.5 gives 41 and -0.5 gives -1.
    return static_cast<int32_t>(std::lround(value));
}

/** A bound as read: an integer as "%d", anything else with two decimals. */
CString BoundText(float value)
{
    // A bound of 90 becomes "90" and one of 90.5 becomes "90.50".
    CString text;
    if (value == std::floor(value))
        text.Format(u"%d", Rounded(value));
    else
        text.Format(u"%.2f", value);
    return text;
}

} // namespace

CEleAlarmRuleHWM::CEleAlarmRuleHWM(const CString& display, const CString& tag) : CEleAlarmRuleItem(display, tag) {}

CEleAlarmRuleHWM::~CEleAlarmRuleHWM() = default;

bool CEleAlarmRuleHWM::IsTemperature() const
{
    // Matched letter for letter apart from case. Changing the spelling here would stop conditions
    // that carry this hw_fun from being converted between units.
    return hwFun.CompareNoCase(u"TEMPERTURE") == 0;
}

std::shared_ptr<CEleAlarmRuleHWM> CEleAlarmRuleHWM::Read(const CComPtr<IXMLDOMNode>& node)
{
    const bool disk = ele::NameIs(node, u"wq:harddisk_detect");
    auto item = disk ? std::make_shared<CEleAlarmRuleHWM>(Tr(u"@#Hard Disk@@1-Alarm Rule Wizard-100420"),
                                                          u"wq:harddisk_detect")
                     : std::make_shared<CEleAlarmRuleHWM>(Tr(u"@#Hardware Monitor@@1-49-100119"), u"wq:hardware");
    // For the hard-disk element the four hardware and sensor fields stay empty; its writer and its
    // description leave them out as well.
    if (!disk) {
        item->hardwareId = Attr(node, u"hardware_id");
        item->hwName = Attr(node, u"hw_name");
        item->sensorId = Attr(node, u"sensor_id");
        item->sensorName = Attr(node, u"sensor_name");
    }
    item->hwFun = Attr(node, u"hw_fun");
    item->minCelsius = static_cast<float>(ele::ToReal(Attr(node, u"min_value")));
    item->maxCelsius = static_cast<float>(ele::ToReal(Attr(node, u"max_value")));
    // The editor and the writer work on the integer bounds in the unit the user sees.
    const bool fahrenheit = item->IsTemperature() && ElementDirectory::IsFahrenheitDisplay();
    // With Fahrenheit display a lower bound of 40.5 Celsius is 104.9 Fahrenheit, so the editor
    // gets 105. A bound that is not a temperature is only rounded.
    item->minValue = Rounded(fahrenheit ? TarselUtility::Tempeature_CtoF(item->minCelsius) : item->minCelsius);
    item->maxValue = Rounded(fahrenheit ? TarselUtility::Tempeature_CtoF(item->maxCelsius) : item->maxCelsius);
    // The snapshot must follow the two assignments above, because BoundsAsRead compares against
    // exactly these rounded values.
    item->m_read = true;
    item->m_readMin = item->minValue;
    item->m_readMax = item->maxValue;
    return item;
}

bool CEleAlarmRuleHWM::BoundsAsRead() const
{
    // The two bounds are judged as a pair: a change to either one makes both go out from the
    // integers. An item that was not made by Read is never "as read".
    return m_read && minValue == m_readMin && maxValue == m_readMax;
}

CString CEleAlarmRuleHWM::GetXmlTag(const CString&)
{
    const bool disk = xmlTag.CompareNoCase(u"wq:harddisk_detect") == 0;
    const CString fun = Esc(hwFun);
    CString low, high;
    if (!IsTemperature()) {
        // Rounding would lose decimals here: a bound read as 11.5 is 12 in the editor, yet goes
        // back as "11.50" while neither bound has changed.
        if (BoundsAsRead()) {
            low = BoundText(minCelsius);
            high = BoundText(maxCelsius);
        } else {
            low.Format(u"%d", minValue);
            high.Format(u"%d", maxValue);
        }
    } else {
        // Unchanged temperatures skip the conversion, since a round trip would shift them: 40.5
        // Celsius shown as 105 Fahrenheit would come back as 40.56. It also keeps them independent
        // of a display unit switched since reading.
        if (!BoundsAsRead()) {
            if (ElementDirectory::IsFahrenheitDisplay()) {
                minFahrenheit = static_cast<float>(minValue);
                maxFahrenheit = static_cast<float>(maxValue);
                minCelsius = TarselUtility::Tempeature_FtoC(minFahrenheit);
                maxCelsius = TarselUtility::Tempeature_FtoC(maxFahrenheit);
            } else {
                minCelsius = static_cast<float>(minValue);
                maxCelsius = static_cast<float>(maxValue);
            }
        }
        // Derived from Celsius in both cases, so the Fahrenheit fields are also filled for bounds
        // that go out as read.
        minFahrenheit = TarselUtility::Tempeature_CtoF(minCelsius);
        maxFahrenheit = TarselUtility::Tempeature_CtoF(maxCelsius);
        low.Format(u"%.2f", minCelsius);
        high.Format(u"%.2f", maxCelsius);
    }
    if (disk)
        return ele::Fill(u"<wq:harddisk_detect hw_fun='%s' min_value='%s' max_value='%s' />", {fun, low, high});
    return ele::Fill(u"<wq:hardware hardware_id='%s' hw_name='%s' hw_fun='%s' sensor_id='%s' sensor_name='%s' "
                     u"min_value='%s' max_value='%s' />",
                     {Esc(hardwareId), Esc(hwName), fun, Esc(sensorId), Esc(sensorName), low, high});
}

CString CEleAlarmRuleHWM::GetDescription(CVantorUnit*) const
{
    const bool fahrenheit = ElementDirectory::IsFahrenheitDisplay();
    double low = minValue, high = maxValue;
    // Without Celsius bounds the integers are shown as they stand, with no conversion, because
    // they are already in the user's unit.
    if (minCelsius != kNotSet) {
        const bool convert = IsTemperature() && fahrenheit;
        low = convert ? TarselUtility::Tempeature_CtoF(minCelsius) : minCelsius;
        high = convert ? TarselUtility::Tempeature_CtoF(maxCelsius) : maxCelsius;
    }
    const CString function = Tr(u"@#Hardware Function@@1-49-100119");
    const CString lower = Tr(u"@#Lower Bound@@1-49-100119");
    const CString upper = Tr(u"@#Upper Bound@@1-49-100119");
    CString text;
    if (xmlTag.CompareNoCase(u"wq:harddisk_detect") == 0) {
        text.Format(u"%s='%s' %s='%.0f' %s='%.0f'", function, hwFun, lower, low, upper, high);
    } else {
        text.Format(u"%s='%s' %s='%s' %s='%s' %s='%.0f' %s='%.0f'", Tr(u"@#Hardware Name@@1-49-100119"), hwName,
                    function, hwFun, Tr(u"@#Sensor Name@@1-49-100119"), sensorName, lower, low, upper, high);
    }
    return text;
}

std::shared_ptr<CEleAlarmRuleItem> CEleAlarmRuleHWM::Clone() const
{
    auto copy = std::make_shared<CEleAlarmRuleHWM>(displayName, xmlTag);
    CopyItemTo(*copy);
    copy->hardwareId = hardwareId;
    copy->hwName = hwName;
    copy->hwFun = hwFun;
    copy->hwExtra = hwExtra;
    copy->sensorId = sensorId;
    copy->sensorName = sensorName;
    copy->sensorExtra = sensorExtra;
    copy->minValue = minValue;
    copy->maxValue = maxValue;
    copy->minCelsius = minCelsius;
    copy->maxCelsius = maxCelsius;
    copy->minFahrenheit = minFahrenheit;
    copy->maxFahrenheit = maxFahrenheit;
    copy->spare = spare;
    // The snapshot goes along so that a clone still recognises unchanged bounds and writes them
    // with their original decimals.
    copy->m_read = m_read;
    copy->m_readMin = m_readMin;
    copy->m_readMax = m_readMax;
    return copy;
}

} // namespace wq
