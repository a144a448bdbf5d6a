// The system tree opens the alarm-rule wizard through the opener the program registers: Add on
// the alarm-rule folder starts a new rule, Modify on a stored rule edits a copy of it; both run
// inside the skin scope and never fall back to the settings dialog.

#include "Pelion/alarm/wizard/CAlarmRuleCreatorBasic.h"
#include "Pelion/alarm/wizard/CCreateAlarmRuleWizard.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/tests/WizardWalk.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "Pelion/shell/tabs/CTabToolBar.h"
#include "Pelion/shell/trees/AlarmRuleWizardOpener.h"
#include "Pelion/shell/trees/CTreeCtrlSystem.h"
#include "Pelion/shell/trees/TreeViewHost.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleWrapper.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace pelion::alarm::wizard;
using pelion::settings::test::PumpUntil;

class SettingsDialogHost : public TreeViewHost {
public:
    void ShowSettings(wq::CElementBase*, wq::CElementBase*) override {}
    void ShowInformation(const wq::CEleInfo&) override {}
    void OpenSettingsDialog(wq::CElementBase*, wq::CElementBase*) override { ++opened; }
    void PlayLive(wq::CEleChannel&) override {}
    void ExportClip(const std::u16string&, GUID) override {}
    void AddMap() override {}

    int opened = 0;
};

/** What the watcher saw of the wizard that the tree opened. */
struct Seen {
    bool open = false;
    bool skinned = false;
    CString name;
    CString id;
};

class SystemTreeWizardTest : public pelion::settings::test::KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        pelion::shell::SetAlarmRuleWizardOpener(&CCreateAlarmRuleWizard::Run);
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 900), nullptr, 0));
    }
    void TearDown() override
    {
        pelion::shell::SetAlarmRuleWizardOpener(nullptr);
        view.reset();
        host.DestroyWindow();
        KernelFixture::TearDown();
    }
    void Open()
    {
        wq::CVantorUnit& unit = LogOn();
        wq::CAuthManager::GetInstance().AddUserAuth(u"127.0.0.1", u"CONFIG_ALARM_RULE", 1);
        view = std::make_unique<CTreeCtrlSystem>(controller.get(), &dialogs);
        view->CreateInTab(&host);
        view->MoveWindow(0, 0, 400, 900);
        view->ShowWindow(SW_SHOW);
        view->RegisterKernelMessages();
        view->Tree().RebuildFromNode(wq::TarselBackground::SystemNode(unit), false);
    }
    /** The first item for which `match` holds. */
    HTREEITEM Find(const std::function<bool(HTREEITEM)>& match)
    {
        CTipTreeCtrl& tree = view->Tree();
        for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextItem(item))
            if (match(item))
                return item;
        return nullptr;
    }
    void Select(HTREEITEM item)
    {
        ASSERT_NE(item, nullptr);
        view->Tree().SelectItem(item);
        view->OnSelectItem(item);
    }
    /**
     * Clicks the bar's command and, once the wizard it opens is the active window, records it and
     * hands it to `act`, which must end its modal run. Returns when the command's handling ends.
     */
    Seen Run(UINT command, const std::function<void(CCreateAlarmRuleWizard&)>& act)
    {
        Seen seen;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* wizard = dynamic_cast<CCreateAlarmRuleWizard*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            if (wizard == nullptr || seen.open)
                return;
            seen.open = true;
            seen.skinned = pelion::SkinAutoApplyScope::Depth() > 0;
            wizard->BasicPage().GetDlgItemText(res::IDC_RULE_NAME, seen.name);
            seen.id = wizard->Rule().id;
            act(*wizard);
        });
        watcher.start(10);
        view->ToolBar()->Click(command);
        PumpUntil([&] { return seen.open; });
        watcher.stop();
        return seen;
    }

    CWnd host;
    SettingsDialogHost dialogs;
    std::unique_ptr<CTreeCtrlSystem> view;
};

TEST_F(SystemTreeWizardTest, AddOnTheRuleFolderStartsANewRuleAndModifyEditsTheStoredOne)
{
    Open();
    Select(Find([&](HTREEITEM item) {
        const wq::CEleWrapper* node = view->Tree().GetNodeOfItem(item);
        return view->Tree().GetElementOfItem(item) == nullptr && node != nullptr &&
               node->GetGroupTag().CompareNoCase(wq::CEleAlarmRule::ClassName()) == 0;
    }));
    ASSERT_TRUE(view->IsAddEnabled());

    const Seen added = Run(CTabToolBar::kAdd, [](CCreateAlarmRuleWizard& wizard) {
        wizard.BasicPage().SetDlgItemText(res::IDC_RULE_NAME, u"Night watch");
        EXPECT_TRUE(test::FinishWithAUserKey(wizard));
    });
    ASSERT_TRUE(added.open) << "Add opens the wizard";
    EXPECT_TRUE(added.skinned);
    EXPECT_TRUE(added.id.IsEmpty()) << "a new rule";
    EXPECT_TRUE(added.name.IsEmpty());

    // The stored rule comes back into the tree; Modify opens the wizard on a copy of it.
    HTREEITEM stored = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        stored = Find([&](HTREEITEM item) { return view->Tree().GetItemText(item) == u"Night watch"; });
        return stored != nullptr;
    }));
    Select(stored);
    const auto* rule = dynamic_cast<const wq::CEleAlarmRule*>(view->Tree().GetElementOfItem(stored));
    ASSERT_NE(rule, nullptr);
    ASSERT_TRUE(view->IsModifyEnabled());
    const Seen modified = Run(CTabToolBar::kModify, [](CCreateAlarmRuleWizard& wizard) {
        wizard.BasicPage().SetDlgItemText(res::IDC_RULE_NAME, u"Changed, then cancelled");
        wizard.SendMessage(WM_COMMAND, MAKEWPARAM(res::ID_WIZCANCEL, BN_CLICKED), 0);
    });
    ASSERT_TRUE(modified.open) << "Modify opens the wizard";
    EXPECT_TRUE(modified.skinned);
    EXPECT_EQ(modified.name, u"Night watch");
    EXPECT_EQ(modified.id, rule->id);
    EXPECT_EQ(rule->name, u"Night watch") << "the tree's element is left alone";
    EXPECT_EQ(dialogs.opened, 0) << "a rule never opens the settings dialog";
}

} // namespace
