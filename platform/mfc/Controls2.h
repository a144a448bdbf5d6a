#pragma once

// The date-time picker and the IP address box, over their control messages.

#include "platform/afx/AfxTime.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/Wnd.h"

#include <map>

// ---- date-time picker ("SysDateTimePick32")
constexpr UINT DTM_GETSYSTEMTIME = 0x1001;
constexpr UINT DTM_SETSYSTEMTIME = 0x1002;
constexpr UINT DTM_GETRANGE = 0x1003; //< lParam SYSTEMTIME[2]; returns which bounds are set
constexpr UINT DTM_SETRANGE = 0x1004; //< wParam GDTR_MIN | GDTR_MAX, lParam SYSTEMTIME[2]
constexpr UINT DTM_SETFORMATW = 0x1032;
constexpr DWORD GDTR_MIN = 0x0001;
constexpr DWORD GDTR_MAX = 0x0002;
constexpr UINT DTM_CLOSEMONTHCAL = 0x100D; //< closes the dropped-down calendar
constexpr DWORD GDT_VALID = 0;
/** Picker styles: without DTS_UPDOWN a month calendar drops down from the picker. */
constexpr DWORD DTS_UPDOWN = 0x0001;
constexpr DWORD DTS_SHOWNONE = 0x0002;
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
constexpr DWORD DTS_TIMEFORMAT = 0x0009; //< with DTS_UPDOWN
/** Sent in WM_NOTIFY when the user or a caller changes the time. */
constexpr UINT DTN_DATETIMECHANGE = static_cast<UINT>(-759);
/** The month calendar is about to drop down (DTN_DROPDOWN) and has closed (DTN_CLOSEUP): NMHDR. */
constexpr UINT DTN_DROPDOWN = static_cast<UINT>(-754);
constexpr UINT DTN_CLOSEUP = static_cast<UINT>(-753);
struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags;
    SYSTEMTIME st;
};

class WQ_MFC_API CDateTimeCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(0, u"SysDateTimePick32", u"", style | WS_CHILD, rect, parent, id);
    }
    BOOL GetTime(SYSTEMTIME* time) const
    {
        return SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)) == GDT_VALID;
    }
    BOOL SetTime(const SYSTEMTIME* time) { return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(time))); }
    /** The display format in the picker's own language: d dd ddd dddd, M MM MMM MMMM, y yy yyy
     *  yyyy, h hh H HH, m mm, s ss, t tt, and literal text in single quotes. */
    BOOL SetFormat(const WCHAR* format) { return static_cast<BOOL>(SendMessage(DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format))); }
    /** The earliest and latest time the picker takes (local calendar times; null: no bound on
     *  that side). A time outside the range is brought to its nearer bound, now and when set. */
    BOOL SetRange(const SYSTEMTIME* minimum, const SYSTEMTIME* maximum)
    {
        SYSTEMTIME range[2]{};
        DWORD flags = 0;
        if (minimum != nullptr) {
            range[0] = *minimum;
            flags |= GDTR_MIN;
        }
        if (maximum != nullptr) {
            range[1] = *maximum;
            flags |= GDTR_MAX;
        }
        return static_cast<BOOL>(SendMessage(DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
    }
    /** The range as moments (seconds since 1970), shown in local time. */
    BOOL SetRange(const CTime* minimum, const CTime* maximum)
    {
        SYSTEMTIME low{}, high{};
        if ((minimum != nullptr && !minimum->GetAsSystemTime(low)) || (maximum != nullptr && !maximum->GetAsSystemTime(high)))
            return FALSE;
        return SetRange(minimum != nullptr ? &low : nullptr, maximum != nullptr ? &high : nullptr);
    }
    /** Which bounds are set (GDTR_MIN, GDTR_MAX); each set one is copied out when asked for. */
    DWORD GetRange(SYSTEMTIME* minimum, SYSTEMTIME* maximum) const
    {
        SYSTEMTIME range[2]{};
        const auto flags = static_cast<DWORD>(SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
        if (minimum != nullptr && (flags & GDTR_MIN) != 0)
            *minimum = range[0];
        if (maximum != nullptr && (flags & GDTR_MAX) != 0)
            *maximum = range[1];
        return flags;
    }
};

// ---- IP address box ("SysIPAddress32")
constexpr UINT IPM_CLEARADDRESS = WM_USER + 100;
constexpr UINT IPM_SETADDRESS = WM_USER + 101;
constexpr UINT IPM_GETADDRESS = WM_USER + 102;
constexpr UINT IPM_SETRANGE = WM_USER + 103; //< wParam field 0-3, lParam MAKEIPRANGE(low, high)
constexpr UINT IPM_SETFOCUS = WM_USER + 104; //< wParam field 0-3
constexpr UINT IPM_ISBLANK = WM_USER + 105;
constexpr LPARAM MAKEIPRANGE(BYTE low, BYTE high) { return static_cast<LPARAM>((static_cast<WORD>(high) << 8) | low); }
/** Sent in WM_NOTIFY when a field's value changes (EN_CHANGE is sent in WM_COMMAND too). */
constexpr UINT IPN_FIELDCHANGED = static_cast<UINT>(-860);
struct NMIPADDRESS {
    NMHDR hdr;
    int iField;
    int iValue;
};
constexpr DWORD MAKEIPADDRESS(BYTE a, BYTE b, BYTE c, BYTE d)
{
    return (static_cast<DWORD>(a) << 24) | (static_cast<DWORD>(b) << 16) | (static_cast<DWORD>(c) << 8) | d;
}
constexpr BYTE FIRST_IPADDRESS(DWORD x) { return static_cast<BYTE>((x >> 24) & 0xFF); }
constexpr BYTE SECOND_IPADDRESS(DWORD x) { return static_cast<BYTE>((x >> 16) & 0xFF); }
constexpr BYTE THIRD_IPADDRESS(DWORD x) { return static_cast<BYTE>((x >> 8) & 0xFF); }
constexpr BYTE FOURTH_IPADDRESS(DWORD x) { return static_cast<BYTE>(x & 0xFF); }

class WQ_MFC_API CIPAddressCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(WS_EX_CLIENTEDGE, u"SysIPAddress32", u"", style | WS_CHILD, rect, parent, id);
    }
    /** The number of fields that are not blank; a blank field reads 0. */
    int GetAddress(BYTE& a, BYTE& b, BYTE& c, BYTE& d) const
    {
        DWORD x = 0;
        const int n = GetAddress(x);
        a = FIRST_IPADDRESS(x);
        b = SECOND_IPADDRESS(x);
        c = THIRD_IPADDRESS(x);
        d = FOURTH_IPADDRESS(x);
        return n;
    }
    int GetAddress(DWORD& address) const { return static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address))); }
    void SetAddress(BYTE a, BYTE b, BYTE c, BYTE d) { SetAddress(MAKEIPADDRESS(a, b, c, d)); }
    void SetAddress(DWORD address) { SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(address)); }
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
    BOOL IsBlank() const { return static_cast<BOOL>(SendMessage(IPM_ISBLANK)); }
    /** Keeps field `field` (0-3) between `low` and `high`. */
    void SetFieldRange(int field, BYTE low, BYTE high) { SendMessage(IPM_SETRANGE, static_cast<WPARAM>(field), MAKEIPRANGE(low, high)); }
    void SetFieldFocus(WORD field) { SendMessage(IPM_SETFOCUS, field); }
};

// ---- tab control ("SysTabControl32")
constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_PARAM = 0x0008;
constexpr UINT TCM_GETITEMCOUNT = 0x1304;
constexpr UINT TCM_DELETEITEM = 0x1308;
constexpr UINT TCM_DELETEALLITEMS = 0x1309;
/** wParam FALSE: the window rectangle (lParam, RECT*) becomes the display area under the tabs;
 *  TRUE: the display area becomes the window rectangle. */
constexpr UINT TCM_ADJUSTRECT = 0x1328;
constexpr UINT TCM_GETCURSEL = 0x130B;
constexpr UINT TCM_SETCURSEL = 0x130C;
constexpr UINT TCM_GETITEMW = 0x133C;
constexpr UINT TCM_INSERTITEMW = 0x133E;
/** Sent in WM_NOTIFY when the user picks another tab (not for SetCurSel). */
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
struct TCITEMW {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    WCHAR* pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

class WQ_MFC_API CTabCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(0, u"SysTabControl32", u"", style | WS_CHILD, rect, parent, id);
    }
    /** The index of the new tab, -1 when it cannot be inserted. */
    int InsertItem(int index, const WCHAR* text, LPARAM data = 0)
    {
        TCITEMW item{TCIF_TEXT | TCIF_PARAM, 0, 0, const_cast<WCHAR*>(text), 0, -1, data};
        return static_cast<int>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
    }
    BOOL GetItem(int index, TCITEMW* item) const { return static_cast<BOOL>(SendMessage(TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item))); }
    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    /** The previous selection, -1 for a bad index. */
    int SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index))); }
    void AdjustRect(BOOL larger, RECT* rect) { SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(rect)); }
};

// ---- tool tips
/** Texts shown when the mouse rests on a tool window. A tool's text is the whole window's tip;
 *  Activate(FALSE) hides every tip of this control until it is activated again. */
class WQ_MFC_API CToolTipCtrl : public CWnd {
public:
    ~CToolTipCtrl() override;
    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd* tool, const WCHAR* text, const RECT* rect = nullptr, UINT_PTR id = 0);
    void UpdateTipText(const WCHAR* text, CWnd* tool, UINT_PTR id = 0);
    void DelTool(CWnd* tool, UINT_PTR id = 0);
    void GetText(CString& text, CWnd* tool, UINT_PTR id = 0) const;
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    void Activate(BOOL active);
    int SetMaxTipWidth(int width);
    void SetDelayTime(UINT delay) { m_delay = delay; }
    /** The tips' colours; each tool shows them from its next tip text on. */
    void SetTipBkColor(COLORREF colour) { m_background = colour; }
    void SetTipTextColor(COLORREF colour) { m_text = colour; }
    /** Mouse messages reach the tips by themselves here. */
    void RelayEvent(void*) {}

private:
    void Apply(HWND tool) const;
    std::map<HWND, CString> m_tools;
    bool m_active = true;
    int m_maxWidth = -1;
    UINT m_delay = 0;
    COLORREF m_background = CLR_INVALID;
    COLORREF m_text = CLR_INVALID;
};

// ---- up-down control ("msctls_updown32")
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_HORZ = 0x0040;
/** Sent in WM_NOTIFY before the position moves by the user's click; a non-zero answer keeps it.
 *  Afterwards the parent gets WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION. */
constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};

class WQ_MFC_API CSpinButtonCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(0, u"msctls_updown32", u"", style | WS_CHILD, rect, parent, id);
    }
    void SetRange32(int low, int high) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(low), high); }
    void GetRange32(int& low, int& high) const { SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high)); }
    /** The previous position; the position is kept inside the range. */
    int SetPos32(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }
    int GetPos32() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
    /** The window that shows the position (its text follows with UDS_SETBUDDYINT). */
    CWnd* SetBuddy(CWnd* buddy) { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr)))); }
    CWnd* GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
};
