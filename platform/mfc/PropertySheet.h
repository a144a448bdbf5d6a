#pragma once

// A property sheet: pages on tabs above OK, Cancel and Apply (or Back, Next/Finish and Cancel in
// wizard mode). Modal with DoModal, modeless with Create. The sheet is a dialog whose template it
// builds from the size of its largest page; pages are made when first shown and keep their
// windows until the sheet goes.

#include "platform/mfc/Controls2.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/PropertyPage.h"

#include <vector>

constexpr UINT AFX_IDC_TAB_CONTROL = 0x3020;
constexpr UINT ID_APPLY_NOW = 0x3021;
constexpr UINT ID_WIZBACK = 0x3023;
constexpr UINT ID_WIZNEXT = 0x3024;
constexpr UINT ID_WIZFINISH = 0x3025;

constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;
constexpr DWORD PSH_WIZARD = 0x00000020;

constexpr int PSBTN_BACK = 0;
constexpr int PSBTN_NEXT = 1;
constexpr int PSBTN_FINISH = 2;
constexpr int PSBTN_OK = 3;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;

constexpr DWORD PSWIZB_BACK = 0x00000001;
constexpr DWORD PSWIZB_NEXT = 0x00000002;
constexpr DWORD PSWIZB_FINISH = 0x00000004;
constexpr DWORD PSWIZB_DISABLEDFINISH = 0x00000008;

struct PROPSHEETHEADERW {
    DWORD dwFlags = 0;
    UINT nStartPage = 0;
};

class WQ_MFC_API CPropertySheet : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(const WCHAR* caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    /** FALSE when the active page refuses to go or the new one to come. */
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    CTabCtrl* GetTabControl() { return m_tab.m_hWnd ? &m_tab : nullptr; }
    void SetTitle(const WCHAR* title);

    INT_PTR DoModal() override;
    /** Modeless. */
    BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0);
    BOOL PressButton(int button);
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    void SetWizardButtons(DWORD flags);
    void SetFinishText(const WCHAR* text);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;
    void OnCancel() override;
    /** Ctrl+Tab and Ctrl+Shift+Tab (and Ctrl+PageDown/PageUp) turn the pages. */
    BOOL PreTranslateMessage(MSG* msg) override;

    /** A page's modified state changed (SetModified). */
    void PageChanged();

    PROPSHEETHEADERW m_psh;

private:
    /** Applies every made page; FALSE when one refuses (it becomes the active page). */
    bool Apply();
    void BuildTemplate();
    CRect PageArea() const;

    CString m_caption;
    CString m_finishText;
    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
    CTabCtrl m_tab;
    wq::mfc::DialogTemplate m_template;
};
