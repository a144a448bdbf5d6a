#pragma once

// The motion page of second-generation Halden cameras: the channel's motion switch and the one
// window the camera lets the client edit (its group 1) over the live preview, with its enable box
// and its motion-vector threshold, SAD threshold and sensitivity, each a slider and the number it
// shows. The window is kept in the camera's own coordinate space, which the profile gives (and
// which may start above 0); without a usable space no window is shown and its rectangle is kept.
//
// Thread: the user-interface thread; the preview's renderer reads the window under its lock.

#include "Pelion/settings/camera/CPageWindowMotion.h"
#include "Pelion/settings/camera/MotionPageRulesB.h"

#include <optional>

class CPageHalden2Motion : public CPageWindowMotion {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageHalden2Motion(wq::TarselBackground* controller = nullptr);

    BOOL OnInitDialog() override;
    void LoadProfile() override;
    void EnableControls(BOOL editable) override;
    /** The values group follows the enable box (the box itself stays usable), and so does the
     *  window's enabled flag. */
    void UpdateWindowEnable();
    /** Whether the channel has the group the page edits. */
    bool HasGroup() const { return m_hasGroup; }

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);

private:
    std::optional<pelion::settings::motion::Halden2Space> m_space;
    bool m_hasGroup = false;
    CString m_groupId;
};
