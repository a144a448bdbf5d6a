#include "Pelion/settings/install/CDlgInstallCamBase.h"

#include "Lensetup/LensetupHandlerFactory.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/settings/install/InstallRules.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/util/TarselUtility.h"

namespace pelion::install {

using namespace wq;

int CDlgInstallCamBase::InstalledCameraCount = 0;

BEGIN_MESSAGE_MAP(CDlgInstallCamBase, CWqdDialog)
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_CAMERA_INSTALL, &CDlgInstallCamBase::OnCameraInstallReply)
END_MESSAGE_MAP()

CDlgInstallCamBase::CDlgInstallCamBase(UINT templateId, GUID recorderGuid, TarselBackground& controller, CWnd* parent)
    : CWqdDialog(templateId, parent), m_recorderGuid(recorderGuid), m_controller(controller)
{
}

CDlgInstallCamBase::~CDlgInstallCamBase()
{
    if (GetSafeHwnd() != nullptr)
        m_controller.RemoveReg(m_hWnd, wm_BK_MSG_CAMERA_INSTALL);
}

BOOL CDlgInstallCamBase::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    TarselUtility::SetMT_LAN_DLG(this);
    return TRUE;
}

BOOL CDlgInstallCamBase::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_TIMER && msg->hwnd == m_hWnd && msg->wParam == InstallTimerId)
        InstallNext();
    return CWqdDialog::PreTranslateMessage(msg);
}

void CDlgInstallCamBase::OnTimer(UINT_PTR id)
{
    if (id == InstallTimerId)
        InstallNext();
    else
        CWqdDialog::OnTimer(id);
}

void CDlgInstallCamBase::StartInstall()
{
    m_current = 0;
    m_progress = 0;
    m_failedCount = 0;
    m_readyForNext = true;
    m_awaitingReply = false;
    m_controller.RegMessage(m_hWnd, wm_BK_MSG_CAMERA_INSTALL);
    SetTimer(InstallTimerId, InstallTimerMs);
    m_busyDialog = boost::shared_ptr<CDlgCancelBusyControlJr>(new CDlgCancelBusyControlJr(this));
    m_busyDialog->SetRange(0, static_cast<int>(m_pending.size()));
    const INT_PTR result = m_busyDialog->DoModal(FALSE);
    // The busy dialog may end before the run (it cannot be cancelled, but its window can go).
    KillTimer(InstallTimerId);
    m_readyForNext = false;
    if (result == BusyButtonId && m_failedCount == 0)
        OnOK();
}

void CDlgInstallCamBase::InstallNext()
{
    if (!m_readyForNext) {
        // A success whose channel reached no window leaves no reply to wait for.
        if (m_awaitingReply && std::chrono::steady_clock::now() - m_sentAt > m_replyLimit) {
            m_awaitingReply = false;
            FailCurrent();
        }
        return;
    }
    m_readyForNext = false;
    if (m_current >= m_pending.size()) {
        KillTimer(InstallTimerId);
        if (m_busyDialog == nullptr)
            return;
        m_busyDialog->EnableNext(TRUE);
        if (m_failedCount == 0) {
            m_busyDialog->ShowResult(1);
        } else {
            m_busyDialog->ShowResult(2);
            m_busyDialog->EndDialog(IDOK);
        }
        return;
    }
    const FoundCameraInfo& camera = m_pending[m_current];
    const CameraModel::retval model = InstallModelOf(camera);
    std::map<CString, CString> params;
    BuildInstallParameters(camera, model, params);
    LensetupHandlerFactory* factory = LensetupHandlerFactory::instance();
    const std::string variant = InstallHandlerKey(camera);
    boost::shared_ptr<LensetupHandler> handler =
        variant.empty() ? factory->getConfigHandlerByVendor(model) : factory->getConfigHandlerByVendor(variant);
    CString name, body;
    if (handler)
        handler->composeXMLByMessageType(LensetupHandler::MessageType::CAMERA_INSTALL, name, body, params);
    m_sentTransaction = GUID_NULL;
    if (name.IsEmpty() || body.IsEmpty() ||
        !m_controller.sendXMLtoNVRUnwaited(m_recorderGuid, m_sentTransaction, name, body)) {
        FailCurrent();
        return;
    }
    m_awaitingReply = true;
    m_sentAt = std::chrono::steady_clock::now();
}

void CDlgInstallCamBase::FailCurrent()
{
    const FoundCameraInfo& camera = m_pending[m_current];
    ++m_failedCount;
    CString text;
    text.Format(pelion::Trans(u"@#Install %s, %s Failed!@@2-28-090219"), camera.model.GetString(),
                camera.ipAddress.GetString());
    _MessageBox::Show(nullptr, text, CAppTitle::GetTitle(), MB_ICONERROR);
    ++m_current;
    StepDone();
}

void CDlgInstallCamBase::StepDone()
{
    ++m_progress;
    if (m_busyDialog != nullptr && m_busyDialog->GetSafeHwnd() != nullptr)
        m_busyDialog->SetProgressBarPos(m_progress);
    m_readyForNext = true;
}

LRESULT CDlgInstallCamBase::OnCameraInstallReply(WPARAM, LPARAM lParam)
{
    const auto* notice = reinterpret_cast<const KernelNotice*>(lParam);
    // A reply after the end of the run, or after its camera gave up waiting, changes nothing.
    if (notice == nullptr || !m_awaitingReply || m_current >= m_pending.size())
        return 0;
    // The reply to an earlier camera's request (one that gave up waiting) is not this one's.
    if (notice->transaction != GUID_NULL && notice->transaction != m_sentTransaction)
        return 0;
    m_awaitingReply = false;
    if (auto* channel = NoticeElementAs<CEleChannel>(lParam)) {
        FoundCameraInfo& camera = m_pending[m_current];
        camera.channelGuid = channel->GetGuid();
        OnCameraInstalled(camera);
        m_installed.push_back(camera);
        m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(m_current));
    } else if (const auto* reply = NoticeObject<CString>(lParam)) {
        FoundCameraInfo& camera = m_pending[m_current];
        const CString code = InstallErrorCode(*reply);
        const bool askable = code.CompareNoCase(u"-9001") == 0 || code.CompareNoCase(u"WQ_EC_DEVICEUNREACHABLE") == 0 ||
                             code.CompareNoCase(u"WQ_EC_UNAUTHORIZED") == 0;
        if (askable && camera.useDeviceSetting.CompareNoCase(u"Y") == 0) {
            const WCHAR* question =
                code.CompareNoCase(u"WQ_EC_UNAUTHORIZED") == 0
                    ? u"@#Camera may be authorization failure. Do you want to install camera with WQD default setting?@@2-28-090811"
                    : u"@#Camera may be offline or busy. Do you want to install camera with WQD default setting?@@2-28-090219";
            if (_MessageBox::Show(nullptr, pelion::Trans(question), CAppTitle::GetTitle(), MB_YESNO | MB_ICONQUESTION) ==
                IDYES) {
                // The same camera again, with the recorder's defaults; this attempt moves nothing.
                camera.useDeviceSetting = u"N";
                --m_progress;
            } else {
                ++m_failedCount;
                ++m_current;
            }
        } else {
            ++m_failedCount;
            CString text;
            text.Format(pelion::Trans(u"@#Install Camera Failed(code:%s)@@2-28-090219"), code.GetString());
            _MessageBox::Show(nullptr, text, CAppTitle::GetTitle(), MB_ICONERROR);
            ++m_current;
        }
    } else {
        // Another object: the camera is passed over as the recorder gave no verdict on it.
        ++m_failedCount;
        ++m_current;
    }
    StepDone();
    return 0;
}

bool CDlgInstallCamBase::IsCameraInstalled(CString ipAddress, CString cameraId)
{
    CVantorUnit* unit = m_controller.GetVantorUnit(m_recorderGuid);
    const CEleWrapper* channels = unit != nullptr ? TarselBackground::ChannelNode(*unit) : nullptr;
    if (channels == nullptr)
        return false;
    for (unsigned i = 0; i < channels->GetChildWrapperCount(); ++i) {
        const CEleWrapper* node = channels->GetChildWrapper(i);
        const CEleChannel* channel = node != nullptr ? m_controller.GetEleChannel(node->GetElementBaseGuid()) : nullptr;
        if (channel == nullptr || channel->GetIPAddress().CompareNoCase(ipAddress) != 0)
            continue;
        const CString id = channel->GetCameraID();
        if (id.IsEmpty() || id.CompareNoCase(cameraId) == 0) {
            ++InstalledCameraCount;
            return true;
        }
    }
    return false;
}

void CDlgInstallCamBase::GetInstalledChannelGuids(std::vector<GUID>& out) const
{
    out.clear();
    for (const FoundCameraInfo& camera : m_installed)
        out.push_back(camera.channelGuid);
}

} // namespace pelion::install
