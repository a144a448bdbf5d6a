#pragma once

// The alarm tab of the camera channels: whether motion on the channel raises a user alarm and
// starts recording, and whether the loss of its video raises one and makes a recording. The page
// edits the channel's simple alarm rule only (never its change mask): saving sets the rule's
// change flags, from which the controller chooses the alarm-rule requests to create, modify or
// remove the recorder's rules. The motion half shows only for models whose motion detection the
// client configures; hidden, its boxes keep what was loaded.

#include "Pelion/settings/camera/CCameraPage.h"

class CPageChannelAlarm : public CCameraPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageChannelAlarm(wq::TarselBackground* controller = nullptr);
    ~CPageChannelAlarm() override;

    /** Whether the motion half is shown for the channel last loaded. */
    bool ShowsMotion() const { return m_motion; }

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    bool ModifiedAfterLoad(const wq::CEleChannel&) const override { return false; }

private:
    bool m_motion = false;
};
