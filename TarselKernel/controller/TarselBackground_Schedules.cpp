// Schedule templates: the create, change and remove requests, and the mirror of a recorder's
// templates under the unit's "Schedule" node, rebuilt from the template list whenever something
// changed, with the remote power control templates created when they are missing.

#include "TarselKernel/controller/ControllerDispatch.h"

#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/controller/ControllerUnitState.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq {

namespace {

/** How a template element of the list is read. */
struct TemplateKind {
    const WCHAR* tag;
    bool once;           //< a once template: always of kind 1
    bool hasType;        //< weekly and monthly: a type, and kind 1 when it holds "ONCE"
    bool hasEnd;         //< time frames: begin and end; once: begin only
    const WCHAR* entry;  //< the entries' element, or null
    std::vector<CEleSchedule_Weekly> CEleSchedule::*entries;
};

const TemplateKind kTemplateKinds[] = {
    {u"wq:timeframe_sched", false, false, true, nullptr, nullptr},
    {u"wq:once_sched", true, false, false, nullptr, nullptr},
    {u"wq:weekly_sched", false, true, false, u"wq:weekly", &CEleSchedule::weekly},
    {u"wq:monthly_sched", false, true, false, u"wq:monthly", &CEleSchedule::monthly},
};

std::unique_ptr<CEleSchedule> ReadTemplate(CVantorUnit& unit, const CComPtr<IXMLDOMNode>& node)
{
    for (const TemplateKind& kind : kTemplateKinds) {
        if (!ele::NameIs(node, kind.tag))
            continue;
        const CString type = kind.hasType ? ele::Attr(node, u"type") : CString();
        const bool once = kind.once || (kind.hasType && type.Find(u"ONCE") >= 0);
        auto schedule = std::make_unique<CEleSchedule>(&unit, once ? GUI_TYPE_RPC : GUI_TYPE_NORMAL);
        schedule->tag = kind.tag;
        schedule->type = type;
        schedule->id = ele::Attr(node, u"id");
        schedule->SetName(ele::Attr(node, u"name"));
        // The all-week template is shown under its own translated name.
        if (kind.entries == &CEleSchedule::weekly && schedule->id.CompareNoCase(u"1") == 0)
            schedule->SetName(ele::Tr(u"@#24*7 Schedule Template@@1-51-090219"));
        schedule->creator = ele::Attr(node, u"creator");
        schedule->begin = ele::Attr(node, u"begin");
        if (kind.hasEnd)
            schedule->end = ele::Attr(node, u"end");
        if (kind.entry != nullptr) {
            ele::ForEachChildElement(node, [&](const CComPtr<IXMLDOMNode>& entry) {
                if (ele::NameIs(entry, kind.entry))
                    ((*schedule).*kind.entries)
                        .push_back(CEleSchedule_Weekly{ele::Attr(entry, u"begin"), ele::Attr(entry, u"end"),
                                                       ele::Attr(entry, u"day")});
            });
        }
        return schedule;
    }
    return nullptr;
}

} // namespace

void TarselBackground::UpdateVantorScheduleCreateTemplateItem(CVantorUnit& unit, CEleSchedule* schedule)
{
    if (schedule != nullptr)
        BkSendToVantor(&unit, Update_Vantor_Schedule_CreateTemplateItem,
                       CVantorMsgFactory::CreateUpdateVantorScheduleCreateTemplateItem(*schedule), true, false);
}

void TarselBackground::UpdateVantorScheduleChangeTemplateItem(CVantorUnit& unit, CEleSchedule* schedule)
{
    if (schedule != nullptr)
        BkSendToVantor(&unit, Update_Vantor_Schedule_ChangeTemplateItem,
                       CVantorMsgFactory::CreateUpdateVantorScheduleChangeTemplateItem(*schedule), true, false);
}

void TarselBackground::UpdateVantorScheduleRemoveTemplateItem(CVantorUnit& unit, const WCHAR* id)
{
    BkSendToVantor(&unit, Update_Vantor_Schedule_RemoveTemplateItem,
                   CVantorMsgFactory::CreateUpdateVantorScheduleRemoveTemplateItem(id), true, false);
}

void TarselBackground::RequestVantorScheduleCreateTemplateItemRPC(CVantorUnit& unit, unsigned long mask)
{
    BkSendToVantor(&unit, Update_Vantor_Schedule_CreateTemplateItem,
                   CVantorMsgFactory::CreateUpdateVantorScheduleCreateTemplateItemRPC(mask), true, false);
}

void TarselBackground::ResponseQueryVantorScheduleTemplateList(DispatchContext& c)
{
    CVantorUnit& unit = c.unit;
    CElementContainer* container = CElementContainer::Of(&unit);
    CEleWrapper* scheduleNode = HeadingNode(unit, unit.m_scheduleWrapperGuid);
    if (container == nullptr || scheduleNode == nullptr)
        return;
    unit.RemoveChildWrappers(scheduleNode);

    auto add = [&](std::unique_ptr<CEleSchedule> schedule) {
        scheduleNode->AddElement(container->Add(std::move(schedule)), true);
    };
    if (CComPtr<IXMLDOMNode> list = ctl::FirstElement(c.parser, u"wq:query_templates")) {
        ele::ForEachChildElement(list, [&](const CComPtr<IXMLDOMNode>& node) {
            if (std::unique_ptr<CEleSchedule> schedule = ReadTemplate(unit, node))
                add(std::move(schedule));
        });
    }
    auto disabled = std::make_unique<CEleSchedule>(&unit, GUI_TYPE_NORMAL);
    disabled->id = u"0";
    disabled->tag = u"wq:weekly_sched";
    disabled->SetName(ele::Tr(u"@#Disable@@1-51-090219"));
    add(std::move(disabled));

    ControllerUnitState& state = StateOf(unit);
    const unsigned long missing = container->GetCreatedRPCScheduleType();
    if (missing == 0) {
        state.rpcTemplateCreations = 0;
    } else if (state.rpcTemplateCreations < kMaxRpcTemplateCreations) {
        ++state.rpcTemplateCreations;
        RequestVantorScheduleCreateTemplateItemRPC(unit, missing);
    } else if (state.rpcTemplateCreations++ == kMaxRpcTemplateCreations) {
        CString line;
        line.Format(u"%s still lacks remote-command schedule templates (0x%x) after they were created; not asked again",
                    unit.m_address, static_cast<unsigned>(missing));
        LogLine(400, line, false);
    }
    SendNotice(wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE, SystemNode(unit));
    SendRegWndMessage(wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE, 0, 0);
}

void TarselBackground::ResponseUpdateVantorScheduleTemplateItem(DispatchContext& c)
{
    RequestScheduleTemplateList(c.unit);
}

void TarselBackground::NotificationVantorGlobalScheduleSettingChanged(DispatchContext& c)
{
    if (ctl::CountElements(c.parser, u"wq:schedule_system") == 1)
        RequestScheduleTemplateList(c.unit);
}

} // namespace wq
