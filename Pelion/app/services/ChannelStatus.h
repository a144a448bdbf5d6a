#pragma once

// The status code of a camera channel for icons, map pages and the video walls: 0 to 2 without
// an alarm (receiving, recording / receiving, not recording / not receiving in the order 1, 0, 2),
// 3 to 5 with one; 0 for a channel that is not ready.

namespace wq {
class CEleChannel;
}

int ChannelStatusCode(const wq::CEleChannel* channel);
