#pragma once

// The skinned control strip under a viewer: the full time bar, the speed panel, the indicator
// text and twenty bitmap buttons for playback, jumps, go-to time, mouse modes, snapshot, export,
// synchronised playback and looping. Clicks become calls on the viewer's interfaces; the buttons
// are enabled, checked and hidden by what the viewer reports.

#include "Pelion/viewer/panels/CBaseCtrlPanel.h"

#include <array>
#include <memory>

class CButtonST;
class CIndicatorText;
class CSpeedCtrlPanel;
class CTimeBarCtrlGdiplus;
class CSkinBitmap;
class ISyncPlaybackCtrl;
namespace wq {
class IProfilerSource;
}

/** User-interface thread only. */
class CVideoControlPanel : public CBaseCtrlPanel {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kFirstButton = 50200;
    static constexpr int kButtonCount = 20;
    enum Button {
        k5MinAgo = 0, k1MinAgo, k30SecAgo, kPlayBack, kPause, kPlayForth, kStepBack, kStepForth, k30SecLater,
        k1MinLater, k5MinLater, kToLive, kGoTo, kNormalMode, kPtzMode, kZoomMode, kSnapshot, kExportButton,
        kSyncPlay, kLooping,
    };

    /** 0: the wide one-row layout of a pattern window; 1: two rows. */
    explicit CVideoControlPanel(int layout = 0);
    ~CVideoControlPanel() override;

    void SetViewer(wq::IPlaybackControl* control) override;
    void SetPlaybackSource(IPlaybackState* source) override;
    void Draw(CDC* dc) override;
    virtual void SetProfilerSource(wq::IProfilerSource* source);
    virtual void SetPtzControl(IPanTiltZoomControl* ptz);
    virtual void SetSyncControl(ISyncPlaybackCtrl* sync);
    void SetPatternWnd(CWnd* pattern) { m_patternWnd = pattern; }
    void SetLayout(bool wide);
    /** The client width the current layout needs to show every control whole; a two-row strip
     *  narrower than that moves its mode buttons to its second row. */
    int LayoutWidth() const;
    void SetSync(bool on);
    void EnableSyncButton(bool on);

    CButtonST* GetButton(int index) { return m_buttons[index].get(); }
    CTimeBarCtrlGdiplus* GetTimeBar() { return m_timeBar.get(); }
    CSpeedCtrlPanel* GetSpeedPanel() { return m_speedPanel.get(); }
    CIndicatorText* GetIndicatorText() { return m_indicatorText.get(); }
    /** The state handler: enables and shows the controls by what the viewer can do; -1 without a
     *  window. */
    LRESULT OnUpdateState(WPARAM, LPARAM);

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnShowWindow(BOOL show, UINT status);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnDestroy();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnReset(WPARAM, LPARAM);
    LRESULT OnUpdatePtzState(WPARAM, LPARAM);
    LRESULT OnUpdateLooping(WPARAM, LPARAM);
    /** Full decoding was switched: the speed panel, which marks it, draws again. */
    LRESULT OnFullDecode(WPARAM, LPARAM);

private:
    void Layout();
    void Jump(double seconds);
    void GoTo();
    void EnableByCapability();

    std::shared_ptr<CTimeBarCtrlGdiplus> m_timeBar;
    std::shared_ptr<CSpeedCtrlPanel> m_speedPanel;
    std::shared_ptr<CIndicatorText> m_indicatorText;
    IPanTiltZoomControl* m_ptz = nullptr;
    ISyncPlaybackCtrl* m_sync = nullptr;
    CWnd* m_patternWnd = nullptr;
    bool m_wide = true;
    std::array<std::unique_ptr<CButtonST>, kButtonCount> m_buttons;
    std::unique_ptr<CSkinBitmap> m_skin[5];
};
