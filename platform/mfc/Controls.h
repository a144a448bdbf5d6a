/*
 * Turns method calls on the standard child controls into window messages, with arguments packed
 * into wParam and lParam and the answer cast back to the method's type. The classes add no fields
 * of their own: selection, range and items live in the control, so a window must be created or
 * attached before the other calls mean anything. Failures mostly come back as the control's
 * negative result, which callers have to test. Only the two item-text getters have bodies
 * elsewhere, because they size a buffer between two messages.
 */
#pragma once

// The common controls as classes over their control messages. Each is a CWnd made with the
// control's class name; a control of a dialog template is taken over with DDX_Control or
// SubclassDlgItem.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/Wnd.h"

// owner-drawn list and combo boxes: the parent measures (WM_MEASUREITEM) and draws
// (WM_DRAWITEM) their items
constexpr DWORD LBS_OWNERDRAWFIXED = 0x10;
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x20;
// In Win32 an owner-drawn list without this style keeps the pointer given to AddString as item
// data instead of copying the text.
constexpr DWORD LBS_HASSTRINGS = 0x40;
constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr UINT ODT_LISTBOX = 2;
/** A combo box's item drawn in the box's field rather than in its list. */
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

// static styles beyond the text alignments (MfcTypes.h)
constexpr DWORD SS_BLACKRECT = 0x4;
// These low styles are numbers, not flags: SS_WHITEFRAME (0x9) contains the bit of SS_GRAYFRAME
// (0x8), so a test must compare the whole type value.
constexpr DWORD SS_GRAYRECT = 0x5;
constexpr DWORD SS_WHITERECT = 0x6;
constexpr DWORD SS_GRAYFRAME = 0x8;
constexpr DWORD SS_WHITEFRAME = 0x9;
constexpr DWORD SS_SIMPLE = 0xB;
constexpr DWORD SS_LEFTNOWORDWRAP = 0xC;
constexpr DWORD SS_BITMAP = 0xE;
constexpr DWORD SS_ETCHEDHORZ = 0x10;
constexpr DWORD SS_ETCHEDVERT = 0x11;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr DWORD SS_ENDELLIPSIS = 0x4000;
constexpr DWORD SS_WORDELLIPSIS = 0xC000;
// Mask first, then compare: SS_WORDELLIPSIS (0xC000) also contains the bit of SS_ENDELLIPSIS
// (0x4000), so testing that bit alone would take one for the other.
constexpr DWORD SS_ELLIPSISMASK = 0xC000;
constexpr UINT STN_DBLCLK = 1;
/** The selection of an editable combo box's edit part: LOWORD start, HIWORD end (-1: to the end;
 *  a start of -1 removes the selection). */
constexpr UINT CB_SETEDITSEL = 0x0142;
/** The picture of an SS_BITMAP or SS_ICON static; the caller keeps owning it. */
constexpr UINT STM_SETICON = 0x0170;
constexpr UINT STM_GETICON = 0x0171;
constexpr UINT STM_SETIMAGE = 0x0172;
constexpr UINT STM_GETIMAGE = 0x0173;

class WQ_MFC_API CStatic : public CWnd {
public:
    // WS_CHILD is added here as in the other Create methods, but WS_VISIBLE is not; a caller who
    // wants the control shown at once passes it in the style.
    BOOL Create(const WCHAR* text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF)
    {
        return CreateEx(0, u"STATIC", text, style | WS_CHILD, rect, parent, id);
    }
    // The result is the bitmap shown before, which the caller may now have to release; a wParam of
    // 0 marks the picture as a bitmap.
    HBITMAP SetBitmap(HBITMAP bitmap) { return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, 0, reinterpret_cast<LPARAM>(bitmap))); }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, 0)); }
    // Unlike SetBitmap, this message carries the handle in wParam. The result is the previous
    // icon.
    HICON SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon))); }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
};

class WQ_MFC_API CButton : public CWnd {
public:
    BOOL Create(const WCHAR* text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(0, u"BUTTON", text, style | WS_CHILD, rect, parent, id);
    }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    // The low 16 bits of a window style belong to the control class; the high 16 hold the general
    // WS_ bits.
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    // The whole low word is cleared before the new style goes in, so pass every button bit that
    // should stay; bits left out are lost. The WS_ bits in the high word survive.
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { ModifyStyle(0xFFFF, style); if (redraw) Invalidate(); }
    // Acts like a user's click, so the parent gets its BN_CLICKED notification, which SetCheck
    // does not cause.
    void Click() { SendMessage(BM_CLICK); }
};

/** An edit tells its parent that typed, pasted or replaced text was cut at its limit. */
constexpr UINT EN_MAXTEXT = 0x0501;

class WQ_MFC_API CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(0, u"EDIT", u"", style | WS_CHILD, rect, parent, id);
    }
    // By the edit control's convention, 0 and -1 select all the text, and a start of -1 removes
    // the selection.
    void SetSel(int start, int end, BOOL noScroll = FALSE) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
    void GetSel(int& start, int& end) const
    {
        // The message writes through two DWORD pointers, so locals of that type take the values
        // before they become ints. Starting at 0 gives both results a defined value even if
        // nothing is written.
        DWORD s = 0, e = 0;
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        start = static_cast<int>(s);
        end = static_cast<int>(e);
    }
    // With nothing selected, the text goes in at the caret.
    void ReplaceSel(const WCHAR* text, BOOL = FALSE) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text)); }
    void SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max); }
    // In the Win32 message a limit of 0 stands for the largest length the control allows, not for
    // an empty field. The limit holds for what the user enters, not for text set by the program.
    void LimitText(int max = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(max)); }
    // The result tells whether the change worked, not what the state was before.
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly))); }
    // A character of 0 turns masking off and shows the text as typed.
    void SetPasswordChar(WCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, ch); }
};

class WQ_MFC_API CComboBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(0, u"COMBOBOX", u"", style | WS_CHILD, rect, parent, id);
    }
    // Use the returned index rather than assuming the end of the list: a sorted box puts the text
    // in its sorted place. A negative result means it was not added.
    int AddString(const WCHAR* text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    // An index of -1 appends. The text goes exactly where asked, even in a sorted box.
    int InsertString(int index, const WCHAR* text) { return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text))); }
    // Items after the deleted one move down by one, so a loop deleting several should run from the
    // highest index to the lowest.
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // An index of -1 clears the selection, and the message then answers CB_ERR although nothing
    // failed.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    int GetLBTextLen(int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
    void GetLBText(int index, CString& text) const;
    // Matches items that begin with the text, ignoring case. The search starts after `start` and
    // wraps round to the top; -1 searches the whole list from the first item.
    int FindString(int start, const WCHAR* text) const { return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text))); }
    int FindStringExact(int start, const WCHAR* text) const { return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text))); }
    // Finds by prefix like FindString and also selects the match; when nothing matches, the
    // selection stays as it was.
    int SelectString(int start, const WCHAR* text) { return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text))); }
    int SetItemData(int index, DWORD_PTR data) { return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data))); }
    // An error arrives as CB_ERR converted to DWORD_PTR, all bits set, so a stored value of -1
    // cannot be told from a bad index.
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index))); }
    /** An owner-drawn box's item height (-1: the selection field); CB_ERR for a bad item. */
    int GetItemHeight(int index) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
    int SetItemHeight(int index, UINT height) { return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), static_cast<LPARAM>(height))); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
    /** The least width of the drop-down list (it is never narrower than the box); the width it
     *  then has, CB_ERR for a negative width. */
    int SetDroppedWidth(UINT width) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width)); }
    /** The drop-down list's width: the least width set, or the box's when that is wider. */
    int GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
    BOOL LimitText(int max) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(max))); }
    /** The edit part's selection as MAKELONG(start, end); CB_ERR for a drop-down list. */
    DWORD GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
    BOOL SetEditSel(int start, int end)
    {
        // Both ends travel as 16-bit halves: SetEditSel(0, -1) sends 0xFFFF0000, where the high
        // half 0xFFFF is the -1 that means the end of the text.
        return SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end))) != CB_ERR;
    }
};

class WQ_MFC_API CListBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        // The sunken border comes from the extended style here, so callers need not ask for one.
        return CreateEx(WS_EX_CLIENTEDGE, u"LISTBOX", u"", style | WS_CHILD, rect, parent, id);
    }
    int AddString(const WCHAR* text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    int InsertString(int index, const WCHAR* text) { return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text))); }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    // As with the combo box, -1 clears a single-selection list and answers LB_ERR without a real
    // failure.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
    void GetText(int index, CString& text) const;
    int FindStringExact(int start, const WCHAR* text) const { return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text))); }
    int SetItemData(int index, DWORD_PTR data) { return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data))); }
    // LB_ERR also arrives with all bits set, so -1 makes a poor item value.
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index))); }
};

class WQ_MFC_API CProgressCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(0, u"msctls_progress32", u"", style | WS_CHILD, rect, parent, id);
    }
    // A negative low bound is sign-extended into wParam and keeps its value when narrowed back to
    // int.
    void SetRange32(int low, int high) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(low), high); }
    void SetRange(short low, short high) { SetRange32(low, high); }
    // Returns the position held before the change.
    int SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
    int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
};

class WQ_MFC_API CSliderCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(0, u"msctls_trackbar32", u"", style | WS_CHILD, rect, parent, id);
    }
    int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
    // The TRUE in wParam makes the slider redraw with its thumb in the new place.
    void SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
    void SetRange(int low, int high, BOOL redraw = FALSE)
    {
        // The minimum is set without a redraw, and the caller's choice goes with the maximum, so a
        // change of both bounds asks for at most one repaint.
        SendMessage(TBM_SETRANGEMIN, FALSE, low);
        SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), high);
    }
    int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
};
