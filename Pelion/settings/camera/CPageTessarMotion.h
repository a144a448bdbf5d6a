#pragma once

// The motion page of Tessar cameras: a fixed grid of 12 x 8 cells stored as 24 hexadecimal digits
// (the first cell of each digit in its lowest bit), detection on or off, a sensitivity from the
// model's list or a customized threshold, and a percentage where the model has one.
//
// Thread: the user-interface thread; the preview's renderer reads the cells under their lock.

#include "Pelion/settings/camera/CPageGridMotion.h"

#include <optional>
#include <utility>

class CPageTessarMotion : public CPageGridMotion {
public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 8;

    explicit CPageTessarMotion(wq::TarselBackground* controller = nullptr);
    void LoadProfile() override;
    void EnableControls(BOOL editable) override;

    /** A threshold or percentage the camera takes: digits only (not empty), within low..high. */
    static bool ValueLegal(const CString& text, int low, int high);

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    bool OnValidatePage() override;
    void OnPageCommand(int id, UINT code) override;

private:
    void ApplyModes();
    std::pair<int, int> m_threshold{0, 0};
    std::pair<int, int> m_percentage{0, 0};
    bool m_percentageSupported = false;
    bool m_levelsKnown = false;
};
