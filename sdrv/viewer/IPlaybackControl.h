#pragma once

// How a viewer window's playback is driven from outside: by its own control, or, while the window
// plays in step with its pattern, by the pattern's synchronised playback, which implements the
// same interface and forwards to every synchronised window.

#include "xutil/domain.h"
#include "xutil/timestamp.h"

#include <cstdint>
#include <string>

namespace wq {

/** Implemented by a viewer window's playback control and by PatternSyncPlayback; called on the
 *  user-interface thread (and, to restart a loop played in step, on a tile controller's). */
class IPlaybackControl {
public:
    /** Capability numbers of IsCapable. */
    static constexpr int32_t kCanStep = 1;
    static constexpr int32_t kCanLeaveLive = 2;
    static constexpr int32_t kCanStepBack = 3;
    static constexpr int32_t kCanChangeSpeed = 4;
    static constexpr int32_t kCanResume = 5;
    static constexpr int32_t kCanSnapshot = 6;
    static constexpr int32_t kCanExport = 7;

    virtual void OpenFile(const std::wstring& path, const std::wstring& indexPath) = 0;
    virtual void OpenStream(const std::wstring& address, int32_t port, ChannelId channel, bool openNow) = 0;
    virtual void Reset() = 0;
    /** `lengthSeconds` -1: open-ended. */
    virtual void Seek(bool forward, double speed, TimeValue time, double lengthSeconds) = 0;
    virtual void SeekTo(TimeValue time, double lengthSeconds) = 0;
    virtual void SwitchToLive() = 0;
    /** `speed` -1 keeps the current speed. */
    virtual void SetSpeed(bool forward, double speed) = 0;
    virtual void SetLooping(bool on, TimeValue begin, TimeValue end, int32_t repeat) = 0;
    virtual void Step(bool forward) = 0;
    virtual void Pause() = 0;
    virtual void EnableReadingData() = 0;
    virtual void SetFullDecode(bool on) = 0;
    virtual bool IsCapable(int32_t capability) = 0;
    virtual void ManualRecord(double seconds) = 0;
    virtual void ExportClip(int32_t begin, int32_t end) = 0;
    virtual void OnSnapshot() = 0;
    virtual ~IPlaybackControl() = default;
};

/** The pattern's playback control: the interface above applied to its members. */
class ISyncPlayback : public IPlaybackControl {
public:
    /** Enables `control` (adding it when new); false for null. */
    virtual bool AddMember(IPlaybackControl* control) = 0;
    /** Disables `control`; its entry stays. */
    virtual void RemoveMember(IPlaybackControl* control) = 0;
};

} // namespace wq
