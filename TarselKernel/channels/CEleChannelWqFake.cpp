/*
 * Keeps a simulated camera's stream list and its map of further settings, reads both from a
 * channel detail and writes them back as one whole text. One field description drives the reading,
 * writing and comparing of streams, so the three stay in step. CatchUpValues merges newer recorder
 * values into an edited copy; it casts without checking and therefore relies on CatchUpFits having
 * accepted the same two channels first.
 */
#include "TarselKernel/channels/CEleChannelWqFake.h"

#include <algorithm>

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/channels/ChannelRecordMacros.h"
#include "TarselKernel/channels/SectionXml.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

const chan::RecordDesc& CEleChannelWqFake_CameraStream::Desc()
{
    using R = CEleChannelWqFake_CameraStream;
    // A field missing from this list would be neither read from a wq:stream element nor noticed
    // when two stream lists are compared.
    static const chan::FieldDesc fields[] = {
        WQ_RECORD_FIELDS(R, id, ava_path, begin_time, end_time, direction, speed, video, audio, alarm, event)};
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>(fields);
    return desc;
}

namespace {

const chan::SectionTemplate& StreamText()
{
    // The blank before end_time's equals sign is the recorder's.
    static const chan::SectionTemplate text(
        u"<wq:stream id='{id}' ava_path='{ava_path}' begin_time='{begin_time}' end_time ='{end_time}' "
        u"direction='{direction}' speed='{speed}' video='{video}' audio='{audio}' alarm='{alarm}' event='{event}'/>",
        &CEleChannelWqFake_CameraStream::Desc());
    return text;
}

} // namespace

CEleChannelWqFake::CEleChannelWqFake(CVantorUnit* unit) : CEleChannel(unit) {}

CEleChannelWqFake::~CEleChannelWqFake() = default;

std::unique_ptr<CElementBase> CEleChannelWqFake::Clone() const
{
    auto copy = std::make_unique<CEleChannelWqFake>(GetVantorUnit());
    CopyBaseValues(*this, *copy);
    // A member added to the class has to be copied here as well, since CopyBaseValues handles only
    // the base part.
    copy->streams = streams;
    copy->misc = misc;
    return copy;
}

void CEleChannelWqFake::ReadDetail(CXMLParser& doc)
{
    ParseCommonInfo(doc);
    // The list is emptied before the elements are looked up, so a text without wq:stream leaves no
    // streams. The misc map is not emptied, so its keys that the text lacks keep their old values.
    streams.clear();
    const CComPtr<IXMLDOMNodeList> nodes = doc.GetXMLNodes(u"wq:stream");
    for (int32_t i = 0; nodes && i < nodes->Length(); ++i)
        chan::ReadFields(CEleChannelWqFake_CameraStream::Desc(), nodes->Item(i), &streams.emplace_back());
    TarselUtility::FillMapStringToStringByXmlNodeAtttibute(misc, doc, u"wq:misc");
}

CString CEleChannelWqFake::GetXML() const
{
    CString text = DetailHead();
    text += TarselUtility::CreateXmlNode(common, u"wq:common");
    // An empty context is enough because the stream template uses record fields only and no $
    // names.
    for (const auto& stream : streams)
        StreamText().Render(chan::WriteContext(), &stream, &stream, text);
    text += TarselUtility::CreateXmlNode(misc, u"wq:misc");
    return text + u"</wq:channel_detail>";
}

bool CEleChannelWqFake::CatchUpFits(const CEleChannel& base, const CEleChannel& now) const
{
    // Both casts must succeed, since CatchUpValues later uses static_cast on the same two
    // channels.
    return dynamic_cast<const CEleChannelWqFake*>(&base) != nullptr &&
           dynamic_cast<const CEleChannelWqFake*>(&now) != nullptr && CatchUpFitsBase(base, now);
}

void CEleChannelWqFake::CatchUpValues(const CEleChannel& base, const CEleChannel& now)
{
    CEleChannel::CatchUpValues(base, now);
    const auto& was = static_cast<const CEleChannelWqFake&>(base);
    const auto& is = static_cast<const CEleChannelWqFake&>(now);
    CatchUpMap(misc, was.misc, is.misc);
    const chan::RecordDesc& desc = CEleChannelWqFake_CameraStream::Desc();
    const auto same = [&](const std::vector<CEleChannelWqFake_CameraStream>& a,
                          const std::vector<CEleChannelWqFake_CameraStream>& b) {
        // Streams are compared by position, so the same streams in another order count as a
        // change. The const_cast only satisfies the getter's parameter; nothing is written.
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            for (const chan::FieldDesc& field : desc.fields)
                if (field.get(const_cast<CEleChannelWqFake_CameraStream*>(&a[i])) !=
                    field.get(const_cast<CEleChannelWqFake_CameraStream*>(&b[i])))
                    return false;
        return true;
    };
    // Left as it was taken: the streams are the recorder's again, whole.
    if (same(streams, was.streams)) {
        streams = is.streams;
        return;
    }
    // Changed here: each stream this copy still has follows its own, found by its id, value by
    // value; streams this copy added or left out stay so.
    const auto byId = [](const std::vector<CEleChannelWqFake_CameraStream>& list, const CString& id) {
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&](const CEleChannelWqFake_CameraStream& s) { return s.id == id; });
        return it != list.end() ? &*it : nullptr;
    };
    // If the base had ids 1 and 2, this copy has 1 and 3, and the recorder now has 1, 2 and 4,
    // then only stream 1 is updated: 3 has no earlier self, and 2 and 4 are not brought in. When
    // an id occurs twice, the first one found is used.
    for (CEleChannelWqFake_CameraStream& stream : streams) {
        const CEleChannelWqFake_CameraStream* before = byId(was.streams, stream.id);
        const CEleChannelWqFake_CameraStream* after = byId(is.streams, stream.id);
        if (before != nullptr && after != nullptr)
            chan::CatchUpRecord(desc, &stream, before, after);
    }
}

void CEleChannelWqFake::CopyChannelValues(CEleChannel* from, unsigned long)
{
    // A null pointer or a channel of another class gives null here and changes nothing. The mask
    // is ignored: everything is copied.
    const auto* other = dynamic_cast<const CEleChannelWqFake*>(from);
    if (other == nullptr || other == this)
        return;
    CopyCommonDetails(*other);
    misc = other->misc;
    streams = other->streams;
}

CString CEleChannelWqFake::GetValue(const WCHAR* section, const WCHAR* key) const
{
    // The section is tested for null before a CString is built from it; an unknown name hands a
    // null map to MapValue.
    const CMapStringToString* map = nullptr;
    if (section != nullptr && CString(section) == u"wq:common")
        map = &common;
    else if (section != nullptr && CString(section) == u"wq:misc")
        map = &misc;
    return MapValue(map, key);
}

} // namespace wq
