#pragma once

// Eight speed cells from 1/4x to 32x, picked with the mouse (a release outside every cell keeps
// the last cell hovered), the wheel or, with the keys, the arrows, Home and End; the selection
// follows the speed the viewer reports.

#include "Pelion/viewer/panels/CBaseCtrlPanel.h"
#include "platform/mfc/Gdi.h"

class CSpeedCtrlPanel : public CBaseCtrlPanel {
    DECLARE_MESSAGE_MAP()
public:
    explicit CSpeedCtrlPanel(int = 0);
    ~CSpeedCtrlPanel() override;

    void SetPlaybackSource(IPlaybackState* source) override;
    void Draw(CDC* dc) override;
    /** Selects the cell and, with both a control and a source, plays at its factor in the
     *  source's direction; an index outside 0 to 7 does nothing. */
    void SelectSpeed(int index);

    int GetSelected() const { return m_selected; }
    int GetHover() const { return m_hover; }
    /** The cell under a client point, -1 for none. */
    int CellAt(CPoint point) const;

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseLeave();
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnEnable(BOOL enable);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* old);
    void OnKillFocus(CWnd* next);
    LRESULT OnGetDlgCode(WPARAM, LPARAM);
    LRESULT OnUpdateState(WPARAM, LPARAM);
    LRESULT OnRepaint(WPARAM, LPARAM);

private:
    void RefreshFromSource();

    RECT m_cells[8]{};
    CFont m_font;
    CSkinBitmap m_background;
    CSkinBitmap m_backgroundDisabled;
    int m_hover = -1;
    int m_selected = 2;
    bool m_pressed = false;
};
