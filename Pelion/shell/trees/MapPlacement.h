#pragma once

// Whether a map page places a channel: a map page is local HTML in which each placed camera is
// an element with the attributes "type", "nvr-ip" and "channel-id". The page is read as text
// and scanned for such a tag; nothing of it is fetched or run, so frames it embeds are not
// followed.

#include <string>
#include <string_view>

namespace pelion::shell {

/** The largest map page read (bytes); a larger file counts as placing nothing. */
inline constexpr size_t kMaxMapPageBytes = 8u << 20;

/** True when an element of the page has a non-empty "type", "nvr-ip" equal to the address and
 *  "channel-id" equal to the channel id (letter case ignored). */
bool PagePlacesChannel(std::u16string_view html, std::u16string_view address, std::u16string_view channelId);
/** The text of a local map page (UTF-8, or UTF-16 with its byte-order mark); empty when the
 *  file cannot be read or is larger than the limit. */
std::u16string ReadMapPage(const std::u16string& path);

} // namespace pelion::shell
