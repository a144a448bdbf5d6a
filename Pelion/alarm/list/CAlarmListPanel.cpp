/*
 * Turns the clicks, selection changes and timer ticks of one list page into calls on the owning
 * CAlarmList. A button's command goes from the tool bar to the panel's OnCommand, which picks the
 * list operation by identifier and page. Rows and thumbnails know each other by a shared key, the
 * address of the report record, so a selection made in either can be carried to the other. While
 * the page is visible, Watch polls the report for a new focused record and for the button states.
 * Create must build the report before the columns are set up, and all child windows before the
 * first layout counts.
 */
#include "Pelion/alarm/list/CAlarmListPanel.h"

#include "Pelion/alarm/list/CAlarmList.h"
#include "Pelion/alarm/records/CAlarmRecord.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/event/snapshot/CSnapshotItem.h"
#include "Pelion/event/snapshot/CSnapshotWnd.h"
#include "Pelion/spooler/drag/SpoolerDragFormat.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Resource.h"

#include <algorithm>
#include <unordered_map>

using pelion::alarm::AlarmPage;

namespace {

// The path starts at the program's folder, so the current directory does not matter; the closing
// slash lets callers append a bare file name.
CString Images() { return wq::TarselUtility::GetPelionExeFolder() + u"../resource/images/config_layout/"; }

} // namespace

// ---- the "All" check box

HBRUSH CAlarmButton::CtlColor(CDC* dc)
{
    // The brush is made at the first request and reused for later ones. The caller gets only the
    // handle; m_brush stays the owner, so the handle must not be deleted.
    if (m_brush.GetSafeHandle() == nullptr)
        m_brush.CreateSolidBrush(CAlarmListToolBar::kColour);
    dc->SetBkColor(CAlarmListToolBar::kColour);
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

// ---- tool bar

BEGIN_MESSAGE_MAP(CAlarmListToolBar, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CAlarmListToolBar::CAlarmListToolBar(CAlarmListPanel& panel) : m_panel(panel) {}

// A bitmap cannot be deleted while it is selected into a device context, so the old one goes back
// first. The context itself is a member and still exists while this body runs.
CAlarmListToolBar::~CAlarmListToolBar()
{
    if (m_background.GetSafeHdc() != nullptr && m_oldBitmap != nullptr)
        ::SelectObject(m_background.GetSafeHdc(), m_oldBitmap);
    if (m_backgroundBitmap != nullptr)
        ::DeleteObject(m_backgroundBitmap);
}

void CAlarmListToolBar::MakeButton(CButtonST& button, UINT id, const CRect& place, const WCHAR* tip,
                                   const WCHAR* picture, const WCHAR* ending)
{
    button.Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, place, this, id);
    button.SetTooltipText(pelion::Trans(tip));
    const CString folder = Images();
    const CString name(picture);
    const CString tail(ending);
    // For the export button, picture "export to file" and ending "-alarm" give "export to
    // file-o-alarm.bmp", then the same name with -n, -c and -d.
    button.SetBitmaps(folder + name + u"-o" + tail + u".bmp", folder + name + u"-n" + tail + u".bmp",
                      folder + name + u"-c" + tail + u".bmp", folder + name + u"-d" + tail + u".bmp");
}

BOOL CAlarmListToolBar::Create(AlarmPage page)
{
    const WCHAR* name = page == AlarmPage::Active ? u"m_ListActiveAlarms" : u"";
    if (!CWnd::Create(nullptr, name, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 10, kHeight), &m_panel, 0))
        return FALSE;
    // Clear takes over the identifier and place of Ack, so the panel has to tell the two apart by
    // its page. The two mode buttons get a window on the hits' page only.
    const bool hits = page == AlarmPage::ObjectSearch;
    if (hits) {
        MakeButton(m_ack, kAck, CRect(400, 1, 455, 28), u"@#Clear@@1-4-090701", u"clean");
        MakeButton(m_listMode, kListMode, CRect(250, 1, 305, 28), u"@#List mode@@1-4-090909", u"list");
        MakeButton(m_pictureMode, kPictureMode, CRect(306, 1, 361, 28), u"@#Picture mode@@1-4-090909", u"pic");
    } else {
        MakeButton(m_ack, kAck, CRect(400, 1, 455, 28), u"@#Ack@@1-4-090219", u"ack");
    }
    // The export pictures carry their own ending.
    MakeButton(m_export, kExport, CRect(456, 1, 511, 28), u"@#Export To File@@1-4-090219", u"export to file", u"-alarm");
    m_all.Create(pelion::Trans(u"@#All@@1-4-090219"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(10, 1, 90, 28),
                 this, kAll);

    CClientDC window(this);
    m_background.CreateCompatibleDC(&window);
    // A picture that cannot be loaded is no failure: the handle stays null, OnPaint leaves the
    // picture out and Create still succeeds.
    m_backgroundBitmap = static_cast<HBITMAP>(
        ::LoadImageW(nullptr, Images() + u"total_bg.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (m_backgroundBitmap != nullptr)
        m_oldBitmap = ::SelectObject(m_background.GetSafeHdc(), m_backgroundBitmap);
    return TRUE;
}

BOOL CAlarmListToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The panel (and through it the list) handles every command of the bar.
    return m_panel.OnCommand(wParam, lParam);
}

// The text is kept even before the window exists; the next paint then shows it.
void CAlarmListToolBar::SetTotal(const CString& text, bool atLimit)
{
    m_total = text;
    m_limit = atLimit;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CAlarmListToolBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kColour);
    // The picture spans x 80 to 225 and the text below x 92 to 213, which leaves 12 pixels free on
    // both sides.
    if (m_backgroundBitmap != nullptr)
        dc.BitBlt(80, 2, 145, 30, &m_background, 0, 0, SRCCOPY);
    if (m_total.IsEmpty())
        return;
    CRect text(92, 2, 213, 29);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_limit ? RGB(255, 0, 0) : RGB(0, 0, 0));
    // The font belongs to the panel and is only borrowed, so the previous one is selected again
    // after the text is drawn.
    CFont* old = dc.SelectObject(GetParent() != nullptr ? GetParent()->GetFont() : nullptr);
    dc.DrawText(m_total, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (old != nullptr)
        dc.SelectObject(old);
}

// Reports the background as erased, because OnPaint fills the whole client area itself; erasing
// first would only add flicker.
BOOL CAlarmListToolBar::OnEraseBkgnd(CDC*) { return TRUE; }

HBRUSH CAlarmListToolBar::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    if (wnd != nullptr && wnd->GetSafeHwnd() == m_all.GetSafeHwnd())
        return m_all.CtlColor(dc);
    return CWnd::OnCtlColor(dc, wnd, ctlColor);
}

// ---- panel

BEGIN_MESSAGE_MAP(CAlarmListPanel, CWnd)
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(WQ_SNAPSHOT_ITEM_CLICK, &CAlarmListPanel::OnPictureMessage)
    ON_REGISTERED_MESSAGE(WQ_SNAPSHOT_SELECTED_ITEM_CHANGED, &CAlarmListPanel::OnPictureMessage)
END_MESSAGE_MAP()

CAlarmListPanel::CAlarmListPanel(CAlarmList& list, AlarmPage page)
    : m_list(list), m_page(page), m_rules(page, m_report), m_toolBar(std::make_unique<CAlarmListToolBar>(*this))
{
}

// The window is destroyed here, while the report, tool bar and pictures still exist and messages
// still reach this class. Left to the base destructor, it would come after those members are gone.
CAlarmListPanel::~CAlarmListPanel()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CAlarmListPanel::Create(CWnd* parent, UINT reportId)
{
    if (!CWnd::Create(nullptr, u"", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 10, 10), parent, 0))
        return FALSE;
    if (!m_report.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 10, 10), this, reportId))
        return FALSE;
    if (!m_toolBar->Create(m_page))
        return FALSE;
    // The rules work on m_report, so its window has to exist by now.
    m_rules.SetupColumns();
    if (m_page == AlarmPage::ObjectSearch)
        m_report.SetMultipleSelection(TRUE);
    m_report.EnableDragDrop(wq::spooler_drag::kClipFormat, xtpReportAllowDragCopy | xtpReportAllowDragMove);
    if (m_page == AlarmPage::ObjectSearch) {
        m_pictures = std::make_unique<CSnapshotWnd>();
        if (!m_pictures->Create(this, CRect(0, 0, 10, 10), kPictureId))
            return FALSE;
        m_pictures->ModifyStyle(0, WS_BORDER);
        m_pictures->ShowWindow(SW_HIDE);
        // Clicks and selection changes of the thumbnails then arrive at OnPictureMessage.
        m_pictures->SetNotifyWindow(this);
    }
    Layout();
    return TRUE;
}

void CAlarmListPanel::OnDestroy()
{
    KillTimer(kWatchTimer);
    KillTimer(kFirstShowTimer);
    CWnd::OnDestroy();
}

// The tool bar keeps its height at the bottom and the rest goes to the report and the pictures,
// which share one rectangle. A client height of 400 gives them 370 and puts the bar at y 370; a
// height of 20 gives 0, not -10. The handle checks are needed because a size message already
// arrives while the panel is being created, before its children exist.
void CAlarmListPanel::Layout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int height = std::max(0, client.Height() - CAlarmListToolBar::kHeight);
    if (m_toolBar->GetSafeHwnd() != nullptr)
        m_toolBar->MoveWindow(0, height, client.Width(), CAlarmListToolBar::kHeight);
    if (m_report.GetSafeHwnd() != nullptr)
        m_report.MoveWindow(0, 0, client.Width(), height);
    if (m_pictures && m_pictures->GetSafeHwnd() != nullptr)
        m_pictures->MoveWindow(0, 0, client.Width(), height);
}

void CAlarmListPanel::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    Layout();
}

void CAlarmListPanel::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    // Both timers start at every showing, not just the first. A hidden page is not polled.
    if (show) {
        SetTimer(kWatchTimer, kWatchMs);
        SetTimer(kFirstShowTimer, kFirstShowMs);
    } else {
        KillTimer(kWatchTimer);
    }
}

void CAlarmListPanel::OnTimer(UINT_PTR id)
{
    if (id == kWatchTimer) {
        Watch();
        return;
    }
    if (id == kFirstShowTimer) {
        // Windows timers repeat, so this one is stopped at its first tick to act once per showing.
        // The pattern is then updated directly, without the debounce.
        KillTimer(kFirstShowTimer);
        UpdateTotal();
        if (m_report.GetSafeHwnd() != nullptr)
            m_list.ShowSelectedInPattern();
        return;
    }
    CWnd::OnTimer(id);
}

void CAlarmListPanel::Watch()
{
    const CXTPReportRow* focused = m_report.GetFocusedRow();
    const CXTPReportRecord* record = focused != nullptr ? focused->GetRecord() : nullptr;
    // m_lastFocused is only compared, never dereferenced. A missing focus leaves it unchanged, so
    // a focus that returns to the same record does not restart the timer.
    if (record != nullptr && record != m_lastFocused) {
        m_lastFocused = record;
        m_list.RestartPatternTimer();
    }
    const bool rows = m_report.GetRows()->GetCount() > 0;
    m_toolBar->ExportButton().EnableWindow(rows);
    // The last state is remembered so that the button is touched only on a change. The initial -1
    // equals neither 0 nor 1, so the first tick sets it in either case.
    if (m_allEnabled != static_cast<int>(rows)) {
        m_allEnabled = rows;
        m_toolBar->AllCheck().EnableWindow(rows);
    }
    const bool selected = m_report.GetSelectedRows()->GetCount() > 0;
    if (m_ackEnabled != static_cast<int>(selected)) {
        m_ackEnabled = selected;
        m_toolBar->AckButton().EnableWindow(selected);
    }
}

void CAlarmListPanel::UpdateTotal()
{
    // The hits' page says nothing until its first hit.
    if (m_page == AlarmPage::ObjectSearch && m_rules.Count() == 0 && m_toolBar->TotalText().IsEmpty())
        return;
    // Once a total has been shown, a count that falls back to 0 is written as well, since the text
    // is no longer empty.
    m_toolBar->SetTotal(m_rules.TotalText(), m_rules.AtLimit());
}

void CAlarmListPanel::SyncPictureSelection()
{
    if (!m_pictures)
        return;
    std::vector<intptr_t> keys;
    // The cast to the base class comes before the cast to an integer because OnPictureSelection
    // builds its keys from base pointers; the two addresses must be equal for a key to be found.
    for (CAlarmRecord* record : m_report.SelectedRecords())
        keys.push_back(reinterpret_cast<intptr_t>(static_cast<CXTPReportRecord*>(record)));
    m_pictures->SelectKeys(keys);
}

void CAlarmListPanel::OnPictureSelection()
{
    if (!m_pictures)
        return;
    std::vector<intptr_t> keys;
    m_pictures->GetSelectedKeys(keys);
    CXTPReportSelectedRows* selected = m_report.GetSelectedRows();
    selected->Clear();
    // One pass over the rows, then the rows added in the thumbnails' order: a page holds up to
    // 100,000 rows, so a walk of the rows per selected thumbnail would stall the window.
    CXTPReportRows* rows = m_report.GetRows();
    std::unordered_map<intptr_t, CXTPReportRow*> rowOf;
    rowOf.reserve(static_cast<size_t>(rows->GetCount()));
    for (int i = 0; i < rows->GetCount(); ++i)
        rowOf.try_emplace(reinterpret_cast<intptr_t>(rows->GetAt(i)->GetRecord()), rows->GetAt(i));
    // A key whose record no longer has a row is skipped.
    for (intptr_t key : keys)
        if (auto found = rowOf.find(key); found != rowOf.end())
            selected->Add(found->second);
    if (selected->GetCount() == 0) {
        m_report.SetFocusedRow(nullptr);
    } else if (CXTPReportRow* focused = m_report.GetFocusedRow(); focused == nullptr || !focused->IsSelected()) {
        // TRUE moves the focus without replacing the selection just built.
        m_report.SetFocusedRow(selected->GetAt(0), TRUE);
    }
    m_report.RedrawControl();
    // Restarted here because Watch reacts only to a different focused record and would miss a
    // selection change that leaves the focus in place.
    m_list.RestartPatternTimer();
}

void CAlarmListPanel::ShowPictures(bool pictures)
{
    if (!m_pictures)
        return;
    m_report.ShowWindow(pictures ? SW_HIDE : SW_SHOW);
    m_pictures->ShowWindow(pictures ? SW_SHOW : SW_HIDE);
}

// Serves both thumbnail messages. Their parameters are not needed, as the whole selection is read
// back from the picture window.
LRESULT CAlarmListPanel::OnPictureMessage(WPARAM, LPARAM)
{
    OnPictureSelection();
    return 0;
}

BOOL CAlarmListPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case CAlarmListToolBar::kAck:
        if (m_page == AlarmPage::ObjectSearch)
            m_list.ClearSelected();
        else
            m_list.OnBtnAck();
        return TRUE;
    case CAlarmListToolBar::kExport:
        m_list.ExportToFile();
        return TRUE;
    case CAlarmListToolBar::kAll:
        // An automatic check box has already toggled when its command arrives, so GetCheck gives
        // the new state.
        m_list.SelectAll(m_toolBar->AllCheck().GetCheck() == BST_CHECKED);
        return TRUE;
    case CAlarmListToolBar::kListMode:
        ShowPictures(false);
        return TRUE;
    case CAlarmListToolBar::kPictureMode:
        ShowPictures(true);
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL CAlarmListPanel::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only the report's own notifications may be read as report items; other senders pass
    // different structures behind the same header.
    if (header == nullptr || header->hwndFrom != m_report.GetSafeHwnd())
        return CWnd::OnNotify(wParam, lParam, result);
    const auto* item = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam);
    switch (header->code) {
    case NM_DBLCLK:
    case NM_RETURN: // Enter on the focused row: the keys' double click
        if (m_page != AlarmPage::ObjectSearch)
            m_list.OpenDetail(item->pRow);
        return TRUE;
    case NM_CLICK:
        // A click beside the rows carries no row and changes nothing here. A click on the row
        // already focused restarts the timer, which Watch would not do.
        if (item->pRow != nullptr) {
            SyncPictureSelection();
            m_list.RestartPatternTimer();
        }
        return TRUE;
    // The pattern timer is left alone here; when the keyboard moves the focus, Watch notices the
    // new record.
    case XTP_NM_REPORT_SELCHANGED:
        SyncPictureSelection();
        return TRUE;
    default:
        return CWnd::OnNotify(wParam, lParam, result);
    }
}
