#include "Pelion/settings/camera/video/CPagePelco2Video.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelPelco.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kPelco2SelChange = 1; // CBN_SELCHANGE

CString Pelco2Size(const CString& width, const CString& height)
{
    return width.IsEmpty() && height.IsEmpty() ? CString() : width + u"x" + height;
}

} // namespace

BEGIN_MESSAGE_MAP(CPagePelco2Video, CCameraVideoPage)
END_MESSAGE_MAP()

CPagePelco2Video::CPagePelco2Video(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_PELCO2_VIDEO, controller, u"@#%s secs@@1-67-090317",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219")
{
}

CPagePelco2Video::~CPagePelco2Video() = default;

HINSTANCE CPagePelco2Video::TemplateModule() const { return VideoPagesModuleC(); }

void CPagePelco2Video::LoadProfile()
{
    for (const int list : {kVideoFormatList, kRecordingFormatList, IDC_PELCO2_IMAGE_SIZE, IDC_PELCO2_FPS,
                           IDC_PELCO2_PROFILE, IDC_PELCO2_STREAM})
        Fill(list, {});
    m_profiles = {};
    const auto* pelco = dynamic_cast<const wq::CEleChannelPelco*>(Channel());
    if (pelco == nullptr || pelco->profile == nullptr || !pelco->profile->IsReady())
        return;
    CString model;
    pelco->profile->attributes.Lookup(u"vmodel", model);
    const auto video = ProfileTag(*pelco, u"wq:video");
    const auto jpeg = ProfileTag(*pelco, u"wq:video", u"wq:mjpeg_setting");
    const auto mpeg4 = ProfileTag(*pelco, u"wq:video", u"wq:mpeg4_setting");
    Fill(kVideoFormatList, SplitList(TagText(video, u"video_codecs")));
    Fill(kRecordingFormatList, {u"jpeg", u"mpeg4"});
    Fill(IDC_PELCO2_IMAGE_SIZE, SplitList(TagText(jpeg, u"resolution")));
    Fill(IDC_PELCO2_FPS, Pelco2FrameRates(model, TagText(jpeg, u"fps")));
    m_profiles = Pelco2ProfileTable(model, TagText(mpeg4, u"profilename"), TagText(mpeg4, u"streamid"),
                                    TagText(mpeg4, u"value_range"));
    Fill(IDC_PELCO2_PROFILE, m_profiles.names);
    Fill(IDC_PELCO2_STREAM, m_profiles.streams);
}

void CPagePelco2Video::LoadStreams(wq::CEleChannel& channel)
{
    auto* pelco = dynamic_cast<wq::CEleChannelPelco*>(&channel);
    if (pelco == nullptr)
        return;
    const wq::CEleChannelPelco_video_setting& video = pelco->video;
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    ApplyCodecControls();
    // A stored value the lists lack is shown as stored.
    SelectOrAdd(IDC_PELCO2_IMAGE_SIZE, Pelco2Size(video.mjpeg_setting.width, video.mjpeg_setting.height));
    SelectOrAdd(IDC_PELCO2_FPS, video.mjpeg_setting.fps);
    SelectOrAdd(IDC_PELCO2_PROFILE, video.mpeg4_setting.profile);
    SelectOrAdd(IDC_PELCO2_STREAM, video.mpeg4_setting.streamid);
    ShowProfileValues();
}

void CPagePelco2Video::ShowProfileValues()
{
    const auto* profile = static_cast<const CComboBox*>(GetDlgItem(IDC_PELCO2_PROFILE));
    const auto* stream = static_cast<const CComboBox*>(GetDlgItem(IDC_PELCO2_STREAM));
    if (profile == nullptr || stream == nullptr || profile->GetCurSel() < 0 || stream->GetCurSel() < 0)
        return;
    // A place the table does not hold shows nothing rather than another row's values.
    const Pelco2ProfileRow row = Pelco2Row(m_profiles, profile->GetCurSel(), stream->GetCurSel()).value_or(Pelco2ProfileRow{});
    SetDlgItemText(IDC_PELCO2_VIDEO_SIZE, row.size);
    SetDlgItemText(IDC_PELCO2_FRAME_RATE, row.rate);
    SetDlgItemText(IDC_PELCO2_BITRATE, row.bitrate);
    SetDlgItemText(IDC_PELCO2_GOP, row.gop);
}

void CPagePelco2Video::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
    if (IsEditable() == FALSE)
        return;
    const CString format = Shown(kVideoFormatList);
    struct Row {
        const WCHAR* format;
        bool recording, jpeg, mpeg4;
    };
    constexpr Row rows[] = {{u"jpeg", false, true, false}, {u"mpeg4", false, false, true}, {u"jpeg-mpeg4", true, true, true}};
    for (const Row& row : rows)
        if (format.CompareNoCase(row.format) == 0) {
            EnableControl(kVideoFormatList, true);
            EnableControl(kRecordingFormatList, row.recording);
            EnableGroup(IDC_PELCO2_JPEG_GROUP, row.jpeg);
            EnableGroup(IDC_PELCO2_MPEG4_GROUP, row.mpeg4);
        }
}

void CPagePelco2Video::ProposeRecordingCodec()
{
    const CString format = Shown(kVideoFormatList);
    if (format.CompareNoCase(u"jpeg") == 0 || format.CompareNoCase(u"mpeg4") == 0)
        Select(kRecordingFormatList, format);
}

void CPagePelco2Video::SendCodecChange(wq::CEleChannel& channel)
{
    auto* pelco = dynamic_cast<wq::CEleChannelPelco*>(&channel);
    if (pelco == nullptr)
        return;
    const CString video = Shown(kVideoFormatList);
    const CString recording = Shown(kRecordingFormatList);
    // The page's values first, then the codecs with the camera's own request.
    SaveToChannel(&channel);
    if (channel.modified_sections != 0)
        SendNow(channel);
    pelco->video.video_codecs = video;
    pelco->video.record_codec = recording;
    AwaitCodecAnswer(channel, Controller()->UpdateVantorPelcoCameraChangeCodec(channel),
                     CodecWriterOf(&wq::CEleChannelPelco::video));
    LoadFromChannel(&channel);
    ClearModified();
}

uint32_t CPagePelco2Video::SaveStreams(wq::CEleChannel& channel)
{
    auto* pelco = dynamic_cast<wq::CEleChannelPelco*>(&channel);
    if (pelco == nullptr)
        return 0;
    Pelco2VideoShown shown;
    shown.size = Shown(IDC_PELCO2_IMAGE_SIZE);
    shown.fps = Shown(IDC_PELCO2_FPS);
    shown.profile = Shown(IDC_PELCO2_PROFILE);
    shown.stream = Shown(IDC_PELCO2_STREAM);
    return WritePelco2Video(shown, pelco->video) ? kVideoSection : 0;
}

void CPagePelco2Video::EnableStreams(bool editable)
{
    for (const int group : {IDC_PELCO2_FORMAT_GROUP, IDC_PELCO2_JPEG_GROUP, IDC_PELCO2_MPEG4_GROUP})
        EnableGroup(group, editable);
    // The profile's fixed properties are shown only.
    for (const int id : {IDC_PELCO2_VIDEO_SIZE, IDC_PELCO2_FRAME_RATE, IDC_PELCO2_BITRATE, IDC_PELCO2_GOP})
        EnableControl(id, editable);
    if (editable)
        ApplyCodecControls();
}

bool CPagePelco2Video::OnStreamCommand(int id, WORD code)
{
    if (code != kPelco2SelChange)
        return false;
    if (id == IDC_PELCO2_PROFILE || id == IDC_PELCO2_STREAM) {
        ShowProfileValues();
        MarkModified();
        return true;
    }
    if (id == IDC_PELCO2_IMAGE_SIZE || id == IDC_PELCO2_FPS) {
        MarkModified();
        return true;
    }
    return false;
}
