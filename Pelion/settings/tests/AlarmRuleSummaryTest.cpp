// The alarm-rule summary: its rows and their heights, the schedule's name, the hardware rows with
// the sensor alias or the red warning, a second rule replacing the first, and the page as the
// settings dialog shows an alarm rule.

#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/pages/AlarmRuleSummaryRows.h"
#include "Pelion/settings/pages/CPageAlarmRuleSummary.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "Pelion/shell/hwm/HardwareEntity.h"
#include "Pelion/shell/hwm/HardwareMonitor.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleHWM.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"
#include "platform/toolkit/tab/CXTPTabControl.h"

namespace pelion::settings::test {
namespace {

using pelion::test::RunModal;

// The stored name is the same for every item built here. A caption equal to "stored name"
// therefore proves that the summary fell back to the rule's own text instead of the monitor's
// alias.
std::shared_ptr<wq::CEleAlarmRuleHWM> SummarySensor(const WCHAR* device, const WCHAR* function, const WCHAR* sensor)
{
    auto item = std::make_shared<wq::CEleAlarmRuleHWM>(u"Hardware", u"wq:hardware");
    item->hardwareId = device;
    item->hwFun = function;
    item->sensorId = sensor;
    item->sensorName = u"stored name";
    return item;
}

/** One device with a temperature group of two sensors, the first with an alias. */
class SummaryMonitor {
public:
    SummaryMonitor() : monitor("127.0.0.1\\HardwareMonitor")
    {
        // The group key must match the function text used by the tests letter for letter. A key
        // that differs would make the temperature cases behave like the FAN case, which yields no
        // row.
        wq::vms::apl::HardwareSensorGroup* group = monitor.Devices().Add("0")->Add("TEMPERTURE");
        // The alias is narrow text holding the UTF-8 bytes C2 B0 of the degree sign, while the
        // expected captions hold the single UTF-16 unit 00B0. The comparison thus covers the
        // conversion as well as the lookup.
        group->Add("0")->alias = "CPU \xC2\xB0 top";
        group->Add("1");
    }
    wq::vms::apl::HardwareMonitor monitor;
};

// Cuts one category out of the flat row list, where a Category row opens a section that lasts
// until the next Category row. The header row itself is left out, so the Logic row is index 0 of
// Conditions. The rows are copied, so a result stays usable after the caller assigns a new list to
// its source.
std::vector<SummaryRow> SummaryRowsOfCategory(const std::vector<SummaryRow>& rows, const WCHAR* category)
{
    std::vector<SummaryRow> out;
    bool inside = false;
    for (const SummaryRow& row : rows) {
        if (row.kind == SummaryRow::Kind::Category) {
            // The flag is set afresh at each header, so the header of another category also ends
            // the section being collected.
            inside = row.caption == category;
            continue;
        }
        if (inside)
            out.push_back(row);
    }
    return out;
}

TEST(AlarmRuleSummaryRowsTest, TheHardwareSensorIsCaptionedByItsAliasOrWarnedAbout)
{
    SummaryMonitor fixture;
    // The caption and warning fields count only where row is true; the loop skips both comparisons
    // for the FAN case.
    struct Case {
        const WCHAR* device;
        const WCHAR* function;
        const WCHAR* sensor;
        bool row;
        const WCHAR* caption;
        bool warning;
    } const cases[] = {
        {u"0", u"TEMPERTURE", u"0", true, u"CPU \u00B0 top", false},
        {u"0", u"TEMPERTURE", u"1", true, u"stored name", false}, // no alias: the stored name
        {u"0", u"TEMPERTURE", u"abc", true, u"CPU \u00B0 top", false}, // not a number: sensor 0
        {u"0", u"TEMPERTURE", u"2", true, u"stored name", true},   // beyond the group
        {u"0", u"TEMPERTURE", u"-1", true, u"stored name", true},
        {u"0", u"FAN", u"0", false, u"", false},                  // the device has no such group
        {u"4", u"TEMPERTURE", u"0", true, u"stored name", true},   // a device the monitor lost
    };
    for (const Case& c : cases) {
        // Both outputs are declared inside the loop, so a caption or warning from one case cannot
        // make the next one pass.
        CString caption;
        bool warning = false;
        const bool row = HardwareSummaryCaption(*SummarySensor(c.device, c.function, c.sensor), &fixture.monitor, caption, warning);
        EXPECT_EQ(row, c.row) << CString(c.sensor).ToUtf8() << " " << CString(c.function).ToUtf8();
        if (!row)
            continue;
        EXPECT_EQ(caption, CString(c.caption)) << CString(c.sensor).ToUtf8();
        EXPECT_EQ(warning, c.warning) << CString(c.sensor).ToUtf8();
    }
    CString caption;
    bool warning = false;
    // This is the sensor of the first case, which does get a row, so the null monitor alone
    // accounts for the false result.
    EXPECT_FALSE(HardwareSummaryCaption(*SummarySensor(u"0", u"TEMPERTURE", u"0"), nullptr, caption, warning))
        << "a recorder the hardware tree does not know";
}

TEST(AlarmRuleSummaryRowsTest, EveryCategoryStandsWithItsRowsInOrder)
{
    SummaryMonitor fixture;
    // The rule is built without a recorder unit, and the summary still has to list every category
    // for it.
    wq::CEleAlarmRule rule(nullptr);
    rule.name = u"Door";
    rule.enabled = true;
    rule.description = u"one\r\ntwo\r\nthree";
    rule.instruction = u"call the guard";
    rule.priority = u"3";
    rule.schedule = u"7";
    rule.logic = u"AND";

    auto rows = AlarmRuleSummaryRows(rule, &fixture.monitor);
    const auto basic = SummaryRowsOfCategory(rows, u"Basic");
    // The size is asserted, not just expected, because the checks below index up to basic[5] and
    // must not run on a shorter vector.
    ASSERT_EQ(basic.size(), 6u);
    EXPECT_EQ(basic[0].value, CString(u"Door"));
    EXPECT_EQ(basic[1].kind, SummaryRow::Kind::Check);
    EXPECT_TRUE(basic[1].checked);
    EXPECT_EQ(basic[2].lines, 3) << "three lines joined by two breaks";
    EXPECT_EQ(basic[3].lines, 1);
    EXPECT_EQ(basic[5].value, CString(u"7")) << "an id no schedule has is shown as it is";
    const auto conditions = SummaryRowsOfCategory(rows, u"Conditions");
    ASSERT_EQ(conditions.size(), 1u) << "no conditions: the Logic row alone";
    EXPECT_EQ(conditions[0].value, CString(u"AND"));
    // The helper returns an empty vector both for a category without rows and for one that is
    // absent. The check of the last row that follows tells the two apart.
    EXPECT_TRUE(SummaryRowsOfCategory(rows, u"Actions").empty());
    EXPECT_EQ(rows.back().kind, SummaryRow::Kind::Category) << "an empty Actions category still stands";

    rule.conditions.push_back(std::make_shared<wq::CEleAlarmRuleItem>(u"Disk", u"wq:harddisk_detect"));
    rule.conditions.push_back(SummarySensor(u"0", u"FAN", u"0")); // no row
    rule.conditions.push_back(SummarySensor(u"0", u"TEMPERTURE", u"9"));
    rule.conditions.push_back(SummarySensor(u"0", u"TEMPERTURE", u"0"));
    rule.actions.push_back(std::make_shared<wq::CEleAlarmRuleItem>(u"Index As Alarm", u"wq:index_as_alarm"));
    rows = AlarmRuleSummaryRows(rule, &fixture.monitor);
    const auto withItems = SummaryRowsOfCategory(rows, u"Conditions");
    // Four conditions were added, but the FAN one gives no row: Logic, Disk, sensor 9 and sensor 0
    // make four, at indexes 0 to 3 in the order they were added.
    ASSERT_EQ(withItems.size(), 4u);
    EXPECT_EQ(withItems[1].caption, CString(u"Disk")) << "the disk condition is a plain row";
    EXPECT_EQ(withItems[2].caption, CString(u"stored name"));
    EXPECT_TRUE(withItems[2].warning);
    // Find returns -1 when the text is absent, so any other result means that the warning text is
    // part of the row's value.
    EXPECT_NE(withItems[2].value.Find(u"hardware device has been changed"), -1);
    EXPECT_EQ(withItems[3].caption, CString(u"CPU \u00B0 top"));
    EXPECT_FALSE(withItems[3].warning);
    ASSERT_EQ(SummaryRowsOfCategory(rows, u"Actions").size(), 1u);
    EXPECT_EQ(SummaryRowsOfCategory(rows, u"Actions")[0].caption, CString(u"Index As Alarm"));
}

/** Caption to row of the category's children. */
CXTPPropertyGridItem* SummaryRowOf(CWqdPropertyGrid& grid, const WCHAR* category, const WCHAR* caption)
{
    CXTPPropertyGridItems* categories = grid.GetCategories();
    // The null test sits in the loop condition, so a grid without a category list falls through to
    // the null return, just like an unknown caption. Callers must check the result before using
    // it.
    for (int i = 0; categories != nullptr && i < categories->GetCount(); ++i) {
        if (categories->GetAt(i)->GetCaption() != category)
            continue;
        CXTPPropertyGridItems* rows = categories->GetAt(i)->GetChilds();
        for (int j = 0; j < rows->GetCount(); ++j)
            if (rows->GetAt(j)->GetCaption() == caption)
                return rows->GetAt(j);
    }
    return nullptr;
}

class AlarmRuleSummaryPageTest : public KernelFixture {};

TEST_F(AlarmRuleSummaryPageTest, TheSettingsDialogShowsTheRuleWithTheLastScheduleOfItsId)
{
    wq::CVantorUnit& unit = LogOn();
    wq::CElementContainer* container = wq::CElementContainer::Of(&unit);
    ASSERT_NE(container, nullptr);
    // Both schedules get the id 77 on purpose. The order of this list decides the expected name,
    // since the one added last has to win.
    for (const WCHAR* name : {u"Office hours", u"Night shift"}) {
        auto schedule = std::make_unique<wq::CEleSchedule>(&unit, wq::GUI_TYPE_NORMAL);
        schedule->id = u"77";
        schedule->SetName(name);
        container->Add(std::move(schedule));
    }
    auto rule = std::make_unique<wq::CEleAlarmRule>(&unit);
    rule->name = u"Lobby";
    rule->schedule = u"77";
    rule->description = u"a\r\nb";
    // The move leaves rule empty, so the test goes on with the pointer that Add returns.
    wq::CEleAlarmRule* shown = container->Add(std::move(rule));

    CProPageContainerDialog dialog(shown, nullptr, nullptr, controller.get());
    // An ASSERT that fails in this lambda leaves only the lambda, not the test function around it.
    RunModal(dialog, [&] {
        CSettingPageCatalog& catalogue = dialog.Catalogue();
        ASSERT_NE(catalogue.TabWindow(), nullptr);
        ASSERT_EQ(catalogue.TabWindow()->GetItemCount(), 1);
        EXPECT_EQ(catalogue.TabWindow()->GetItem(0)->GetCaption(), CString(u"Summary"));
        // The static_cast is not checked at run time, so the page name and the class must be
        // changed together.
        auto& page = static_cast<CPageAlarmRuleSummary&>(*catalogue.Page(u"CPageAlarmRuleSummary"));
        CXTPPropertyGridItem* schedule = SummaryRowOf(page.Grid(), u"Basic", u"Schedule");
        ASSERT_NE(schedule, nullptr);
        EXPECT_EQ(schedule->GetValue(), CString(u"Night shift")) << "the later template of the id";
        CXTPPropertyGridItem* description = SummaryRowOf(page.Grid(), u"Basic", u"Description");
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->GetMultiLinesCount(), 2);
        EXPECT_TRUE(description->GetReadOnly());
        EXPECT_EQ(description->GetMetrics(TRUE)->m_clrFore, RGB(75, 75, 75));
        EXPECT_TRUE(catalogue.ValidatePages());

        // This rule is never added to the container; the page has to show the object it is handed.
        wq::CEleAlarmRule second(&unit);
        second.name = u"Garage";
        second.conditions.push_back(SummarySensor(u"0", u"TEMPERTURE", u"0"));
        page.ShowRule(&second);
        ASSERT_NE(SummaryRowOf(page.Grid(), u"Basic", u"Name"), nullptr);
        EXPECT_EQ(SummaryRowOf(page.Grid(), u"Basic", u"Name")->GetValue(), CString(u"Garage"));
        // The three are Basic, Conditions and Actions, the last one without rows. Had the first
        // rule's categories stayed, there would be six. Index 1 below is Conditions, whose one
        // child is the Logic row.
        EXPECT_EQ(page.Grid().GetCategories()->GetCount(), 3) << "only the second rule";
        // This recorder's hardware monitor has not reported: the sensor condition has no row.
        EXPECT_EQ(page.Grid().GetCategories()->GetAt(1)->GetChilds()->GetCount(), 1);
    });
}

TEST(AlarmRuleSummaryPageWindowTest, ItsRowsAreReadOnlyAndTheGridStaysInsideThePage)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 600), nullptr, 0));
    CPageAlarmRuleSummary page(nullptr);
    // Create needs the dialog template's id, which is read from the page's m_nIDHelp.
    ASSERT_TRUE(page.Create(page.m_nIDHelp, &frame));
    // The page is created under a parent 1000 wide and only then shrunk to 500 by 300, so the
    // checks below see the grid after a resize.
    page.MoveWindow(0, 0, 500, 300);
    CRect grid;
    page.Grid().GetWindowRect(&grid);
    // GetWindowRect reports screen coordinates; they must be converted to the page's own before
    // they can be compared with its width and height.
    page.ScreenToClient(&grid);
    EXPECT_LE(grid.right, 500) << "grown for a wide parent, then cut to the page";
    EXPECT_LE(grid.bottom, 300);

    wq::CEleAlarmRule rule(nullptr);
    rule.name = u"Server room";
    page.ShowRule(&rule);
    CXTPPropertyGridItem* name = SummaryRowOf(page.Grid(), u"Basic", u"Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetMetrics(TRUE)->m_clrFore, RGB(75, 75, 75));
    CXTPPropertyGridItem* enabled = SummaryRowOf(page.Grid(), u"Basic", u"Enabled");
    // A dynamic_cast of null gives null, so this one assertion covers both a missing row and a row
    // that is not a Boolean item.
    ASSERT_NE(dynamic_cast<CXTPPropertyGridItemBool*>(enabled), nullptr);
    EXPECT_TRUE(enabled->GetReadOnly());
    // A null rule leaves no categories at all, unlike a rule without conditions or actions, which
    // still has its headers.
    page.ShowRule(nullptr);
    EXPECT_EQ(page.Grid().GetCategories()->GetCount(), 0);
    // The windows go child first, while rule still exists; as the local declared last, it is
    // destroyed before page and frame.
    page.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace
} // namespace pelion::settings::test
