/*
 * Supplies the concrete element classes behind IUnitElementModel, so a connection can create them
 * through the interface alone, and passes the alarm-rule lists on to CEleAlarmRule.
 */
#include "TarselKernel/elements/CUnitElementModel.h"

#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"

namespace wq {

CUnitElementModel::CUnitElementModel() = default;

CUnitElementModel::~CUnitElementModel() = default;

// The unit is unused and appears only to fit the factory signature; the new model starts with its
// own container and no tie to the unit.
std::unique_ptr<IUnitElementModel> CUnitElementModel::Make(CVantorUnit&)
{
    return std::make_unique<CUnitElementModel>();
}

std::unique_ptr<IUnitVantorElement> CUnitElementModel::CreateVantorElement(CVantorUnit& unit)
{
    return std::make_unique<CEleVantor>(&unit);
}

std::shared_ptr<IEleWrapper> CUnitElementModel::CreateWrapper(GUID recorderGuid)
{
    return std::make_shared<CEleWrapper>(recorderGuid);
}

void CUnitElementModel::InitialAlarmRuleConditions(AlarmRuleItemList& system, AlarmRuleItemList& user)
{
    CEleAlarmRule::InitialAlarmRuleConditions(system, user);
}

void CUnitElementModel::InitialAlarmRuleAction(AlarmRuleItemList& actions)
{
    CEleAlarmRule::InitialAlarmRuleAction(actions);
}

} // namespace wq
