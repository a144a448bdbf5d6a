#pragma once

// The system menu font and a context to measure item texts in, shared by measuring items and by
// padding shortcut texts, so both measure the same way.

#include "platform/mfc/Gdi.h"
#include "platform/mfc/Wnd.h"

namespace nimbra::menu {

/** The menu font of the system's non-client metrics; no font when they cannot be read. */
inline void CreateMenuFont(CFont& font)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        font.CreateFontIndirect(&metrics.lfMenuFont);
}

/** A font selected into a context for the lifetime of this object (nothing for no font). */
class SelectedFont {
public:
    SelectedFont(CDC* dc, CFont& font) : m_dc(dc)
    {
        if (font.GetSafeHandle())
            m_old = m_dc->SelectObject(&font);
    }
    ~SelectedFont()
    {
        if (m_old)
            m_dc->SelectObject(m_old);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    CDC* m_dc;
    CFont* m_old = nullptr;
};

/** A context for measuring text: the main window's, the desktop's when there is none. */
class MeasuringDC {
public:
    MeasuringDC()
    {
        m_wnd = AfxGetMainWnd();
        if (!m_wnd)
            m_wnd = CWnd::GetDesktopWindow();
        m_dc = m_wnd ? m_wnd->GetDC() : nullptr;
        if (!m_dc) {
            // No window to measure on: a memory context measures text the same way.
            m_wnd = nullptr;
            m_memory.CreateCompatibleDC(nullptr);
            m_dc = &m_memory;
        }
    }
    ~MeasuringDC()
    {
        if (m_wnd)
            m_wnd->ReleaseDC(m_dc);
    }
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;
    CDC* get() { return m_dc; }

private:
    CWnd* m_wnd = nullptr;
    CDC* m_dc = nullptr;
    CDC m_memory;
};

} // namespace nimbra::menu
