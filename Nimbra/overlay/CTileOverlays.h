#pragma once

// Caption-less windows that float over the time bar and video tiles: the time bar's tool tip,
// the keyboard number display, the fading strip of three buttons and the mask that shows typed
// digits or flashes a frame around a clear hole. Their owners create each once, then move,
// show and hide it.

#include "Nimbra/NimbraApi.h"
#include "platform/mfc/Dialog.h"

class NIMBRA_API CDlgTimebarTooltip : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    explicit CDlgTimebarTooltip(CWnd* parent = nullptr);

    void setTimebar(CWnd* const wnd) { m_timebar = wnd; }
    /** Stores `screenRect` in the tool tip's client coordinates. */
    void setHollowRect(CRect screenRect);
    CRect getHollowRect() const { return m_hollowRect; }
    /** Sets the three texts and shows the tool tip; nothing before the window exists. */
    void ShowTip(const CString& centre, const CString& left, const CString& right);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnPaint();
    void OnDestroy();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    /** The background colour of row y of a client area h pixels high. */
    static COLORREF BackgroundColour(int y, int h);
    static constexpr COLORREF kFrame = RGB(33, 130, 146);

    CString m_leftText;
    CString m_rightText;
    CString m_centreText;

private:
    CRect m_hollowRect;
    CFont m_smallFont;
    CFont m_boldFont;
    CWnd* m_timebar = nullptr;
};

class NIMBRA_API CDlgKeyboardOSD : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    explicit CDlgKeyboardOSD(CWnd* owner);

    /** Shows `text` in `color` for `milliseconds` (a new call restarts the time); 0 or less
     *  hides the display at once. */
    void showText(const CString& text, int milliseconds, COLORREF color);
    /** The font size in tenths of a point for a window `height` pixels high. */
    static int getFontPointSizeBySize(int height) { return height * 6; }

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);
    void OnPaint();

    static constexpr UINT_PTR kHideTimer = 55;
    static constexpr COLORREF kSeeThrough = RGB(255, 0, 0);
    CString GetText() const { return m_text; }

private:
    void Hide();

    CString m_text;
    COLORREF m_textColor = RGB(255, 255, 255);
    CWnd* m_owner;
};

class NIMBRA_API CDlgOnScreenPanel : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    explicit CDlgOnScreenPanel(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);

    static constexpr UINT_PTR kFadeInTimer = 0;
    static constexpr UINT_PTR kFadeOutTimer = 1;
    BYTE GetAlpha() const { return m_alpha; }

private:
    BYTE m_alpha = 0;
};

class NIMBRA_API CMaskDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    CMaskDlg(CWnd* parent, CString text);

    void setBkColor(COLORREF colour) { m_bkColor = colour; }
    void SetAlarmFlicker(bool on);
    void SetHollowRect(CRect rect) { m_hollowRect = rect; }
    CString GetText() const { return m_text; }
    int GetAlpha() const { return m_alpha; }

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    static constexpr UINT_PTR kFlickerTimer = 33;

private:
    /** True when the key was taken. */
    bool TakeKey(UINT key);

    COLORREF m_bkColor = 0;
    CString m_text;
    bool m_fadingIn = false;
    int m_alpha = 200;
    bool m_alarmFlicker = false;
    CRect m_hollowRect;
};
