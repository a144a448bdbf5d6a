#pragma once

// A hidden window of every element tree view that opens the channel information dialog, with
// the text it holds, when it receives wm_POPUP_DIALOG_SHOW_CHANNEL_INFO_DLG. The storage
// information message is accepted and does nothing.
//
// Thread: the user-interface thread only.

#include "platform/afx/CString.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Wnd.h"

class CDlgChannelInfo;

class CPopupDialogController : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT kControlId = 32784;

    void SetText(const CString& text) { m_text = text; }
    const CString& Text() const { return m_text; }

protected:
    /** Runs the dialog modally; tests look instead. */
    virtual void RunDialog(CDlgChannelInfo& dialog);

    afx_msg LRESULT OnShowChannelInfo(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowStorageInfo(WPARAM wParam, LPARAM lParam);

private:
    CString m_text;
};
