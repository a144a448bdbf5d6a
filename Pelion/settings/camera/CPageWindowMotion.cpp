#include "Pelion/settings/camera/CPageWindowMotion.h"

#include "Pelion/settings/kit/CConfigViewerHost.h"

#include <mutex>

using namespace pelion::settings;

BEGIN_MESSAGE_MAP(CPageWindowMotion, CMotionPage)
END_MESSAGE_MAP()

CPageWindowMotion::CPageWindowMotion(UINT templateId, uint32_t sections, wq::TarselBackground* controller)
    : CMotionPage(templateId, sections, controller), m_windows(std::make_shared<wq::MotionWindowList>())
{
    UseWindowOverlay(m_windows);
}

CPageWindowMotion::~CPageWindowMotion() = default;

std::vector<wq::MotionWindow> CPageWindowMotion::WindowsNow()
{
    std::scoped_lock guard(m_windows->lock);
    return m_windows->windows;
}

void CPageWindowMotion::ShowWindows(std::vector<wq::MotionWindow> windows)
{
    std::scoped_lock guard(m_windows->lock);
    BuildWindows(*m_windows, m_reference, windows);
    m_windowsChanged = false;
    m_awaitingPicture = !m_windows->windows.empty();
    if (CConfigViewerHost* preview = ViewerHost(0))
        preview->ShowWindowOverlay(m_windows, IsEditable() != FALSE, false);
}

void CPageWindowMotion::OnPreviewTick()
{
    if (!m_awaitingPicture)
        return;
    RefreshPreview();
    std::scoped_lock guard(m_windows->lock);
    const std::vector<wq::MotionWindow>& windows = m_windows->windows;
    bool unscaled = !windows.empty() && windows.size() == m_reference.size();
    for (size_t i = 0; unscaled && i < windows.size(); ++i)
        unscaled = windows[i].frameWidth == m_reference[i].frameWidth && windows[i].frameHeight == m_reference[i].frameHeight;
    m_awaitingPicture = unscaled;
}

void CPageWindowMotion::RefreshPreview()
{
    std::scoped_lock guard(m_windows->lock);
    if (CConfigViewerHost* preview = ViewerHost(0))
        preview->ShowWindowOverlay(m_windows, IsEditable() != FALSE, false);
}

void CPageWindowMotion::KeepWindowsAsSaved()
{
    std::scoped_lock guard(m_windows->lock);
    for (wq::MotionWindow& window : m_windows->windows)
        window.moved = window.resized = false;
    m_reference = m_windows->windows;
    m_windowsChanged = false;
}

void CPageWindowMotion::SwitchWindow(const CString& id, bool enabled)
{
    std::scoped_lock guard(m_windows->lock);
    for (wq::MotionWindow& window : m_windows->windows)
        if (id.CompareNoCase(window.id.c_str()) == 0) {
            window.enabled = enabled;
            return;
        }
}

bool CPageWindowMotion::WindowOf(const CString& id, wq::MotionWindow& found)
{
    std::scoped_lock guard(m_windows->lock);
    for (const wq::MotionWindow& window : m_windows->windows)
        if (id.CompareNoCase(window.id.c_str()) == 0) {
            found = window;
            return true;
        }
    return false;
}

void CPageWindowMotion::CheckEdits()
{
    if (IsModified() && !ChecksWhileModified())
        return;
    switch (CompareWindows(*m_windows, m_reference)) {
    case WindowsCompared::Changed:
        m_windowsChanged = true;
        MarkModified();
        break;
    case WindowsCompared::Unchanged:
        m_windowsChanged = false;
        OnWindowsUnchanged();
        break;
    default:
        break;
    }
}
