#pragma once

// The bar inside the information panel that hosts the main view's pattern tool bar: it shows or
// hides that child together with itself and is visible in monitor mode only.

#include "platform/mfc/Wnd.h"

/** User-interface thread only. */
class CTourListBar : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT kId = 641;

    /** The bar as a visible child of `parent` at (634, 0)-(1434, 80). */
    BOOL CreateBar(CWnd* parent);
    /** The window that follows the bar's visibility (the pattern tool bar); null: none. */
    void AttachChild(CWnd* child) { m_child = child; }
    CWnd* Child() const { return m_child; }

    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnShowWindow(BOOL show, UINT status);

private:
    CWnd* m_child = nullptr;
};
