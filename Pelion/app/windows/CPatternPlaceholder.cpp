#include "Pelion/app/windows/CPatternPlaceholder.h"

#include "Pelion/app/services/CDisplayNameHelper.h"
#include "Pelion/app/services/ChannelStatus.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "xutil/domain.h"

#include <algorithm>

namespace {

constexpr UINT kCellId = 100;
constexpr UINT kListId = 101;

const WCHAR* StatusText(int code)
{
    static const WCHAR* const kTexts[] = {u"Live", u"Live, recording", u"No video",
                                          u"Alarm", u"Alarm, recording", u"Alarm, no video"};
    return code >= 0 && code < 6 ? kTexts[code] : u"";
}

} // namespace

BEGIN_MESSAGE_MAP(CPatternPlaceholder, CWnd)
    ON_WM_SIZE()
    ON_NOTIFY(NM_DBLCLK, kListId, &CPatternPlaceholder::OnRowDoubleClick)
END_MESSAGE_MAP()

CPatternPlaceholder::CPatternPlaceholder(wq::TarselBackground* kernel) : m_kernel(kernel) {}

CPatternPlaceholder::~CPatternPlaceholder()
{
    // The cell (with its viewer's pipeline) goes before this window's children are destroyed.
    m_cell.reset();
}

BOOL CPatternPlaceholder::Create(CWnd* parent, UINT id)
{
    CRect area;
    parent->GetClientRect(&area);
    if (!CWnd::CreateEx(0, u"Static", u"", WS_CHILD | WS_VISIBLE, area, parent, id))
        return FALSE;
    auto cell = std::make_unique<CViewerWndPanel>();
    if (!cell->CreateCell(CRect(0, 0, 1, 1), this, kCellId))
        return FALSE;
    m_cell = std::move(cell);
    if (!m_list.Create(0x0001 /*LVS_REPORT*/ | WS_VISIBLE, CRect(0, 0, 1, 1), this, kListId))
        return FALSE;
    m_list.InsertColumn(0, u"Recorder", LVCFMT_LEFT, 220);
    m_list.InsertColumn(1, u"Channel", LVCFMT_LEFT, 220);
    m_list.InsertColumn(2, u"Status", LVCFMT_LEFT, 160);
    Layout(area.Width(), area.Height());
    Refresh();
    return TRUE;
}

void CPatternPlaceholder::Layout(int cx, int cy)
{
    const int listTop = std::max(0, cy - kListHeight);
    if (m_cell && m_cell->m_hWnd != nullptr)
        m_cell->MoveWindow(CRect(0, 0, cx, listTop));
    if (m_list.m_hWnd != nullptr)
        m_list.MoveWindow(CRect(0, listTop, cx, cy));
}

void CPatternPlaceholder::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    Layout(cx, cy);
}

void CPatternPlaceholder::SetFullViewMode(bool full)
{
    m_fullView = full;
    if (m_cell && m_cell->GetViewer() != nullptr)
        m_cell->GetViewer()->SetFullViewMode(full);
}

void CPatternPlaceholder::SetDefaultPtzMode(bool on)
{
    if (m_cell && m_cell->GetViewer() != nullptr)
        m_cell->GetViewer()->SetDefaultPtzMode(on);
}

void CPatternPlaceholder::Refresh()
{
    if (m_list.m_hWnd == nullptr || m_kernel == nullptr)
        return;
    m_list.DeleteAllItems();
    m_rows.clear();
    const RowChannel* firstPlayable = nullptr;
    auto addRow = [&](const CString& recorder, const CString& channel, const WCHAR* status, RowChannel target) {
        const int row = m_list.InsertItem(static_cast<int>(m_rows.size()), recorder);
        m_list.SetItemText(row, 1, channel);
        m_list.SetItemText(row, 2, status);
        m_rows.push_back(std::move(target));
    };
    for (int i = 0; i < m_kernel->GetVantorUnitCount(); ++i) {
        wq::CVantorUnit* unit = m_kernel->GetVantorUnit(i);
        if (unit == nullptr)
            continue;
        const wq::CEleVantor* element = wq::TarselBackground::RecorderOf(*unit);
        const CString shown = CDisplayNameHelper::GetInstance().GetDisplayName(element);
        const CString recorder = shown.IsEmpty() ? unit->m_address : shown;
        const bool connected = unit->IsVantorConnected();
        const auto* container = dynamic_cast<const wq::CElementContainer*>(unit->GetElementContainer());
        bool any = false;
        for (int e = 0; container != nullptr && e < container->GetCount(); ++e) {
            const auto* channel = dynamic_cast<const wq::CEleChannel*>(container->Get(e));
            if (channel == nullptr)
                continue;
            any = true;
            RowChannel target;
            if (connected && element != nullptr && element->streaming_port > 0)
                target = RowChannel{element->address.IsEmpty() ? unit->m_address : element->address,
                                    element->streaming_port, channel->channel_id};
            addRow(recorder, channel->GetName().IsEmpty() ? channel->channel_id : channel->GetName(),
                   StatusText(ChannelStatusCode(channel)), target);
        }
        if (!any)
            addRow(recorder, CString(), connected ? u"Connected" : u"Not connected", RowChannel{});
    }
    for (const RowChannel& row : m_rows)
        if (row.port > 0) {
            firstPlayable = &row;
            break;
        }
    // The cell plays the first channel there is until the operator picks another.
    if (m_autoPlay && m_playing.port == 0 && firstPlayable != nullptr && !m_suspended)
        Play(*firstPlayable);
}

bool CPatternPlaceholder::PlayRow(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || m_rows[row].port <= 0)
        return false;
    return Play(m_rows[row]);
}

bool CPatternPlaceholder::Play(const RowChannel& channel)
{
    if (!m_cell)
        return false;
    m_playing = channel;
    m_autoPlay = false;
    const std::string id = channel.channelId.ToUtf8();
    m_cell->OpenStream(channel.address.str(), channel.port, wq::ParseChannel(id), 0, true);
    return true;
}

void CPatternPlaceholder::OnRowDoubleClick(NMHDR* header, LRESULT* result)
{
    PlayRow(reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
    *result = 0;
}

void CPatternPlaceholder::Resume()
{
    m_suspended = false;
    if (m_playing.port > 0)
        Play(m_playing);
    Refresh();
}

void CPatternPlaceholder::Suspend()
{
    // A hidden main view shows no video: the stream is closed until the view is shown again.
    m_suspended = true;
    if (m_cell && m_cell->GetViewer() != nullptr)
        m_cell->GetViewer()->Reset();
}

void CPatternPlaceholder::CloseAll()
{
    // Closed on purpose (a heavy load, for one): nothing plays again until the operator asks.
    if (m_cell && m_cell->GetViewer() != nullptr)
        m_cell->GetViewer()->Reset();
    m_playing = RowChannel{};
    m_autoPlay = false;
}

void CPatternPlaceholder::ShowAlarmMessage(int, const CString& title, const CString& text)
{
    m_message = title + u": " + text;
}

void CPatternPlaceholder::ShowAlarmPopup(const CString& recorder, int, const CString&)
{
    m_message = CString(u"Alarm pattern: ") + recorder;
}

void CPatternPlaceholder::RemoveChannel(const CString& recorder, const CString& channelId)
{
    if (m_playing.channelId == channelId && m_playing.address == recorder)
        CloseAll();
    Refresh();
}
