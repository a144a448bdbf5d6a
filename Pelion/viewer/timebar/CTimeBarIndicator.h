#pragma once

// The time bar's legend: a small floating window with a check button and a colour button per
// kind of recorded range, that edits the process's time-bar display option and tells every
// registered window of each change.

#include "platform/mfc/Gdi.h"
#include "platform/mfc/Wnd.h"

#include <array>
#include <memory>

class CButtonST;
class CSkinBitmap;

/** User-interface thread only. */
class CTimeBarIndicator : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kCheckFirst = 50070;
    static constexpr UINT kColourFirst = 50080;
    /** The colour key of the layered window; a picked colour equal to it is nudged off it. */
    static constexpr COLORREF kTransparentKey = RGB(82, 140, 176);

    CTimeBarIndicator();
    ~CTimeBarIndicator() override;

    /** Creates the hidden topmost pop-up (600 x 80) owned by the bar, which gets the close request. */
    BOOL CreateLegend(CWnd* timeBar);
    void SetTimeBar(CWnd* timeBar) { m_timeBar = timeBar; }
    CButtonST* CheckButton(int kind) { return m_checks[kind].get(); }
    CButtonST* ColourButton(int kind) { return m_colours[kind].get(); }
    /** The check and colour buttons follow the option (as when the legend is shown). */
    void Refresh();
    /** A picked colour as it is stored. */
    static COLORREF StoredColour(COLORREF picked);

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnShowWindow(BOOL show, UINT status);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateColourButton(int kind);

    std::array<std::unique_ptr<CButtonST>, 7> m_checks;
    std::array<std::unique_ptr<CButtonST>, 7> m_colours;
    CFont m_font;
    std::unique_ptr<CSkinBitmap> m_background;
    std::array<RECT, 7> m_labels{};
    CWnd* m_timeBar = nullptr;
};
