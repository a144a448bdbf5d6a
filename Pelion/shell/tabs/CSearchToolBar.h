#pragma once

// The search bar above an element tree: an edit field, a magnifier button and two arrow
// buttons. Typing searches as one types; the arrows, the magnifier and Ctrl+N / Ctrl+P step to
// the next or previous match. The bar only collects the text and the direction; the tree view
// searches.
//
// Thread: the user-interface thread only.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/MessageMap.h"

#include <memory>
#include <vector>

class CButtonST;
class CPicture;
class CTreeCtrlView;

/** The search field: the usual edit with a thin frame in the bar's colour. */
class CMyEdit : public CEdit {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr COLORREF kFrame = 0xE0B198;

protected:
    afx_msg void OnPaint();
};

class CSearchToolBar : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT kEditId = 1578;
    static constexpr UINT kPreviousId = 1046; //< the magnifier too
    static constexpr UINT kNextId = 1044;

    CSearchToolBar();
    ~CSearchToolBar() override;

    /** Creates the controls on the bar window for the tree view it serves. */
    void CreateControls(CTreeCtrlView* view);
    /** Searches for the field's text; nothing for an empty field. */
    void Search(BOOL notify, BOOL forward);
    CMyEdit& Edit() { return m_edit; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    afx_msg void OnEditChange();
    afx_msg void OnPrevious();
    afx_msg void OnNext();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnDestroy();

private:
    CMyEdit m_edit;
    std::unique_ptr<CButtonST> m_magnifier;
    std::unique_ptr<CButtonST> m_previous;
    std::unique_ptr<CButtonST> m_next;
    CFont m_font;
    std::vector<CWnd*> m_tabOrder;
    std::unique_ptr<CPicture> m_background;
    CTreeCtrlView* m_view = nullptr;
    size_t m_tabPosition = 0;
};
