/*
 * Looks up the layer's internal object behind a window, bitmap or DC handle and hands out its Qt
 * widget, image or paint device; a handle it does not know gives a null or empty result. It also
 * passes control parts made late to a single hook.
 */
#include "platform/mfc/QtBridge.h"

#include "platform/mfc/impl/GdiImpl.h"
#include "platform/mfc/impl/WndImpl.h"

namespace wq::mfc {

QWidget* WidgetOf(HWND hwnd) { return detail::WidgetOf(hwnd); }

namespace {
LatePartHook g_latePartHook = nullptr;
} // namespace

void SetLatePartHook(LatePartHook hook) { g_latePartHook = hook; }

namespace detail {
void LatePartMade(QWidget* control, QWidget* part)
{
    if (g_latePartHook && control && part)
        g_latePartHook(control, part);
}
} // namespace detail

QRect ClientAreaOf(HWND hwnd)
{
    detail::WndImpl* impl = detail::ImplOf(hwnd);
    return impl && impl->Widget() ? QRect(impl->ClientOrigin(), impl->ClientSize()) : QRect();
}

QImage GrabWindow(HWND hwnd)
{
    QWidget* w = detail::WidgetOf(hwnd);
    return w ? w->grab().toImage() : QImage();
}

QImage BitmapImage(HBITMAP bitmap)
{
    detail::GdiObj* o = detail::Obj(bitmap, detail::GdiObj::Kind::Bitmap);
    // The deep copy keeps the caller's image apart from later drawing into the bitmap.
    return o ? detail::LogicalPixels(o->image).copy() : QImage();
}

HBITMAP BitmapFromImage(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    auto o = std::make_unique<detail::GdiObj>();
    o->kind = detail::GdiObj::Kind::Bitmap;
    o->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return detail::NewObj(std::move(o));
}

QPaintDevice* DcDevice(HDC dc, QPoint* offset)
{
    detail::Dc* d = detail::DcOf(dc);
    if (!d)
        return nullptr;
    detail::EnsureScratch(d);
    // The offset is optional; a base of (10,20) and an origin of (3,4) give (13,24).
    if (offset)
        *offset = d->base + d->state.origin;
    return detail::DeviceOf(d);
}

} // namespace wq::mfc
