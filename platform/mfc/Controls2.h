#pragma once

// The date-time picker and the IP address box, over their control messages.

#include "platform/mfc/Wnd.h"

// ---- date-time picker ("SysDateTimePick32")
constexpr UINT DTM_GETSYSTEMTIME = 0x1001;
constexpr UINT DTM_SETSYSTEMTIME = 0x1002;
constexpr UINT DTM_SETFORMATW = 0x1032;
constexpr DWORD GDT_VALID = 0;
/** Sent in WM_NOTIFY when the user or a caller changes the time. */
constexpr UINT DTN_DATETIMECHANGE = static_cast<UINT>(-759);
struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags;
    SYSTEMTIME st;
};

class CDateTimeCtrl : public CWnd {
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
};

// ---- IP address box ("SysIPAddress32")
constexpr UINT IPM_CLEARADDRESS = WM_USER + 100;
constexpr UINT IPM_SETADDRESS = WM_USER + 101;
constexpr UINT IPM_GETADDRESS = WM_USER + 102;
constexpr UINT IPM_ISBLANK = WM_USER + 105;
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

class CIPAddressCtrl : public CWnd {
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
};
