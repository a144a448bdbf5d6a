/*
 * Runs the video page of an Arecont camera with a main stream and two sub-streams, each bound to
 * its own channel element in m_streams. LoadProfile sets the choices and slider ranges,
 * LoadStreams shows the stored values, and WriteStreams takes the controls back through
 * ShownStream. SaveStreams only writes the elements, whereas codec changes, sub-stream switches
 * and new output windows go through SaveAndSendStreams and then Reload. Sensor size and offset
 * stand apart: they wait for the Set button, and ValidateStreams refuses while they are pending.
 * The snapshot requested on loading arrives later as a message and is kept for OnChangeScene.
 */
#include "Pelion/settings/camera/video/CPageArecontVideoV2.h"

#include "Pelion/common/dialogs/CDlgHdVideoPosAdjust.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/common/dialogs/TarselControlsKernel.h"
#include "Pelion/settings/camera/video/VideoPageResourceA.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/kit/CScheduleCombo.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kArecontSelChange = 1;       // CBN_SELCHANGE
constexpr WORD kArecontClicked = 0;         // BN_CLICKED
constexpr WORD kArecontEditChange = 0x0300; // EN_CHANGE
constexpr WORD kArecontKillFocus = 0x0200;  // EN_KILLFOCUS
constexpr UINT kArecontEndScroll = 8;       // SB_ENDSCROLL
// The interval, in milliseconds, at which a visible, editable page checks again whether the Set
// button applies.
constexpr UINT kArecontSensorMs = 100;
// The video section's bit in modified_sections, for the main element and the sub-streams alike.
constexpr uint32_t kArecontVideo = 0x8;

// Built on the first call and shared by every page of this type. The reference stays valid because
// the object is static.
const SubStreamPageSettings& ArecontSubStreamSettings()
{
    static const SubStreamPageSettings settings = [] {
        SubStreamPageSettings made = SubStreamSettingsOf(
            kArecontStreams, &ArecontStreamIds::group, {IDC_ARECONT_PREVIEW_SUB1, IDC_ARECONT_PREVIEW_SUB2},
            {{{u"@#Would you like to enable sub channel 1?@@2-10-090219", u"@#Would you like to disable sub channel 1?@@2-10-090219",
               u"@#Would you like to stop recording sub channel 1 first?@@2-10-090219"},
              {u"@#Would you like to enable sub channel 2?@@2-10-090219", u"@#Would you like to disable sub channel 2?@@2-10-090219",
               u"@#Would you like to stop recording sub channel 2 first?@@2-10-090219"}}});
        // Sub-stream 2's questions bear the manager's name, sub-stream 1's the application title.
        made.captions = {nullptr, u"@#Orvalis Manager@@2-10-090219"};
        return made;
    }();
    return settings;
}

// The lookup's result is not tested: value starts empty.
CString ArecontCommon(const wq::CEleChannel& channel, const WCHAR* key)
{
    CString value;
    channel.common.Lookup(key, value);
    return value;
}

CString ArecontNumber(int value)
{
    CString text;
    text.Format(u"%d", value);
    return text;
}

// Accepts null, so callers can pass the result of GetDlgItem straight on.
void ArecontSlider(CWnd* slider, int low, int high)
{
    if (slider != nullptr)
        static_cast<CSliderCtrl*>(slider)->SetRange(low, high, TRUE);
}

// Text that is not all digits leaves the slider where it stands instead of moving it to a made-up
// position.
void ArecontSliderPos(CWnd* slider, const CString& value)
{
    if (slider != nullptr && IsDigits(value))
        static_cast<CSliderCtrl*>(slider)->SetPos(LeadingNumber(value));
}

// Expects two numbers joined by a tilde: 10~80 makes the slider run from 10 to 80. Text without a
// tilde, including an empty value, leaves the range alone.
void ArecontSliderRange(CWnd* slider, const CString& range)
{
    if (range.Find(u'~') >= 0)
        ArecontSlider(slider, LeadingNumber(wq::TarselUtility::GetProfileLValue(range, u'~')),
                      LeadingNumber(wq::TarselUtility::GetProfileRValue(range, u'~')));
}

} // namespace

BEGIN_MESSAGE_MAP(CPageArecontVideoV2, CCameraVideoPage)
    ON_WM_HSCROLL()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(wq::wm_BK_MSG_GENERIC_GETIMAGE, &CPageArecontVideoV2::OnGetImage)
END_MESSAGE_MAP()

CPageArecontVideoV2::CPageArecontVideoV2(wq::TarselBackground* controller)
    : CSubStreamVideoPage(IDD_ARECONT_VIDEO, controller, u"@#Would you like to change main's [Video Codec] to %s?@@2-10-090219",
                          ArecontSubStreamSettings(),
                          CameraPageLayout{.placeholder = IDC_ARECONT_PREVIEW_MAIN, .link = 1614, .status = 0})
{
}

CPageArecontVideoV2::~CPageArecontVideoV2() = default;

HINSTANCE CPageArecontVideoV2::TemplateModule() const { return VideoPagesModuleA(); }

BOOL CPageArecontVideoV2::OnInitDialog()
{
    CSubStreamVideoPage::OnInitDialog();
    // Registers this window for the message that carries the picture asked for by RequestSnapshot
    // and that OnGetImage handles.
    Controller()->RegMessage(GetSafeHwnd(), wq::wm_BK_MSG_GENERIC_GETIMAGE);
    // Four characters hold an offset to 9999 at most. The limit applies to typing only; text set
    // by the program is not cut.
    for (const auto& [id, limit] : {std::pair{1417, 20}, std::pair{IDC_ARECONT_SENSOR_X, 4}, std::pair{IDC_ARECONT_SENSOR_Y, 4}})
        if (CWnd* edit = GetDlgItem(id))
            edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit));
    return TRUE;
}

// ---- loading --------------------------------------------------------------------------------

void CPageArecontVideoV2::LoadProfile()
{
    // Nothing of the camera shown before stays.
    m_frameCaps.clear();
    Fill(IDC_ARECONT_SENSOR_SIZE, {});
    for (const ArecontStreamIds& ids : kArecontStreams) {
        Fill(ids.format, {});
        Fill(ids.bitrate, {});
        // The order is relied on elsewhere: index 0 is the full view and index 1 the half view,
        // both when a stream is shown and when it is read back.
        Fill(ids.fov, {wq::ele::Tr(u"@#Full@@1-10-090219"), wq::ele::Tr(u"@#Half@@1-10-090219")});
    }
    const wq::CEleChannel* channel = Channel();
    const auto video = channel != nullptr ? ProfileTag(*channel, u"wq:video") : nullptr;
    if (video == nullptr)
        return;
    const bool editable = IsEditable() != FALSE;
    const CString sizes = TagText(video, u"sensor_size");
    Fill(IDC_ARECONT_SENSOR_SIZE, SplitList(sizes));
    // A profile that names no sensor sizes leaves nothing to choose, so the list stays off even on
    // an editable page.
    EnableControl(IDC_ARECONT_SENSOR_SIZE, editable && !sizes.IsEmpty());
    // Kept for ShowStreamValues, which derives the frame-rate limit from these entries and the
    // index of the selected sensor size.
    m_frameCaps = SplitList(TagText(video, u"fps"));
    const CString codecs = TagText(video, u"video_codecs");
    for (const ArecontStreamIds& ids : kArecontStreams) {
        Fill(ids.format, SplitList(codecs));
        if (codecs.IsEmpty())
            EnableControl(ids.format, false);
    }
    const auto jpeg = ProfileTag(*channel, u"wq:video", u"wq:mjpeg_setting");
    const CString quality = TagText(jpeg, u"quality");
    // The Motion JPEG quality range serves all three sliders, and the same slider shows the H.264
    // quality when a stream uses that codec.
    for (const ArecontStreamIds& ids : kArecontStreams) {
        ArecontSliderRange(GetDlgItem(ids.quality), quality);
        if (quality.IsEmpty())
            EnableControl(ids.quality, false);
    }
    const auto h264 = ProfileTag(*channel, u"wq:video", u"wq:h264_setting");
    std::vector<CString> bitrates = SplitList(TagText(h264, u"bitrate"));
    // A bit rate of 0 is offered as Unlimited: 0 and 512 appear as Unlimited and 512.
    // ShowOwnStreamValues makes the same replacement, or the stored 0 would not be found in the
    // list.
    for (CString& bitrate : bitrates)
        if (bitrate.CompareNoCase(u"0") == 0)
            bitrate = u"Unlimited";
    for (const ArecontStreamIds& ids : kArecontStreams) {
        Fill(ids.bitrate, bitrates);
        if (bitrates.empty())
            EnableControl(ids.bitrate, false);
    }
    const CString intra = TagText(h264, u"intra_period");
    ArecontSliderRange(GetDlgItem(IDC_ARECONT_GOV), intra);
    if (intra.IsEmpty())
        EnableControl(IDC_ARECONT_GOV, false);
}

// Binds the main element first, then shows the sensor window, the sub-streams and finally the
// values that depend on all of them.
void CPageArecontVideoV2::LoadStreams(wq::CEleChannel& channel)
{
    Stream& main = m_streams[0];
    // Null for a channel of another type; the load then ends here, and the methods that need the
    // main element test for it.
    main.element = dynamic_cast<wq::CEleChannelArecont*>(&channel);
    if (main.element == nullptr)
        return;
    const bool editable = IsEditable() != FALSE;
    EnableGroup(kArecontStreams[0].group, editable);
    const wq::CEleChannelArecont_video_setting& video = main.element->video;
    // Has to come before the offset range: it sets m_storedSensor and may insert that size into
    // the list from which the range is worked out.
    SelectSensorSize(video.sensor_width, video.sensor_height);
    SetDlgItemText(IDC_ARECONT_SENSOR_X, video.sensor_x);
    SetDlgItemText(IDC_ARECONT_SENSOR_Y, video.sensor_y);
    SetSensorOffsetRange(m_storedSensor);
    for (const int sub : {1106, 1107})
        EnableControl(sub, editable);
    main.loadedCodec = video.video_codecs;
    m_loadedVideo = video.video_codecs;
    SelectOrAdd(kArecontStreams[0].format, video.video_codecs);
    // Both sub-streams are loaded before ShowStreamValues, which reads their elements and loaded
    // codecs.
    ShowSub(1);
    ShowSub(2);
    ShowStreamValues();
    // Only an editable page asks the camera for a picture.
    if (editable)
        RequestSnapshot();
    // Done once the size and offset boxes are filled, as it compares them with the stored values.
    UpdateSetButton();
}

void CPageArecontVideoV2::ShowSub(int stream)
{
    LoadSub(stream);
    Stream& sub = m_streams[size_t(stream)];
    // Without a sub-stream the loaded codec is emptied, so that none from the camera shown before
    // lingers.
    if (sub.element == nullptr) {
        sub.loadedCodec.Empty();
        return;
    }
    sub.loadedCodec = sub.element->video.video_codecs;
    SelectOrAdd(kArecontStreams[stream].format, sub.loadedCodec);
}

// Needs a bound main element and does not test for it; LoadStreams returns before this call when
// there is none.
void CPageArecontVideoV2::ShowStreamValues()
{
    const wq::CEleChannelArecont* mainElement = m_streams[0].element;
    ArecontSliderPos(GetDlgItem(IDC_ARECONT_GOV), mainElement->video.h264_setting.intra_period);
    SetDlgItemText(IDC_ARECONT_GOV_TEXT, mainElement->video.h264_setting.intra_period);

    const auto* sizes = static_cast<const CComboBox*>(GetDlgItem(IDC_ARECONT_SENSOR_SIZE));
    // The limit goes by the selected sensor size, with -1 passed when the list is missing.
    m_frameLimit = ArecontFrameLimit(m_frameCaps, sizes != nullptr ? sizes->GetCurSel() : -1);
    // The ranges are set before ShowOwnStreamValues places the thumbs, because a slider clamps its
    // position to the range in force: with a range of 1 to 10, a position of 15 becomes 10.
    for (const ArecontStreamIds& ids : kArecontStreams)
        ArecontSlider(GetDlgItem(ids.fps), 1, m_frameLimit);

    EnableIntraPeriod();
    for (int i = 0; i < 3; ++i)
        ShowOwnStreamValues(i);
}

// One I-frame interval serves the whole camera, so a single H.264 stream is enough to need it.
// With the main stream on Motion JPEG and sub-stream 1 switched on with H.264, the controls are
// enabled. On a read-only page they are only ever turned off here.
void CPageArecontVideoV2::EnableIntraPeriod()
{
    const bool editable = IsEditable() != FALSE;
    bool anyH264 = ArecontIsH264(m_streams[0].loadedCodec);
    // A sub-stream that is switched off does not count, whatever codec it holds.
    for (int i = 1; i < 3; ++i)
        anyH264 = anyH264 || (SubOn(i) && ArecontIsH264(m_streams[size_t(i)].loadedCodec));
    for (const int id : {IDC_ARECONT_GOV_LABEL, IDC_ARECONT_GOV, IDC_ARECONT_GOV_TEXT})
        if (!anyH264)
            EnableControl(id, false);
        else if (editable)
            EnableControl(id, true);
}

void CPageArecontVideoV2::ShowStreamCodec(int stream)
{
    // The stream's values shown are those of its codec's own record: with the codec put back,
    // the stream shows the values its element holds again; the other streams keep their edits.
    Stream& shown = m_streams[size_t(stream)];
    if (shown.element == nullptr)
        return;
    // Refreshed before the two calls below, which both go by the loaded codec.
    shown.loadedCodec = shown.element->video.video_codecs;
    SelectOrAdd(kArecontStreams[stream].format, shown.loadedCodec);
    EnableIntraPeriod();
    ShowOwnStreamValues(stream);
}

// Shows one stream from the record of its loaded codec; the codec list is not consulted, so a
// choice that is still being asked about has no effect here.
void CPageArecontVideoV2::ShowOwnStreamValues(int i)
{
    const bool editable = IsEditable() != FALSE;
    const Stream& stream = m_streams[size_t(i)];
    const ArecontStreamIds& ids = kArecontStreams[i];
    if (stream.element == nullptr) {
        // A missing stream only gets its window boxes emptied; its sliders and lists are left as
        // they are.
        for (const int id : {ids.x, ids.y, ids.width, ids.height})
            SetDlgItemText(id, u"");
        return;
    }
    const wq::CEleChannelArecont_video_setting& video = stream.element->video;
    SetDlgItemText(ids.x, video.xpos);
    SetDlgItemText(ids.y, video.ypos);
    SetDlgItemText(ids.width, video.width);
    SetDlgItemText(ids.height, video.height);
    const bool h264 = ArecontIsH264(stream.loadedCodec);
    const CString& resolution = h264 ? video.h264_setting.resolution : video.mjpeg_setting.resolution;
    const CString& quality = h264 ? video.h264_setting.quality : video.mjpeg_setting.quality;
    const CString& fps = h264 ? video.h264_setting.fps : video.mjpeg_setting.fps;
    // F, in either case, stands for the full view; any other value, an empty one too, shows as
    // half.
    static_cast<CComboBox*>(GetDlgItem(ids.fov))->SetCurSel(resolution.CompareNoCase(u"F") == 0 ? 0 : 1);
    // The box gets the stored text and the slider only a position. Since ShownStream reads the
    // box, a value beyond the slider's range is still shown and saved unaltered.
    ArecontSliderPos(GetDlgItem(ids.quality), quality);
    SetDlgItemText(ids.qualityText, quality);
    ArecontSliderPos(GetDlgItem(ids.fps), fps);
    SetDlgItemText(ids.fpsText, fps);
    const CString& bitrate = video.h264_setting.bitrate;
    // A bit rate the profile does not offer leaves the list without a selection; unlike an unknown
    // codec it is not added.
    if (!Select(ids.bitrate, bitrate.CompareNoCase(u"0") == 0 ? CString(u"Unlimited") : bitrate))
        static_cast<CComboBox*>(GetDlgItem(ids.bitrate))->SetCurSel(-1);
    // The main stream has no switch of its own, so only the sub-streams also have to be on.
    const bool on = i == 0 ? editable : editable && SubOn(i);
    if (on) {
        // The bit rate belongs to H.264 alone. Motion JPEG enables the frame-rate controls below,
        // while H.264 leaves their state untouched here.
        for (const int id : {ids.bitrateLabel, ids.bitrate})
            EnableControl(id, h264);
        if (!h264)
            for (const int id : {ids.fpsLabel, ids.fps, ids.fpsText})
                EnableControl(id, true);
    }
}

void CPageArecontVideoV2::RefreshSchedule()
{
    CCameraVideoPage::RefreshSchedule();
    for (int i = 1; i < 3; ++i) {
        Stream& sub = m_streams[size_t(i)];
        if (sub.element == nullptr)
            continue;
        // The state of the scene button tells whether the stream's group is in use. The schedule
        // block is enabled only if that button is, the page is editable and the sub-stream is on.
        const CWnd* scene = GetDlgItem(kArecontStreams[i].scene);
        const bool on = IsEditable() != FALSE && SubOn(i) && scene != nullptr && scene->IsWindowEnabled();
        sub.block->Refresh(sub.element, on);
    }
}

// ---- saving ---------------------------------------------------------------------------------

ArecontStreamShown CPageArecontVideoV2::ShownStream(int stream) const
{
    const ArecontStreamIds& ids = kArecontStreams[stream];
    ArecontStreamShown shown;
    // Both codecs are passed on: the one loaded, whose record supplied the values shown, and the
    // one now picked in the list. They differ while a codec change is being sent.
    shown.codec = m_streams[size_t(stream)].loadedCodec;
    shown.shownCodec = Shown(ids.format);
    // Left at its default for the main stream, which cannot be switched off.
    if (stream != 0)
        shown.enabled = Checked(ids.enable) ? u"Y" : u"N";
    shown.x = GetControlText(ids.x);
    shown.y = GetControlText(ids.y);
    shown.width = GetControlText(ids.width);
    shown.height = GetControlText(ids.height);
    const auto* fov = static_cast<const CComboBox*>(GetDlgItem(ids.fov));
    // A list without a selection counts as the full view.
    shown.halfView = fov != nullptr && fov->GetCurSel() == 1;
    shown.bitrate = Shown(ids.bitrate);
    // Taken from the box, not the slider, which may have clamped a stored value.
    shown.fps = GetControlText(ids.fpsText);
    shown.quality = GetControlText(ids.qualityText);
    // The interval is entered once for the camera and travels with the main stream.
    if (stream == 0)
        shown.intraPeriod = GetControlText(IDC_ARECONT_GOV_TEXT);
    return shown;
}

// Writes all three streams but reports only the main channel's section. The sub-streams' changes
// are marked in their own elements.
uint32_t CPageArecontVideoV2::SaveStreams(wq::CEleChannel& channel)
{
    // Guards against a channel the page was not loaded with: the controls show another camera's
    // values then.
    if (&channel != m_streams[0].element)
        return 0;
    WriteStreams(false);
    // WriteStreams decided the main element's video bit.
    return (channel.modified_sections & kArecontVideo) != 0 ? kArecontVideo : 0;
}

// Moves the controls into the elements and marks the sections to send. With immediate set, the
// marks suit a send that follows at once; without it, they record only what changed.
void CPageArecontVideoV2::WriteStreams(bool immediate)
{
    Stream& main = m_streams[0];
    // The recording block has written the main name; the sub-channels' names follow it.
    const CString name = main.element->GetName();
    const bool mainVideo = WriteArecontStream(ShownStream(0), main.element->video, immediate);
    // An unchanged main stream loses its video bit in an ordinary save, while an immediate one
    // leaves the bit as it was.
    if (mainVideo)
        main.element->modified_sections |= kArecontVideo;
    else if (!immediate)
        main.element->modified_sections &= ~kArecontVideo;

    for (int i = 1; i < 3; ++i) {
        Stream& sub = m_streams[size_t(i)];
        if (sub.element == nullptr)
            continue;
        wq::CEleChannelArecont& element = *sub.element;
        // The name follows the channel's exactly.
        const bool common = WriteSubCommon(i, name, /*exactName*/ true, /*renamed*/ false, immediate);
        const bool video = WriteArecontStream(ShownStream(i), element.video, immediate);
        // Starts by clearing this page's bits and keeping all others. A change of the common
        // values then sets the mask without the video bit, and a change of the video values sets
        // it without the common bit. If only the frame rate changed, 0x8 is set and the common bit
        // stays clear.
        uint32_t bits = element.modified_sections & ~sub.mask;
        if (common)
            bits |= sub.mask & ~kArecontVideo;
        if (video)
            bits |= sub.mask & ~kCommonBit;
        // An immediate send carries the sub-channel whole.
        element.modified_sections = immediate ? (bits | sub.mask) : bits;
    }
}

// The writing is passed along as a function with immediate set, so the elements are filled as part
// of the send.
void CPageArecontVideoV2::SaveAndSendStreams()
{
    Stream& main = m_streams[0];
    if (main.element == nullptr)
        return;
    SendStreamsNow(*main.element, [this] { WriteStreams(true); }, {m_streams[1].element, m_streams[2].element});
}

// Stops a save while the sensor boxes differ from the stored sensor. That change resets the video
// settings and has to be confirmed through the Set button first.
bool CPageArecontVideoV2::ValidateStreams()
{
    if (SensorChangePending()) {
        wq::_MessageBox::Show(this, wq::ele::Tr(u"@#Please confirm the sensor change first@@2-10-090323").GetString(),
                              wq::CAppTitle::GetTitle().GetString(), MB_ICONERROR | MB_OK);
        return false;
    }
    return true;
}

void CPageArecontVideoV2::EnableStreams(bool editable)
{
    for (const int id : {1417, IDC_ARECONT_SENSOR_SIZE, IDC_ARECONT_SENSOR_X, IDC_ARECONT_SENSOR_Y,
                         IDC_ARECONT_SENSOR_X_SPIN, IDC_ARECONT_SENSOR_Y_SPIN, IDC_ARECONT_GOV, IDC_ARECONT_GOV_TEXT,
                         kArecontStreams[0].format, 1106, 1107})
        EnableControl(id, editable);
    // The groups are switched before the single buttons below, whose state would otherwise be
    // overwritten.
    for (const ArecontStreamIds& ids : kArecontStreams)
        EnableGroup(ids.group, editable);
    for (int i = 1; i < 3; ++i)
        m_streams[size_t(i)].block->Enable(editable);
    // Off whatever the page's state; UpdateSetButton turns it on once a sensor change is pending
    // on an editable page.
    EnableControl(IDC_ARECONT_SENSOR_SET, false);
    for (const ArecontStreamIds& ids : kArecontStreams)
        for (const int button : {ids.editSchedule, ids.newSchedule})
            EnableControl(button, false);
}

// ---- commands -------------------------------------------------------------------------------

BOOL CPageArecontVideoV2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // While the page fills its own controls, their notifications are not user edits. They skip
    // this block and go to the base class.
    if (!m_filling) {
        for (int i = 0; i < 3; ++i) {
            const ArecontStreamIds& ids = kArecontStreams[i];
            if (id == ids.format && code == kArecontSelChange) {
                OnVideoFormatChange(i);
                return TRUE;
            }
            if (i != 0 && id == ids.enable && code == kArecontClicked) {
                OnEnableSub(i);
                return TRUE;
            }
            if (id == ids.scene && code == kArecontClicked) {
                OnChangeScene(i);
                return TRUE;
            }
            // Only the sub-streams have a schedule block here, so the main stream is ruled out
            // before the pointer is used.
            if (i != 0 && m_streams[size_t(i)].block->OnCommand(wParam))
                return TRUE;
            if ((id == ids.fov || id == ids.bitrate) && code == kArecontSelChange) {
                MarkModified();
                return TRUE;
            }
        }
        // The range for the new size is set first. The offsets then return to 0, since the old
        // ones may lie outside that range.
        if (id == IDC_ARECONT_SENSOR_SIZE && code == kArecontSelChange) {
            SetSensorOffsetRange(Shown(IDC_ARECONT_SENSOR_SIZE));
            SetDlgItemText(IDC_ARECONT_SENSOR_X, u"0");
            SetDlgItemText(IDC_ARECONT_SENSOR_Y, u"0");
            UpdateSetButton();
            return TRUE;
        }
        // The offset is corrected when the box loses the focus, not while typing, so half-typed
        // numbers are left alone. The text is written back only if it differs, which avoids a
        // needless change notification.
        if ((id == IDC_ARECONT_SENSOR_X || id == IDC_ARECONT_SENSOR_Y) && code == kArecontKillFocus) {
            const int range = id == IDC_ARECONT_SENSOR_X ? m_xRange : m_yRange;
            const CString text = GetControlText(id);
            const CString kept = ClampSensorOffset(text, range);
            if (kept != text)
                SetDlgItemText(id, kept);
            UpdateSetButton();
            return TRUE;
        }
        if ((id == IDC_ARECONT_SENSOR_X || id == IDC_ARECONT_SENSOR_Y) && code == kArecontEditChange) {
            UpdateSetButton();
            return TRUE;
        }
        if (id == IDC_ARECONT_SENSOR_SET && code == kArecontClicked) {
            OnSetSensor();
            return TRUE;
        }
    }
    return CCameraVideoPage::OnCommand(wParam, lParam);
}

// The codec is filled into the question only when there is one. Any answer but yes counts as no.
bool CPageArecontVideoV2::Ask(const WCHAR* key, const CString& caption, const CString& codec)
{
    CString question = wq::ele::Tr(key);
    if (!codec.IsEmpty())
        question = wq::ele::Fill(question.GetString(), {codec});
    return wq::_MessageBox::ShowYesNo(this, question.GetString(), caption.GetString(), nullptr, nullptr) == IDYES;
}

// Asks about the new codec and, on yes, sends all streams at once. Picking the codec already
// loaded does nothing, and neither does a stream without an element.
void CPageArecontVideoV2::OnVideoFormatChange(int stream)
{
    static const WCHAR* const questions[] = {
        u"@#Would you like to change main's [Video Codec] to %s?@@2-10-090219",
        u"@#Would you like to change sub1's [Video Codec] to %s?@@2-10-090219",
        u"@#Would you like to change sub2's [Video Codec] to %s?@@2-10-090219"};
    const Stream& changed = m_streams[size_t(stream)];
    const CString codec = Shown(kArecontStreams[stream].format);
    if (changed.element == nullptr || codec.CompareNoCase(changed.loadedCodec) == 0)
        return;
    // What is sent at once must be acceptable: a refused value keeps the codec as loaded.
    if (!Validate()) {
        SelectOrAdd(kArecontStreams[stream].format, changed.loadedCodec);
        return;
    }
    if (Ask(questions[stream], wq::CAppTitle::GetTitle(), codec)) {
        SaveAndSendStreams();
        Reload();
    } else {
        // Nothing has been written after a no, so reloading brings the stored codec back into the
        // list.
        Reload();
        RefreshSchedule();
    }
}

void CPageArecontVideoV2::SendSubStreamSwitch()
{
    SaveAndSendStreams();
    Reload();
}

// Acts only when the scrolling ends; during a drag the value box keeps its old number and the page
// is not marked modified.
void CPageArecontVideoV2::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CCameraVideoPage::OnHScroll(code, position, bar);
    if (code != kArecontEndScroll || bar == nullptr)
        return;
    const int source = bar->GetDlgCtrlID();
    // Stays 0 for a scroll that comes from none of this page's sliders, which is then ignored.
    int text = source == IDC_ARECONT_GOV ? IDC_ARECONT_GOV_TEXT : 0;
    for (const ArecontStreamIds& ids : kArecontStreams) {
        if (source == ids.fps)
            text = ids.fpsText;
        if (source == ids.quality)
            text = ids.qualityText;
    }
    if (text == 0)
        return;
    // The position is read from the slider because the argument carries none at the end of a
    // scroll. The cast goes through CWnd since MFC hands a slider over as a CScrollBar pointer, a
    // class CSliderCtrl does not derive from.
    SetDlgItemText(text, ArecontNumber(static_cast<CSliderCtrl*>(static_cast<CWnd*>(bar))->GetPos()));
    MarkModified();
}

void CPageArecontVideoV2::OnShowWindow(BOOL show, UINT status)
{
    CCameraVideoPage::OnShowWindow(show, status);
    if (show) {
        // m_timer prevents a second start when the page is shown twice, and stays false if the
        // timer could not be created, so that the next showing tries again.
        if (IsEditable() != FALSE && !m_timer)
            m_timer = SetTimer(kSensorTimer, kArecontSensorMs, nullptr) != 0;
    } else {
        if (m_timer)
            KillTimer(kSensorTimer);
        m_timer = false;
    }
    ShowSubPreviews(show != FALSE);
}

void CPageArecontVideoV2::OnTimer(UINT_PTR id)
{
    // Catches changes for which no command came. The base class still receives every timer, this
    // one included.
    if (id == kSensorTimer)
        UpdateSetButton();
    CCameraVideoPage::OnTimer(id);
}

void CPageArecontVideoV2::OnDestroy()
{
    // The window still exists at this point, so the timer can be stopped before the base class
    // finishes the destruction.
    if (m_timer)
        KillTimer(kSensorTimer);
    m_timer = false;
    CCameraVideoPage::OnDestroy();
}

// ---- the sensor window ----------------------------------------------------------------------

void CPageArecontVideoV2::SelectSensorSize(const CString& width, const CString& height)
{
    // Width 1600 and height 1200 give 1600x1200, the form in which the list holds its sizes.
    m_storedSensor = width + u"x" + height;
    if (Select(IDC_ARECONT_SENSOR_SIZE, m_storedSensor))
        return;
    // A stored size the profile lacks is inserted at its place in the list. A negative position
    // means it has none, and the list is then left as it is.
    const int at = SensorInsertPosition(Items(IDC_ARECONT_SENSOR_SIZE), m_storedSensor);
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_ARECONT_SENSOR_SIZE));
    if (at >= 0 && list != nullptr) {
        list->InsertString(at, m_storedSensor);
        list->SetCurSel(at);
    }
}

// Works out how far the sensor window can move for a size and passes that to the spin buttons,
// while m_xRange and m_yRange keep it for clamping typed values.
void CPageArecontVideoV2::SetSensorOffsetRange(const CString& size)
{
    const auto [x, y] = SensorOffsetRange(Items(IDC_ARECONT_SENSOR_SIZE), size);
    m_xRange = x;
    m_yRange = y;
    for (const auto& [spin, range] : {std::pair{IDC_ARECONT_SENSOR_X_SPIN, x}, std::pair{IDC_ARECONT_SENSOR_Y_SPIN, y}})
        if (auto* control = GetDlgControl<CSpinButtonCtrl>(spin))
            control->SetRange32(0, range);
    // One test covers both boxes: with ranges of 0 and 200, the horizontal box is enabled too,
    // although its spin button cannot leave 0.
    const bool movable = (x != 0 || y != 0) && IsEditable() != FALSE;
    for (const int id : {IDC_ARECONT_SENSOR_X, IDC_ARECONT_SENSOR_Y})
        EnableControl(id, movable);
}

// Compares the boxes with the main element. An empty size list is no change. The offsets are
// compared as text, so 00 counts as different from a stored 0.
bool CPageArecontVideoV2::SensorChangePending() const
{
    const wq::CEleChannelArecont* main = m_streams[0].element;
    if (main == nullptr || GetSafeHwnd() == nullptr)
        return false;
    const CString stored = main->video.sensor_width + u"x" + main->video.sensor_height;
    const CString size = Shown(IDC_ARECONT_SENSOR_SIZE);
    return (!size.IsEmpty() && size.CompareNoCase(stored) != 0) ||
           GetControlText(IDC_ARECONT_SENSOR_X) != main->video.sensor_x ||
           GetControlText(IDC_ARECONT_SENSOR_Y) != main->video.sensor_y;
}

void CPageArecontVideoV2::UpdateSetButton()
{
    EnableControl(IDC_ARECONT_SENSOR_SET, IsEditable() != FALSE && SensorChangePending());
}

void CPageArecontVideoV2::OnSetSensor()
{
    // Read before ApplySensorChange, whose reload refills the list.
    const CString size = Shown(IDC_ARECONT_SENSOR_SIZE);
    if (!Ask(u"@#The video setting will be set to default value, Would you like to change sensor size?@@2-10-090323",
             wq::CAppTitle::GetTitle())) {
        // On no, the size goes back to the one the element holds.
        const wq::CEleChannelArecont* main = m_streams[0].element;
        if (main != nullptr) {
            m_storedSensor = main->video.sensor_width + u"x" + main->video.sensor_height;
            Select(IDC_ARECONT_SENSOR_SIZE, m_storedSensor);
        }
        UpdateSetButton();
        return;
    }
    ApplySensorChange();
    // The sub-streams' previews are stopped, as their settings have just been reset.
    for (int i = 1; i < 3; ++i)
        if (CConfigViewerHost* preview = ViewerHost(i))
            preview->Stop();
    RefreshSchedule();
    SetSensorOffsetRange(size);
}

// Replaces the video settings of every stream with the defaults and sends each element directly.
// On the main stream only the chosen codec, sensor size and offset survive; edits made in other
// controls are dropped.
void CPageArecontVideoV2::ApplySensorChange()
{
    Stream& main = m_streams[0];
    const auto size = SplitSize(Shown(IDC_ARECONT_SENSOR_SIZE));
    // A size that is none is never sent.
    if (main.element == nullptr || !size)
        return;
    // An empty selection leaves the codec of the defaults in place; otherwise the same codec is
    // set for viewing and recording.
    const CString codec = Shown(kArecontStreams[0].format);
    wq::CEleChannelArecont_video_setting& video = main.element->video;
    video.reset();
    video = main.element->default_video;
    if (!codec.IsEmpty())
        video.video_codecs = video.record_codec = codec;
    // The output window takes on the full size of the sensor: 1600x1200 sets both sensor_width and
    // width to 1600, and both heights to 1200.
    video.sensor_width = video.width = size->first;
    video.sensor_height = video.height = size->second;
    // Clamped here as well, against the ranges last set by SetSensorOffsetRange, so the value sent
    // does not depend on the box having lost the focus.
    video.sensor_x = ClampSensorOffset(GetControlText(IDC_ARECONT_SENSOR_X), m_xRange);
    video.sensor_y = ClampSensorOffset(GetControlText(IDC_ARECONT_SENSOR_Y), m_yRange);
    Controller()->UpdateVantorLensetup(*main.element, kArecontVideo);
    for (int i = 1; i < 3; ++i) {
        Stream& sub = m_streams[size_t(i)];
        if (sub.element == nullptr)
            continue;
        sub.element->video.reset();
        sub.element->video = sub.element->default_video;
        // The sub-streams stop recording: their windows no longer fit.
        sub.block->Schedules().SelectSchedule0();
        // With no schedule id selected, 0 is stored, so rec_schedule is never left empty.
        const CString schedule = sub.block->Schedules().GetSelectedScheduleId();
        sub.element->common.SetAt(u"rec_schedule", schedule.IsEmpty() ? CString(u"0") : schedule);
        // The sub-stream's whole mask is sent, not just the video section, because its schedule
        // among the common values changed too.
        Controller()->UpdateVantorLensetup(*sub.element, sub.mask);
    }
    ClearModified();
    Reload();
}

// ---- the output window and its snapshot -----------------------------------------------------

void CPageArecontVideoV2::OnChangeScene(int stream)
{
    // Lets the user draw a stream's output window on the camera's picture and sends the result at
    // once. A cancelled dialog or an empty rectangle changes nothing.
    Stream& target = m_streams[size_t(stream)];
    const wq::CEleChannelArecont* main = m_streams[0].element;
    if (target.element == nullptr || main == nullptr || !Validate())
        return;
    const ArecontStreamIds& ids = kArecontStreams[stream];
    const int x = LeadingNumber(GetControlText(ids.x));
    const int y = LeadingNumber(GetControlText(ids.y));
    // The dialog works with edges, the page with a corner and a size: 100, 50 with 800 by 600
    // becomes left 100, top 50, right 900, bottom 650.
    const RECT initial{x, y, x + LeadingNumber(GetControlText(ids.width)), y + LeadingNumber(GetControlText(ids.height))};
    const auto network = [&](const WCHAR* key) {
        CString value;
        main->network.Lookup(key, value);
        return value;
    };
    HdVideoPosAdjustParam param;
    param.vendor = u"Arecont";
    param.imageSize = static_cast<int>(m_snapshot.size());
    // Until a picture has arrived, the dialog gets a null image with size 0.
    param.image = m_snapshot.empty() ? nullptr : m_snapshot.data();
    param.recorder = main->recorder_guid;
    param.address = network(u"ip_addr");
    param.loginId = ArecontCommon(*main, u"login_id");
    param.password = ArecontCommon(*main, u"login_passwd");
    param.httpPort = network(u"http_port");
    param.streamingProtocol = network(u"streaming_protocol");
    param.initial = &initial;
    param.sensorWidth = LeadingNumber(main->video.sensor_width);
    param.sensorHeight = LeadingNumber(main->video.sensor_height);
    // The grid step follows the codec stored for this stream, not the one shown in its list.
    param.cellSize = SceneGridStep(target.element->video.video_codecs);
    param.parent = this;
    pelion::TarselControlsKernel kernel(*Controller());
    pelion::SkinAutoApplyScope skins;
    CDlgHdVideoPosAdjust dialog(kernel, param);
    if (dialog.DoModal() != IDOK)
        return;
    const RECT& chosen = dialog.m_result;
    if (chosen.right <= chosen.left || chosen.bottom <= chosen.top)
        return;
    // Turned back into a corner and a size: right 900 less left 100 gives a width of 800. The
    // result goes into the boxes because the save below reads the window from there.
    SetDlgItemText(ids.x, ArecontNumber(chosen.left));
    SetDlgItemText(ids.y, ArecontNumber(chosen.top));
    SetDlgItemText(ids.width, ArecontNumber(chosen.right - chosen.left));
    SetDlgItemText(ids.height, ArecontNumber(chosen.bottom - chosen.top));
    SaveAndSendStreams();
    Reload();
    RefreshSchedule();
}

// Asks the camera for a picture and returns without waiting; the id kept in m_snapshotRequest lets
// OnGetImage recognise the answer.
void CPageArecontVideoV2::RequestSnapshot()
{
    const wq::CEleChannelArecont* main = m_streams[0].element;
    if (main == nullptr)
        return;
    const auto network = [&](const WCHAR* key) {
        CString value;
        main->network.Lookup(key, value);
        return value;
    };
    m_snapshotRequest = Controller()->ControlVantorCameraArecontGetImage(
        main->recorder_guid, network(u"ip_addr").GetString(), ArecontCommon(*main, u"login_id"),
        ArecontCommon(*main, u"login_passwd"), network(u"http_port"), network(u"streaming_protocol"));
    // Drops the earlier picture, so that one from another camera or an old sensor window is not
    // offered while the answer is awaited.
    m_snapshot.clear();
}

LRESULT CPageArecontVideoV2::OnGetImage(WPARAM, LPARAM lParam)
{
    const auto* reply = wq::NoticeObject<wq::GenericGetImageTag>(lParam);
    // Every window that asked a camera for a picture hears every reply: only the answer to this
    // page's own request is this camera's.
    if (reply == nullptr || m_snapshotRequest == GUID_NULL || reply->guid != m_snapshotRequest)
        return 0;
    // The bytes are copied, so the picture stays available after the message has been handled. A
    // reply without data leaves the snapshot as it is.
    if (reply->data != nullptr && reply->dataSize > 0)
        m_snapshot.assign(reinterpret_cast<const BYTE*>(reply->data),
                          reinterpret_cast<const BYTE*>(reply->data) + reply->dataSize);
    return 0;
}
