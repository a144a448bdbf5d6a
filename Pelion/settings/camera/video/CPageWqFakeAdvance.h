#pragma once

// The second tab of the maker's simulated camera: which events it raises by itself and how often
// (a video loss, a motion alarm and a digital-input alarm, each switched on by a box and repeated
// every given number of seconds). A save writes the whole simulated camera.

#include "Pelion/settings/camera/CCameraPage.h"

class CPageWqFakeAdvance : public CCameraPage {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kBoxes[3] = {1316, 1289, 1276};
    static constexpr int kPeriods[3] = {1597, 1549, 1525};

    explicit CPageWqFakeAdvance(wq::TarselBackground* controller = nullptr);
    ~CPageWqFakeAdvance() override;

    void EnableControls(BOOL editable) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    HINSTANCE TemplateModule() const override;
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    bool OnValidatePage() override;

private:
    void FollowBox(int row);
};
