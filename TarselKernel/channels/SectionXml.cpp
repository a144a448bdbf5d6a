#include "TarselKernel/channels/SectionXml.h"

#include <stdexcept>

#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/msxml/XmlDom.h"

namespace wq::chan {

namespace {

enum class Slot { Literal, Prefix, ChannelId, Name, Section, Field };

bool IsNameChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'-' || c == u'.' || c >= 0x80;
}

std::string Narrow(std::u16string_view text)
{
    return CString(text).ToUtf8();
}

/** Where the element name of a template ends: after '<' (and a '/'), at the first blank, '>' or
 *  '/' outside a slot. */
size_t NameEnd(std::u16string_view text)
{
    size_t i = text.substr(0, 1) == u"<" ? 1 : 0;
    if (i < text.size() && text[i] == u'/')
        ++i;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'{') {
            const size_t end = text.find(u'}', i);
            if (end == std::u16string_view::npos)
                return text.size();
            i = end;
        } else if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'>' || c == u'/') {
            return i;
        }
    }
    return text.size();
}

/** The attribute name just before a value slot: the text ends with name='. */
std::u16string_view AttributeBefore(std::u16string_view literal)
{
    if (literal.size() < 2 || literal[literal.size() - 2] != u'=')
        return {};
    const std::u16string_view head = literal.substr(0, literal.size() - 2);
    const size_t blank = head.find_last_of(u" \t\r\n");
    return blank == std::u16string_view::npos ? head : head.substr(blank + 1);
}

} // namespace

bool IsNamePart(const CString& text)
{
    for (const char16_t c : text.str())
        if (!IsNameChar(c))
            return false;
    return true;
}

struct SectionTemplate::Piece {
    std::u16string literal;
    Slot slot = Slot::Literal;
    const FieldDesc* field = nullptr;
    bool value = false;
    bool fromRoot = false;

    CString& Field(const void* record, const void* root) const
    {
        return field->get(const_cast<void*>(fromRoot ? root : record));
    }
};

SectionTemplate::SectionTemplate(const char16_t* text, const RecordDesc* desc, const RecordDesc* root)
{
    if (root == nullptr)
        root = desc;
    const std::u16string_view all(text != nullptr ? text : u"");
    const size_t nameEnd = NameEnd(all);
    // The name and the rest are compiled apart, so that the name is a run of whole pieces.
    for (int index = 0; index < 2; ++index) {
        const std::u16string_view part = index == 0 ? all.substr(0, nameEnd) : all.substr(nameEnd);
        bool quoted = false;
        std::u16string literal;
        for (size_t i = 0; i < part.size(); ++i) {
            const char16_t c = part[i];
            if (c != u'{') {
                if (c == u'\'' || c == u'"')
                    quoted = !quoted;
                literal += c;
                continue;
            }
            const size_t end = part.find(u'}', i);
            if (end == std::u16string_view::npos)
                throw std::logic_error("section template: unclosed slot in " + Narrow(all));
            std::u16string_view name = part.substr(i + 1, end - i - 1);
            Piece slot;
            slot.value = quoted;
            slot.fromRoot = name.substr(0, 1) == u"^";
            const RecordDesc* owner = slot.fromRoot ? root : desc;
            if (slot.fromRoot)
                name.remove_prefix(1);
            if (name == u"$prefix")
                slot.slot = Slot::Prefix;
            else if (name == u"$channel_id")
                slot.slot = Slot::ChannelId;
            else if (name == u"$name")
                slot.slot = Slot::Name;
            else if (name == u"$section")
                slot.slot = Slot::Section;
            else if (owner != nullptr && (slot.field = owner->Field(name)) != nullptr)
                slot.slot = Slot::Field;
            else
                throw std::logic_error("section template: no field " + Narrow(name) + " for " + Narrow(all));
            if (slot.slot == Slot::Field && slot.value && !slot.fromRoot && AttributeBefore(literal) == name)
                m_reads.push_back(slot.field);
            if (!literal.empty())
                m_pieces.push_back(Piece{std::move(literal)});
            literal.clear();
            m_pieces.push_back(std::move(slot));
            i = end;
        }
        if (!literal.empty())
            m_pieces.push_back(Piece{std::move(literal)});
        if (index == 0)
            m_namePieces = m_pieces.size();
    }
}

SectionTemplate::~SectionTemplate() = default;
SectionTemplate::SectionTemplate(SectionTemplate&&) noexcept = default;
SectionTemplate& SectionTemplate::operator=(SectionTemplate&&) noexcept = default;

bool SectionTemplate::IsEmpty() const
{
    return m_pieces.empty();
}

namespace {

const CString& ContextText(Slot slot, const WriteContext& context)
{
    switch (slot) {
    case Slot::Prefix: return context.prefix;
    case Slot::ChannelId: return context.channelId;
    case Slot::Name: return context.name;
    default: return context.section;
    }
}

} // namespace

bool SectionTemplate::Render(const WriteContext& context, const void* record, const void* root, CString& out) const
{
    std::u16string text;
    for (const Piece& piece : m_pieces) {
        if (piece.slot == Slot::Literal) {
            text += piece.literal;
            continue;
        }
        const CString& slotText =
            piece.slot == Slot::Field ? piece.Field(record, root) : ContextText(piece.slot, context);
        if (piece.value) {
            text += ele::EscapeText(slotText).str();
        } else {
            if (!IsNamePart(slotText))
                return false;
            text += slotText.str();
        }
    }
    out += CString(std::move(text));
    return true;
}

CString SectionTemplate::ElementName(const WriteContext& context, const void* record, const void* root) const
{
    std::u16string name;
    for (size_t i = 0; i < m_namePieces; ++i) {
        const Piece& piece = m_pieces[i];
        if (piece.slot == Slot::Literal)
            name += piece.literal;
        else if (piece.slot != Slot::Field)
            name += ContextText(piece.slot, context).str();
        else if ((piece.fromRoot ? root : record) != nullptr)
            name += piece.Field(record, root).str();
    }
    if (!name.empty() && name[0] == u'<')
        name.erase(0, 1);
    return CString(std::move(name));
}

void SectionTemplate::Read(const CComPtr<IXMLDOMNode>& node, void* record) const
{
    for (const FieldDesc* field : m_reads)
        field->get(record) = ele::Attr(node, field->name);
}

// ---- record shapes -----------------------------------------------------------------------------

struct CompiledShape::Child {
    SectionTemplate text;
    const SubDesc* sub = nullptr;
    std::vector<const FieldDesc*> whenSet;
    std::u16string flag;
    const FlagDesc* ownFlag = nullptr; //< the flag is a field of the section's record

    void* Record(void* parent) const { return sub != nullptr ? sub->get(parent) : parent; }
    bool Filled(void* target) const
    {
        for (const FieldDesc* field : whenSet)
            if (field->get(target).IsEmpty())
                return false;
        return true;
    }
    bool* Flag(void* record, const FlagSet* flags) const
    {
        if (ownFlag != nullptr)
            return ownFlag->get(record);
        return !flag.empty() && flags != nullptr ? flags->Flag(flag) : nullptr;
    }
};

namespace {

std::unique_ptr<SectionTemplate> Optional(const char16_t* text, const RecordDesc* desc)
{
    return text != nullptr ? std::make_unique<SectionTemplate>(text, desc) : nullptr;
}

} // namespace

CompiledShape::CompiledShape(const RecordShape& shape, const RecordDesc& desc)
    : m_desc(desc), m_open(Optional(shape.open, &desc)), m_close(Optional(shape.close, &desc))
{
    for (const ElementSpec& spec : shape.children) {
        const SubDesc* sub = spec.sub != nullptr ? desc.Sub(spec.sub) : nullptr;
        if (spec.sub != nullptr && sub == nullptr)
            throw std::logic_error("section shape: no nested record " + Narrow(spec.sub));
        const RecordDesc& childDesc = sub != nullptr ? sub->desc() : desc;
        Child child{SectionTemplate(spec.text, &childDesc, &desc), sub, {}, {}};
        // "width height" names every field that must be set.
        const std::u16string_view names(spec.whenSet != nullptr ? spec.whenSet : u"");
        for (size_t at = 0; at < names.size();) {
            size_t end = names.find(u' ', at);
            if (end == std::u16string_view::npos)
                end = names.size();
            const FieldDesc* field = childDesc.Field(names.substr(at, end - at));
            if (field == nullptr)
                throw std::logic_error("section shape: no field " + Narrow(names));
            child.whenSet.push_back(field);
            at = end + 1;
        }
        if (spec.flag != nullptr) {
            child.flag = spec.flag;
            child.ownFlag = desc.Flag(spec.flag);
        }
        m_children.push_back(std::move(child));
    }
    if (shape.list != nullptr) {
        m_list = desc.List(shape.list);
        if (m_list == nullptr || (shape.item == nullptr) == (shape.itemShape == nullptr))
            throw std::logic_error("section shape: no list " + Narrow(shape.list));
        if (shape.itemShape != nullptr) {
            m_itemShape = std::make_unique<CompiledShape>(*shape.itemShape, m_list->item());
            if (!m_itemShape->m_open)
                throw std::logic_error("section shape: a nested item needs its opening text");
        } else {
            m_item = std::make_unique<SectionTemplate>(shape.item, &m_list->item(), &desc);
        }
    }
}

CompiledShape::~CompiledShape() = default;
CompiledShape::CompiledShape(CompiledShape&&) noexcept = default;

bool CompiledShape::Render(const WriteContext& context, const void* record, const FlagSet* flags, CString& out) const
{
    void* self = const_cast<void*>(record);
    CString text;
    if (m_open && !m_open->Render(context, self, self, text))
        return false;
    for (const Child& child : m_children) {
        void* target = child.Record(self);
        if (!child.Filled(target))
            continue;
        if (const bool* flag = child.Flag(self, flags); flag != nullptr && !*flag)
            continue;
        if (!child.text.Render(context, target, self, text))
            return false;
    }
    if (m_list != nullptr) {
        for (size_t i = 0; i < m_list->size(self); ++i) {
            void* item = m_list->at(self, i);
            if (!(m_itemShape ? m_itemShape->Render(context, item, nullptr, text)
                              : m_item->Render(context, item, self, text)))
                return false;
        }
    }
    if (m_close && !m_close->Render(context, self, self, text))
        return false;
    out += text;
    return true;
}

void CompiledShape::Read(const CComPtr<IXMLDOMNode>& node, void* record, const FlagSet* flags) const
{
    if (!node)
        return;
    if (m_open)
        m_open->Read(node, record);
    for (const Child& child : m_children)
        if (bool* flag = child.Flag(record, flags))
            *flag = false;
    CString itemName;
    if (m_list != nullptr) {
        m_list->clear(record);
        itemName = m_itemShape ? m_itemShape->m_open->ElementName(WriteContext(), nullptr, nullptr)
                               : m_item->ElementName(WriteContext(), nullptr, nullptr);
    }
    const WriteContext none;
    ele::ForEachChildElement(node, [&](const CComPtr<IXMLDOMNode>& element) {
        const CString name = ele::NodeName(element);
        if (m_list != nullptr && name.CompareNoCase(itemName) == 0) {
            if (m_itemShape)
                m_itemShape->Read(element, m_list->append(record), nullptr);
            else
                m_item->Read(element, m_list->append(record));
            return;
        }
        for (const Child& child : m_children) {
            void* target = child.Record(record);
            if (name.CompareNoCase(child.text.ElementName(none, target, record)) != 0)
                continue;
            child.text.Read(element, target);
            if (bool* flag = child.Flag(record, flags))
                *flag = true;
            return;
        }
    });
}

// ---- map sections -----------------------------------------------------------------------------

CString WriteMapSection(const CMapStringToString& values, const WriteContext& context, const MapStyle& style)
{
    if (values.IsEmpty() || !IsNamePart(context.prefix) || !IsNamePart(context.section))
        return CString();
    const bool common = context.section == u"common";
    std::u16string text = u"<wq:" + context.prefix.str() + u"_" + context.section.str() + u" channel_id='" +
                          ele::EscapeText(context.channelId).str() + u"'";
    if (common)
        text += u" channel_name='" + ele::EscapeText(context.name).str() + u"'";
    else
        text += style.gap;
    CString key, value;
    for (POSITION pos = values.GetStartPosition(); pos;) {
        values.GetNextAssoc(pos, key, value);
        if (key.CompareNoCase(u"channel_id") == 0 || (common && key.CompareNoCase(u"channel_name") == 0))
            continue;
        // Keys come from the recorder: one that is no attribute name would break the element.
        if (!ele::IsXmlName(key.str()))
            continue;
        text += u" " + key.str() + u"='" + ele::EscapeText(value).str() + u"'";
    }
    text += style.close;
    return CString(std::move(text));
}

void ReadFields(const RecordDesc& desc, const CComPtr<IXMLDOMNode>& node, void* record)
{
    for (const FieldDesc& field : desc.fields)
        field.get(record) = ele::Attr(node, field.name);
}

void FillMap(CMapStringToString& map, const CComPtr<IXMLDOMNode>& node)
{
    CComPtr<IXMLDOMNode> copy = node;
    TarselUtility::FillMapStringToStringByXmlNodeAtttibute(map, copy);
}

// ---- record descriptions ------------------------------------------------------------------------

const FieldDesc* RecordDesc::Field(std::u16string_view name) const
{
    for (const FieldDesc& field : fields)
        if (name == field.name)
            return &field;
    return nullptr;
}

const SubDesc* RecordDesc::Sub(std::u16string_view name) const
{
    for (const SubDesc& sub : subs)
        if (name == sub.name)
            return &sub;
    return nullptr;
}

const ListDesc* RecordDesc::List(std::u16string_view name) const
{
    for (const ListDesc& list : lists)
        if (name == list.name)
            return &list;
    return nullptr;
}

const FlagDesc* RecordDesc::Flag(std::u16string_view name) const
{
    for (const FlagDesc& flag : flags)
        if (name == flag.name)
            return &flag;
    return nullptr;
}

bool RecordDesc::HasValue(const void* record) const
{
    void* self = const_cast<void*>(record);
    for (const FieldDesc& field : fields)
        if (!field.get(self).IsEmpty())
            return true;
    for (const SubDesc& sub : subs)
        if (sub.desc().HasValue(sub.get(self)))
            return true;
    return false;
}

void ResetRecord(const RecordDesc& desc, void* record)
{
    for (const FieldDesc& field : desc.fields)
        if (!field.keptByReset)
            field.get(record).Empty();
    for (const SubDesc& sub : desc.subs)
        ResetRecord(sub.desc(), sub.get(record));
    for (const ListDesc& list : desc.lists)
        list.clear(record);
}

void CatchUpRecord(const RecordDesc& desc, void* mine, const void* base, const void* now)
{
    auto* b = const_cast<void*>(base);
    auto* n = const_cast<void*>(now);
    for (const FieldDesc& field : desc.fields) {
        CString& held = field.get(mine);
        if (held == field.get(b) && held != field.get(n))
            held = field.get(n);
    }
    for (const FlagDesc& flag : desc.flags) {
        bool& held = *flag.get(mine);
        if (held == *flag.get(b))
            held = *flag.get(n);
    }
    for (const SubDesc& sub : desc.subs)
        CatchUpRecord(sub.desc(), sub.get(mine), sub.get(b), sub.get(n));
    for (const ListDesc& list : desc.lists) {
        const size_t count = list.size(mine);
        if (list.size(base) != count || list.size(now) != count)
            continue;
        for (size_t i = 0; i < count; ++i)
            CatchUpRecord(list.item(), list.at(mine, i), list.at(b, i), list.at(n, i));
    }
}

} // namespace wq::chan
