#include "Pelion/settings/camera/video/CPageAxisVideoV2.h"

#include "Pelion/settings/camera/video/VideoPageResourceA.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelAxis.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kAxisSelChange = 1;    // CBN_SELCHANGE
constexpr WORD kAxisClicked = 0;      // BN_CLICKED
constexpr WORD kAxisEditChange = 0x0300; // EN_CHANGE
constexpr UINT kAxisEndScroll = 8;    // SB_ENDSCROLL

/** The lists the profile fills, emptied before every load. */
constexpr int kAxisProfileLists[] = {
    CCameraVideoPage::kVideoFormatList, CCameraVideoPage::kRecordingFormatList, IDC_AXIS_MPEG4_GOV_STRUCTURE,
    IDC_AXIS_MPEG4_MAX_RATE, IDC_AXIS_MPEG4_TARGET, IDC_AXIS_JPEG_RESOLUTION, IDC_AXIS_MPEG4_RESOLUTION,
    IDC_AXIS_JPEG_FPS, IDC_AXIS_MPEG4_FPS, IDC_AXIS_MPEG4_PROTOCOL, IDC_AXIS_H264_RESOLUTION, IDC_AXIS_H264_FPS,
    IDC_AXIS_H264_PROTOCOL, IDC_AXIS_H264_GOV_STRUCTURE};

/** Lists and edits whose change is an edit and nothing more. */
constexpr int kAxisPlainEdits[] = {IDC_AXIS_MPEG4_GOV_STRUCTURE, IDC_AXIS_MPEG4_PROTOCOL, IDC_AXIS_JPEG_FPS,
                                   IDC_AXIS_MPEG4_FPS,           IDC_AXIS_MPEG4_MAX_RATE, IDC_AXIS_MPEG4_TARGET,
                                   IDC_AXIS_H264_PROTOCOL,       IDC_AXIS_H264_FPS,       IDC_AXIS_H264_GOV_STRUCTURE,
                                   IDC_AXIS_FRAME_SIZE,          IDC_AXIS_H264_GOV,       IDC_AXIS_H264_TARGET};

/** Every item but those equal to "0" (an unlimited value has its own radio). */
std::vector<CString> AxisWithoutZero(const CString& text)
{
    std::vector<CString> items;
    for (const CString& item : SplitList(text))
        if (item.CompareNoCase(u"0") != 0)
            items.push_back(item);
    return items;
}

void AxisSliderRange(CWnd* slider, const CString& range)
{
    if (slider == nullptr || range.Find(u'~') < 0)
        return;
    static_cast<CSliderCtrl*>(slider)->SetRange(LeadingNumber(wq::TarselUtility::GetProfileLValue(range, u'~')),
                                                LeadingNumber(wq::TarselUtility::GetProfileRValue(range, u'~')), TRUE);
}

void AxisSliderPos(CWnd* slider, const CString& value)
{
    if (slider != nullptr && IsDigits(value))
        static_cast<CSliderCtrl*>(slider)->SetPos(LeadingNumber(value));
}

} // namespace

BEGIN_MESSAGE_MAP(CPageAxisVideoV2, CCameraVideoPage)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CPageAxisVideoV2::CPageAxisVideoV2(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_AXIS_VIDEO, controller, u"@#%s secs@@1-11-090219",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-11-090219"),
      m_jpeg{IDC_AXIS_JPEG_RESOLUTION, IDC_AXIS_JPEG_FPS, {}, {}},
      m_mpeg4{IDC_AXIS_MPEG4_RESOLUTION, IDC_AXIS_MPEG4_FPS, {}, {}},
      m_h264Stream{IDC_AXIS_H264_RESOLUTION, IDC_AXIS_H264_FPS, {}, {}}
{
}

CPageAxisVideoV2::~CPageAxisVideoV2() = default;

HINSTANCE CPageAxisVideoV2::TemplateModule() const { return VideoPagesModuleA(); }

BOOL CPageAxisVideoV2::OnInitDialog()
{
    CCameraVideoPage::OnInitDialog();
    for (const auto& [id, limit] : {std::pair{IDC_AXIS_FRAME_SIZE, 8}, std::pair{IDC_AXIS_H264_GOV, 5},
                                    std::pair{IDC_AXIS_H264_TARGET, 5}})
        if (CWnd* edit = GetDlgItem(id))
            edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit));
    return TRUE;
}

void CPageAxisVideoV2::LoadProfile()
{
    // Nothing of the camera shown before stays.
    for (const int list : kAxisProfileLists)
        Fill(list, {});
    m_h264 = false;
    m_frameSize = false;
    for (Stream* stream : {&m_jpeg, &m_mpeg4, &m_h264Stream}) {
        stream->resolutions.clear();
        stream->rates.clear();
    }
    const wq::CEleChannel* channel = Channel();
    if (channel == nullptr)
        return;
    const auto videoTag = ProfileTag(*channel, u"wq:video");
    if (videoTag == nullptr)
        return;
    const auto jpegTag = ProfileTag(*channel, u"wq:video", u"wq:mjpeg_setting");
    const auto mpeg4Tag = ProfileTag(*channel, u"wq:video", u"wq:mpeg4_setting");
    const auto h264Tag = ProfileTag(*channel, u"wq:video", u"wq:h264_setting");

    AxisSliderRange(GetDlgItem(IDC_AXIS_COMPRESSION), TagText(videoTag, u"compression"));
    const CString codecs = TagText(videoTag, u"video_codecs");
    Fill(kVideoFormatList, SplitList(codecs));
    CString lower = codecs;
    m_h264 = lower.MakeLower().Find(u"h264") >= 0;
    Fill(kRecordingFormatList, AxisRecordingChoices(codecs));

    const auto capabilities = [&](Stream& stream, const std::shared_ptr<wq::CCameraProfileTag>& tag) {
        stream.rates = SplitList(TagText(tag, u"fps"));
        stream.resolutions = SplitList(TagText(tag, u"resolution"));
        Fill(stream.resolution, stream.resolutions);
    };
    capabilities(m_jpeg, jpegTag);
    m_frameSize = !TagText(jpegTag, u"max_frame_size").IsEmpty();
    capabilities(m_mpeg4, mpeg4Tag);
    AxisSliderRange(GetDlgItem(IDC_AXIS_MPEG4_GOV), TagText(mpeg4Tag, u"gov_length"));
    Fill(IDC_AXIS_MPEG4_GOV_STRUCTURE, SplitList(TagText(mpeg4Tag, u"gov_structure")));
    Fill(IDC_AXIS_MPEG4_MAX_RATE, AxisWithoutZero(TagText(mpeg4Tag, u"max_bit_rate")));
    Fill(IDC_AXIS_MPEG4_TARGET, AxisWithoutZero(TagText(mpeg4Tag, u"target_bit_rate")));
    Fill(IDC_AXIS_MPEG4_PROTOCOL, AxisWithoutZero(TagText(mpeg4Tag, u"streaming_protocol")));
    capabilities(m_h264Stream, h264Tag);
    Fill(IDC_AXIS_H264_PROTOCOL, AxisWithoutZero(TagText(h264Tag, u"streaming_protocol")));
    Fill(IDC_AXIS_H264_GOV_STRUCTURE, SplitList(TagText(h264Tag, u"gov_structure")));
}

void CPageAxisVideoV2::FillFrameRates(Stream& stream)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(stream.resolution));
    const int index = list != nullptr ? list->GetCurSel() : -1;
    // A resolution the profile does not list (shown as stored) offers no rate of its own.
    const bool listed = index >= 0 && static_cast<size_t>(index) < stream.resolutions.size();
    Fill(stream.fps, listed ? FrameRatesUpTo(stream.rates, index) : std::vector<CString>{});
}

void CPageAxisVideoV2::OnResolutionChange(Stream& stream)
{
    const CString previous = Shown(stream.fps);
    FillFrameRates(stream);
    SelectOrFirst(stream.fps, previous);
    MarkModified();
}

void CPageAxisVideoV2::LoadStreams(wq::CEleChannel& channel)
{
    auto* axis = dynamic_cast<wq::CEleChannelAxis*>(&channel);
    if (axis == nullptr)
        return;
    const wq::CEleChannelAxis_video_setting& video = axis->video;
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    ApplyCodecControls();
    AxisSliderPos(GetDlgItem(IDC_AXIS_COMPRESSION), video.compression);
    SetDlgItemText(IDC_AXIS_COMPRESSION_TEXT, video.compression);

    const auto stream = [&](Stream& controls, const CString& resolution, const CString& fps) {
        SelectOrAdd(controls.resolution, resolution);
        FillFrameRates(controls);
        SelectOrAdd(controls.fps, fps);
    };
    stream(m_jpeg, video.mjpeg_setting.resolution, video.mjpeg_setting.fps);
    stream(m_mpeg4, video.mpeg4_setting.resolution, video.mpeg4_setting.fps);
    stream(m_h264Stream, video.h264_setting.resolution, video.h264_setting.fps);

    const bool editable = IsEditable() != FALSE;
    const CString& frameSize = video.mjpeg_setting.max_frame_size;
    const bool unlimitedFrames = frameSize.CompareNoCase(u"0") == 0;
    Check(IDC_AXIS_FRAME_UNLIMITED, unlimitedFrames);
    Check(IDC_AXIS_FRAME_LIMITED, !unlimitedFrames);
    SetDlgItemText(IDC_AXIS_FRAME_SIZE, frameSize);
    if (unlimitedFrames)
        EnableControl(IDC_AXIS_FRAME_SIZE, false);

    const wq::CEleChannelAxis_mpeg4_setting& mpeg4 = video.mpeg4_setting;
    SelectOrAdd(IDC_AXIS_MPEG4_GOV_STRUCTURE, mpeg4.gov_structure);
    AxisSliderPos(GetDlgItem(IDC_AXIS_MPEG4_GOV), mpeg4.gov_length);
    SetDlgItemText(IDC_AXIS_MPEG4_GOV_TEXT, mpeg4.gov_length);
    const CWnd* mpeg4Rates = GetDlgItem(IDC_AXIS_MPEG4_FPS);
    const bool mpeg4On = editable && mpeg4Rates != nullptr && mpeg4Rates->IsWindowEnabled();
    const bool limited = mpeg4.max_bit_rate.CompareNoCase(u"0") != 0;
    Check(IDC_AXIS_MPEG4_RATE_LIMITED, limited);
    Check(IDC_AXIS_MPEG4_RATE_UNLIMITED, !limited);
    if (limited)
        SelectOrAdd(IDC_AXIS_MPEG4_MAX_RATE, mpeg4.max_bit_rate);
    EnableControl(IDC_AXIS_MPEG4_MAX_RATE, limited && mpeg4On);
    const bool mpeg4Constant = mpeg4.mode.CompareNoCase(u"vbr") != 0;
    Check(IDC_AXIS_MPEG4_CBR, mpeg4Constant);
    Check(IDC_AXIS_MPEG4_VBR, !mpeg4Constant);
    if (mpeg4Constant)
        SelectOrAdd(IDC_AXIS_MPEG4_TARGET, mpeg4.target_bit_rate);
    EnableControl(IDC_AXIS_MPEG4_TARGET, mpeg4Constant && mpeg4On);
    Select(IDC_AXIS_MPEG4_PROTOCOL, mpeg4.streaming_protocol);

    const wq::CEleChannelAxis_h264_setting& h264 = video.h264_setting;
    SetDlgItemText(IDC_AXIS_H264_GOV, h264.gov_length);
    SetDlgItemText(IDC_AXIS_H264_TARGET, h264.target_bit_rate);
    SelectOrAdd(IDC_AXIS_H264_GOV_STRUCTURE, h264.gov_structure);
    const CWnd* h264Rates = GetDlgItem(IDC_AXIS_H264_FPS);
    const bool h264On = editable && h264Rates != nullptr && h264Rates->IsWindowEnabled();
    const bool h264Constant = h264.mode.CompareNoCase(u"vbr") != 0;
    Check(IDC_AXIS_H264_CBR, h264Constant);
    Check(IDC_AXIS_H264_VBR, !h264Constant);
    EnableControl(IDC_AXIS_H264_TARGET, h264Constant && h264On);
    Select(IDC_AXIS_H264_PROTOCOL, h264.streaming_protocol);
}

void CPageAxisVideoV2::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
    if (IsEditable() == FALSE)
        return;
    const CodecGroups groups = GroupsOfFormat(Shown(kVideoFormatList));
    if (!groups.known)
        return;
    ApplyCodecGroups(IDC_AXIS_JPEG_GROUP, IDC_AXIS_MPEG4_GROUP, IDC_AXIS_H264_GROUP);
    if (groups.mpeg4) {
        EnableControl(IDC_AXIS_MPEG4_MAX_RATE, Checked(IDC_AXIS_MPEG4_RATE_LIMITED));
        EnableControl(IDC_AXIS_MPEG4_TARGET, Checked(IDC_AXIS_MPEG4_CBR));
    }
    if (groups.jpeg) {
        for (const int id : {IDC_AXIS_FRAME_UNLIMITED, IDC_AXIS_FRAME_LIMITED})
            EnableControl(id, m_frameSize);
        EnableControl(IDC_AXIS_FRAME_SIZE, m_frameSize && Checked(IDC_AXIS_FRAME_LIMITED));
    }
    if (groups.h264)
        EnableControl(IDC_AXIS_H264_TARGET, Checked(IDC_AXIS_H264_CBR));
}

void CPageAxisVideoV2::EnableStreams(bool editable)
{
    for (const int group : {IDC_AXIS_FORMAT_GROUP, IDC_AXIS_JPEG_GROUP, IDC_AXIS_MPEG4_GROUP, IDC_AXIS_H264_GROUP})
        EnableGroup(group, editable);
    for (const int id : {IDC_AXIS_COMPRESSION, IDC_AXIS_FRAME_LIMITED, IDC_AXIS_MPEG4_PROTOCOL})
        EnableControl(id, editable);
}

bool CPageAxisVideoV2::OnStreamCommand(int id, WORD code)
{
    if (code == kAxisSelChange) {
        for (Stream* stream : {&m_jpeg, &m_mpeg4, &m_h264Stream})
            if (id == stream->resolution) {
                OnResolutionChange(*stream);
                return true;
            }
    }
    if (code == kAxisClicked) {
        switch (id) {
        case IDC_AXIS_MPEG4_RATE_UNLIMITED:
            EnableControl(IDC_AXIS_MPEG4_MAX_RATE, false);
            static_cast<CComboBox*>(GetDlgItem(IDC_AXIS_MPEG4_MAX_RATE))->SetCurSel(-1);
            break;
        case IDC_AXIS_MPEG4_RATE_LIMITED:
            EnableControl(IDC_AXIS_MPEG4_MAX_RATE, true);
            static_cast<CComboBox*>(GetDlgItem(IDC_AXIS_MPEG4_MAX_RATE))->SetCurSel(0);
            break;
        case IDC_AXIS_MPEG4_VBR:
            EnableControl(IDC_AXIS_MPEG4_TARGET, false);
            static_cast<CComboBox*>(GetDlgItem(IDC_AXIS_MPEG4_TARGET))->SetCurSel(-1);
            break;
        case IDC_AXIS_MPEG4_CBR:
            EnableControl(IDC_AXIS_MPEG4_TARGET, true);
            static_cast<CComboBox*>(GetDlgItem(IDC_AXIS_MPEG4_TARGET))->SetCurSel(0);
            break;
        case IDC_AXIS_H264_VBR:
        case IDC_AXIS_H264_CBR:
            EnableControl(IDC_AXIS_H264_TARGET, id == IDC_AXIS_H264_CBR);
            break;
        case IDC_AXIS_FRAME_UNLIMITED:
            EnableControl(IDC_AXIS_FRAME_SIZE, false);
            SetDlgItemText(IDC_AXIS_FRAME_SIZE, u"0");
            break;
        case IDC_AXIS_FRAME_LIMITED:
            EnableControl(IDC_AXIS_FRAME_SIZE, true);
            break;
        default:
            return false;
        }
        MarkModified();
        return true;
    }
    if (code == kAxisSelChange || code == kAxisEditChange)
        for (const int plain : kAxisPlainEdits)
            if (plain == id) {
                MarkModified();
                return true;
            }
    return false;
}

void CPageAxisVideoV2::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CCameraVideoPage::OnHScroll(code, position, bar);
    if (code != kAxisEndScroll || bar == nullptr)
        return;
    const int source = bar->GetDlgCtrlID();
    const int text = source == IDC_AXIS_COMPRESSION ? IDC_AXIS_COMPRESSION_TEXT
                     : source == IDC_AXIS_MPEG4_GOV ? IDC_AXIS_MPEG4_GOV_TEXT
                                                    : 0;
    if (text == 0)
        return;
    CString number;
    number.Format(u"%d", static_cast<CSliderCtrl*>(static_cast<CWnd*>(bar))->GetPos());
    SetDlgItemText(text, number);
    MarkModified();
}

AxisVideoShown CPageAxisVideoV2::ShownValues() const
{
    AxisVideoShown shown;
    shown.videoCodecs = Shown(kVideoFormatList);
    shown.recordCodec = Shown(kRecordingFormatList);
    shown.compression = GetControlText(IDC_AXIS_COMPRESSION_TEXT);
    shown.jpegResolution = Shown(IDC_AXIS_JPEG_RESOLUTION);
    shown.jpegFps = Shown(IDC_AXIS_JPEG_FPS);
    shown.frameSizeLimited = Checked(IDC_AXIS_FRAME_LIMITED);
    shown.frameSize = GetControlText(IDC_AXIS_FRAME_SIZE);
    shown.mpeg4Resolution = Shown(IDC_AXIS_MPEG4_RESOLUTION);
    shown.mpeg4Fps = Shown(IDC_AXIS_MPEG4_FPS);
    shown.mpeg4GovStructure = Shown(IDC_AXIS_MPEG4_GOV_STRUCTURE);
    shown.mpeg4GovLength = GetControlText(IDC_AXIS_MPEG4_GOV_TEXT);
    shown.mpeg4BitRateLimited = !Checked(IDC_AXIS_MPEG4_RATE_UNLIMITED);
    shown.mpeg4MaxBitRate = Shown(IDC_AXIS_MPEG4_MAX_RATE);
    shown.mpeg4Constant = !Checked(IDC_AXIS_MPEG4_VBR);
    shown.mpeg4Target = Shown(IDC_AXIS_MPEG4_TARGET);
    shown.mpeg4Protocol = Shown(IDC_AXIS_MPEG4_PROTOCOL);
    shown.h264Protocol = Shown(IDC_AXIS_H264_PROTOCOL);
    shown.h264Resolution = Shown(IDC_AXIS_H264_RESOLUTION);
    shown.h264Fps = Shown(IDC_AXIS_H264_FPS);
    shown.h264GovStructure = Shown(IDC_AXIS_H264_GOV_STRUCTURE);
    shown.h264GovLength = GetControlText(IDC_AXIS_H264_GOV);
    shown.h264Constant = !Checked(IDC_AXIS_H264_VBR);
    shown.h264Target = GetControlText(IDC_AXIS_H264_TARGET);
    shown.h264Supported = m_h264;
    return shown;
}

bool CPageAxisVideoV2::ValidateStreams()
{
    AxisVideoShown shown = ShownValues();
    // Only what the user can edit now is checked: a stored value of a field the codec does not
    // use never blocks a save.
    const auto editable = [this](int id) {
        const CWnd* control = GetDlgItem(id);
        return control != nullptr && control->IsWindowEnabled() && control->IsWindowVisible();
    };
    shown.frameSizeLimited = shown.frameSizeLimited && editable(IDC_AXIS_FRAME_SIZE);
    shown.h264Constant = shown.h264Constant && editable(IDC_AXIS_H264_TARGET);
    if (!editable(IDC_AXIS_H264_GOV))
        shown.h264Supported = false;
    const int refused = AxisVideoRefusal(shown);
    return refused == 0 || Refuse(refused);
}

uint32_t CPageAxisVideoV2::SaveStreams(wq::CEleChannel& channel)
{
    auto* axis = dynamic_cast<wq::CEleChannelAxis*>(&channel);
    if (axis == nullptr)
        return 0;
    return WriteAxisVideo(ShownValues(), axis->video, axis->default_video, true) ? kVideoSection : 0;
}

CCameraVideoPage::VideoSectionAccess CPageAxisVideoV2::VideoSection() const
{
    return VideoSectionOf(&wq::CEleChannelAxis::video);
}
