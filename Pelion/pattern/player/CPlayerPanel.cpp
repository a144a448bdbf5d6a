/*
 * Stacks a viewer over a strip of fixed height and passes the host's requests on to the viewer.
 * Both objects exist from construction but get their windows only in OnCreate, so code that moves,
 * focuses or redraws a child window tests its handle first. Key messages go through
 * PreTranslateMessage to HandleKey, and playback notices come in at OnPlaybackMessage and are
 * posted to the registered windows.
 */
#include "Pelion/pattern/player/CPlayerPanel.h"

#include "Pelion/pattern/player/PlaybackKeys.h"
#include "Pelion/viewer/panels/CBaseCtrlPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "platform/mfc/Keyboard.h"
#include "sdrv/viewer/IPlaybackControl.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CPlayerPanel, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPlayerPanel::CPlayerPanel(std::shared_ptr<CBaseCtrlPanel> strip, int height)
    : m_viewer(std::make_shared<CViewerWnd>(&m_info)), m_strip(std::move(strip)), m_stripHeight(height)
{
}

// The order matters: the panel stops listening first, so no notice reaches it half destroyed. The
// windows go while the viewer and strip objects still exist, and the strip goes before the viewer
// whose interfaces it was given.
CPlayerPanel::~CPlayerPanel()
{
    if (m_viewer->GetPlaybackState())
        m_viewer->GetPlaybackState()->RemoveListener(this);
    m_listeners.clear();
    if (GetSafeHwnd())
        DestroyWindow();
    m_strip.reset();
    // The viewer was given the address of m_info, which as a member outlives this reset.
    m_viewer.reset();
}

BOOL CPlayerPanel::CreatePanel(const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id);
}

int CPlayerPanel::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    // A client height of 400 with a strip of 127 leaves 273 for the video.
    const int videoHeight = std::max(0, int(client.Height()) - m_stripHeight);
    m_viewer->CreateViewer(CRect(0, 0, client.Width(), videoHeight), this, 0);
    m_viewer->ShowWindow(SW_SHOW);
    m_strip->CreatePanel(CRect(0, videoHeight, client.Width(), client.Height()), this, 0);
    m_viewer->GetPlaybackState()->AddListener(this);
    return 0;
}

void CPlayerPanel::OnSize(UINT type, int cx, int cy)
{
    // A panel lower than its strip gives the video no height: with cy 100 and a strip of 127 the
    // strip starts at 0 and its lower part is cut off.
    const int videoHeight = std::max(0, cy - m_stripHeight);
    if (m_viewer->GetSafeHwnd())
        m_viewer->MoveWindow(0, 0, cx, videoHeight);
    if (m_strip->GetSafeHwnd())
        m_strip->MoveWindow(0, videoHeight, cx, m_stripHeight);
    CWnd::OnSize(type, cx, cy);
}

bool CPlayerPanel::HandleKey(UINT key, bool system)
{
    // F10 is the one system key here: a recording whose duration the viewer asks for, as R.
    if (system && key != VK_F10)
        return false;
    // The 0 seconds make the viewer ask for the duration, for R as well as for F10.
    if (wq::pattern::RunPlaybackKey(key == VK_F10 ? UINT('R') : key, *m_viewer->GetPlaybackControl(), 0))
        return true;
    if (key != VK_F9)
        return false;
    // One flag serves both sets of bits: F9 and then Shift+F9 asks for 0x1DE0 on, then for 0x20
    // off.
    m_indicatorsOn = !m_indicatorsOn;
    m_indicatorBits = wq::pattern::IndicatorBitsOfF9();
    m_viewer->ShowOverlayBits(m_indicatorBits, m_indicatorsOn);
    return true;
}

BOOL CPlayerPanel::PreTranslateMessage(MSG* msg)
{
    // TRUE marks the key as used up, so the focused child window does not receive it as well.
    if ((msg->message == WM_KEYDOWN && HandleKey(UINT(msg->wParam), false)) ||
        (msg->message == WM_SYSKEYDOWN && HandleKey(UINT(msg->wParam), true)))
        return TRUE;
    return CWnd::PreTranslateMessage(msg);
}

void CPlayerPanel::OnPlaybackMessage(uint32_t message)
{
    for (CWnd* window : m_listeners)
        if (window && ::IsWindow(window->GetSafeHwnd()))
            window->PostMessage(message, 0, 0);
}

// The list holds plain pointers and owns nothing: a window must be removed before its object is
// deleted, since the check in OnPlaybackMessage already reads the object.
void CPlayerPanel::AddListenerWindow(CWnd* window, bool add)
{
    if (!window)
        return;
    auto at = std::find(m_listeners.begin(), m_listeners.end(), window);
    if (add && at == m_listeners.end())
        m_listeners.push_back(window);
    else if (!add && at != m_listeners.end())
        m_listeners.erase(at);
}

void CPlayerPanel::SetSnapshotHandler(wq::ISnapshotHandler* handler)
{
    m_viewer->SetSnapshotHandler(handler);
}

void CPlayerPanel::SetExportClipHandler(IExportClipHandler* handler)
{
    m_viewer->SetExportClipHandler(handler);
}

bool CPlayerPanel::SetPlayRange(double begin, double end)
{
    m_viewer->SetPlayRange(true, begin, end, true, 1.0, false);
    return true;
}

bool CPlayerPanel::OpenStream(const std::u16string& address, int32_t port, int32_t unit, uint8_t channel, bool final)
{
    m_viewer->GetPlaybackControl()->OpenStream(std::wstring(address.begin(), address.end()), port,
                                               wq::MakeChannel(uint32_t(unit), channel), final);
    if (m_viewer->GetSafeHwnd())
        m_viewer->SetFocus();
    return true;
}

void CPlayerPanel::Stop()
{
    m_viewer->GetPlaybackControl()->Reset();
}

double CPlayerPanel::GetTime()
{
    return m_viewer->GetPlaybackState()->GetCurrentTime();
}

bool CPlayerPanel::Pause()
{
    m_viewer->GetPlaybackControl()->Pause();
    return true;
}

void CPlayerPanel::EnableContextMenu(bool on)
{
    m_viewer->EnableContextMenu(on);
}

bool CPlayerPanel::SeekRange(double begin, double end)
{
    // The viewer takes a start and a length: 100 to 130 becomes 100 and 30.
    m_viewer->SeekTo(begin, end - begin);
    return true;
}

ViewerRoi CPlayerPanel::AddRoi(const std::u16string& name, float x, float y, float width, float height)
{
    ViewerRoi roi;
    roi.type = ViewerRoi::kProgramPlaced;
    roi.name = name;
    // Position and size become edges, and both sets of edges start out equal: x 0.25 with width
    // 0.5 gives a right edge of 0.75.
    roi.left = roi.paramLeft = x;
    roi.top = roi.paramTop = y;
    roi.right = roi.paramRight = x + width;
    roi.bottom = roi.paramBottom = y + height;
    // The viewer works from this same m_info. The caller gets a copy, so changing the returned
    // region does not change the one stored here.
    m_info.Rois().push_back(roi);
    if (m_viewer->GetSafeHwnd())
        m_viewer->Invalidate(FALSE);
    return roi;
}

ViewerRoi CPlayerPanel::OpenWithRoi(const std::u16string& address, int32_t port, int32_t unit, uint8_t channel,
                                    const std::u16string& name, float x, float y, float width, float height)
{
    OpenStream(address, port, unit, channel, true);
    m_viewer->EnableRoiEdit(true);
    return AddRoi(name, x, y, width, height);
}
