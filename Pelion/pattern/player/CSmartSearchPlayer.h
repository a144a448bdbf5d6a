#pragma once

// The player panel of the search-condition dialog: a viewer over a bare time bar (52 pixels),
// never in pan-tilt-zoom mode at the start.

#include "Pelion/pattern/player/CPlayerPanel.h"

class CTimeBarCtrlGdiplus;

class CSmartSearchPlayer : public CPlayerPanel {
public:
    static constexpr int kStripHeight = 52;

    CSmartSearchPlayer();
    CTimeBarCtrlGdiplus* TimeBar() const;

private:
    /** Gives the strip the viewer's interfaces. */
    void ConnectStrip();
};
