/*
 * Owns a tree of categories and items and shows it through a Qt view hosted in the grid's window.
 * Changes in the tree arrive through ItemChanged and ItemRemoving, which repaint at once or mark
 * the rows dirty and queue one rebuild. Code that needs current rows goes through View(), which
 * carries out a pending rebuild first, so a caller need not wait for the timer. Counting and
 * indexing rows walk the item tree itself and work without a view. Notifications leave through
 * Notify to the owner window.
 */
#include "platform/toolkit/grid/CXTPPropertyGrid.h"

#include "platform/toolkit/impl/GridView.h"
#include "platform/toolkit/impl/QtSupport.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

using wq::toolkit::detail::GridModel;
using wq::toolkit::detail::GridView;

struct CXTPPropertyGrid::Impl {
    CXTPPropertyGridItems categories;
    QPointer<GridView> view;
    CFont normal;
    CFont bold;
    bool variableHeight = false;
    bool dirty = false; //< the rows wait for a rebuild
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    /** Rebuilds the rows once the current work is done (the view outlives the grid a little:
     *  its window goes with the next turn of the event loop). */
    void QueueRebuild(CXTPPropertyGrid* grid)
    {
        // Without a view there is nothing to queue: PreSubclassWindow builds the rows from the
        // items present by then.
        if (!view)
            return;
        dirty = true;
        // The view is the timer's context object, so Qt drops the call if the view dies first; the
        // weak pointer covers the grid itself. If View() has run in the meantime, dirty is already
        // clear and the call does no second rebuild.
        QTimer::singleShot(0, view.data(), [grid, alive = std::weak_ptr<bool>(alive)] {
            if (!alive.expired())
                grid->View();
        });
    }
};

CXTPPropertyGrid::CXTPPropertyGrid() : m_impl(std::make_unique<Impl>()) {}

CXTPPropertyGrid::~CXTPPropertyGrid()
{
    *m_impl->alive = false;
    // The view goes first (its window's widget lives until the next turn of the event loop), so
    // that nothing reads items that are being deleted.
    delete m_impl->view.data();
    if (m_hWnd)
        DestroyWindow();
}

BOOL CXTPPropertyGrid::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style)
{
    return CWnd::Create(u"XTPPropertyGrid", nullptr, style | WS_CHILD, rect, parent, id);
}

// Makes the view as soon as the grid has a window handle, which MFC does both for Create and for a
// control subclassed in a dialog. A second call keeps the existing view.
void CXTPPropertyGrid::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    if (m_impl->view)
        return;
    auto* view = new GridView(this);
    m_impl->view = view;
    wq::toolkit::detail::HostWidget(m_hWnd, view);
    view->Rebuild();
}

LRESULT CXTPPropertyGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    constexpr LRESULT kWantArrows = 0x0001;
    constexpr LRESULT kWantChars = 0x0080;
    // In a dialog this answer leaves arrow keys and characters to the grid. Tab is not asked for,
    // so it still moves between controls.
    if (message == WM_GETDLGCODE)
        return kWantArrows | kWantChars;
    return CWnd::WindowProc(message, wParam, lParam);
}

GridView* CXTPPropertyGrid::View() const
{
    if (m_impl->dirty && m_impl->view) {
        // Cleared before the rebuild, so that a nested View() call does not start another one.
        m_impl->dirty = false;
        m_impl->view->Rebuild();
    }
    return m_impl->view.data();
}

// ---- content

CXTPPropertyGridItem* CXTPPropertyGrid::AddCategory(const WCHAR* caption)
{
    auto* category = new CXTPPropertyGridItem(caption);
    category->m_category = true;
    category->m_expanded = true;
    // No flags means no editor and no buttons; the category starts expanded so that its items show
    // as they are added.
    category->m_flags = 0;
    // A null parent marks a top-level item: CXTPPropertyGridItem::Remove then looks for it in the
    // grid's category list.
    category->Attach(this, nullptr);
    m_impl->categories.m_items.emplace_back(category);
    ItemChanged(nullptr, true);
    return category;
}

CXTPPropertyGridItems* CXTPPropertyGrid::GetCategories() const
{
    return &m_impl->categories;
}

void CXTPPropertyGrid::ResetContent()
{
    // The view must let go of the rows before the items behind them are deleted. Pointers to items
    // that callers still hold are invalid after the clear.
    ItemRemoving(nullptr);
    m_impl->categories.m_items.clear();
    ItemChanged(nullptr, true);
}

CXTPPropertyGridItem* CXTPPropertyGrid::FindItem(UINT id) const
{
    return m_impl->categories.FindItem(id);
}

namespace {

/** Calls `visit` for every row shown, in order; stops when it returns true. */
template <class Visit>
bool WalkShown(const CXTPPropertyGridItems* list, Visit&& visit)
{
    for (int i = 0; i < list->GetCount(); ++i) {
        CXTPPropertyGridItem* item = list->GetAt(i);
        // A hidden item takes its whole subtree out of the walk, even when it is expanded.
        if (item->GetHidden())
            continue;
        if (visit(item))
            return true;
        // A true result from a deeper level is passed up, so one hit ends the walk at every level.
        if (item->IsExpanded() && WalkShown(item->GetChilds(), visit))
            return true;
    }
    return false;
}

} // namespace

int CXTPPropertyGrid::GetCount() const
{
    int count = 0;
    WalkShown(&m_impl->categories, [&](CXTPPropertyGridItem*) { ++count; return false; });
    return count;
}

CXTPPropertyGridItem* CXTPPropertyGrid::GetItem(int index) const
{
    CXTPPropertyGridItem* found = nullptr;
    WalkShown(&m_impl->categories, [&](CXTPPropertyGridItem* item) {
        // Counts down in display order. With an expanded category A holding x and y, followed by
        // B, index 2 passes A and x and stops at y. A negative or too large index never meets 0
        // and gives null.
        if (index-- == 0)
            found = item;
        return found != nullptr;
    });
    return found;
}

CXTPPropertyGridItem* CXTPPropertyGrid::GetSelectedItem() const
{
    GridView* view = View();
    return view ? GridModel::ItemOf(view->currentIndex()) : nullptr;
}

void CXTPPropertyGrid::SelectItem(CXTPPropertyGridItem* item)
{
    GridView* view = View();
    if (!view)
        return;
    const QModelIndex index = view->Model()->IndexOf(item, 0);
    // An item without a row leaves the selection as it is.
    if (index.isValid())
        view->setCurrentIndex(index);
}

CRect CXTPPropertyGrid::ValueRectOf(CXTPPropertyGridItem* item) const
{
    GridView* view = View();
    if (!view)
        return CRect(0, 0, 0, 0);
    const QModelIndex index = view->Model()->IndexOf(item, 1);
    QRect cell = index.isValid() ? view->visualRect(index) : QRect();
    // Covers an item without a row as well as one under a collapsed parent.
    if (cell.isEmpty())
        return CRect(0, 0, 0, 0);
    auto* delegate = static_cast<wq::toolkit::detail::GridDelegate*>(view->itemDelegate());
    // Each button pulls the right edge in to just before its own left edge, so the leftmost button
    // decides. QRect::right() is inclusive: a cell from 100 to 199 with a button at 180 ends at
    // 179, is 80 wide and comes back as 100 to 180.
    for (const auto& b : delegate->Buttons(item, cell))
        cell.setRight(std::min(cell.right(), b.rect.left() - 1));
    const QPoint topLeft = view->ToClient(cell.topLeft());
    return CRect(topLeft.x(), topLeft.y(), topLeft.x() + cell.width(), topLeft.y() + cell.height());
}

// Shape changes need new rows; other changes only need a repaint. While a rebuild is pending,
// further shape changes add no timer.
void CXTPPropertyGrid::ItemChanged(CXTPPropertyGridItem*, bool shape)
{
    if (!m_impl->view)
        return;
    if (shape && !m_impl->dirty)
        m_impl->QueueRebuild(this); // many rows are usually added in a row: one rebuild after them
    m_impl->view->viewport()->update();
}

void CXTPPropertyGrid::ItemRemoving(CXTPPropertyGridItem*)
{
    // The rows may point at the items: none is shown until the rebuild.
    if (m_impl->view) {
        m_impl->view->rebuilding = true;
        m_impl->view->setCurrentIndex(QModelIndex());
        m_impl->view->Model()->Reset();
        m_impl->view->rebuilding = false;
        m_impl->QueueRebuild(this);
    }
}

// ---- look and behaviour

void CXTPPropertyGrid::SetVariableItemsHeight(BOOL variable)
{
    m_impl->variableHeight = variable != FALSE;
    // With uniform heights the view takes one row's height for all of them, so this must be off
    // for SetMultiLinesCount to have an effect.
    if (m_impl->view)
        m_impl->view->setUniformRowHeights(!m_impl->variableHeight);
}

// The help pane and the tool bar are not shown by this grid; the switches are kept.
void CXTPPropertyGrid::ShowHelp(BOOL) {}
void CXTPPropertyGrid::ShowToolBar(BOOL) {}
void CXTPPropertyGrid::SetTheme(int) { Refresh(); }

void CXTPPropertyGrid::HighlightChangedItems(BOOL highlight)
{
    if (m_impl->view)
        m_impl->view->highlightChanged = highlight != FALSE;
    Refresh();
}

BOOL CXTPPropertyGrid::IsHighlightChangedItems() const
{
    return m_impl->view && m_impl->view->highlightChanged;
}

void CXTPPropertyGrid::SetShowInplaceButtonsAlways(BOOL always)
{
    if (m_impl->view)
        m_impl->view->buttonsAlways = always != FALSE;
    Refresh();
}

BOOL CXTPPropertyGrid::IsShowInplaceButtonsAlways() const
{
    return m_impl->view && m_impl->view->buttonsAlways;
}

void CXTPPropertyGrid::SetViewDividerPos(int pixels)
{
    if (!m_impl->view)
        return;
    // The caption column keeps at least 10 pixels: 3 becomes 10.
    m_impl->view->divider = std::max(10, pixels);
    m_impl->view->ApplyDivider();
}

int CXTPPropertyGrid::GetViewDividerPos() const
{
    return m_impl->view ? m_impl->view->divider : 0;
}

void CXTPPropertyGrid::SetItemFonts(const LOGFONTW& normal, const LOGFONTW& bold)
{
    // A CFont must give up its old handle before it can take a new one, so repeated calls delete
    // first.
    m_impl->normal.DeleteObject();
    m_impl->bold.DeleteObject();
    m_impl->normal.CreateFontIndirect(&normal);
    m_impl->bold.CreateFontIndirect(&bold);
    if (m_impl->view)
        m_impl->view->setFont(wq::toolkit::detail::ToQFont(normal));
    Refresh();
}

void CXTPPropertyGrid::Refresh()
{
    if (GridView* view = View())
        view->viewport()->update();
}

LRESULT CXTPPropertyGrid::Notify(WPARAM code, LPARAM lParam)
{
    CWnd* owner = GetOwner();
    if (!owner)
        owner = GetParent();
    // Sent, not posted: the owner's handler runs before this returns and may change or remove
    // items, so callers should not count on the item afterwards. Without an owner or parent the
    // answer is 0.
    return owner ? owner->SendMessage(XTPWM_PROPERTYGRID_NOTIFY, code, lParam) : 0;
}
