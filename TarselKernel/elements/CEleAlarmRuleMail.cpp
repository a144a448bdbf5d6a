#include "TarselKernel/elements/CEleAlarmRuleMail.h"

#include "TarselKernel/elements/EleXml.h"

namespace wq {

using ele::Attr;
using ele::Fill;
using ele::NameIs;

namespace {

/** The body as written: one blank on each side, which reading takes off again. */
CString Unpadded(CString body)
{
    const int n = body.GetLength();
    if (n >= 2 && body[0] == u' ' && body[n - 1] == u' ')
        return body.Mid(1, n - 2);
    return body;
}

void WriteReceivers(CString& xml, const CMapStringToString& receivers)
{
    CString id, type;
    for (POSITION pos = receivers.GetStartPosition(); pos;) {
        receivers.GetNextAssoc(pos, id, type);
        xml += Fill(u"\t\t<wq:receiver type='%s' content='%s'/>\r\n", {ele::EscapeText(type), ele::EscapeText(id)});
    }
}

} // namespace

CEleAlarmRuleMail::CEleAlarmRuleMail(const CString& display, const CString& tag) : CEleAlarmRuleItem(display, tag) {}

CEleAlarmRuleMail::~CEleAlarmRuleMail() = default;

std::shared_ptr<CEleAlarmRuleMail> CEleAlarmRuleMail::Read(const CComPtr<IXMLDOMNode>& node)
{
    auto mail = std::make_shared<CEleAlarmRuleMail>(ele::Tr(u"@#Alarm by Mail@@1-49-090413"), u"wq:send_alarm_mail");
    mail->defaultContent = u"Y";
    ele::ForEachChildElement(node, [&](const CComPtr<IXMLDOMNode>& child) {
        if (NameIs(child, u"wq:protect")) {
            mail->maxNum = Attr(child, u"max_num");
            mail->interval = Attr(child, u"interval");
            mail->defaultContent = u"N";
        } else if (NameIs(child, u"wq:image_attachment")) {
            mail->attachImage = Attr(child, u"attach_image");
            mail->resolution = Attr(child, u"resolution");
            mail->format = Attr(child, u"format");
            mail->imageNum = Attr(child, u"image_num");
            mail->defaultContent = u"N";
        } else if (NameIs(child, u"wq:mail_content")) {
            mail->subject = Attr(child, u"subject");
            ele::ForEachChildElement(child, [&](const CComPtr<IXMLDOMNode>& part) {
                if (NameIs(part, u"wq:body")) {
                    mail->body = Unpadded(ele::TextWithCrLf(part));
                    return;
                }
                const CString type = Attr(part, u"type");
                const CString content = Attr(part, u"content");
                if (type.CompareNoCase(u"G") == 0)
                    mail->groupReceivers[content] = type;
                else if (!type.IsEmpty())
                    mail->userReceivers[content] = type;
            });
        }
    });
    return mail;
}

CString CEleAlarmRuleMail::GetXmlTag(const CString&)
{
    if (groupReceivers.IsEmpty() && userReceivers.IsEmpty())
        return CString();
    CString xml = u"<wq:send_alarm_mail >\r\n";
    if (defaultContent.CompareNoCase(u"N") == 0) {
        xml += Fill(u"\t<wq:protect max_num='%s' interval='%s'/>\r\n", {Esc(maxNum), Esc(interval)});
        xml += Fill(u"\t<wq:image_attachment attach_image='%s' resolution='%s' format='%s' image_num='%s' />\r\n",
                    {Esc(attachImage), Esc(resolution), Esc(format), Esc(imageNum)});
    }
    xml += Fill(u"\t<wq:mail_content subject='%s' >\r\n", {Esc(subject)});
    xml += Fill(u"\t\t<wq:body> %s </wq:body>\r\n", {Esc(body)});
    WriteReceivers(xml, groupReceivers);
    WriteReceivers(xml, userReceivers);
    xml += u"\t</wq:mail_content>\r\n";
    return xml + u"</wq:send_alarm_mail>";
}

std::shared_ptr<CEleAlarmRuleItem> CEleAlarmRuleMail::Clone() const
{
    auto copy = std::make_shared<CEleAlarmRuleMail>(displayName, xmlTag);
    CopyItemTo(*copy);
    copy->defaultContent = defaultContent;
    copy->maxNum = maxNum;
    copy->interval = interval;
    copy->attachImage = attachImage;
    copy->resolution = resolution;
    copy->format = format;
    copy->imageNum = imageNum;
    copy->subject = subject;
    copy->body = body;
    copy->groupReceivers = groupReceivers;
    copy->userReceivers = userReceivers;
    return copy;
}

} // namespace wq
