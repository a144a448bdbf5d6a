/*
 * Provides the fonts, colours and fills with which a tab control draws itself. The manager owns
 * one colour set and has it reload its colours whenever the set or the appearance changes. It then
 * has the control lay itself out again, provided that its window exists. The control calls the
 * set's fills while painting, so a derived set changes the look without touching the control.
 */
#include "platform/toolkit/tab/CXTPTabPaintManager.h"

#include "platform/toolkit/tab/CXTPTabControl.h"

namespace {

/** A vertical gradient, one row at a time, each channel interpolated with integer division. */
void Gradient(CDC* dc, const CRect& rc, COLORREF top, COLORREF bottom)
{
    const int height = rc.Height();
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 makes the last row exactly the bottom colour: 0 to 200 over five
        // rows gives 0, 50, 100, 150, 200. A single row divides by 1 and takes the top colour; an
        // empty rectangle draws nothing.
        const auto mix = [&](int a, int b) { return a + (b - a) * y / (height > 1 ? height - 1 : 1); };
        dc->FillSolidRect(rc.left, rc.top + y, rc.Width(), 1,
            RGB(mix(GetRValue(top), GetRValue(bottom)), mix(GetGValue(top), GetGValue(bottom)), mix(GetBValue(top), GetBValue(bottom))));
    }
}

} // namespace

CXTPTabPaintManager::CColorSet::CColorSet() = default;
CXTPTabPaintManager::CColorSet::~CColorSet() = default;

void CXTPTabPaintManager::CColorSet::RefreshMetrics()
{
    // Both ends are equal, so the strip is flat unless a derived set gives it two colours.
    m_clrHeaderFace.SetStandardValue(::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNFACE));
    m_clrButtonNormal.SetStandardValue(::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNSHADOW));
    m_clrButtonSelected.SetStandardValue(::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_BTNFACE));
    m_clrFrameBorder = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrButtonText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrSelectedText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrAutoHideFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrClient = ::GetSysColor(COLOR_BTNFACE);
}

COLORREF CXTPTabPaintManager::CColorSet::GetItemColor(CXTPTabManagerItem* item)
{
    // A null item counts as not selected.
    return item && item->IsSelected() ? m_clrSelectedText : m_clrButtonText;
}

void CXTPTabPaintManager::CColorSet::FillClient(CDC* dc, CRect rc, CXTPTabControl*)
{
    dc->FillSolidRect(&rc, m_clrClient);
}

COLORREF CXTPTabPaintManager::CColorSet::FillHeader(CDC* dc, CRect rc, CXTPTabControl*)
{
    Gradient(dc, rc, m_clrHeaderFace.clrLight, m_clrHeaderFace.clrDark);
    return m_clrHeaderFace.clrLight;
}

COLORREF CXTPTabPaintManager::CColorSet::FillTabButton(CDC*, CRect, CXTPTabManagerItem*)
{
    // The base paints no ground, so the strip shows through until FillPropertyButton draws the
    // face.
    return 0;
}

COLORREF CXTPTabPaintManager::CColorSet::FillPropertyButton(CDC* dc, CRect rc, CXTPTabManagerItem* item)
{
    const CXTPPaintManagerColorGradient& g = item && item->IsSelected() ? m_clrButtonSelected : m_clrButtonNormal;
    Gradient(dc, rc, g.clrLight, g.clrDark);
    return g.clrLight;
}

void CXTPTabPaintManager::CColorSet::FillNavigateButton(CDC* dc, CRect rc, BOOL)
{
    dc->FillSolidRect(&rc, m_clrHeaderFace.clrLight);
}

// ---- paint manager

CXTPTabPaintManager::CXTPTabPaintManager(CXTPTabControl* control) : m_control(control), m_colorSet(std::make_unique<CColorSet>())
{
    m_colorSet->RefreshMetrics();
    NONCLIENTMETRICSW metrics{};
    // SystemParametersInfo recognises the structure by this size, so it must be set before the
    // call.
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // The control is still being constructed here and has no window, so SetFontIndirect skips
    // Reposition, which would need the control's pointer to this manager.
    SetFontIndirect(&metrics.lfMessageFont);
}

CXTPTabPaintManager::~CXTPTabPaintManager() = default;

void CXTPTabPaintManager::SetAppearance(int appearance)
{
    m_appearance = appearance;
    RefreshMetrics();
}

CXTPTabPaintManager::CColorSet* CXTPTabPaintManager::SetColorSetObject(CColorSet* colorSet)
{
    // Null leaves the current set in place and returns it.
    if (!colorSet)
        return m_colorSet.get();
    // Ownership passes to the manager, so the set must come from new; pointers to the previous set
    // are dead from here on.
    m_colorSet.reset(colorSet);
    RefreshMetrics();
    return colorSet;
}

void CXTPTabPaintManager::SetFontIndirect(const LOGFONTW* lf, BOOL useBold)
{
    if (!lf)
        return;
    m_font.DeleteObject();
    m_boldFont.DeleteObject();
    // Works on a copy, because the weight is changed below to make the bold twin of the same font.
    LOGFONTW normal = *lf;
    m_font.CreateFontIndirect(&normal);
    normal.lfWeight = FW_BOLD;
    m_boldFont.CreateFontIndirect(&normal);
    // Only switches bold on; FALSE leaves an earlier choice as it was.
    if (useBold)
        m_bBoldSelected = TRUE;
    // Tab widths come from the font, so they have to be measured again.
    if (m_control && m_control->m_hWnd)
        m_control->Reposition();
}

void CXTPTabPaintManager::RefreshMetrics()
{
    m_colorSet->RefreshMetrics();
    if (m_control && m_control->m_hWnd)
        m_control->Reposition();
}
