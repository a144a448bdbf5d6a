/*
 * Caches a channel name, a time and a play state as strings and paints them over a background
 * strip. Registered messages refresh the strings from the playback source and then invalidate,
 * while Draw reads only the cached values, so new source data shows after the matching handler has
 * run. OnSize swaps the three text boxes between two fixed layouts, and the sync flag picks the
 * background and the colour of the state.
 */
#include "Pelion/viewer/panels/CIndicatorText.h"

#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/panels/PanelRules.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "sdrv/viewer/FormatTimeValue.h"
#include "sdrv/viewer/ViewerDisplayOption.h"

namespace {

// Registered message numbers are handed out at run time, so they sit in variables and need
// ON_REGISTERED_MESSAGE, not ON_MESSAGE with its fixed numbers.
const UINT kIndicatorReset = viewer_msg::Reset();
const UINT kIndicatorUpdateState = viewer_msg::UpdateState();
const UINT kUpdateTimestamp = viewer_msg::UpdateTimestamp();
const UINT kUpdateChannelName = viewer_msg::UpdateChannelName();

constexpr RECT kStacked[3] = {{5, 3, 181, 23}, {5, 31, 181, 50}, {5, 60, 181, 80}};
constexpr RECT kOneRow[3] = {{5, 3, 180, 23}, {180, 3, 400, 23}, {400, 3, 488, 23}};
constexpr COLORREF kLight = RGB(222, 247, 254);

} // namespace

BEGIN_MESSAGE_MAP(CIndicatorText, CBaseCtrlPanel)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(kIndicatorReset, &CIndicatorText::OnReset)
    ON_REGISTERED_MESSAGE(kIndicatorUpdateState, &CIndicatorText::OnUpdateState)
    ON_REGISTERED_MESSAGE(kUpdateTimestamp, &CIndicatorText::OnUpdateTimestamp)
    ON_REGISTERED_MESSAGE(kUpdateChannelName, &CIndicatorText::OnUpdateChannelName)
END_MESSAGE_MAP()

CIndicatorText::CIndicatorText(int)
{
    for (int i = 0; i < 3; ++i)
        m_rects[i] = kStacked[i];
    // No source or window is set yet, so this only empties the texts.
    OnReset(0, 0);
}

CIndicatorText::~CIndicatorText() = default;

int CIndicatorText::OnCreate(LPCREATESTRUCT cs)
{
    if (CBaseCtrlPanel::OnCreate(cs) == -1)
        return -1;
    const CString face = wq::CGuiProfiler::GetInstance()->GetFontName();
    for (CFont* font : {&m_textFont, &m_timeFont})
        font->CreateFont(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    m_background.Load(GetModuleFolder() + u"/indicator/background.bmp");
    m_backgroundSync.Load(GetModuleFolder() + u"/indicator/background_sync.bmp");
    return 0;
}

void CIndicatorText::OnSize(UINT type, int cx, int cy)
{
    CBaseCtrlPanel::OnSize(type, cx, cy);
    // The stacked boxes reach down to y 80, so a client of 80 or less gets the single row, whose
    // boxes end at y 23.
    const RECT* layout = cy <= 80 ? kOneRow : kStacked;
    for (int i = 0; i < 3; ++i)
        m_rects[i] = layout[i];
}

void CIndicatorText::SetPlaybackSource(IPlaybackState* source)
{
    CBaseCtrlPanel::SetPlaybackSource(source);
    if (!GetSafeHwnd())
        return;
    EnableWindow(m_control && m_source);
    // Called directly so the texts match the new source at once; with a null source it returns and
    // leaves them alone.
    OnUpdateState(0, 0);
}

void CIndicatorText::SetSync(bool on)
{
    // Colours change with the next paint, but m_state keeps the text built with the old flag until
    // OnUpdateState runs again.
    m_sync = on;
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

void CIndicatorText::RefreshTime()
{
    // A time of 0 means none, so it shows as empty text instead of a formatted zero.
    const double time = m_source ? m_source->GetCurrentTime() : 0;
    m_time = time == 0 ? CString() : CString(wq::FormatTimeValue(time, wq::ViewerDisplayOption::instance().values().timeFormat).c_str());
}

LRESULT CIndicatorText::OnReset(WPARAM, LPARAM)
{
    m_time.Empty();
    m_name.Empty();
    // The whole value is compared, so 128 together with another flag leaves the state empty.
    m_state = m_source && m_source->GetStateFlags() == 128 ? CString(wq::CMultiLanguage2::Trans(u"@#MAP@@1-206-090219").c_str())
                                                           : CString();
    if (GetSafeHwnd())
        Invalidate(TRUE);
    return 0;
}

LRESULT CIndicatorText::OnUpdateTimestamp(WPARAM, LPARAM)
{
    // The text has whole seconds and pictures come many a second: the same text is not drawn
    // again (with the strip beneath it, which its erase repaints too).
    const CString shown = m_time;
    RefreshTime();
    if (GetSafeHwnd() && m_time != shown)
        InvalidateRect(&m_rects[1], TRUE);
    return 0;
}

LRESULT CIndicatorText::OnUpdateChannelName(WPARAM, LPARAM)
{
    m_name = m_source ? CString(m_source->GetChannelName().c_str()) : CString();
    if (GetSafeHwnd())
        InvalidateRect(&m_rects[0], TRUE);
    return 0;
}

LRESULT CIndicatorText::OnUpdateState(WPARAM, LPARAM)
{
    if (!m_source || !GetSafeHwnd())
        return 0;
    m_name = CString(m_source->GetChannelName().c_str());
    RefreshTime();
    m_state = CString(panel_rules::StateText(m_source->GetStateFlags(), m_source->GetSpeed(), m_source->IsForward(), m_sync).c_str());
    Invalidate(TRUE);
    return 0;
}

void CIndicatorText::Draw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    const CSkinBitmap& background = m_sync ? m_backgroundSync : m_background;
    if (background.IsLoaded()) {
        background.TileFirstColumn(dc, 0, client.Width(), client.Height());
    } else {
        dc->FillSolidRect(&client, m_sync ? RGB(64, 32, 8) : RGB(8, 30, 56));
    }
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kLight);
    CFont* old = dc->SelectObject(&m_timeFont);
    // DrawText takes a writable rectangle, so each text works on a copy and m_rects keeps the
    // layout.
    RECT box = m_rects[1];
    dc->DrawText(m_time, &box, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    dc->SelectObject(&m_textFont);
    box = m_rects[0];
    dc->DrawText(m_name, &box, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    dc->SetTextColor(m_sync ? kLight : RGB(255, 0, 0));
    box = m_rects[2];
    dc->DrawText(m_state, &box, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    // Puts the caller's font back, or a member font would stay selected in a device context this
    // class does not own.
    dc->SelectObject(old);
}
