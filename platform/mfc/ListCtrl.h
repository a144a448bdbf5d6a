#pragma once

// The list view in report mode ("SysListView32"): columns, rows of texts with one data value
// each, single or multiple selection, hit tests of rows and cells, row and cell rectangles,
// scrolling; notifies LVN_ITEMCHANGED, NM_CLICK and NM_DBLCLK (with the row and the column
// clicked) and NM_CUSTOMDRAW (see below).

#include "platform/mfc/CustomDraw.h"
#include "platform/mfc/HeaderCtrl.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/StateImage.h"
#include "platform/mfc/Wnd.h"

constexpr UINT LVM_GETIMAGELIST = 0x1002;
constexpr UINT LVM_SETIMAGELIST = 0x1003;
constexpr UINT LVM_GETITEMCOUNT = 0x1004;
constexpr UINT LVM_GETITEMRECT = 0x100E;
constexpr UINT LVM_SCROLL = 0x1014;
constexpr UINT LVM_CREATEDRAGIMAGE = 0x1021;
constexpr UINT LVM_REDRAWITEMS = 0x1015;
constexpr UINT LVM_SETCOLUMNWIDTH = 0x101E;
constexpr UINT LVM_GETTOPINDEX = 0x1027;
constexpr UINT LVM_GETCOUNTPERPAGE = 0x1028;
constexpr UINT LVM_GETSELECTEDCOUNT = 0x1032;
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = 0x1037;
constexpr UINT LVM_GETHEADER = 0x101F;
constexpr UINT LVM_SORTITEMS = 0x1030;
constexpr UINT LVM_SETITEMCOUNT = 0x102F;
constexpr UINT LVM_DELETEITEM = 0x1008;
constexpr UINT LVM_DELETEALLITEMS = 0x1009;
constexpr UINT LVM_GETNEXTITEM = 0x100C;
constexpr UINT LVM_HITTEST = 0x1012;
constexpr UINT LVM_ENSUREVISIBLE = 0x1013;
constexpr UINT LVM_GETCOLUMNWIDTH = 0x101D;
constexpr UINT LVM_GETCOLUMNW = 0x105F;
constexpr UINT LVM_FINDITEMW = 0x1053;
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
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
/** The state image (INDEXTOSTATEIMAGEMASK): with LVS_EX_CHECKBOXES 1 is an empty box, 2 a
 *  checked one. */
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
// LVM_SETIMAGELIST: which list
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;
// LVM_FINDITEMW: what to compare (LVFINDINFOW::flags)
constexpr UINT LVFI_PARAM = 0x0001;   //< the row's data equals lParam
constexpr UINT LVFI_STRING = 0x0002;  //< the first cell's text equals psz, case ignored
constexpr UINT LVFI_PARTIAL = 0x0008; //< with LVFI_STRING: the text begins with psz
constexpr UINT LVFI_WRAP = 0x0020;    //< go on from the first row after the last
struct LVFINDINFOW {
    UINT flags;
    const WCHAR* psz;
    LPARAM lParam;
    POINT pt;
    UINT vkDirection;
};
using LVFINDINFO = LVFINDINFOW;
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
/** A virtual list: the program keeps the rows (SetItemCount) and gives each cell's text when
 *  the list shows or reads it (LVN_GETDISPINFOW). */
constexpr DWORD LVS_OWNERDATA = 0x1000;
/** The header's items are not buttons: no column clicks. */
constexpr DWORD LVS_NOSORTHEADER = 0x8000;
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
/** Selection by an item's region: kept and reported; it shapes icon views only, so a report
 *  list draws as without it. */
constexpr DWORD LVS_EX_REGIONAL = 0x0200;
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
// LVM_GETITEMRECT / LVM_GETSUBITEMRECT: which part (RECT::left on the way in)
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;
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
/** A click on a column's heading: NMLISTVIEW with iItem -1 and the column in iSubItem. */
constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
/** A virtual list asks for a cell's text: NMLVDISPINFOW with item.iItem, item.iSubItem and
 *  LVIF_TEXT; the program copies the text into item.pszText (item.cchTextMax characters). */
constexpr UINT LVN_GETDISPINFOW = static_cast<UINT>(-177);
/** A virtual list is about to ask for the texts of rows iFrom to iTo (NMLVCACHEHINT), so that
 *  the program can fetch them at once. Sent before each paint that shows rows. */
constexpr UINT LVN_ODCACHEHINT = static_cast<UINT>(-113);
/** A virtual list asks its program to find a row (NMLVFINDITEMW): for LVM_FINDITEMW and for the
 *  letters the user types. The program answers the row, or -1. */
constexpr UINT LVN_ODFINDITEMW = static_cast<UINT>(-179);
/** The user starts dragging a row with the left button: NMLISTVIEW with the row and the point
 *  (client coordinates) in ptAction. The program carries the drag out itself. */
constexpr UINT LVN_BEGINDRAG = static_cast<UINT>(-109);
/** LVM_SORTITEMS: negative, 0 or positive as the first row's data sorts before, with or after
 *  the second's. */
using PFNLVCOMPARE = int (*)(LPARAM data1, LPARAM data2, LPARAM param);

struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iSubItem;
    DWORD dwItemType;
    COLORREF clrFace;
    int iIconEffect;
    int iIconPhase;
    int iPartId;
    int iStateId;
    RECT rcText;
    UINT uAlign;
};
using LPNMLVCUSTOMDRAW = NMLVCUSTOMDRAW*;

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
struct NMLVDISPINFOW {
    NMHDR hdr;
    LVITEMW item;
};
struct NMLVCACHEHINT {
    NMHDR hdr;
    int iFrom;
    int iTo;
};
struct NMLVFINDITEMW {
    NMHDR hdr;
    int iStart; //< the first row to look at
    LVFINDINFOW lvfi;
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
    /** A virtual list's number of rows. */
    BOOL SetItemCount(int count) { return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(count))); }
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
    /** The cell's rectangle in client coordinates; column 0 names the whole row with LVIR_BOUNDS,
     *  its first cell with LVIR_LABEL. FALSE (the rectangle untouched) for a row or column that
     *  does not exist. */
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
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    /** A row's rectangle in client coordinates (LVIR_BOUNDS: the whole row; LVIR_LABEL: its
     *  first cell); FALSE for a row that does not exist. */
    /** A new image list (the caller deletes it) holding the picture of the row as shown; `upLeft`
     *  gets the row's top left in client coordinates. Null for a row that is not there. */
    CImageList* CreateDragImage(int row, POINT* upLeft)
    {
        const auto handle = reinterpret_cast<HIMAGELIST>(
            SendMessage(LVM_CREATEDRAGIMAGE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(upLeft)));
        if (handle == nullptr)
            return nullptr;
        auto* list = new CImageList; // NOLINT: the caller's
        list->m_hImageList = handle;
        return list;
    }
    BOOL GetItemRect(int row, RECT* rect, UINT code) const
    {
        if (!rect)
            return FALSE;
        rect->left = static_cast<LONG>(code);
        return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(rect)));
    }
    /** Scrolls by a size in pixels (the vertical part is rounded to whole rows). */
    BOOL Scroll(CSize size) { return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), static_cast<LPARAM>(size.cy))); }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
    UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    BOOL SetColumnWidth(int column, int width) { return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0))); }
    /** Small images (LVSIL_SMALL) show before each row's first text, and the rows are at least
     *  as high as they. The list stays the caller's; returns null (the layer keeps no object for
     *  the list set before: LVM_SETIMAGELIST returns its handle). */
    CImageList* SetImageList(CImageList* list, int which)
    {
        SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr));
        return nullptr;
    }
    /** The image of a row from the small image list (-1: none). */
    BOOL SetItemImage(int row, int image)
    {
        LVITEMW item{LVIF_IMAGE, row, 0, 0, 0, nullptr, 0, image, 0};
        return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    /** With LVS_EX_CHECKBOXES: whether the row's box is checked. */
    BOOL GetCheck(int row) const { return ((GetItemState(row, LVIS_STATEIMAGEMASK) >> 12) == 2) ? TRUE : FALSE; }
    BOOL SetCheck(int row, BOOL check = TRUE) { return SetItemState(row, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK); }
    /** The list's column header (HeaderCtrl.h). */
    CHeaderCtrl* GetHeaderCtrl() const { return dynamic_cast<CHeaderCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)))); }
    /** Sorts the rows by their data; the rows keep their selection. */
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR param) { return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(param), reinterpret_cast<LPARAM>(compare))); }
    /** The first row after `start` (-1: from the first row) that matches; -1 for none. A virtual
     *  list asks its program (LVN_ODFINDITEMW). */
    int FindItem(LVFINDINFOW* info, int start = -1) const
    {
        return static_cast<int>(SendMessage(LVM_FINDITEMW, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(info)));
    }
    BOOL RedrawItems(int first, int last) { return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(first), static_cast<LPARAM>(last))); }
};
