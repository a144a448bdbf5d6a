#pragma once

// An off-screen device context for one paint: drawing goes into a bitmap of the rectangle's size,
// in the target's coordinates, and the bitmap is copied to the target in one step when the object
// goes, so that a control paints without flicker.

#include "platform/mfc/Gdi.h"

class CMemDC : public CDC {
public:
    /** Over the target's clip box, starting from whatever the bitmap holds (the header's form). */
    explicit CMemDC(CDC* target);
    /** Over `rect` (the clip box when null), starting from a copy of the target's pixels when
     *  `copyBackground`, else from the target's background colour (the slider's form). */
    CMemDC(CDC* target, const CRect* rect, BOOL copyBackground);
    ~CMemDC() override;
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    const CRect& Rect() const { return m_rect; }

private:
    void Begin(CDC* target, const CRect& rect);

    CDC* m_target = nullptr;
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    CRect m_rect;
};
