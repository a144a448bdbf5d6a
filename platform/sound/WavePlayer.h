#pragma once

// Plays wave files on the default audio output: once, returning when the sound has ended, or
// repeated until stopped. A machine without audio output (a server, CI, the offscreen platform)
// plays nothing: each play says so at once, and nothing waits or spins.
//
// The audio system runs on a thread of the player's own ("wq-sound"), with an event loop that the
// player starts in its constructor and ends (and joins) in its destructor; it needs a
// QCoreApplication (or QGuiApplication) to exist for the player's whole life, and without one
// every play reports NoDevice.
//
// Threads: every member may be called from any thread but the player's own; PlayOnce blocks its
// caller until the end of the sound, Stop, or the file's length plus a margin, whichever comes
// first. A newer play or a Stop supersedes the sound that plays.

#include <cstdint>
#include <memory>
#include <string>

namespace wq::sound {

enum class PlayResult {
    Played = 1, //< played to its end (PlayOnce) or started (PlayRepeated)
    Stopped,    //< Stop or a newer play ended it first
    NoDevice,   //< no audio output, or no application object
    BadFile,    //< missing, unreadable, too large, or not a wave file the audio system takes
    TimedOut,   //< the audio system did not finish within the file's length plus a margin
};

/** "played", "stopped", "no audio output", "not a playable wave file", "timed out". */
const char* Describe(PlayResult result);

class WavePlayer {
public:
    /** Wave files above this size are refused: the audio system holds a sound in memory whole. */
    static constexpr uint64_t kMaxFileBytes = 64ull * 1024 * 1024;
    /** Added to the file's length for loading and the device's latency. */
    static constexpr int64_t kMarginMs = 3000;

    WavePlayer();
    /** Stops what plays and joins the audio thread. */
    ~WavePlayer();
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    /** Plays the file once and returns when it has ended (see PlayResult). */
    PlayResult PlayOnce(const std::string& path) { return Play(path, false); }
    /** Starts playing the file again and again until Stop or a newer play; returns at once. The
     *  file and the player are checked before it returns (Played: started); a failure of the
     *  audio system after that ends the sound silently. */
    PlayResult PlayRepeated(const std::string& path) { return Play(path, true); }
    /** Ends what plays now and wakes a PlayOnce that waits for it; nothing when nothing plays. */
    void Stop();

private:
    PlayResult Play(const std::string& path, bool repeat);

    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

} // namespace wq::sound
