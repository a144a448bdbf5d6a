#include "Pelion/settings/pages/AlarmRuleSummaryRows.h"

#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/shell/hwm/HardwareEntity.h"
#include "Pelion/shell/hwm/HardwareMonitor.h"
#include "Pelion/shell/hwm/Nvr.h"
#include "Pelion/shell/hwm/Root.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleHWM.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"

namespace pelion::settings {

namespace {

/** The leading decimal number of a text, as the recorder's indices are read: an optional sign,
 *  then digits; a text that starts otherwise is 0. */
long long SummaryLeadingNumber(const CString& text)
{
    int i = 0;
    while (i < text.GetLength() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.GetLength() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        if (value < 100000000000LL)
            value = value * 10 + (text[i] - u'0');
    return negative ? -value : value;
}

int SummaryLines(const CString& text)
{
    CString copy = text;
    return wq::TarselUtility::ConntLines(copy);
}

/** The name of the last of the recorder's schedules with that id (any case); the id itself when
 *  none has it. */
CString SummaryScheduleName(const wq::CEleAlarmRule& rule)
{
    CString shown = rule.schedule;
    const wq::CElementContainer* container = wq::CElementContainer::Of(rule.GetVantorUnit());
    if (container == nullptr)
        return shown;
    std::vector<std::shared_ptr<wq::CEleSchedule>> schedules;
    container->GetAllClonedSchedule(schedules);
    for (const auto& schedule : schedules)
        if (schedule != nullptr && schedule->id.CompareNoCase(rule.schedule) == 0)
            shown = schedule->GetName();
    return shown;
}

SummaryRow SummaryText(const CString& caption, const CString& value, int lines = 1)
{
    SummaryRow row;
    row.caption = caption;
    row.value = value;
    row.lines = lines;
    return row;
}

SummaryRow SummaryCategory(const WCHAR* key)
{
    SummaryRow row;
    row.kind = SummaryRow::Kind::Category;
    row.caption = Trans(key);
    return row;
}

} // namespace

bool HardwareSummaryCaption(const wq::CEleAlarmRuleHWM& condition, const wq::vms::apl::HardwareMonitor* monitor,
                            CString& caption, bool& warning)
{
    if (monitor == nullptr)
        return false;
    const long long device = SummaryLeadingNumber(condition.hardwareId);
    const long long sensor = SummaryLeadingNumber(condition.sensorId);
    warning = false;
    const auto& devices = monitor->GetDevices();
    // A device position the monitor no longer has is hardware that changed, as a sensor
    // position beyond its group is: the rule is shown with the warning rather than hidden.
    if (device < 0 || device >= static_cast<long long>(devices.size()) || devices[size_t(device)] == nullptr) {
        caption = condition.sensorName;
        warning = true;
        return true;
    }
    const wq::vms::apl::HardwareSensorGroup* group = devices[size_t(device)]->FindById(condition.hwFun.ToUtf8());
    if (group == nullptr)
        return false;
    if (sensor >= 0 && sensor < static_cast<long long>(group->GetChildren().size())) {
        const wq::vms::apl::HardwareSensor* found = group->GetChildren()[size_t(sensor)];
        caption = found != nullptr && !found->alias.empty() ? CString(wq::afx::FromUtf8(found->alias)) : condition.sensorName;
        return true;
    }
    caption = condition.sensorName;
    warning = true;
    return true;
}

std::vector<SummaryRow> AlarmRuleSummaryRows(const wq::CEleAlarmRule& rule, const wq::vms::apl::HardwareMonitor* monitor)
{
    std::vector<SummaryRow> rows;
    wq::CVantorUnit* unit = rule.GetVantorUnit();
    rows.push_back(SummaryCategory(u"@#Basic@@1-5-090219"));
    rows.push_back(SummaryText(Trans(u"@#Name@@1-9-090219"), rule.name));
    SummaryRow enabled = SummaryText(Trans(u"@#Enabled@@1-9-090219"), CString());
    enabled.kind = SummaryRow::Kind::Check;
    enabled.checked = rule.enabled;
    rows.push_back(enabled);
    rows.push_back(SummaryText(Trans(u"@#Description@@1-9-090219"), rule.description, SummaryLines(rule.description)));
    rows.push_back(SummaryText(Trans(u"@#Instruction@@1-9-090219"), rule.instruction, SummaryLines(rule.instruction)));
    rows.push_back(SummaryText(Trans(u"@#Priority@@1-9-090219"), rule.priority));
    rows.push_back(SummaryText(Trans(u"@#Schedule@@1-9-090219"), SummaryScheduleName(rule)));

    rows.push_back(SummaryCategory(u"@#Conditions@@1-9-090219"));
    rows.push_back(SummaryText(Trans(u"@#Logic@@1-9-090219"), rule.logic));
    for (const auto& condition : rule.conditions) {
        if (condition == nullptr)
            continue;
        const CString value = condition->GetDescription(unit);
        if (condition->GetXmlTagHead().CompareNoCase(u"wq:hardware") != 0) {
            rows.push_back(SummaryText(condition->GetDisplayName(), value));
            continue;
        }
        const auto* hardware = dynamic_cast<const wq::CEleAlarmRuleHWM*>(condition.get());
        CString caption;
        bool warning = false;
        if (hardware == nullptr || !HardwareSummaryCaption(*hardware, monitor, caption, warning))
            continue;
        SummaryRow row = SummaryText(caption, value);
        if (warning) {
            row.value = Trans(u"@#Please check your hardware detected rule, maybe your hardware device has been "
                              u"changed!@@1-Alarm Rule Wizard-100420");
            row.warning = true;
        }
        rows.push_back(row);
    }

    rows.push_back(SummaryCategory(u"@#Actions@@1-9-090219"));
    for (const auto& action : rule.actions)
        if (action != nullptr)
            rows.push_back(SummaryText(action->GetDisplayName(), action->GetDescription(unit)));
    return rows;
}

const wq::vms::apl::HardwareMonitor* HardwareMonitorOfAddress(const CString& address)
{
    const wq::vms::apl::NvrGroup* group = wq::vms::apl::Root::GetInstance()->GetGroup();
    if (group == nullptr)
        return nullptr;
    return wq::vms::apl::Nvr::MonitorOf(group->FindNvr(address.ToUtf8()));
}

} // namespace pelion::settings
