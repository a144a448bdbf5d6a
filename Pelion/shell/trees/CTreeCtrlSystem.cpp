/*
 * Builds the system tree and decides, from an element's class and the signed-in user's rights on
 * its recorder, which of Add, Delete and Modify a selection offers. The base class calls the
 * Update hooks when the selection changes and again on a timer, and those hooks store the command
 * flags and texts that the tool bar and the context menu show. A command then comes back through
 * AddItem, DeleteItem or OpenSettings, which pick a dialog, a wizard or a controller request by
 * the element's kind. The two openers are shared by the whole program and are set through the free
 * functions. Deleting changes nothing in the tree itself; kernel messages bring the new state in.
 */
#include "Pelion/shell/trees/CTreeCtrlSystem.h"

#include "Pelion/common/dialogs/CDlgDelUserConfirm.h"
#include "Pelion/common/dialogs/TarselControlsKernel.h"
#include "Pelion/shell/trees/AccountDialogOpener.h"
#include "Pelion/shell/trees/AlarmRuleWizardOpener.h"
#include "Pelion/shell/trees/TreeViewHost.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleTarsel.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"

using namespace wq;

namespace {

// HasRight passes these names to the authorization manager together with the recorder's address,
// so a right granted on one recorder says nothing about another.
constexpr WCHAR kConfigSchedule[] = u"CONFIG_SCHEDULE";
constexpr WCHAR kSystemConfigNvr[] = u"CONFIG_NVR";
constexpr WCHAR kConfigAlarmRule[] = u"CONFIG_ALARM_RULE";
constexpr WCHAR kConfigUserAccount[] = u"CONFIG_USER_ACCOUNT";

using wq::ele::Tr;

// The comparison ignores case, so a folder's group tag and a class name match even when their
// capitals differ.
bool IsKind(const CString& kind, const CString& className) { return kind.CompareNoCase(className) == 0; }

// Ids are compared as text and count per recorder, so each recorder has its own account "1".
bool IsBuiltInAccount(const CEleAccount& account) { return account.id == u"1"; }
bool IsBuiltInGroup(const CEleAccountGroup& group) { return group.id == u"1" || group.id == u"2"; }

/** The three command texts of each kind the system tree offers. */
struct KindTexts {
    // A function address instead of a text: no CString is built until UpdateCommandTexts compares
    // the kinds.
    CString (*className)();
    // The raw text with its lookup marks; Tr turns it into the shown text at each use, so the
    // table holds nothing translated.
    const char16_t* add;
    const char16_t* del;
    const char16_t* modify;
};
// A map hierarchy and a map carry the same three texts. A kind that is not listed here leaves the
// commands without text, so a new kind needs a row as well as branches in the rights checks.
const KindTexts kKindTexts[] = {
    {&CEleSchedule::ClassName, u"@#Add Schedule@@1-48-090219", u"@#Del Schedule@@1-48-090219", u"@#Modify Schedule@@1-48-090219"},
    {&CEleAlarmRule::ClassName, u"@#Add Alarm Rule@@1-48-090219", u"@#Del Alarm Rule@@1-48-090219", u"@#Modify Alarm Rule@@1-48-090219"},
    {&CEleAccount::ClassName, u"@#Add Account@@1-48-090219", u"@#Del Account@@1-48-090219", u"@#Modify Account@@1-48-090326"},
    {&CEleAccountGroup::ClassName, u"@#Add Group@@1-48-090326", u"@#Del Group@@1-48-090326", u"@#Modify Group@@1-48-090326"},
    {&CEleMapHierarchy::ClassName, u"@#Add Map@@1-48-090219", u"@#Del Map@@1-48-090219", u"@#Modify Map@@1-48-090219"},
    {&CEleMap::ClassName, u"@#Add Map@@1-48-090219", u"@#Del Map@@1-48-090219", u"@#Modify Map@@1-48-090219"},
};

// The opener is built on the first call, so a setter that runs during another file's static
// initialization still finds it ready.
pelion::shell::AccountDialogOpener& AccountOpener()
{
    static pelion::shell::AccountDialogOpener opener;
    return opener;
}

pelion::shell::AlarmRuleWizardOpener& WizardOpener()
{
    static pelion::shell::AlarmRuleWizardOpener opener;
    return opener;
}

} // namespace

namespace pelion::shell {
// Replaces the opener for the whole program. A wizard that is already open is not affected,
// because OpenAlarmRuleWizard calls its own copy.
void SetAlarmRuleWizardOpener(AlarmRuleWizardOpener opener) { WizardOpener() = std::move(opener); }
const AlarmRuleWizardOpener& GetAlarmRuleWizardOpener() { return WizardOpener(); }
void SetAccountDialogOpener(AccountDialogOpener opener) { AccountOpener() = std::move(opener); }
const AccountDialogOpener& GetAccountDialogOpener() { return AccountOpener(); }
} // namespace pelion::shell

// CatchUp in the base class rebuilds the tree from the node returned here; this choice is what
// gives the shared code the system branch of a recorder.
CEleWrapper* CTreeCtrlSystem::NodeOfUnit(const CVantorUnit& unit) const { return TarselBackground::SystemNode(unit); }

// The handlers for these four are in the base class's message map. Subscribe registers the window
// handle, so this must run after the window exists.
void CTreeCtrlSystem::RegisterKernelMessages()
{
    for (UINT message : {wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE, wm_BK_MSG_ELEMENT_UPDATE, wm_BK_MSG_ELE_WRAPPER_REMOVED,
                         wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED})
        Subscribe(message);
}

// Adds only the top item and the maps, and only with several recorders. The recorders' own nodes
// come in through CatchUp and the system update message.
void CTreeCtrlSystem::Populate()
{
    if (!Controller()->IsMultiNvr())
        return;
    Tree().AddRootItem();
    Tree().RebuildFromNode(Controller()->GetMapWrapper(), false);
}

// An account is the user's own only on the recorder where that id is signed in. Signed in as "5"
// on one recorder and "3" on another, account "5" is the own account on the first and an ordinary
// one on the second.
bool CTreeCtrlSystem::IsOwnAccount(const CElementBase* element) const
{
    const auto* account = dynamic_cast<const CEleAccount*>(element);
    const CVantorUnit* unit = CElementBase::GetVantorUnit(element);
    return account != nullptr && unit != nullptr &&
           account->id.str() == CAuthManager::GetInstance().GetCurrentAccountId(unit->m_address.GetString());
}

// An account needs the user-account right here, even the user's own; OnElementDoubleClick and
// MayModify are wider and let the own account through. Null fails each cast and gives false.
bool CTreeCtrlSystem::CanOpenSettings(CElementBase* element)
{
    if (auto* schedule = dynamic_cast<CEleSchedule*>(element))
        return schedule->CanUserModify() && HasRight(element, kConfigSchedule);
    if (dynamic_cast<CEleVantor*>(element) != nullptr)
        return HasRight(element, kSystemConfigNvr);
    if (dynamic_cast<CEleMapHierarchy*>(element) != nullptr || dynamic_cast<CEleMap*>(element) != nullptr)
        return true;
    if (dynamic_cast<CEleAlarmRule*>(element) != nullptr)
        return HasRight(element, kConfigAlarmRule);
    if (dynamic_cast<CEleAccount*>(element) != nullptr || dynamic_cast<CEleAccountGroup*>(element) != nullptr)
        return HasRight(element, kConfigUserAccount);
    return false;
}

void CTreeCtrlSystem::OnElementSelected(CElementBase* element)
{
    // The target can be another element than the selected one, such as the channel that owns an
    // input or output. The selected element then goes along as the second argument, so the host
    // knows what was really picked; otherwise that argument is null.
    CElementBase* target = GetSettingsTarget(element);
    if (Host() != nullptr)
        Host()->ShowSettings(target, target != element ? element : nullptr);
}

void CTreeCtrlSystem::OnElementDoubleClick(CElementBase* element)
{
    // Stays false for a class without a branch below, so a double click there opens nothing. Maps
    // and the top element need no right, since no recorder right is asked for them.
    bool open = false;
    if (auto* schedule = dynamic_cast<CEleSchedule*>(element))
        open = schedule->CanUserModify() && HasRight(element, kConfigSchedule);
    else if (dynamic_cast<CEleVantor*>(element) != nullptr)
        open = HasRight(element, kSystemConfigNvr);
    else if (dynamic_cast<CEleTarsel*>(element) != nullptr || dynamic_cast<CEleMap*>(element) != nullptr ||
             dynamic_cast<CEleMapHierarchy*>(element) != nullptr)
        open = true;
    else if (dynamic_cast<CEleAccount*>(element) != nullptr)
        open = HasRight(element, kConfigUserAccount) || IsOwnAccount(element);
    else if (dynamic_cast<CEleAccountGroup*>(element) != nullptr)
        open = HasRight(element, kConfigUserAccount);
    else if (dynamic_cast<CEleAlarmRule*>(element) != nullptr)
        open = HasRight(element, kConfigAlarmRule);
    if (open)
        OpenSettings(element);
}

// An item with an element answers with its class, a folder with its group tag, and an item with
// neither with an empty text. The casts are there only to reach the non-const Tree accessor.
CString CTreeCtrlSystem::KindOf(HTREEITEM item) const
{
    if (const CElementBase* element = const_cast<CTreeCtrlSystem*>(this)->Tree().GetElementOfItem(item))
        return element->GetClassNameW();
    const CEleWrapper* node = const_cast<CTreeCtrlSystem*>(this)->Tree().GetNodeOfItem(item);
    return node != nullptr ? node->GetGroupTag() : CString();
}

void CTreeCtrlSystem::UpdateCommandTexts()
{
    // The base class empties the three texts first. Without this, a selection of an unlisted kind
    // would keep the texts of the selection before it.
    CTreeCtrlView::UpdateCommandTexts();
    const CString kind = KindOf(Tree().GetSelectedItem());
    for (const KindTexts& texts : kKindTexts)
        if (IsKind(kind, texts.className())) {
            SetCommandTexts(Tr(texts.add), Tr(texts.del), Tr(texts.modify));
            return;
        }
}

// Sets the Add flag alone. The two other flags are read back and passed on unchanged, because
// SetCommandStates takes the three together; the Delete and Modify hooks work the same way.
void CTreeCtrlSystem::UpdateAddState()
{
    HTREEITEM item = Tree().GetSelectedItem();
    bool enabled = false;
    if (CElementBase* element = Tree().GetElementOfItem(item)) {
        // Add on an element means another one of the same kind, so the right is asked on the
        // selected element's recorder.
        if (dynamic_cast<CEleSchedule*>(element) != nullptr)
            enabled = HasRight(element, kConfigSchedule);
        else if (dynamic_cast<CEleMapHierarchy*>(element) != nullptr || dynamic_cast<CEleMap*>(element) != nullptr)
            enabled = true;
        else if (dynamic_cast<CEleAlarmRule*>(element) != nullptr)
            enabled = HasRight(element, kConfigAlarmRule);
        else if (dynamic_cast<CEleAccount*>(element) != nullptr || dynamic_cast<CEleAccountGroup*>(element) != nullptr)
            enabled = HasRight(element, kConfigUserAccount);
    } else if (const CEleWrapper* node = Tree().GetNodeOfItem(item); node != nullptr && node->HasVantorGuid()) {
        // A folder has no element to ask a right for, so the recorder's own element is used. If
        // the unit or its element is not known, Add stays disabled.
        const CVantorUnit* unit = Controller()->GetVantorUnit(node->GetVantorGuid());
        const CElementBase* recorder = unit != nullptr ? TarselBackground::RecorderOf(*unit) : nullptr;
        const CString kind = node->GetGroupTag();
        if (recorder != nullptr) {
            if (IsKind(kind, CEleSchedule::ClassName()))
                enabled = HasRight(recorder, kConfigSchedule);
            else if (IsKind(kind, CEleAlarmRule::ClassName()))
                enabled = HasRight(recorder, kConfigAlarmRule);
            else if (IsKind(kind, CEleAccount::ClassName()) || IsKind(kind, CEleAccountGroup::ClassName()))
                enabled = HasRight(recorder, kConfigUserAccount);
        }
    }
    SetCommandStates(enabled, IsDeleteEnabled(), IsModifyEnabled());
}

// Used for the Delete flag and again by DeleteItem just before the question is asked, so both
// follow one rule. Null gives false, which covers a selected folder. A map hierarchy is not listed
// and so cannot be deleted, although MayModify accepts it.
bool CTreeCtrlSystem::MayDelete(const CElementBase* element) const
{
    if (const auto* schedule = dynamic_cast<const CEleSchedule*>(element))
        return schedule->CanUserModify() && HasRight(element, kConfigSchedule);
    if (dynamic_cast<const CEleMap*>(element) != nullptr)
        return true;
    if (dynamic_cast<const CEleAlarmRule*>(element) != nullptr)
        return HasRight(element, kConfigAlarmRule);
    // The right alone is not enough: account "1" and the account signed in on that recorder are
    // refused even to a user who holds it.
    if (const auto* account = dynamic_cast<const CEleAccount*>(element))
        return HasRight(element, kConfigUserAccount) && !IsBuiltInAccount(*account) && !IsOwnAccount(element);
    if (const auto* group = dynamic_cast<const CEleAccountGroup*>(element))
        return HasRight(element, kConfigUserAccount) && !IsBuiltInGroup(*group);
    return false;
}

// Differs from MayDelete in two ways: a map hierarchy may be modified, and users may modify their
// own account without the user-account right.
bool CTreeCtrlSystem::MayModify(const CElementBase* element) const
{
    if (const auto* schedule = dynamic_cast<const CEleSchedule*>(element))
        return schedule->CanUserModify() && HasRight(element, kConfigSchedule);
    if (dynamic_cast<const CEleMap*>(element) != nullptr || dynamic_cast<const CEleMapHierarchy*>(element) != nullptr)
        return true;
    if (dynamic_cast<const CEleAlarmRule*>(element) != nullptr)
        return HasRight(element, kConfigAlarmRule);
    if (dynamic_cast<const CEleAccount*>(element) != nullptr)
        return HasRight(element, kConfigUserAccount) || IsOwnAccount(element);
    if (dynamic_cast<const CEleAccountGroup*>(element) != nullptr)
        return HasRight(element, kConfigUserAccount);
    return false;
}

void CTreeCtrlSystem::UpdateDeleteState()
{
    SetCommandStates(IsAddEnabled(), MayDelete(SelectedElement()), IsModifyEnabled());
}

void CTreeCtrlSystem::UpdateModifyState()
{
    SetCommandStates(IsAddEnabled(), IsDeleteEnabled(), MayModify(SelectedElement()));
}

// ---- adding ------------------------------------------------------------------------------------

void CTreeCtrlSystem::AddFromFolder(CEleWrapper* node)
{
    // A folder that belongs to no recorder has nowhere to add to.
    if (node == nullptr || !node->HasVantorGuid())
        return;
    const CVantorUnit* unit = Controller()->GetVantorUnit(node->GetVantorGuid());
    const CElementBase* recorder = unit != nullptr ? TarselBackground::RecorderOf(*unit) : nullptr;
    const CString kind = node->GetGroupTag();
    // Only account and group folders add from here; other folders are ignored. The right is
    // checked at this point because AddOfKind does not ask for one.
    if (recorder != nullptr && (IsKind(kind, CEleAccount::ClassName()) || IsKind(kind, CEleAccountGroup::ClassName())) &&
        HasRight(recorder, kConfigUserAccount))
        AddOfKind(kind, node->GetVantorGuid());
}

void CTreeCtrlSystem::AddItem(HTREEITEM item)
{
    const CEleWrapper* node = Tree().GetNodeOfItem(item);
    if (node == nullptr)
        return;
    // The node's recorder is the starting value and serves for a folder. When the item has an
    // element with a unit, that unit's GUID takes its place.
    GUID recorder = node->GetVantorGuid();
    if (const CElementBase* element = Tree().GetElementOfItem(item); element != nullptr && element->GetVantorUnit() != nullptr)
        recorder = element->GetVantorUnit()->m_vantorGuid;
    AddOfKind(KindOf(item), recorder);
}

void CTreeCtrlSystem::AddOfKind(const CString& kind, GUID recorder)
{
    // The GUID is resolved to a unit here, so a recorder that has gone since the selection ends
    // the command quietly.
    CVantorUnit* unit = Controller()->GetVantorUnit(recorder);
    if (unit == nullptr || Host() == nullptr)
        return;
    // The dialogs send their own requests; the new element is only their starting point.
    if (IsKind(kind, CEleSchedule::ClassName())) {
        // The schedule lives on the stack and ends with this block, so nothing may keep its
        // address once the call returns. The same holds for the account and the group below.
        CEleSchedule schedule(unit, GUI_TYPE_NORMAL);
        Host()->OpenSettingsDialog(&schedule, nullptr);
    } else if (IsKind(kind, CEleAlarmRule::ClassName())) {
        OpenAlarmRuleWizard(recorder, nullptr);
    } else if (IsKind(kind, CEleAccount::ClassName())) {
        CEleAccount account(unit);
        // The opener runs a modal loop in which the tree may be rebuilt: it takes a copy.
        if (const pelion::shell::AccountDialogOpener opener = AccountOpener())
            opener(account, 1, this, Controller());
        else
            Host()->OpenSettingsDialog(&account, nullptr);
    } else if (IsKind(kind, CEleAccountGroup::ClassName())) {
        // Without a container or without group "1" no dialog opens at all.
        const CElementContainer* container = CElementContainer::Of(unit);
        const CEleAccountGroup* administrators = container != nullptr ? container->FindGroupById(u"1") : nullptr;
        if (administrators == nullptr)
            return; // a new group starts from the administrators' channel rights
        CEleAccountGroup group(unit);
        group.InitData();
        // The copy comes after InitData, so that nothing InitData sets can replace the copied
        // rights.
        group.CopyAllChannelPermissionFromAdmin(administrators);
        if (const pelion::shell::AccountDialogOpener opener = AccountOpener())
            opener(group, 1, this, Controller());
        else
            Host()->OpenSettingsDialog(&group, nullptr);
    }
}

void CTreeCtrlSystem::OpenSettings(CElementBase* element)
{
    // Three ways out: an account or group goes to the account dialog opener, a rule to the wizard,
    // and the rest, null included, to the base class, which ignores null.
    const auto* rule = dynamic_cast<const CEleAlarmRule*>(element);
    const CVantorUnit* unit = rule != nullptr ? rule->GetVantorUnit() : nullptr;
    const bool account = element != nullptr && (IsKind(element->GetClassNameW(), CEleAccount::ClassName()) ||
                                                IsKind(element->GetClassNameW(), CEleAccountGroup::ClassName()));
    if (account) {
        // The second argument is 2 for an existing element, while the adding paths pass 1. The
        // return prevents a second dialog; without an opener the account falls through to the
        // host's settings dialog.
        if (const pelion::shell::AccountDialogOpener opener = AccountOpener()) {
            opener(*element, 2, this, Controller());
            return;
        }
    }
    // A rule without a unit opens nothing, since the wizard is addressed by the recorder's GUID.
    if (rule == nullptr)
        CTreeCtrlView::OpenSettings(element);
    else if (unit != nullptr)
        OpenAlarmRuleWizard(unit->m_vantorGuid, rule);
}

// Without an opener nothing happens, for rules have no fallback dialog as accounts and groups
// have.
void CTreeCtrlSystem::OpenAlarmRuleWizard(GUID recorder, const CEleAlarmRule* rule)
{
    // The opener runs a modal loop in which the tree may be rebuilt: it takes a copy.
    if (const pelion::shell::AlarmRuleWizardOpener opener = WizardOpener())
        opener(recorder, rule, this, Controller());
}

// ---- deleting ----------------------------------------------------------------------------------

bool CTreeCtrlSystem::ConfirmDelete(const CString& name)
{
    CString text;
    // The name is an argument and not part of the format, so a name such as "Lab 50%" is shown as
    // it is. A translation must keep exactly one %s.
    text.Format(Tr(u"@#Delete %s ?@@2-48-090219").GetString(), name.GetString());
    return _MessageBox::Show(this, text, CAppTitle::GetTitle(), MB_YESNO) == IDYES;
}

void CTreeCtrlSystem::DeleteItem(HTREEITEM item)
{
    // The element decides the request, and the tree item is left alone: it goes when the kernel
    // reports the change.
    CElementBase* element = Tree().GetElementOfItem(item);
    if (element == nullptr) {
        // An item with a node but no element is a folder and is passed over in silence; one with
        // neither gets the error message.
        if (Tree().GetNodeOfItem(item) == nullptr)
            _MessageBox::Show(this, Tr(u"@#Error OnDel()!@@2-48-090219"));
        return; // a folder
    }
    // The command may arrive from a bar or a menu built a moment earlier: the rule is checked again.
    if (!MayDelete(element))
        return;
    CVantorUnit* unit = element->GetVantorUnit();
    if (auto* schedule = dynamic_cast<CEleSchedule*>(element)) {
        // The request is addressed to the recorder, so a schedule without a unit is skipped before
        // the user is asked.
        if (unit != nullptr && ConfirmDelete(schedule->GetName()))
            Controller()->UpdateVantorScheduleRemoveTemplateItem(*unit, schedule->id);
    } else if (auto* map = dynamic_cast<CEleMap*>(element)) {
        if (_MessageBox::Show(this, Tr(u"@#Delete Map ?@@2-48-090219"), CAppTitle::GetTitle(), MB_YESNO) == IDYES)
            Controller()->DeleteMap(map);
    } else if (auto* rule = dynamic_cast<CEleAlarmRule*>(element)) {
        if (ConfirmDelete(rule->GetName()))
            Controller()->UpdateVantorAlarmRemoveRule(rule);
    } else if (dynamic_cast<CEleAccount*>(element) != nullptr) {
        // Accounts and groups ask their own question, because alarm rules may refer to them.
        DeleteAccountOrGroup(*element, false);
    } else if (dynamic_cast<CEleAccountGroup*>(element) != nullptr) {
        DeleteAccountOrGroup(*element, true);
    }
}

void CTreeCtrlSystem::DeleteAccountOrGroup(CElementBase& element, bool isGroup)
{
    // The container holds both the group members and the alarm rules that must be looked at;
    // without it neither check can be made, so nothing is deleted.
    const CElementContainer* container = CElementContainer::Of(element.GetVantorUnit());
    if (container == nullptr)
        return;
    // One of the two pointers is null, and isGroup tells which one may be used. The caller must
    // pass the flag that fits the element's class.
    auto* account = dynamic_cast<CEleAccount*>(&element);
    auto* group = dynamic_cast<CEleAccountGroup*>(&element);
    if (isGroup) {
        // This test comes before the rules are collected: a group with two members ends here with
        // the warning and no question.
        std::vector<CString> members;
        if (container->FindMembersByGroupId(group->id, members) > 0) {
            _MessageBox::Show(this, Tr(u"@#At least one user in group. It cannot be deleted.@@2-48-100311"),
                              MB_ICONEXCLAMATION);
            return;
        }
    }
    // The rules that mail the account or group are listed first; confirming takes it out of them.
    std::vector<std::shared_ptr<CEleAlarmRule>> rules;
    // The container mixes element kinds, so the cast picks out the rules. A rule counts when it
    // names the group or the account, whichever is being deleted.
    for (const auto& candidate : *container) {
        const auto* rule = dynamic_cast<const CEleAlarmRule*>(candidate.get());
        if (rule != nullptr && (isGroup ? rule->IsContainedGroup(group->id) : rule->IsContainedUser(account->id))) {
            // The dialog gets clones, so work on them leaves the container's rules as they are.
            // The released pointer goes straight into a shared_ptr, which owns it from then on.
            std::unique_ptr<CElementBase> clone = rule->Clone();
            rules.emplace_back(static_cast<CEleAlarmRule*>(clone.release()));
        }
    }
    bool confirmed = false;
    // With no rule affected the plain question is enough; one affected rule already brings up the
    // dialog with the list.
    if (rules.empty()) {
        confirmed = ConfirmDelete(element.GetName());
    } else {
        // Declared before the dialog that refers to it, so it is destroyed after the dialog.
        pelion::TarselControlsKernel kernel(*Controller());
        CDlgDelUserConfirm dialog(kernel, this);
        // The list is empty after the move and is not read again.
        dialog.m_rules = std::move(rules);
        dialog.m_mode = isGroup ? CDlgDelUserConfirm::kGroupMode : CDlgDelUserConfirm::kAccountMode;
        // Both pointers are handed over; the one that does not fit m_mode is null.
        dialog.m_account = account;
        dialog.m_group = group;
        confirmed = dialog.DoModal() == IDOK;
    }
    if (!confirmed)
        return;
    // Reached only after Yes or OK, so cancelling leaves the account or group in place.
    if (isGroup)
        Controller()->UpdateVantorAccountGroupRemoveGroup(group);
    else
        Controller()->UpdateVantorAccountRemoveUser(account);
}
