#include "Pelion/settings/camera/video/CPageIQEyeVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceD.h"
#include "Pelion/settings/camera/video/VideoPageRulesD.h"
#include "Pelion/settings/camera/video/VideoPageRulesQ.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kIQEyeSelChange = 1; // CBN_SELCHANGE

/** The sliders and their value boxes. */
constexpr std::pair<int, int> kIQEyeSliders[] = {{IDC_IQEYE_JPEG_FPS, IDC_IQEYE_JPEG_FPS_TEXT},
                                                 {IDC_IQEYE_H264_FPS, IDC_IQEYE_H264_FPS_TEXT},
                                                 {IDC_IQEYE_BITRATE, IDC_IQEYE_BITRATE_TEXT},
                                                 {IDC_IQEYE_INTERVAL, IDC_IQEYE_INTERVAL_TEXT}};
constexpr int kIQEyeJpegControls[] = {IDC_IQEYE_DOWNSAMPLING, IDC_IQEYE_JPEG_FPS, IDC_IQEYE_JPEG_FPS_TEXT,
                                      IDC_IQEYE_QUALITY};
constexpr int kIQEyeH264Controls[] = {IDC_IQEYE_RATE_CONTROL, IDC_IQEYE_PREFERENCE, IDC_IQEYE_DEBLOCKING,
                                      IDC_IQEYE_H264_FPS,     IDC_IQEYE_H264_FPS_TEXT, IDC_IQEYE_BITRATE,
                                      IDC_IQEYE_BITRATE_TEXT, IDC_IQEYE_INTERVAL,     IDC_IQEYE_INTERVAL_TEXT};

pelion::settings::RecordingControls IQEyeRecordingControls()
{
    pelion::settings::RecordingControls controls;
    controls.schedule = IDC_IQEYE_SCHEDULE;
    return controls;
}

CString IQEyeText(const CWnd& page, int id)
{
    CString text;
    page.GetDlgItemText(id, text);
    return text;
}

CString IQEyeSize(const wq::CEleChannelIQEye_video_setting& video)
{
    return video.width.IsEmpty() && video.height.IsEmpty() ? CString() : video.width + u"x" + video.height;
}

/** A profile range "low~high" as numbers (0 for a missing part). */
std::pair<int, int> IQEyeRange(const CString& text)
{
    return {LeadingNumber(wq::TarselUtility::GetProfileLValue(text, u'~')),
            LeadingNumber(wq::TarselUtility::GetProfileRValue(text, u'~'))};
}

} // namespace

BEGIN_MESSAGE_MAP(CPageIQEyeVideo, CCameraVideoPage)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CPageIQEyeVideo::CPageIQEyeVideo(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_IQEYE_VIDEO, controller, u"@#%s secs@@1-10-090219",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-64-090324",
                       IQEyeRecordingControls())
{
}

CPageIQEyeVideo::~CPageIQEyeVideo() = default;

HINSTANCE CPageIQEyeVideo::TemplateModule() const { return VideoPagesModuleD(); }

BOOL CPageIQEyeVideo::OnInitDialog()
{
    CCameraVideoPage::OnInitDialog();
    for (const auto& [slider, frequency] : {std::pair{IDC_IQEYE_JPEG_FPS, 5}, std::pair{IDC_IQEYE_H264_FPS, 5},
                                            std::pair{IDC_IQEYE_BITRATE, 500}, std::pair{IDC_IQEYE_INTERVAL, 3000}})
        if (CWnd* control = GetDlgItem(slider))
            control->SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency), 0);
    return TRUE;
}

int CPageIQEyeVideo::SliderPosition(int slider) const
{
    const CWnd* control = GetDlgItem(slider);
    return control != nullptr ? static_cast<int>(const_cast<CWnd*>(control)->SendMessage(TBM_GETPOS)) : 0;
}

void CPageIQEyeVideo::SetSlider(int slider, int low, int high, int position)
{
    if (CWnd* control = GetDlgItem(slider)) {
        control->SendMessage(TBM_SETRANGEMIN, FALSE, low);
        control->SendMessage(TBM_SETRANGEMAX, FALSE, high);
        control->SendMessage(TBM_SETPOS, TRUE, position);
    }
}

void CPageIQEyeVideo::EndDrag(int slider, int position)
{
    if (CWnd* control = GetDlgItem(slider)) {
        control->SendMessage(TBM_SETPOS, TRUE, position);
        SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    }
}

void CPageIQEyeVideo::OnHScroll(UINT code, UINT, CScrollBar* bar)
{
    if (code != SB_ENDSCROLL || bar == nullptr)
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    for (const auto& [slider, text] : kIQEyeSliders)
        if (slider == id) {
            CString value;
            value.Format(u"%d", SliderPosition(slider));
            SetDlgItemText(text, value);
            MarkModified();
        }
}

void CPageIQEyeVideo::LoadProfile()
{
    // Nothing of the camera shown before.
    for (const int list : {IDC_IQEYE_CROPPING, kRecordingFormatList, kVideoFormatList, IDC_IQEYE_QUALITY,
                           IDC_IQEYE_DOWNSAMPLING, IDC_IQEYE_JPEG_SIZE, IDC_IQEYE_H264_SIZE, IDC_IQEYE_DEBLOCKING,
                           IDC_IQEYE_PREFERENCE, IDC_IQEYE_RATE_CONTROL})
        Fill(list, {});
    m_sizes.clear();
    m_rates.clear();
    const wq::CEleChannel* channel = Channel();
    const auto video = channel != nullptr ? ProfileTag(*channel, u"wq:video") : nullptr;
    if (video == nullptr)
        return;
    m_sizes = SplitList(TagText(video, u"sensor_size"));
    m_rates = SplitList(TagText(video, u"fps"));
    Fill(IDC_IQEYE_CROPPING, m_sizes);
    Fill(IDC_IQEYE_JPEG_SIZE, m_sizes);
    const std::vector<CString> codecs = SplitList(TagText(video, u"video_codecs"));
    Fill(kVideoFormatList, codecs);
    // The recording format is one codec.
    std::vector<CString> recording;
    for (const CString& codec : codecs)
        if (codec.CompareNoCase(u"jpeg-h264") != 0)
            recording.push_back(codec);
    Fill(kRecordingFormatList, recording);
    const auto jpeg = ProfileTag(*channel, u"wq:video", u"wq:mjpeg_setting");
    Fill(IDC_IQEYE_QUALITY, SplitList(TagText(jpeg, u"quality")));
    Fill(IDC_IQEYE_DOWNSAMPLING, SplitList(TagText(jpeg, u"downsampling")));
    if (const auto h264 = ProfileTag(*channel, u"wq:video", u"wq:h264_setting")) {
        for (const auto& [list, key] : {std::pair{IDC_IQEYE_H264_SIZE, u"resolution"}, {IDC_IQEYE_DEBLOCKING, u"deblocking"},
                                        {IDC_IQEYE_PREFERENCE, u"preference"}, {IDC_IQEYE_RATE_CONTROL, u"rate_control_mode"}}) {
            Fill(list, SplitList(TagText(h264, key)));
            SelectOrFirst(list, u"");
        }
        for (const auto& [slider, key] : {std::pair{IDC_IQEYE_H264_FPS, u"fps"}, {IDC_IQEYE_BITRATE, u"bitrate"},
                                          {IDC_IQEYE_INTERVAL, u"I_interval"}}) {
            const auto [low, high] = IQEyeRange(TagText(h264, key));
            SetSlider(slider, low, high, low);
        }
    }
}

void CPageIQEyeVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* iqeye = dynamic_cast<wq::CEleChannelIQEye*>(&channel);
    if (iqeye == nullptr)
        return;
    const CString size = IQEyeSize(iqeye->video);
    Select(IDC_IQEYE_JPEG_SIZE, size);
    Select(IDC_IQEYE_CROPPING, size);
    SetSlider(IDC_IQEYE_JPEG_FPS, 1, IQEyeFrameLimit(m_sizes, m_rates, size), SliderPosition(IDC_IQEYE_JPEG_FPS));
    m_loadedVideo = iqeye->video.video_codecs;
    m_loadedRecording = iqeye->video.record_codec;
    Select(kVideoFormatList, m_loadedVideo);
    Select(kRecordingFormatList, m_loadedRecording);
    ShowVideoValues(channel);
}

void CPageIQEyeVideo::ShowVideoValues(const wq::CEleChannel& channel)
{
    const auto* iqeye = dynamic_cast<const wq::CEleChannelIQEye*>(&channel);
    if (iqeye == nullptr)
        return;
    const wq::CEleChannelIQEye_video_setting& video = iqeye->video;
    Select(IDC_IQEYE_DOWNSAMPLING, video.mjpeg_setting.downsampling);
    Select(IDC_IQEYE_QUALITY, video.mjpeg_setting.quality);
    SetSlider(IDC_IQEYE_JPEG_FPS, 1, IQEyeFrameLimit(m_sizes, m_rates, IQEyeSize(video)),
              LeadingNumber(video.mjpeg_setting.fps));
    SetDlgItemText(IDC_IQEYE_JPEG_FPS_TEXT, video.mjpeg_setting.fps);
    Select(IDC_IQEYE_JPEG_SIZE, IQEyeSize(video));
    // The H.264 lists find the first item that begins with the stored value; none found leaves
    // the selection.
    for (const auto& [list, value] : {std::pair{IDC_IQEYE_H264_SIZE, &video.h264_setting.resolution},
                                      {IDC_IQEYE_RATE_CONTROL, &video.h264_setting.rate_control_mode},
                                      {IDC_IQEYE_PREFERENCE, &video.h264_setting.preference},
                                      {IDC_IQEYE_DEBLOCKING, &video.h264_setting.deblocking}})
        if (const int item = IQEyeItemBeginningQ(Items(list), *value); item >= 0)
            if (auto* box = static_cast<CComboBox*>(GetDlgItem(list)))
                box->SetCurSel(item);
    const std::pair<int, const CString*> values[] = {{IDC_IQEYE_H264_FPS, &video.h264_setting.fps},
                                                     {IDC_IQEYE_BITRATE, &video.h264_setting.bitrate},
                                                     {IDC_IQEYE_INTERVAL, &video.h264_setting.I_interval}};
    for (const auto& [slider, value] : values) {
        if (CWnd* control = GetDlgItem(slider))
            control->SendMessage(TBM_SETPOS, TRUE, LeadingNumber(*value));
        for (const auto& [s, text] : kIQEyeSliders)
            if (s == slider)
                SetDlgItemText(text, *value);
    }
    ApplyCodecControls();
}

void CPageIQEyeVideo::ApplyCodecControls()
{
    Select(kVideoFormatList, m_loadedVideo);
    Select(kRecordingFormatList, m_loadedRecording);
    const bool editable = IsEditable() != FALSE;
    const auto enable = [&](const auto& controls, bool on) {
        for (const int id : controls)
            EnableControl(id, on);
    };
    if (m_loadedVideo.CompareNoCase(u"h264") == 0) {
        enable(kIQEyeJpegControls, false);
        if (editable)
            enable(kIQEyeH264Controls, true);
    } else if (m_loadedVideo.CompareNoCase(u"jpeg") == 0) {
        enable(kIQEyeH264Controls, false);
        if (editable)
            enable(kIQEyeJpegControls, true);
    } else if (m_loadedVideo.CompareNoCase(u"jpeg-h264") == 0 && editable) {
        enable(kIQEyeJpegControls, true);
        enable(kIQEyeH264Controls, true);
    }
}

void CPageIQEyeVideo::ProposeRecordingCodec()
{
    const auto [video, recording] = IQEyeCodecPair(true, Shown(kVideoFormatList), Shown(kRecordingFormatList));
    Select(kRecordingFormatList, recording);
}

BOOL CPageIQEyeVideo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The recording side names a codec the video codecs may lack: the video codec follows it
    // before the question.
    if (!m_filling && LOWORD(wParam) == kRecordingFormatList && HIWORD(wParam) == kIQEyeSelChange) {
        const auto [video, recording] = IQEyeCodecPair(false, Shown(kVideoFormatList), Shown(kRecordingFormatList));
        Select(kVideoFormatList, video);
        ConfirmCodecChange(false);
        return TRUE;
    }
    return CCameraVideoPage::OnCommand(wParam, lParam);
}

void CPageIQEyeVideo::EnableStreams(bool editable)
{
    for (const int id : {IDC_IQEYE_CROPPING, kVideoFormatList, kRecordingFormatList})
        EnableControl(id, editable);
    for (const int id : kIQEyeJpegControls)
        EnableControl(id, editable);
    for (const int id : kIQEyeH264Controls)
        EnableControl(id, editable);
    // The video sizes only show the cropping size and the stream's resolution.
    EnableControl(IDC_IQEYE_JPEG_SIZE, false);
    EnableControl(IDC_IQEYE_H264_SIZE, false);
    if (editable)
        ApplyCodecControls();
}

void CPageIQEyeVideo::OnCroppingSizeChange()
{
    auto* iqeye = dynamic_cast<wq::CEleChannelIQEye*>(Channel());
    if (iqeye == nullptr)
        return;
    const CString question = wq::ele::Tr(u"@#Would you want to change cropping size? It will reset all motion settings.@@2-64-090219");
    if (wq::_MessageBox::ShowYesNo(this, question.GetString(), wq::CAppTitle::GetTitle().GetString(), nullptr, nullptr) !=
        IDYES) {
        Select(IDC_IQEYE_CROPPING, IQEyeSize(iqeye->video));
        return;
    }
    const CString size = Shown(IDC_IQEYE_CROPPING);
    const auto window = IQEyeCentredWindow(size, iqeye->video.sensor_width, iqeye->video.sensor_height);
    if (!window)
        return;
    // The motion windows no longer fit the new window: off, in the same send.
    ResetIQEyeMotionWindows(iqeye->motion);
    const int limit = IQEyeFrameLimit(m_sizes, m_rates, size);
    CString rate;
    rate.Format(u"%d", limit);
    SetSlider(IDC_IQEYE_JPEG_FPS, 1, limit, limit);
    SetDlgItemText(IDC_IQEYE_JPEG_FPS_TEXT, rate);
    Select(IDC_IQEYE_JPEG_SIZE, size);
    iqeye->video.xpos = window->xpos;
    iqeye->video.ypos = window->ypos;
    iqeye->video.width = window->width;
    iqeye->video.height = window->height;
    iqeye->video.mjpeg_setting.fps = rate;
    const bool modified = IsModified() != FALSE;
    iqeye->modified_sections |= kVideoSection | wq::CEleChannel::kSectionMotion;
    Controller()->UpdateVantorLensetup(*iqeye, iqeye->modified_sections);
    iqeye->modified_sections &= ~(kVideoSection | wq::CEleChannel::kSectionMotion);
    if (modified)
        MarkModified();
}

bool CPageIQEyeVideo::OnStreamCommand(int id, WORD code)
{
    if (code != kIQEyeSelChange)
        return false;
    if (id == IDC_IQEYE_CROPPING) {
        OnCroppingSizeChange();
        return true;
    }
    for (const int list : {IDC_IQEYE_DOWNSAMPLING, IDC_IQEYE_QUALITY, IDC_IQEYE_H264_SIZE, IDC_IQEYE_RATE_CONTROL,
                           IDC_IQEYE_PREFERENCE, IDC_IQEYE_DEBLOCKING})
        if (id == list) {
            MarkModified();
            return true;
        }
    return false;
}

uint32_t CPageIQEyeVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* iqeye = dynamic_cast<wq::CEleChannelIQEye*>(&channel);
    if (iqeye == nullptr)
        return 0;
    IQEyeVideoShown shown;
    shown.downsampling = Shown(IDC_IQEYE_DOWNSAMPLING);
    shown.quality = Shown(IDC_IQEYE_QUALITY);
    shown.jpegFps = IQEyeText(*this, IDC_IQEYE_JPEG_FPS_TEXT);
    shown.bitrate = IQEyeText(*this, IDC_IQEYE_BITRATE_TEXT);
    shown.iInterval = IQEyeText(*this, IDC_IQEYE_INTERVAL_TEXT);
    shown.h264Fps = IQEyeText(*this, IDC_IQEYE_H264_FPS_TEXT);
    shown.rateControl = Shown(IDC_IQEYE_RATE_CONTROL);
    shown.preference = Shown(IDC_IQEYE_PREFERENCE);
    shown.deblocking = Shown(IDC_IQEYE_DEBLOCKING);
    return WriteIQEyeVideo(shown, m_loadedVideo, iqeye->video) ? kVideoSection : 0;
}

void CPageIQEyeVideo::SendCodecChange(wq::CEleChannel& channel)
{
    auto* iqeye = dynamic_cast<wq::CEleChannelIQEye*>(&channel);
    if (iqeye == nullptr)
        return;
    const CString video = Shown(kVideoFormatList);
    const CString recording = Shown(kRecordingFormatList);
    // The page's other values first, then the codecs with the camera's own request.
    SaveToChannel(&channel);
    if (channel.modified_sections != 0)
        SendNow(channel);
    iqeye->video.video_codecs = video;
    iqeye->video.record_codec = recording;
    AwaitCodecAnswer(channel, Controller()->UpdateVantorIQEyeCameraChangeCodec(channel),
                     CodecWriterOf(&wq::CEleChannelIQEye::video));
    m_loadedVideo = video;
    m_loadedRecording = recording;
    LoadFromChannel(&channel);
    ClearModified();
}
