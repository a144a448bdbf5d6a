#include "Pelion/settings/pages/RecorderPageCatalogue.h"

#include "Pelion/settings/kit/SettingsResources.h"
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
      m_noPermission(std::make_unique<CPageNoPermission>(controller))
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
    return {m_mail.get(), m_account.get(), m_group.get(), m_noPermission.get()};
}

PageCatalogue::Tab RecorderPageCatalogue::InformationTab()
{
    return Tab{Trans(u"@#Information@@1-24-100212"), m_noPermission.get()};
}

std::vector<PageCatalogue::Tab> RecorderPageCatalogue::TabsOf(wq::CElementBase& element)
{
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
    if (auto* recorder = dynamic_cast<wq::CEleVantor*>(&element))
        m_mail->ShowRecorder(recorder);
    else if (const auto* account = dynamic_cast<const wq::CEleAccount*>(&element))
        m_account->ShowAccount(account);
    else if (const auto* group = dynamic_cast<const wq::CEleAccountGroup*>(&element))
        m_group->ShowGroup(group);
}

void RecorderPageCatalogue::Store(wq::CElementBase& element)
{
    auto* recorder = dynamic_cast<wq::CEleVantor*>(&element);
    if (recorder == nullptr || !m_mail->IsModified())
        return;
    m_mail->StoreToRecorder(*recorder);
    Controller()->UpdateVantorMailSMTPSender(*recorder);
    Controller()->UpdateVantorAlarmSystemMailRule(*recorder);
}

} // namespace pelion::settings
