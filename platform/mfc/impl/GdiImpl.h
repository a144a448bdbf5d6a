#pragma once

// Inside the layer only: the objects behind GDI handles and device contexts, on Qt.

#include "platform/mfc/Gdi.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class CDC;

namespace wq::mfc::detail {

struct GdiObj {
    enum class Kind { Pen, Brush, Font, Bitmap, Region };
    Kind kind;
    bool stock = false;
    // pen
    int penStyle = PS_SOLID;
    int penWidth = 1;
    COLORREF colour = 0; //< pen and solid brush
    // brush
    bool nullBrush = false;
    bool patternBrush = false;
    QImage pattern;
    // font
    LOGFONTW lf{};
    QFont font;
    // bitmap
    QImage image;
    // region (device coordinates)
    QRegion region;
    std::unique_ptr<CGdiObject> wrapper; //< FromHandle
};

/** The object of a live handle of the given kind, else null. */
GdiObj* Obj(HGDIOBJ handle);
GdiObj* Obj(HGDIOBJ handle, GdiObj::Kind kind);
HGDIOBJ NewObj(std::unique_ptr<GdiObj> obj);

struct Icon {
    QImage image;
};
Icon* IconOf(HICON icon);
HICON NewIcon(QImage image);

/** A bitmap's picture at one pixel per logical pixel: bitmaps made for a window of a scaled
 *  screen hold the screen's pixels (their device pixel ratio), and whatever reads them pixel by
 *  pixel (bits, sizes, brushes, icons) reads them at the size the program made them. */
QImage LogicalPixels(const QImage& image);

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
QFont ToQFont(const LOGFONTW& lf);
/** The font of the default GUI font (8 point "MS Shell Dlg"), as windows get it first. */
HFONT DefaultGuiFont();

struct DcState {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    QPoint origin{0, 0}; //< viewport origin, device coordinates of logical (0,0)
    std::optional<QRegion> clip; //< device coordinates
    QPoint position{0, 0};
};

struct Dc {
    enum class Kind { Memory, Window };
    Kind kind = Kind::Memory;
    HGDIOBJ bitmap = nullptr; //< selected into a memory DC
    HGDIOBJ ownedBitmap = nullptr; //< a display DC's picture, deleted with the DC
    QImage defaultImage;      //< what a memory DC paints on before a bitmap is selected
    QPointer<QWidget> widget; //< window DC
    bool inPaint = false;     //< painting the widget directly (inside its paint event)
    QImage scratch;           //< window DC outside a paint: drawing is kept here
    bool scratchReady = false;
    bool drew = false;        //< a window DC outside a paint was drawn on (not only read)
    QPoint base{0, 0};        //< device offset of the DC's (0,0): the client origin of a window
    QSize size;               //< the area a window DC covers
    HWND hwnd = nullptr;
    DcState state;
    std::vector<DcState> saved;
    std::unique_ptr<CDC> wrapper; //< FromHandle
};

Dc* DcOf(HDC dc);
/** A DC on a window's widget: directly while the widget paints, else on an off-screen copy. */
HDC NewWindowDc(QWidget* widget, HWND hwnd, QPoint base, QSize size, bool inPaint);
void FreeDc(HDC dc);

/** The surface a DC draws on: the widget in a paint, the selected bitmap, or the scratch image. */
QPaintDevice* DeviceOf(Dc* dc);
/** An image view of what a DC shows, for reading pixels; null when it cannot be read. */
const QImage* ImageOf(Dc* dc, QImage& holder);
/** A window DC outside a paint starts from the window's own picture, taken on first use. */
void EnsureScratch(Dc* dc);

/** A painter on the DC's device with its origin and clip, for one operation. */
class DcPainter {
public:
    explicit DcPainter(Dc* dc);
    ~DcPainter();
    bool ok() const { return m_ok; }
    QPainter& operator*() { return m_p; }
    QPainter* operator->() { return &m_p; }

private:
    QPainter m_p;
    bool m_ok = false;
};

QFont CurrentFont(Dc* dc);

} // namespace wq::mfc::detail
