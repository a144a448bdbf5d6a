#pragma once

// The XML fragments that a channel or a map dragged out of an element tree carries to the
// viewer windows, one line each inside `wq:msgbody`. Every value is escaped, so that an address,
// a channel id or a map path cannot add attributes or elements to what the viewer reads.

#include <cstdint>
#include <string>

namespace pelion::shell {

std::u16string ChannelDragText(const std::u16string& address, int32_t streamPort, const std::u16string& channelId);
std::u16string MapDragText(const std::u16string& url);

} // namespace pelion::shell
