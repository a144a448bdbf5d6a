#include "TarselKernel/elements/CEleSchedule.h"

#include "TarselKernel/elements/EleXml.h"

namespace wq {

using ele::EscapeText;
using ele::Fill;

namespace {

CString Entries(const WCHAR* tpl, const std::vector<CEleSchedule_Weekly>& entries)
{
    CString xml;
    for (const CEleSchedule_Weekly& entry : entries)
        xml += Fill(tpl, {EscapeText(entry.begin), EscapeText(entry.end), EscapeText(entry.day)});
    return xml;
}

} // namespace

CEleSchedule::CEleSchedule(CVantorUnit* unit, GUI_TYPE guiType) : CElementBase(unit), m_guiType(guiType) {}

CEleSchedule::~CEleSchedule() = default;

std::unique_ptr<CElementBase> CEleSchedule::Clone() const
{
    auto copy = std::make_unique<CEleSchedule>(GetVantorUnit(), m_guiType);
    CopyBaseValues(*this, *copy);
    copy->tag = tag;
    copy->id = id;
    copy->creator = creator;
    copy->type = type;
    copy->begin = begin;
    copy->end = end;
    copy->weekly = weekly;
    copy->monthly = monthly;
    return copy;
}

void CEleSchedule::ResetData()
{
    tag.Empty();
    type.Empty();
    id.Empty();
    creator.Empty();
    begin.Empty();
    end.Empty();
    weekly.clear();
    monthly.clear();
}

bool CEleSchedule::IsRPCSchedule() const
{
    if (tag.CompareNoCase(u"wq:once_sched") == 0)
        return true;
    if (tag.CompareNoCase(u"wq:timeframe_sched") == 0)
        return false;
    if (ele::IsOneOf(type, u"Weekly", u"Monthly"))
        return false;
    if (!type.IsEmpty())
        return true;
    return id.CompareNoCase(u"0") != 0;
}

bool CEleSchedule::CanUserModify() const
{
    return creator.CompareNoCase(u"U") == 0;
}

CString CEleSchedule::GetXML() const
{
    const CString name = EscapeText(GetName());
    if (tag.CompareNoCase(u"wq:timeframe_sched") == 0)
        return Fill(u"<wq:timeframe_sched id='%s' name='%s' creator='U' begin='%s' end='%s' />",
                    {EscapeText(id), name, EscapeText(begin), EscapeText(end)});
    if (tag.CompareNoCase(u"wq:once_sched") == 0)
        return Fill(u"<wq:once_sched id='%s' name='%s' creator='U' begin='%s'/>", {EscapeText(id), name, EscapeText(begin)});
    if (tag.CompareNoCase(u"wq:weekly_sched") == 0)
        return Fill(u"<wq:weekly_sched id='%s' name='%s' type ='%s' creator='U' >", {EscapeText(id), name, EscapeText(type)}) +
               Entries(u"<wq:weekly begin='%s' end='%s' day='%s'/>", weekly) + u"</wq:weekly_sched>";
    if (tag.CompareNoCase(u"wq:monthly_sched") == 0)
        return Fill(u"<wq:monthly_sched id='%s' name='%s' type ='%s' creator='U' >", {EscapeText(id), name, EscapeText(type)}) +
               Entries(u"<wq:monthly begin='%s' end='%s' day='%s'/>", monthly) + u"</wq:monthly_sched>";
    return CString();
}

} // namespace wq
