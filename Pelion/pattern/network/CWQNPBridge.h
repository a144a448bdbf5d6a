#pragma once

// Connects one pattern window to the network pattern: commands received from the group are
// queued on the client's thread, handed to the user-interface thread through a hidden window and
// run on the pattern window; the window's own focus clicks go out as viewer commands addressed to
// this workstation and monitor, so that the other monitors of the workstation drop their focus
// marking when the command comes back.
//
// Threads: OnReceivePatternCommand and OnReceiveViewerCommand run on the client's thread and only
// queue (bounded) and post; everything else, and every call on the pattern window, runs on the
// thread that made the bridge (the user-interface thread), which must pump messages.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <sigc++/trackable.h>

#include "wqnp/wqnp_control.h"

class IRemotePatternTarget;

namespace wq {
class WQNPClient;
}

class CWQNPBridge : public sigc::trackable {
public:
    /** Which addresses are this workstation's (asked on the user-interface thread only).
     *  Defaults: the keyboard assistant's list. */
    struct Addresses {
        std::function<bool(const std::string&)> isMine;
        std::function<std::string()> oneIp;
    };

    /** The reconnect timer's id and period. */
    static constexpr uintptr_t kReconnectTimer = 501;
    static constexpr uint32_t kReconnectMs = 1000;
    /** Messages waiting for the user-interface thread, per queue; more are dropped. */
    static constexpr size_t kQueueLimit = 256;

    CWQNPBridge(IRemotePatternTarget* window, std::shared_ptr<wq::WQNPClient> client, Addresses addresses = {});
    ~CWQNPBridge();
    CWQNPBridge(const CWQNPBridge&) = delete;
    CWQNPBridge& operator=(const CWQNPBridge&) = delete;

    /** Joins the group (port 0); on failure retries every second, logging only the first
     *  failure when `logFailure`. */
    void SetGroupIP(const std::u16string& group, bool logFailure);
    /** The monitor this bridge answers for: index + 1. */
    void SetMonitorID(int32_t index);
    int32_t MonitorID() const;
    /** While inactive, received messages are dropped, not queued. */
    void SetActive(bool on);
    /** Sends one viewer command for block `viewer` of this workstation's monitor; on failure the
     *  bridge reconnects. */
    bool SendViewerCommand(int32_t viewer, const std::string& command);
    /** Offers block `block` to the network as this workstation's focus: the cell is focused when
     *  the command comes back. When it cannot be sent, or does not come back within
     *  kFocusFallbackMs, the block is focused locally. */
    void OfferFocus(int32_t block);
    /** The fall-back timer's id and period. */
    static constexpr uintptr_t kFocusFallbackTimer = 502;
    static constexpr uint32_t kFocusFallbackMs = 1500;
    /** Another fall-back period (tests). */
    void SetFocusFallbackMs(uint32_t ms);

    /** Stops the client (the pattern window's destruction). */
    void Stop();

    /** Client thread. */
    void OnReceivePatternCommand(wq::PatternControlMessagePtr message);
    void OnReceiveViewerCommand(wq::ViewerControlMessagePtr message);

    /** The speed after `text`: one of the eight speed texts, or else the next of the eight after
     *  `current` (32 wraps to 0.25; a speed not among them gives 2). */
    static double SpeedAfter(const std::string& text, double current);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
