/*
 * Adds arithmetic, comparison and edge handling to the plain POINT, SIZE and RECT records. Each
 * class derives from its record and adds no data, so values pass between the class and the record
 * by simple copying. Points and sizes combine into new points, and a rectangle moves by either.
 * Rectangle methods change the edges in place, while its +, -, & and | operators work on a copy or
 * a fresh result. Nothing reorders crossed edges unless NormalizeRect is called.
 */
#pragma once

// CPoint, CSize and CRect: the small geometry values of the GUI code, over POINT, SIZE and RECT.
// A rectangle's right and bottom edges are exclusive.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

#include <algorithm>

class WQ_MFC_API CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int x, int y) : SIZE{x, y} {}
    CSize(SIZE s) : SIZE(s) {} // NOLINT
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const CSize& o) const { return !(*this == o); }
    CSize operator+(const CSize& o) const { return {cx + o.cx, cy + o.cy}; }
    CSize operator-(const CSize& o) const { return {cx - o.cx, cy - o.cy}; }
};

class WQ_MFC_API CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int px, int py) : POINT{px, py} {}
    CPoint(POINT p) : POINT(p) {} // NOLINT
    /** From the lParam of a mouse message: x in the low, y in the high signed word. */
    explicit CPoint(LPARAM l) : POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)} {}
    void Offset(int dx, int dy) { x += dx; y += dy; }
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
    CPoint operator+(const CSize& s) const { return {x + s.cx, y + s.cy}; }
    CPoint operator-(const CSize& s) const { return {x - s.cx, y - s.cy}; }
    CPoint operator+(const CPoint& p) const { return {x + p.x, y + p.y}; }
    // The difference of two points is a size, so p + (q - p) gives q again.
    CSize operator-(const CPoint& p) const { return {x - p.x, y - p.y}; }
    CPoint& operator+=(const CSize& s) { x += s.cx; y += s.cy; return *this; }
    CPoint& operator-=(const CSize& s) { x -= s.cx; y -= s.cy; return *this; }
};

class WQ_MFC_API CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {} // NOLINT
    // A null pointer gives the all-zero rectangle; CopyRect instead leaves the rectangle unchanged
    // on null.
    CRect(const RECT* r) : RECT(r ? *r : RECT{0, 0, 0, 0}) {} // NOLINT
    // The second argument is an extent here but a corner in the next constructor: from (10, 20), a
    // SIZE of 30 by 40 gives right 40 and bottom 60, a POINT (30, 40) gives right 30 and bottom
    // 40.
    CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    // Integer division drops the half towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    /** Empty: no area (width or height zero or negative). */
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than IsRectEmpty: {5, 5, 5, 9} has no area but is not null.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // With crossed edges no point passes this test, so a rectangle dragged out backwards needs
    // NormalizeRect first.
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(const RECT* r) { if (r) *static_cast<RECT*>(this) = *r; }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // Both sides move, so the width grows by twice dx: {10, 10, 20, 20} with (2, 3) becomes {8, 7,
    // 22, 23}.
    void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // Deflating by more than half a side crosses the edges: {0, 0, 4, 4} by 3 becomes {3, 3, 1,
    // 1}, which counts as empty, but NormalizeRect would turn it into a 2 by 2 area.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    // The right edge is set first because Width() still needs the old left; edges 10 and 30 moved
    // to 100 become 100 and 120.
    void MoveToX(int x) { right = x + Width(); left = x; }
    void MoveToY(int y) { bottom = y + Height(); top = y; }
    void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
    /** The overlap of the two; empty (all zero) when they do not overlap. */
    bool IntersectRect(const RECT& a, const RECT& b)
    {
        // The four edges are computed before SetRect stores them, so a or b may be this rectangle.
        // Rectangles that merely touch, such as 0 to 10 and 10 to 20, give left 10 and right 10,
        // hence empty.
        SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
        if (IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        return true;
    }
    bool UnionRect(const RECT& a, const RECT& b)
    {
        const CRect ra(a), rb(b);
        // An empty rectangle adds nothing, wherever it lies. If both are empty the result keeps
        // b's coordinates, not zeros, and the return is false.
        if (ra.IsRectEmpty()) { *this = rb; return !IsRectEmpty(); }
        if (rb.IsRectEmpty()) { *this = ra; return true; }
        SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
        return true;
    }

    // Lets a CRect go straight to calls that fill or read a RECT; the pointer refers to this
    // object, so writes through it change the rectangle.
    operator RECT*() { return this; } // NOLINT
    operator const RECT*() const { return this; } // NOLINT
    // Compares edges, not areas: two empty rectangles at different places are unequal.
    bool operator==(const RECT& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
    bool operator!=(const RECT& o) const { return !(*this == o); }
    CRect& operator=(const RECT& r) { *static_cast<RECT*>(this) = r; return *this; }
    CRect& operator+=(POINT p) { OffsetRect(p); return *this; }
    CRect& operator-=(POINT p) { OffsetRect(-p.x, -p.y); return *this; }
    CRect operator+(POINT p) const { CRect r(*this); r.OffsetRect(p); return r; }
    CRect operator-(POINT p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
    CRect operator&(const RECT& o) const { CRect r; r.IntersectRect(*this, o); return r; }
    CRect operator|(const RECT& o) const { CRect r; r.UnionRect(*this, o); return r; }
};
