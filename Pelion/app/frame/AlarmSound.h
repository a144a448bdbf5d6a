#pragma once

// The sound of new alarms: one worker thread at a time plays the sound file, once or, with
// "continue", again and again while alarms are active and the sound is not muted. The playing
// flag is set before the thread starts (a second alarm meanwhile starts nothing) and the thread
// works on a copy of the settings it was started with; what changes later reaches it only
// through the two questions it asks between plays. A play that fails (no audio output, a file
// that is no wave) ends the loop: with "continue" it would otherwise spin.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace wq::concurrency {
class ActiveObject;
}

namespace pelion {

class AlarmSound {
public:
    struct Settings {
        bool enabled = false;        //< "enablesound" is "true"
        bool continuous = false;     //< "soundplay" is "continue"
        std::string path;            //< "soundpath"
    };
    /** Plays the file once, synchronously; runs on the sound thread. False when it could not be
     *  played, which ends the loop. */
    using Play = std::function<bool(const std::string& path)>;
    /** Whether to play again: alarms are active and the sound is not muted. Runs on the sound
     *  thread; must be thread-safe. */
    using KeepGoing = std::function<bool()>;

    /** Ends the play that runs now; called by Stop from the thread that stops, while the sound
     *  thread may be inside Play. */
    using Interrupt = std::function<void()>;

    AlarmSound(Play play, KeepGoing keepGoing, Interrupt interrupt = {});
    /** Stops the loop, interrupting the play that runs. */
    ~AlarmSound();
    AlarmSound(const AlarmSound&) = delete;
    AlarmSound& operator=(const AlarmSound&) = delete;

    /** A new alarm: starts the loop unless it plays already, the sound is off or muted, or there
     *  is no file. True when a loop was started. */
    bool OnNewAlarm(const Settings& settings, bool muted);
    bool IsPlaying() const { return m_playing.load(); }
    void Stop();

private:
    Play m_play;
    KeepGoing m_keepGoing;
    Interrupt m_interrupt;
    std::atomic<bool> m_playing{false};
    std::unique_ptr<wq::concurrency::ActiveObject> m_worker;
};

} // namespace pelion
