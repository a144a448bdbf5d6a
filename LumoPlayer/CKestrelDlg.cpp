// The pipeline's headers come before the window layer's, whose toolkit macros they would meet.
#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/renderer/RenderEngine.h"

#include "LumoPlayer/CKestrelDlg.h"

#include "LumoPlayer/CKestrelCommandLineInfo.h"
#include "LumoPlayer/PlayerControl.h"
#include "LumoPlayer/ViewerTester.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/player/CKestrelPanel.h"
#include "Pelion/viewer/dnd/DragDropPayload.h"
#include "Pelion/viewer/dnd/IDragDropHandler.h"
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/ipc/Mailslot.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/OleDragDrop.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/video/VideoWnd.h"
#include "platform/win/WinError.h"
#include "sdrv/export/ISnapshotHandler.h"
#include "xutil/logger_config.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace lumo {

namespace {

/** The player's icon: a white play mark on a blue ground, 32 x 32 and 16 x 16. */
std::vector<std::uint8_t> PlayerIcon()
{
    std::vector<wq::mfc::IconPicture> pictures;
    for (const int side : {32, 16}) {
        wq::mfc::IconPicture picture{side, side, std::vector<std::uint32_t>(static_cast<size_t>(side * side))};
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // The mark: a triangle pointing right, its tip at the middle of the right third.
                const int left = side * 3 / 8, right = side * 3 / 4, half = side / 4;
                const int reach = y < side / 2 ? y - (side / 2 - half) : (side / 2 + half) - y;
                const bool mark = x >= left && reach >= 0 && (x - left) * half <= reach * (right - left);
                picture.argb[static_cast<size_t>(y * side + x)] = mark ? 0xFFFFFFFFu : 0xFF1F4E8Cu;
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
    t.id = CKestrelDlg::IDD;
    t.caption = u"@#WQD Player@@1-401-090622";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    t.cx = 565;
    t.cy = 363;
    t.fontFace = u"Arial Unicode MS";
    t.pointSize = 8;
    t.menuBar = {{0, u" "}}; // the player's commands are appended to it at start
    static const HINSTANCE module = [&] {
        const HINSTANCE m = RegisterResourceModule(u"", {t});
        RegisterResource(m, RT_GROUP_ICON, MAKEINTRESOURCEW(CKestrelDlg::kIconId), PlayerIcon());
        return m;
    }();
    return module;
}

std::u16string IndexFileOf(const std::u16string& clip)
{
    // Only a final ".ava" is cut; any other name keeps all of itself.
    const bool recording = viewer_dnd::IsRecordingFile(clip);
    return (recording ? clip.substr(0, clip.size() - 4) : clip) + u".pmf";
}

} // namespace lumo

namespace {

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer");
}

CKestrelDlg::FileAsker& Asker()
{
    static CKestrelDlg::FileAsker asker;
    return asker;
}

/** The common file chooser, for a file to open. */
std::optional<std::u16string> ChooseFile(CWnd* owner, const std::u16string& filter)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter.c_str(), owner);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetPathName().str();
}

std::optional<std::u16string> AskFile(CWnd* owner, const std::u16string& filter)
{
    return Asker() ? Asker()(owner, filter) : ChooseFile(owner, filter);
}

std::u16string Text(const CString& text)
{
    return text.str();
}

constexpr int kPanelHeight = 127;
constexpr char16_t kScriptFilter[] = u"*.xml|*.xml|*.*|*.*||";
constexpr char16_t kClipFilter[] = u"*.ava|*.ava||";

} // namespace

void CKestrelDlg::SetFileAsker(FileAsker asker)
{
    Asker() = std::move(asker);
}

// Files dropped on the viewer: the first clip file is played.
class CKestrelDlg::WQDPlayerDragDropHandler final : public IDragDropHandler {
public:
    explicit WQDPlayerDragDropHandler(CKestrelDlg& dialog) : m_dialog(dialog) {}
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD, CPoint) override
    {
        const std::vector<std::u16string> files = data->GetFiles();
        if (files.empty())
            return DROPEFFECT_NONE;
        if (files.size() > 1)
            Log().warn("Warning: Only the first file will be played.");
        return viewer_dnd::IsRecordingFile(files.front()) ? DROPEFFECT_LINK : DROPEFFECT_NONE;
    }
    BOOL OnDrop(COleDataObject* data, DROPEFFECT, CPoint) override
    {
        const std::vector<std::u16string> files = data->GetFiles();
        if (!files.empty() && !files.front().empty() && files.front().size() <= 260 && m_dialog.GetSafeHwnd())
            m_dialog.OpenClipFile(files.front());
        return TRUE;
    }
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD, CPoint) override
    {
        return data->IsDataAvailable(CF_HDROP) ? DROPEFFECT_LINK : DROPEFFECT_NONE;
    }
    void StartDrag() override {}
    void OnDragRegion(const ViewerRoi*) override {}

private:
    CKestrelDlg& m_dialog;
};

BEGIN_MESSAGE_MAP(CKestrelDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CKestrelDlg::CKestrelDlg(const CKestrelCommandLineInfo* commandLine, CWnd* parent)
    : CDialog(IDD, parent), m_commandLine(commandLine), m_snapshots(std::make_shared<wq::ISnapshotHandler>()),
      m_panel(std::make_unique<CKestrelPanel>()), m_engineWindow(std::make_unique<CVideoWnd>()), m_drop(std::make_unique<WQDPlayerDragDropHandler>(*this)),
      m_parent(uint32_t(::getppid()))
{
    m_icon = ::LoadIconW(lumo::Module(), MAKEINTRESOURCEW(kIconId));
    CViewerWnd* viewer = m_panel->Viewer();
    viewer->SetDragDropHandler(m_drop.get());
    viewer->EnableRoiEdit(false);
    viewer->SetSnapshotHandler(m_snapshots.get());
    viewer->EnableOpenFileItem(true);
    if (m_commandLine)
        m_user = Text(m_commandLine->m_strUserName);
}

CKestrelDlg::~CKestrelDlg()
{
    if (GetSafeHwnd())
        DestroyWindow();
    if (m_tester)
        m_tester->Stop();
    m_tester.reset();
    m_panel.reset();
    m_engineWindow.reset();
    m_drop.reset();
    ForgetPassword();
    if (m_icon != nullptr)
        DestroyIcon(m_icon);
}

CViewerWnd* CKestrelDlg::Viewer() const
{
    return m_panel->Viewer();
}

bool CKestrelDlg::HasMailslot() const
{
    return m_mailslot && m_mailslot->IsOpen();
}

void CKestrelDlg::ForgetPassword()
{
    // Not left behind in freed memory.
    std::fill(m_password.begin(), m_password.end(), u'\0');
    m_password.clear();
}

int CKestrelDlg::OnCreate(LPCREATESTRUCT cs)
{
    if (CDialog::OnCreate(cs) == -1)
        return -1;
    // The engine starts on a video window of the dialog's (the device makes its swap chain only
    // on one), before the viewer, whose renderer finds the engine when it attaches.
    m_engineWindow->Create(this, CRect(0, 0, 16, 16), 0, WS_CHILD);
    m_renderEngine = wq::RenderEngine::acquire(m_engineWindow->GetSafeHwnd()) != nullptr;
    CRect client;
    GetClientRect(&client);
    m_panel->CreatePanel(client, this, 0);
    return 0;
}

BOOL CKestrelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    wq::CMultiLanguage2::SetDlgMT_Lan(this, true);
    const bool debug = m_commandLine && m_commandLine->m_bDebug;
    if (CMenu* bar = GetMenu()) {
        using wq::CMultiLanguage2;
        bar->AppendMenu(MF_STRING, kOpenAvaFile, CMultiLanguage2::Trans(u"@#Open AVA File@@1-401-090219").c_str());
        if (debug) {
            bar->AppendMenu(MF_STRING, kOpenStreaming, CMultiLanguage2::Trans(u"@#Open Streaming@@2-401-090219").c_str());
            bar->AppendMenu(MF_STRING, kAutoTest, CMultiLanguage2::Trans(u"@#Auto Test@@2-401-090219").c_str());
            bar->AppendMenu(MF_STRING, kLogger, CMultiLanguage2::Trans(u"@#Logger@@2-401-090219").c_str());
        }
    }
    Viewer()->EnableOpenStreamingItem(debug);
    FitControlBar();
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);
    CenterWindow();
    if (!m_commandLine)
        return TRUE;
    const CKestrelCommandLineInfo& line = *m_commandLine;
    Viewer()->SetFullViewMode(line.m_bFullView);
    Viewer()->SetDefaultPtzMode(line.m_bDefaultPtzMode);
    if (!line.m_strMailslot.IsEmpty()) {
        auto slot = std::make_unique<wq::ipc::Mailslot>();
        const DWORD error = slot->Create(wq::pattern::ToUtf8(Text(line.m_strMailslot)), kMailslotMaxMessage, 0);
        if (error == ERROR_SUCCESS) {
            m_mailslot = std::move(slot);
            SetTimer(kMailslotTimer, kMailslotPeriod);
        } else {
            Log().warn("[LumoPlayer] the control slot cannot be made (error %u); the command line alone counts",
                       unsigned(error));
        }
    }
    if (line.m_bTopMost)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (line.m_bStreaming) {
        // The account follows over the slot; without one the stream opens with no password.
        if (HasMailslot())
            m_waitingStream = true;
        else
            OpenStartupStream();
    } else if (!line.m_strFile.IsEmpty()) {
        OpenClipFile(Text(line.m_strFile));
    }
    return TRUE;
}

void CKestrelDlg::FitControlBar()
{
    // The two rows of the control bar are wider than the window the template asks for: the
    // window grows so that the whole bar shows, the viewer over it as wide.
    CRect client;
    GetClientRect(&client);
    const int missing = m_panel->ControlPanel()->LayoutWidth() - int(client.Width());
    if (missing <= 0)
        return;
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width() + missing, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
}

void CKestrelDlg::OpenStartupStream()
{
    m_waitingStream = false;
    if (!m_commandLine || !GetSafeHwnd())
        return;
    const CKestrelCommandLineInfo& line = *m_commandLine;
    const wq::ChannelId channel = wq::ParseChannel(wq::pattern::ToUtf8(Text(line.m_strChannel)));
    CViewerWnd& viewer = *Viewer();
    if (!line.m_bLive) {
        viewer.Reset();
        viewer.SetPlayRange(true, line.m_dSeekTime, line.m_dDuration < 0 ? -1 : line.m_dSeekTime + line.m_dDuration,
                            line.m_bForward, line.m_dSpeed, false);
    }
    viewer.OpenStreamAs(Text(line.m_strIp), line.m_nPort, channel, m_user, m_password, line.m_bLive);
}

void CKestrelDlg::OpenClipFile(const std::u16string& path)
{
    const std::u16string index = lumo::IndexFileOf(path);
    Viewer()->GetPlaybackControl()->OpenFile(std::wstring(path.begin(), path.end()),
                                             std::wstring(index.begin(), index.end()));
}

void CKestrelDlg::RunScript(const std::u16string& path)
{
    if (m_tester)
        m_tester->Stop();
    m_tester = std::make_shared<wq::ViewerTester>(Viewer(), CString(path.c_str()));
    m_tester->Start();
}

void CKestrelDlg::OnTimer(UINT_PTR id)
{
    if (id == kMailslotTimer)
        PollMailslot();
}

void CKestrelDlg::PollMailslot()
{
    if (!HasMailslot())
        return;
    std::vector<char> buffer(10240);
    DWORD read = 0;
    uint32_t sender = 0;
    if (m_mailslot->Read(buffer.data(), DWORD(buffer.size()), read, sender) != ERROR_SUCCESS || read == 0)
        return;
    std::vector<lumo::PlayerCommand> commands = lumo::ReadPlayerControl(std::string_view(buffer.data(), read));
    std::fill(buffer.begin(), buffer.end(), '\0'); // it may have held the password
    Execute(commands, sender);
    for (lumo::PlayerCommand& command : commands)
        std::fill(command.password.begin(), command.password.end(), u'\0');
}

void CKestrelDlg::Execute(const std::vector<lumo::PlayerCommand>& commands, uint32_t sender)
{
    using Kind = lumo::PlayerCommand::Kind;
    for (const lumo::PlayerCommand& command : commands) {
        switch (command.kind) {
        case Kind::SetAccount:
            // Only the program that started the player hands it an account, and only once:
            // another process of the same user cannot swap it for one of its own.
            if (m_accountTaken || sender != m_parent) {
                Log().warn("[LumoPlayer] an account from process %u is refused", unsigned(sender));
                break;
            }
            m_accountTaken = true;
            ForgetPassword();
            m_user = command.user;
            m_password = command.password;
            if (m_waitingStream)
                OpenStartupStream();
            break;
        case Kind::PlayLive:
            Viewer()->OpenStreamAs(command.address, command.port, command.channel, m_user, m_password, true);
            BringToFront();
            break;
        case Kind::PlayClip:
            Viewer()->Reset();
            Viewer()->SetPlayRange(true, command.timestamp,
                                   command.duration < 0 ? -1 : command.timestamp + command.duration, command.forward,
                                   command.speed, false);
            Viewer()->OpenStreamAs(command.address, command.port, command.channel, m_user, m_password, false);
            BringToFront();
            break;
        }
    }
}

void CKestrelDlg::BringToFront()
{
    if (IsIconic())
        ShowWindow(SW_RESTORE);
    ShowWindow(SW_SHOW);
    Viewer()->SetFocus();
}

BOOL CKestrelDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
        return TRUE; // the player does not close on Enter
    // The player's keys wherever the focus is inside the window.
    if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && m_panel->PreTranslateMessage(msg))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

BOOL CKestrelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const bool debug = m_commandLine && m_commandLine->m_bDebug;
    switch (LOWORD(wParam)) {
    case kOpenAvaFile:
    case kFileOpen:
        if (std::optional<std::u16string> clip = AskFile(this, kClipFilter))
            OpenClipFile(*clip);
        return TRUE;
    case kOpenStreaming:
        if (debug)
            Viewer()->SendMessage(WM_COMMAND, CViewerWnd::kOpenStreaming, 0);
        return TRUE;
    case kAutoTest:
        if (debug)
            if (std::optional<std::u16string> script = AskFile(this, kScriptFilter))
                RunScript(*script);
        return TRUE;
    case kLogger:
        if (debug)
            if (std::optional<std::u16string> config = AskFile(this, kScriptFilter))
                wq::load_logger(wq::pattern::ToUtf8(*config), false);
        return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

void CKestrelDlg::OnDestroy()
{
    KillTimer(kMailslotTimer);
    if (m_tester)
        m_tester->Stop();
    m_commandLine = nullptr;
    wq::DescribeManager_::instance().closeAll();
    CDialog::OnDestroy();
    if (m_renderEngine) {
        wq::RenderEngine::release();
        m_renderEngine = false;
    }
}

void CKestrelDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    if (m_panel->GetSafeHwnd())
        m_panel->MoveWindow(0, 0, cx, std::max(cy, kPanelHeight));
}

BOOL CKestrelDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CKestrelDlg::OnPaint()
{
    CPaintDC dc(this);
}
