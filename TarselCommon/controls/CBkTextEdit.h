#pragma once

// Edit controls: one that shows a grey hint while it is empty (and optionally a constant text
// over its content), and one with a two-pixel border that lights up with the focus and turns red
// to mark an invalid entry.

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/MessageMap.h"

class TARSELCOMMONGUI_API CBkTextEdit : public CEdit {
    DECLARE_MESSAGE_MAP()

public:
    /** The program's grey of a hint in an empty field. */
    static constexpr COLORREF kHintColour = RGB(160, 160, 160);

    void setBkgndText(const WCHAR* text, COLORREF colour);
    /** The hint shown while the field is empty, and its colour. */
    const CString& GetBkgndText() const { return m_hint; }
    COLORREF GetBkgndTextColour() const { return m_hintColour; }
    void SetConstantBkgndText(const WCHAR* text, COLORREF colour, DWORD format);

    void OnPaint();
    void OnLButtonUp(UINT flags, CPoint point);
    /** The window probe of end-to-end tests also reads the hint an empty field shows. */
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnChangeReflect();
    /** The grey hint of the empty field, over what `dc` holds. */
    void DrawHint(CDC& dc, CRect area);

    COLORREF m_hintColour = kHintColour;
    CString m_hint;
    bool m_constantShown = false;
    DWORD m_constantFormat = 0;
    COLORREF m_constantColour = 0;
    CString m_constantText;
    CFont m_constantFont;
};

class TARSELCOMMONGUI_API CWqdEdit : public CBkTextEdit {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr COLORREF kFocusOuter = RGB(175, 150, 90);
    static constexpr COLORREF kFocusInner = RGB(240, 200, 128);
    static constexpr COLORREF kErrorOuter = RGB(255, 85, 85);
    static constexpr COLORREF kErrorInner = RGB(255, 25, 25);
    static constexpr COLORREF kIdleOuter = RGB(117, 145, 162);
    static constexpr COLORREF kIdleInner = RGB(180, 205, 231);

    CWqdEdit() = default;
    void setFocusBorderColor(COLORREF outer, COLORREF inner);
    /** The error colours show while the control has the focus. */
    void expressAsErrorEdit(bool error);

    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnNcPaint();

protected:
    LRESULT OnShowBalloonTip(WPARAM, LPARAM);
    void RedrawBorder();

    COLORREF m_focusOuter = kFocusOuter;
    COLORREF m_focusInner = kFocusInner;
    bool m_focused = false;
};
