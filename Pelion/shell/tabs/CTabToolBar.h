#pragma once

// The button bar under a tab page or an element tree: a search group (Reset, Search, and
// optionally Next and Stop) and a tree group (Add, Delete, Modify, Refresh). Each button posts
// its registered message to the window its group serves; nothing is posted while a group has
// no such window.
//
// Thread: the user-interface thread only.

#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Wnd.h"

#include <map>
#include <memory>

class CButtonST;

class CTabToolBar : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT kReset = 1015;
    static constexpr UINT kSearch = 1019;
    static constexpr UINT kNext = 1044;
    static constexpr UINT kStop = 2159;
    static constexpr UINT kAdd = 1088;
    static constexpr UINT kRefresh = 1089;
    static constexpr UINT kDelete = 1090;
    static constexpr UINT kModify = 1091;
    static constexpr COLORREF kBackground = 0x654F39;

    CTabToolBar();
    ~CTabToolBar() override;

    void CreateSearchButtons(CWnd* receiver, BOOL withNextAndStop);
    void CreateTreeButtons(CWnd* receiver);
    /** Enables the tree group's buttons; Refresh goes off at the first call for good. */
    void SetTreeButtonStates(BOOL add, BOOL remove, BOOL modify);

    CButtonST* GetButton(UINT id) const;
    CButtonST* GetSearchButton() const { return GetButton(kSearch); }
    CButtonST* GetNextButton() const { return GetButton(kNext); }
    CButtonST* GetStopButton() const { return GetButton(kStop); }
    CButtonST* GetResetButton() const { return GetButton(kReset); }
    /** What clicking the button does: posts its message and clears its check. */
    void Click(UINT id);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg BOOL OnEraseBkgnd(CDC* dc);

private:
    struct ButtonSpec;
    void MakeButton(const ButtonSpec& spec, const CString& folder);

    std::map<UINT, std::unique_ptr<CButtonST>> m_buttons;
    CWnd* m_searchReceiver = nullptr;
    CWnd* m_treeReceiver = nullptr;
};
