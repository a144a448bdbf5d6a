#pragma once

// What the spooler window asks of the program's stand-alone player: playing a clip tile's range
// and ending the player before files are saved or deleted. The program fills it in; without it
// (tests, pictures) clip tiles play nothing.

#include <functional>
#include <string>

namespace wq {

struct SpoolerPlayer {
    /** Plays the recorded range of a channel: recorder address, stream port, channel number and
     *  sub-index, start and end in seconds since 1970. */
    std::function<void(const std::u16string& address, int port, int number, int sub, double start, double end)>
        playClip;
    /** Ends the player when one runs. */
    std::function<void()> stop;
};

} // namespace wq
