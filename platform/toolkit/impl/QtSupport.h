#pragma once

// Inside the toolkit layer only: conversions between the window layer's values and Qt's, the
// hosting of a Qt widget over a window's client area, and drawing through a device context
// inside a Qt paint.

#include "platform/afx/CString.h"
#include "platform/afx/QtText.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/MfcTypes.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;
class QWidget;
class CWnd;

namespace wq::toolkit::detail {

using wq::afx::ToQString;
inline QString ToQString(const CString& text) { return wq::afx::ToQString(text.str()); }
inline CString FromQString(const QString& text) { return CString(wq::afx::FromQString(text)); }
inline QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF FromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}
inline QRect ToQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
inline CRect FromQRect(const QRect& r)
{
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

/** The Qt font of a logical font (face through the layer's font table, pixel heights). */
QFont ToQFont(const LOGFONTW& lf);
/** The Qt font of a font object; `fallback` when it has none. */
QFont ToQFont(const CFont& font, const QFont& fallback);

/** Puts `child` over the client area of the window's widget and keeps it there when the window
 *  changes size; the window's keyboard focus goes to the child. */
void HostWidget(HWND hwnd, QWidget* child);

/** Runs `draw` with a memory device context of `rect`'s size (logical (0,0) at its corner),
 *  started from `background`, and paints the result at `rect`. */
void PaintThroughDc(QPainter& painter, const QRect& rect, QColor background,
    const std::function<void(CDC* dc, const CRect& rect)>& draw);

} // namespace wq::toolkit::detail
