#pragma once

// The title panel of the main window: its picture with the active alarms, the signed-in user, the
// local address, the date and time and the processor, memory and network load drawn over it,
// refreshed once a second; four mode buttons that switch the frame's mode and two toggles for
// alarm pop-ups and sound. Without its picture files the panel shows neither buttons nor figures.

#include "Pelion/app/services/SystemMeters.h"
#include "Pelion/common/controls/CBitmapSlider.h"
#include "Pelion/viewer/panels/CBaseCtrlPanel.h"
#include "platform/mfc/Dialog.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class CButtonST;
namespace wq {
class TarselBackground;
}

/** User-interface thread only. */
class CPelionInfo : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kRefreshTimer = 1;
    /** The six picture buttons, in the order they are made. */
    enum Button { kAlarmMode, kConfigMode, kEventsMode, kDisplayMode, kAlarmPopup, kAlarmSound, kButtonCount };

    explicit CPelionInfo(CWnd* parent = nullptr);
    ~CPelionInfo() override;

    BOOL Create(CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    /** The frame's mode switch: takes the mode asked for, returns the mode now active. */
    std::function<int(int)> m_switchMode;
    wq::TarselBackground* m_pBackground = nullptr;

    /** Checks the button of the mode (1 display, 2 configuration, 3 alarm, 4 events) and
     *  unchecks the others; any other mode unchecks all four. */
    void SetModeCheck(int mode);
    /** Shows the alarm pop-up and sound switches as the kernel has them (unchecked without one). */
    void ShowAlarmSwitches();
    /** The button (null when the panel's pictures were missing). */
    CButtonST* GetButton(Button which) const { return m_buttons[size_t(which)].get(); }
    /** Whether the panel picture and the background strip were loaded. */
    bool HasPictures() const { return m_picture.IsLoaded() && m_strip.IsLoaded(); }
    const CBitmapSlider& LevelBar(int index) const { return m_bars[size_t(index)]; }

    afx_msg void OnTimer(UINT_PTR id);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
    afx_msg void OnModeDisplay();
    afx_msg void OnModeConfig();
    afx_msg void OnModeAlarm();
    afx_msg void OnModeEvents();
    afx_msg void OnAlarmPopup();
    afx_msg void OnAlarmSound();

private:
    void AskMode(int mode, Button button);
    void CreateButtons();
    /** Reads the time and the loads and sets the level bars, once a second and not per paint:
     *  the network meter measures since its last reading, the processor meter averages its
     *  last five. */
    void ReadFigures();
    /** Draws the picture, the strip and the figures last read into `dc`. */
    void Draw(CDC& dc, const CRect& client);
    void DrawFigure(CDC& dc, int id, const CString& text, UINT format);

    CString m_ip;
    CString m_stamp;    //< the time last read
    int m_cpuPercent = 0;
    int m_memoryPercent = 0;
    CString m_loadText; //< the network load last read
    std::string m_adapter;
    pelion::NetworkLoadMeter m_network;
    CSkinBitmap m_picture;
    CSkinBitmap m_strip;
    std::array<CBitmapSlider, 3> m_bars;
    std::array<std::unique_ptr<CButtonST>, kButtonCount> m_buttons;
    CFont m_boldFont;
    CFont m_smallFont;
};
