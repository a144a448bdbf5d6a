#include "Pelion/settings/camera/video/CPageQuiron2Video.h"

#include "Pelion/settings/camera/video/VideoPageResourceB.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelQuiron2.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls.h"

#include <algorithm>
#include <cstdio>

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kQuiron2SelChange = 1;       // CBN_SELCHANGE
constexpr WORD kQuiron2Clicked = 0;         // BN_CLICKED
constexpr WORD kQuiron2EditChange = 0x0300; // EN_CHANGE

struct Quiron2StreamIds {
    int resolution, rates;
};
constexpr Quiron2StreamIds kQuiron2Streams[] = {{IDC_QUIRON2_JPEG_RESOLUTION, IDC_QUIRON2_JPEG_FPS},
                                                {IDC_QUIRON2_MPEG4_RESOLUTION, IDC_QUIRON2_MPEG4_FPS},
                                                {IDC_QUIRON2_H264_RESOLUTION, IDC_QUIRON2_H264_FPS}};

CString Quiron2Size(const CString& width, const CString& height)
{
    return width.IsEmpty() && height.IsEmpty() ? CString() : width + u"x" + height;
}

/** The first "/"-list of a profile's frame-rate entries. */
std::vector<CString> Quiron2FirstRates(const CString& text)
{
    const std::vector<CString> entries = SplitList(text);
    return entries.empty() ? std::vector<CString>{} : wq::TarselUtility::GetProfileCombination(entries.front(), u"/");
}

CString Quiron2Text(const CWnd& page, int id)
{
    CString text;
    page.GetDlgItemText(id, text);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageQuiron2Video, CCameraVideoPage)
END_MESSAGE_MAP()

CPageQuiron2Video::CPageQuiron2Video(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_QUIRON2_VIDEO, controller, u"@#%s secs@@2-71-090323",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-71-090323")
{
}

CPageQuiron2Video::~CPageQuiron2Video() = default;

HINSTANCE CPageQuiron2Video::TemplateModule() const { return VideoPagesModuleB(); }

BOOL CPageQuiron2Video::OnInitDialog()
{
    CCameraVideoPage::OnInitDialog();
    if (CWnd* edit = GetDlgItem(IDC_QUIRON2_MPEG4_BITRATE))
        edit->SendMessage(EM_LIMITTEXT, 5);
    return TRUE;
}

void CPageQuiron2Video::ShowRange(int hint, const Quiron2Range& range)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%lld ~ %lld)", range.low, range.high);
    SetDlgItemText(hint, CString(text));
}

void CPageQuiron2Video::LoadProfile()
{
    // Nothing of the camera shown before: no choices, the dialog's ranges.
    for (const int list : {kVideoFormatList, kRecordingFormatList, IDC_QUIRON2_JPEG_RESOLUTION, IDC_QUIRON2_JPEG_FPS,
                           IDC_QUIRON2_JPEG_QUALITY, IDC_QUIRON2_MPEG4_RESOLUTION, IDC_QUIRON2_MPEG4_FPS,
                           IDC_QUIRON2_H264_RESOLUTION, IDC_QUIRON2_H264_FPS, IDC_QUIRON2_RATE_CONTROL})
        Fill(list, {});
    m_mpeg4Range = {};
    m_h264Range = {};
    m_jpegRates = false;
    const wq::CEleChannel* channel = Channel();
    const auto video = channel != nullptr ? ProfileTag(*channel, u"wq:video") : nullptr;
    if (video != nullptr) {
        Fill(kVideoFormatList, SplitList(TagText(video, u"video_codecs")));
        Fill(kRecordingFormatList, {u"jpeg"});
        Fill(IDC_QUIRON2_RATE_CONTROL, SplitList(TagText(video, u"rate_control")));
        const auto jpeg = ProfileTag(*channel, u"wq:video", u"wq:mjpeg_setting");
        Fill(IDC_QUIRON2_JPEG_RESOLUTION, SplitList(TagText(jpeg, u"resolution")));
        Fill(IDC_QUIRON2_JPEG_QUALITY, SplitList(TagText(jpeg, u"quality")));
        Fill(IDC_QUIRON2_JPEG_FPS, Quiron2FirstRates(TagText(jpeg, u"fps")));
        m_jpegRates = !SplitList(TagText(jpeg, u"fps")).empty();
        const auto mpeg4 = ProfileTag(*channel, u"wq:video", u"wq:mpeg4_setting");
        Fill(IDC_QUIRON2_MPEG4_RESOLUTION, SplitList(TagText(mpeg4, u"resolution")));
        Fill(IDC_QUIRON2_MPEG4_FPS, Quiron2FirstRates(TagText(mpeg4, u"fps")));
        m_mpeg4Range = Quiron2RangeOf(TagText(mpeg4, u"bitrate"));
        if (const auto h264 = ProfileTag(*channel, u"wq:video", u"wq:h264_setting")) {
            Fill(IDC_QUIRON2_H264_RESOLUTION, SplitList(TagText(h264, u"resolution")));
            Fill(IDC_QUIRON2_H264_FPS, Quiron2FirstRates(TagText(h264, u"fps")));
            m_h264Range = Quiron2RangeOf(TagText(h264, u"bitrate"));
        }
    }
    ShowRange(IDC_QUIRON2_MPEG4_RANGE, m_mpeg4Range);
    ShowRange(IDC_QUIRON2_H264_RANGE, m_h264Range);
    const bool qk300 = channel != nullptr && channel->vmodel.Find(u"QK300") >= 0;
    EnableControl(IDC_QUIRON2_RATE_CONTROL, qk300 && IsEditable() != FALSE);
    EnableControl(IDC_QUIRON2_JPEG_FPS, m_jpegRates && IsEditable() != FALSE);
}

void CPageQuiron2Video::LoadStreams(wq::CEleChannel& channel)
{
    auto* quiron = dynamic_cast<wq::CEleChannelQuiron2*>(&channel);
    if (quiron == nullptr)
        return;
    const wq::CEleChannelQuiron2_video_setting& video = quiron->video;
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    ApplyCodecControls();
    SelectOrAdd(IDC_QUIRON2_RATE_CONTROL, video.rate_control);
    SelectOrAdd(IDC_QUIRON2_JPEG_RESOLUTION, Quiron2Size(video.mjpeg_setting.width, video.mjpeg_setting.height));
    SelectOrAdd(IDC_QUIRON2_JPEG_QUALITY, video.mjpeg_setting.quality);
    SelectOrAdd(IDC_QUIRON2_JPEG_FPS, video.mjpeg_setting.fps);
    SelectOrAdd(IDC_QUIRON2_MPEG4_RESOLUTION, Quiron2Size(video.mpeg4_setting.width, video.mpeg4_setting.height));
    SetDlgItemText(IDC_QUIRON2_MPEG4_BITRATE, video.mpeg4_setting.bitrate);
    SelectOrAdd(IDC_QUIRON2_MPEG4_FPS, video.mpeg4_setting.fps);
    SelectOrAdd(IDC_QUIRON2_H264_RESOLUTION, Quiron2Size(video.h264_setting.width, video.h264_setting.height));
    SetDlgItemText(IDC_QUIRON2_H264_BITRATE, video.h264_setting.bitrate);
    SelectOrAdd(IDC_QUIRON2_H264_FPS, video.h264_setting.fps);
    const auto [mirror, flip] = Quiron2MirrorShown(video.mirror, video.flip);
    Check(IDC_QUIRON2_MIRROR, mirror);
    Check(IDC_QUIRON2_FLIP, flip);
    FillStreamChoices(channel);
}

void CPageQuiron2Video::FillStreamChoices(const wq::CEleChannel& channel)
{
    const auto* quiron = dynamic_cast<const wq::CEleChannelQuiron2*>(&channel);
    const Quiron2Combination combination = Quiron2CombinationOf(Shown(kVideoFormatList));
    if (quiron == nullptr || combination.tag == nullptr || ProfileTag(channel, u"wq:video") == nullptr)
        return;
    const auto tag = ProfileTag(channel, u"wq:video", combination.tag);
    const wq::CEleChannelQuiron2_video_setting& video = quiron->video;
    const std::pair<CString, CString> stored[] = {
        {Quiron2Size(video.mjpeg_setting.width, video.mjpeg_setting.height), video.mjpeg_setting.fps},
        {Quiron2Size(video.mpeg4_setting.width, video.mpeg4_setting.height), video.mpeg4_setting.fps},
        {Quiron2Size(video.h264_setting.width, video.h264_setting.height), video.h264_setting.fps}};
    for (const Quiron2StreamTag& stream : combination.streams) {
        const Quiron2StreamChoices choices = Quiron2Choices(TagText(tag, stream.resolutions), TagText(tag, stream.rates),
                                                            stored[stream.stream].first, stored[stream.stream].second);
        const Quiron2StreamIds& ids = kQuiron2Streams[stream.stream];
        Fill(ids.resolution, choices.resolutions);
        Select(ids.resolution, choices.resolution);
        Fill(ids.rates, choices.rates);
        Select(ids.rates, choices.rate);
    }
}

void CPageQuiron2Video::ApplyCodecControls()
{
    const std::vector<CString> recording = Quiron2RecordingChoices(m_loadedVideo);
    if (!recording.empty())
        Fill(kRecordingFormatList, recording);
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
    ApplyCodecGroups(IDC_QUIRON2_JPEG_GROUP, IDC_QUIRON2_MPEG4_GROUP, IDC_QUIRON2_H264_GROUP);
    if (IsEditable() != FALSE && GroupsOfFormat(Shown(kVideoFormatList)).jpeg && !m_jpegRates)
        EnableControl(IDC_QUIRON2_JPEG_FPS, false);
}

void CPageQuiron2Video::ProposeRecordingCodec()
{
    // The recording list follows the new format: a single codec is recorded as streamed, a pair
    // keeps the loaded recording codec when it is one of the two.
    const std::vector<CString> recording = Quiron2RecordingChoices(Shown(kVideoFormatList));
    if (recording.empty())
        return;
    Fill(kRecordingFormatList, recording);
    SelectOrFirst(kRecordingFormatList, m_loadedRecording);
    EnableControl(kRecordingFormatList, recording.size() > 1 && IsEditable() != FALSE);
}

void CPageQuiron2Video::EnableStreams(bool editable)
{
    for (const int group : {IDC_QUIRON2_FORMAT_GROUP, IDC_QUIRON2_JPEG_GROUP, IDC_QUIRON2_MPEG4_GROUP,
                            IDC_QUIRON2_H264_GROUP})
        EnableGroup(group, editable);
    for (const int control : {IDC_QUIRON2_MIRROR, IDC_QUIRON2_FLIP})
        EnableControl(control, editable);
    const wq::CEleChannel* channel = Channel();
    EnableControl(IDC_QUIRON2_RATE_CONTROL, editable && channel != nullptr && channel->vmodel.Find(u"QK300") >= 0);
    if (editable)
        ApplyCodecControls();
}

bool CPageQuiron2Video::OnStreamCommand(int id, WORD code)
{
    static constexpr int lists[] = {IDC_QUIRON2_JPEG_RESOLUTION, IDC_QUIRON2_JPEG_QUALITY, IDC_QUIRON2_JPEG_FPS,
                                    IDC_QUIRON2_MPEG4_RESOLUTION, IDC_QUIRON2_MPEG4_FPS, IDC_QUIRON2_H264_RESOLUTION,
                                    IDC_QUIRON2_H264_FPS, IDC_QUIRON2_RATE_CONTROL};
    const auto among = [&](std::initializer_list<int> ids) {
        for (const int one : ids)
            if (one == id)
                return true;
        return false;
    };
    const bool listChanged = code == kQuiron2SelChange && std::find(std::begin(lists), std::end(lists), id) != std::end(lists);
    const bool edited = code == kQuiron2EditChange && among({IDC_QUIRON2_MPEG4_BITRATE, IDC_QUIRON2_H264_BITRATE});
    const bool clicked = code == kQuiron2Clicked && among({IDC_QUIRON2_MIRROR, IDC_QUIRON2_FLIP});
    if (!listChanged && !edited && !clicked)
        return false;
    MarkModified();
    return true;
}

bool CPageQuiron2Video::BitRateRefused(int edit, const Quiron2Range& range)
{
    const CWnd* control = GetDlgItem(edit);
    if (control == nullptr || control->IsWindowEnabled() == FALSE)
        return false;
    return !DigitsInRange(Quiron2Text(*this, edit), range.low, range.high);
}

bool CPageQuiron2Video::ValidateStreams()
{
    // Digits first, then the range ("600kbps" is refused, not read as 600).
    if (BitRateRefused(IDC_QUIRON2_MPEG4_BITRATE, m_mpeg4Range) || BitRateRefused(IDC_QUIRON2_H264_BITRATE, m_h264Range))
        return Refuse(IDC_QUIRON2_BITRATE_LABEL);
    return true;
}

uint32_t CPageQuiron2Video::SaveStreams(wq::CEleChannel& channel)
{
    auto* quiron = dynamic_cast<wq::CEleChannelQuiron2*>(&channel);
    if (quiron == nullptr)
        return 0;
    Quiron2VideoShown shown;
    shown.jpegResolution = Shown(IDC_QUIRON2_JPEG_RESOLUTION);
    shown.jpegQuality = Shown(IDC_QUIRON2_JPEG_QUALITY);
    shown.jpegFps = Shown(IDC_QUIRON2_JPEG_FPS);
    shown.mpeg4Resolution = Shown(IDC_QUIRON2_MPEG4_RESOLUTION);
    shown.mpeg4Bitrate = Quiron2Text(*this, IDC_QUIRON2_MPEG4_BITRATE);
    shown.mpeg4Fps = Shown(IDC_QUIRON2_MPEG4_FPS);
    shown.h264Resolution = Shown(IDC_QUIRON2_H264_RESOLUTION);
    shown.h264Bitrate = Quiron2Text(*this, IDC_QUIRON2_H264_BITRATE);
    shown.h264Fps = Shown(IDC_QUIRON2_H264_FPS);
    shown.rateControl = Shown(IDC_QUIRON2_RATE_CONTROL);
    shown.mirror = Checked(IDC_QUIRON2_MIRROR);
    shown.flip = Checked(IDC_QUIRON2_FLIP);
    return WriteQuiron2Video(shown, quiron->video) ? kVideoSection : 0;
}

void CPageQuiron2Video::SendCodecChange(wq::CEleChannel& channel)
{
    auto* quiron = dynamic_cast<wq::CEleChannelQuiron2*>(&channel);
    if (quiron == nullptr)
        return;
    const CString video = Shown(kVideoFormatList);
    const CString recording = Shown(kRecordingFormatList);
    // The page's other values first, then the codecs with the camera's own request.
    SaveToChannel(&channel);
    if (channel.modified_sections != 0)
        SendNow(channel);
    quiron->video.video_codecs = video;
    quiron->video.record_codec = recording;
    AwaitCodecAnswer(channel, Controller()->UpdateVantorQuiron2CameraChangeCodec(channel),
                     CodecWriterOf(&wq::CEleChannelQuiron2::video));
    m_loadedVideo = video;
    m_loadedRecording = recording;
    LoadFromChannel(&channel);
    ClearModified();
}
