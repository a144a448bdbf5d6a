#include "platform/toolkit/impl/FrameSite.h"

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

FrameSite::FrameSite(HWND frame, QWidget* host) : QObject(host), m_frame(frame)
{
    m_main = new QMainWindow(host, Qt::Widget);
    m_main->setDockNestingEnabled(true);
    m_main->setAttribute(Qt::WA_NoMousePropagation, false);
    m_central = new QWidget(m_main);
    // The frame's view lies over the central area: the site neither paints nor takes input there.
    m_central->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_main->setCentralWidget(m_central);
    HostWidget(frame, m_main);
    m_main->lower();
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
    if (m_main->size() != QSize(client.right, client.bottom))
        m_main->resize(client.right, client.bottom);
}

} // namespace wq::toolkit::detail
