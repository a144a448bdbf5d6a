/*
 * Implements GDI-style drawing calls and their C++ wrappers on Qt. Handles are keys into tables
 * that own the pens, brushes, fonts, bitmaps, regions, icons and device contexts. A drawing call
 * looks up its Dc, opens a short-lived DcPainter on the target, and draws with the tools in the
 * Dc's state. The target is a memory DC's bitmap, the widget during a paint, or a scratch image
 * that FreeDc hands to the window. One mutex guards the tables, but looked-up pointers are used
 * after it is released, so a handle must outlive every call that works with it.
 */
#include "platform/mfc/Gdi.h"

#include "platform/mfc/impl/GdiImpl.h"
#include "platform/mfc/impl/WndImpl.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QFontInfo>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

using namespace wq::mfc::detail;

namespace wq::mfc {

// The whole name is looked up in lower case, so "Tahoma" finds "tahoma" and gives Liberation Sans.
// A name the table lacks is returned as given and left to Qt's font matching; a null or empty one
// gives DejaVu Sans.
CString MapFontFace(const WCHAR* faceName)
{
    // The faces the GUI code names, and what stands in for them here (installed by install-deps):
    // a face with the same widths where Debian has one; for the dialog faces (their templates
    // are laid out for text of their widths) the face nearest to those widths, so that a label
    // fits where it was placed; else DejaVu. Dialog units follow the substitute, never smaller
    // than the named face's (DialogBaseUnits).
    static const std::map<std::u16string, std::u16string> table = {
        {u"arial unicode ms", u"Liberation Sans"},
        {u"arial", u"Liberation Sans"},
        {u"tahoma", u"Liberation Sans"},
        {u"tahoma bold", u"Liberation Sans"},
        {u"ms shell dlg", u"Liberation Sans"},
        {u"ms shell dlg 2", u"Liberation Sans"},
        {u"ms sans serif", u"Liberation Sans"},
        {u"segoe ui", u"DejaVu Sans"},
        {u"verdana", u"DejaVu Sans"},
        {u"microsoft sans serif", u"Liberation Sans"},
        {u"system", u"DejaVu Sans"},
        {u"times new roman", u"Liberation Serif"},
        {u"courier new", u"Liberation Mono"},
        {u"consolas", u"DejaVu Sans Mono"},
    };
    const std::u16string key = afx::ToLower(faceName ? faceName : u"");
    const auto it = table.find(key);
    if (it != table.end())
        return CString(it->second);
    if (key.empty())
        return CString(u"DejaVu Sans");
    return CString(faceName);
}

namespace detail {
namespace {

// A function-local static exists from its first use, so objects can be made while other statics
// are still being set up. The mutex is not recursive: code that holds it must not call Obj, DcOf,
// NewObj, IconOf or DeleteObject, which lock it again.
std::mutex& TableMutex()
{
    static std::mutex m;
    return m;
}
// Owns the objects. Erasing an entry destroys the object together with the wrapper that FromHandle
// may have made for it.
std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObj>>& Objects()
{
    static std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObj>> t;
    return t;
}
std::unordered_map<HDC, std::unique_ptr<Dc>>& Dcs()
{
    static std::unordered_map<HDC, std::unique_ptr<Dc>> t;
    return t;
}
// Icons have a table of their own, so Obj and DeleteObject do not find an HICON; DestroyIcon
// removes it.
std::unordered_map<HICON, std::unique_ptr<Icon>>& Icons()
{
    static std::unordered_map<HICON, std::unique_ptr<Icon>> t;
    return t;
}
// The counter is a plain static, so the caller must hold TableMutex. The first handle is 0x10004,
// the next 0x10008; objects, icons and DCs share the sequence, so a handle of one table does not
// turn up in another, and a deleted handle is not given out again until the counter wraps.
uintptr_t NextHandle()
{
    static uintptr_t next = 0x10000;
    return next += 4;
}

} // namespace

// The pointer is to the heap object, so it survives growth of the table, but not a DeleteObject of
// the same handle. An unknown or null handle gives null.
GdiObj* Obj(HGDIOBJ handle)
{
    std::lock_guard lock(TableMutex());
    const auto it = Objects().find(handle);
    return it == Objects().end() ? nullptr : it->second.get();
}

// A handle of another kind is treated like an unknown one, so callers need a single null check for
// both.
GdiObj* Obj(HGDIOBJ handle, GdiObj::Kind kind)
{
    GdiObj* o = Obj(handle);
    return o && o->kind == kind ? o : nullptr;
}

// The table takes ownership; the object lives until DeleteObject, or to the end of the program
// when it is marked stock.
HGDIOBJ NewObj(std::unique_ptr<GdiObj> obj)
{
    std::lock_guard lock(TableMutex());
    const auto h = reinterpret_cast<HGDIOBJ>(NextHandle());
    Objects().emplace(h, std::move(obj));
    return h;
}

Icon* IconOf(HICON icon)
{
    std::lock_guard lock(TableMutex());
    const auto it = Icons().find(icon);
    return it == Icons().end() ? nullptr : it->second.get();
}

// For users that count in logical pixels, such as pattern brushes, icons and GetBitmapBits. An
// image of 200 x 100 pixels with ratio 2 becomes 100 x 50 with ratio 1; an image whose ratio is 1
// already is returned unscaled.
QImage LogicalPixels(const QImage& image)
{
    if (image.isNull() || image.devicePixelRatio() == 1.0)
        return image;
    QImage logical = image.scaled(image.deviceIndependentSize().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    logical.setDevicePixelRatio(1.0);
    return logical;
}

HICON NewIcon(QImage image)
{
    std::lock_guard lock(TableMutex());
    const auto h = reinterpret_cast<HICON>(NextHandle());
    auto icon = std::make_unique<Icon>();
    icon->image = std::move(image);
    Icons().emplace(h, std::move(icon));
    return h;
}

// Builds the Qt font from the mapped face, the weight, the style flags and the height. The
// escapement is not applied here; TextOutW reads it from the stored LOGFONTW and turns the
// painter.
QFont ToQFont(const LOGFONTW& lf)
{
    // One element longer than the record's face and zeroed, so a name that fills all LF_FACESIZE
    // characters still ends in a zero.
    WCHAR face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, sizeof lf.lfFaceName);
    const CString mapped = MapFontFace(face);
    QFont f(QString::fromUtf16(mapped.GetString(), mapped.GetLength()));
    // The table maps "Tahoma Bold" to a family name without the weight, so the word in the
    // requested name has to raise the weight, or the text would come out regular.
    const std::u16string lower = afx::ToLower(face);
    int weight = lf.lfWeight;
    if (lower.find(u"bold") != std::u16string::npos && weight < FW_BOLD)
        weight = FW_BOLD;
    // Weights are reduced to bold or not: 600 is bold, 500 is not.
    f.setBold(weight >= 600);
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    f.setKerning(false);
    const int h = lf.lfHeight;
    // A negative height is the character height itself: -11 gives a pixel size of 11.
    if (h < 0) {
        f.setPixelSize(-h);
    } else if (h > 0) {
        // a cell height: take the character height that gives this line height
        f.setPixelSize(h);
        // The size is scaled by wanted over measured line height. With h = 20 and a measured cell
        // of 23, 20 * 20 / 23 gives 17 pixels, whose line is then close to 20. The lower bound of
        // 1 keeps Qt from getting a size of zero.
        const int cell = QFontMetrics(f).height();
        if (cell > 0)
            f.setPixelSize(std::max(1, h * h / cell));
    } else {
        // Height 0 asks for a default, taken as 11 pixels like the default GUI font.
        f.setPixelSize(11);
    }
    return f;
}

HFONT DefaultGuiFont() { return GetStockObject(DEFAULT_GUI_FONT); }

// The result stays valid until FreeDc removes the DC; an unknown handle gives null, which the
// drawing calls report as failure.
Dc* DcOf(HDC dc)
{
    std::lock_guard lock(TableMutex());
    const auto it = Dcs().find(dc);
    return it == Dcs().end() ? nullptr : it->second.get();
}

namespace {
HDC AddDc(std::unique_ptr<Dc> d)
{
    std::lock_guard lock(TableMutex());
    const auto h = reinterpret_cast<HDC>(NextHandle());
    Dcs().emplace(h, std::move(d));
    return h;
}
} // namespace

// Makes a DC for the part of the widget that starts at `base` and has `size`. During a paint it
// draws on the widget itself; otherwise on a scratch image of the whole widget, which FreeDc
// passes on. The stock tools are fetched before AddDc locks the table, because creating them takes
// the same mutex.
HDC NewWindowDc(QWidget* widget, HWND hwnd, QPoint base, QSize size, bool inPaint)
{
    auto d = std::make_unique<Dc>();
    d->kind = Dc::Kind::Window;
    d->widget = widget;
    d->hwnd = hwnd;
    d->inPaint = inPaint;
    d->base = base;
    d->size = size;
    d->state.font = GetStockObject(SYSTEM_FONT);
    d->state.pen = GetStockObject(BLACK_PEN);
    d->state.brush = GetStockObject(WHITE_BRUSH);
    if (!inPaint && widget) {
        // At least 1 x 1, because an image without size is null and could not be painted on. The
        // plain window colour is what remains if EnsureScratch cannot render the widget.
        d->scratch = QImage(widget->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        d->scratch.fill(widget->palette().color(QPalette::Window));
    }
    return AddDc(std::move(d));
}

// Takes the DC out of the table and disposes of it; an unknown handle is ignored. The Dc, with its
// CDC wrapper, is destroyed when the function returns, so pointers from CDC::FromHandle end here.
void FreeDc(HDC dc)
{
    std::unique_ptr<Dc> d;
    {
        // The lock covers just the removal: DeleteObject below takes the same mutex and would
        // block if it were still held.
        std::lock_guard lock(TableMutex());
        const auto it = Dcs().find(dc);
        if (it == Dcs().end())
            return;
        d = std::move(it->second);
        Dcs().erase(it);
    }
    if (d->ownedBitmap)
        DeleteObject(d->ownedBitmap);
    // what was drawn outside a paint stays on the window until the program invalidates it
    if (d->kind == Dc::Kind::Window && !d->inPaint && d->widget && d->drew)
        if (WndImpl* impl = ImplOf(d->hwnd))
            impl->KeepPicture(std::move(d->scratch), QRegion(QRect(d->base, d->size)));
}

// Null means the widget of a painting DC is gone, and DcPainter then does not start. A memory DC
// whose bitmap is missing or was deleted falls back to its own 1 x 1 image.
QPaintDevice* DeviceOf(Dc* dc)
{
    if (dc->kind == Dc::Kind::Memory) {
        if (GdiObj* bm = Obj(dc->bitmap, GdiObj::Kind::Bitmap))
            return &bm->image;
        return &dc->defaultImage;
    }
    if (dc->inPaint)
        return dc->widget ? static_cast<QPaintDevice*>(dc->widget.data()) : nullptr;
    return &dc->scratch;
}

// `holder` backs the result when the window is painting, so it must live as long as the returned
// pointer is used. In the other cases the pointer is to the live image, which later drawing
// changes; SourceImage therefore copies from it.
const QImage* ImageOf(Dc* dc, QImage& holder)
{
    if (dc->kind == Dc::Kind::Memory) {
        if (GdiObj* bm = Obj(dc->bitmap, GdiObj::Kind::Bitmap))
            return &bm->image;
        return &dc->defaultImage;
    }
    if (!dc->widget)
        return nullptr;
    if (dc->inPaint) {
        // a window that is painting cannot be read back: its background stands in
        holder = QImage(dc->widget->size(), QImage::Format_RGB32);
        holder.fill(dc->widget->palette().color(QPalette::Window));
        return &holder;
    }
    EnsureScratch(dc);
    return &dc->scratch;
}

// Fills the scratch image of a window DC once, before its first drawing or read, so that untouched
// areas keep the look of the window. Memory DCs and painting DCs need nothing.
void EnsureScratch(Dc* dc)
{
    if (dc->kind != Dc::Kind::Window || dc->inPaint || dc->scratchReady || !dc->widget)
        return;
    // Set before the rendering, so a call that comes back here for the same DC returns at once and
    // drawing already done is not rendered over.
    dc->scratchReady = true;
    // start from what the window itself shows (without its children), unless it is painting
    if (!dc->widget->property("wqPainting").toBool() && !dc->widget->paintingActive())
        dc->widget->render(&dc->scratch, QPoint(), QRegion(), QWidget::DrawWindowBackground);
}

// Opens a painter on the DC's device with clip and translation in place; callers must test ok()
// before using it. Qt allows one active painter for a device, so a function must not open a second
// DcPainter on the same DC while the first lives.
DcPainter::DcPainter(Dc* dc)
{
    // Must come before the painter begins: the rendering paints on the same scratch image and
    // would otherwise cover the drawing.
    EnsureScratch(dc);
    dc->drew = true;
    QPaintDevice* device = DeviceOf(dc);
    // Qt cannot begin on a missing device or a null image, so the painter stays closed and ok() is
    // false.
    if (!device || (device->devType() == QInternal::Image && static_cast<QImage*>(device)->isNull()))
        return;
    if (!m_p.begin(device))
        return;
    m_ok = true;
    // The clip is set before the translation because the stored region is already in device
    // coordinates; set afterwards, Qt would shift it a second time.
    if (dc->state.clip)
        m_p.setClipRegion(*dc->state.clip);
    // A window DC may cover only part of its widget, so its area is cut with the program's clip to
    // keep drawing from spilling over the rest.
    if (dc->kind == Dc::Kind::Window) {
        const QRegion area(QRect(dc->base, dc->size));
        m_p.setClipRegion(dc->state.clip ? (*dc->state.clip & area) : area);
    }
    // Moves the program's coordinates to the device: with base (2,3) and origin (10,0), the point
    // (5,5) lands on (17,8).
    m_p.translate(dc->base + dc->state.origin);
    // Edges stay on whole pixels by default; RoundRect and Ellipse switch smoothing on for
    // themselves.
    m_p.setRenderHint(QPainter::Antialiasing, false);
    m_p.setRenderHint(QPainter::TextAntialiasing, true);
}

// Ends the painter just where it was begun, which frees the device for the next call.
DcPainter::~DcPainter()
{
    if (m_ok)
        m_p.end();
}

QFont CurrentFont(Dc* dc)
{
    // A font that was deleted while selected no longer resolves; text is then drawn and measured
    // with the default dialog font.
    if (GdiObj* f = Obj(dc->state.font, GdiObj::Kind::Font))
        return f->font;
    return ToQFont(LOGFONTW{-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"MS Shell Dlg"});
}

} // namespace detail
} // namespace wq::mfc

namespace {

// Builds the Qt pen from the selected one. A missing or null pen gives no line; styles other than
// dash and dot are drawn solid.
QPen PenOf(Dc* dc)
{
    GdiObj* p = Obj(dc->state.pen, GdiObj::Kind::Pen);
    if (!p || p->penStyle == PS_NULL)
        return QPen(Qt::NoPen);
    QPen pen(ToQColor(p->colour));
    // Width 0 means one pixel here, so it is raised to 1.
    pen.setWidth(std::max(1, p->penWidth));
    // Flat caps keep wide lines from reaching past their end points, and mitred joins give
    // rectangles square corners.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (p->penStyle == PS_DASH)
        pen.setStyle(Qt::DashLine);
    else if (p->penStyle == PS_DOT)
        pen.setStyle(Qt::DotLine);
    return pen;
}

// A missing brush and NULL_BRUSH both fill nothing, so callers can use the result without a check.
QBrush BrushOf(GdiObj* b)
{
    if (!b || b->nullBrush)
        return QBrush(Qt::NoBrush);
    if (b->patternBrush)
        return QBrush(b->pattern);
    return QBrush(ToQColor(b->colour));
}

QBrush BrushOf(Dc* dc) { return BrushOf(Obj(dc->state.brush, GdiObj::Kind::Brush)); }

std::unique_ptr<GdiObj> Make(GdiObj::Kind kind)
{
    auto o = std::make_unique<GdiObj>();
    o->kind = kind;
    return o;
}

// A negative length means the text ends at its zero; null text gives an empty string whatever the
// length.
QString QStr(const WCHAR* text, int length)
{
    if (!text)
        return QString();
    if (length < 0)
        length = static_cast<int>(std::char_traits<char16_t>::length(text));
    return QString::fromUtf16(text, length);
}

/** Removes the '&' marks of mnemonic prefixes; "&&" stands for one '&'. */
QString StripPrefix(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // "&File" becomes "File". In "A&&B" the first mark is skipped and the second is copied,
        // giving "A&B". A single mark at the very end has nothing to follow it and is dropped.
        if (s[i] == u'&' && i + 1 < s.size()) {
            ++i;
        } else if (s[i] == u'&') {
            continue;
        }
        out += s[i];
    }
    return out;
}

// RECT's right and bottom lie just outside the area, QRect's inside: left 10 and right 30 give a
// width of 20 with QRect::right() at 29. Code going back to a RECT has to add 1.
QRect QRectOf(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

} // namespace

// ---- objects ----------------------------------------------------------------------------------

HFONT CreateFontIndirectW(const LOGFONTW* lf)
{
    if (!lf)
        return nullptr;
    auto o = Make(GdiObj::Kind::Font);
    o->lf = *lf;
    // The caller's name may fill the array without a terminator, so the stored record, which
    // GetObjectW copies out later, is terminated here.
    o->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    o->font = ToQFont(o->lf);
    return NewObj(std::move(o));
}

// Packs the arguments into a LOGFONTW and leaves the rest to CreateFontIndirectW.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
    DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
    DWORD pitchAndFamily, const WCHAR* faceName)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // At most LF_FACESIZE - 1 characters are copied; the record was zeroed, so the name stays
    // terminated. A null name leaves the face empty, which MapFontFace turns into DejaVu Sans.
    if (faceName) {
        for (int i = 0; i < LF_FACESIZE - 1 && faceName[i]; ++i)
            lf.lfFaceName[i] = faceName[i];
    }
    return CreateFontIndirectW(&lf);
}

HPEN CreatePen(int style, int width, COLORREF colour)
{
    auto o = Make(GdiObj::Kind::Pen);
    o->penStyle = style;
    o->penWidth = width;
    o->colour = colour;
    return NewObj(std::move(o));
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    auto o = Make(GdiObj::Kind::Brush);
    o->colour = colour;
    return NewObj(std::move(o));
}

// The pattern is the brush's own copy at logical size, so the bitmap can be drawn on or deleted
// afterwards without changing the brush.
HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    GdiObj* bm = Obj(bitmap, GdiObj::Kind::Bitmap);
    if (!bm)
        return nullptr;
    auto o = Make(GdiObj::Kind::Brush);
    o->patternBrush = true;
    o->pattern = LogicalPixels(bm->image).copy();
    return NewObj(std::move(o));
}

namespace {
/** The pixels per logical pixel of what a DC draws on: a window's screen, or the bitmap of a
 *  memory DC; 1 for anything else. */
qreal RatioOf(HDC dc)
{
    const Dc* d = DcOf(dc);
    if (!d)
        return 1.0;
    // The ratio is held between 1 and 4, so a bitmap has at most four times the logical size on
    // each side; a widget that is gone counts as 1.
    if (d->kind == Dc::Kind::Window)
        return d->widget ? std::clamp(d->widget->devicePixelRatioF(), 1.0, 4.0) : 1.0;
    const GdiObj* bm = d->bitmap ? Obj(d->bitmap, GdiObj::Kind::Bitmap) : nullptr;
    return bm ? bm->image.devicePixelRatio() : 1.0;
}
} // namespace

// The sides are limited before the allocation. A zero, negative or too large side gives null, as
// does a failed allocation.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    if (width <= 0 || height <= 0 || width > wq::mfc::kMaxBitmapSide || height > wq::mfc::kMaxBitmapSide)
        return nullptr;
    // A bitmap for a window of a scaled screen holds the screen's pixels, so that what is drawn
    // in it and copied to the window is as sharp as what is drawn on the window itself.
    const qreal ratio = RatioOf(dc);
    auto o = Make(GdiObj::Kind::Bitmap);
    // On a screen with ratio 1.5, a bitmap of 100 x 30 holds 150 x 45 pixels. With the ratio
    // stored in the image, programs go on drawing in 100 x 30 coordinates and GetObjectW reports
    // that size.
    o->image = QImage(qRound(width * ratio), qRound(height * ratio), QImage::Format_RGB32);
    if (o->image.isNull())
        return nullptr;
    o->image.setDevicePixelRatio(ratio);
    o->image.fill(Qt::black);
    return NewObj(std::move(o));
}

// Starts out transparent and, unlike CreateCompatibleBitmap, has one pixel for each logical pixel.
HBITMAP CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits)
{
    if (width <= 0 || height <= 0 || width > wq::mfc::kMaxBitmapSide || height > wq::mfc::kMaxBitmapSide)
        return nullptr;
    auto o = Make(GdiObj::Kind::Bitmap);
    o->image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (o->image.isNull())
        return nullptr;
    o->image.fill(Qt::transparent);
    if (bits && bitsPerPixel == 32) {
        // `bits` must hold width * height * 4 bytes, read as premultiplied ARGB. The row number is
        // widened to size_t first, so the offset is not computed in int.
        for (int y = 0; y < height; ++y)
            std::memcpy(o->image.scanLine(y), static_cast<const uint8_t*>(bits) + static_cast<size_t>(y) * width * 4,
                static_cast<size_t>(width) * 4);
    }
    return NewObj(std::move(o));
}

// Right and bottom are exclusive: (0, 0, 10, 10) covers the pixels 0 to 9 on both axes.
HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto o = Make(GdiObj::Kind::Region);
    o->region = QRegion(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized());
    // An empty or reversed rectangle must give an empty region; normalized() above could have
    // turned a reversed one into a real area.
    if (right <= left || bottom <= top)
        o->region = QRegion();
    return NewObj(std::move(o));
}

HRGN CreateRectRgnIndirect(const RECT* r) { return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr; }

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ew, int eh)
{
    auto o = Make(GdiObj::Kind::Region);
    QPainterPath path;
    // The last two arguments are the full width and height of the corner ellipse, so half of each
    // is the radius.
    path.addRoundedRect(QRectF(left, top, right - left, bottom - top), ew / 2.0, eh / 2.0);
    o->region = QRegion(path.toFillPolygon().toPolygon());
    return NewObj(std::move(o));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    auto o = Make(GdiObj::Kind::Region);
    o->region = QRegion(QRect(left, top, right - left, bottom - top), QRegion::Ellipse);
    return NewObj(std::move(o));
}

// Stock objects are refused and stay. A DC is not asked whether it has the object selected: it
// keeps the dead handle, which then no longer resolves, so pens and brushes draw nothing and a
// font falls back to the default.
BOOL DeleteObject(HGDIOBJ object)
{
    std::lock_guard lock(TableMutex());
    const auto it = Objects().find(object);
    if (it == Objects().end() || it->second->stock)
        return FALSE;
    // The object's wrapper is destroyed here with the mutex held, so its destructor must not come
    // back to DeleteObject; NonOwning empties the wrapper first for that reason.
    Objects().erase(it);
    return TRUE;
}

// With a null buffer the size needed is returned. A font record is cut to a smaller buffer, while
// a bitmap record is given whole or not at all; kinds other than these two give 0.
int GetObjectW(HGDIOBJ object, int size, void* out)
{
    GdiObj* o = Obj(object);
    if (!o)
        return 0;
    if (o->kind == GdiObj::Kind::Font) {
        if (!out)
            return sizeof(LOGFONTW);
        const int n = std::min<int>(size, sizeof(LOGFONTW));
        std::memcpy(out, &o->lf, static_cast<size_t>(n));
        return n;
    }
    if (o->kind == GdiObj::Kind::Bitmap) {
        if (!out)
            return sizeof(BITMAP);
        if (size < static_cast<int>(sizeof(BITMAP)))
            return 0;
        // The size is in logical pixels, and the row length of width * 4 agrees with the rows
        // GetBitmapBits writes.
        const QSize size = o->image.deviceIndependentSize().toSize();
        BITMAP bm{0, size.width(), size.height(), size.width() * 4, 1, 32, nullptr};
        std::memcpy(out, &bm, sizeof bm);
        return sizeof bm;
    }
    return 0;
}

// Gives whole rows of 32-bit pixels and returns the bytes written. For a bitmap 10 pixels wide a
// row is 40 bytes, so a buffer of 100 bytes gets two rows and the result is 80.
LONG GetBitmapBits(HBITMAP bitmap, LONG bytes, void* bits)
{
    GdiObj* o = Obj(bitmap, GdiObj::Kind::Bitmap);
    if (!o || !bits || bytes <= 0)
        return 0;
    const QImage image = LogicalPixels(o->image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const LONG row = image.width() * 4;
    if (row <= 0 || bytes < row)
        return 0;
    const int rows = std::min<LONG>(bytes / row, image.height());
    for (int y = 0; y < rows; ++y)
        std::memcpy(static_cast<uint8_t*>(bits) + static_cast<size_t>(y) * row, image.constScanLine(y), static_cast<size_t>(row));
    return rows * row;
}

// Creates all stock objects on the first call. After that the map is just read, so the lookup
// needs no lock. An unknown number gives null. Since NewObj locks the table, the caller must not
// hold TableMutex.
HGDIOBJ GetStockObject(int which)
{
    static std::once_flag once;
    static std::map<int, HGDIOBJ> stock;
    std::call_once(once, [] {
        auto add = [](int id, std::unique_ptr<GdiObj> o) {
            // The mark makes DeleteObject refuse the handle, so a wrapper that was attached to a
            // stock object can delete it without harm to other users.
            o->stock = true;
            stock[id] = NewObj(std::move(o));
        };
        auto brush = [&](int id, COLORREF c, bool null = false) {
            auto o = Make(GdiObj::Kind::Brush);
            o->colour = c;
            o->nullBrush = null;
            add(id, std::move(o));
        };
        brush(WHITE_BRUSH, RGB(255, 255, 255));
        brush(LTGRAY_BRUSH, RGB(192, 192, 192));
        brush(GRAY_BRUSH, RGB(128, 128, 128));
        brush(BLACK_BRUSH, RGB(0, 0, 0));
        brush(NULL_BRUSH, 0, true);
        auto pen = [&](int id, COLORREF c, int style) {
            auto o = Make(GdiObj::Kind::Pen);
            o->colour = c;
            o->penStyle = style;
            add(id, std::move(o));
        };
        pen(WHITE_PEN, RGB(255, 255, 255), PS_SOLID);
        pen(BLACK_PEN, RGB(0, 0, 0), PS_SOLID);
        pen(NULL_PEN, 0, PS_NULL);
        auto font = [&](int id, int height, const char16_t* face) {
            auto o = Make(GdiObj::Kind::Font);
            o->lf.lfHeight = height;
            o->lf.lfWeight = FW_NORMAL;
            std::char_traits<char16_t>::copy(o->lf.lfFaceName, face, std::char_traits<char16_t>::length(face));
            o->font = ToQFont(o->lf);
            add(id, std::move(o));
        };
        font(DEFAULT_GUI_FONT, -11, u"MS Shell Dlg");
        font(SYSTEM_FONT, -13, u"System");
        font(ANSI_VAR_FONT, -11, u"MS Sans Serif");
    });
    const auto it = stock.find(which);
    return it == stock.end() ? nullptr : it->second;
}

// The colours are constants, which is why GetSysColorBrush can keep its brushes for good. An index
// not listed gives black.
COLORREF GetSysColor(int index)
{
    switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(51, 153, 255);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    case COLOR_MENU: return RGB(240, 240, 240);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case COLOR_MENUTEXT: return RGB(0, 0, 0);
    default: return RGB(0, 0, 0);
    }
}

static_assert(sizeof(NONCLIENTMETRICSW) == 500, "the record size callers pass");

// Answers just the request for the non-client metrics. Both the passed size and the record's own
// cbSize must cover the structure, because it is overwritten as a whole.
BOOL SystemParametersInfoW(UINT action, UINT size, void* data, UINT)
{
    if (action != SPI_GETNONCLIENTMETRICS || !data || size < sizeof(NONCLIENTMETRICSW))
        return FALSE;
    auto* m = static_cast<NONCLIENTMETRICSW*>(data);
    if (m->cbSize < sizeof(NONCLIENTMETRICSW))
        return FALSE;
    // The reset below clears the whole record, so the caller's size is kept and put back.
    const UINT cbSize = m->cbSize;
    *m = NONCLIENTMETRICSW{};
    m->cbSize = cbSize;
    auto font = [](LOGFONTW& lf, LONG height, LONG weight) {
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfCharSet = DEFAULT_CHARSET;
        // The eight characters are copied without a terminator; the zeroed record supplies it.
        std::char_traits<char16_t>::copy(lf.lfFaceName, u"Segoe UI", 8);
    };
    m->iBorderWidth = 1;
    m->iScrollWidth = m->iScrollHeight = 17;
    m->iCaptionWidth = m->iCaptionHeight = 22;
    font(m->lfCaptionFont, -12, FW_BOLD);
    m->iSmCaptionWidth = m->iSmCaptionHeight = 16;
    font(m->lfSmCaptionFont, -12, FW_BOLD);
    m->iMenuWidth = m->iMenuHeight = 18;
    font(m->lfMenuFont, -12, FW_NORMAL);
    font(m->lfStatusFont, -12, FW_NORMAL);
    font(m->lfMessageFont, -12, FW_NORMAL);
    return TRUE;
}

// One brush per index, made on first use and marked stock, so a caller that deletes it does not
// break the cached handle. The local mutex is held while NewObj takes the table mutex; code that
// holds the table mutex must not call this, or the two could block each other.
HBRUSH GetSysColorBrush(int index)
{
    static std::mutex m;
    static std::map<int, HBRUSH> brushes;
    std::lock_guard lock(m);
    auto& b = brushes[index];
    if (!b) {
        auto o = Make(GdiObj::Kind::Brush);
        o->colour = GetSysColor(index);
        o->stock = true;
        b = NewObj(std::move(o));
    }
    return b;
}

namespace {
// Sorts a region into empty, one rectangle or several, the result that the region and clip calls
// return.
int RegionKind(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
} // namespace

// `dest` must exist already and may be one of the sources, since the result is computed before it
// is assigned. `b` is needed by every mode except RGN_COPY.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode)
{
    GdiObj* d = Obj(dest, GdiObj::Kind::Region);
    GdiObj* ra = Obj(a, GdiObj::Kind::Region);
    GdiObj* rb = Obj(b, GdiObj::Kind::Region);
    if (!d || !ra || (mode != RGN_COPY && !rb))
        return RGN_ERROR;
    switch (mode) {
    case RGN_AND: d->region = ra->region & rb->region; break;
    case RGN_OR: d->region = ra->region | rb->region; break;
    case RGN_XOR: d->region = ra->region ^ rb->region; break;
    case RGN_DIFF: d->region = ra->region - rb->region; break;
    case RGN_COPY: d->region = ra->region; break;
    default: return RGN_ERROR;
    }
    return RegionKind(d->region);
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    GdiObj* r = Obj(region, GdiObj::Kind::Region);
    if (!r)
        return RGN_ERROR;
    r->region.translate(dx, dy);
    return RegionKind(r->region);
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    GdiObj* r = Obj(region, GdiObj::Kind::Region);
    return r && r->region.contains(QPoint(x, y));
}

int GetRgnBox(HRGN region, RECT* box)
{
    GdiObj* r = Obj(region, GdiObj::Kind::Region);
    if (!r || !box)
        return RGN_ERROR;
    const QRect b = r->region.boundingRect();
    *box = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return RegionKind(r->region);
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    GdiObj* ra = Obj(a, GdiObj::Kind::Region);
    GdiObj* rb = Obj(b, GdiObj::Kind::Region);
    return ra && rb && ra->region == rb->region;
}

// The copy has a handle of its own and needs its own DestroyIcon.
HICON CopyIcon(HICON icon)
{
    Icon* i = IconOf(icon);
    return i ? NewIcon(i->image.copy()) : nullptr;
}

BOOL DestroyIcon(HICON icon)
{
    std::lock_guard lock(TableMutex());
    return Icons().erase(icon) ? TRUE : FALSE;
}

// The caller owns the two bitmaps returned and has to delete them. The hot spot is the middle: a
// 32 x 32 icon gives (16,16).
BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    Icon* i = IconOf(icon);
    if (!i || !info)
        return FALSE;
    info->fIcon = TRUE;
    info->xHotspot = static_cast<DWORD>(i->image.width() / 2);
    info->yHotspot = static_cast<DWORD>(i->image.height() / 2);
    auto colour = Make(GdiObj::Kind::Bitmap);
    colour->image = i->image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto mask = Make(GdiObj::Kind::Bitmap);
    mask->image = QImage(i->image.size(), QImage::Format_RGB32);
    // The mask is black where the icon has some opacity, however little, and white where it is
    // fully transparent.
    for (int y = 0; y < i->image.height(); ++y)
        for (int x = 0; x < i->image.width(); ++x)
            mask->image.setPixel(x, y, qAlpha(i->image.pixel(x, y)) ? 0xFF000000u : 0xFFFFFFFFu);
    info->hbmColor = NewObj(std::move(colour));
    info->hbmMask = NewObj(std::move(mask));
    return TRUE;
}

// The icon gets its own converted image at logical size, so the bitmap can be deleted afterwards.
HICON CreateIconFromBitmap(HBITMAP colour)
{
    GdiObj* bm = Obj(colour, GdiObj::Kind::Bitmap);
    return bm ? NewIcon(LogicalPixels(bm->image).convertToFormat(QImage::Format_ARGB32_Premultiplied)) : nullptr;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT)
{
    Dc* d = DcOf(dc);
    Icon* i = IconOf(icon);
    if (!d || !i)
        return FALSE;
    DcPainter p(d);
    if (!p.ok())
        return FALSE;
    // A width or height of 0 means the icon's own; DrawIcon relies on this by passing zeros.
    const QSize size(width > 0 ? width : i->image.width(), height > 0 ? height : i->image.height());
    p->drawImage(QRect(QPoint(x, y), size), i->image);
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

// ---- device contexts --------------------------------------------------------------------------

HDC CreateCompatibleDC(HDC)
{
    auto d = std::make_unique<Dc>();
    d->kind = Dc::Kind::Memory;
    // Until a bitmap is selected the DC has this single black pixel to draw on, so programs have
    // to select one before their drawing can be seen.
    d->defaultImage = QImage(1, 1, QImage::Format_RGB32);
    d->defaultImage.fill(Qt::black);
    d->state.font = GetStockObject(SYSTEM_FONT);
    d->state.pen = GetStockObject(BLACK_PEN);
    d->state.brush = GetStockObject(WHITE_BRUSH);
    return wq::mfc::detail::AddDc(std::move(d));
}

BOOL DeleteDC(HDC dc)
{
    if (!DcOf(dc))
        return FALSE;
    FreeDc(dc);
    return TRUE;
}

// The window argument is not used: FreeDc takes the window the DC was made with. For a DC used
// outside a paint, this is the moment its drawing reaches the window.
int ReleaseDC(HWND, HDC dc)
{
    if (!DcOf(dc))
        return 0;
    FreeDc(dc);
    return 1;
}

// Stores the handle in the slot of its kind and returns the one it replaces, so that the caller
// can put it back. The DC does not own what is selected: the program must keep the object while it
// is in use and delete it itself.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    Dc* d = DcOf(dc);
    GdiObj* o = Obj(object);
    if (!d || !o)
        return nullptr;
    HGDIOBJ previous = nullptr;
    switch (o->kind) {
    case GdiObj::Kind::Pen: previous = d->state.pen; d->state.pen = object; break;
    case GdiObj::Kind::Brush: previous = d->state.brush; d->state.brush = object; break;
    case GdiObj::Kind::Font: previous = d->state.font; d->state.font = object; break;
    case GdiObj::Kind::Bitmap:
        // A bitmap can be the target of a memory DC only; a window DC already has its device.
        if (d->kind != Dc::Kind::Memory)
            return nullptr;
        previous = d->bitmap;
        d->bitmap = object;
        if (!previous) {
            // the memory DC's own 1x1 bitmap: hand out a handle so that it can be selected back
            auto own = std::make_unique<GdiObj>();
            own->kind = GdiObj::Kind::Bitmap;
            // Marked stock so that a program deleting what it got back does not destroy the
            // handle: the static below registers one bitmap, the first, and hands it to every
            // memory DC.
            own->stock = true;
            own->image = d->defaultImage;
            static HGDIOBJ defaultBitmap = NewObj(std::move(own));
            previous = defaultBitmap;
        }
        break;
    case GdiObj::Kind::Region:
        // Selecting a region sets the clip, and the value returned is the kind of region in the
        // form of a handle, not an object to select back.
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(dc, object)));
    }
    return previous;
}

// Returns the colour it replaces, for putting back later; CLR_INVALID means there is no such DC.
COLORREF SetTextColor(HDC dc, COLORREF c)
{
    Dc* d = DcOf(dc);
    if (!d)
        return CLR_INVALID;
    return std::exchange(d->state.textColour, c);
}
COLORREF GetTextColor(HDC dc)
{
    Dc* d = DcOf(dc);
    return d ? d->state.textColour : CLR_INVALID;
}
COLORREF SetBkColor(HDC dc, COLORREF c)
{
    Dc* d = DcOf(dc);
    if (!d)
        return CLR_INVALID;
    return std::exchange(d->state.bkColour, c);
}
COLORREF GetBkColor(HDC dc)
{
    Dc* d = DcOf(dc);
    return d ? d->state.bkColour : CLR_INVALID;
}
// 0 is the failure value, for an unknown DC or a mode other than the two accepted; the mode then
// stays as it was.
int SetBkMode(HDC dc, int mode)
{
    Dc* d = DcOf(dc);
    if (!d || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(d->state.bkMode, mode);
}
int GetBkMode(HDC dc)
{
    Dc* d = DcOf(dc);
    return d ? d->state.bkMode : 0;
}

namespace {
// Affects just what GetDeviceCaps reports; the bitmaps made here keep 32 bits per pixel. It is
// atomic because it may be set while another thread asks.
std::atomic<int> g_displayBits{32};
} // namespace

void wq::mfc::SetDisplayBitsPerPixel(int bits) { g_displayBits = bits; }

namespace {
/** The screen a DC's window shows on, else the primary screen. */
const QScreen* ScreenOf(HDC dc)
{
    if (const Dc* d = DcOf(dc); d && d->widget && d->widget->screen())
        return d->widget->screen();
    return QGuiApplication::primaryScreen();
}

/** The size of what a DC shows: a display DC's screens, a window's screen, else the primary
 *  screen (memory DCs are compatible with it). */
QSize ScreenSizeOf(HDC dc)
{
    if (const Dc* d = DcOf(dc)) {
        // A DC that owns a bitmap reports the size of that picture before any window or screen is
        // asked.
        if (const GdiObj* picture = d->ownedBitmap ? Obj(d->ownedBitmap, GdiObj::Kind::Bitmap) : nullptr)
            return picture->image.size();
        if (d->widget && d->widget->screen())
            return d->widget->screen()->geometry().size();
    }
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a screen a fixed size is reported, so callers that divide by it or lay out in it do
    // not get zero.
    return s ? s->geometry().size() : QSize(1920, 1080);
}
} // namespace

int GetDeviceCaps(HDC dc, int index)
{
    constexpr int kBitBlt = 0x0001;
    constexpr int kStretchBlt = 0x0800;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: {
        // The screen's logical resolution (its font scale): the layer's coordinates are logical
        // pixels, which Qt maps to the screen's pixels by the device pixel ratio.
        const QScreen* screen = ScreenOf(dc);
        const qreal dpi = screen ? (index == LOGPIXELSX ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96.0;
        // A resolution outside 48 to 960 is not believed and becomes 96, so layout code gets a
        // usable scale.
        return dpi >= 48 && dpi <= 960 ? qRound(dpi) : 96;
    }
    case BITSPIXEL: return g_displayBits;
    case PLANES: return 1;
    // The palette ability is reported for 8 bits or fewer, the depths at which programs expect to
    // manage a palette.
    case RASTERCAPS: return kBitBlt | kStretchBlt | (g_displayBits <= 8 ? RC_PALETTE : 0);
    case HORZRES: return ScreenSizeOf(dc).width();
    case VERTRES: return ScreenSizeOf(dc).height();
    default: return 0;
    }
}

// The origin is added when something is drawn. A clip set earlier is kept in device coordinates
// and does not move with it.
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous)
{
    Dc* d = DcOf(dc);
    if (!d)
        return FALSE;
    if (previous)
        *previous = POINT{d->state.origin.x(), d->state.origin.y()};
    d->state.origin = QPoint(x, y);
    return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin)
{
    Dc* d = DcOf(dc);
    if (!d || !origin)
        return FALSE;
    *origin = POINT{d->state.origin.x(), d->state.origin.y()};
    return TRUE;
}

// Pushes a copy of the state and returns its number, counted from 1. The selected bitmap is kept
// outside the state, so RestoreDC does not bring an earlier one back.
int SaveDC(HDC dc)
{
    Dc* d = DcOf(dc);
    if (!d)
        return 0;
    d->saved.push_back(d->state);
    return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int saved)
{
    Dc* d = DcOf(dc);
    if (!d)
        return FALSE;
    const int n = static_cast<int>(d->saved.size());
    // Negative numbers count back from the newest. With three saved states, -1 gives index 2 and 1
    // gives index 0; 0 gives -1 and is refused.
    const int index = saved < 0 ? n + saved : saved - 1;
    if (index < 0 || index >= n)
        return FALSE;
    d->state = d->saved[static_cast<size_t>(index)];
    // The restored state and the ones saved after it are dropped, so the same number cannot be
    // restored twice.
    d->saved.resize(static_cast<size_t>(index));
    return TRUE;
}

namespace {
int ClipKind(Dc* d)
{
    return d->state.clip ? RegionKind(*d->state.clip) : SIMPLEREGION;
}
// The area that counts as the clip while none is set, in device coordinates: the DC's part of the
// widget, or the whole device of a memory DC.
QRegion FullArea(Dc* d)
{
    if (d->kind == Dc::Kind::Window)
        return QRegion(QRect(d->base, d->size));
    QPaintDevice* dev = DeviceOf(d);
    return QRegion(0, 0, dev ? dev->width() : 0, dev ? dev->height() : 0);
}
} // namespace

// A null region removes the clip. Otherwise the region is copied into the state, so the caller may
// delete it right away.
int SelectClipRgn(HDC dc, HRGN region)
{
    Dc* d = DcOf(dc);
    if (!d)
        return RGN_ERROR;
    if (!region) {
        d->state.clip.reset();
        return SIMPLEREGION;
    }
    GdiObj* r = Obj(region, GdiObj::Kind::Region);
    if (!r)
        return RGN_ERROR;
    // The region is taken in device units: it is moved by the DC's base but not by the viewport
    // origin, unlike the rectangles of IntersectClipRect and ExcludeClipRect.
    d->state.clip = r->region.translated(d->base);
    return ClipKind(d);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    Dc* d = DcOf(dc);
    if (!d)
        return RGN_ERROR;
    // The rectangle is in the program's coordinates, so base and origin are both added: with base
    // (0,0) and origin (10,20), the rectangle (0, 0, 5, 5) clips to (10, 20, 15, 25).
    const QRegion r(QRect(left, top, right - left, bottom - top).translated(d->base + d->state.origin));
    d->state.clip = (d->state.clip ? *d->state.clip : FullArea(d)) & r;
    return ClipKind(d);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    Dc* d = DcOf(dc);
    if (!d)
        return RGN_ERROR;
    const QRegion r(QRect(left, top, right - left, bottom - top).translated(d->base + d->state.origin));
    // Without a clip the subtraction starts from the full area; starting from an empty region
    // would leave nothing to draw on.
    d->state.clip = (d->state.clip ? *d->state.clip : FullArea(d)) - r;
    return ClipKind(d);
}

int GetClipBox(HDC dc, RECT* box)
{
    Dc* d = DcOf(dc);
    if (!d || !box)
        return RGN_ERROR;
    const QRegion area = d->state.clip ? (*d->state.clip & FullArea(d)) : FullArea(d);
    // Undoes the shift of the clip calls, so the box comes back in the coordinates the program
    // draws in. An empty area gives a zero rectangle, with NULLREGION as the result.
    const QRect b = area.boundingRect().translated(-(d->base + d->state.origin));
    *box = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return RegionKind(area);
}

// ---- drawing ----------------------------------------------------------------------------------

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    Dc* d = DcOf(dc);
    if (!d)
        return FALSE;
    if (previous)
        *previous = POINT{d->state.position.x(), d->state.position.y()};
    // The position belongs to the state, so SaveDC and RestoreDC carry it along. LineTo starts
    // from it and moves it on.
    d->state.position = QPoint(x, y);
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    Dc* d = DcOf(dc);
    if (!d)
        return FALSE;
    const QPoint from = d->state.position;
    // Moved before the painter opens, so the next line starts at the right place even when this
    // one cannot be drawn or the pen is null.
    d->state.position = QPoint(x, y);
    DcPainter p(d);
    if (!p.ok())
        return FALSE;
    const QPen pen = PenOf(d);
    if (pen.style() == Qt::NoPen || from == QPoint(x, y))
        return TRUE;
    // the end point itself is not drawn
    QPoint to(x, y);
    // A line from (2,5) to (6,5) ends at x = 5 and covers four pixels; the next LineTo then starts
    // at 6 without painting a pixel twice.
    if (from.y() == y)
        to.rx() += x > from.x() ? -1 : 1;
    else if (from.x() == x)
        to.ry() += y > from.y() ? -1 : 1;
    p->setPen(pen);
    if (pen.width() <= 1 && (from.x() == x || from.y() == y)) {
        p->fillRect(QRect(from, to).normalized(), pen.color());
        return TRUE;
    }
    p->drawLine(from, to);
    return TRUE;
}

namespace {
// Shared frame of Rectangle, RoundRect and Ellipse: sets the selected pen and brush, works out the
// rectangle for the outline and lets `draw` paint the figure.
BOOL Shape(HDC dc, int left, int top, int right, int bottom, const std::function<void(QPainter&, const QRect&)>& draw)
{
    Dc* d = DcOf(dc);
    if (!d)
        return FALSE;
    DcPainter p(d);
    if (!p.ok())
        return FALSE;
    const QPen pen = PenOf(d);
    p->setPen(pen);
    p->setBrush(BrushOf(d));
    // the outline lies inside the rectangle, as the original draws it
    const int w = pen.style() == Qt::NoPen ? 0 : pen.width();
    // Qt centres the outline on the rectangle's edge, so the rectangle is moved in and made
    // smaller. For 0 to 10 and a pen of 1, it starts at 0 with width 9, and the outline covers
    // pixels 0 to 9. A pen of 3 starts at 1 with width 7. Without a pen the size still shrinks by
    // 1, so 9 pixels are filled.
    const QRect r(left + w / 2, top + w / 2, right - left - std::max(w, 1), bottom - top - std::max(w, 1));
    draw(*p, r);
    return TRUE;
}
} // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    return Shape(dc, left, top, right, bottom, [](QPainter& p, const QRect& r) { p.drawRect(r); });
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ew, int eh)
{
    return Shape(dc, left, top, right, bottom, [&](QPainter& p, const QRect& r) {
        p.setRenderHint(QPainter::Antialiasing, true);
        // The half-pixel shift puts the outline on pixel centres, so its straight sides stay sharp
        // under smoothing. The last two arguments are corner diameters, halved to radii.
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, 0.5, 0.5), ew / 2.0, eh / 2.0);
    });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    return Shape(dc, left, top, right, bottom, [](QPainter& p, const QRect& r) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.drawEllipse(r);
    });
}

namespace {
// Needs at least two points. The closed form joins the last point to the first and fills with the
// selected brush; the open form uses the pen alone. The current position is neither used nor
// moved.
BOOL Poly(HDC dc, const POINT* points, int count, bool closed)
{
    Dc* d = DcOf(dc);
    if (!d || !points || count < 2)
        return FALSE;
    DcPainter p(d);
    if (!p.ok())
        return FALSE;
    QPolygon poly;
    for (int i = 0; i < count; ++i)
        poly << QPoint(points[i].x, points[i].y);
    p->setPen(PenOf(d));
    if (closed) {
        p->setBrush(BrushOf(d));
        p->drawPolygon(poly);
    } else {
        p->drawPolyline(poly);
    }
    return TRUE;
}
} // namespace

BOOL Polygon(HDC dc, const POINT* points, int count) { return Poly(dc, points, count, true); }
BOOL Polyline(HDC dc, const POINT* points, int count) { return Poly(dc, points, count, false); }

// Fills with the brush passed in, not the selected one; the right and bottom edges are left out.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    Dc* d = DcOf(dc);
    GdiObj* b = Obj(brush, GdiObj::Kind::Brush);
    if (!d || !rect || !b)
        return 0;
    DcPainter p(d);
    if (!p.ok())
        return 0;
    p->fillRect(QRectOf(*rect), BrushOf(b));
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    Dc* d = DcOf(dc);
    GdiObj* b = Obj(brush, GdiObj::Kind::Brush);
    if (!d || !rect || !b)
        return 0;
    DcPainter p(d);
    if (!p.ok())
        return 0;
    const QRect r = QRectOf(*rect);
    if (r.isEmpty())
        return 1;
    const QBrush br = BrushOf(b);
    // Four strips, each one pixel thick, laid inside the rectangle and painted with the brush; the
    // selected pen plays no part.
    p->fillRect(QRect(r.left(), r.top(), r.width(), 1), br);
    p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
    p->fillRect(QRect(r.left(), r.top(), 1, r.height()), br);
    p->fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
    return 1;
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush)
{
    Dc* d = DcOf(dc);
    GdiObj* r = Obj(region, GdiObj::Kind::Region);
    GdiObj* b = Obj(brush, GdiObj::Kind::Brush);
    if (!d || !r || !b)
        return FALSE;
    DcPainter p(d);
    if (!p.ok())
        return FALSE;
    // The rectangles of a QRegion do not overlap, so each pixel is painted once, which matters for
    // a pattern with transparency.
    for (const QRect& rect : r->region)
        p->fillRect(rect, BrushOf(b));
    return TRUE;
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height)
{
    Dc* d = DcOf(dc);
    GdiObj* r = Obj(region, GdiObj::Kind::Region);
    GdiObj* b = Obj(brush, GdiObj::Kind::Brush);
    if (!d || !r || !b)
        return FALSE;
    DcPainter p(d);
    if (!p.ok())
        return FALSE;
    // A point is inner when the points `width` to its left and right and `height` above and below
    // it are in the region too. For a square from 0 to 20 with width 2 and height 3, inner runs
    // from 2 to 18 across and 3 to 17 down, and the rest is the frame.
    const QRegion inner = r->region.translated(width, 0) & r->region.translated(-width, 0)
        & r->region.translated(0, height) & r->region.translated(0, -height);
    for (const QRect& rect : r->region - inner)
        p->fillRect(rect, BrushOf(b));
    return TRUE;
}

// Draws up to two nested one-pixel frames: the outer edge first, then the inner one in the
// rectangle the first has shrunk.
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags)
{
    Dc* d = DcOf(dc);
    if (!d || !rect)
        return FALSE;
    DcPainter p(d);
    if (!p.ok())
        return FALSE;
    QRect r = QRectOf(*rect);
    // Only the sides asked for are drawn, and an inner edge steps in from those sides only.
    auto frame = [&](COLORREF tl, COLORREF br) {
        if (flags & BF_TOP)
            p->fillRect(QRect(r.left(), r.top(), r.width(), 1), ToQColor(tl));
        if (flags & BF_LEFT)
            p->fillRect(QRect(r.left(), r.top(), 1, r.height()), ToQColor(tl));
        // Bottom and right come after top and left, so where all sides are drawn the top right and
        // bottom left corners take the second colour.
        if (flags & BF_BOTTOM)
            p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ToQColor(br));
        if (flags & BF_RIGHT)
            p->fillRect(QRect(r.right(), r.top(), 1, r.height()), ToQColor(br));
        r.adjust(flags & BF_LEFT ? 1 : 0, flags & BF_TOP ? 1 : 0, flags & BF_RIGHT ? -1 : 0,
            flags & BF_BOTTOM ? -1 : 0);
    };
    // Within each pair the raised form wins if both bits are set.
    if (edge & BDR_RAISEDOUTER)
        frame(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    else if (edge & BDR_SUNKENOUTER)
        frame(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    if (edge & BDR_RAISEDINNER)
        frame(GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    else if (edge & BDR_SUNKENINNER)
        frame(GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    Dc* d = DcOf(dc);
    if (!d || !rect)
        return FALSE;
    DcPainter p(d);
    if (!p.ok())
        return FALSE;
    // every other pixel of the outline, inverted: drawing the same rectangle again takes it away,
    // which is how drag frames and rubber bands move
    const QRect r = QRectOf(*rect);
    if (r.width() <= 0 || r.height() <= 0)
        return TRUE;
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->setPen(Qt::NoPen);
    QPolygon dots;
    const auto dot = [&dots](int x, int y) {
        // The test uses the coordinates themselves rather than a running count, so the pattern
        // carries on round the corners and a second call with the same rectangle hits the same
        // pixels.
        if (((x + y) & 1) == 0)
            dots << QPoint(x, y);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        dot(x, r.top());
        // In a rectangle one pixel high, top and bottom are the same row; inverting its pixels
        // twice would make them vanish. The column loop has the same check for a width of one.
        if (r.bottom() != r.top())
            dot(x, r.bottom());
    }
    // Starts below the top row and stops before the bottom one, because the corners were already
    // handled by the loop above.
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dot(r.left(), y);
        if (r.right() != r.left())
            dot(r.right(), y);
    }
    // Exclusive-or with white flips all the colour bits, so the outline shows on light and dark
    // ground alike.
    p->setPen(QPen(Qt::white, 0));
    p->drawPoints(dots);
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    Dc* d = DcOf(dc);
    if (!d)
        return CLR_INVALID;
    DcPainter p(d);
    if (!p.ok())
        return CLR_INVALID;
    // A filled square of 1 x 1 covers the whole logical pixel on a scaled device.
    p->fillRect(QRect(x, y, 1, 1), ToQColor(colour));
    return colour;
}

// For a window that is painting, the answer is its background colour, since ImageOf cannot read
// the widget back. A point outside the image gives CLR_INVALID.
COLORREF GetPixel(HDC dc, int x, int y)
{
    Dc* d = DcOf(dc);
    if (!d)
        return CLR_INVALID;
    QImage holder;
    const QImage* image = ImageOf(d, holder);
    if (!image)
        return CLR_INVALID;
    const qreal ratio = image->devicePixelRatio();
    const QPoint logical = QPoint(x, y) + d->base + d->state.origin;
    // Goes from the logical point to the image's own pixels: with ratio 1.5, x = 3 is 4.5 and
    // reads pixel 4.
    const QPoint at(static_cast<int>(std::floor(logical.x() * ratio)), static_cast<int>(std::floor(logical.y() * ratio)));
    if (!image->rect().contains(at))
        return CLR_INVALID;
    return FromQColor(QColor(image->pixel(at)));
}

// ---- text -------------------------------------------------------------------------------------

namespace {
// The font is set first because the bounds of the opaque background are measured with it. The
// background covers just the text's bounds, not the whole rectangle, and is painted before the
// text.
void DrawTextRun(Dc* d, QPainter& p, const QRect& r, int flags, const QString& text)
{
    p.setFont(CurrentFont(d));
    if (d->state.bkMode == OPAQUE) {
        const QRect bounds = p.boundingRect(r, flags, text);
        p.fillRect(bounds, ToQColor(d->state.bkColour));
    }
    p.setPen(ToQColor(d->state.textColour));
    p.drawText(r, flags, text);
}
} // namespace

// Draws one line with its top left corner at (x, y). A negative length is refused here, although
// DrawTextW takes it to mean zero-terminated text.
BOOL TextOutW(HDC dc, int x, int y, const WCHAR* text, int length)
{
    Dc* d = DcOf(dc);
    if (!d || !text || length < 0)
        return FALSE;
    DcPainter p(d);
    if (!p.ok())
        return FALSE;
    const QString s = QStr(text, length);
    const QFont font = CurrentFont(d);
    const QFontMetrics fm(font);
    GdiObj* f = Obj(d->state.font, GdiObj::Kind::Font);
    const int escapement = f ? f->lf.lfEscapement : 0;
    // Moved first and turned second, so the text turns about its starting point.
    p->translate(x, y);
    // The escapement is in tenths of a degree counter-clockwise, while Qt turns clockwise: 900
    // becomes -90 degrees and the text runs upwards.
    if (escapement)
        p->rotate(-escapement / 10.0);
    const QRect cell(0, 0, fm.horizontalAdvance(s), fm.height());
    DrawTextRun(d, *p, cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
    return TRUE;
}

// Translates the format bits to Qt's flags, then either measures (DT_CALCRECT) or draws. It
// returns the text's height, or 0 on failure.
int DrawTextW(HDC dc, const WCHAR* text, int length, RECT* rect, UINT format)
{
    Dc* d = DcOf(dc);
    if (!d || !text || !rect)
        return 0;
    QString s = QStr(text, length);
    // Done before measuring, so the '&' marks add nothing to the width.
    if (!(format & DT_NOPREFIX))
        s = StripPrefix(s);
    const QFont font = CurrentFont(d);
    const QFontMetrics fm(font);
    QRect r = QRectOf(*rect);
    int flags = 0;
    if (format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    // Vertical centring and bottom alignment count for single-line text alone; other text starts
    // at the top, and only there does word breaking apply.
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (format & DT_VCENTER)
            flags |= Qt::AlignVCenter;
        else if (format & DT_BOTTOM)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
        if (format & DT_WORDBREAK)
            flags |= Qt::TextWordWrap;
    }
    if (format & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        // Each line is shortened by itself, so one long line does not affect the others.
        QStringList lines = s.split(u'\n');
        for (QString& line : lines)
            line = fm.elidedText(line, Qt::ElideRight, std::max(0, r.width()));
        s = lines.join(u'\n');
    }
    // Only measures: it writes the rectangle and returns before a painter is opened. With word
    // breaking the given width is the limit for wrapping; otherwise 100000 stands for no limit,
    // and the right edge follows the text.
    if (format & DT_CALCRECT) {
        const QRect measureIn = (format & DT_WORDBREAK) ? QRect(r.left(), r.top(), std::max(1, r.width()), 100000)
                                                        : QRect(r.left(), r.top(), 100000, 100000);
        const QRect b = fm.boundingRect(measureIn, flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), s);
        rect->right = rect->left + ((format & DT_WORDBREAK) ? std::max(b.width(), 0) : b.width());
        if (format & DT_WORDBREAK)
            rect->right = std::max<LONG>(rect->right, rect->left);
        // Empty text still gets the height of one line.
        rect->bottom = rect->top + std::max(b.height(), fm.height());
        return rect->bottom - rect->top;
    }
    DcPainter p(d);
    if (!p.ok())
        return 0;
    // Intersecting keeps the DC's own clip and window area in force; replacing the clip would let
    // text out of them.
    if (!(format & DT_NOCLIP))
        p->setClipRect(r, Qt::IntersectClip);
    DrawTextRun(d, *p, r, flags, s);
    return fm.boundingRect(r, flags, s).height();
}

// The height is the font's line height whatever the text is. Null text measures as empty: width 0
// with that same height.
BOOL GetTextExtentPoint32W(HDC dc, const WCHAR* text, int length, SIZE* size)
{
    Dc* d = DcOf(dc);
    if (!d || !size)
        return FALSE;
    const QFontMetrics fm(CurrentFont(d));
    size->cx = fm.horizontalAdvance(QStr(text, length));
    size->cy = fm.height();
    return TRUE;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* tm)
{
    Dc* d = DcOf(dc);
    if (!d || !tm)
        return FALSE;
    const QFont font = CurrentFont(d);
    const QFontMetrics fm(font);
    tm->tmHeight = fm.height();
    tm->tmAscent = fm.ascent();
    tm->tmDescent = fm.descent();
    // The line height beyond the character height: a font of 13 pixels with lines of 15 gives 2.
    // ToQFont sets a pixel size in every branch, so pixelSize() is not the -1 that Qt returns for
    // fonts sized in points.
    tm->tmInternalLeading = std::max(0, fm.height() - font.pixelSize());
    tm->tmExternalLeading = fm.leading();
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    tm->tmWeight = font.bold() ? FW_BOLD : FW_NORMAL;
    return TRUE;
}

// ---- block transfers --------------------------------------------------------------------------

namespace {
// An operation other than the three listed, SRCCOPY among them, copies the source over the target.
QPainter::CompositionMode ModeOf(DWORD rop)
{
    switch (rop) {
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    default: return QPainter::CompositionMode_Source;
    }
}

/** The source pixels of a transfer, in device coordinates of the source. */
bool SourceImage(HDC source, int sx, int sy, int sw, int sh, QImage& out)
{
    Dc* s = DcOf(source);
    if (!s)
        return false;
    QImage holder;
    const QImage* image = ImageOf(s, holder);
    if (!image)
        return false;
    // a scaled bitmap gives its own pixels, which the target draws at the logical size
    const qreal ratio = image->devicePixelRatio();
    const QPoint at = QPoint(sx, sy) + s->base + s->state.origin;
    // A real copy, so a transfer within one DC does not read what it is writing. At ratio 2, a
    // source at x = 10 with width 20 takes pixels 20 to 59; parts outside the image come out as
    // zero pixels.
    out = image->copy(QRect(QPoint(qRound(at.x() * ratio), qRound(at.y() * ratio)), QSize(qRound(sw * ratio), qRound(sh * ratio))));
    out.setDevicePixelRatio(ratio);
    return true;
}
} // namespace

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh, DWORD rop)
{
    Dc* d = DcOf(dest);
    // Nothing to draw counts as success as long as the target DC exists.
    if (!d || width == 0 || height == 0)
        return d ? TRUE : FALSE;
    DcPainter p(d);
    if (!p.ok())
        return FALSE;
    const QRect target = QRect(x, y, width, height).normalized();
    // These three operations use no source, so the source DC may be null. PATCOPY fills with the
    // selected brush.
    if (rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY) {
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->fillRect(target, rop == BLACKNESS ? QBrush(Qt::black) : rop == WHITENESS ? QBrush(Qt::white) : BrushOf(d));
        return TRUE;
    }
    QImage src;
    if (!SourceImage(source, sx, sy, sw, sh, src))
        return FALSE;
    p->setCompositionMode(ModeOf(rop));
    // Stretching repeats or drops whole pixels instead of mixing neighbours, which would bring in
    // colours the source does not have.
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->drawImage(target, src);
    return TRUE;
}

// Equal source and target sizes make the stretch a copy at the same logical scale.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop)
{
    return StretchBlt(dest, x, y, width, height, source, sx, sy, width, height, rop);
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh, UINT colour)
{
    Dc* d = DcOf(dest);
    QImage src;
    if (!d || !SourceImage(source, sx, sy, sw, sh, src))
        return FALSE;
    // Needs a format with alpha, because the key pixels are made transparent by setting their
    // alpha to 0.
    src = src.convertToFormat(QImage::Format_ARGB32);
    // Alpha is left out on both sides, so a pixel matches by its colour alone, and exactly: a
    // shade one step off stays visible.
    const QRgb key = ToQColor(colour).rgb() & 0xFFFFFF;
    for (int j = 0; j < src.height(); ++j) {
        auto* line = reinterpret_cast<QRgb*>(src.scanLine(j));
        for (int i = 0; i < src.width(); ++i)
            if ((line[i] & 0xFFFFFF) == key)
                line[i] = 0;
    }
    DcPainter p(d);
    if (!p.ok())
        return FALSE;
    p->drawImage(QRect(x, y, width, height), src);
    return TRUE;
}

BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh, BLENDFUNCTION blend)
{
    Dc* d = DcOf(dest);
    QImage src;
    if (!d || !SourceImage(source, sx, sy, sw, sh, src))
        return FALSE;
    // Without the per-pixel flag a leftover alpha byte must not count, so the image becomes opaque
    // and the constant alpha alone decides.
    if (!(blend.AlphaFormat & AC_SRC_ALPHA))
        src = src.convertToFormat(QImage::Format_RGB32);
    else if (src.format() == QImage::Format_RGB32)
        src.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    DcPainter p(d);
    if (!p.ok())
        return FALSE;
    // Works on top of the pixels' own alpha: a constant of 128 gives about half opacity, 255
    // leaves them as they are.
    p->setOpacity(blend.SourceConstantAlpha / 255.0);
    p->drawImage(QRect(x, y, width, height), src);
    return TRUE;
}

// ---- classes ----------------------------------------------------------------------------------

CGdiObject::~CGdiObject() { DeleteObject(); }

// Takes over the handle, which the destructor will delete. A handle held before is overwritten
// without being deleted, so delete or detach it first. A null handle is refused and changes
// nothing, which lets create functions return Attach's result directly.
BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object)
        return FALSE;
    m_hObject = object;
    return TRUE;
}

// Gives the handle to the caller, who now has to delete it; the destructor then finds nothing to
// do.
HGDIOBJ CGdiObject::Detach() { return std::exchange(m_hObject, nullptr); }

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // The member is cleared as the handle is passed on, so a second call, or the destructor after
    // it, returns at once.
    return ::DeleteObject(std::exchange(m_hObject, nullptr));
}

// The destructor will try to delete the stock object as well; its stock mark makes that attempt
// return FALSE.
BOOL CGdiObject::CreateStockObject(int which) { return Attach(::GetStockObject(which)); }

namespace {
// Makes the wrapper on the first request and keeps it in the object, so later requests get the
// same pointer. The cast relies on one wrapper type per kind: FromHandle and AnyWrapper must use
// the same NonOwning type for a kind. The pointer ends with the object.
template <typename T>
T* WrapperOf(HGDIOBJ handle)
{
    GdiObj* o = Obj(handle);
    if (!o)
        return nullptr;
    if (!o->wrapper) {
        auto w = std::make_unique<T>();
        w->m_hObject = handle;
        o->wrapper = std::move(w);
    }
    return static_cast<T*>(o->wrapper.get());
}
} // namespace

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) { return bitmap ? Attach(::CreatePatternBrush(bitmap->m_hObject)) : FALSE; }

// Wrappers handed out by FromHandle belong to the object and must not delete it: they are
// detached before the object goes away (the table drops them with the object).
namespace {
template <typename T>
struct NonOwning : T {
    // The wrapper dies inside DeleteObject, under the table mutex. With the handle still set, the
    // base destructor would call DeleteObject again and block on that mutex.
    ~NonOwning() override { this->m_hObject = nullptr; }
};
} // namespace
CBrush* CBrush::FromHandle(HBRUSH brush) { return WrapperOf<NonOwning<CBrush>>(brush); }
CFont* CFont::FromHandle(HFONT font) { return WrapperOf<NonOwning<CFont>>(font); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return WrapperOf<NonOwning<CBitmap>>(bitmap); }

BOOL CFont::CreatePointFont(int pointSizeTenths, const WCHAR* faceName, CDC*)
{
    LOGFONTW lf{};
    // Tenths of a point to pixels at 96 per inch: 90 is 9 points, 90 * 96 / 720 = 12, stored as
    // -12 for a character height.
    lf.lfHeight = -static_cast<LONG>(std::lround(pointSizeTenths * 96.0 / 720.0));
    lf.lfWeight = FW_NORMAL;
    for (int i = 0; faceName && i < LF_FACESIZE - 1 && faceName[i]; ++i)
        lf.lfFaceName[i] = faceName[i];
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    // Without a DC the bitmap gets one pixel per logical pixel.
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

CSize CBitmap::GetBitmapDimension() const
{
    BITMAP bm{};
    return GetBitmap(&bm) ? CSize(bm.bmWidth, bm.bmHeight) : CSize();
}

// Deletes only a DC that CreateCompatibleDC made for this object; one that was attached stays with
// whoever made it.
CDC::~CDC()
{
    if (m_owned && m_hDC)
        ::DeleteDC(m_hDC);
}

BOOL CDC::Attach(HDC dc)
{
    if (!dc)
        return FALSE;
    m_hDC = dc;
    return TRUE;
}

// Gives up ownership together with the handle: a memory DC detached here has to be deleted by the
// caller.
HDC CDC::Detach()
{
    m_owned = false;
    return std::exchange(m_hDC, nullptr);
}

// The wrapper is kept in the Dc, so repeated calls give the same pointer, which is valid until the
// DC is deleted or released.
CDC* CDC::FromHandle(HDC dc)
{
    Dc* d = DcOf(dc);
    if (!d)
        return nullptr;
    if (!d->wrapper) {
        d->wrapper = std::make_unique<CDC>();
        d->wrapper->m_hDC = dc;
    }
    return d->wrapper.get();
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    m_owned = m_hDC != nullptr;
    return m_owned;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Ownership and handle are both cleared, so the destructor does not delete the DC a second
    // time.
    m_owned = false;
    return ::DeleteDC(std::exchange(m_hDC, nullptr));
}

namespace {
// Picks the wrapper type by the object's actual kind, which makes the downcasts in the typed
// SelectObject and GetCurrent functions below valid.
CGdiObject* AnyWrapper(HGDIOBJ h)
{
    GdiObj* o = Obj(h);
    if (!o)
        return nullptr;
    switch (o->kind) {
    case GdiObj::Kind::Pen: return WrapperOf<NonOwning<CPen>>(h);
    case GdiObj::Kind::Brush: return WrapperOf<NonOwning<CBrush>>(h);
    case GdiObj::Kind::Font: return WrapperOf<NonOwning<CFont>>(h);
    case GdiObj::Kind::Bitmap: return WrapperOf<NonOwning<CBitmap>>(h);
    case GdiObj::Kind::Region: return WrapperOf<NonOwning<CRgn>>(h);
    }
    return nullptr;
}
} // namespace

// Returns the object that was replaced, for selecting back, or null on failure. For a region the
// global call returns a small number, the kind of clip; handles start at 0x10004, so it is not
// found and the result is null as well.
CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return object ? AnyWrapper(::SelectObject(m_hDC, object->m_hObject)) : nullptr;
}
// The cast holds because a pen replaces a pen; the overloads below rely on the same rule for their
// kinds.
CPen* CDC::SelectObject(CPen* pen) { return static_cast<CPen*>(SelectObject(static_cast<CGdiObject*>(pen))); }
CBrush* CDC::SelectObject(CBrush* brush) { return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(brush))); }
CFont* CDC::SelectObject(CFont* font) { return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(font))); }
CBitmap* CDC::SelectObject(CBitmap* bitmap) { return static_cast<CBitmap*>(SelectObject(static_cast<CGdiObject*>(bitmap))); }
CGdiObject* CDC::SelectStockObject(int which) { return AnyWrapper(::SelectObject(m_hDC, ::GetStockObject(which))); }

CFont* CDC::GetCurrentFont() const
{
    Dc* d = DcOf(m_hDC);
    return d ? static_cast<CFont*>(AnyWrapper(d->state.font)) : nullptr;
}
CPen* CDC::GetCurrentPen() const
{
    Dc* d = DcOf(m_hDC);
    return d ? static_cast<CPen*>(AnyWrapper(d->state.pen)) : nullptr;
}
CBrush* CDC::GetCurrentBrush() const
{
    Dc* d = DcOf(m_hDC);
    return d ? static_cast<CBrush*>(AnyWrapper(d->state.brush)) : nullptr;
}
// Null until a bitmap has been selected into a memory DC, since the DC's own 1 x 1 image has no
// handle in this slot.
CBitmap* CDC::GetCurrentBitmap() const
{
    Dc* d = DcOf(m_hDC);
    return d ? static_cast<CBitmap*>(AnyWrapper(d->bitmap)) : nullptr;
}

void CDC::FillSolidRect(const RECT* r, COLORREF colour)
{
    Dc* d = DcOf(m_hDC);
    if (!d || !r)
        return;
    DcPainter p(d);
    if (p.ok())
        p->fillRect(QRectOf(*r), ToQColor(colour));
    d->state.bkColour = colour; // as the original, which paints it with the background colour
}

void CDC::FillSolidRect(int x, int y, int w, int h, COLORREF colour)
{
    const RECT r{x, y, x + w, y + h};
    FillSolidRect(&r, colour);
}

void CDC::Draw3dRect(const RECT* r, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

// The right column and the bottom row run the full length and the other two stop one pixel short.
// With x = 0 and w = 10, the top strip covers 0 to 8, so the top right and bottom left corners
// take the second colour.
void CDC::Draw3dRect(int x, int y, int w, int h, COLORREF topLeft, COLORREF bottomRight)
{
    // Each FillSolidRect changes the background colour, so it is kept and put back at the end.
    const COLORREF keep = GetBkColor();
    FillSolidRect(x, y, w - 1, 1, topLeft);
    FillSolidRect(x, y, 1, h - 1, topLeft);
    FillSolidRect(x + w - 1, y, 1, h, bottomRight);
    FillSolidRect(x, y + h - 1, w, 1, bottomRight);
    SetBkColor(keep);
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }
CSize CDC::GetTextExtent(const WCHAR* text, int length) const
{
    // Stays at zero when the DC is unknown, because the call below then writes nothing.
    SIZE s{0, 0};
    ::GetTextExtentPoint32W(m_hDC, text, length, &s);
    return s;
}
