/*
 * Connects the kernel's alarm messages, the timers and the operator's commands to three list
 * pages: 0 Active, 1 Search, 2 Video Object Search. A message that carries an object is unpacked
 * with NoticeObject and handed to the rules of the pages it concerns; what they return decides on
 * limit messages, the pattern timer and the totals. OnCreate builds the windows and starts filling
 * the Active page, OnInitialUpdate registers for the kernel's messages, and OnDestroy takes that
 * registration back. Dialogs are reached through replaceable function objects, so the commands
 * themselves hold only the order of steps.
 */
#include "Pelion/alarm/list/CAlarmList.h"

#include "Pelion/alarm/dialog/CAlarmActDlg.h"
#include "Pelion/alarm/list/AlarmAck.h"
#include "Pelion/alarm/list/CAcknowledgeDialog.h"
#include "Pelion/alarm/list/CAlarmListPanel.h"
#include "Pelion/alarm/records/CAlarmRecord.h"
#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/CWqdOneEditDialog.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/event/search/SearchRequests.h"
#include "Pelion/event/snapshot/CSnapshotWnd.h"
#include "Pelion/event/snapshot/SnapshotLayout.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/elements/CObjectSearchResult.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/FileDialog.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

using pelion::alarm::AlarmPage;
using namespace wq;

namespace {
/** The Active page's next slice of rows, posted to itself. */
constexpr UINT kBuildSlice = WM_APP + 0x3A1;
} // namespace

// Lets MFC create the view from its class alone, with the constructor that takes no arguments;
// anything a particular owner supplies comes later through the setters.
IMPLEMENT_DYNCREATE(CAlarmList, CView)

BEGIN_MESSAGE_MAP(CAlarmList, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_NEW_ALARM_CREATE, &CAlarmList::OnNewAlarm)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ALARM_UPDATED, &CAlarmList::OnAlarmUpdated)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ALARM_QUERY_ALARMS, &CAlarmList::OnSearchResult)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ALARM_CLEAR_SEARCH_LIST, &CAlarmList::OnClearSearchList)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ALARM_QUERY_ACTIVE_ALARMS, &CAlarmList::OnActiveAlarms)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_VOLUME_DISABLED, &CAlarmList::OnVolumeDisabled)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ALARM_TAB_CHANGE, &CAlarmList::OnTabChange)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_OBJECT_SEARCH_RESULT, &CAlarmList::OnObjectSearchResult)
    ON_MESSAGE(kBuildSlice, &CAlarmList::OnBuildSlice)
END_MESSAGE_MAP()

namespace {

/** The kernel messages the list follows while it exists. */
const UINT* const kMessages[] = {
    &wm_BK_MSG_NEW_ALARM_CREATE,        &wm_BK_MSG_ALARM_UPDATED,      &wm_BK_MSG_ALARM_QUERY_ALARMS,
    &wm_BK_MSG_ALARM_CLEAR_SEARCH_LIST, &wm_BK_MSG_ALARM_QUERY_ACTIVE_ALARMS, &wm_BK_MSG_VOLUME_DISABLED,
    &wm_BK_MSG_ALARM_TAB_CHANGE,        &wm_BK_MSG_OBJECT_SEARCH_RESULT,
};

struct PageSpec {
    AlarmPage page;
    const WCHAR* caption;
    UINT reportId;
};
// The position in this table is the panel's index, the tab's index and the number given to
// Panel(). ExportToFile also casts that number to AlarmPage, so the rows must stay in the order of
// the enumeration.
constexpr PageSpec kPages[] = {
    {AlarmPage::Active, u"@#Active@@1-4-090219", 1622},
    {AlarmPage::Search, u"@#Search@@1-4-090219", 1641},
    {AlarmPage::ObjectSearch, u"@#Video Object Search@@1-4-090511", 2184},
};

// An empty result means the operator cancelled; OK with nothing typed gives an empty string
// instead. OnBtnAck treats the two differently, so they must not be merged.
std::optional<CString> AskCommentWithDialog(CWnd* owner, size_t count)
{
    pelion::SkinAutoApplyScope skins;
    CWqdOneEditDialog dialog(owner);
    dialog.m_strWindowTitle = pelion::Trans(u"@#Acknowledge - Enter Comment Dialog@@2-add comment dialog title-100330");
    dialog.m_strMainInstruction = pelion::Trans(u"@#Please give a comment@@2-add comment dialog instruction-100330");
    dialog.m_strContent = pelion::alarm::AckContentText(count);
    dialog.m_strOkText = pelion::Trans(u"@#Acknowledge selected items@@2-add comment dialog apply button-100330");
    // ES_WANTRETURN makes Enter start a new line in the comment instead of pressing the dialog's
    // default button.
    dialog.m_editStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    dialog.m_edit.setBkgndText(pelion::Trans(u"@#Enter your comment here@@1-add comment dialog edit bk text-100330"),
                               CBkTextEdit::kHintColour);
    dialog.m_editLines = 4;
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetInputText();
}

void ShowDeniedDialog(CWnd* owner, const CString& content)
{
    CNoBeepTaskDialog dialog(owner);
    dialog.SetWindowTitle(pelion::Trans(u"@#Acknowledge result@@2-failed to ack dialog title-100330"));
    dialog.SetMainInstruction(pelion::Trans(u"@#Failed to acknowledge@@2-1-091014"));
    dialog.SetContent(content);
    dialog.SetCommonButtons(FALSE, FALSE, FALSE, FALSE, FALSE, TRUE);
    dialog.EnableRelativePosition(FALSE);
    const CString iconFile = TarselUtility::GetPelionExeFolder() + u"../resource/images/icons/error_32.ico";
    HICON icon = nullptr;
    // The error_code overload reports a failed check without throwing; the icon then stays null
    // and the system's error icon is used.
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::path(iconFile.ToUtf8()), error))
        icon = static_cast<HICON>(::LoadImageW(nullptr, iconFile, IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
    if (icon != nullptr)
        dialog.SetMainIcon(icon);
    else
        dialog.SetMainIcon(TD_ERROR_ICON);
    dialog.DoModal();
    // An icon loaded from a file belongs to the caller. The dialog uses it while it is open, so it
    // is destroyed only after DoModal has returned.
    if (icon != nullptr)
        ::DestroyIcon(icon);
}

// A missing configuration or a missing entry counts as off. Only the word itself, in either case,
// switches it on: "TRUE" does, "1" does not.
bool ShowAddresses(TarselBackground& kernel)
{
    CString value;
    const ConfigPelion* config = kernel.GetPelionConfig();
    return config != nullptr && config->general.Lookup(u"show_ip", value) && value.CompareNoCase(u"true") == 0;
}

} // namespace

// Only the panel objects exist after construction; their windows come in OnCreate. The function
// objects are filled with the real dialogs here, and SetAckUi or SetExportUi replaces a whole set
// at once, so a replacement has to bring every function it wants used.
CAlarmList::CAlarmList() : m_tabs(std::make_unique<CWqdTabControl>()), m_detail(std::make_unique<CAlarmActDlg>(this))
{
    for (size_t i = 0; i < m_panels.size(); ++i)
        m_panels[i] = std::make_unique<CAlarmListPanel>(*this, kPages[i].page);
    // The Search page warns past 30000 rows, the object hits past 512; the Active page's 1000
    // only colours its total.
    m_ackUi.askComment = [this](size_t count) { return AskCommentWithDialog(this, count); };
    // Returns only when the dialog has closed. OnBtnAck depends on this, since the function it
    // passes refers to its local variables.
    m_ackUi.runProgress = [this](const std::function<void()>& send) {
        pelion::SkinAutoApplyScope skins;
        CAcknowledgeDialog dialog(this, send);
        dialog.DoModal();
    };
    m_ackUi.showDenied = [this](const CString& content) { ShowDeniedDialog(this, content); };
    m_exportUi.chooseFile = [this]() -> std::optional<std::string> {
        pelion::SkinAutoApplyScope skins;
        CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY, u"Comma Separated Values(*.csv)|*.csv|", this);
        if (dialog.DoModal() != IDOK)
            return std::nullopt;
        return dialog.GetPathName().ToUtf8();
    };
    m_exportUi.askReplace = [this](const CString& question) {
        pelion::SkinAutoApplyScope skins;
        return _MessageBox::Show(this, question, CAppTitle::GetTitle(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
    m_exportUi.message = [this](const CString& text, const CString& caption, UINT style) {
        pelion::SkinAutoApplyScope skins;
        if (caption.IsEmpty())
            _MessageBox::Show(this, text, style);
        else
            _MessageBox::Show(this, text, caption, style);
    };
    m_runDetail = [](CAlarmActDlg& dialog) { dialog.DoModal(); };
}

CAlarmList::~CAlarmList()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// The pointer is kept from the first successful call. While there is no kernel the result is null
// and the next call asks again, so callers have to check it.
TarselBackground* CAlarmList::Kernel()
{
    if (m_kernel == nullptr)
        m_kernel = TarselBackground::GetInstance();
    return m_kernel;
}

void CAlarmList::SetAckUi(AckUi ui) { m_ackUi = std::move(ui); }

void CAlarmList::SetExportUi(pelion::alarm::ExportUi ui) { m_exportUi = std::move(ui); }

// Any step that fails returns -1, which makes MFC give up creating the window.
int CAlarmList::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    pelion::RemoveSkinFromWindow(this);
    // The 10 by 10 rectangle is only a starting size; OnSize stretches the tab control over the
    // whole client area.
    if (!m_tabs->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 10, 10), this, 0))
        return -1;
    for (size_t i = 0; i < m_panels.size(); ++i) {
        CAlarmListPanel& panel = *m_panels[i];
        // The panel needs its window first, as a child of the tab control, because InsertItem
        // below is given its handle.
        if (!panel.Create(m_tabs.get(), kPages[i].reportId))
            return -1;
        panel.Report().SetKernel(Kernel());
        m_tabs->InsertItem(static_cast<int>(i), pelion::Trans(kPages[i].caption), panel.GetSafeHwnd());
    }
    m_tabs->SetCurSel(0);
    m_detail->SetKernel(Kernel());
    // Needs this view's window, since the slices are posted to it. The first slice is built when
    // the message loop next runs, not during creation.
    RebuildActive();
    Panel(0).UpdateTotal();
    Panel(1).UpdateTotal();
    return 0;
}

void CAlarmList::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // m_registered keeps a second call from registering twice. Without a kernel it stays false, so
    // a later call can still register.
    if (!m_registered && Kernel() != nullptr) {
        for (const UINT* message : kMessages)
            Kernel()->RegMessage(GetSafeHwnd(), *message);
        m_registered = true;
    }
    if (m_skinned)
        pelion::ApplySkinToWindow(this);
    if (CGuiProfiler* profile = CGuiProfiler::GetInstance())
        profile->applyFont(this, m_font);
}

void CAlarmList::OnDestroy()
{
    KillTimer(kPatternTimer);
    KillTimer(kFocusTimer);
    // m_registered is set only after Kernel() gave a pointer, which is then kept, so no null check
    // is needed here. The registrations are tied to the window handle and must go while it is
    // still valid.
    if (m_registered) {
        for (const UINT* message : kMessages)
            Kernel()->RemoveReg(GetSafeHwnd(), *message);
        m_registered = false;
    }
    // The detail dialog may be in its modal loop, started by OpenDetail; EndDialog lets that loop
    // finish.
    if (m_detail->GetSafeHwnd() != nullptr)
        m_detail->EndDialog(IDCANCEL);
    m_font.DeleteObject();
    CView::OnDestroy();
}

void CAlarmList::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A size that arrives before the tab control has a window is passed over.
    if (m_tabs->GetSafeHwnd() != nullptr)
        m_tabs->MoveWindow(0, 0, cx, cy);
}

BOOL CAlarmList::PreTranslateMessage(MSG* msg)
{
    // A click works in the list without making it the frame's active view.
    return CWnd::PreTranslateMessage(msg);
}

// The pointer is stored as given and may be null, which the uses below check for. It has to stay
// valid until another one is set.
void CAlarmList::SetAlarmPattern(WORD, IAlarmPatternView* pattern) { m_pattern = pattern; }

// Gives an index that can be passed to Panel() at any time: before the tabs have a window, or when
// they report -1 for no selection, the answer is 0.
int CAlarmList::CurrentPage() const
{
    const int page = m_tabs->GetSafeHwnd() != nullptr ? m_tabs->GetCurSel() : 0;
    return page >= 0 && page < kPageCount ? page : 0;
}

void CAlarmList::SelectPage(int page)
{
    if (page >= 0 && page < kPageCount && m_tabs->GetSafeHwnd() != nullptr)
        m_tabs->SetCurSel(page);
}

// The pointers lead to the kernel's own lists and are meant for the call at hand, not for keeping.
// Null units are left out, so the number of entries can differ from one slice to the next, which
// makes BuildSlice start over. Without a kernel the result is empty.
std::vector<const CAlarmObjContainer*> CAlarmList::ActiveAlarmLists()
{
    std::vector<const CAlarmObjContainer*> units;
    if (TarselBackground* kernel = Kernel())
        for (int i = 0; i < kernel->GetVantorUnitCount(); ++i)
            if (CVantorUnit* unit = kernel->GetVantorUnit(i))
                units.push_back(&kernel->GetActiveAlarms(*unit));
    return units;
}

void CAlarmList::RebuildActive()
{
    // A long list is built a slice at a time between the thread's other work: the window answers
    // while a recorder's thousands of active alarms become rows.
    const bool running = Panel(0).Rules().Rebuilding();
    Panel(0).Rules().RebuildActive(ActiveAlarmLists());
    Panel(0).UpdateTotal();
    // A build under way already has its next kBuildSlice in the queue, and that message carries
    // the restarted build on. Posting another would set two chains of slices running side by side.
    // With no units nothing is being rebuilt and nothing is posted.
    if (!running && Panel(0).Rules().Rebuilding())
        PostMessage(kBuildSlice);
}

LRESULT CAlarmList::OnBuildSlice(WPARAM, LPARAM)
{
    // The lists are taken again for each slice: a unit may have gone meanwhile.
    const bool more = Panel(0).Rules().BuildSlice(ActiveAlarmLists(), kSliceBudget);
    Panel(0).UpdateTotal();
    // One message asks for one slice, and the next is posted only when this one is finished, so
    // messages posted meanwhile get their turn first.
    if (more)
        PostMessage(kBuildSlice);
    return 0;
}

// ---- kernel messages

LRESULT CAlarmList::OnNewAlarm(WPARAM, LPARAM lParam)
{
    const auto* alarm = NoticeObject<CAlarmObj>(lParam);
    if (alarm == nullptr)
        return 0;
    // True only when the new row is the page's only one. Later alarms leave the pattern on what
    // the operator is looking at.
    if (Panel(0).Rules().AddAlarm(*alarm))
        RestartPatternTimer();
    Panel(0).UpdateTotal();
    return 0;
}

LRESULT CAlarmList::OnAlarmUpdated(WPARAM, LPARAM lParam)
{
    const auto* alarm = NoticeObject<CAlarmObj>(lParam);
    if (alarm == nullptr)
        return 0;
    // Read once, before the update, so that the callback and the code after it judge by the same
    // page. An open detail dialog is moved on only while the Active page is in front.
    const bool activeShown = CurrentPage() == 0;
    Panel(0).Rules().UpdateAlarm(*alarm, [&](CAlarmRecord&) {
        // The detail dialog shows its neighbour before the row it may be showing goes.
        if (m_detail->GetSafeHwnd() != nullptr && activeShown)
            m_detail->ShowRow(-1);
    });
    if (activeShown) {
        Panel(0).UpdateTotal();
        // When the last row has gone, the pattern would otherwise go on showing an alarm that is
        // no longer listed.
        if (Panel(0).Rules().Count() == 0 && m_pattern != nullptr)
            m_pattern->Clear();
    }
    // No callback is passed here, because an update on the Search page changes its row but does
    // not remove it.
    Panel(1).Rules().UpdateAlarm(*alarm);
    return 0;
}

void CAlarmList::LimitMessage(const CString& text)
{
    constexpr UINT kStyle = 0x42030; // exclamation icon, task modal, top-most
    _MessageBox::Show(this, text, u"", kStyle);
}

LRESULT CAlarmList::OnSearchResult(WPARAM, LPARAM lParam)
{
    const auto* result = NoticeObject<CSearchAlarmObjContainer>(lParam);
    // An answer to a search the operator abandoned, or to an earlier one, is not this page's.
    if (result == nullptr || !pelion::event::SearchRequests::Alarms().IsWanted(result->request))
        return 0;
    CAlarmListPanel& panel = Panel(1);
    const pelion::alarm::AlarmListPage::Added added = panel.Rules().AddSearchResults(*result);
    // Rows taken before the limit stay on the page, so after the message the handler goes on to
    // the focus, the total and the tab.
    if (added.overLimit)
        LimitMessage(panel.Rules().LimitMessage());
    CAlarmListReportControl& report = panel.Report();
    // With a selection, the focus returns to its first row now that the answer's rows are in, and
    // the pattern follows after its delay. With none, focus and pattern stay as they are.
    if (report.GetSelectedRows()->GetCount() > 0) {
        report.SetFocusedRow(report.GetSelectedRows()->GetAt(0), TRUE);
        RestartPatternTimer();
    }
    panel.UpdateTotal();
    SelectPage(1);
    return 0;
}

LRESULT CAlarmList::OnClearSearchList(WPARAM, LPARAM)
{
    CAlarmListPanel& panel = Panel(1);
    // Comes before ResetContent because it takes the present rows into account: the memory they
    // will free need not be prepared again.
    panel.Rules().PrepareForSearch();
    panel.Report().ResetContent(TRUE);
    SelectPage(1);
    panel.UpdateTotal();
    if (panel.Rules().Count() == 0 && m_pattern != nullptr)
        m_pattern->Clear();
    return 0;
}

LRESULT CAlarmList::OnActiveAlarms(WPARAM, LPARAM lParam)
{
    // The object is only checked for being there. The rows come from the kernel's lists, for all
    // units and not just the one that answered.
    if (NoticeObject<CSearchAlarmObjContainer>(lParam) == nullptr)
        return 0;
    RebuildActive();
    return 0;
}

LRESULT CAlarmList::OnVolumeDisabled(WPARAM, LPARAM lParam)
{
    const auto* tag = NoticeObject<VolumeDisableTag>(lParam);
    if (tag == nullptr)
        return 0;
    // Only the Active page's removals lower the unit's count: with 12 counted and 5 rows gone it
    // becomes 7, with 3 counted and 5 gone it becomes 0. Rows removed from the Search page below
    // do not enter into it.
    const int removed = Panel(0).Rules().RemoveVolume(tag->address, tag->volumeId);
    if (CVantorUnit* unit = Kernel() != nullptr ? Kernel()->GetVantorUnit(tag->address) : nullptr)
        // The unit's count of active alarms loses the rows that went, never below zero.
        unit->m_activeAlarmCount = std::max(0, unit->m_activeAlarmCount - removed);
    Panel(1).Rules().RemoveVolume(tag->address, tag->volumeId);
    Panel(0).UpdateTotal();
    Panel(1).UpdateTotal();
    return 0;
}

LRESULT CAlarmList::OnTabChange(WPARAM wParam, LPARAM)
{
    // Values 1 and 2 both open the Video Object Search page and any other value opens the Active
    // page. The Search page is not reachable this way; it comes to the front when a search clears
    // or fills it.
    SelectPage(wParam == 1 || wParam == 2 ? 2 : 0);
    return 0;
}

LRESULT CAlarmList::OnObjectSearchResult(WPARAM, LPARAM lParam)
{
    const auto* result = NoticeObject<CObjectSearchResult>(lParam);
    if (result == nullptr)
        return 0;
    CAlarmListPanel& panel = Panel(2);
    pelion::alarm::AlarmListPage::ObjectHit hit;
    hit.channelName = result->text1;
    hit.channel = result->text2;
    hit.recorderName = result->text3;
    hit.address = result->text4;
    // Fractions of a second are dropped downwards: 12.9 becomes 12.
    hit.startSeconds = static_cast<int64_t>(std::floor(pelion::event::BeginSecondsOf(*result)));
    hit.endSeconds = static_cast<int64_t>(std::floor(pelion::event::EndSecondsOf(*result)));
    const pelion::alarm::AlarmListPage::HitAdded added = panel.Rules().AddObjectHit(hit);
    // A refused hit leaves before the picture is added, so that no thumbnail appears without a
    // row.
    if (!added.added) {
        if (added.warn)
            LimitMessage(panel.Rules().LimitMessage());
        return 0;
    }
    if (added.only)
        RestartPatternTimer();
    // The newest record is the last one added: the thumbnail's key.
    CXTPReportRecords* records = panel.Report().GetRecords();
    // The record's address is the picture's key. It identifies the row only while the record
    // lives, which is why ClearSelected removes pictures together with their records.
    if (CSnapshotWnd* pictures = panel.Pictures(); pictures != nullptr && records->GetCount() > 0)
        pictures->AddResult(reinterpret_cast<intptr_t>(records->GetAt(records->GetCount() - 1)), result);
    panel.SyncPictureSelection();
    panel.UpdateTotal();
    return 0;
}

// ---- pattern

void CAlarmList::RestartPatternTimer() { SetTimer(kPatternTimer, kPatternMs); }

void CAlarmList::RestartPatternTimerIfSelected()
{
    const int page = CurrentPage();
    // Pages 0 and 1 only; a selection on the Video Object Search page does not start the timer
    // here.
    if (page < 2 && Panel(page).Report().GetSelectedRows()->GetCount() > 0)
        RestartPatternTimer();
}

void CAlarmList::OnTimer(UINT_PTR id)
{
    // Setting a running timer again starts its interval anew, so moving quickly through the rows
    // shows only the last one in the pattern. KillTimer below makes it fire once per start.
    if (id == kPatternTimer) {
        // While the view is hidden the timer goes on firing without effect.
        if (!IsWindowVisible())
            return;
        ShowSelectedInPattern();
        SetTimer(kFocusTimer, kFocusMs);
        KillTimer(kPatternTimer);
        return;
    }
    if (id == kFocusTimer) {
        KillTimer(kFocusTimer);
        // The keys go to the list only while they are in the list's own window: the timer also
        // fires in the modal loop of a dialog opened meanwhile (the comment of an
        // acknowledgement, the detail dialog), which keeps them.
        const CWnd* top = GetTopLevelParent();
        const HWND focus = ::GetFocus();
        // A modal dialog disables its owner, which IsWindowEnabled detects. A null focus means
        // that no window of this thread holds the keyboard, so there is nothing to take it from.
        if (top != nullptr && top->IsWindowEnabled() &&
            (focus == nullptr || focus == top->GetSafeHwnd() || ::IsChild(top->GetSafeHwnd(), focus)))
            CurrentPanel().Report().SetFocus();
        return;
    }
    CView::OnTimer(id);
}

void CAlarmList::ShowSelectedInPattern()
{
    if (m_pattern == nullptr)
        return;
    const int page = CurrentPage();
    CAlarmListReportControl& report = Panel(page).Report();
    // A row can keep the focus after its selection is cleared. On this page that counts as nothing
    // chosen; on the other two the focused row is enough.
    if (page == 2 && report.GetSelectedRows()->GetCount() == 0) {
        m_pattern->Clear();
        return;
    }
    const CAlarmRecord* record = CAlarmRecord::OfRow(report.GetFocusedRow());
    if (record == nullptr || record->IsDisabled()) {
        m_pattern->Clear();
        return;
    }
    // An object hit carries no alarm id, so it is shown by recorder, channel and time.
    if (page == 2)
        m_pattern->ShowSearchHit(record->GetRecorderAddress(), record->GetChannelText(), record->GetTriggerTime());
    else
        m_pattern->ShowAlarm(record->GetRecorderAddress(), record->GetAlarmId(), record->GetVolumeId());
}

void CAlarmList::FocusNewestActive()
{
    if (CurrentPage() != 0)
        return;
    CAlarmListReportControl& report = Panel(0).Report();
    // With fewer than two rows the focus has nowhere to move, so the pattern is refreshed
    // directly.
    if (report.GetRows()->GetCount() < 2) {
        ShowSelectedInPattern();
        return;
    }
    // Row 0 is the newest alarm only in the page's initial order, by trigger time with the newest
    // first; under another sort it is simply the top row. Without a selection the focus is left
    // alone.
    if (report.GetSelectedRows()->GetCount() > 0 && CAlarmRecord::OfRow(report.GetRows()->GetAt(0)) != nullptr)
        report.SetFocusedRow(report.GetRows()->GetAt(0));
}

void CAlarmList::BringDialogsToTop()
{
    if (m_detail->GetSafeHwnd() != nullptr)
        m_detail->BringWindowToTop();
}

// ---- commands

void CAlarmList::SelectAll(bool on)
{
    CAlarmListPanel& panel = CurrentPanel();
    CAlarmListReportControl& report = panel.Report();
    CXTPReportRows* rows = report.GetRows();
    for (int i = 0; i < rows->GetCount(); ++i)
        rows->GetAt(i)->SetSelected(on ? TRUE : FALSE);
    // The focused row stays selected even when all are switched off: clearing 40 selected rows
    // leaves that one, so commands on the selection still have a row to work on.
    if (CXTPReportRow* focused = report.GetFocusedRow())
        focused->SetSelected(TRUE);
    report.RedrawControl();
    if (panel.Page() == AlarmPage::ObjectSearch)
        panel.SyncPictureSelection();
}

void CAlarmList::ClearSelected()
{
    CAlarmListPanel& panel = Panel(2);
    CAlarmListToolBar& bar = panel.ToolBar();
    bar.AckButton().EnableWindow(FALSE);
    CAlarmListReportControl& report = panel.Report();
    // The list is taken before anything is removed, since removing records changes the selection
    // it is read from.
    const std::vector<CAlarmRecord*> selected = report.SelectedRecords();
    report.RemoveRecords(std::vector<CXTPReportRecord*>(selected.begin(), selected.end()));
    // RemoveRecords works on the records; Populate then builds the visible rows again from those
    // that are left.
    report.Populate();
    if (CSnapshotWnd* pictures = panel.Pictures())
        pictures->RemoveSelected();
    panel.SyncPictureSelection();
    bar.AllCheck().SetCheck(BST_UNCHECKED);
    // Enabled again only if records remain; an emptied page keeps the button disabled.
    bar.AckButton().EnableWindow(report.GetRecords()->GetCount() > 0);
    panel.UpdateTotal();
}

void CAlarmList::OpenDetail(CXTPReportRow* row)
{
    if (CAlarmRecord::OfRow(row) == nullptr)
        return;
    // There is one detail dialog for all pages. If it is already open it is only raised and keeps
    // the report it was opened with, whichever page is in front now.
    if (m_detail->GetSafeHwnd() != nullptr) {
        m_detail->BringWindowToTop();
        return;
    }
    m_detail->SetReportControl(&CurrentPanel().Report());
    if (m_runDetail)
        m_runDetail(*m_detail);
}

// Collects the selection, asks for a comment, sends, and reports refusals last. Nothing is sent if
// the operator cancels or leaves the comment empty. The count shown with the question is that of
// the collected tags, not of the selected rows.
void CAlarmList::OnBtnAck()
{
    const std::vector<CAlarmRecord*> records = CurrentPanel().Report().SelectedRecords();
    const std::vector<const CAlarmRecord*> selected(records.begin(), records.end());
    pelion::alarm::AckRequest request = pelion::alarm::CollectAck(selected, &pelion::alarm::MayAcknowledge);
    if (request.tags.empty()) {
        _MessageBox::Show(this, pelion::Trans(u"@#Please select alarm@@2-4-090219"), MB_ICONERROR);
        return;
    }
    // A missing askComment function has the same effect as cancelling: the command ends without a
    // message.
    const std::optional<CString> comment = m_ackUi.askComment ? m_ackUi.askComment(request.tags.size()) : std::nullopt;
    if (!comment)
        return;
    if (comment->IsEmpty()) {
        _MessageBox::Show(this,
                          pelion::Trans(u"@#Cannot acknowledge alarms without any comment@@2-no comment error message-100330"),
                          MB_ICONERROR);
        return;
    }
    // Captures request and comment by reference, so it must run before this method returns; both
    // ways of calling it below do so within the call.
    const auto send = [&] {
        if (Kernel() != nullptr)
            Kernel()->UpdateVantorAlarmAcknowledageBatchAlarm(&request.tags, *comment, nullptr);
    };
    if (m_ackUi.runProgress)
        m_ackUi.runProgress(send);
    else
        send();
    // Shown after the send, so that the alarms that may be acknowledged do not wait for the
    // operator to close this dialog.
    if (!request.denied.empty() && m_ackUi.showDenied)
        m_ackUi.showDenied(pelion::alarm::DenialContent(request.denied, Kernel() != nullptr && ShowAddresses(*Kernel())));
}

void CAlarmList::ExportToFile()
{
    const int page = CurrentPage();
    // Hands over the page's whole record collection, not just the selected rows.
    pelion::alarm::ExportPage(static_cast<AlarmPage>(page), *Panel(page).Report().GetRecords(), m_exportUi);
}
