#pragma once

// The motion page of Sony cameras, which detect motion by object detection: four fixed windows
// over the live preview, each on or off and detecting or masking, one threshold, one object size,
// and the camera's tampering alarm with its level. Only the camera's last position group, when it
// is position "99", is the page's; with any other the page shows no windows and writes none.
//
// Thread: the user-interface thread; the preview's renderer reads the windows under their lock.

#include "Pelion/settings/camera/CPageWindowMotion.h"

namespace wq {
class CEleChannelSony;
} // namespace wq

class CPageSonyMotion : public CPageWindowMotion {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageSonyMotion(wq::TarselBackground* controller = nullptr);

    BOOL OnInitDialog() override;
    void LoadProfile() override;
    void EnableControls(BOOL editable) override;
    /** Whether the threshold, the object size or the tampering controls differ from the channel. */
    bool OtherValuesChanged();
    bool IsTamperingModified();
    bool H264Warning() const { return m_h264Warning; }
    pelion::settings::FrameSize PageFrame() const { return m_pageFrame; }

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool ChecksWhileModified() const override { return true; }
    void OnWindowsUnchanged() override;
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

private:
    /** The chosen object size: "64", "32", "16", or empty when none is chosen. */
    CString ObjectSizeText() const;
    void ApplyWindowBox(int window);
    void ApplyTamperingBox();

    wq::CEleChannelSony* m_sony = nullptr;
    pelion::settings::FrameSize m_pageFrame;
    bool m_h264Warning = false;
    bool m_tamperingChanged = false;
};
