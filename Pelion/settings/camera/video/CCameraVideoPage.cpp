#include "Pelion/settings/camera/video/CCameraVideoPage.h"

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/kit/CScheduleCombo.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/CodecAnswerK.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;

namespace {

constexpr WORD kVideoPageSelChange = 1;       // CBN_SELCHANGE
constexpr WORD kVideoPageClicked = 0;         // BN_CLICKED
constexpr uint32_t kVideoPageSections = 0x9;  // common and video

} // namespace

BEGIN_MESSAGE_MAP(CCameraVideoPage, CCameraPage)
    ON_REGISTERED_MESSAGE(wq::wm_BK_MSG_CODEC_CHANGE_ANSWER, &CCameraVideoPage::OnCodecChangeAnswer)
    ON_REGISTERED_MESSAGE(CCameraVideoPage::kShowCodecRefusal, &CCameraVideoPage::OnShowCodecRefusal)
END_MESSAGE_MAP()

CCameraVideoPage::CCameraVideoPage(UINT templateId, wq::TarselBackground* controller, const WCHAR* secondsKey,
                                   const WCHAR* codecQuestionKey, RecordingControls block, CameraPageLayout layout)
    : CCameraPage(templateId, kVideoPageSections, controller, layout), m_block(*this, secondsKey, block),
      m_codecQuestionKey(codecQuestionKey)
{
}

CCameraVideoPage::~CCameraVideoPage() = default;

BOOL CCameraVideoPage::OnInitDialog()
{
    CCameraPage::OnInitDialog();
    m_block.Attach();
    if (Controller() != nullptr)
        Controller()->RegMessage(GetSafeHwnd(), wq::wm_BK_MSG_CODEC_CHANGE_ANSWER);
    return TRUE;
}

bool CCameraVideoPage::CommonChangeShown(const wq::CEleChannel& loaded, const wq::CEleChannel& now) const
{
    const auto blockShows = [](const wq::CEleChannel& was, const wq::CEleChannel& is) {
        for (const WCHAR* key : {u"rec_schedule", u"pre_recording_id", u"post_recording_id"}) {
            CString before, after;
            was.common.Lookup(key, before);
            is.common.Lookup(key, after);
            if (before != after)
                return true;
        }
        return was.GetName() != is.GetName();
    };
    if (blockShows(loaded, now) || loaded.GetSubChannelCount() != now.GetSubChannelCount())
        return true;
    for (int i = 0; i < loaded.GetSubChannelCount(); ++i) {
        const wq::CEleChannel* was = loaded.GetSubChannel(i);
        const wq::CEleChannel* is = now.GetSubChannel(i);
        if (was == nullptr || is == nullptr)
            continue;
        if (blockShows(*was, *is) || !was->IsSameGroupData(is, kVideoSection))
            return true;
    }
    return false;
}

void CCameraVideoPage::OnLoadChannel(wq::CEleChannel& channel)
{
    m_filling = true;
    m_block.Load(channel, IsEditable() != FALSE);
    LoadStreams(channel);
    m_filling = false;
    m_loadedChannel = wq::CElementBase::CloneAs(channel);
}

uint32_t CCameraVideoPage::OnSaveChannel(wq::CEleChannel& channel)
{
    uint32_t common = 0;
    uint32_t streams = 0;
    WriteAgainstLoaded(
        channel, [&] { return common = m_block.Save(channel); }, [&] { return streams = SaveStreams(channel); });
    // A section whose values all equal the channel's leaves the mask without its bit, whatever an
    // unsent earlier save of this page had marked; what another page marked in the common section
    // stays (the catalogue decides the mask from scratch on each save).
    if (streams == 0)
        channel.modified_sections &= ~kVideoSection;
    // The elements whose video section now carries a codec change: the catalogue's send of them
    // is answered as the immediate ones are. The page's bits are the mask the catalogue sends
    // the channel with; a sub-channel carries its own.
    m_savedCodecChanges.clear();
    const uint32_t bits = common | streams | channel.modified_sections;
    if (CarriesCodecChange(channel, bits, m_beforeSave.get()))
        m_savedCodecChanges.push_back(channel.GetGuid());
    for (int i = 0; i < channel.GetSubChannelCount(); ++i)
        if (const wq::CEleChannel* sub = channel.GetSubChannel(i);
            sub != nullptr && CarriesCodecChange(*sub, sub->modified_sections, m_beforeSave.get()))
            m_savedCodecChanges.push_back(sub->GetGuid());
    return common | streams;
}

bool CCameraVideoPage::OnValidatePage()
{
    if (!m_block.Validate())
        return false;
    return ValidateStreams();
}

void CCameraVideoPage::EnableControls(BOOL editable)
{
    CCameraPage::EnableControls(editable);
    m_block.Enable(editable != FALSE);
    EnableStreams(editable != FALSE);
}

void CCameraVideoPage::RefreshSchedule() { m_block.Refresh(Channel(), IsEditable() != FALSE); }

BOOL CCameraVideoPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (!m_filling) {
        if (m_block.OnCommand(wParam))
            return TRUE;
        if (id == kVideoFormatList && code == kVideoPageSelChange) {
            ProposeRecordingCodec();
            ConfirmCodecChange(true);
            return TRUE;
        }
        if (id == kRecordingFormatList && code == kVideoPageSelChange) {
            ConfirmCodecChange(false);
            return TRUE;
        }
        if (OnStreamCommand(id, code))
            return TRUE;
    }
    return CCameraPage::OnCommand(wParam, lParam);
}

uint32_t CCameraVideoPage::WriteAgainstLoaded(wq::CEleChannel& channel, const std::function<uint32_t()>& asNow,
                                              const std::function<uint32_t()>& asLoaded)
{
    // What a refused section is put back to.
    m_beforeSave = wq::CElementBase::CloneAs(channel);
    return CCameraPage::WriteAgainstLoaded(channel, asNow, asLoaded);
}

void CCameraVideoPage::ProposeRecordingCodec()
{
    const CString format = Shown(kVideoFormatList);
    if (video::IsSingleCodec(format))
        Select(kRecordingFormatList, format);
}

void CCameraVideoPage::ConfirmCodecChange(bool videoList)
{
    wq::CEleChannel* channel = Channel();
    if (channel == nullptr)
        return;
    const CString shownVideo = Shown(kVideoFormatList);
    const CString shownRecording = Shown(kRecordingFormatList);
    const CString& changed = videoList ? shownVideo : shownRecording;
    if (changed.CompareNoCase(videoList ? m_loadedVideo : m_loadedRecording) == 0)
        return;
    m_videoFormatAsked = videoList;
    BeforeCodecQuestion();
    const CString question = wq::ele::Fill(wq::ele::Tr(m_codecQuestionKey), {shownVideo, shownRecording});
    const bool yes = wq::_MessageBox::ShowYesNo(this, question.GetString(), wq::CAppTitle::GetTitle().GetString(),
                                                nullptr, nullptr) == IDYES;
    if (yes)
        SendCodecChange(*channel);
    else
        ApplyCodecControls();
}

void CCameraVideoPage::SendCodecChange(wq::CEleChannel& channel)
{
    SaveToChannel(&channel);
    SendCodecsNow(channel);
    LoadFromChannel(&channel);
}

void CCameraVideoPage::SendNow(wq::CEleChannel& channel)
{
    const uint32_t mask = channel.modified_sections;
    Controller()->UpdateVantorLensetup(channel, mask);
    // Sent: nothing of it waits for the next save.
    channel.modified_sections &= ~mask;
    ClearModified();
}

void CCameraVideoPage::ApplyCodecGroups(int jpegGroup, int mpeg4Group, int h264Group)
{
    if (IsEditable() == FALSE)
        return;
    const video::CodecGroups groups = video::GroupsOfFormat(Shown(kVideoFormatList));
    if (!groups.known)
        return;
    EnableControl(kVideoFormatList, true);
    EnableControl(kRecordingFormatList, groups.recording);
    for (const auto& [group, on] : {std::pair{jpegGroup, groups.jpeg}, std::pair{mpeg4Group, groups.mpeg4},
                                    std::pair{h264Group, groups.h264}})
        if (group != 0)
            EnableGroup(group, on);
}

std::shared_ptr<wq::CCameraProfileTag> CCameraVideoPage::ProfileTag(const wq::CEleChannel& channel, const WCHAR* child,
                                                                   const WCHAR* grandChild)
{
    if (channel.profile == nullptr || !channel.profile->IsReady())
        return nullptr;
    std::shared_ptr<wq::CCameraProfileTag> tag;
    if (!channel.profile->GetSubTag(child, tag) || tag == nullptr)
        return nullptr;
    if (grandChild == nullptr)
        return tag;
    std::shared_ptr<wq::CCameraProfileTag> below;
    if (!tag->GetSubTag(grandChild, below))
        return nullptr;
    return below;
}

CString CCameraVideoPage::TagText(const std::shared_ptr<wq::CCameraProfileTag>& tag, const WCHAR* name)
{
    CString value;
    if (tag != nullptr)
        tag->attributes.Lookup(name, value);
    return value;
}

bool CCameraVideoPage::Refuse(int label) { return ReportIllegalValue(label) != FALSE; }

// ---- list helpers ---------------------------------------------------------------------------

CString CCameraVideoPage::Shown(int list) const
{
    const auto* box = static_cast<const CComboBox*>(GetDlgItem(list));
    const int item = box != nullptr ? box->GetCurSel() : -1;
    CString text;
    if (item >= 0)
        box->GetLBText(item, text);
    return text;
}

std::vector<CString> CCameraVideoPage::Items(int list) const
{
    std::vector<CString> items;
    const auto* box = static_cast<const CComboBox*>(GetDlgItem(list));
    for (int i = 0; box != nullptr && i < box->GetCount(); ++i) {
        CString text;
        box->GetLBText(i, text);
        items.push_back(text);
    }
    return items;
}

void CCameraVideoPage::Fill(int list, const std::vector<CString>& items)
{
    auto* box = static_cast<CComboBox*>(GetDlgItem(list));
    if (box == nullptr)
        return;
    box->ResetContent();
    for (const CString& item : items)
        box->AddString(item);
    box->SetCurSel(-1);
}

bool CCameraVideoPage::Select(int list, const CString& text)
{
    auto* box = static_cast<CComboBox*>(GetDlgItem(list));
    if (box == nullptr || text.IsEmpty())
        return false;
    const std::vector<CString> items = Items(list);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].CompareNoCase(text) == 0) {
            box->SetCurSel(static_cast<int>(i));
            return true;
        }
    return false;
}

void CCameraVideoPage::SelectOrAdd(int list, const CString& text)
{
    auto* box = static_cast<CComboBox*>(GetDlgItem(list));
    if (box == nullptr || text.IsEmpty() || Select(list, text))
        return;
    box->SetCurSel(box->AddString(text));
}

void CCameraVideoPage::SelectOrFirst(int list, const CString& text)
{
    auto* box = static_cast<CComboBox*>(GetDlgItem(list));
    if (box != nullptr && !Select(list, text))
        box->SetCurSel(box->GetCount() > 0 ? 0 : -1);
}

bool CCameraVideoPage::Checked(int button) const { return GetDlgItem(button) != nullptr && IsDlgButtonChecked(button) != 0; }

void CCameraVideoPage::Check(int button, bool checked)
{
    if (GetDlgItem(button) != nullptr)
        CheckDlgButton(button, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CCameraVideoPage::EnableControl(int id, bool enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable ? TRUE : FALSE);
}

void CCameraVideoPage::EnableGroup(int groupBox, bool enable)
{
    if (CWnd* box = GetDlgItem(groupBox))
        EnableGroupBox(box->GetSafeHwnd(), enable ? TRUE : FALSE);
}

void CCameraVideoPage::ShowControl(int id, bool show)
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// ---- sub-streams ----------------------------------------------------------------------------

namespace {

CString SubStreamCommon(const wq::CEleChannel& channel, const WCHAR* key)
{
    CString value;
    channel.common.Lookup(key, value);
    return value;
}

} // namespace

void CCameraVideoPage::LoadSubStream(int stream, wq::CEleChannel* element, bool on, RecordingBlock& block,
                                     const SubStreamIds& ids)
{
    CConfigViewerHost* preview = ViewerHost(stream);
    const bool editable = IsEditable() != FALSE;
    on = on && element != nullptr;
    if (element != nullptr)
        element->visible = on;
    if (preview != nullptr) {
        if (on)
            preview->Start();
        else
            preview->Stop();
    }
    Check(ids.enable, on);
    EnableGroup(ids.group, on && editable);
    // A channel without this sub-channel has nothing to switch on.
    EnableControl(ids.enable, element != nullptr && editable);
    if (element == nullptr) {
        for (const int list : {ids.schedule, ids.pre, ids.post})
            Fill(list, {});
        for (const int button : {ids.editSchedule, ids.newSchedule})
            EnableControl(button, false);
        return;
    }
    block.Load(*element, editable, on);
}

bool CCameraVideoPage::WriteSubStreamCommon(wq::CEleChannel& element, const CString& channelName, int stream,
                                            RecordingBlock& block, const SubStreamIds& ids, bool exactName, bool renamed,
                                            bool immediate)
{
    const CString expected = video::SubChannelName(channelName, stream);
    const auto chosen = [&](const CString& shown, const WCHAR* key) {
        return shown.IsEmpty() ? SubStreamCommon(element, key) : shown;
    };
    const CString pre = chosen(block.SelectedLevel(ids.pre), u"pre_recording_id");
    const CString post = chosen(block.SelectedLevel(ids.post), u"post_recording_id");
    CScheduleCombo& schedules = block.Schedules();
    const CString schedule =
        chosen(schedules.GetSafeHwnd() != nullptr ? schedules.GetSelectedScheduleId() : CString(), u"rec_schedule");
    const bool nameDiffers =
        exactName ? element.GetName() != expected : element.GetName().CompareNoCase(expected) != 0;
    const bool changed = renamed || nameDiffers ||
                         pre.CompareNoCase(SubStreamCommon(element, u"pre_recording_id")) != 0 ||
                         post.CompareNoCase(SubStreamCommon(element, u"post_recording_id")) != 0 ||
                         schedule.CompareNoCase(SubStreamCommon(element, u"rec_schedule")) != 0;
    if (!changed)
        return false;
    element.SetName(expected);
    element.common.SetAt(u"pre_recording_id", pre);
    element.common.SetAt(u"post_recording_id", post);
    element.common.SetAt(u"rec_schedule", schedule);
    if (!immediate)
        Controller()->ControlVantorAlarmConfirmUserEvent_Schedule(element, schedule);
    return true;
}

void CCameraVideoPage::SwitchSubStream(int stream, wq::CEleChannel* element, RecordingBlock& block,
                                       const SubStreamIds& ids, const SubStreamQuestions& questions,
                                       const std::function<void()>& send)
{
    const bool checked = Checked(ids.enable);
    if (element == nullptr) {
        Check(ids.enable, false);
        return;
    }
    // What is sent at once must be acceptable: a refused value leaves the sub-stream as it was.
    if (!Validate()) {
        Check(ids.enable, !checked);
        return;
    }
    const auto ask = [&](const WCHAR* key) {
        return wq::_MessageBox::ShowYesNo(this, wq::ele::Tr(key).GetString(), questions.caption.GetString(), nullptr,
                                          nullptr) == IDYES;
    };
    const auto switched = [&](const WCHAR* action) {
        send();
        RefreshSchedule();
        if (!checked)
            if (CConfigViewerHost* preview = ViewerHost(stream))
                preview->Stop();
        Controller()->ControlVantorAlarmConfirmUserEvent_SubWindow(*element, action);
    };
    if (checked) {
        if (ask(questions.enable))
            switched(u"enable");
        else
            Check(ids.enable, false);
    } else if (!ask(questions.disable)) {
        Check(ids.enable, true);
    } else if (SubStreamCommon(*element, u"rec_schedule").CompareNoCase(u"0") != 0) {
        if (ask(questions.stopRecording)) {
            block.Schedules().SelectSchedule0();
            switched(u"disable");
        } else if (questions.offWhileRecording) {
            switched(u"disable");
        } else {
            Check(ids.enable, true);
        }
    } else {
        switched(u"disable");
    }
    EnableControl(ids.schedule, !element->assigned_volume.IsEmpty() && Checked(ids.enable) && IsEditable() != FALSE);
}

void CCameraVideoPage::SendStreamsNow(wq::CEleChannel& channel, const std::function<void()>& write,
                                      std::initializer_list<wq::CEleChannel*> subChannels)
{
    // Sent here: the catalogue's next send carries nothing of this save.
    m_savedCodecChanges.clear();
    WriteAgainstLoaded(
        channel, [&] { return channel.modified_sections |= Block().Save(channel); },
        [&] {
            write();
            return 0u;
        });
    // A codec change of a stream goes with its element's video section: a refusal puts back
    // what that section carried.
    const std::shared_ptr<const wq::CEleChannel> before = m_beforeSave;
    SendSection(channel, channel.modified_sections, before);
    channel.modified_sections = 0;
    for (wq::CEleChannel* sub : subChannels)
        if (sub != nullptr) {
            SendSection(*sub, sub->modified_sections, before);
            sub->modified_sections = 0;
        }
    ClearModified();
}

void CCameraVideoPage::ShowSubStreamPreviews(bool show, int placeholder1, int placeholder2,
                                             const std::function<bool(int)>& on)
{
    for (int i = 1; i < 3; ++i) {
        CConfigViewerHost* preview = ViewerHost(i);
        if (preview == nullptr)
            continue;
        if (show) {
            AttachViewerHost(preview, GetDlgItem(i == 1 ? placeholder1 : placeholder2));
            if (on(i))
                preview->Start();
        } else {
            preview->Stop();
        }
    }
}

bool CCameraVideoPage::StreamsMarked(const wq::CEleChannel& channel, uint32_t mainMask,
                                     std::initializer_list<const wq::CEleChannel*> subChannels)
{
    bool marked = (channel.modified_sections & mainMask) != 0;
    for (const wq::CEleChannel* sub : subChannels)
        marked = marked || (sub != nullptr && (sub->modified_sections & (wq::CEleChannel::kSectionCommon | kVideoSection)) != 0);
    return marked;
}
