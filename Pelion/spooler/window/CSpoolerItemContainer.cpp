/*
 * Lays out the spooler jobs as tiles in a scrolled window and turns dropped alarms and search hits
 * into clip exports through the manager. A drop reaches HandleDropText, which exports search hits
 * directly and notes alarms in m_pendingAlarms until OnAlarmInfo gets the recorder's reply. Layout
 * recomputes the scroll range and moves the child windows after a tile is added or the area is
 * resized or scrolled. The save dialog works on a pointer to m_tiles and, when closed, sends a
 * message back that runs RemoveCheckedItems, so this vector has to stay in place while a batch is
 * open.
 */
#include "Pelion/spooler/window/CSpoolerItemContainer.h"

#include "Pelion/spooler/drag/SpoolerDragFormat.h"
#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "Pelion/spooler/manager/SpoolerMessages.h"
#include "Pelion/spooler/window/CSpoolerItem.h"
#include "Pelion/spooler/window/CSpoolerSaveItemDlg.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "Pelion/viewer/dnd/DragDropPayload.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/OleDragDrop.h"
#include "xutil/timestamp.h"

#include <log4cpp/Category.hh>

#include <algorithm>

namespace wq {

namespace {

// Used to match a reply with its request: an address or alarm id still matches when its letters
// differ in case from the dropped text.
bool EqualNoCase(const std::u16string& a, const std::u16string& b)
{
    return CString(a.c_str()).CompareNoCase(b.c_str()) == 0;
}

/** The instant a recorder's UTC time text names; false when it names none. */
bool ReadUtcText(const std::u16string& text, TimeValue& value)
{
    // Text that names no time is reported by an exception; the catch turns it into false, and
    // `value` then keeps what it held because the assignment is not reached.
    try {
        value = spooler_drag::ReadTimeText(text).ToTimeValue();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

/** Copy for every drag; the text of the spooler's format goes to the container. */
class CSpoolerItemContainer::DropTarget : public COleDropTarget {
public:
    explicit DropTarget(CSpoolerItemContainer& owner) : m_owner(owner) {}
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_COPY; }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_COPY; }
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override
    {
        // Registering the same name again yields the same id, so it can be looked up at each drop.
        // Data without this format skips the handler, and the base class gives the answer in both
        // cases.
        const CLIPFORMAT format = RegisterClipboardFormatW(spooler_drag::kClipFormat);
        if (data != nullptr && data->IsDataAvailable(format)) {
            if (const auto text = viewer_dnd::ReadArchivedString(data->GetData(format)))
                m_owner.HandleDropText(*text);
        }
        return COleDropTarget::OnDrop(wnd, data, effect, point);
    }

private:
    CSpoolerItemContainer& m_owner;
};

BEGIN_MESSAGE_MAP(CSpoolerItemContainer, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_REGISTERED_MESSAGE(wm_SPOOLER_MSG_REMOVE_ITEM, &CSpoolerItemContainer::OnRemoveItem)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_QUERY_VIEW_ALARM_INFO, &CSpoolerItemContainer::OnAlarmInfo)
END_MESSAGE_MAP()

CSpoolerItemContainer::CSpoolerItemContainer(CSpoolerManager* manager)
    : m_manager(manager), m_saveDialog(std::make_unique<CSpoolerSaveItemDlg>(manager != nullptr ? manager->GetController() : nullptr))
{
}

// The manager must still be alive here, because it is asked for its controller. The window is
// destroyed last: removing the registration needs its handle.
CSpoolerItemContainer::~CSpoolerItemContainer()
{
    m_saveDialog.reset(); // before the tiles its batch holds
    m_tiles.clear();
    if (m_dropTarget)
        m_dropTarget->Revoke();
    TarselBackground* controller = m_manager != nullptr ? m_manager->GetController() : nullptr;
    if (controller != nullptr && GetSafeHwnd() != nullptr)
        controller->RemoveReg(GetSafeHwnd(), wm_BK_MSG_QUERY_VIEW_ALARM_INFO);
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

bool CSpoolerItemContainer::Create(CWnd* parent, const RECT& rect)
{
    // WS_EX_CONTROLPARENT lets the Tab key reach the check boxes inside the tiles; WS_CLIPCHILDREN
    // keeps the background fill from painting over the tiles.
    if (!CreateEx(WS_EX_CONTROLPARENT, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL, rect, parent, 0))
        return false;
    // Owned by the top-level window: the container is disabled while the dialog is in use, and
    // a dialog owned by it would be disabled with it.
    CWnd* owner = GetTopLevelParent();
    m_saveDialog->CreateHidden(owner != nullptr ? owner : this);
    // Called after each finished job of a batch. The raw `this` holds because the dialog is a
    // member and the destructor drops it first.
    m_saveDialog->SetJobDoneAction([this] {
        if (m_manager != nullptr && !m_manager->SaveToDb(true))
            log4cpp::Category::getInstance("wq.vms.pelion.spooler").error("Save spooler data to db failed");
    });
    SetTimer(kRefreshTimer, kRefreshMs);
    m_dropTarget = std::make_unique<DropTarget>(*this);
    m_dropTarget->Register(this);
    return true;
}

void CSpoolerItemContainer::HandleDropText(const std::u16string& text)
{
    if (m_manager == nullptr)
        return;
    const spooler_drag::Items items = spooler_drag::Parse(text);
    TarselBackground* controller = m_manager->GetController();
    for (const auto& alarm : items.alarms) {
        if (alarm.alarmId.empty() || alarm.address.empty() || controller == nullptr)
            continue;
        // Registered before the query goes out, so that the reply has a window to come to. The
        // pair stored below is what OnAlarmInfo compares the reply with.
        controller->RegMessage(GetSafeHwnd(), wm_BK_MSG_QUERY_VIEW_ALARM_INFO);
        controller->QueryAlarmsViewAlarmInfo(alarm.address.c_str(), alarm.alarmId.c_str(), alarm.volumeId.c_str(),
                                             true);
        m_pendingAlarms.emplace_back(alarm.address, alarm.alarmId);
    }
    const int pre = controller != nullptr ? controller->GetVideoSearchClipPreTime() : 10;
    const int post = controller != nullptr ? controller->GetVideoSearchClipPostTime() : 10;
    for (const auto& hit : items.searches) {
        TimeValue trigger;
        try {
            trigger = hit.trigger.LocalToTimeValue(); // the hit's time as the thumbnails show it
        } catch (...) {
            continue; // no valid time: nothing to export
        }
        // With a trigger at second 1000 and 10 seconds on either side, the clip runs from 990 to
        // 1010. The 0 drops the trigger's fraction of a second.
        const TimeValue start(trigger.seconds - pre, 0);
        const TimeValue end(trigger.seconds + post, 0);
        m_manager->ExportClip(hit.address, hit.channelId, start, end, false);
    }
}

LRESULT CSpoolerItemContainer::OnAlarmInfo(WPARAM, LPARAM lParam)
{
    const auto* alarm = NoticeObject<CAlarmObj>(lParam);
    if (alarm == nullptr || m_pendingAlarms.empty() || m_busy || m_manager == nullptr)
        return 0;
    // ExportClip may show a box that pumps messages, so another reply can arrive inside this call;
    // the flag turns it away at the check above.
    m_busy = true;
    const auto pending = std::find_if(m_pendingAlarms.begin(), m_pendingAlarms.end(), [&](const auto& entry) {
        return EqualNoCase(entry.first, alarm->recorder_address.str()) && EqualNoCase(entry.second, alarm->alarm_id.str());
    });
    if (pending != m_pendingAlarms.end()) {
        // Copied out first: the erase below invalidates `pending`, while the address is needed for
        // each clip.
        const std::u16string address = pending->first;
        // One reply uses up one request. An alarm dropped twice has two entries, and each reply
        // takes one of them.
        m_pendingAlarms.erase(pending);
        for (const CAlarmObjClipInfo& clip : alarm->clips) {
            // A clip whose start names no time is skipped. The range is read from the recorder's
            // UTC texts themselves: their local form would name other instants (and an hour twice
            // at the end of summer time).
            CString begin = clip.begin_time;
            TimeValue start;
            TimeValue end;
            if (TarselUtility::VantorTimeToPelionTime(begin).IsEmpty() || !ReadUtcText(clip.begin_time.str(), start) ||
                !ReadUtcText(clip.end_time.str(), end))
                continue;
            m_manager->ExportClip(address, clip.channel.str(), start, end, false);
        }
    }
    m_busy = false;
    return 0;
}

void CSpoolerItemContainer::AddItem(const std::shared_ptr<CSpoolerElement>& job)
{
    if (!job)
        return;
    // The same job means the same object, not an equal name; two jobs with one name get two tiles.
    for (const auto& tile : m_tiles)
        if (tile->GetJob() == job)
            return;
    auto tile = std::make_shared<CSpoolerItem>();
    // The tile receives the player that is set at this moment; a later SetPlayer reaches the tiles
    // created after it, not this one. A tile whose window cannot be created is dropped without
    // entering the list.
    if (!tile->CreateItem(this, job, m_player))
        return;
    m_tiles.push_back(std::move(tile));
    Layout();
}

void CSpoolerItemContainer::RemoveAllItems()
{
    // Hidden first, because clearing the list need not destroy a tile: the save dialog's batch may
    // share it, and its window would stay on screen. The jobs themselves are left in the manager.
    for (const auto& tile : m_tiles)
        tile->ShowWindow(SW_HIDE);
    m_tiles.clear();
    Layout();
}

void CSpoolerItemContainer::RemoveCheckedItems()
{
    bool removed = false;
    // The job leaves the manager while its tile still holds it; erase then returns the next tile,
    // so the loop steps on by itself only for unticked ones.
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        if (!(*it)->IsChecked()) {
            ++it;
            continue;
        }
        if (m_manager != nullptr)
            m_manager->RemoveElement((*it)->GetJob());
        (*it)->ShowWindow(SW_HIDE);
        it = m_tiles.erase(it);
        removed = true;
    }
    // The list is saved even when no tile was ticked.
    if (m_manager != nullptr && !m_manager->SaveToDb(true))
        log4cpp::Category::getInstance("wq.vms.pelion.spooler").error("Save spooler data to db failed");
    else if (removed)
        Layout();
}

int CSpoolerItemContainer::GetCheckedCount() const
{
    return static_cast<int>(std::count_if(m_tiles.begin(), m_tiles.end(), [](const auto& t) { return t->IsChecked(); }));
}

void CSpoolerItemContainer::CheckAll(bool checked)
{
    for (const auto& tile : m_tiles)
        tile->SetChecked(checked);
}

void CSpoolerItemContainer::Layout()
{
    // Reached without a window when the list is cleared before Create.
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int tw = CSpoolerItem::kWidth;
    const int th = CSpoolerItem::kHeight;
    // Rows first (a tile wider than the area counts a row of its own), then the scroll range,
    // then the places, moved up by the scrolled distance.
    int rows = 1;
    int x = kMargin;
    // In a client 400 wide a row holds three tiles, at x = 5, 130 and 255; a fourth would end at
    // 380 + 120 = 500 and wraps. Seven tiles make three rows.
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        if (width < x + tw) {
            ++rows;
            x = kMargin;
            if (width < x + tw) {
                ++rows;
                continue;
            }
        }
        x += tw + kMargin;
    }
    UpdateScrollRange(m_tiles.empty() ? 0 : rows);
    int y = kMargin;
    x = kMargin;
    for (const auto& tile : m_tiles) {
        // The test on x keeps a row's first tile in its place even where the area is narrower than
        // a tile; without it a blank row would come before the first one.
        if (width < x + tw && x > kMargin) {
            y += th + kMargin;
            x = kMargin;
        }
        // m_scrollY was clamped by UpdateScrollRange above, so the range has to be set before the
        // tiles are placed.
        tile->MoveWindow(x, y - m_scrollY, tw, th, TRUE);
        x += tw + kMargin;
    }
    Invalidate(TRUE);
}

void CSpoolerItemContainer::UpdateScrollRange(int rows)
{
    CRect client;
    GetClientRect(&client);
    const int total = rows * (CSpoolerItem::kHeight + kMargin) + kMargin;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // Three rows give 3 * 105 + 5 = 320. In a client 200 high nMax is 319 and the page 200, so the
    // farthest thumb position is 319 - 200 + 1 = 120, the same limit as the clamp below. When all
    // rows fit, both are 0.
    info.nMax = total > client.Height() ? total - 1 : 0;
    info.nPage = UINT(std::max(0, int(client.Height())));
    // Pulls the view back when tiles were removed or the window grew, so that it does not rest
    // below the last row.
    m_scrollY = std::clamp(m_scrollY, 0, std::max(0, total - client.Height()));
    info.nPos = m_scrollY;
    SetScrollInfo(SB_VERT, &info, TRUE);
}

void CSpoolerItemContainer::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    CRect client;
    GetClientRect(&client);
    const int line = CSpoolerItem::kHeight + kMargin;
    int target = m_scrollY;
    switch (code) {
    case SB_LINEUP:
        target -= line;
        break;
    case SB_LINEDOWN:
        target += line;
        break;
    case SB_PAGEUP:
        target -= client.Height();
        break;
    case SB_PAGEDOWN:
        target += client.Height();
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        target = int(position);
        break;
    case SB_TOP:
        target = 0;
        break;
    case SB_BOTTOM:
        // Far beyond any real height; the clamp in UpdateScrollRange brings it back to the last
        // position.
        target = INT32_MAX / 2;
        break;
    default:
        return;
    }
    if (target == m_scrollY)
        return;
    m_scrollY = std::max(0, target);
    Layout(); // clamps and places the tiles anew
}

BOOL CSpoolerItemContainer::OnMouseWheel(UINT, short delta, CPoint)
{
    // One wheel message moves one row of 105 pixels, however large its delta is.
    OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    return TRUE;
}

void CSpoolerItemContainer::SaveCheckedItems()
{
    if (GetCheckedCount() == 0) {
        _MessageBox::Show(this, CMultiLanguage2::Trans(u"@#Please select spooler items@@2-46-090219").c_str(), MB_OK);
        return;
    }
    CSpoolerSaveItemDlg& dialog = *m_saveDialog;
    // The dialog has no window when its creation failed in Create.
    if (dialog.GetSafeHwnd() == nullptr)
        return;
    // Prepare comes before the dialog shows: it fills the list from the ticked tiles and notes
    // this window as the one to tell on closing.
    dialog.Prepare(&m_tiles, GetSafeHwnd());
    dialog.SetInUse(true);
    // Its left edge at the pointer, its top and size kept.
    CRect place;
    dialog.GetWindowRect(&place);
    POINT pointer{};
    if (GetCursorPos(&pointer))
        place.MoveToX(pointer.x);
    dialog.MoveWindow(&place, TRUE);
    dialog.ShowWindow(SW_SHOW);
}

bool CSpoolerItemContainer::PollSaveDialog()
{
    CSpoolerSaveItemDlg& dialog = *m_saveDialog;
    const bool inUse = dialog.IsInUse();
    if (inUse && dialog.GetSafeHwnd() != nullptr && !dialog.IsWindowVisible()) {
        CWnd* main = AfxGetMainWnd();
        // Left hidden while the main window is hidden or minimized, so that the dialog does not
        // stand on the desktop alone.
        if (main == nullptr || (main->IsWindowVisible() && !main->IsIconic()))
            dialog.ShowWindow(SW_SHOW);
    }
    return inUse;
}

LRESULT CSpoolerItemContainer::OnRemoveItem(WPARAM, LPARAM)
{
    // Sent by the save dialog as it closes, after it has unticked the incomplete jobs; what is
    // still ticked may go.
    RemoveCheckedItems();
    return 0;
}

void CSpoolerItemContainer::OnTimer(UINT_PTR id)
{
    if (id != kRefreshTimer)
        return;
    for (const auto& tile : m_tiles)
        tile->Refresh();
}

BOOL CSpoolerItemContainer::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, kBackground);
    // TRUE tells the system that the background is done, so it does not fill it again.
    return TRUE;
}

void CSpoolerItemContainer::OnPaint()
{
    // Constructing the paint DC validates the dirty region. Without it the system would send
    // WM_PAINT again and again.
    CPaintDC dc(this);
}

void CSpoolerItemContainer::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    Layout();
}

} // namespace wq
