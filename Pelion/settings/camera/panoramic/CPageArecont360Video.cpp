/*
 * Puts one panoramic stream's settings into dialog controls and writes them back to the channel.
 * LoadProfile fills the lists and slider ranges from the model's profile; LoadStreams then selects
 * the channel's values in them, and the frame limit is looked up by the selected size's index, so
 * the lists must be filled first. m_loadedVideo, the codec in force, decides whether the H.264 or
 * the M-JPEG half of the settings is shown and which controls are enabled. Most edits only mark
 * the page modified until SaveStreams collects them, while a new sensor size or codec is confirmed
 * by a question and sent at once.
 */
#include "Pelion/settings/camera/panoramic/CPageArecont360Video.h"

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/panoramic/PanoramicResource.h"
#include "Pelion/settings/camera/panoramic/PanoramicRules.h"
#include "Pelion/settings/kit/MotionModels.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace pano = pelion::settings::panoramic;
namespace vid = pelion::settings::video;

namespace pelion::settings {
HINSTANCE PanoramicPagesModule();
} // namespace pelion::settings

namespace {

constexpr WORD kPanoVideoSelChange = 1; // CBN_SELCHANGE
constexpr WORD kPanoVideoClicked = 0;   // BN_CLICKED
constexpr UINT kPanoVideoEndScroll = 8; // SB_ENDSCROLL
constexpr const WCHAR* kPanoVideoSeconds = u"@#%s secs@@1-10-090219";
constexpr const WCHAR* kPanoVideoCodecQuestion = u"@#Would you like to change main's [Video Codec] to %s?@@2-10-090219";
constexpr const WCHAR* kPanoVideoSensorQuestion =
    u"@#The video setting will be set to default value, Would you like to change sensor size?@@2-10-090219";
constexpr const WCHAR* kPanoVideoFpsLimit = u"@#Total fps can't over %d@@2-10-090219";

// Only the schedule control is named here; the other members keep the values RecordingControls
// starts with.
RecordingControls PanoVideoBlock()
{
    RecordingControls controls;
    controls.schedule = IDC_PANO_SCHEDULE;
    return controls;
}

CString PanoVideoNumber(int value)
{
    CString text;
    text.Format(u"%d", value);
    return text;
}

/** Whether the channel's default video settings were read (a recorder that sent none leaves them
 *  empty): only then can a new sensor size start from them. */
bool HasDefaultVideo(const wq::CEleChannelArecont& channel)
{
    // One filled text is enough, since either shows that the section was read.
    return !channel.default_video.sensor_width.IsEmpty() || !channel.default_video.video_codecs.IsEmpty();
}

} // namespace

BEGIN_MESSAGE_MAP(CPageArecont360Video, CCameraVideoPage)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CPageArecont360Video::CPageArecont360Video(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_PANORAMIC_VIDEO, controller, kPanoVideoSeconds, kPanoVideoCodecQuestion, PanoVideoBlock())
{
}

CPageArecont360Video::~CPageArecont360Video() = default;

HINSTANCE CPageArecont360Video::TemplateModule() const { return PanoramicPagesModule(); }

BOOL CPageArecont360Video::OnInitDialog()
{
    CCameraVideoPage::OnInitDialog();
    // Starting ranges only: LoadProfile sets both again from the model's profile, or to these same
    // numbers when there is no video section.
    if (auto* gov = static_cast<CSliderCtrl*>(GetDlgItem(IDC_PANO_GOV)))
        gov->SetRange(1, 150, TRUE);
    if (auto* quality = static_cast<CSliderCtrl*>(GetDlgItem(IDC_PANO_QUALITY_SLIDER)))
        quality->SetRange(1, 21, TRUE);
    return TRUE;
}

wq::CEleChannelArecont* CPageArecont360Video::Panoramic() const
{
    // Null both without a channel and for a channel of another type, so callers test the result
    // before using it.
    return dynamic_cast<wq::CEleChannelArecont*>(Channel());
}

void CPageArecont360Video::LoadProfile()
{
    // Nothing of the previous model: every list starts empty, the sliders from the page's ranges.
    m_frameCaps.clear();
    for (const int list : {IDC_PANO_FOV, IDC_PANO_SENSOR_SIZE, IDC_PANO_CODEC, IDC_PANO_BITRATE})
        Fill(list, {});
    // The order counts: ShowVideoValues selects index 0 for a stored "F" and index 1 for anything
    // else, and SaveStreams reads index 1 as the half view.
    Fill(IDC_PANO_FOV, {Trans(u"@#Full@@1-10-090219"), Trans(u"@#Half@@1-10-090219")});
    auto* gov = static_cast<CSliderCtrl*>(GetDlgItem(IDC_PANO_GOV));
    auto* quality = static_cast<CSliderCtrl*>(GetDlgItem(IDC_PANO_QUALITY_SLIDER));
    const wq::CEleChannel* channel = Channel();
    const auto video = channel != nullptr ? ProfileTag(*channel, u"wq:video") : nullptr;
    // Without a channel or a video section the lists stay empty, apart from the field of view, and
    // the sliders take the page's own ranges.
    if (video == nullptr) {
        gov->SetRange(1, 150, TRUE);
        gov->SendMessage(TBM_SETTICFREQ, 10, 0);
        quality->SetRange(1, 21, TRUE);
        return;
    }
    Fill(IDC_PANO_SENSOR_SIZE, vid::SplitList(TagText(video, u"sensor_size")));
    // Runs parallel to the sensor sizes: ShowVideoValues passes the index of the selected size to
    // find its limit, so neither list may be sorted or filtered alone.
    m_frameCaps = vid::SplitList(TagText(video, u"fps"));
    Fill(IDC_PANO_CODEC, vid::SplitList(TagText(video, u"video_codecs")));
    std::vector<CString> bitrates = vid::SplitList(TagText(ProfileTag(*channel, u"wq:video", u"wq:h264_setting"), u"bitrate"));
    // A stored "0" is shown as a word. ShowVideoValues makes the same replacement before it
    // selects, so both places must use the same text.
    for (CString& bitrate : bitrates)
        if (bitrate.CompareNoCase(u"0") == 0)
            bitrate = u"Unlimited";
    Fill(IDC_PANO_BITRATE, bitrates);
    // Reads "low~high": "5~20" gives 5 to 20. A text with no separator, one that starts with it
    // ("~20"), or a reversed pair ("20~5") falls back to the low and high passed in.
    const auto range = [](const CString& text, int low, int high) {
        const std::optional<std::pair<int, int>> parsed = [&]() -> std::optional<std::pair<int, int>> {
            const int separator = text.Find(u"~");
            if (separator <= 0)
                return std::nullopt;
            return std::pair{CameraNumber(text.Left(separator)), CameraNumber(text.Mid(separator + 1))};
        }();
        return parsed && parsed->second >= parsed->first ? *parsed : std::pair{low, high};
    };
    const auto q = range(TagText(ProfileTag(*channel, u"wq:video", u"wq:mjpeg_setting"), u"quality"), 1, 21);
    quality->SetRange(q.first, q.second, TRUE);
    const auto g = range(TagText(ProfileTag(*channel, u"wq:video", u"wq:h264_setting"), u"intra_period"), 1, 150);
    gov->SetRange(g.first, g.second, TRUE);
    gov->SendMessage(TBM_SETTICFREQ, 10, 0);
}

void CPageArecont360Video::LoadStreams(wq::CEleChannel& channel)
{
    auto* panoramic = dynamic_cast<wq::CEleChannelArecont*>(&channel);
    if (panoramic == nullptr)
        return;
    // Width "1600" and height "1200" give "1600x1200". OnSensorChosen compares a choice with this
    // text to see whether anything changed, and selects it again when the user declines.
    m_sensor = panoramic->video.sensor_width + u"x" + panoramic->video.sensor_height;
    // A size or codec the model does not list is shown as stored.
    SelectOrAdd(IDC_PANO_SENSOR_SIZE, m_sensor);
    // Must be set before ShowVideoValues, which picks the H.264 or M-JPEG values by it.
    m_loadedVideo = panoramic->video.video_codecs;
    m_loadedRecording = panoramic->video.record_codec;
    SelectOrAdd(IDC_PANO_CODEC, m_loadedVideo);
    Check(IDC_PANO_FLIP, pano::IsFlipOn(panoramic->video.flip));
    ShowVideoValues(*panoramic);
}

void CPageArecont360Video::ShowVideoValues(const wq::CEleChannelArecont& channel)
{
    const auto* sizes = static_cast<const CComboBox*>(GetDlgItem(IDC_PANO_SENSOR_SIZE));
    // Depends on the size already being selected, as LoadStreams does; -1 stands for no selection.
    m_frameLimit = vid::ArecontFrameLimit(m_frameCaps, sizes != nullptr ? sizes->GetCurSel() : -1);
    auto* fps = static_cast<CSliderCtrl*>(GetDlgItem(IDC_PANO_FPS));
    // The range comes before SetPos below, because a slider holds its position within its range.
    // The box beside it still gets the stored text: with a limit of 15 and a stored rate of 30 the
    // slider stands at 15 and the box reads 30, and it is the box that SaveStreams reads.
    fps->SetRange(1, m_frameLimit, TRUE);
    const wq::CEleChannelArecont_video_setting& video = channel.video;
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_PANO_GOV))->SetPos(CameraNumber(video.h264_setting.intra_period));
    SetDlgItemText(IDC_PANO_GOV_TEXT, video.h264_setting.intra_period);
    SetDlgItemText(IDC_PANO_X, video.xpos);
    SetDlgItemText(IDC_PANO_Y, video.ypos);
    SetDlgItemText(IDC_PANO_WIDTH, video.width);
    SetDlgItemText(IDC_PANO_HEIGHT, video.height);
    const bool h264 = vid::ArecontIsH264(m_loadedVideo);
    const CString& resolution = h264 ? video.h264_setting.resolution : video.mjpeg_setting.resolution;
    static_cast<CComboBox*>(GetDlgItem(IDC_PANO_FOV))->SetCurSel(resolution.CompareNoCase(u"F") == 0 ? 0 : 1);
    const CString& quality = h264 ? video.h264_setting.quality : video.mjpeg_setting.quality;
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_PANO_QUALITY_SLIDER))->SetPos(CameraNumber(quality));
    SetDlgItemText(IDC_PANO_QUALITY_TEXT, quality);
    if (h264) {
        const CString& bitrate = video.h264_setting.bitrate;
        SelectOrAdd(IDC_PANO_BITRATE, bitrate.CompareNoCase(u"0") == 0 ? CString(u"Unlimited") : bitrate);
    } else {
        // The M-JPEG settings have no bit rate, so the list shows no selection instead of one left
        // from H.264.
        static_cast<CComboBox*>(GetDlgItem(IDC_PANO_BITRATE))->SetCurSel(-1);
    }
    const CString& rate = h264 ? video.h264_setting.fps : video.mjpeg_setting.fps;
    fps->SetPos(CameraNumber(rate));
    SetDlgItemText(IDC_PANO_FPS_TEXT, rate);
    // Repeated on each load because the codec may have changed, and with it the H.264 controls.
    EnableStreams(IsEditable() != FALSE);
}

void CPageArecont360Video::EnableStreams(bool editable)
{
    const bool h264 = vid::ArecontIsH264(m_loadedVideo);
    for (const int id : {IDC_PANO_SENSOR_SIZE, IDC_PANO_FLIP, IDC_PANO_CODEC, IDC_PANO_FOV, IDC_PANO_FPS,
                         IDC_PANO_FPS_TEXT, IDC_PANO_QUALITY_SLIDER, IDC_PANO_QUALITY_TEXT, IDC_PANO_X, IDC_PANO_Y,
                         IDC_PANO_WIDTH, IDC_PANO_HEIGHT})
        EnableControl(id, editable);
    // The bit rate and the GOV length are the H.264 stream's.
    for (const int id : {IDC_PANO_BITRATE, IDC_PANO_BITRATE_LABEL, IDC_PANO_GOV, IDC_PANO_GOV_TEXT, IDC_PANO_GOV_LABEL})
        EnableControl(id, editable && h264);
    // Stays disabled whatever the editable argument says.
    EnableControl(IDC_RECORD_ENABLE_CHANNEL, false);
}

CCameraVideoPage::VideoSectionAccess CPageArecont360Video::VideoSection() const
{
    // Gives the base class the channel member that holds this camera's video section, so that its
    // shared code can reach it.
    return VideoSectionOf(&wq::CEleChannelArecont::video);
}

// For the channel on display the whole stream is read again from the element, so the two codec
// texts are not needed; they matter only when the base class handles another element.
void CPageArecont360Video::ShowCodecsPutBack(wq::CEleChannel& element, const CString& video, const CString& recording)
{
    // A refused sensor size went with the stream values it starts from: the stream shows what the
    // camera keeps (its size and codec with their values); the recording block keeps its edits.
    if (&element != Channel() || dynamic_cast<wq::CEleChannelArecont*>(&element) == nullptr) {
        CCameraVideoPage::ShowCodecsPutBack(element, video, recording);
        return;
    }
    LoadStreams(element);
}

void CPageArecont360Video::ApplyCodecControls()
{
    // Puts the codec in force back into the list and enables the controls that belong to it,
    // leaving the other values on the page as they are.
    SelectOrAdd(IDC_PANO_CODEC, m_loadedVideo);
    EnableStreams(IsEditable() != FALSE);
}

// Copies the controls into the channel without sending anything. The result names the section to
// send, or is 0 when nothing was written.
uint32_t CPageArecont360Video::SaveStreams(wq::CEleChannel& channel)
{
    auto* panoramic = dynamic_cast<wq::CEleChannelArecont*>(&channel);
    if (panoramic == nullptr)
        return 0;
    // The values of the codec in force: the one loaded (a new codec is written only once sent).
    vid::ArecontStreamShown shown;
    shown.codec = m_loadedVideo;
    shown.x = GetControlText(IDC_PANO_X);
    shown.y = GetControlText(IDC_PANO_Y);
    shown.width = GetControlText(IDC_PANO_WIDTH);
    shown.height = GetControlText(IDC_PANO_HEIGHT);
    shown.halfView = static_cast<CComboBox*>(GetDlgItem(IDC_PANO_FOV))->GetCurSel() == 1;
    shown.fps = GetControlText(IDC_PANO_FPS_TEXT);
    shown.quality = GetControlText(IDC_PANO_QUALITY_TEXT);
    // For M-JPEG these two keep their defaults, since their controls then show nothing that
    // belongs to the stream.
    if (vid::ArecontIsH264(m_loadedVideo)) {
        shown.bitrate = Shown(IDC_PANO_BITRATE);
        shown.intraPeriod = GetControlText(IDC_PANO_GOV_TEXT);
    }
    bool written = vid::WriteArecontStream(shown, panoramic->video, false);
    const CString flip = Checked(IDC_PANO_FLIP) ? u"Y" : u"N";
    // Compared without case, so a stored "y" with the box ticked is no change. An empty stored
    // flip with the box clear becomes "N" and does count as one.
    if (panoramic->video.flip.CompareNoCase(flip) != 0) {
        panoramic->video.flip = flip;
        written = true;
    }
    // From here on something was written; the lens order is set again after any such write, with
    // the new flip already in place.
    if (!written)
        return 0;
    // The lenses stand elsewhere in the picture after a flip.
    panoramic->SetLensSeq();
    return kVideoSection;
}

BOOL CPageArecont360Video::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Taken before the base class sees it, because this page asks and sends a codec change in its
    // own way. While m_filling is set, the message goes to the base class instead.
    if (!m_filling && LOWORD(wParam) == IDC_PANO_CODEC && HIWORD(wParam) == kPanoVideoSelChange) {
        OnCodecChosen();
        return TRUE;
    }
    return CCameraVideoPage::OnCommand(wParam, lParam);
}

bool CPageArecont360Video::OnStreamCommand(int id, WORD code)
{
    // Not marked as modified: OnSensorChosen either sends the change at once or puts the old size
    // back.
    if (id == IDC_PANO_SENSOR_SIZE && code == kPanoVideoSelChange) {
        OnSensorChosen();
        return true;
    }
    if ((code == kPanoVideoSelChange && (id == IDC_PANO_FOV || id == IDC_PANO_BITRATE)) ||
        (code == kPanoVideoClicked && id == IDC_PANO_FLIP)) {
        MarkModified();
        return true;
    }
    return false;
}

void CPageArecont360Video::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CCameraVideoPage::OnHScroll(code, position, bar);
    // Acts only when the scroll ends, so that one drag gives at most one limit message and not one
    // for each step. A null bar means the scroll did not come from a control.
    if (code != kPanoVideoEndScroll || bar == nullptr)
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    // Asked of the slider itself, because the position argument carries a value only for the thumb
    // codes, not for the end of a scroll.
    const int at = static_cast<int>(bar->SendMessage(TBM_GETPOS, 0, 0));
    if (id == IDC_PANO_FPS) {
        // With a limit of 15, a position of 20 gives rate 15 and overLimit. The box gets the kept
        // rate before the message opens, so the page already shows it while the user reads.
        const pano::FrameRateChecked checked = pano::CheckPanoramicFrameRate(at, m_frameLimit);
        SetDlgItemText(IDC_PANO_FPS_TEXT, PanoVideoNumber(checked.rate));
        if (checked.overLimit) {
            bar->SendMessage(TBM_SETPOS, TRUE, checked.rate);
            wq::_MessageBox::Show(this, wq::ele::Fill(wq::ele::Tr(kPanoVideoFpsLimit), {PanoVideoNumber(m_frameLimit)}).GetString(),
                                  wq::CAppTitle::GetTitle().GetString(), MB_OK);
        }
    } else if (id == IDC_PANO_QUALITY_SLIDER) {
        SetDlgItemText(IDC_PANO_QUALITY_TEXT, PanoVideoNumber(at));
    } else if (id == IDC_PANO_GOV) {
        SetDlgItemText(IDC_PANO_GOV_TEXT, PanoVideoNumber(at));
    } else {
        // Another slider is left to the base class, called above, and does not mark the page
        // modified here.
        return;
    }
    MarkModified();
}

// Shows the channel's values again; the schedule is refreshed even when there is no channel.
void CPageArecont360Video::Reload()
{
    if (wq::CEleChannel* channel = Channel())
        LoadFromChannel(channel);
    RefreshSchedule();
}

void CPageArecont360Video::OnSensorChosen()
{
    wq::CEleChannelArecont* channel = Panoramic();
    const CString chosen = Shown(IDC_PANO_SENSOR_SIZE);
    // Choosing the size already held asks nothing and sends nothing.
    if (channel == nullptr || chosen.IsEmpty() || chosen.CompareNoCase(m_sensor) == 0)
        return;
    // A text that does not split into width and height is never asked about; it ends like a
    // declined question, with the old size selected again.
    const std::optional<std::pair<CString, CString>> size = vid::SplitSize(chosen);
    const bool yes = size.has_value() &&
                     wq::_MessageBox::ShowYesNo(this, wq::ele::Tr(kPanoVideoSensorQuestion).GetString(),
                                                wq::CAppTitle::GetTitle().GetString(), nullptr, nullptr) == IDYES;
    if (!yes) {
        SelectOrAdd(IDC_PANO_SENSOR_SIZE, m_sensor);
        return;
    }
    // Read before the defaults replace the section, so that the codec on the page survives the
    // change of size.
    const CString codec = Shown(IDC_PANO_CODEC);
    // What the camera keeps when the recorder refuses the new size.
    std::shared_ptr<const wq::CEleChannel> before = wq::CElementBase::CloneAs(static_cast<const wq::CEleChannel&>(*channel));
    // Replaces the whole section, flip and position included. Without defaults the present values
    // stay, and only the codec and the sizes below change.
    if (HasDefaultVideo(*channel))
        channel->video = channel->default_video;
    if (!codec.IsEmpty()) {
        channel->video.video_codecs = codec;
        channel->video.record_codec = codec;
    }
    // The picture is set as large as the sensor: "1600x1200" writes 1600 to both widths and 1200
    // to both heights.
    channel->video.sensor_width = size->first;
    channel->video.width = size->first;
    channel->video.sensor_height = size->second;
    channel->video.height = size->second;
    // The copy made before the change goes along, so that a refusal can restore the complete
    // section and not just the size.
    SendSectionAnswered(*channel, kVideoSection, std::move(before));
    Reload();
}

void CPageArecont360Video::OnCodecChosen()
{
    wq::CEleChannelArecont* channel = Panoramic();
    const CString chosen = Shown(IDC_PANO_CODEC);
    if (channel == nullptr || chosen.IsEmpty() || chosen.CompareNoCase(m_loadedVideo) == 0)
        return;
    // The page's values go with the change: a refusal keeps the codec as loaded, and says why.
    if (!Validate()) {
        // Only the codec choice is undone, so the values that failed the checks stay visible for
        // the user to correct.
        ApplyCodecControls();
        return;
    }
    const CString question = wq::ele::Fill(wq::ele::Tr(kPanoVideoCodecQuestion), {chosen});
    if (wq::_MessageBox::ShowYesNo(this, question.GetString(), wq::CAppTitle::GetTitle().GetString(), nullptr, nullptr) !=
        IDYES) {
        Reload();
        return;
    }
    // What the page holds, for the codec still in force, then the new codec.
    SaveToChannel(channel);
    SendNow(*channel);
    channel->video.video_codecs = chosen;
    channel->video.record_codec = chosen;
    // The codec goes in a request of its own, and the writer passed here gives access to the codec
    // fields should the answer be a refusal.
    AwaitCodecAnswer(*channel, Controller()->UpdateVantorArecontCameraChangeCodec(*channel),
                     CodecWriterOf(&wq::CEleChannelArecont::video));
    // Loading again makes the new codec the one in force: going from H.264 to M-JPEG, the bit rate
    // is cleared and the GOV controls are disabled.
    LoadFromChannel(channel);
}
