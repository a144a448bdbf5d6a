#pragma once

// The motion page of second-generation Pelco cameras: a fixed grid of 45 x 30 cells stored as 338
// hexadecimal digits (the last two bits padding), the enable box, and the sensitivity and threshold
// sliders in the profile's ranges.
//
// A mask that is not exactly this grid shows no cells and is kept as stored; the other values are
// still saved.
//
// Thread: the user-interface thread; the preview's renderer reads the cells under their lock.

#include "Pelion/settings/camera/CPageGridMotion.h"

class CPagePelco2Motion : public CPageGridMotion {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kColumns = 45;
    static constexpr int kRows = 30;

    explicit CPagePelco2Motion(wq::TarselBackground* controller = nullptr);
    void LoadProfile() override;
    void EnableControls(BOOL editable) override;

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    void OnPageCommand(int id, UINT code) override;
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);

private:
    void ShowSliderText(int slider);
};
