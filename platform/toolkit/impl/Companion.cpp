/*
 * Ties a companion window to a control through a Qt event filter, which turns the control's move,
 * resize, show, hide and enable events into calls on the companion's handle. The filter object is
 * a child of the control's widget and is deleted with it.
 */
#include "platform/toolkit/impl/Companion.h"

#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/win/WinMessages.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace wq::toolkit::detail {

namespace {

class Follower final : public QObject {
public:
    Follower(QWidget* control, HWND companion, std::function<void()> place)
        : QObject(control), m_control(control), m_companion(companion), m_place(std::move(place))
    {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The companion may be destroyed before the control; from then on the control's events
        // have no effect here.
        if (!::IsWindow(m_companion))
            return false;
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize: m_place(); break;
        case QEvent::Show: ::ShowWindow(m_companion, SW_SHOW); break;
        case QEvent::Hide: ::ShowWindow(m_companion, SW_HIDE); break;
        case QEvent::EnabledChange: ::EnableWindow(m_companion, m_control->isEnabled() ? TRUE : FALSE); break;
        default: break;
        }
        // False passes the event on, so the control still handles it itself.
        return false;
    }

private:
    QWidget* m_control;
    HWND m_companion;
    std::function<void()> m_place;
};

} // namespace

void FollowControl(HWND control, HWND companion, std::function<void()> place)
{
    if (QWidget* w = wq::mfc::WidgetOf(control))
        new Follower(w, companion, std::move(place));
}

} // namespace wq::toolkit::detail
