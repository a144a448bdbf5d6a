/*
 * Shows the stream settings of one Zavio channel in a dialog and writes the shown values back.
 * Three Stream records hold the control ids and mode names of the codec families, so the same
 * loops and lambdas serve them all. LoadProfile has to run before LoadStreams, because it fills
 * the mode names and the H.264 flag that LoadStreams needs to pick a radio button and to show or
 * hide a group. From then on the checked radio decides which value list of a family can be edited,
 * and SaveStreams reads everything back from the controls.
 */
#include "Pelion/settings/camera/video/CPageZavioVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceA.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelZavio.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kZavioSelChange = 1; // CBN_SELCHANGE
constexpr WORD kZavioClicked = 0;   // BN_CLICKED

// Joins a stored size to the text used in the resolution lists: "640" and "480" give "640x480".
// With both parts empty the result is empty too, so that a camera without a stored size does not
// show a bare "x".
CString ZavioSize(const CString& width, const CString& height)
{
    return width.IsEmpty() && height.IsEmpty() ? CString() : width + u"x" + height;
}

} // namespace

// The map has no entries: list changes and radio clicks are handled in OnStreamCommand.
BEGIN_MESSAGE_MAP(CPageZavioVideo, CCameraVideoPage)
END_MESSAGE_MAP()

CPageZavioVideo::CPageZavioVideo(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_ZAVIO_VIDEO, controller, u"@#%s secs@@1-65-090219",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219"),
      m_jpeg{IDC_ZAVIO_JPEG_GROUP, IDC_ZAVIO_JPEG_RESOLUTION, IDC_ZAVIO_JPEG_FPS, IDC_ZAVIO_JPEG_QUALITY, 0,
             {IDC_ZAVIO_JPEG_AUTO, IDC_ZAVIO_JPEG_FIXED_QUALITY}, {}},
      m_mpeg4{IDC_ZAVIO_MPEG4_GROUP, IDC_ZAVIO_MPEG4_RESOLUTION, IDC_ZAVIO_MPEG4_FPS, IDC_ZAVIO_MPEG4_QUALITY,
              IDC_ZAVIO_MPEG4_BITRATE, {IDC_ZAVIO_MPEG4_AUTO, IDC_ZAVIO_MPEG4_FIXED_QUALITY, IDC_ZAVIO_MPEG4_FIXED_BITRATE},
              {}},
      m_h264{IDC_ZAVIO_H264_GROUP, IDC_ZAVIO_H264_RESOLUTION, IDC_ZAVIO_H264_FPS, IDC_ZAVIO_H264_QUALITY,
             IDC_ZAVIO_H264_BITRATE, {IDC_ZAVIO_H264_AUTO, IDC_ZAVIO_H264_FIXED_QUALITY, IDC_ZAVIO_H264_FIXED_BITRATE},
             {}}
{
}

CPageZavioVideo::~CPageZavioVideo() = default;

HINSTANCE CPageZavioVideo::TemplateModule() const { return VideoPagesModuleA(); }

void CPageZavioVideo::LoadProfile()
{
    // Lists and mode names are emptied before the early return below, so a channel of another
    // class, or one without a video profile, does not keep the choices of the model shown before
    // it.
    Fill(kVideoFormatList, {});
    for (Stream* stream : {&m_jpeg, &m_mpeg4, &m_h264}) {
        for (const int list : {stream->resolution, stream->fps, stream->quality, stream->bitrate})
            if (list != 0)
                Fill(list, {});
        stream->modes.clear();
    }
    const auto* zavio = dynamic_cast<const wq::CEleChannelZavio*>(Channel());
    // Whether there is an H.264 stream comes from the channel's own settings, not from the
    // profile, so a profile that lists H.264 values does not make the group appear.
    m_hasH264 = zavio != nullptr && zavio->videoSetting.has_h264;
    if (zavio == nullptr || ProfileTag(*zavio, u"wq:video") == nullptr)
        return;
    Fill(kVideoFormatList, SplitList(TagText(ProfileTag(*zavio, u"wq:video"), u"video_codecs")));
    const auto fill = [&](Stream& stream, const WCHAR* tagName) {
        const auto tag = ProfileTag(*zavio, u"wq:video", tagName);
        Fill(stream.resolution, SplitList(TagText(tag, u"resolution")));
        Fill(stream.fps, SplitList(TagText(tag, u"fps")));
        Fill(stream.quality, SplitList(TagText(tag, u"fixed_quality")));
        if (stream.bitrate != 0)
            Fill(stream.bitrate, SplitList(TagText(tag, u"fixed_bitrate")));
        // The order of these names matters: LoadStreams compares the index found from them with
        // the positions of the radio buttons, which are automatic, fixed quality and fixed bit
        // rate.
        stream.modes = SplitList(TagText(tag, u"quality_mode"));
    };
    fill(m_jpeg, u"wq:mjpeg_setting");
    fill(m_mpeg4, u"wq:mpeg4_setting");
    if (m_hasH264)
        fill(m_h264, u"wq:h264_setting");
}

// Gives the position of the checked radio. With two modes, two radios and none checked the result
// is 4, which lies past both lists, and ApplyQualityMode then leaves the value lists as they are.
int CPageZavioVideo::ModeIndex(const Stream& stream) const
{
    for (size_t i = 0; i < stream.radios.size(); ++i)
        if (Checked(stream.radios[i]))
            return static_cast<int>(i);
    // No radio chosen: no mode value, so the stored mode stays.
    return static_cast<int>(stream.modes.size() + stream.radios.size());
}

// Enables the one value list that belongs to the chosen mode: none for 0, quality for 1, bit rate
// for 2. On a page that is not editable the chosen list is disabled as well. The bit rate is
// skipped where its id is 0, as in the JPEG stream.
void CPageZavioVideo::ApplyQualityMode(const Stream& stream)
{
    const bool editable = IsEditable() != FALSE;
    switch (ModeIndex(stream)) {
    case 0:
        EnableControl(stream.quality, false);
        if (stream.bitrate != 0)
            EnableControl(stream.bitrate, false);
        break;
    case 1:
        EnableControl(stream.quality, editable);
        if (stream.bitrate != 0)
            EnableControl(stream.bitrate, false);
        break;
    case 2:
        EnableControl(stream.quality, false);
        if (stream.bitrate != 0)
            EnableControl(stream.bitrate, editable);
        break;
    default:
        break;
    }
}

// Visibility is set control by control, so the labels have to be named here too; a control left
// out would stay on the page of a camera without H.264.
void CPageZavioVideo::ShowH264(bool show)
{
    for (const int id : {IDC_ZAVIO_H264_GROUP, IDC_ZAVIO_H264_RESOLUTION_LABEL, IDC_ZAVIO_H264_FPS_LABEL,
                         IDC_ZAVIO_H264_QUALITY_LABEL, IDC_ZAVIO_H264_RESOLUTION, IDC_ZAVIO_H264_FPS,
                         IDC_ZAVIO_H264_QUALITY, IDC_ZAVIO_H264_BITRATE, IDC_ZAVIO_H264_AUTO,
                         IDC_ZAVIO_H264_FIXED_QUALITY, IDC_ZAVIO_H264_FIXED_BITRATE})
        ShowControl(id, show);
}

void CPageZavioVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* zavio = dynamic_cast<wq::CEleChannelZavio*>(&channel);
    if (zavio == nullptr)
        return;
    const wq::CEleChannelZavio_video_setting& video = zavio->videoSetting;
    // The stored codec pair is kept because ApplyCodecControls fills its lists from these two
    // members, not from the channel. They must be set before that call at the end.
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    const auto show = [&](Stream& stream, const auto& values, const CString& bitrate) {
        SelectOrAdd(stream.resolution, ZavioSize(values.width, values.height));
        SelectOrAdd(stream.fps, values.fps);
        SelectOrAdd(stream.quality, values.fixed_quality);
        if (stream.bitrate != 0)
            SelectOrAdd(stream.bitrate, bitrate);
        // Each radio is set, not just the matching one, so a mode checked for an earlier channel
        // is cleared. An index that fits no radio leaves them all unchecked.
        const int index = ZavioModeIndex(stream.modes, values.fixed_mode);
        for (size_t i = 0; i < stream.radios.size(); ++i)
            Check(stream.radios[i], static_cast<int>(i) == index);
    };
    show(m_jpeg, video.mjpeg_setting, CString());
    show(m_mpeg4, video.mpeg4_setting, video.mpeg4_setting.fixed_bitrate);
    ShowH264(m_hasH264);
    if (m_hasH264)
        show(m_h264, video.h264_setting, video.h264_setting.fixed_bitrate);
    for (const Stream* stream : {&m_jpeg, &m_mpeg4, &m_h264})
        ApplyQualityMode(*stream);
    ApplyCodecControls();
}

// Derives the recording choices and the enabled groups from the loaded codec pair. A loaded value
// of "jpeg-mpeg4", for example, turns on the JPEG and MPEG-4 groups, turns off H.264 and, because
// of the hyphen, opens the recording list. A single codec has no hyphen, so there is nothing to
// choose for recording.
void CPageZavioVideo::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    Fill(kRecordingFormatList, ZavioRecordingChoices(m_loadedVideo));
    const bool editable = IsEditable() != FALSE;
    const std::pair<const WCHAR*, const Stream*> families[] = {{u"jpeg", &m_jpeg}, {u"mpeg4", &m_mpeg4}, {u"h264", &m_h264}};
    for (const auto& [codec, stream] : families) {
        const bool on = m_loadedVideo.Find(codec) >= 0;
        // The group is switched first and the mode applied after it, so that the mode has the last
        // word on the quality and bit rate lists.
        EnableGroup(stream->group, on && editable);
        if (on)
            ApplyQualityMode(*stream);
    }
    EnableControl(kRecordingFormatList, m_loadedVideo.Find(u'-') >= 0 && editable);
    // Selected last, since the recording list was refilled above and would lose an earlier
    // selection.
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
}

// Works from what the lists show now, not from the loaded pair. The recording list is not refilled
// here, so a proposed codec it lacks is added to it.
void CPageZavioVideo::ProposeRecordingCodec()
{
    const CString proposed = ZavioProposedRecording(Shown(kVideoFormatList), Shown(kRecordingFormatList));
    SelectOrAdd(kRecordingFormatList, proposed);
}

void CPageZavioVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_ZAVIO_FORMAT_GROUP, IDC_ZAVIO_JPEG_GROUP, IDC_ZAVIO_MPEG4_GROUP, IDC_ZAVIO_H264_GROUP})
        EnableGroup(group, editable);
}

// Returns true when the command belonged to one of the streams. A radio click also changes which
// value list is enabled; a list change just marks the page as modified.
bool CPageZavioVideo::OnStreamCommand(int id, WORD code)
{
    for (Stream* stream : {&m_jpeg, &m_mpeg4, &m_h264}) {
        if (code == kZavioClicked)
            for (const int radio : stream->radios)
                if (radio == id) {
                    ApplyQualityMode(*stream);
                    MarkModified();
                    return true;
                }
        // The JPEG stream's bit rate id is 0, so zero ids are passed over and a command with id 0
        // is not taken for an edit.
        if (code == kZavioSelChange)
            for (const int list : {stream->resolution, stream->fps, stream->quality, stream->bitrate})
                if (list != 0 && list == id) {
                    MarkModified();
                    return true;
                }
    }
    return false;
}

uint32_t CPageZavioVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* zavio = dynamic_cast<wq::CEleChannelZavio*>(&channel);
    if (zavio == nullptr)
        return 0;
    const auto stream = [&](const Stream& controls) {
        ZavioStreamShown shown;
        shown.resolution = Shown(controls.resolution);
        shown.fps = Shown(controls.fps);
        shown.quality = Shown(controls.quality);
        if (controls.bitrate != 0)
            shown.bitrate = Shown(controls.bitrate);
        // With no radio checked this index lies outside the radios' range, which is how the stored
        // mode survives a save.
        shown.modeIndex = ModeIndex(controls);
        return shown;
    };
    ZavioVideoShown shown;
    shown.videoCodecs = Shown(kVideoFormatList);
    shown.recordCodec = Shown(kRecordingFormatList);
    shown.jpeg = stream(m_jpeg);
    shown.mpeg4 = stream(m_mpeg4);
    // Read whether or not the group is shown; without H.264 its lists are still as empty as
    // LoadProfile left them.
    shown.h264 = stream(m_h264);
    WriteZavioVideo(shown, ZavioModes{m_jpeg.modes, m_mpeg4.modes, m_h264.modes}, zavio->videoSetting);
    // Written whole on every save, as the camera takes its streams.
    return kVideoSection;
}

CCameraVideoPage::VideoSectionAccess CPageZavioVideo::VideoSection() const
{
    return VideoSectionOf(&wq::CEleChannelZavio::videoSetting);
}
