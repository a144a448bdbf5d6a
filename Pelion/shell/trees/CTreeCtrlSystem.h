#pragma once

// The tree of the "system" side tab: per recorder its schedules, alarm rules, user accounts and
// account groups, and the maps. Add, Delete and Modify follow the signed-in user's rights on
// each recorder; the built-in account "1", the user's own account and the built-in groups "1"
// and "2" are never deleted, and a group that still has members is refused before anything is
// sent.
//
// Thread: the user-interface thread only.

#include "Pelion/shell/trees/CTreeCtrlView.h"

namespace wq {
class CEleAlarmRule;
}

class CTreeCtrlSystem : public CTreeCtrlView {
public:
    using CTreeCtrlView::CTreeCtrlView;

    void RegisterKernelMessages() override;
    wq::CEleWrapper* NodeOfUnit(const wq::CVantorUnit& unit) const override;
    void Populate() override;
    bool CanOpenSettings(wq::CElementBase* element) override;
    void OnElementSelected(wq::CElementBase* element) override;
    void OnElementDoubleClick(wq::CElementBase* element) override;
    void AddFromFolder(wq::CEleWrapper* node) override;
    void AddItem(HTREEITEM item) override;
    void DeleteItem(HTREEITEM item) override;
    /** An alarm rule opens the alarm-rule wizard; every other element the settings dialog. */
    void OpenSettings(wq::CElementBase* element) override;
    void UpdateCommandTexts() override;
    void UpdateAddState() override;
    void UpdateDeleteState() override;
    void UpdateModifyState() override;

    /** Whether the element may be deleted by the signed-in user (the Delete state's rule). */
    bool MayDelete(const wq::CElementBase* element) const;
    /** Whether the element may be modified (the Modify state's rule). */
    bool MayModify(const wq::CElementBase* element) const;

private:
    /** The element kind of the selection: the folder's group tag or the element's class. */
    CString KindOf(HTREEITEM item) const;
    bool IsOwnAccount(const wq::CElementBase* element) const;
    /** Asks "Delete <name> ?"; true on Yes. */
    bool ConfirmDelete(const CString& name);
    void DeleteAccountOrGroup(wq::CElementBase& element, bool isGroup);
    void AddOfKind(const CString& kind, GUID recorder);
    /** The wizard for a new rule (null) or for `rule`, when the program gave an opener. */
    void OpenAlarmRuleWizard(GUID recorder, const wq::CEleAlarmRule* rule);
};
