#pragma once

// The motion page of FlexWATCH cameras: a fixed grid of 12 x 12 cells stored one character a
// cell, the enable box and a sensitivity slider.
//
// Thread: the user-interface thread; the preview's renderer reads the cells under their lock.

#include "Pelion/settings/camera/CPageGridMotion.h"

class CPageFlexWATCHMotion : public CPageGridMotion {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 12;

    explicit CPageFlexWATCHMotion(wq::TarselBackground* controller = nullptr);
    void EnableControls(BOOL editable) override;

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    void OnPageCommand(int id, UINT code) override;
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);

private:
    bool m_sensitivityKnown = true;
};
