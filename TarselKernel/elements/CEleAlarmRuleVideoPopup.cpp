#include "TarselKernel/elements/CEleAlarmRuleVideoPopup.h"

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/msxml/XmlDom.h"
#include "xutil/wq_namespace.h"

namespace wq {

CEleAlarmRuleVideoPopup::CEleAlarmRuleVideoPopup(const CString& display, const CString& tag)
    : CEleAlarmRuleItem(display, tag)
{
}

CEleAlarmRuleVideoPopup::~CEleAlarmRuleVideoPopup() = default;

std::shared_ptr<CEleAlarmRuleVideoPopup> CEleAlarmRuleVideoPopup::Read(const CComPtr<IXMLDOMNode>& node)
{
    auto popup = std::make_shared<CEleAlarmRuleVideoPopup>(ele::Tr(u"@#Alarm Popup@@1-49-090219"),
                                                           u"wq:video_pattern_popup");
    popup->elementXml = ele::NodeXml(node);
    popup->duration = ele::Attr(node, u"duration");
    return popup;
}

CString CEleAlarmRuleVideoPopup::GetXmlTag(const CString&)
{
    const CString document = CString(u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><wq:msgbody xmlns:wq=\"") +
                             CString(kMessageNamespaceUri) + u"\">" + elementXml + u"</wq:msgbody>";
    CXMLParser parser;
    parser.LoadXML(document);
    const CComPtr<IXMLDOMNodeList> popups = parser.GetXMLNodes(u"wq:video_pattern_popup");
    const CComPtr<IXMLDOMElement> popup = CXMLParser::Convert(popups ? popups->Item(0) : nullptr);
    if (!popup)
        return CString();
    popup->SetAttribute(u"duration", duration.str());
    elementXml = ele::NodeXml(popup);
    return elementXml;
}

std::shared_ptr<CEleAlarmRuleItem> CEleAlarmRuleVideoPopup::Clone() const
{
    auto copy = std::make_shared<CEleAlarmRuleVideoPopup>(displayName, xmlTag);
    CopyItemTo(*copy);
    copy->elementXml = elementXml;
    copy->duration = duration;
    return copy;
}

} // namespace wq
