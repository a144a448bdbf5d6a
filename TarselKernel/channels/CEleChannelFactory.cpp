// The channel factory: the class of a channel or channel-detail text, from its vendor model.

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/CEleChannelActi.h"
#include "TarselKernel/channels/CEleChannelAxis.h"
#include "TarselKernel/channels/CEleChannelBosch.h"
#include "TarselKernel/channels/CEleChannelDynaColor.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/channels/CEleChannelMobotix.h"
#include "TarselKernel/channels/CEleChannelSony.h"
#include "TarselKernel/channels/CEleChannelZavio.h"
#include "TarselKernel/channels/CEleChannelVivotek.h"
#include "TarselKernel/channels/CEleChannelToshiba.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelPanasonic.h"
#include "TarselKernel/channels/CEleChannelQuiron2.h"
#include "TarselKernel/channels/CEleChannelQuiron.h"
#include "TarselKernel/channels/CEleChannelPelco.h"
#include "TarselKernel/channels/CEleChannelLilin.h"
#include "TarselKernel/channels/CEleChannelInfinova.h"
#include "TarselKernel/channels/CEleChanneliCanTek.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"
#include "TarselKernel/channels/CEleChannelFlexWATCH.h"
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

std::unique_ptr<CEleChannel> QuironByControlType(CVantorUnit* unit, const CString& controlType)
{
    if (controlType.CompareNoCase(u"Universal") == 0)
        return std::make_unique<CEleChannelQuiron2>(unit);
    return std::make_unique<CEleChannelQuiron>(unit);
}

/** Only the two known control types have a class; no later vendor is tried for the others. */
std::unique_ptr<CEleChannel> HaldenByControlType(CVantorUnit* unit, const CString& controlType)
{
    if (controlType.CompareNoCase(u"Halden") == 0)
        return std::make_unique<CEleChannelHalden>(unit);
    if (controlType.CompareNoCase(u"Halden2") == 0)
        return std::make_unique<CEleChannelHalden2>(unit);
    return nullptr;
}

/** One vendor: its test, and the class it gets. */
struct Vendor {
    bool (*test)(const WCHAR* vmodel, CString oem);
    Make make;
};

// The vendors in the order they are tested; the first whose test holds decides, also when it
// makes no channel. Quiron ("Universal" or not) and Halden ("Halden", "Halden2", or none at all)
// choose by the control type.
const Vendor kVendors[] = {
    {&CCameraUtility::IsCameraArecont, &Plain<CEleChannelArecont>},
    {&CCameraUtility::IsCameraAxis, &Plain<CEleChannelAxis>},
    {&CCameraUtility::IsCameraSony, &Plain<CEleChannelSony>},
    {&CCameraUtility::IsCameraQuiron, &QuironByControlType},
    {&CCameraUtility::IsCameraBosch, &Plain<CEleChannelBosch>},
    {&CCameraUtility::IsCameraInfinova, &Plain<CEleChannelInfinova>},
    {&CCameraUtility::IsCameraActi, &Plain<CEleChannelActi>},
    {&CCameraUtility::IsCameraVivotek, &Plain<CEleChannelVivotek>},
    {&CCameraUtility::IsCameraIQEye, &Plain<CEleChannelIQEye>},
    {&CCameraUtility::IsCameraPelco, &Plain<CEleChannelPelco>},
    {&CCameraUtility::IsCameraSamsung, &Plain<CEleChannelSamsung>},
    {&CCameraUtility::IsCameraToshiba, &Plain<CEleChannelToshiba>},
    {&CCameraUtility::IsCameraHalden, &HaldenByControlType},
    {&CCameraUtility::IsCameraPanasonic, &Plain<CEleChannelPanasonic>},
    {&CCameraUtility::IsCameraMobotix, &Plain<CEleChannelMobotix>},
    {&CCameraUtility::IsCameraTessar, &Plain<CEleChannelTessar>},
    {&CCameraUtility::IsCameraHikVision, &Plain<CEleChannelHikVision>},
    {&CCameraUtility::IsCameraZavio, &Plain<CEleChannelZavio>},
    {&CCameraUtility::IsCameraLilin, &Plain<CEleChannelLilin>},
    {&CCameraUtility::IsCameraFlexWATCH, &Plain<CEleChannelFlexWATCH>},
    {&CCameraUtility::IsCameraSanyo, &Plain<CEleChannelSanyo>},
    {&CCameraUtility::IsCameraiCanTek, &Plain<CEleChanneliCanTek>},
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
    // As SetXML, from the document parsed once. The offers are built once, from everything the
    // text holds (the points, the tampering windows, the presets), not also each time a points
    // section is read.
    channel->m_offersDeferred = true;
    channel->ResetData();
    channel->ReadDetail(doc);
    channel->m_offersDeferred = false;
    CEleAlarmRule::ResetAlarmRuleChannelEvents(channel.get());
    CEleAlarmRule::ResetAlarmRuleChannelActions(channel.get());
    return channel;
}

} // namespace wq
