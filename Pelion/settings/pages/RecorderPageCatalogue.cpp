#include "Pelion/settings/pages/RecorderPageCatalogue.h"

#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/CPageVantorMailSetting.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"

namespace pelion::settings {

RecorderPageCatalogue::RecorderPageCatalogue(wq::TarselBackground* controller)
    : m_controller(controller), m_mail(std::make_unique<CPageVantorMailSetting>(controller))
{
}

RecorderPageCatalogue::~RecorderPageCatalogue()
{
    if (m_mail->GetSafeHwnd() != nullptr)
        m_mail->DestroyWindow();
}

wq::TarselBackground* RecorderPageCatalogue::Controller()
{
    if (m_controller == nullptr)
        m_controller = wq::TarselBackground::GetInstance();
    return m_controller;
}

std::vector<CBasicPage*> RecorderPageCatalogue::AllPages() { return {m_mail.get()}; }

std::vector<PageCatalogue::Tab> RecorderPageCatalogue::TabsOf(wq::CElementBase& element)
{
    if (dynamic_cast<wq::CEleVantor*>(&element) == nullptr)
        return {};
    return {Tab{Trans(u"@#Mail Setting@@1-25-090219"), m_mail.get()}};
}

void RecorderPageCatalogue::Load(wq::CElementBase& element, wq::CElementBase*, const ElementList&)
{
    if (auto* recorder = dynamic_cast<wq::CEleVantor*>(&element))
        m_mail->ShowRecorder(recorder);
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
