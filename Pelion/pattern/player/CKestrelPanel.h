#pragma once

// The player panel of the single-camera player dialog: a viewer over the full video control
// panel (127 pixels).

#include "Pelion/pattern/player/CPlayerPanel.h"

class CVideoControlPanel;

class CKestrelPanel : public CPlayerPanel {
public:
    static constexpr int kStripHeight = 127;

    CKestrelPanel();
    CVideoControlPanel* ControlPanel() const;

private:
    /** Gives the strip the viewer's interfaces. */
    void ConnectStrip();
};
