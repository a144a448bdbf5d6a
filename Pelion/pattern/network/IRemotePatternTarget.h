#pragma once

// What the network-pattern bridge asks of its pattern window. The pattern window implements it;
// tests drive the bridge against a fake. Every call runs on the user-interface thread.
//
// Viewer commands act on the focused cell. A remote command passes the same checks as the
// local action it stands for: the bridge asks IsAllowed before PTZ, presets, recording and
// snapshots, and IsKnownRecorder before opening a stream.

#include <cstdint>
#include <string>

#include "xutil/domain.h"

class IRemotePatternTarget {
public:
    enum class Right { Ptz = 1, ManualRecord, Snapshot };

    virtual ~IRemotePatternTarget() = default;

    // Pattern commands.
    virtual void ShowHint(const std::u16string& subject) = 0;
    /** A tour entry (1-based; 0: the next). */
    virtual void SelectTourPattern(int32_t id) = 0;
    /** An offered layout (1-based; 0: the next). */
    virtual void SelectLayout(int32_t id) = 0;
    virtual void ToggleTour() = 0;
    /** Single-tile view of the focused cell, on or off. */
    virtual void ToggleMaximizeFocused() = 0;
    /** "up", "down", "left", "right" move the focus one tile; anything else moves nothing. */
    virtual void MoveFocusByDirection(const std::u16string& direction) = 0;
    /** "H", "M", "L"; anything else cycles. */
    virtual void SetQualityByLetter(const std::u16string& letter) = 0;

    // Focus.
    /** The focus marking on (with block `block` focused, 0: the first offered to the network) or
     *  off (lost to another monitor of this workstation). */
    virtual void SetFocusSet(bool on, int32_t block) = 0;
    /** The number of blocks of the current layout. */
    virtual int32_t BlockCount() const = 0;
    /** The cell shown in block `block` (1-based) becomes the focused cell. */
    virtual void FocusBlock(int32_t block) = 0;
    /** 0 high, 1 medium, 2 low. */
    virtual int32_t Quality() const = 0;

    // Viewer commands on the focused cell.
    virtual void OpenStream(const std::u16string& address, int32_t port, wq::ChannelId channel, bool focusStream) = 0;
    virtual void SwitchToLive() = 0;
    /** `factor` < 0: the current speed. */
    virtual void SetSpeed(bool forward, double factor) = 0;
    virtual bool IsForward() const = 0;
    virtual double Speed() const = 0;
    virtual void Step(bool forward) = 0;
    virtual void Pause() = 0;
    virtual void SeekTo(double time) = 0;
    virtual void ManualRecord(int32_t seconds) = 0;
    virtual void Snapshot() = 0;
    virtual void GotoPreset(int32_t id) = 0;
    virtual void SavePreset(int32_t id, const std::u16string& name) = 0;
    virtual void MovePtz(int32_t pan, int32_t tilt, int32_t zoom) = 0;

    // Checks.
    /** Whether the signed-in account may do this on the focused cell's camera, as a local click
     *  would be judged. */
    virtual bool IsAllowed(Right right) const = 0;
    /** Whether the recorder is one of the unit list. */
    virtual bool IsKnownRecorder(const std::u16string& address, int32_t port) const = 0;
};
