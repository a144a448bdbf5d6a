/*
 * Shows and edits the single stream of a Halden2 camera, whose lists come from the profile and
 * whose values come from the channel's videoSetting. LoadProfile fills the lists and the peak
 * minimums before LoadStreams selects the stored values. Two choices steer the other controls: the
 * video codec through ApplyCodecControls, and VBR or CBR through ApplyRateControl. The target bit
 * rate also sets the lowest peak bit rate, kept in m_peakMinimum for the spin button, the mending
 * and the check. On a save ValidateStreams judges the typed numbers, and SaveStreams writes what
 * ShownVideo collects.
 */
#include "Pelion/settings/camera/video/CPageHalden2Video.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kHalden2SelChange = 1;       // CBN_SELCHANGE
constexpr WORD kHalden2Clicked = 0;         // BN_CLICKED
constexpr WORD kHalden2EditChange = 0x0300; // EN_CHANGE
constexpr WORD kHalden2KillFocus = 0x0200;  // EN_KILLFOCUS

// The codec rules switch these as one group. Interlace and TV standard are not among them, because
// they stay open whichever codec is streamed.
constexpr int kHalden2StreamLists[] = {IDC_HALDEN2_PROTOCOL, IDC_HALDEN2_RESOLUTION, IDC_HALDEN2_FPS,
                                       IDC_HALDEN2_QUALITY,  IDC_HALDEN2_BITRATE,    IDC_HALDEN2_SEQUENCE};
// Each edit is listed with its spin button, so that a closed edit can't be changed through the
// arrows.
constexpr int kHalden2StreamEdits[] = {IDC_HALDEN2_GOP, IDC_HALDEN2_GOP_SPIN, IDC_HALDEN2_PEAK, IDC_HALDEN2_PEAK_SPIN};

} // namespace

// The map is empty because the page's control notifications come in through OnStreamCommand.
BEGIN_MESSAGE_MAP(CPageHalden2Video, CCameraVideoPage)
END_MESSAGE_MAP()

CPageHalden2Video::CPageHalden2Video(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_HALDEN2_VIDEO, controller, u"@#%s secs@@1-86-091028",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219")
{
}

CPageHalden2Video::~CPageHalden2Video() = default;

HINSTANCE CPageHalden2Video::TemplateModule() const { return VideoPagesModuleC(); }

// The peak range set here is the widest one; OnBitrateChanged narrows its lower end to suit the
// bit rate. The text limits bound typing alone: two digits still admit 0 or 95 in the GOP edit, so
// the value is also mended on leaving the edit and checked in ValidateStreams.
BOOL CPageHalden2Video::OnInitDialog()
{
    CCameraVideoPage::OnInitDialog();
    if (auto* spin = GetDlgControl<CSpinButtonCtrl>(IDC_HALDEN2_GOP_SPIN))
        spin->SetRange32(1, 90);
    if (auto* spin = GetDlgControl<CSpinButtonCtrl>(IDC_HALDEN2_PEAK_SPIN))
        spin->SetRange32(kHalden2PeakLowest, kHalden2PeakHighest);
    if (CWnd* gop = GetDlgItem(IDC_HALDEN2_GOP))
        gop->SendMessage(EM_LIMITTEXT, 2);
    if (CWnd* peak = GetDlgItem(IDC_HALDEN2_PEAK))
        peak->SendMessage(EM_LIMITTEXT, 4);
    return TRUE;
}

// Lists and peak minimums are emptied before the profile is looked up, so a channel of another
// type or a missing video tag leaves them empty.
void CPageHalden2Video::LoadProfile()
{
    for (const int list : {kVideoFormatList, kRecordingFormatList, IDC_HALDEN2_INTERLACE, IDC_HALDEN2_TV_STANDARD,
                           IDC_HALDEN2_PROTOCOL, IDC_HALDEN2_RESOLUTION, IDC_HALDEN2_FPS, IDC_HALDEN2_QUALITY,
                           IDC_HALDEN2_BITRATE, IDC_HALDEN2_SEQUENCE})
        Fill(list, {});
    // One minimum for each listed bit rate, in the same order; while it is empty, no listed bit
    // rate changes the peak range.
    m_peakMinimums.clear();
    // Nothing of the camera shown before stays.
    m_peakMinimum = kHalden2PeakLowest;
    const auto* halden = dynamic_cast<const wq::CEleChannelHalden2*>(Channel());
    const auto video = halden != nullptr ? ProfileTag(*halden, u"wq:video") : nullptr;
    if (video == nullptr)
        return;
    Fill(kVideoFormatList, SplitList(TagText(video, u"video_codecs")));
    Fill(kRecordingFormatList, {u"jpeg", u"mpeg4"});
    // Pairs each list with the profile attribute that holds its items.
    const std::pair<int, const WCHAR*> lists[] = {
        {IDC_HALDEN2_INTERLACE, u"interlace"},    {IDC_HALDEN2_TV_STANDARD, u"tv_standard"},
        {IDC_HALDEN2_PROTOCOL, u"streaming_protocol"}, {IDC_HALDEN2_RESOLUTION, u"resolution"},
        {IDC_HALDEN2_FPS, u"fps"},                {IDC_HALDEN2_QUALITY, u"quality"},
        {IDC_HALDEN2_BITRATE, u"target_bitrate"}, {IDC_HALDEN2_SEQUENCE, u"sequence"}};
    for (const auto& [list, attribute] : lists)
        Fill(list, SplitList(TagText(video, attribute)));
    m_peakMinimums = Halden2PeakMinimums(TagText(video, u"target_bitrate_setting"));
}

// Needs the lists filled by LoadProfile. The order matters around the peak bit rate, which depends
// on the selected target bit rate.
void CPageHalden2Video::LoadStreams(wq::CEleChannel& channel)
{
    auto* halden = dynamic_cast<wq::CEleChannelHalden2*>(&channel);
    if (halden == nullptr)
        return;
    const wq::CEleChannelHalden2_video_setting& video = halden->videoSetting;
    const wq::CEleChannelHalden2_config_setting& config = video.config_setting;
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    // A stored value the lists lack is shown as stored.
    SelectOrAdd(IDC_HALDEN2_INTERLACE, video.interlace);
    SelectOrAdd(IDC_HALDEN2_TV_STANDARD, video.tv_standard);
    SelectOrAdd(IDC_HALDEN2_PROTOCOL, config.streaming_protocol);
    SelectOrAdd(IDC_HALDEN2_RESOLUTION, config.resolution);
    SelectOrAdd(IDC_HALDEN2_FPS, config.fps);
    // Any stored mode other than VBR, an empty one included, is shown as CBR, so one of the two
    // buttons is always checked.
    const bool vbr = config.quality_mode.CompareNoCase(u"VBR") == 0;
    Check(IDC_HALDEN2_VBR, vbr);
    Check(IDC_HALDEN2_CBR, !vbr);
    SelectOrAdd(IDC_HALDEN2_QUALITY, config.quality);
    SelectOrAdd(IDC_HALDEN2_BITRATE, config.target_bitrate);
    SelectOrAdd(IDC_HALDEN2_SEQUENCE, config.sequence);
    SetDlgItemText(IDC_HALDEN2_GOP, config.gop);
    // Runs after the bit rate is selected and before the stored peak is shown, because it writes
    // the minimum into the peak edit. The other way round, the minimum would replace the camera's
    // own peak.
    OnBitrateChanged();
    SetDlgItemText(IDC_HALDEN2_PEAK, config.peak_bitrate);
    ApplyCodecControls();
}

void CPageHalden2Video::EnableStreamControls(bool enable)
{
    // The stream group's lists and edits by name: the labels beside them stay as they are.
    for (const int id : kHalden2StreamLists)
        EnableControl(id, enable);
    for (const int id : kHalden2StreamEdits)
        EnableControl(id, enable);
}

// The two modes exclude each other: VBR is steered by the quality and CBR by the target bit rate.
// On a page that can't be edited both are closed.
void CPageHalden2Video::ApplyRateControl()
{
    const bool editable = IsEditable() != FALSE;
    const bool vbr = Checked(IDC_HALDEN2_VBR);
    EnableControl(IDC_HALDEN2_QUALITY, vbr && editable);
    EnableControl(IDC_HALDEN2_BITRATE, !vbr && editable);
}

// Puts the loaded codecs back first, so a choice that was not carried out disappears from the
// lists. The recording list is closed for both codecs, as it follows the video codec. A format
// other than these two leaves the controls as they are.
void CPageHalden2Video::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
    if (IsEditable() == FALSE)
        return;
    const CString format = Shown(kVideoFormatList);
    if (format.CompareNoCase(u"jpeg") == 0) {
        // A JPEG stream has no bit rate, GOP or sequence: only its protocol, size, rate and
        // quality stay open.
        EnableControl(kVideoFormatList, true);
        EnableControl(kRecordingFormatList, false);
        // Closes the whole group before five controls are opened again below; bit rate, sequence,
        // GOP and peak stay closed.
        EnableStreamControls(false);
        EnableControl(IDC_HALDEN2_CBR, false);
        for (const int id : {IDC_HALDEN2_PROTOCOL, IDC_HALDEN2_RESOLUTION, IDC_HALDEN2_FPS, IDC_HALDEN2_VBR,
                             IDC_HALDEN2_QUALITY})
            EnableControl(id, true);
    } else if (format.CompareNoCase(u"mpeg4") == 0) {
        EnableControl(kVideoFormatList, true);
        EnableControl(kRecordingFormatList, false);
        EnableStreamControls(true);
        EnableControl(IDC_HALDEN2_VBR, true);
        EnableControl(IDC_HALDEN2_CBR, true);
        // Must follow the opening of the group, which has enabled quality and bit rate together;
        // this closes the one the rate mode doesn't use.
        ApplyRateControl();
    }
}

// The recording codec is proposed equal to the video codec: choosing "mpeg4" selects "mpeg4" in
// both lists. For another format the recording list keeps its selection.
void CPageHalden2Video::ProposeRecordingCodec()
{
    const CString format = Shown(kVideoFormatList);
    if (format.CompareNoCase(u"jpeg") == 0 || format.CompareNoCase(u"mpeg4") == 0)
        Select(kRecordingFormatList, format);
}

// The order counts: the shown values have to be in the channel before they are sent, and the page
// is then loaded from that channel. The mark is cleared last, because loading passes through
// OnBitrateChanged, which sets it.
void CPageHalden2Video::SendCodecChange(wq::CEleChannel& channel)
{
    // The new codecs go with the video group: no separate codec request.
    SaveToChannel(&channel);
    SendCodecsNow(channel);
    LoadFromChannel(&channel);
    ClearModified();
}

// The index of the selected bit rate is also the index of its minimum, which holds only while both
// have the same count. If a stored bit rate was added to a list of five, six items face five
// minimums, and the range is left as it was.
void CPageHalden2Video::OnBitrateChanged()
{
    const auto* bitrate = static_cast<const CComboBox*>(GetDlgItem(IDC_HALDEN2_BITRATE));
    if (bitrate == nullptr || bitrate->GetCurSel() < 0 ||
        static_cast<size_t>(bitrate->GetCount()) != m_peakMinimums.size())
        return;
    m_peakMinimum = m_peakMinimums[static_cast<size_t>(bitrate->GetCurSel())];
    CString text;
    text.Format(u"(%d~%d)", m_peakMinimum, kHalden2PeakHighest);
    SetDlgItemText(IDC_HALDEN2_PEAK_RANGE, text);
    // A new bit rate resets the peak to its minimum: with a minimum of 300 the edit shows "300",
    // whatever was typed before.
    text.Format(u"%d", m_peakMinimum);
    SetDlgItemText(IDC_HALDEN2_PEAK, text);
    if (auto* spin = GetDlgControl<CSpinButtonCtrl>(IDC_HALDEN2_PEAK_SPIN))
        spin->SetRange32(m_peakMinimum, kHalden2PeakHighest);
    MarkModified();
}

// Gathers the controls as text, without checking or converting them; the rate mode is the one
// flag, and it is false for CBR.
Halden2VideoShown CPageHalden2Video::ShownVideo() const
{
    Halden2VideoShown shown;
    shown.videoCodecs = Shown(kVideoFormatList);
    shown.recordCodec = Shown(kRecordingFormatList);
    shown.interlace = Shown(IDC_HALDEN2_INTERLACE);
    shown.tvStandard = Shown(IDC_HALDEN2_TV_STANDARD);
    shown.protocol = Shown(IDC_HALDEN2_PROTOCOL);
    shown.resolution = Shown(IDC_HALDEN2_RESOLUTION);
    shown.fps = Shown(IDC_HALDEN2_FPS);
    shown.vbr = Checked(IDC_HALDEN2_VBR);
    shown.quality = Shown(IDC_HALDEN2_QUALITY);
    shown.bitrate = Shown(IDC_HALDEN2_BITRATE);
    shown.sequence = Shown(IDC_HALDEN2_SEQUENCE);
    shown.gop = GetControlText(IDC_HALDEN2_GOP);
    shown.peak = GetControlText(IDC_HALDEN2_PEAK);
    return shown;
}

bool CPageHalden2Video::ValidateStreams()
{
    // Only what the user can edit now and has changed is checked: a value typed without leaving
    // its edit is refused rather than sent, and what the camera holds blocks no save.
    const auto* halden = dynamic_cast<const wq::CEleChannelHalden2*>(Channel());
    // True for an edit that is enabled and differs from the stored text. With JPEG the GOP and
    // peak edits are closed, so they are passed over. A stored peak below the present minimum
    // passes too, as long as it is unchanged.
    const auto typed = [&](int id, const CString& stored) {
        const CWnd* edit = GetDlgItem(id);
        return edit != nullptr && edit->IsWindowEnabled() && GetControlText(id) != stored;
    };
    const CString storedGop = halden != nullptr ? halden->videoSetting.config_setting.gop : CString();
    const CString storedPeak = halden != nullptr ? halden->videoSetting.config_setting.peak_bitrate : CString();
    // The GOP length is judged before the peak, and the first refusal ends the check.
    if (typed(IDC_HALDEN2_GOP, storedGop) && !Halden2GopValid(GetControlText(IDC_HALDEN2_GOP)))
        return Refuse(IDC_HALDEN2_GOP_LABEL);
    if (typed(IDC_HALDEN2_PEAK, storedPeak) && !Halden2PeakValid(GetControlText(IDC_HALDEN2_PEAK), m_peakMinimum))
        return Refuse(IDC_HALDEN2_PEAK_LABEL);
    return true;
}

// The section is reported for sending only if the shown values could be written; otherwise 0
// leaves it out.
uint32_t CPageHalden2Video::SaveStreams(wq::CEleChannel& channel)
{
    auto* halden = dynamic_cast<wq::CEleChannelHalden2*>(&channel);
    if (halden == nullptr)
        return 0;
    return WriteHalden2Video(ShownVideo(), halden->videoSetting) ? kVideoSection : 0;
}

// Switches everything alike first and narrows afterwards, so the codec and rate rules have the
// last word on an editable page.
void CPageHalden2Video::EnableStreams(bool editable)
{
    EnableGroup(IDC_HALDEN2_FORMAT_GROUP, editable);
    EnableStreamControls(editable);
    for (const int id : {IDC_HALDEN2_INTERLACE, IDC_HALDEN2_TV_STANDARD, IDC_HALDEN2_VBR, IDC_HALDEN2_CBR})
        EnableControl(id, editable);
    if (editable) {
        // Called here as well because ApplyCodecControls sets the rate controls itself only for
        // "jpeg" and "mpeg4"; with another format this call alone decides between quality and bit
        // rate.
        ApplyRateControl();
        ApplyCodecControls();
    }
}

// Each branch tests the notification code along with the control, since one control sends several
// kinds. True ends the handling; the codec lists are not named here, so their changes return false
// to the caller.
bool CPageHalden2Video::OnStreamCommand(int id, WORD code)
{
    if (code == kHalden2Clicked && (id == IDC_HALDEN2_VBR || id == IDC_HALDEN2_CBR)) {
        ApplyRateControl();
        MarkModified();
        return true;
    }
    if (code == kHalden2SelChange && id == IDC_HALDEN2_BITRATE) {
        OnBitrateChanged();
        MarkModified();
        return true;
    }
    if (code == kHalden2KillFocus && id == IDC_HALDEN2_GOP) {
        // The mended text is set only if it differs, because setting an edit's text raises a
        // change notification, which would mark the page although nothing was altered.
        const CString gop = GetControlText(IDC_HALDEN2_GOP);
        if (Halden2MendedGop(gop) != gop)
            SetDlgItemText(IDC_HALDEN2_GOP, Halden2MendedGop(gop));
        return true;
    }
    if (code == kHalden2KillFocus && id == IDC_HALDEN2_PEAK) {
        // Mended against the minimum of the selected bit rate, so the same typed peak can be kept
        // at one bit rate and altered at another.
        const CString peak = GetControlText(IDC_HALDEN2_PEAK);
        if (Halden2MendedPeak(peak, m_peakMinimum) != peak)
            SetDlgItemText(IDC_HALDEN2_PEAK, Halden2MendedPeak(peak, m_peakMinimum));
        return true;
    }
    if (code == kHalden2EditChange && (id == IDC_HALDEN2_GOP || id == IDC_HALDEN2_PEAK)) {
        MarkModified();
        return true;
    }
    if (code == kHalden2SelChange)
        for (const int list : {IDC_HALDEN2_INTERLACE, IDC_HALDEN2_TV_STANDARD, IDC_HALDEN2_PROTOCOL,
                               IDC_HALDEN2_RESOLUTION, IDC_HALDEN2_FPS, IDC_HALDEN2_QUALITY, IDC_HALDEN2_SEQUENCE})
            if (list == id) {
                MarkModified();
                return true;
            }
    return false;
}

// Names the channel member that holds this camera's video section, as a pointer to member for the
// base class to work with.
CCameraVideoPage::VideoSectionAccess CPageHalden2Video::VideoSection() const
{
    return VideoSectionOf(&wq::CEleChannelHalden2::videoSetting);
}
