/*
 * Receives log messages, stores each one in a ring and shows the ring in a list. OnMessage adds to
 * the ring whether or not the window is up; Refill then rebuilds the list from a snapshot that
 * LevelFilter narrows to the ticked levels. Refill runs on a new message while the window is
 * visible, on a click in a filter box and when the window is shown.
 */
#include "Pelion/app/windows/CAppLogger.h"

#include "Pelion/app/windows/Resource.h"
#include "Pelion/app/windows/Templates.h"
#include "TarselKernel/util/TarselUtility.h"

#include <ctime>

using namespace pelion::res;

namespace {

/** Check box and the level it lets through. */
struct FilterBox {
    int id;
    unsigned short level;
};
// Both the first ticks and the filter come from this table; a further box also needs its line in
// the message map and a name in LevelText.
constexpr FilterBox kFilters[] = {
    {IDC_LOGGER_PACKET, 1}, {IDC_LOGGER_WARNING, 2},      {IDC_LOGGER_ERROR, 3},
    {IDC_LOGGER_LOGGER, 4}, {IDC_LOGGER_STREAM_ERROR, 5}, {IDC_LOGGER_STREAM_LOGGER, 6},
};

const WCHAR* LevelText(unsigned short level)
{
    static const WCHAR* const kNames[] = {u"", u"Packet", u"Warning", u"Error", u"Logger", u"Stream error", u"Stream logger"};
    // Level 0 and levels above 6 have no name and give an empty text, which also keeps the index
    // inside the array.
    return level < 7 ? kNames[level] : u"";
}

} // namespace

BEGIN_MESSAGE_MAP(CAppLogger, CDialog)
    ON_BN_CLICKED(IDC_LOGGER_PACKET, &CAppLogger::OnFilter)
    ON_BN_CLICKED(IDC_LOGGER_WARNING, &CAppLogger::OnFilter)
    ON_BN_CLICKED(IDC_LOGGER_ERROR, &CAppLogger::OnFilter)
    ON_BN_CLICKED(IDC_LOGGER_LOGGER, &CAppLogger::OnFilter)
    ON_BN_CLICKED(IDC_LOGGER_STREAM_ERROR, &CAppLogger::OnFilter)
    ON_BN_CLICKED(IDC_LOGGER_STREAM_LOGGER, &CAppLogger::OnFilter)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CAppLogger::CAppLogger() : CDialog(IDD_APP_LOGGER, nullptr) {}

CAppLogger::~CAppLogger() = default;

BOOL CAppLogger::Create(CWnd* parent)
{
    pelion::AppResources resources;
    return CDialog::Create(IDD_APP_LOGGER, parent);
}

void CAppLogger::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LOGGER_LIST, m_list);
}

BOOL CAppLogger::OnInitDialog()
{
    CDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    m_list.SetExtendedStyle(0x221);
    m_list.InsertColumn(0, u"Time", LVCFMT_LEFT, 60);
    m_list.InsertColumn(1, u"Error Code", LVCFMT_LEFT, 90);
    m_list.InsertColumn(2, u"Details", LVCFMT_LEFT, 670);
    for (const FilterBox& box : kFilters)
        CheckDlgButton(box.id, 1);
    return TRUE;
}

uint32_t CAppLogger::LevelFilter() const
{
    // With only Warning (2) and Error (3) ticked the result is 4 + 8 = 12. Before the window
    // exists there is no box to ask and all six levels pass: bits 1 to 6, or 126.
    uint32_t levels = 0;
    for (const FilterBox& box : kFilters)
        if (m_hWnd == nullptr || IsDlgButtonChecked(box.id) != 0)
            levels |= 1u << box.level;
    return levels;
}

void CAppLogger::OnMessage(unsigned short level, const WCHAR* text)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the local time cannot be worked out, TimeText gets -1 for each part and the message is
    // still stored.
    const bool known = ::localtime_r(&now, &local) != nullptr;
    m_ring.Add(level, pelion::AppLogRing::TimeText(known ? local.tm_hour : -1, known ? local.tm_min : -1,
                                                   known ? local.tm_sec : -1),
               CString(text != nullptr ? text : u""));
    // A hidden window skips the work; OnShowWindow catches up from the ring.
    if (m_hWnd != nullptr && IsWindowVisible())
        Refill();
}

void CAppLogger::Refill()
{
    // The list control is attached by DoDataExchange, so before that there is nothing to fill.
    if (m_list.m_hWnd == nullptr)
        return;
    const auto records = m_ring.Snapshot(LevelFilter());
    m_list.DeleteAllItems();
    for (size_t i = 0; i < records.size(); ++i) {
        const int row = m_list.InsertItem(static_cast<int>(i), records[i].time);
        m_list.SetItemText(row, 1, LevelText(records[i].level));
        m_list.SetItemText(row, 2, records[i].text);
    }
}

void CAppLogger::OnFilter()
{
    Refill();
}

void CAppLogger::OnShowWindow(BOOL show, UINT status)
{
    CDialog::OnShowWindow(show, status);
    if (show)
        Refill();
}
