#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"

#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

using ele::EscapeText;
using ele::Fill;
using ele::NameIs;

namespace {

constexpr WCHAR kHeadLines[] = u"<wq:description></wq:description>\r\n<wq:instruction></wq:instruction>\r\n"
                               u"<wq:conditions logic='OR' >\r\n";
constexpr WCHAR kBetween[] = u"</wq:conditions>\r\n<wq:actions>\r\n";
constexpr WCHAR kTail[] = u"</wq:actions>\r\n</wq:rule>\r\n";
constexpr WCHAR kIndexAsAlarm[] = u"<wq:index_as_user_alarm  />\r\n";

} // namespace

CEleChannelSimpleAlarmRule::CEleChannelSimpleAlarmRule(CEleChannel* owner) : channel(owner) {}

CEleChannelSimpleAlarmRule::~CEleChannelSimpleAlarmRule() = default;

void CEleChannelSimpleAlarmRule::Reset()
{
    motionRecord = motionAlarm = videoRecord = videoAlarm = 0;
    changeFlags = 0;
    motionOnRuleId.Empty();
    motionOffRuleId.Empty();
    videoRuleId.Empty();
}

std::shared_ptr<CEleChannelSimpleAlarmRule> CEleChannelSimpleAlarmRule::Clone(CEleChannel* owner) const
{
    auto copy = std::make_shared<CEleChannelSimpleAlarmRule>(owner);
    copy->motionRecord = motionRecord;
    copy->motionAlarm = motionAlarm;
    copy->videoRecord = videoRecord;
    copy->videoAlarm = videoAlarm;
    copy->changeFlags = changeFlags;
    copy->motionOnRuleId = motionOnRuleId;
    copy->motionOffRuleId = motionOffRuleId;
    copy->videoRuleId = videoRuleId;
    return copy;
}

CString CEleChannelSimpleAlarmRule::ChannelId() const
{
    return channel != nullptr ? EscapeText(channel->channel_id) : CString();
}

CString CEleChannelSimpleAlarmRule::Compose(const WCHAR* kind, const CString& ruleId, StartTag form,
                                            const CString& conditions, const CString& actions) const
{
    const CString name = Fill(u"%s_%s ", {ChannelId(), EscapeText(CElementBase::GetName(channel))}) + kind;
    CString xml;
    if (ruleId.IsEmpty())
        xml = Fill(u"<wq:rule name='%s' priority='5' schedule='1' enabled='Y' type='simple'>\r\n", {name});
    else if (form == StartTag::BlankBeforeLineEnd)
        xml = Fill(u"<wq:rule id='%s' name='%s' priority='5' schedule='1' enabled='Y' type='simple'> \r\n",
                   {EscapeText(ruleId), name});
    else
        xml = Fill(u"<wq:rule id='%s' name='%s' priority='5' schedule='1' enabled='Y' type='simple'>\r\n",
                   {EscapeText(ruleId), name});
    return xml + kHeadLines + conditions + kBetween + actions + kTail;
}

CString CEleChannelSimpleAlarmRule::GetMotionOnXML() const
{
    const CString id = ChannelId();
    CString actions;
    if (motionAlarm)
        actions += kIndexAsAlarm;
    if (motionRecord)
        actions += Fill(u"<wq:start_recording channel_id='%s' setting='standard'  />\r\n", {id});
    return Compose(u"MOTION ON ALARM", motionOnRuleId, StartTag::BlankBeforeLineEnd,
                   Fill(u"<wq:motion_on channel_id='%s'  />\r\n", {id}), actions);
}

CString CEleChannelSimpleAlarmRule::GetMotionOffXML() const
{
    const CString id = ChannelId();
    const CString actions = motionRecord ? Fill(u"<wq:stop_recording channel_id='%s' />\r\n", {id}) : CString();
    return Compose(u"MOTION OFF ALARM", motionOffRuleId, StartTag::BlankBeforeLineEnd,
                   Fill(u"<wq:motion_off channel_id='%s'  />\r\n<wq:motion_disable channel_id='%s'  />\r\n", {id, id}),
                   actions);
}

CString CEleChannelSimpleAlarmRule::GetVideoXML() const
{
    const CString id = ChannelId();
    CString actions;
    if (videoAlarm)
        actions += kIndexAsAlarm;
    if (videoRecord)
        actions += Fill(u"<wq:recording channel_id='%s' duration='1' setting='standard' />\r\n", {id});
    return Compose(u"VIDEO LOSS ALARM", videoRuleId, StartTag::Plain, Fill(u"<wq:video_lost channel_id='%s'  />\r\n", {id}),
                   actions);
}

void CEleChannelSimpleAlarmRule::UpdateXML(const CComPtr<IXMLDOMNode>& rule)
{
    if (!rule)
        return;
    const CString ruleId = ele::Attr(rule, u"id");
    bool motionOn = false, motionOff = false, video = false;
    ele::ForEachChildElement(rule, [&](const CComPtr<IXMLDOMNode>& part) {
        if (NameIs(part, u"wq:conditions")) {
            ele::ForEachChildElement(part, [&](const CComPtr<IXMLDOMNode>& condition) {
                if (NameIs(condition, u"wq:video_lost")) {
                    video = true;
                    videoRuleId = ruleId;
                } else if (NameIs(condition, u"wq:motion_on")) {
                    motionOn = true;
                    motionOnRuleId = ruleId;
                } else if (NameIs(condition, u"wq:motion_off")) {
                    motionOff = true;
                    motionOffRuleId = ruleId;
                }
            });
        } else if (NameIs(part, u"wq:actions")) {
            // The actions say everything about the kinds marked so far.
            if (motionOn)
                motionRecord = motionAlarm = 0;
            if (motionOff)
                motionRecord = 0;
            if (video)
                videoRecord = videoAlarm = 0;
            ele::ForEachChildElement(part, [&](const CComPtr<IXMLDOMNode>& action) {
                if (NameIs(action, u"wq:start_recording") || NameIs(action, u"wq:stop_recording") ||
                    NameIs(action, u"wq:recording")) {
                    if (motionOn || motionOff)
                        motionRecord = 1;
                    if (video)
                        videoRecord = 1;
                } else if (NameIs(action, u"wq:index_as_user_alarm")) {
                    if (motionOn)
                        motionAlarm = 1;
                    if (video)
                        videoAlarm = 1;
                }
            });
        }
    });
}

} // namespace wq
