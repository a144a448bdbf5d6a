// The schedule page in the page container against the recorder simulator, in a zone east of UTC:
// a new weekly schedule painted with the mouse is created on the recorder, then changed from the
// keyboard; a date range crosses as UTC texts; the page's refusals, each with its message.

#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/pages/CPageSchedule.h"
#include "Pelion/settings/pages/ScheduleStorageResources.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "platform/mfc/QtBridge.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;
namespace sched = pelion::settings::schedules;

// Drives the schedule page through its real container dialog and checks the outcome at the other
// end, in the XML templates held by the recorder simulator. A test fills a schedule, lets Open run
// the dialog with a callback acting on the page, then pumps until the template shows up and reads
// it back as text. Click, Drag and Cell stand in for the user's hands; TemplateNamed and Received
// look at the simulator, while Named looks at the client's own schedule list. The zone is forced
// to UTC+8 around the inherited fixture, so a missing or doubled UTC conversion shifts the
// expected texts by hours.
class SchedulePageTest : public KernelFixture {
protected:
    void SetUp() override
    {
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after the setenv below.
        if (const char* zone = std::getenv("TZ"))
            m_zone = zone;
        // POSIX counts offsets westward, so the minus sign means eight hours ahead of UTC. The
        // zone is set before the base SetUp, so that whatever the fixture starts already runs in
        // it.
        setenv("TZ", "CST-8", 1); // UTC+8
        tzset();
        KernelFixture::SetUp();
    }
    void TearDown() override
    {
        // The fixture goes down first, still in the test zone; the previous zone comes back after
        // it, the reverse of the order in SetUp.
        KernelFixture::TearDown();
        if (m_zone.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_zone.c_str(), 1);
        tzset();
    }

    /** Opens the container for the schedule and acts on its page; the dialog's result. */
    INT_PTR Open(wq::CEleSchedule& schedule, const std::function<void(CProPageContainerDialog&, CPageSchedule&)>& act)
    {
        // The dialog lives on this stack frame, so neither it nor the page may be kept by the
        // callback beyond the call.
        CProPageContainerDialog dialog(&schedule, nullptr, nullptr, controller.get());
        return RunModal(dialog, [&] {
            auto* page = static_cast<CPageSchedule*>(dialog.Catalogue().Page(u"CPageSchedule"));
            // ASSERT leaves just this lambda, not Open or the test; a missing page is recorded as
            // a failure and act is skipped.
            ASSERT_NE(page, nullptr);
            // Pins the page's idea of now to noon on 1 June 2030. Validation compares end times
            // with this clock, so the fixed dates in the tests do not go stale as real time
            // passes.
            page->SetClock([] { return CTime(2030, 6, 1, 12, 0, 0); });
            act(dialog, *page);
        });
    }
    static void Click(CWnd& page, int id)
    {
        // CheckRadioButton changes the marks without notifying the parent, so the BN_CLICKED
        // command is sent by hand; without it the page would not switch between its date and
        // weekly controls.
        page.CheckRadioButton(IDC_SCHEDULE_DATE, IDC_SCHEDULE_WEEKLY, id);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    static void Drag(CWeeklyScheduler& grid, Qt::MouseButton button, QPoint from, QPoint to)
    {
        // Mouse events go to the Qt widget behind the grid, in its own coordinates. Passing the
        // same point as from and to makes a click on one cell.
        QWidget* widget = wq::mfc::WidgetOf(grid);
        QTest::mousePress(widget, button, {}, from);
        QTest::mouseMove(widget, to);
        QTest::mouseRelease(widget, button, {}, to);
    }
    static QPoint Cell(int day, int hour)
    {
        // Day 0 is Sunday and 6 is Saturday. Cell(2, 8) has the rectangle 240,164 to 310,182 and
        // yields the point 275,173, well away from the borders where rounding could pick a
        // neighbour.
        const CPoint p = sched::CellRect(day, hour).CenterPoint();
        return QPoint(p.x, p.y);
    }
    static SYSTEMTIME Local(int year, int month, int day, int hour, int minute)
    {
        const SYSTEMTIME t = sched::LocalFields(CTime(year, month, day, hour, minute, 0));
        return t;
    }
    /** The stored template of that name; empty when there is none. */
    std::string TemplateNamed(const std::string& name)
    {
        // A plain text search, accepting either quote style. The closing quote is part of the
        // pattern, so "Night" does not match a template called "Nights". The first match wins.
        for (const auto& [id, xml] : recorder->admin().templates())
            if (xml.find("name='" + name + "'") != std::string::npos || xml.find("name=\"" + name + "\"") != std::string::npos)
                return xml;
        return {};
    }
    /** How many requests of that name the recorder received. */
    size_t Received(const std::string& name) const
    {
        // Kept in a local so that both iterators below belong to the same vector.
        const std::vector<wq::sim::ReceivedRequest> received = recorder->broker().received();
        return static_cast<size_t>(std::count_if(received.begin(), received.end(),
                                                 [&](const wq::sim::ReceivedRequest& r) { return r.name == name; }));
    }
    wq::CEleSchedule* Named(wq::CVantorUnit& unit, const CString& name)
    {
        std::vector<std::shared_ptr<wq::CEleSchedule>> all;
        wq::CElementContainer::Of(&unit)->GetAllClonedSchedule(all);
        // The clones serve just to translate the name into an id. The pointer handed back comes
        // from the container's own lookup, not from the clones, whose shared pointers are released
        // on return. Null when no schedule has that exact name.
        for (const auto& s : all)
            if (s->GetName() == name)
                return wq::CElementContainer::Of(&unit)->FindScheduleById(s->id.GetString());
        return nullptr;
    }

private:
    std::string m_zone;
};

// Follows one schedule through two dialog sessions: the first must create a template, the second
// must alter that same template. The duplicate-name check in between relies on the first session's
// result.
TEST_F(SchedulePageTest, ANewWeeklyScheduleIsPaintedCreatedOnTheRecorderAndThenChangedFromTheKeyboard)
{
    wq::CVantorUnit& unit = LogOn();
    wq::CEleSchedule fresh(&unit, wq::GUI_TYPE_NORMAL);
    EXPECT_EQ(IDOK, Open(fresh, [&](CProPageContainerDialog& dialog, CPageSchedule& page) {
                  // A fresh schedule opens as new, in date mode, with the choice of kind still
                  // free; the grid and the date pickers are enabled in turn, never together.
                  EXPECT_TRUE(page.IsNewSchedule());
                  EXPECT_FALSE(page.IsReady());
                  EXPECT_EQ(page.IsDlgButtonChecked(IDC_SCHEDULE_DATE), UINT(BST_CHECKED));
                  EXPECT_TRUE(page.GetDlgItem(IDC_SCHEDULE_WEEKLY)->IsWindowEnabled());
                  EXPECT_FALSE(page.Grid().IsWindowEnabled());
                  EXPECT_TRUE(page.StartPicker().IsWindowEnabled());
                  page.SetDlgItemText(IDC_SCHEDULE_NAME, u"Night");
                  Click(page, IDC_SCHEDULE_WEEKLY);
                  EXPECT_TRUE(page.Grid().IsWindowEnabled());
                  EXPECT_FALSE(page.StartPicker().IsWindowEnabled());

                  // Tuesday 08:00 to Thursday 10:00 with the left button: 3 x 3 hours.
                  Drag(page.Grid(), Qt::LeftButton, Cell(2, 8), Cell(4, 10));
                  // A range is an unbroken run of hours within one day, so nine painted cells
                  // count as three: one run on each of Tuesday, Wednesday and Thursday.
                  EXPECT_EQ(page.Grid().CountRanges(), 3);
                  // A right click without moving clears one hour; Wednesday splits in two.
                  Drag(page.Grid(), Qt::RightButton, Cell(3, 9), Cell(3, 9));
                  EXPECT_FALSE(page.Grid().Cells()[size_t(sched::CellIndex(3, 9))]);
                  EXPECT_EQ(page.Grid().CountRanges(), 4);
                  // Moving back while dragging shrinks the rectangle.
                  QWidget* grid = wq::mfc::WidgetOf(page.Grid());
                  // The pending rectangle is worked out afresh from the pressed cell at each move.
                  // Friday 0 to Saturday 2 covers six cells; returning to Friday 1 leaves two,
                  // which the release turns into one more range.
                  QTest::mousePress(grid, Qt::LeftButton, {}, Cell(5, 0));
                  QTest::mouseMove(grid, Cell(6, 2));
                  EXPECT_TRUE(page.Grid().IsPending(6, 2));
                  QTest::mouseMove(grid, Cell(5, 1));
                  EXPECT_FALSE(page.Grid().IsPending(6, 2));
                  EXPECT_TRUE(page.Grid().IsPending(5, 1));
                  QTest::mouseRelease(grid, Qt::LeftButton, {}, Cell(5, 1));
                  EXPECT_EQ(page.Grid().CountRanges(), 5);
                  dialog.SendMessage(WM_COMMAND, IDOK, 0);
              }));
    // Closing the dialog does not mean the recorder already has the template, so events are pumped
    // until it appears. ASSERT, since the checks below read its text.
    ASSERT_TRUE(PumpUntil([&] { return !TemplateNamed("Night").empty(); }));
    const std::string created = TemplateNamed("Night");
    // Ends are inclusive to the second: hours 8, 9 and 10 become 08:00:00 to 10:59:59. The search
    // also fixes the order of the attributes, begin, end, day.
    for (const char* entry : {"begin='08:00:00' end='10:59:59' day='2'", "begin='08:00:00' end='08:59:59' day='3'",
                              "begin='10:00:00' end='10:59:59' day='3'", "begin='08:00:00' end='10:59:59' day='4'",
                              "begin='00:00:00' end='01:59:59' day='5'"})
        EXPECT_NE(created.find(entry), std::string::npos) << entry << " in " << created;
    EXPECT_NE(created.find("type='Weekly'"), std::string::npos) << created;
    // The simulator holding the template is not enough for Named, which reads the client's list;
    // that list has to be refreshed first.
    Settle();
    wq::CEleSchedule* night = Named(unit, u"Night");
    ASSERT_NE(night, nullptr) << "the recording schedule lists are read again";
    EXPECT_FALSE(night->IsRPCSchedule());

    // Another schedule may not take its name; it keeps its own (OK below passes).
    wq::CEleSchedule other(&unit, wq::GUI_TYPE_NORMAL);
    // Typed in lower case on purpose: the comparison with the stored "Night" ignores case.
    Open(other, [&](CProPageContainerDialog&, CPageSchedule& page) {
        page.SetDlgItemText(IDC_SCHEDULE_NAME, u"night");
        EXPECT_FALSE(page.Validate());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], CString(u"Duplicate Schedule Name!"));
    });
    boxes.texts.clear();
    // Taken before the second session, so the checks after it measure this edit alone, whatever
    // the creation has already sent.
    const size_t templates = recorder->admin().templateCount();
    const size_t changes = Received("Update.Vantor.Schedule.ChangeTemplateItem");
    // The existing schedule shows its weekly group alone, moved up, and keeps its kind.
    EXPECT_EQ(IDOK, Open(*night, [&](CProPageContainerDialog& dialog, CPageSchedule& page) {
                  EXPECT_FALSE(page.IsNewSchedule());
                  EXPECT_FALSE(page.GetDlgItem(IDC_SCHEDULE_DATE)->IsWindowEnabled());
                  EXPECT_FALSE(page.GetDlgItem(IDC_SCHEDULE_WEEKLY)->IsWindowEnabled());
                  EXPECT_FALSE(page.StartPicker().IsWindowVisible());
                  // GetWindowRect answers in screen coordinates; they must be converted before the
                  // top can be compared with a position inside the page.
                  CRect group;
                  page.GetDlgItem(IDC_SCHEDULE_WEEKLY_GROUP)->GetWindowRect(&group);
                  page.ScreenToClient(&group);
                  EXPECT_EQ(group.top, 65);
                  EXPECT_EQ(page.Grid().CountRanges(), 5);
                  EXPECT_FALSE(page.IsModified());
                  // A drag that changes nothing still counts as an edit.
                  Drag(page.Grid(), Qt::RightButton, Cell(1, 23), Cell(1, 23));
                  EXPECT_TRUE(page.IsModified());
                  EXPECT_EQ(page.Grid().CountRanges(), 5);
                  // Saturday 23:00 from the keyboard: the focus walks from the first cell.
                  page.Grid().SetFocus();
                  QWidget* grid = wq::mfc::WidgetOf(page.Grid());
                  // Six steps right lead from Sunday to Saturday. Thirty steps down are more than
                  // the 23 needed, so the focus has to stop at the last hour; if it wrapped round,
                  // it would end on hour 6.
                  for (int i = 0; i < 6; ++i)
                      QTest::keyClick(grid, Qt::Key_Right);
                  for (int i = 0; i < 30; ++i)
                      QTest::keyClick(grid, Qt::Key_Down);
                  QTest::keyClick(grid, Qt::Key_Space);
                  EXPECT_TRUE(page.Grid().Cells()[size_t(sched::CellIndex(6, 23))]);
                  EXPECT_TRUE(page.IsModified());
                  dialog.SendMessage(WM_COMMAND, IDOK, 0);
              }));
    // Waits for Saturday's entry rather than for the name: a template called "Night" already
    // exists, so a test for the name would succeed at once on the old text.
    EXPECT_TRUE(PumpUntil([&] { return TemplateNamed("Night").find("day='6'") != std::string::npos; }));
    EXPECT_NE(TemplateNamed("Night").find("begin='23:00:00' end='23:59:59' day='6'"), std::string::npos);
    EXPECT_EQ(recorder->admin().templateCount(), templates) << "changed in place";
    // Lets outstanding traffic arrive before counting, so that a second, superfluous request would
    // be noticed too.
    Settle();
    EXPECT_EQ(Received("Update.Vantor.Schedule.ChangeTemplateItem"), changes + 1) << "one request for the change";
}

// The kind is not clicked because a new schedule already opens as a date range. The test checks
// the way out, local to UTC, and then the way back on reopening.
TEST_F(SchedulePageTest, ADateRangeCrossesAsUtcTexts)
{
    wq::CVantorUnit& unit = LogOn();
    wq::CEleSchedule fresh(&unit, wq::GUI_TYPE_NORMAL);
    const size_t before = recorder->admin().templateCount();
    EXPECT_EQ(IDOK, Open(fresh, [&](CProPageContainerDialog& dialog, CPageSchedule& page) {
                  page.SetDlgItemText(IDC_SCHEDULE_NAME, u"Holiday");
                  // 00:30 local on 5 March is 16:30 UTC the day before.
                  const SYSTEMTIME start = Local(2031, 3, 5, 0, 30);
                  // 08:15 less eight hours is 00:15 on the same day, so the end keeps its date
                  // while the start moves to the day before.
                  const SYSTEMTIME end = Local(2031, 3, 6, 8, 15);
                  page.StartPicker().SetTime(&start);
                  page.EndPicker().SetTime(&end);
                  dialog.SendMessage(WM_COMMAND, IDOK, 0);
              }));
    ASSERT_TRUE(PumpUntil([&] { return !TemplateNamed("Holiday").empty(); }));
    const std::string xml = TemplateNamed("Holiday");
    EXPECT_NE(xml.find("begin='2031-03-04 16:30:00'"), std::string::npos) << xml;
    EXPECT_NE(xml.find("end='2031-03-06 00:15:00'"), std::string::npos) << xml;
    EXPECT_EQ(recorder->admin().templateCount(), before + 1) << "one creation";
    Settle();
    wq::CEleSchedule* holiday = Named(unit, u"Holiday");
    ASSERT_NE(holiday, nullptr);
    Open(*holiday, [&](CProPageContainerDialog&, CPageSchedule& page) {
        // Must be checked before the focus moves, since focusing a picker sets the flag.
        EXPECT_FALSE(page.IsModified());
        page.EndPicker().SetFocus();
        EXPECT_TRUE(page.IsModified()) << "giving a picker the focus counts as an edit";
        SYSTEMTIME shown{};
        // The stored 16:30 on 4 March has to come back as 00:30 on the 5th; a text shown without
        // conversion would give day 4 and hour 16.
        page.StartPicker().GetTime(&shown);
        EXPECT_EQ(shown.wDay, 5);
        EXPECT_EQ(shown.wHour, 0);
        EXPECT_EQ(shown.wMinute, 30);
        EXPECT_FALSE(page.Grid().IsWindowVisible()) << "a date range shows its dates alone";
    });
}

// The schedule is removed while its page is open. The page must turn itself back into a new one,
// keeping its contents, so that OK creates a template instead of changing one that is gone.
TEST_F(SchedulePageTest, AScheduleDeletedOnTheRecorderWhileShownIsSaidSoAndSavedAnew)
{
    wq::CVantorUnit& unit = LogOn();
    wq::CEleSchedule temp(&unit, wq::GUI_TYPE_NORMAL);
    // Filled in by hand and sent straight through the controller, without the page: one hour on
    // Thursday, day 4.
    temp.tag = u"wq:weekly_sched";
    temp.type = u"Weekly";
    temp.SetName(u"Temp");
    temp.weekly = {wq::CEleSchedule_Weekly{u"01:00:00", u"01:59:59", u"4"}};
    controller->UpdateVantorScheduleCreateTemplateItem(unit, &temp);
    // Waits for the client's list, not just the simulator, because the id and the schedule passed
    // to Open are taken from that list.
    ASSERT_TRUE(PumpUntil([&] { return Named(unit, u"Temp") != nullptr; }));
    // A copy made before the removal; it is needed inside the callback and again at the end, when
    // the schedule it came from has been deleted.
    const CString id = Named(unit, u"Temp")->id;
    EXPECT_EQ(IDOK, Open(*Named(unit, u"Temp"), [&](CProPageContainerDialog& dialog, CPageSchedule& page) {
                  EXPECT_FALSE(page.IsNewSchedule());
                  controller->UpdateVantorScheduleRemoveTemplateItem(unit, id.GetString());
                  // The deletion reaches the page through pumped events, and the message box is
                  // the sign that the page has dealt with it.
                  ASSERT_TRUE(PumpUntil([&] { return !boxes.texts.empty(); }));
                  EXPECT_EQ(boxes.texts[0], CString(u"The schedule was deleted on the recorder. Saving creates it again."));
                  EXPECT_TRUE(page.IsNewSchedule());
                  EXPECT_EQ(page.Grid().CountRanges(), 1) << "what the page shows stays";
                  dialog.SendMessage(WM_COMMAND, IDOK, 0);
              }));
    ASSERT_TRUE(PumpUntil([&] { return !TemplateNamed("Temp").empty(); }));
    EXPECT_NE(TemplateNamed("Temp").find("begin='01:00:00' end='01:59:59' day='4'"), std::string::npos);
    EXPECT_EQ(TemplateNamed("Temp").find("id='" + id.ToUtf8() + "'"), std::string::npos) << "created under a new id";
}

// One page is reused for the whole table. Validate is called directly and OK is not sent, so the
// dialog stays open between rows and a row that passes stores nothing.
TEST_F(SchedulePageTest, EachRefusalSaysWhy)
{
    wq::CVantorUnit& unit = LogOn();
    wq::CEleSchedule fresh(&unit, wq::GUI_TYPE_NORMAL);
    Open(fresh, [&](CProPageContainerDialog&, CPageSchedule& page) {
        struct Case {
            const char16_t* name;
            int kind;
            SYSTEMTIME start, end;
            const char16_t* message; //< null: passes
        };
        // Chosen around the pinned clock of 12:00: the current minute, an hour after it, the
        // minute just before it and an hour before it.
        const SYSTEMTIME noon = Local(2030, 6, 1, 12, 0);
        const SYSTEMTIME later = Local(2030, 6, 1, 13, 0);
        const SYSTEMTIME lastMinute = Local(2030, 6, 1, 11, 59);
        const SYSTEMTIME before = Local(2030, 6, 1, 11, 0);
        // The end must be strictly later than the start, so equal times are refused. Against the
        // clock just the end matters: 11:00 to 11:59 is over and refused, 11:00 to 12:00 passes
        // although it began in the past. The weekly row has valid dates, so its refusal comes from
        // the empty grid alone. It stands last because the drag after the loop needs the page in
        // weekly mode.
        const Case cases[] = {
            {u"", IDC_SCHEDULE_DATE, noon, later, u"Schedule Name is invalid!"},
            {u"Spare", IDC_SCHEDULE_DATE, noon, noon, u"Start Time > End Time"},
            {u"Spare", IDC_SCHEDULE_DATE, later, noon, u"Start Time > End Time"},
            {u"Spare", IDC_SCHEDULE_DATE, before, lastMinute, u"Schedule time must over local time!"},
            {u"Spare", IDC_SCHEDULE_DATE, before, noon, nullptr}, //< ends in the current minute
            {u"Spare", IDC_SCHEDULE_WEEKLY, noon, later, u"No any schedule!"},
        };
        for (const Case& c : cases) {
            page.SetDlgItemText(IDC_SCHEDULE_NAME, c.name);
            Click(page, c.kind);
            page.StartPicker().SetTime(&c.start);
            page.EndPicker().SetTime(&c.end);
            // Emptied for each row, so that the single box expected below belongs to this row and
            // not to an earlier one.
            boxes.texts.clear();
            EXPECT_EQ(page.Validate(), c.message == nullptr) << CString(c.name).ToUtf8();
            if (c.message != nullptr) {
                ASSERT_EQ(boxes.texts.size(), 1u) << CString(c.message).ToUtf8();
                EXPECT_EQ(boxes.texts[0], CString(c.message)) << boxes.texts[0].ToUtf8();
            } else {
                EXPECT_TRUE(boxes.texts.empty());
            }
        }
        // Painting an hour makes the weekly schedule storable.
        Drag(page.Grid(), Qt::LeftButton, Cell(1, 1), Cell(1, 1));
        EXPECT_TRUE(page.Validate());
    });
}

} // namespace
} // namespace pelion::settings::test
