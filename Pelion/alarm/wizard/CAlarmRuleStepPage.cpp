/*
 * Paints the banner of a wizard step by hand, over the area of a placeholder control in the dialog
 * template. OnPaint splits that area into four equal rows and draws one caption of kSteps in each,
 * picking font and colour by comparing the row with m_step.
 */
#include "Pelion/alarm/wizard/CAlarmRuleStepPage.h"

#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "platform/mfc/Gdi.h"

namespace {

constexpr COLORREF kBannerColour = 0x00F5EEE0; //< RGB(224, 238, 245)
constexpr COLORREF kCurrentStep = 0x000000FF;  //< RGB(255, 0, 0)
constexpr COLORREF kOtherStep = 0x00000000;

constexpr const WCHAR* kSteps[] = {
    u"@#1. To create alarm rule: Text the name of this alarm rule.@@1-5-090219",
    u"@#2. To select condition: Select the conditions which will trigger this alarm rule@@1-5-090219",
    u"@#3. To select action: You can define actions that will start when condition is tirggered.@@1-5-090219",
    u"@#4. To complete alarm rule: Press OK or go back to modify the alarm rule.@@1-5-090219",
};

} // namespace

BEGIN_MESSAGE_MAP(CAlarmRuleStepPage, CWizBasePage)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CAlarmRuleStepPage::CAlarmRuleStepPage(UINT templateId, int step, CWnd* parent)
    : CWizBasePage(templateId, parent), m_step(step)
{
}

void CAlarmRuleStepPage::OnPaint()
{
    // Constructed before the banner check, because CPaintDC validates the update region; returning
    // without it would bring WM_PAINT back again and again.
    CPaintDC dc(this);
    CWnd* banner = GetDlgItem(pelion::alarm::wizard::res::IDC_STEP_BANNER);
    if (banner == nullptr)
        return;
    CRect area;
    banner->GetWindowRect(&area);
    ScreenToClient(&area);
    area.DeflateRect(1, 1);
    dc.FillSolidRect(&area, kBannerColour);
    CRect text = area;
    text.DeflateRect(5, 5);
    // A banner 212 pixels high leaves 210 after the first deflation and 200 after the second, so a
    // row gets 50 and step 2 covers 100 to 150 below the top.
    const int rowHeight = text.Height() / 4;
    const CString face = wq::CGuiProfiler::GetInstance()->GetFontName();
    CFont normal;
    normal.CreatePointFont(100, face);
    CFont bold;
    bold.CreateFont(18, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_ROMAN, face);
    dc.SetBkMode(TRANSPARENT);
    CFont* previous = dc.SelectObject(&normal);
    for (int step = 0; step < 4; ++step) {
        CRect row(text.left, text.top + step * rowHeight, text.right, text.top + (step + 1) * rowHeight);
        dc.SelectObject(step == m_step ? &bold : &normal);
        dc.SetTextColor(step == m_step ? kCurrentStep : kOtherStep);
        dc.DrawText(pelion::alarm::wizard::Trans(kSteps[step]), &row, DT_WORDBREAK);
    }
    // Both fonts are destroyed before dc, and a font must not be deleted while it is selected.
    dc.SelectObject(previous);
}
