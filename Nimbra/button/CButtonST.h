#pragma once

// The owner-drawn push button of the viewer programs: four state bitmaps drawn through masks,
// per-state colours, hover, check-box behaviour, a drop-down owner-drawn menu, an address opened
// on click (web addresses only), its own cursor and its own tool tip. CButtonToolTip is the base
// that owns the tool tip. Thread: the GUI thread only.

#include "Nimbra/NimbraApi.h"
#include "Nimbra/menu/BCMenu.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"

class NIMBRA_API CButtonToolTip : public CButton {
public:
    /** Nothing when `text` is null, the button has no window yet or the GUI profile has tool
     *  tips off. Otherwise the button becomes the tip's only tool, with `text`. */
    void SetTooltipText(LPCWSTR text, BOOL activate = TRUE);
    /** The text of string resource `stringResource` of the current resource module. */
    void SetTooltipText(int stringResource, BOOL activate = TRUE);
    void ActivateTooltip(BOOL activate = TRUE);
    /** Makes the tip control when needed and hands it the message. */
    void RelayEvent(MSG* msg);
    /** The tool tip's text now shown; empty when none or deactivated. */
    CString GetTooltipText() const;

    virtual BOOL PreTranslateMessage(MSG* msg);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    static constexpr COLORREF kTipBackground = RGB(20, 50, 80);
    static constexpr COLORREF kTipText = RGB(165, 225, 250);
    static constexpr int kTipMaxWidth = 400;

    /** Creates the tip control (deactivated, tips at most 400 pixels wide) when it is missing
     *  and the button has a window. */
    void InitToolTip();

protected:
    CToolTipCtrl m_ToolTip;
    bool m_tipActive = false;
};

class NIMBRA_API CButtonST : public CButtonToolTip {
    DECLARE_MESSAGE_MAP()

public:
    enum { BTNST_COLOR_BK_IN = 0, BTNST_COLOR_FG_IN, BTNST_COLOR_BK_OUT, BTNST_COLOR_FG_OUT, BTNST_COLOR_BK_FOCUS, BTNST_COLOR_FG_FOCUS, BTNST_MAX_COLORS };
    enum { BTNST_OK = 0, BTNST_INVALIDRESOURCE, BTNST_FAILEDMASK, BTNST_INVALIDINDEX, BTNST_INVALIDALIGN, BTNST_BADPARAM };
    /** Slots of the state bitmaps. */
    enum { BTNST_SLOT_OVER = 0, BTNST_SLOT_NORMAL, BTNST_SLOT_CHECKED, BTNST_SLOT_DISABLED, BTNST_SLOTS };
    /** The colour that bitmap files leave transparent. */
    static constexpr COLORREF kFileTransparent = RGB(255, 0, 255);

    CButtonST();
    ~CButtonST() override;

    /** Bitmap files for the four states (null, empty or unreadable: no bitmap), magenta
     *  transparent. Without a readable slot-0 file the button has no bitmaps. */
    DWORD SetBitmaps(LPCWSTR over, LPCWSTR normal, LPCWSTR checked, LPCWSTR disabled);
    /** Takes ownership of the bitmaps: 0 done, 1 a bitmap is not usable, 2 no mask was made. A
     *  failing set leaves no bitmaps and frees all it was given; with a null `over` the others
     *  stay the caller's. */
    DWORD SetBitmaps(HBITMAP over, COLORREF overTransparent, HBITMAP normal = nullptr, COLORREF normalTransparent = 0,
        HBITMAP checked = nullptr, COLORREF checkedTransparent = 0, HBITMAP disabled = nullptr, COLORREF disabledTransparent = 0);
    /** Bitmap resources of the resource module (a normal identifier of 0 gives none). */
    DWORD SetBitmaps(int overResource, COLORREF overTransparent, int normalResource = 0, COLORREF normalTransparent = 0);

    DWORD SetFlat(BOOL flat = TRUE, BOOL repaint = TRUE);
    DWORD SetAlign(BYTE align, BOOL repaint = TRUE);
    DWORD SetCheck(int check, BOOL repaint = TRUE);
    BOOL GetCheck() const { return m_Checked; }
    DWORD SetDefaultColors(BOOL repaint = TRUE);
    DWORD SetColor(BYTE index, COLORREF colour, BOOL repaint = TRUE);
    DWORD GetColor(BYTE index, COLORREF* colour) const;
    DWORD OffsetColor(BYTE index, short offset, BOOL repaint = TRUE);
    DWORD SetAlwaysTrack(BOOL always = TRUE);
    /** The cursor resource shown over the button; 0 clears it. 1 when it cannot be loaded. */
    DWORD SetBtnCursor(int cursorResource = 0, BOOL repaint = TRUE);
    DWORD DrawBorder(BOOL enable = TRUE, BOOL repaint = TRUE);
    DWORD DrawFlatFocus(BOOL enable, BOOL repaint = TRUE);
    BOOL GetDefault() const { return m_IsDefault; }
    /** Sets the transparent look and drops the captured background, so that the next PaintBk
     *  captures it anew. */
    void DrawTransparent(BOOL repaint = FALSE);
    DWORD SetURL(LPCWSTR url);
    CString GetURL() const { return m_Url; }
    /** A drop-down menu from menu resource `menuResource` (0: none) whose commands are posted to
     *  `parent`; images from toolbar resource `toolbarResource` when it is not 0. 1 when the menu
     *  or the toolbar cannot be loaded (the button then has no menu). */
    DWORD SetMenu(UINT menuResource, HWND parent, int drawMode = 1, UINT toolbarResource = 0,
        CSize iconSize = CSize(16, 16), COLORREF toolbarBack = RGB(255, 0, 255), BOOL repaint = TRUE);
    BOOL IsCheckBox() const { return m_IsCheckBox; }
    BOOL IsMouseOver() const { return m_MouseOver; }
    static short GetVersionI() { return 35; }
    static LPCWSTR GetVersionC() { return u"3.5"; }

    void OnSetFocus(CWnd* oldWnd) { CButtonToolTip::OnSetFocus(oldWnd); }

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    virtual DWORD OnDrawBackground(CDC* dc, const RECT* rect);
    virtual DWORD OnDrawBorder(CDC* dc, const RECT* rect);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnKillFocus(CWnd* newWnd);
    void OnEnable(BOOL enable);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis);
    void CancelHover();

protected:
    /** One state bitmap with its mask; the handles are owned. */
    struct StateBitmap {
        HBITMAP hImage = nullptr;
        DWORD width = 0;
        DWORD height = 0;
        HBITMAP hMask = nullptr;
        COLORREF transparent = 0;
    };

    /** Copies the parent's pixels under the button to `dc` at (0, 0), capturing them first. */
    void PaintBk(CDC* dc);
    /** Drops the captured background. */
    void ReleaseBackground();
    /** A mask of the image's size, white where `image` has the transparent colour and black
     *  elsewhere; those pixels of `image` become black. Null when it cannot be made. */
    static HBITMAP CreateBitmapMask(HBITMAP image, DWORD width, DWORD height, COLORREF transparent);
    /** The top-left corner of an image of `width` × `height` in `item`, by the alignment. */
    void PrepareImageRect(BOOL hasTitle, const RECT* item, DWORD width, DWORD height, CRect* image) const;
    /** The slot the state shows (-1: none): see DrawTheBitmap. */
    int StateSlot(BOOL pressed, BOOL disabled) const;
    void DrawTheBitmap(CDC* dc, BOOL hasTitle, const RECT* item, BOOL pressed, BOOL disabled);
    /** The window text, word-wrapped and centred in the item (greyed when disabled). */
    void DrawTheText(CDC* dc, const RECT& item, const CString& text);
    /** The button shows bitmaps only: draws nothing. */
    void DrawTheIcon(CDC* dc, BOOL hasTitle, const RECT* item, CRect* caption, BOOL pressed, BOOL disabled);
    /** With `checkForBitmaps`, deletes every state bitmap and mask; then empties the slots. */
    void FreeResources(BOOL checkForBitmaps = TRUE);
    /** A grey copy of `icon`: every colour pixel that is not black becomes its luminance; the
     *  transparency is kept. The caller destroys it. */
    static HICON CreateGrayscaleIcon(HICON icon);
    /** The hollow brush for the reflected control-colour request. */
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);

    LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    void OnClicked();
    void Repaint(BOOL repaint);

    BOOL m_Flat = TRUE;
    BOOL m_MouseOver = FALSE;
    BOOL m_Transparent = FALSE;
    BOOL m_Pressed = FALSE;
    BOOL m_Focused = FALSE;
    BOOL m_Disabled = FALSE;
    BOOL m_IsDefault = FALSE;
    BOOL m_IsCheckBox = FALSE;
    BYTE m_Align = 0;
    BOOL m_DrawBorder = TRUE;
    BOOL m_DrawFlatFocus = FALSE;
    COLORREF m_Colors[BTNST_MAX_COLORS];
    HWND m_MenuParent = nullptr;
    BOOL m_MenuPushed = FALSE;
    BOOL m_CustomColors = FALSE;
    BCMenu m_Menu;
    HCURSOR m_Cursor = nullptr;
    CDC m_BackDC;
    CBitmap m_BackBitmap;
    CBitmap* m_OldBackBitmap = nullptr;
    BOOL m_AlwaysTrack = TRUE;
    BOOL m_Checked = FALSE;
    CString m_Url; //< at most 259 characters
    StateBitmap m_StateBitmaps[BTNST_SLOTS];
};

namespace nimbra {
/** The toggle colours of the selector and alarm-option buttons: selected or normal. */
NIMBRA_API void SetToggleColours(CButtonST& button, bool selected, BOOL repaint = TRUE);
} // namespace nimbra
