#pragma once

// The channel of a recorder and the vendor and model of a camera, with their text forms.

#include "xutil/xutil_api.h"
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/shared_array.hpp>

namespace wq {

struct Channel {
    /** A recorder channel: the channel number (0 means no channel) and the sub-index within
     *  it (0 for the channel itself). Ordered by number, then sub-index. */
    struct retval {
        uint32_t number = 0;
        uint8_t sub = 0;

        friend bool operator==(const retval&, const retval&) = default;
        friend auto operator<=>(const retval&, const retval&) = default;
    };

    /** Size of the array ChannelIdToString returns. */
    static constexpr size_t kTextSize = 32;
};

using ChannelId = Channel::retval;

/** The channel of a number and a sub-index; the sub-index keeps its low 8 bits. */
WQ_XUTIL_API Channel::retval MakeChannel(uint32_t number, uint32_t sub);

/** "number:sub" in a new 32-byte array. */
WQ_XUTIL_API boost::shared_array<char> ChannelIdToString(const Channel::retval& channel);

/**
 * Reads "number:sub". The text is split at every colon (empty pieces dropped); the first piece
 * is the number, every later piece the sub-index (so the last one counts), each read as atoi
 * reads decimal text. An empty or null text, or one without digits, gives 0:0. Never throws.
 */
WQ_XUTIL_API Channel::retval ParseChannel(const char* text);
WQ_XUTIL_API Channel::retval ParseChannel(std::string_view text);

/** Comma-separated channels in text order, empty pieces dropped; pieces that are no numbers
 *  give 0:0 entries. Throws InvalidArgumentException for an empty text. */
WQ_XUTIL_API std::vector<Channel::retval> ParseChannelList(std::string_view text);

/** The channels' texts joined by commas. Throws InvalidArgumentException for an empty list. */
WQ_XUTIL_API std::string ChannelListToText(const std::vector<Channel::retval>& channels);

struct WQ_XUTIL_API CameraModel {
    /** A camera's vendor and model ("*" for any model of the vendor). */
    struct retval {
        std::string vendor;
        std::string model;

        /** "vendor:model". */
        std::string ToText() const;

        friend bool operator==(const retval&, const retval&) = default;
        friend auto operator<=>(const retval&, const retval&) = default;
    };
};

/**
 * Reads "vendor:model": split at colons, empty pieces dropped; the first piece is the vendor,
 * the second the model, further pieces are ignored. A vendor alone gets the model "*"; no piece
 * at all gives "unknown" for both.
 */
WQ_XUTIL_API CameraModel::retval ParseCameraModel(std::string_view text);

} // namespace wq
