#pragma once

// The tab control: a strip of tabs, each with a caption and optionally a window (the page).
// The selected tab's window fills the area under the strip and is shown; the others are hidden.
// A click on a tab reaches OnItemClick, whose base selects it; a selection by the user sends
// TCN_SELCHANGE (WM_NOTIFY) to the parent. Selecting from code notifies nothing. From the
// keyboard, Ctrl+Tab and Ctrl+Page Down take the next tab, Ctrl+Shift+Tab and Ctrl+Page Up the
// previous one, as a click on it does, while the keys are in one of its pages; the keys then go
// to the new page's first control.
//
// Thread: the GUI thread only.

#include "platform/mfc/Controls2.h"
#include "platform/mfc/Wnd.h"
#include "platform/toolkit/tab/CXTPTabPaintManager.h"

#include <memory>
#include <vector>

class CXTPTabControl;

class WQ_TOOLKIT_API CXTPTabManagerItem {
public:
    CString GetCaption() const { return m_caption; }
    void SetCaption(const WCHAR* caption);
    /** The page window (null for a tab without one). */
    HWND GetHandle() const { return m_hwnd; }
    void SetHandle(HWND hwnd);
    int GetIndex() const;
    BOOL IsSelected() const;
    void Select();
    /** Deletes the tab (its window stays, hidden). */
    void Remove();
    void SetData(DWORD_PTR data) { m_data = data; }
    DWORD_PTR GetData() const { return m_data; }
    int GetImageIndex() const { return m_image; }
    CXTPTabControl* GetTabManager() const { return m_control; }
    /** Where the tab stands in the control's client area. */
    CRect GetRect() const { return m_rect; }

private:
    friend class CXTPTabControl;
    CXTPTabManagerItem(CXTPTabControl* control, const WCHAR* caption, HWND hwnd, int image)
        : m_control(control), m_caption(caption ? caption : u""), m_hwnd(hwnd), m_image(image)
    {
    }
    CXTPTabControl* m_control;
    CString m_caption;
    HWND m_hwnd;
    int m_image;
    DWORD_PTR m_data = 0;
    CRect m_rect;
};

class WQ_TOOLKIT_API CXTPTabControl : public CWnd {
public:
    CXTPTabControl();
    ~CXTPTabControl() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    /** Inserts a tab at `index` (clamped; after `after` when given) for a page window; the
     *  first tab becomes the selected one. */
    CXTPTabManagerItem* InsertItem(int index, const WCHAR* caption, HWND window = nullptr, int image = -1,
        CXTPTabManagerItem* after = nullptr);
    int GetItemCount() const;
    CXTPTabManagerItem* GetItem(int index) const;
    void DeleteItem(int index);
    void DeleteAllItems();
    int GetCurSel() const;
    void SetCurSel(int index);
    CXTPTabManagerItem* GetSelectedItem() const;
    void SetSelectedItem(CXTPTabManagerItem* item);
    /** The tab at a point of the client area, null when none. */
    CXTPTabManagerItem* HitTest(CPoint point) const;

    CXTPTabPaintManager* GetPaintManager() const;
    /** The area the pages fill. */
    CRect GetClientArea() const;
    void Reposition();

protected:
    /** A tab was clicked; the base selects it and tells the parent. */
    virtual void OnItemClick(CXTPTabManagerItem* item);
    virtual void Draw(CDC* dc, const CRect& client);

private:
    friend class CXTPTabManagerItem;
    friend class CXTPTabPaintManager;
    void Select(CXTPTabManagerItem* item, bool notify);
    /** The keys' page change (KeyboardPageMessage): `step` tabs on, when the keys are in the
     *  selected page (or wherever they are, as `where` asks). */
    bool TakePageKey(int step, LPARAM where);
    void Layout();
    std::vector<std::unique_ptr<CXTPTabManagerItem>> m_items;
    CXTPTabManagerItem* m_selected = nullptr;
    std::unique_ptr<CXTPTabPaintManager> m_paint;
};
