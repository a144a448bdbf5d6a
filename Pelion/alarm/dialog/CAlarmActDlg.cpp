#include "Pelion/alarm/dialog/CAlarmActDlg.h"

#include "Pelion/alarm/list/AlarmAck.h"
#include "Pelion/alarm/records/CAlarmRecord.h"
#include "Pelion/alarm/resources/Resource.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/shell/player/CDlgKestrel.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/toolkit/controls/CXTPMultiMonitor.h"
#include "platform/toolkit/report/CXTPReportControl.h"
#include "platform/win/WinKernel.h"

#include <algorithm>

using namespace pelion::alarm::res;
using namespace wq;

BEGIN_MESSAGE_MAP(CAlarmActDlg, CDialog)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_ACT_ACKNOWLEDGE, &CAlarmActDlg::Acknowledge)
    ON_BN_CLICKED(IDC_ACT_NEXT, &CAlarmActDlg::OnNext)
    ON_BN_CLICKED(IDC_ACT_PREVIOUS, &CAlarmActDlg::OnPrevious)
    ON_BN_CLICKED(IDC_ACT_REFRESH, &CAlarmActDlg::Refresh)
    ON_BN_CLICKED(IDC_ACT_CLOSE, &CAlarmActDlg::OnOK)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_QUERY_VIEW_ALARM_INFO, &CAlarmActDlg::OnAlarmInfo)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ALARM_UPDATED, &CAlarmActDlg::OnAlarmInfo)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CONNECTION_INFO, &CAlarmActDlg::OnConnectionInfo)
END_MESSAGE_MAP()

namespace {

const UINT* const kMessages[] = {&wm_BK_MSG_QUERY_VIEW_ALARM_INFO, &wm_BK_MSG_ALARM_UPDATED,
                                 &wm_BK_MSG_Vantor_CONNECTION_INFO};

enum AttributeRow { kId, kRecorder, kState, kTriggerTime, kPriority, kName, kCompletedTime, kOperator, kRowCount };
constexpr const WCHAR* kAttributeNames[kRowCount] = {
    u"@#ID@@1-2-090219",       u"@#Orvalis@@1-2-090219", u"@#State@@1-2-090219",          u"@#Trigger Time@@1-2-090219",
    u"@#Priority@@1-2-090219", u"@#Name@@1-2-090219",    u"@#Completed Time@@1-2-090219", u"@#Operator@@1-2-090219",
};
constexpr DWORD kListStyles = 0x221; // grid lines, full-row selection, the regional style
CString LocalText(const CString& recorderTime)
{
    CString text = recorderTime;
    return TarselUtility::VantorTimeToPelionTime(text);
}

} // namespace

CAlarmActDlg::CAlarmActDlg(CWnd* owner)
    : AlarmDialog(IDD_ALARM_ACT, owner), m_clock([] { return static_cast<uint32_t>(::GetTickCount()); }),
      m_hasRight(&pelion::alarm::MayAcknowledge)
{
    m_playClip = [this](const ClipRequest& clip) {
        CDlgKestrel::Request request;
        request.address = clip.address;
        request.port = clip.port;
        request.channel = clip.channel;
        request.subStream = clip.sub;
        request.begin = clip.begin;
        request.end = clip.end;
        CDlgKestrel player(request, this);
        player.DoModal();
    };
}

CAlarmActDlg::~CAlarmActDlg() = default;

TarselBackground* CAlarmActDlg::Kernel()
{
    if (m_kernel == nullptr)
        m_kernel = TarselBackground::GetInstance();
    return m_kernel;
}

bool CAlarmActDlg::HasRight() const { return m_hasRight && m_hasRight(m_address); }

void CAlarmActDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ACT_ATTRIBUTES, m_attributes);
    DDX_Control(dx, IDC_ACT_CLIPS, m_clips);
}

BOOL CAlarmActDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    TarselUtility::SetMT_LAN_DLG(this);
    if (Kernel() != nullptr) {
        for (const UINT* message : kMessages)
            Kernel()->RegMessage(GetSafeHwnd(), *message);
        m_registered = true;
    }
    m_attributes.SetExtendedStyle(kListStyles);
    m_attributes.InsertColumn(0, pelion::Trans(u"@#Attribute@@1-2-090219"), LVCFMT_LEFT, 120);
    m_attributes.InsertColumn(1, pelion::Trans(u"@#Value@@1-2-090219"), LVCFMT_LEFT, 130);
    for (int i = 0; i < kRowCount; ++i)
        m_attributes.InsertItem(i, pelion::Trans(kAttributeNames[i]));
    m_clips.SetExtendedStyle(kListStyles);
    m_clips.InsertColumn(0, pelion::Trans(u"@#Channel Name@@1-2-090309"), LVCFMT_LEFT, 100);
    m_clips.InsertColumn(1, pelion::Trans(u"@#Start Time@@1-2-090219"), LVCFMT_LEFT, 120);
    m_clips.InsertColumn(2, pelion::Trans(u"@#End Time@@1-2-090219"), LVCFMT_LEFT, 120);
    CentreOnPointersMonitor();
    pelion::ApplySkinToWindow(this);
    SetTimer(kButtonTimer, kButtonMs);
    ShowRow(0);
    UpdateStepButtons();
    return TRUE;
}

void CAlarmActDlg::CentreOnPointersMonitor()
{
    // Where the operator is: the monitor of the alarm list clicked, whichever screen shows it.
    CPoint pointer;
    ::GetCursorPos(&pointer);
    const CRect work = XTPMultiMonitor()->GetWorkArea(pointer);
    CRect window;
    GetWindowRect(&window);
    // One larger than the area keeps its caption and first controls in sight.
    const int x = work.left + std::max(0, (work.Width() - window.Width()) / 2);
    const int y = work.top + std::max(0, (work.Height() - window.Height()) / 2);
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CAlarmActDlg::OnDestroy()
{
    KillTimer(kButtonTimer);
    if (m_registered && Kernel() != nullptr)
        for (const UINT* message : kMessages)
            Kernel()->RemoveReg(GetSafeHwnd(), *message);
    m_registered = false;
    CDialog::OnDestroy();
}

void CAlarmActDlg::OnCancel() { CDialog::OnCancel(); }

void CAlarmActDlg::OnClose() { OnCancel(); }

void CAlarmActDlg::ShowRow(int step)
{
    if (m_report == nullptr || m_report->GetSafeHwnd() == nullptr)
        return;
    CXTPReportSelectedRows* selected = m_report->GetSelectedRows();
    if (selected->GetCount() == 0)
        return;
    CXTPReportRow* first = selected->GetAt(0);
    CXTPReportRows* rows = m_report->GetRows();
    const int index = first->GetIndex() + step;
    if (index < 0 || index >= rows->GetCount())
        return;
    CXTPReportRow* row = rows->GetAt(index);
    CAlarmRecord* record = CAlarmRecord::OfRow(row);
    if (record == nullptr)
        return;
    first->SetSelected(FALSE);
    m_report->SetFocusedRow(row);
    if (GetSafeHwnd() != nullptr)
        ShowRecord(*record);
}

void CAlarmActDlg::SetAttribute(int row, const CString& value) { m_attributes.SetItemText(row, 1, value); }

void CAlarmActDlg::OpenAcknowledge(bool open)
{
    if (CWnd* button = GetDlgItem(IDC_ACT_ACKNOWLEDGE))
        button->EnableWindow(open);
    if (auto* comment = GetDlgControl<CEdit>(IDC_ACT_COMMENT))
        comment->SetReadOnly(!open);
}

void CAlarmActDlg::ShowRecord(const CAlarmRecord& record)
{
    m_clips.DeleteAllItems();
    m_clipChannels.clear();
    m_alarmId = record.GetAlarmId();
    m_volumeId = record.GetVolumeId();
    m_address = record.GetRecorderAddress();
    SetAttribute(kId, m_alarmId);
    SetAttribute(kRecorder, m_address);
    SetAttribute(kState, record.GetStateText());
    SetAttribute(kTriggerTime, record.GetTriggerTimeCaption());
    SetAttribute(kPriority, record.GetPriority());
    SetAttribute(kName, record.GetName());
    SetAttribute(kCompletedTime, record.GetOperator().IsEmpty() ? CString() : record.GetCompletedTimeCaption());
    SetAttribute(kOperator, record.GetOperator());
    SetDlgItemText(IDC_ACT_COMMENT, u"");
    SetDlgItemText(IDC_ACT_DESCRIPTION, u"");
    OpenAcknowledge(pelion::alarm::CanAcknowledgeRow(HasRight(), record.GetOperator(), record.IsDisabled()));
    if (Kernel() != nullptr)
        Kernel()->QueryAlarmsViewAlarmInfo(m_address, m_alarmId, m_volumeId, true);
}

void CAlarmActDlg::FillDetails(const CAlarmObj& alarm)
{
    if (!pelion::alarm::IsShownAlarm(alarm, m_alarmId, m_volumeId, m_address))
        return;
    m_clips.DeleteAllItems();
    m_clipChannels.clear();
    for (const CAlarmObjClipInfo& clip : alarm.clips) {
        const int row = m_clips.GetItemCount();
        const CString name = Kernel() != nullptr ? Kernel()->GetChannelName(m_address, clip.channel) : clip.channel;
        m_clips.InsertItem(row, name);
        m_clips.SetItemText(row, 1, LocalText(clip.begin_time));
        m_clips.SetItemText(row, 2, LocalText(clip.end_time));
        m_clipChannels.push_back(clip.channel);
    }
    SetDlgItemText(IDC_ACT_COMMENT, alarm.comment);
    SetDlgItemText(IDC_ACT_INSTRUCTION, alarm.instruction);
    SetDlgItemText(IDC_ACT_DESCRIPTION, alarm.description);
    SetAttribute(kState, alarm.display_state);
    const bool right = HasRight();
    if (right && !alarm.acker.IsEmpty()) {
        OpenAcknowledge(false);
        SetAttribute(kCompletedTime, LocalText(alarm.ack_time));
        SetAttribute(kOperator, alarm.acker);
    } else {
        OpenAcknowledge(pelion::alarm::CanAcknowledgeDetails(right, alarm));
    }
}

LRESULT CAlarmActDlg::OnAlarmInfo(WPARAM, LPARAM lParam)
{
    if (const auto* alarm = NoticeObject<CAlarmObj>(lParam))
        FillDetails(*alarm);
    return 0;
}

LRESULT CAlarmActDlg::OnConnectionInfo(WPARAM wParam, LPARAM lParam)
{
    const auto* recorder = NoticeObject<CEleVantor>(lParam);
    if (wParam == 2 && recorder != nullptr && recorder->address.CompareNoCase(m_address) == 0)
        OnCancel();
    return 0;
}

void CAlarmActDlg::Acknowledge()
{
    CString comment;
    GetDlgItemText(IDC_ACT_COMMENT, comment);
    if (comment.IsEmpty()) {
        _MessageBox::Show(this, pelion::Trans(u"@#Can't Ack without any comment@@2-2-090219"));
        return;
    }
    if (Kernel() != nullptr)
        Kernel()->UpdateVantorAlarmAcknowledageAlarm(m_address, m_alarmId, m_volumeId, comment);
}

void CAlarmActDlg::Refresh()
{
    if (!m_refreshGate.Allow(m_clock()))
        return;
    if (Kernel() != nullptr)
        Kernel()->QueryAlarmsViewAlarmInfo(m_address, m_alarmId, m_volumeId, true);
}

void CAlarmActDlg::OnTimer(UINT_PTR id)
{
    if (id == kButtonTimer) {
        UpdateStepButtons();
        return;
    }
    CDialog::OnTimer(id);
}

void CAlarmActDlg::UpdateStepButtons()
{
    bool next = false;
    bool previous = false;
    if (m_report != nullptr && m_report->GetSafeHwnd() != nullptr && m_report->GetSelectedRows()->GetCount() > 0) {
        const int index = m_report->GetSelectedRows()->GetAt(0)->GetIndex();
        CXTPReportRows* rows = m_report->GetRows();
        next = index + 1 < rows->GetCount() && CAlarmRecord::OfRow(rows->GetAt(index + 1)) != nullptr;
        previous = index > 0 && CAlarmRecord::OfRow(rows->GetAt(index - 1)) != nullptr;
    }
    if (CWnd* button = GetDlgItem(IDC_ACT_NEXT))
        button->EnableWindow(next);
    if (CWnd* button = GetDlgItem(IDC_ACT_PREVIOUS))
        button->EnableWindow(previous);
}

BOOL CAlarmActDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == static_cast<UINT_PTR>(IDC_ACT_CLIPS) && header->code == NM_DBLCLK) {
        PlayClip();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CAlarmActDlg::PlayClip()
{
    // The selection mark: the selected clip row.
    const int row = m_clips.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= m_clips.GetItemCount() || static_cast<size_t>(row) >= m_clipChannels.size())
        return;
    CVantorUnit* unit = Kernel() != nullptr ? Kernel()->GetVantorUnit(m_address) : nullptr;
    if (unit == nullptr || unit->GetElementContainer() == nullptr)
        return;
    const CString& channelId = m_clipChannels[static_cast<size_t>(row)];
    const auto* container = dynamic_cast<const CElementContainer*>(unit->GetElementContainer());
    if (container == nullptr || container->FindChannelById(channelId) == nullptr)
        return;
    ClipRequest clip;
    if (!CCameraUtility::ParseChannelId(channelId, clip.channel, clip.sub))
        return;
    clip.address = m_address;
    if (const CEleVantor* recorder = TarselBackground::RecorderOf(*unit))
        clip.port = recorder->streaming_port;
    clip.begin = pelion::alarm::ClipTimeText(m_clips.GetItemText(row, 1));
    clip.end = pelion::alarm::ClipTimeText(m_clips.GetItemText(row, 2));
    if (m_playClip)
        m_playClip(clip);
}
