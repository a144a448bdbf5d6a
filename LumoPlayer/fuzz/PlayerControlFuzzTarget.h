#pragma once

// Fuzz entry for the player's mailslot reader: the bytes of one slot message (any program of the
// user may write to the slot) are read as the player reads them. Each command read, composed
// again as the main program composes its messages, must read back as it was read. A message
// that gives no commands is an expected outcome; a crash, a sanitizer report, an exception or a
// command that does not read back is a finding. The seeds are the main program's messages.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "LumoPlayer/PlayerControl.h"
#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "xutil/wq_unicode.h"

namespace wq::fuzz {

namespace player_detail {

/** Attribute values are read with their white space normalised (XML does so): a composed value
 *  reads back with each line end (CR LF, CR or LF) and each tab as one blank. */
inline std::u16string Normalised(const std::u16string& text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // one line end with the LF that follows
        out += c == u'\t' || c == u'\n' || c == u'\r' ? u' ' : c;
    }
    return out;
}

inline std::string Utf8Message(const std::u16string& message)
{
    return Utf16ToUtf8(message) + '\0';
}

/** The command composed again reads back with the same kind and the same texts and port. */
inline void CheckComposedAgain(const lumo::PlayerCommand& command)
{
    using Kind = lumo::PlayerCommand::Kind;
    using Player = CPlayerControlHelper;
    std::u16string message;
    switch (command.kind) {
    case Kind::SetAccount: message = Player::CreateSetAccount(command.user, command.password); break;
    case Kind::PlayLive: message = Player::CreatePlayLiveStreaming(command.address, command.port, u"1:0"); break;
    case Kind::PlayClip:
        message = Player::CreatePlayClip(command.address, command.port, u"1:0", 0, command.forward, 1, 0);
        break;
    }
    const std::vector<lumo::PlayerCommand> read = lumo::ReadPlayerControl(Utf8Message(message));
    const bool same = read.size() == 1 && read[0].kind == command.kind &&
                      read[0].user == Normalised(command.user) && read[0].password == Normalised(command.password) &&
                      read[0].address == Normalised(command.address) && read[0].port == command.port &&
                      read[0].forward == command.forward;
    if (!same) {
        std::fprintf(stderr, "a composed player command does not read back:\n%s\n", Utf16ToUtf8(message).c_str());
        std::abort();
    }
}

} // namespace player_detail

inline void FuzzPlayerControl(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const lumo::PlayerCommand& command : lumo::ReadPlayerControl(bytes))
        player_detail::CheckComposedAgain(command);
}

/** Every message the main program writes to the player, and one with several commands (names
 *  in other case, commands the player skips, bytes after the zero byte). */
inline std::vector<std::string> PlayerControlSeeds()
{
    using Player = CPlayerControlHelper;
    using player_detail::Utf8Message;
    std::vector<std::string> seeds = {
        Utf8Message(Player::CreateSetAccount(u"admin", u"p&ss<word>\"'")),
        Utf8Message(Player::CreatePlayLiveStreaming(u"10.0.0.5", 5000, u"1:0")),
        Utf8Message(Player::CreatePlayClip(u"10.0.0.5", 5000, u"2:1", 1700000000.5, false, 2.0, 60.0)),
        Utf8Message(Player::CreatePlayAvaFile(u"/data/ch1.ava", u"/data/ch1.pmf")),
        Utf8Message(Player::CreateDisconnect()),
    };
    seeds.push_back(std::string("<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='urn:x'>"
                                "<wq:wqd_player_control><WQ:SET_ACCOUNT username='op' password='pw'/>"
                                "<wq:play_ava_file ava_filepath='x'/><wq:Play_Clip nvr_ip='a' port='+5' "
                                "channel='3:1' timestamp='1e9' forward='n' speed='-2' duration='x'/>"
                                "</wq:wqd_player_control></wq:msgbody>") +
                    '\0' + "<after the zero byte>");
    return seeds;
}

} // namespace wq::fuzz
