#pragma once

// A window and a dialog that take the user-interface font of the GUI profile.

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/MessageMap.h"

class TARSELCOMMONGUI_API CWqdWnd : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    CWqdWnd() = default;
    void OnDestroy();

protected:
    /** Gives this window and its descendants the profile's font; derived windows call it once
     *  they exist. */
    BOOL ApplyFont();

    CFont m_font;
};

class TARSELCOMMONGUI_API CWqdDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    CWqdDialog() = default;
    CWqdDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
    CWqdDialog(const WCHAR* templateName, CWnd* parent) : CDialog(templateName, parent) {}
    BOOL OnInitDialog() override;
    void OnDestroy();

protected:
    CFont m_font;
};
