// Device contexts of the display: CreateDCW("DISPLAY", ...) gives a memory DC over a picture of
// a screen (or of the whole desktop) as it is shown now, with the viewport origin at minus the
// area's top-left corner, so that drawing at desktop coordinates lands where the screen is. The
// DC owns its picture: DeleteDC frees both.

#include "platform/mfc/Gdi.h"

#include "platform/mfc/Monitors.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/impl/GdiImpl.h"
#include "platform/win/WinError.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

HDC CreateDCW(const WCHAR* driver, const WCHAR* device, const WCHAR*, const void*)
{
    if (!driver || QString::fromUtf16(driver).compare(u"DISPLAY", Qt::CaseInsensitive) != 0 || !qGuiApp) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // one screen by its name, or the whole desktop
    QList<QScreen*> screens = QGuiApplication::screens();
    if (device && *device) {
        const QString name = QString::fromUtf16(device);
        QScreen* named = nullptr;
        for (QScreen* s : screens)
            if (s->name() == name)
                named = s;
        if (!named) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        screens = {named};
    }
    // Each screen where it lies on the desktop: the X screens stand side by side there, while
    // each one's own coordinates start at its corner.
    const auto onDesktop = [](const QScreen* s) { return s->geometry().translated(wq::mfc::DesktopOrigin(s)); };
    QRect area;
    for (QScreen* s : screens)
        area = area.united(onDesktop(s));
    if (area.isEmpty())
        return nullptr;
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    {
        // start from what the screens show, so that a copy from the DC is a picture of them
        QPainter p(&picture);
        for (QScreen* s : screens)
            if (const QPixmap shown = s->grabWindow(0); !shown.isNull())
                p.drawPixmap(onDesktop(s).topLeft() - area.topLeft(), shown);
    }
    HBITMAP bitmap = wq::mfc::BitmapFromImage(picture);
    HDC dc = bitmap ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc || !SelectObject(dc, bitmap)) {
        if (dc)
            DeleteDC(dc);
        if (bitmap)
            DeleteObject(bitmap);
        return nullptr;
    }
    SetViewportOrgEx(dc, -area.left(), -area.top(), nullptr);
    wq::mfc::detail::DcOf(dc)->ownedBitmap = bitmap;
    return dc;
}
