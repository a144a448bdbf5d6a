/*
 * Moves the settings of three video streams between a channel's elements and one dialog, and on to
 * the recorder. LoadProfile empties the lists, slider ranges and bounds and refills them from the
 * camera's profile; LoadStreams then shows the stored values on top of them. Commands and slider
 * moves apply the codec, mode, resolution and zoom rules to the controls. The stream values go
 * back to the elements in WriteStreams, which collects them through ShownStream and serves both
 * the save (SaveLoaded, SaveStreams) and the immediate send (SaveAndSendNow). Both ways share
 * m_streams and the m_renamed flag.
 */
#include "Pelion/settings/camera/video/CPageHaldenVideo.h"

#include "Pelion/settings/camera/RecordingBlock.h"
#include "Pelion/settings/camera/video/VideoPageResourceE.h"
#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/kit/CScheduleCombo.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kHaldenSelChange = 1;       // CBN_SELCHANGE
constexpr WORD kHaldenClicked = 0;         // BN_CLICKED
constexpr WORD kHaldenEditChange = 0x0300; // EN_CHANGE
// The video section's bit in modified_sections: WriteStreams sets or clears it on the main
// element, and SaveStreams hands it back as its result.
constexpr uint32_t kHaldenVideo = 0x8;
// These three arrays run in step: entry 0 is zoom, 1 horizontal, 2 vertical. LoadProfile and
// ShowOwnStreamValues walk them with the index of their own key and field lists, so a new order
// has to be made in all of them.
constexpr int kHaldenDptzSliders[] = {IDC_HALDEN_ZOOM, IDC_HALDEN_HORIZONTAL, IDC_HALDEN_VERTICAL};
constexpr int kHaldenDptzValues[] = {IDC_HALDEN_ZOOM_VALUE, IDC_HALDEN_HORIZONTAL_VALUE, IDC_HALDEN_VERTICAL_VALUE};
constexpr int kHaldenDptzLabels[] = {IDC_HALDEN_ZOOM_LABEL, IDC_HALDEN_HORIZONTAL_LABEL, IDC_HALDEN_VERTICAL_LABEL};

// Built at the first call and kept until the program ends, so the reference given to the base
// class stays valid. The previews are those of entries 1 and 2; the main stream's preview goes in
// as the page's placeholder instead.
const SubStreamPageSettings& HaldenSubStreamSettings()
{
    static const SubStreamPageSettings settings =
        SubStreamSettingsOf(kHaldenStreams, &HaldenStreamIds::group, {kHaldenStreams[1].preview, kHaldenStreams[2].preview},
                            kSubStreamQuestionKeys);
    return settings;
}

// Joins width and height into one list entry, 1280 and 720 giving 1280x720. With both empty the
// result is empty too, not a lone x.
CString HaldenSize(const CString& width, const CString& height)
{
    return width.IsEmpty() && height.IsEmpty() ? CString() : width + u"x" + height;
}

// Turns a profile range into slider limits: 1~120 gives 1 and 120. Text without a tilde, or with
// nothing before it, gives 0 and 0, which is how LoadProfile resets a slider.
void HaldenSliderRange(CWnd* slider, const CString& range)
{
    if (slider == nullptr)
        return;
    const int tilde = range.Find(u'~');
    const int low = tilde > 0 ? LeadingNumber(range.Left(tilde)) : 0;
    const int high = tilde > 0 ? LeadingNumber(range.Mid(tilde + 1)) : 0;
    // The lower limit is set without a redraw and the upper one with it, so the slider is painted
    // once both are new.
    slider->SendMessage(TBM_SETRANGEMIN, FALSE, low);
    slider->SendMessage(TBM_SETRANGEMAX, TRUE, high);
    slider->SendMessage(TBM_SETTICFREQ, 10, 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CPageHaldenVideo, CCameraVideoPage)
    ON_WM_HSCROLL()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CPageHaldenVideo::CPageHaldenVideo(wq::TarselBackground* controller)
    : CSubStreamVideoPage(IDD_HALDEN_VIDEO, controller,
                          u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219",
                          HaldenSubStreamSettings(),
                          CameraPageLayout{.placeholder = kHaldenStreams[0].preview, .link = 1614, .status = 0})
{
}

CPageHaldenVideo::~CPageHaldenVideo() = default;

HINSTANCE CPageHaldenVideo::TemplateModule() const { return VideoPagesModuleE(); }

BOOL CPageHaldenVideo::OnInitDialog()
{
    CSubStreamVideoPage::OnInitDialog();
    // Five characters hold the largest rate of the default hint, 10000. The limit is for typing
    // only; a longer stored value set by the page is still shown whole.
    for (const HaldenStreamIds& ids : kHaldenStreams)
        if (CWnd* edit = GetDlgItem(ids.bitrate))
            edit->SendMessage(EM_LIMITTEXT, 5);
    return TRUE;
}

// ---- loading --------------------------------------------------------------------------------

void CPageHaldenVideo::LoadProfile()
{
    // Nothing of the camera shown before: lists, ranges and bounds from scratch.
    for (const HaldenStreamIds& ids : kHaldenStreams)
        for (const int list : {ids.codec, ids.resolution, ids.fps, ids.quality, ids.mode})
            Fill(list, {});
    // ApplyMainResolution pairs these ranges with m_resolutions[0] by index, so both are emptied
    // and refilled together.
    m_frameRanges.clear();
    for (std::vector<CString>& list : m_resolutions)
        list.clear();
    m_bitRates = {};
    for (const HaldenStreamIds& ids : kHaldenStreams) {
        SetDlgItemText(ids.hint, u"(64~10000 Kb)");
        HaldenSliderRange(GetDlgItem(ids.gop), CString());
    }
    for (const int slider : kHaldenDptzSliders)
        HaldenSliderRange(GetDlgItem(slider), CString());
    // Without a channel or a video tag the page stays as emptied above: no choices, sliders from 0
    // to 0, the default hint and no digital zoom controls.
    const wq::CEleChannel* channel = Channel();
    const auto video = channel != nullptr ? ProfileTag(*channel, u"wq:video") : nullptr;
    bool dptz = false;
    if (video != nullptr) {
        const auto mjpeg = ProfileTag(*channel, u"wq:video", u"wq:mjpeg_setting");
        const auto h264 = ProfileTag(*channel, u"wq:video", u"wq:h264_setting");
        const std::vector<CString> codecs = SplitList(TagText(video, u"video_codecs"));
        Fill(kHaldenStreams[0].codec, codecs);
        Fill(kHaldenStreams[1].codec, codecs);
        // Sub-stream 2 is offered h264 alone, whatever codecs the profile lists for the other two.
        Fill(kHaldenStreams[2].codec, {u"h264"});
        m_frameRanges = HaldenFrameRanges(TagText(video, u"fps"));
        m_resolutions = HaldenResolutions(TagText(video, u"resolution"));
        const CString bitRate = TagText(h264, u"TargetBitrate");
        m_bitRates = HaldenBitRateBounds(bitRate);
        for (int i = 0; i < 3; ++i) {
            const HaldenStreamIds& ids = kHaldenStreams[i];
            Fill(ids.resolution, m_resolutions[size_t(i)]);
            Fill(ids.quality, SplitList(TagText(mjpeg, u"Compression")));
            Fill(ids.mode, SplitList(TagText(h264, u"Mode")));
            HaldenSliderRange(GetDlgItem(ids.gop), TagText(mjpeg, u"GOV.Length"));
            // An empty range keeps the default hint; 64~8000 would be shown as (64~8000 kb).
            if (!bitRate.IsEmpty())
                SetDlgItemText(ids.hint, u"(" + bitRate + u" kb)");
        }
        const WCHAR* keys[] = {u"DPTZ.Zoom", u"DPTZ.HorzOffset", u"DPTZ.VertOffset"};
        for (size_t i = 0; i < 3; ++i)
            HaldenSliderRange(GetDlgItem(kHaldenDptzSliders[i]), TagText(video, keys[i]));
        // A zoom range in the profile decides whether the digital window exists; its check box,
        // sliders, values and labels are shown or hidden together.
        dptz = !TagText(video, u"DPTZ.Zoom").IsEmpty();
    }
    ShowControl(IDC_HALDEN_DPTZ, dptz);
    for (size_t i = 0; i < 3; ++i)
        for (const int id : {kHaldenDptzSliders[i], kHaldenDptzValues[i], kHaldenDptzLabels[i]})
            ShowControl(id, dptz);
}

void CPageHaldenVideo::LoadStreams(wq::CEleChannel& channel)
{
    Stream& main = m_streams[0];
    // A channel of another type leaves the element null, which makes On(0) false and
    // SaveAndSendNow do nothing.
    main.element = dynamic_cast<wq::CEleChannelHalden*>(&channel);
    if (main.element == nullptr)
        return;
    // The frame has filled the profile's lists (LoadProfile) before this.
    const bool editable = IsEditable() != FALSE;
    // The group is switched before the values are shown, because the codec and mode rules that
    // follow close single controls again.
    EnableGroup(kHaldenStreams[0].group, editable);
    LoadSub(1);
    LoadSub(2);
    ShowStreamValues();
}

// The order counts. The codec rules read the codec and mode as shown, so the stored values come
// first. ApplyMainResolution refills all three frame rate lists, so the stored rates are selected
// last; chosen earlier, a rate the profile lacks would go with the refill.
void CPageHaldenVideo::ShowStreamValues()
{
    for (int i = 0; i < 3; ++i)
        ShowOwnStreamValues(i);
    for (int i = 0; i < 3; ++i)
        ApplyCodecRule(i);
    ApplyDptz();
    ApplyMainResolution();
    for (int i = 0; i < 3; ++i)
        ShowFrameRate(i);
}

void CPageHaldenVideo::ShowOwnStreamValues(int stream)
{
    const HaldenStreamIds& ids = kHaldenStreams[stream];
    const wq::CEleChannelHalden* element = m_streams[size_t(stream)].element;
    // A stream without an element has its two texts cleared; its lists are left as LoadProfile
    // filled them.
    if (element == nullptr) {
        for (const int id : {ids.gopValue, ids.bitrate})
            SetDlgItemText(id, u"");
        return;
    }
    const wq::CEleChannelHalden_video_setting& video = element->video;
    // Every stored value shown as the camera holds it, added where the profile lacks it.
    SelectOrAdd(ids.codec, video.video_codecs);
    SelectOrAdd(ids.resolution, HaldenSize(video.width, video.height));
    // The slider holds its position within its range while the text keeps the stored number: 300
    // on a slider of 1~255 stands at 255 with 300 beside it. ShownStream reads the text, so such a
    // value survives a save until the slider is moved.
    if (CWnd* gop = GetDlgItem(ids.gop))
        gop->SendMessage(TBM_SETPOS, TRUE, LeadingNumber(video.mjpeg.GOV_Length));
    SetDlgItemText(ids.gopValue, video.mjpeg.GOV_Length);
    SelectOrAdd(ids.quality, video.mjpeg.Compression);
    SelectOrAdd(ids.mode, video.h264.Mode);
    SetDlgItemText(ids.bitrate, video.h264.TargetBitrate);
    // The digital window belongs to sub-stream 1 alone. Anything but Y, in either case, leaves its
    // box unchecked.
    if (stream == 1) {
        Check(IDC_HALDEN_DPTZ, video.DPTZ_Enabled.CompareNoCase(u"Y") == 0);
        const CString* values[] = {&video.DPTZ_Zoom, &video.DPTZ_HorzOffset, &video.DPTZ_VertOffset};
        for (size_t k = 0; k < 3; ++k) {
            if (CWnd* slider = GetDlgItem(kHaldenDptzSliders[k]))
                slider->SendMessage(TBM_SETPOS, TRUE, LeadingNumber(*values[k]));
            SetDlgItemText(kHaldenDptzValues[k], *values[k]);
        }
    }
}

void CPageHaldenVideo::ShowFrameRate(int stream)
{
    if (const wq::CEleChannelHalden* element = m_streams[size_t(stream)].element)
        SelectOrAdd(kHaldenStreams[stream].fps, element->video.mjpeg.FPS);
}

void CPageHaldenVideo::ShowStreamCodec(int stream)
{
    // The recorder refused the stream's video section whole: every value of it shows what the
    // camera keeps (the stream's element holds it again), with what follows from them; the other
    // streams and the recording blocks keep the operator's edits.
    if (m_streams[size_t(stream)].element == nullptr)
        return;
    ShowOwnStreamValues(stream);
    ApplyCodecRule(stream);
    if (stream == 1)
        ApplyDptz();
    // Only the main resolution decides the frame rate lists, so a refused sub-stream leaves them
    // alone.
    if (stream == 0)
        ApplyMainResolution();
    ShowFrameRate(stream);
}

// ---- the rules ------------------------------------------------------------------------------

void CPageHaldenVideo::ApplyCodecRule(int stream)
{
    // Decides which of GOP, mode, quality and bit rate are open. With h264 GOP and mode open, and
    // ApplyModeRule picks between quality and bit rate; any other codec, an empty one included,
    // leaves quality alone. Opening needs an editable stream, closing does not, so a locked stream
    // never gains an open control here.
    const HaldenStreamIds& ids = kHaldenStreams[stream];
    const bool editable = StreamEditable(stream);
    if (Shown(ids.codec).CompareNoCase(u"h264") == 0) {
        if (editable) {
            EnableControl(ids.gop, true);
            EnableControl(ids.mode, true);
        }
        ApplyModeRule(stream);
    } else {
        if (editable)
            EnableControl(ids.quality, true);
        for (const int id : {ids.gop, ids.mode, ids.bitrate})
            EnableControl(id, false);
    }
}

// VBR leaves the quality to choose, any other mode the target bit rate. One of the two is closed
// in every case; the other is opened only on an editable stream.
void CPageHaldenVideo::ApplyModeRule(int stream)
{
    const HaldenStreamIds& ids = kHaldenStreams[stream];
    const bool editable = StreamEditable(stream);
    const bool vbr = Shown(ids.mode).CompareNoCase(u"VBR") == 0;
    EnableControl(vbr ? ids.bitrate : ids.quality, false);
    if (editable)
        EnableControl(vbr ? ids.quality : ids.bitrate, true);
}

// Offers all three streams the frame rates that the profile gives for the chosen main resolution.
// When that size has no range, the lists stay as they are: with three profile sizes, a stored size
// added behind them has index 3, which is past the last range.
void CPageHaldenVideo::ApplyMainResolution()
{
    const auto* sizes = static_cast<const CComboBox*>(GetDlgItem(kHaldenStreams[0].resolution));
    const int index = sizes != nullptr ? sizes->GetCurSel() : -1;
    // The ranges line up with the profile's main resolutions; a stored size the profile lacks
    // (added to the list) has none.
    if (index < 0 || m_frameRanges.size() != m_resolutions[0].size() || static_cast<size_t>(index) >= m_frameRanges.size())
        return;
    const std::vector<CString> rates = PanasonicRangeRates(m_frameRanges[size_t(index)]);
    for (const HaldenStreamIds& ids : kHaldenStreams) {
        // Read before Fill empties the list, or the rate chosen so far could not be selected
        // again.
        const CString kept = Shown(ids.fps);
        Fill(ids.fps, rates);
        SelectOrFirst(ids.fps, kept);
    }
}

// The sliders need the box checked, sub-stream 1 switched on and an editable page; the box itself
// is not touched here.
void CPageHaldenVideo::ApplyDptz()
{
    const bool on = Checked(IDC_HALDEN_DPTZ) && StreamEditable(1);
    for (const int slider : kHaldenDptzSliders)
        EnableControl(slider, on);
}

// Returns true once a control of a stream or the digital zoom box has taken the command. A
// sub-stream's switch goes to OnEnableSub and marks nothing here, while an edit that waits for the
// save marks the page modified.
bool CPageHaldenVideo::OnStreamCommand(int id, WORD code)
{
    for (int i = 0; i < 3; ++i) {
        const HaldenStreamIds& ids = kHaldenStreams[i];
        if (i != 0 && id == ids.enable && code == kHaldenClicked) {
            OnEnableSub(i);
            return true;
        }
        // A sub-stream's recording block sees the command before the stream's own lists, packed as
        // WM_COMMAND packs it: id in the low word, code in the high word. Blocks 1 and 2 must
        // exist by now.
        if (i != 0 && m_streams[size_t(i)].block->OnCommand(MAKEWPARAM(id, code)))
            return true;
        // A list that is not this stream's moves the search on to the next stream. One that is but
        // has no rule, such as quality or a sub-stream's resolution, only marks the page.
        if (code == kHaldenSelChange) {
            if (id == ids.codec)
                ApplyCodecRule(i);
            else if (id == ids.mode)
                ApplyModeRule(i);
            else if (i == 0 && id == ids.resolution)
                ApplyMainResolution();
            else if (id != ids.fps && id != ids.quality && id != ids.resolution)
                continue;
            MarkModified();
            return true;
        }
        if (code == kHaldenEditChange && id == ids.bitrate) {
            MarkModified();
            return true;
        }
    }
    if (id == IDC_HALDEN_DPTZ && code == kHaldenClicked) {
        ApplyDptz();
        MarkModified();
        return true;
    }
    return false;
}

// Copies a slider's position into its value text when the move has ended; that text is what gets
// saved. Positions passed on the way are ignored, and so are scrolls while the page is being
// filled.
void CPageHaldenVideo::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CCameraVideoPage::OnHScroll(code, position, bar);
    if (bar == nullptr || code != SB_ENDSCROLL || m_filling)
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    int value = 0;
    for (const HaldenStreamIds& ids : kHaldenStreams)
        if (id == ids.gop)
            value = ids.gopValue;
    for (size_t k = 0; k < 3; ++k)
        if (id == kHaldenDptzSliders[k])
            value = kHaldenDptzValues[k];
    // No value text was found, so the scroll came from a slider or bar that is none of these.
    if (value == 0)
        return;
    CString text;
    text.Format(u"%d", static_cast<int>(bar->SendMessage(TBM_GETPOS, 0, 0)));
    SetDlgItemText(value, text);
    MarkModified();
}

void CPageHaldenVideo::OnShowWindow(BOOL show, UINT status)
{
    CCameraVideoPage::OnShowWindow(show, status);
    ShowSubPreviews(show != FALSE);
}

void CPageHaldenVideo::RefreshSchedule()
{
    CCameraVideoPage::RefreshSchedule();
    // A sub-stream without an element is skipped, as its block would have no channel to show.
    for (int i = 1; i < 3; ++i)
        if (wq::CEleChannelHalden* sub = m_streams[size_t(i)].element)
            m_streams[size_t(i)].block->Refresh(sub, StreamEditable(i));
}

void CPageHaldenVideo::EnableStreams(bool editable)
{
    EnableControl(IDC_RECORD_CHANNEL_NAME, editable);
    for (const HaldenStreamIds& ids : kHaldenStreams) {
        EnableGroup(ids.group, editable);
        // Id 0 stands for a stream without a switch.
        if (ids.enable != 0)
            EnableControl(ids.enable, editable);
    }
    for (int i = 1; i < 3; ++i)
        m_streams[size_t(i)].block->Enable(editable);
    // These buttons end disabled whatever editable says, so this loop has to stay behind the calls
    // that enable groups and blocks.
    for (const HaldenStreamIds& ids : kHaldenStreams)
        for (const int button : {ids.editSchedule, ids.newSchedule})
            EnableControl(button, false);
}

// ---- checks and saving ----------------------------------------------------------------------

bool CPageHaldenVideo::ValidateStreams()
{
    // Only a bit rate the user can type and the stream uses: a switched-off sub-stream, another
    // codec or the VBR mode leaves it out.
    for (int i = 0; i < 3; ++i) {
        const HaldenStreamIds& ids = kHaldenStreams[i];
        const CWnd* edit = GetDlgItem(ids.bitrate);
        // The edit's own state and the shown codec and mode are both asked; either is enough to
        // leave the stream out. The first rate out of bounds ends the check.
        if (!StreamEditable(i) || edit == nullptr || !edit->IsWindowEnabled() ||
            !HaldenUsesBitRate(Shown(ids.codec), Shown(ids.mode)))
            continue;
        if (!DigitsInRange(GetControlText(ids.bitrate), m_bitRates.minimum, m_bitRates.maximum))
            return Refuse(ids.bitrateLabel);
    }
    return true;
}

// Takes one stream's values from the controls and writes nothing. The main stream leaves enabled
// at its default, and the window's fields are filled for sub-stream 1 only, with dptz saying so.
HaldenStreamShown CPageHaldenVideo::ShownStream(int stream) const
{
    const HaldenStreamIds& ids = kHaldenStreams[stream];
    HaldenStreamShown shown;
    if (stream != 0)
        shown.enabled = Checked(ids.enable) ? u"Y" : u"N";
    shown.codec = Shown(ids.codec);
    shown.size = Shown(ids.resolution);
    shown.gop = GetControlText(ids.gopValue);
    shown.quality = Shown(ids.quality);
    shown.mode = Shown(ids.mode);
    shown.bitrate = GetControlText(ids.bitrate);
    shown.fps = Shown(ids.fps);
    if (stream == 1) {
        shown.dptz = true;
        shown.dptzEnabled = Checked(IDC_HALDEN_DPTZ) ? u"Y" : u"N";
        shown.zoom = GetControlText(IDC_HALDEN_ZOOM_VALUE);
        shown.horizontal = GetControlText(IDC_HALDEN_HORIZONTAL_VALUE);
        shown.vertical = GetControlText(IDC_HALDEN_VERTICAL_VALUE);
    }
    return shown;
}

void CPageHaldenVideo::SaveLoaded(wq::CEleChannel& channel)
{
    // Compared before the save, which writes the new name to the channel and would make the two
    // equal. Case counts: Gate changed to gate is a new name.
    m_renamed = GetControlText(IDC_RECORD_CHANNEL_NAME) != channel.GetName();
    SaveToChannel(&channel);
    // The sub-streams followed the name in this save; the next one compares afresh.
    m_renamed = false;
}

uint32_t CPageHaldenVideo::SaveStreams(wq::CEleChannel& channel)
{
    // Only the loaded channel is written. The match also proves that main.element is not null,
    // which WriteStreams relies on.
    if (&channel != m_streams[0].element)
        return 0;
    WriteStreams(false);
    // WriteStreams has just settled this bit, so the result tells whether the main video section
    // is to be saved; the sub-streams' bits stay on their own elements.
    return (channel.modified_sections & kHaldenVideo) != 0 ? kHaldenVideo : 0;
}

void CPageHaldenVideo::WriteStreams(bool immediate)
{
    Stream& main = m_streams[0];
    // On a save an unchanged main stream loses its video bit. An immediate send leaves the bit as
    // it was, so a change still waiting there is not forgotten.
    const bool mainVideo = WriteHaldenStream(ShownStream(0), main.element->video);
    if (mainVideo)
        main.element->modified_sections |= kHaldenVideo;
    else if (!immediate)
        main.element->modified_sections &= ~kHaldenVideo;
    // The recording block has written the main name; the sub-channels' names follow it.
    const CString name = main.element->GetName();
    for (int i = 1; i < 3; ++i) {
        Stream& sub = m_streams[size_t(i)];
        if (sub.element == nullptr)
            continue;
        wq::CEleChannelHalden& element = *sub.element;
        // The names follow the channel's whatever their case; a renamed channel renames them.
        const bool common = WriteSubCommon(i, name, /*exactName*/ false, m_renamed, immediate);
        const bool video = WriteHaldenStream(ShownStream(i), element.video);
        // An immediate send carries exactly the groups that changed; a save adds its bits.
        uint32_t bits = immediate ? 0 : element.modified_sections;
        // Each change adds the sub-channel's mask without the other group's bit: a new name alone
        // leaves out 0x8, a new codec alone leaves out kCommonBit, and both together give the
        // whole mask.
        if (common)
            bits |= sub.mask & ~kHaldenVideo;
        if (video)
            bits |= sub.mask & ~kCommonBit;
        element.modified_sections = bits;
    }
}

void CPageHaldenVideo::SaveAndSendNow()
{
    Stream& main = m_streams[0];
    if (main.element == nullptr)
        return;
    // Has to be known before the send, because the function passed to it runs WriteStreams, which
    // reads the flag and passes it on for the sub-streams' names.
    m_renamed = GetControlText(IDC_RECORD_CHANNEL_NAME) != main.element->GetName();
    SendStreamsNow(*main.element, [this] { WriteStreams(true); }, {m_streams[1].element, m_streams[2].element});
    m_renamed = false;
}

void CPageHaldenVideo::SendSubStreamSwitch()
{
    // Sending comes first because it reads the controls; a reload before it would replace edits
    // not yet written.
    SaveAndSendNow();
    Reload();
}
