#pragma once

// The docking-pane manager of a frame: makes panes along the frame's edges (beside each other
// or split from a neighbour), tells the frame when a pane without a window shows
// (XTPWM_DOCKINGPANE_NOTIFY, XTP_DPN_SHOWWINDOW, the pane; answered TRUE once it has attached
// one), and gives and takes the arrangement as a layout that can be saved under a name.
//
// Thread: the GUI thread. The show notifications of new panes arrive from the event loop, after
// the code that made them has returned (a frame makes its panes before the windows they hold).

#include "platform/mfc/Wnd.h"
#include "platform/toolkit/XTPMessages.h"
#include "platform/toolkit/frame/CXTPDockingPane.h"

#include <memory>
#include <vector>

class CXTPDockingPaneLayout;

class WQ_TOOLKIT_API CXTPDockingPaneManager {
public:
    CXTPDockingPaneManager();
    ~CXTPDockingPaneManager();
    CXTPDockingPaneManager(const CXTPDockingPaneManager&) = delete;
    CXTPDockingPaneManager& operator=(const CXTPDockingPaneManager&) = delete;

    /** Puts the panes in `site` (the frame); FALSE when it has no window. */
    BOOL InstallDockingPanes(CWnd* site, BOOL clipChildren = TRUE);
    CWnd* GetSite() const { return m_site; }
    /** A pane of `rect`'s size (width for left and right, height for top and bottom) along an
     *  edge, or on that side of `neighbour`. An identifier in use gives the existing pane. */
    CXTPDockingPane* CreatePane(UINT id, const RECT& rect, XTPDockingPaneDirection direction,
        CXTPDockingPane* neighbour = nullptr);
    CXTPDockingPane* FindPane(UINT id) const;
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    CXTPDockingPane* GetPaneAt(int index) const;
    void ShowPane(UINT id);
    void ShowPane(CXTPDockingPane* pane);
    void ClosePane(UINT id);
    void HidePane(UINT id) { ClosePane(id); }
    /** Pictures for the panes' titles: one image of the bitmap per identifier, the mask colour
     *  transparent. */
    BOOL SetIcons(UINT bitmapId, const int* ids, int count, COLORREF mask);
    void SetTheme(int theme) { m_theme = theme; }
    void RecalcFrameLayout();

    /** Copies the arrangement into a layout, or puts a layout's arrangement into effect. */
    void GetLayout(CXTPDockingPaneLayout* layout) const;
    BOOL SetLayout(const CXTPDockingPaneLayout* layout);
    CXTPDockingPaneLayout* CreatePaneLayout() const;

private:
    friend class CXTPDockingPane;
    /** Tells the site that a pane without a window shows. */
    void NotifyShow(CXTPDockingPane* pane);
    void QueueShowNotifications();
    CWnd* m_site = nullptr;
    std::vector<std::unique_ptr<CXTPDockingPane>> m_panes;
    int m_theme = 0;
    bool m_notifyQueued = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
