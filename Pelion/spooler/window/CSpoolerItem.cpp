/*
 * Shows one spooler job as a tile and opens the job on a double click: a snapshot through the
 * shared picture opener, a clip through the player. CreateItem comes first, since it stores the
 * job and makes the window, tick box, pictures and tip. Draw notes the values it paints, and
 * Refresh compares the job with them to decide on a repaint. The player is held as a raw pointer
 * and has to outlive the tile.
 */
#include "Pelion/spooler/window/CSpoolerItem.h"

#include "Pelion/common/controls/CPicture.h"
#include "Pelion/spooler/jobs/CSpoolerElementClip.h"
#include "Pelion/spooler/manager/SpoolerHelper.h"
#include "Pelion/spooler/window/SpoolerPlayer.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Cursor.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Shell.h"
#include "xutil/wq_unicode.h"

#include <fstream>

#include <cstdio>

namespace wq {

namespace {

// The same value as the tick box's own background, so that the box blends into the tile; change
// both together.
constexpr COLORREF kBackground = RGB(114, 144, 164);
constexpr COLORREF kFrame = RGB(0, 0, 0);
constexpr COLORREF kText = RGB(255, 255, 255);
constexpr COLORREF kBar = RGB(165, 224, 250);
constexpr COLORREF kFailed = RGB(255, 96, 96);

constexpr COLORREF kTipBackground = RGB(20, 50, 80);
constexpr COLORREF kTipText = RGB(165, 224, 250);

std::function<void(const std::u16string&)>& PictureOpener()
{
    // One opener for all tiles, made at its first use. By default it hands the path to the shell.
    static std::function<void(const std::u16string&)> opener = [](const std::u16string& path) {
        ShellExecuteW(nullptr, u"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    };
    return opener;
}

/** A picture of the program's images, or null (without a box) when it is not there. */
std::unique_ptr<CPicture> LoadQuietly(const std::function<BOOL(CPicture&)>& load)
{
    // The message box for failed pictures is replaced by a silent one during the load and put back
    // afterwards, because the setting is not this picture's alone.
    const CPicture::ErrorBox previous = CPicture::SetErrorBox([](const WCHAR*, const WCHAR*) {});
    auto picture = std::make_unique<CPicture>();
    if (!load(*picture))
        picture.reset();
    CPicture::SetErrorBox(previous);
    return picture;
}

} // namespace

BEGIN_MESSAGE_MAP(CSpoolerItem, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CSpoolerItem::SetPictureOpener(std::function<void(const std::u16string&)> opener)
{
    PictureOpener() = std::move(opener);
}

CSpoolerItem::CSpoolerItem() = default;

CSpoolerItem::~CSpoolerItem()
{
    // Destroyed here, while the job, the pictures and the tick box that the message handlers use
    // still exist.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

bool CSpoolerItem::CreateItem(CWnd* container, std::shared_ptr<CSpoolerElement> job, const SpoolerPlayer* player)
{
    m_job = std::move(job);
    m_player = player;
    // A missing job fails before a window is made. WS_EX_CONTROLPARENT lets the Tab key reach the
    // tick box inside the tile.
    if (!m_job || !CreateEx(WS_EX_CONTROLPARENT, nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), container, 0))
        return false;
    m_check.Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(4, 4, 18, 18), this, kCheckBoxId);
    // Pictures that do not load leave the tile with its texts (no box per tile).
    if (m_job->GetData() && m_job->GetDataLength() > 0)
        m_thumbnail = LoadQuietly(
            [&](CPicture& picture) { return picture.LoadFromBuffer(m_job->GetData()->data(), m_job->GetDataLength()); });
    // Both kinds of clip share one background; any other job gets the snapshot's.
    const bool clip = m_job->GetKind() == CSpoolerElement::kClip || m_job->GetKind() == CSpoolerElement::kPanoramicClip;
    const CString background = TarselUtility::GetPelionExeFolder() +
                               (clip ? u"../resource/images/spooler-clip.bmp" : u"../resource/images/spooler-snapshot.bmp");
    m_background = LoadQuietly([&](CPicture& picture) { return picture.Load(background); });
    const CGuiProfiler* profile = CGuiProfiler::GetInstance();
    // Without a profile the tips are allowed; only a profile that says no turns them off.
    if ((profile == nullptr || profile->isSupportTooltips()) && m_tip.Create(this)) {
        m_tip.SetMaxTipWidth(400);
        m_tip.SetTipBkColor(kTipBackground);
        m_tip.SetTipTextColor(kTipText);
        m_tip.AddTool(this, GetTipText());
        m_tip.Activate(TRUE);
    }
    return true;
}

CString CSpoolerItem::GetTipText() const
{
    if (!m_job)
        return CString();
    CString text;
    text.Format(u"%s - %s", m_job->GetDisplayName().c_str(), m_job->GetName().c_str());
    return text;
}

BOOL CSpoolerItem::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
    // TRUE ends the handling here, so the default does not put another cursor in place of the
    // hand.
    return TRUE;
}

HBRUSH CSpoolerItem::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    if (control != nullptr && control->GetSafeHwnd() == m_check.GetSafeHwnd())
        return m_check.CtlColor(dc);
    return CWnd::OnCtlColor(dc, control, kind);
}

void CSpoolerItem::OnLButtonDblClk(UINT flags, CPoint point)
{
    Open();
    CWnd::OnLButtonDblClk(flags, point);
}

void CSpoolerItem::Open()
{
    if (!m_job)
        return;
    if (m_job->GetKind() == CSpoolerElement::kSnapshot) {
        // The picture's full path when it can be opened; the viewer is started in any case.
        std::vector<std::u16string> files;
        m_job->GetFiles(files);
        std::u16string path;
        if (!files.empty() && std::ifstream(Utf16ToUtf8(files.front()), std::ios::binary))
            path = files.front();
        // The opener can have been set to an empty function, and calling that would throw.
        if (PictureOpener())
            PictureOpener()(path);
        return;
    }
    const auto* clip = dynamic_cast<const CSpoolerElementClip*>(m_job.get());
    // A job that is not a clip gives null here and opens nothing, and so does a tile without a
    // player.
    if (clip == nullptr || m_player == nullptr || !m_player->playClip)
        return;
    const NetworkSourceInitData& params = clip->GetStreamSourceParams();
    m_player->playClip(Utf8ToUtf16(params.host), params.port, int(params.channel.number), int(params.channel.sub),
                       clip->GetStartTime(), clip->GetEndTime());
}

// Before the tile is created there is no box to ask, and the tile counts as unticked.
bool CSpoolerItem::IsChecked() const { return m_check.GetSafeHwnd() != nullptr && m_check.GetCheck() == BST_CHECKED; }

void CSpoolerItem::SetChecked(bool checked)
{
    if (m_check.GetSafeHwnd() != nullptr)
        m_check.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

std::u16string CSpoolerItem::ProgressText(double percent)
{
    char text[32];
    // Only the exact values lose their decimals: 0 gives "0 %" and 37.5 gives "37.5000 %", while
    // 99.99999 is rounded to "100.0000 %" and so still differs from a finished "100 %".
    if (percent == 0 || percent == 100)
        std::snprintf(text, sizeof text, "%d %%", static_cast<int>(percent));
    else
        std::snprintf(text, sizeof text, "%.4f %%", percent);
    return CString(text).str();
}

void CSpoolerItem::Refresh()
{
    if (!m_job || GetSafeHwnd() == nullptr)
        return;
    const double progress = m_job->GetProgress();
    const auto* clip = dynamic_cast<const CSpoolerElementClip*>(m_job.get());
    const bool failed = clip != nullptr && clip->IsFailed();
    // Repaints only when a value differs from the one last painted, so frequent calls do not make
    // the tile flicker. The repaint has to ask for erasing, because that is where the tile is
    // drawn.
    if (progress != m_shownProgress || m_job->GetSize() != m_shownSize || failed != m_shownFailed)
        Invalidate(TRUE);
}

void CSpoolerItem::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    Invalidate(TRUE);
}

BOOL CSpoolerItem::OnEraseBkgnd(CDC* dc)
{
    // The whole tile is drawn in the erase step, and TRUE tells Windows that the background is
    // done.
    Draw(*dc);
    return TRUE;
}

void CSpoolerItem::OnPaint()
{
    // Constructing the paint context triggers the erase message, which does the drawing, and marks
    // the area as valid. Without it Windows would keep sending paint messages.
    CPaintDC dc(this);
}

void CSpoolerItem::Draw(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    dc.FillSolidRect(&client, kBackground);
    if (m_background)
        m_background->Draw(&dc, 0, 0, w, h);
    if (!m_job)
        return;
    // The thumbnail's place: (4, 22) to the lower edge less 4, the name over its lower edge.
    CRect frame(4, 22, w - 4, h - 4);
    dc.FillSolidRect(&frame, kFrame);
    if (m_thumbnail)
        m_thumbnail->Draw(&dc, frame.left, frame.top, frame.right, frame.bottom);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kText);

    // The values are noted first and then drawn from the notes, so Refresh compares with what is
    // really on the screen.
    m_shownSize = m_job->GetSize();
    m_shownProgress = m_job->GetProgress();
    const auto* clip = dynamic_cast<const CSpoolerElementClip*>(m_job.get());
    m_shownFailed = clip != nullptr && clip->IsFailed();
    // AVI jobs never show a size: the recorder's figure is of its own recording format.
    if (!vms::spooler::IsAviExtension(m_job->GetExtension())) {
        // Starts at 25, to the right of the tick box, which ends at 18.
        CRect size(25, 4, w - 5, 22);
        dc.DrawText(TarselUtility::GetSizeStr(float(m_shownSize)), &size, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    }
    if (clip != nullptr) {
        // The export's state along the top of the picture.
        CRect bar(4, 22, 4 + int((w - 8) * std::min(100.0, std::max(0.0, m_shownProgress)) / 100.0), 26);
        // Progress is held between 0 and 100, so the bar stays inside the frame. In a tile 120
        // wide, 37.5 % gives 112 * 0.375 = 42 pixels, from 4 to 46.
        dc.FillSolidRect(&bar, m_shownFailed ? kFailed : kBar);
        CRect state(6, 28, w - 6, 46);
        // A failed clip shows its reason in place of the percentage.
        const std::u16string text = m_shownFailed ? clip->GetErrorText() : ProgressText(m_shownProgress);
        dc.DrawText(CString(text.c_str()), &state, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    CRect name(4, h - 22, w - 4, h - 4);
    // Drawn last so that the name lies on top of the thumbnail; a name too long for the tile ends
    // in an ellipsis.
    dc.DrawText(CString(m_job->GetName().c_str()), &name, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

} // namespace wq
