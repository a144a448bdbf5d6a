#include "TarselKernel/channels/CEleChannelVendor.h"

#include <stdexcept>

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

namespace chan {

namespace {

const MemberSpec kCommon{u"common", MemberKind::Map, [](CEleChannel& c) -> void* { return &c.common; }, nullptr,
                         nullptr, CopyRole::None};

} // namespace

VendorTable::VendorTable(VendorSpec source) : spec(std::move(source))
{
    members.push_back(std::make_unique<Member>(Member{kCommon, nullptr}));
    for (const MemberSpec& m : spec.members) {
        auto member = std::make_unique<Member>(Member{m, nullptr});
        if (m.kind == MemberKind::Record && m.desc == nullptr)
            throw std::logic_error("vendor table: record member without description");
        if (m.shape != nullptr)
            member->shape = std::make_unique<CompiledShape>(*m.shape, m.desc());
        members.push_back(std::move(member));
    }
    for (const SectionSpec& s : spec.sections) {
        if (s.member == nullptr) {
            sections.push_back(Step{s.bit, s.word, nullptr});
            continue;
        }
        const Member& m = Need(s.member);
        if (m.spec.kind == MemberKind::Record && !m.shape)
            throw std::logic_error("vendor table: a written record needs a shape");
        sections.push_back(Step{s.bit, s.word, &m, nullptr, ReadMode::Merge, false, s.whenFilled});
    }
    for (const DetailRead& d : spec.detail)
        detail.push_back(Step{0, d.tag, &Need(d.member), nullptr, d.mode});
    for (const Dispatch& d : spec.dispatch) {
        const std::u16string_view name(d.member);
        const bool special = name == u"dio" || name == u"hook";
        dispatch.push_back(Step{0, d.key, special ? nullptr : &Need(d.member), nullptr, ReadMode::Merge, name == u"hook"});
    }
    for (const DefaultSpec& d : spec.defaults) {
        const Member& live = Need(d.live);
        const Member& other = Need(d.defaults);
        if (live.spec.kind != other.spec.kind)
            throw std::logic_error("vendor table: defaults unlike their section");
        defaults.push_back(Step{d.bits, d.tag, &live, &other});
    }
    for (const ValueSpec& v : spec.values)
        values.push_back(Step{0, v.section, &Need(v.member)});
    network = Find(u"network");
}

VendorTable::~VendorTable() = default;

const VendorTable::Member* VendorTable::Find(std::u16string_view name) const
{
    for (const auto& member : members)
        if (name == member->spec.name)
            return member.get();
    return nullptr;
}

const VendorTable::Member& VendorTable::Need(const char16_t* name) const
{
    const Member* member = Find(name);
    if (member == nullptr)
        throw std::logic_error("vendor table " + CString(spec.className).ToUtf8() + ": no member " + CString(name).ToUtf8());
    return *member;
}

} // namespace chan

using chan::MemberKind;
using Member = chan::VendorTable::Member;

namespace {

CComPtr<IXMLDOMNode> FirstOf(const CXMLParser& doc, const WCHAR* tag)
{
    const CComPtr<IXMLDOMNodeList> nodes = doc.GetXMLNodes(tag);
    return nodes && nodes->Length() > 0 ? nodes->Item(0) : nullptr;
}

} // namespace

/** The class's flag members, by name, for the flagged record's children. */
class CEleChannelVendor::Flags : public chan::FlagSet {
public:
    explicit Flags(CEleChannelVendor& channel) : m_channel(channel) {}
    bool* Flag(std::u16string_view name) const override
    {
        const Member* member = m_channel.m_table.Find(name);
        return member != nullptr && member->spec.kind == MemberKind::Flag ? static_cast<bool*>(m_channel.Get(*member))
                                                                          : nullptr;
    }

private:
    CEleChannelVendor& m_channel;
};

CEleChannelVendor::CEleChannelVendor(CVantorUnit* unit, const chan::VendorTable& table)
    : CEleChannel(unit), m_table(table), m_flags(std::make_unique<Flags>(*this))
{
}

CEleChannelVendor::~CEleChannelVendor() = default;

CString CEleChannelVendor::GetClassNameW() const
{
    return m_table.spec.className;
}

ChannelClass CEleChannelVendor::GetChannelClass() const
{
    return m_table.spec.channelClass;
}

void* CEleChannelVendor::Get(const Member& member) const
{
    return member.spec.get(const_cast<CEleChannelVendor&>(*this));
}

const chan::FlagSet* CEleChannelVendor::FlagsFor(const Member& member) const
{
    const char16_t* flagged = m_table.spec.flagged;
    return flagged != nullptr && std::u16string_view(flagged) == member.spec.name ? m_flags.get() : nullptr;
}

bool CEleChannelVendor::IsSameClass(const CEleChannel* other) const
{
    const auto* vendor = dynamic_cast<const CEleChannelVendor*>(other);
    return vendor != nullptr && vendor != this && &vendor->m_table == &m_table;
}

void CEleChannelVendor::Assign(const Member& member, const void* source)
{
    void* to = Get(member);
    if (to == source)
        return;
    switch (member.spec.kind) {
    case MemberKind::Map: *static_cast<CMapStringToString*>(to) = *static_cast<const CMapStringToString*>(source); break;
    case MemberKind::Flag: *static_cast<bool*>(to) = *static_cast<const bool*>(source); break;
    case MemberKind::Record: member.spec.desc().assign(to, source); break;
    }
}

void CEleChannelVendor::ReadMember(const Member& member, const CComPtr<IXMLDOMNode>& node)
{
    if (member.spec.kind == MemberKind::Map)
        chan::FillMap(*static_cast<CMapStringToString*>(Get(member)), node);
    else if (member.shape)
        member.shape->Read(node, Get(member), FlagsFor(member));
}

std::unique_ptr<CElementBase> CEleChannelVendor::Clone() const
{
    std::unique_ptr<CEleChannel> made = m_table.spec.create(GetVantorUnit());
    auto* copy = dynamic_cast<CEleChannelVendor*>(made.get());
    if (copy == nullptr || &copy->m_table != &m_table)
        return nullptr;
    CopyBaseValues(*this, *copy);
    for (size_t i = 1; i < m_table.members.size(); ++i)
        copy->Assign(*m_table.members[i], Get(*m_table.members[i]));
    return made;
}

void CEleChannelVendor::ReadDetail(CXMLParser& doc)
{
    ParseCommonInfo(doc);
    for (const auto& step : m_table.detail) {
        const CComPtr<IXMLDOMNode> node = FirstOf(doc, step.text);
        if (step.member->spec.kind == MemberKind::Map) {
            auto& map = *static_cast<CMapStringToString*>(Get(*step.member));
            if (step.mode == chan::ReadMode::Replace)
                map.RemoveAll();
            if (node)
                chan::FillMap(map, node);
        } else if (node) {
            ReadMember(*step.member, node);
        } else if (step.mode == chan::ReadMode::RecordOrReset) {
            chan::ResetRecord(step.member->spec.desc(), Get(*step.member));
        }
    }
    CComPtr<IXMLDOMNode> camera;
    if (m_table.spec.cameraElement != nullptr)
        camera = FirstOf(doc, m_table.spec.cameraElement);
    if (!camera && m_table.spec.cameraFallback != nullptr)
        camera = FirstOf(doc, m_table.spec.cameraFallback);
    if (camera) {
        ele::ForEachChildElement(camera, [&](const CComPtr<IXMLDOMNode>& child) {
            const CString name = ele::NodeName(child);
            if (name.Left(3) != u"wq:")
                return;
            for (const auto& rule : m_table.dispatch) {
                if (name.Find(rule.text, 1) < 1)
                    continue;
                if (rule.hook) {
                    ReadChild(rule.text, child, doc);
                } else if (rule.member == nullptr) {
                    UpdateDIO(child);
                } else if (rule.member->spec.kind == MemberKind::Map) {
                    // A map section is taken from the first element of that name in the text.
                    ReadMember(*rule.member, FirstOf(doc, name));
                    if (rule.member == m_table.members.front().get()) {
                        CString rename;
                        if (common.Lookup(u"name", rename) || common.Lookup(u"channel_name", rename))
                            SetName(rename);
                    }
                } else {
                    ReadMember(*rule.member, child);
                }
                return;
            }
        });
    }
    AfterRead(doc);
}

chan::WriteContext CEleChannelVendor::Context(const CString& prefix, const WCHAR* section) const
{
    return chan::WriteContext{prefix, channel_id, GetName(), CString(section)};
}

CString CEleChannelVendor::WriteRecord(const Member& member, const chan::WriteContext& context) const
{
    CString text;
    if (member.shape)
        member.shape->Render(context, Get(member), FlagsFor(member), text);
    return text;
}

CString CEleChannelVendor::GetXML(unsigned long mask, const CString& prefix) const
{
    CString text;
    for (const auto& section : m_table.sections) {
        if ((mask & section.bits) == 0)
            continue;
        const chan::WriteContext context = Context(prefix, section.text);
        if (section.member == nullptr)
            text += WriteSection(section.text, context);
        else if (section.whenFilled && !section.member->spec.desc().HasValue(Get(*section.member)))
            continue;
        else if (section.member->spec.kind == MemberKind::Map)
            text += chan::WriteMapSection(*static_cast<const CMapStringToString*>(Get(*section.member)), context,
                                          m_table.spec.mapStyle);
        else
            text += WriteRecord(*section.member, context);
    }
    return text;
}

void CEleChannelVendor::CopyChannelValues(CEleChannel* from, unsigned long)
{
    if (!IsSameClass(from))
        return;
    const auto& other = static_cast<const CEleChannelVendor&>(*from);
    CopyCommonDetails(other);
    for (size_t i = 1; i < m_table.members.size(); ++i) {
        const Member& member = *m_table.members[i];
        if (member.spec.copy == chan::CopyRole::Replace) {
            Assign(member, other.Get(member));
        } else if (member.spec.copy == chan::CopyRole::KeepAddress) {
            auto& map = *static_cast<CMapStringToString*>(Get(member));
            const auto& source = *static_cast<const CMapStringToString*>(other.Get(member));
            CString key, value;
            for (POSITION pos = source.GetStartPosition(); pos;) {
                source.GetNextAssoc(pos, key, value);
                if (key.CompareNoCase(u"ip_addr") != 0 && key.CompareNoCase(u"mac_addr") != 0)
                    map[key] = value;
            }
        }
    }
}

void CEleChannelVendor::CopyDefaultGroupValues(unsigned long mask)
{
    for (const auto& d : m_table.defaults) {
        if ((mask & d.bits) == 0)
            continue;
        Assign(*d.member, Get(*d.other));
        if (!m_table.spec.allDefaults)
            return;
    }
}

void CEleChannelVendor::CopyGroupValues(CEleChannel* from, unsigned long mask)
{
    if (!IsSameClass(from))
        return;
    for (const auto& d : m_table.defaults) {
        if ((mask & d.bits) == 0)
            continue;
        Assign(*d.member, static_cast<const CEleChannelVendor&>(*from).Get(*d.member));
        if (!m_table.spec.allDefaults)
            return;
    }
}

void CEleChannelVendor::SaveXmlToDefaultValue(CXMLParser& reply, unsigned long mask)
{
    for (const auto& d : m_table.defaults) {
        if ((mask & d.bits) == 0)
            continue;
        if (const CComPtr<IXMLDOMNode> node = FirstOf(reply, d.text)) {
            if (d.other->spec.kind == MemberKind::Map)
                chan::FillMap(*static_cast<CMapStringToString*>(Get(*d.other)), node);
            else if (d.other->shape)
                d.other->shape->Read(node, Get(*d.other), nullptr);
        }
        if (!m_table.spec.allDefaults)
            return;
    }
}

void CEleChannelVendor::ApplyEnabled(const CString& enabled)
{
    if (!enabled.IsEmpty())
        visible = enabled.CompareNoCase(u"N") != 0;
}

CString CEleChannelVendor::GetIPAddress() const
{
    return MapValue(m_table.network != nullptr ? static_cast<const CMapStringToString*>(Get(*m_table.network)) : nullptr,
                    u"ip_addr");
}

CString CEleChannelVendor::GetCameraID() const
{
    return MapValue(m_table.network != nullptr ? static_cast<const CMapStringToString*>(Get(*m_table.network)) : nullptr,
                    u"cam_id");
}

CString CEleChannelVendor::GetValue(const WCHAR* section, const WCHAR* key) const
{
    if (section == nullptr || key == nullptr)
        return CString();
    for (const auto& value : m_table.values)
        if (std::u16string_view(section) == value.text && value.member->spec.kind == MemberKind::Map)
            return MapValue(static_cast<const CMapStringToString*>(Get(*value.member)), key);
    return CString();
}

CMapStringToString* CEleChannelVendor::SettingsMap(std::u16string_view name)
{
    const chan::VendorTable::Member* member = m_table.Find(name);
    return member != nullptr && member->spec.kind == MemberKind::Map ? static_cast<CMapStringToString*>(Get(*member))
                                                                     : nullptr;
}

const CMapStringToString* CEleChannelVendor::SettingsMap(std::u16string_view name) const
{
    return const_cast<CEleChannelVendor*>(this)->SettingsMap(name);
}

bool CEleChannelVendor::CatchUpFits(const CEleChannel& base, const CEleChannel& now) const
{
    const auto* b = dynamic_cast<const CEleChannelVendor*>(&base);
    const auto* n = dynamic_cast<const CEleChannelVendor*>(&now);
    return b != nullptr && n != nullptr && &b->m_table == &m_table && &n->m_table == &m_table &&
           CatchUpFitsBase(base, now);
}

void CEleChannelVendor::CatchUpValues(const CEleChannel& base, const CEleChannel& now)
{
    CEleChannel::CatchUpValues(base, now);
    const auto& b = static_cast<const CEleChannelVendor&>(base);
    const auto& n = static_cast<const CEleChannelVendor&>(now);
    // The common map was the base's; the vendor's members follow.
    for (size_t i = 1; i < m_table.members.size(); ++i) {
        const Member& member = *m_table.members[i];
        void* mine = Get(member);
        const void* was = b.Get(member);
        const void* is = n.Get(member);
        switch (member.spec.kind) {
        case MemberKind::Map:
            CatchUpMap(*static_cast<CMapStringToString*>(mine), *static_cast<const CMapStringToString*>(was),
                       *static_cast<const CMapStringToString*>(is));
            break;
        case MemberKind::Flag:
            if (*static_cast<bool*>(mine) == *static_cast<const bool*>(was))
                *static_cast<bool*>(mine) = *static_cast<const bool*>(is);
            break;
        case MemberKind::Record:
            chan::CatchUpRecord(member.spec.desc(), mine, was, is);
            break;
        }
    }
}

} // namespace wq
