#pragma once

// The playback control of a pattern whose tiles play in step: every command goes to the
// playback controls of all synchronised tiles, and the commands that set the pace also set the
// pattern-wide direction and speed of SyncControl.

#include "sdrv/viewer/IPlaybackControl.h"

#include <map>
#include <mutex>
#include <vector>

namespace wq {

class AutoToLiveTimer;
class SyncControl;

/**
 * Threads: the user-interface thread (pattern window, panels, tile windows) and, to restart a loop
 * range played in step, the thread of the tile controller that found every loop done.
 *
 * Locks: the member map has a lock of its own; a forwarding command copies the enabled members
 * under it and calls them after releasing it, so no tile's command runs under the lock and a
 * member may add or remove members from inside a command. Members and the timer are not owned.
 */
class PatternSyncPlayback : public ISyncPlayback {
public:
    /** The process-wide object, made on first use. */
    static PatternSyncPlayback& instance();

    /** `sync` receives the shared direction and speed (the process-wide one when null). */
    explicit PatternSyncPlayback(SyncControl* sync = nullptr);
    ~PatternSyncPlayback() override;
    PatternSyncPlayback(const PatternSyncPlayback&) = delete;
    PatternSyncPlayback& operator=(const PatternSyncPlayback&) = delete;

    /** The pattern's return-to-live timer, restarted by the pacing commands; null for none. */
    void setAutoToLiveTimer(AutoToLiveTimer* timer);

    void OpenFile(const std::wstring& path, const std::wstring& indexPath) override;
    void OpenStream(const std::wstring& address, int32_t port, ChannelId channel, bool openNow) override;
    void Reset() override;
    void Seek(bool forward, double speed, TimeValue time, double lengthSeconds) override;
    void SeekTo(TimeValue time, double lengthSeconds) override;
    void SwitchToLive() override;
    void SetSpeed(bool forward, double speed) override;
    void SetLooping(bool on, TimeValue begin, TimeValue end, int32_t repeat) override;
    void Step(bool forward) override;
    void Pause() override;
    void EnableReadingData() override;
    void SetFullDecode(bool on) override;
    /** True as soon as one enabled member is capable (the others are not asked). */
    bool IsCapable(int32_t capability) override;
    void ManualRecord(double seconds) override;
    void ExportClip(int32_t begin, int32_t end) override;
    void OnSnapshot() override;

    bool AddMember(IPlaybackControl* control) override;
    void RemoveMember(IPlaybackControl* control) override;

    /** Entries (enabled or not) and enabled members. */
    size_t memberCount() const;
    size_t enabledCount() const;

private:
    std::vector<IPlaybackControl*> enabledMembers() const;
    /** Calls `command` on every enabled member, then restarts the timer when `restartTimer`. */
    template <class Command>
    void forward(Command command, bool restartTimer);
    void restartTimer();

    SyncControl& m_sync;
    mutable std::mutex m_lock; //< guards the two fields below
    std::map<IPlaybackControl*, bool> m_members;
    AutoToLiveTimer* m_timer = nullptr;
};

} // namespace wq
