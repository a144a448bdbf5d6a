#pragma once

// The scrollable surface of the page container dialog: a form view that holds the tab control,
// so that pages larger than the dialog can be scrolled into sight.

#include "platform/mfc/FormView.h"

class CScrollFrom : public CFormView {
    DECLARE_MESSAGE_MAP()

public:
    CScrollFrom();
    /** Makes the form a visible child of `parent` in `rect`. */
    virtual BOOL CreateInParent(RECT* rect, CWnd* parent);

protected:
    /** Clicking the form does not try to activate a frame's view. */
    afx_msg LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
};
