#include "Pelion/settings/kit/CScrollFrom.h"

#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/kit/SettingsResources.h"

namespace {
constexpr UINT kMouseActivate = 0x0021; // WM_MOUSEACTIVATE
} // namespace

BEGIN_MESSAGE_MAP(CScrollFrom, CFormView)
    ON_MESSAGE(kMouseActivate, &CScrollFrom::OnMouseActivate)
END_MESSAGE_MAP()

CScrollFrom::CScrollFrom() : CFormView(pelion::settings::res::IDD_SCROLL_FORM) {}

BOOL CScrollFrom::CreateInParent(RECT* rect, CWnd* parent)
{
    wq::mfc::ResourceScope scope(pelion::settings::SettingsModule());
    return Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, *rect, parent, pelion::settings::res::IDC_SCROLL_FORM);
}

BOOL CScrollFrom::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (CFormView::OnNotify(wParam, lParam, result))
        return TRUE;
    CWnd* dialog = GetParent();
    if (dialog == nullptr || lParam == 0)
        return FALSE;
    const LRESULT answer = dialog->SendMessage(WM_NOTIFY, wParam, lParam);
    if (result != nullptr)
        *result = answer;
    return TRUE;
}

BOOL CScrollFrom::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CScrollFrom::OnMouseActivate(WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(kMouseActivate, wParam, lParam);
}
