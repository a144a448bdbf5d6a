#pragma once

// The header of the extended list control: a flat button-face header with a pair of separator
// lines between items, a raised frame around the occupied width and a raised arrow on the column
// the list is sorted by. The sort column becomes owner-drawn (DrawItem) and stays so; other items
// are drawn by DrawItemContents. A double click counts as another click, so it sorts again. The
// header paints itself whole, without flicker, through an off-screen context. User-interface
// thread only.

#include "platform/mfc/Gdi.h"
#include "platform/mfc/HeaderCtrl.h"

class CXListCtrl;

class CXHeaderCtrl : public CHeaderCtrl {
    DECLARE_MESSAGE_MAP()

public:
    CXHeaderCtrl();

    void SetOwnerList(CXListCtrl* list) { m_owner = list; }
    CXListCtrl* OwnerList() const { return m_owner; }

    /** Records the sort column and direction, makes that item owner-drawn (for good) and
     *  repaints; the previous sort column. */
    int SetSortArrow(int column, BOOL ascending);
    int GetSortColumn() const { return m_sortColumn; }
    BOOL IsSortAscending() const { return m_ascending; }

    /** The whole header into `dc` (its clip box): the background, every item in display order,
     *  the separators and the frame. Nothing for an empty clip box. */
    void Paint(CDC* dc);
    /** An owner-drawn item: its text between two-space margins, the arrow on the sort column. */
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    /** An ordinary item's text in `left..right`; the width the text took (0 without text). */
    virtual int DrawItemContents(CDC* dc, int left, int top, int right, int bottom, const HDITEM& item);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnSysColorChange();

    /** Contents of an ordinary item start and end this far inside it. */
    static constexpr int kItemInset = 6;

private:
    void ReadColours();

    CXListCtrl* m_owner = nullptr;
    int m_sortColumn = -1;
    BOOL m_ascending = TRUE;
    COLORREF m_highlight = 0;
    COLORREF m_shadow = 0;
    COLORREF m_face = 0;
    COLORREF m_text = 0;
    COLORREF m_itemText = 0;
};
