#pragma once

// Inside the window layer: where each video window's picture shows on the X screen, worked out
// on the interface thread for the presenting thread. A window's target is the X window its
// pixels are drawn in (its own, or the nearest native one above it, as Qt draws alien widgets),
// the place of its client area there and the rectangles of it that nothing covers: its ancestors
// cut it, and widgets stacked above it (its siblings after it, its ancestors' siblings after
// them, its own children) cover it whole, whatever they paint. The covered part is painted by
// the window as before. Any change that can move what covers a video window (a widget moved,
// sized, shown, hidden, raised or given another parent, a native window made or gone) makes every
// target stale at once, and the targets are worked out again when the interface thread is back in
// its loop; a stale target takes the window's own painting meanwhile.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/video/ScreenPresenter.h"

#include <QObject>
#include <QPoint>
#include <QRegion>
#include <QSize>

#include <functional>
#include <vector>

class QWidget;

namespace wq::mfc::video {

/** Where a video window's frames go on the screen. */
struct ScreenTarget {
    uint32_t window = 0;          //< the X window; 0: none (the window paints its frames itself)
    QPoint origin;                //< of the client area in that window
    QSize size;                   //< of the client area
    std::vector<ScreenRect> clip; //< what shows of it, in the X window's coordinates
    QRegion covered;              //< client coordinates: what the window paints itself
    bool shown = false;           //< the window is visible (a hidden one needs neither)
};

/** The part of `area` (in `video`'s coordinates) that shows on `native`'s window, in `native`'s
 *  coordinates: cut by `video`'s ancestors up to `native` and without what is stacked above it
 *  there. `native` is `video` or an ancestor of it. */
WQ_MFC_API QRegion UncoveredArea(QWidget* video, const QRect& area, QWidget* native);

/** Interface thread: watches the application's widgets for changes of what covers video windows,
 *  and their X windows for exposures. */
class ScreenTracker final : public QObject {
public:
    /** `changed` runs at once when the targets may have changed; `exposed` when an X window was
     *  exposed, before Qt paints it, with the window. */
    ScreenTracker(std::function<void()> changed, std::function<void(QObject*)> exposed);
    ~ScreenTracker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_changed;
    std::function<void(QObject*)> m_exposed;
};

} // namespace wq::mfc::video
