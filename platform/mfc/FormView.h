#pragma once

// A view made of a dialog template's controls, with the dialog's keys (Tab order, default and
// cancel buttons, groups) and its data exchange; it scrolls when the window is smaller than the
// template.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/ScrollView.h"

class WQ_MFC_API CFormView : public CScrollView {
    DECLARE_MESSAGE_MAP()

public:
    explicit CFormView(UINT templateId);
    explicit CFormView(const WCHAR* templateName);

    /** FALSE when the current resource module has no such template. */
    BOOL Create(const WCHAR* className, const WCHAR* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
        void* context = nullptr) override;

    virtual void DoDataExchange(CDataExchange*) {}
    BOOL UpdateData(BOOL save = TRUE);
    /** The base exchanges the data into the controls. */
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    /** The view's activation, then the dialog manager. */
    BOOL PreTranslateMessage(MSG* msg) override;

    UINT m_nIDHelp = 0;
    const WCHAR* m_lpszTemplateName = nullptr;
};
