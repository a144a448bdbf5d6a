// Layered windows with a colour key: the window's shape is its picture without the pixels of the
// key colour, read again after each paint (queued, so never inside one).

#include "platform/mfc/impl/WndImpl.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace wq::mfc::detail {

void ApplyColourKey(WndImpl* impl)
{
    QWidget* w = impl ? impl->Widget() : nullptr;
    if (!w || !impl->bridge || impl->bridge->keying)
        return;
    impl->bridge->keyPending = false;
    if (!(impl->exStyle & WS_EX_LAYERED) || !(impl->layeredFlags & LWA_COLORKEY)) {
        if (!w->mask().isEmpty())
            w->clearMask();
        return;
    }
    impl->bridge->keying = true;
    const QImage picture = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    impl->bridge->keying = false;
    const QRgb key = qRgb(GetRValue(impl->colourKey), GetGValue(impl->colourKey), GetBValue(impl->colourKey));
    // the shown part: every pixel but those of the key colour, as runs of each row
    QRegion shown;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width();) {
            if ((row[x] & 0xFFFFFFu) == (key & 0xFFFFFFu)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width() && (row[x] & 0xFFFFFFu) != (key & 0xFFFFFFu))
                ++x;
            shown += QRect(start, y, x - start, 1);
        }
    }
    if (shown != w->mask())
        w->setMask(shown);
}

void ScheduleColourKey(WndImpl* impl)
{
    if (!impl || !impl->bridge || impl->bridge->keying || impl->bridge->keyPending)
        return;
    if (!(impl->exStyle & WS_EX_LAYERED) || !(impl->layeredFlags & LWA_COLORKEY))
        return;
    impl->bridge->keyPending = true;
    QPointer<QWidget> w(impl->Widget());
    const HWND hwnd = impl->hwnd;
    QMetaObject::invokeMethod(
        w, [w, hwnd] {
            if (w)
                ApplyColourKey(ImplOf(hwnd));
        },
        Qt::QueuedConnection);
}

} // namespace wq::mfc::detail
