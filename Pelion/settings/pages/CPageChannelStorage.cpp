/*
 * Works in one of two modes, which SetChannel picks. Without a first sub-stream the page itself
 * shows a clone of the channel's volume or the assign button; with one it becomes a container
 * whose tabs hold nested pages of this same class, one per stream. The choice is kept in
 * m_chosenVolumeId and mirrored in the channel's assigned_volume, while UpdateView derives the
 * visible controls from m_volume. On saving, StoreVolumeChoice writes the choice into the given
 * channels, or lets the nested pages do so.
 */
#include "Pelion/settings/pages/CPageChannelStorage.h"

#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/common/dialogs/CDlgAssignChannelVolume.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/catalog/SettingsKernel.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/ScheduleStorageResources.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"

using namespace pelion::settings;
using namespace pelion::settings::res;

namespace {

constexpr UINT kStorageErrorBox = 16; // MB_ICONERROR
constexpr int kStorageTabsBottom = 700;
constexpr int kStorageVolumeWidth = 750;
constexpr int kStorageVolumeHeight = 400;
const WCHAR* const kStorageTabKeys[3] = {u"@#Main@@1-22-090219", u"@#Sub-1@@1-22-090219", u"@#Sub-2@@1-22-090219"};

} // namespace

BEGIN_MESSAGE_MAP(CPageChannelStorage, CBasicPage)
    ON_BN_CLICKED(IDC_STORAGE_ASSIGN, &CPageChannelStorage::OnAssignStorage)
    ON_BN_CLICKED(IDC_STORAGE_REMOVE, &CPageChannelStorage::OnRemoveStorage)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CPageChannelStorage::CPageChannelStorage(wq::TarselBackground* controller)
    : CBasicPage(IDD_CHANNEL_STORAGE_PAGE, controller), m_volumeView(controller)
{
}

CPageChannelStorage::~CPageChannelStorage()
{
    // The nested pages' windows live in the tab control: they go before it.
    for (auto& nested : m_nested)
        if (nested != nullptr && nested->GetSafeHwnd() != nullptr)
            nested->DestroyWindow();
    if (m_tabs != nullptr && m_tabs->GetSafeHwnd() != nullptr)
        m_tabs->DestroyWindow();
    if (m_volumeView.GetSafeHwnd() != nullptr)
        m_volumeView.DestroyWindow();
}

BOOL CPageChannelStorage::Create(UINT templateId, CWnd* parent)
{
    // Keeps the settings module current while the base loads the dialog template from it.
    wq::mfc::ResourceScope scope(SettingsModule());
    return CBasicPage::Create(templateId, parent);
}

BOOL CPageChannelStorage::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    m_tabs = std::make_unique<CWqdTabControl>();
    // Created hidden and with a token size; SetChannel places and shows it when there are
    // sub-streams.
    m_tabs->Create(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 10, 10), this, IDC_STORAGE_TABS);
    m_volumeView.Create(IDD_VOLUME_PAGE, this);
    m_volumeView.ShowWindow(SW_HIDE);
    // Neither button makes sense before a channel is set; UpdateView decides later which one
    // appears.
    for (const int id : {IDC_STORAGE_ASSIGN, IDC_STORAGE_REMOVE})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    OnInitDone();
    return TRUE;
}

bool CPageChannelStorage::HasVolumes() const
{
    const wq::CElementContainer* container =
        m_channel != nullptr ? wq::CElementContainer::Of(m_channel->GetVantorUnit()) : nullptr;
    if (container == nullptr)
        return false;
    // The cast gives null for a null element as well as for one of another type, so neither counts
    // as a volume.
    for (int i = 0; i < container->GetCount(); ++i)
        if (const wq::CElementBase* element = container->Get(i); dynamic_cast<const wq::CEleVolume*>(element) != nullptr)
            return true;
    return false;
}

void CPageChannelStorage::SetChannel(CSettingPageCatalog* catalogue, wq::CEleChannel* channel, wq::CEleChannel* sub1,
                                     wq::CEleChannel* sub2)
{
    // The pointers are taken even when the method returns early. Passing a null channel is how a
    // container detaches its nested pages: it clears the pointer and the chosen id and leaves the
    // controls alone.
    m_catalogue = catalogue;
    m_channel = channel;
    m_chosenVolumeId.Empty();
    if (channel == nullptr || GetSafeHwnd() == nullptr)
        return;
    // A choice the catalogue kept across a kernel update of the channel is still the user's.
    const bool keptChoice = channel->assigned_volume_changed && sub1 == nullptr;
    // The flag and the id are both read before the next line clears the flag; a kept choice gets
    // its flag back further down.
    const CString kept = channel->assigned_volume;
    channel->assigned_volume_changed = false;
    m_volume.reset();
    m_volumeView.ClearPendingChannel();
    m_hasTabs = false;
    m_tabs->DeleteAllItems();
    // Detached first, so a page whose stream is absent this time does not hold on to the previous
    // channel.
    for (auto& nested : m_nested)
        if (nested != nullptr)
            nested->SetChannel(catalogue, nullptr, nullptr, nullptr);

    if (sub1 != nullptr) {
        m_hasTabs = true;
        CRect client;
        GetClientRect(&client);
        // Leaves 10 pixels on each side and 25 above. In a client area 800 wide that starts at 0,
        // the tabs are 780 wide and 675 high, ending at 700.
        m_tabs->MoveWindow(client.left + 10, client.top + 25, client.Width() - 20, kStorageTabsBottom - (client.top + 25));
        wq::CEleChannel* streams[3] = {channel, sub1, sub2};
        for (size_t i = 0; i < m_nested.size(); ++i) {
            // Nested pages are made once and reused for later channels with sub-streams. If
            // creation fails the slot stays empty, the tab is left out, and the next call tries
            // again.
            if (m_nested[i] == nullptr) {
                auto nested = std::make_shared<CPageChannelStorage>(Controller());
                pelion::SkinAutoApplyScope skin;
                if (!nested->Create(IDD_CHANNEL_STORAGE_PAGE, m_tabs.get()))
                    continue;
                nested->ShowWindow(SW_HIDE);
                m_nested[i] = std::move(nested);
            }
            // A channel with only one sub-stream gets two tabs, Main and Sub-1.
            if (streams[i] == nullptr || m_nested[i] == nullptr)
                continue;
            m_tabs->InsertItem(m_tabs->GetItemCount(), Trans(kStorageTabKeys[i]).GetString(), m_nested[i]->GetSafeHwnd());
            // A new page starts disabled, so the flag is passed on before SetChannel, whose
            // UpdateView reads it.
            m_nested[i]->EnableControls(m_enabled ? TRUE : FALSE);
            // Null sub-channels put the nested page in its single-volume mode, so the nesting is
            // one level deep.
            m_nested[i]->SetChannel(catalogue, streams[i], nullptr, nullptr);
        }
        for (const int id : {IDC_STORAGE_ASSIGN, IDC_STORAGE_REMOVE})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        m_volumeView.ShowWindow(SW_HIDE);
        m_tabs->ShowWindow(SW_SHOW);
        m_tabs->SetCurSel(0);
    } else {
        m_tabs->ShowWindow(SW_HIDE);
        // A channel without sub-streams shows no stream tabs: their pages go (made again for
        // the next channel that has sub-streams) rather than staying hidden in the tabs.
        for (auto& nested : m_nested)
            if (nested != nullptr) {
                if (nested->GetSafeHwnd() != nullptr)
                    nested->DestroyWindow();
                nested.reset();
            }
        // Three sources in order of precedence: a choice not saved yet, then the volume the unit
        // reports as recording the channel when record_volume is empty, then record_volume itself.
        if (keptChoice) {
            channel->assigned_volume_changed = true;
            ChooseVolume(kept);
        } else if (channel->record_volume.IsEmpty()) {
            wq::CVantorUnit* unit = channel->GetVantorUnit();
            const auto* recording = unit != nullptr ? dynamic_cast<const wq::CEleVolume*>(
                                                          unit->GetChannelRecordVolume(channel->channel_id.GetString()))
                                                    : nullptr;
            if (recording != nullptr) {
                // The page shows its own copy, so it does not depend on the unit's element staying
                // alive. Unlike ChooseVolume, this path sets no pending channel and refreshes no
                // schedules.
                m_volume = wq::CElementBase::CloneAs(*recording);
                m_chosenVolumeId = recording->GetId();
                channel->assigned_volume = m_chosenVolumeId;
            }
        } else {
            ChooseVolume(channel->record_volume);
        }
        UpdateView();
    }
    Invalidate();
    // A kept choice still counts as unsaved; StoreInto relies on this flag to have it sent.
    m_modified = keptChoice;
}

// Records the id even when the unit has no such volume; m_volume then stays null and the page
// offers the assign button. It needs a non-null m_channel, and it touches neither the modified
// flag nor assigned_volume_changed, which are left to the callers.
void CPageChannelStorage::ChooseVolume(const CString& id)
{
    m_channel->assigned_volume = id;
    m_chosenVolumeId = id;
    m_volume.reset();
    const wq::CElementContainer* container = wq::CElementContainer::Of(m_channel->GetVantorUnit());
    if (const wq::CEleVolume* volume = container != nullptr ? container->FindVolumeById(id.GetString()) : nullptr) {
        m_volume = wq::CElementBase::CloneAs(*volume);
        m_volumeView.SetPendingChannel(m_channel->channel_id);
        UpdateView();
    }
    // Runs after assigned_volume is written, because the schedule controls follow that choice.
    RefreshSchedules();
}

void CPageChannelStorage::RefreshSchedules()
{
    if (m_catalogue != nullptr)
        m_catalogue->RefreshPageSchedules();
}

void CPageChannelStorage::UpdateView()
{
    CWnd* assign = GetDlgItem(IDC_STORAGE_ASSIGN);
    CWnd* remove = GetDlgItem(IDC_STORAGE_REMOVE);
    // A volume is shown only for a visible channel; otherwise the assign button takes its place,
    // disabled when the channel is not visible.
    if (m_volume != nullptr && m_channel != nullptr && m_channel->visible) {
        assign->ShowWindow(SW_HIDE);
        m_volumeView.ShowVolume(m_volume.get());
        m_volumeView.MoveWindow(0, 0, kStorageVolumeWidth, kStorageVolumeHeight);
        m_volumeView.ShowWindow(SW_SHOW);
        remove->ShowWindow(SW_SHOW);
        // On a read-only page the remove button stays in view but cannot be pressed.
        remove->EnableWindow(m_enabled ? TRUE : FALSE);
        return;
    }
    m_volumeView.ShowWindow(SW_HIDE);
    assign->ShowWindow(SW_SHOW);
    // The null test comes first because the last condition dereferences m_channel. The button also
    // needs at least one volume on the unit to choose from.
    assign->EnableWindow(m_channel != nullptr && HasVolumes() && m_enabled && m_channel->visible ? TRUE : FALSE);
    remove->ShowWindow(SW_HIDE);
}

void CPageChannelStorage::OnAssignStorage()
{
    if (m_channel == nullptr || m_catalogue == nullptr)
        return;
    MarkModified();
    CString chosen;
    {
        // The block ends the dialog and the skin scope before the error box appears or the page is
        // redrawn.
        pelion::SkinAutoApplyScope skin;
        CDlgAssignChannelVolume dialog(m_catalogue->Kernel().Controls(), m_channel, this);
        if (dialog.DoModal() != IDOK)
            return;
        chosen = dialog.Volume();
    }
    if (chosen.IsEmpty()) {
        wq::_MessageBox::Show(this, Trans(u"@#Volume id is empty!@@2-22-090219").GetString(),
                              wq::CAppTitle::GetTitle().GetString(), kStorageErrorBox);
        return;
    }
    m_channel->assigned_volume_changed = true;
    ChooseVolume(chosen);
    // ChooseVolume updates the view only when it found the volume; this call also covers an id
    // that was not found.
    UpdateView();
}

void CPageChannelStorage::OnRemoveStorage()
{
    if (m_channel == nullptr)
        return;
    const int answer = wq::_MessageBox::ShowYesNo(this, Trans(u"@#Would you like to remove the storage?@@2-22-090219").GetString(),
                                                  wq::CAppTitle::GetTitle().GetString(), nullptr, nullptr);
    if (answer != IDYES)
        return;
    MarkModified();
    m_chosenVolumeId.Empty();
    m_channel->assigned_volume.Empty();
    // The flag drops here, yet the removal is still sent: MarkModified has run, so StoreInto
    // raises the flag again on the channel being saved.
    m_channel->assigned_volume_changed = false;
    m_volume.reset();
    UpdateView();
    RefreshSchedules();
}

void CPageChannelStorage::StoreInto(wq::CEleChannel* channel) const
{
    if (channel == nullptr)
        return;
    // Both fields get the same id; an empty one means no volume.
    channel->record_volume = m_chosenVolumeId;
    channel->assigned_volume = m_chosenVolumeId;
    // A choice made on the page is sent with the save, whether it assigns a volume or removes
    // one: the removal too must reach the recorder.
    if (m_modified)
        channel->assigned_volume_changed = true;
}

void CPageChannelStorage::StoreVolumeChoice(wq::CEleChannel* channel, wq::CEleChannel* sub1, wq::CEleChannel* sub2)
{
    if (!m_hasTabs) {
        StoreInto(channel);
        return;
    }
    wq::CEleChannel* streams[3] = {channel, sub1, sub2};
    // On tabs this page's own m_chosenVolumeId is not used. Slot and stream share an index, and
    // StoreInto ignores a null stream.
    for (size_t i = 0; i < m_nested.size(); ++i)
        if (m_nested[i] != nullptr)
            m_nested[i]->StoreInto(streams[i]);
}

void CPageChannelStorage::EnableControls(BOOL editable)
{
    CBasicPage::EnableControls(editable);
    m_enabled = editable != FALSE;
    if (m_volumeView.GetSafeHwnd() != nullptr)
        m_volumeView.EnableControls(editable);
    // Sets both buttons plainly; the UpdateView below then narrows the assign button to the case
    // where there is a volume to assign.
    for (const int id : {IDC_STORAGE_ASSIGN, IDC_STORAGE_REMOVE})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(editable);
    if (m_channel != nullptr && !m_hasTabs && GetSafeHwnd() != nullptr)
        UpdateView();
}

bool CPageChannelStorage::IsModified()
{
    if (!m_hasTabs)
        return m_modified;
    // In container mode the edits are made on the nested pages, so their flags count and not this
    // page's own.
    for (const auto& nested : m_nested)
        if (nested != nullptr && nested->IsModified())
            return true;
    return false;
}

void CPageChannelStorage::ClearModified()
{
    if (!m_hasTabs) {
        CBasicPage::ClearModified();
        return;
    }
    for (const auto& nested : m_nested)
        if (nested != nullptr)
            nested->ClearModified();
}

void CPageChannelStorage::OnShowWindow(BOOL show, UINT status)
{
    CBasicPage::OnShowWindow(show, status);
    if (show) {
        if (!m_hasTabs && m_volume != nullptr && m_channel != nullptr && m_channel->visible) {
            m_volumeView.ShowWindow(SW_SHOW);
        } else {
            // Nested pages without a channel are the ones SetChannel detached, and they are passed
            // over. Without tabs the slots are empty and the loop does nothing.
            for (const auto& nested : m_nested)
                if (nested != nullptr && nested->m_channel != nullptr && nested->GetSafeHwnd() != nullptr)
                    nested->UpdateView();
        }
    } else if (m_volume != nullptr) {
        m_volumeView.ShowWindow(SW_HIDE);
    }
}
