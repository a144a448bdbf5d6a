/*
 * Finds the visible part of a video window by starting from its whole area and only taking away
 * from it, and filters Qt events for changes that could alter the result. The two share no state:
 * the filter computes nothing and just runs its callbacks.
 */
#include "platform/mfc/video/ScreenTargets.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

namespace wq::mfc::video {

QRegion UncoveredArea(QWidget* video, const QRect& area, QWidget* native)
{
    QRegion region(QRect(video->mapTo(native, area.topLeft()), area.size()));
    const auto cover = [&](QWidget* widget) {
        // A child that is a window of its own is stacked by the window system, so its place among
        // the children says nothing.
        if (widget && !widget->isWindow() && widget->isVisible())
            region -= QRect(widget->mapTo(native, QPoint(0, 0)), widget->size());
    };
    for (QObject* child : video->children())
        cover(qobject_cast<QWidget*>(child));
    for (QWidget* w = video; w != native; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        // The walk passed the top without meeting `native`, so nothing counts as showing.
        if (!parent)
            return QRegion();
        // A window 200 wide at x = 50 in a parent 150 wide at x = 0 keeps 50 to 149.
        region &= QRect(parent->mapTo(native, QPoint(0, 0)), parent->size());
        // Children are kept in their stacking order: those after `w` lie above it.
        const QObjectList& siblings = parent->children();
        bool above = false;
        for (QObject* sibling : siblings) {
            if (sibling == w)
                above = true;
            else if (above)
                cover(qobject_cast<QWidget*>(sibling));
        }
    }
    return region;
}

ScreenTracker::ScreenTracker(std::function<void()> changed, std::function<void(QObject*)> exposed)
    : m_changed(std::move(changed)), m_exposed(std::move(exposed))
{
}

ScreenTracker::~ScreenTracker() = default;

bool ScreenTracker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        // A top-level window moves its children with it on the screen by itself.
        if (watched->isWidgetType() && !static_cast<QWidget*>(watched)->isWindow())
            m_changed();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
    case QEvent::ParentChange:
    case QEvent::WinIdChange:
    case QEvent::WindowStateChange:
        if (watched->isWidgetType())
            m_changed();
        break;
    // A child removed by its own destructor is only a QObject by now, so nothing but its type flag
    // is read.
    case QEvent::ChildRemoved:
        // A covering widget that goes (the target is only too careful meanwhile).
        if (watched->isWidgetType() && static_cast<QChildEvent*>(event)->child()->isWidgetType())
            m_changed();
        break;
    case QEvent::Expose:
        if (watched->isWindowType())
            m_exposed(watched);
        break;
    default:
        break;
    }
    // The event is not consumed: its receiver still handles it after the callback.
    return false;
}

} // namespace wq::mfc::video
