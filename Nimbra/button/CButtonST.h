#pragma once

// The owner-drawn push button of the viewer programs: per-state colours, hover, check-box
// behaviour, an address opened on click (web addresses only) and its own tool tip.
// CButtonToolTip is the base that owns the tool tip.

#include "Nimbra/NimbraApi.h"
#include "platform/mfc/Controls.h"

class NIMBRA_API CButtonToolTip : public CButton {
public:
    /** Nothing when `text` is null or the GUI profile has tool tips off. */
    void SetTooltipText(LPCWSTR text, BOOL activate = TRUE);
    void ActivateTooltip(BOOL activate = TRUE);
    /** The tool tip's text now shown; empty when none or deactivated. */
    CString GetTooltipText() const;

protected:
    CString m_tipText;
    bool m_tipActive = false;
    bool m_hasTool = false;
};

class NIMBRA_API CButtonST : public CButtonToolTip {
public:
    enum { BTNST_COLOR_BK_IN = 0, BTNST_COLOR_FG_IN, BTNST_COLOR_BK_OUT, BTNST_COLOR_FG_OUT, BTNST_COLOR_BK_FOCUS, BTNST_COLOR_FG_FOCUS, BTNST_MAX_COLORS };
    enum { BTNST_OK = 0, BTNST_INVALIDRESOURCE, BTNST_FAILEDMASK, BTNST_INVALIDINDEX, BTNST_INVALIDALIGN, BTNST_BADPARAM };

    CButtonST();
    ~CButtonST() override;

    DWORD SetFlat(BOOL flat = TRUE, BOOL repaint = TRUE);
    DWORD SetAlign(BYTE align, BOOL repaint = TRUE);
    DWORD SetCheck(int check, BOOL repaint = TRUE);
    BOOL GetCheck() const { return m_Checked; }
    DWORD SetDefaultColors(BOOL repaint = TRUE);
    DWORD SetColor(BYTE index, COLORREF colour, BOOL repaint = TRUE);
    DWORD GetColor(BYTE index, COLORREF* colour) const;
    DWORD OffsetColor(BYTE index, short offset, BOOL repaint = TRUE);
    DWORD SetAlwaysTrack(BOOL always = TRUE);
    DWORD DrawBorder(BOOL enable = TRUE, BOOL repaint = TRUE);
    DWORD DrawFlatFocus(BOOL enable, BOOL repaint = TRUE);
    BOOL GetDefault() const { return m_IsDefault; }
    DWORD SetURL(LPCWSTR url);
    CString GetURL() const { return m_Url; }
    BOOL IsCheckBox() const { return m_IsCheckBox; }
    BOOL IsMouseOver() const { return m_MouseOver; }
    static short GetVersionI() { return 35; }
    static LPCWSTR GetVersionC() { return u"3.5"; }

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    virtual DWORD OnDrawBackground(CDC* dc, const RECT* rect);
    virtual DWORD OnDrawBorder(CDC* dc, const RECT* rect);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnEnable(BOOL enable) override;
    void CancelHover();

private:
    void Repaint(BOOL repaint);

    BOOL m_Flat = TRUE;
    BOOL m_MouseOver = FALSE;
    BOOL m_Pressed = FALSE;
    BOOL m_Focused = FALSE;
    BOOL m_Disabled = FALSE;
    BOOL m_IsDefault = FALSE;
    BOOL m_IsCheckBox = FALSE;
    BYTE m_Align = 0;
    BOOL m_DrawBorder = TRUE;
    BOOL m_DrawFlatFocus = FALSE;
    COLORREF m_Colors[BTNST_MAX_COLORS];
    BOOL m_CustomColors = FALSE;
    BOOL m_AlwaysTrack = TRUE;
    BOOL m_Checked = FALSE;
    CString m_Url;
};

namespace nimbra {
/** The toggle colours of the selector and alarm-option buttons: selected or normal. */
NIMBRA_API void SetToggleColours(CButtonST& button, bool selected, BOOL repaint = TRUE);
} // namespace nimbra
