#include "Pelion/app/windows/CSideTreeHost.h"

#include "Pelion/app/windows/CPelionApp.h"
#include "Pelion/common/dialogs/CDlgAddMap.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/pages/RecorderPageCatalogue.h"
#include "Pelion/spooler/dialogs/CDlgExportClip.h"
#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "TarselKernel/controller/TarselBackground.h"

void CSideTreeHost::OpenSettingsDialog(wq::CElementBase* target, wq::CElementBase* second)
{
    if (target == nullptr || m_kernel == nullptr)
        return;
    auto catalogue = std::make_shared<pelion::settings::RecorderPageCatalogue>(m_kernel);
    CProPageContainerDialog dialog(target, second, catalogue, m_owner, m_kernel);
    dialog.DoModal();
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
