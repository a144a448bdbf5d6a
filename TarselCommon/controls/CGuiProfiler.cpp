/*
 * Holds one shared set of interface settings and turns it into fonts and a default layout name.
 * init fetches rows through the handlers of ConfigManager and hands them to applyVmsProfile and
 * applyProductProfile, which store them in members; until then the class defaults hold. The font
 * and layout methods read those members when called, so a window that already has a font keeps it
 * until applyFont runs for it again.
 */
#include "TarselCommon/controls/CGuiProfiler.h"

#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/ProductProfileHandler.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/config/tables/ProfileTables.h"
#include "platform/win/WinMessages.h"

#include <algorithm>

namespace wq {

CGuiProfiler* CGuiProfiler::GetInstance()
{
    static CGuiProfiler profile;
    return &profile;
}

void CGuiProfiler::applyVmsProfile(const CMsgVmsVmsProfile& row)
{
    // Only the exact text "Y" turns a switch on; a lower-case "y" turns it off.
    setSupportAlphaBlending(row.show_translucent_window == "Y");
    setSupportTooltip(row.show_tooltip == "Y");
    // the column is 8-bit text in the system's code page, UTF-8 here
    const std::u16string face = afx::FromUtf8(row.font);
    setFontName(face.c_str());
}

void CGuiProfiler::applyProductProfile(const CMsgProductProfile& limits)
{
    setAlarmModeViewerNumber(static_cast<unsigned int>(limits.alarm_mode_max_viewer_number));
    setDisplayModeViewerNumber(static_cast<unsigned int>(limits.display_mode_max_viewer_number));
    setLumoViewViewerNumber(static_cast<unsigned int>(limits.lumo_view_max_viewer_number));
}

bool CGuiProfiler::init()
{
    ConfigManager* store = ConfigManager::instance();
    std::shared_ptr<VmsConfigHandler> vms = store->getVmsConfigHandler();
    CMsgVmsVmsProfile row;
    // This row is optional: without a handler or a row the current values stay and loading goes
    // on, while the product steps below end with false.
    if (vms && vms->queryVmsProfile(row) > 0)
        applyVmsProfile(row);

    std::shared_ptr<ProductProfileHandler> product = store->getProductProfileHandler();
    CMsgProductEdition edition;
    if (!product || product->queryProductEdition(edition) <= 0)
        return false;
    CMsgProductProfile limits;
    // The limits are looked up by the edition just read, so this query has to come second.
    if (product->queryProductProfile(limits, edition.edition) <= 0)
        return false;
    applyProductProfile(limits);
    return true;
}

void CGuiProfiler::GetLogFont(LOGFONTW& lf)
{
    lf = LOGFONTW{};
    lf.lfHeight = -12;
    const int n = std::min(m_fontName.GetLength(), LF_FACESIZE - 1);
    std::copy_n(m_fontName.GetString(), n, lf.lfFaceName);
    lf.lfFaceName[n] = 0;
}

namespace {
void SetFontOnDescendants(HWND parent, HFONT font)
{
    // GetWindow walks direct children only; the recursive call reaches the nested ones.
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SetFontOnDescendants(child, font);
    }
}
} // namespace

bool CGuiProfiler::applyFont(CWnd* const wnd, CFont& font)
{
    if (!wnd || !IsWindow(wnd->GetSafeHwnd()))
        return false;
    LOGFONTW lf;
    GetLogFont(lf);
    font.DeleteObject();
    if (!font.CreateFontIndirect(&lf))
        return false;
    // The windows get only the font's handle and do not own it, so the caller has to keep `font`
    // alive while they use it.
    wnd->SetFont(&font, TRUE);
    SetFontOnDescendants(wnd->GetSafeHwnd(), static_cast<HFONT>(font.GetSafeHandle()));
    return true;
}

unsigned int CGuiProfiler::getMinimumViewerNumber() const
{
    return std::min({m_alarmModeViewerNumber, m_displayModeViewerNumber, m_lumoViewViewerNumber});
}

CString CGuiProfiler::getDefaultPatternLayout() const
{
    // Limits of 16, 64 and 5 give 5 and so "STANDARD-2"; the class defaults 16, 64 and 16 give
    // "MEGAPIXEL-2".
    const unsigned int n = getMinimumViewerNumber();
    if (n < 4)
        return CString(u"STANDARD-1");
    if (n < 6)
        return CString(u"STANDARD-2");
    return CString(u"MEGAPIXEL-2");
}

} // namespace wq
