/*
 * Puts the skin on a check box when its window is created, takes it off when the window is
 * destroyed, and answers colour queries with one solid brush that lives as long as the object.
 */
#include "Pelion/spooler/window/CSpoolerCheckBox.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"

#include "platform/mfc/Gdi.h"

namespace wq {

BEGIN_MESSAGE_MAP(CSpoolerCheckBox, CButton)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSpoolerCheckBox::CSpoolerCheckBox(COLORREF background, bool transparent)
    : m_background(background), m_transparent(transparent), m_brush(::CreateSolidBrush(background))
{
}

CSpoolerCheckBox::~CSpoolerCheckBox()
{
    // Destroyed here, while the object is still whole, so that OnDestroy runs and removes the
    // skin.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    if (m_brush != nullptr)
        ::DeleteObject(m_brush);
}

int CSpoolerCheckBox::OnCreate(LPCREATESTRUCT cs)
{
    if (CButton::OnCreate(cs) == -1)
        return -1;
    pelion::ApplySkinToWindow(this);
    return 0;
}

void CSpoolerCheckBox::OnDestroy()
{
    CButton::OnDestroy();
    pelion::RemoveSkinFromWindow(this);
}

HBRUSH CSpoolerCheckBox::CtlColor(CDC* dc) const
{
    if (dc != nullptr) {
        dc->SetBkMode(m_transparent ? TRANSPARENT : OPAQUE);
        dc->SetBkColor(m_background);
    }
    // The brush stays the box's own; a caller must not delete it.
    return m_brush;
}

} // namespace wq
