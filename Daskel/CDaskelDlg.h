#pragma once

// The test-pattern program's window: one pattern window of 64 viewers under its control bar,
// 1280 x 1024 pixels at the top left of the screen, on a blue-grey ground. With "alarmpopup" on
// the command line a simulated alarm every ten seconds asks the pattern for its pop-up of five
// live viewers of the local recorder (or the one the command line names), signed in with the
// account this computer signs in with.

#include "platform/mfc/Dialog.h"

#include <cstdint>
#include <memory>
#include <string>

class CDaskelCommandLine;
class CPatternCtrlWnd;
class CPatternWnd;
class CVideoWnd;
class PatternInfo;
namespace wq {
class VmsConfigHandler;
}

/** User-interface thread only. */
class CDaskelDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT IDD = 102;
    /** The program's icon (big and small), in the program's module. */
    static constexpr UINT kIconId = 128;
    static constexpr UINT_PTR kAlarmTimer = 1;
    static constexpr UINT kAlarmPeriod = 10000;
    /** While a pop-up shows: whether its viewers present pictures, once a second. */
    static constexpr UINT_PTR kWatchTimer = 2;
    static constexpr UINT kWatchPeriod = 1000;
    static constexpr COLORREF kBackground = RGB(97, 122, 150);
    static constexpr int kPatternTop = 100;

    /** `commandLine` may be null (no pop-up). `store`: the settings database of the pattern's
     *  tour list and settings (null: the process's). */
    explicit CDaskelDlg(CWnd* parent = nullptr, const CDaskelCommandLine* commandLine = nullptr,
                        std::shared_ptr<wq::VmsConfigHandler> store = nullptr);
    ~CDaskelDlg() override;

    CPatternWnd& Pattern() { return *m_pattern; }
    CPatternCtrlWnd& ControlBar() { return *m_ctrl; }
    bool AlarmPopupOn() const { return m_alarmPopup; }
    /** The recorder whose live video the pop-up shows. */
    const std::u16string& AlarmAddress() const { return m_alarmAddress; }
    int32_t AlarmPort() const { return m_alarmPort; }
    /** The simulated alarm's pattern: five live viewers in "MEGAPIXEL-2", shown for the
     *  ordinary pop-up time. */
    static PatternInfo AlarmPattern();
    /** The caption after a pop-up: "Daskel" when its viewers showed live video, else why they
     *  did not (no account to sign in with, or no answer from the recorder). */
    static std::u16string Caption(bool video, bool account, const std::u16string& address, int32_t port);

    BOOL OnInitDialog() override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);

private:
    /** Whether a viewer of the pattern's cells (the pop-up's while it shows) plays live video. */
    bool AnyViewerLive() const;
    void UpdateCaption(bool video);

    bool m_alarmPopup = false;
    std::u16string m_alarmAddress;
    int32_t m_alarmPort = 0;
    bool m_renderEngine = false;
    /** Whether the pop-up shown last had live video. */
    bool m_popupVideo = false;
    HICON m_icon = nullptr;
    std::shared_ptr<wq::VmsConfigHandler> m_store;
    std::unique_ptr<CPatternCtrlWnd> m_ctrl;
    std::unique_ptr<CPatternWnd> m_pattern;
    /** Hidden: the window the render engine starts on. */
    std::unique_ptr<CVideoWnd> m_engineWindow;
};

namespace daskel {
/** The program's resource module, its dialog template registered. */
HINSTANCE Module();
} // namespace daskel
