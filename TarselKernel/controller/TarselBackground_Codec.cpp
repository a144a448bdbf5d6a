// Codec changes: the video settings page sends the channel's new recording and stream codecs at
// once, one operation per camera family, followed by the user-event confirmation. A channel of
// another family, or a body that cannot be built, gets a failure text on the main window.
//
// The page has written the new codecs into the channel before it asks, and the recorder may
// refuse them: each update is kept by its transaction until it is answered, and the answer (or
// the lack of one within the unit's waiting bound) is told to the windows, so that the page can
// put back what the recorder still holds.

#include "TarselKernel/controller/ControllerDispatch.h"

#include <algorithm>
#include <vector>

#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/CodecAnswerK.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/win/WinMessages.h"
#include "xutil/wq_namespace.h"

namespace wq {

namespace {

using F = CVantorMsgFactory;
using U = CCameraUtility;

/** The values of the channel's video section, by attribute name, as the channel writes it. */
class VideoValues {
public:
    explicit VideoValues(const CEleChannel& channel)
    {
        const CString section = channel.GetXML(CEleChannel::kSectionVideo, u"update");
        if (section.IsEmpty())
            return;
        const CString document = CString(u"<wq:root xmlns:wq='") + CString(kMessageNamespaceUri) + u"'>" + section +
                                 u"</wq:root>";
        m_parser.LoadXML(document);
        m_video = ctl::FirstElement(m_parser, u"wq:update_video");
    }
    CString operator[](const WCHAR* name) const { return ele::Attr(m_video, name); }

private:
    CXMLParser m_parser;
    CComPtr<IXMLDOMNode> m_video;
};

constexpr const WCHAR* kFailed = u"@#Create Xml Message failed!@@";
constexpr const WCHAR* kUnsupported = u"@#This model dosen't support the message!@@";

bool Is(const CEleChannel& c, bool (*test)(const WCHAR*, CString), ChannelClass type)
{
    return test(c.vmodel, c.GetOEM()) && c.GetChannelClass() == type;
}

bool HasControlType(const CEleChannel& c, const WCHAR* control, ChannelClass type)
{
    return c.GetControlType().CompareNoCase(control) == 0 && c.GetChannelClass() == type;
}

} // namespace

GUID TarselBackground::SendCodecChange(CEleChannel& channel, bool supported, const WCHAR* name, const CString& body,
                                       const WCHAR* failedKey, const WCHAR* unsupportedKey)
{
    if (!supported) {
        MainWndShowMessage(wm_BK_MSG_SHOW_FAILURE_MESSAGE, ele::Tr(CString(kUnsupported) + unsupportedKey));
        return GUID_NULL;
    }
    if (body.IsEmpty()) {
        MainWndShowMessage(wm_BK_MSG_SHOW_FAILURE_MESSAGE, ele::Tr(CString(kFailed) + failedKey));
        return GUID_NULL;
    }
    CVantorUnit* unit = channel.GetVantorUnit();
    GUID transaction = GUID_NULL;
    if (!SendChannelSettings(unit, channel.channel_id, name, body, transaction))
        return GUID_NULL;
    KeepCodecChange(*unit, channel.channel_id, transaction, name);
    SendCameraRequest(unit, Control_Vantor_Alarm_ConfirmUserEvent,
                      F::CreateControlVantorAlarmConfirmUserEvent_VideoCodec(name, VideoValues(channel)[u"video_codecs"],
                                                                             channel.channel_id),
                      false);
    return transaction;
}

void TarselBackground::KeepCodecChange(CVantorUnit& unit, const CString& channelId, GUID transaction,
                                       const CString& name)
{
    if (m_codecChanges.size() >= kCodecChangesKept) {
        // The oldest is given up: its page is told so, rather than left waiting.
        const PendingCodecChange oldest = m_codecChanges.front();
        if (CVantorUnit* owner = m_units.FindByGuid(oldest.unit))
            CodecChangeUnanswered(*owner, oldest.transaction);
        else
            m_codecChanges.pop_front();
    }
    m_codecChanges.push_back(PendingCodecChange{unit.m_vantorGuid, transaction, channelId, name});
}

namespace {

/** Tells the windows what became of one codec change; true when one told the operator. */
bool TellCodecAnswer(TarselBackground& kernel, CVantorUnit& unit, const GUID& transaction, CodecChangeAnswer& answer)
{
    const CElementContainer* container = CElementContainer::Of(&unit);
    answer.channel = container != nullptr ? container->FindChannelById(answer.channelId) : nullptr;
    kernel.SendReplyNotice(wm_BK_MSG_CODEC_CHANGE_ANSWER, &answer, transaction);
    return answer.told;
}

} // namespace

bool TarselBackground::CodecChangeAnswered(CVantorUnit& unit, GUID transaction, const CComPtr<IXMLDOMNode>& body,
                                           CXMLParser& parser)
{
    if (transaction == GUID_NULL)
        return false;
    const auto pending = std::find_if(m_codecChanges.begin(), m_codecChanges.end(), [&](const PendingCodecChange& p) {
        return p.unit == unit.m_vantorGuid && p.transaction == transaction;
    });
    if (pending == m_codecChanges.end())
        return false;
    CodecChangeAnswer answer;
    answer.channelId = pending->channelId;
    answer.messageName = pending->name;
    m_codecChanges.erase(pending);
    if (body != nullptr && ele::Attr(body, u"result").CompareNoCase(u"success") == 0) {
        answer.result = CodecAnswerResult::Accepted;
    } else {
        answer.result = CodecAnswerResult::Refused;
        answer.code = u"--";
        if (const CComPtr<IXMLDOMNode> error = ctl::FirstElement(parser, u"wq:error")) {
            answer.code = ele::Attr(error, u"code");
            const auto known = m_brokerErrors.find(answer.code);
            if (known != m_brokerErrors.end())
                answer.reason = known->second;
        }
    }
    return TellCodecAnswer(*this, unit, transaction, answer) && answer.result == CodecAnswerResult::Refused;
}

void TarselBackground::CodecChangeUnanswered(CVantorUnit& unit, GUID transaction)
{
    // Taken out first: a window told of one may send another.
    std::vector<PendingCodecChange> ended;
    for (auto it = m_codecChanges.begin(); it != m_codecChanges.end();) {
        if (it->unit == unit.m_vantorGuid && (transaction == GUID_NULL || it->transaction == transaction)) {
            ended.push_back(*it);
            it = m_codecChanges.erase(it);
        } else {
            ++it;
        }
    }
    for (const PendingCodecChange& change : ended) {
        CodecChangeAnswer answer;
        answer.result = CodecAnswerResult::NoAnswer;
        answer.channelId = change.channelId;
        answer.messageName = change.name;
        TellCodecAnswer(*this, unit, change.transaction, answer);
    }
}

// Families whose body carries the channel, the recording codec and the stream codecs only.
#define WQ_CODEC3_OP(Family, Test, Class, Word, FailedKey, UnsupportedKey)                                        \
    GUID TarselBackground::UpdateVantor##Family##CameraChangeCodec(CEleChannel& c)                                 \
    {                                                                                                              \
        const VideoValues v(c);                                                                                    \
        return SendCodecChange(c, Is(c, &U::Test, ChannelClass::Class), u"Update.Vantor.Camera-" Word ".Video",    \
                        F::CreateUpdateVantorCamera##Family##ChangeCodec(c.channel_id, v[u"record_codec"],         \
                                                                         v[u"video_codecs"]),                      \
                        FailedKey, UnsupportedKey);                                                                \
    }
WQ_CODEC3_OP(Quiron, IsCameraQuiron, Quiron, u"Quiron", u"2-51-090219", u"2-51-090219")
WQ_CODEC3_OP(Bosch, IsCameraBosch, Bosch, u"Bosch", u"2-51-090219", u"2-51-090219")
WQ_CODEC3_OP(Infinova, IsCameraInfinova, Infinova, u"Infinova", u"2-51-090323", u"2-51-090323")
WQ_CODEC3_OP(Pelco, IsCameraPelco, Pelco, u"Pelco", u"2-51-090324", u"2-51-090324")
WQ_CODEC3_OP(Toshiba, IsCameraToshiba, Toshiba, u"Toshiba", u"2-51-090219", u"2-51-090219")
WQ_CODEC3_OP(Halden, IsCameraHalden, Halden, u"Halden", u"2-51-090324", u"2-51-090324")
WQ_CODEC3_OP(Panasonic, IsCameraPanasonic, Panasonic, u"Panasonic", u"2-51-090219", u"2-51-090219")
WQ_CODEC3_OP(Zavio, IsCameraZavio, Zavio, u"Zavio", u"2-87-091028", u"2-51-090219")
WQ_CODEC3_OP(FlexWATCH, IsCameraFlexWATCH, FlexWATCH, u"FlexWATCH", u"2-87-091028", u"2-51-090219")
#undef WQ_CODEC3_OP

GUID TarselBackground::UpdateVantorArecontCameraChangeCodec(CEleChannel& c)
{
    const VideoValues v(c);
    return SendCodecChange(c, Is(c, &U::IsCameraArecont, ChannelClass::Arecont), Update_Vantor_Camera_Arecont_Video,
                    F::CreateUpdateVantorCameraArecontChangeCodec(
                        c.channel_id, v[u"sensor_x"], v[u"sensor_y"], v[u"sensor_width"], v[u"sensor_height"],
                        v[u"record_codec"], v[u"video_codecs"], v[u"xpos"], v[u"ypos"], v[u"width"], v[u"height"],
                        v[u"flip"]),
                    u"2-51-090219", u"2-51-090219");
}

GUID TarselBackground::UpdateVantorAxisCameraChangeCodec(CEleChannel& c)
{
    const VideoValues v(c);
    return SendCodecChange(c, Is(c, &U::IsCameraAxis, ChannelClass::Axis), Update_Vantor_Camera_Axis_Video,
                    F::CreateUpdateVantorCameraAxisChangeCodec(c.channel_id, v[u"compression"], v[u"record_codec"],
                                                               v[u"video_codecs"]),
                    u"2-51-090219", u"2-51-090219");
}

GUID TarselBackground::UpdateVantorQuiron2CameraChangeCodec(CEleChannel& c)
{
    const VideoValues v(c);
    return SendCodecChange(c, HasControlType(c, u"Universal", ChannelClass::Quiron2),
                           u"Update.Vantor.Camera-Quiron2.Video",
                    F::CreateUpdateVantorCameraQuiron2ChangeCodec(c.channel_id, v[u"record_codec"], v[u"video_codecs"],
                                                                  v[u"rate_control"], v[u"mirror"], v[u"flip"]),
                    u"2-51-090323", u"2-51-090323");
}

GUID TarselBackground::UpdateVantorActiCameraChangeCodec(CEleChannel& c)
{
    const VideoValues v(c);
    return SendCodecChange(c, Is(c, &U::IsCameraActi, ChannelClass::Acti), u"Update.Vantor.Camera-ACTi.Video",
                    F::CreateUpdateVantorCameraActiChangeCodec(c.channel_id, v[u"record_codec"], v[u"video_codecs"],
                                                               v[u"video_system"]),
                    u"2-51-090219", u"2-51-090219");
}

GUID TarselBackground::UpdateVantorVivotekCameraChangeCodec(CEleChannel& c)
{
    const VideoValues v(c);
    return SendCodecChange(c, Is(c, &U::IsCameraVivotek, ChannelClass::Vivotek), u"Update.Vantor.Camera-Vivotek.Video",
                    F::CreateUpdateVantorCameraVivotekChangeCodec(c.channel_id, v[u"record_codec"], v[u"video_codecs"],
                                                                  v[u"option"]),
                    u"2-51-090219", u"2-51-090219");
}

GUID TarselBackground::UpdateVantorIQEyeCameraChangeCodec(CEleChannel& c)
{
    const VideoValues v(c);
    return SendCodecChange(c, Is(c, &U::IsCameraIQEye, ChannelClass::IQEye), u"Update.Vantor.Camera-IQeye.Video",
                    F::CreateUpdateVantorCameraIQEyeChangeCodec(c.channel_id, v[u"record_codec"], v[u"video_codecs"],
                                                                v[u"xpos"], v[u"ypos"], v[u"width"], v[u"height"]),
                    u"2-51-090324", u"2-51-090324");
}

GUID TarselBackground::UpdateVantorSamsungCameraChangeCodec(CEleChannel& c)
{
    const VideoValues v(c);
    return SendCodecChange(c, Is(c, &U::IsCameraSamsung, ChannelClass::Samsung), u"Update.Vantor.Camera-Samsung.Video",
                    F::CreateUpdateVantorCameraSamsungChangeCodec(c.channel_id, v[u"record_codec"], v[u"video_codecs"],
                                                                  v[u"video_system"], v[u"bandwidth"]),
                    u"2-51-090219", u"2-51-090219");
}

GUID TarselBackground::UpdateVantorHalden2CameraChangeCodec(CEleChannel& c)
{
    const VideoValues v(c);
    return SendCodecChange(c, HasControlType(c, u"Halden2", ChannelClass::Halden2),
                           u"Update.Vantor.Camera-Halden2.Video",
                    F::CreateUpdateVantorCameraHalden2ChangeCodec(c.channel_id, v[u"record_codec"], v[u"video_codecs"],
                                                                  v[u"tv_standard"], v[u"interlace"]),
                    u"2-51-090324", u"2-51-090324");
}

GUID TarselBackground::UpdateVantorTessarCameraChangeCodec(CEleChannel& c)
{
    const VideoValues v(c);
    return SendCodecChange(c, Is(c, &U::IsCameraTessar, ChannelClass::Tessar), u"Update.Vantor.Camera-Tessar.Video",
                    F::CreateUpdateVantorCameraTessarChangeCodec(c.channel_id, v[u"video_mode"], v[u"quadmuxmode"],
                                                                 v[u"record_codec"], v[u"video_codecs"]),
                    u"2-51-090219", u"2-51-090219");
}

GUID TarselBackground::UpdateVantorDynaColorCameraChangeCodec(CEleChannel& c)
{
    const VideoValues v(c);
    return SendCodecChange(c, Is(c, &U::IsCameraDynaColor, ChannelClass::DynaColor),
                           u"Update.Vantor.Camera-DynaColor.Video",
                    F::CreateUpdateVantorCameraDynaColorChangeCodec(c.channel_id, v[u"record_codec"], v[u"video_codecs"],
                                                                    v[u"video_format"]),
                    u"2-87-091028", u"2-51-090219");
}

} // namespace wq
