#pragma once

// The resizable dialog: a dialog whose anchored controls (CXTResize) follow its size. The
// client size at the end of OnInitDialog's base part is the one the controls' places belong to.

#include "platform/mfc/Dialog.h"
#include "platform/toolkit/ToolkitApi.h"
#include "platform/toolkit/controls/CXTResize.h"

class WQ_TOOLKIT_API CXTResizeDialog : public CDialog, public CXTResize {
    DECLARE_MESSAGE_MAP()

public:
    CXTResizeDialog();
    explicit CXTResizeDialog(UINT templateId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy);
};
