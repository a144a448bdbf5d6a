#pragma once

// Creates or edits a user group of a recorder: its name and description, its members (moved
// between the group and the recorder's other accounts) and its rights, shown as boxes in four
// lists behind a tab control (camera rights per channel; alarm, configuration and other rights
// of the recorder). The administrator group keeps every right and both built-in groups their
// names; a channel's camera rights stay consistent (no export without playback, nothing without
// live view). OK checks the name and description, stores everything into the dialog's copy and
// sends the create or modify requests.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/dialogs/GroupDialogModel.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"

#include <array>
#include <memory>
#include <vector>

class CSortItemInfo;
class CSortListCtrl;
class CXListCtrl;

namespace wq {
class CEleAccountGroup;
class TarselBackground;
} // namespace wq

class CDlgAccountGroup : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    /** `mode` 1 adds, 2 modifies; the group is cloned (the caller keeps its own). */
    CDlgAccountGroup(wq::CEleAccountGroup* group, int mode, CWnd* parent = nullptr,
                     wq::TarselBackground* controller = nullptr);
    ~CDlgAccountGroup() override;

    INT_PTR DoModal() override;
    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;

    const pelion::settings::group::RightsTables& Tables() const { return m_tables; }
    const pelion::settings::group::MemberLists& Members() const { return m_members; }
    const wq::CEleAccountGroup& Group() const { return *m_group; }
    CXListCtrl& RightsList(int table) const { return *m_lists[size_t(table)]; }
    int CurrentTab() const { return m_currentTab; }

    // What the lists' clicks do (the lists call them; tests too).
    void OnRightsBoxClicked(int table, int row, int column);
    void OnRightsRowClicked(int table, int row);
    void OnRightsHeaderClicked(int table, int column);

protected:
    afx_msg void OnTabChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnMoveIn();
    afx_msg void OnMoveOut();
    afx_msg void OnMembersDoubleClick();
    afx_msg void OnAccountsDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnBoxClicked(WPARAM row, LPARAM column);
    afx_msg LRESULT OnRowClickedMessage(WPARAM row, LPARAM list);
    afx_msg LRESULT OnHeaderClickedMessage(WPARAM column, LPARAM list);

private:
    CString Text(int id) const;
    void FillRightsList(int table);
    void ShowRights(int table);
    void FillMembers();
    int TableOfList(HWND list) const;

    std::unique_ptr<wq::CEleAccountGroup> m_group;
    bool m_adding;
    wq::TarselBackground* m_controller;
    pelion::settings::group::RightsTables m_tables;
    pelion::settings::group::MemberLists m_members;
    std::array<std::unique_ptr<CXListCtrl>, 4> m_lists;
    std::unique_ptr<CSortListCtrl> m_accounts;
    std::vector<std::unique_ptr<CSortItemInfo>> m_records;
    CListBox m_memberList;
    CTabCtrl m_tabs;
    int m_currentTab = 0;
};
