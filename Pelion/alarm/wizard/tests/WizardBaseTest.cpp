// The wizard framework: which buttons each move enables, and pages that refuse to be left.

#include "Pelion/alarm/wizard/CWizBaseDialog.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/tests/DialogTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;

class TestPage : public CWizBasePage {
public:
    explicit TestPage(UINT templateId) : CWizBasePage(templateId, nullptr) {}
    bool OnKillActive() override { return mayLeave; }
    bool OnQueryCancel() override { return mayCancel; }
    bool mayLeave = true;
    bool mayCancel = true;
};

class WizardBaseTest : public ::testing::Test {
protected:
    void Open(size_t pages)
    {
        for (size_t i = 0; i < pages; ++i) {
            m_pages.push_back(std::make_unique<TestPage>(kTemplates[i]));
            m_wizard.AddPage(m_pages.back().get(), kTemplates[i]);
        }
        m_wizard.SetPlaceholder(IDC_WIZARD_FRAME);
        WizardResources resources;
        ASSERT_TRUE(m_wizard.Create(IDD_ALARM_RULE_WIZARD, nullptr));
        m_wizard.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        for (auto& page : m_pages)
            page->mayLeave = true;
        if (m_wizard.GetSafeHwnd() != nullptr)
            m_wizard.DestroyWindow();
    }
    void Press(int id) { m_wizard.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    /** Back, Next, Finish: "B", "N", "F" when enabled, "-" when not. */
    std::string Buttons()
    {
        std::string state;
        for (const auto& [id, letter] : {std::pair{ID_WIZBACK, 'B'}, {ID_WIZNEXT, 'N'}, {ID_WIZFINISH, 'F'}})
            state += m_wizard.GetDlgItem(id)->IsWindowEnabled() ? letter : '-';
        return state;
    }
    int Shown() { return m_wizard.GetActivePage() != nullptr ? int(m_wizard.GetActivePage()->TemplateId()) : 0; }

    static constexpr UINT kTemplates[] = {IDD_RULE_BASIC, IDD_RULE_CONDITION, IDD_RULE_REACTION, IDD_RULE_SUMMARY};
    CWizBaseDialog m_wizard{IDD_ALARM_RULE_WIZARD, nullptr};
    std::vector<std::unique_ptr<TestPage>> m_pages;
};

TEST_F(WizardBaseTest, ASinglePageWizardCanOnlyBeFinished)
{
    Open(1);
    EXPECT_EQ(Buttons(), "--F");
    EXPECT_EQ(Shown(), IDD_RULE_BASIC);
    EXPECT_TRUE(m_pages[0]->IsCreated());
}

TEST_F(WizardBaseTest, NextAndBackMoveThroughThePagesAndSetTheButtons)
{
    Open(3);
    EXPECT_EQ(Buttons(), "-N-");
    // Every page exists from the start, hidden but the first.
    for (const auto& page : m_pages)
        EXPECT_TRUE(page->IsCreated());
    EXPECT_FALSE(m_pages[1]->IsWindowVisible());

    Press(ID_WIZNEXT);
    EXPECT_EQ(Shown(), IDD_RULE_CONDITION);
    EXPECT_EQ(Buttons(), "BN-");
    Press(ID_WIZNEXT);
    EXPECT_EQ(Shown(), IDD_RULE_REACTION);
    EXPECT_EQ(Buttons(), "B-F");
    // Next on the last page has no page to go to.
    Press(ID_WIZNEXT);
    EXPECT_EQ(Shown(), IDD_RULE_REACTION);

    // Back to a middle page leaves Finish as it was; back to the first disables it.
    Press(ID_WIZBACK);
    EXPECT_EQ(Shown(), IDD_RULE_CONDITION);
    EXPECT_EQ(Buttons(), "BNF");
    Press(ID_WIZBACK);
    EXPECT_EQ(Shown(), IDD_RULE_BASIC);
    EXPECT_EQ(Buttons(), "-N-");
    EXPECT_TRUE(m_pages[0]->IsWindowVisible());
    EXPECT_FALSE(m_pages[1]->IsWindowVisible());
}

TEST_F(WizardBaseTest, APageThatRefusesToGoKeepsItsPlaceAndBlocksFinish)
{
    Open(2);
    Press(ID_WIZNEXT);
    ASSERT_EQ(Shown(), IDD_RULE_CONDITION);
    m_pages[1]->mayLeave = false;
    Press(ID_WIZBACK);
    EXPECT_EQ(Shown(), IDD_RULE_CONDITION);
    Press(ID_WIZFINISH);
    EXPECT_NE(m_wizard.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(m_wizard.IsWindowVisible());

    // A page that refuses the cancel keeps the wizard open.
    m_pages[0]->mayCancel = false;
    Press(ID_WIZCANCEL);
    EXPECT_TRUE(m_wizard.IsWindowVisible());
}

} // namespace
