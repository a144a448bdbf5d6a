#pragma once

// Inside the toolkit layer: what a toolkit frame adds to its window. A QMainWindow is kept over
// the frame's client area, below the frame's own child windows; it carries the menu bar, the
// tool bars, the docking panes (QDockWidget) and the status bar, and its empty central widget
// marks where the frame's view goes. One site per frame window, found by the window's handle.

#include "platform/mfc/Wnd.h"
#include "platform/toolkit/ToolkitApi.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

namespace wq::toolkit::detail {

class WQ_TOOLKIT_API FrameSite final : public QObject {
public:
    /** The site of a frame window, made on first use; null for a handle that is not a window. */
    static FrameSite* Of(HWND frame);
    /** The site of a frame window if it has one. */
    static FrameSite* Find(HWND frame);

    QMainWindow* Main() const { return m_main; }
    HWND Frame() const { return m_frame; }
    /** The area left to the view, in the frame's client coordinates. */
    CRect CentralRect() const;
    /** Places the main window over the client area (after the frame changed size). */
    void Relayout();

private:
    FrameSite(HWND frame, QWidget* host);
    HWND m_frame;
    std::unique_ptr<CWnd> m_window; //< the child window that carries the main window, under the others
    QPointer<QMainWindow> m_main;
    QPointer<QWidget> m_central;
};

} // namespace wq::toolkit::detail
