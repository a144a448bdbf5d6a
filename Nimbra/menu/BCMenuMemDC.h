#pragma once

// An off-screen device context over one rectangle of a target context: drawing uses the
// target's coordinates, and the rectangle is copied to the target in one piece when the object
// goes away, so a disabled menu item never flickers while it is painted.

#include "Nimbra/NimbraApi.h"
#include "platform/mfc/Gdi.h"

class NIMBRA_API BCMenuMemDC : public CDC {
public:
    BCMenuMemDC(CDC* target, const CRect& rect);
    ~BCMenuMemDC() override;
    BCMenuMemDC(const BCMenuMemDC&) = delete;
    BCMenuMemDC& operator=(const BCMenuMemDC&) = delete;

    bool IsOffScreen() const { return m_bMemDC; }

private:
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CDC* m_pDC = nullptr;
    CRect m_rect;
    bool m_bMemDC = false;
};
