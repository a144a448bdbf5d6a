/*
 * Paints a list header and keeps the column and direction of its sort arrow. A paint message goes
 * through Paint, which walks the items in display order and sends each one either to DrawItem or
 * to DrawItemContents, depending on its owner-draw flag. SetSortArrow sets that flag and the sort
 * state, which DrawItem compares with the item it is given. The system colours are read at
 * construction and again when they change.
 */
#include "Pelion/common/controls/CXHeaderCtrl.h"

#include "Pelion/common/controls/CMemDC.h"

#include <algorithm>

namespace {

constexpr UINT kTextFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

UINT AlignOf(int format)
{
    // The justify bits are a field, not separate flags, so they are masked out and compared as a
    // whole; anything but centre and right counts as left.
    return (format & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER : (format & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT : DT_LEFT;
}

void Line(CDC* dc, int x0, int y0, int x1, int y1)
{
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
}

} // namespace

BEGIN_MESSAGE_MAP(CXHeaderCtrl, CHeaderCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CXHeaderCtrl::CXHeaderCtrl() { ReadColours(); }

void CXHeaderCtrl::ReadColours()
{
    m_highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_shadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_face = ::GetSysColor(COLOR_BTNFACE);
    m_text = ::GetSysColor(COLOR_BTNTEXT);
    // The items' text follows the button text: read with it, so a colour change reaches both.
    m_itemText = m_text;
}

int CXHeaderCtrl::SetSortArrow(int column, BOOL ascending)
{
    const int previous = m_sortColumn;
    m_sortColumn = column;
    m_ascending = ascending;
    if (GetSafeHwnd() != nullptr) {
        HDITEM item{};
        item.mask = HDI_FORMAT;
        if (GetItem(column, &item)) {
            // The flag is added to the format just read, so the item's alignment and text bits
            // stay. The former sort column keeps its flag too and goes on through DrawItem, only
            // without an arrow.
            item.fmt |= HDF_OWNERDRAW;
            SetItem(column, &item);
        }
        Invalidate(TRUE);
    }
    return previous;
}

// TRUE tells Windows that the background is done; Paint fills it together with the items.
BOOL CXHeaderCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CXHeaderCtrl::OnPaint()
{
    CPaintDC paint(this);
    CMemDC memory(&paint);
    // If the off-screen context could not be made, the header is drawn straight to the window.
    Paint(memory.GetSafeHdc() != nullptr ? static_cast<CDC*>(&memory) : &paint);
}

void CXHeaderCtrl::Paint(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    if (clip.IsRectEmpty())
        return;
    dc->FillSolidRect(&clip, m_face);

    CFont* font = GetFont();
    CFont* oldFont = font != nullptr ? dc->SelectObject(font) : nullptr;
    dc->SetBkColor(m_face);
    dc->SetTextColor(m_text);
    CPen highlight(PS_SOLID, 1, m_highlight);
    CPen shadow(PS_SOLID, 1, m_shadow);
    CPen* oldPen = dc->SelectObject(&shadow);

    const int count = GetItemCount();
    int total = 0;
    for (int order = 0; order < count; ++order) {
        const int index = OrderToIndex(order);
        WCHAR text[161] = {};
        HDITEM item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        item.pszText = text;
        // One less than the buffer, whose last character therefore stays zero and ends the text.
        item.cchTextMax = 160;
        CRect rect;
        // An item that cannot be read is left out of the drawing and of the total width.
        if (!GetItem(index, &item) || !GetItemRect(index, &rect))
            continue;
        if (item.fmt & HDF_OWNERDRAW) {
            DRAWITEMSTRUCT dis{ODT_HEADER, static_cast<UINT>(GetDlgCtrlID()), static_cast<UINT>(index), ODA_DRAWENTIRE, 0,
                               GetSafeHwnd(), dc->GetSafeHdc(), rect, 0};
            DrawItem(&dis);
        } else {
            DrawItemContents(dc, rect.left + kItemInset, rect.top, rect.right - kItemInset, rect.bottom, item);
        }
        // The separator straddles the item's right edge, dark on its last pixel column and light
        // on the next one. The last item in display order has none.
        if (order < count - 1) {
            dc->SelectObject(&shadow);
            Line(dc, rect.right - 1, rect.top + 2, rect.right - 1, rect.bottom - 2);
            dc->SelectObject(&highlight);
            Line(dc, rect.right, rect.top + 2, rect.right, rect.bottom - 2);
        }
        total += item.cxy;
    }
    if (total > 0) {
        CRect client;
        GetClientRect(&client);
        // The frame closes after the last item and not at the window's edge: items of 80 and 120
        // pixels give a frame 200 wide.
        client.right = client.left + total;
        dc->Draw3dRect(&client, m_highlight, m_shadow);
    }
    // The old pen goes back before the two local pens are destroyed, since GDI must not delete an
    // object that is still selected.
    dc->SelectObject(oldPen);
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
}

int CXHeaderCtrl::DrawItemContents(CDC* dc, int left, int top, int right, int bottom, const HDITEM& item)
{
    if (right <= left || !(item.fmt & HDF_STRING) || item.pszText == nullptr || item.pszText[0] == 0)
        return 0;
    const CString text(item.pszText);
    CRect rect(left, top, right, bottom);
    dc->SetTextColor(m_itemText);
    dc->DrawText(text, &rect, kTextFlags | AlignOf(item.fmt));
    // A text cut short by the ellipsis reports the room it had, not its full length.
    return std::min(dc->GetTextExtent(text).cx, right - left);
}

void CXHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = CDC::FromHandle(dis->hDC);
    const CRect item(dis->rcItem);
    dc->FillSolidRect(&item, ::GetSysColor(COLOR_BTNFACE));
    // The unit for margins and arrow is the width of two spaces, so both scale with the font. With
    // a space 3 pixels wide, m is 6.
    const int m = 2 * dc->GetTextExtent(CString(u" ")).cx;
    const bool sorted = static_cast<int>(dis->itemID) == m_sortColumn;

    CRect text = item;
    // Keeps the text clear of the arrow. With m = 6 and a right edge at 100, the text ends at 100
    // - 18 - 6 = 76, and the arrow lies between about 83 and 91.
    if (sorted)
        text.right -= 3 * m;
    text.left += m;
    text.right -= m;
    WCHAR buffer[256] = {};
    HDITEM header{};
    header.mask = HDI_TEXT | HDI_FORMAT;
    header.pszText = buffer;
    header.cchTextMax = 255;
    GetItem(static_cast<int>(dis->itemID), &header);
    dc->SetTextColor(m_itemText);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(CString(buffer), &text, kTextFlags | DT_NOPREFIX | AlignOf(header.fmt));
    if (!sorted)
        return;

    // The arrow: lit on its left, shaded on its right, as a raised triangle.
    CPen highlight(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CPen* oldPen = dc->SelectObject(&highlight);
    const int r = item.right;
    const int b = item.bottom;
    if (m_ascending) {
        // The tip is at the top. With m = 6, r = 100 and b = 20 the light line runs from (88, 5)
        // down to (91, 14) and along the base to (83, 14); the dark line closes the left side. The
        // heights count from 0, the top of the header.
        dc->MoveTo(r - 2 * m, m - 1);
        dc->LineTo(r - 3 * m / 2, b - m);
        dc->LineTo(r - 5 * m / 2 - 2, b - m);
        dc->SelectObject(&shadow);
        Line(dc, r - 5 * m / 2 - 1, b - m - 1, r - 2 * m, m - 2);
    } else {
        Line(dc, r - 3 * m / 2, m - 1, r - 2 * m - 1, b - m + 1);
        dc->SelectObject(&shadow);
        dc->MoveTo(r - 2 * m - 1, b - m);
        dc->LineTo(r - 5 * m / 2 - 1, m - 1);
        dc->LineTo(r - 3 * m / 2, m - 1);
    }
    dc->SelectObject(oldPen);
}

void CXHeaderCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The second press of a double click is a click of its own: it sorts again.
    SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

void CXHeaderCtrl::OnSysColorChange()
{
    CHeaderCtrl::OnSysColorChange();
    ReadColours();
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}
