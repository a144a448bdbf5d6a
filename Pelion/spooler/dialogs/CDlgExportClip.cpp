/*
 * Lets the user tick channels and a time range, then waits for the spooler's answer on each clip
 * before closing. OnInitDialog fills the tree and starts a timer, whose ticks keep the OK button
 * in step with the pickers and check marks. OnOK hands each ticked channel to the spooler with a
 * callback, and the callbacks count m_undecided down until Decide closes the dialog or shows an
 * error. m_address, settled in the constructor, ties together the permission checks, the clip jobs
 * and the offline notice.
 */
#include "Pelion/spooler/dialogs/CDlgExportClip.h"

#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "xutil/timestamp.h"

#include <chrono>
#include <ctime>

namespace wq {

namespace {

using namespace wq::mfc;

constexpr DWORD kCheckTree = 0x0001 | 0x0002 | 0x0004 | 0x0020 | 0x0100 | WS_BORDER | WS_TABSTOP;
constexpr const WCHAR* kPickerFormat = u"yyy'-'MM'-'dd'' ''HH':'mm':'ss";

HINSTANCE SpoolerModule()
{
    // The function-local static builds and registers the template on the first call only; later
    // calls return the same handle.
    static const HINSTANCE module = [] {
        const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        DialogTemplate t = DialogEx(CDlgExportClip::kTemplateId, u"@#Export Clip to Spooler@@1-45-090219", style, 240, 236, {
            Control(u"", CDlgExportClip::kTreeId, u"SysTreeView32", kCheckTree, 7, 7, 226, 140),
            LText(u"@#Start Time:@@1-45-090219", IDC_STATIC, 7, 156, 70, 10),
            Control(u"", CDlgExportClip::kStartId, u"SysDateTimePick32", DTS_UPDOWN | WS_TABSTOP, 80, 154, 153, 14),
            LText(u"@#End Time:@@1-45-090219", IDC_STATIC, 7, 174, 70, 10),
            Control(u"", CDlgExportClip::kEndId, u"SysDateTimePick32", DTS_UPDOWN | WS_TABSTOP, 80, 172, 153, 14),
            // The format follows the program settings and the destination is the spooler: both
            // stay hidden, as does the length note.
            Hidden(LText(u"@#Format:@@1-45-090219", IDC_STATIC, 7, 192, 70, 10)),
            Hidden(ComboBox(CDlgExportClip::kFormatId, 80, 190, 153, 60)),
            Hidden(LText(u"@#Export Destination:@@1-45-090219", IDC_STATIC, 7, 192, 70, 10)),
            Hidden(ComboBox(CDlgExportClip::kDestinationId, 80, 190, 153, 60)),
            Hidden(LText(u"@#* Max Export Clip Time is 5 Minutes@@1-45-090219", CDlgExportClip::kNoteId, 7, 192, 226, 10)),
            DefPushButton(u"@#OK@@1-45-090219", IDOK, 122, 214, 54, 14),
            PushButton(u"@#Cancel@@1-45-090219", IDCANCEL, 179, 214, 54, 14),
        });
        return RegisterResourceModule(u"PelionSpooler", {t});
    }();
    return module;
}

SYSTEMTIME LocalTime(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    SYSTEMTIME time{};
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2 and leaves
    // as 2024 and 3.
    time.wYear = WORD(local.tm_year + 1900);
    time.wMonth = WORD(local.tm_mon + 1);
    time.wDay = WORD(local.tm_mday);
    time.wHour = WORD(local.tm_hour);
    time.wMinute = WORD(local.tm_min);
    time.wSecond = WORD(local.tm_sec);
    return time;
}

/** The picker's local date and time as the instant it names: the recorder is asked for the
 *  video the user saw at those digits (the job names show them again, in local time). */
TimeValue AsShown(const SYSTEMTIME& time)
{
    TimeFields fields = TimeFields::FromSystemTime(time);
    // Drops any fraction of a second, so two pickers showing the same digits give equal instants.
    fields.microsecond = 0;
    return fields.LocalToTimeValue();
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgExportClip, CWqdDialog)
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CONNECTION_INFO, &CDlgExportClip::OnConnectionInfo)
END_MESSAGE_MAP()

CDlgExportClip::CDlgExportClip(TarselBackground& kernel, CSpoolerManager& spooler, GUID recorder,
                               std::u16string channelId, CWnd* parent)
    : CWqdDialog(kTemplateId, parent), m_kernel(kernel), m_spooler(spooler), m_recorder(recorder),
      m_precheck(std::move(channelId))
{
    // The element's own address wins; the unit's IP stands in when there is no element or its
    // address is empty. An unknown recorder leaves m_address empty.
    if (CVantorUnit* unit = m_kernel.GetVantorUnit(m_recorder)) {
        const CEleVantor* element = TarselBackground::RecorderOf(*unit);
        m_address = element != nullptr && !element->address.IsEmpty() ? element->address.str() : unit->GetIp().str();
    }
}

CDlgExportClip::~CDlgExportClip()
{
    if (GetSafeHwnd() != nullptr)
        m_kernel.RemoveReg(GetSafeHwnd(), wm_BK_MSG_Vantor_CONNECTION_INFO);
}

INT_PTR CDlgExportClip::DoModal()
{
    // The scope must outlive the base call, because the template id is looked up while the dialog
    // is being created.
    ResourceScope scope(SpoolerModule());
    return CWqdDialog::DoModal();
}

void CDlgExportClip::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, kTreeId, m_tree);
    DDX_Control(dx, kStartId, m_start);
    DDX_Control(dx, kEndId, m_end);
    DDX_Control(dx, kFormatId, m_format);
    DDX_Control(dx, kDestinationId, m_destination);
}

BOOL CDlgExportClip::OnInitDialog()
{
    // Must come first: the base call runs DoDataExchange, which attaches the control members used
    // below.
    CWqdDialog::OnInitDialog();
    TarselUtility::SetMT_LAN_DLG(this);
    m_start.SetFormat(kPickerFormat);
    m_end.SetFormat(kPickerFormat);
    m_format.AddString(u"AVA");
    m_format.AddString(u"AVI");
    m_format.SetCurSel(0);
    m_destination.AddString(u"Spooler");
    m_destination.SetCurSel(0);
    m_destination.EnableWindow(FALSE);
    m_inserted = 0;
    m_items.clear();
    if (CVantorUnit* unit = m_kernel.GetVantorUnit(m_recorder))
        FillChannelTree(TarselBackground::DeviceNode(*unit), nullptr, true);
    // OK starts disabled and is enabled by the first timer tick that finds a ticked channel and a
    // non-empty range.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
    SetTimer(kOkTimer, 200);
    const std::time_t now = std::time(nullptr);
    // The default range is the last three minutes: opened at 14:10:00, it runs from 14:07:00 to
    // 14:10:00.
    const SYSTEMTIME start = LocalTime(now - 180);
    const SYSTEMTIME end = LocalTime(now);
    m_start.SetTime(&start);
    m_end.SetTime(&end);
    m_kernel.RegMessage(GetSafeHwnd(), wm_BK_MSG_Vantor_CONNECTION_INFO);
    return TRUE;
}

// Walks the wrapper tree depth first. An invisible node hides its whole subtree, whereas the root,
// a node that is no channel or a channel without the export right only gets no item of its own:
// its children are still visited and hang under the nearest ancestor that has one.
void CDlgExportClip::FillChannelTree(const CEleWrapper* node, HTREEITEM parent, bool root)
{
    if (node == nullptr || !node->IsVisible())
        return;
    HTREEITEM item = nullptr;
    if (root) {
        m_inserted = 1;
    } else {
        auto* channel = dynamic_cast<CEleChannel*>(m_kernel.GetElementBase(node->GetElementBaseGuid()));
        if (channel != nullptr &&
            CAuthManager::GetInstance().IsFunctionAuth_Channel(m_address.c_str(), channel->channel_id.GetString(),
                                                               u"CAMERA_EXPORT") != 0) {
            item = m_tree.InsertItem(channel->GetName(), parent != nullptr ? parent : TVI_ROOT);
            if (!m_precheck.empty() && channel->channel_id.CompareNoCase(m_precheck.c_str()) == 0) {
                m_tree.SetCheck(item, TRUE);
                m_tree.SelectItem(item);
            }
            ++m_inserted;
            // The tree item stores a bare pointer and m_items owns the record. Growth of the
            // vector moves the shared pointers, not the records, so the stored pointers stay valid
            // until m_items is cleared.
            auto record = std::make_shared<ExportChannelItem>(ExportChannelItem{channel->channel_id.str(), m_address});
            m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(record.get()));
            m_items.push_back(std::move(record));
        }
    }
    for (unsigned i = 0; i < node->GetChildWrapperCount(); ++i)
        FillChannelTree(static_cast<const CEleWrapper*>(node->GetChildWrapper(i)), item != nullptr ? item : parent,
                        false);
    // Expanding has to wait until the children are in, since an item without children has nothing
    // to expand.
    if (item != nullptr)
        m_tree.Expand(item, TVE_EXPAND);
}

std::vector<const CDlgExportClip::ExportChannelItem*> CDlgExportClip::CheckedChannels() const
{
    // Every item, also those scrolled out of view, in tree order.
    std::vector<const ExportChannelItem*> checked;
    std::vector<HTREEITEM> pending;
    for (HTREEITEM item = m_tree.GetRootItem(); item != nullptr; item = m_tree.GetNextItem(item, TVGN_NEXT))
        pending.push_back(item);
    for (size_t i = 0; i < pending.size(); ++i) {
        const HTREEITEM item = pending[i];
        if (m_tree.GetCheck(item)) {
            if (const auto* record = reinterpret_cast<const ExportChannelItem*>(m_tree.GetItemData(item)))
                checked.push_back(record);
        }
        std::vector<HTREEITEM> children;
        for (HTREEITEM child = m_tree.GetNextItem(item, TVGN_CHILD); child != nullptr;
             child = m_tree.GetNextItem(child, TVGN_NEXT))
            children.push_back(child);
        // Placing the children directly behind their parent turns the work list into a depth-first
        // walk: with roots A and B and a child A1 of A, the list goes from A, B to A, A1, B. The
        // index, not an iterator, keeps its place when the insertion reallocates.
        pending.insert(pending.begin() + std::ptrdiff_t(i + 1), children.begin(), children.end());
    }
    return checked;
}

void CDlgExportClip::UpdateOk()
{
    CWnd* ok = GetDlgItem(IDOK);
    if (ok == nullptr)
        return;
    SYSTEMTIME start{};
    SYSTEMTIME end{};
    m_start.GetTime(&start);
    m_end.GetTime(&end);
    // Only tests that the two times differ; a reversed range still enables OK, and OnOK then
    // reports it.
    const bool span = AsShown(start).seconds != AsShown(end).seconds;
    const bool enable = m_undecided == 0 && span && !CheckedChannels().empty();
    // The timer calls this every 200 ms, so the button is touched only when its state really
    // changes.
    if ((ok->IsWindowEnabled() != FALSE) != enable)
        ok->EnableWindow(enable);
}

void CDlgExportClip::OnTimer(UINT_PTR id)
{
    if (id == kOkTimer && GetSafeHwnd() != nullptr)
        UpdateOk();
}

void CDlgExportClip::OnOK()
{
    if (m_undecided > 0)
        return; // the clips of the last OK are still being decided
    SYSTEMTIME startTime{};
    SYSTEMTIME endTime{};
    m_start.GetTime(&startTime);
    m_end.GetTime(&endTime);
    const TimeValue start = AsShown(startTime);
    const TimeValue end = AsShown(endTime);
    if (start > end) {
        _MessageBox::Show(this, CMultiLanguage2::Trans(u"@#Start Time > End Time@@2-45-090219").c_str(), MB_OK);
        return;
    }
    const std::vector<const ExportChannelItem*> checked = CheckedChannels();
    // Both the result slots and the count must be complete before the first job is handed over,
    // because a callback may run inside BuildClipJob. Counting up in the loop instead would reach
    // zero after the first immediate answer.
    m_outcomes.assign(checked.size(), std::u16string());
    m_undecided = checked.size();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
    // The outcomes come at once or once each thumbnail has come; only the last channel's counts.
    m_asking = true;
    // The callbacks hold only a weak pointer, so an answer arriving after the dialog is destroyed
    // finds nothing to lock and is dropped.
    const std::weak_ptr<CDlgExportClip*> self = m_self;
    for (size_t i = 0; i < checked.size(); ++i)
        m_spooler.BuildClipJob(checked[i]->address, checked[i]->channelId, start, end,
                               [self, i](const std::u16string& error) {
                                   if (const std::shared_ptr<CDlgExportClip*> dialog = self.lock())
                                       (*dialog)->OnClipDecided(i, error);
                               });
    m_asking = false;
    // Covers the case where every answer came during the loop, when m_asking kept OnClipDecided
    // from finishing. With two channels, one answered at once and one later, the count is 1 here
    // and the later callback calls Decide instead.
    if (m_undecided == 0)
        Decide();
}

void CDlgExportClip::OnClipDecided(size_t index, const std::u16string& error)
{
    if (index < m_outcomes.size())
        m_outcomes[index] = error;
    // The test for a positive count keeps the unsigned counter from wrapping below zero.
    if (m_undecided > 0 && --m_undecided == 0 && !m_asking)
        Decide();
}

void CDlgExportClip::Decide()
{
    if (GetSafeHwnd() == nullptr)
        return; // closed meanwhile: the clips that were queued stay queued
    const std::u16string error = m_outcomes.empty() ? std::u16string() : m_outcomes.back();
    if (!error.empty()) {
        _MessageBox::Show(this, error.c_str(), MB_OK);
        // The dialog stays open for another try, and OK is re-enabled at once rather than at the
        // next tick.
        UpdateOk();
        return;
    }
    KillTimer(kOkTimer);
    // Calls the base version, which ends the dialog; this class's OnOK would ask for the clips
    // again.
    CWqdDialog::OnOK();
}

void CDlgExportClip::OnCancel()
{
    KillTimer(kOkTimer);
    CWqdDialog::OnCancel();
}

void CDlgExportClip::OnClose()
{
    KillTimer(kOkTimer);
    CWqdDialog::OnClose();
}

LRESULT CDlgExportClip::OnConnectionInfo(WPARAM wParam, LPARAM lParam)
{
    const auto* recorder = NoticeObject<CEleVantor>(lParam);
    // Notices about other recorders are ignored by comparing addresses without regard to case; a
    // match cancels the dialog as the Cancel button would.
    if (wParam == 2 && recorder != nullptr && recorder->address.CompareNoCase(m_address.c_str()) == 0)
        OnCancel();
    return 0;
}

} // namespace wq
