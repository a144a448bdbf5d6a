#pragma once

// The motion page of HikVision cameras: a fixed grid of 22 x 18 cells stored as runs of equal
// cells, the enable box and a sensitivity from the model's numeric range.
//
// Thread: the user-interface thread; the preview's renderer reads the cells under their lock.

#include "Pelion/settings/camera/CPageGridMotion.h"

class CPageHikVisionMotion : public CPageGridMotion {
public:
    static constexpr int kColumns = 22;
    static constexpr int kRows = 18;

    explicit CPageHikVisionMotion(wq::TarselBackground* controller = nullptr);
    void EnableControls(BOOL editable) override;

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    void OnPageCommand(int id, UINT code) override;

private:
    void ApplyEnable();
};
