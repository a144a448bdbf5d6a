#pragma once

// A docking pane: a titled area along an edge of its frame that holds one window (attached when
// the frame is told the pane shows, XTP_DPN_SHOWWINDOW). The window stays a child of the frame
// and is kept over the pane's area. Panes dock; they do not float.

#include "platform/afx/CString.h"
#include "platform/mfc/Wnd.h"
#include "platform/toolkit/ToolkitApi.h"

#include <memory>

class CXTPDockingPaneManager;

enum XTPDockingPaneDirection {
    xtpPaneDockLeft = 0,
    xtpPaneDockRight = 1,
    xtpPaneDockTop = 2,
    xtpPaneDockBottom = 3,
};

/** Pane options: what the user may not do, and whether the title bar shows. */
constexpr DWORD xtpPaneNoCloseable = 0x01;
constexpr DWORD xtpPaneNoHideable = 0x02;
constexpr DWORD xtpPaneNoFloatable = 0x04;
constexpr DWORD xtpPaneNoCaption = 0x08;

namespace wq::toolkit::detail {
struct PaneDock;
}

class WQ_TOOLKIT_API CXTPDockingPane {
public:
    ~CXTPDockingPane();
    CXTPDockingPane(const CXTPDockingPane&) = delete;
    CXTPDockingPane& operator=(const CXTPDockingPane&) = delete;

    UINT GetID() const { return m_id; }
    CString GetTitle() const;
    void SetTitle(const WCHAR* title);
    /** The window the pane shows (a child of the frame); it is moved over the pane's area. */
    void Attach(CWnd* wnd);
    void Attach(HWND hwnd);
    HWND GetChild() const { return m_child; }
    /** Whether a window is attached. */
    BOOL IsValid() const;
    void SetOptions(DWORD options);
    DWORD GetOptions() const { return m_options; }
    /** Limits of the user's resizing, in pixels (0: none). */
    void SetMinTrackSize(CSize size);
    void SetMaxTrackSize(CSize size);
    CSize GetMinTrackSize() const { return m_min; }
    CSize GetMaxTrackSize() const { return m_max; }
    XTPDockingPaneDirection GetDirection() const;
    /** The pane's area in the frame's client coordinates (empty while closed). */
    CRect GetPaneRect() const;
    BOOL IsClosed() const;
    BOOL IsHidden() const { return IsClosed(); }
    void Select();
    void Close();
    void Hide() { Close(); }
    CXTPDockingPaneManager* GetDockingPaneManager() const { return m_manager; }

private:
    friend class CXTPDockingPaneManager;
    CXTPDockingPane(CXTPDockingPaneManager* manager, UINT id);
    void Follow();
    CXTPDockingPaneManager* m_manager;
    UINT m_id;
    DWORD m_options = 0;
    CSize m_min{0, 0};
    CSize m_max{0, 0};
    HWND m_child = nullptr;
    std::unique_ptr<wq::toolkit::detail::PaneDock> m_dock;
};
