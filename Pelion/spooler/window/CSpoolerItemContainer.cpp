#include "Pelion/spooler/window/CSpoolerItemContainer.h"

#include "Pelion/spooler/drag/SpoolerDragFormat.h"
#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "Pelion/spooler/manager/SpoolerMessages.h"
#include "Pelion/spooler/window/CSpoolerItem.h"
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

bool EqualNoCase(const std::u16string& a, const std::u16string& b)
{
    return CString(a.c_str()).CompareNoCase(b.c_str()) == 0;
}

/** The fields of a local time text read as they stand; false when they name no time. */
bool ReadFields(const std::u16string& text, TimeValue& value)
{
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
    ON_REGISTERED_MESSAGE(wm_SPOOLER_MSG_REMOVE_ITEM, &CSpoolerItemContainer::OnRemoveItem)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_QUERY_VIEW_ALARM_INFO, &CSpoolerItemContainer::OnAlarmInfo)
END_MESSAGE_MAP()

CSpoolerItemContainer::CSpoolerItemContainer(CSpoolerManager* manager) : m_manager(manager) {}

CSpoolerItemContainer::~CSpoolerItemContainer()
{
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
    if (!CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, 0))
        return false;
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
            trigger = hit.trigger.ToTimeValue();
        } catch (...) {
            continue; // no valid time: nothing to export
        }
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
    m_busy = true;
    const auto pending = std::find_if(m_pendingAlarms.begin(), m_pendingAlarms.end(), [&](const auto& entry) {
        return EqualNoCase(entry.first, alarm->recorder_address.str()) && EqualNoCase(entry.second, alarm->alarm_id.str());
    });
    if (pending != m_pendingAlarms.end()) {
        const std::u16string address = pending->first;
        m_pendingAlarms.erase(pending);
        for (const CAlarmObjClipInfo& clip : alarm->clips) {
            CString begin = clip.begin_time;
            CString finish = clip.end_time;
            const CString localBegin = TarselUtility::VantorTimeToPelionTime(begin);
            const CString localEnd = TarselUtility::VantorTimeToPelionTime(finish);
            TimeValue start;
            TimeValue end;
            if (localBegin.IsEmpty() || !ReadFields(localBegin.str(), start) || !ReadFields(localEnd.str(), end))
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
    for (const auto& tile : m_tiles)
        if (tile->GetJob() == job)
            return;
    auto tile = std::make_shared<CSpoolerItem>();
    if (!tile->CreateItem(this, job))
        return;
    m_tiles.push_back(std::move(tile));
    Layout();
}

void CSpoolerItemContainer::RemoveAllItems()
{
    for (const auto& tile : m_tiles)
        tile->ShowWindow(SW_HIDE);
    m_tiles.clear();
    Layout();
}

void CSpoolerItemContainer::RemoveCheckedItems()
{
    bool removed = false;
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
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    int x = kMargin;
    int y = kMargin;
    for (const auto& tile : m_tiles) {
        const int tw = CSpoolerItem::kWidth;
        if (width < x + tw && x > kMargin) {
            y += CSpoolerItem::kHeight + kMargin;
            x = kMargin;
        }
        tile->MoveWindow(x, y, tw, CSpoolerItem::kHeight, TRUE);
        x += tw + kMargin;
    }
    Invalidate(TRUE);
}

LRESULT CSpoolerItemContainer::OnRemoveItem(WPARAM, LPARAM)
{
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
    return TRUE;
}

void CSpoolerItemContainer::OnPaint()
{
    CPaintDC dc(this);
}

void CSpoolerItemContainer::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    Layout();
}

} // namespace wq
