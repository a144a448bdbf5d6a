#include "TarselKernel/channels/CEleChannelWqFake.h"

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
    copy->streams = streams;
    copy->misc = misc;
    return copy;
}

void CEleChannelWqFake::ReadDetail(CXMLParser& doc)
{
    ParseCommonInfo(doc);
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
    for (const auto& stream : streams)
        StreamText().Render(chan::WriteContext(), &stream, &stream, text);
    text += TarselUtility::CreateXmlNode(misc, u"wq:misc");
    return text + u"</wq:channel_detail>";
}

void CEleChannelWqFake::CopyChannelValues(CEleChannel* from, unsigned long)
{
    const auto* other = dynamic_cast<const CEleChannelWqFake*>(from);
    if (other == nullptr || other == this)
        return;
    CopyCommonDetails(*other);
    misc = other->misc;
    streams = other->streams;
}

CString CEleChannelWqFake::GetValue(const WCHAR* section, const WCHAR* key) const
{
    const CMapStringToString* map = nullptr;
    if (section != nullptr && CString(section) == u"wq:common")
        map = &common;
    else if (section != nullptr && CString(section) == u"wq:misc")
        map = &misc;
    return MapValue(map, key);
}

} // namespace wq
