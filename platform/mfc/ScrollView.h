#pragma once

// A view larger than its window: the scroll bars show where the window is over the whole
// (SetScrollSizes) and OnPrepareDC moves the drawing origin so that OnDraw draws in the whole's
// coordinates. Lines, pages, the thumb, the wheel and ScrollToPosition move it; so do the keys:
// a control inside the view that takes the focus other than by a click (Tab, the arrows, the
// program) is scrolled into sight.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/ScrollBars.h"
#include "platform/mfc/View.h"

constexpr int MM_TEXT = 1;

class WQ_MFC_API CScrollView : public CView {
    DECLARE_MESSAGE_MAP()

public:
    CScrollView();

    static const SIZE sizeDefault;

    /** The whole's size; a page and a line (sizeDefault: a tenth of the whole and a tenth of a
     *  page). Only MM_TEXT (pixels) is drawn here. */
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = sizeDefault, const SIZE& line = sizeDefault);
    CPoint GetScrollPosition() const;
    CSize GetTotalSize() const { return CSize(m_total); }
    /** Scrolls so that the point of the whole is at the window's top left (clamped). */
    void ScrollToPosition(POINT position);
    /** OnScroll's work: moves by the scroll code of either bar; TRUE when it moved. */
    virtual BOOL OnScrollBy(CSize by, BOOL doScroll = TRUE);
    /** Scrolls as little as it takes for `rect` (client coordinates) to lie inside the client
     *  area; one larger than the area stays while its top-left corner is in sight, else that
     *  corner comes to the area's. */
    void ScrollToShow(const RECT& rect);

    void OnPrepareDC(CDC* dc, void* info = nullptr) override;

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

protected:
    void UpdateBars();
    /** The new offset along one axis for a scroll code. */
    int Scrolled(int bar, UINT code, UINT thumb) const;

    int m_nMapMode = MM_TEXT;
    SIZE m_total{0, 0};
    SIZE m_page{0, 0};
    SIZE m_line{0, 0};
    bool m_updating = false;
};
