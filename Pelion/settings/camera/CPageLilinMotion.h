#pragma once

// The motion page of Lilin cameras: a fixed grid of 15 x 10 cells stored one character a cell,
// the enable box and a sensitivity from the model's numeric range.
//
// Thread: the user-interface thread; the preview's renderer reads the cells under their lock.

#include "Pelion/settings/camera/CPageGridMotion.h"

#include <utility>
#include <vector>

class CPageLilinMotion : public CPageGridMotion {
public:
    static constexpr int kColumns = 15;
    static constexpr int kRows = 10;
    /** A profile's range longer than this fills no more items (a list of a billion is no list). */
    static constexpr int kMaxSensitivityItems = 1000;

    explicit CPageLilinMotion(wq::TarselBackground* controller = nullptr);
    void LoadProfile() override;
    void EnableControls(BOOL editable) override;

    /** The items of a profile range "low~high", ascending, at most kMaxSensitivityItems. */
    static std::vector<CString> SensitivityItems(const CString& range);

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    void OnPageCommand(int id, UINT code) override;

private:
    void ApplyEnable();
    bool m_levelsKnown = false;
};
