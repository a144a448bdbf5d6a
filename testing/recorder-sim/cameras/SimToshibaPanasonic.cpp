#include "testing/recorder-sim/cameras/SimToshibaPanasonic.h"

#include "TarselKernel/channels/CEleChannelPanasonic.h"
#include "TarselKernel/channels/CEleChannelToshiba.h"

namespace wq::sim {

namespace {

void SeedToshiba(CEleChannel& c)
{
    auto* toshiba = dynamic_cast<CEleChannelToshiba*>(&c);
    if (toshiba == nullptr)
        return;
    toshiba->mapImage.SetAt(u"brightness", u"10");
    toshiba->mapImage.SetAt(u"sharpness", u"MIDDLE");
    toshiba->mapImage.SetAt(u"mounting_method", u"1");
    toshiba->videoSetting.video_codecs = u"jpeg";
    toshiba->videoSetting.record_codec = u"jpeg";
    toshiba->videoSetting.mjpeg.width = u"640";
    toshiba->videoSetting.mjpeg.height = u"480";
    toshiba->videoSetting.mjpeg.compression = u"Standard";
    toshiba->videoSetting.mjpeg.fps = u"15.0";
}

void SeedPanasonic(CEleChannel& c)
{
    auto* panasonic = dynamic_cast<CEleChannelPanasonic*>(&c);
    if (panasonic == nullptr)
        return;
    panasonic->image.SetAt(u"brightness", u"128");
    panasonic->image.SetAt(u"backlight", u"Off");
    panasonic->image.SetAt(u"whitebalance", u"ATW");
    panasonic->image.SetAt(u"ac_pwr_freq", u"50Hz");
    panasonic->image.SetAt(u"auto_focus_range", u"Near");
    panasonic->image.SetAt(u"mounting_type", u"Ceiling");
    panasonic->motion.SetAt(u"enabled", u"Y");
    panasonic->motion.SetAt(u"sensitivity", u"5");
    panasonic->motion.SetAt(u"threshold", u"3");
    CEleChannelPanasonic_video_setting& video = panasonic->video;
    video.video_codecs = u"jpeg-mpeg4";
    video.record_codec = u"mpeg4";
    video.mjpeg_setting.width = u"640";
    video.mjpeg_setting.height = u"480";
    video.mjpeg_setting.quality = u"Fine";
    video.mpeg4_setting.width = u"640";
    video.mpeg4_setting.height = u"480";
    video.mpeg4_setting.fps = u"15";
    video.mpeg4_setting.min_bitrate = u"128";
    video.mpeg4_setting.max_bitrate = u"512";
    video.mpeg4_setting.streaming_protocol = u"UDP";
}

const SimMotionModel kToshibaSettings{kToshibaSettingsModel, "", "", &SeedToshiba};
const SimMotionModel kPanasonicSettings{
    kPanasonicSettingsModel, "",
    "<wq:image brightness='0~255' backlight='On,Off' whitebalance='ATW,AWC,Indoor,Outdoor' ac_pwr_freq='50Hz,60Hz'"
    " auto_focus_range='Near,Normal,Far' mounting_type='Desk,Ceiling'/>"
    "<wq:motion sensitivity='1~10' threshold='1~5'/>"
    "<wq:video video_codecs='jpeg,mpeg4,jpeg-mpeg4'>"
    "<wq:mjpeg_setting resolution='1280x960,640x480,320x240' quality='Super Fine,Fine,Normal'/>"
    "<wq:mpeg4_setting resolution='640x480,320x240' fps='1~30,1~15' min_bitrate='64/128/256,64/128'"
    " max_bitrate='256/512/1024,128/256' streaming_protocol='UDP,TCP'/></wq:video>",
    &SeedPanasonic};

} // namespace

const SimMotionModel* SimToshibaPanasonicModelOf(const std::string& vmodel)
{
    if (vmodel == kToshibaSettingsModel)
        return &kToshibaSettings;
    if (vmodel == kPanasonicSettingsModel)
        return &kPanasonicSettings;
    return nullptr;
}

} // namespace wq::sim
