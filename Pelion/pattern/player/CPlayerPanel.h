#pragma once

// A panel that plays one recorder channel outside any pattern: a viewer window with a control
// strip under it, the keys of a player, and the operations its host dialog needs. The two panels
// differ only in their strip (CKestrelPanel: the video control panel; CSmartSearchPlayer: a bare
// time bar). It passes the viewer's playback notices on to the host's windows that asked.
//
// User-interface thread only.

#include "Pelion/viewer/control/IPlaybackState.h"
#include "Pelion/viewer/model/ViewerInfo.h"
#include "platform/mfc/Wnd.h"

#include <memory>
#include <vector>

class CBaseCtrlPanel;
class CViewerWnd;
class IExportClipHandler;
namespace wq {
class ISnapshotHandler;
}

class CPlayerPanel : public CWnd, public IPlaybackListener {
    DECLARE_MESSAGE_MAP()
public:
    ~CPlayerPanel() override;

    BOOL CreatePanel(const RECT& rect, CWnd* parent, UINT id);

    void SetSnapshotHandler(wq::ISnapshotHandler* handler);
    void SetExportClipHandler(IExportClipHandler* handler);
    bool SetPlayRange(double begin, double end);
    bool OpenStream(const std::u16string& address, int32_t port, int32_t unit, uint8_t channel, bool final);
    void Stop();
    double GetTime();
    bool Pause();
    void EnableContextMenu(bool on);
    bool SeekRange(double begin, double end);
    ViewerRoi OpenWithRoi(const std::u16string& address, int32_t port, int32_t unit, uint8_t channel,
                          const std::u16string& name, float x, float y, float width, float height);
    ViewerRoi AddRoi(const std::u16string& name, float x, float y, float width, float height);
    /** Adds (once) or removes a window that receives the viewer's playback notices. */
    void AddListenerWindow(CWnd* window, bool add);

    CViewerWnd* Viewer() const { return m_viewer.get(); }
    CBaseCtrlPanel* Strip() const { return m_strip.get(); }
    const ViewerInfo& Info() const { return m_info; }
    bool IndicatorsOn() const { return m_indicatorsOn; }

    // IPlaybackListener
    void OnPlaybackMessage(uint32_t message) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    /** `strip`: the strip under the viewer, `height` pixels high. */
    CPlayerPanel(std::shared_ptr<CBaseCtrlPanel> strip, int height);

    ViewerInfo m_info{0};
    std::shared_ptr<CViewerWnd> m_viewer;
    std::shared_ptr<CBaseCtrlPanel> m_strip;

private:
    bool HandleKey(UINT key, bool system);

    int m_stripHeight;
    bool m_indicatorsOn = false;
    uint32_t m_indicatorBits = 0;
    std::vector<CWnd*> m_listeners;
};
