#include "Pelion/settings/pages/CPageAccount.h"

#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CElementContainer.h"

using pelion::settings::Trans;

void CPageAccount::ShowAccount(const wq::CEleAccount* account)
{
    CXTPPropertyGridItem* category = Begin(u"@#Information@@1-7-090219");
    if (account != nullptr) {
        AddRow(category, Trans(u"@#Name@@1-7-090219"), account->GetName());
        AddRow(category, Trans(u"@#Full Name@@1-7-090416"), account->full_name);
        AddRow(category, Trans(u"@#Department@@1-7-090416"), account->department);
        AddRow(category, Trans(u"@#Position@@1-7-090416"), account->position);
        AddRow(category, Trans(u"@#E-mail@@1-7-090416"), account->email);
        AddRow(category, Trans(u"@#Cell Phone@@1-7-090416"), account->cellphone);
        const wq::CElementContainer* container = wq::CElementContainer::Of(account->GetVantorUnit());
        if (container != nullptr) {
            if (const wq::CEleSchedule* schedule = container->FindScheduleById(account->sched_template_id.GetString()))
                AddRow(category, Trans(u"@#Logon Schedule@@1-7-090416"), schedule->GetName());
            if (const wq::CEleAccountGroup* group = container->FindGroupById(account->group_id.GetString()))
                AddRow(category, Trans(u"@#Group@@1-7-090416"), group->GetName());
        }
        AddRow(category, Trans(u"@#Enable@@1-7-090416"), account->enabled);
    }
    Finish(category);
}
