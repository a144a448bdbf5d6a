// The main frame's alarm sound and notices (AlarmNotices: a pop-up per new alarm, a few at most),
// and the mode switch when one is clicked.

#include "Pelion/app/windows/CMainFrame.h"

#include "Pelion/app/frame/AlarmSound.h"
#include "Pelion/app/frame/FrameRules.h"
#include "Pelion/app/windows/AlarmNotices.h"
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
    m_notices->Show(text);
    return 0;
}

CPoint CMainFrame::NoticeCorner()
{
    CRect frame;
    if (IsWindowVisible() && !IsIconic())
        GetWindowRect(&frame);
    return pelion::NoticeCorner(XTPMultiMonitor()->GetWorkArea(this), frame);
}

LRESULT CMainFrame::OnPopupNotify(WPARAM wParam, LPARAM lParam)
{
    return m_notices->OnNotify(
        wParam, lParam, [this] { SwitchMode(3); }, [this] { PostMessage(pelion::WM_PELION_REAP_POPUPS); });
}

LRESULT CMainFrame::OnReapPopups(WPARAM, LPARAM)
{
    m_notices->Reap();
    return 0;
}

void CMainFrame::StopAlarmSound()
{
    KillTimer(kAlarmSoundTimer);
    if (m_alarmSound)
        m_alarmSound->Stop();
}
