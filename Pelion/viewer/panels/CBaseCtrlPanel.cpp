/*
 * Gives control panels their window, their painting and a link to playback, and draws skin
 * bitmaps. A panel listens to its playback source and turns each notification into a message
 * posted to its own window; painting goes through Draw, which is empty here. CSkinBitmap owns one
 * loaded bitmap and copies parts of it into a given device context.
 */
#include "Pelion/viewer/panels/CBaseCtrlPanel.h"

#include "TarselCommon/utility/TarselCommonUtility.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Resource.h"
#include "platform/win/WinMessages.h"

BEGIN_MESSAGE_MAP(CBaseCtrlPanel, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CBaseCtrlPanel::~CBaseCtrlPanel()
{
    if (m_source)
        m_source->RemoveListener(this);
}

BOOL CBaseCtrlPanel::CreatePanel(const RECT& rect, CWnd* parent, UINT id, DWORD style)
{
    return CreateEx(0, nullptr, u"", style, rect, parent, id);
}

void CBaseCtrlPanel::SetViewer(wq::IPlaybackControl* control)
{
    m_control = control;
}

// Leaves the old source before joining the new one, so the panel listens to one at most; null only
// detaches. The source must outlive this link, since the destructor still calls it.
void CBaseCtrlPanel::SetPlaybackSource(IPlaybackState* source)
{
    if (m_source)
        m_source->RemoveListener(this);
    m_source = source;
    if (m_source)
        m_source->AddListener(this);
}

CString CBaseCtrlPanel::GetModuleFolder()
{
    std::u16string folder = wq::TarselCommonUtility::GetExeFolder();
    while (!folder.empty() && folder.back() == u'/')
        folder.pop_back();
    return CString(folder.c_str()) + u"/../resource/images";
}

void CBaseCtrlPanel::Draw(CDC*) {}

// Posting returns at once and leaves the work to the window's own thread. Without a window the
// notification is dropped.
void CBaseCtrlPanel::OnPlaybackMessage(uint32_t message)
{
    if (GetSafeHwnd() && ::IsWindow(GetSafeHwnd()))
        ::PostMessageW(GetSafeHwnd(), message, 0, 0);
}

void CBaseCtrlPanel::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

// Reports the background as erased, which avoids flicker, so Draw has to cover the whole area.
BOOL CBaseCtrlPanel::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

CSkinBitmap::CSkinBitmap() = default;

CSkinBitmap::~CSkinBitmap()
{
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
}

// The old bitmap goes first, so a failed load leaves none and a size of 0 by 0, and the drawing
// methods then do nothing.
bool CSkinBitmap::Load(const CString& path)
{
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
    m_bitmap = static_cast<HBITMAP>(::LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    m_size = SIZE{0, 0};
    if (!m_bitmap)
        return false;
    BITMAP info{};
    ::GetObjectW(m_bitmap, sizeof info, &info);
    m_size = SIZE{info.bmWidth, info.bmHeight};
    return true;
}

void CSkinBitmap::TileFirstColumn(CDC* dc, int left, int right, int height) const
{
    if (!m_bitmap || !dc || right <= left)
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    // The column stretched across in one transfer: the same pixels as a copy of it at every x,
    // without a transfer for each (a strip repaints with every second the clock or a tile shows).
    const HGDIOBJ old = memory.SelectObject(m_bitmap);
    dc->StretchBlt(left, 0, right - left, height, &memory, 0, 0, 1, height, SRCCOPY);
    memory.SelectObject(old);
}

void CSkinBitmap::Blit(CDC* dc, int x, int y, int width, int height, int sx, int sy) const
{
    if (!m_bitmap || !dc)
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    const HGDIOBJ old = memory.SelectObject(m_bitmap);
    dc->BitBlt(x, y, width, height, &memory, sx, sy, SRCCOPY);
    // A bitmap still selected into a device context cannot be deleted, so the old one is put back
    // first.
    memory.SelectObject(old);
}
