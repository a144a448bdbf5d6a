#pragma once

// Custom draw (NM_CUSTOMDRAW), shared by the list and tree views: the control asks its parent
// before it paints (CDDS_PREPAINT), and when asked (CDRF_NOTIFYITEMDRAW) before each row
// (CDDS_ITEMPREPAINT) and, in a list, each cell of a row (CDRF_NOTIFYSUBITEMDRAW:
// CDDS_ITEMPREPAINT | CDDS_SUBITEM). The parent may set the text and background colours of the
// record, select a font into its DC (CDRF_NEWFONT), or draw into the DC itself (client
// coordinates; CDRF_SKIPDEFAULT leaves out the control's own drawing); CDRF_NOTIFYPOSTPAINT asks
// for the matching post-paint stage, drawn over the control's drawing.

#include "platform/mfc/MfcTypes.h"

constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);
constexpr DWORD CDDS_PREPAINT = 0x00000001;
constexpr DWORD CDDS_POSTPAINT = 0x00000002;
constexpr DWORD CDDS_ITEM = 0x00010000;
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
constexpr DWORD CDDS_SUBITEM = 0x00020000;
constexpr LRESULT CDRF_DODEFAULT = 0x00;
constexpr LRESULT CDRF_NEWFONT = 0x02;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x04;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x10;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;
constexpr UINT CDIS_SELECTED = 0x0001;
constexpr UINT CDIS_DISABLED = 0x0004;
constexpr UINT CDIS_FOCUS = 0x0010;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;               //< the row (item stages) or the cell (sub-item stages)
    DWORD_PTR dwItemSpec;  //< the row (a tree: the item's handle)
    UINT uItemState;       //< CDIS_*
    LPARAM lItemlParam;    //< the row's (item's) data
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;
