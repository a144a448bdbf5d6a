#pragma once

// The title panel of the main window: active alarms, the signed-in user, the local address, the
// date and time and the processor, memory and network load, refreshed once a second; four mode
// buttons that switch the frame's mode and two toggles for alarm pop-ups and sound.

#include "Pelion/app/services/SystemMeters.h"
#include "platform/mfc/Dialog.h"

#include <functional>
#include <string>

namespace wq {
class TarselBackground;
}

class CPelionInfo : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kRefreshTimer = 1;

    explicit CPelionInfo(CWnd* parent = nullptr);
    ~CPelionInfo() override;

    BOOL Create(CWnd* parent);
    BOOL OnInitDialog() override;

    /** The frame's mode switch: takes the mode asked for, returns the mode now active. */
    std::function<int(int)> m_switchMode;
    wq::TarselBackground* m_pBackground = nullptr;

    /** Checks the button of the mode (1 display, 2 configuration, 3 alarm, 4 events). */
    void SetModeCheck(int mode);
    /** Reads the figures and shows them (the timer's work). */
    void Refresh();

    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnModeDisplay();
    afx_msg void OnModeConfig();
    afx_msg void OnModeAlarm();
    afx_msg void OnModeEvents();
    afx_msg void OnAlarmPopup();
    afx_msg void OnAlarmSound();

private:
    void AskMode(int mode);

    CString m_ip;
    std::string m_adapter;
    pelion::NetworkLoadMeter m_network;
};
