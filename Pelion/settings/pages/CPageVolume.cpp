#include "Pelion/settings/pages/CPageVolume.h"

#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/ScheduleStorageResources.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Gdi.h"

#include <climits>

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace vol = pelion::settings::volumes;

namespace {

constexpr DWORD kVolumeListStyle = 0x221; // grid lines, full-row select, regional
constexpr int kVolumeLegendLine = 18;

} // namespace

BEGIN_MESSAGE_MAP(CPageVolume, CBasicPage)
    ON_WM_PAINT()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(wq::wm_BK_MSG_ELEMENT_UPDATE, &CPageVolume::OnElementUpdate)
END_MESSAGE_MAP()

CPageVolume::CPageVolume(wq::TarselBackground* controller) : CBasicPage(IDD_VOLUME_PAGE, controller) {}

CPageVolume::~CPageVolume() = default;

BOOL CPageVolume::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(SettingsModule());
    return CBasicPage::Create(templateId, parent);
}

void CPageVolume::DoDataExchange(CDataExchange* dx)
{
    CBasicPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_VOLUME_DISKS, m_disks);
    DDX_Control(dx, IDC_VOLUME_CHANNELS, m_channels);
}

BOOL CPageVolume::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    for (CListCtrl* list : {&m_disks, &m_channels})
        list->SetExtendedStyle(kVolumeListStyle);
    m_disks.InsertColumn(0, Trans(u"@#HD@@1-22-090219"), LVCFMT_LEFT, 280);
    m_disks.InsertColumn(1, Trans(u"@#Size@@1-22-090219"), LVCFMT_LEFT, 150);
    m_disks.InsertColumn(2, Trans(u"@#Status@@1-22-090219"), LVCFMT_LEFT, 150);
    m_channels.InsertColumn(0, Trans(u"@#Channel@@1-22-090219"), LVCFMT_LEFT, 120);
    m_channels.InsertColumn(1, Trans(u"@#Recorded Data@@1-22-090219"), LVCFMT_CENTER, 300);
    m_channels.InsertColumn(2, Trans(u"@#Used Size@@1-22-090219"), LVCFMT_CENTER, 80);
    m_channels.InsertColumn(3, Trans(u"@#Percentage@@1-22-090219"), LVCFMT_CENTER, 80);
    if (wq::TarselBackground* controller = Controller())
        m_registered = controller->RegMessage(m_hWnd, wq::wm_BK_MSG_ELEMENT_UPDATE);
    OnInitDone();
    return TRUE;
}

void CPageVolume::OnDestroy()
{
    KillTimer(kUsageTimer);
    if (m_registered)
        if (wq::TarselBackground* controller = Controller())
            controller->RemoveReg(m_hWnd, wq::wm_BK_MSG_ELEMENT_UPDATE);
    m_registered = false;
    CBasicPage::OnDestroy();
}

void CPageVolume::EnableControls(BOOL editable)
{
    m_editable = editable;
    if (CWnd* name = GetDlgItem(IDC_VOLUME_NAME))
        name->EnableWindow(editable);
}

void CPageVolume::ShowVolume(const wq::CEleVolume* volume)
{
    m_volume.reset();
    if (volume == nullptr || GetSafeHwnd() == nullptr)
        return;
    m_volume = wq::CElementBase::CloneAs(*volume);
    if (m_volume == nullptr)
        return;
    m_volumeId = m_volume->GetId();
    SetDlgItemText(IDC_VOLUME_NAME, m_volume->GetName());

    m_disks.DeleteAllItems();
    for (const auto& repository : m_volume->repositories) {
        if (repository == nullptr)
            continue;
        const int row = m_disks.InsertItem(m_disks.GetItemCount(), vol::DiskName(repository->base));
        CString bytes = repository->total_space;
        m_disks.SetItemText(row, 1, wq::TarselUtility::BytesStringToGBytesString(bytes));
        m_disks.SetItemText(row, 2, repository->status);
    }
    const vol::VolumeTotals totals = vol::TotalsOf(*m_volume);
    SetDlgItemText(IDC_VOLUME_SUMMARY, vol::SummaryText(m_volume->IsEnabled(), m_volume->status, totals.total));

    m_channels.DeleteAllItems();
    const wq::CElementContainer* container = wq::CElementContainer::Of(m_volume->GetVantorUnit());
    long long used = 0;
    bool pendingListed = false;
    for (const wq::CEleVolme_RecChannel& record : m_volume->channels) {
        const wq::CEleChannel* channel = container != nullptr ? container->FindChannelById(record.id) : nullptr;
        const int row = m_channels.InsertItem(m_channels.GetItemCount(), channel != nullptr ? channel->GetName() : record.id);
        m_channels.SetItemText(row, 1, vol::RecordedSpanText(record.earliest_data, record.latest_data));
        m_channels.SetItemText(row, 2, vol::UsedSizeText(record.rec_used_space));
        m_channels.SetItemText(row, 3, vol::ShareText(record.rec_used_space, totals.total));
        CString bytes = record.rec_used_space;
        const long long bytesUsed = std::max(0LL, wq::TarselUtility::StringToLongLong(bytes));
        used = used > LLONG_MAX - bytesUsed ? LLONG_MAX : used + bytesUsed;
        pendingListed = pendingListed || record.id == m_pendingChannel;
    }
    if (!m_pendingChannel.IsEmpty() && !pendingListed) {
        const int row = m_channels.InsertItem(m_channels.GetItemCount(), m_pendingChannel);
        m_channels.SetItemText(row, 1, Trans(u"@#N/A - N/A@@1-22-090219"));
        m_channels.SetItemText(row, 2, u"0");
        m_channels.SetItemText(row, 3, u"0");
    }
    m_segments = vol::UsageSegments(used, totals);
    Invalidate();
}

void CPageVolume::RequestUsage()
{
    if (m_volume == nullptr)
        return;
    if (wq::CVantorUnit* unit = m_volume->GetVantorUnit())
        unit->RequestAllVolumeUsageDetail();
}

void CPageVolume::OnShowWindow(BOOL show, UINT status)
{
    CBasicPage::OnShowWindow(show, status);
    if (show && m_volume != nullptr) {
        RequestUsage();
        SetTimer(kUsageTimer, kUsagePeriodMs);
    } else if (!show) {
        KillTimer(kUsageTimer);
    }
}

void CPageVolume::OnTimer(UINT_PTR id)
{
    if (id == kUsageTimer && IsWindowVisible() && m_volume != nullptr)
        RequestUsage();
}

LRESULT CPageVolume::OnElementUpdate(WPARAM, LPARAM lParam)
{
    const auto* volume = wq::NoticeObject<wq::CEleVolume>(lParam);
    if (volume != nullptr && !m_volumeId.IsEmpty() && volume->GetId().CompareNoCase(m_volumeId) == 0 &&
        (m_volume == nullptr || volume->GetVantorUnit() == m_volume->GetVantorUnit()))
        ShowVolume(volume);
    return 0;
}

void CPageVolume::OnPaint()
{
    CPaintDC dc(this);
    CWnd* frameControl = GetDlgItem(IDC_VOLUME_BAR);
    if (frameControl == nullptr)
        return;
    CRect frame;
    frameControl->GetWindowRect(&frame);
    ScreenToClient(&frame);
    CFont* oldFont = dc.SelectObject(GetFont());
    const CRect bar = vol::UsageBar(frame);
    dc.FillSolidRect(&bar, RGB(160, 160, 160));
    const std::vector<CRect> parts = vol::SegmentRects(bar, m_segments);
    for (size_t i = 0; i < parts.size(); ++i)
        dc.FillSolidRect(&parts[i], m_segments[i].colour);
    CBrush black(RGB(0, 0, 0));
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF oldBack = dc.SetBkColor(face);
    for (size_t i = 0; i < m_segments.size(); ++i) {
        const int top = bar.bottom + kVolumeLegendLine * static_cast<int>(i);
        const CRect square(bar.left + 5, top + 5, bar.left + 13, top + 13);
        dc.FillSolidRect(&square, m_segments[i].colour);
        dc.FrameRect(&square, &black);
        CRect text(bar.left + 18, top, bar.right, top + kVolumeLegendLine);
        dc.FillSolidRect(&text, face);
        dc.DrawText(vol::LegendText(m_segments[i]), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    dc.FrameRect(&bar, &black);
    dc.SetBkColor(oldBack);
    dc.SelectObject(oldFont);
}
