#pragma once

// The element model of one recorder connection, as the connection sees it: the container of the
// recorder's elements and the element classes the connection makes itself (its recorder
// element, its tree nodes, its alarm-rule offer lists).

#include <memory>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/UnitElementModel.h"

namespace wq {

class TARSELKERNEL_API CUnitElementModel : public IUnitElementModel {
public:
    CUnitElementModel();
    ~CUnitElementModel() override;

    /** The factory the unit list takes (CVantorUnitList::SetElementModelFactory). */
    static std::unique_ptr<IUnitElementModel> Make(CVantorUnit& unit);

    CElementContainer& GetContainer() override { return m_container; }
    /** A CEleVantor for the unit. */
    std::unique_ptr<IUnitVantorElement> CreateVantorElement(CVantorUnit& unit) override;
    /** A CEleWrapper of the recorder. */
    std::shared_ptr<IEleWrapper> CreateWrapper(GUID recorderGuid) override;
    void InitialAlarmRuleConditions(AlarmRuleItemList& system, AlarmRuleItemList& user) override;
    void InitialAlarmRuleAction(AlarmRuleItemList& actions) override;

private:
    CElementContainer m_container;
};

} // namespace wq
