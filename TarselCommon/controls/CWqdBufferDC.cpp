/*
 * Collects drawing in a memory bitmap and copies the area to the target on destruction, so the
 * target DC must outlive the buffer.
 */
#include "TarselCommon/controls/CWqdBufferDC.h"

#include <algorithm>

CWqdBufferDC::CWqdBufferDC(HDC target, const CRect& area) { Make(target, area, false); }

CWqdBufferDC::CWqdBufferDC(CPaintDC& paint) { Make(paint.m_hDC, CRect(paint.m_ps.rcPaint), true); }

void CWqdBufferDC::Make(HDC target, const CRect& area, bool clip)
{
    m_target = target;
    m_area = area;
    HDC memory = ::CreateCompatibleDC(target);
    // The object then stays without a DC: callers can test GetSafeHdc, and the destructor copies
    // nothing.
    if (!memory)
        return;
    Attach(memory);
    // Measured from the origin, not by the area's width: an area from 100 to 300 gets 300 columns,
    // so target coordinates need no shift.
    const int width = clip ? std::max<int>(1, area.right) : area.right;
    const int height = clip ? std::max<int>(1, area.bottom) : area.bottom;
    m_bitmap.Attach(::CreateCompatibleBitmap(target, std::max(1, width), std::max(1, height)));
    m_oldBitmap = ::SelectObject(memory, m_bitmap.GetSafeHandle());
    if (clip) {
        CRgn region;
        region.CreateRectRgnIndirect(&area);
        SelectClipRgn(&region);
    }
}

CWqdBufferDC::~CWqdBufferDC()
{
    if (!m_hDC)
        return;
    if (m_target)
        ::BitBlt(m_target, m_area.left, m_area.top, m_area.Width(), m_area.Height(), m_hDC, m_area.left, m_area.top, SRCCOPY);
    ::SelectObject(m_hDC, m_oldBitmap);
    m_bitmap.DeleteObject();
    DeleteDC();
}
