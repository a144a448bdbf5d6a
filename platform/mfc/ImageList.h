#pragma once

// Image lists: equal-sized images kept as icons, added from icons or from bitmap strips with a
// mask colour, drawn and taken out as icons.

#include "platform/mfc/Gdi.h"
#include "platform/mfc/MfcApi.h"

#include <memory>

struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILC_COLOR4 = 0x0004;

WQ_MFC_API int ImageList_GetImageCount(HIMAGELIST list);
/** A new icon (the caller destroys it); null for an index outside the list. */
WQ_MFC_API HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
WQ_MFC_API BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
WQ_MFC_API BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);

// Dragging an image: the picture follows the pointer over every window, until the drag ends.
// Points are relative to the top left of the window given to DragEnter (the screen for null or
// the desktop window). One drag at a time.
/** Starts a drag of the list's image with its hot spot (the point of it under the pointer). */
WQ_MFC_API BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int hotX, int hotY);
/** Shows the image at the point; the window is kept for the moves. */
WQ_MFC_API BOOL ImageList_DragEnter(HWND lock, int x, int y);
WQ_MFC_API BOOL ImageList_DragMove(int x, int y);
WQ_MFC_API BOOL ImageList_DragShowNolock(BOOL show);
WQ_MFC_API BOOL ImageList_DragLeave(HWND lock);
WQ_MFC_API void ImageList_EndDrag();

class WQ_MFC_API CImageList {
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; } // NOLINT

    /** FALSE for sizes outside 1..1024 or when a list exists already. */
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    /** Index of the new image, -1 when it cannot be added. Icons are copied. */
    int Add(HICON icon);
    /** Cuts the bitmap into images of the list's width; pixels of `mask` become transparent.
     *  Index of the first image added, -1 when none. */
    int Add(CBitmap* bitmap, COLORREF mask);
    BOOL Replace(int index, HICON icon);
    BOOL Remove(int index);
    int GetImageCount() const;
    HICON ExtractIcon(int index) const;
    BOOL Draw(CDC* dc, int index, POINT at, UINT style) const;
    CSize GetIconSize() const;

    BOOL BeginDrag(int index, CPoint hotSpot) { return ImageList_BeginDrag(m_hImageList, index, hotSpot.x, hotSpot.y); }
    static BOOL DragEnter(CWnd* lock, CPoint point);
    static BOOL DragMove(CPoint point) { return ImageList_DragMove(point.x, point.y); }
    static BOOL DragShowNolock(BOOL show) { return ImageList_DragShowNolock(show); }
    static BOOL DragLeave(CWnd* lock);
    static void EndDrag() { ImageList_EndDrag(); }
};

namespace wq::mfc {
/** A new image list holding the picture as its one image (the caller deletes it); for the
 *  controls' drag images. */
WQ_MFC_API HIMAGELIST ImageListOfPicture(HICON picture);
} // namespace wq::mfc
