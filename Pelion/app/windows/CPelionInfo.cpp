#include "Pelion/app/windows/CPelionInfo.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/app/windows/Resource.h"
#include "Pelion/app/windows/Templates.h"
#include "Pelion/shell/cpu/CProcessCpuMeter.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/ipc/ProcessFigures.h"
#include "platform/win/WinError.h"

#include <ctime>

using namespace pelion::res;
using wq::ele::Tr;

namespace {

constexpr int kModeButtons[] = {IDC_INFO_MODE_DISPLAY, IDC_INFO_MODE_CONFIG, IDC_INFO_MODE_ALARM, IDC_INFO_MODE_EVENTS};
constexpr int kBarIds[] = {IDC_INFO_CPU_BAR, IDC_INFO_MEMORY_BAR, IDC_INFO_NETWORK_BAR};
constexpr COLORREF kAlarmCountColour = 0x100808;

struct ButtonSpec {
    int id;
    RECT rect;
    const char16_t* files[4]; //< under the mouse, normal, checked, disabled
    const char16_t* tip;      //< the mode buttons' tool tips; the toggles' follow their state
};

constexpr ButtonSpec kButtonSpecs[CPelionInfo::kButtonCount] = {
    {IDC_INFO_MODE_ALARM, {500, 8, 557, 38}, {u"alert-o.bmp", u"alert-n.bmp", u"alert-c.bmp", u"alert-s.bmp"},
     u"@#Alarm Mode@@1-41-090219"},
    {IDC_INFO_MODE_CONFIG, {558, 8, 615, 38}, {u"tool-o.bmp", u"tool-n.bmp", u"tool-c.bmp", u"tool-s.bmp"},
     u"@#Configuration Mode@@1-41-090219"},
    {IDC_INFO_MODE_EVENTS, {500, 45, 557, 75}, {u"video-o.bmp", u"video-n.bmp", u"video-c.bmp", u"video-s.bmp"},
     u"@#Event & Log Search Mode@@1-41-090219"},
    {IDC_INFO_MODE_DISPLAY, {558, 45, 615, 75}, {u"eye-o.bmp", u"eye-n.bmp", u"eye-c.bmp", u"eye-s.bmp"},
     u"@#Display Mode@@1-41-090219"},
    {IDC_INFO_POPUP, {454, 48, 480, 65},
     {u"alarm_popup-d.bmp", u"alarm_popup-n.bmp", u"alarm_popup-d.bmp", u"alarm_popup-d.bmp"}, nullptr},
    {IDC_INFO_SOUND, {454, 17, 480, 34},
     {u"alarm_sound-n.bmp", u"alarm_sound-n.bmp", u"alarm_sound-d.bmp", u"alarm_sound-n.bmp"}, nullptr},
};

CString Images()
{
    return wq::TarselUtility::GetPelionExeFolder() + u"../resource/images/";
}

CString PopupTip(bool on)
{
    return Tr(on ? u"@#Disable Alarm Pop-up@@1-41-090219" : u"@#Enable Alarm Pop-up@@1-41-090219");
}

CString SoundTip(bool muted)
{
    return Tr(muted ? u"@#Enable Alarm Sound@@1-41-090219" : u"@#Disable Alarm Sound@@1-41-090219");
}

} // namespace

BEGIN_MESSAGE_MAP(CPelionInfo, CDialog)
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_INFO_MODE_DISPLAY, &CPelionInfo::OnModeDisplay)
    ON_BN_CLICKED(IDC_INFO_MODE_CONFIG, &CPelionInfo::OnModeConfig)
    ON_BN_CLICKED(IDC_INFO_MODE_ALARM, &CPelionInfo::OnModeAlarm)
    ON_BN_CLICKED(IDC_INFO_MODE_EVENTS, &CPelionInfo::OnModeEvents)
    ON_BN_CLICKED(IDC_INFO_POPUP, &CPelionInfo::OnAlarmPopup)
    ON_BN_CLICKED(IDC_INFO_SOUND, &CPelionInfo::OnAlarmSound)
END_MESSAGE_MAP()

CPelionInfo::CPelionInfo(CWnd* parent) : CDialog(IDD_PELION_INFO, parent) {}

CPelionInfo::~CPelionInfo() = default;

BOOL CPelionInfo::Create(CWnd* parent)
{
    pelion::AppResources resources;
    return CDialog::Create(IDD_PELION_INFO, parent);
}

void CPelionInfo::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    for (size_t i = 0; i < m_bars.size(); ++i)
        DDX_Control(dx, kBarIds[i], m_bars[i]);
}

BOOL CPelionInfo::OnInitDialog()
{
    CDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    const CString face = wq::CGuiProfiler::GetInstance()->GetFontName();
    m_boldFont.CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_ROMAN, face);
    m_smallFont.CreatePointFont(80, face);

    m_ip = wq::TarselUtility::GetFirstLocalIP();
    const auto interfaces = pelion::ReadInterfaces();
    if (!interfaces.empty())
        m_adapter = interfaces.front().name;
    m_network.SetInterfaceName(m_adapter);
    m_network.Sample(interfaces, pelion::NetworkLoadMeter::Clock::now());
    CProcessCpuMeter::GetInstance().Sample(nullptr, nullptr);

    {
        pelion::AppResources resources; // the level bars' bitmaps
        for (CBitmapSlider& bar : m_bars) {
            bar.SetBitmapChannel(pelion::res::IDB_INFO_BAR, pelion::res::IDB_INFO_BAR_ACTIVE, TRUE,
                                 CBitmapSlider::kColourOfPixel, 0, 0);
            bar.SetRange(0, 100, FALSE);
            bar.SetPos(0);
            bar.SetMargin(1, 1);
            bar.SetPageSize(10);
        }
    }

    // Without its picture and strip the panel stays bare: no buttons, no refresh.
    if (!m_picture.Load(Images() + u"pelion_info.bmp") || !m_strip.Load(Images() + u"config_layout/title_panel/bkgnd.bmp"))
        return TRUE;
    SetWindowPos(nullptr, 0, 0, m_picture.Size().cx, m_picture.Size().cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CreateButtons();
    ReadFigures();
    SetTimer(kRefreshTimer, 1000);
    return TRUE;
}

void CPelionInfo::CreateButtons()
{
    const CString folder = Images() + u"config_layout/title_panel/";
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const ButtonSpec& spec = kButtonSpecs[i];
        auto button = std::make_unique<CButtonST>();
        if (!button->Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_3STATE, spec.rect, this, UINT(spec.id)))
            continue;
        button->SetBitmaps(folder + spec.files[0], folder + spec.files[1], folder + spec.files[2], folder + spec.files[3]);
        if (spec.tip != nullptr)
            button->SetTooltipText(Tr(spec.tip));
        m_buttons[i] = std::move(button);
    }
    ShowAlarmSwitches();
}

void CPelionInfo::ShowAlarmSwitches()
{
    const bool popup = m_pBackground != nullptr && m_pBackground->IsAlarmPopup();
    const bool muted = m_pBackground != nullptr && m_pBackground->IsAlarmMute();
    if (m_buttons[kAlarmPopup]) {
        m_buttons[kAlarmPopup]->SetCheck(popup ? 1 : 0);
        m_buttons[kAlarmPopup]->SetTooltipText(PopupTip(popup));
    }
    if (m_buttons[kAlarmSound]) {
        m_buttons[kAlarmSound]->SetCheck(muted ? 1 : 0);
        m_buttons[kAlarmSound]->SetTooltipText(SoundTip(muted));
    }
}

BOOL CPelionInfo::PreTranslateMessage(MSG* msg)
{
    for (auto& button : m_buttons)
        if (button && button->GetSafeHwnd())
            button->RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

void CPelionInfo::SetModeCheck(int mode)
{
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(kModeButtons[i], mode == i + 1 ? 1 : 0);
}

void CPelionInfo::OnTimer(UINT_PTR id)
{
    if (id != kRefreshTimer) {
        CDialog::OnTimer(id);
        return;
    }
    ReadFigures();
    // The texts and the percentages; the level bars draw themselves.
    const int height = m_picture.Size().cy;
    InvalidateRect(CRect(0, 0, 270, height), TRUE);
    InvalidateRect(CRect(330, 0, 430, height), TRUE);
}

BOOL CPelionInfo::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    if (!HasPictures()) {
        dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
        return TRUE;
    }
    CDC memory;
    CBitmap canvas;
    if (!memory.CreateCompatibleDC(dc) || !canvas.CreateCompatibleBitmap(dc, client.Width(), client.Height())) {
        Draw(*dc, client);
        return TRUE;
    }
    CBitmap* old = memory.SelectObject(&canvas);
    Draw(memory, client);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    return TRUE;
}

void CPelionInfo::OnPaint()
{
    CPaintDC dc(this); // everything is drawn with the background
}

HBRUSH CPelionInfo::OnCtlColor(CDC* dc, CWnd* wnd, UINT type)
{
    if (type == CTLCOLOR_STATIC) {
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return CDialog::OnCtlColor(dc, wnd, type);
}

void CPelionInfo::DrawFigure(CDC& dc, int id, const CString& text, UINT format)
{
    CWnd* place = GetDlgItem(id);
    if (place == nullptr)
        return;
    CRect rect;
    place->GetWindowRect(&rect);
    ScreenToClient(&rect);
    dc.DrawText(text, &rect, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CPelionInfo::Draw(CDC& dc, const CRect& client)
{
    // the strip's first column across the width, then the picture at its own size
    m_strip.TileFirstColumn(&dc, 0, client.Width(), client.Height());
    m_picture.Blit(&dc, 0, 0, m_picture.Size().cx, m_picture.Size().cy);

    dc.SetBkMode(TRANSPARENT);
    CString text;
    text.Format(u"%d", m_pBackground != nullptr ? m_pBackground->GetAllAlarmCount() : 0);
    CFont* old = dc.SelectObject(&m_boldFont);
    dc.SetTextColor(kAlarmCountColour);
    DrawFigure(dc, IDC_INFO_ALARMS, text, DT_CENTER);
    dc.SelectObject(&m_smallFont);
    dc.SetTextColor(RGB(0, 0, 0));

    DrawFigure(dc, IDC_INFO_USER, CString(wq::CAuthManager::GetInstance().GetCurrentAccountUser().c_str()), DT_LEFT);
    DrawFigure(dc, IDC_INFO_TIME, m_stamp, DT_LEFT);
    text.Format(u"%d%%", m_cpuPercent);
    DrawFigure(dc, IDC_INFO_CPU, text, DT_LEFT);
    text.Format(u"%d%%", m_memoryPercent);
    DrawFigure(dc, IDC_INFO_MEMORY, text, DT_LEFT);
    DrawFigure(dc, IDC_INFO_NETWORK, m_loadText, DT_LEFT);
    DrawFigure(dc, IDC_INFO_IP, m_ip, DT_LEFT);
    dc.SelectObject(old);
}

void CPelionInfo::ReadFigures()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[64] = {};
    if (::localtime_r(&now, &local) != nullptr)
        std::strftime(stamp, sizeof(stamp), " %Y-%m-%d   %H:%M:%S", &local);
    m_stamp = CString(wq::afx::FromUtf8(stamp).c_str());

    CProcessCpuMeter::GetInstance().Sample(&m_cpuPercent, nullptr);
    m_bars[0].SetPos(m_cpuPercent);

    wq::ipc::PhysicalMemory memory;
    m_memoryPercent = wq::ipc::GetPhysicalMemory(memory) == ERROR_SUCCESS
                          ? pelion::MemoryPercent(memory.total, memory.available)
                          : 0;
    m_bars[1].SetPos(m_memoryPercent);

    const double load = m_network.Sample(pelion::ReadInterfaces(), pelion::NetworkLoadMeter::Clock::now());
    m_loadText = CString(wq::afx::FromUtf8(pelion::NetworkLoadMeter::LoadText(load)).c_str());
    m_bars[2].SetPos(static_cast<int>(load));
}

void CPelionInfo::AskMode(int mode, Button button)
{
    SetModeCheck(m_switchMode ? m_switchMode(mode) : mode);
    if (CButtonST* pressed = m_buttons[size_t(button)].get()) {
        // a tip shown before the switch would stay up over whatever the mode brings
        pressed->ActivateTooltip(FALSE);
        pressed->ActivateTooltip(TRUE);
    }
}

void CPelionInfo::OnModeDisplay()
{
    AskMode(1, kDisplayMode);
}

void CPelionInfo::OnModeConfig()
{
    AskMode(2, kConfigMode);
}

void CPelionInfo::OnModeAlarm()
{
    AskMode(3, kAlarmMode);
}

void CPelionInfo::OnModeEvents()
{
    AskMode(4, kEventsMode);
}

void CPelionInfo::OnAlarmPopup()
{
    const bool on = IsDlgButtonChecked(IDC_INFO_POPUP) != 0;
    if (m_pBackground != nullptr)
        m_pBackground->EnableAlarmPopup(on);
    if (m_buttons[kAlarmPopup])
        m_buttons[kAlarmPopup]->SetTooltipText(PopupTip(on));
}

void CPelionInfo::OnAlarmSound()
{
    const bool muted = IsDlgButtonChecked(IDC_INFO_SOUND) != 0;
    if (m_pBackground != nullptr)
        m_pBackground->EnableAlarmMute(muted);
    if (m_buttons[kAlarmSound])
        m_buttons[kAlarmSound]->SetTooltipText(SoundTip(muted));
}
