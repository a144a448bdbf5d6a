/*
 * Runs the FlexWATCH video page between two sources: the camera profile, which fills the lists,
 * and the edited channel, whose stored values are then selected in them. LoadProfile has to run
 * before LoadStreams, because it sets m_profileLoaded, and without that flag the stream values are
 * neither selected nor saved. Changes of video codec, recording codec and video mode go through
 * ConfirmValueChange, which stores and sends them at once. Other edits mark the page and reach the
 * channel in SaveStreams, apart from the rate mode, which is stored as soon as it is picked. The
 * M-JPEG frame rate drives the H.264 rate list, so FillH264Choices and SelectH264Values run again
 * when it changes.
 */
#include "Pelion/settings/camera/video/CPageFlexWATCHVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceL.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelFlexWATCH.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kFlexSelChange = 1; // CBN_SELCHANGE
constexpr UINT kFlexEndScroll = 8; // SB_ENDSCROLL

// The %s takes the chosen list text after translation. The codec question is also handed to the
// base class in the constructor.
constexpr const WCHAR* kFlexCodecQuestion = u"@#Would you like to change [Video Codec] to %s?@@2-10-090219";
constexpr const WCHAR* kFlexRecordQuestion = u"@#Would you like to change [Record Codec] to %s?@@2-10-090219";
constexpr const WCHAR* kFlexModeQuestion = u"@#Would you like to change [Video Mode] to %s?@@2-10-090219";

// LoadProfile empties these lists, EnableStreams switches them and UpdateCodecControls closes
// those left empty. A list missing here would keep the items of the camera shown before. The GOP
// slider is no list and is handled beside them.
constexpr int kFlexLists[] = {IDC_FLEX_VIDEO_MODE,       IDC_FLEX_VIDEO_FORMAT,     IDC_FLEX_RECORDING_FORMAT,
                              IDC_FLEX_MJPEG_RESOLUTION, IDC_FLEX_MJPEG_FPS,        IDC_FLEX_MJPEG_QUALITY,
                              IDC_FLEX_H264_RESOLUTION,  IDC_FLEX_H264_FPS,         IDC_FLEX_RATE_CONTROL,
                              IDC_FLEX_H264_QUALITY,     IDC_FLEX_BITRATE};
// The lists FillH264Choices empties and refills when the M-JPEG rate changes; the M-JPEG and codec
// lists must keep their selections then.
constexpr int kFlexH264Lists[] = {IDC_FLEX_H264_RESOLUTION, IDC_FLEX_H264_FPS, IDC_FLEX_RATE_CONTROL,
                                  IDC_FLEX_H264_QUALITY, IDC_FLEX_BITRATE};
// Lists whose change only marks the page.
constexpr int kFlexPlainLists[] = {IDC_FLEX_MJPEG_RESOLUTION, IDC_FLEX_MJPEG_QUALITY, IDC_FLEX_H264_RESOLUTION,
                                   IDC_FLEX_H264_FPS,         IDC_FLEX_H264_QUALITY,  IDC_FLEX_BITRATE};

} // namespace

// The scroll message alone needs an entry, for the GOP slider; the list changes arrive through
// OnStreamCommand.
BEGIN_MESSAGE_MAP(CPageFlexWATCHVideo, CCameraVideoPage)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CPageFlexWATCHVideo::CPageFlexWATCHVideo(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_FLEXWATCH_VIDEO, controller, u"@#%s seconds@@1-65-090828", kFlexCodecQuestion, kFlexWATCHVideoBlock,
                       CameraPageLayout{.placeholder = IDC_FLEX_PREVIEW, .link = IDC_FLEX_LINK, .status = 0})
{
}

CPageFlexWATCHVideo::~CPageFlexWATCHVideo() = default;

HINSTANCE CPageFlexWATCHVideo::TemplateModule() const { return VideoPagesModuleL(); }

FlexCamera CPageFlexWATCHVideo::Camera() const
{
    FlexCamera camera;
    if (const auto* flex = dynamic_cast<const wq::CEleChannelFlexWATCH*>(Channel())) {
        camera.model = flex->vmodel;
        flex->image.Lookup(u"light_frequency", camera.lightFrequency);
    }
    return camera;
}

// Empties first and fills afterwards, so each early return leaves a defined state. Without the
// video tag no list is filled. Without a light frequency or M-JPEG settings the codec and mode
// lists are filled but the stream lists stay empty and m_profileLoaded stays false.
void CPageFlexWATCHVideo::LoadProfile()
{
    // Nothing of the camera shown before survives: without this camera's ready profile and a light
    // frequency the lists stay empty and the save keeps what the camera holds.
    for (const int list : kFlexLists)
        Fill(list, {});
    // The range collapses to 0..0; the redraw is asked for with the second message, once both ends
    // are set.
    if (CWnd* gop = GetDlgItem(IDC_FLEX_GOP)) {
        gop->SendMessage(TBM_SETRANGEMIN, FALSE, 0);
        gop->SendMessage(TBM_SETRANGEMAX, TRUE, 0);
    }
    SetDlgItemText(IDC_FLEX_GOP_VALUE, u"");
    // Cleared before the first return, so that a failed load can't leave the flag of the previous
    // camera standing and let SaveStreams write empty lists.
    m_profileLoaded = false;
    const wq::CEleChannel* channel = Channel();
    if (dynamic_cast<const wq::CEleChannelFlexWATCH*>(channel) == nullptr)
        return;
    const auto video = ProfileTag(*channel, u"wq:video");
    if (video == nullptr)
        return;
    Fill(IDC_FLEX_VIDEO_FORMAT, SplitList(TagText(video, u"video_codecs")));
    // The recording choices are fixed rather than read from the profile: one codec is recorded,
    // even when the video codec is "jpeg-h264".
    Fill(IDC_FLEX_RECORDING_FORMAT, {u"jpeg", u"h264"});
    Fill(IDC_FLEX_VIDEO_MODE, SplitList(TagText(video, u"video_mode")));
    // The result is the ending of the profile's attribute names: "resolution_" and "fps_" are each
    // completed with it, so an empty one names no list to read.
    const CString standard = FlexStandard(Camera().lightFrequency);
    const auto mjpeg = ProfileTag(*channel, u"wq:video", u"wq:mjpeg_setting");
    if (standard.IsEmpty() || mjpeg == nullptr)
        return;
    Fill(IDC_FLEX_MJPEG_RESOLUTION, SplitList(TagText(mjpeg, CString(u"resolution_") + standard)));
    Fill(IDC_FLEX_MJPEG_FPS, SplitList(TagText(mjpeg, CString(u"fps_") + standard)));
    Fill(IDC_FLEX_MJPEG_QUALITY, SplitList(TagText(mjpeg, u"quality")));
    // Comes last because the H.264 rates are worked out from the M-JPEG rate shown or stored. Its
    // result decides whether the stream values are selected and saved at all.
    m_profileLoaded = FillH264Choices();
}

// The checks stand before the clearing, so a false result leaves the H.264 lists as they were.
// After a true result their selections are gone, and SelectH264Values has to set them again.
bool CPageFlexWATCHVideo::FillH264Choices()
{
    const auto* flex = dynamic_cast<const wq::CEleChannelFlexWATCH*>(Channel());
    if (flex == nullptr)
        return false;
    const CString standard = FlexStandard(Camera().lightFrequency);
    const auto h264 = ProfileTag(*flex, u"wq:video", u"wq:h264_setting");
    if (standard.IsEmpty() || h264 == nullptr)
        return false;
    for (const int list : kFlexH264Lists)
        Fill(list, {});
    Fill(IDC_FLEX_H264_RESOLUTION, SplitList(TagText(h264, CString(u"resolution_") + standard)));
    // The rate shown goes first, because after a change in the M-JPEG list the channel still holds
    // the old one.
    const CString base = ShownOr(Shown(IDC_FLEX_MJPEG_FPS), flex->video.mjpeg_setting.fps);
    Fill(IDC_FLEX_H264_FPS, FlexH264FrameRates(base, TagText(h264, CString(u"fps_") + standard)));
    Fill(IDC_FLEX_RATE_CONTROL, SplitList(TagText(h264, u"mode")));
    Fill(IDC_FLEX_H264_QUALITY, SplitList(TagText(h264, u"quality")));
    Fill(IDC_FLEX_BITRATE, SplitList(TagText(h264, u"bitrate")));
    // The profile may give the two ends in either order: 30 and 1 still make a slider from 1 to
    // 30. With no readable range the slider is held at 0.
    const auto gop = WholeRange(TagText(h264, u"GOP"));
    if (CWnd* slider = GetDlgItem(IDC_FLEX_GOP)) {
        slider->SendMessage(TBM_SETRANGEMIN, FALSE, gop ? std::min(gop->first, gop->second) : 0);
        slider->SendMessage(TBM_SETRANGEMAX, FALSE, gop ? std::max(gop->first, gop->second) : 0);
        slider->SendMessage(TBM_SETTICFREQ, 1, 0);
    }
    return true;
}

// Items are matched by the size they stand for on this camera, not by their text, and the first
// match wins. A stored width of 640 and height of 480 look for "640x480", whatever the case of the
// x. With both parts empty nothing is added, as the text would be a bare "x".
void CPageFlexWATCHVideo::SelectResolution(int list, const CString& width, const CString& height)
{
    const CString wanted = width + u"x" + height;
    const FlexCamera camera = Camera();
    const std::vector<CString> items = Items(list);
    for (size_t i = 0; i < items.size(); ++i) {
        const std::optional<CString> size = FlexResolutionOf(items[i], camera);
        if (size && size->CompareNoCase(wanted) == 0) {
            if (auto* box = static_cast<CComboBox*>(GetDlgItem(list)))
                box->SetCurSel(static_cast<int>(i));
            return;
        }
    }
    // A size the model's list lacks is shown as the camera holds it.
    if (!width.IsEmpty() || !height.IsEmpty())
        SelectOrAdd(list, wanted);
}

// Expects the M-JPEG lists to be filled already; a stored value they lack is added, so the page
// shows what the camera holds.
void CPageFlexWATCHVideo::SelectMjpegValues()
{
    const auto* flex = dynamic_cast<const wq::CEleChannelFlexWATCH*>(Channel());
    if (flex == nullptr)
        return;
    const wq::CEleChannelFlexWATCH_mjpeg_setting& mjpeg = flex->video.mjpeg_setting;
    SelectResolution(IDC_FLEX_MJPEG_RESOLUTION, mjpeg.width, mjpeg.height);
    // The rate is matched by its value ("15" is "15.0").
    const std::vector<CString> rates = Items(IDC_FLEX_MJPEG_FPS);
    bool found = false;
    for (size_t i = 0; i < rates.size() && !found; ++i)
        if (FlexSameRate(rates[i], mjpeg.fps)) {
            static_cast<CComboBox*>(GetDlgItem(IDC_FLEX_MJPEG_FPS))->SetCurSel(static_cast<int>(i));
            found = true;
        }
    // Reached with no rate of equal value in the list: the stored text becomes an item of its own.
    if (!found)
        SelectOrAdd(IDC_FLEX_MJPEG_FPS, mjpeg.fps);
    SelectOrAdd(IDC_FLEX_MJPEG_QUALITY, mjpeg.quality);
}

// Sets the H.264 controls from the channel, after a load and after each refill of the lists.
void CPageFlexWATCHVideo::SelectH264Values()
{
    const auto* flex = dynamic_cast<const wq::CEleChannelFlexWATCH*>(Channel());
    if (flex == nullptr)
        return;
    const wq::CEleChannelFlexWATCH_h264_setting& h264 = flex->video.h264_setting;
    SelectResolution(IDC_FLEX_H264_RESOLUTION, h264.width, h264.height);
    // The stored fps is a position in the list and not a rate, so it is turned into an index that
    // fits the present count. An empty list has no position to select.
    if (auto* rates = static_cast<CComboBox*>(GetDlgItem(IDC_FLEX_H264_FPS)); rates != nullptr && rates->GetCount() > 0)
        rates->SetCurSel(FlexH264Position(h264.fps, rates->GetCount()));
    SelectOrAdd(IDC_FLEX_RATE_CONTROL, h264.mode);
    SelectOrAdd(IDC_FLEX_H264_QUALITY, h264.quality);
    SelectOrAdd(IDC_FLEX_BITRATE, h264.bitrate);
    // The slider takes the number at the start of the stored text, while the field gets the text
    // itself. The field is what SaveStreams reads, so an untouched GOP length goes back as it was
    // stored.
    if (CWnd* gop = GetDlgItem(IDC_FLEX_GOP))
        gop->SendMessage(TBM_SETPOS, TRUE, LeadingNumber(h264.gop_length));
    SetDlgItemText(IDC_FLEX_GOP_VALUE, h264.gop_length);
}

// The codec and mode are shown even without a profile; the stream values wait for m_profileLoaded.
void CPageFlexWATCHVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* flex = dynamic_cast<wq::CEleChannelFlexWATCH*>(&channel);
    if (flex == nullptr)
        return;
    const wq::CEleChannelFlexWATCH_video_setting& video = flex->video;
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    SelectOrAdd(IDC_FLEX_VIDEO_FORMAT, video.video_codecs);
    // With a single video codec the recording list shows that codec whatever is stored. Video
    // "h264" with recording "jpeg" shows "h264" in both lists, and a later SaveStreams writes
    // "h264" as the recording codec too.
    const bool single = video.video_codecs == u"jpeg" || video.video_codecs == u"h264";
    SelectOrAdd(IDC_FLEX_RECORDING_FORMAT, single ? video.video_codecs : video.record_codec);
    SelectOrAdd(IDC_FLEX_VIDEO_MODE, video.video_mode);
    if (m_profileLoaded) {
        SelectMjpegValues();
        SelectH264Values();
    }
    UpdateCodecControls();
}

// Goes by the codec and rate mode stored in the channel, not by those shown, so it must run after
// the channel has been updated. A codec or rate mode the rules don't know leaves its controls as
// they were. The check for empty lists comes last because it overrides what was enabled above it.
void CPageFlexWATCHVideo::UpdateCodecControls()
{
    const auto* flex = dynamic_cast<const wq::CEleChannelFlexWATCH*>(Channel());
    if (flex == nullptr || IsEditable() == FALSE)
        return;
    EnableControl(IDC_FLEX_VIDEO_MODE, flex->vmodel.CompareNoCase(kFlexSingleSizeModel) != 0);
    const FlexCodecControls controls = FlexControlsOf(flex->video.video_codecs, flex->video.h264_setting.mode);
    if (controls.known) {
        EnableControl(IDC_FLEX_RECORDING_FORMAT, controls.recording);
        for (const int id : {IDC_FLEX_MJPEG_RESOLUTION, IDC_FLEX_MJPEG_FPS, IDC_FLEX_MJPEG_QUALITY})
            EnableControl(id, controls.jpeg);
        for (const int id : {IDC_FLEX_H264_RESOLUTION, IDC_FLEX_H264_FPS, IDC_FLEX_RATE_CONTROL, IDC_FLEX_GOP})
            EnableControl(id, controls.h264);
        if (controls.modeKnown) {
            EnableControl(IDC_FLEX_H264_QUALITY, controls.quality);
            EnableControl(IDC_FLEX_BITRATE, controls.bitrate);
        }
    }
    // A list the profile left empty offers nothing to choose.
    for (const int list : kFlexLists)
        if (Items(list).empty())
            EnableControl(list, false);
}

// Shows the stored codec again before the controls are set, since they follow the stored value and
// the list must agree with them.
void CPageFlexWATCHVideo::ApplyCodecControls()
{
    const auto* flex = dynamic_cast<const wq::CEleChannelFlexWATCH*>(Channel());
    if (flex == nullptr)
        return;
    SelectOrAdd(IDC_FLEX_VIDEO_FORMAT, flex->video.video_codecs);
    UpdateCodecControls();
}

// Switches everything alike first; for an editable page UpdateCodecControls then closes what the
// codec doesn't use. In the other order the loop would open those controls again.
void CPageFlexWATCHVideo::EnableStreams(bool editable)
{
    for (const int list : kFlexLists)
        EnableControl(list, editable);
    EnableControl(IDC_FLEX_GOP, editable);
    if (editable && Channel() != nullptr)
        UpdateCodecControls();
}

// Meant for the three lists that have a question: any list other than the two codec lists is taken
// as the video mode. An empty or unchanged choice asks nothing.
void CPageFlexWATCHVideo::ConfirmValueChange(int list, const WCHAR* questionKey)
{
    auto* flex = dynamic_cast<wq::CEleChannelFlexWATCH*>(Channel());
    if (flex == nullptr)
        return;
    wq::CEleChannelFlexWATCH_video_setting& video = flex->video;
    // A reference into the channel, so that assigning the chosen text further down changes the
    // camera's settings directly.
    CString& stored = list == IDC_FLEX_VIDEO_FORMAT ? video.video_codecs
                      : list == IDC_FLEX_RECORDING_FORMAT ? video.record_codec
                                                          : video.video_mode;
    const CString chosen = Shown(list);
    if (chosen.IsEmpty() || chosen.Compare(stored) == 0)
        return;
    const CString question = wq::ele::Fill(wq::ele::Tr(questionKey), {chosen});
    if (wq::_MessageBox::ShowYesNo(this, question.GetString(), wq::CAppTitle::GetTitle().GetString(), nullptr,
                                   nullptr) != IDYES) {
        // A refused change puts the stored value back in the list; the channel has not been
        // touched yet.
        SelectOrAdd(list, stored);
        return;
    }
    stored = chosen;
    // One streamed codec is also the one recorded: choosing "h264" while "jpeg" is recorded stores
    // "h264" for both. With "jpeg-h264" the recording codec stays, as either can be recorded.
    if (list == IDC_FLEX_VIDEO_FORMAT && chosen != u"jpeg-h264")
        video.record_codec = chosen;
    // Sent as the video section alone; the channel's change mask is left as it is.
    Controller()->UpdateVantorLensetup(*flex, kVideoSection);
    LoadFromChannel(flex);
    if (list == IDC_FLEX_RECORDING_FORMAT)
        RefreshSchedule();
    MarkModified();
}

// True means the command was dealt with here, even if the value turned out unchanged.
// Notifications other than a changed selection are left to the caller.
bool CPageFlexWATCHVideo::OnStreamCommand(int id, WORD code)
{
    if (code != kFlexSelChange)
        return false;
    auto* flex = dynamic_cast<wq::CEleChannelFlexWATCH*>(Channel());
    switch (id) {
    case IDC_FLEX_VIDEO_FORMAT:
        ConfirmValueChange(id, kFlexCodecQuestion);
        return true;
    case IDC_FLEX_RECORDING_FORMAT:
        ConfirmValueChange(id, kFlexRecordQuestion);
        return true;
    case IDC_FLEX_VIDEO_MODE:
        ConfirmValueChange(id, kFlexModeQuestion);
        return true;
    case IDC_FLEX_RATE_CONTROL:
        if (flex != nullptr) {
            const CString mode = Shown(id);
            if (!mode.IsEmpty() && mode.Compare(flex->video.h264_setting.mode) != 0) {
                // The first flag opens the quality and the second the bit rate; a mode without a
                // rule leaves both as they are.
                if (const auto controls = FlexModeControls(mode); controls && IsEditable() != FALSE) {
                    EnableControl(IDC_FLEX_H264_QUALITY, controls->first);
                    EnableControl(IDC_FLEX_BITRATE, controls->second);
                }
                // Kept in the edited channel at once, so that a reload after a question shows it.
                flex->video.h264_setting.mode = mode;
                MarkModified();
            }
        }
        return true;
    case IDC_FLEX_MJPEG_FPS:
        // Refilling drops the H.264 selections, so they are set again from the channel, with the
        // stored position applied to the new rates.
        if (flex != nullptr && Shown(id).Compare(flex->video.mjpeg_setting.fps) != 0) {
            // The H.264 rates are fractions of the M-JPEG rate: they follow it.
            if (FillH264Choices())
                SelectH264Values();
            MarkModified();
        }
        return true;
    default:
        break;
    }
    for (const int list : kFlexPlainLists)
        if (list == id) {
            MarkModified();
            return true;
        }
    return false;
}

int CPageFlexWATCHVideo::GopPosition() const
{
    const CWnd* gop = GetDlgItem(IDC_FLEX_GOP);
    return gop != nullptr ? static_cast<int>(gop->SendMessage(TBM_GETPOS)) : 0;
}

// The slider's messages arrive as scroll messages with the control in bar. Acting on the end of
// the scroll updates the field once a movement is finished, not on each step of a drag.
void CPageFlexWATCHVideo::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CCameraVideoPage::OnHScroll(code, position, bar);
    const auto* flex = dynamic_cast<const wq::CEleChannelFlexWATCH*>(Channel());
    if (code != kFlexEndScroll || bar == nullptr || flex == nullptr ||
        ::GetDlgCtrlID(bar->GetSafeHwnd()) != IDC_FLEX_GOP)
        return;
    // Asked from the slider itself, because the position argument carries a value only with the
    // thumb codes.
    const int at = GopPosition();
    // With a stored GOP length of 30, stopping at 30 restores the stored text and marks nothing,
    // while stopping at 45 writes "45" and marks the page.
    if (at == LeadingNumber(flex->video.h264_setting.gop_length)) {
        // Back at the camera's value: the field shows it again.
        SetDlgItemText(IDC_FLEX_GOP_VALUE, flex->video.h264_setting.gop_length);
        return;
    }
    CString text;
    text.Format(u"%d", at);
    SetDlgItemText(IDC_FLEX_GOP_VALUE, text);
    MarkModified();
}

// Takes the codecs over first, then writes the streams that codec uses, and returns the section to
// send or 0 for none. The video mode is not read here, since ConfirmValueChange has already stored
// it.
uint32_t CPageFlexWATCHVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* flex = dynamic_cast<wq::CEleChannelFlexWATCH*>(&channel);
    // Streams that were not loaded from this camera's profile are never written.
    if (flex == nullptr || !m_profileLoaded)
        return 0;
    wq::CEleChannelFlexWATCH_video_setting& video = flex->video;
    const CString format = Shown(IDC_FLEX_VIDEO_FORMAT);
    const CString recording = Shown(IDC_FLEX_RECORDING_FORMAT);
    if (!format.IsEmpty() && format.Compare(video.video_codecs) != 0)
        video.video_codecs = format;
    if (!recording.IsEmpty() && recording.Compare(video.record_codec) != 0)
        video.record_codec = recording;
    const FlexCamera camera = Camera();
    // Kept as functions so that the controls of a stream are read and written only if the codec
    // chosen below uses it.
    const auto mjpeg = [&] {
        return WriteFlexMjpeg({Shown(IDC_FLEX_MJPEG_RESOLUTION), Shown(IDC_FLEX_MJPEG_FPS), Shown(IDC_FLEX_MJPEG_QUALITY)},
                              camera, video.mjpeg_setting);
    };
    const auto h264 = [&] {
        FlexH264Shown shown;
        shown.resolution = Shown(IDC_FLEX_H264_RESOLUTION);
        const auto* rates = static_cast<const CComboBox*>(GetDlgItem(IDC_FLEX_H264_FPS));
        // The rate is handed on as its index in the list, the form in which the channel stores it;
        // -1 stands for no selection.
        shown.position = rates != nullptr ? rates->GetCurSel() : -1;
        shown.mode = Shown(IDC_FLEX_RATE_CONTROL);
        shown.quality = Shown(IDC_FLEX_H264_QUALITY);
        shown.bitrate = Shown(IDC_FLEX_BITRATE);
        GetDlgItemText(IDC_FLEX_GOP_VALUE, shown.gop);
        return WriteFlexH264(shown, camera, video.h264_setting);
    };
    // An empty codec list falls back to the stored codec. For "jpeg-h264" the M-JPEG part is
    // written first, and if it fails the H.264 part is not tried. A codec outside the three saves
    // no section.
    const CString codec = ShownOr(format, video.video_codecs);
    bool saved = false;
    if (codec == u"jpeg")
        saved = mjpeg();
    else if (codec == u"h264")
        saved = h264();
    else if (codec == u"jpeg-h264")
        saved = mjpeg() && h264();
    // The video section goes whole whenever its streams could be written, as the camera takes it.
    return saved ? kVideoSection : 0;
}
