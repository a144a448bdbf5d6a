// The side tabs: the tabs and bars each flag set gives, and which view each working mode shows.

#include "Nimbra/button/CButtonST.h"
#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/common/tests/DialogTestSupport.h"
#include "Pelion/shell/tabs/CAlarmTabPanel.h"
#include "Pelion/shell/tabs/CAlarmTabs.h"
#include "Pelion/shell/tabs/CEventLogTabs.h"
#include "Pelion/shell/tabs/CMyTabControl.h"
#include "Pelion/shell/tabs/CSearchToolBar.h"
#include "Pelion/shell/tabs/CTabContainer.h"
#include "Pelion/shell/tabs/CTabToolBar.h"
#include "Pelion/shell/tabs/CTreeTabs.h"
#include "Pelion/shell/trees/CTreeCtrlView.h"
#include "platform/mfc/QtBridge.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace pelion::shell::test {
namespace {

// Copies each caption in strip order, so one comparison checks the number of tabs, their order and
// their texts together.
std::vector<CString> Captions(CXTPTabControl& strip)
{
    std::vector<CString> captions;
    for (int i = 0; i < strip.GetItemCount(); ++i)
        captions.push_back(strip.GetItem(i)->GetCaption());
    return captions;
}
std::vector<CString> Captions(CTreeTabs& view) { return Captions(view.Tabs()); }

/** A search form that counts the Reset clicks its bar posts to it. */
class CountingForm : public CWnd {
public:
    // Counts on the way through and then hands the message to CWnd, so the form still behaves as
    // an ordinary window. The count rises when a posted Reset is delivered, which is why the tests
    // pump messages before they read it.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // A registered message has no fixed number. Asking for the same name again gives the same
        // number, so the form recognises the bar's message without sharing a constant with it.
        if (message == ::RegisterWindowMessageW(u"wm_PELION_MSG_ALARM_BUTTON_RESET"))
            ++resets;
        return CWnd::OnWndMsg(message, wParam, lParam, result);
    }
    int resets = 0;
};

// Gives each test a fresh container in a visible popup host. The host has to be visible because
// IsWindowVisible, which the mode tests rely on, also depends on a window's parents.
class TabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 800), nullptr, 0));
        container = std::make_unique<CTabContainer>(nullptr, nullptr);
        ASSERT_TRUE(container->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 800), &host, 0));
    }
    // The container's window is a child of the host, so it goes first, then its object, and the
    // host's window last.
    void TearDown() override
    {
        container->DestroyWindow();
        container.reset();
        host.DestroyWindow();
    }
    CWnd host;
    std::unique_ptr<CTabContainer> container;
};

// The container is built once with two tree views, and the test compares what each of them holds.
// A tree that a view does not have is a null pointer, so Device() and Camera() tell the two kinds
// apart even though both first tabs are captioned Device.
TEST_F(TabsTest, EachFlagSetGivesItsTreesTabsAndBars)
{
    CTreeTabs& configuration = container->ConfigurationTrees();
    EXPECT_EQ(Captions(configuration), (std::vector<CString>{u"Device", u"Storage", u"System"}));
    ASSERT_NE(configuration.Device(), nullptr);
    EXPECT_EQ(configuration.Camera(), nullptr);
    // The tab holds the tree's own window and not a wrapper around it, so the handles must be
    // equal.
    EXPECT_EQ(configuration.Tabs().GetItem(0)->GetHandle(), configuration.Device()->GetSafeHwnd());

    CTreeTabs& watching = container->WatchingTrees();
    EXPECT_EQ(Captions(watching), (std::vector<CString>{u"Device", u"Map"})) << "the camera tree is captioned Device";
    ASSERT_NE(watching.Camera(), nullptr);
    EXPECT_EQ(watching.Tabs().GetItem(1)->GetHandle(), watching.Map()->GetSafeHwnd());
    EXPECT_EQ(watching.Device(), nullptr);

    // The watching trees show their search bar only; the configuration trees both bars.
    EXPECT_EQ(watching.Camera()->ToolBar()->GetStyle() & WS_VISIBLE, 0u);
    // GetStyle reads the bar's own WS_VISIBLE bit, so the answer does not depend on whether the
    // view around the bar is showing at that moment.
    EXPECT_NE(watching.Camera()->SearchBar()->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_NE(configuration.System()->ToolBar()->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_NE(configuration.System()->SearchBar()->GetStyle() & WS_VISIBLE, 0u);
}

// Goes through the modes in the order 2, 9, 1, 3, 4 on one container, so each step also checks
// that the view shown before it is hidden again.
TEST_F(TabsTest, EachModeShowsItsViewAndOtherModesChangeNothing)
{
    CTreeTabs& configuration = container->ConfigurationTrees();
    CTreeTabs& watching = container->WatchingTrees();
    container->SwitchMode(2);
    EXPECT_TRUE(configuration.IsWindowVisible());
    EXPECT_FALSE(watching.IsWindowVisible());
    // 9 stands for a mode that has no view. The configuration trees shown by mode 2 must still be
    // there, and the container must not end up blank.
    container->SwitchMode(9);
    EXPECT_TRUE(configuration.IsWindowVisible()) << "an unknown mode leaves the shown view";
    container->SwitchMode(1);
    EXPECT_FALSE(configuration.IsWindowVisible());
    EXPECT_TRUE(watching.IsWindowVisible());
    container->SwitchMode(3);
    EXPECT_FALSE(configuration.IsWindowVisible());
    EXPECT_FALSE(watching.IsWindowVisible());
    EXPECT_TRUE(container->AlarmTabs().IsWindowVisible());
    container->SwitchMode(4);
    EXPECT_FALSE(container->AlarmTabs().IsWindowVisible());
    EXPECT_TRUE(container->EventLogTabs().IsWindowVisible());
    CString name;
    container->EventLogTabs().GetWindowText(name);
    EXPECT_EQ(name, CString(u"CEventLogTabs"));
}

// No form maker is set here, so the panels have no content window, while their captions and bars
// exist from the start. Code that uses a panel has to accept a null Content().
TEST_F(TabsTest, TheSearchTabsCarryTheirCaptionsAndBarsBeforeTheFormsExist)
{
    EXPECT_EQ(Captions(container->AlarmTabs().Tabs()),
              (std::vector<CString>{u"Search Condition", u"Missing Object Search Condition",
                                    u"Foreign Object Search Condition"}));
    EXPECT_EQ(Captions(container->EventLogTabs().Tabs()), (std::vector<CString>{u"Search Condition"}));
    // Without forms each page is its bar: the object searches with Next and Stop.
    CAlarmTabPanel& alarm = container->AlarmTabs().Panel(0);
    EXPECT_EQ(alarm.Content(), nullptr);
    EXPECT_NE(alarm.Bar().GetSearchButton(), nullptr);
    EXPECT_EQ(alarm.Bar().GetNextButton(), nullptr);
    EXPECT_NE(container->AlarmTabs().Panel(1).Bar().GetStopButton(), nullptr);
    EXPECT_NE(container->EventLogTabs().Panel().Bar().GetResetButton(), nullptr);
    container->SwitchMode(3); // resets with no receiver: nothing is posted, nothing breaks
}

// The checker is set by hand to play a running search. The test then clicks another tab three
// times: refused, accepted, and with the search over.
TEST_F(TabsTest, ARunningObjectSearchAsksBeforeTheAlarmTabChanges)
{
    container->SwitchMode(3);
    CMyTabControl& strip = container->AlarmTabs().Tabs();
    // The object search tab is selected while the checker is still inactive, so this step asks
    // nothing.
    strip.SetCurSel(1);
    strip.Checker()->active = true;
    strip.Checker()->question = u"This will stop searching";
    // Sends a real mouse click to the middle of the tab through the Qt widget behind the strip, so
    // the tab change takes the same way as the operator's click.
    const auto click = [&](int index) {
        const CPoint c = strip.GetItem(index)->GetRect().CenterPoint();
        QTest::mouseClick(wq::mfc::WidgetOf(strip.m_hWnd), Qt::LeftButton, Qt::NoModifier, QPoint(c.x, c.y));
    };
    {
        // Answers message boxes with No and keeps their texts. The block ends its life before the
        // next recorder, which answers Yes, is made.
        pelion::test::RecordingBoxes boxes(IDNO);
        click(0);
        EXPECT_EQ(strip.GetCurSel(), 1) << "No keeps the running search's tab";
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], CString(u"This will stop searching"));
    }
    {
        pelion::test::RecordingBoxes boxes(IDYES);
        click(0);
        EXPECT_EQ(strip.GetCurSel(), 0);
    }
    strip.Checker()->active = false;
    // Would answer No again, so if a question were asked, the strip would stay on tab 0 and the
    // check for tab 2 would fail.
    pelion::test::RecordingBoxes boxes(IDNO);
    click(2);
    EXPECT_EQ(strip.GetCurSel(), 2) << "no search runs: no question";
    EXPECT_TRUE(boxes.texts.empty());
}

// Follows the forms from the first showing of their view to a second one. They are made in the
// order they are needed, which fixes the indexes used below: forms[0] is the alarm search,
// forms[1] the foreign object search (tab 2), forms[2] the missing object search (tab 1) and
// forms[3] the event log search.
TEST(SearchTabsTest, TheProgramsFormsFillThePagesAndShowingTheViewResetsEachOnce)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 800), nullptr, 0));
    std::vector<pelion::shell::SearchForm> made;
    std::vector<CountingForm*> forms;
    int refreshed = 0;
    pelion::shell::SetSearchFormMaker([&](pelion::shell::SearchForm kind, CAlarmTabPanel& panel,
                                          const std::shared_ptr<CConfirmChecker>& checker) {
        made.push_back(kind);
        // The three alarm searches get a checker, which can hold back a tab change; the event log
        // search gets none.
        EXPECT_EQ(checker != nullptr, kind != pelion::shell::SearchForm::kEventLog);
        auto* form = new CountingForm;
        form->CreateEx(0, nullptr, u"form", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &panel, 0);
        // Makes the form the receiver of the bar's clicks. Without this the Reset messages would
        // have nowhere to go and the counts would stay at 0.
        panel.Bar().CreateSearchButtons(form, FALSE);
        forms.push_back(form);
        return pelion::shell::SearchFormWindow{form, [&] { ++refreshed; }};
    });
    {
        CTabContainer sides(nullptr, nullptr);
        ASSERT_TRUE(sides.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 800), &host, 0));
        using pelion::shell::SearchForm;
        // The forms (and their viewers) come with their mode, not with the trees at every sign-in.
        EXPECT_TRUE(made.empty());
        sides.SwitchMode(2);
        // The condition is never true, so this pumps messages for the whole waiting time. That
        // gives posted work a chance to run before the test states that nothing was made.
        wq::win::PumpMessagesUntil([] { return false; }, 50); // what creating the views posted
        EXPECT_TRUE(made.empty());
        refreshed = 0;
        sides.SwitchMode(3);
        wq::win::PumpMessagesUntil([] { return false; }, 50);
        // The shown page's form; the object searches' when their pages are first picked.
        EXPECT_EQ(made, (std::vector<SearchForm>{SearchForm::kAlarm}));
        ASSERT_EQ(forms.size(), 1u);
        EXPECT_EQ(refreshed, 1);
        EXPECT_EQ(forms[0]->resets, 1);
        CMyTabControl& strip = sides.AlarmTabs().Tabs();
        // Tab 2 comes before tab 1 on purpose: a form must follow the page that is picked and not
        // the order of the tabs.
        for (int tab : {2, 1}) {
            SCOPED_TRACE("tab " + std::to_string(tab));
            refreshed = 0;
            strip.SetCurSel(tab);
            wq::win::PumpMessagesUntil([] { return false; }, 50);
            ASSERT_EQ(sides.AlarmTabs().Panel(tab).Content(), forms.back());
            EXPECT_EQ(made.back(), tab == 1 ? SearchForm::kMissingObject : SearchForm::kForeignObject);
            EXPECT_EQ(refreshed, 1) << "made, the form is refreshed and reset once, as the view's showing does";
            EXPECT_EQ(forms.back()->resets, 1);
            EXPECT_TRUE(forms.back()->IsWindowVisible());
        }
        // Going back to pages that already have their forms makes nothing and resets nothing: made
        // stays at 3, and the two object forms keep one reset each, 2 in all.
        strip.SetCurSel(2);
        strip.SetCurSel(0);
        wq::win::PumpMessagesUntil([] { return false; }, 50);
        EXPECT_EQ(made.size(), 3u) << "each form is made once";
        EXPECT_EQ(forms[1]->resets + forms[2]->resets, 2);
        CRect form;
        forms[1]->GetWindowRect(&form);
        CRect page;
        sides.AlarmTabs().Panel(0).GetClientRect(&page);
        EXPECT_EQ(form.Height(), page.Height() - CAlarmTabPanel::kBarHeight) << "the form fills the page above the bar";
        sides.SwitchMode(4);
        wq::win::PumpMessagesUntil([] { return false; }, 50);
        // The maker refers to this test's local variables, so it is taken back before they go out
        // of scope. All four forms exist by now, and the steps below need no new one.
        pelion::shell::SetSearchFormMaker(nullptr);
        ASSERT_EQ(forms.size(), 4u);
        EXPECT_EQ(made.back(), SearchForm::kEventLog);
        EXPECT_EQ(forms[3]->resets, 1);
        // Shown again: each view resets its forms once more, and only its own.
        for (CountingForm* f : forms)
            f->resets = 0;
        refreshed = 0;
        sides.SwitchMode(3);
        wq::win::PumpMessagesUntil([] { return false; }, 50);
        // The alarm view refreshes all three of its forms when it is shown, also those on pages
        // that are not in front. A fourth refresh would mean that the event log's form was touched
        // too.
        EXPECT_EQ(refreshed, 3);
        EXPECT_EQ(forms[0]->resets, 1);
        EXPECT_EQ(forms[1]->resets, 1);
        EXPECT_EQ(forms[2]->resets, 1);
        EXPECT_EQ(forms[3]->resets, 0) << "the event log's form is not the alarm view's";
        sides.SwitchMode(4);
        wq::win::PumpMessagesUntil([] { return false; }, 50);
        EXPECT_EQ(forms[3]->resets, 1);
        // The container's window goes before its object leaves the block and before the host that
        // is its parent.
        sides.DestroyWindow();
    }
    host.DestroyWindow();
}

// The button starts enabled and must be off after the first SetTreeButtonStates, whatever that
// call's arguments are. Add and Delete, in contrast, follow the first two arguments.
TEST_F(TabsTest, TheTreeBarsRefreshButtonGoesOffForGoodAtTheFirstUpdate)
{
    CTabToolBar* bar = container->ConfigurationTrees().System()->ToolBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetButton(CTabToolBar::kRefresh), nullptr);
    EXPECT_TRUE(bar->GetButton(CTabToolBar::kRefresh)->IsWindowEnabled());
    bar->SetTreeButtonStates(TRUE, FALSE, TRUE);
    EXPECT_TRUE(bar->GetButton(CTabToolBar::kAdd)->IsWindowEnabled());
    EXPECT_FALSE(bar->GetButton(CTabToolBar::kDelete)->IsWindowEnabled());
    EXPECT_FALSE(bar->GetButton(CTabToolBar::kRefresh)->IsWindowEnabled());
    // Every argument is TRUE this time, which shows that no later update brings Refresh back.
    bar->SetTreeButtonStates(TRUE, TRUE, TRUE);
    EXPECT_FALSE(bar->GetButton(CTabToolBar::kRefresh)->IsWindowEnabled());

    // A bar without a tree receiver (the search group's bars) changes nothing.
    CTabToolBar loose;
    ASSERT_TRUE(loose.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 300, 35), &host, 0));
    loose.CreateSearchButtons(nullptr, TRUE);
    CRect search;
    loose.GetSearchButton()->GetWindowRect(&search);
    CRect reset;
    loose.GetResetButton()->GetWindowRect(&reset);
    // GetWindowRect answers in screen coordinates, so the test compares the distance, 85 - 29 =
    // 56, which does not depend on where the host window stands.
    EXPECT_EQ(reset.left - search.left, 56) << "Search at 29 to 84, Reset at 85 to 140";
    loose.Click(CTabToolBar::kSearch); // posts nothing without a receiver
    loose.DestroyWindow();
}

} // namespace
} // namespace pelion::shell::test
