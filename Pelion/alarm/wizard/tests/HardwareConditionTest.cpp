// The condition step's hardware sensors against the simulated recorder's hardware monitor: the
// sensors offered (no voltages, no disk devices, the hard-disk temperature), their default
// bounds in the unit shown, bounds entered the wrong way round, and a rule with sensor
// conditions that the recorder stores and that goes through the wizard again unchanged.

#include "Pelion/alarm/wizard/CAlarmRuleCreatorBasic.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorCondition.h"
#include "Pelion/alarm/wizard/CCreateAlarmRuleWizard.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/RuleGrid.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/settings/pages/CPageAlarmRuleSummary.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "Pelion/shell/hwm/HardwareEntity.h"
#include "Pelion/shell/hwm/HardwareMonitor.h"
#include "Pelion/shell/hwm/Nvr.h"
#include "Pelion/shell/hwm/Root.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleHWM.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/toolkit/XTPMessages.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"
#include "testing/recorder-sim/ReplyTable.h"

#include <gtest/gtest.h>

namespace {

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;
using pelion::settings::test::ContentReply;
using pelion::settings::test::PumpUntil;

// The device tree that the tests below look up by name. Sensor ids start again at 0 in each group,
// so "CPU", "CPU fan" and the disk's "T" share id 0 and a sensor is identified only together with
// its device and group. The key TEMPERTURE is spelled as the recorder sends it and comes back in
// the stored rule, so it has to stay that way. The min and max values feed the expected default
// bounds: changing one here changes the numbers asserted further down.
const char* const kStatus =
    "<wq:global><wq:hardware_list>"
    "<wq:hardware name='Board' type='MOTHERBOARD' id='0'>"
    "<wq:sensor_group name='VOLTAGE'><wq:sensor name='VCORE' id='0' now_value='1.25' min_value='1.1' max_value='1.3'/>"
    "</wq:sensor_group>"
    "<wq:sensor_group name='TEMPERTURE'><wq:sensor name='CPU' id='0' now_value='41' min_value='30' max_value='60'/>"
    "<wq:sensor name='System' id='1' now_value='35' min_value='20' max_value='50'/></wq:sensor_group>"
    "<wq:sensor_group name='FAN'><wq:sensor name='CPU fan' id='0' now_value='3000' min_value='1000' max_value='4000'/>"
    "</wq:sensor_group></wq:hardware>"
    "<wq:hardware name='Disk' type='HDD' id='1'><wq:sensor_group name='TEMPERTURE'>"
    "<wq:sensor name='T' id='0' now_value='41' min_value='30' max_value='50'/></wq:sensor_group></wq:hardware>"
    "</wq:hardware_list></wq:global>";

// Tests call LogOnWithMonitor first, which sets `unit` and waits for the hardware data, and then
// Open, which builds the wizard from it. The row helpers read the open wizard's grid, so the rows
// they return belong to that wizard and must be looked up again after another Open.
class HardwareConditionTest : public pelion::settings::test::KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        // Set before the test logs on, so that a hardware query made from then on is answered with
        // kStatus.
        recorder->replies().set("Control.Vantor.Global.GetHardwareStatus", ContentReply(kStatus));
        root = wq::vms::apl::Root::GetInstance();
        // The root is a shared instance that outlives the test, so it is given this test's
        // controller here. The base set-up has to come first, because `recorder` and `controller`
        // are used in this method.
        root->Initialize(controller.get());
    }
    void TearDown() override
    {
        // A test may have opened no wizard, or finishing may already have destroyed its window,
        // hence both checks.
        if (wizard && wizard->GetSafeHwnd() != nullptr)
            wizard->DestroyWindow();
        wizard.reset();
        // The recorders are dropped while the controller given to the root still exists; the base
        // tear-down comes last for that reason.
        root->DestroyRecorders();
        KernelFixture::TearDown();
    }
    void LogOnWithMonitor()
    {
        unit = &LogOn();
        // The hardware data arrives some time after the log-on. The condition is asked repeatedly
        // while messages are pumped, so it has to allow for a recorder not yet listed, a monitor
        // not yet made and a monitor not yet filled.
        ASSERT_TRUE(PumpUntil([&] {
            const wq::vms::apl::Nvr* nvr = root->GetGroup()->FindNvr(unit->GetIp().ToUtf8());
            return nvr != nullptr && nvr->GetHardwareMonitor() != nullptr && nvr->GetHardwareMonitor()->IsReady();
        }));
        Settle();
    }
    // With null the wizard starts a new rule; with a stored rule it opens for editing with that
    // rule's conditions.
    void Open(const wq::CEleAlarmRule* rule)
    {
        wizard = std::make_unique<CCreateAlarmRuleWizard>(unit->m_vantorGuid, rule, nullptr, controller.get());
        // Has to be alive while Create builds the dialog from its template; it is released when
        // Open returns.
        WizardResources resources;
        ASSERT_TRUE(wizard->Create(IDD_ALARM_RULE_WIZARD, nullptr));
    }
    // Found by position: the hardware category is the second one in the selection grid, so a
    // category added before it would break these lookups.
    CXTPPropertyGridItem* Hardware() { return wizard->ConditionPage().SelectionGrid().GetCategories()->GetAt(1); }
    /** The row with this caption under `parent`. */
    static CXTPPropertyGridItem* Row(CXTPPropertyGridItem* parent, const CString& caption)
    {
        // A null parent gives null, so lookups can be nested and a missing level anywhere shows up
        // as one null result at the end.
        return parent != nullptr ? parent->GetChilds()->FindItem(caption) : nullptr;
    }
    // Null for a row that is not a check row as well as for a null row.
    static CXTPPropertyGridItemBool* Check(CXTPPropertyGridItem* row) { return dynamic_cast<CXTPPropertyGridItemBool*>(row); }
    void Change(CXTPPropertyGridItem* row)
    {
        // Plays the part of the grid reporting an edit to its page. SendMessage returns after the
        // page has handled it, so the effects can be checked on the next line.
        wizard->ConditionPage().SendMessage(XTPWM_PROPERTYGRID_NOTIFY, XTP_PGN_ITEMVALUE_CHANGED,
                                            reinterpret_cast<LPARAM>(row));
    }
    void Tick(CXTPPropertyGridItemBool* check)
    {
        // The value goes in before the notification, so that the page's handler finds the new
        // state.
        check->SetBool(TRUE);
        Change(check);
    }
    void Press(int id) { wizard->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    CXTPPropertyGridItemBool* CpuTemperature()
    {
        // Three levels: device, sensor group, sensor. The device and sensor captions are the
        // recorder's own names, while the group's is a translated text and has to be looked up
        // through Trans.
        return Check(Row(Row(Row(Hardware(), u"Board"), Trans(u"@#Temperatures@@1-5-100119")), u"CPU"));
    }
    CXTPPropertyGridItemBool* DiskTemperature()
    {
        // One level less than for a board sensor: the Temperatures row under Hard Disk is itself
        // the check row, with no row for the single disk or its sensor.
        return Check(Row(Row(Hardware(), Trans(u"@#Hard Disk@@1-Alarm Rule Wizard-100420")),
                         Trans(u"@#Temperatures@@1-Alarm Rule Wizard-100420")));
    }
    /** The stored rule, once the recorder has it. */
    const wq::CEleAlarmRule* StoredRule()
    {
        const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
        // The kernel's own copy of the rule can arrive later than the recorder's, so it is waited
        // for separately. EXPECT is used because ASSERT cannot stand in a function that returns a
        // value; on a timeout the result is null, which the caller checks.
        EXPECT_TRUE(PumpUntil([&] { return container->FindAlarmRuleById(u"1") != nullptr; }));
        return container->FindAlarmRuleById(u"1");
    }

    wq::vms::apl::Root* root = nullptr;
    wq::CVantorUnit* unit = nullptr;
    std::unique_ptr<CCreateAlarmRuleWizard> wizard;
};

TEST_F(HardwareConditionTest, SensorsAreOfferedWithDefaultBoundsAndSwappedWhenEnteredWrongWayRound)
{
    LogOnWithMonitor();
    Open(nullptr);
    CXTPPropertyGridItem* board = Row(Hardware(), u"Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Row(Hardware(), u"Disk"), nullptr); // disk devices are not offered as devices
    EXPECT_EQ(Row(board, u"VOLTAGE"), nullptr);
    ASSERT_NE(Row(board, Trans(u"@#Fans@@1-5-100119")), nullptr);
    CXTPPropertyGridItemBool* cpu = CpuTemperature();
    ASSERT_NE(cpu, nullptr);
    ASSERT_EQ(cpu->GetChilds()->GetCount(), 2);
    // The bounds are child rows in the order lower, upper. For the CPU, 30 * 3/4 = 22.5 is cut to
    // 22, and 60 * 5/4 = 75.
    CXTPPropertyGridItem* lower = cpu->GetChilds()->GetAt(0);
    CXTPPropertyGridItem* upper = cpu->GetChilds()->GetAt(1);
    // Three quarters of the low limit and five quarters of the high one, truncated.
    EXPECT_EQ(lower->GetValue(), u"22");
    EXPECT_EQ(upper->GetValue(), u"75");
    // The unit is shown as the caption of a disabled button in the row, so it can be read but not
    // pressed.
    ASSERT_EQ(upper->GetInplaceButtons()->GetCount(), 1);
    EXPECT_EQ(upper->GetInplaceButtons()->GetAt(0)->GetCaption(), u"\u00B0C");
    EXPECT_FALSE(upper->GetInplaceButtons()->GetAt(0)->GetEnabled());

    Tick(cpu);
    // Ticking a sensor also highlights its device's row.
    EXPECT_TRUE(IsHighlighted(board));
    // Emptied so that the count below covers this one edit.
    boxes.texts.clear();
    // With the lower bound at 22, an upper bound of 10 is the wrong way round: the page warns once
    // and exchanges the two, giving 10 and 22.
    upper->SetValue(u"10");
    Change(upper);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"Lower bound value can't exceed upper bound value!"), -1);
    EXPECT_EQ(lower->GetValue(), u"10");
    EXPECT_EQ(upper->GetValue(), u"22");
    // The exchange has to reach the rule element behind the row as well as the grid, since the
    // element is what goes into the rule.
    const auto* element = dynamic_cast<const wq::CEleAlarmRuleHWM*>(ItemOf(cpu));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->minValue, 10);
    EXPECT_EQ(element->maxValue, 22);
}

// The hard disk's defaults are 22 and 50 in Celsius, as the next test reads them back. In
// Fahrenheit 22 * 9/5 + 32 = 71.6 is cut to 71, and 50 gives exactly 122. The upper one is not
// five quarters of the disk's high limit, which would be 62 in Celsius.
TEST_F(HardwareConditionTest, InFahrenheitTheHardDiskDefaultsAre71And122)
{
    LogOnWithMonitor();
    // Set before Open, because the rows get their bounds and unit while the wizard is being built.
    controller->GetPelionConfig()->hwmTemperatureFormat = 1;
    Open(nullptr);
    CXTPPropertyGridItemBool* disk = DiskTemperature();
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(disk->GetChilds()->GetAt(0)->GetValue(), u"71");
    EXPECT_EQ(disk->GetChilds()->GetAt(1)->GetValue(), u"122");
    EXPECT_EQ(disk->GetChilds()->GetAt(1)->GetInplaceButtons()->GetAt(0)->GetCaption(), u"\u00B0F");
}

TEST_F(HardwareConditionTest, ARuleWithSensorConditionsIsReadBackUnchanged)
{
    LogOnWithMonitor();
    Open(nullptr);
    wizard->BasicPage().SetDlgItemText(IDC_RULE_NAME, u"Hot board");
    CXTPPropertyGridItemBool* cpu = CpuTemperature();
    ASSERT_NE(cpu, nullptr);
    Tick(cpu);
    // The lower bound is left at its default, so the stored condition should hold 22 and 68.
    cpu->GetChilds()->GetAt(1)->SetValue(u"68");
    Change(cpu->GetChilds()->GetAt(1));
    Tick(DiskTemperature());
    // The pages were filled in directly; a new rule still has to be taken through its steps before
    // it can be finished.
    Press(ID_WIZNEXT);
    Press(ID_WIZNEXT);
    Press(ID_WIZNEXT);
    Press(ID_WIZFINISH);
    ASSERT_TRUE(PumpUntil([&] { return recorder->admin().ruleCount() == 1; }));
    const std::string first = recorder->admin().ruleXml(1);
    EXPECT_NE(first.find("hw_fun='TEMPERTURE'"), std::string::npos) << first;
    // "@#" starts the keys that Trans turns into shown text; none of them may end up in what the
    // recorder stores.
    EXPECT_EQ(first.find("@#"), std::string::npos) << first;
    const wq::CEleAlarmRule* stored = StoredRule();
    ASSERT_NE(stored, nullptr);
    // Plain pointers into the stored rule's conditions, usable as long as the kernel keeps that
    // rule.
    std::vector<const wq::CEleAlarmRuleHWM*> read;
    for (const auto& condition : stored->conditions)
        if (const auto* hardware = dynamic_cast<const wq::CEleAlarmRuleHWM*>(condition.get()))
            read.push_back(hardware);
    ASSERT_EQ(read.size(), 2u) << first;
    // The board sensor comes before the hard disk, and the two kinds differ in their tag.
    EXPECT_EQ(read[0]->xmlTag, u"wq:hardware");
    EXPECT_EQ(read[0]->hardwareId, u"0");
    EXPECT_EQ(read[0]->hwName, u"Board");
    EXPECT_EQ(read[0]->sensorId, u"0");
    EXPECT_EQ(read[0]->sensorName, u"CPU");
    // Whole degrees are exact in a float, so plain equality is enough.
    EXPECT_EQ(read[0]->minCelsius, 22.0f);
    EXPECT_EQ(read[0]->maxCelsius, 68.0f);
    EXPECT_EQ(read[1]->xmlTag, u"wq:harddisk_detect");
    EXPECT_EQ(read[1]->minCelsius, 22.0f);
    EXPECT_EQ(read[1]->maxCelsius, 50.0f);

    // Edited, the stored conditions show ticked with their bounds, and go back as they came.
    wizard.reset();
    Open(stored);
    // The rows are looked up afresh, because `cpu` belonged to the wizard destroyed above.
    ASSERT_NE(CpuTemperature(), nullptr);
    EXPECT_TRUE(CpuTemperature()->GetBool());
    EXPECT_EQ(CpuTemperature()->GetChilds()->GetAt(1)->GetValue(), u"68");
    EXPECT_TRUE(DiskTemperature()->GetBool());
    wizard->ShowWindow(SW_SHOW);
    wizard->UpdateButtons();
    // A stored rule can be finished from the step the wizard opens on, without pressing Next.
    EXPECT_TRUE(wizard->GetDlgItem(ID_WIZFINISH)->IsWindowEnabled());
    Press(ID_WIZFINISH);
    // The rule as the wizard would send it is the stored one to the letter, so nothing is sent.
    EXPECT_EQ(wq::CVantorMsgFactory::CreateUpdateVantorAlarmModifyRule(&wizard->Rule()),
              wq::CVantorMsgFactory::CreateUpdateVantorAlarmModifyRule(stored));
    // The loop below looks for something that must not be there, so a request still on its way has
    // to get the chance to arrive first.
    Settle();
    for (const auto& request : recorder->broker().received())
        EXPECT_NE(request.name, "Update.Vantor.Alarm.ModifyRule");
    EXPECT_EQ(recorder->admin().ruleXml(1), first);
}

TEST_F(HardwareConditionTest, TheSummaryNamesTheSensorByItsAliasAndWarnsOfOneThatIsGone)
{
    LogOnWithMonitor();
    wq::vms::apl::HardwareMonitor* monitor = root->GetGroup()->FindNvr(unit->GetIp().ToUtf8())->GetHardwareMonitor();
    ASSERT_NE(monitor, nullptr);
    // Board is the first device in kStatus, and its group is found by the recorder's key, not by
    // the translated caption.
    wq::vms::apl::HardwareSensorGroup* temperatures = monitor->GetDevices()[0]->FindById("TEMPERTURE");
    ASSERT_NE(temperatures, nullptr);
    ASSERT_EQ(temperatures->GetChildren().size(), 2u);
    // The second temperature sensor is System with id 1. The rule below still calls it "System",
    // so a caption of "Rack" can come only from the alias.
    temperatures->GetChildren()[1]->alias = "Rack";

    wq::CEleAlarmRule rule(unit);
    rule.name = u"Hot";
    // Sensor 1 exists in kStatus and sensor 7 does not, which gives one condition that can be
    // resolved and one that cannot.
    for (const WCHAR* sensor : {u"1", u"7"}) {
        auto condition = std::make_shared<wq::CEleAlarmRuleHWM>(u"Hardware", u"wq:hardware");
        condition->hardwareId = u"0";
        condition->hwFun = u"TEMPERTURE";
        condition->sensorId = sensor;
        // Made a CString so that the text is compared; two plain pointers would be compared by
        // address.
        condition->sensorName = sensor == CString(u"1") ? u"System" : u"Gone";
        rule.conditions.push_back(condition);
    }
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
    CPageAlarmRuleSummary page(controller.get());
    // An MFC dialog constructed with a template id keeps that id in m_nIDHelp, so the page is
    // created from its own template.
    ASSERT_TRUE(page.Create(page.m_nIDHelp, &frame));
    page.ShowRule(&rule);
    CXTPPropertyGridItem* conditions = page.Grid().GetCategories()->GetAt(1);
    ASSERT_EQ(conditions->GetChilds()->GetCount(), 3); // Logic and the two sensors
    // Row 0 is Logic, so the conditions start at 1, in the order in which the rule holds them.
    CXTPPropertyGridItem* rack = conditions->GetChilds()->GetAt(1);
    EXPECT_EQ(rack->GetCaption(), CString(u"Rack")) << "the sensor's alias on the recorder";
    EXPECT_EQ(rack->GetMetrics(TRUE)->m_clrFore, RGB(75, 75, 75));
    CXTPPropertyGridItem* gone = conditions->GetChilds()->GetAt(2);
    EXPECT_EQ(gone->GetCaption(), CString(u"Gone")) << "the name the rule keeps";
    EXPECT_EQ(gone->GetMetrics(TRUE)->m_clrFore, RGB(255, 0, 0)) << "the warning is red";
    EXPECT_NE(gone->GetValue().Find(u"hardware device has been changed"), -1);
    // The page is a child of the frame, so it goes first, while both objects are still alive.
    page.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace
