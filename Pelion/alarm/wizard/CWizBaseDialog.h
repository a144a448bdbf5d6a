#pragma once

// A wizard: a dialog that shows an ordered list of step pages one at a time inside a frame and
// moves between them with Back, Next, Finish and Cancel. The pages exist from the start (hidden
// until shown), so any page may read another page's controls. The derived wizard owns the page
// objects; the wizard window destroys their windows when it goes.
// User-interface thread only.

#include "Pelion/alarm/wizard/CWizBasePage.h"

#include <vector>

class CWizBaseDialog : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    CWizBaseDialog(UINT templateId, CWnd* parent);

    /** Appends the page, which shows the template `templateId`; before the dialog starts. */
    void AddPage(CWizBasePage* page, UINT templateId);
    /** The control in whose rectangle each page shows. */
    void SetPlaceholder(int controlId) { m_placeholder = controlId; }

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CWizBasePage* GetPageAt(int index) const;
    CWizBasePage* GetActivePage() const;
    CWizBasePage* GetLastPage() const { return m_pages.empty() ? nullptr : m_pages.back(); }
    CWizBasePage* FindPageByTemplate(UINT templateId) const;

    void EnableFinish(bool enable);
    void EnableNext(bool enable);
    /** Shows `page` after the shown one agreed to go; false when it did not or `page` could not
     *  be made. */
    bool SetActivePage(CWizBasePage* page);
    /** The shown page's OnKillActive, then hides it; false (and still shown) when it refused. */
    bool DeactivateActivePage();

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    afx_msg void OnWizardBack();
    afx_msg void OnWizardNext();
    afx_msg void OnWizardFinish();
    afx_msg void OnWizardCancel();
    afx_msg void OnDestroy();

private:
    bool CreatePage(CWizBasePage* page);
    int IndexOf(const CWizBasePage* page) const;
    void EnableButton(int id, bool enable);

    std::vector<CWizBasePage*> m_pages;
    int m_placeholder = 0;
};
