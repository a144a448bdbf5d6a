#pragma once

// The control messages the main program writes to the player's mailslot: one XML document in
// UTF-8 ending at the first zero byte, holding exactly one `wq:wqd_player_control` whose child
// elements are commands, carried out in document order. Element names are compared without case;
// commands of other names (`wq:play_ava_file`, `wq:disconnect`) are skipped. Missing attributes
// read as empty text: port 0, numbers 0.0, forward true.

#include "xutil/domain.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumo {

struct PlayerCommand {
    enum class Kind { SetAccount, PlayLive, PlayClip };
    Kind kind = Kind::PlayLive;
    // SetAccount
    std::u16string user;
    std::u16string password;
    // PlayLive and PlayClip
    std::u16string address;
    int port = 0;
    wq::ChannelId channel{};
    // PlayClip
    double timestamp = 0;
    bool forward = true;
    double speed = 0;
    double duration = 0;
};

/** The commands of one message as read from the slot; none for a message that is not
 *  well-formed or holds no or several `wq:wqd_player_control` elements. */
std::vector<PlayerCommand> ReadPlayerControl(std::string_view bytes);

} // namespace lumo
