#include "platform/toolkit/impl/FrameSite.h"

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/impl/QtSupport.h"

#include <QEvent>
#include <QLayout>

#include <map>

namespace wq::toolkit::detail {

namespace {

/** Every frame's site, by window (the frames of the process). */
std::map<HWND, FrameSite*>& Sites()
{
    static std::map<HWND, FrameSite*> sites;
    return sites;
}

} // namespace

/** Keeps the site's window over the frame's whole client area, under the frame's children. */
class SiteFollower final : public QObject {
public:
    SiteFollower(QWidget* host, HWND frame, HWND site) : QObject(host), m_frame(frame), m_site(site) { host->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && ::IsWindow(m_site)) {
            RECT client{};
            ::GetClientRect(m_frame, &client);
            ::MoveWindow(m_site, 0, 0, client.right, client.bottom, TRUE);
        }
        return false;
    }

private:
    HWND m_frame;
    HWND m_site;
};

/** Lays the frame out again when the area left to its pane changes (a dock shown, hidden or
 *  resized), once per round of the event loop. */
class CentralFollower final : public QObject {
public:
    CentralFollower(QWidget* central, HWND frame) : QObject(central), m_frame(frame) { central->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && !m_pending) {
            m_pending = true;
            QMetaObject::invokeMethod(this, [this] {
                m_pending = false;
                if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(m_frame)))
                    frame->RecalcLayout();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    HWND m_frame;
    bool m_pending = false;
};

FrameSite::FrameSite(HWND frame, QWidget* host) : QObject(host), m_frame(frame)
{
    // The main window lives in a child window of its own, at the bottom of the frame's children,
    // so that the window layer keeps the frame's children above it.
    m_window = std::make_unique<CWnd>();
    RECT client{};
    ::GetClientRect(frame, &client);
    m_window->CreateEx(0, u"XTPFrameSite", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, client.right, client.bottom),
        CWnd::FromHandle(frame), 0);
    QWidget* siteWidget = wq::mfc::WidgetOf(m_window->m_hWnd);
    if (siteWidget)
        siteWidget->lower();
    new SiteFollower(host, frame, m_window->m_hWnd);
    m_main = new QMainWindow(nullptr, Qt::Widget);
    // The bars and docks write in the system's message font, through the layer's font table.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        m_main->setFont(ToQFont(metrics.lfMessageFont));
    m_main->setDockNestingEnabled(true);
    m_main->setAttribute(Qt::WA_NoMousePropagation, false);
    m_central = new QWidget(m_main);
    // The frame's view lies over the central area: the site neither paints nor takes input there.
    m_central->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_main->setCentralWidget(m_central);
    new CentralFollower(m_central, frame);
    HostWidget(m_window->m_hWnd, m_main);
    Sites()[frame] = this;
}

FrameSite* FrameSite::Find(HWND frame)
{
    const auto it = Sites().find(frame);
    return it == Sites().end() ? nullptr : it->second;
}

FrameSite* FrameSite::Of(HWND frame)
{
    if (FrameSite* site = Find(frame))
        return site;
    QWidget* host = wq::mfc::WidgetOf(frame);
    if (!host)
        return nullptr;
    auto* site = new FrameSite(frame, host);
    // The site goes with the window's widget; the map forgets it then.
    QObject::connect(site, &QObject::destroyed, [frame] { Sites().erase(frame); });
    return site;
}

CRect FrameSite::CentralRect() const
{
    if (!m_main || !m_central)
        return CRect(0, 0, 0, 0);
    // The main window lies at the frame's client origin.
    m_main->layout()->activate();
    const QRect r(m_central->mapTo(m_main, QPoint(0, 0)), m_central->size());
    return FromQRect(r);
}

void FrameSite::Relayout()
{
    if (!m_main)
        return;
    RECT client{};
    ::GetClientRect(m_frame, &client);
    if (m_window && m_window->m_hWnd)
        m_window->MoveWindow(0, 0, client.right, client.bottom, TRUE);
}

} // namespace wq::toolkit::detail
