#include "Pelion/app/windows/CPelionApp.h"

#include "Pelion/app/frame/FrameRules.h"
#include "Pelion/app/windows/CAboutDlg.h"
#include "Pelion/app/windows/Resource.h"
#include "Pelion/app/windows/WorkstationAnnouncer.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "discovery/ssdp_message.h"
#include "Pelion/app/frame/PlayerLauncher.h"
#include "Pelion/app/services/KioskLock.h"
#include "Pelion/app/windows/CMainFrame.h"
#include "Pelion/app/windows/CPelionDoc.h"
#include "Pelion/app/windows/CPelionView.h"
#include "Pelion/app/windows/FrameMessages.h"
#include "Pelion/app/windows/LiveVideo.h"
#include "Pelion/map/CellMapView.h"
#include "Pelion/settings/kit/CProPageContainerFormView.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/keyboard/CKeyboardAssistant.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/ipc/ProcessFigures.h"
#include "platform/mfc/CommandIds.h"
#include "platform/ipc/SingleInstance.h"
#include "platform/text/TextConversion.h"
#include "platform/win/WinError.h"
#include "xutil/exception.h"
#include "xutil/logger_config.h"
#include "xutil/logging.h"
#include "xutil/wq_init_guard.h"

#include <log4cpp/Category.hh>

#include <exception>
#include <utility>

using wq::ele::Tr;

namespace {

constexpr uint32_t kCode = 0x21000ff;

log4cpp::Category& AppLog()
{
    return log4cpp::Category::getInstance("wq.vms.tarselcommon");
}

/** Takes only the restore request of a second instance; whatever else another process names
 *  is not a message of this window. */
class CInstanceRelay : public CWnd {
public:
    explicit CInstanceRelay(CWnd* frame) : m_frame(frame) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == pelion::uMsgPelionAppRestore && m_frame->m_hWnd != nullptr) {
            m_frame->PostMessage(pelion::uMsgPelionAppRestore);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    CWnd* m_frame;
};

} // namespace

BEGIN_MESSAGE_MAP(CPelionApp, CWinApp)
    ON_COMMAND(pelion::res::ID_APP_ABOUT, &CPelionApp::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, &CPelionApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CPelionApp::OnFileOpen)
END_MESSAGE_MAP()

namespace {
/** The one new document of the process: the start's (a later request makes none). */
bool g_documentMade = false;
} // namespace

struct CPelionApp::Impl {
    wq::ipc::SingleInstance instance;
    std::unique_ptr<CInstanceRelay> relay;
};

CPelionApp::CPelionApp()
    : CWinApp(u"Pelion"), m_impl(std::make_unique<Impl>()),
      m_player(std::make_unique<pelion::PlayerLauncher>(
          platform::text::ToUtf8(wq::TarselUtility::GetPelionExeFolder().GetString()) + "LumoPlayer"))
{
}

CPelionApp::~CPelionApp() = default;

bool CPelionApp::AcquireSingleInstance()
{
    const DWORD result = m_impl->instance.Acquire(kInstanceName);
    if (result == ERROR_SUCCESS)
        return true;
    if (result == ERROR_ALREADY_EXISTS)
        wq::ipc::SingleInstance::SignalRunningInstance(kInstanceName, "uMsgPelionAppRestore");
    return false;
}

bool CPelionApp::StartFoundation()
{
    if (m_foundationStarted)
        return true;
    const std::string folder = platform::text::ToUtf8(wq::TarselCommonUtility::GetExeFolder());
    if (!wq::WQInitGuard::init(folder + "../config/product_version.xml"))
        WQ_THROW(wq::InitialException);
    m_ownsFoundation = true;
    wq::load_logger(wq::TarselCommonUtility::GetDebugLoggerPath(wq::GetProductName()), false);
    // The settings store, the GUI profile and the keyboard mapping: without them there is no
    // program.
    if (!wq::ConfigManager::instance()->open(folder + "../config"))
        WQ_THROW(wq::InitialException);
    m_ownsSettingsStore = true;
    if (!wq::CGuiProfiler::GetInstance()->init() || !wq::CKeyboardAssistant::GetInstance().Reload())
        WQ_THROW(wq::InitialException);
    return true;
}

BOOL CPelionApp::InitInstance()
{
    if (!AcquireSingleInstance()) {
        WQ_LOG(AppLog(), 600, kCode, "Create Single Instance Error");
        return FALSE;
    }
    try {
        StartFoundation();
        wq::ipc::PhysicalMemory memory;
        if (wq::ipc::GetPhysicalMemory(memory) == ERROR_SUCCESS && pelion::NeedsMemoryWarning(memory.total))
            wq::_MessageBox::Show(nullptr,
                                  Tr(u"@#Warning: minimum of TWO GB RAM is strongly recommended for the best video performance.@@2-41-090219"),
                                  wq::CAppTitle::GetTitle(), 0x30);
        // Restrictions a kiosk lock left after an abnormal end are lifted before anything else.
        pelion::KioskLock& lock = pelion::KioskLock::Instance();
        lock.SetMarkerPath(pelion::KioskLock::DefaultMarkerPath());
        lock.RecoverAfterAbnormalExit();

        pelion::InstallViewerOperators();
        SetCellMapViewMaker(MakeCellMapView);
        auto* doc = new CPelionDoc;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CPelionView);
        context.m_pCurrentDoc = doc;
        CPelionView::SetKernel(m_kernel);
        auto* frame = new CMainFrame;
        frame->SetKernel(m_kernel);
        frame->SetBrokerPort(m_brokerPort);
        frame->SetLogonHook(m_logonHook);
        if (!m_mailslotName.empty())
            frame->SetMailslotName(m_mailslotName);
        if (!frame->Create(nullptr, wq::CAppTitle::GetTitle(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CRect(0, 0, 1280, 800), nullptr, nullptr, 0, &context)) {
            WQ_LOG(AppLog(), 600, kCode, "Process Shell Commond Error");
            return FALSE;
        }
        m_pMainWnd = frame;
        g_documentMade = true; // the start's new document: the frame, its view and document
        frame->InitialUpdateFrame(doc, FALSE);
        frame->ShowWindow(SW_HIDE);
        frame->PostMessage(pelion::uMsgInitialMainFrame);
        frame->SetWindowText(wq::CAppTitle::GetTitle());
        StartAnnouncer();

        m_impl->relay = std::make_unique<CInstanceRelay>(frame);
        if (m_impl->relay->CreateEx(0, u"Static", u"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0))
            m_impl->instance.Listen(m_impl->relay->m_hWnd);
        return TRUE;
    } catch (const wq::InitialException& e) {
        WQ_LOG(AppLog(), 300, kCode, "Caught wq::InitialException");
        CString text;
        text.Format(u"Caught wq::InitialException: %s", CString(wq::afx::FromUtf8(e.what()).c_str()).GetString());
        wq::_MessageBox::Show(nullptr, text, wq::CAppTitle::GetTitle(), 0);
    } catch (const std::exception& e) {
        WQ_LOG(AppLog(), 300, kCode, "Caught std::exception");
        CString text;
        text.Format(u"Caught std::exception: %s", CString(wq::afx::FromUtf8(e.what()).c_str()).GetString());
        wq::_MessageBox::Show(nullptr, text, wq::CAppTitle::GetTitle(), 0);
    } catch (...) {
        WQ_LOG(AppLog(), 300, kCode, "Caught unknown exception");
        wq::_MessageBox::Show(nullptr, u"Caught unknown exception", wq::CAppTitle::GetTitle(), 0);
    }
    return FALSE;
}

void CPelionApp::StartAnnouncer()
{
    // Only the workstation edition announces itself (as the sibling workstations' network
    // pattern reaches it); a failure is only logged.
    if (wq::GetProductName() != "Marden")
        return;
    if (!m_announcer)
        m_announcer = pelion::WorkstationAnnouncer::Process();
    m_announcing = m_announcer->Start(pelion::WorkstationContext());
    if (m_announcing)
        WQ_LOG(Log(), 600, 0x21000b0, "SSDPDevice start successfully");
    else
        WQ_LOG(Log(), 600, kCode, "SSDPDevice start failed");
}

void CPelionApp::OnAppAbout()
{
    pelion::SkinAutoApplyScope skins;
    CAboutDlg about(m_pMainWnd);
    about.DoModal();
}

void CPelionApp::OnFileNew()
{
    if (std::exchange(g_documentMade, true))
        return;
    CWinApp::OnFileNew();
}

int CPelionApp::ExitInstance()
{
    // An announcer that does not stop makes the exit a failure; the rest is released still.
    int result = 1;
    if (m_announcing) {
        m_announcing = false;
        if (m_announcer->Stop()) {
            WQ_LOG(Log(), 600, 0x21000b0, "SSDPDevice stop successfully");
        } else {
            WQ_LOG(Log(), 400, 0x21000a0, "SSDPDevice stop failed");
            result = 0;
        }
    }
    if (m_impl->relay && m_impl->relay->m_hWnd != nullptr)
        m_impl->relay->DestroyWindow();
    m_impl->instance.Release();
    pelion::RemoveViewerOperators();
    if (m_ownsSettingsStore) {
        wq::ConfigManager::instance()->close();
        m_ownsSettingsStore = false;
    }
    if (m_ownsFoundation) {
        try {
            wq::unload_logger(false);
            wq::WQInitGuard::fini();
        } catch (...) {
            WQ_LOG(AppLog(), 400, 0x21000a0, "Catched unknown exception");
            return 0;
        }
        m_ownsFoundation = false;
    }
    return result;
}

CMainFrame* CPelionApp::Frame() const
{
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

CPelionView* CPelionApp::MainView() const
{
    CMainFrame* frame = Frame();
    return frame != nullptr && frame->m_hWnd != nullptr ? frame->MainView() : nullptr;
}

CMapOperation* CPelionApp::GetMapOperation() const
{
    return MainView();
}

CTourListBar* CPelionApp::GetFrameTourListBar() const
{
    CMainFrame* frame = Frame();
    return frame != nullptr && frame->m_hWnd != nullptr ? frame->TourListBar() : nullptr;
}

void CPelionApp::BringPatternToFront() const
{
    CPelionView* view = MainView();
    pelion::PatternHost* pattern = view != nullptr ? view->Pattern() : nullptr;
    CWnd* full = pattern != nullptr ? pattern->FullScreenWindow() : nullptr;
    if (full != nullptr && full->GetSafeHwnd() != nullptr && full->IsWindowVisible())
        full->SetForegroundWindow();
}

int CPelionApp::SwitchView(int kind)
{
    m_currentView = kind;
    return m_currentView;
}

void CPelionApp::ForwardToSettingsView(wq::CElementBase* element, wq::CElementBase* second)
{
    CMainFrame* frame = Frame();
    if (frame == nullptr || frame->m_hWnd == nullptr)
        return;
    if (CProPageContainerFormView* view = frame->SettingsView(true))
        view->ShowElement(element, second);
}

void CPelionApp::ForwardInformationToSettingsView(const wq::CEleInfo&)
{
    CMainFrame* frame = Frame();
    if (frame == nullptr || frame->m_hWnd == nullptr)
        return;
    if (CProPageContainerFormView* view = frame->SettingsView(true))
        view->ShowInformation();
}

void CPelionApp::SetPlayerProgram(std::string path)
{
    m_player->SetProgram(std::move(path));
}

namespace {

pelion::PlayerSettings PlayerSettingsOf(wq::TarselBackground* kernel)
{
    pelion::PlayerSettings settings;
    if (const wq::ConfigPelion* config = kernel != nullptr ? kernel->GetPelionConfig() : nullptr) {
        CString value;
        if (config->general.Lookup(u"viewmode", value))
            settings.viewMode = value.str();
        if (config->general.Lookup(u"default_ptz_mode", value))
            settings.defaultPtzMode = value.str();
    }
    return settings;
}

} // namespace

void CPelionApp::StartPlayer(int result)
{
    using Result = pelion::PlayerLauncher::Result;
    if (static_cast<Result>(result) == Result::Failed) {
        wq::_MessageBox::Show(m_pMainWnd, Tr(u"@#Cannot find LumoPlayer.exe@@2-41-090825"), wq::CAppTitle::GetTitle(),
                              0x10);
        return;
    }
    // A new player makes its slot when it is ready: the frame hands it the account then.
    if (static_cast<Result>(result) == Result::Started)
        if (CMainFrame* frame = Frame(); frame != nullptr && frame->m_hWnd != nullptr)
            frame->WatchPlayerAccount(*m_player);
}

void CPelionApp::StartPlayerClip(const CString& address, int port, int channelNumber, int subIndex, double startTime)
{
    const wq::CAuthManager& rights = wq::CAuthManager::GetInstance();
    const pelion::PlayerTarget target{address.str(), port, channelNumber, subIndex};
    StartPlayer(static_cast<int>(m_player->PlayClip(rights.GetCurrentAccountUser(), rights.GetCurrentAccountPassword(),
                                                    target, startTime, PlayerSettingsOf(KernelInUse()))));
}

void CPelionApp::StartPlayerLive(const wq::CEleChannel* channel)
{
    wq::CVantorUnit* unit = channel != nullptr ? channel->GetVantorUnit() : nullptr;
    const wq::CEleVantor* recorder = unit != nullptr ? wq::TarselBackground::RecorderOf(*unit) : nullptr;
    if (recorder == nullptr)
        return;
    pelion::PlayerTarget target{recorder->address.str(), recorder->streaming_port, 0, 0};
    wq::CCameraUtility::ParseChannelId(channel->channel_id, target.channel, target.sub);
    const wq::CAuthManager& rights = wq::CAuthManager::GetInstance();
    StartPlayer(static_cast<int>(m_player->PlayLive(rights.GetCurrentAccountUser(), rights.GetCurrentAccountPassword(),
                                                    target, PlayerSettingsOf(KernelInUse()))));
}

void CPelionApp::StopPlayerProcess()
{
    m_player->Stop();
}

wq::TarselBackground* CPelionApp::KernelInUse() const
{
    return m_kernel != nullptr ? m_kernel : wq::TarselBackground::GetInstance();
}
