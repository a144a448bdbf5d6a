#pragma once

// The in-place editor of the extended list control. Enter and the loss of the focus tell the
// owner list to commit (WM_XEDIT_KILL_FOCUS), Escape to cancel (WM_XEDIT_VK_ESCAPE), and only the
// first of them gets through: the list deletes the editor while it handles that message, so the
// editor touches none of its members after the send returns. It holds the mouse from its creation
// until the first button release (the release of the click that opened it, so that the list
// does not see it) or its end. User-interface thread only.

#include "platform/mfc/Controls.h"

class CXListCtrl;

class CXEdit : public CEdit {
    DECLARE_MESSAGE_MAP()

public:
    CXEdit(CXListCtrl* owner, const WCHAR* text);

    BOOL PreTranslateMessage(MSG* msg) override;
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnDestroy();

private:
    /** Sends `message` to the owner once in the editor's life, while the owner is a window. */
    void Notify(UINT message);

    CWnd* m_owner;
    CString m_initialText;
    BOOL m_notified = FALSE;
};
