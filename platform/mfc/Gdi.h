#pragma once

// GDI: device contexts and drawing objects (pens, brushes, fonts, bitmaps, regions) as handles,
// the Win32 calls on them, and the CDC / CGdiObject classes over those calls. Drawing runs on
// QPainter: a window's device context paints the window, a memory device context paints the
// bitmap selected into it. Coordinates are logical pixels.

#include "platform/afx/CString.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

// ---- system colours, capabilities and parameters -------------------------------------------------
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;

constexpr int RASTERCAPS = 38;
constexpr int RC_PALETTE = 0x0100; //< the device shows colours through a palette

// DrawEdge sides (BF_RECT is all four)
constexpr UINT BF_LEFT = 0x1;
constexpr UINT BF_TOP = 0x2;
constexpr UINT BF_RIGHT = 0x4;
constexpr UINT BF_BOTTOM = 0x8;

/** The sizes and fonts of window frames, captions and menus. */
struct NONCLIENTMETRICSW {
    UINT cbSize; //< set by the caller; at least sizeof(NONCLIENTMETRICSW) (500)
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
};
constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
/** Only SPI_GETNONCLIENTMETRICS: fills the NONCLIENTMETRICSW at `data` when `size` (and its
 *  cbSize) cover the record; FALSE otherwise. */
WQ_MFC_API BOOL SystemParametersInfoW(UINT action, UINT size, void* data, UINT winIni);

namespace wq::mfc {
/** The colour depth the display reports (BITSPIXEL; 8 bits or fewer also set RC_PALETTE in
 *  RASTERCAPS). 32 unless changed; tests set it to see how drawing code treats old displays. */
WQ_MFC_API void SetDisplayBitsPerPixel(int bits);
/** The largest width or height of a bitmap (CreateBitmap, CreateCompatibleBitmap refuse more). */
inline constexpr int kMaxBitmapSide = 32768;
} // namespace wq::mfc

// ---- objects ----------------------------------------------------------------------------------
WQ_MFC_API HFONT CreateFontIndirectW(const LOGFONTW* lf);
WQ_MFC_API HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
    DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
    DWORD quality, DWORD pitchAndFamily, const WCHAR* faceName);
WQ_MFC_API HPEN CreatePen(int style, int width, COLORREF colour);
WQ_MFC_API HBRUSH CreateSolidBrush(COLORREF colour);
WQ_MFC_API HBRUSH CreatePatternBrush(HBITMAP bitmap);
/** A 32-bit bitmap, zero-filled (black, transparent); null for a side above kMaxBitmapSide. */
WQ_MFC_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
/** A bitmap from 32-bit BGRA pixel rows, top row first. */
WQ_MFC_API HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
/** Copies a bitmap's 32-bit BGRA pixel rows (top row first, the layout CreateBitmap takes) into
 *  `bits`; returns the bytes copied, 0 for an unknown handle or a buffer too small for one row. */
WQ_MFC_API LONG GetBitmapBits(HBITMAP bitmap, LONG bytes, void* bits);
WQ_MFC_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
WQ_MFC_API HRGN CreateRectRgnIndirect(const RECT* rect);
WQ_MFC_API HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
WQ_MFC_API HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
/** Deletes an object; FALSE for an unknown handle, a stock object or one selected into a DC. */
WQ_MFC_API BOOL DeleteObject(HGDIOBJ object);
/** Fills a LOGFONTW (fonts), BITMAP (bitmaps) or LOGPEN-less size query; returns bytes written. */
WQ_MFC_API int GetObjectW(HGDIOBJ object, int size, void* out);
WQ_MFC_API HGDIOBJ GetStockObject(int which);
WQ_MFC_API COLORREF GetSysColor(int index);
WQ_MFC_API HBRUSH GetSysColorBrush(int index);
WQ_MFC_API int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
WQ_MFC_API int OffsetRgn(HRGN region, int dx, int dy);
WQ_MFC_API BOOL PtInRegion(HRGN region, int x, int y);
WQ_MFC_API int GetRgnBox(HRGN region, RECT* box);
WQ_MFC_API BOOL EqualRgn(HRGN a, HRGN b);

WQ_MFC_API HICON CopyIcon(HICON icon);
WQ_MFC_API BOOL DestroyIcon(HICON icon);
WQ_MFC_API BOOL GetIconInfo(HICON icon, ICONINFO* info);
/** An icon from a 32-bit bitmap with alpha (the mask is derived from the alpha). */
WQ_MFC_API HICON CreateIconFromBitmap(HBITMAP colour);
WQ_MFC_API BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flicker, UINT flags);
WQ_MFC_API BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

// ---- device contexts ----------------------------------------------------------------------------
WQ_MFC_API HDC CreateCompatibleDC(HDC dc);
/** A DC of the display (`driver` "DISPLAY"): a memory DC over a picture of the screen named
 *  `device` (the whole desktop when null) as it is shown now, with the viewport origin at minus
 *  the area's top-left corner, so that desktop coordinates land on the screen. The DC owns the
 *  picture; DeleteDC frees both. Null for another driver or an unknown screen. */
WQ_MFC_API HDC CreateDCW(const WCHAR* driver, const WCHAR* device, const WCHAR* output, const void* initData);
WQ_MFC_API BOOL DeleteDC(HDC dc);
/** A device context on the window's client area (GetDC) or whole window (GetWindowDC). Outside a
 *  paint the drawing goes to an off-screen copy and the window is repainted. */
WQ_MFC_API HDC GetDC(HWND hwnd);
WQ_MFC_API HDC GetWindowDC(HWND hwnd);
WQ_MFC_API int ReleaseDC(HWND hwnd, HDC dc);

WQ_MFC_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
/** Returns the previous setting, or CLR_INVALID / 0 for an unknown DC. */
WQ_MFC_API COLORREF SetTextColor(HDC dc, COLORREF colour);
WQ_MFC_API COLORREF GetTextColor(HDC dc);
WQ_MFC_API COLORREF SetBkColor(HDC dc, COLORREF colour);
WQ_MFC_API COLORREF GetBkColor(HDC dc);
WQ_MFC_API int SetBkMode(HDC dc, int mode);
WQ_MFC_API int GetBkMode(HDC dc);
WQ_MFC_API int GetDeviceCaps(HDC dc, int index);
WQ_MFC_API BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
WQ_MFC_API BOOL GetViewportOrgEx(HDC dc, POINT* origin);
WQ_MFC_API int SaveDC(HDC dc);
WQ_MFC_API BOOL RestoreDC(HDC dc, int saved);

WQ_MFC_API int SelectClipRgn(HDC dc, HRGN region);
WQ_MFC_API int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
WQ_MFC_API int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
WQ_MFC_API int GetClipBox(HDC dc, RECT* box);

WQ_MFC_API BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
WQ_MFC_API BOOL LineTo(HDC dc, int x, int y);
WQ_MFC_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
WQ_MFC_API BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
WQ_MFC_API BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
WQ_MFC_API BOOL Polygon(HDC dc, const POINT* points, int count);
WQ_MFC_API BOOL Polyline(HDC dc, const POINT* points, int count);
WQ_MFC_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
WQ_MFC_API int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
WQ_MFC_API BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
WQ_MFC_API BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
WQ_MFC_API BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);
WQ_MFC_API BOOL DrawFocusRect(HDC dc, const RECT* rect);
WQ_MFC_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
/** CLR_INVALID outside the surface or for a window DC outside a paint. */
WQ_MFC_API COLORREF GetPixel(HDC dc, int x, int y);

WQ_MFC_API BOOL TextOutW(HDC dc, int x, int y, const WCHAR* text, int length);
/** Returns the height of the text drawn; with DT_CALCRECT only measures into `rect`. The '&'
 *  prefix marks are removed unless DT_NOPREFIX is given. */
WQ_MFC_API int DrawTextW(HDC dc, const WCHAR* text, int length, RECT* rect, UINT format);
WQ_MFC_API BOOL GetTextExtentPoint32W(HDC dc, const WCHAR* text, int length, SIZE* size);
WQ_MFC_API BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);

WQ_MFC_API BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
WQ_MFC_API BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw,
    int sh, DWORD rop);
/** Copies with one colour of the source left out. */
WQ_MFC_API BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
    int sw, int sh, UINT transparentColour);
/** Per-pixel and constant alpha blending of a 32-bit source (AC_SRC_OVER). */
struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};
constexpr BYTE AC_SRC_OVER = 0;
constexpr BYTE AC_SRC_ALPHA = 1;
WQ_MFC_API BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw,
    int sh, BLENDFUNCTION blend);

constexpr UINT DI_NORMAL = 3;

// ---- classes ----------------------------------------------------------------------------------

class WQ_MFC_API CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; } // NOLINT
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    /** Deletes the held object; FALSE when there is none. */
    BOOL DeleteObject();
    int GetObject(int size, void* out) const { return ::GetObjectW(m_hObject, size, out); }
    BOOL CreateStockObject(int which);
};

class WQ_MFC_API CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    BOOL CreatePen(int style, int width, COLORREF colour) { return Attach(::CreatePen(style, width, colour)); }
};

class WQ_MFC_API CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    BOOL CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
    BOOL CreatePatternBrush(class CBitmap* bitmap);
    BOOL CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(::GetSysColor(index))); }
    static CBrush* FromHandle(HBRUSH brush);
};

class WQ_MFC_API CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTW* lf) { return Attach(::CreateFontIndirectW(lf)); }
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
        BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
        BYTE quality, BYTE pitchAndFamily, const WCHAR* faceName)
    {
        return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut,
            charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
    }
    /** Height in tenths of a point at the display's 96 pixels per inch. */
    BOOL CreatePointFont(int pointSizeTenths, const WCHAR* faceName, class CDC* dc = nullptr);
    int GetLogFont(LOGFONTW* lf) const { return GetObject(sizeof(LOGFONTW), lf); }
    operator HFONT() const { return m_hObject; } // NOLINT
    static CFont* FromHandle(HFONT font);
};

class WQ_MFC_API CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    int GetBitmap(BITMAP* bm) const { return GetObject(sizeof(BITMAP), bm); }
    CSize GetBitmapDimension() const;
    operator HBITMAP() const { return m_hObject; } // NOLINT
    static CBitmap* FromHandle(HBITMAP bitmap);
};

class WQ_MFC_API CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(const RECT* rect) { return Attach(::CreateRectRgnIndirect(rect)); }
    BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) { return Attach(::CreateRoundRectRgn(l, t, r, b, w, h)); }
    BOOL CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
    int CombineRgn(const CRgn* a, const CRgn* b, int mode) { return ::CombineRgn(m_hObject, a ? a->m_hObject : nullptr, b ? b->m_hObject : nullptr, mode); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(m_hObject, x, y); }
    BOOL PtInRegion(POINT p) const { return ::PtInRegion(m_hObject, p.x, p.y); }
    int GetRgnBox(RECT* box) const { return ::GetRgnBox(m_hObject, box); }
    int OffsetRgn(int dx, int dy) { return ::OffsetRgn(m_hObject, dx, dy); }
    operator HRGN() const { return m_hObject; } // NOLINT
};

class CWnd;

/** A device context. Made by the paint, client and window classes below, by CreateCompatibleDC
 *  (memory), or wrapped around an HDC with Attach/FromHandle. */
class WQ_MFC_API CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; } // NOLINT
    BOOL Attach(HDC dc);
    HDC Detach();
    /** A CDC for a handle, kept by the handle's context until it is deleted. */
    static CDC* FromHandle(HDC dc);

    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    CGdiObject* SelectObject(CGdiObject* object);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    CGdiObject* SelectStockObject(int which);
    int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? region->m_hObject : nullptr); }
    int IntersectClipRect(const RECT* r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(const RECT* r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int GetClipBox(RECT* box) const { return ::GetClipBox(m_hDC, box); }
    CFont* GetCurrentFont() const;
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CBitmap* GetCurrentBitmap() const;

    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    CPoint SetViewportOrg(int x, int y) { POINT p{}; ::SetViewportOrgEx(m_hDC, x, y, &p); return p; }
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const { POINT p{}; ::GetViewportOrgEx(m_hDC, &p); return p; }
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }

    CPoint MoveTo(int x, int y) { POINT p{}; ::MoveToEx(m_hDC, x, y, &p); return p; }
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(const RECT* r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    BOOL RoundRect(const RECT* r, POINT corner) { return RoundRect(r->left, r->top, r->right, r->bottom, corner.x, corner.y); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(const RECT* r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    BOOL Polygon(const POINT* pts, int n) { return ::Polygon(m_hDC, pts, n); }
    BOOL Polyline(const POINT* pts, int n) { return ::Polyline(m_hDC, pts, n); }
    void FillRect(const RECT* r, CBrush* brush) { ::FillRect(m_hDC, r, brush ? brush->m_hObject : nullptr); }
    void FrameRect(const RECT* r, CBrush* brush) { ::FrameRect(m_hDC, r, brush ? brush->m_hObject : nullptr); }
    BOOL FillRgn(CRgn* rgn, CBrush* brush) { return ::FillRgn(m_hDC, rgn ? rgn->m_hObject : nullptr, brush ? brush->m_hObject : nullptr); }
    BOOL FrameRgn(CRgn* rgn, CBrush* brush, int w, int h) { return ::FrameRgn(m_hDC, rgn ? rgn->m_hObject : nullptr, brush ? brush->m_hObject : nullptr, w, h); }
    void FillSolidRect(const RECT* r, COLORREF colour);
    void FillSolidRect(int x, int y, int w, int h, COLORREF colour);
    void Draw3dRect(const RECT* r, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int w, int h, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawEdge(RECT* r, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, r, edge, flags); }
    void DrawFocusRect(const RECT* r) { ::DrawFocusRect(m_hDC, r); }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

    BOOL TextOut(int x, int y, const CString& text) { return ::TextOutW(m_hDC, x, y, text, text.GetLength()); }
    BOOL TextOut(int x, int y, const WCHAR* text, int length) { return ::TextOutW(m_hDC, x, y, text, length); }
    int DrawText(const CString& text, RECT* r, UINT format) { return ::DrawTextW(m_hDC, text, text.GetLength(), r, format); }
    int DrawText(const WCHAR* text, int length, RECT* r, UINT format) { return ::DrawTextW(m_hDC, text, length, r, format); }
    CSize GetTextExtent(const CString& text) const;
    CSize GetTextExtent(const WCHAR* text, int length) const;
    BOOL GetTextMetrics(TEXTMETRICW* tm) const { return ::GetTextMetricsW(m_hDC, tm); }

    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
    }
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, rop);
    }
    BOOL TransparentBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, UINT colour)
    {
        return ::TransparentBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, colour);
    }
    BOOL AlphaBlend(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, BLENDFUNCTION blend)
    {
        return ::AlphaBlend(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, blend);
    }

protected:
    bool m_owned = false; //< DeleteDC on destruction
};

/** The device context of a WM_PAINT handler (BeginPaint / EndPaint). */
class WQ_MFC_API CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    struct PAINTSTRUCT {
        HDC hdc;
        BOOL fErase;
        RECT rcPaint;
    } m_ps{};

protected:
    HWND m_hWnd = nullptr;
};

class WQ_MFC_API CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};

class WQ_MFC_API CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};

namespace wq::mfc {
/** The installed face that stands in for a face name of the original platform ("Tahoma",
 *  "Arial Unicode MS", "MS Shell Dlg"...): one table for the whole layer. */
WQ_MFC_API CString MapFontFace(const WCHAR* faceName);
} // namespace wq::mfc
