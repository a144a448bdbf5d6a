#include "TarselCommon/monitor/MonitorSurface.h"

#include "platform/mfc/Gdi.h"
#include "platform/mfc/QtBridge.h"

#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <map>
#include <mutex>

namespace wq::monitor::detail {

namespace {

// The picture behind each screen DC. A caller may delete such a DC with ::DeleteDC, which does
// not know about the picture: pictures whose DC is gone are freed at the next create or delete.
std::mutex& SurfaceMutex()
{
    static std::mutex m;
    return m;
}

std::map<HDC, HBITMAP>& Surfaces()
{
    static std::map<HDC, HBITMAP> surfaces;
    return surfaces;
}

bool DcAlive(HDC dc)
{
    POINT origin{0, 0};
    return GetViewportOrgEx(dc, &origin) != FALSE; // false only for a DC that no longer exists
}

/** Frees the pictures of DCs that were deleted behind our back. Holds the lock. */
void SweepLocked()
{
    auto& surfaces = Surfaces();
    for (auto it = surfaces.begin(); it != surfaces.end();) {
        if (DcAlive(it->first)) {
            ++it;
        } else {
            DeleteObject(it->second);
            it = surfaces.erase(it);
        }
    }
}

} // namespace

HDC CreateScreenDc(QScreen* screen)
{
    if (screen == nullptr)
        return nullptr;
    const QRect geometry = screen->geometry();
    if (geometry.isEmpty())
        return nullptr;
    QImage picture(geometry.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    // Start from what the screen shows, so that a copy from the DC is a picture of the screen.
    const QPixmap shown = screen->grabWindow(0);
    if (!shown.isNull()) {
        QPainter p(&picture);
        p.drawPixmap(0, 0, shown);
    }
    HBITMAP bitmap = wq::mfc::BitmapFromImage(picture);
    if (bitmap == nullptr)
        return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr || SelectObject(dc, bitmap) == nullptr) {
        if (dc != nullptr)
            DeleteDC(dc);
        DeleteObject(bitmap);
        return nullptr;
    }
    SetViewportOrgEx(dc, -geometry.left(), -geometry.top(), nullptr);
    // The mapping stays one logical unit to one pixel, so the viewport extent (the screen's
    // width and height) has nothing to scale.
    std::lock_guard lock(SurfaceMutex());
    SweepLocked();
    Surfaces().emplace(dc, bitmap);
    return dc;
}

int BitsPerPixelOf(HDC dc)
{
    HBITMAP bitmap = nullptr;
    {
        std::lock_guard lock(SurfaceMutex());
        const auto it = Surfaces().find(dc);
        if (it == Surfaces().end() || !DcAlive(dc))
            return 0;
        bitmap = it->second;
    }
    BITMAP info{};
    if (GetObjectW(bitmap, sizeof(info), &info) == 0)
        return 0;
    return info.bmPlanes * info.bmBitsPixel;
}

void DeleteScreenDc(HDC dc)
{
    if (dc == nullptr)
        return;
    DeleteDC(dc);
    std::lock_guard lock(SurfaceMutex());
    SweepLocked();
}

} // namespace wq::monitor::detail
