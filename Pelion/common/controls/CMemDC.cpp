/*
 * Begin prepares the bitmap and the destructor copies it to the target. If preparation fails the
 * context handle stays null, which the second constructor and the destructor test before touching
 * any pixels.
 */
#include "Pelion/common/controls/CMemDC.h"

namespace {

CRect ClipBoxOf(CDC* target)
{
    CRect box;
    if (target != nullptr)
        target->GetClipBox(&box);
    return box;
}

} // namespace

CMemDC::CMemDC(CDC* target) { Begin(target, ClipBoxOf(target)); }

CMemDC::CMemDC(CDC* target, const CRect* rect, BOOL copyBackground)
{
    Begin(target, rect != nullptr ? *rect : ClipBoxOf(target));
    if (GetSafeHdc() == nullptr)
        return;
    if (copyBackground)
        BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_target, m_rect.left, m_rect.top, SRCCOPY);
    else
        FillSolidRect(&m_rect, m_target->GetBkColor());
}

void CMemDC::Begin(CDC* target, const CRect& rect)
{
    m_target = target;
    m_rect = rect;
    if (target == nullptr || rect.IsRectEmpty() || !CreateCompatibleDC(target))
        return;
    if (!m_bitmap.CreateCompatibleBitmap(target, rect.Width(), rect.Height())) {
        DeleteDC();
        return;
    }
    m_oldBitmap = SelectObject(&m_bitmap);
    // Callers draw in the target's coordinates: the rectangle's corner is the bitmap's origin.
    SetViewportOrg(-rect.left, -rect.top);
}

CMemDC::~CMemDC()
{
    if (GetSafeHdc() == nullptr)
        return;
    // The source corner below is given as (0, 0), so the shift made by Begin must go first: with a
    // left edge of 40, drawing at x 40 had landed in bitmap column 0.
    SetViewportOrg(0, 0);
    m_target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, 0, 0, SRCCOPY);
    SelectObject(m_oldBitmap);
    DeleteDC();
}
