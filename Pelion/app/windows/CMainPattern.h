#pragma once

// The main view's pattern: the patterns library's pattern window over the view's client area and
// its tool bar (layout picker or tour-list strip) inside the frame's tour-list bar. The window
// starts up at the first log-on, keeps its view while the main view is hidden, shows the kernel's
// alarm messages and alarm pop-ups, and lets the network pattern open only recorders the kernel
// knows. A pattern that has no camera at all when recorders connect gets
// their cameras in order, once, in a square layout that holds them (up to the window's viewers),
// so that a first start shows live video before anyone picks.

#include "Pelion/app/view/PatternHost.h"

#include <memory>

class CWnd;
class CPatternWnd;
class CPatternCtrlWnd;
class CDlgAlarmMsg;
namespace wq {
class TarselBackground;
}

/** User-interface thread only. */
class CMainPattern final : public pelion::PatternHost {
public:
    explicit CMainPattern(wq::TarselBackground* kernel);
    ~CMainPattern() override;

    /** The pattern window as a child `id` of `view` filling it, and the tool bar filling `bar`
     *  (none without a bar). False when a window cannot be made. */
    bool Create(CWnd* view, unsigned id, CWnd* bar);

    CWnd* Window() override;
    void SetFullViewMode(bool full) override;
    void SetDefaultPtzMode(bool on) override;
    int GetTourInterval() const override;
    void SetTourInterval(int ms) override;
    void SetAutoToLiveInterval(int seconds) override;
    void ShowAlarmMessage(int level, const CString& title, const CString& text) override;
    void ShowAlarmPopup(const CString& recorder, int port, const CString& pattern) override;
    void RemoveChannel(const CString& recorder, const CString& channelId) override;
    void SetMonitorId(int id) override;
    void InitDisplayMode(const CString& localAddress) override;
    void Resume() override;
    void Suspend() override;
    void CloseAll() override;
    void SlowDownTour() override;
    void Refresh() override;

    CPatternWnd* Pattern() const { return m_pattern.get(); }
    CWnd* FullScreenWindow() override;
    bool CanShowInCell() const override;
    bool ShowInChosenCell(const std::u16string& payload) override;
    CPatternCtrlWnd* ToolBar() const { return m_toolBar.get(); }
    CWnd* ToolBarWindow() const;
    /** The alarm message window (null before Create). */
    CDlgAlarmMsg* AlarmWindow() const;

    /** The longest tour step the slow-down goes to. */
    static constexpr int kSlowestTourMs = 60000;

private:
    /** The connected recorders' cameras in the free blocks of an empty pattern; false when the
     *  pattern shows a camera already or no recorder has one yet. */
    bool FillWithCameras();
    bool ShowsAnyCamera() const;

    wq::TarselBackground* m_kernel;
    std::unique_ptr<CPatternWnd> m_pattern;
    std::unique_ptr<CPatternCtrlWnd> m_toolBar;
    bool m_filled = false;     //< the cameras were put in once (or the user closed everything)
    bool m_suspended = false;
};
