#pragma once

// A page of a property sheet: a dialog template shown as a child of the sheet in its tab area.
// The sheet makes the page's window when the page is first shown; OnSetActive / OnKillActive
// (which exchanges and validates the data: FALSE keeps the page) mark the switches; OnApply runs
// for every made page when the user presses OK or Apply.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/MfcApi.h"

class CPropertySheet;

class WQ_MFC_API CPropertyPage : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    explicit CPropertyPage(const WCHAR* templateName, UINT captionId = 0);

    /** The page becomes the sheet's active one; FALSE refuses. The base exchanges the data into
     *  the controls the first time. */
    virtual BOOL OnSetActive();
    /** The page stops being active; FALSE keeps it (the base validates with UpdateData). */
    virtual BOOL OnKillActive();
    /** OK or Apply: the base calls OnOK and clears the modified state. */
    virtual BOOL OnApply();
    virtual void OnReset();
    /** Cancel may close the sheet; TRUE by default. */
    virtual BOOL OnQueryCancel();
    void OnOK() override;
    void OnCancel() override;
    /** A page in a sheet leaves the keys to the sheet: its dialog manager walks the page's
     *  controls with the tabs and buttons, and Ctrl+Tab turns the pages. */
    BOOL PreTranslateMessage(MSG* msg) override;
    virtual LRESULT OnWizardBack() { return 0; }
    virtual LRESULT OnWizardNext() { return 0; }
    virtual BOOL OnWizardFinish() { return TRUE; }

    /** Marks the page changed: the sheet's Apply button is enabled while a page is. */
    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return m_modified; }
    /** After a change that cannot be undone: Cancel becomes Close. */
    void CancelToClose();

    /** The tab's text: the caption resource, else the template's caption. */
    CString GetTabText() const;
    CPropertySheet* GetSheet() const { return m_sheet; }
    /** The page's template in the current resource module; null when it has none. */
    const wq::mfc::DialogTemplate* PageTemplate() const { return FindTemplate(m_nIDHelp, m_lpszTemplateName); }

    /** Makes the page's window as a child of the sheet (the sheet calls it). */
    BOOL CreatePage(CPropertySheet* sheet);

private:
    friend class CPropertySheet;
    CPropertySheet* m_sheet = nullptr;
    UINT m_captionId = 0;
    BOOL m_modified = FALSE;
    bool m_firstActive = true;
};
