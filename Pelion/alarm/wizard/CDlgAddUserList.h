#pragma once

// Picks the receivers of an alarm mail among the recorder's groups and accounts: a double click
// on a row adds its name to the group or account box, or takes it out again. OK refuses group
// names that name no group of the recorder. Receiver texts are names separated by ";".
// User-interface thread only.

#include "Pelion/common/controls/CSortListCtrl.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/ImageList.h"

#include <memory>
#include <vector>

class CSortItemInfo;

namespace wq {
class CVantorUnit;
class TarselBackground;
} // namespace wq

class CDlgAddUserList : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    /** The kind texts of the rows' records. */
    static constexpr const WCHAR* kGroupKind = u"1";
    static constexpr const WCHAR* kAccountKind = u"2";

    /** The controller is the program's unless a test gives its own. */
    CDlgAddUserList(wq::CVantorUnit* unit, CString groups, CString users, CWnd* parent = nullptr,
                    wq::TarselBackground* controller = nullptr);
    ~CDlgAddUserList() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    const CString& GetGroupText() const { return m_groups; }
    const CString& GetUserText() const { return m_users; }
    CSortListCtrl& List() { return m_list; }
    /** What a double click on the row does: its name in or out of its box. */
    void ToggleRow(int row);

    /** `name` taken out of the ";"-separated `text` with one separator beside it, or appended
     *  when it is not there. */
    static CString Toggled(CString text, const CString& name);
    /** Every occurrence of `name` taken out of `text`, with one separator beside each. */
    static CString Without(CString text, const CString& name);
    /** The names of a receiver text, in order (empty ones left out). */
    static std::vector<CString> Names(const CString& text);

protected:
    afx_msg void OnDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnBoxChange();
    afx_msg void OnSearchChange();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnUserRemove(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnGroupRemove(WPARAM, LPARAM lParam);

private:
    void AddRow(const CString& name, const CString& second, const WCHAR* kind, int image);
    void RemoveName(int box, const CString& name, const WCHAR* kind);
    void FreeRecords();

    wq::CVantorUnit* m_unit;
    wq::TarselBackground* m_controller;
    CString m_groups, m_users;
    CSortListCtrl m_list;
    CImageList m_images;
    std::vector<std::unique_ptr<CSortItemInfo>> m_records;
    bool m_registered = false;
};
