#pragma once

// A tree whose rows carry several columns under a header: an item's text holds its columns
// separated by tab characters; column 0 is the name shown for the row (a sensor's alias, or its
// default name when it has none) and the text after the last tab is the row's default name. A row
// without a tab (a device or a group) has only column 0. The view above it (CColumnTreeView)
// draws the columns; this control hit-tests clicks by column, lets the user rename a sensor row
// (double click: the alias editor) and tells the window holding the view whether the selected
// row can be renamed.
//
// Thread: the user-interface thread.

#include "platform/afx/CString.h"
#include "platform/mfc/TreeCtrl.h"

class CColumnTreeCtrl : public CTreeCtrl {
    DECLARE_MESSAGE_MAP()

public:
    /** The longest name the in-place label edit takes. */
    static constexpr int kMaxLabelChars = 30;

    CColumnTreeCtrl();
    ~CColumnTreeCtrl() override;

    /** Column 0 of the item's text (the whole text when it has no tab). */
    CString GetItemName(HTREEITEM item) const;
    /** The part of the item's text after its last tab (the whole text when it has no tab). */
    CString GetItemDefaultName(HTREEITEM item) const;
    /** Replaces column 0 when the text holds a tab after its first character; otherwise the
     *  text stays as it is. */
    void SetItemName(HTREEITEM item, const WCHAR* name);

    /** Set when the user renamed a row (alias editor or label edit); the owner reads and
     *  resets it. */
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    /** The widths the view gives from its header, in pixels. */
    void SetColumnWidths(int firstColumn, int total)
    {
        m_firstColumnWidth = firstColumn;
        m_totalWidth = total;
    }
    int FirstColumnWidth() const { return m_firstColumnWidth; }
    int TotalWidth() const { return m_totalWidth; }

    /** Enter and Escape are kept from the window that holds the tree (they would close it);
     *  they end an open label edit, with the name or without. */
    BOOL PreTranslateMessage(MSG* msg) override;

    /** Names of the messages posted (wParam 0, lParam 0) to the window holding the view when
     *  the selection moves: to a sensor row (a tab in its text) or to any other row. */
    static UINT SelectedMessage();
    static UINT NotSelectedMessage();

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnSelChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnDblClk(NMHDR* header, LRESULT* result);

private:
    /** A click (`doubleClick`: a double click) at the point, hit by column. */
    void Click(CPoint point, bool doubleClick);
    int TextWidth(const CString& text);

    int m_firstColumnWidth = 0;
    int m_totalWidth = 0;
    bool m_modified = false;
};
