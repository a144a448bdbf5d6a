/*
 * Turns logical fonts into Qt fonts, keeps a hosted widget fitted to a window's client area, and
 * lets device-context drawing code paint inside a Qt paint by way of an off-screen bitmap.
 */
#include "platform/toolkit/impl/QtSupport.h"

#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <cstdlib>

namespace wq::toolkit::detail {

QFont ToQFont(const LOGFONTW& lf)
{
    QFont font(ToQString(wq::mfc::MapFontFace(lf.lfFaceName)));
    const int height = std::abs(static_cast<int>(lf.lfHeight));
    // The sign of the height is dropped, so -13 and 13 both give 13 pixels. Zero becomes 12,
    // because Qt accepts only pixel sizes above zero.
    font.setPixelSize(height > 0 ? height : 12);
    font.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    return font;
}

QFont ToQFont(const CFont& font, const QFont& fallback)
{
    LOGFONTW lf{};
    if (!font.m_hObject || !font.GetLogFont(&lf))
        return fallback;
    return ToQFont(lf);
}

namespace {

/** Keeps a hosted widget over its window's client area. */
class HostFilter final : public QObject {
public:
    // The filter is a child of the hosted widget, so it is destroyed with it and needs no other
    // owner.
    HostFilter(HWND hwnd, QWidget* host, QWidget* child) : QObject(child), m_hwnd(hwnd), m_host(host), m_child(child)
    {
        host->installEventFilter(this);
        Place();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_host && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            Place();
        return false;
    }
    void Place()
    {
        if (m_child && ::IsWindow(m_hwnd))
            m_child->setGeometry(wq::mfc::ClientAreaOf(m_hwnd));
    }

private:
    HWND m_hwnd;
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_child;
};

} // namespace

void HostWidget(HWND hwnd, QWidget* child)
{
    QWidget* host = wq::mfc::WidgetOf(hwnd);
    if (!host || !child)
        return;
    // Changing the parent hides a widget, hence the show() at the end. It also has to come before
    // the filter, which places the child in the host's coordinates.
    child->setParent(host);
    new HostFilter(hwnd, host, child);
    host->setFocusProxy(child);
    child->show();
}

void PaintThroughDc(QPainter& painter, const QRect& rect, QColor background,
    const std::function<void(CDC* dc, const CRect& rect)>& draw)
{
    if (rect.isEmpty())
        return;
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(background);
    HBITMAP bitmap = wq::mfc::BitmapFromImage(image);
    if (!bitmap)
        return;
    {
        // The inner scope ends the device context before the bitmap is read and deleted. The old
        // bitmap is selected back first, since one still selected cannot be deleted.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap);
        draw(&dc, CRect(0, 0, rect.width(), rect.height()));
        ::SelectObject(dc.m_hDC, old);
    }
    painter.drawImage(rect.topLeft(), wq::mfc::BitmapImage(bitmap));
    ::DeleteObject(bitmap);
}

} // namespace wq::toolkit::detail
