// The channel factory: the class of a channel or channel-detail text, from its vendor model.

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/CEleChannelActi.h"
#include "TarselKernel/channels/CEleChannelAxis.h"
#include "TarselKernel/channels/CEleChannelBosch.h"
#include "TarselKernel/channels/CEleChannelDynaColor.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"
#include "TarselKernel/channels/CEleChannelTessar.h"
#include "TarselKernel/channels/CEleChannelWqFake.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

namespace {

using Make = std::unique_ptr<CEleChannel> (*)(CVantorUnit* unit, const CString& controlType);

template <typename C>
std::unique_ptr<CEleChannel> Plain(CVantorUnit* unit, const CString&)
{
    return std::make_unique<C>(unit);
}

/** One vendor: its test, and the class it gets (null while the client has none). */
struct Vendor {
    bool (*test)(const WCHAR* vmodel, CString oem);
    Make make;
};

// The vendors in the order they are tested; the first whose test holds decides, also when it
// gets no class. Quiron ("Universal" or not) and Halden ("Halden", "Halden2", or none at all)
// choose by the control type.
const Vendor kVendors[] = {
    {&CCameraUtility::IsCameraArecont, nullptr},
    {&CCameraUtility::IsCameraAxis, &Plain<CEleChannelAxis>},
    {&CCameraUtility::IsCameraSony, nullptr},
    {&CCameraUtility::IsCameraQuiron, nullptr},
    {&CCameraUtility::IsCameraBosch, &Plain<CEleChannelBosch>},
    {&CCameraUtility::IsCameraInfinova, nullptr},
    {&CCameraUtility::IsCameraActi, &Plain<CEleChannelActi>},
    {&CCameraUtility::IsCameraVivotek, nullptr},
    {&CCameraUtility::IsCameraIQEye, nullptr},
    {&CCameraUtility::IsCameraPelco, nullptr},
    {&CCameraUtility::IsCameraSamsung, nullptr},
    {&CCameraUtility::IsCameraToshiba, nullptr},
    {&CCameraUtility::IsCameraHalden, nullptr},
    {&CCameraUtility::IsCameraPanasonic, nullptr},
    {&CCameraUtility::IsCameraMobotix, nullptr},
    {&CCameraUtility::IsCameraTessar, &Plain<CEleChannelTessar>},
    {&CCameraUtility::IsCameraHikVision, &Plain<CEleChannelHikVision>},
    {&CCameraUtility::IsCameraZavio, nullptr},
    {&CCameraUtility::IsCameraLilin, nullptr},
    {&CCameraUtility::IsCameraFlexWATCH, nullptr},
    {&CCameraUtility::IsCameraSanyo, nullptr},
    {&CCameraUtility::IsCameraiCanTek, nullptr},
    {&CCameraUtility::IsCameraDynaColor, &Plain<CEleChannelDynaColor>},
};

std::unique_ptr<CEleChannel> MakeChannel(const CString& vmodel, CVantorUnit* unit)
{
    if (CCameraUtility::IsCameraWqFake(vmodel))
        return std::make_unique<CEleChannelWqFake>(unit);
    if (CCameraUtility::IsCameraWqVirtual(vmodel))
        return std::make_unique<CEleChannelWqVirtual>(unit);
    if (CCameraUtility::IsCameraWqGeneric(vmodel))
        return std::make_unique<CEleChannelWqGeneric>(unit);
    const CString oem = unit != nullptr ? unit->GetOEM(vmodel) : CString();
    for (const Vendor& vendor : kVendors) {
        if (!vendor.test(vmodel, oem))
            continue;
        if (vendor.make == nullptr)
            return nullptr;
        return vendor.make(unit, unit != nullptr ? unit->GetControlType(vmodel) : CString());
    }
    return nullptr;
}

CString VendorModelOf(const CXMLParser& doc)
{
    for (const WCHAR* tag : {u"wq:channel_detail", u"wq:channel"}) {
        const CComPtr<IXMLDOMNodeList> nodes = doc.GetXMLNodes(tag);
        if (nodes && nodes->Length() > 0)
            return ele::Attr(nodes->Item(0), u"vmodel");
    }
    return CString();
}

} // namespace

std::unique_ptr<CEleChannel> CEleChannel::CreateChannelByXml(const WCHAR* xml, CVantorUnit* unit)
{
    CXMLParser doc;
    doc.LoadXML(xml != nullptr ? xml : u"");
    const CString vmodel = VendorModelOf(doc);
    if (vmodel.IsEmpty())
        return nullptr;
    std::unique_ptr<CEleChannel> channel = MakeChannel(vmodel, unit);
    if (!channel)
        return nullptr;
    channel->SetXML(xml);
    CEleAlarmRule::ResetAlarmRuleChannelEvents(channel.get());
    CEleAlarmRule::ResetAlarmRuleChannelActions(channel.get());
    return channel;
}

} // namespace wq
