#pragma once

// The motion page of Samsung cameras: a fixed grid of 12 x 8 cells over the live picture, stored
// by the camera as 24 hexadecimal digits, with the enable box and the model's sensitivity choices.
// Models whose profile names the "ipolis33" interface draw their grid on the camera's own web page:
// the page then shows a note in place of the grid and keeps the stored grid as it is.
//
// Thread: the user-interface thread; the preview's renderer reads the cells under their lock.

#include "Pelion/settings/camera/CPageGridMotion.h"

class CPageSamsungMotion : public CPageGridMotion {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 8;

    explicit CPageSamsungMotion(wq::TarselBackground* controller = nullptr);
    void EnableControls(BOOL editable) override;
    /** Whether the loaded model draws its grid on its web page. */
    bool WebGridMode() const { return m_webGrid; }

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    void OnPageCommand(int id, UINT code) override;
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

private:
    bool m_webGrid = false;
};
