// The pipeline's signal headers come before the window layer's, whose toolkit macros they would meet.
#include "sdrv/viewer/IViewerOperator.h"

#include "Daskel/CDaskelDlg.h"

#include "Daskel/CDaskelCommandLine.h"
#include "Pelion/pattern/control/CPatternCtrlWnd.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/store/VideoPopupPattern.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/video/VideoWnd.h"
#include "sdrv/renderer/RenderEngine.h"
#include "xutil/wq_namespace.h"

namespace daskel {

namespace {

/** The test-pattern program's icon: four coloured quarters, 32 x 32 and 16 x 16. */
std::vector<std::uint8_t> PatternIcon()
{
    constexpr std::uint32_t kQuarters[] = {0xFFD03030u, 0xFF30A040u, 0xFF3050C0u, 0xFFE0C020u};
    std::vector<wq::mfc::IconPicture> pictures;
    for (const int side : {32, 16}) {
        wq::mfc::IconPicture picture{side, side, std::vector<std::uint32_t>(static_cast<size_t>(side * side))};
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const bool seam = x == side / 2 || y == side / 2;
                picture.argb[static_cast<size_t>(y * side + x)] =
                    seam ? 0xFFFFFFFFu : kQuarters[(y < side / 2 ? 0 : 2) + (x < side / 2 ? 0 : 1)];
            }
        pictures.push_back(std::move(picture));
    }
    return wq::mfc::MakeIconResource(pictures);
}

} // namespace

HINSTANCE Module()
{
    using namespace wq::mfc;
    DialogTemplate t;
    t.id = CDaskelDlg::IDD;
    t.caption = u"Daskel";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    t.cx = 532;
    t.cy = 433;
    // The program's own module: the resources of the program file, as a dialog program has them.
    static const HINSTANCE module = [&] {
        const HINSTANCE m = RegisterResourceModule(u"", {t});
        RegisterResource(m, RT_GROUP_ICON, MAKEINTRESOURCEW(CDaskelDlg::kIconId), PatternIcon());
        return m;
    }();
    return module;
}

} // namespace daskel

namespace {

constexpr uint32_t kViewers = 64;
constexpr int kControlBarHeight = 80;
/** The recorder the simulated alarm names. */
constexpr char16_t kAlarmAddress[] = u"127.0.0.1";
constexpr int32_t kAlarmPort = 32702;

} // namespace

BEGIN_MESSAGE_MAP(CDaskelDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDaskelDlg::CDaskelDlg(CWnd* parent, const CDaskelCommandLine* commandLine, std::shared_ptr<wq::VmsConfigHandler> store)
    : CDialog(IDD, parent), m_alarmPopup(commandLine && commandLine->m_bAlarmPopup),
      m_alarmAddress(commandLine && !commandLine->m_recorderAddress.empty() ? commandLine->m_recorderAddress
                                                                            : std::u16string(kAlarmAddress)),
      m_alarmPort(commandLine && !commandLine->m_recorderAddress.empty() ? commandLine->m_recorderPort : kAlarmPort),
      m_store(std::move(store)),
      m_ctrl(std::make_unique<CPatternCtrlWnd>()),
      m_pattern(std::make_unique<CPatternWnd>(kViewers, u"MEGAPIXEL-2", false)),
      m_engineWindow(std::make_unique<CVideoWnd>())
{
    m_icon = ::LoadIconW(daskel::Module(), MAKEINTRESOURCEW(kIconId));
    if (m_store)
        m_pattern->SetSettingsStore(m_store);
    // The switches of the command line reach every viewer of the pattern.
    if (commandLine != nullptr)
        m_pattern->EnableDecodeRender(!commandLine->m_bNoDecode, !commandLine->m_bNoRender);
}

CDaskelDlg::~CDaskelDlg()
{
    if (GetSafeHwnd())
        DestroyWindow();
    // The control bar lets go of the pattern window before either goes: its own destructor still
    // tells the pattern window it is leaving.
    if (m_ctrl)
        m_ctrl->SetPatternWnd(nullptr);
    m_ctrl.reset();
    m_pattern.reset();
    m_engineWindow.reset();
    if (m_icon != nullptr)
        DestroyIcon(m_icon);
}

PatternInfo CDaskelDlg::AlarmPattern()
{
    const std::u16string text =
        u"<wq:msgbody xmlns:wq='" + wq::pattern::FromUtf8(wq::kMessageNamespaceUri) + u"'><wq:alarm_system>"
        u"<wq:video_pattern_popup pattern_id='MEGAPIXEL-2' pattern_speed='H'>"
        u"<wq:playlive id='1' channel='1:0' /><wq:playlive id='2' channel='2:0' />"
        u"<wq:playlive id='3' channel='1:0' /><wq:playlive id='5' channel='1:0' />"
        u"<wq:playlive id='6' channel='2:0' />"
        u"</wq:video_pattern_popup></wq:alarm_system></wq:msgbody>";
    PatternInfo pattern = ParseVideoPopupPattern(text, kViewers);
    // The alarm names no duration, which reads as none: the pop-up would close as soon as it
    // opened. It shows for the ordinary pop-up time instead, half of the alarm period.
    pattern.duration = PatternInfo::kDefaultDurationMs;
    return pattern;
}

int CDaskelDlg::OnCreate(LPCREATESTRUCT cs)
{
    if (CDialog::OnCreate(cs) == -1)
        return -1;
    // The engine starts on a video window of the dialog's (the device makes its swap chain only
    // on one; on the dialog itself it never starts and no viewer draws), before the viewers,
    // whose renderers find the engine when they attach.
    m_engineWindow->Create(this, CRect(0, 0, 16, 16), 0, WS_CHILD);
    m_renderEngine = wq::RenderEngine::acquire(m_engineWindow->GetSafeHwnd()) != nullptr;
    CRect client;
    GetClientRect(&client);
    m_pattern->CreatePattern(CRect(0, 0, client.Width(), 700), this, 0);
    m_ctrl->CreateBar(CRect(0, 0, client.Width(), 90), this, 0);
    m_ctrl->SetPatternWnd(m_pattern.get());
    m_pattern->InitDisplayMode(u"", -1);
    for (uint32_t i = 0; i < kViewers; ++i)
        m_pattern->Cell(i)->GetViewer()->EnableOpenStreamingItem(true);
    return 0;
}

BOOL CDaskelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);
    MoveWindow(0, 0, 1280, 1024, FALSE);
    if (m_alarmPopup) {
        SetTimer(kAlarmTimer, kAlarmPeriod);
        // Without an account the pop-up's viewers cannot sign in: said before the first one.
        if (wq::CAuthManager::GetInstance().GetCurrentAccountUser().empty())
            UpdateCaption(false);
    }
    return FALSE;
}

void CDaskelDlg::OnDestroy()
{
    KillTimer(kAlarmTimer);
    KillTimer(kWatchTimer);
    CDialog::OnDestroy();
    if (m_renderEngine) {
        wq::RenderEngine::release();
        m_renderEngine = false;
    }
}

void CDaskelDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    if (m_ctrl->GetSafeHwnd())
        m_ctrl->SetWindowPos(nullptr, 20, 10, cx - 20, kControlBarHeight, SWP_NOZORDER | SWP_NOREDRAW);
    if (m_pattern->GetSafeHwnd())
        m_pattern->SetWindowPos(nullptr, 0, kPatternTop, cx, std::max(0, cy - kPatternTop), SWP_NOZORDER | SWP_NOREDRAW);
}

BOOL CDaskelDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDaskelDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kBackground);
}

std::u16string CDaskelDlg::Caption(bool video, bool account, const std::u16string& address, int32_t port)
{
    if (video)
        return u"Daskel";
    const std::u16string where = address + u":" + wq::pattern::FromUtf8(std::to_string(port));
    return account ? u"Daskel - no live video from " + where + u": the recorder does not answer there or refuses the account"
                   : u"Daskel - no live video from " + where +
                         u": no account is stored to sign in with (the main program's log-on or make run stores one)";
}

bool CDaskelDlg::AnyViewerLive() const
{
    // A viewer that plays and has decoded a picture (one that only shows "No Video" has none).
    for (uint32_t i = 0; i < kViewers; ++i) {
        CViewerWnd* viewer = m_pattern->Cell(i)->GetViewer();
        wq::IViewerOperator* op = viewer != nullptr ? viewer->GetOperator() : nullptr;
        if (op == nullptr || op->getState() != wq::PlaybackStatus::kPlaying)
            continue;
        int32_t width = 0, height = 0;
        op->getVideoSize(width, height);
        if (width > 0 && height > 0)
            return true;
    }
    return false;
}

void CDaskelDlg::UpdateCaption(bool video)
{
    const bool account = !wq::CAuthManager::GetInstance().GetCurrentAccountUser().empty();
    const std::u16string caption = Caption(video, account, m_alarmAddress, m_alarmPort);
    CString now;
    GetWindowText(now);
    if (now.str() != caption)
        SetWindowText(caption.c_str());
}

void CDaskelDlg::OnTimer(UINT_PTR id)
{
    if (id == kWatchTimer) {
        // The pop-up shows live video once its viewers present pictures; when it closes without,
        // the window's caption says why.
        m_popupVideo = m_popupVideo || AnyViewerLive();
        if (m_pattern->IsAlarmPopupShown() && !m_popupVideo)
            return;
        KillTimer(kWatchTimer);
        UpdateCaption(m_popupVideo);
        return;
    }
    if (id != kAlarmTimer)
        return;
    // Refused while the previous pop-up still shows.
    if (m_pattern->ShowAlarmPopup(m_alarmAddress.c_str(), m_alarmPort, AlarmPattern())) {
        m_popupVideo = false;
        SetTimer(kWatchTimer, kWatchPeriod);
    }
}
