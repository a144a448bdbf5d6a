/*
 * Turns a camera's model into the settings, choices, sub-streams and digital points that the
 * simulated recorder shows for it. Families() holds a row for each family; FamilyOf takes the
 * first row whose test accepts the channel, and GiveModelSettings applies that row in turn:
 * sections, seed, model profile, sub-streams, points. A sections text holds a camera's current
 * values, a profile text the choices of its model, as ranges (0~100) or lists (Off,On).
 * PrepareModel is a separate step that sets the control type alone. The tables here are constant;
 * what changes lives in the SimCameraModel passed in.
 */
#include "testing/recorder-sim/cameras/SimModelSettings.h"

#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimMotionModels.h"
#include "testing/recorder-sim/cameras/SimPanoramic.h"
#include "testing/recorder-sim/cameras/SimVideoSettings.h"
#include "testing/recorder-sim/cameras/SimVideoTexts.h"

#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"
#include "TarselKernel/channels/CEleChannelQuiron2.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"

namespace wq::sim {

namespace {

using wq::CCameraUtility;

/** A family: the channels it serves, one model of it, and what its cameras carry. */
struct SimFamily {
    // SimFamilyModels lists it, but FamilyOf does not compare it: the row also serves other models
    // that its test accepts.
    const char* model;        //< the family's own model, as a site lists it
    bool (*serves)(const CEleChannel& channel, const std::string& vmodel);
    // Empty, not null, when the family offers none, since GiveModelSettings builds a std::string
    // from it; the same holds for the video profile.
    const char* picture;      //< its model's profile of all but video (a motion model's own kept)
    const char* video;        //< its model's video profile
    /** The sections of the stream (0 the camera, 1 and 2 its sub-streams). */
    std::string (*sections)(int stream);
    // The sections function is called with 0 up to this number, so a table it indexes by stream
    // needs one entry more than this.
    int subStreams = 0;
    void (*seed)(CEleChannel& channel) = nullptr;
    bool points = true; //< a digital input and output (the maker's devices have none)
};

bool IsClass(const CEleChannel& channel, ChannelClass channelClass) { return channel.GetChannelClass() == channelClass; }

// Makes one plain function for each channel class, whose address fits SimFamily::serves. The model
// text plays no part, so the test accepts the whole class.
template <ChannelClass Class>
bool OfClass(const CEleChannel& channel, const std::string&)
{
    return IsClass(channel, Class);
}

// Together with ArecontPanoramic this splits the Arecont class by one question, so exactly one of
// the two accepts an Arecont channel, whatever the order of their rows.
bool ArecontSingleSensor(const CEleChannel& channel, const std::string& vmodel)
{
    return IsClass(channel, ChannelClass::Arecont) && !IsPanoramicModel(vmodel);
}
// The model passes through a temporary CString, which lives until the call has returned, so the
// pointer from GetString stays valid. PelcoSecondGeneration asks the same question without the
// negation; change both together, or a Pelco model could match both rows or neither.
bool PelcoFirstGeneration(const CEleChannel& channel, const std::string& vmodel)
{
    return IsClass(channel, ChannelClass::Pelco) && !CCameraUtility::IsPelcoIP110(CString(vmodel.c_str()).GetString());
}
bool PelcoSecondGeneration(const CEleChannel& channel, const std::string& vmodel)
{
    return IsClass(channel, ChannelClass::Pelco) && CCameraUtility::IsPelcoIP110(CString(vmodel.c_str()).GetString());
}
/** The IQEye cameras of three streams; every other IQEye model streams once. */
bool IQEyeThreeStreams(const CEleChannel& channel, const std::string& vmodel)
{
    return IsClass(channel, ChannelClass::IQEye) && vmodel == kIQEyeV2VideoModel;
}
// The whole text is compared: a model that differs from kIQEyeV2VideoModel by one character counts
// as a one-stream camera.
bool IQEyeOneStream(const CEleChannel& channel, const std::string& vmodel)
{
    return IsClass(channel, ChannelClass::IQEye) && vmodel != kIQEyeV2VideoModel;
}
/** The family's second-generation Samsung model, which the recorder lists under its own control
 *  type; the other Samsung models are of the first generation. */
constexpr const char* kSamsung2Model = "Samsung:SNP-3000";
// The model is a std::string, so == compares the text and not the address that kSamsung2Model
// holds.
bool SamsungSecondGeneration(const CEleChannel& channel, const std::string& vmodel)
{
    return IsClass(channel, ChannelClass::Samsung) && vmodel == kSamsung2Model;
}
bool SamsungFirstGeneration(const CEleChannel& channel, const std::string& vmodel)
{
    return IsClass(channel, ChannelClass::Samsung) && vmodel != kSamsung2Model;
}
// Goes by the C++ type of the channel, not by its class value or its model, so the row applies
// only to a channel created as this type.
bool HaldenFirstGeneration(const CEleChannel& channel, const std::string&)
{
    return dynamic_cast<const CEleChannelHalden*>(&channel) != nullptr;
}
bool HaldenSecondGeneration(const CEleChannel& channel, const std::string&)
{
    return dynamic_cast<const CEleChannelHalden2*>(&channel) != nullptr;
}
// The type check turns a CEleChannelQuiron2 away even when its class value is Quiron, so this test
// and QuironSecondGeneration cannot both hold.
bool QuironFirstGeneration(const CEleChannel& channel, const std::string&)
{
    return IsClass(channel, ChannelClass::Quiron) && dynamic_cast<const CEleChannelQuiron2*>(&channel) == nullptr;
}
bool QuironSecondGeneration(const CEleChannel& channel, const std::string&)
{
    return dynamic_cast<const CEleChannelQuiron2*>(&channel) != nullptr;
}
/** The HikVision model with a sub-stream; the others stream once. */
constexpr const char* kHikVisionSubStreamModel = "Hikvision:DS-2CD852F";
// The class-wide Hikvision row accepts this model too, so this narrower row has to stand before it
// in the table for the sub-stream to appear.
bool HikVisionWithSubStream(const CEleChannel& channel, const std::string& vmodel)
{
    return IsClass(channel, ChannelClass::HikVision) && vmodel == kHikVisionSubStreamModel;
}
bool ArecontPanoramic(const CEleChannel& channel, const std::string& vmodel)
{
    return IsClass(channel, ChannelClass::Arecont) && IsPanoramicModel(vmodel);
}
void SeedInfinovaRate(CEleChannel& channel) { channel.common[u"max_fps"] = u"30"; }
/** The firmware versions of each of a Sanyo camera's parts. */
void SeedSanyoFirmware(CEleChannel& channel)
{
    if (auto* sanyo = dynamic_cast<CEleChannelSanyo*>(&channel))
        sanyo->networkSetting.firmware = {u"2.10", u"1.04", u"1.20", u"1.02", u"3.01", u"1.00"};
}

// ---- the sections of each family's cameras

/** A grid of rows x columns cells, "1" in the block from (top, left) to (bottom, right), "0" elsewhere. */
std::string GridText(int rows, int columns, int top, int left, int bottom, int right)
{
    // The rows follow each other without a separator, so cell (r, c) stands at r * columns + c.
    // Both ends of the block are included: GridText(12, 16, 5, 7, 6, 9) gives 192 characters with
    // ones at 87 to 89 and 103 to 105, counted from 0.
    std::string grid;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid += r >= top && r <= bottom && c >= left && c <= right ? '1' : '0';
    return grid;
}

/** The text with every `from` replaced by `to`. */
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the text just put in, so a replacement that itself contains the
    // searched text is not replaced again. The searched text must not be empty, as it would match
    // at every step and the loop would not end. Text without a match comes back unchanged.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The stream number is unused because the Axis row has no sub-streams, so only the main stream is
// asked for. If the row gained some, each would get this same text, picture record included.
std::string AxisSections(int)
{
    return std::string("<wq:image color_level='50' brightness='50' sharpness='50' contrast='50' rotation='0' mirror='N'/>"
                       "<wq:tampering enabled='Y' min_duration='10'/>") +
           kAxisVideoSection;
}

// Indexed by stream, 0 to 2, to match the two sub-streams of its row; a third would read past both
// arrays. Only the main stream carries the picture, camera and motion records.
std::string ArecontSections(int stream)
{
    static const char* const kEnabled[] = {"Y", "Y", "N"};
    static const char* const kCodecs[] = {"h264", "mjpeg", "mjpeg"};
    std::string sections = ArecontVideoSection(kEnabled[stream], kCodecs[stream]);
    if (stream == 0)
        // 16 x 12 cells of 128 sensor pixels, a block of six in the middle detecting.
        sections += "<wq:image brightness='0' sharpness='2' saturation='3' blue='0' red='0' gamma='45' rotation='0'/>"
                    "<wq:camera lighting='6' illumination='A' auto_exposure='Y' low_light_mode='B' short_exposure='5'"
                    " auto_iris='N' iris_gain='50' day_night_mode='A' gain_trigger_day='20' gain_trigger_night='80'/>"
                    "<wq:motion grid_width='128' grid_height='128' obj_size_h='5' obj_size_w='5' threshold='40' enable='Y'"
                    " grid_data='" + GridText(12, 16, 5, 7, 6, 9) + "'/>";
    return sections;
}

std::string SonySections(int)
{
    // Object detection in the camera's own position ("99"), one window on, in place of the video
    // text's own.
    std::string video = kSonyVideoSection;
    // Cuts from the first od_common to the end of the text, so anything behind it goes too. The
    // constant must contain that element: without it find gives npos and erase throws
    // std::out_of_range.
    video.erase(video.find("<wq:od_common"));
    return std::string("<wq:image brightness='0' saturation='0' sharpness='8' contrast='0' wbmode='auto' r_gain='128'"
                       " b_gain='128'/><wq:tampering enabled='Y' tamper_level='Middle'/>"
                       "<wq:od_common alarm_time='1' detection_time='1' release_time='1'>"
                       "<wq:od_position max_object_size_height='' max_object_size_width='' min_object_size_height='32'"
                       " min_object_size_width='32' mode='on' position_id='99' threadhold_b='40' threadhold_g='40'"
                       " threadhold_r='40'><wq:od_window area_bottom_right_x='300' area_bottom_right_y='200'"
                       " area_top_left_x='100' area_top_left_y='100' enable='Y' mode='det' window_id='1'/>"
                       "</wq:od_position></wq:od_common>") +
           video;
}

std::string QuironSections(int)
{
    return std::string("<wq:image brightness='0' sharpness='2' flip='N' mirror='N'/>"
                       "<wq:motion enable='Y' sensitivity='2'"
                       " grid_data='000000000000000000011000000111000000000000000000'/>") +
           kQuironVideoSection;
}

// The profile of this family gives the grid as 8x6, which fits the 48 digits here. Read eight to a
// row and counted from 0, the ones lie in columns 3 and 4 of row 2 and columns 3 to 5 of row 3.
std::string Quiron2Sections(int)
{
    return std::string("<wq:image blc_enable='N' backlight='128' contrast='128' brightness='128' saturation='128'"
                       " sharpness='128' white_balance_mode='Auto' day_night_mode='Auto' binning_skipping_mode='Binning'/>"
                       "<wq:motion enable='Y' level='Middle' sensitivity='50'"
                       " grid_data='000000000000000000011000000111000000000000000000'/>") +
           kQuiron2VideoSection;
}

// Both profile texts of the Bosch row are empty, so its cameras get these values from here but no
// model profile.
std::string BoschSections(int)
{
    return std::string("<wq:image contrast='128' saturation='128' brightness='128' low_pass_filter='0'/>") +
           kBoschVideoSection;
}

std::string InfinovaSections(int)
{
    return std::string("<wq:image brightness='Natural' color='Average'/>") + kInfinovaVideoSection;
}

// The replacement looks for both codec attributes together, in this order and spacing. If the
// constant were worded otherwise, the text would pass through unchanged and the camera would keep
// the codec written there.
std::string ActiSections(int)
{
    // Streaming MPEG-4, under which the model detects motion.
    return std::string("<wq:image hue='50' brightness='50' saturation='50' contrast='50'/>") +
           Replaced(kActiVideoSection, "video_codecs='jpeg' record_codec='jpeg'", "video_codecs='mpeg4' record_codec='mpeg4'");
}

// The motion window is given apart from this text: the row's seed, SeedVivotekMotion, writes it
// into the channel after the sections are set.
std::string VivotekSections(int)
{
    return std::string("<wq:image brightness='50' saturation='50' contrast='50' sharpness='50' whitebalance='auto'"
                       " flip='0' mirror='0'/>") +
           kVivotekVideoSection;
}

// Shared by both IQEye families, so a change here shows on the one-stream and the three-stream
// cameras alike.
const char* const kIQEyeImageSection =
    "<wq:image saturation='1.00' contrast='1.00' brightness='1.00' sharpness='Normal' rotation='None'"
    " lightgrabber='Off' gain_style='Auto' gain_shutter_algorithm='Normal' gain_speed='Normal'/>";

// Stream 0 sends jpeg, stream 1 h264, and stream 2 is jpeg but switched off. The picture record
// goes with stream 0 alone. The arrays hold as many entries as the row has streams, the main one
// and two sub-streams.
std::string IQEyeThreeStreamSections(int stream)
{
    static const char* const kEnabled[] = {"Y", "Y", "N"};
    static const char* const kCodecs[] = {"jpeg", "h264", "jpeg"};
    return IQEyeV2StreamSection(kEnabled[stream], kCodecs[stream]) + (stream == 0 ? kIQEyeImageSection : "");
}

std::string IQEyeOneStreamSections(int)
{
    // Its motion windows include or exclude what they cover.
    return kIQEyeImageSection + Replaced(kIQEyeVideoSection, "mode='ENABLED'", "mode='INCLUDE'");
}

// No picture record is given, and the row's picture and video profiles are empty as well.
std::string PelcoSections(int) { return kPelcoVideoSection; }

std::string Pelco2Sections(int)
{
    return std::string("<wq:image brightness='50' saturation='50' hue='50' contrast='50' brightness_mode='0'"
                       " saturation_mode='0' hue_mode='1' contrast_mode='0'/>") +
           kPelco2VideoSection;
}

// Both Samsung generations start with this record and differ in the video section that follows.
const char* const kSamsungImageSection =
    "<wq:image hflip='0' vflip='0' image='Color' whitebalance='ATW' exposuremode='Auto' exposure_value='5'"
    " adaptive_light_mode='Off' power_line='60' saturation='50' detail='50' brightness='50' contrast='50'/>";

std::string SamsungSections(int) { return std::string(kSamsungImageSection) + kSamsungVideoSection; }
std::string Samsung2Sections(int) { return kSamsungImageSection + Samsung2Section("5000"); }

// Each stream has its own size and rate mode, so they can be told apart: 1280x720 CBR for the main
// stream, 640x480 VBR for the first sub-stream and 320x240 CBR, switched off, for the second. Any
// other number falls through to the main stream's text.
std::string HaldenSections(int stream)
{
    if (stream == 1)
        return HaldenVideoSection("Y", "h264", "640", "480", "VBR");
    if (stream == 2)
        return HaldenVideoSection("N", "h264", "320", "240", "CBR");
    return std::string("<wq:image HueAngle='0' Brightness='0' Saturation='0' Contrast='0' WhiteBalance='Auto'"
                       " Exposure='Auto' MaxExposureTime='1/30' MaxGain='Low' Mirror.Vert='N' Mirror.Hori='N'/>") +
           HaldenVideoSection("Y", "h264", "1280", "720", "CBR");
}

// The ptz values are all among the choices that kHalden2Picture offers in its "other" record, for
// example baud rate 9600 out of 2400 and 9600. Keep the two in step when changing either.
std::string Halden2Sections(int)
{
    return std::string("<wq:image contrast='0' brightness='0' hue='0' saturation='0'/>"
                       "<wq:ptz protocol='PELCO-D' cam_id='1' serial_mode='RS485' databits='8' baud_rate='9600'"
                       " stopbits='1' parity='None'/>") +
           kHalden2VideoSection;
}

// The two records differ in most values, such as brightness 5 and 6 or rotation 0 and 180, so
// settings shown for the wrong lens can be noticed.
std::string MobotixSections(int)
{
    // One picture record a lens.
    return std::string("<wq:image sensor_id='0' contrast='Auto' brightness='5' whitebalance='Auto' blue='5' red='5'"
                       " saturation='5' sharpness='5' rotate='0' mirror='Off'/><wq:image sensor_id='1' contrast='Off'"
                       " brightness='6' whitebalance='Indoor' blue='4' red='6' saturation='5' sharpness='7' rotate='180'"
                       " mirror='On'/>") +
           kMobotixVideoSection;
}

std::string TessarSections(int)
{
    return std::string("<wq:image brightness='50' saturation='50' contrast='50' sharpness='5' hue='50' flip='0'"
                       " mirror='0'/>") +
           kTessarVideoSection;
}

// Both Hikvision rows use this function. Stream 1 is asked for only by the row with a sub-stream,
// and its text has no picture record.
std::string HikVisionSections(int stream)
{
    if (stream == 1)
        return kHikVisionSubSection;
    return std::string("<wq:image brightness='50' contrast='50' hue='128' saturation='50'/>") + kHikVisionVideoSection;
}

std::string ZavioSections(int)
{
    return std::string("<wq:image brightness='50' contrast='50' saturation='50' sharpness='50' hue='50'"
                       " white_balance='auto' rotated='0'/>") +
           kZavioVideoSection;
}

// The attribute is spelled "bright" here and in the row's profile, unlike the "brightness" of the
// other families.
std::string LilinSections(int)
{
    return std::string("<wq:image bright='5' contrast='5' hue='5' saturation='5' sharpness='5'/>") + kLilinVideoSection;
}

std::string FlexWatchSections(int)
{
    return std::string("<wq:image light_frequency='60' color_mode='Color' hue='0' saturation='0' contrast='0'"
                       " brightness='0'/>") +
           kFlexVideoSection;
}

// The day and night values go by other names than their choices in the profile: day_night_sw here
// is day_night there, and dn_level is level. The firmware versions are not in this text;
// SeedSanyoFirmware adds them.
std::string SanyoSections(int)
{
    return std::string("<wq:image gamma='0.45' mirror='OFF' day_night_sw='AUTO' dn_level='MIDDLE' dn_bw_color_bw='3'"
                       " dn_bw_bw_color='3' dn_bw_focus='OFF' dn_ext_alarm='OFF'/>") +
           kSanyoVideoSection;
}

std::string ICanTekSections(int)
{
    return std::string("<wq:image contrast='50' brightness='50' sharpness='5' whitebalance='Auto' blc='Off' dss='Off'"
                       " dc_level='3' rotation='0'/>") +
           kICanTekVideoSection;
}

std::string DynaColorSections(int)
{
    return std::string("<wq:image brightness='128' contrast='128' saturation='128' sharpness='8' white_balance='auto'"
                       " manual='5' rotate='0'/>") +
           kDynaColorVideoSection;
}

// The empty text makes GiveModelSettings skip SetSections, so the channel keeps what it already
// has. The panoramic model and the maker's own devices rely on this.
std::string NoSections(int) { return std::string(); }

// ---- the families' profiles beside their video ones

#define WQ_SIM_IQEYE_IMAGE                                                                                   \
    "<wq:image saturation='0.00~1.99' contrast='0.00~1.99' brightness='0.00~1.99' sharpness='Soft,Normal,Sharp'" \
    " rotation='None,Flip,Mirror,Rotate 180' lightgrabber='Off,On' gain_style='Auto,Manual'"                     \
    " gain_shutter_algorithm='Normal,Fast' gain_speed='Slow,Normal,Fast'/>"
// Eight windows of the one-stream cameras, each including or excluding what it covers; the
// three-stream cameras' windows are on or off, with a sensitivity of their choices.
const char* const kIQEyePicture = WQ_SIM_IQEYE_IMAGE
    "<wq:motion id='1~8' mode='DISABLED,INCLUDE,EXCLUDE' object_size='0~100' sensitivity='0~255'/>";
// The picture part has to be a macro, because adjacent literals are joined at compile time and a
// const char* constant could not be joined this way.
const char* const kIQEyeThreeStreamPicture = WQ_SIM_IQEYE_IMAGE "<wq:motion sensitivity='25,50,75,100'/>";
#undef WQ_SIM_IQEYE_IMAGE

// Some choices go by other names than the values in kSamsungImageSection: imagetype for image,
// manualexposure for exposure_value, acfrequency for power_line.
const char* const kSamsungPicture =
    "<wq:image hflip='on,off' vflip='on,off' imagetype='Color,B/W' whitebalance='ATW,AWC' exposuremode='Auto,Manual'"
    " manualexposure='1~10' adaptivelight='Off,Low,High' acfrequency='50,60' saturation='1~100' detail='1~100'"
    " brightness='0~100' contrast='0~100'/>";

const char* const kHaldenPicture =
    "<wq:image HueAngle='-100~100' Brightness='-100~100' Saturation='-100~100' Contrast='-100~100'"
    " WhiteBalance='Auto,Indoor,Outdoor' Exposure='Auto,Manual' MaxExposureTime='1/30,1/60' MaxGain='Low,High'"
    " Mirror.Vert='Y' Mirror.Hori='Y'/>";

// Its PTZ unit on a serial line, with the protocols and line settings it offers.
const char* const kHalden2Picture =
    "<wq:image contrast='-100~100' brightness='-100~100' hue='-100~100' saturation='-100~100'/>"
    "<wq:other PTZ='Y' protocol='PELCO-D,PELCO-P' cam_id='1~255' serial_mode='RS485,RS422' databits='7,8'"
    " baud_rate='2400,9600' stopbits='1,2' parity='None,Odd,Even'/>";

// One record of choices without a sensor_id, while MobotixSections gives a record of values for
// each lens.
const char* const kMobotixPicture =
    "<wq:image contrast='Off,Auto' brightness='0~10' whitebalance='Auto,Indoor' blue='0~10' red='0~10'"
    " saturation='0~10' sharpness='0~10' rotate='0,180' mirror='Off,On'/>";

// The values in ArecontSections lie inside these ranges, for example gamma 45 in 1~100 and
// threshold 40 in 1~100.
const char* const kArecontPicture =
    "<wq:image brightness='-50~50' sharpness='0~4' saturation='0~5' blue='-10~10' red='-10~10' gamma='1~100'"
    " rotation='0,180'/><wq:camera auto_iris='Y' iris_gain='0~100' day_night_mode='A,D,N' gain_trigger_day='0~100'"
    " gain_trigger_night='0~100'/><wq:motion obj_size_h='1~15' threshold='1~100'/>";

// ---- the families

const std::vector<SimFamily>& Families()
{
    // Built once, at the first call, and constant from then on, so the pointers FamilyOf returns
    // stay valid. Columns follow the field order of SimFamily: a row that gives a seed must also
    // write out its number of sub-streams, even when that is 0.
    static const std::vector<SimFamily> families = {
        {"Axis:P1344", &OfClass<ChannelClass::Axis>,
         "<wq:image color_level='0~100' brightness='0~100' sharpness='0~100' contrast='0~100' rotation='0,180'"
         " mirror='Y'/>",
         kAxisVideoProfile, &AxisSections},
        {"Arecont:AV2100", &ArecontSingleSensor, kArecontPicture, kArecontVideoProfile, &ArecontSections, 2},
        // Its four lenses carry their settings already.
        {kPanoramicModel, &ArecontPanoramic, "", "", &NoSections},
        {"Sony:SNC-RZ50", &OfClass<ChannelClass::Sony>,
         "<wq:image brightness='-5~5' saturation='-3~3' sharpness='0~15' contrast='-3~3'"
         " wbmode='auto,indoor,outdoor,manual' r_gain='0~255' b_gain='0~255'/><wq:tampering tamper_level='Low,Middle,High'/>",
         kSonyVideoProfile, &SonySections},
        {"Quiron:QN200-A", &QuironFirstGeneration, "", "", &QuironSections},
        {"Quiron:QK300", &QuironSecondGeneration,
         "<wq:image blc_enable='Y' backlight='0~255' contrast='0~255' brightness='0~255' saturation='0~255'"
         " sharpness='0~255' wite_balance_mode='Auto,Indoor,Outdoor' day_night_mode='Auto,Day,Night'"
         " binning_skipping_mode='Binning,Skipping'/><wq:motion level='Low,Middle,High' sensitivity='1~100'"
         " grid_data='8x6'/>",
         kQuiron2VideoProfile, &Quiron2Sections},
        {"Bosch:NBC-255", &OfClass<ChannelClass::Bosch>, "", "", &BoschSections},
        {"Infinova:V1701N", &OfClass<ChannelClass::Infinova>, "", "", &InfinovaSections, 0, &SeedInfinovaRate},
        {kActiVideoModel, &OfClass<ChannelClass::Acti>,
         "<wq:image hue='0~100' brightness='0~100' saturation='0~100' contrast='0~100'/>", kActiVideoProfile,
         &ActiSections},
        {kVivotekVideoModel, &OfClass<ChannelClass::Vivotek>,
         "<wq:image brightness='0~100' saturation='0~100' contrast='0~100' sharpness='0~100'"
         " whitebalance='auto,indoor,outdoor'/>",
         kVivotekVideoProfile, &VivotekSections, 0, &SeedVivotekMotion},
        {kIQEyeV2VideoModel, &IQEyeThreeStreams, kIQEyeThreeStreamPicture, kIQEyeV2VideoProfile, &IQEyeThreeStreamSections, 2},
        {"IQeye:IQ711", &IQEyeOneStream, kIQEyePicture, kIQEyeVideoProfile, &IQEyeOneStreamSections},
        // Its video choices are the program's own tables of the model.
        {"Pelco:IXE30DN", &PelcoFirstGeneration, "", "", &PelcoSections},
        {"Pelco:IP110", &PelcoSecondGeneration,
         "<wq:image brightness='0~100' saturation='0~100' hue='0~100' contrast='0~100'/>", kPelco2VideoProfile,
         &Pelco2Sections},
        {"Samsung:SNB-5004", &SamsungFirstGeneration, kSamsungPicture, kSamsungVideoProfile, &SamsungSections},
        {kSamsung2Model, &SamsungSecondGeneration, kSamsungPicture, kSamsung2IpolisProfile,
         &Samsung2Sections},
        {"Halden:HD-100", &HaldenFirstGeneration, kHaldenPicture, kHaldenVideoProfile, &HaldenSections, 2},
        {"Halden:HD-200", &HaldenSecondGeneration, kHalden2Picture, kHalden2VideoProfile, &Halden2Sections},
        {"Mobotix:M12", &OfClass<ChannelClass::Mobotix>, kMobotixPicture, kMobotixVideoProfile, &MobotixSections},
        {"Tessar:TS-300", &OfClass<ChannelClass::Tessar>,
         "<wq:image brightness='0~100' saturation='0~100' contrast='0~100' sharpness='0~10' hue='0~100' flip='Y'"
         " mirror='Y'/>",
         kTessarVideoProfile, &TessarSections},
        {kHikVisionSubStreamModel, &HikVisionWithSubStream,
         "<wq:image brightness='0~100' contrast='0~100' hue='0~255' saturation='0~100'/>", kHikVisionVideoProfile,
         &HikVisionSections, 1},
        {"Hikvision:DS-2CD", &OfClass<ChannelClass::HikVision>,
         "<wq:image brightness='0~100' contrast='0~100' hue='0~255' saturation='0~100'/>", kHikVisionVideoProfile,
         &HikVisionSections},
        {"Zavio:F3100", &OfClass<ChannelClass::Zavio>,
         "<wq:image brightness='0~100' contrast='0~100' saturation='0~100' sharpness='0~100' hue='0~100'"
         " white_balance='auto,indoor,outdoor' rotated='0,90,180,270'/><wq:motion left='0~9999' top='0~9999'"
         " threshold='0~100' sensitivity='0~100'/>",
         kZavioVideoProfile, &ZavioSections, 0, &SeedZavioMotion},
        {"Lilin:IPS1254", &OfClass<ChannelClass::Lilin>,
         "<wq:image bright='0~10' contrast='0~10' hue='0~10' saturation='0~10' sharpness='0~10'/>", kLilinVideoProfile,
         &LilinSections},
        {"FlexWATCH:1120-VE", &OfClass<ChannelClass::FlexWATCH>,
         "<wq:image light_frequency='50,60' color_mode='Color,Mono' hue='-100~100' brightness='-100~100'"
         " saturation='-100~100' contrast='-100~100'/>",
         kFlexVideoProfile, &FlexWatchSections},
        {"Sanyo:VCC-HD2300", &OfClass<ChannelClass::Sanyo>,
         "<wq:image day_night='AUTO,COLOR,B/W' level='HIGH,MIDDLE,LOW,ADJ' color_to_bw='1~5' bw_to_color='1~5'"
         " infrared='ON,OFF' ext_alarm='ON,OFF' gamma='0.45,1.0' mirror='ON,OFF'/>",
         kSanyoVideoProfile, &SanyoSections, 0, &SeedSanyoFirmware},
        {"iCanTek:IC-100", &OfClass<ChannelClass::iCanTek>,
         "<wq:image contrast='0~100' brightness='0~100' sharpness='0~10' whitebalance='Auto,Indoor' blc='On,Off'"
         " dss='On,Off' dc_level='0~5' rotation='0,180'/>",
         kICanTekVideoProfile, &ICanTekSections},
        {"DynaColor:DC-200", &OfClass<ChannelClass::DynaColor>,
         "<wq:image brightness='0~255' contrast='0~255' saturation='0~255' sharpness='0~15'"
         " white_balance='auto,manual' manual='1~10' rotate='0,180'/>",
         kDynaColorVideoProfile, &DynaColorSections},
        {"WQD:fake", &OfClass<ChannelClass::WqFake>, "", "", &NoSections, 0, &SeedFakeCamera, false},
        {"WQD:virtual", &OfClass<ChannelClass::WqVirtual>, "", "", &NoSections, 0, &SeedVirtualDevice, false},
        {"WQD:generic", &OfClass<ChannelClass::WqGeneric>, "", "", &NoSections, 0, &SeedGenericDevice, false},
    };
    return families;
}

// The first match wins, so a narrow row must stand before a wider one. "Hikvision:DS-2CD852F"
// satisfies both Hikvision rows and gets its sub-stream because the row for that model comes
// first. Null means that no family serves the channel.
const SimFamily* FamilyOf(const CEleChannel& channel, const std::string& vmodel)
{
    for (const SimFamily& family : Families())
        if (family.serves(channel, vmodel))
            return &family;
    return nullptr;
}

/** The recorder's main stream of a channel id ("3:0"); its sub-streams end otherwise. */
bool IsMainStream(const std::string& id) { return id.size() > 2 && id.compare(id.size() - 2, 2, ":0") == 0; }

} // namespace

// Matches the whole model text; a model outside the table, such as "Axis:P1344", is left as it is.
void PrepareModel(SimCameraModel& cameras, const std::string& vmodel)
{
    // The models whose control type the recorder lists beside their text (the motion models
    // list theirs themselves).
    static constexpr std::pair<const char*, const char*> kControlTypes[] = {
        {"Quiron:QK300", "Universal"}, {kSamsung2Model, "Samsung2"}, {kHaldenVideoModel, "Halden"}};
    for (const auto& [model, controlType] : kControlTypes)
        if (vmodel == model)
            cameras.SetModelControlType(vmodel, controlType);
}

// Returns false only when a sub-stream cannot be added or given its sections. What was set before
// that stays in place, and the points are then not added. A channel with nothing to receive counts
// as success.
bool GiveModelSettings(SimCameraModel& cameras, const std::string& id, const std::string& vmodel, const std::string& name)
{
    // Sub-streams get their settings while their main stream is handled, so "3:1" ends here and
    // "3:0" goes on. It also guarantees that the id has a number in front of ":0", which is cut
    // off below.
    if (!IsMainStream(id))
        return true;
    // Set from inside the edit, where the channel can be inspected. It points into the constant
    // table and not into the channel, so it may be used after the edit has ended.
    const SimFamily* family = nullptr;
    cameras.Edit(id, [&](CEleChannel& channel) { family = FamilyOf(channel, vmodel); });
    if (family == nullptr)
        return true;
    const std::string own = family->sections(0);
    if (!own.empty())
        cameras.SetSections(id, own);
    if (family->seed != nullptr)
        cameras.Edit(id, family->seed);
    // Rows with two empty texts, such as the one of "Bosch:NBC-255", set no profile at all.
    // Otherwise the profile is stored under the camera's own model, not the family's, so each
    // model of a family gets it under its own text.
    const std::string profile = std::string(family->picture) + family->video;
    if (!profile.empty()) {
        // A motion model brings a profile part of its own, which is put in front because the call
        // takes one text for the model; passing the family's part alone would leave those choices
        // out.
        const SimMotionModel* motion = SimMotionModelOf(vmodel);
        cameras.SetModelProfile(vmodel, (motion != nullptr ? std::string(motion->profile) : std::string()) + profile);
    }
    // From "3:0" this keeps "3", so the sub-streams become "3:1" and "3:2"; a camera named Dock
    // gets "Dock - Sub1" and "Dock - Sub2".
    const std::string number = id.substr(0, id.size() - 2);
    for (int sub = 1; sub <= family->subStreams; ++sub) {
        const std::string subId = number + ":" + std::to_string(sub);
        // The channel is added before its sections are set, and the || skips the second call when
        // the first fails.
        if (!cameras.AddChannel(subId, vmodel, name + " - Sub" + std::to_string(sub)) ||
            !cameras.SetSections(subId, family->sections(sub)))
            return false;
    }
    if (family->points) {
        cameras.AddPoint(id, false, "1", {{"name", "Door"}, {"enabled", "Y"}, {"mode", "NO"}});
        // Both points are numbered "1" and are told apart by the flag. Only this one has an
        // initial state, a pulse and a current state.
        cameras.AddPoint(id, true, "1",
                         {{"name", "Siren"}, {"enabled", "Y"}, {"mode", "NO"}, {"initial", "I"}, {"pulse", ""},
                          {"state", "I"}});
    }
    return true;
}

// One model for each row, in table order, so a family added to the table appears here without
// further change.
std::vector<std::string> SimFamilyModels()
{
    std::vector<std::string> models;
    for (const SimFamily& family : Families())
        models.push_back(family.model);
    return models;
}

} // namespace wq::sim
