/*
 * Runs each playback command as a small callable that forward() applies to a copied list of the
 * enabled members, on the calling thread. Seek, SetSpeed and SwitchToLive write SyncControl first,
 * so a member that reads it during its own command already finds the new direction and speed.
 * Commands passed kRestart then start the return-to-live timer again. The member map and the timer
 * pointer share one mutex, which is released before a member or the timer is called.
 */
#include "sdrv/viewer/PatternSyncPlayback.h"

#include "sdrv/viewer/AutoToLiveTimer.h"
#include "sdrv/viewer/SyncControl.h"

namespace wq {

namespace {
constexpr bool kRestart = true;
constexpr bool kKeep = false;
} // namespace

PatternSyncPlayback& PatternSyncPlayback::instance()
{
    static PatternSyncPlayback playback;
    return playback;
}

// The reference is bound for life, so a `sync` passed in must outlive this object. With null,
// SyncControl's static finishes construction inside this constructor, so at exit it is destroyed
// after the object from instance().
PatternSyncPlayback::PatternSyncPlayback(SyncControl* sync) : m_sync(sync ? *sync : SyncControl::instance()) {}

PatternSyncPlayback::~PatternSyncPlayback()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_members.clear();
    m_timer = nullptr;
}

void PatternSyncPlayback::setAutoToLiveTimer(AutoToLiveTimer* timer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_timer = timer;
}

// The order is that of the map's pointer keys, not the order of joining. A member disabled after
// the copy still receives the command under way.
std::vector<IPlaybackControl*> PatternSyncPlayback::enabledMembers() const
{
    std::vector<IPlaybackControl*> members;
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& [control, enabled] : m_members)
        if (enabled)
            members.push_back(control);
    return members;
}

template <class Command>
void PatternSyncPlayback::forward(Command command, bool restart)
{
    for (IPlaybackControl* member : enabledMembers())
        command(*member);
    if (restart)
        restartTimer();
}

void PatternSyncPlayback::restartTimer()
{
    // The pointer is copied out because m_lock is not recursive: start() runs unlocked and may
    // lead back into this object.
    AutoToLiveTimer* timer = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        timer = m_timer;
    }
    if (timer)
        timer->start(); // does nothing while the timer is disabled
}

// Opening is not fanned out: both open calls leave the members and the timer untouched.
void PatternSyncPlayback::OpenFile(const std::wstring&, const std::wstring&) {}

void PatternSyncPlayback::OpenStream(const std::wstring&, int32_t, ChannelId, bool) {}

void PatternSyncPlayback::Reset()
{
    forward([](IPlaybackControl& c) { c.Reset(); }, kKeep);
}

void PatternSyncPlayback::Seek(bool forwardPlay, double speed, TimeValue time, double lengthSeconds)
{
    // A speed of -1 changes the shared direction but not the shared speed, while the members still
    // receive -1 as given.
    m_sync.setDirection(forwardPlay);
    m_sync.setSpeed(speed);
    forward([&](IPlaybackControl& c) { c.Seek(forwardPlay, speed, time, lengthSeconds); }, kRestart);
}

void PatternSyncPlayback::SeekTo(TimeValue time, double lengthSeconds)
{
    forward([&](IPlaybackControl& c) { c.SeekTo(time, lengthSeconds); }, kRestart);
}

void PatternSyncPlayback::SwitchToLive()
{
    // Live means forward at normal speed, so both shared values are set whatever the playback
    // before was. The return-to-live timer is not restarted, since the members are being sent to
    // live already.
    m_sync.setDirection(true);
    m_sync.setSpeed(1.0);
    forward([](IPlaybackControl& c) { c.SwitchToLive(); }, kKeep);
}

void PatternSyncPlayback::SetSpeed(bool forwardPlay, double speed)
{
    m_sync.setDirection(forwardPlay);
    m_sync.setSpeed(speed);
    forward([&](IPlaybackControl& c) { c.SetSpeed(forwardPlay, speed); }, kRestart);
}

void PatternSyncPlayback::SetLooping(bool on, TimeValue begin, TimeValue end, int32_t repeat)
{
    forward([&](IPlaybackControl& c) { c.SetLooping(on, begin, end, repeat); }, kRestart);
}

void PatternSyncPlayback::Step(bool forwardPlay)
{
    forward([&](IPlaybackControl& c) { c.Step(forwardPlay); }, kRestart);
}

void PatternSyncPlayback::Pause()
{
    forward([](IPlaybackControl& c) { c.Pause(); }, kRestart);
}

void PatternSyncPlayback::EnableReadingData()
{
    forward([](IPlaybackControl& c) { c.EnableReadingData(); }, kRestart);
}

void PatternSyncPlayback::SetFullDecode(bool on)
{
    forward([&](IPlaybackControl& c) { c.SetFullDecode(on); }, kRestart);
}

// With no member enabled the answer is false.
bool PatternSyncPlayback::IsCapable(int32_t capability)
{
    for (IPlaybackControl* member : enabledMembers())
        if (member->IsCapable(capability))
            return true;
    return false;
}

void PatternSyncPlayback::ManualRecord(double seconds)
{
    forward([&](IPlaybackControl& c) { c.ManualRecord(seconds); }, kKeep);
}

void PatternSyncPlayback::ExportClip(int32_t begin, int32_t end)
{
    forward([&](IPlaybackControl& c) { c.ExportClip(begin, end); }, kKeep);
}

void PatternSyncPlayback::OnSnapshot()
{
    forward([](IPlaybackControl& c) { c.OnSnapshot(); }, kRestart);
}

bool PatternSyncPlayback::AddMember(IPlaybackControl* control)
{
    if (!control)
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    // Adding a control again makes no second entry; it enables the existing one and returns true.
    m_members[control] = true;
    return true;
}

void PatternSyncPlayback::RemoveMember(IPlaybackControl* control)
{
    if (!control)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_members.find(control);
    // The entry stays and is only switched off: after adding two controls and removing one,
    // memberCount() is 2 and enabledCount() is 1. Using find() keeps an unknown control from
    // gaining an entry.
    if (it != m_members.end())
        it->second = false;
}

size_t PatternSyncPlayback::memberCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_members.size();
}

size_t PatternSyncPlayback::enabledCount() const { return enabledMembers().size(); }

} // namespace wq
