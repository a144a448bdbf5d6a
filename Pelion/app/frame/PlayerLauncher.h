#pragma once

// The stand-alone player that the main program starts to play a clip or a live channel: the first
// request starts the player with a command line naming what to play (never the password); the
// signed-in account follows over the player's own mailslot as soon as that slot takes a message;
// later requests, while the player runs, go over that slot and start nothing.

#include <cstdint>
#include <memory>
#include <string>

namespace wq {
class WqdPlayerMailslotHanlder;
}

namespace pelion {

/** The client settings the player's command line carries. */
struct PlayerSettings {
    std::u16string viewMode;
    std::u16string defaultPtzMode;
};

/** The channel to play and where its recorder streams. */
struct PlayerTarget {
    std::u16string address;
    int port = 0;
    int channel = 0;
    int sub = 0;
};

/** One value of a "name:value" token, quoted when it holds blanks, tabs or double quotes so that
 *  it stays one argument (the player splits its command line at blanks, quotes grouping). */
std::u16string PlayerArgument(const std::u16string& value);
/** The command line (with its leading blank) of a player started for a clip from `start`. */
std::u16string PlayerClipCommandLine(const std::u16string& user, const std::u16string& mailslot,
                                     const PlayerTarget& target, double start, const PlayerSettings& settings);
/** The command line of a player started for a live channel. */
std::u16string PlayerLiveCommandLine(const std::u16string& user, const std::u16string& mailslot,
                                     const PlayerTarget& target, const PlayerSettings& settings);

/** Thread: the user-interface thread. */
class PlayerLauncher {
public:
    enum class Result {
        Sent,    //< the running player was told over its slot
        Started, //< a new player was started, or one starting will be told: the account (and
                 //< the request) wait for its slot
        Failed,  //< the program could not be started, or the running player's slot did not
                 //< take the request
    };

    /** `program`: the player's executable. */
    explicit PlayerLauncher(std::string program);
    /** Ends a player that still runs. */
    ~PlayerLauncher();
    PlayerLauncher(const PlayerLauncher&) = delete;
    PlayerLauncher& operator=(const PlayerLauncher&) = delete;

    void SetProgram(std::string program) { m_program = std::move(program); }
    const std::string& Program() const { return m_program; }

    Result PlayClip(const std::u16string& user, const std::u16string& password, const PlayerTarget& target,
                    double start, const PlayerSettings& settings);
    Result PlayLive(const std::u16string& user, const std::u16string& password, const PlayerTarget& target,
                    const PlayerSettings& settings);

    /** Tries once to hand the account, and then a request made meanwhile, to a player started
     *  since; true when nothing waits any more (handed over, or the player is gone). */
    bool DeliverAccount();
    bool HasPendingAccount() const { return !m_pendingUser.empty(); }
    /** Forgets an account the player never took (its slot never came), and the request that
     *  waited with it. */
    void DropPendingAccount();

    /** Ends the player when it runs. */
    void Stop();
    bool IsRunning() const;
    uint32_t ProcessId() const;
    std::u16string Mailslot() const;

private:
    /** Sends one request to the running player's slot. */
    Result Told(const std::u16string& message);
    Result Start(const std::u16string& commandLine, const std::u16string& user, const std::u16string& password);

    std::string m_program;
    std::unique_ptr<wq::WqdPlayerMailslotHanlder> m_handler;
    std::u16string m_pendingUser;
    std::u16string m_pendingPassword;
    std::u16string m_pendingRequest;
};

} // namespace pelion
