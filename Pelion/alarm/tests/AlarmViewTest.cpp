// The alarm view against the recorder simulator: a raised alarm fills the list and, once it has
// the focus, the pattern above plays the alarm's camera; the alarm search form lists the
// recorders the user may search, keeps Status and Completed Time apart, refuses what it cannot
// search and hands the query-waiting dialog its recorders.

#include "Pelion/alarm/list/CAlarmList.h"
#include "Pelion/alarm/list/CAlarmListPanel.h"
#include "Pelion/alarm/list/CAlarmListReportControl.h"
#include "Pelion/alarm/pattern/CAlarmPattern.h"
#include "Pelion/alarm/records/CAlarmRecord.h"
#include "Pelion/alarm/resources/Resource.h"
#include "Pelion/alarm/search/CAlarmAdvanceSearch.h"
#include "Pelion/alarm/view/CAlarmView.h"
#include "Pelion/event/dialogs/CDlgQueryWaiting.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "platform/toolkit/controls/CXTPSkinManager.h"
#include "platform/toolkit/report/CXTPReportPaintManager.h"
#include "platform/mfc/QtBridge.h"
#include "avaf/values.h"
#include "platform/mfc/FrameWnd.h"
#include "testing/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QWidget>

#include <ctime>
#include <functional>
#include <string>

namespace {

using namespace pelion::alarm::res;
using pelion::settings::test::PumpUntil;

class AlarmViewTest : public pelion::settings::test::KernelFixture {
protected:
    void TearDown() override
    {
        if (frame != nullptr)
            frame->DestroyWindow();
        KernelFixture::TearDown();
    }
    void MakeFrame()
    {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, u"Alarms", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 900)));
    }

    CFrameWnd* frame = nullptr;
};

TEST_F(AlarmViewTest, TheFocusedAlarmsCameraPlaysInThePatternAbove)
{
    MakeFrame();
    auto* view = new CAlarmView;
    view->SetKernel(controller.get());
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 900), frame, AFX_IDW_PANE_FIRST));
    frame->RecalcLayout();
    view->OnInitialUpdate();
    ASSERT_NE(nullptr, view->Pattern()->PatternWindow());

    LogOn();
    wq::sim::SimAlarm alarm;
    alarm.channel = "2:0";
    recorder->admin().raiseAlarm(alarm);
    ASSERT_TRUE(PumpUntil([&] { return view->List()->Panel(0).Rules().Count() == 1; }));

    // The first alarm takes the focus; after the pause the pattern asks for the alarm's details
    // and shows its camera live in one cell.
    const CPatternWnd& pattern = *view->Pattern()->PatternWindow();
    ASSERT_TRUE(PumpUntil([&] { return pattern.Display().viewers.size() == 1; }));
    EXPECT_EQ(u"STANDARD-1", pattern.Display().layout);
    const ViewerInfo& viewer = pattern.Display().viewers[0];
    EXPECT_TRUE(viewer.IsLive());
    EXPECT_EQ(u"127.0.0.1", viewer.Connection().address);
    EXPECT_EQ(wq::MakeChannel(2, 0), viewer.Connection().channel);

    // Acknowledged, the alarm leaves the list.
    const auto& row = *static_cast<const CAlarmRecord*>(view->List()->Panel(0).Report().GetRows()->GetAt(0)->GetRecord());
    controller->UpdateVantorAlarmAcknowledageAlarm(u"127.0.0.1", row.GetAlarmId(), row.GetVolumeId(), u"seen");
    ASSERT_TRUE(PumpUntil([&] { return view->List()->Panel(0).Rules().Count() == 0; }));
}

TEST_F(AlarmViewTest, ThePanesStayOutOfTheSkinAndTheListsKeepTheirOwnColours)
{
    MakeFrame();
    pelion::ApplySkinToWindow(frame); // as the main frame has the look
    auto* view = new CAlarmView;
    view->SetKernel(controller.get());
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 900), frame, AFX_IDW_PANE_FIRST));
    frame->RecalcLayout();
    view->OnInitialUpdate();

    // No window of the view has the look, and each page's list shows the colours its report was
    // made with: a look given and taken back would have left them the toolkit's defaults.
    int windows = 0;
    const std::function<void(CWnd*)> walk = [&](CWnd* window) {
        ++windows;
        EXPECT_FALSE(XTPSkinManager()->IsSkinned(window->GetSafeHwnd())) << windows;
        for (CWnd* child = window->GetWindow(GW_CHILD); child != nullptr; child = child->GetNextWindow(GW_HWNDNEXT))
            walk(child);
    };
    walk(view);
    EXPECT_GT(windows, 20);
    for (int page = 0; page < CAlarmList::kPageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        CAlarmListReportControl& report = view->List()->Panel(page).Report();
        auto* table = wq::mfc::WidgetOf(report)->findChild<QAbstractItemView*>();
        ASSERT_NE(nullptr, table);
        const COLORREF own = report.GetPaintManager()->m_clrHighlight;
        EXPECT_EQ(QColor(GetRValue(own), GetGValue(own), GetBValue(own)), table->palette().color(QPalette::Highlight));
    }

    // Alone, the list gives itself the look at its initial update.
    auto* alone = new CAlarmList;
    alone->SetKernel(controller.get());
    ASSERT_TRUE(alone->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, 2));
    alone->OnInitialUpdate();
    EXPECT_TRUE(XTPSkinManager()->IsSkinned(alone->GetSafeHwnd()));
    EXPECT_TRUE(XTPSkinManager()->IsSkinned(alone->Panel(0).Report().GetSafeHwnd()));
}

TEST_F(AlarmViewTest, TheSearchFormListsRecordersKeepsConditionsApartAndSearchesThem)
{
    MakeFrame();
    CButton searchButton;
    ASSERT_TRUE(searchButton.Create(u"Search", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), frame, 1));

    // No recorder: nothing can be chosen and nothing searched.
    {
        CAlarmAdvanceSearch form(frame, controller.get());
        ASSERT_TRUE(form.Create(frame));
        form.SetSearchButton(&searchButton);
        form.Reset();
        for (int id : {IDC_AS_RECORDER, IDC_AS_STATUS_CHECK, IDC_AS_TRIGGER_CHECK, IDC_AS_TRIGGER_START})
            EXPECT_FALSE(form.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_FALSE(searchButton.IsWindowEnabled());
        form.DestroyWindow();
    }

    LogOn();
    CAlarmAdvanceSearch form(frame, controller.get());
    std::vector<CString> targets;
    bool skinned = false;
    form.SetQueryRunner([&](CDlgQueryWaiting& dialog) {
        skinned = XTPSkinManager()->GetAutoApplyNewWindows() != FALSE;
        for (const QueryTarget& target : dialog.AlarmTargets())
            targets.push_back(target.address);
    });
    ASSERT_TRUE(form.Create(frame));
    form.SetSearchButton(&searchButton);
    form.RefreshRecorders();
    form.Reset();
    ASSERT_EQ(2, form.Addresses().GetSize());
    EXPECT_EQ(CString(u"127.0.0.1"), form.Addresses().GetAt(1));
    EXPECT_TRUE(searchButton.IsWindowEnabled()) << "the trigger time is ticked from the start";
    // Every picker takes the program's time values only (2001-09-09 to 2038-01-19).
    for (int id : {IDC_AS_TRIGGER_START, IDC_AS_TRIGGER_END, IDC_AS_COMPLETED_START, IDC_AS_COMPLETED_END}) {
        SYSTEMTIME low{}, high{};
        EXPECT_EQ(static_cast<CDateTimeCtrl*>(form.GetDlgItem(id))->GetRange(&low, &high), GDTR_MIN | GDTR_MAX) << id;
        EXPECT_EQ(low.wYear, 2001) << id;
        EXPECT_EQ(high.wYear, 2038) << id;
    }

    // Status unticks and disables Completed Time; unticked again, Completed Time comes back
    // unticked.
    form.CheckDlgButton(IDC_AS_COMPLETED_CHECK, BST_CHECKED);
    form.CheckDlgButton(IDC_AS_STATUS_CHECK, BST_CHECKED);
    form.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_AS_STATUS_CHECK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(form.GetDlgItem(IDC_AS_STATUS_CHECK)->GetSafeHwnd()));
    EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), form.IsDlgButtonChecked(IDC_AS_COMPLETED_CHECK));
    EXPECT_FALSE(form.GetDlgItem(IDC_AS_COMPLETED_CHECK)->IsWindowEnabled());
    EXPECT_TRUE(form.GetDlgItem(IDC_AS_STATUS)->IsWindowEnabled());
    form.CheckDlgButton(IDC_AS_STATUS_CHECK, BST_UNCHECKED);
    form.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_AS_STATUS_CHECK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(form.GetDlgItem(IDC_AS_STATUS_CHECK)->GetSafeHwnd()));
    EXPECT_TRUE(form.GetDlgItem(IDC_AS_COMPLETED_CHECK)->IsWindowEnabled());
    EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), form.IsDlgButtonChecked(IDC_AS_COMPLETED_CHECK));

    // Nothing ticked: refused with a message, nothing searched.
    form.CheckDlgButton(IDC_AS_TRIGGER_CHECK, BST_UNCHECKED);
    form.Search();
    EXPECT_EQ(1u, boxes.texts.size());
    EXPECT_TRUE(targets.empty());

    // The default search over every recorder the user may search.
    form.Reset();
    form.CheckDlgButton(IDC_AS_TRIGGER_CHECK, BST_CHECKED);
    form.Search();
    EXPECT_EQ(1u, boxes.texts.size());
    EXPECT_EQ((std::vector<CString>{u"127.0.0.1"}), targets);
    EXPECT_TRUE(skinned) << "the query-waiting dialog opens in the program's look";
    form.DestroyWindow();
}

TEST_F(AlarmViewTest, TheSearchSendsItsTimesInTheRecordersTimeWhateverTheZone)
{
    // Nine hours west of UTC: the operator's "now" reads nine hours earlier than the recorder's.
    struct Zone {
        struct Reset {
            ~Reset() { ::tzset(); }
        } reset; //< after env has put the old zone back
        wq::testing::ScopedEnv env{"TZ", "XST+9"};
        Zone() { ::tzset(); }
    } zone;
    MakeFrame();
    LogOn();
    wq::sim::SimAlarm today; // raised now, in the recorder's UTC time
    recorder->admin().raiseAlarm(today);
    wq::sim::SimAlarm old;
    old.begin = "2005-06-01 10:00:00";
    recorder->admin().raiseAlarm(old);

    CAlarmAdvanceSearch form(frame, controller.get());
    int found = -1;
    form.SetQueryRunner([&](CDlgQueryWaiting& dialog) {
        pelion::test::RunModal(dialog, [&] {
            const auto answered = [&] {
                for (const QueryTarget& target : dialog.AlarmTargets())
                    if (!target.responded)
                        return false;
                return !dialog.AlarmTargets().empty();
            };
            if (PumpUntil(answered))
                found = dialog.Total();
        });
    });
    ASSERT_TRUE(form.Create(frame));
    form.RefreshRecorders();
    form.Reset(); // the trigger time from today's local midnight to now
    form.Search();
    EXPECT_EQ(found, 1) << "today's alarm, and not the one of 2005";
    form.DestroyWindow();
}

} // namespace
