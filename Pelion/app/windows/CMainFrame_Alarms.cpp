// The main frame's alarm notices: the alarm sound, a pop-up per new alarm, stacked above the
// ones still open (at most a few: the newest counts the alarms that came while they show), and
// the mode switch when one is clicked.

#include "Pelion/app/windows/CMainFrame.h"

#include "Pelion/app/frame/AlarmSound.h"
#include "Pelion/app/frame/PopupPlacement.h"
#include "Pelion/app/windows/FrameMessages.h"
#include "Pelion/app/windows/Resource.h"
#include "Pelion/app/windows/Templates.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/toolkit/controls/CXTPMultiMonitor.h"
#include "platform/sound/WavePlayer.h"
#include "platform/toolkit/popup/CXTPPopupControl.h"
#include "xutil/logging.h"

#include <log4cpp/Category.hh>

#include <algorithm>

using wq::ele::Tr;

namespace {

constexpr int kAlarmTextItem = 2106;
constexpr int kMoreItem = 2107;
constexpr int kPopupWidth = 220;
constexpr int kPopupHeight = 90;

/** Clicking the text of a pop-up switches to the alarm mode when the text names an alarm: some
 *  text, then " - " and the rest. */
bool NamesAnAlarm(const CString& caption)
{
    const int dash = caption.Find(u'-');
    if (dash <= 0)
        return false;
    CString before = caption.Left(dash);
    before.TrimRight();
    return !before.IsEmpty();
}

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.vms.pelion");
}

constexpr uint32_t kCodeAlarmSound = 0x04110104;

bool AlarmSettingIs(const wq::ConfigPelion& config, const WCHAR* key, const WCHAR* value)
{
    CString stored;
    return config.alarm.Lookup(key, stored) && stored.CompareNoCase(value) == 0;
}

} // namespace

void CMainFrame::RefreshAlarmSoundAgain()
{
    const wq::ConfigPelion* config = m_kernel != nullptr ? m_kernel->GetPelionConfig() : nullptr;
    m_alarmSoundAgain = config != nullptr && !m_kernel->IsAlarmMute() &&
                        AlarmSettingIs(*config, u"enablesound", u"true") && m_kernel->GetAllAlarmCount() > 0;
}

void CMainFrame::StartAlarmSound()
{
    const wq::ConfigPelion* config = m_kernel != nullptr ? m_kernel->GetPelionConfig() : nullptr;
    if (config == nullptr)
        return;
    CString path;
    config->alarm.Lookup(u"soundpath", path);
    const pelion::AlarmSound::Settings settings{AlarmSettingIs(*config, u"enablesound", u"true"),
                                                AlarmSettingIs(*config, u"soundplay", u"continue"),
                                                path.ToUtf8()};
    if (!m_alarmSound) {
        m_wavePlayer = std::make_unique<wq::sound::WavePlayer>();
        m_alarmSound = std::make_unique<pelion::AlarmSound>(
            [this](const std::string& file) { // the sound thread
                const wq::sound::PlayResult result = m_wavePlayer->PlayOnce(file);
                if (result != wq::sound::PlayResult::Played && result != wq::sound::PlayResult::Stopped &&
                    !m_alarmSoundFailureLogged.exchange(true))
                    WQ_LOG(Log(), 400, kCodeAlarmSound, "alarm sound [%s] not played: %s", file.c_str(),
                           wq::sound::Describe(result));
                return result == wq::sound::PlayResult::Played;
            },
            [this] { return m_alarmSoundAgain.load(); }, [this] { m_wavePlayer->Stop(); });
    }
    RefreshAlarmSoundAgain();
    if (m_alarmSound->OnNewAlarm(settings, m_kernel->IsAlarmMute())) {
        ++m_alarmSoundsStarted;
        SetTimer(kAlarmSoundTimer, kAlarmSoundMs, nullptr);
    }
}

bool CMainFrame::AlarmSoundPlaying() const
{
    return m_alarmSound && m_alarmSound->IsPlaying();
}

void CMainFrame::OnAlarmSoundTimer()
{
    if (m_alarmSound && m_alarmSound->IsPlaying())
        RefreshAlarmSoundAgain();
    else
        KillTimer(kAlarmSoundTimer);
}

LRESULT CMainFrame::OnNewAlarm(WPARAM, LPARAM lParam)
{
    StartAlarmSound();
    const auto* alarm = wq::NoticeObject<wq::CAlarmObj>(lParam);
    if (alarm == nullptr || m_kernel == nullptr || !m_kernel->IsAlarmNotification() ||
        (m_currentMode == 3 && IsWindowVisible()))
        return 0;
    // A site that raises a hundred alarms a second would stack a window a notice over the
    // screen and keep the program making them: a few show, and the newest counts the rest.
    if (m_popups.size() >= kNoticesShown) {
        ++m_noticesMore;
        ShowNoticesMore();
        return 0;
    }
    m_noticesMore = 0;
    auto popup = std::make_unique<CXTPPopupControl>();
    const CRect background(0, 0, kPopupWidth, kPopupHeight);
    popup->AddItem(new CXTPPopupItem(&background, nullptr, RGB(255, 255, 225)));
    CString begin = alarm->begin_time;
    // The notice names the camera (its name on the recorder, the channel the alarm's "index.1"
    // gives) and the rule that raised the alarm: a new alarm has no end time to show yet.
    CString index;
    alarm->attributes.Lookup(u"index.1", index);
    const CString camera = !alarm->channels.empty() ? alarm->channels.front() : index;
    CString text;
    text.Format(u"%s - %s - %s - %s", alarm->display_state.GetString(),
                m_kernel->GetChannelName(alarm->recorder_address, camera).GetString(),
                alarm->user_alarm_name.GetString(), wq::TarselUtility::VantorTimeToPelionTime(begin).GetString());
    const CRect textRect(20, 30, 200, 100);
    auto* item = popup->AddItem(new CXTPPopupItem(&textRect, text));
    item->SetID(kAlarmTextItem);
    item->SetTextAlignment(0x11); // centred, word-wrapped
    const CRect captionRect(5, 0, 170, 25);
    auto* caption = popup->AddItem(new CXTPPopupItem(&captionRect, Tr(u"@#Alarm Notification@@1-44-090219")));
    caption->SetTextAlignment(0x24);
    caption->SetBold(TRUE);
    const CRect closeRect(200, 2, 218, 20);
    auto* close = popup->AddItem(new CXTPPopupItem(&closeRect));
    close->SetID(XTP_ID_POPUP_CLOSE);
    {
        pelion::AppResources resources;
        close->SetIcons(pelion::res::IDB_POPUP_CLOSE, 0,
                        xtpPopupItemIconNormal | xtpPopupItemIconSelected | xtpPopupItemIconPressed);
    }
    popup->SetPopupAnimation(xtpPopupAnimationFade);
    popup->SetShowDelay(3000);
    popup->SetAnimateDelay(500);
    popup->SetTransparency(175);
    popup->SetPopupSize(CSize(kPopupWidth, kPopupHeight));

    pelion::PopupBox start{m_lastPopupPosition.x, m_lastPopupPosition.y, kPopupWidth, kPopupHeight};
    if (m_lastPopupPosition.x == -1 && m_lastPopupPosition.y == -1) {
        const CRect work = XTPMultiMonitor()->GetWorkArea(this);
        start.x = work.right;
        start.y = work.bottom;
    }
    std::vector<pelion::PopupBox> open;
    for (const auto& other : m_popups) {
        if (other->GetPopupState() == xtpPopupStateClosed)
            continue;
        const CPoint at = other->GetPopupPos();
        const CSize size = other->GetPopupSize();
        open.push_back(pelion::PopupBox{at.x, at.y, size.cx, size.cy});
    }
    const pelion::PopupBox placed = pelion::PlacePopup(start, open);
    popup->SetPopupPos(CPoint(placed.x, placed.y));
    popup->AllowMove(FALSE);
    if (popup->Show(this))
        m_popups.push_back(std::move(popup));
    return 0;
}

void CMainFrame::ShowNoticesMore()
{
    CXTPPopupControl* newest = m_popups.empty() ? nullptr : m_popups.back().get();
    if (newest == nullptr)
        return;
    CXTPPopupItem* more = nullptr;
    for (int i = 0; i < newest->GetItemCount() && more == nullptr; ++i)
        if (newest->GetItem(i)->GetID() == kMoreItem)
            more = newest->GetItem(i);
    if (more == nullptr) {
        const CRect moreRect(5, 70, 215, 88);
        more = newest->AddItem(new CXTPPopupItem(&moreRect, u""));
        more->SetID(kMoreItem);
        more->SetTextAlignment(0x25); // centred, one line
    }
    CString text;
    text.Format(Tr(u"@#and %d more@@1-44-090219"), m_noticesMore);
    more->SetCaption(text);
    newest->RedrawControl();
}

LRESULT CMainFrame::OnPopupNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam == XTP_PCN_ITEMCLICK) {
        auto* item = reinterpret_cast<CXTPPopupItem*>(lParam);
        if (item != nullptr && item->GetID() == kAlarmTextItem && NamesAnAlarm(item->GetCaption()))
            SwitchMode(3);
        // The pop-up of the item closes in every case.
        for (const auto& popup : m_popups)
            for (int i = 0; i < popup->GetItemCount(); ++i)
                if (popup->GetItem(i) == item)
                    popup->Close();
    } else if (wParam == XTP_PCN_STATECHANGED) {
        auto* control = reinterpret_cast<CXTPPopupControl*>(lParam);
        if (control != nullptr && control->GetPopupState() == xtpPopupStateClosed) {
            // Deleted later: the control is still reporting from its own code.
            const auto found = std::find_if(m_popups.begin(), m_popups.end(),
                                            [&](const auto& popup) { return popup.get() == control; });
            if (found != m_popups.end()) {
                m_closedPopups.push_back(std::move(*found));
                m_popups.erase(found);
                PostMessage(pelion::WM_PELION_REAP_POPUPS);
            }
        }
    } else if (wParam == XTP_PCN_POSCHANGED) {
        if (auto* control = reinterpret_cast<CXTPPopupControl*>(lParam))
            m_lastPopupPosition = control->GetPopupPos();
    }
    return 1;
}

LRESULT CMainFrame::OnReapPopups(WPARAM, LPARAM)
{
    m_closedPopups.clear();
    return 0;
}

void CMainFrame::StopAlarmSound()
{
    KillTimer(kAlarmSoundTimer);
    if (m_alarmSound)
        m_alarmSound->Stop();
}
