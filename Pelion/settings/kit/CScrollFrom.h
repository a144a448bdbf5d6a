#pragma once

// The scrollable surface of the page container dialog and the camera settings dialog: a form view
// that holds the tab control (and the channel tree), so that pages larger than the dialog can be
// scrolled into sight. What its children tell it goes on to the dialog, as if they were its own.

#include "platform/mfc/FormView.h"

class CScrollFrom : public CFormView {
    DECLARE_MESSAGE_MAP()

public:
    CScrollFrom();
    /** Makes the form a visible child of `parent` in `rect`. */
    virtual BOOL CreateInParent(RECT* rect, CWnd* parent);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    /** The keys are the dialog's around it: the form runs no dialog manager of its own, so that
     *  the dialog sees Tab leave its last stop (and hands it to the shown page). */
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    /** Clicking the form does not try to activate a frame's view. */
    afx_msg LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
};
