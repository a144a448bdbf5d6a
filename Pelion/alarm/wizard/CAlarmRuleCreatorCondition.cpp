/*
 * Builds the check rows for the events that can trigger a rule, keeps their ticks and sensor
 * bounds while the page is open, and turns them back into conditions. OnInitDialog fills the grid
 * from the recorder's templates, its hardware monitor and its cameras, with the rule's stored
 * conditions already ticked. The sensor rows hold raw pointers into condition objects that
 * m_pageItems keeps alive. Edits arrive through OnRowChanged, which puts reversed bounds in order
 * and keeps the motion-off count that the reaction page asks for. SaveToRule collects the
 * highlighted rows.
 */
#include "Pelion/alarm/wizard/CAlarmRuleCreatorCondition.h"

#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/shell/hwm/HardwareEntity.h"
#include "Pelion/shell/hwm/HardwareMonitor.h"
#include "Pelion/shell/hwm/Nvr.h"
#include "Pelion/shell/hwm/Root.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAlarmRuleHWM.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

#include <cstdlib>
#include <utility>

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;

namespace {

// OnInitDialog and OnRowChanged both count with this test, so a tag added here changes the
// starting count and the later steps alike. They must agree, or the count would drift.
bool CountsAsMotionOff(const wq::CEleAlarmRuleItem& item)
{
    return item.xmlTag == u"wq:motion_off" || item.xmlTag == u"wq:video_back";
}

// These texts are keys, not captions. They are compared with the monitor's device and group ids,
// and the temperature key is also stored in the disk condition's hwFun, so they have to stay
// letter for letter as they are, spelling included.
constexpr const WCHAR* kTemperature = u"TEMPERTURE";
constexpr const char* kTemperatureGroup = "TEMPERTURE";
constexpr const char* kFanGroup = "FAN";
constexpr const char* kVoltageGroup = "VOLTAGE";
constexpr const char* kDiskDevice = "HDD";
// Default disk limits in Celsius. With Fahrenheit shown, ShownBound turns them into 71 (22 gives
// 71.6, then cut) and 122.
constexpr int kDiskLowCelsius = 22;
constexpr int kDiskHighCelsius = 50;

/** A default bound in the unit shown: truncated towards zero, converted, truncated again. */
int32_t ShownBound(double celsiusOrOther, bool toFahrenheit)
{
    // Cutting first matters for the result: 7.5 becomes 7, which is 44.6 °F and shows as 44, while
    // converting 7.5 directly would give 45.5 and show 45.
    const auto whole = static_cast<int32_t>(celsiusOrOther);
    return toFahrenheit ? static_cast<int32_t>(wq::TarselUtility::Tempeature_CtoF(float(whole))) : whole;
}

/** Lower and upper bound rows bound to the element, with the unit (when any) on a disabled button. */
void AddBoundRows(CXTPPropertyGridItemBool* check, wq::CEleAlarmRuleHWM& element, const CString& unit,
                  const WCHAR* lowerKey, const WCHAR* upperKey)
{
    // OnRowChanged finds the bounds by position, so the lower row has to be added first. Each row
    // is given the address of its bound, so the element must outlive the row.
    for (auto [key, bound] : {std::pair{lowerKey, &element.minValue}, std::pair{upperKey, &element.maxValue}}) {
        CXTPPropertyGridItem* row = check->AddChildItem(new CXTPPropertyGridItemNumber(Trans(key), *bound, bound));
        if (!unit.IsEmpty()) {
            CXTPPropertyGridInplaceButton* shown = row->GetInplaceButtons()->AddButton(new CXTPPropertyGridInplaceButton(1));
            shown->SetCaption(unit);
            shown->SetEnabled(FALSE);
        }
        row->SetHidden(TRUE);
    }
}

/** A sensor condition as the page keeps it: the rule's own condition (so that bounds left alone
 *  go back exactly as stored) or a new one with the default bounds. */
std::shared_ptr<wq::CEleAlarmRuleHWM> PageCondition(const std::shared_ptr<wq::CEleAlarmRuleHWM>& stored,
                                                    const CString& caption, const WCHAR* tag)
{
    // The page edits a clone, so the rule's own condition stays untouched while the user works.
    // The caption is replaced because it comes from the sensor's present alias or id.
    if (stored) {
        auto copy = std::static_pointer_cast<wq::CEleAlarmRuleHWM>(stored->Clone());
        copy->displayName = caption;
        return copy;
    }
    return std::make_shared<wq::CEleAlarmRuleHWM>(caption, tag);
}

/** The rows show a stored condition's bounds in the unit the user sees. */
void ShowStoredBounds(wq::CEleAlarmRuleHWM& element, bool fahrenheit)
{
    // An unset lower bound means there is nothing stored to show, and both shown values are left
    // as they are.
    if (element.minCelsius == wq::CEleAlarmRuleHWM::kNotSet)
        return;
    const bool convert = fahrenheit && element.IsTemperature();
    auto shown = [&](float value) {
        CString text;
        // This rounds to the nearest whole number, unlike ShownBound: a stored 22 °C is 71.6 °F
        // and shows as 72, not 71. Values that are not temperatures are not converted, so a fan's
        // 1200 stays 1200.
        text.Format(u"%.0f", double(convert ? wq::TarselUtility::Tempeature_CtoF(value) : value));
        return std::atoi(text.ToUtf8().c_str());
    };
    element.minValue = shown(element.minCelsius);
    element.maxValue = shown(element.maxCelsius);
}

// Walks the whole tree and gives highlighted rows, headings included, their normal colour. A check
// row that carries a condition is also unticked and passed to OnCheckToggled, so that the page
// treats it like a row switched off.
void ClearHighlight(const CXTPPropertyGridItems& rows)
{
    for (int i = 0; i < rows.GetCount(); ++i) {
        CXTPPropertyGridItem* row = rows.GetAt(i);
        if (IsHighlighted(row)) {
            SetRowColour(row, kNormalColour);
            if (auto* check = dynamic_cast<CXTPPropertyGridItemBool*>(row); check != nullptr && ItemOf(row) != nullptr) {
                check->SetBool(FALSE);
                OnCheckToggled(check);
            }
        }
        ClearHighlight(*row->GetChilds());
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CAlarmRuleCreatorCondition, CRuleGridPage)
    ON_BN_CLICKED(IDC_CONDITION_RESET, &CAlarmRuleCreatorCondition::OnReset)
END_MESSAGE_MAP()

CAlarmRuleCreatorCondition::CAlarmRuleCreatorCondition(std::shared_ptr<wq::CEleAlarmRule> rule,
                                                       wq::TarselBackground* controller, CWnd* parent)
    : CRuleGridPage(IDD_RULE_CONDITION, 1, std::move(rule), controller, parent)
{
}

// The grids must be set up before categories are added, and the rows must all be there before the
// tree is expanded and the summary built. Without a recorder the system and user categories stay
// empty, but the page still opens.
BOOL CAlarmRuleCreatorCondition::OnInitDialog()
{
    CWizBasePage::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    SetupGrids(IDC_CONDITION_GRID_FRAME, IDC_CONDITION_SUMMARY_FRAME);
    const RuleItems& conditions = m_rule->conditions;
    wq::CVantorUnit* unit = Unit();
    CXTPPropertyGridItem* system = m_selection->AddCategory(Trans(u"@#System Event@@1-5-090219"));
    if (unit != nullptr)
        for (const auto& item : unit->m_systemConditions)
            AddTemplateRow(system, *item, conditions, m_pageItems);
    AddHardwareRows(m_selection->AddCategory(Trans(u"@#Hardware Detected@@1-5-100120")), conditions);
    CXTPPropertyGridItem* user = m_selection->AddCategory(Trans(u"@#User Event@@1-5-090219"));
    if (unit != nullptr)
        for (const auto& item : unit->m_userConditions)
            AddTemplateRow(user, *item, conditions, m_pageItems);
    CXTPPropertyGridItem* channels = m_selection->AddCategory(Trans(u"@#Channel Event@@1-5-090219"));
    AddCameraRows(channels, conditions, [](wq::CEleChannel& channel) -> const RuleItems& { return channel.alarm_events; });
    ExpandAllWithChildren(*m_selection->GetCategories());
    RebuildSummary();
    // The count starts with the stored conditions, so a rule with both motion off and video back
    // begins at 2. From here on OnRowChanged only adds or subtracts.
    for (const auto& condition : conditions)
        if (condition && CountsAsMotionOff(*condition))
            ++m_motionOff;
    // Case does not matter, so "and" selects AND; any other text selects OR.
    const bool isAnd = m_rule->logic.CompareNoCase(u"AND") == 0;
    CheckRadioButton(IDC_LOGIC_AND, IDC_LOGIC_OR, isAnd ? IDC_LOGIC_AND : IDC_LOGIC_OR);
    return TRUE;
}

// Works in three passes: it resolves the stored conditions to sensors, builds a tree of device,
// function and sensor rows, and ends with one row for the disks. Resolving first lets each sensor
// row find its stored condition by address.
void CAlarmRuleCreatorCondition::AddHardwareRows(CXTPPropertyGridItem* category, const RuleItems& conditions)
{
    using namespace wq::vms::apl;
    wq::CVantorUnit* unit = Unit();
    const NvrGroup* group = Root::GetInstance()->GetGroup();
    const Nvr* nvr = unit != nullptr && group != nullptr ? group->FindNvr(unit->GetIp().ToUtf8()) : nullptr;
    const HardwareMonitor* monitor = nvr != nullptr ? nvr->GetHardwareMonitor() : nullptr;
    // The recorder is looked up by its IP address, and any link of the chain may be missing. The
    // category then keeps its heading without rows, the disk row included.
    if (monitor == nullptr)
        return;
    const bool fahrenheit = m_controller != nullptr && m_controller->IsFahrenheitDisplay();
    const CString degrees = fahrenheit ? u"\u00B0F" : u"\u00B0C";

    // The stored sensor conditions, each resolved to the sensor it names.
    std::vector<std::pair<const HardwareSensor*, std::shared_ptr<wq::CEleAlarmRuleHWM>>> stored;
    std::shared_ptr<wq::CEleAlarmRuleHWM> storedDisk;
    for (const auto& condition : conditions) {
        auto hardware = std::dynamic_pointer_cast<wq::CEleAlarmRuleHWM>(condition);
        if (!hardware)
            continue;
        // The page gives a disk condition no device or sensor id, so there is no sensor to look
        // up. It is set aside for the disk row at the end; if there are several, the last one
        // counts.
        if (hardware->xmlTag == u"wq:harddisk_detect") {
            storedDisk = hardware;
            continue;
        }
        const int device = std::atoi(hardware->hardwareId.ToUtf8().c_str());
        const int sensor = std::atoi(hardware->sensorId.ToUtf8().c_str());
        // Negative ids are refused before the cast, since size_t(-1) would be a huge index.
        if (device >= 0 && sensor >= 0)
            if (const HardwareSensor* found = monitor->FindSensor(size_t(device), hardware->hwFun.ToUtf8(), size_t(sensor)))
                stored.emplace_back(found, hardware);
    }

    const std::vector<HardwareDeviceMonitor*>& devices = monitor->GetDevices();
    // The positions d and s are what gets stored as hardwareId and sensorId, and FindSensor takes
    // them back as indexes. Skipped devices must therefore still count: with a disk device at 0
    // and a board at 1, the board's sensors are stored under "1", although it is the first device
    // shown.
    for (size_t d = 0; d < devices.size(); ++d) {
        const HardwareDeviceMonitor* device = devices[d];
        if (device->type == kDiskDevice)
            continue;
        CXTPPropertyGridItem* deviceRow = category->AddChildItem(new CXTPPropertyGridItem(CString(device->GetId().c_str())));
        deviceRow->SetReadOnly(TRUE);
        for (const HardwareSensorGroup* sensors : device->GetChildren()) {
            const std::string& function = sensors->GetId();
            if (function == kVoltageGroup)
                continue;
            const bool temperature = function == kTemperatureGroup;
            const CString functionCaption = temperature                ? Trans(u"@#Temperatures@@1-5-100119")
                                            : function == kFanGroup ? Trans(u"@#Fans@@1-5-100119")
                                                                       : CString(function.c_str());
            CXTPPropertyGridItem* groupRow = deviceRow->AddChildItem(new CXTPPropertyGridItem(functionCaption));
            groupRow->SetReadOnly(TRUE);
            const std::vector<HardwareSensor*>& list = sensors->GetChildren();
            for (size_t s = 0; s < list.size(); ++s) {
                const HardwareSensor* sensor = list[s];
                const CString caption(sensor->GetAlias().empty() ? sensor->GetId().c_str() : sensor->GetAlias().c_str());
                std::shared_ptr<wq::CEleAlarmRuleHWM> match;
                // Both pointers lead into the same monitor, so comparing addresses is enough. If
                // two stored conditions name one sensor, the row takes the later one.
                for (const auto& [resolved, condition] : stored)
                    if (resolved == sensor)
                        match = condition;
                auto element = PageCondition(match, caption, u"wq:hardware");
                element->hardwareId.Format(u"%d", int(d));
                element->hwName = CString(device->GetId().c_str());
                element->hwFun = CString(function.c_str());
                element->hwExtra = functionCaption;
                element->sensorId.Format(u"%d", int(s));
                element->sensorName = CString(sensor->GetId().c_str());
                element->sensorExtra = caption;
                if (match)
                    ShowStoredBounds(*element, fahrenheit);
                else {
                    const bool convert = fahrenheit && temperature;
                    // The defaults leave a quarter of room at each end of a positive range: 10 to
                    // 80 becomes 7.5 to 100, shown as 7 to 100 °C or 44 to 212 °F.
                    element->minValue = ShownBound(sensor->minValue * 0.75, convert);
                    element->maxValue = ShownBound(sensor->maxValue * 1.25, convert);
                }
                auto* check = static_cast<CXTPPropertyGridItemBool*>(
                    groupRow->AddChildItem(new CXTPPropertyGridItemBool(caption)));
                check->SetCheckBoxStyle(TRUE);
                // This reference keeps the element alive. The row's item data is a bare pointer
                // and the bound rows point at minValue and maxValue inside it, so dropping the
                // element while the grid exists would leave them dangling.
                m_pageItems.push_back(element);
                check->SetItemData(reinterpret_cast<DWORD_PTR>(element.get()));
                // The bounds must be set by now, because each number row takes its starting value
                // from the element when it is created.
                AddBoundRows(check, *element, temperature ? degrees : function == kFanGroup ? CString(u"RPM") : CString(),
                             u"@#Lower Bound@@1-5-100119", u"@#Upper Bound@@1-5-100119");
                check->SetBool(match ? TRUE : FALSE);
                OnCheckToggled(check);
            }
        }
    }

    CXTPPropertyGridItem* diskRow =
        category->AddChildItem(new CXTPPropertyGridItem(Trans(u"@#Hard Disk@@1-Alarm Rule Wizard-100420")));
    diskRow->SetReadOnly(TRUE);
    const CString diskCaption = Trans(u"@#Hard Disk@@1-Alarm Rule Wizard-100420");
    const CString temperatures = Trans(u"@#Temperatures@@1-Alarm Rule Wizard-100420");
    // One row stands for the disks as a group, in place of the HDD devices passed over above. It
    // is built in the same order as a sensor row: bounds first, then ownership, rows and tick.
    auto disk = PageCondition(storedDisk, diskCaption, u"wq:harddisk_detect");
    disk->hwName = diskCaption;
    disk->hwFun = kTemperature;
    disk->hwExtra = temperatures;
    if (storedDisk)
        ShowStoredBounds(*disk, fahrenheit);
    else {
        disk->minValue = ShownBound(kDiskLowCelsius, fahrenheit);
        disk->maxValue = ShownBound(kDiskHighCelsius, fahrenheit);
    }
    auto* check = static_cast<CXTPPropertyGridItemBool*>(diskRow->AddChildItem(new CXTPPropertyGridItemBool(temperatures)));
    check->SetCheckBoxStyle(TRUE);
    m_pageItems.push_back(disk);
    check->SetItemData(reinterpret_cast<DWORD_PTR>(disk.get()));
    AddBoundRows(check, *disk, degrees, u"@#Lower Bound@@1-Alarm Rule Wizard-100420",
                 u"@#Upper Bound@@1-Alarm Rule Wizard-100420");
    check->SetBool(storedDisk ? TRUE : FALSE);
    OnCheckToggled(check);
    category->Expand();
}

void CAlarmRuleCreatorCondition::OnRowChanged(CXTPPropertyGridItem* row)
{
    // Bounds entered the wrong way round are swapped, after saying so.
    CXTPPropertyGridItem* parent = row->GetParentItem();
    // A bound row carries no condition itself while its parent does, and that is how it is told
    // from a check row. Equal bounds are accepted.
    if (auto* hardware = dynamic_cast<wq::CEleAlarmRuleHWM*>(ItemOf(parent));
        hardware != nullptr && ItemOf(row) == nullptr && hardware->maxValue < hardware->minValue) {
        wq::_MessageBox::Show(this, Trans(u"@#Lower bound value can't exceed upper bound value!@@2-5-100119"));
        // Both values are copied first, because setting a row also changes the element it is bound
        // to. With lower 60 and upper 40, the first SetValue makes the minimum 40; reading
        // minValue after that would put 40 in both rows and lose the 60.
        const int32_t lower = hardware->minValue;
        const int32_t upper = hardware->maxValue;
        CXTPPropertyGridItems* bounds = parent->GetChilds();
        if (bounds->GetCount() >= 2) {
            CString text;
            text.Format(u"%d", upper);
            bounds->GetAt(0)->SetValue(text);
            text.Format(u"%d", lower);
            bounds->GetAt(1)->SetValue(text);
        }
    }
    const wq::CEleAlarmRuleItem* item = ItemOf(row);
    auto* check = dynamic_cast<CXTPPropertyGridItemBool*>(row);
    // The tick has already changed here, so GetBool gives the new state: a row just ticked adds
    // one and a row just unticked takes one away.
    if (item != nullptr && check != nullptr && CountsAsMotionOff(*item))
        m_motionOff += check->GetBool() ? 1 : -1;
}

void CAlarmRuleCreatorCondition::OnReset()
{
    ClearHighlight(*m_selection->GetCategories());
    // Set after the rows are cleared, so the count ends at zero whatever the unticking did to it
    // on the way.
    m_motionOff = 0;
    RebuildSummary();
}

void CAlarmRuleCreatorCondition::SaveToRule(wq::CEleAlarmRule& rule)
{
    // Without its window the page has no rows to read. Returning before the clear keeps the
    // conditions the rule already has, where going on would wipe them.
    if (GetSafeHwnd() == nullptr || GetDlgItem(IDC_LOGIC_AND) == nullptr)
        return;
    rule.conditions.clear();
    // Highlighting, not the tick itself, decides what is collected, so a row's colour has to
    // follow its tick.
    CollectHighlighted(rule.conditions, *m_selection->GetCategories());
    rule.logic = IsDlgButtonChecked(IDC_LOGIC_AND) ? u"AND" : u"OR";
}
