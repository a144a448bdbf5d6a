#include "Nimbra/dialogs/CDlgDisplayOption.h"

#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/app/Resource.h"
#include "Nimbra/controls/ColourChooser.h"
#include "platform/mfc/Resource.h"

#include <QCoreApplication>
#include <QDir>

#include <array>

using namespace nimbra::res;

namespace {

// Double-buffered drawing of the whole window, children included.
constexpr DWORD kComposited = 0x02000000;
constexpr COLORREF kTimeLineText = RGB(240, 240, 240);

QString IndicatorPicturePath()
{
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir::cleanPath(folder + QStringLiteral("/../resource/images/indicator/disabled.bmp"));
}

} // namespace

const WCHAR* const CDlgDisplayOption::kTimeFormats[9] = {
    u"%c",
    u"%Y/%m/%d   %H:%M:%S",
    u"%Y/%m/%d   %p %I:%M:%S",
    u"%d/%m/%Y   %H:%M:%S",
    u"%d/%m/%Y   %p %I:%M:%S",
    u"%m/%d/%Y   %I:%M:%S %p",
    u"%d.%m.%Y   %H:%M:%S",
    u"%Y-%m-%d   %H:%M:%S",
    u"%d-%m-%Y   %H:%M:%S",
};

BEGIN_MESSAGE_MAP(CDlgDisplayOption, CWqdDialog)
    ON_WM_SHOWWINDOW()
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_APPLY, &CDlgDisplayOption::OnApply)
    ON_BN_CLICKED(IDC_SHOW_CHANNEL_NAME, &CDlgDisplayOption::OnChannelNameBox)
    ON_BN_CLICKED(IDC_SHOW_TIMESTAMP, &CDlgDisplayOption::OnTimestampBox)
    ON_BN_CLICKED(IDC_SHOW_KEYBOARD_ADDRESS, &CDlgDisplayOption::OnKeyboardAddressBox)
    ON_BN_CLICKED(IDC_SHOW_SUBCHANNEL, &CDlgDisplayOption::OnSubChannelBox)
    ON_BN_CLICKED(IDC_SHOW_TIMELINE, &CDlgDisplayOption::OnTimelineBox)
    ON_BN_CLICKED(IDC_SHOW_ALARM_BORDER, &CDlgDisplayOption::OnAlarmBorderBox)
    ON_BN_CLICKED(IDC_CHANNEL_NAME_COLOR, &CDlgDisplayOption::OnChannelNameColour)
    ON_BN_CLICKED(IDC_TIMESTAMP_COLOR, &CDlgDisplayOption::OnTimestampColour)
    ON_BN_CLICKED(IDC_KEYBOARD_ADDRESS_COLOR, &CDlgDisplayOption::OnKeyboardAddressColour)
    ON_BN_CLICKED(IDC_SUBCHANNEL_COLOR, &CDlgDisplayOption::OnSubChannelColour)
    ON_CBN_SELCHANGE(IDC_TIME_FORMAT, &CDlgDisplayOption::OnTimeFormatChosen)
END_MESSAGE_MAP()

CDlgDisplayOption::CDlgDisplayOption(CWnd* parent, CWnd* listener)
    : CWqdDialog(IDD_DISPLAY_OPTION, parent), m_listener(listener), m_clock([] { return std::time(nullptr); })
{
}

CDlgDisplayOption::~CDlgDisplayOption() = default;

void CDlgDisplayOption::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CHANNEL_NAME_COLOR, m_channelNameButton);
    DDX_Control(dx, IDC_TIMELINE_COLOR, m_timelineButton);
    DDX_Control(dx, IDC_SUBCHANNEL_COLOR, m_subChannelButton);
    DDX_Control(dx, IDC_TIMESTAMP_COLOR, m_timestampButton);
    DDX_Control(dx, IDC_KEYBOARD_ADDRESS_COLOR, m_keyboardAddressButton);
    DDX_Control(dx, IDC_TIME_FORMAT, m_timeFormatList);
    DDX_Check(dx, IDC_SHOW_CHANNEL_NAME, m_showChannelName);
    DDX_Check(dx, IDC_SHOW_TIMELINE, m_showTimeline);
    DDX_Check(dx, IDC_SHOW_SUBCHANNEL, m_showSubChannel);
    DDX_Check(dx, IDC_SHOW_TIMESTAMP, m_showTimestamp);
    DDX_Check(dx, IDC_SHOW_KEYBOARD_ADDRESS, m_showKeyboardAddress);
    DDX_Check(dx, IDC_SHOW_ALARM_BORDER, m_showAlarmBorder);
}

void CDlgDisplayOption::ReadBoxes() { UpdateData(TRUE); }
void CDlgDisplayOption::WriteBoxes() { UpdateData(FALSE); }

BOOL CDlgDisplayOption::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    nimbra::TranslateDialog(this);
    ModifyStyleEx(0, kComposited);
    FillTimeFormats();
    m_subChannelColor = kSubChannelColour;
    ShowColour(m_channelNameButton, m_channelNameColor);
    ShowColour(m_timestampButton, m_timestampColor);
    ShowColour(m_keyboardAddressButton, m_keyboardAddressColor);

    // The time-line and sub-channel buttons show one fixed picture; a missing file leaves them
    // without one.
    m_indicatorPicture.DeleteObject();
    const QString path = IndicatorPicturePath();
    if (HANDLE picture = ::LoadImageW(nullptr, reinterpret_cast<const WCHAR*>(path.utf16()), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))
        m_indicatorPicture.Attach(static_cast<HBITMAP>(picture));
    m_timelineButton.EnableWindow(FALSE);
    m_subChannelButton.EnableWindow(FALSE);

    if (!m_keyboardAddressAvailable) {
        m_keyboardAddressButton.ShowWindow(SW_HIDE);
        GetDlgItem(IDC_SHOW_KEYBOARD_ADDRESS)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_KEYBOARD_ADDRESS_LABEL)->ShowWindow(SW_HIDE);
    }
    ReadBoxes();
    return TRUE;
}

void CDlgDisplayOption::OnShowWindow(BOOL show, UINT status)
{
    WriteBoxes();
    CWqdDialog::OnShowWindow(show, status);
    if (!show)
        return;
    ShowColour(m_channelNameButton, m_channelNameColor);
    ShowColour(m_timestampButton, m_timestampColor);
    ShowColour(m_keyboardAddressButton, m_keyboardAddressColor);
    m_timeFormatList.SetCurSel(FillTimeFormats());
    m_timeFormatList.EnableWindow(m_showTimestamp);
}

CString CDlgDisplayOption::FormatTime(const CString& format, std::time_t t)
{
    std::tm parts{};
    if (!gmtime_r(&t, &parts))
        return CString();
    std::array<char, 128> buffer{};
    const std::string narrow = format.ToUtf8();
    const size_t written = std::strftime(buffer.data(), buffer.size(), narrow.c_str(), &parts);
    if (written == 0)
        return CString();
    return CString(std::string(buffer.data(), written).c_str());
}

int CDlgDisplayOption::FillTimeFormats()
{
    m_timeFormatList.ResetContent();
    const std::time_t now = m_clock ? m_clock() : std::time(nullptr);
    int chosen = 0;
    for (int row = 0; row < 9; ++row) {
        m_timeFormatList.AddString(FormatTime(kTimeFormats[row], now));
        if (m_timeFormat == kTimeFormats[row])
            chosen = row;
    }
    return chosen;
}

void CDlgDisplayOption::OnTimeFormatChosen()
{
    const int row = m_timeFormatList.GetCurSel();
    if (row >= 0 && row < 9)
        m_timeFormat = kTimeFormats[row];
}

void CDlgDisplayOption::ShowColour(CButtonST& button, COLORREF colour)
{
    button.SetColor(CButtonST::BTNST_COLOR_BK_IN, colour);
    button.SetColor(CButtonST::BTNST_COLOR_BK_OUT, colour);
    button.SetColor(CButtonST::BTNST_COLOR_BK_FOCUS, colour);
}

void CDlgDisplayOption::ShowSwitchable(CButtonST& button, BOOL on, COLORREF colour)
{
    ShowColour(button, on ? colour : kOffColour);
    button.EnableWindow(on);
}

void CDlgDisplayOption::RedrawExample()
{
    CRect area(kExample);
    InvalidateRect(&area, FALSE);
}

void CDlgDisplayOption::OnChannelNameBox()
{
    ReadBoxes();
    ShowSwitchable(m_channelNameButton, m_showChannelName, m_channelNameColor);
    RedrawExample();
}

void CDlgDisplayOption::OnTimestampBox()
{
    ReadBoxes();
    ShowSwitchable(m_timestampButton, m_showTimestamp, m_timestampColor);
    m_timeFormatList.EnableWindow(m_showTimestamp);
    RedrawExample();
}

void CDlgDisplayOption::OnKeyboardAddressBox()
{
    ReadBoxes();
    ShowSwitchable(m_keyboardAddressButton, m_showKeyboardAddress, m_keyboardAddressColor);
    RedrawExample();
}

void CDlgDisplayOption::OnSubChannelBox()
{
    ReadBoxes();
    m_subChannelButton.EnableWindow(m_showSubChannel);
    RedrawExample();
}

void CDlgDisplayOption::OnTimelineBox()
{
    ReadBoxes();
    RedrawExample();
}

void CDlgDisplayOption::OnAlarmBorderBox() { ReadBoxes(); }

void CDlgDisplayOption::OnChannelNameColour()
{
    if (nimbra::ChooseColour(this, m_channelNameColor))
        ShowColour(m_channelNameButton, m_channelNameColor);
    RedrawExample();
}

void CDlgDisplayOption::OnTimestampColour()
{
    if (nimbra::ChooseColour(this, m_timestampColor))
        ShowColour(m_timestampButton, m_timestampColor);
    RedrawExample();
}

void CDlgDisplayOption::OnKeyboardAddressColour()
{
    if (nimbra::ChooseColour(this, m_keyboardAddressColor))
        ShowColour(m_keyboardAddressButton, m_keyboardAddressColor);
    RedrawExample();
}

void CDlgDisplayOption::OnSubChannelColour()
{
    nimbra::ChooseColour(this, m_subChannelColor);
    RedrawExample();
}

void CDlgDisplayOption::PostToListener(UINT message) { nimbra::PostResult(m_listener, message); }

void CDlgDisplayOption::OnOK()
{
    ReadBoxes();
    PostToListener(nimbra::ResultMessages().osdPatternOk);
    EndDialog(IDOK);
}

void CDlgDisplayOption::OnCancel()
{
    ReadBoxes();
    PostToListener(nimbra::ResultMessages().osdPatternCancel);
    EndDialog(IDCANCEL);
}

void CDlgDisplayOption::OnApply()
{
    ReadBoxes();
    PostToListener(nimbra::ResultMessages().osdPatternApply);
}

COLORREF CDlgDisplayOption::TimelineColour(int y, int h)
{
    if (h <= 0)
        return RGB(0, 64, 114);
    // Integer division truncates toward zero, as the gradient was always drawn.
    return RGB(0, 64 + (-35 * y) / h, 114 + (-15 * y) / h);
}

void CDlgDisplayOption::DrawExample(CDC& dc)
{
    dc.FillSolidRect(&kExample, kExampleBackground);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    CFont* oldFont = GetFont() ? dc.SelectObject(GetFont()) : nullptr;

    if (m_showSubChannel) {
        CBrush frame(m_subChannelColor);
        dc.FrameRect(&kSubChannelHint, &frame);
    }
    auto write = [&dc](const WCHAR* key, RECT place, COLORREF colour, UINT format) {
        dc.SetTextColor(colour);
        dc.DrawText(nimbra::Trans(key), &place, format | DT_SINGLELINE | DT_NOPREFIX);
    };
    write(u"@#Channel Name@@1-201-100401", kChannelNameHint, m_channelNameColor, DT_LEFT | DT_TOP);
    write(u"@#Sub Channel Indicator@@1-201-100401", kSubChannelHint, m_subChannelColor, DT_LEFT | DT_TOP);
    write(u"@#Timestamp@@1-201-100401", kTimestampHint, m_timestampColor, DT_LEFT | DT_TOP);
    if (m_keyboardAddressAvailable)
        write(u"@#Monitor-Viewer-Camera@@1-201-100401", kKeyboardAddressHint, m_keyboardAddressColor, DT_RIGHT | DT_TOP);
    if (m_showTimeline) {
        const RECT& line = kTimelineHint;
        const int h = line.bottom - line.top;
        for (int y = 1; y <= h - 2; ++y)
            dc.FillSolidRect(line.left, line.top + y, line.right - line.left, 1, TimelineColour(y, h));
        write(u"@#Time Line@@1-201-100401", line, kTimeLineText, DT_CENTER | DT_VCENTER);
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    dc.SetBkMode(oldMode);
}

void CDlgDisplayOption::OnPaint()
{
    CPaintDC dc(this);
    DrawExample(dc);
}
