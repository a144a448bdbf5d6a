#include "Pelion/shell/columns/CColumnTreeView.h"

#include "platform/mfc/ScrollBars.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CColumnTreeView, CView)

BEGIN_MESSAGE_MAP(CColumnTreeView, CView)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_DESTROY()
    ON_NOTIFY(HDN_ITEMCHANGEDW, CColumnTreeView::kHeaderId, &CColumnTreeView::OnHeaderItemChanged)
    ON_NOTIFY(HDN_DIVIDERDBLCLICKW, CColumnTreeView::kHeaderId, &CColumnTreeView::OnHeaderDividerDblClick)
    ON_NOTIFY(NM_CUSTOMDRAW, CColumnTreeView::kTreeId, &CColumnTreeView::OnTreeCustomDraw)
END_MESSAGE_MAP()

CColumnTreeView::CColumnTreeView() = default;
CColumnTreeView::~CColumnTreeView() = default;

CString CColumnTreeView::ColumnText(const CString& itemText, int column, bool* exists)
{
    int start = 0;
    for (int i = 0; i < column; ++i) {
        const int tab = itemText.Find(u'\t', start);
        if (tab < 0) {
            if (exists != nullptr)
                *exists = false;
            return CString();
        }
        start = tab + 1;
    }
    if (exists != nullptr)
        *exists = true;
    const int end = itemText.Find(u'\t', start);
    return end < 0 ? itemText.Mid(start) : itemText.Mid(start, end - start);
}

void CColumnTreeView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (m_tree.GetSafeHwnd() != nullptr)
        return;
    m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_NOHSCROLL | TVS_NOTOOLTIPS | TVS_SHOWSELALWAYS, CRect(0, 0, 0, 0), this, kTreeId);
    m_header.CreateEx(0, u"SysHeader32", u"", WS_CHILD | WS_VISIBLE | HDS_FULLDRAG, CRect(0, 0, 0, 0), this, kHeaderId);
    m_font.CreateFont(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, FF_SWISS, u"");
    m_header.SetFont(&m_font);
    // The window layer draws the themed controls of the newer common-control library: the
    // header is that much taller and column texts sit farther in.
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    m_headerHeight = dc.GetTextExtent(CString(u"A")).cy + 4 + 3;
    if (old != nullptr)
        dc.SelectObject(old);
    m_columnTextOffset = 9;
    m_scrollPosition = 0;
    UpdateColumns();
}

void CColumnTreeView::UpdateColumns()
{
    m_totalWidth = 0;
    const int count = m_header.GetSafeHwnd() != nullptr ? std::min(kMaxColumns, m_header.GetItemCount()) : 0;
    m_columnWidths.fill(0);
    for (int i = 0; i < count; ++i) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        m_header.GetItem(i, &item);
        m_columnWidths[size_t(i)] = item.cxy;
        m_totalWidth += item.cxy;
    }
    m_tree.SetColumnWidths(m_columnWidths[0], m_totalWidth);
    UpdateScroller();
    RepositionControls();
}

void CColumnTreeView::UpdateScroller()
{
    CRect client;
    GetClientRect(&client);
    const int page = client.Width();
    if (m_scrollPosition > m_totalWidth - page)
        m_scrollPosition = m_totalWidth - page;
    if (m_scrollPosition < 0)
        m_scrollPosition = 0;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = m_totalWidth;
    info.nPage = static_cast<UINT>(std::max(0, page));
    info.nPos = m_scrollPosition;
    SetScrollInfo(SB_HORZ, &info, TRUE);
}

void CColumnTreeView::RepositionControls()
{
    if (m_tree.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    int width = client.Width();
    int shift = 0;
    if (width < m_totalWidth) {
        shift = GetScrollPos(SB_HORZ);
        width += shift;
    }
    m_header.MoveWindow(-shift, 0, width, m_headerHeight);
    m_tree.MoveWindow(-shift, m_headerHeight, width, std::max(0, client.Height() - m_headerHeight));
}

void CColumnTreeView::OnPaint()
{
    CPaintDC dc(this); // the children paint the whole client area
}

BOOL CColumnTreeView::OnEraseBkgnd(CDC*) { return TRUE; }

void CColumnTreeView::OnSize(UINT, int, int)
{
    CView::Default();
    UpdateScroller();
    RepositionControls();
}

void CColumnTreeView::OnHScroll(UINT code, UINT, CScrollBar*)
{
    CRect client;
    GetClientRect(&client);
    const int page = client.Width();
    int position = m_scrollPosition;
    switch (code) {
    case SB_LINELEFT: position -= kLineStep; break;
    case SB_LINERIGHT: position += kLineStep; break;
    case SB_PAGELEFT: position -= page; break;
    case SB_PAGERIGHT: position += page; break;
    case SB_THUMBTRACK: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(SB_HORZ, &info);
        position = info.nTrackPos;
        break;
    }
    case SB_LEFT: position = 0; break;
    case SB_RIGHT: position = m_totalWidth - page; break;
    default: break;
    }
    if (position < 0)
        position = 0;
    else if (position > m_totalWidth - page)
        position = m_totalWidth - page;
    if (position == m_scrollPosition)
        return;
    m_scrollPosition = position;
    SetScrollPos(SB_HORZ, position);
    RepositionControls();
}

void CColumnTreeView::OnDestroy()
{
    CView::OnDestroy();
    m_font.DeleteObject();
}

void CColumnTreeView::OnHeaderItemChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    UpdateColumns();
    m_tree.Invalidate();
}

void CColumnTreeView::OnHeaderDividerDblClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    AdjustColumnWidth(reinterpret_cast<NMHEADERW*>(header)->iItem, TRUE);
}

int CColumnTreeView::TextWidth(const CString& text)
{
    CClientDC dc(&m_tree);
    CFont* old = dc.SelectObject(m_tree.GetFont());
    const int width = dc.GetTextExtent(text).cx;
    if (old != nullptr)
        dc.SelectObject(old);
    return width;
}

void CColumnTreeView::AdjustColumnWidth(int column, BOOL ignoreCollapsed)
{
    if (column < 0 || column >= m_header.GetItemCount())
        return;
    int width = 0;
    for (HTREEITEM root = m_tree.GetRootItem(); root != nullptr; root = m_tree.GetNextSiblingItem(root))
        width = std::max(width, GetMaxColumnWidth(root, column, 0, ignoreCollapsed));
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = width + 20;
    m_header.SetItem(column, &item);
}

int CColumnTreeView::GetMaxColumnWidth(HTREEITEM item, int column, int depth, BOOL ignoreCollapsed)
{
    bool exists = false;
    const CString text = ColumnText(m_tree.GetItemText(item), column, &exists);
    int width = exists ? TextWidth(text) : 0;
    if (column == 0) {
        int image = 0;
        int selected = 0;
        const bool hasImage = m_tree.GetImageList(TVSIL_NORMAL) != nullptr && m_tree.GetItemImage(item, image, selected) && image >= 0;
        const int levels = (hasImage ? 1 : 0) + depth + ((m_tree.GetStyle() & TVS_LINESATROOT) ? 1 : 0);
        width += levels * static_cast<int>(m_tree.GetIndent());
    }
    if (!ignoreCollapsed || (m_tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED))
        for (HTREEITEM child = m_tree.GetChildItem(item); child != nullptr; child = m_tree.GetNextSiblingItem(child))
            width = std::max(width, GetMaxColumnWidth(child, column, depth + 1, ignoreCollapsed));
    return width;
}

void CColumnTreeView::OnTreeCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *result = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: *result = CDRF_NOTIFYPOSTPAINT; return;
    case CDDS_ITEMPOSTPAINT:
        if (!CRect(draw->nmcd.rc).IsRectEmpty())
            DrawColumns(*draw);
        *result = CDRF_DODEFAULT;
        return;
    default: *result = CDRF_DODEFAULT; return;
    }
}

void CColumnTreeView::DrawColumns(NMTVCUSTOMDRAW& draw)
{
    CDC* dc = CDC::FromHandle(draw.nmcd.hdc);
    const auto item = reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec);
    const CRect row(draw.nmcd.rc);
    CRect label;
    if (!m_tree.GetItemRect(item, &label, TRUE))
        return;
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const int first = m_columnWidths[0];

    // the tree's own label (all columns in one text) goes under the window colour
    CRect cover = label;
    cover.left = std::min<int>(cover.left, first - 1);
    dc->FillSolidRect(&cover, window);

    const int columns = std::min(kMaxColumns, m_header.GetItemCount());
    int edge = 0;
    for (int i = 0; i < columns; ++i) {
        edge += m_columnWidths[size_t(i)];
        CRect cell = row;
        cell.right = edge - 1;
        dc->DrawEdge(&cell, BDR_SUNKENINNER, BF_RIGHT);
    }
    CRect bottom = row;
    dc->DrawEdge(&bottom, BDR_SUNKENINNER, BF_BOTTOM);

    const CString text = m_tree.GetItemText(item);
    const CString name = ColumnText(text, 0);
    CFont* oldFont = dc->SelectObject(m_tree.GetFont());
    CRect measured(0, 0, 0, 0);
    dc->DrawText(name, &measured, DT_CALCRECT | DT_NOPREFIX);
    label.right = std::min<int>(label.left + measured.Width() + 4, first - 4);

    CRect highlight = label;
    const bool fullRow = (m_tree.GetStyle() & TVS_FULLROWSELECT) != 0;
    if (fullRow) {
        highlight.left = std::min<int>(label.left, first - 1);
        highlight.right = m_totalWidth - 1;
    }
    if (draw.clrTextBk != window)
        dc->FillSolidRect(&highlight, draw.clrTextBk);
    if (draw.nmcd.uItemState & CDIS_FOCUS)
        dc->DrawFocusRect(&highlight);

    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(draw.clrText);
    CRect nameArea = label;
    nameArea.DeflateRect(2, 1);
    dc->DrawText(name, &nameArea, DT_END_ELLIPSIS | DT_NOPREFIX);

    dc->SetTextColor(fullRow ? draw.clrText : GetSysColor(COLOR_WINDOWTEXT));
    int start = first;
    for (int i = 1; i < columns; ++i) {
        bool exists = false;
        const CString cellText = ColumnText(text, i, &exists);
        if (!exists)
            break;
        CRect cell(start + m_columnTextOffset, label.top + 1, start + m_columnWidths[size_t(i)] - 2, label.bottom - 1);
        dc->DrawText(cellText, &cell, DT_END_ELLIPSIS | DT_NOPREFIX);
        start += m_columnWidths[size_t(i)];
    }
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
}
