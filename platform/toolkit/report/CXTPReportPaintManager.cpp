/*
 * Holds the fonts and system colours of the report and calls the control's FontsChanged after each
 * change, once the control is known.
 */
#include "platform/toolkit/report/CXTPReportPaintManager.h"

#include "platform/toolkit/report/CXTPReportControl.h"

// FontsChanged reads the control's m_impl, which is still null here, hence the late assignment. An
// override of RefreshMetrics is not reached from this constructor.
CXTPReportPaintManager::CXTPReportPaintManager(CXTPReportControl* control) : m_control(nullptr)
{
    // The control is still being built: it learns of changes only from now on.
    RefreshMetrics();
    m_control = control;
}

CXTPReportPaintManager::~CXTPReportPaintManager() = default;

void CXTPReportPaintManager::RefreshMetrics()
{
    m_clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_clrControlBack = ::GetSysColor(COLOR_WINDOW);
    m_clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    m_clrHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_clrGridLine = RGB(0xD4, 0xD0, 0xC8);
    if (m_control)
        m_control->FontsChanged();
}

// The old font is deleted first, so the CFont object is free to take the new one.
void CXTPReportPaintManager::SetTextFont(LOGFONTW& lf)
{
    m_fontText.DeleteObject();
    m_fontText.CreateFontIndirect(&lf);
    if (m_control)
        m_control->FontsChanged();
}

void CXTPReportPaintManager::SetCaptionFont(LOGFONTW& lf)
{
    m_fontCaption.DeleteObject();
    m_fontCaption.CreateFontIndirect(&lf);
    if (m_control)
        m_control->FontsChanged();
}
