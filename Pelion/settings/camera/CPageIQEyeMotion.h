#pragma once

// The motion pages of IQEye cameras. Cameras with motion windows: a fixed set of numbered windows
// over the live preview, each including, excluding or switched off, with an object size and a
// sensitivity; the page picks a window, sets its mode and values, and deletes it (switches it
// off). The windows are kept in the camera's sensor pixels relative to the picture window, so that
// a window the user did not touch goes back exactly as it came. Cameras with sub-channels and a
// single motion setting (the second page): motion detection on or off and a sensitivity level.
//
// Thread: the user-interface thread; the preview's renderer reads the windows under their lock.

#include "Pelion/settings/camera/CPageWindowMotion.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"

class CPageIQEyeMotion : public CPageWindowMotion {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageIQEyeMotion(wq::TarselBackground* controller = nullptr);

    BOOL OnInitDialog() override;
    void LoadProfile() override;
    void EnableControls(BOOL editable) override;
    /** After the video page changed the sensor window: every window of the channel switched off
     *  and emptied, and the page loaded again. Nothing is sent here. */
    void ResetMotionWindows(wq::CEleChannel* channel);
    int SelectedIndex() const { return m_selected; }

    // What the page's controls do (public for the tests, which use them as a user does).
    void OnWindowIdChange();
    void OnWindowModeChange();
    void OnDeleteWindow();

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);

private:
    void ShowValues(int objectSize, int sensitivity);
    void EnableSliders(bool enable);

    pelion::settings::motion::IQEyeFrames m_frames;
    std::vector<wq::CEleChannelIQEye_motion_group> m_groups; //< as loaded, parallel to the windows
    int m_selected = 0;
};

class CPageIQEyeMotionV2 : public CMotionPage {
public:
    explicit CPageIQEyeMotionV2(wq::TarselBackground* controller = nullptr);
    void LoadProfile() override;
    void EnableControls(BOOL editable) override;

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
