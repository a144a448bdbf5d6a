#include "TarselKernel/elements/CEleVolume.h"

#include <algorithm>
#include <array>
#include <typeinfo>

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

using ele::Attr;
using ele::EscapeText;

namespace {

template <typename Record>
struct Field {
    const WCHAR* attribute;
    CString Record::*member;
};

// In the order of the fields: the first is the id the merge goes by.
using R = CEleVolmeRepository;
const std::array<Field<R>, 16> kRepositoryFields{{
    {u"id", &R::id}, {u"base", &R::base}, {u"type", &R::type}, {u"status", &R::status},
    {u"total_space", &R::total_space}, {u"used_space", &R::used_space}, {u"free_space", &R::free_space},
    {u"empty", &R::empty}, {u"used", &R::used}, {u"bad", &R::bad}, {u"full", &R::full},
    {u"earliest_data", &R::earliest_data}, {u"latest_data", &R::latest_data},
    {u"rec_total_space", &R::rec_total_space}, {u"rec_used_space", &R::rec_used_space},
    {u"rec_free_space", &R::rec_free_space},
}};

using C = CEleVolme_RecChannel;
const std::array<Field<C>, 7> kChannelFields{{
    {u"id", &C::id}, {u"earliest_data", &C::earliest_data}, {u"latest_data", &C::latest_data}, {u"full", &C::full},
    {u"used", &C::used}, {u"bad", &C::bad}, {u"rec_used_space", &C::rec_used_space},
}};

/** Merges one element into the list entry with the same id (non-empty values replace), or
 *  appends a new entry with every value. An element without id changes nothing. */
template <typename Record, size_t N, typename Entries, typename Make, typename Deref>
void Merge(const CComPtr<IXMLDOMNode>& node, const std::array<Field<Record>, N>& fields, Entries& entries, Make make,
           Deref deref)
{
    std::array<CString, N> values;
    for (size_t i = 0; i < N; ++i)
        values[i] = Attr(node, fields[i].attribute);
    if (values[0].IsEmpty())
        return;
    for (auto& entry : entries) {
        Record& record = deref(entry);
        if ((record.*fields[0].member).CompareNoCase(values[0]) == 0) {
            for (size_t i = 1; i < N; ++i)
                CElementBase::UpdateStringWhithEmptyCheck(record.*fields[i].member, values[i]);
            record.stale = false;
            return;
        }
    }
    auto entry = make();
    Record& record = deref(entry);
    for (size_t i = 0; i < N; ++i)
        record.*fields[i].member = values[i];
    record.stale = false;
    entries.push_back(std::move(entry));
}

} // namespace

CEleVolmeRepository::CEleVolmeRepository(CVantorUnit* unit) : CElementBase(unit) {}

CEleVolmeRepository::~CEleVolmeRepository() = default;

CEleVolume::CEleVolume(CVantorUnit* unit) : CElementBase(unit)
{
    CEleVolume::ResetData();
}

CEleVolume::~CEleVolume() = default;

const IUnitVolumeView* CEleVolume::AsVolume() const
{
    return typeid(*this) == typeid(CEleVolume) ? this : nullptr;
}

std::vector<CString> CEleVolume::GetRecChannelIds() const
{
    std::vector<CString> ids;
    ids.reserve(channels.size());
    for (const CEleVolme_RecChannel& channel : channels)
        ids.push_back(channel.id);
    return ids;
}

std::unique_ptr<CElementBase> CEleVolume::Clone() const
{
    auto copy = std::make_unique<CEleVolume>(GetVantorUnit());
    CopyBaseValues(*this, *copy);
    copy->volume_id = volume_id;
    copy->state = state;
    copy->status = status;
    copy->m_enabled = m_enabled;
    copy->recorder_guid = recorder_guid;
    copy->repositories = repositories;
    copy->channels = channels;
    return copy;
}

void CEleVolume::ClearSubList()
{
    repositories.clear();
    channels.clear();
}

void CEleVolume::ResetData()
{
    volume_id.Empty();
    SetName(u"");
    state.Empty();
    m_enabled = false;
    ClearSubList();
}

void CEleVolume::UpdateResp(const CComPtr<IXMLDOMNode>& node)
{
    Merge(
        node, kRepositoryFields, repositories, [&] { return std::make_shared<CEleVolmeRepository>(GetVantorUnit()); },
        [](const std::shared_ptr<CEleVolmeRepository>& p) -> CEleVolmeRepository& { return *p; });
}

void CEleVolume::UpdateVol(const CComPtr<IXMLDOMNode>& node)
{
    Merge(
        node, kChannelFields, channels, [] { return CEleVolme_RecChannel{}; },
        [](CEleVolme_RecChannel& c) -> CEleVolme_RecChannel& { return c; });
}

void CEleVolume::UpdatePartialXML(const WCHAR* xml)
{
    CXMLParser parser;
    parser.LoadXML(xml);
    CComPtr<IXMLDOMNodeList> volumes = parser.GetXMLNodes(u"wq:volume");
    if (CXMLParser::GetXMLNodeListCount(volumes) == 0)
        volumes = parser.GetXMLNodes(u"wq:volume_usage");
    for (auto& repository : repositories)
        repository->stale = true;
    for (auto& channel : channels)
        channel.stale = true;
    for (int32_t i = 0; i < CXMLParser::GetXMLNodeListCount(volumes); ++i) {
        const CComPtr<IXMLDOMNode> volume = volumes->Item(i);
        UpdateStringWhithEmptyCheck(volume_id, Attr(volume, u"volume_id"));
        const CString name = Attr(volume, u"name");
        if (!name.IsEmpty())
            SetName(name);
        UpdateStringWhithEmptyCheck(state, Attr(volume, u"state"));
        UpdateStringWhithEmptyCheck(status, Attr(volume, u"status"));
        m_enabled = state.CompareNoCase(u"enable") == 0;
        ele::ForEachChildElement(volume, [&](const CComPtr<IXMLDOMNode>& child) {
            if (ele::NameIs(child, u"wq:repos"))
                UpdateResp(child);
            else if (ele::NameIs(child, u"wq:channel"))
                UpdateVol(child);
        });
    }
    std::erase_if(repositories, [](const auto& repository) { return repository->stale; });
    std::erase_if(channels, [](const auto& channel) { return channel.stale; });
}

CString CEleVolume::GetXML() const
{
    CString xml = ele::Fill(u"<wq:volume_usage volume_id='%s'>", {EscapeText(volume_id)});
    for (const auto& r : repositories)
        xml += ele::Fill(u"<wq:repos id='%s' base='%s' type='%s' total_space='%s' used_space='%s' free_space='%s' "
                         u"rec_total_space='%s' rec_used_space='%s' rec_free_space='%s' empty='%s' used='%s' bad='%s' "
                         u"full='%s' earliest_data='%s' latest_data='%s'/>",
                         {EscapeText(r->id), EscapeText(r->base), EscapeText(r->type), EscapeText(r->total_space),
                          EscapeText(r->used_space), EscapeText(r->free_space), EscapeText(r->rec_total_space),
                          EscapeText(r->rec_used_space), EscapeText(r->rec_free_space), EscapeText(r->empty),
                          EscapeText(r->used), EscapeText(r->bad), EscapeText(r->full), EscapeText(r->earliest_data),
                          EscapeText(r->latest_data)});
    for (const auto& c : channels)
        xml += ele::Fill(u"<wq:channel id='%s' full='%s' used='%s' bad='%s' earliest_data='%s' latest_data='%s' "
                         u"rec_used_space='%s' />",
                         {EscapeText(c.id), EscapeText(c.full), EscapeText(c.used), EscapeText(c.bad),
                          EscapeText(c.earliest_data), EscapeText(c.latest_data), EscapeText(c.rec_used_space)});
    return xml + u"</wq:volume_usage>";
}

} // namespace wq
