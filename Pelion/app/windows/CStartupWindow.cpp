#include "Pelion/app/windows/CStartupWindow.h"

#include "platform/mfc/Gdi.h"

#include <filesystem>
#include <system_error>

BEGIN_MESSAGE_MAP(CStartupWindow, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

BOOL CStartupWindow::CreateSplash()
{
    if (!CreateEx(WS_EX_TOOLWINDOW, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, kDefaultSize, kDefaultSize),
                  nullptr, 0))
        return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

bool CStartupWindow::LoadPicture(const CString& path)
{
    // The picture's loader reports a failure in a box of its own: a missing file (an install
    // without the picture) is no error here.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path.ToUtf8()), ec))
        return false;
    if (!m_picture.Load(path) || !m_picture.HasPicture())
        return false;
    if (m_hWnd != nullptr) {
        MoveWindow(CRect(0, 0, m_picture.m_Width, m_picture.m_Height));
        CenterWindow();
    }
    return true;
}

BOOL CStartupWindow::OnEraseBkgnd(CDC* dc)
{
    if (m_picture.HasPicture() && dc != nullptr) {
        CRect area;
        GetClientRect(&area);
        m_picture.Draw(dc, area.left, area.top, area.right, area.bottom);
    }
    return CWnd::OnEraseBkgnd(dc);
}

void CStartupWindow::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    if (show)
        CenterWindow();
}
