/*
 * Ties a window's life to the host that keeps its frames: creation and sizing tell the host the
 * client size, painting asks it to draw, and destruction removes the entry. The host is looked up
 * afresh in each handler, and outside creation its absence is tolerated.
 */
#include "platform/mfc/video/VideoWnd.h"

#include "platform/mfc/QtBridge.h"
#include "platform/mfc/video/LayerWindowHost.h"

#include <QPainter>
#include <QWidget>

using wq::mfc::video::LayerWindowHost;

BEGIN_MESSAGE_MAP(CVideoWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVideoWnd::CVideoWnd() = default;
CVideoWnd::~CVideoWnd() = default;

BOOL CVideoWnd::Create(CWnd* parent, const RECT& rect, UINT id, DWORD style)
{
    return CreateEx(0, u"WqVideoWindow", u"", style | WS_CHILD, rect, parent, id);
}

int CVideoWnd::OnCreate(LPCREATESTRUCT cs)
{
    // The base class goes first; if it refuses, the host never hears of this window.
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    LayerWindowHost::Install();
    // It paints all of itself (its frame, or black): nothing beneath it is painted first.
    if (QWidget* widget = wq::mfc::WidgetOf(m_hWnd))
        widget->setAttribute(Qt::WA_OpaquePaintEvent);
    CRect client;
    GetClientRect(&client);
    LayerWindowHost::Installed()->SetWindow(m_hWnd, client.Width(), client.Height());
    return 0;
}

int CVideoWnd::PresentedFrames() const
{
    LayerWindowHost* host = LayerWindowHost::Installed();
    return host && m_hWnd ? host->PresentCount(m_hWnd) : 0;
}

BOOL CVideoWnd::OnEraseBkgnd(CDC*) { return TRUE; } // the frame covers the whole area

void CVideoWnd::OnPaint()
{
    // Constructed before the early return below, so the update region is validated even when
    // nothing can be drawn.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    QPoint offset;
    QPaintDevice* device = wq::mfc::DcDevice(dc.m_hDC, &offset);
    LayerWindowHost* host = LayerWindowHost::Installed();
    if (!device || !host)
        return;
    QPainter painter(device);
    // The client area starts at `offset` in the paint device, not necessarily at (0, 0).
    const QRect target(offset, QSize(client.Width(), client.Height()));
    if (!host->Draw(m_hWnd, painter, target))
        painter.fillRect(target, Qt::black);
}

void CVideoWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (LayerWindowHost* host = LayerWindowHost::Installed())
        host->SetWindow(m_hWnd, cx, cy);
}

void CVideoWnd::OnDestroy()
{
    // The host is told before the base class handles the message, while `m_hWnd` still names the
    // entry to remove.
    if (LayerWindowHost* host = LayerWindowHost::Installed())
        host->RemoveWindow(m_hWnd);
    CWnd::OnDestroy();
}
