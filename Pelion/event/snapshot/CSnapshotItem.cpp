/*
 * Shows one search find as a thumbnail with its picture, camera name, time and tip, and serves as
 * the source when it is dragged. CreateItem stores the container and the find, creates the window
 * and then fills the controls from the find. A mouse press is reported to the container by a
 * synchronous message and does not change the selection here; the selected look changes through
 * SetSelected, which repaints the item.
 */
#include "Pelion/event/snapshot/CSnapshotItem.h"

#include "Pelion/event/dialogs/EventResources.h"
#include "Pelion/event/dialogs/Resource.h"
#include "Pelion/event/snapshot/SnapshotLayout.h"
#include "Pelion/spooler/drag/SpoolerDragFormat.h"
#include "Pelion/viewer/dnd/DragDropPayload.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselKernel/elements/CObjectSearchResult.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/OleDragDrop.h"
#include "platform/win/WinMessages.h"

using namespace pelion::event::res;

// Registering the same string gives the same message number everywhere in the session, so sender
// and receiver agree without a fixed constant.
const UINT WQ_SNAPSHOT_ITEM_CLICK = RegisterWindowMessageW(u"WQ_SNAPSHOT_ITEM_CLICK");
const UINT WQ_SNAPSHOT_SELECTED_ITEM_CHANGED = RegisterWindowMessageW(u"WQ_SNAPSHOT_SELECTED_ITEM_CHANGED");

BEGIN_MESSAGE_MAP(CSnapshotItem, CFormView)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CSnapshotItem::CSnapshotItem(intptr_t key) : CFormView(IDD_SNAPSHOT_ITEM), m_key(key) {}

// Container and find are stored before anything is created, because OnInitialUpdate reads the
// find. On FALSE there is no window to use.
BOOL CSnapshotItem::CreateItem(CWnd* container, std::shared_ptr<wq::CObjectSearchResult> result)
{
    m_container = container;
    m_result = std::move(result);
    CRect client;
    container->GetClientRect(&client);
    {
        pelion::event::EventResources resources;
        if (!Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, container, 0))
            return FALSE;
    }
    // A form view scrolls when its window is smaller than its scroll size; 1 x 1 keeps scroll bars
    // away at thumbnail size.
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    // Called by hand, as no document frame does it for this view. The controls must exist by now.
    OnInitialUpdate();
    m_dragFormat = RegisterClipboardFormatW(wq::spooler_drag::kClipFormat);
    MoveWindow(0, 0, kSize, kSize);
    return TRUE;
}

void CSnapshotItem::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    SetDlgItemText(IDC_SNAPSHOT_CAMERA, u"");
    SetDlgItemText(IDC_SNAPSHOT_TIME, u"");
    // The camera name reads from the left, not from the right as the template has it.
    if (CWnd* camera = GetDlgItem(IDC_SNAPSHOT_CAMERA))
        camera->ModifyStyle(SS_RIGHT, SS_LEFT);
    // Without a find the texts stay empty and no drag text is set, so a left press starts no drag.
    if (!m_result)
        return;
    // If the bytes are absent or do not load, the flag stays false and OnPaint draws the
    // background alone.
    if (m_result->data_size > 0 && m_result->data)
        m_hasPicture = m_picture.LoadFromBuffer(m_result->data.get(), m_result->data_size) != FALSE;
    SetDlgItemText(IDC_SNAPSHOT_TIME, pelion::event::SnapshotTimeText(pelion::event::BeginSecondsOf(*m_result)));
    SetDlgItemText(IDC_SNAPSHOT_CAMERA, m_result->text1);
    m_dragText = pelion::event::SnapshotDragText(*m_result);
    SetUpTip();
}

// Can run again: the tip window and its tool are made once, later calls only renew colours and
// text. Needs a find and the time control already filled.
void CSnapshotItem::SetUpTip()
{
    if (!wq::CGuiProfiler::GetInstance()->isSupportTooltips())
        return;
    const CString time = GetTimeText();
    if (m_tip.GetSafeHwnd() == nullptr) {
        m_tip.Create(this);
        m_tip.SetMaxTipWidth(400);
        m_tip.Activate(FALSE);
    }
    if (m_tip.GetToolCount() == 0) {
        CRect client;
        GetClientRect(&client);
        m_tip.AddTool(this, time, &client, 1);
    }
    m_tip.SetTipBkColor(RGB(20, 50, 80));
    m_tip.SetTipTextColor(RGB(165, 225, 250));
    // The time stands as the tip's title line, the recorder and the camera under it.
    CString tip;
    // Recorder "Lobby NVR" and camera "Gate" give the second line "Lobby NVR:Gate".
    tip.Format(u"%s\n%s:%s", time.GetString(), m_result->text3.GetString(), m_result->text1.GetString());
    m_tip.UpdateTipText(tip, this, 1);
    m_tip.Activate(TRUE);
}

CString CSnapshotItem::GetTipText() const
{
    CString text;
    // Empty while no tip window exists, for instance when tooltips are not supported.
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.GetText(text, const_cast<CSnapshotItem*>(this), 1);
    return text;
}

CString CSnapshotItem::GetTimeText() const
{
    CString text;
    GetDlgItemText(IDC_SNAPSHOT_TIME, text);
    return text;
}

void CSnapshotItem::SetSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
        // The labels are windows of their own and their text colour depends on the selection, so
        // they are repainted too.
        for (const int id : {IDC_SNAPSHOT_CAMERA, IDC_SNAPSHOT_TIME})
            if (CWnd* text = GetDlgItem(id))
                text->Invalidate();
    }
}

void CSnapshotItem::OnSize(UINT type, int cx, int cy)
{
    CFormView::OnSize(type, cx, cy);
    CWnd* picture = GetDlgItem(IDC_SNAPSHOT_PICTURE);
    CWnd* camera = GetDlgItem(IDC_SNAPSHOT_CAMERA);
    CWnd* time = GetDlgItem(IDC_SNAPSHOT_TIME);
    // A size message can arrive during creation, before the controls exist.
    if (picture == nullptr || camera == nullptr || time == nullptr)
        return;
    // At a height of 100 the picture spans 4 to 68, the camera name starts at 70 and the time at
    // 86.
    picture->MoveWindow(2, 4, cx - 4, cy - 36);
    camera->MoveWindow(4, cy - 30, cx - 4, 16);
    time->MoveWindow(4, cy - 14, cx - 4, 16);
}

// Claims the erase as done, since OnPaint fills the whole client area; erasing first would
// flicker.
BOOL CSnapshotItem::OnEraseBkgnd(CDC*) { return TRUE; }

void CSnapshotItem::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_selected ? kSelectedColour : kNormalColour);
    CWnd* frame = GetDlgItem(IDC_SNAPSHOT_PICTURE);
    if (m_hasPicture && frame != nullptr) {
        CRect place;
        frame->GetWindowRect(&place);
        // GetWindowRect answers in screen coordinates, while drawing needs client ones.
        ScreenToClient(&place);
        m_picture.Draw(&dc, place.left, place.top, place.right, place.bottom);
    }
}

HBRUSH CSnapshotItem::OnCtlColor(CDC* dc, CWnd*, UINT)
{
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    // The hollow brush and transparent text mode let the fill from OnPaint show behind the labels.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CSnapshotItem::ReportPress(UINT flags, CPoint point)
{
    if (m_container == nullptr)
        return;
    ClientToScreen(&point);
    // Screen coordinates travel as two 16-bit halves, so the receiver must read them as signed: x
    // = -10, left of the main monitor, arrives as 0xFFF6.
    m_container->SendMessage(WQ_SNAPSHOT_ITEM_CLICK, flags, MAKELPARAM(point.x, point.y));
}

void CSnapshotItem::OnLButtonDown(UINT flags, CPoint point)
{
    // The container has finished handling the press before the drag starts.
    ReportPress(flags, point);
    if (m_dragText.IsEmpty() || m_dragFormat == 0)
        return;
    COleDataSource data;
    data.CacheData(m_dragFormat, viewer_dnd::ArchiveString(m_dragText.GetString()));
    // Returns only when the drag ends, so the local data source lives long enough.
    data.DoDragDrop(DROPEFFECT_COPY, this);
}

// A right press selects and reports the thumbnail as a left press does, without a drag.
void CSnapshotItem::OnRButtonDown(UINT flags, CPoint point) { ReportPress(flags, point); }
