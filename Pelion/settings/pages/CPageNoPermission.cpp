#include "Pelion/settings/pages/CPageNoPermission.h"

#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselCommon/controls/CGuiProfiler.h"

BEGIN_MESSAGE_MAP(CPageNoPermission, CBasicPage)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CPageNoPermission::CPageNoPermission(wq::TarselBackground* controller)
    : CBasicPage(pelion::settings::res::IDD_NO_PERMISSION_PAGE, controller)
{
}

BOOL CPageNoPermission::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(pelion::settings::SettingsModule());
    return CBasicPage::Create(templateId, parent);
}

void CPageNoPermission::OnPaint()
{
    CPaintDC dc(this);
    CFont font;
    font.CreatePointFont(200, wq::CGuiProfiler::GetInstance()->GetFontName());
    CFont* oldFont = dc.SelectObject(&font);
    const COLORREF oldColour = dc.SetTextColor(RGB(255, 0, 0));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    CRect client;
    GetClientRect(&client);
    dc.DrawText(pelion::settings::Trans(u"@#No Permission@@1-2-100210"), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColour);
    dc.SelectObject(oldFont);
}
