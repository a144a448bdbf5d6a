#include "Pelion/settings/pages/RecorderPageCatalogue.h"

#include "Pelion/settings/camera/CPageCameraConnection.h"
#include "Pelion/settings/camera/CPageChannelAlarm.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "Pelion/settings/pages/CPageAccount.h"
#include "Pelion/settings/pages/CPageAccountGroup.h"
#include "Pelion/settings/pages/CPageNoPermission.h"
#include "Pelion/settings/pages/CPageVantorMailSetting.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleVantor.h"

namespace pelion::settings {

RecorderPageCatalogue::RecorderPageCatalogue(wq::TarselBackground* controller)
    : m_controller(controller),
      m_mail(std::make_unique<CPageVantorMailSetting>(controller)),
      m_account(std::make_unique<CPageAccount>(controller)),
      m_group(std::make_unique<CPageAccountGroup>(controller)),
      m_noPermission(std::make_unique<CPageNoPermission>(controller)),
      m_connection(std::make_unique<CPageCameraConnection>(CPageCameraConnection::Form::Plain, controller)),
      m_connectionRtsp(std::make_unique<CPageCameraConnection>(CPageCameraConnection::Form::WithRtsp, controller)),
      m_alarm(std::make_unique<CPageChannelAlarm>(controller))
{
}

RecorderPageCatalogue::~RecorderPageCatalogue()
{
    for (CBasicPage* page : AllPages())
        if (page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
}

wq::TarselBackground* RecorderPageCatalogue::Controller()
{
    if (m_controller == nullptr)
        m_controller = wq::TarselBackground::GetInstance();
    return m_controller;
}

std::vector<CBasicPage*> RecorderPageCatalogue::AllPages()
{
    return {m_mail.get(),       m_account.get(),        m_group.get(), m_noPermission.get(),
            m_connection.get(), m_connectionRtsp.get(), m_alarm.get()};
}

PageCatalogue::Tab RecorderPageCatalogue::InformationTab()
{
    return Tab{Trans(u"@#Information@@1-24-100212"), m_noPermission.get()};
}

CPageCameraConnection* RecorderPageCatalogue::ConnectionPageOf(const wq::CEleChannel& channel) const
{
    using U = wq::CCameraUtility;
    const CString oem = channel.GetOEM();
    if (U::IsCameraToshiba(channel.vmodel, oem) || U::IsCameraMobotix(channel.vmodel, oem))
        return m_connection.get();
    if (U::IsCameraPanasonic(channel.vmodel, oem) || U::IsCameraiCanTek(channel.vmodel, oem))
        return m_connectionRtsp.get();
    return nullptr;
}

std::vector<PageCatalogue::Tab> RecorderPageCatalogue::TabsOf(wq::CElementBase& element)
{
    if (auto* channel = dynamic_cast<wq::CEleChannel*>(&element); channel != nullptr && !channel->is_sub_channel) {
        std::vector<Tab> tabs;
        if (CPageCameraConnection* connection = ConnectionPageOf(*channel))
            tabs.push_back(Tab{Trans(u"@#Connection Setting@@1-24-090803"), connection});
        // Every camera but the first-generation Pelco ones (all Pelco models but the IP110) has
        // the alarm tab.
        if (!wq::CCameraUtility::IsCameraPelco(channel->vmodel, channel->GetOEM()) ||
            wq::CCameraUtility::IsPelcoIP110(channel->vmodel))
            tabs.push_back(Tab{Trans(u"@#Alarm@@1-24-090323"), m_alarm.get()});
        return tabs;
    }
    if (dynamic_cast<wq::CEleVantor*>(&element) != nullptr)
        return {Tab{Trans(u"@#Mail Setting@@1-25-090219"), m_mail.get()}};
    if (dynamic_cast<wq::CEleAccount*>(&element) != nullptr)
        return {Tab{Trans(u"@#Information@@1-24-090219"), m_account.get()}};
    if (dynamic_cast<wq::CEleAccountGroup*>(&element) != nullptr)
        return {Tab{Trans(u"@#Group Information@@1-24-090326"), m_group.get()}};
    return {};
}

void RecorderPageCatalogue::Load(wq::CElementBase& element, wq::CElementBase*, const ElementList&)
{
    if (auto* channel = dynamic_cast<wq::CEleChannel*>(&element)) {
        if (CConfigViewerHost* preview = Host(0))
            preview->SetChannel(channel);
        if (CPageCameraConnection* connection = ConnectionPageOf(*channel))
            connection->LoadFromChannel(channel);
        m_alarm->LoadFromChannel(channel);
        if (CConfigViewerHost* preview = Host(0))
            preview->Start();
        return;
    }
    if (auto* recorder = dynamic_cast<wq::CEleVantor*>(&element))
        m_mail->ShowRecorder(recorder);
    else if (const auto* account = dynamic_cast<const wq::CEleAccount*>(&element))
        m_account->ShowAccount(account);
    else if (const auto* group = dynamic_cast<const wq::CEleAccountGroup*>(&element))
        m_group->ShowGroup(group);
}

void RecorderPageCatalogue::StoreChannel(wq::CEleChannel& channel)
{
    // The mask holds what this save writes, and is sent whole.
    channel.modified_sections = 0;
    CPageCameraConnection* connection = ConnectionPageOf(channel);
    if (connection != nullptr && connection->IsModified())
        connection->SaveToChannel(&channel);
    // The alarm page is saved in every case: its rule's flags say whether anything is sent.
    m_alarm->SaveToChannel(&channel);
    if (channel.modified_sections != 0)
        Controller()->UpdateVantorLensetup(channel, channel.modified_sections);
    channel.modified_sections = 0;
    Controller()->UpdateSimpleAlarmRule(&channel);
}

void RecorderPageCatalogue::Store(wq::CElementBase& element)
{
    if (auto* channel = dynamic_cast<wq::CEleChannel*>(&element)) {
        StoreChannel(*channel);
        return;
    }
    auto* recorder = dynamic_cast<wq::CEleVantor*>(&element);
    if (recorder == nullptr || !m_mail->IsModified())
        return;
    m_mail->StoreToRecorder(*recorder);
    Controller()->UpdateVantorMailSMTPSender(*recorder);
    Controller()->UpdateVantorAlarmSystemMailRule(*recorder);
}

} // namespace pelion::settings
