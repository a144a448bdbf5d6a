// The side tabs: the tabs and bars each flag set gives, and which view each working mode shows.

#include "Nimbra/button/CButtonST.h"
#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/common/tests/DialogTestSupport.h"
#include "Pelion/shell/tabs/CSearchToolBar.h"
#include "Pelion/shell/tabs/CTabContainer.h"
#include "Pelion/shell/tabs/CTabToolBar.h"
#include "Pelion/shell/tabs/CTreeTabs.h"
#include "Pelion/shell/trees/CTreeCtrlView.h"

#include <gtest/gtest.h>

namespace pelion::shell::test {
namespace {

std::vector<CString> Captions(CTreeTabs& view)
{
    std::vector<CString> captions;
    for (int i = 0; i < view.Tabs().GetItemCount(); ++i)
        captions.push_back(view.Tabs().GetItem(i)->GetCaption());
    return captions;
}

class TabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 800), nullptr, 0));
        container = std::make_unique<CTabContainer>(nullptr, nullptr);
        ASSERT_TRUE(container->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 800), &host, 0));
    }
    void TearDown() override
    {
        container->DestroyWindow();
        container.reset();
        host.DestroyWindow();
    }
    CWnd host;
    std::unique_ptr<CTabContainer> container;
};

TEST_F(TabsTest, EachFlagSetGivesItsTreesTabsAndBars)
{
    CTreeTabs& configuration = container->ConfigurationTrees();
    EXPECT_EQ(Captions(configuration), (std::vector<CString>{u"Device", u"Storage", u"System"}));
    ASSERT_NE(configuration.Device(), nullptr);
    EXPECT_EQ(configuration.Camera(), nullptr);
    EXPECT_EQ(configuration.Tabs().GetItem(0)->GetHandle(), configuration.Device()->GetSafeHwnd());

    CTreeTabs& watching = container->WatchingTrees();
    EXPECT_EQ(Captions(watching), (std::vector<CString>{u"Device", u"Map"})) << "the camera tree is captioned Device";
    ASSERT_NE(watching.Camera(), nullptr);
    EXPECT_EQ(watching.Tabs().GetItem(1)->GetHandle(), watching.Map()->GetSafeHwnd());
    EXPECT_EQ(watching.Device(), nullptr);

    // The watching trees show their search bar only; the configuration trees both bars.
    EXPECT_EQ(watching.Camera()->ToolBar()->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_NE(watching.Camera()->SearchBar()->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_NE(configuration.System()->ToolBar()->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_NE(configuration.System()->SearchBar()->GetStyle() & WS_VISIBLE, 0u);
}

TEST_F(TabsTest, EachModeShowsItsViewAndOtherModesChangeNothing)
{
    CTreeTabs& configuration = container->ConfigurationTrees();
    CTreeTabs& watching = container->WatchingTrees();
    container->SwitchMode(2);
    EXPECT_TRUE(configuration.IsWindowVisible());
    EXPECT_FALSE(watching.IsWindowVisible());
    container->SwitchMode(9);
    EXPECT_TRUE(configuration.IsWindowVisible()) << "an unknown mode leaves the shown view";
    container->SwitchMode(1);
    EXPECT_FALSE(configuration.IsWindowVisible());
    EXPECT_TRUE(watching.IsWindowVisible());
    container->SwitchMode(3);
    EXPECT_FALSE(configuration.IsWindowVisible());
    EXPECT_FALSE(watching.IsWindowVisible());
}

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
    EXPECT_EQ(reset.left - search.left, 56) << "Search at 29 to 84, Reset at 85 to 140";
    loose.Click(CTabToolBar::kSearch); // posts nothing without a receiver
    loose.DestroyWindow();
}

} // namespace
} // namespace pelion::shell::test
