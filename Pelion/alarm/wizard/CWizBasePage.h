#pragma once

// One step of a wizard (CWizBaseDialog): a child dialog made from its own template, shown in the
// wizard's page frame while it is the active step. Steps override the hooks below; the defaults
// let every move happen.

#include "TarselCommon/controls/CWqdWnd.h"

class CWizBaseDialog;

class CWizBasePage : public CWqdDialog {
public:
    CWizBasePage(UINT templateId, CWnd* parent);

    /** Once, right after the page window was made; false aborts the wizard's start. */
    virtual bool OnCreatePage() { return true; }
    /** Before another page is shown, before Finish, and on every page when the wizard goes;
     *  false keeps the page. */
    virtual bool OnKillActive() { return true; }
    /** After the page became visible. */
    virtual void OnSetActive() {}
    /** When the user cancels; false keeps the wizard open. */
    virtual bool OnQueryCancel() { return true; }
    /** By Back: 0 the previous page, -1 stay, otherwise the template id of the page to show. */
    virtual int OnWizardBack() { return 0; }
    /** By Next: 0 the next page, -1 stay, otherwise the template id of the page to show. */
    virtual int OnWizardNext() { return 0; }
    /** Whether the owner may enable Next. */
    virtual bool IsPageComplete() { return true; }
    /** By Next with true (the page explains a refusal); by the owner with false (silent). */
    virtual bool ValidatePage(bool showMessages) { return true; }
    /** By the base Finish on every made page; false keeps the wizard open. */
    virtual bool OnWizardFinish() { return true; }

    UINT TemplateId() const { return m_templateId; }
    CWizBaseDialog* Wizard() const { return m_wizard; }
    bool IsCreated() const { return m_created; }
    bool IsActive() const { return m_active; }

private:
    friend class CWizBaseDialog;
    CWizBaseDialog* m_wizard = nullptr;
    bool m_created = false;
    bool m_active = false;
    UINT m_templateId = 0;
};
