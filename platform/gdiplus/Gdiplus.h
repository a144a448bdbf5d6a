#pragma once

// The GDI+ calls the GUI libraries draw with: graphics on a device context or an image, pens,
// solid and gradient brushes, fonts, string drawing and measuring, bitmaps and paths. Drawing
// runs on QPainter; a graphics object opens a painter for each call, so GDI calls on the same
// device context may come between its calls. Sizes and coordinates are pixels (the page unit is
// always the pixel); font sizes in points assume 96 pixels per inch.

#include "platform/gdiplus/GdiplusApi.h"
#include "platform/mfc/MfcTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Gdiplus {

using REAL = float;
using ARGB = uint32_t;
using INT = int;
using PixelFormat = int32_t;

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};

/** The status's own name ("GenericError"...); null for Ok and for codes it does not know. */
WQ_GDIPLUS_API const char* StatusName(Status status);

struct GdiplusStartupInput {
    uint32_t GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};
/** Counts the users; only version 1 is known (UnsupportedGdiplusVersion otherwise). */
WQ_GDIPLUS_API Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
WQ_GDIPLUS_API void GdiplusShutdown(ULONG_PTR token);

enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5, UnitMillimeter = 6 };
enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleBoldItalic = 3, FontStyleUnderline = 4, FontStyleStrikeout = 8 };
enum SmoothingMode { SmoothingModeInvalid = -1, SmoothingModeDefault = 0, SmoothingModeHighSpeed = 1, SmoothingModeHighQuality = 2, SmoothingModeNone = 3, SmoothingModeAntiAlias = 4 };
enum TextRenderingHint { TextRenderingHintSystemDefault = 0, TextRenderingHintSingleBitPerPixelGridFit = 1, TextRenderingHintSingleBitPerPixel = 2, TextRenderingHintAntiAliasGridFit = 3, TextRenderingHintAntiAlias = 4, TextRenderingHintClearTypeGridFit = 5 };
enum InterpolationMode { InterpolationModeDefault = 0, InterpolationModeLowQuality = 1, InterpolationModeHighQuality = 2, InterpolationModeBilinear = 3, InterpolationModeBicubic = 4, InterpolationModeNearestNeighbor = 5, InterpolationModeHighQualityBilinear = 6, InterpolationModeHighQualityBicubic = 7 };
enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
enum StringFormatFlags { StringFormatFlagsNoWrap = 0x1000, StringFormatFlagsNoClip = 0x4000 };
enum StringTrimming { StringTrimmingNone = 0, StringTrimmingCharacter = 1, StringTrimmingWord = 2, StringTrimmingEllipsisCharacter = 3, StringTrimmingEllipsisWord = 4 };
enum DashStyle { DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3, DashStyleDashDotDot = 4 };
enum LinearGradientMode { LinearGradientModeHorizontal = 0, LinearGradientModeVertical = 1, LinearGradientModeForwardDiagonal = 2, LinearGradientModeBackwardDiagonal = 3 };
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2 };

constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

class Color {
public:
    Color() = default;
    Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}
    Color(ARGB argb) : m_argb(argb) {} // NOLINT: colours are written as plain values
    static constexpr ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b)
    {
        return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
    }
    BYTE GetA() const { return static_cast<BYTE>(m_argb >> 24); }
    BYTE GetR() const { return static_cast<BYTE>(m_argb >> 16); }
    BYTE GetG() const { return static_cast<BYTE>(m_argb >> 8); }
    BYTE GetB() const { return static_cast<BYTE>(m_argb); }
    ARGB GetValue() const { return m_argb; }
    void SetValue(ARGB argb) { m_argb = argb; }
    void SetFromCOLORREF(COLORREF c) { m_argb = MakeARGB(255, GetRValue(c), GetGValue(c), GetBValue(c)); }
    COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }

    static constexpr ARGB Black = 0xFF000000;
    static constexpr ARGB White = 0xFFFFFFFF;
    static constexpr ARGB Transparent = 0x00FFFFFF;

private:
    ARGB m_argb = 0xFF000000;
};

struct Point {
    INT X = 0, Y = 0;
};
struct PointF {
    REAL X = 0, Y = 0;
    PointF() = default;
    PointF(REAL x, REAL y) : X(x), Y(y) {}
};
struct Size {
    INT Width = 0, Height = 0;
};
struct SizeF {
    REAL Width = 0, Height = 0;
};
struct Rect {
    INT X = 0, Y = 0, Width = 0, Height = 0;
    Rect() = default;
    Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
    INT GetLeft() const { return X; }
    INT GetTop() const { return Y; }
    INT GetRight() const { return X + Width; }
    INT GetBottom() const { return Y + Height; }
};
struct RectF {
    REAL X = 0, Y = 0, Width = 0, Height = 0;
    RectF() = default;
    RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
    REAL GetLeft() const { return X; }
    REAL GetTop() const { return Y; }
    REAL GetRight() const { return X + Width; }
    REAL GetBottom() const { return Y + Height; }
};

// ---- brushes and pens ---------------------------------------------------------------------------

class WQ_GDIPLUS_API Brush {
public:
    enum class Kind { Solid, LinearGradient };
    virtual ~Brush() = default;
    Kind GetKind() const { return m_kind; }
    Status GetLastStatus() const { return m_status; }

protected:
    explicit Brush(Kind kind) : m_kind(kind) {}
    Kind m_kind;
    Status m_status = Ok;
};

class WQ_GDIPLUS_API SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& colour) : Brush(Kind::Solid), m_colour(colour) {}
    Status GetColor(Color* colour) const { *colour = m_colour; return Ok; }
    Status SetColor(const Color& colour) { m_colour = colour; return Ok; }

private:
    Color m_colour;
};

/** A gradient between two colours along a line; beyond the line the gradient repeats (tile). */
class WQ_GDIPLUS_API LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const PointF& from, const PointF& to, const Color& c1, const Color& c2);
    LinearGradientBrush(const Point& from, const Point& to, const Color& c1, const Color& c2);
    LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, LinearGradientMode mode);
    LinearGradientBrush(const Rect& rect, const Color& c1, const Color& c2, LinearGradientMode mode);
    /** A bell-shaped blend: the second colour peaks at `focus` (0..1) with `scale` of its
     *  strength, falling off to the first colour at both ends. */
    Status SetBlendBellShape(REAL focus, REAL scale = 1.0f);
    /** A triangular blend: the second colour peaks at `focus`. */
    Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f);

    PointF m_from, m_to;
    Color m_colours[2];
    /** Stops of the blend: position 0..1 and the share of the second colour. */
    std::vector<std::pair<REAL, REAL>> m_blend;
};

class WQ_GDIPLUS_API Pen {
public:
    explicit Pen(const Color& colour, REAL width = 1.0f) : m_colour(colour), m_width(width) {}
    Status SetColor(const Color& colour) { m_colour = colour; return Ok; }
    Status GetColor(Color* colour) const { *colour = m_colour; return Ok; }
    Status SetWidth(REAL width) { m_width = width; return Ok; }
    REAL GetWidth() const { return m_width; }
    Status SetDashStyle(DashStyle style) { m_dash = style; return Ok; }
    DashStyle GetDashStyle() const { return m_dash; }
    /** In widths of the pen, as the pattern. */
    Status SetDashOffset(REAL offset) { m_dashOffset = offset; return Ok; }
    REAL GetDashOffset() const { return m_dashOffset; }
    Status GetLastStatus() const { return Ok; }

private:
    Color m_colour;
    REAL m_width;
    DashStyle m_dash = DashStyleSolid;
    REAL m_dashOffset = 0;
};

// ---- fonts and strings ------------------------------------------------------------------------

class WQ_GDIPLUS_API FontFamily {
public:
    FontFamily() = default;
    /** The family's faces go through the layer's font table; a name with no installed face
     *  gives FontFamilyNotFound. */
    explicit FontFamily(const WCHAR* name);
    static const FontFamily* GenericSansSerif();
    static const FontFamily* GenericSerif();
    Status GetFamilyName(WCHAR name[LF_FACESIZE]) const;
    BOOL IsAvailable() const { return m_status == Ok; }
    Status GetLastStatus() const { return m_status; }
    /** The face the drawing uses. */
    const std::u16string& Face() const { return m_face; }

private:
    std::u16string m_name;
    std::u16string m_face;
    Status m_status = InvalidParameter;
};

class WQ_GDIPLUS_API Font {
public:
    /** An unknown family falls back to the generic sans-serif family. */
    Font(const WCHAR* familyName, REAL size, INT style = FontStyleRegular, Unit unit = UnitPoint);
    Font(const FontFamily* family, REAL size, INT style = FontStyleRegular, Unit unit = UnitPoint);
    /** The GDI font selected into the DC, or the given one. */
    Font(HDC dc, HFONT font);
    Font(HDC dc, const LOGFONTW* lf);

    REAL GetSize() const { return m_size; }
    INT GetStyle() const { return m_style; }
    Unit GetUnit() const { return m_unit; }
    Status GetFamily(FontFamily* family) const;
    /** The line spacing in pixels. */
    REAL GetHeight(const class Graphics* graphics) const;
    REAL GetHeight(REAL dpi) const;
    BOOL IsAvailable() const { return m_status == Ok; }
    Status GetLastStatus() const { return m_status; }

    /** The face drawn with and the character height in pixels. */
    const std::u16string& Face() const { return m_face; }
    REAL PixelSize() const;

private:
    void FromLogFont(const LOGFONTW& lf);

    std::u16string m_family;
    std::u16string m_face;
    REAL m_size = 0;
    INT m_style = FontStyleRegular;
    Unit m_unit = UnitPoint;
    Status m_status = Ok;
};

class WQ_GDIPLUS_API StringFormat {
public:
    explicit StringFormat(INT flags = 0) : m_flags(flags) {}
    static const StringFormat* GenericDefault();
    static const StringFormat* GenericTypographic();
    Status SetAlignment(StringAlignment a) { m_align = a; return Ok; }
    StringAlignment GetAlignment() const { return m_align; }
    Status SetLineAlignment(StringAlignment a) { m_lineAlign = a; return Ok; }
    StringAlignment GetLineAlignment() const { return m_lineAlign; }
    Status SetFormatFlags(INT flags) { m_flags = flags; return Ok; }
    INT GetFormatFlags() const { return m_flags; }
    Status SetTrimming(StringTrimming t) { m_trimming = t; return Ok; }
    StringTrimming GetTrimming() const { return m_trimming; }

private:
    INT m_flags;
    StringAlignment m_align = StringAlignmentNear;
    StringAlignment m_lineAlign = StringAlignmentNear;
    StringTrimming m_trimming = StringTrimmingCharacter;
};

// ---- images -------------------------------------------------------------------------------------

struct BitmapData {
    uint32_t Width = 0;
    uint32_t Height = 0;
    INT Stride = 0;
    Gdiplus::PixelFormat PixelFormat = 0;
    void* Scan0 = nullptr;
    UINT_PTR Reserved = 0;
};

struct ImageImpl;

class WQ_GDIPLUS_API Image {
public:
    /** An image read from a file (PNG, JPEG, BMP...); GetLastStatus tells FileNotFound or
     *  UnknownImageFormat. */
    explicit Image(const WCHAR* fileName);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    static std::unique_ptr<Image> FromFile(const WCHAR* fileName);

    uint32_t GetWidth() const;
    uint32_t GetHeight() const;
    PixelFormat GetPixelFormat() const;
    Status GetLastStatus() const;
    /** Writes the image; the format follows the file name's extension (png, jpg, bmp). */
    Status Save(const WCHAR* fileName) const;

    ImageImpl& Impl() const { return *m_impl; }

protected:
    Image();
    std::unique_ptr<ImageImpl> m_impl;
};

class WQ_GDIPLUS_API Bitmap : public Image {
public:
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    explicit Bitmap(const WCHAR* fileName);
    /** Decodes the bytes of an image file held in memory (a stream's contents). */
    Bitmap(const BYTE* data, std::size_t size);
    /** A copy of a GDI bitmap's pixels (opaque). */
    Bitmap(HBITMAP bitmap, void* palette);
    static std::unique_ptr<Bitmap> FromHBITMAP(HBITMAP bitmap, void* palette);
    static std::unique_ptr<Bitmap> FromFile(const WCHAR* fileName);

    Status GetPixel(INT x, INT y, Color* colour) const;
    Status SetPixel(INT x, INT y, const Color& colour);
    /** A new GDI bitmap of the pixels over the background colour. */
    Status GetHBITMAP(const Color& background, HBITMAP* out) const;
    /** Locks an area for direct access in 32bppARGB, 32bppPARGB, 32bppRGB or 24bppRGB; a write
     *  lock copies the pixels back on UnlockBits. One lock at a time (WrongState). */
    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data);
    Status UnlockBits(BitmapData* data);
};

// ---- paths --------------------------------------------------------------------------------------

class WQ_GDIPLUS_API GraphicsPath {
public:
    explicit GraphicsPath(FillMode mode = FillModeAlternate);
    ~GraphicsPath();
    GraphicsPath(const GraphicsPath&) = delete;
    GraphicsPath& operator=(const GraphicsPath&) = delete;

    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    Status AddLine(INT x1, INT y1, INT x2, INT y2) { return AddLine(REAL(x1), REAL(y1), REAL(x2), REAL(y2)); }
    Status AddArc(REAL x, REAL y, REAL w, REAL h, REAL startAngle, REAL sweepAngle);
    Status AddArc(INT x, INT y, INT w, INT h, REAL startAngle, REAL sweepAngle) { return AddArc(REAL(x), REAL(y), REAL(w), REAL(h), startAngle, sweepAngle); }
    Status AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
    Status AddRectangle(const RectF& rect);
    Status AddRectangle(const Rect& rect) { return AddRectangle(RectF(REAL(rect.X), REAL(rect.Y), REAL(rect.Width), REAL(rect.Height))); }
    Status AddEllipse(const RectF& rect);
    Status AddEllipse(INT x, INT y, INT w, INT h) { return AddEllipse(RectF(REAL(x), REAL(y), REAL(w), REAL(h))); }
    Status AddPolygon(const PointF* points, INT count);
    Status AddPolygon(const Point* points, INT count);
    Status StartFigure();
    Status CloseFigure();
    Status Reset();

    struct PathImpl;
    PathImpl& Impl() const { return *m_impl; }

private:
    std::unique_ptr<PathImpl> m_impl;
};

// ---- graphics -----------------------------------------------------------------------------------

class WQ_GDIPLUS_API Graphics {
public:
    /** Draws on what the DC paints on (a window in its paint, a selected bitmap...), in the DC's
     *  logical coordinates. */
    explicit Graphics(HDC dc);
    /** Draws on the window's client area (through its own DC, released at the end). */
    explicit Graphics(HWND hwnd);
    /** Draws on the image (a Bitmap); OutOfMemory-free, InvalidParameter for null. */
    explicit Graphics(Image* image);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    static std::unique_ptr<Graphics> FromHDC(HDC dc);
    static std::unique_ptr<Graphics> FromImage(Image* image);

    Status GetLastStatus() const { return m_status; }

    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return m_smoothing; }
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const { return m_textHint; }
    Status SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const { return m_interpolation; }
    Status SetCompositingMode(CompositingMode mode);
    CompositingMode GetCompositingMode() const { return m_compositing; }
    /** Only UnitPixel and UnitDisplay (both pixels here) are accepted. */
    Status SetPageUnit(Unit unit);
    Status TranslateTransform(REAL dx, REAL dy);
    Status ResetTransform();
    Status SetClip(const Rect& rect);
    Status SetClip(const RectF& rect);
    Status ResetClip();
    REAL GetDpiX() const { return 96.0f; }
    REAL GetDpiY() const { return 96.0f; }
    void Flush() {}

    Status Clear(const Color& colour);
    Status FillRectangle(const Brush* brush, const RectF& rect);
    Status FillRectangle(const Brush* brush, const Rect& rect);
    Status FillRectangle(const Brush* brush, INT x, INT y, INT w, INT h) { return FillRectangle(brush, Rect(x, y, w, h)); }
    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL w, REAL h) { return FillRectangle(brush, RectF(x, y, w, h)); }
    Status DrawRectangle(const Pen* pen, const RectF& rect);
    Status DrawRectangle(const Pen* pen, const Rect& rect);
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT w, INT h) { return DrawRectangle(pen, Rect(x, y, w, h)); }
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL w, REAL h) { return DrawRectangle(pen, RectF(x, y, w, h)); }
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) { return DrawLine(pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2)); }
    Status DrawLine(const Pen* pen, const Point& a, const Point& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
    Status DrawLine(const Pen* pen, const PointF& a, const PointF& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    Status DrawLines(const Pen* pen, const Point* points, INT count);
    Status FillEllipse(const Brush* brush, const RectF& rect);
    Status FillEllipse(const Brush* brush, INT x, INT y, INT w, INT h) { return FillEllipse(brush, RectF(REAL(x), REAL(y), REAL(w), REAL(h))); }
    Status DrawEllipse(const Pen* pen, const RectF& rect);
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT w, INT h) { return DrawEllipse(pen, RectF(REAL(x), REAL(y), REAL(w), REAL(h))); }
    Status FillPolygon(const Brush* brush, const PointF* points, INT count);
    Status FillPolygon(const Brush* brush, const Point* points, INT count);
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
    Status DrawPolygon(const Pen* pen, const Point* points, INT count);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);

    /** Length -1: up to the terminating zero. Without a format: near alignment, wrapped in the
     *  layout rectangle (a rectangle of zero size does not wrap or clip). */
    Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format, const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const StringFormat* format, const Brush* brush);
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format, RectF* bounds) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin, RectF* bounds) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const StringFormat* format, RectF* bounds) const;

    Status DrawImage(Image* image, INT x, INT y);
    Status DrawImage(Image* image, INT x, INT y, INT w, INT h);
    Status DrawImage(Image* image, REAL x, REAL y, REAL w, REAL h);
    Status DrawImage(Image* image, const Rect& dest);
    Status DrawImage(Image* image, const RectF& dest);
    /** Draws the source area (in `unit`, pixels only) of the image into `dest`. */
    Status DrawImage(Image* image, const Rect& dest, INT sx, INT sy, INT sw, INT sh, Unit unit);
    Status DrawImage(Image* image, const RectF& dest, REAL sx, REAL sy, REAL sw, REAL sh, Unit unit);
    Status DrawImage(Image* image, INT x, INT y, INT sx, INT sy, INT sw, INT sh, Unit unit);

    struct Target;

private:
    template <class Draw>
    Status Paint(Draw&& draw) const;

    HDC m_dc = nullptr;
    HWND m_hwnd = nullptr; //< set when the graphics took its own DC of the window
    Image* m_image = nullptr;
    Status m_status = Ok;
    SmoothingMode m_smoothing = SmoothingModeDefault;
    TextRenderingHint m_textHint = TextRenderingHintSystemDefault;
    InterpolationMode m_interpolation = InterpolationModeDefault;
    CompositingMode m_compositing = CompositingModeSourceOver;
    REAL m_dx = 0, m_dy = 0;
    bool m_clipped = false;
    RectF m_clip;
};

} // namespace Gdiplus
