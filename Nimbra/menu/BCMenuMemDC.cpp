#include "Nimbra/menu/BCMenuMemDC.h"

BCMenuMemDC::BCMenuMemDC(CDC* target, const CRect& rect) : m_pDC(target), m_rect(rect)
{
    if (target && CreateCompatibleDC(target) && m_bitmap.CreateCompatibleBitmap(target, rect.Width(), rect.Height())) {
        m_bMemDC = true;
        m_pOldBitmap = SelectObject(&m_bitmap);
        // The target's coordinates address the bitmap: its origin is the rectangle's corner.
        SetViewportOrg(-rect.left, -rect.top);
        return;
    }
    // Without an off-screen surface, drawing goes to the target directly.
    if (GetSafeHdc())
        DeleteDC();
    if (target)
        Attach(target->GetSafeHdc());
}

BCMenuMemDC::~BCMenuMemDC()
{
    if (m_bMemDC) {
        SetViewportOrg(0, 0);
        m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, 0, 0, SRCCOPY);
        SelectObject(m_pOldBitmap);
        DeleteDC();
    } else {
        Detach();
    }
}
