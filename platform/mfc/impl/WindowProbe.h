#pragma once

// Inside the layer only: the window probe that end-to-end tests read the program's windows
// through. It exists only when the environment variable WQ_WINDOW_PROBE names a socket path;
// without it nothing is opened or listened on.

#include <memory>

namespace wq::mfc::detail {

class WindowProbe;

/** Ends the probe: the socket is closed and its path removed. */
void StopWindowProbe(WindowProbe* probe);

struct WindowProbeDeleter {
    void operator()(WindowProbe* probe) const { StopWindowProbe(probe); }
};
using WindowProbePtr = std::unique_ptr<WindowProbe, WindowProbeDeleter>;

/** Starts the probe when WQ_WINDOW_PROBE is set (a path whose folder is the caller's own and
 *  open to nobody else); null otherwise or when it cannot listen. Runs on the GUI thread's
 *  event loop, nested (modal) loops included.
 *
 *  It serves one client at a time, of the same user only, one request line each:
 *  "windows" lists every window, top-level windows and their children depth first, one line
 *  each, tab-separated: "window", depth, handle, parent, class name, the object's type, control
 *  id, visible, enabled, focus (0 or 1), the window rectangle on the screen (left, top, right,
 *  bottom), the text (a password edit's as "*"; tab, line break and backslash escaped) and a
 *  button's check state (BM_GETCHECK; -1 for other windows), whether a label is drawn cut, the
 *  client area on the screen and how a top-level window reaches the screen ("raster", or
 *  "opengl" once a child drawn with OpenGL made it a GL surface; "-" for a child window).
 *  Under a tree or list view come its shown items: "item", the control's handle, the tree
 *  level or row, selected, the rectangle on the screen and the text. "end" closes the answer. */
WindowProbePtr StartWindowProbe();

} // namespace wq::mfc::detail
