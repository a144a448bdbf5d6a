#pragma once

// What a control strip asks of the pattern window that plays its cells in step.

/** Implemented by the pattern window (user-interface thread). */
class ISyncPlaybackCtrl {
public:
    /** Turns synchronised playback of the pattern on or off. */
    virtual void SetSyncPlayback(bool on) = 0;

protected:
    ~ISyncPlaybackCtrl() = default;
};
