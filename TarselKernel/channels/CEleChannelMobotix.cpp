#include "TarselKernel/channels/CEleChannelMobotix.h"

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

void CEleChannelMobotix_image_setting::reset()
{
    sensor0.RemoveAll();
    sensor1.RemoveAll();
}

CMapStringToString* CEleChannelMobotix_image_setting::Sensor(long id)
{
    return id == 0 ? &sensor0 : id == 1 ? &sensor1 : nullptr;
}

namespace {

using namespace chan;

const VendorTable& MobotixTable()
{
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelMobotix",
        .channelClass = ChannelClass::Mobotix,
        .cameraElement = u"wq:camera_mobotix",
        .members = {WQ_MAP_MEMBER(CEleChannelMobotix, network, CopyRole::KeepAddress), WQ_MAP_MEMBER(CEleChannelMobotix, video, CopyRole::Replace),
                    WQ_MAP_MEMBER(CEleChannelMobotix, default_video, CopyRole::None)},
        .sections = {{0x1, u"common", u"common"}, {0x2, u"network", u"network"}, {0x4, u"image", nullptr},
                     {0x8, u"video", u"video"}},
        .detail = {{u"wq:network", u"network"}, {u"wq:video", u"video"}},
        .dispatch = {{u"_common", u"common"}, {u"_network", u"network"}, {u"_video", u"video"},
                     {u"_image", u"hook"}, {u"_dio", u"dio"}},
        .defaults = {{0x8, u"wq:video", u"video", u"default_video"}},
        .values = {{u"wq:common", u"common"}, {u"wq:network", u"network"}},
        .create = &Create<CEleChannelMobotix>});
    return table;
}

/** The leading decimal digits of the sensor_id attribute; none reads as sensor 0. */
long SensorOf(const CComPtr<IXMLDOMNode>& node)
{
    long id = 0;
    const CString text = ele::Attr(node, u"sensor_id");
    for (const char16_t c : text.str()) {
        if (c < u'0' || c > u'9')
            break;
        id = id * 10 + (c - u'0');
        if (id > 1)
            return id; //< no sensor beyond 1: the rest of the digits cannot matter
    }
    return id;
}

/** The element merged into the map of its sensor; other sensors are ignored. */
void ReadImage(CEleChannelMobotix_image_setting& image, const CComPtr<IXMLDOMNode>& node)
{
    if (CMapStringToString* map = image.Sensor(SensorOf(node)))
        FillMap(*map, node);
}

void ReadImages(CEleChannelMobotix_image_setting& image, CXMLParser& doc)
{
    if (const CComPtr<IXMLDOMNodeList> nodes = doc.GetXMLNodes(u"wq:image"))
        for (int32_t i = 0; i < nodes->Length(); ++i)
            ReadImage(image, nodes->Item(i));
}

} // namespace

CEleChannelMobotix::CEleChannelMobotix(CVantorUnit* unit) : CEleChannelVendor(unit, MobotixTable()) {}

CEleChannelMobotix::~CEleChannelMobotix() = default;

std::unique_ptr<CElementBase> CEleChannelMobotix::Clone() const
{
    std::unique_ptr<CElementBase> made = CEleChannelVendor::Clone();
    if (auto* copy = dynamic_cast<CEleChannelMobotix*>(made.get())) {
        copy->image = image;
        copy->default_image = default_image;
    }
    return made;
}

void CEleChannelMobotix::CopyChannelValues(CEleChannel* from, unsigned long mask)
{
    CEleChannelVendor::CopyChannelValues(from, mask);
    if (auto* other = dynamic_cast<CEleChannelMobotix*>(from); other != nullptr && other != this)
        image = other->image;
}

void CEleChannelMobotix::CopyDefaultGroupValues(unsigned long mask)
{
    if ((mask & kSectionVideo) != 0)
        CEleChannelVendor::CopyDefaultGroupValues(mask);
    else if ((mask & kSectionImage) != 0)
        image = default_image;
}

void CEleChannelMobotix::CopyGroupValues(CEleChannel* from, unsigned long mask)
{
    auto* other = dynamic_cast<CEleChannelMobotix*>(from);
    if (other == nullptr || other == this)
        return;
    if ((mask & kSectionVideo) != 0)
        CEleChannelVendor::CopyGroupValues(from, mask);
    else if ((mask & kSectionImage) != 0)
        image = other->image;
}

void CEleChannelMobotix::SaveXmlToDefaultValue(CXMLParser& reply, unsigned long mask)
{
    if ((mask & kSectionVideo) != 0)
        CEleChannelVendor::SaveXmlToDefaultValue(reply, mask);
    else if ((mask & kSectionImage) != 0)
        ReadImages(default_image, reply);
}

void CEleChannelMobotix::ReadChild(std::u16string_view, const CComPtr<IXMLDOMNode>& child, CXMLParser&)
{
    ReadImage(image, child);
}

void CEleChannelMobotix::AfterRead(CXMLParser& doc)
{
    ReadImages(image, doc);
}

CString CEleChannelMobotix::WriteSection(std::u16string_view, const chan::WriteContext& context) const
{
    // One element per sensor that has values, sensor 0 first; each carries its sensor_id again.
    return chan::WriteMapSection(image.sensor0, context) + chan::WriteMapSection(image.sensor1, context);
}

} // namespace wq
