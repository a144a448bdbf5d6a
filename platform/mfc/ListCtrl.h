#pragma once

// The list view in report mode ("SysListView32"): columns, rows of texts with one data value
// each, single or multiple selection, hit tests of rows and cells; notifies LVN_ITEMCHANGED,
// NM_CLICK and NM_DBLCLK (with the row and the column clicked).

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/Wnd.h"

constexpr UINT LVM_GETITEMCOUNT = 0x1004;
constexpr UINT LVM_DELETEITEM = 0x1008;
constexpr UINT LVM_DELETEALLITEMS = 0x1009;
constexpr UINT LVM_GETNEXTITEM = 0x100C;
constexpr UINT LVM_HITTEST = 0x1012;
constexpr UINT LVM_ENSUREVISIBLE = 0x1013;
constexpr UINT LVM_GETCOLUMNWIDTH = 0x101D;
constexpr UINT LVM_GETCOLUMNW = 0x105F;
constexpr UINT LVM_GETSUBITEMRECT = 0x1038;
constexpr UINT LVM_SUBITEMHITTEST = 0x1039;
constexpr UINT LVM_SETITEMSTATE = 0x102B;
constexpr UINT LVM_GETITEMSTATE = 0x102C;
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = 0x1036;
constexpr UINT LVM_GETITEMW = 0x104B;
constexpr UINT LVM_SETITEMW = 0x104C;
constexpr UINT LVM_INSERTITEMW = 0x104D;
constexpr UINT LVM_INSERTCOLUMNW = 0x1061;
constexpr UINT LVM_GETITEMTEXTW = 0x1073;
constexpr UINT LVM_SETITEMTEXTW = 0x1074;
constexpr int LVIR_BOUNDS = 0;
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_SELECTED = 0x0002;
constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
// where a point lies (LVHITTESTINFO::flags); above the rows is the header
constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMICON = 0x0002;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
constexpr UINT LVHT_ABOVE = 0x0008;
constexpr UINT LVHT_BELOW = 0x0010;
constexpr UINT LVHT_TORIGHT = 0x0020;
constexpr UINT LVHT_TOLEFT = 0x0040;
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);

struct LVITEMW {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    WCHAR* pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
struct LVCOLUMNW {
    UINT mask;
    int fmt;
    int cx;
    WCHAR* pszText;
    int cchTextMax;
    int iSubItem;
};
struct LVHITTESTINFO {
    POINT pt; //< client coordinates
    UINT flags;
    int iItem;    //< -1 off the rows
    int iSubItem; //< the column (LVM_SUBITEMHITTEST), -1 beside the columns
    int iGroup;
};
/** LVN_ITEMCHANGED (the selection state changed) and NM_CLICK / NM_DBLCLK (iItem is -1 off the
 *  rows). */
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
/** NM_CLICK and NM_DBLCLK: the change record with the row and the column clicked. */
struct NMITEMACTIVATE : NMLISTVIEW {
    UINT uKeyFlags;
};

class WQ_MFC_API CListCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(WS_EX_CLIENTEDGE, u"SysListView32", u"", style | WS_CHILD, rect, parent, id);
    }
    int InsertColumn(int index, const WCHAR* heading, int format = LVCFMT_LEFT, int width = -1)
    {
        LVCOLUMNW c{LVCF_TEXT | LVCF_FMT | (width >= 0 ? LVCF_WIDTH : 0u), format, width, const_cast<WCHAR*>(heading), 0, index};
        return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c)));
    }
    /** The index of the new row, -1 when it cannot be inserted. */
    int InsertItem(int index, const WCHAR* text)
    {
        LVITEMW item{LVIF_TEXT, index, 0, 0, 0, const_cast<WCHAR*>(text), 0, 0, 0};
        return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    BOOL SetItemText(int row, int column, const WCHAR* text)
    {
        LVITEMW item{LVIF_TEXT, row, column, 0, 0, const_cast<WCHAR*>(text), 0, 0, 0};
        return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    }
    CString GetItemText(int row, int column) const
    {
        WCHAR buffer[1024] = {};
        LVITEMW item{LVIF_TEXT, row, column, 0, 0, buffer, 1024, 0, 0};
        SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return CString(buffer);
    }
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    BOOL DeleteItem(int row) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(row))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    BOOL SetItemData(int row, DWORD_PTR data)
    {
        LVITEMW item{LVIF_PARAM, row, 0, 0, 0, nullptr, 0, 0, static_cast<LPARAM>(data)};
        return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    DWORD_PTR GetItemData(int row) const
    {
        LVITEMW item{LVIF_PARAM, row, 0, 0, 0, nullptr, 0, 0, 0};
        SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        return static_cast<DWORD_PTR>(item.lParam);
    }
    /** The next row after `start` (-1: from the first) with the flags (LVNI_SELECTED), or -1. */
    int GetNextItem(int start, UINT flags) const { return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), static_cast<LPARAM>(flags))); }
    BOOL SetItemState(int row, UINT state, UINT mask)
    {
        LVITEMW item{LVIF_STATE, row, 0, state, mask, nullptr, 0, 0, 0};
        return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    }
    UINT GetItemState(int row, UINT mask) const { return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(row), static_cast<LPARAM>(mask))); }
    /** The row at a point of the client area, -1 for none; `flags` says where the point is. */
    int HitTest(CPoint point, UINT* flags = nullptr) const
    {
        LVHITTESTINFO info{point, 0, -1, -1, 0};
        const int row = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
        if (flags)
            *flags = info.flags;
        return row;
    }
    /** The row and column at info->pt; the row, -1 for none. */
    int SubItemHitTest(LVHITTESTINFO* info) { return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info))); }
    /** The column's format and width (as `column->mask` asks); FALSE for no such column. */
    BOOL GetColumn(int index, LVCOLUMNW* column) const
    {
        return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(column)));
    }
    /** The width of the column, 0 for none. */
    int GetColumnWidth(int column) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))); }
    /** The cell's rectangle in client coordinates; column 0 names the whole row (LVIR_BOUNDS).
     *  FALSE for a row or column that does not exist. */
    BOOL GetSubItemRect(int row, int column, int area, CRect& rect) const
    {
        RECT r{area, column, 0, 0};
        const BOOL ok = static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)));
        if (ok)
            rect = r;
        return ok;
    }
    /** Scrolls the row into view (`partialOK`: a partly visible row stays); FALSE for no row. */
    BOOL EnsureVisible(int row, BOOL partialOK)
    {
        return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), partialOK));
    }
    DWORD SetExtendedStyle(DWORD style) { return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style))); }
};
