#include "xutil/domain.h"

#include <cstdio>

#include "xutil/exception.h"
#include "xutil/value_text.h"

namespace wq {

Channel::retval MakeChannel(uint32_t number, uint32_t sub)
{
    return Channel::retval{number, static_cast<uint8_t>(sub & 0xFFu)};
}

boost::shared_array<char> ChannelIdToString(const Channel::retval& channel)
{
    char text[Channel::kTextSize];
    // The number is written as a signed value; ParseChannel reads it back to the same bits.
    std::snprintf(text, sizeof text, "%d:%d", static_cast<int32_t>(channel.number), static_cast<int>(channel.sub));
    return detail::MakeTextArray(text, Channel::kTextSize);
}

Channel::retval ParseChannel(const char* text)
{
    return text ? ParseChannel(std::string_view(text)) : Channel::retval{};
}

Channel::retval ParseChannel(std::string_view text)
{
    Channel::retval channel;
    const auto pieces = detail::SplitNonEmpty(text, ':');
    for (size_t i = 0; i < pieces.size(); ++i) {
        const int32_t value = detail::ReadDecimal(pieces[i]);
        if (i == 0)
            channel.number = static_cast<uint32_t>(value);
        else
            channel.sub = static_cast<uint8_t>(value);
    }
    return channel;
}

std::vector<Channel::retval> ParseChannelList(std::string_view text)
{
    if (text.empty())
        WQ_THROW(InvalidArgumentException);
    std::vector<Channel::retval> channels;
    for (std::string_view piece : detail::SplitNonEmpty(text, ','))
        channels.push_back(ParseChannel(piece));
    return channels;
}

std::string ChannelListToText(const std::vector<Channel::retval>& channels)
{
    if (channels.empty())
        WQ_THROW(InvalidArgumentException);
    std::string text;
    for (const auto& channel : channels) {
        if (!text.empty())
            text += ',';
        text += ChannelIdToString(channel).get();
    }
    return text;
}

std::string CameraModel::retval::ToText() const
{
    return vendor + ":" + model;
}

CameraModel::retval ParseCameraModel(std::string_view text)
{
    const auto pieces = detail::SplitNonEmpty(text, ':');
    if (pieces.empty())
        return CameraModel::retval{"unknown", "unknown"};
    return CameraModel::retval{std::string(pieces[0]), pieces.size() > 1 ? std::string(pieces[1]) : "*"};
}

} // namespace wq
