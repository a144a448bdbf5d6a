// The pattern window's alarm displays: the alarm message list and the alarm pop-up, which shows
// an alarm's pattern full screen for a while and then gives the view back as it was.

#include "Pelion/pattern/window/CPatternWnd.h"

#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/app/Resource.h"
#include "Nimbra/dialogs/CDlgAlarmMsg.h"
#include "Nimbra/overlay/COverlayWindows.h"
#include "Pelion/pattern/model/PatternText.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "sdrv/viewer/FormatTimeValue.h"
#include "sdrv/viewer/ViewerDisplayOption.h"

#include <log4cpp/Category.hh>

#include <ctime>

namespace {

log4cpp::Category& AlarmLog()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern");
}

const char16_t* LevelTag(UINT level)
{
    switch (level) {
    case CPatternWnd::kAlarmFatal: return u"@#[Fatal]@@1-204-100401";
    case CPatternWnd::kAlarmWarning: return u"@#[Warning]@@1-204-100401";
    case CPatternWnd::kAlarmInformation: return u"@#[Information]@@1-204-100401";
    default: return nullptr;
    }
}

} // namespace

void CPatternWnd::CreateAlarmWindows()
{
    nimbra::ResourceBracket bracket;
    if (!bracket.ok()) {
        AlarmLog().error("[CPatternWnd] the viewer dialogs library cannot be loaded: no alarm windows");
        return;
    }
    auto messages = std::make_shared<CDlgAlarmMsg>(&m_container);
    if (messages->Create(nimbra::res::IDD_ALARM_MSG, &m_container))
        m_alarmMsg = std::move(messages);
    auto option = std::make_shared<CDlgAlarmPopupOption>(&m_container);
    if (option->Create(nimbra::res::IDD_ALARM_POPUP_OPTION, &m_container)) {
        option->setPatternWnd(this);
        m_popupOption = std::move(option);
    }
}

bool CPatternWnd::ShowAlarmMessage(UINT level, const std::u16string& title, const std::u16string& detail)
{
    if (!m_alarmMsg || !m_alarmMsg->GetSafeHwnd())
        return false;
    std::u16string line;
    if (const char16_t* tag = LevelTag(level))
        line = wq::CMultiLanguage2::Trans(tag);
    line += u" ";
    line += wq::FormatTimeValue(double(std::time(nullptr)), wq::ViewerDisplayOption::instance().values().timeFormat);
    line += u" - ";
    line += title;
    m_alarmMsg->InsertAlarmMsg(level, CString(line.c_str()), CString(detail.c_str()));
    if (!m_alarmMsg->IsWindowVisible()) {
        m_alarmMsg->CenterWindow();
        m_alarmMsg->ShowWindow(SW_SHOW);
    }
    return m_alarmMsg->IsWindowVisible() != FALSE;
}

bool CPatternWnd::ShowAlarmPopup(const std::u16string& address, int32_t port, const PatternInfo& pattern)
{
    // Pop-ups do not queue: an alarm while one shows is dropped.
    if (m_popupShown)
        return false;
    SaveViewState(m_popupSaved);
    m_popupShown = true;
    HideCurrentCells();
    TakeDisplay(pattern);
    m_display.SetAddressForAll(address, port);
    m_display.kind = PatternInfo::kKindAlarmPopup;
    ReapplyDisplay();
    // The pop-up borrows the full-screen window without becoming the full-screen mode.
    if (!m_fullScreen)
        EnterFullScreen();
    if (m_popupOption && m_popupOption->GetSafeHwnd()) {
        m_popupOption->ShowWindow(SW_SHOW);
        m_popupOption->CenterWindow();
    }
    changeFocus(0);
    updateLayout();
    // The alarm's video comes to the front, over the option dialog shown with it and over
    // whatever the operator was working in.
    if (m_container.GetSafeHwnd())
        m_container.SetForegroundWindow();
    if (GetSafeHwnd())
        SetTimer(kAlarmPopupTimer, UINT(std::max<int32_t>(pattern.duration, 1)));
    AlarmLog().info("[CPatternWnd] alarm pop-up of %s:%d in %s for %d ms", wq::pattern::ToUtf8(address).c_str(), port,
               wq::pattern::ToUtf8(pattern.layout).c_str(), pattern.duration);
    return true;
}

void CPatternWnd::HoldAlarmPopup()
{
    if (!m_popupShown)
        return;
    if (GetSafeHwnd())
        KillTimer(kAlarmPopupTimer);
    // The keys work again; the open viewers keep their restricted cells.
    m_display.kind = PatternInfo::kKindPattern;
}

void CPatternWnd::CloseAlarmPopup()
{
    if (!m_popupShown)
        return;
    m_popupShown = false;
    if (GetSafeHwnd())
        KillTimer(kAlarmPopupTimer);
    if (m_popupOption && m_popupOption->GetSafeHwnd()) {
        m_popupOption->ShowWindow(SW_HIDE);
        m_popupOption->reset();
    }
    if (!m_fullScreen)
        LeaveFullScreen();
    RestoreViewState(m_popupSaved);
}

LRESULT CPatternWnd::OnHoldAlarmPopupMessage(WPARAM, LPARAM)
{
    HoldAlarmPopup();
    return 0;
}

LRESULT CPatternWnd::OnCloseAlarmPopupMessage(WPARAM, LPARAM)
{
    CloseAlarmPopup();
    return 0;
}
