#pragma once

// The office border: a control (a list, a tree, an edit) framed by one flat line in the
// toolkit's border colour instead of the sunken edge; a client edge keeps its width, its inner
// line in the window colour.

#include "platform/mfc/Wnd.h"
#include "platform/toolkit/ToolkitApi.h"

/** The colour of the flat line. */
WQ_TOOLKIT_API COLORREF XTPOfficeBorderColor();
/** Draws the flat border of a window in its non-client area. */
WQ_TOOLKIT_API void XTPDrawOfficeBorder(HWND hwnd);

template <class Base>
class CXTPOfficeBorder : public Base {
    DECLARE_MESSAGE_MAP()

public:
    using Base::Base;
    void OnNcPaint() { XTPDrawOfficeBorder(this->m_hWnd); }
};

BEGIN_TEMPLATE_MESSAGE_MAP(CXTPOfficeBorder, Base, Base)
    ON_WM_NCPAINT()
END_MESSAGE_MAP()
