#include "platform/gdiplus/Gdiplus.h"

#include "platform/gdiplus/GdiplusQt.h"
#include "platform/afx/CString.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/QtBridge.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace Gdiplus {

namespace {

std::atomic<int> g_users{0};

QString ToQ(const WCHAR* text, INT length)
{
    if (!text)
        return {};
    if (length < 0)
        return QString::fromUtf16(text);
    return QString::fromUtf16(text, length);
}
QString ToQ(const std::u16string& s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }
QColor ToQ(const Color& c) { return QColor::fromRgba(c.GetValue()); }
QRectF ToQ(const RectF& r) { return {r.X, r.Y, r.Width, r.Height}; }
QRectF ToQ(const Rect& r) { return {qreal(r.X), qreal(r.Y), qreal(r.Width), qreal(r.Height)}; }
RectF FromQ(const QRectF& r) { return {REAL(r.x()), REAL(r.y()), REAL(r.width()), REAL(r.height())}; }

QBrush ToQBrush(const Brush* brush)
{
    if (brush->GetKind() == Brush::Kind::Solid) {
        Color c;
        static_cast<const SolidBrush*>(brush)->GetColor(&c);
        return QBrush(ToQ(c));
    }
    const auto* g = static_cast<const LinearGradientBrush*>(brush);
    QLinearGradient lg(QPointF(g->m_from.X, g->m_from.Y), QPointF(g->m_to.X, g->m_to.Y));
    lg.setSpread(QGradient::RepeatSpread);
    const QColor c1 = ToQ(g->m_colours[0]);
    const QColor c2 = ToQ(g->m_colours[1]);
    if (g->m_blend.empty()) {
        lg.setColorAt(0, c1);
        lg.setColorAt(1, c2);
    } else {
        for (const auto& [pos, share] : g->m_blend) {
            const auto mix = [share = share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
            lg.setColorAt(pos, QColor(mix(c1.red(), c2.red()), mix(c1.green(), c2.green()), mix(c1.blue(), c2.blue()),
                                   mix(c1.alpha(), c2.alpha())));
        }
    }
    return QBrush(lg);
}

QPen ToQPen(const Pen* pen)
{
    Color c;
    pen->GetColor(&c);
    QPen p(ToQ(c));
    const REAL w = pen->GetWidth();
    p.setWidthF(w < 1 ? 1.0 : w);
    // One-pixel lines keep both end points, as the original's do; wider ones end flat.
    p.setCapStyle(w <= 1 ? Qt::SquareCap : Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    switch (pen->GetDashStyle()) {
    case DashStyleDash: p.setStyle(Qt::DashLine); break;
    case DashStyleDot: p.setStyle(Qt::DotLine); break;
    case DashStyleDashDot: p.setStyle(Qt::DashDotLine); break;
    case DashStyleDashDotDot: p.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    if (pen->GetDashStyle() != DashStyleSolid) {
        p.setCapStyle(Qt::FlatCap);
        p.setDashOffset(pen->GetDashOffset());
    }
    return p;
}

QFont ToQFont(const Font* font)
{
    QFont f(ToQ(font->Face()));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font->PixelSize()))));
    f.setBold((font->GetStyle() & FontStyleBold) != 0);
    f.setItalic((font->GetStyle() & FontStyleItalic) != 0);
    f.setUnderline((font->GetStyle() & FontStyleUnderline) != 0);
    f.setStrikeOut((font->GetStyle() & FontStyleStrikeout) != 0);
    f.setKerning(false);
    return f;
}

bool FaceInstalled(const QString& face)
{
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(),
        [&](const QString& f) { return f.compare(face, Qt::CaseInsensitive) == 0; });
}

std::u16string MappedFace(const WCHAR* name)
{
    const CString mapped = wq::mfc::MapFontFace(name);
    return std::u16string(mapped.GetString(), static_cast<std::size_t>(mapped.GetLength()));
}

int AlignmentFlags(const StringFormat* format)
{
    int flags = 0;
    switch (format ? format->GetAlignment() : StringAlignmentNear) {
    case StringAlignmentCenter: flags |= Qt::AlignHCenter; break;
    case StringAlignmentFar: flags |= Qt::AlignRight; break;
    default: flags |= Qt::AlignLeft; break;
    }
    switch (format ? format->GetLineAlignment() : StringAlignmentNear) {
    case StringAlignmentCenter: flags |= Qt::AlignVCenter; break;
    case StringAlignmentFar: flags |= Qt::AlignBottom; break;
    default: flags |= Qt::AlignTop; break;
    }
    const bool noWrap = format && (format->GetFormatFlags() & StringFormatFlagsNoWrap) != 0;
    if (!noWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

QImage::Format QtFormatOf(PixelFormat f)
{
    switch (f) {
    case PixelFormat32bppARGB: return QImage::Format_ARGB32;
    case PixelFormat32bppPARGB: return QImage::Format_ARGB32_Premultiplied;
    case PixelFormat32bppRGB: return QImage::Format_RGB32;
    case PixelFormat24bppRGB: return QImage::Format_BGR888;
    default: return QImage::Format_Invalid;
    }
}

PixelFormat FormatOfQt(const QImage& image)
{
    return image.hasAlphaChannel() ? PixelFormat32bppARGB : PixelFormat32bppRGB;
}

void LoadInto(ImageImpl& impl, const QString& file)
{
    QImageReader reader(file);
    QImage image = reader.read();
    if (image.isNull()) {
        impl.status = reader.error() == QImageReader::FileNotFoundError ? FileNotFound : UnknownImageFormat;
        return;
    }
    impl.format = FormatOfQt(image);
    impl.image = image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

const char* StatusName(Status status)
{
    static const char* const names[] = {nullptr, "GenericError", "InvalidParameter", "OutOfMemory", "ObjectBusy",
        "InsufficientBuffer", "NotImplemented", "Win32Error", "WrongState", "Aborted", "FileNotFound", "ValueOverflow",
        "AccessDenied", "UnknownImageFormat", "FontFamilyNotFound", "FontStyleNotFound", "NotTrueTypeFont",
        "UnsupportedGdiplusVersion", "GdiplusNotInitialized", "PropertyNotFound", "PropertyNotSupported"};
    const int i = static_cast<int>(status);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : nullptr;
}

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output)
{
    if (!token || !input)
        return InvalidParameter;
    if (input->GdiplusVersion != 1)
        return UnsupportedGdiplusVersion;
    if (output)
        *output = {};
    *token = static_cast<ULONG_PTR>(++g_users);
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token)
{
    if (token != 0 && g_users > 0)
        --g_users;
}

// ---- brushes ----------------------------------------------------------------------------------

LinearGradientBrush::LinearGradientBrush(const PointF& from, const PointF& to, const Color& c1, const Color& c2)
    : Brush(Kind::LinearGradient), m_from(from), m_to(to), m_colours{c1, c2}
{
}

LinearGradientBrush::LinearGradientBrush(const Point& from, const Point& to, const Color& c1, const Color& c2)
    : LinearGradientBrush(PointF(REAL(from.X), REAL(from.Y)), PointF(REAL(to.X), REAL(to.Y)), c1, c2)
{
}

LinearGradientBrush::LinearGradientBrush(const RectF& r, const Color& c1, const Color& c2, LinearGradientMode mode)
    : Brush(Kind::LinearGradient), m_colours{c1, c2}
{
    switch (mode) {
    case LinearGradientModeVertical: m_from = {r.X, r.Y}; m_to = {r.X, r.Y + r.Height}; break;
    case LinearGradientModeForwardDiagonal: m_from = {r.X, r.Y}; m_to = {r.X + r.Width, r.Y + r.Height}; break;
    case LinearGradientModeBackwardDiagonal: m_from = {r.X + r.Width, r.Y}; m_to = {r.X, r.Y + r.Height}; break;
    default: m_from = {r.X, r.Y}; m_to = {r.X + r.Width, r.Y}; break;
    }
    if (r.Width <= 0 && r.Height <= 0)
        m_status = InvalidParameter;
}

LinearGradientBrush::LinearGradientBrush(const Rect& r, const Color& c1, const Color& c2, LinearGradientMode mode)
    : LinearGradientBrush(RectF(REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height)), c1, c2, mode)
{
}

Status LinearGradientBrush::SetBlendBellShape(REAL focus, REAL scale)
{
    if (focus < 0 || focus > 1 || scale < 0 || scale > 1)
        return InvalidParameter;
    m_blend.clear();
    constexpr int steps = 32;
    for (int i = 0; i <= steps; ++i) {
        const REAL t = REAL(i) / steps;
        // a raised-cosine bell on each side of the focus: 0 at the ends, `scale` at the focus
        REAL u = 1;
        if (t < focus)
            u = focus > 0 ? t / focus : 1;
        else if (t > focus)
            u = focus < 1 ? (1 - t) / (1 - focus) : 1;
        m_blend.emplace_back(t, scale * REAL(0.5 - 0.5 * std::cos(M_PI * u)));
    }
    return Ok;
}

Status LinearGradientBrush::SetBlendTriangularShape(REAL focus, REAL scale)
{
    if (focus < 0 || focus > 1 || scale < 0 || scale > 1)
        return InvalidParameter;
    m_blend.clear();
    m_blend.emplace_back(REAL(0), focus == 0 ? scale : REAL(0));
    if (focus > 0 && focus < 1)
        m_blend.emplace_back(focus, scale);
    m_blend.emplace_back(REAL(1), focus == 1 ? scale : REAL(0));
    return Ok;
}

// ---- fonts and formats --------------------------------------------------------------------------

FontFamily::FontFamily(const WCHAR* name) : m_name(name ? name : u"")
{
    m_face = MappedFace(name);
    m_status = !m_name.empty() && FaceInstalled(ToQ(m_face)) ? Ok : FontFamilyNotFound;
}

const FontFamily* FontFamily::GenericSansSerif()
{
    static const FontFamily family(u"Microsoft Sans Serif");
    return &family;
}

const FontFamily* FontFamily::GenericSerif()
{
    static const FontFamily family(u"Times New Roman");
    return &family;
}

Status FontFamily::GetFamilyName(WCHAR name[LF_FACESIZE]) const
{
    if (!name)
        return InvalidParameter;
    const std::size_t n = std::min<std::size_t>(m_name.size(), LF_FACESIZE - 1);
    std::copy_n(m_name.data(), n, name);
    name[n] = 0;
    return m_status;
}

Font::Font(const WCHAR* familyName, REAL size, INT style, Unit unit)
    : Font(static_cast<const FontFamily*>(nullptr), size, style, unit)
{
    const FontFamily family(familyName);
    if (family.IsAvailable()) {
        m_family = familyName;
        m_face = family.Face();
    }
}

Font::Font(const FontFamily* family, REAL size, INT style, Unit unit) : m_size(size), m_style(style), m_unit(unit)
{
    const FontFamily* f = family && family->IsAvailable() ? family : FontFamily::GenericSansSerif();
    WCHAR name[LF_FACESIZE];
    f->GetFamilyName(name);
    m_family = name;
    m_face = f->Face();
    if (size <= 0 || unit == UnitDisplay)
        m_status = InvalidParameter;
}

namespace {
LOGFONTW LogFontOf(HDC dc, HFONT font)
{
    LOGFONTW lf{};
    HGDIOBJ f = font;
    if (!f && dc) {
        // the font selected into the DC: select a stock font to learn it, then put it back
        HGDIOBJ current = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SelectObject(dc, current);
        f = current;
    }
    if (!f || GetObjectW(f, sizeof lf, &lf) == 0)
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    return lf;
}
} // namespace

Font::Font(HDC, const LOGFONTW* lf) : Font(static_cast<const FontFamily*>(nullptr), 1, FontStyleRegular, UnitPixel)
{
    if (!lf) {
        m_status = InvalidParameter;
        return;
    }
    FromLogFont(*lf);
}

Font::Font(HDC dc, HFONT font) : Font(static_cast<const FontFamily*>(nullptr), 1, FontStyleRegular, UnitPixel)
{
    FromLogFont(LogFontOf(dc, font));
}

void Font::FromLogFont(const LOGFONTW& lf)
{
    WCHAR face[LF_FACESIZE + 1] = {};
    std::copy_n(lf.lfFaceName, LF_FACESIZE, face);
    const FontFamily family(face);
    if (family.IsAvailable()) {
        m_family = face;
        m_face = family.Face();
    }
    const int h = lf.lfHeight;
    m_size = REAL(h < 0 ? -h : (h > 0 ? h : 12));
    m_style = (lf.lfWeight >= 600 ? FontStyleBold : 0) | (lf.lfItalic ? FontStyleItalic : 0) |
              (lf.lfUnderline ? FontStyleUnderline : 0) | (lf.lfStrikeOut ? FontStyleStrikeout : 0);
    m_unit = UnitPixel;
    m_status = Ok;
}

Status Font::GetFamily(FontFamily* family) const
{
    if (!family)
        return InvalidParameter;
    *family = FontFamily(m_family.c_str());
    return Ok;
}

REAL Font::PixelSize() const
{
    switch (m_unit) {
    case UnitPoint: return m_size * 96.0f / 72.0f;
    case UnitInch: return m_size * 96.0f;
    case UnitDocument: return m_size * 96.0f / 300.0f;
    case UnitMillimeter: return m_size * 96.0f / 25.4f;
    default: return m_size;
    }
}

REAL Font::GetHeight(REAL dpi) const
{
    QFont f = ToQFont(this);
    return REAL(QFontMetricsF(f).lineSpacing() * dpi / 96.0);
}

REAL Font::GetHeight(const Graphics*) const { return GetHeight(96.0f); }

const StringFormat* StringFormat::GenericDefault()
{
    static const StringFormat format;
    return &format;
}

const StringFormat* StringFormat::GenericTypographic()
{
    static const StringFormat format(StringFormatFlagsNoClip);
    return &format;
}

// ---- images -----------------------------------------------------------------------------------

Image::Image() : m_impl(std::make_unique<ImageImpl>()) {}

Image::Image(const WCHAR* fileName) : Image()
{
    if (!fileName)
        m_impl->status = InvalidParameter;
    else
        LoadInto(*m_impl, ToQ(fileName, -1));
}

Image::~Image() = default;

std::unique_ptr<Image> Image::FromFile(const WCHAR* fileName) { return std::make_unique<Image>(fileName); }

uint32_t Image::GetWidth() const { return static_cast<uint32_t>(std::max(0, m_impl->image.width())); }
uint32_t Image::GetHeight() const { return static_cast<uint32_t>(std::max(0, m_impl->image.height())); }
PixelFormat Image::GetPixelFormat() const { return m_impl->format; }
Status Image::GetLastStatus() const { return m_impl->status; }

Status Image::Save(const WCHAR* fileName) const
{
    if (!fileName || m_impl->image.isNull())
        return InvalidParameter;
    return m_impl->image.save(ToQ(fileName, -1)) ? Ok : Win32Error;
}

Bitmap::Bitmap(INT width, INT height, PixelFormat format)
{
    if (width <= 0 || height <= 0 || QtFormatOf(format) == QImage::Format_Invalid) {
        m_impl->status = InvalidParameter;
        return;
    }
    m_impl->format = format;
    m_impl->image = QImage(width, height, QImage::Format_ARGB32);
    if (m_impl->image.isNull()) {
        m_impl->status = OutOfMemory;
        return;
    }
    // new bitmaps start transparent black, or opaque black without alpha
    m_impl->image.fill(format == PixelFormat32bppARGB || format == PixelFormat32bppPARGB ? 0x00000000u : 0xFF000000u);
}

Bitmap::Bitmap(const WCHAR* fileName) : Image(fileName) {}

Bitmap::Bitmap(const BYTE* data, std::size_t size)
{
    if (!data || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        m_impl->status = InvalidParameter;
        return;
    }
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull()) {
        m_impl->status = UnknownImageFormat;
        return;
    }
    m_impl->format = FormatOfQt(image);
    m_impl->image = image.convertToFormat(QImage::Format_ARGB32);
}

Bitmap::Bitmap(HBITMAP bitmap, void*)
{
    const QImage image = wq::mfc::BitmapImage(bitmap);
    if (image.isNull()) {
        m_impl->status = InvalidParameter;
        return;
    }
    m_impl->format = PixelFormat32bppRGB;
    m_impl->image = image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
}

std::unique_ptr<Bitmap> Bitmap::FromHBITMAP(HBITMAP bitmap, void* palette) { return std::make_unique<Bitmap>(bitmap, palette); }
std::unique_ptr<Bitmap> Bitmap::FromFile(const WCHAR* fileName) { return std::make_unique<Bitmap>(fileName); }

Status Bitmap::GetPixel(INT x, INT y, Color* colour) const
{
    if (!colour || !m_impl->image.valid(x, y))
        return InvalidParameter;
    *colour = Color(m_impl->image.pixel(x, y));
    return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& colour)
{
    if (!m_impl->image.valid(x, y))
        return InvalidParameter;
    if (m_impl->locked)
        return WrongState;
    m_impl->image.setPixel(x, y, colour.GetValue());
    return Ok;
}

Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* out) const
{
    if (!out || m_impl->image.isNull())
        return InvalidParameter;
    QImage result(m_impl->image.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(QColor::fromRgba(background.GetValue()));
    {
        QPainter p(&result);
        p.drawImage(0, 0, m_impl->image);
    }
    *out = wq::mfc::BitmapFromImage(result);
    return *out ? Ok : OutOfMemory;
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data)
{
    ImageImpl& m = *m_impl;
    if (!data || m.image.isNull() || QtFormatOf(format) == QImage::Format_Invalid)
        return InvalidParameter;
    if (m.locked)
        return WrongState;
    const Rect r = rect ? *rect : Rect(0, 0, m.image.width(), m.image.height());
    if (r.Width <= 0 || r.Height <= 0 || r.X < 0 || r.Y < 0 || r.X + r.Width > m.image.width() ||
        r.Y + r.Height > m.image.height())
        return InvalidParameter;
    const QImage area = m.image.copy(r.X, r.Y, r.Width, r.Height).convertToFormat(QtFormatOf(format));
    const int bytesPerPixel = format == PixelFormat24bppRGB ? 3 : 4;
    const int stride = (r.Width * bytesPerPixel + 3) & ~3;
    m.lockBuffer.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(r.Height), 0);
    for (int y = 0; y < r.Height; ++y)
        std::memcpy(m.lockBuffer.data() + static_cast<std::size_t>(y) * stride, area.constScanLine(y),
            static_cast<std::size_t>(r.Width * bytesPerPixel));
    m.locked = true;
    m.lockWrite = (flags & ImageLockModeWrite) != 0;
    m.lockRect = r;
    m.lockFormat = format;
    data->Width = static_cast<uint32_t>(r.Width);
    data->Height = static_cast<uint32_t>(r.Height);
    data->Stride = stride;
    data->PixelFormat = format;
    data->Scan0 = m.lockBuffer.data();
    data->Reserved = 0;
    return Ok;
}

Status Bitmap::UnlockBits(BitmapData* data)
{
    ImageImpl& m = *m_impl;
    if (!data || !m.locked || data->Scan0 != m.lockBuffer.data())
        return m.locked ? InvalidParameter : WrongState;
    if (m.lockWrite) {
        const Rect& r = m.lockRect;
        const QImage area(m.lockBuffer.data(), r.Width, r.Height, data->Stride, QtFormatOf(m.lockFormat));
        QPainter p(&m.image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(r.X, r.Y, area.convertToFormat(QImage::Format_ARGB32));
    }
    m.locked = false;
    m.lockBuffer.clear();
    data->Scan0 = nullptr;
    return Ok;
}

// ---- paths ------------------------------------------------------------------------------------

struct GraphicsPath::PathImpl {
    QPainterPath path;
    bool newFigure = true;
};

GraphicsPath::GraphicsPath(FillMode mode) : m_impl(std::make_unique<PathImpl>())
{
    m_impl->path.setFillRule(mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
}
GraphicsPath::~GraphicsPath() = default;

namespace {
void ContinueAt(GraphicsPath::PathImpl& m, QPointF p)
{
    if (m.newFigure || m.path.elementCount() == 0)
        m.path.moveTo(p);
    else
        m.path.lineTo(p);
    m.newFigure = false;
}
} // namespace

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2)
{
    ContinueAt(*m_impl, {x1, y1});
    m_impl->path.lineTo(x2, y2);
    return Ok;
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL w, REAL h, REAL startAngle, REAL sweepAngle)
{
    if (w <= 0 || h <= 0)
        return InvalidParameter;
    // angles run clockwise from the x axis here, counter-clockwise in Qt
    QPainterPath arc;
    arc.arcMoveTo(x, y, w, h, -startAngle);
    ContinueAt(*m_impl, arc.currentPosition());
    m_impl->path.arcTo(x, y, w, h, -startAngle, -sweepAngle);
    return Ok;
}

Status GraphicsPath::AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
{
    ContinueAt(*m_impl, {x1, y1});
    m_impl->path.cubicTo(x2, y2, x3, y3, x4, y4);
    return Ok;
}

Status GraphicsPath::AddRectangle(const RectF& rect)
{
    m_impl->path.addRect(ToQ(rect));
    m_impl->newFigure = true;
    return Ok;
}

Status GraphicsPath::AddEllipse(const RectF& rect)
{
    m_impl->path.addEllipse(ToQ(rect));
    m_impl->newFigure = true;
    return Ok;
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count)
{
    if (!points || count < 3)
        return InvalidParameter;
    QPolygonF poly;
    for (INT i = 0; i < count; ++i)
        poly << QPointF(points[i].X, points[i].Y);
    m_impl->path.addPolygon(poly);
    m_impl->path.closeSubpath();
    m_impl->newFigure = true;
    return Ok;
}

Status GraphicsPath::AddPolygon(const Point* points, INT count)
{
    if (!points || count < 3)
        return InvalidParameter;
    std::vector<PointF> f;
    for (INT i = 0; i < count; ++i)
        f.emplace_back(REAL(points[i].X), REAL(points[i].Y));
    return AddPolygon(f.data(), count);
}

Status GraphicsPath::StartFigure()
{
    m_impl->newFigure = true;
    return Ok;
}

Status GraphicsPath::CloseFigure()
{
    m_impl->path.closeSubpath();
    m_impl->newFigure = true;
    return Ok;
}

Status GraphicsPath::Reset()
{
    const Qt::FillRule rule = m_impl->path.fillRule();
    m_impl->path = QPainterPath();
    m_impl->path.setFillRule(rule);
    m_impl->newFigure = true;
    return Ok;
}

// ---- graphics ---------------------------------------------------------------------------------

Graphics::Graphics(HDC dc) : m_dc(dc)
{
    if (!dc || !wq::mfc::DcDevice(dc, nullptr))
        m_status = InvalidParameter;
}

Graphics::Graphics(HWND hwnd) : m_dc(::GetDC(hwnd)), m_hwnd(hwnd)
{
    if (!m_dc)
        m_status = InvalidParameter;
}

Graphics::Graphics(Image* image) : m_image(image)
{
    if (!image || image->Impl().image.isNull())
        m_status = InvalidParameter;
}

Graphics::~Graphics()
{
    if (m_hwnd && m_dc)
        ::ReleaseDC(m_hwnd, m_dc);
}

std::unique_ptr<Graphics> Graphics::FromHDC(HDC dc) { return std::make_unique<Graphics>(dc); }
std::unique_ptr<Graphics> Graphics::FromImage(Image* image) { return std::make_unique<Graphics>(image); }

template <class Draw>
Status Graphics::Paint(Draw&& draw) const
{
    if (m_status != Ok)
        return m_status;
    QPoint offset;
    QPaintDevice* device = nullptr;
    if (m_image) {
        if (m_image->Impl().locked)
            return WrongState;
        device = &m_image->Impl().image;
    } else {
        device = wq::mfc::DcDevice(m_dc, &offset);
    }
    if (!device)
        return InvalidParameter;
    QPainter p(device);
    if (!p.isActive())
        return GenericError;
    p.translate(offset);
    p.translate(m_dx, m_dy);
    p.setRenderHint(QPainter::Antialiasing,
        m_smoothing == SmoothingModeAntiAlias || m_smoothing == SmoothingModeHighQuality);
    p.setRenderHint(QPainter::TextAntialiasing, m_textHint != TextRenderingHintSingleBitPerPixel &&
                                                    m_textHint != TextRenderingHintSingleBitPerPixelGridFit);
    p.setRenderHint(QPainter::SmoothPixmapTransform,
        m_interpolation != InterpolationModeNearestNeighbor && m_interpolation != InterpolationModeLowQuality);
    if (m_compositing == CompositingModeSourceCopy)
        p.setCompositionMode(QPainter::CompositionMode_Source);
    if (m_clipped)
        p.setClipRect(ToQ(m_clip).translated(-m_dx, -m_dy));
    draw(p);
    return Ok;
}

Status Graphics::SetSmoothingMode(SmoothingMode mode)
{
    if (mode == SmoothingModeInvalid)
        return InvalidParameter;
    m_smoothing = mode;
    return Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint)
{
    m_textHint = hint;
    return Ok;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode)
{
    m_interpolation = mode;
    return Ok;
}

Status Graphics::SetCompositingMode(CompositingMode mode)
{
    m_compositing = mode;
    return Ok;
}

Status Graphics::SetPageUnit(Unit unit) { return unit == UnitPixel || unit == UnitDisplay ? Ok : NotImplemented; }

Status Graphics::TranslateTransform(REAL dx, REAL dy)
{
    m_dx += dx;
    m_dy += dy;
    return Ok;
}

Status Graphics::ResetTransform()
{
    m_dx = m_dy = 0;
    return Ok;
}

Status Graphics::SetClip(const RectF& rect)
{
    // kept in device terms of the moment it is set
    m_clip = RectF(rect.X + m_dx, rect.Y + m_dy, rect.Width, rect.Height);
    m_clipped = true;
    return Ok;
}

Status Graphics::SetClip(const Rect& rect) { return SetClip(FromQ(ToQ(rect))); }

Status Graphics::ResetClip()
{
    m_clipped = false;
    return Ok;
}

Status Graphics::Clear(const Color& colour)
{
    return Paint([&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const QRect whole = p.transform().inverted().mapRect(QRect(QPoint(0, 0), QSize(p.device()->width(), p.device()->height())));
        p.fillRect(whole, ToQ(colour));
    });
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& rect)
{
    if (!brush)
        return InvalidParameter;
    return Paint([&](QPainter& p) { p.fillRect(ToQ(rect), ToQBrush(brush)); });
}

Status Graphics::FillRectangle(const Brush* brush, const Rect& rect) { return FillRectangle(brush, FromQ(ToQ(rect))); }

Status Graphics::DrawRectangle(const Pen* pen, const RectF& rect)
{
    if (!pen)
        return InvalidParameter;
    return Paint([&](QPainter& p) {
        p.setPen(ToQPen(pen));
        p.setBrush(Qt::NoBrush);
        p.drawRect(ToQ(rect));
    });
}

Status Graphics::DrawRectangle(const Pen* pen, const Rect& rect) { return DrawRectangle(pen, FromQ(ToQ(rect))); }

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    if (!pen)
        return InvalidParameter;
    return Paint([&](QPainter& p) {
        p.setPen(ToQPen(pen));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    });
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count)
{
    if (!pen || !points || count < 2)
        return InvalidParameter;
    return Paint([&](QPainter& p) {
        p.setPen(ToQPen(pen));
        QPolygonF poly;
        for (INT i = 0; i < count; ++i)
            poly << QPointF(points[i].X, points[i].Y);
        p.drawPolyline(poly);
    });
}

namespace {
std::vector<PointF> ToF(const Point* points, INT count)
{
    std::vector<PointF> f;
    for (INT i = 0; points && i < count; ++i)
        f.emplace_back(REAL(points[i].X), REAL(points[i].Y));
    return f;
}
QPolygonF ToPoly(const PointF* points, INT count)
{
    QPolygonF poly;
    for (INT i = 0; i < count; ++i)
        poly << QPointF(points[i].X, points[i].Y);
    return poly;
}
} // namespace

Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count)
{
    if (!points)
        return InvalidParameter;
    return DrawLines(pen, ToF(points, count).data(), count);
}

Status Graphics::FillEllipse(const Brush* brush, const RectF& rect)
{
    if (!brush)
        return InvalidParameter;
    return Paint([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ToQBrush(brush));
        p.drawEllipse(ToQ(rect));
    });
}

Status Graphics::DrawEllipse(const Pen* pen, const RectF& rect)
{
    if (!pen)
        return InvalidParameter;
    return Paint([&](QPainter& p) {
        p.setPen(ToQPen(pen));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ToQ(rect));
    });
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count)
{
    if (!brush || !points || count < 3)
        return InvalidParameter;
    return Paint([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ToQBrush(brush));
        p.drawPolygon(ToPoly(points, count));
    });
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count)
{
    if (!points)
        return InvalidParameter;
    return FillPolygon(brush, ToF(points, count).data(), count);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count)
{
    if (!pen || !points || count < 2)
        return InvalidParameter;
    return Paint([&](QPainter& p) {
        p.setPen(ToQPen(pen));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(ToPoly(points, count));
    });
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count)
{
    if (!points)
        return InvalidParameter;
    return DrawPolygon(pen, ToF(points, count).data(), count);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    if (!brush || !path)
        return InvalidParameter;
    return Paint([&](QPainter& p) { p.fillPath(path->Impl().path, ToQBrush(brush)); });
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path)
{
    if (!pen || !path)
        return InvalidParameter;
    return Paint([&](QPainter& p) { p.strokePath(path->Impl().path, ToQPen(pen)); });
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
    const StringFormat* format, const Brush* brush)
{
    if (!text || !font || !brush || length < -1)
        return InvalidParameter;
    const QString s = ToQ(text, length);
    return Paint([&](QPainter& p) {
        p.setFont(ToQFont(font));
        QPen pen(ToQBrush(brush), 1);
        p.setPen(pen);
        int flags = AlignmentFlags(format);
        QRectF r = ToQ(layout);
        if (layout.Width <= 0 || layout.Height <= 0) {
            // no layout box: the text starts at the point, unwrapped
            flags &= ~Qt::TextWordWrap;
            flags |= Qt::TextDontClip;
            const QRectF need = QFontMetricsF(p.font()).boundingRect(QRectF(), flags, s);
            r = QRectF(layout.X, layout.Y, layout.Width > 0 ? layout.Width : need.width(),
                layout.Height > 0 ? layout.Height : need.height());
        }
        if (format && (format->GetFormatFlags() & StringFormatFlagsNoClip))
            flags |= Qt::TextDontClip;
        p.drawText(r, flags, s);
    });
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush)
{
    return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
    const StringFormat* format, const Brush* brush)
{
    return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, brush);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
    const StringFormat* format, RectF* bounds) const
{
    if (!text || !font || !bounds || length < -1)
        return InvalidParameter;
    const QString s = ToQ(text, length);
    const QFontMetricsF metrics(ToQFont(font));
    int flags = AlignmentFlags(format);
    QRectF box = ToQ(layout);
    if (layout.Width <= 0 || layout.Height <= 0) {
        flags &= ~Qt::TextWordWrap;
        box = QRectF(layout.X, layout.Y, layout.Width > 0 ? layout.Width : 1e6, layout.Height > 0 ? layout.Height : 1e6);
        flags = (flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom)) | Qt::AlignLeft | Qt::AlignTop;
    }
    QRectF need = metrics.boundingRect(box, flags, s);
    if (s.isEmpty())
        need = QRectF(layout.X, layout.Y, 0, 0);
    *bounds = FromQ(need);
    return Ok;
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin, RectF* bounds) const
{
    return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, bounds);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
    const StringFormat* format, RectF* bounds) const
{
    return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, bounds);
}

Status Graphics::DrawImage(Image* image, const RectF& dest, REAL sx, REAL sy, REAL sw, REAL sh, Unit unit)
{
    if (!image || image->Impl().image.isNull() || (unit != UnitPixel && unit != UnitDisplay && unit != UnitWorld))
        return InvalidParameter;
    if (image->Impl().locked)
        return WrongState;
    if (image == m_image) {
        // drawing an image onto itself goes through a copy
        const QImage copy = image->Impl().image.copy();
        return Paint([&](QPainter& p) { p.drawImage(ToQ(dest), copy, QRectF(sx, sy, sw, sh)); });
    }
    return Paint([&](QPainter& p) { p.drawImage(ToQ(dest), image->Impl().image, QRectF(sx, sy, sw, sh)); });
}

Status Graphics::DrawImage(Image* image, const Rect& dest, INT sx, INT sy, INT sw, INT sh, Unit unit)
{
    return DrawImage(image, FromQ(ToQ(dest)), REAL(sx), REAL(sy), REAL(sw), REAL(sh), unit);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT sx, INT sy, INT sw, INT sh, Unit unit)
{
    return DrawImage(image, Rect(x, y, sw, sh), sx, sy, sw, sh, unit);
}

Status Graphics::DrawImage(Image* image, const RectF& dest)
{
    if (!image)
        return InvalidParameter;
    return DrawImage(image, dest, 0, 0, REAL(image->GetWidth()), REAL(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(Image* image, const Rect& dest) { return DrawImage(image, FromQ(ToQ(dest))); }
Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL w, REAL h) { return DrawImage(image, RectF(x, y, w, h)); }
Status Graphics::DrawImage(Image* image, INT x, INT y, INT w, INT h) { return DrawImage(image, Rect(x, y, w, h)); }

Status Graphics::DrawImage(Image* image, INT x, INT y)
{
    if (!image)
        return InvalidParameter;
    return DrawImage(image, Rect(x, y, INT(image->GetWidth()), INT(image->GetHeight())));
}

} // namespace Gdiplus
