/*
 * Builds a Qt dock whose empty content widget merely reserves an area, and reports where that area
 * lies. Make has to run first: it creates the dock and its content and installs one watcher that
 * calls back on geometry and visibility changes. Before that the other methods do nothing or
 * return a default, an empty rectangle or the left side. ClientRect works the area out afresh on
 * each call, so no position is stored.
 */
#include "platform/toolkit/impl/PaneDock.h"

#include "platform/toolkit/impl/QtSupport.h"

#include <QEvent>
#include <QMainWindow>

namespace wq::toolkit::detail {

namespace {

/** Runs a callback when a watched widget moves, changes size, shows or hides. */
class Watcher final : public QObject {
public:
    Watcher(QObject* parent, std::function<void()> follow) : QObject(parent), m_follow(std::move(follow)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            m_follow();
            break;
        default:
            break;
        }
        // Events are only observed; returning false lets the watched widget handle them as usual.
        return false;
    }

private:
    std::function<void()> m_follow;
};

/** The content of a dock: empty, asking for the pane's size. */
class Content final : public QWidget {
public:
    using QWidget::QWidget;
    QSize preferred{100, 100};
    QSize sizeHint() const override { return preferred; }
};

} // namespace

void PaneDock::SetPreferredSize(QSize size)
{
    if (auto* c = dynamic_cast<Content*>(content.data())) {
        c->preferred = size;
        c->updateGeometry();
    }
}

void PaneDock::Make(QMainWindow* main, UINT id, std::function<void()> follow)
{
    dock = new QDockWidget(main);
    dock->setObjectName(QStringLiteral("pane-%1").arg(id));
    content = new Content(dock);
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    dock->setWidget(content);
    auto* w = new Watcher(dock, std::move(follow));
    watcher = w;
    // The dock is watched as well as its content: when the dock moves, the content keeps its place
    // inside it and gets no move event, yet its place in the main window changes.
    dock->installEventFilter(w);
    content->installEventFilter(w);
    main->installEventFilter(w);
    ApplyOptions(0);
}

void PaneDock::ApplyOptions(DWORD options)
{
    if (!dock)
        return;
    // Panes dock only: the pane's window is a child of the frame and cannot leave it.
    QDockWidget::DockWidgetFeatures features = QDockWidget::DockWidgetMovable;
    if (!(options & xtpPaneNoCloseable))
        features |= QDockWidget::DockWidgetClosable;
    dock->setFeatures(features);
    if (options & xtpPaneNoCaption) {
        // An empty widget stands in for the caption. The test keeps repeated calls from making a
        // second one.
        if (!dock->titleBarWidget())
            dock->setTitleBarWidget(new QWidget(dock));
    } else if (QWidget* bar = dock->titleBarWidget()) {
        // Setting null brings back the normal caption but does not delete the old widget, so that
        // is done here.
        dock->setTitleBarWidget(nullptr);
        delete bar;
    }
}

void PaneDock::ApplyLimits(CSize min, CSize max)
{
    if (!content)
        return;
    content->setMinimumSize(std::max(0, static_cast<int>(min.cx)), std::max(0, static_cast<int>(min.cy)));
    // A maximum of zero or less means no limit: (0, 300) leaves the width free and caps the height
    // at 300.
    content->setMaximumSize(max.cx > 0 ? static_cast<int>(max.cx) : QWIDGETSIZE_MAX, max.cy > 0 ? static_cast<int>(max.cy) : QWIDGETSIZE_MAX);
}

XTPDockingPaneDirection PaneDock::Direction() const
{
    auto* main = dock ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
    switch (main ? main->dockWidgetArea(dock) : Qt::LeftDockWidgetArea) {
    case Qt::RightDockWidgetArea: return xtpPaneDockRight;
    case Qt::TopDockWidgetArea: return xtpPaneDockTop;
    case Qt::BottomDockWidgetArea: return xtpPaneDockBottom;
    default: return xtpPaneDockLeft;
    }
}

CRect PaneDock::ClientRect() const
{
    auto* main = dock ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
    if (!main || !content || dock->isHidden() || !content->isVisibleTo(main))
        return CRect(0, 0, 0, 0);
    // The site's main window lies at the frame's client origin.
    const QPoint topLeft = content->mapTo(main, QPoint(0, 0));
    return FromQRect(QRect(topLeft, content->size()));
}

} // namespace wq::toolkit::detail
