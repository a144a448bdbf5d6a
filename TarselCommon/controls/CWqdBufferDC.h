#pragma once

// A double buffer for flicker-free painting: drawing goes to a memory bitmap that spans from the
// target's origin to the area's lower-right corner, so it happens in the target's own
// coordinates; the area is copied to the target when the buffer goes out of scope.

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/mfc/Gdi.h"

class TARSELCOMMONGUI_API CWqdBufferDC : public CDC {
public:
    CWqdBufferDC(HDC target, const CRect& area);
    /** Over the paint's invalid rectangle, clipped to it. */
    explicit CWqdBufferDC(CPaintDC& paint);
    ~CWqdBufferDC() override;

private:
    void Make(HDC target, const CRect& area, bool clip);

    HDC m_target = nullptr;
    CRect m_area;
    CBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
};
