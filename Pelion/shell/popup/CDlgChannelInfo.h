#pragma once

// A small dialog that shows one text about a channel.
//
// Thread: the user-interface thread only.

#include "platform/afx/CString.h"
#include "platform/mfc/Dialog.h"

class CDlgChannelInfo : public CDialog {
public:
    static constexpr UINT IDD = 512;
    static constexpr int IDC_TEXT = 2100;

    explicit CDlgChannelInfo(CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    CString m_text; //< shown in the static control
};
