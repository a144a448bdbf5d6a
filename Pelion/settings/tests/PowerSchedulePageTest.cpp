// The power schedule page in the page container against the recorder simulator, in a zone east
// of UTC: each mode writes its template and the recorder's choice for the action; the page's
// refusals; and the two schedule lists (recording and power) as the recorder's templates change.

#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/kit/CScheduleCombo.h"
#include "Pelion/settings/pages/CPageScheduleRPC.h"
#include "Pelion/settings/pages/ScheduleRules.h"
#include "Pelion/settings/pages/ScheduleStorageResources.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"

#include <cstdlib>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;
using Mode = CPageScheduleRPC::Mode;
namespace sched = pelion::settings::schedules;

// Runs the power schedule page in its real container dialog against a simulated recorder. A test
// opens the page through Open with an action number, sets the controls, then applies or presses
// OK. It then polls recorder->admin() until the chosen id arrives and compares the stored
// template's XML. The tests tie the action numbers to the recorder's keys: 0 is
// restart_service_sched_id, 1 is reboot_sched_id and 2 is turn_off_sched_id. The helpers use unit
// and the templates, so they work only once SetUp has finished.
class PowerScheduleTest : public KernelFixture {
protected:
    void SetUp() override
    {
        // The value is copied into a string before setenv, because the pointer from getenv may not
        // survive a change to the variable.
        if (const char* zone = std::getenv("TZ"))
            m_zone = zone;
        // POSIX zone strings count the hours to add to local time to reach UTC, so the minus sign
        // puts the zone east of it. It is set before the base SetUp, so everything started there
        // already runs in this zone.
        setenv("TZ", "CST-8", 1); // UTC+8
        tzset();
        KernelFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function only. Without this check
        // LogOn would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        unit = &LogOn();
        // The kernel creates the power templates the recorder lacks, then reads the list again.
        ASSERT_TRUE(PumpUntil([&] { return Template(1, u"wq:monthly_sched") != nullptr; }));
    }
    void TearDown() override
    {
        // The base is taken down while the test zone is still in force. The environment belongs to
        // the whole process, so the old zone must then come back or later tests would run at
        // UTC+8.
        KernelFixture::TearDown();
        if (m_zone.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_zone.c_str(), 1);
        // The C library reads TZ again only when told to, so both the change and the restore end
        // with this call.
        tzset();
    }
    /** The action's template of that kind. */
    wq::CEleSchedule* Template(int action, const char16_t* tag)
    {
        // The shared pointers in this list are released on return, so a pointer taken from them
        // could dangle. Only the id is used from here, and the container is asked for its own
        // object with that id.
        std::vector<std::shared_ptr<wq::CEleSchedule>> all;
        wq::CElementContainer::Of(unit)->GetAllClonedSchedule(all);
        for (const auto& s : all)
            if (sched::IsActionSchedule(*s, action) && s->tag == tag)
                return wq::CElementContainer::Of(unit)->FindScheduleById(s->id.GetString());
        // Null means that no such template is listed yet, which is the state SetUp's wait polls
        // until it ends.
        return nullptr;
    }
    /** Opens the power page for an action, as the recorder basic page does, and acts on it. */
    INT_PTR Open(int action, const std::function<void(CProPageContainerDialog&, CPageScheduleRPC&)>& act)
    {
        // The three templates are listed in the order once, weekly, monthly. The dialog itself is
        // opened on the weekly one, and the action number passed with the list is what the page
        // reports as Action().
        std::vector<wq::CElementBase*> list;
        for (const char16_t* tag : {u"wq:once_sched", u"wq:weekly_sched", u"wq:monthly_sched"})
            list.push_back(Template(action, tag));
        // The dialog is local to this call, so the dialog and page references handed to act must
        // not be kept after it.
        CProPageContainerDialog dialog(Template(action, u"wq:weekly_sched"), nullptr, nullptr, controller.get());
        dialog.SetElementList(list, action);
        return RunModal(dialog, [&] {
            // static_cast does not check the type and passes null through, so the assertion below
            // covers a failed lookup by name only. When it fails it leaves this lambda, and act is
            // not run.
            auto* page = static_cast<CPageScheduleRPC*>(dialog.Catalogue().Page(u"CPageScheduleRPC"));
            ASSERT_NE(page, nullptr);
            // A fixed clock makes the once checks independent of the day the test runs. The 30
            // seconds count: 12:00 has already passed, while 12:01 is still ahead.
            page->SetClock([] { return CTime(2030, 6, 1, 12, 0, 30); });
            act(dialog, *page);
        });
    }
    std::string StoredTemplate(const CString& id)
    {
        // This reads the simulator's store and not the client's container, so a match proves that
        // the template reached the recorder. An unknown id gives an empty string, on which find
        // returns npos and the expectation fails cleanly.
        for (const auto& [stored, xml] : recorder->admin().templates())
            if (stored == id.ToUtf8())
                return xml;
        return {};
    }
    static void Tick(CWnd& page, int id)
    {
        // CheckDlgButton changes the box without telling the parent, so the click notification is
        // sent by hand to make the page's handler run.
        page.CheckDlgButton(id, BST_CHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    static void SetTime(CPageScheduleRPC& page, int id, int year, int month, int day, int hour, int minute)
    {
        // A picker takes a full date and time although it shows one part. Callers fill the unused
        // part with a placeholder: 2000-01-01 for a time picker, 0:00 for a date picker.
        const SYSTEMTIME t = sched::LocalFields(CTime(year, month, day, hour, minute, 0));
        page.Picker(id).SetTime(&t);
    }

    // Set by SetUp from the reference LogOn returns; the fixture does not delete it.
    wq::CVantorUnit* unit = nullptr;

private:
    // The zone in force before the test. Empty means there was none to put back, and TearDown then
    // removes the variable.
    std::string m_zone;
};

TEST_F(PowerScheduleTest, WeeklyRecurrenceWritesItsDaysAndBecomesTheRebootChoice)
{
    // The id is copied as text, so the later checks do not depend on the template object outliving
    // the dialog.
    const CString weekly = Template(1, u"wq:weekly_sched")->id;
    EXPECT_EQ(IDOK, Open(1, [&](CProPageContainerDialog& dialog, CPageScheduleRPC& page) {
                  EXPECT_EQ(page.Action(), 1);
                  page.ChooseMode(Mode::Weekly);
                  EXPECT_TRUE(page.Picker(IDC_POWER_WEEKLY_TIME).IsWindowEnabled());
                  EXPECT_FALSE(page.Picker(IDC_POWER_ONCE_TIME).IsWindowEnabled()) << "only the chosen group";
                  // The page opens with the days of the stored template, so all seven boxes are
                  // cleared first. Otherwise a day left ticked would be written beside Sunday and
                  // Wednesday.
                  for (const int box : {IDC_POWER_MONDAY, IDC_POWER_TUESDAY, IDC_POWER_WEDNESDAY, IDC_POWER_THURSDAY,
                                        IDC_POWER_FRIDAY, IDC_POWER_SATURDAY, IDC_POWER_SUNDAY})
                      page.CheckDlgButton(box, BST_UNCHECKED);
                  Tick(page, IDC_POWER_SUNDAY);
                  Tick(page, IDC_POWER_WEDNESDAY);
                  SetTime(page, IDC_POWER_WEEKLY_TIME, 2000, 1, 1, 3, 30);
                  // This is the command the OK button sends. It applies the page and ends the
                  // dialog with IDOK, the value Open hands back to the expectation above.
                  dialog.SendMessage(WM_COMMAND, IDOK, 0);
              }));
    // The choice reaches the recorder asynchronously, hence the polling. The template's XML is
    // read only after the choice has arrived.
    EXPECT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:remote_control", "reboot_sched_id") == weekly.ToUtf8(); }));
    const std::string xml = StoredTemplate(weekly);
    // A power action happens at a moment, so begin and end are the same time. Sunday is day 7 and
    // Wednesday day 3, yet Sunday is expected first, so the entries are not in numeric order.
    const size_t sunday = xml.find("begin='03:30:00' end='03:30:00' day='7'");
    const size_t wednesday = xml.find("begin='03:30:00' end='03:30:00' day='3'");
    ASSERT_NE(sunday, std::string::npos) << xml;
    ASSERT_NE(wednesday, std::string::npos) << xml;
    EXPECT_LT(sunday, wednesday) << "Sunday first";
    EXPECT_NE(xml.find("type='WEEKLYONCE'"), std::string::npos) << xml;
    // Applying action 1 must write its own key only; the key of action 0 is still empty.
    EXPECT_EQ(recorder->admin().setting("wq:remote_control", "restart_service_sched_id"), "") << "other actions stay";

    // Shown again, the page reads the template and the choice back.
    Settle();
    Open(1, [&](CProPageContainerDialog&, CPageScheduleRPC& page) {
        EXPECT_EQ(page.ChosenMode(), Mode::Weekly);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_POWER_SUNDAY), UINT(BST_CHECKED));
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_POWER_WEDNESDAY), UINT(BST_CHECKED));
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_POWER_MONDAY), UINT(BST_UNCHECKED));
        SYSTEMTIME time{};
        page.Picker(IDC_POWER_WEEKLY_TIME).GetTime(&time);
        EXPECT_EQ(time.wHour, 3);
        EXPECT_EQ(time.wMinute, 30);
        // Filling the controls from the template must not count as a change by the user.
        EXPECT_FALSE(page.IsModified());
    });
}

TEST_F(PowerScheduleTest, OnceCrossesAsUtcAndMonthlyAndDisabledWriteTheirChoices)
{
    const CString once = Template(0, u"wq:once_sched")->id;
    const CString monthly = Template(2, u"wq:monthly_sched")->id;
    // 00:30 at UTC+8 is 16:30 UTC the day before; no weekday is needed for it.
    Open(0, [&](CProPageContainerDialog& dialog, CPageScheduleRPC& page) {
        page.ChooseMode(Mode::Once);
        for (const int box : {IDC_POWER_MONDAY, IDC_POWER_SUNDAY})
            page.CheckDlgButton(box, BST_UNCHECKED);
        // The page joins the date of one picker to the time of the other: 5 June 2030 and 00:30.
        // The midnight given here and the year 2000 given below are dropped.
        SetTime(page, IDC_POWER_ONCE_DATE, 2030, 6, 5, 0, 0);
        SetTime(page, IDC_POWER_ONCE_TIME, 2000, 1, 1, 0, 30);
        // Apply writes the page without closing the dialog, unlike the OK command in the weekly
        // test.
        EXPECT_TRUE(dialog.Apply());
    });
    EXPECT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:remote_control", "restart_service_sched_id") == once.ToUtf8(); }));
    EXPECT_NE(StoredTemplate(once).find("begin='2030-06-04 16:30:00'"), std::string::npos) << StoredTemplate(once);
    Settle();
    Open(0, [&](CProPageContainerDialog&, CPageScheduleRPC& page) {
        EXPECT_EQ(page.ChosenMode(), Mode::Once);
        // Reading back adds the eight hours again: 16:30 UTC on 4 June becomes 00:30 on 5 June. A
        // missed conversion would show day 4 and hour 16.
        SYSTEMTIME date{};
        SYSTEMTIME time{};
        page.Picker(IDC_POWER_ONCE_DATE).GetTime(&date);
        page.Picker(IDC_POWER_ONCE_TIME).GetTime(&time);
        EXPECT_EQ(date.wDay, 5) << "the same local date";
        EXPECT_EQ(time.wHour, 0);
        EXPECT_EQ(time.wMinute, 30);
    });

    Open(2, [&](CProPageContainerDialog& dialog, CPageScheduleRPC& page) {
        page.ChooseMode(Mode::Monthly);
        // The list index starts at zero, so 30 selects day 31, which the XML check below expects
        // as day='31'.
        page.GetDlgControl<CComboBox>(IDC_POWER_MONTH_DAY)->SetCurSel(30);
        SetTime(page, IDC_POWER_MONTHLY_TIME, 2000, 1, 1, 23, 5);
        EXPECT_TRUE(dialog.Apply());
    });
    EXPECT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:remote_control", "turn_off_sched_id") == monthly.ToUtf8(); }));
    // Unlike the once date, a monthly time is stored as local time: 23:05 stays 23:05 at UTC+8.
    EXPECT_NE(StoredTemplate(monthly).find("begin='23:05:00' end='23:05:00' day='31'"), std::string::npos)
        << StoredTemplate(monthly);

    Settle();
    // Kept to show that disabling changes the recorder's choice alone and does not rewrite the
    // template.
    const std::string before = StoredTemplate(monthly);
    Open(2, [&](CProPageContainerDialog& dialog, CPageScheduleRPC& page) {
        EXPECT_EQ(page.ChosenMode(), Mode::Monthly);
        page.ChooseMode(Mode::Disabled);
        EXPECT_TRUE(dialog.Apply());
    });
    // The id "0" stands for no schedule, so Disabled is stored as a choice and needs no template
    // of its own.
    EXPECT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:remote_control", "turn_off_sched_id") == "0"; }));
    EXPECT_EQ(StoredTemplate(monthly), before) << "the templates stay as they were";
}

TEST_F(PowerScheduleTest, RefusalsOnlyWhereTheModeNeedsItSeveralMonthlyEntriesAndTheRightToEdit)
{
    // All cases run in one open dialog, so state carries over from case to case. The loop
    // therefore sets the mode, the boxes, the once date and time and the recorded messages anew
    // each time.
    Open(1, [&](CProPageContainerDialog&, CPageScheduleRPC& page) {
        struct Case {
            Mode mode;
            bool day;
            int hour, minute; //< the once time on the clock's day (12:00:30)
            // Null means the page must accept the input.
            const char16_t* message;
        };
        // The once time is written in every case. Weekly, Monthly and Disabled pass with 0:00 on
        // the clock's own day, which is long past, so that check applies to Once alone. For Once,
        // 12:01:00 is 30 seconds ahead of the clock and passes, while 12:00:00 is 30 seconds
        // behind it and is refused.
        const Case cases[] = {
            {Mode::Weekly, false, 0, 0, u"Please at least select a day!"},
            {Mode::Weekly, true, 0, 0, nullptr},
            {Mode::Monthly, false, 0, 0, nullptr},
            {Mode::Disabled, false, 0, 0, nullptr},
            {Mode::Once, false, 12, 1, nullptr}, //< a minute from now: no weekday needed
            {Mode::Once, true, 12, 0, u"Schedule time must over local time!"},
            {Mode::Once, true, 11, 59, u"Schedule time must over local time!"},
        };
        for (const Case& c : cases) {
            page.ChooseMode(c.mode);
            for (const int box : {IDC_POWER_MONDAY, IDC_POWER_TUESDAY, IDC_POWER_WEDNESDAY, IDC_POWER_THURSDAY,
                                  IDC_POWER_FRIDAY, IDC_POWER_SATURDAY, IDC_POWER_SUNDAY})
                page.CheckDlgButton(box, BST_UNCHECKED);
            if (c.day)
                page.CheckDlgButton(IDC_POWER_FRIDAY, BST_CHECKED);
            SetTime(page, IDC_POWER_ONCE_DATE, 2030, 6, 1, 0, 0);
            SetTime(page, IDC_POWER_ONCE_TIME, 2000, 1, 1, c.hour, c.minute);
            // Cleared for each case, so the size check below counts only the message of this
            // Validate call.
            boxes.texts.clear();
            EXPECT_EQ(page.Validate(), c.message == nullptr) << int(c.mode) << " " << c.hour << ":" << c.minute;
            if (c.message != nullptr) {
                // Guards the access to the first text: with no message recorded, the lambda is
                // left here.
                ASSERT_EQ(boxes.texts.size(), 1u);
                EXPECT_EQ(boxes.texts[0], CString(c.message));
            }
        }
        // A monthly template of several entries shows its first entry's day; the picker keeps
        // the time it had, as only a single entry's time is read.
        SetTime(page, IDC_POWER_MONTHLY_TIME, 2000, 1, 1, 7, 45);
        wq::CEleSchedule monthly(unit, wq::GUI_TYPE_RPC);
        monthly.tag = u"wq:monthly_sched";
        monthly.type = u"MONTHLYONCE";
        monthly.SetName(u"reboot_orvalis_monthly_schedule_template");
        // The entries differ in day and time, so the result shows which one was read. The day
        // becomes 3, while the time stays 07:45 and takes neither 01:10 nor 02:20.
        monthly.monthly = {wq::CEleSchedule_Weekly{u"01:10:00", u"01:10:00", u"3"},
                           wq::CEleSchedule_Weekly{u"02:20:00", u"02:20:00", u"31"}};
        // The list owns its elements through shared pointers, so it gets a clone. The schedule on
        // the stack must not be handed over, as it would be deleted twice.
        page.ShowSchedules(&monthly, {std::shared_ptr<wq::CElementBase>(monthly.Clone())});
        EXPECT_EQ(page.GetControlText(IDC_POWER_MONTH_DAY), u"3");
        SYSTEMTIME kept{};
        page.Picker(IDC_POWER_MONTHLY_TIME).GetTime(&kept);
        EXPECT_EQ(kept.wHour, 7);
        EXPECT_EQ(kept.wMinute, 45);
        EXPECT_FALSE(page.IsModified());

        // Without the right to edit the chosen mode's group stays disabled too.
        page.ChooseMode(Mode::Weekly);
        // The lock has to outlast a change of mode: choosing Once below must not enable its
        // pickers. Lifting it enables only the group of the mode chosen meanwhile, so the weekly
        // picker stays disabled.
        page.EnableControls(FALSE);
        EXPECT_FALSE(page.Picker(IDC_POWER_WEEKLY_TIME).IsWindowEnabled());
        page.ChooseMode(Mode::Once);
        EXPECT_FALSE(page.Picker(IDC_POWER_ONCE_TIME).IsWindowEnabled());
        page.EnableControls(TRUE);
        EXPECT_TRUE(page.Picker(IDC_POWER_ONCE_TIME).IsWindowEnabled());
        EXPECT_FALSE(page.Picker(IDC_POWER_WEEKLY_TIME).IsWindowEnabled());
    });
}

/** A window holding a schedule list and its edit button. */
class ComboHost : public CWnd {
public:
    ComboHost()
    {
        CreateEx(0, nullptr, u"lists", WS_POPUP, CRect(0, 0, 400, 200), nullptr, 0);
        edit.Create(u"Edit", WS_CHILD | WS_VISIBLE, CRect(220, 10, 300, 30), this, 2);
    }
    ~ComboHost() override
    {
        // The window goes in the destructor's body, while the edit member still exists, so the
        // child window is closed before its C++ object. The check covers a window that was never
        // created.
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    // Both lists get the same id and place in the host. The test reaches them through their
    // objects, so this does not matter.
    template <class Combo>
    void Make(Combo& combo)
    {
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 200, 200), this, 1);
    }
    CButton edit;
};

TEST_F(PowerScheduleTest, TheScheduleListsFollowTheRecordersTemplates)
{
    // Declared before the lists, so it is destroyed after them and they never outlive their parent
    // window.
    ComboHost host;
    CScheduleComboRPC reboot(1);
    host.Make(reboot);
    reboot.Initialize(unit, &host.edit, controller.get());
    // Three are the once, weekly and monthly templates of action 1; those of actions 0 and 2 must
    // be left out.
    ASSERT_EQ(reboot.GetCount(), 3) << "the reboot templates alone";
    for (wq::CEleSchedule* listed : reboot.GetListedSchedules())
        EXPECT_NE(listed->GetName().Find(u"reboot_orvalis"), -1);
    EXPECT_EQ(reboot.GetCurSel(), -1) << "nothing until the owner selects the recorder's choice";
    // With nothing selected the list still gives an id, "0", the same one that Disabled writes.
    EXPECT_EQ(reboot.GetSelectedScheduleId(), CString(u"0"));
    const CString weekly = Template(1, u"wq:weekly_sched")->id;
    // Disabled beforehand, so that finding it enabled below proves the selection did it.
    host.edit.EnableWindow(FALSE);
    reboot.SelectScheduleById(weekly, true);
    EXPECT_EQ(reboot.GetSelectedScheduleId(), weekly);
    EXPECT_TRUE(host.edit.IsWindowEnabled());

    // This list shares the edit button with the reboot list, so from here on the button's state
    // reflects the recording list's selection. Right after Initialize that is the disable
    // schedule, whose id is "0".
    CScheduleCombo recording;
    host.Make(recording);
    recording.Initialize(unit, &host.edit, controller.get());
    EXPECT_EQ(recording.GetSelectedScheduleId(), CString(u"0"));
    EXPECT_FALSE(host.edit.IsWindowEnabled()) << "the disable schedule is not editable";
    for (int item = 0; item < recording.GetCount(); ++item) {
        CString name;
        recording.GetLBText(item, name);
        EXPECT_EQ(name.Find(u"_orvalis"), -1) << "no power schedule among the recording schedules";
    }
    recording.SelectSchedule1();
    EXPECT_EQ(recording.GetSelectedScheduleId(), CString(u"1"));
    EXPECT_FALSE(host.edit.IsWindowEnabled()) << "nor is the all-week one";

    // A schedule created under a name the owner hands over is selected at the next refresh.
    wq::CEleSchedule fresh(unit, wq::GUI_TYPE_NORMAL);
    fresh.tag = u"wq:weekly_sched";
    fresh.type = u"Weekly";
    fresh.SetName(u"Evenings");
    fresh.weekly = {wq::CEleSchedule_Weekly{u"18:00:00", u"21:59:59", u"2"}};
    // The name is handed over before the create request, so it is already waiting when the
    // refreshed templates arrive.
    recording.AssignStringMember(u"Evenings");
    controller->UpdateVantorScheduleCreateTemplateItem(*unit, &fresh);
    // The selection can be null while the list refills, so it is tested before its name is read.
    ASSERT_TRUE(PumpUntil([&] { return recording.GetSelectedSchedule() != nullptr &&
                                       recording.GetSelectedSchedule()->GetName() == u"Evenings"; }));
    recording.SelectScheduleById(recording.GetSelectedScheduleId(), true);
    EXPECT_TRUE(host.edit.IsWindowEnabled());
    // Removed on the recorder, the list falls back to the all-week schedule; the power list
    // keeps its choice, which is still listed.
    controller->UpdateVantorScheduleRemoveTemplateItem(*unit, recording.GetSelectedScheduleId());
    // The fallback is id "1", the all-week schedule, and not "0", which would turn recording off.
    ASSERT_TRUE(PumpUntil([&] { return recording.GetSelectedScheduleId() == u"1"; }));
    EXPECT_EQ(reboot.GetSelectedScheduleId(), weekly);
}

} // namespace
} // namespace pelion::settings::test
