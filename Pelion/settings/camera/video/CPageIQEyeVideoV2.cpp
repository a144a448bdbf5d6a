/*
 * Runs a settings page that edits three streams together: the main one, held by the channel
 * element, and two sub-streams with elements of their own, each possibly absent. A load fills
 * m_streams with the elements, cropping windows and working copies that the controls show; a save
 * reads them back through ShownStream, writes them into the elements and marks the changed
 * sections. A new codec, cropping window or sensor window is written and sent at once, after which
 * the page loads again, while encoder parameters only mark the page modified. The camera picture
 * for the cropping dialog is requested at load and arrives later as a message, matched by its
 * GUID.
 */
#include "Pelion/settings/camera/video/CPageIQEyeVideoV2.h"

#include "Pelion/common/dialogs/CDlgHdVideoPosAdjust.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/common/dialogs/TarselControlsKernel.h"
#include "Pelion/settings/camera/CPageIQEyeMotion.h"
#include "Pelion/settings/camera/video/VideoPageResourceQ.h"
#include "Pelion/settings/camera/video/VideoPageRulesD.h"
#include "Pelion/settings/dialogs/CDlgSensorSettings.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/kit/CScheduleCombo.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kIQEyeQSelChange = 1; // CBN_SELCHANGE
constexpr WORD kIQEyeQClicked = 0;   // BN_CLICKED
// Section bit of the video settings: SaveStreams returns it for the main stream,
// SendStreamsAndReload sets or clears it, and WriteSubStreams keeps it out of a change that
// touches only common values.
constexpr uint32_t kIQEyeQVideo = 0x8;

// Built on the first call and shared by later pages. The constructor can pass the reference to its
// base because the static object outlives the page.
const SubStreamPageSettings& IQEyeSubStreamSettingsQ()
{
    static const SubStreamPageSettings settings = [] {
        SubStreamPageSettings made = SubStreamSettingsOf(kIQEyeStreamsQ, &IQEyeStreamIdsQ::frame,
                                                         {kIQEyeStreamsQ[1].preview, kIQEyeStreamsQ[2].preview},
                                                         kSubStreamQuestionKeys);
        // The main stream's block has the page's own id, name and enabling box.
        made.blocks[0].channelId = IDC_IQEYEQ_CHANNEL_ID;
        made.blocks[0].name = IDC_IQEYEQ_NAME;
        made.blocks[0].nameLabel = IDC_IQEYEQ_NAME_LABEL;
        made.blocks[0].enableChannel = IDC_IQEYEQ_ENABLE_CHANNEL;
        // No to stopping the recording still switches the sub-stream off, recording as it was.
        made.offWhileRecording = true;
        return made;
    }();
    return settings;
}

// The result of Lookup is ignored on purpose: a key that is not found leaves the string empty, and
// that is what the caller gets.
CString IQEyeCommonQ(const wq::CEleChannel& channel, const WCHAR* key)
{
    CString value;
    channel.common.Lookup(key, value);
    return value;
}

// Does for the network section what IQEyeCommonQ does for the common one, an absent key again
// giving an empty string.
CString IQEyeNetworkQ(const wq::CEleChannelIQEye& channel, const WCHAR* key)
{
    CString value;
    channel.network.Lookup(key, value);
    return value;
}

} // namespace

// Messages not handled here go straight to CCameraVideoPage. A message map added to the
// CSubStreamVideoPage template between the two classes would be passed over unless this base is
// changed too.
BEGIN_MESSAGE_MAP(CPageIQEyeVideoV2, CCameraVideoPage)
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(wq::wm_BK_MSG_GENERIC_GETIMAGE, &CPageIQEyeVideoV2::OnGetImage)
END_MESSAGE_MAP()

CPageIQEyeVideoV2::CPageIQEyeVideoV2(wq::TarselBackground* controller)
    : CSubStreamVideoPage(IDD_IQEYE_VIDEO_V2, controller, u"@#Would you like to change main's [Video Codec] to %s?@@2-10-090219",
                          IQEyeSubStreamSettingsQ(),
                          CameraPageLayout{.placeholder = kIQEyeStreamsQ[0].preview, .link = IDC_IQEYEQ_LINK, .status = 0})
{
}

CPageIQEyeVideoV2::~CPageIQEyeVideoV2() = default;

HINSTANCE CPageIQEyeVideoV2::TemplateModule() const { return VideoPagesModuleQ(); }

BOOL CPageIQEyeVideoV2::OnInitDialog()
{
    CSubStreamVideoPage::OnInitDialog();
    // Snapshot replies reach this window only through this registration. The result is kept so
    // that OnDestroy takes back only a registration that was made.
    m_registered = Controller()->RegMessage(GetSafeHwnd(), wq::wm_BK_MSG_GENERIC_GETIMAGE);
    // The limit holds for what the operator types or pastes; a longer name set by the program is
    // still shown whole.
    if (CWnd* name = GetDlgItem(IDC_IQEYEQ_NAME))
        name->SendMessage(EM_LIMITTEXT, 40);
    return TRUE;
}

void CPageIQEyeVideoV2::OnDestroy()
{
    // Must happen here, while the window handle that identifies the registration is still valid.
    if (m_registered)
        Controller()->RemoveReg(GetSafeHwnd(), wq::wm_BK_MSG_GENERIC_GETIMAGE);
    m_registered = false;
    CCameraVideoPage::OnDestroy();
}

// Gives null for an index outside 0 to 2 and for a stream without a working copy. The page owns
// the copy and replaces it at the next load, so callers must not keep the pointer.
wq::CEleChannelIQEye* CPageIQEyeVideoV2::StreamEdit(int stream) const
{
    return stream >= 0 && stream < 3 ? m_streams[size_t(stream)].edit.get() : nullptr;
}

// ---- loading --------------------------------------------------------------------------------

void CPageIQEyeVideoV2::LoadProfile()
{
    // Nothing of the camera shown before stays.
    for (const IQEyeStreamIdsQ& ids : kIQEyeStreamsQ)
        Fill(ids.format, {});
    // Without a ready profile the three format lists stay empty.
    const wq::CEleChannel* channel = Channel();
    if (channel == nullptr || channel->profile == nullptr || !channel->profile->IsReady())
        return;
    // The profile has one codec list, which serves all three streams alike.
    const std::vector<CString> codecs = SplitList(TagText(ProfileTag(*channel, u"wq:video"), u"video_codecs"));
    for (const IQEyeStreamIdsQ& ids : kIQEyeStreamsQ)
        Fill(ids.format, codecs);
    // A non-empty width in the Motion JPEG setting is taken as the sign that the model can crop;
    // ShowSizeButton uses the flag for each stream, whatever its codec.
    m_croppingSupported = !TagText(ProfileTag(*channel, u"wq:video", u"wq:mjpeg_setting"), u"width").IsEmpty();
}

void CPageIQEyeVideoV2::LoadStreams(wq::CEleChannel& channel)
{
    Stream& main = m_streams[0];
    // A channel of another type gives null here and ends the load. The pointer also tells
    // SaveStreams later which channel the controls belong to.
    main.element = dynamic_cast<wq::CEleChannelIQEye*>(&channel);
    if (main.element == nullptr)
        return;
    // The per-stream dialog edits copies taken now: what it wrote before this load is gone.
    for (Stream& stream : m_streams)
        stream.edit = stream.element != nullptr ? std::shared_ptr<wq::CEleChannelIQEye>(
                                                      wq::CElementBase::CloneAs(*stream.element))
                                                : nullptr;
    SetDlgItemText(IDC_IQEYEQ_SENSOR, IQEyeWindowTextQ(IQEyeSensorWindowQ(main.element->video)));
    for (int i = 0; i < 3; ++i)
        ShowStream(i);
    // The picture serves only the cropping dialog, and ShowSizeButton disables its buttons on a
    // page that cannot be edited, so such a page does not trouble the camera.
    if (IsEditable() != FALSE)
        RequestSnapshot();
}

void CPageIQEyeVideoV2::ShowStream(int stream)
{
    Stream& shown = m_streams[size_t(stream)];
    const IQEyeStreamIdsQ& ids = kIQEyeStreamsQ[stream];
    // Only a sub-stream has to be looked up; LoadStreams has already checked the main element. A
    // missing sub-stream loses its window, so that nothing of an earlier camera is left on its
    // button.
    if (stream != 0) {
        LoadSub(stream);
        if (shown.element == nullptr) {
            shown.cropping = {};
            ShowSizeButton(stream);
            return;
        }
    }
    SelectOrAdd(ids.format, shown.element->video.video_codecs);
    // Set before ShowSizeButton, which takes the window from here and not from the element.
    shown.cropping = IQEyeCroppingWindowQ(shown.element->video);
    ShowSizeButton(stream);
}

void CPageIQEyeVideoV2::ShowStreamCodec(int stream)
{
    // The recorder refused the stream's video section whole: its format, its cropping window
    // and the encoder values its own dialog edits show what the camera keeps (the element holds
    // it again); the other streams keep the operator's edits.
    Stream& shown = m_streams[size_t(stream)];
    if (shown.element == nullptr)
        return;
    SelectOrAdd(kIQEyeStreamsQ[stream].format, shown.element->video.video_codecs);
    shown.cropping = IQEyeCroppingWindowQ(shown.element->video);
    shown.edit = std::shared_ptr<wq::CEleChannelIQEye>(wq::CElementBase::CloneAs(*shown.element));
    ShowSizeButton(stream);
}

// Derives the button from the codec stored in the element, not from the one selected in the list,
// so a choice not yet confirmed does not change it. The main stream needs only an element to be
// croppable; a sub-stream must also be switched on.
void CPageIQEyeVideoV2::ShowSizeButton(int stream)
{
    const Stream& shown = m_streams[size_t(stream)];
    const int button = kIQEyeStreamsQ[stream].size;
    const CString codec = shown.element != nullptr ? shown.element->video.video_codecs : CString();
    const IQEyeSizeButtonQ size = IQEyeSizeButtonOfQ(codec, m_croppingSupported, shown.cropping);
    SetDlgItemText(button, size.text);
    const bool on = stream == 0 ? shown.element != nullptr : SubOn(stream);
    EnableControl(button, size.croppable && on && IsEditable() != FALSE);
}

void CPageIQEyeVideoV2::RefreshSchedule()
{
    CCameraVideoPage::RefreshSchedule();
    const bool editable = IsEditable() != FALSE;
    for (int i = 1; i < 3; ++i) {
        Stream& sub = m_streams[size_t(i)];
        if (sub.element == nullptr)
            continue;
        const bool on = editable && SubOn(i);
        // The block is refreshed before its selection is read below, so that the edit button
        // follows the schedule now shown.
        sub.block->Refresh(sub.element, on);
        // The built-in schedules are not edited.
        const CString id = sub.block->Schedules().GetSafeHwnd() != nullptr ? sub.block->Schedules().GetSelectedScheduleId()
                                                                            : CString();
        // For example, id "1" leaves the button off, while "12" turns it on if the sub-stream is
        // on and the page editable. A schedule list without a window gives an empty id and so a
        // disabled button.
        EnableControl(kIQEyeStreamsQ[i].editSchedule,
                      on && !id.IsEmpty() && id.CompareNoCase(u"0") != 0 && id.CompareNoCase(u"1") != 0);
    }
}

// ---- saving ---------------------------------------------------------------------------------

IQEyeStreamShownQ CPageIQEyeVideoV2::ShownStream(int stream) const
{
    // Collects what a save would write from three places: the format and enabling box from the
    // controls, the cropping window from the stream's record, the encoder values from the working
    // copy.
    const Stream& kept = m_streams[size_t(stream)];
    IQEyeStreamShownQ shown;
    if (stream != 0)
        shown.enabled = Checked(kIQEyeStreamsQ[stream].enable) ? u"Y" : u"N";
    shown.codec = Shown(kIQEyeStreamsQ[stream].format);
    shown.cropping = kept.cropping;
    // Points into the working copy without owning it, so the result must be used before the next
    // load or ShowStreamCodec replaces that copy. WriteStreams and WriteSubStreams use it at once.
    shown.encoder = kept.edit != nullptr ? &kept.edit->video : nullptr;
    return shown;
}

uint32_t CPageIQEyeVideoV2::SaveStreams(wq::CEleChannel& channel)
{
    // The controls show the loaded channel; writing them into another one would give it this
    // camera's settings. The returned bit speaks for the main stream only, since the sub-streams
    // mark their changes on their own elements.
    if (&channel != m_streams[0].element)
        return 0;
    return WriteStreams() ? kIQEyeQVideo : 0;
}

bool CPageIQEyeVideoV2::WriteStreams()
{
    // The main element is used unchecked here and in WriteSubStreams: both callers have made sure
    // of it.
    WriteSubStreams();
    return WriteIQEyeStreamQ(ShownStream(0), m_streams[0].element->video);
}

void CPageIQEyeVideoV2::WriteSubStreams()
{
    // The recording block has written the main name; the sub-streams' names follow it.
    const CString name = m_streams[0].element->GetName();
    for (int i = 1; i < 3; ++i) {
        Stream& sub = m_streams[size_t(i)];
        if (sub.element == nullptr)
            continue;
        wq::CEleChannelIQEye& element = *sub.element;
        // The names follow the channel's exactly, letter case too; an immediate send tells the
        // recorder of the schedule as a save does.
        if (WriteSubCommon(i, name, /*exactName*/ true, /*renamed*/ false, /*immediate*/ false))
            element.modified_sections |= sub.mask & ~kIQEyeQVideo;
        // The two writes mark different bits. With a mask of the common bit and 0x8, a new name
        // marks only the common bit, a new codec only 0x8, and both together mark the two. Bits
        // are only added, so a change noted earlier is kept.
        if (WriteIQEyeStreamQ(ShownStream(i), element.video))
            element.modified_sections |= sub.mask & ~kCommonBit;
    }
}

void CPageIQEyeVideoV2::SaveAndSendStreams()
{
    if (m_streams[0].element == nullptr)
        return;
    SendStreamsAndReload();
    RefreshSchedule();
}

void CPageIQEyeVideoV2::SendStreamsAndReload()
{
    wq::CEleChannelIQEye* main = m_streams[0].element;
    if (main == nullptr)
        return;
    // As a save writes them: the main video bit says whether the shown stream differs.
    SendStreamsNow(*main, [this, main] {
        // The bit is cleared as well as set, so that an unchanged main video is not sent because
        // of a mark left from before. Other bits stay: OnVideoSize relies on this to send its
        // motion section along.
        if (WriteStreams())
            main->modified_sections |= kIQEyeQVideo;
        else
            main->modified_sections &= ~kIQEyeQVideo;
    }, {m_streams[1].element, m_streams[2].element});
    Reload();
}

void CPageIQEyeVideoV2::EnableStreams(bool editable)
{
    for (const int id : {IDC_IQEYEQ_NAME, IDC_IQEYEQ_SENSOR})
        EnableControl(id, editable);
    EnableGroup(kIQEyeStreamsQ[0].frame, editable);
    for (int i = 1; i < 3; ++i) {
        const IQEyeStreamIdsQ& ids = kIQEyeStreamsQ[i];
        // The box needs only an element, not a stream that is on; otherwise a sub-stream once
        // switched off could not be switched on again. The rest of its group and its recording
        // block do follow the switch.
        EnableControl(ids.enable, editable && m_streams[size_t(i)].element != nullptr);
        EnableGroup(ids.frame, editable && SubOn(i));
        m_streams[size_t(i)].block->Enable(editable && SubOn(i));
    }
    // Set up again by the schedules' refresh.
    EnableControl(IDC_IQEYEQ_ENABLE_CHANNEL, false);
    for (const IQEyeStreamIdsQ& ids : kIQEyeStreamsQ)
        for (const int button : {ids.editSchedule, ids.newSchedule})
            EnableControl(button, false);
    // Comes last because these buttons depend on codec, profile and window as well, which the
    // group calls above do not consider.
    for (int i = 0; i < 3; ++i)
        ShowSizeButton(i);
}

// ---- commands -------------------------------------------------------------------------------

BOOL CPageIQEyeVideoV2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // While m_filling is set, a notification from the page's own controls is not taken for an
    // operator's choice and goes to the base class only.
    if (!m_filling) {
        for (int i = 0; i < 3; ++i) {
            const IQEyeStreamIdsQ& ids = kIQEyeStreamsQ[i];
            if (id == ids.format && code == kIQEyeQSelChange) {
                OnVideoFormatChange(i);
                return TRUE;
            }
            if (id == ids.size && code == kIQEyeQClicked) {
                OnVideoSize(i);
                return TRUE;
            }
            if (id == ids.params && code == kIQEyeQClicked) {
                OnVideoParameters(i);
                return TRUE;
            }
            // The main stream is left out here and in the block call below: commands of its
            // enabling box and recording block fall through to the base class.
            if (i != 0 && id == ids.enable && code == kIQEyeQClicked) {
                OnEnableSub(i);
                return TRUE;
            }
            if (i != 0 && m_streams[size_t(i)].block->OnCommand(wParam))
                return TRUE;
        }
        if (id == IDC_IQEYEQ_SENSOR && code == kIQEyeQClicked) {
            OnSensorSettings();
            return TRUE;
        }
    }
    return CCameraVideoPage::OnCommand(wParam, lParam);
}

// Only Yes counts as consent; closing the box in any other way is a refusal. An empty value shows
// the translated question as it is, without filling in a placeholder.
bool CPageIQEyeVideoV2::Ask(const WCHAR* key, const CString& value)
{
    CString question = wq::ele::Tr(key);
    if (!value.IsEmpty())
        question = wq::ele::Fill(question.GetString(), {value});
    return wq::_MessageBox::ShowYesNo(this, question.GetString(), wq::CAppTitle::GetTitle().GetString(), nullptr,
                                      nullptr) == IDYES;
}

void CPageIQEyeVideoV2::OnVideoFormatChange(int stream)
{
    static const WCHAR* const questions[] = {u"@#Would you like to change main's [Video Codec] to %s?@@2-10-090219",
                                             u"@#Would you like to change sub1's [Video Codec] to %s?@@2-10-090219",
                                             u"@#Would you like to change sub2's [Video Codec] to %s?@@2-10-090219"};
    const wq::CEleChannelIQEye* element = m_streams[size_t(stream)].element;
    if (element == nullptr)
        return;
    const int list = kIQEyeStreamsQ[stream].format;
    const CString stored = element->video.video_codecs;
    const CString codec = Shown(list);
    // Letter case does not count: choosing "H264" over a stored "h264" asks and sends nothing.
    if (codec.IsEmpty() || codec.CompareNoCase(stored) == 0)
        return;
    // What is sent at once must be acceptable; a refused page keeps the stored codec, so that no
    // later save changes it without the question.
    if (!Validate()) {
        SelectOrAdd(list, stored);
        return;
    }
    // Nothing has been written into the element so far, so after a No it is enough to put the list
    // back. A Yes sends the pending edits of all three streams, not just this codec.
    if (Ask(questions[stream], codec))
        SaveAndSendStreams();
    else
        SelectOrAdd(list, stored);
}

void CPageIQEyeVideoV2::OnVideoSize(int stream)
{
    Stream& target = m_streams[size_t(stream)];
    const wq::CEleChannelIQEye* main = m_streams[0].element;
    if (target.element == nullptr || main == nullptr || !Validate())
        return;
    // The dialog starts from the window stored in the element. It gets only a pointer to this
    // local, which therefore has to live until DoModal returns.
    const RECT initial = IQEyeCroppingRectQ(IQEyeCroppingWindowQ(target.element->video));
    HdVideoPosAdjustParam param;
    param.vendor = u"IQeye";
    param.imageSize = static_cast<int>(m_snapshot.size());
    // Until the camera has answered, the snapshot is empty and the dialog opens with a null image
    // of size 0.
    param.image = m_snapshot.empty() ? nullptr : m_snapshot.data();
    // The connection values come from the main element whichever stream is cropped, while the
    // window, sensor size and grid come from the chosen stream.
    param.recorder = main->recorder_guid;
    param.address = IQEyeNetworkQ(*main, u"ip_addr");
    param.loginId = IQEyeCommonQ(*main, u"login_id");
    param.password = IQEyeCommonQ(*main, u"login_passwd");
    param.httpPort = IQEyeNetworkQ(*main, u"http_port");
    param.streamingProtocol = IQEyeNetworkQ(*main, u"streaming_protocol");
    param.initial = &initial;
    param.sensorWidth = LeadingNumber(target.element->video.width);
    param.sensorHeight = LeadingNumber(target.element->video.height);
    param.cellSize = IQEyeCroppingGridQ(target.element->video.video_codecs);
    param.parent = this;
    pelion::TarselControlsKernel kernel(*Controller());
    pelion::SkinAutoApplyScope skins;
    CDlgHdVideoPosAdjust dialog(kernel, param);
    if (dialog.DoModal() != IDOK)
        return;
    // A result that makes no valid window is dropped like a Cancel: nothing is changed or sent.
    const auto chosen = IQEyeWindowOfRectQ(dialog.m_result);
    if (!chosen)
        return;
    // This is where ShownStream picks up the new window when the streams are written.
    target.cropping = *chosen;
    wq::CEleChannelIQEye* channel = m_streams[0].element;
    // Has to be worked out before the send, which writes the new window into the element and would
    // make both sides equal. Confirming the same main window still sends the streams but leaves
    // the motion windows alone.
    const bool mainWindow = stream == 0 && IQEyeWindowTextQ(*chosen) != IQEyeWindowTextQ(IQEyeCroppingWindowQ(channel->video));
    if (mainWindow) {
        // The motion windows lie on the main stream's picture, which the new window changes:
        // they are switched off in the same send.
        ResetIQEyeMotionWindows(channel->motion);
        channel->modified_sections |= wq::CEleChannel::kSectionMotion;
    }
    SaveAndSendStreams();
    if (mainWindow)
        ReloadMotionPage();
}

void CPageIQEyeVideoV2::OnVideoParameters(int stream)
{
    if (m_streams[size_t(stream)].edit == nullptr)
        return;
    // The dialog receives plain pointers to working copies that each load replaces, so they are
    // handed over again before every opening.
    m_dialog.SetTarget(stream, m_streams[0].edit.get(), m_streams[1].edit.get(), m_streams[2].edit.get());
    if (m_dialog.DoModal() == IDOK)
        MarkModified();
}

void CPageIQEyeVideoV2::OnSensorSettings()
{
    wq::CEleChannelIQEye* main = m_streams[0].element;
    if (main == nullptr || !Validate())
        return;
    pelion::SkinAutoApplyScope skins;
    // This dialog gets the main element itself, not the working copy; after its OK,
    // ApplySensorWindow reads the window from that element.
    CDlgSensorSettings dialog(main, this);
    if (dialog.DoModal() != IDOK)
        return;
    ApplySensorWindow();
}

void CPageIQEyeVideoV2::ApplySensorWindow()
{
    wq::CEleChannelIQEye* main = m_streams[0].element;
    if (main == nullptr)
        return;
    // Taken before the loop, whose first pass already rewrites the main video, so that all streams
    // are fitted to the same window.
    const IQEyeWindowQ window = IQEyeSensorWindowQ(main->video);
    for (int i = 0; i < 3; ++i) {
        Stream& stream = m_streams[size_t(i)];
        if (stream.element == nullptr)
            continue;
        ApplyIQEyeSensorWindowQ(stream.element->video, stream.element->default_video,
                                Shown(kIQEyeStreamsQ[i].format), window);
        if (i == 0)
            continue;
        // The sub-streams stop recording: their windows are new.
        CScheduleCombo& schedules = stream.block->Schedules();
        // The list is changed first and then read back, so that the page and the element agree. If
        // the list has no window, the id is empty and "0" is stored instead.
        if (schedules.GetSafeHwnd() != nullptr)
            schedules.SelectSchedule0();
        const CString schedule = schedules.GetSafeHwnd() != nullptr ? schedules.GetSelectedScheduleId() : CString();
        stream.element->common.SetAt(u"rec_schedule", schedule.IsEmpty() ? CString(u"0") : schedule);
    }
    // The motion windows no longer fit the new window: off, in the same send as the window.
    ResetIQEyeMotionWindows(main->motion);
    // The sections are named outright here rather than gathered from the modified bits. Those bits
    // are then cleared on each element sent, so that a later save does not send the same changes
    // again.
    Controller()->UpdateVantorLensetup(*main, kStreamMasks[0] | wq::CEleChannel::kSectionMotion);
    main->modified_sections = 0;
    for (int i = 1; i < 3; ++i)
        if (wq::CEleChannelIQEye* sub = m_streams[size_t(i)].element) {
            Controller()->UpdateVantorLensetup(*sub, kStreamMasks[i]);
            sub->modified_sections = 0;
        }
    Reload();
    ClearModified();
    RefreshSchedule();
    // Done after the send and the reload, when the main element already holds the motion windows
    // switched off.
    ReloadMotionPage();
}

void CPageIQEyeVideoV2::ReloadMotionPage()
{
    // Only a motion page showing this camera (a camera whose motion is switched on and off only
    // has another page) shows the windows just switched off.
    wq::CEleChannelIQEye* main = m_streams[0].element;
    if (m_motion != nullptr && main != nullptr && m_motion->Channel() == main)
        m_motion->ResetMotionWindows(main);
}

// ---- the live previews and the snapshot -------------------------------------------------------

void CPageIQEyeVideoV2::OnShowWindow(BOOL show, UINT status)
{
    CCameraVideoPage::OnShowWindow(show, status);
    // The sub-stream previews follow the page: they are shown and hidden with it.
    ShowSubPreviews(show != FALSE);
}

void CPageIQEyeVideoV2::RequestSnapshot()
{
    const wq::CEleChannelIQEye* main = m_streams[0].element;
    if (main == nullptr)
        return;
    // The old picture goes before the new one is asked for, so a failed request cannot leave
    // another camera's picture behind. The new GUID also makes OnGetImage ignore a late answer to
    // an earlier request.
    m_snapshot.clear();
    m_snapshotRequest = Controller()->ControlVantorCameraIQEyeGetImage(
        main->recorder_guid, IQEyeNetworkQ(*main, u"ip_addr"), IQEyeCommonQ(*main, u"login_id"),
        IQEyeCommonQ(*main, u"login_passwd"), IQEyeNetworkQ(*main, u"http_port"));
}

LRESULT CPageIQEyeVideoV2::OnGetImage(WPARAM, LPARAM lParam)
{
    // m_snapshotRequest is GUID_NULL until a first request is made; it is tested separately below
    // because a reply with a null GUID would otherwise match it.
    const auto* reply = wq::NoticeObject<wq::GenericGetImageTag>(lParam);
    // Every window that asked a camera for a picture hears every reply: only the answer to this
    // page's own request is this camera's.
    if (reply == nullptr || m_snapshotRequest == GUID_NULL || reply->guid != m_snapshotRequest)
        return 0;
    // The bytes are copied, so the page does not depend on the reply's memory after this handler.
    // A reply without data leaves the snapshot as it was.
    if (reply->data != nullptr && reply->dataSize > 0)
        m_snapshot.assign(reinterpret_cast<const BYTE*>(reply->data),
                          reinterpret_cast<const BYTE*>(reply->data) + reply->dataSize);
    return 0;
}
