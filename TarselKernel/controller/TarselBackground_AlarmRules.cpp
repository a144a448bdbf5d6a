// Alarm rules: the create, change and remove requests, and the mirror of a recorder's rules as
// rule elements under the unit's "Alarm Rule" node (and the simple rule parts of its channels),
// kept current by the list and rule replies and by the recorder's rule-change notification.

#include "TarselKernel/controller/ControllerDispatch.h"

#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq {

void TarselBackground::UpdateVantorAlarmCreateRule(GUID unitGuid, CEleAlarmRule* rule)
{
    CVantorUnit* unit = m_units.FindByGuid(unitGuid);
    if (unit == nullptr || rule == nullptr)
        return;
    BkSendToVantor(unit, Update_Vantor_Alarm_CreateRule, CVantorMsgFactory::CreateUpdateVantorAlarmCreateRule(rule), true,
                   false);
}

void TarselBackground::UpdateVantorAlarmRemoveRule(CEleAlarmRule* rule)
{
    CVantorUnit* unit = CElementBase::GetVantorUnit(rule);
    if (unit == nullptr)
        return;
    BkSendToVantor(unit, Update_Vantor_Alarm_RemoveRule, CVantorMsgFactory::CreateUpdateVantorAlarmRemoveRule(rule->id),
                   true, false);
}

void TarselBackground::UpdateVantorAlarmModifyRule(CEleAlarmRule* rule)
{
    CVantorUnit* unit = CElementBase::GetVantorUnit(rule);
    const CElementContainer* container = CElementContainer::Of(unit);
    const CEleAlarmRule* stored = container != nullptr ? container->FindAlarmRuleById(rule->id) : nullptr;
    if (stored == nullptr)
        return;
    const CString after = CVantorMsgFactory::CreateUpdateVantorAlarmModifyRule(rule);
    if (CVantorMsgFactory::CreateUpdateVantorAlarmModifyRule(stored) == after)
        return;
    // The stored rule changes when the recorder's reply brings it back.
    BkSendToVantor(unit, Update_Vantor_Alarm_ModifyRule, after, true, false);
}

void TarselBackground::AlarmRuleXmlNodeUpdate(CVantorUnit& unit, const CComPtr<IXMLDOMNode>& node, CEleWrapper* ruleNode)
{
    CElementContainer* container = CElementContainer::Of(&unit);
    if (container == nullptr)
        return;
    const CString id = ele::Attr(node, u"id");
    if (CEleAlarmRule* rule = container->FindAlarmRuleById(id)) {
        rule->UpdateXML(node);
        SendNotice(wm_BK_MSG_ELEMENT_UPDATE, rule);
        return;
    }
    const CString type = ele::Attr(node, u"type");
    if (type.CompareNoCase(u"advance") == 0) {
        // A rule without its node could never be removed again: none is made without one.
        if (ruleNode == nullptr)
            return;
        auto rule = std::make_unique<CEleAlarmRule>(&unit);
        rule->id = id;
        rule->UpdateXML(node);
        CEleAlarmRule* added = container->Add(std::move(rule));
        ruleNode->AddElement(added, true);
    } else if (type.CompareNoCase(u"simple") == 0) {
        const CString name = ele::Attr(node, u"name");
        const int underscore = name.Find(u'_');
        if (underscore <= 0)
            return;
        CEleChannel* channel = container->FindChannelById(name.Left(underscore));
        if (channel == nullptr || channel->simple_alarm_rule == nullptr)
            return;
        channel->simple_alarm_rule->UpdateXML(node);
        SendNotice(wm_BK_MSG_ELEMENT_UPDATE, channel);
    }
}

void TarselBackground::ReadAlarmRules(CVantorUnit& unit, CXMLParser& reply, bool replaceAll)
{
    // A reply that is no rule list leaves the rules as they are; the operator's alarm-search
    // results are not the rules' and stay too.
    if (ctl::CountElements(reply, u"wq:search_rule") != 1)
        return;
    CEleWrapper* ruleNode = HeadingNode(unit, unit.m_alarmRuleWrapperGuid);
    if (replaceAll && ruleNode != nullptr)
        unit.RemoveChildWrappers(ruleNode);
    ctl::ForEachElement(reply, u"wq:rule",
                        [&](const CComPtr<IXMLDOMNode>& rule) { AlarmRuleXmlNodeUpdate(unit, rule, ruleNode); });
    SendNotice(wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE, SystemNode(unit));
}

void TarselBackground::ResponseQueryVantorAlarmSearchRuleList(DispatchContext& c)
{
    ReadAlarmRules(c.unit, c.parser, true);
}

void TarselBackground::ResponseQueryVantorAlarmSearchRule(DispatchContext& c)
{
    ReadAlarmRules(c.unit, c.parser, false);
}

void TarselBackground::RequeryRules(CVantorUnit& unit, CXMLParser& parser)
{
    ctl::ForEachElement(parser, u"wq:rule", [&](const CComPtr<IXMLDOMNode>& rule) {
        GUID transaction = GUID_NULL;
        unit.SendToVantor(Query_Vantor_Alarm_SearchRule, CVantorMsgFactory::CreateQueryVantorAlarmRule(ele::Attr(rule, u"id")),
                          transaction);
    });
}

void TarselBackground::RemoveRules(CVantorUnit& unit, CXMLParser& parser)
{
    CElementContainer* container = CElementContainer::Of(&unit);
    if (container == nullptr)
        return;
    ctl::ForEachElement(parser, u"wq:rule", [&](const CComPtr<IXMLDOMNode>& node) {
        const CString id = ele::Attr(node, u"id");
        if (id.IsEmpty())
            return;
        if (CEleChannel* channel = container->FindChannelByRuleId(id); channel != nullptr && channel->simple_alarm_rule) {
            CEleChannelSimpleAlarmRule& simple = *channel->simple_alarm_rule;
            for (CString* ruleId : {&simple.motionOnRuleId, &simple.motionOffRuleId, &simple.videoRuleId}) {
                if (ruleId->CompareNoCase(id) == 0) {
                    ruleId->Empty();
                    break;
                }
            }
            SendNotice(wm_BK_MSG_ELEMENT_UPDATE, channel);
        }
        const CEleAlarmRule* rule = container->FindAlarmRuleById(id);
        CEleWrapper* system = SystemNode(unit);
        CEleWrapper* ruleNode = rule != nullptr && system != nullptr ? system->FindWrapperByElementGuid(rule->GetGuid()) : nullptr;
        if (ruleNode != nullptr) {
            unit.RemoveWrapper(system, ruleNode);
            SendNotice(wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE, system);
        }
    });
}

void TarselBackground::ResponseUpdateVantorAlarmCreateRule(DispatchContext& c)
{
    RequeryRules(c.unit, c.parser);
}

void TarselBackground::ResponseUpdateVantorAlarmRemoveRule(DispatchContext& c)
{
    RemoveRules(c.unit, c.parser);
}

void TarselBackground::NotificationVantorGlobalAlarmRuleSettingChanged(DispatchContext& c)
{
    if (ctl::CountElements(c.parser, u"wq:alarm_system") != 1)
        return;
    CComPtr<IXMLDOMNode> system = ctl::FirstElement(c.parser, u"wq:alarm_system");
    ele::ForEachChildElement(system, [&](const CComPtr<IXMLDOMNode>& change) {
        if (ele::NameIs(change, u"wq:rule_created") || ele::NameIs(change, u"wq:rule_changed"))
            RequeryRules(c.unit, c.parser);
        else if (ele::NameIs(change, u"wq:rule_removed"))
            RemoveRules(c.unit, c.parser);
    });
}

} // namespace wq
