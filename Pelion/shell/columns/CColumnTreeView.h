#pragma once

// A view that places a header above a column tree, scrolls both sideways together and draws
// every column of every row itself: the tree paints its rows (buttons, lines, pictures), then the
// view paints each row's columns over it at the header's widths. Dragging a divider re-lays the
// columns; double-clicking one fits the column to its widest text.
//
// Thread: the user-interface thread.

#include "Pelion/shell/columns/CColumnTreeCtrl.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/HeaderCtrl.h"
#include "platform/mfc/View.h"

#include <array>

class CColumnTreeView : public CView {
    DECLARE_DYNCREATE(CColumnTreeView)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT kHeaderId = 1;
    static constexpr UINT kTreeId = 2;
    /** Header items beyond this many are left out of the widths and the drawing. */
    static constexpr int kMaxColumns = 16;
    /** Pixels one step of the scroll bar's arrows moves. */
    static constexpr int kLineStep = 15;

    CColumnTreeView();
    ~CColumnTreeView() override;

    /** Makes the tree and the header (once) and lays the columns out. */
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    CColumnTreeCtrl& GetTreeCtrl() { return m_tree; }
    CHeaderCtrl& GetHeaderCtrl() { return m_header; }

    /** Takes the widths of the first 16 header items; the tree learns the first and the sum. */
    void UpdateColumns();
    /** The horizontal scroll bar over the total width, its position kept within it. */
    void UpdateScroller();
    /** Header and tree shifted by the scroll position and as wide as the columns need. */
    void RepositionControls();
    /** Fits the column to its widest text (rows below collapsed ones too unless
     *  `ignoreCollapsed`), plus a margin. */
    void AdjustColumnWidth(int column, BOOL ignoreCollapsed);
    /** The width of the item's text in the column, its indent counted in column 0, or the
     *  widest of its children's when wider. */
    int GetMaxColumnWidth(HTREEITEM item, int column, int depth, BOOL ignoreCollapsed);

    int ColumnWidth(int column) const { return column >= 0 && column < kMaxColumns ? m_columnWidths[size_t(column)] : 0; }
    int TotalWidth() const { return m_totalWidth; }
    int HeaderHeight() const { return m_headerHeight; }
    int ScrollPosition() const { return m_scrollPosition; }
    int ColumnTextOffset() const { return m_columnTextOffset; }

    /** The text of one column of a tree item's text (empty when it has no such column). */
    static CString ColumnText(const CString& itemText, int column, bool* exists = nullptr);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnDestroy();
    afx_msg void OnHeaderItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnHeaderDividerDblClick(NMHDR* header, LRESULT* result);
    afx_msg void OnTreeCustomDraw(NMHDR* header, LRESULT* result);

private:
    /** Draws a row's columns after the tree drew the row. */
    void DrawColumns(NMTVCUSTOMDRAW& draw);
    int TextWidth(const CString& text);

    CFont m_font;
    CColumnTreeCtrl m_tree;
    CHeaderCtrl m_header;
    int m_headerHeight = 0;
    int m_totalWidth = 0;
    int m_scrollPosition = 0;
    std::array<int, kMaxColumns> m_columnWidths{};
    int m_columnTextOffset = 6;
};
