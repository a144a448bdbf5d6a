#include "Pelion/settings/camera/RecordingBlock.h"

#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/kit/CBasicPage.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/kit/MotionModels.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"

namespace pelion::settings {

using namespace res;

namespace {

constexpr uint32_t kRecordingCommon = 0x1;
constexpr WORD kRecordingSelChange = 1;      // CBN_SELCHANGE
constexpr WORD kRecordingEditChange = 0x0300; // EN_CHANGE
constexpr WORD kRecordingClicked = 0;        // BN_CLICKED

CString CommonValue(const wq::CEleChannel& channel, const WCHAR* key)
{
    CString value;
    channel.common.Lookup(key, value);
    return value;
}

} // namespace

RecordingBlock::RecordingBlock(CBasicPage& page, const WCHAR* secondsKey, RecordingControls controls)
    : m_page(page), m_secondsKey(secondsKey), m_ids(controls)
{
}

RecordingBlock::~RecordingBlock() = default;

void RecordingBlock::Attach()
{
    if (m_schedules.GetSafeHwnd() == nullptr && m_page.GetDlgItem(m_ids.schedule) != nullptr)
        m_schedules.SubclassDlgItem(m_ids.schedule, &m_page);
}

CComboBox* RecordingBlock::List(int control) const { return static_cast<CComboBox*>(m_page.GetDlgItem(control)); }

void RecordingBlock::FillLevels(wq::CEleChannel& channel)
{
    const wq::CVantorUnit* unit = channel.GetVantorUnit();
    const wq::CEleVantor* recorder = unit != nullptr ? wq::TarselBackground::RecorderOf(*unit) : nullptr;
    const CString seconds = wq::ele::Tr(m_secondsKey);
    struct Level {
        CString id;
        CString shown;
    };
    const auto fill = [&](int control, const std::vector<Level>& levels, const CString& stored) {
        CComboBox* list = List(control);
        if (list == nullptr)
            return;
        list->ResetContent();
        int chosen = -1;
        for (const Level& level : levels) {
            const int item = list->AddString(wq::ele::Fill(seconds, {level.shown}));
            list->SetItemData(item, static_cast<DWORD_PTR>(static_cast<uint32_t>(CameraNumber(level.id))));
            if (chosen < 0 && !stored.IsEmpty() && CameraNumber(level.id) == CameraNumber(stored))
                chosen = item;
        }
        // A level the recorder no longer offers is shown as the channel holds it.
        if (chosen < 0 && !stored.IsEmpty() && wq::TarselUtility::IsDigitalString(stored)) {
            chosen = list->AddString(stored);
            list->SetItemData(chosen, static_cast<DWORD_PTR>(static_cast<uint32_t>(CameraNumber(stored))));
        }
        list->SetCurSel(chosen);
    };
    std::vector<Level> pre;
    std::vector<Level> post;
    if (recorder != nullptr) {
        for (const auto& level : recorder->prerecording)
            pre.push_back({level.id, level.display_pre_rec});
        for (const auto& level : recorder->postrecording)
            post.push_back({level.id, level.display_post_rec});
    }
    fill(m_ids.pre, pre, CommonValue(channel, u"pre_recording_id"));
    fill(m_ids.post, post, CommonValue(channel, u"post_recording_id"));
}

bool RecordingBlock::HasStorage(const wq::CEleChannel& channel)
{
    if (!channel.assigned_volume.IsEmpty())
        return true;
    const wq::CVantorUnit* unit = channel.GetVantorUnit();
    return unit != nullptr && unit->GetChannelRecordVolume(channel.channel_id.GetString()) != nullptr;
}

void RecordingBlock::Load(wq::CEleChannel& channel, bool enabled)
{
    m_channel = &channel;
    m_hadStorage = HasStorage(channel);
    KeepLoaded(channel);
    FillLevels(channel);
    if (m_ids.channelId != 0)
        m_page.SetDlgItemText(m_ids.channelId, channel.channel_id);
    if (m_ids.name != 0)
        m_page.SetDlgItemText(m_ids.name, channel.GetName());
    m_page.SetupRecordSchedule(&channel, enabled ? TRUE : FALSE, &m_schedules, m_page.GetDlgItem(m_ids.editSchedule),
                               m_page.GetDlgItem(m_ids.newSchedule));
}

void RecordingBlock::Load(wq::CEleChannel& channel, bool enabled, bool streamOn)
{
    m_channel = &channel;
    m_hadStorage = HasStorage(channel);
    KeepLoaded(channel);
    FillLevels(channel);
    m_page.SetupRecordSchedule(&channel, enabled ? TRUE : FALSE, streamOn ? TRUE : FALSE, &m_schedules,
                               m_page.GetDlgItem(m_ids.editSchedule), m_page.GetDlgItem(m_ids.newSchedule));
}

CString RecordingBlock::SelectedLevel(int control) const
{
    CComboBox* list = List(control);
    const int item = list != nullptr ? list->GetCurSel() : -1;
    if (item < 0)
        return CString();
    CString id;
    id.Format(u"%d", static_cast<int>(static_cast<int32_t>(list->GetItemData(item))));
    return id;
}

void RecordingBlock::KeepLoaded(const wq::CEleChannel& channel)
{
    m_loaded = {channel.GetName(), CommonValue(channel, u"pre_recording_id"),
                CommonValue(channel, u"post_recording_id"), CommonValue(channel, u"rec_schedule")};
}

uint32_t RecordingBlock::Save(wq::CEleChannel& channel)
{
    // Nothing selected: the stored value stays, and counts as unchanged.
    const auto chosen = [&](const CString& shown, const WCHAR* key) {
        return shown.IsEmpty() ? CommonValue(channel, key) : shown;
    };
    const CString name = m_ids.name != 0 ? m_page.GetControlText(m_ids.name) : channel.GetName();
    const CString pre = chosen(SelectedLevel(m_ids.pre), u"pre_recording_id");
    const CString post = chosen(SelectedLevel(m_ids.post), u"post_recording_id");
    const CString schedule =
        chosen(m_schedules.GetSafeHwnd() != nullptr ? m_schedules.GetSelectedScheduleId() : CString(), u"rec_schedule");
    // A value is written when it differs from what the channel held when the block was loaded
    // and from what it holds now: one left as loaded keeps the channel's (another client's change
    // it caught up with).
    const bool loaded = m_channel == &channel;
    const auto differs = [](const CString& a, const CString& b, bool exact) {
        return exact ? a != b : a.CompareNoCase(b) != 0;
    };
    const auto changed = [&](const CString& shown, const CString& was, const CString& now, bool exact) {
        return (!loaded || differs(shown, was, exact)) && differs(shown, now, exact);
    };
    const bool newName = changed(name, m_loaded.name, channel.GetName(), true);
    const bool newPre = changed(pre, m_loaded.pre, CommonValue(channel, u"pre_recording_id"), false);
    const bool newPost = changed(post, m_loaded.post, CommonValue(channel, u"post_recording_id"), false);
    const bool newSchedule = changed(schedule, m_loaded.schedule, CommonValue(channel, u"rec_schedule"), false);
    if (!newName && !newPre && !newPost && !newSchedule)
        return 0;
    if (newName)
        channel.SetName(name);
    if (newPre)
        channel.common.SetAt(u"pre_recording_id", pre);
    if (newPost)
        channel.common.SetAt(u"post_recording_id", post);
    if (newSchedule)
        channel.common.SetAt(u"rec_schedule", schedule);
    m_page.Controller()->ControlVantorAlarmConfirmUserEvent_Schedule(channel, CommonValue(channel, u"rec_schedule"));
    return kRecordingCommon;
}

bool RecordingBlock::Validate()
{
    CString name = m_page.GetControlText(m_ids.name);
    // A name the recorder gave the camera and the user left as it is blocks no save: it is not
    // written (the comparison is exact, as the save's).
    if (m_channel != nullptr && name == m_channel->GetName())
        return true;
    if (IsLegalEditedName(name, m_channel != nullptr ? m_channel->GetName() : CString()))
        return true;
    return m_page.ReportIllegalValue(m_ids.nameLabel) != FALSE;
}

bool RecordingBlock::IsLegalEditedName(const CString& name, const CString& given)
{
    CString text = name;
    if (wq::TarselUtility::IsLegalNameString(text))
        return true;
    // The name rule keeps out what a name typed here must not bring (the characters that file
    // names and the recorder's texts do not take). A name the recorder gave may hold some of
    // them: it stays editable, so what it holds is taken again, and only a character it lacks
    // is refused. The length stays that of every name.
    if (name.IsEmpty() || name.GetLength() > 40 || given.IsEmpty())
        return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        CString one(name[i]);
        if (!wq::TarselUtility::IsLegalNameString(one) && given.Find(name[i]) < 0)
            return false;
    }
    return true;
}

void RecordingBlock::Enable(bool enabled)
{
    for (const int id : {m_ids.name, m_ids.pre, m_ids.post, m_ids.schedule})
        if (CWnd* control = m_page.GetDlgItem(id))
            control->EnableWindow(enabled ? TRUE : FALSE);
    for (const int id : {m_ids.enableChannel, m_ids.editSchedule, m_ids.newSchedule})
        if (CWnd* control = m_page.GetDlgItem(id))
            control->EnableWindow(FALSE);
}

void RecordingBlock::Refresh(wq::CEleChannel* channel, bool enabled)
{
    if (channel == nullptr || m_schedules.GetSafeHwnd() == nullptr)
        return;
    CWnd* edit = m_page.GetDlgItem(m_ids.editSchedule);
    CWnd* create = m_page.GetDlgItem(m_ids.newSchedule);
    // A volume chosen on the storage page counts as the channel's storage from now on.
    if (!channel->assigned_volume.IsEmpty())
        m_hadStorage = true;
    if (channel->assigned_volume.IsEmpty()) {
        // Storage taken away: nothing is recorded, so the schedule goes too. A channel that had
        // none to begin with keeps the schedule it holds, as its load showed it: a refresh after
        // the page's own send changes nothing of its storage and must not stop its recording
        // behind the operator's back.
        if (m_hadStorage)
            m_schedules.SelectSchedule0();
        for (CWnd* control : {static_cast<CWnd*>(&m_schedules), edit, create})
            if (control != nullptr)
                control->EnableWindow(FALSE);
    } else if (channel->assigned_volume_changed) {
        // Storage just assigned: recording all week is proposed, once.
        m_schedules.SelectSchedule1();
        channel->assigned_volume_changed = false;
        if (enabled) {
            m_schedules.EnableWindow(TRUE);
            if (create != nullptr)
                create->EnableWindow(TRUE);
        }
    }
    if (m_schedules.GetSelectedScheduleId().CompareNoCase(CommonValue(*channel, u"rec_schedule")) != 0)
        m_page.MarkModified();
}

bool RecordingBlock::OnCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == m_ids.schedule && code == kRecordingSelChange) {
        // A schedule chosen by hand is not replaced by a later storage change.
        if (m_channel != nullptr)
            m_channel->assigned_volume_changed = false;
        m_page.MarkModified();
        return true;
    }
    if ((id == m_ids.pre || id == m_ids.post) && code == kRecordingSelChange) {
        m_page.MarkModified();
        return true;
    }
    if (id == m_ids.name && code == kRecordingEditChange) {
        m_page.MarkModified();
        return true;
    }
    if (id == m_ids.newSchedule && code == kRecordingClicked) {
        NewSchedule();
        return true;
    }
    if (id == m_ids.editSchedule && code == kRecordingClicked) {
        EditSchedule();
        return true;
    }
    return false;
}

void RecordingBlock::NewSchedule()
{
    wq::CVantorUnit* unit = m_channel != nullptr ? m_channel->GetVantorUnit() : nullptr;
    if (unit == nullptr)
        return;
    wq::CEleSchedule schedule(unit, wq::GUI_TYPE_NORMAL);
    pelion::SkinAutoApplyScope skins;
    CProPageContainerDialog dialog(&schedule, nullptr, &m_page, m_page.Controller());
    dialog.DoModal();
    // The list selects the new schedule once the recorder lists it.
    m_schedules.AssignStringMember(dialog.GetSavedElementName());
    m_page.MarkModified();
}

void RecordingBlock::EditSchedule()
{
    wq::CEleSchedule* schedule = m_schedules.GetSelectedSchedule();
    if (schedule == nullptr)
        return;
    pelion::SkinAutoApplyScope skins;
    CProPageContainerDialog dialog(schedule, nullptr, &m_page, m_page.Controller());
    dialog.DoModal();
}

} // namespace pelion::settings
