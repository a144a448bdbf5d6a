#pragma once

// The rules of the recording pages of the maker's virtual and generic devices as plain functions
// of what they show: the codec priority as a list and as its stored text, the packet switches,
// what a save writes, and the source channel's description as the categories and rows of the
// page's information grid. The pages bind them to their controls; the tests call them without a
// window.

#include "platform/afx/CString.h"
#include "platform/afx/Collections.h"

#include <utility>
#include <vector>

namespace wq {
struct CEleChannelWqVirtual_ChannelInfo;
} // namespace wq

namespace pelion::settings::video {

/** The packet switches of a device's video settings, in the page's order. */
const std::vector<const WCHAR*>& DevicePacketKeys();

/** What the device page shows: the codecs in list order and the four switches. */
struct DeviceVideoShown {
    std::vector<CString> codecs;
    bool packets[4] = {};
};
/** What the stored settings show: "codec_priority" split at ",", a switch set for "Y" in any case
 *  (a missing key shows clear). */
DeviceVideoShown DeviceVideoOf(const CMapStringToString& video);
/** The codecs joined with ",", no separator at the end. */
CString JoinCodecs(const std::vector<CString>& codecs);
/** Writes "codec_priority" and the four switches ("Y"/"N") when one differs from the stored
 *  value (letter case ignored); true when it wrote. */
bool WriteDeviceVideo(const DeviceVideoShown& shown, CMapStringToString& video);

/** One category of the information grid: its title key and its rows (caption, value). */
struct DeviceInfoCategory {
    const WCHAR* titleKey;
    std::vector<std::pair<CString, CString>> rows;
};
/** The source channel's id and model, then each parameter map that is not empty (video, MJPEG,
 *  MPEG4, H.264), its rows in ascending key order. */
std::vector<DeviceInfoCategory> DeviceInfoCategories(const wq::CEleChannelWqVirtual_ChannelInfo& info);

} // namespace pelion::settings::video
