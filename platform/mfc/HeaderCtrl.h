#pragma once

// The header control ("SysHeader32"), as the list view's column header: items with text, width,
// format (alignment, sort arrows, owner drawing), data, bitmap and image index, in display order;
// with HDS_BUTTONS a press and release on an item notify the parent with HDN_ITEMCLICKW (the list
// view passes it on as LVN_COLUMNCLICK), also when the press was sent by the program. It paints
// on WM_PAINT like any window: a header object that handles WM_PAINT draws it wholly itself;
// the default draws the themed look, and items with HDF_OWNERDRAW are drawn by the parent into
// the paint's DC (WM_DRAWITEM, ODT_HEADER), which offers it to the header's object
// (CHeaderCtrl::DrawItem) first.
//
// A header of its own (not a list's) gets its items with HDM_INSERTITEMW. A width changed by the
// user dragging a divider or by the program tells the parent HDN_ITEMCHANGEDW (HDI_WIDTH, the new
// width); a double click on a divider, HDN_DIVIDERDBLCLICKW with the item left of it.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/Wnd.h"

constexpr UINT HDM_GETITEMCOUNT = 0x1200;
constexpr UINT HDM_HITTEST = 0x1206;
constexpr UINT HDM_GETITEMRECT = 0x1207;
constexpr UINT HDM_INSERTITEMW = 0x120A;
constexpr UINT HDM_GETITEMW = 0x120B;
constexpr UINT HDM_SETITEMW = 0x120C;
constexpr UINT HDM_ORDERTOINDEX = 0x120F;
constexpr UINT HDI_WIDTH = 0x0001;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_LPARAM = 0x0008;
constexpr UINT HDI_BITMAP = 0x0010;
constexpr UINT HDI_IMAGE = 0x0020;
constexpr UINT HDI_ORDER = 0x0080;
constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
constexpr int HDF_JUSTIFYMASK = 0x0003;
constexpr int HDF_SORTDOWN = 0x0200;
constexpr int HDF_IMAGE = 0x0800;
constexpr int HDF_BITMAP = 0x2000;
constexpr int HDF_SORTUP = 0x0400;
constexpr int HDF_STRING = 0x4000;
constexpr int HDF_OWNERDRAW = 0x8000;
constexpr UINT HDN_ITEMCHANGEDW = static_cast<UINT>(-321);
constexpr UINT HDN_ITEMCLICKW = static_cast<UINT>(-322);
constexpr UINT HDN_DIVIDERDBLCLICKW = static_cast<UINT>(-325);
constexpr UINT ODT_HEADER = 100;
constexpr DWORD HDS_BUTTONS = 0x0002; //< items are buttons: clicks notify the parent
constexpr DWORD HDS_FULLDRAG = 0x0080; //< the items follow a dragged divider at once (always so here)
constexpr UINT HHT_NOWHERE = 0x0001;
constexpr UINT HHT_ONHEADER = 0x0002;
constexpr UINT HHT_ONDIVIDER = 0x0004;
constexpr UINT HHT_ABOVE = 0x0100;
constexpr UINT HHT_BELOW = 0x0200;
constexpr UINT HHT_TORIGHT = 0x0400;

struct HDITEMW {
    UINT mask;
    int cxy;
    WCHAR* pszText;
    HBITMAP hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
    int iImage;
    int iOrder;
    UINT type;
    void* pvFilter;
    UINT state;
};
using HDITEM = HDITEMW;

struct HDHITTESTINFO {
    POINT pt;   //< client coordinates
    UINT flags; //< HHT_*
    int iItem;  //< the item on or at whose right divider the point lies, else -1
};

struct NMHEADERW {
    NMHDR hdr;
    int iItem;
    int iButton; //< 0 left, 1 right, 2 middle
    HDITEMW* pitem;
};

class WQ_MFC_API CHeaderCtrl : public CWnd {
public:
    int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
    /** The new item's index (at most the count), -1 when it cannot be added. */
    int InsertItem(int index, HDITEMW* item) { return static_cast<int>(SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item))); }
    BOOL GetItem(int index, HDITEMW* item) const { return static_cast<BOOL>(SendMessage(HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item))); }
    BOOL SetItem(int index, HDITEMW* item) { return static_cast<BOOL>(SendMessage(HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item))); }
    /** The item's rectangle in the header's client coordinates. */
    BOOL GetItemRect(int index, RECT* rect) const { return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect))); }
    /** The item at a point (HDHITTESTINFO::flags tells the part), else -1. */
    int HitTest(HDHITTESTINFO* info) const { return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
    /** The item shown at a display position. */
    int OrderToIndex(int order) const { return static_cast<int>(SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(order))); }
};
