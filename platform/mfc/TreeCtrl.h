#pragma once

// The tree view ("SysTreeView32"): items with text and data under parents, expansion, the
// selected item, check boxes (TVS_CHECKBOXES: the state image 1 unchecked, 2 checked; a click on
// the box or Space toggles it), hit tests; notifies TVN_SELCHANGINGW (which may refuse the move)
// and TVN_SELCHANGEDW. Item handles are checked
// against the tree, so a handle of a deleted item is refused.
//
// Images: with a normal image list (TVSIL_NORMAL) every item shows its image (0 unless set) before
// its label, its selected image while selected. With a state image list (TVSIL_STATE) an item's
// state image index n (bits 12-15 of its state) draws image n of that list before the image; in a
// tree with TVS_CHECKBOXES such a list replaces the boxes, and a click on the state image or
// Space steps the index to the next image (after the last, back to 1).
//
// Mouse notifications to the parent (NMHDR): NM_CLICK after a left click, NM_DBLCLK on a double
// click (a non-zero result keeps the tree from expanding or collapsing the item), NM_RCLICK after
// a right click (a non-zero result keeps WM_CONTEXTMENU from being sent). A right click does not
// move the selection. Enter that no dialog takes (a tree in a frame's pane) is NM_RETURN.
//
// In-place label editing: with TVS_EDITLABELS a click on the label of the selected item of a
// focused tree opens an edit over the label once the double-click time has passed (a double
// click does not); `EditLabel` opens one for any item. The parent hears TVN_BEGINLABELEDITW
// while the edit (`GetEditControl`) exists, so it can limit it; Enter or the edit's losing the
// focus ends it with the text, Escape with none (TVN_ENDLABELEDITW); so does `EndEditLabelNow`.
//
// Custom draw (NM_CUSTOMDRAW with NMTVCUSTOMDRAW): before the paint, and when asked before and
// after each row, whose rectangle spans the client width; dwItemSpec is the item's handle.

#include "platform/mfc/Controls.h"
#include "platform/mfc/CustomDraw.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/StateImage.h"
#include "platform/mfc/Wnd.h"

struct HTREEITEM__;
using HTREEITEM = HTREEITEM__*;

inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFE));

constexpr UINT TVM_DELETEITEM = 0x1101;
constexpr UINT TVM_EXPAND = 0x1102;
constexpr UINT TVM_GETITEMRECT = 0x1104;
constexpr UINT TVM_GETCOUNT = 0x1105;
constexpr UINT TVM_GETINDENT = 0x1106;
constexpr UINT TVM_GETIMAGELIST = 0x1108;
constexpr UINT TVM_SETIMAGELIST = 0x1109;
constexpr UINT TVM_GETNEXTITEM = 0x110A;
constexpr UINT TVM_GETEDITCONTROL = 0x110F;
constexpr UINT TVM_ENDEDITLABELNOW = 0x1116;
constexpr UINT TVM_HITTEST = 0x1111;
constexpr UINT TVM_SELECTITEM = 0x110B;
constexpr UINT TVM_SORTCHILDREN = 0x1113;
constexpr UINT TVM_SORTCHILDRENCB = 0x1115;
constexpr UINT TVM_SETBKCOLOR = 0x111D;
constexpr UINT TVM_GETBKCOLOR = 0x111F;
constexpr UINT TVM_INSERTITEMW = 0x1132;
constexpr UINT TVM_GETITEMW = 0x113E;
constexpr UINT TVM_SETITEMW = 0x113F;
constexpr UINT TVM_EDITLABELW = 0x1141;
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIF_CHILDREN = 0x0040;
// TVM_SETIMAGELIST: which list
constexpr int TVSIL_NORMAL = 0;
constexpr int TVSIL_STATE = 2;
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT TVGN_ROOT = 0x0000;
constexpr UINT TVGN_NEXT = 0x0001;
constexpr UINT TVGN_PREVIOUS = 0x0002;
constexpr UINT TVGN_PARENT = 0x0003;
constexpr UINT TVGN_CHILD = 0x0004;
constexpr UINT TVGN_CARET = 0x0009;
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_EDITLABELS = 0x0008;
constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
constexpr DWORD TVS_NOTOOLTIPS = 0x0080;
constexpr DWORD TVS_CHECKBOXES = 0x0100;
constexpr DWORD TVS_FULLROWSELECT = 0x1000;
constexpr DWORD TVS_NOHSCROLL = 0x8000;
// where a point lies (TVHITTESTINFO::flags)
constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
/** The selection is about to move (the same record as TVN_SELCHANGEDW): a non-zero answer keeps
 *  it where it is, and no TVN_SELCHANGEDW follows. */
constexpr UINT TVN_SELCHANGINGW = static_cast<UINT>(-450);
constexpr UINT TVN_SELCHANGEDW = static_cast<UINT>(-451);
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;

struct TVITEMW {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    WCHAR* pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
struct TVINSERTSTRUCTW {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    TVITEMW item;
};
/** TVM_SORTCHILDRENCB: `lpfnCompare(data1, data2, lParamSort)` orders two children by their item
 *  data (negative: the first goes first). */
using PFNTVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);
struct TVSORTCB {
    HTREEITEM hParent;
    PFNTVCOMPARE lpfnCompare;
    LPARAM lParam;
};
struct TVHITTESTINFO {
    POINT pt; //< client coordinates
    UINT flags;
    HTREEITEM hItem;
};
struct NMTVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;   //< the item's text colour (highlight text while selected)
    COLORREF clrTextBk; //< its background (the highlight while selected)
    int iLevel;         //< 0 for a top-level item
};
using LPNMTVCUSTOMDRAW = NMTVCUSTOMDRAW*;
/** TVN_BEGINLABELEDITW and TVN_ENDLABELEDITW: the item (handle, text, data, state); at the end
 *  pszText is the edited text, null when the edit was cancelled. A non-zero answer to the begin
 *  keeps the edit from opening; a non-zero answer to the end makes the edited text the label. */
constexpr UINT TVN_BEGINLABELEDITW = static_cast<UINT>(-459);
constexpr UINT TVN_ENDLABELEDITW = static_cast<UINT>(-460);
struct NMTVDISPINFOW {
    NMHDR hdr;
    TVITEMW item;
};
using LPNMTVDISPINFOW = NMTVDISPINFOW*;
struct NMTREEVIEWW {
    NMHDR hdr;
    UINT action;
    TVITEMW itemOld;
    TVITEMW itemNew;
    POINT ptDrag;
};

class WQ_MFC_API CTreeCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(WS_EX_CLIENTEDGE, u"SysTreeView32", u"", style | WS_CHILD, rect, parent, id);
    }
    /** Null when the parent or the item to insert after is not an item of this tree. */
    HTREEITEM InsertItem(const WCHAR* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST)
    {
        TVINSERTSTRUCTW is{parent, after, TVITEMW{TVIF_TEXT, nullptr, 0, 0, const_cast<WCHAR*>(text), 0, 0, 0, 0, 0}};
        return InsertItem(&is);
    }
    HTREEITEM InsertItem(const WCHAR* text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST)
    {
        TVINSERTSTRUCTW is{parent, after, TVITEMW{TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, 0, 0, const_cast<WCHAR*>(text), 0, image, selectedImage, 0, 0}};
        return InsertItem(&is);
    }
    HTREEITEM InsertItem(UINT mask, const WCHAR* text, int image, int selectedImage, UINT state, UINT stateMask, LPARAM data, HTREEITEM parent, HTREEITEM after)
    {
        TVINSERTSTRUCTW is{parent, after, TVITEMW{mask, nullptr, state, stateMask, const_cast<WCHAR*>(text), 0, image, selectedImage, 0, data}};
        return InsertItem(&is);
    }
    HTREEITEM InsertItem(TVINSERTSTRUCTW* insert)
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(insert)));
    }
    /** The list set before (null when none). */
    CImageList* SetImageList(CImageList* list, int which)
    {
        SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr));
        CImageList* before = which == TVSIL_STATE ? m_stateImages : m_images;
        (which == TVSIL_STATE ? m_stateImages : m_images) = list;
        return before;
    }
    CImageList* GetImageList(int which) const { return which == TVSIL_STATE ? m_stateImages : m_images; }
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage)
    {
        TVITEMW it{TVIF_IMAGE | TVIF_SELECTEDIMAGE, item, 0, 0, nullptr, 0, image, selectedImage, 0, 0};
        return SetItem(&it);
    }
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
    {
        TVITEMW it{TVIF_IMAGE | TVIF_SELECTEDIMAGE, item, 0, 0, nullptr, 0, 0, 0, 0, 0};
        if (!GetItem(&it))
            return FALSE;
        image = it.iImage;
        selectedImage = it.iSelectedImage;
        return TRUE;
    }
    BOOL SetItem(TVITEMW* item) { return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(item))); }
    BOOL GetItem(TVITEMW* item) const { return static_cast<BOOL>(SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(item))); }
    /** Whether the item has children or was given the children flag (TVIF_CHILDREN). */
    BOOL ItemHasChildren(HTREEITEM item) const
    {
        TVITEMW it{TVIF_CHILDREN, item, 0, 0, nullptr, 0, 0, 0, 0, 0};
        return GetItem(&it) && it.cChildren != 0 ? TRUE : FALSE;
    }
    /** The colour behind the items; returns the colour before (CLR_INVALID: the system's). */
    COLORREF SetBkColor(COLORREF colour) { return static_cast<COLORREF>(SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(colour))); }
    COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETBKCOLOR)); }
    /** Orders the children of `item` (the top level for null or TVI_ROOT) by their labels, case
     *  ignored; items keep their handles, expansion and selection. */
    BOOL SortChildren(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(item))); }
    /** Orders the children of `sort->hParent` with the program's comparison of their data (a
     *  stable sort); items keep their handles, expansion and selection. */
    BOOL SortChildrenCB(TVSORTCB* sort) { return static_cast<BOOL>(SendMessage(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(sort))); }
    BOOL DeleteItem(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item))); }
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const { return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item))); }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    BOOL SelectItem(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item))); }
    /** Opens the in-place edit over the item's label; null when the parent refused it. */
    CEdit* EditLabel(HTREEITEM item)
    {
        return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item)))));
    }
    /** The open in-place edit, else null. */
    CEdit* GetEditControl() const { return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL)))); }
    /** Ends the open in-place edit: with its text, or (`cancel`) without. FALSE when none is open. */
    BOOL EndEditLabelNow(BOOL cancel) { return static_cast<BOOL>(SendMessage(TVM_ENDEDITLABELNOW, static_cast<WPARAM>(cancel))); }
    BOOL Expand(HTREEITEM item, UINT code) { return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item))); }
    UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
    /** The item's row (`textOnly`: its label's rectangle) in client coordinates; FALSE when the
     *  item is not shown (a collapsed ancestor) or not an item of this tree. */
    BOOL GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const
    {
        if (!rect)
            return FALSE;
        *reinterpret_cast<HTREEITEM*>(rect) = item;
        return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(rect)));
    }
    /** Pixels a child is indented from its parent. */
    UINT GetIndent() const { return static_cast<UINT>(SendMessage(TVM_GETINDENT)); }
    CString GetItemText(HTREEITEM item) const
    {
        WCHAR buffer[1024] = {};
        TVITEMW it{TVIF_TEXT, item, 0, 0, buffer, 1024, 0, 0, 0, 0};
        SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
        return CString(buffer);
    }
    BOOL SetItemText(HTREEITEM item, const WCHAR* text)
    {
        TVITEMW it{TVIF_TEXT, item, 0, 0, const_cast<WCHAR*>(text), 0, 0, 0, 0, 0};
        return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it)));
    }
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data)
    {
        TVITEMW it{TVIF_PARAM, item, 0, 0, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(data)};
        return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it)));
    }
    DWORD_PTR GetItemData(HTREEITEM item) const
    {
        TVITEMW it{TVIF_PARAM, item, 0, 0, nullptr, 0, 0, 0, 0, 0};
        SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
        return static_cast<DWORD_PTR>(it.lParam);
    }
    UINT GetItemState(HTREEITEM item, UINT mask) const
    {
        TVITEMW it{TVIF_STATE, item, 0, mask, nullptr, 0, 0, 0, 0, 0};
        SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
        return it.state & mask;
    }
    /** Sets the bits of `mask` (TVIS_EXPANDED, TVIS_SELECTED, TVIS_STATEIMAGEMASK). */
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask)
    {
        TVITEMW it{TVIF_STATE, item, state, mask, nullptr, 0, 0, 0, 0, 0};
        return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it)));
    }
    /** Whether the item's check box is checked (TVS_CHECKBOXES). */
    BOOL GetCheck(HTREEITEM item) const { return (GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) == 2 ? TRUE : FALSE; }
    BOOL SetCheck(HTREEITEM item, BOOL check = TRUE)
    {
        return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), TVIS_STATEIMAGEMASK);
    }
    /** The item at a point of the client area (null for none); `flags` says on which part. */
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const
    {
        TVHITTESTINFO info{point, 0, nullptr};
        const auto item = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
        if (flags)
            *flags = info.flags;
        return item;
    }
    HTREEITEM HitTest(TVHITTESTINFO* info) const
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
    }

private:
    CImageList* m_images = nullptr;      //< the program's, as given to SetImageList
    CImageList* m_stateImages = nullptr;
};
