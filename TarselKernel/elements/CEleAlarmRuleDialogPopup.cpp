/*
 * Turns a wq:dialog_popup element into editable sub-items and back into XML. Reading fills both
 * the fields and the sub-items; after that the sub-items lead, and writing refreshes title,
 * severity and message from them before it builds the element.
 */
#include "TarselKernel/elements/CEleAlarmRuleDialogPopup.h"

#include "TarselKernel/elements/EleXml.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

using ele::Tr;

CEleAlarmRuleDialogPopup::CEleAlarmRuleDialogPopup(const CString& display, const CString& tag)
    : CEleAlarmRuleItem(display, tag)
{
    // None of the three is a key, so when IsSelectedItem is called on a pop-up built here, it
    // matches any pop-up with the same three attributes, whatever their values.
    subItems.emplace_back(u"title", CString(), Tr(u"@#Title@@1-49-090219"), true, false);
    CEleAlarmRuleSubItem level(u"severity", Tr(u"@#INFO@@1-49-090219"), Tr(u"@#Severity@@1-49-090219"), true, false);
    level.choices = Severities();
    subItems.push_back(std::move(level));
    subItems.emplace_back(u"message", CString(), Tr(u"@#Message@@1-49-090219"), true, false);
}

CEleAlarmRuleDialogPopup::~CEleAlarmRuleDialogPopup() = default;

std::vector<CString> CEleAlarmRuleDialogPopup::Severities()
{
    return {Tr(u"@#INFO@@1-49-090219"), Tr(u"@#WARNING@@1-49-090219"), Tr(u"@#FATAL@@1-49-090219")};
}

std::shared_ptr<CEleAlarmRuleDialogPopup> CEleAlarmRuleDialogPopup::Read(const CComPtr<IXMLDOMNode>& node,
                                                                         const CString& recorderAddress)
{
    auto popup = std::make_shared<CEleAlarmRuleDialogPopup>(Tr(u"@#Dialog Popup@@1-49-090219"), u"wq:dialog_popup");
    // The constructor has already added three sub-items. Without the clear the list would hold
    // six, and the key versions added below would stand beside the non-key ones.
    popup->subItems.clear();
    popup->title = ele::Attr(node, u"title");
    popup->subItems.emplace_back(u"title", popup->title, Tr(u"@#title@@1-49-090219"), true, true);
    CEleAlarmRuleSubItem level = FromRecorder(u"wq:dialog_popup", u"severity", ele::Attr(node, u"severity"),
                                              Tr(u"@#severity@@1-49-090219"), true, true, recorderAddress);
    level.choices = Severities();
    // The field holds the display form from here until GetXmlTag replaces it with the protocol
    // value.
    popup->severity = level.value;
    popup->subItems.push_back(std::move(level));
    popup->message = node ? CString(node->Text()) : CString();
    popup->subItems.emplace_back(u"message", popup->message, Tr(u"@#message@@1-49-090219"), true, true);
    return popup;
}

CString CEleAlarmRuleDialogPopup::GetXmlTag(const CString&)
{
    title = SubItemValue(u"title");
    severity = ToWireForm(u"severity", SubItemValue(u"severity"));
    message = SubItemValue(u"message");
    return ele::Fill(u"<wq:dialog_popup title='%s' severity='%s' >%s</wq:dialog_popup>",
                     {Esc(title), Esc(severity), Esc(message)});
}

std::shared_ptr<CEleAlarmRuleItem> CEleAlarmRuleDialogPopup::Clone() const
{
    auto copy = std::make_shared<CEleAlarmRuleDialogPopup>(displayName, xmlTag);
    copy->title = title;
    copy->severity = severity;
    copy->message = message;
    // Replaces the constructor's default sub-items, so edited values, choices and key flags carry
    // over.
    copy->subItems = subItems;
    return copy;
}

} // namespace wq
