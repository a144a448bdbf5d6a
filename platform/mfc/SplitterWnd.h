#pragma once

// A static splitter: a grid of panes (views made by class, or any child with the pane's
// identifier) separated by bars the user drags. Rows and columns keep an ideal size and a
// minimum; the last row and column take what is left. A pane narrower than its minimum is hidden
// while the others share the room.

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MfcApi.h"

#include <vector>

class WQ_MFC_API CSplitterWnd : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    /** A splitter of rows x columns (1..16 each) as the child `id` of `parent` (a frame's pane by
     *  default). */
    BOOL CreateStatic(CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_PANE_FIRST);
    /** Makes a view of `viewClass` in the pane, `initialSize` giving the row's height and the
     *  column's width. */
    virtual BOOL CreateView(int row, int column, const CRuntimeClass* viewClass, SIZE initialSize, CCreateContext* context);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    CWnd* GetPane(int row, int column) const;
    int IdFromRowCol(int row, int column) const;
    BOOL IsChildPane(CWnd* wnd, int* row, int* column) const;
    void SetRowInfo(int row, int ideal, int minimum);
    void SetColumnInfo(int column, int ideal, int minimum);
    void GetRowInfo(int row, int& current, int& minimum) const;
    void GetColumnInfo(int column, int& current, int& minimum) const;
    /** Places the panes after sizes changed. */
    virtual void RecalcLayout();

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* wnd);

    /** The width of a bar between panes, in pixels. */
    static constexpr int kBar = 6;

protected:
    struct Info {
        int ideal = 0;
        int minimum = 0;
        int current = 0;
    };
    /** The bar under the point: 0 for none, 1 + index of a column bar, -(1 + index) of a row bar. */
    int HitBar(CPoint point) const;
    static void Lay(std::vector<Info>& infos, int length);

    std::vector<Info> m_rows;
    std::vector<Info> m_columns;

private:
    int m_tracking = 0;
    int m_grab = 0; //< where in the bar the pointer took it
};
