#include "Pelion/settings/camera/video/CPageHikVisionVideoV2.h"

#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kHikSubSelChange = 1;       // CBN_SELCHANGE
constexpr WORD kHikSubClicked = 0;         // BN_CLICKED
constexpr WORD kHikSubEditChange = 0x0300; // EN_CHANGE
constexpr UINT kHikSubEndTrack = 8;        // TB_ENDTRACK
constexpr uint32_t kHikSubCommon = 0x1;
constexpr uint32_t kHikSubVideo = 0x8;
/** What the page adds to the sub-channel's mask with either section bit. */
constexpr uint32_t kHikSubMarker = 0x200;
constexpr uint32_t kHikSubMask = kHikSubMarker | kHikSubCommon | kHikSubVideo;

RecordingControls HikSubBlockControls()
{
    RecordingControls controls;
    controls.channelId = 0;
    controls.name = 0;
    controls.nameLabel = 0;
    controls.schedule = IDC_HIKVISION_SUB_SCHEDULE;
    controls.editSchedule = IDC_HIKVISION_SUB_EDIT_SCHEDULE;
    controls.newSchedule = IDC_HIKVISION_SUB_NEW_SCHEDULE;
    controls.pre = IDC_HIKVISION_SUB_PRE;
    controls.post = IDC_HIKVISION_SUB_POST;
    controls.enableChannel = 0;
    return controls;
}

CString HikSubCommon(const wq::CEleChannel& channel, const WCHAR* key)
{
    CString value;
    channel.common.Lookup(key, value);
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageHikVisionVideoV2, CCameraVideoPage)
    ON_WM_HSCROLL()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CPageHikVisionVideoV2::CPageHikVisionVideoV2(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_HIKVISION_VIDEO_SUB, controller, u"@#%s secs@@1-10-090219", u""),
      m_main(*this, kHikVisionMainStream), m_sub(*this, kHikVisionSubStream),
      m_subBlock(std::make_unique<RecordingBlock>(*this, u"@#%s secs@@1-10-090219", HikSubBlockControls()))
{
}

CPageHikVisionVideoV2::~CPageHikVisionVideoV2() = default;

HINSTANCE CPageHikVisionVideoV2::TemplateModule() const { return VideoPagesModuleC(); }

BOOL CPageHikVisionVideoV2::OnInitDialog()
{
    CCameraVideoPage::OnInitDialog();
    m_subBlock->Attach();
    m_userDefine = wq::ele::Tr(u"@#User Define@@1-83-090915");
    for (const int id : {kHikVisionMainStream.custom, kHikVisionSubStream.custom})
        if (CWnd* edit = GetDlgItem(id))
            edit->SendMessage(EM_LIMITTEXT, 4);
    return TRUE;
}

bool CPageHikVisionVideoV2::SubOn() const { return m_subElement != nullptr && Checked(IDC_HIKVISION_SUB_ENABLE); }

// ---- loading --------------------------------------------------------------------------------

void CPageHikVisionVideoV2::LoadChannels(wq::CEleChannel* channel, wq::CEleChannel* sub1, wq::CEleChannel*)
{
    if (dynamic_cast<wq::CEleChannelHikVision*>(channel) == nullptr)
        return;
    m_subElement = dynamic_cast<wq::CEleChannelHikVision*>(sub1);
    LoadFromChannel(channel);
}

void CPageHikVisionVideoV2::LoadProfile()
{
    m_main.Empty();
    m_sub.Empty();
    const auto* hik = dynamic_cast<const wq::CEleChannelHikVision*>(Channel());
    if (hik == nullptr)
        return;
    const CString setting = u"wq:" + hik->video.video_codecs + u"_setting";
    const auto tag = ProfileTag(*hik, u"wq:video", setting.GetString());
    if (tag == nullptr)
        return;
    m_main.Fill(tag, u"resolution", 40);
    m_sub.Fill(tag, u"sub_resolution", 40);
    // Kept until a later profile gives other bounds.
    m_customRangeText = TagText(tag, u"custom_bitrate");
    m_customRange = HikVisionCustomRange(m_customRangeText);
}

void CPageHikVisionVideoV2::LoadStreams(wq::CEleChannel& channel)
{
    auto* hik = dynamic_cast<wq::CEleChannelHikVision*>(&channel);
    if (hik == nullptr)
        return;
    m_loadedName = hik->GetName();
    SetDlgItemText(kHikVisionMainStream.codec, hik->video.video_codecs);
    m_main.Show(hik->video.mpeg4_setting, m_userDefine, IsEditable() != FALSE);
    LoadSub();
}

void CPageHikVisionVideoV2::LoadSub()
{
    const bool editable = IsEditable() != FALSE;
    CConfigViewerHost* preview = ViewerHost(1);
    const bool on = m_subElement != nullptr && m_subElement->video.enabled.CompareNoCase(u"Y") == 0;
    if (m_subElement != nullptr)
        m_subElement->visible = on;
    if (preview != nullptr) {
        if (on)
            preview->Start();
        else
            preview->Stop();
    }
    Check(IDC_HIKVISION_SUB_ENABLE, on);
    // A channel whose first sub-channel is missing has nothing to switch on.
    EnableControl(IDC_HIKVISION_SUB_ENABLE, m_subElement != nullptr && editable);
    EnableGroup(IDC_HIKVISION_SUB_GROUP, on && editable);
    if (m_subElement == nullptr) {
        for (const int list : {IDC_HIKVISION_SUB_SCHEDULE, IDC_HIKVISION_SUB_PRE, IDC_HIKVISION_SUB_POST})
            Fill(list, {});
        return;
    }
    m_subBlock->Load(*m_subElement, editable, on);
    m_sub.Show(m_subElement->video.mpeg4_setting, m_userDefine, on && editable);
}

bool CPageHikVisionVideoV2::ModifiedAfterLoad(const wq::CEleChannel& channel) const
{
    const bool main = (channel.modified_sections & (kHikSubCommon | kHikSubVideo)) != 0;
    const bool sub = m_subElement != nullptr && (m_subElement->modified_sections & (kHikSubCommon | kHikSubVideo)) != 0;
    return main || sub;
}

void CPageHikVisionVideoV2::RefreshSchedule()
{
    CCameraVideoPage::RefreshSchedule();
    if (m_subElement != nullptr)
        m_subBlock->Refresh(m_subElement, IsEditable() != FALSE && SubOn());
}

// ---- checks and saving ------------------------------------------------------------------------

bool CPageHikVisionVideoV2::CustomValid(const HikVisionStreamControls& stream,
                                        const wq::CEleChannelHikVisionMpeg4Settings* stored) const
{
    // Only a box the user can fill is checked: the custom bandwidth of a stream that uses it, when
    // the user chose it or typed it (what the camera holds blocks no save).
    const HikVisionStreamShown shown = stream.Shown(m_userDefine);
    if (!shown.userDefine)
        return true;
    const bool asStored = stored != nullptr && stored->enable_custom_bitrate.CompareNoCase(u"N") != 0 &&
                          shown.custom == stored->custom_bitrate;
    return asStored || HikVisionCustomValid(shown.custom, m_customRange);
}

bool CPageHikVisionVideoV2::ValidateStreams()
{
    const auto* hik = dynamic_cast<const wq::CEleChannelHikVision*>(Channel());
    const auto* main = hik != nullptr ? &hik->video.mpeg4_setting : nullptr;
    const auto* sub = m_subElement != nullptr ? &m_subElement->video.mpeg4_setting : nullptr;
    if (!CustomValid(m_main, main) || (SubOn() && !CustomValid(m_sub, sub)))
        return ReportIllegalValue(IDC_HIKVISION_BANDWIDTH_LABEL, m_customRangeText) != FALSE;
    return true;
}

void CPageHikVisionVideoV2::SaveChannels(wq::CEleChannel* channel, wq::CEleChannel* sub1, wq::CEleChannel*)
{
    // Only the elements this page was loaded with are written.
    if (channel == nullptr || channel != Channel() || sub1 != m_subElement)
        return;
    SaveToChannel(channel);
}

uint32_t CPageHikVisionVideoV2::SaveStreams(wq::CEleChannel& channel)
{
    auto* hik = dynamic_cast<wq::CEleChannelHikVision*>(&channel);
    if (hik == nullptr)
        return 0;
    SaveSub();
    const HikVisionStreamShown shown = m_main.Shown(m_userDefine);
    if (!HikVisionStreamDiffers(shown, hik->video.mpeg4_setting))
        return 0;
    WriteHikVisionStream(shown, hik->video.mpeg4_setting);
    return kVideoSection;
}

void CPageHikVisionVideoV2::SaveSub()
{
    if (m_subElement == nullptr)
        return;
    wq::CEleChannelHikVision& sub = *m_subElement;
    // Common: the name follows the channel's as loaded, exactly; a list with nothing selected keeps
    // the stored value.
    const CString name = HikVisionSubName(m_loadedName);
    const auto chosen = [&](const CString& shown, const WCHAR* key) {
        return shown.IsEmpty() ? HikSubCommon(sub, key) : shown;
    };
    const CString pre = chosen(m_subBlock->SelectedLevel(IDC_HIKVISION_SUB_PRE), u"pre_recording_id");
    const CString post = chosen(m_subBlock->SelectedLevel(IDC_HIKVISION_SUB_POST), u"post_recording_id");
    CScheduleCombo& schedules = m_subBlock->Schedules();
    const CString schedule =
        chosen(schedules.GetSafeHwnd() != nullptr ? schedules.GetSelectedScheduleId() : CString(), u"rec_schedule");
    const bool common = sub.GetName() != name || pre.CompareNoCase(HikSubCommon(sub, u"pre_recording_id")) != 0 ||
                        post.CompareNoCase(HikSubCommon(sub, u"post_recording_id")) != 0 ||
                        schedule.CompareNoCase(HikSubCommon(sub, u"rec_schedule")) != 0;
    if (common) {
        sub.SetName(name);
        sub.common.SetAt(u"pre_recording_id", pre);
        sub.common.SetAt(u"post_recording_id", post);
        sub.common.SetAt(u"rec_schedule", schedule);
        Controller()->ControlVantorAlarmConfirmUserEvent_Schedule(sub, schedule);
    }
    const CString enabled = Checked(IDC_HIKVISION_SUB_ENABLE) ? u"Y" : u"N";
    const HikVisionStreamShown shown = m_sub.Shown(m_userDefine);
    const bool video = enabled.CompareNoCase(sub.video.enabled) != 0 || HikVisionStreamDiffers(shown, sub.video.mpeg4_setting);
    if (video) {
        sub.video.enabled = enabled;
        WriteHikVisionStream(shown, sub.video.mpeg4_setting);
    }
    // The page decides its bits on the sub-channel from scratch on each save.
    uint32_t bits = sub.modified_sections & ~kHikSubMask;
    if (common)
        bits |= kHikSubMarker | kHikSubCommon;
    if (video)
        bits |= kHikSubMarker | kHikSubVideo;
    sub.modified_sections = bits;
}

void CPageHikVisionVideoV2::EnableStreams(bool editable)
{
    EnableGroup(IDC_HIKVISION_MAIN_GROUP, editable);
    m_main.Enable(editable, m_userDefine);
    EnableControl(IDC_HIKVISION_SUB_ENABLE, m_subElement != nullptr && editable);
    const bool sub = editable && SubOn();
    EnableGroup(IDC_HIKVISION_SUB_GROUP, sub);
    m_sub.Enable(sub, m_userDefine);
    m_subBlock->Enable(sub);
}

// ---- the user's changes -------------------------------------------------------------------------

bool CPageHikVisionVideoV2::OnStreamCommand(int id, WORD code)
{
    if (id == IDC_HIKVISION_SUB_ENABLE && code == kHikSubClicked) {
        OnSubSwitch();
        return true;
    }
    if (m_subBlock->OnCommand(MAKEWPARAM(id, code)))
        return true;
    for (HikVisionStreamControls* stream : {&m_main, &m_sub}) {
        if (!stream->Owns(id) || (code != kHikSubSelChange && code != kHikSubEditChange))
            continue;
        if (id == stream->Ids().bandwidth)
            stream->OnBandwidth(m_userDefine, IsEditable() != FALSE && (stream == &m_main || SubOn()));
        MarkModified();
        return true;
    }
    return false;
}

void CPageHikVisionVideoV2::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CCameraVideoPage::OnHScroll(code, position, bar);
    if (bar == nullptr || code == kHikSubEndTrack)
        return;
    const int source = bar->GetDlgCtrlID();
    for (HikVisionStreamControls* stream : {&m_main, &m_sub})
        if (source == stream->Ids().slider) {
            stream->OnSlider();
            MarkModified();
        }
}

void CPageHikVisionVideoV2::OnShowWindow(BOOL show, UINT status)
{
    CCameraVideoPage::OnShowWindow(show, status);
    CConfigViewerHost* preview = ViewerHost(1);
    if (show) {
        AttachViewerHost(preview, GetDlgItem(IDC_HIKVISION_SUB_PREVIEW));
        if (preview != nullptr && SubOn())
            preview->Start();
    } else if (preview != nullptr) {
        preview->Stop();
    }
}

bool CPageHikVisionVideoV2::Ask(const WCHAR* key)
{
    return wq::_MessageBox::ShowYesNo(this, wq::ele::Tr(key).GetString(), wq::CAppTitle::GetTitle().GetString(),
                                      nullptr, nullptr) == IDYES;
}

void CPageHikVisionVideoV2::OnSubSwitch()
{
    wq::CEleChannel* channel = Channel();
    if (m_subElement == nullptr || channel == nullptr) {
        Check(IDC_HIKVISION_SUB_ENABLE, false);
        return;
    }
    const bool ticked = Checked(IDC_HIKVISION_SUB_ENABLE);
    // A refused value leaves the sub-stream as it was: nothing is written or sent.
    if (!Validate()) {
        Check(IDC_HIKVISION_SUB_ENABLE, !ticked);
        return;
    }
    wq::CEleChannelHikVision& sub = *m_subElement;
    const bool wasModified = IsModified() != FALSE;
    bool send = false;
    if (ticked) {
        send = Ask(u"@#Would you like to enable sub channel 1?@@2-10-090625");
        if (!send)
            Check(IDC_HIKVISION_SUB_ENABLE, false);
    } else if (!Ask(u"@#Would you like to disable sub channel 1?@@2-10-090625")) {
        Check(IDC_HIKVISION_SUB_ENABLE, true);
    } else {
        send = true;
        if (HikSubCommon(sub, u"rec_schedule").CompareNoCase(u"0") != 0 &&
            Ask(u"@#Would you like to stop recording sub channel 1 first?@@2-10-090625"))
            m_subBlock->Schedules().SelectSchedule0();
    }
    // The page's values go into both elements (the answer decides the sub-stream's on or off).
    SaveToChannel(channel);
    if (!send) {
        if (!wasModified)
            ClearModified();
        EnableStreams(IsEditable() != FALSE);
        return;
    }
    Controller()->UpdateVantorLensetup(*channel, channel->modified_sections);
    channel->modified_sections = 0;
    Controller()->UpdateVantorLensetup(sub, sub.modified_sections | kHikSubMask);
    sub.modified_sections = 0;
    Controller()->ControlVantorAlarmConfirmUserEvent_SubWindow(sub, ticked ? u"enable" : u"disable");
    // Sent: nothing of it waits for the next save.
    LoadChannels(channel, &sub, nullptr);
    RefreshSchedule();
}
