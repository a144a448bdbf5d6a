#include "TarselKernel/bodies/BodyText.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"

namespace wq {

using bodies::Esc;
using bodies::Fill;
using bodies::Frame;
using bodies::S;

namespace {

CString WrapGrab(const WCHAR* word, const CString& element)
{
    return Frame(CString(u"<wq:camera_") + word + u">" + element + u"</wq:camera_" + word + u">");
}

CString CommonGrab(const WCHAR* word, const CString& address, const CString& loginId, const CString& password, const CString& port)
{
    return WrapGrab(word, Fill(u"<wq:get_image ip_addr='%s' login_id='%s' login_passwd='%s' http_port='%s'/>",
                          {Esc(address), Esc(loginId), Esc(password), Esc(port)}));
}

CString CommonCodec(const WCHAR* word, const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs)
{
    return WrapGrab(word, Fill(u"<wq:update_video channel_id='%s' record_codec='%s' video_codecs='%s'/>",
                          {Esc(S(channelId)), Esc(S(recordCodec)), Esc(S(videoCodecs))}));
}

} // namespace

#define WQ_GRAB4_DEF(Kind, Word)                                                                                  \
    CString CVantorMsgFactory::CreateControlVantorCamera##Kind##GetImage(CString address, CString loginId, CString password, CString httpPort) \
    {                                                                                                             \
        return CommonGrab(Word, address, loginId, password, httpPort);                                            \
    }
WQ_GRAB4_DEF(Sony, u"sony")
WQ_GRAB4_DEF(Bosch, u"bosch")
WQ_GRAB4_DEF(IQEye, u"iqeye")
WQ_GRAB4_DEF(Samsung, u"samsung")
WQ_GRAB4_DEF(Toshiba, u"toshiba")
WQ_GRAB4_DEF(Panasonic, u"panasonic")
WQ_GRAB4_DEF(Mobotix, u"mobotix")
WQ_GRAB4_DEF(Zavio, u"zavio")
WQ_GRAB4_DEF(Lilin, u"lilin")
WQ_GRAB4_DEF(iCanTek, u"icantek")
WQ_GRAB4_DEF(DynaColor, u"dynacolor")
WQ_GRAB4_DEF(FlexWATCH, u"flexwatch")
WQ_GRAB4_DEF(Quiron, u"quiron")
WQ_GRAB4_DEF(Quiron2, u"quiron")
WQ_GRAB4_DEF(Halden, u"halden")
#undef WQ_GRAB4_DEF

#define WQ_GRAB6_DEF(Kind, Word)                                                                                  \
    CString CVantorMsgFactory::CreateControlVantorCamera##Kind##GetImage(CString address, CString loginId, CString password, CString httpPort, CString camId, CString vmodel) \
    {                                                                                                             \
        return WrapGrab(Word, Fill(u"<wq:get_image ip_addr='%s' login_id='%s' login_passwd='%s' http_port='%s' cam_id='%s' vmodel='%s'/>", \
                              {Esc(address), Esc(loginId), Esc(password), Esc(httpPort), Esc(camId), Esc(vmodel)})); \
    }
WQ_GRAB6_DEF(Axis, u"axis")
WQ_GRAB6_DEF(Acti, u"acti")
WQ_GRAB6_DEF(Tessar, u"tessar")
#undef WQ_GRAB6_DEF

#define WQ_GRAB5_DEF(Kind, Word)                                                                                  \
    CString CVantorMsgFactory::CreateControlVantorCamera##Kind##GetImage(CString address, CString loginId, CString password, CString httpPort, CString vmodel) \
    {                                                                                                             \
        return WrapGrab(Word, Fill(u"<wq:get_image ip_addr='%s' login_id='%s' login_passwd='%s' http_port='%s' vmodel='%s'/>", \
                              {Esc(address), Esc(loginId), Esc(password), Esc(httpPort), Esc(vmodel)}));          \
    }
WQ_GRAB5_DEF(Vivotek, u"vivotek")
WQ_GRAB5_DEF(Pelco, u"pelco")
#undef WQ_GRAB5_DEF

CString CVantorMsgFactory::CreateControlVantorCameraArecontGetImage(const WCHAR* address, CString loginId, CString password, CString httpPort, CString protocol)
{
    return WrapGrab(u"arecont", Fill(u"<wq:get_image ip_addr='%s' login_id='%s' login_passwd='%s' http_port='%s' streaming_protocol='%s'/>",
                               {Esc(S(address)), Esc(loginId), Esc(password), Esc(httpPort), Esc(protocol)}));
}

CString CVantorMsgFactory::CreateControlVantorCameraInfinovaGetImage(CString address, CString httpPort)
{
    return WrapGrab(u"infinova", Fill(u"<wq:get_image ip_addr='%s' http_port='%s'/>", {Esc(address), Esc(httpPort)}));
}

CString CVantorMsgFactory::CreateControlVantorCameraHikVisionGetImage(CString address, CString loginId, CString password, CString connectionPort)
{
    return WrapGrab(u"hikvision", Fill(u"<wq:get_image ip_addr='%s' login_id='%s' login_passwd='%s' http_port='80' connection_port='%s'/>",
                                 {Esc(address), Esc(loginId), Esc(password), Esc(connectionPort)}));
}

CString CVantorMsgFactory::CreateControlVantorCameraWQDGGetImage(const WCHAR* address, CString loginId, CString password, CString messagePort, CString deviceId)
{
    return WrapGrab(u"wqdg", Fill(u"<wq:get_image ip_addr='%s' id='%s' message_port='%s' login_id='%s' login_passwd='%s'/>",
                            {Esc(S(address)), Esc(deviceId), Esc(messagePort), Esc(loginId), Esc(password)}));
}

CString CVantorMsgFactory::CreateControlVantorCameraWQDVGetImage(const WCHAR* address, CString loginId, CString password, CString messagePort, CString deviceId)
{
    return WrapGrab(u"wqdv", Fill(u"<wq:get_image svr_ip_addr='%s' id='%s' svr_message_port='%s' svr_login_id='%s' svr_login_passwd='%s'/>",
                            {Esc(S(address)), Esc(deviceId), Esc(messagePort), Esc(loginId), Esc(bodies::Digest(password))}));
}

#define WQ_CODEC3_DEF(Kind, Word)                                                                                 \
    CString CVantorMsgFactory::CreateUpdateVantorCamera##Kind##ChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs) \
    {                                                                                                             \
        return CommonCodec(Word, channelId, recordCodec, videoCodecs);                                            \
    }
WQ_CODEC3_DEF(Sony, u"sony")
WQ_CODEC3_DEF(Quiron, u"quiron")
WQ_CODEC3_DEF(Bosch, u"bosch")
WQ_CODEC3_DEF(Infinova, u"infinova")
WQ_CODEC3_DEF(Pelco, u"pelco")
WQ_CODEC3_DEF(Toshiba, u"toshiba")
WQ_CODEC3_DEF(Halden, u"halden")
WQ_CODEC3_DEF(Panasonic, u"panasonic")
WQ_CODEC3_DEF(Zavio, u"zavio")
WQ_CODEC3_DEF(FlexWATCH, u"flexwatch")
#undef WQ_CODEC3_DEF

CString CVantorMsgFactory::CreateUpdateVantorCameraAxisChangeCodec(const WCHAR* channelId, const WCHAR* compression, const WCHAR* recordCodec, const WCHAR* videoCodecs)
{
    return WrapGrab(u"axis", Fill(u"<wq:update_video channel_id='%s' compression='%s' record_codec='%s' video_codecs='%s'/>",
                            {Esc(S(channelId)), Esc(S(compression)), Esc(S(recordCodec)), Esc(S(videoCodecs))}));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraQuiron2ChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* rateControl, const WCHAR* mirror, const WCHAR* flip)
{
    return WrapGrab(u"quiron", Fill(u"<wq:update_video channel_id='%s' record_codec='%s' video_codecs='%s' rate_control='%s' mirror='%s' flip='%s'/>",
                              {Esc(S(channelId)), Esc(S(recordCodec)), Esc(S(videoCodecs)), Esc(S(rateControl)), Esc(S(mirror)), Esc(S(flip))}));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraActiChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* videoSystem)
{
    return WrapGrab(u"acti", Fill(u"<wq:update_video channel_id='%s' record_codec='%s' video_codecs='%s' video_system='%s'/>",
                            {Esc(S(channelId)), Esc(S(recordCodec)), Esc(S(videoCodecs)), Esc(S(videoSystem))}));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraDynaColorChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* videoFormat)
{
    return WrapGrab(u"dynacolor", Fill(u"<wq:update_video channel_id='%s' record_codec='%s' video_codecs='%s' video_format='%s'/>",
                                 {Esc(S(channelId)), Esc(S(recordCodec)), Esc(S(videoCodecs)), Esc(S(videoFormat))}));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraVivotekChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* option)
{
    return WrapGrab(u"vivotek", Fill(u"<wq:update_video channel_id='%s' record_codec='%s' video_codecs='%s' option='%s'/>",
                               {Esc(S(channelId)), Esc(S(recordCodec)), Esc(S(videoCodecs)), Esc(S(option))}));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraSamsungChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* videoSystem, const WCHAR* bandwidth)
{
    return WrapGrab(u"samsung", Fill(u"<wq:update_video channel_id='%s' record_codec='%s' video_codecs='%s' video_system='%s' bandwidth='%s'/>",
                               {Esc(S(channelId)), Esc(S(recordCodec)), Esc(S(videoCodecs)), Esc(S(videoSystem)), Esc(S(bandwidth))}));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraHalden2ChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* tvStandard, const WCHAR* interlace)
{
    return WrapGrab(u"halden", Fill(u"<wq:update_video channel_id='%s' record_codec='%s' video_codecs='%s' tv_standard='%s' interlace='%s'/>",
                              {Esc(S(channelId)), Esc(S(recordCodec)), Esc(S(videoCodecs)), Esc(S(tvStandard)), Esc(S(interlace))}));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraIQEyeChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* xpos, const WCHAR* ypos, const WCHAR* width, const WCHAR* height)
{
    return WrapGrab(u"iqeye", Fill(u"<wq:update_video enabled ='Y' channel_id='%s' record_codec='%s' video_codecs='%s' xpos='%s' ypos='%s' width='%s' height='%s'/>",
                             {Esc(S(channelId)), Esc(S(recordCodec)), Esc(S(videoCodecs)), Esc(S(xpos)), Esc(S(ypos)), Esc(S(width)), Esc(S(height))}));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraArecontChangeCodec(const WCHAR* channelId, const WCHAR* sensorX, const WCHAR* sensorY,
    const WCHAR* sensorWidth, const WCHAR* sensorHeight, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* xpos,
    const WCHAR* ypos, const WCHAR* width, const WCHAR* height, const WCHAR* flip)
{
    return WrapGrab(u"arecont", Fill(u"<wq:update_video enabled ='Y' channel_id='%s' sensor_x='%s' sensor_y='%s' sensor_width='%s' "
                                 u"sensor_height='%s' record_codec='%s' video_codecs='%s' xpos='%s' ypos='%s' width='%s' height='%s' flip='%s'/>",
                               {Esc(S(channelId)), Esc(S(sensorX)), Esc(S(sensorY)), Esc(S(sensorWidth)), Esc(S(sensorHeight)),
                                   Esc(S(recordCodec)), Esc(S(videoCodecs)), Esc(S(xpos)), Esc(S(ypos)), Esc(S(width)),
                                   Esc(S(height)), Esc(S(flip))}));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraTessarChangeCodec(const WCHAR* channelId, const WCHAR* videoMode, const WCHAR* quadMuxMode, const WCHAR* recordCodec, const WCHAR* videoCodecs)
{
    return WrapGrab(u"tessar", Fill(u"<wq:update_video channel_id='%s' video_mode='%s' quadmuxmode='%s' record_codec='%s' video_codecs='%s'/>",
                              {Esc(S(channelId)), Esc(S(videoMode)), Esc(S(quadMuxMode)), Esc(S(recordCodec)), Esc(S(videoCodecs))}));
}

} // namespace wq
