#pragma once

// The property grid: categories of items in two columns (caption, value), edited in place. A
// committed edit (Enter, leaving the editor, picking a choice, toggling a check box) reaches the
// item's OnValueChanged, which by default stores the value and tells the grid's owner with
// XTPWM_PROPERTYGRID_NOTIFY (XTP_PGN_ITEMVALUE_CHANGED, the item); Escape cancels the edit and
// tells nothing. In-place button clicks arrive as XTP_PGN_INPLACEBUTTONDOWN with the button;
// selection and expansion changes as XTP_PGN_SELECTION_CHANGED and XTP_PGN_ITEMEXPANDCHANGED.
// The owner is the window's parent.
//
// Thread: the GUI thread only.

#include "platform/mfc/Wnd.h"
#include "platform/toolkit/XTPMessages.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

#include <memory>

namespace wq::toolkit::detail {
class GridView;
}

class WQ_TOOLKIT_API CXTPPropertyGrid : public CWnd {
public:
    CXTPPropertyGrid();
    ~CXTPPropertyGrid() override;

    BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // ---- content
    CXTPPropertyGridItem* AddCategory(const WCHAR* caption);
    CXTPPropertyGridItems* GetCategories() const;
    /** Deletes every category and item. */
    void ResetContent();
    /** The first item with the identifier, at any depth. */
    CXTPPropertyGridItem* FindItem(UINT id) const;
    /** Rows shown now (not hidden, every parent expanded), and the row at an index. */
    int GetCount() const;
    CXTPPropertyGridItem* GetItem(int index) const;
    CXTPPropertyGridItem* GetSelectedItem() const;

    // ---- look and behaviour
    void SetVariableItemsHeight(BOOL variable = TRUE);
    void ShowHelp(BOOL show = TRUE);
    void ShowToolBar(BOOL show = TRUE);
    /** Values that differ from their default are drawn bold. */
    void HighlightChangedItems(BOOL highlight = TRUE);
    BOOL IsHighlightChangedItems() const;
    /** In-place buttons on every row, not only on the selected one. */
    void SetShowInplaceButtonsAlways(BOOL always = TRUE);
    BOOL IsShowInplaceButtonsAlways() const;
    /** The look number of the program; one look here. */
    void SetTheme(int theme);
    /** The caption column's width in pixels. */
    void SetViewDividerPos(int pixels);
    int GetViewDividerPos() const;
    /** The fonts of the items: normal, and bold for categories and changed values. */
    void SetItemFonts(const LOGFONTW& normal, const LOGFONTW& bold);
    /** Repaints after changes the grid was not told of. */
    void Refresh();

    /** Sends XTPWM_PROPERTYGRID_NOTIFY to the owner; its answer. */
    LRESULT Notify(WPARAM code, LPARAM lParam);

    wq::toolkit::detail::GridView* View() const;

private:
    friend class CXTPPropertyGridItem;
    friend class wq::toolkit::detail::GridView;
    struct Impl;
    /** An item's shape (children, hidden) or look changed. */
    void ItemChanged(CXTPPropertyGridItem* item, bool shape);
    void ItemRemoving(CXTPPropertyGridItem* item);
    void SelectItem(CXTPPropertyGridItem* item);
    CRect ValueRectOf(CXTPPropertyGridItem* item) const;
    std::unique_ptr<Impl> m_impl;
};
