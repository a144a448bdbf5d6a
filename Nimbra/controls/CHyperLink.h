#pragma once

// A static text that is a web link: link colours, underline under the mouse (or always, or
// never), the address as tool tip, and the address opened when clicked. Only http and https
// addresses are opened, through the desktop's URL handler with the address as one argument;
// anything else is refused, logged and reported.

#include "Nimbra/NimbraApi.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"

#include <functional>

class NIMBRA_API CHyperLink : public CStatic {
    DECLARE_MESSAGE_MAP()
public:
    CHyperLink();
    ~CHyperLink() override;

    void SetURL(CString url);
    CString GetURL() const { return m_url; }
    void SetColours(COLORREF link, COLORREF visited, COLORREF hover = static_cast<COLORREF>(-1));
    COLORREF GetLinkColour() const { return m_linkColour; }
    COLORREF GetVisitedColour() const { return m_visitedColour; }
    COLORREF GetHoverColour() const { return m_hoverColour; }
    void SetVisited(BOOL visited = TRUE);
    BOOL GetVisited() const { return m_visited; }
    void SetUnderline(int mode = -1);
    int GetUnderline() const { return m_underline; }
    void SetLinkCursor(HCURSOR cursor) { m_linkCursor = cursor; }
    HCURSOR GetLinkCursor() const { return m_linkCursor; }
    void SetAutoSize(BOOL autoSize = TRUE);
    BOOL GetAutoSize() const { return m_autoSize; }
    BOOL GetOverControl() const { return m_overControl; }
    /** The font now selected: the underlined one or the standard one. */
    bool IsUnderlinedNow() const;

    BOOL DestroyWindow() override;
    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    /** The colour request: sets the DC's colours and returns the background brush. */
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    BOOL OnEraseBkgnd(CDC* dc);

    /** Opens the link as a click does; TRUE when it was opened. */
    BOOL OpenLink();

    /** What opens an address (the desktop's URL handler) and what reports a failure (a message
     *  box); tests replace them. */
    struct Hooks {
        std::function<bool(const CString& url)> open;
        std::function<void(HWND owner, const CString& message)> report;
    };
    static void SetHooks(Hooks hooks);
    /** The text the failure report shows for an error code. */
    static CString ErrorText(int code);

private:
    void PositionWindow();
    void SelectLinkFont(bool underlined);
    /** The address as the link's tool tip. */
    void ShowAddressTip();

    COLORREF m_linkColour;
    COLORREF m_visitedColour;
    COLORREF m_hoverColour;
    BOOL m_overControl = FALSE;
    BOOL m_visited = FALSE;
    int m_underline = -1;
    BOOL m_autoSize = TRUE;
    CString m_url;
    CFont m_underlineFont;
    CFont m_stdFont;
    HCURSOR m_linkCursor = nullptr;
    UINT m_timerId = 100;
    bool m_underlinedNow = false;
    CToolTipCtrl m_tip;
};

/** A static text with its own text colour and an optional background colour; without one
 *  (-1) it is transparent and the parent's background shows through. */
class NIMBRA_API CStaticTrans : public CStatic {
    DECLARE_MESSAGE_MAP()
public:
    CStaticTrans() = default;
    ~CStaticTrans() override;

    void SetTextColor(COLORREF colour);
    void SetBackColor(COLORREF colour);
    void SetWindowTextW(const WCHAR* text);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF GetBackColor() const { return m_backColor; }

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    void OnPaint();

private:
    void RepaintParentUnder();

    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_backColor = static_cast<COLORREF>(-1);
    CBrush m_brush;
};
