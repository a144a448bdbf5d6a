#include "Pelion/app/windows/CSideTreeHost.h"

#include "Pelion/app/windows/CMainFrame.h"
#include "Pelion/app/windows/CPelionApp.h"
#include "Pelion/app/windows/CPelionView.h"
#include "Pelion/common/dialogs/CDlgAddMap.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/install/CDlgAutoFindCamera.h"
#include "Pelion/settings/install/CDlgManualAddCamera.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "Pelion/spooler/dialogs/CDlgExportClip.h"
#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "TarselKernel/controller/TarselBackground.h"

void CSideTreeHost::ShowSettings(wq::CElementBase* target, wq::CElementBase* second)
{
    if (auto* app = dynamic_cast<CPelionApp*>(AfxGetApp()))
        app->ForwardToSettingsView(target, second);
}

void CSideTreeHost::ShowInformation(const wq::CEleInfo& info)
{
    if (auto* app = dynamic_cast<CPelionApp*>(AfxGetApp()))
        app->ForwardInformationToSettingsView(info);
}

void CSideTreeHost::OpenSettingsDialog(wq::CElementBase* target, wq::CElementBase* second)
{
    if (target == nullptr || m_kernel == nullptr)
        return;
    // A camera channel (or its sub-stream) is edited in the camera settings dialog, the one the
    // operator also meets after installing cameras; a digital I/O point picked below it keeps
    // its container, which opens on the point's tab.
    const auto* channel = dynamic_cast<const wq::CEleChannel*>(target);
    if (channel != nullptr && (second == nullptr || dynamic_cast<const wq::CEleChannel*>(second) != nullptr) &&
        wq::CCameraUtility::IsRuntimeSupportedChannel(channel->GetChannelClass())) {
        ModifyInstalledCameras({channel->GetGuid()});
        return;
    }
    CProPageContainerDialog dialog(target, second, m_owner, m_kernel);
    dialog.DoModal();
}

void CSideTreeHost::ModifyInstalledCameras(const std::vector<GUID>& channels)
{
    if (channels.empty() || m_kernel == nullptr)
        return;
    pelion::SkinAutoApplyScope skin;
    CDlgCameraModifySetting dialog(nullptr, m_kernel);
    dialog.SetChannelList(channels);
    dialog.DoModal();
}

CameraInstallOutcome CSideTreeHost::InstallCameras(CameraInstallWay way, GUID recorder, uint32_t vendorMask)
{
    CameraInstallOutcome outcome;
    if (way == CameraInstallWay::kManual && m_kernel != nullptr && m_kernel->GetVantorUnit(recorder) != nullptr) {
        pelion::SkinAutoApplyScope skin;
        pelion::install::CDlgManualAddCamera manual(recorder, vendorMask, *m_kernel, m_owner);
        outcome.ok = manual.DoModal() == IDOK;
        outcome.back = manual.BackRequested();
        manual.GetInstalledChannelGuids(outcome.channels);
        return outcome;
    }
    if (way != CameraInstallWay::kAutoFind || m_kernel == nullptr || m_kernel->GetVantorUnit(recorder) == nullptr)
        return outcome;
    pelion::SkinAutoApplyScope skin;
    pelion::install::CDlgAutoFindCamera dialog(recorder, vendorMask, *m_kernel, m_owner);
    // The operator's cancel of the frame's waiting dialog stops the search's listening.
    if (auto* frame = dynamic_cast<CMainFrame*>(m_owner))
        dialog.SetWaitingCancelSlot([frame](CWnd* target) { frame->SetWaitingCancelTarget(target); });
    outcome.ok = dialog.DoModal() == IDOK;
    outcome.back = dialog.BackRequested();
    dialog.GetInstalledChannelGuids(outcome.channels);
    return outcome;
}

void CSideTreeHost::PlayLive(wq::CEleChannel& channel)
{
    if (auto* app = dynamic_cast<CPelionApp*>(AfxGetApp()))
        app->StartPlayerLive(&channel);
}

void CSideTreeHost::AddMap()
{
    if (m_kernel == nullptr)
        return;
    CDlgAddMap dialog(m_owner);
    if (dialog.DoModal() == IDOK)
        m_kernel->AddMapToHierarchy(dialog.m_displayName, dialog.m_address, dialog.m_autoFit);
}

void CSideTreeHost::ExportClip(const std::u16string& channelId, GUID recorder)
{
    wq::CSpoolerManager* spooler = wq::CSpoolerManager::Current();
    if (m_kernel == nullptr || spooler == nullptr)
        return;
    wq::CDlgExportClip dialog(*m_kernel, *spooler, recorder, channelId, m_owner);
    dialog.DoModal();
}

namespace {

pelion::PatternHost* MainPattern()
{
    auto* app = dynamic_cast<CPelionApp*>(AfxGetApp());
    CPelionView* view = app != nullptr ? app->MainView() : nullptr;
    return view != nullptr ? view->Pattern() : nullptr;
}

} // namespace

bool CSideTreeHost::CanShowInCell()
{
    pelion::PatternHost* pattern = MainPattern();
    return pattern != nullptr && pattern->CanShowInCell();
}

bool CSideTreeHost::ShowInCell(const std::u16string& payload)
{
    pelion::PatternHost* pattern = MainPattern();
    return pattern != nullptr && pattern->ShowInChosenCell(payload);
}
