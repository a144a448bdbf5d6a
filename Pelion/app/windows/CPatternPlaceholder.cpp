#include "Pelion/app/windows/CPatternPlaceholder.h"

#include "Pelion/app/services/CDisplayNameHelper.h"
#include "Pelion/app/services/ChannelStatus.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"

namespace {

constexpr UINT kListId = 100;

const WCHAR* StatusText(int code)
{
    static const WCHAR* const kTexts[] = {u"Live", u"Live, recording", u"No video",
                                          u"Alarm", u"Alarm, recording", u"Alarm, no video"};
    return code >= 0 && code < 6 ? kTexts[code] : u"";
}

} // namespace

BEGIN_MESSAGE_MAP(CPatternPlaceholder, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CPatternPlaceholder::Create(CWnd* parent, UINT id)
{
    CRect area;
    parent->GetClientRect(&area);
    if (!CWnd::CreateEx(0, u"Static", u"", WS_CHILD | WS_VISIBLE, area, parent, id))
        return FALSE;
    if (!m_list.Create(0x0001 /*LVS_REPORT*/ | WS_VISIBLE, CRect(0, 0, area.Width(), area.Height()), this, kListId))
        return FALSE;
    m_list.InsertColumn(0, u"Recorder", LVCFMT_LEFT, 220);
    m_list.InsertColumn(1, u"Channel", LVCFMT_LEFT, 220);
    m_list.InsertColumn(2, u"Status", LVCFMT_LEFT, 160);
    Refresh();
    return TRUE;
}

void CPatternPlaceholder::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_list.m_hWnd != nullptr)
        m_list.MoveWindow(CRect(0, 0, cx, cy));
}

void CPatternPlaceholder::Refresh()
{
    if (m_list.m_hWnd == nullptr || m_kernel == nullptr)
        return;
    m_list.DeleteAllItems();
    int row = 0;
    for (int i = 0; i < m_kernel->GetVantorUnitCount(); ++i) {
        wq::CVantorUnit* unit = m_kernel->GetVantorUnit(i);
        if (unit == nullptr)
            continue;
        const CString recorder = CDisplayNameHelper::GetInstance().GetDisplayName(wq::TarselBackground::RecorderOf(*unit));
        const auto* container = dynamic_cast<const wq::CElementContainer*>(unit->GetElementContainer());
        bool any = false;
        for (int e = 0; container != nullptr && e < container->GetCount(); ++e) {
            const auto* channel = dynamic_cast<const wq::CEleChannel*>(container->Get(e));
            if (channel == nullptr)
                continue;
            any = true;
            m_list.InsertItem(row, recorder.IsEmpty() ? unit->m_address : recorder);
            m_list.SetItemText(row, 1, channel->GetName().IsEmpty() ? channel->channel_id : channel->GetName());
            m_list.SetItemText(row, 2, StatusText(ChannelStatusCode(channel)));
            ++row;
        }
        if (!any) {
            m_list.InsertItem(row, recorder.IsEmpty() ? unit->m_address : recorder);
            m_list.SetItemText(row, 2, unit->IsVantorConnected() ? u"Connected" : u"Not connected");
            ++row;
        }
    }
}

void CPatternPlaceholder::ShowAlarmMessage(int, const CString& title, const CString& text)
{
    m_message = title + u": " + text;
}

void CPatternPlaceholder::ShowAlarmPopup(const CString& recorder, int, const CString&)
{
    m_message = CString(u"Alarm pattern: ") + recorder;
}

void CPatternPlaceholder::RemoveChannel(const CString&, const CString&)
{
    Refresh();
}
