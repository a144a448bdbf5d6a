#pragma once

// Inside the toolkit layer: the Qt side of a docking pane. A QDockWidget in the frame site's main
// window with an empty content widget; the pane's window (a child of the frame) is kept over that
// content widget whenever the dock moves, changes size, shows or hides.

#include "platform/toolkit/frame/CXTPDockingPane.h"

#include <QDockWidget>
#include <QObject>
#include <QPointer>

#include <functional>

namespace wq::toolkit::detail {

struct PaneDock {
    QPointer<QDockWidget> dock;
    QPointer<QWidget> content;
    QPointer<QObject> watcher;

    /** Makes the dock in a main window; `follow` runs whenever the pane's area changes. */
    void Make(QMainWindow* main, UINT id, std::function<void()> follow);
    void ApplyOptions(DWORD options);
    void ApplyLimits(CSize min, CSize max);
    /** The size the pane asks for when it is laid out. */
    void SetPreferredSize(QSize size);
    XTPDockingPaneDirection Direction() const;
    /** The content's area in the frame's client coordinates; empty while hidden. */
    CRect ClientRect() const;
};

} // namespace wq::toolkit::detail
