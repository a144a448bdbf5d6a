#pragma once

// Which of the element trees' item icons shows an element, and the label of a channel item.
// The indexes are those of the trees' image list: the recorder, folder, volume, map, schedule,
// alarm-rule and account icons first, then six icons per camera family (video in, recording,
// video lost; each in alarm or not), the digital I/O points and the hardware-monitor icons.
//
// Thread: the user-interface thread (elements are read as they are at the call).

#include "platform/afx/CString.h"
#include "platform/mfc/ImageList.h"

#include <string>
#include <vector>

namespace wq {
class CEleAlarmRule;
class CEleChannel;
class CEleDIO;
class CEleVantor;
class CEleVolume;
class TarselBackground;
} // namespace wq

namespace pelion::shell {

namespace icon {
inline constexpr int kRecorder = 0;
inline constexpr int kRecorderOffline = 1;
inline constexpr int kRecorderLogonFailed = 2;
inline constexpr int kCameras = 3;
inline constexpr int kIo = 4;
inline constexpr int kOther = 5;
inline constexpr int kMapHierarchy = 11;
inline constexpr int kMap = 12;
inline constexpr int kSchedules = 13;
inline constexpr int kSchedule = 14;
inline constexpr int kAlarmRules = 18;
inline constexpr int kAccounts = 19;
inline constexpr int kGroups = 20;
inline constexpr int kGroup = 21;
inline constexpr int kAccount = 22;
inline constexpr int kHardwareMonitor = 75;
inline constexpr int kNone = -1;
} // namespace icon

/** The image files in image-list order (index i is file i), joined to the tree-icon folder. */
std::vector<std::u16string> TreeIconFiles();
/** Side length of the item pictures, in pixels. */
inline constexpr int kTreeIconSize = 24;
/** The item pictures of every element tree of the process: one list, read from the tree-icon
 *  folder when the first tree asks for it. */
CImageList& TreeIconImages();
/** Reads the pictures from their files again into that list (every tree shows the new ones).
 *  Every file takes exactly one place, a blank one when it cannot be read, so that the pictures
 *  after a missing or odd-sized file keep their indexes. */
void ReloadTreeIconImages();
/** How many times this process has read the pictures from their files. */
int TreeIconImageReads();

int GetUnitIconIndex(const wq::CEleVantor& recorder);
int GetAlarmRuleIconIndex(const wq::CEleAlarmRule& rule);
int GetVolumeIconIndex(const wq::CEleVolume& volume);
int GetDioIconIndex(const wq::CEleDIO& point);
int GetChannelIconIndex(const wq::CEleChannel& channel);
/** A folder's icon by its (untranslated) name key compared with the translated folder names;
 *  icon::kNone for any other folder. */
int GetFolderIconIndex(const CString& translatedName);
/** The channel's name, with " - C%03d" and the keyboard camera number when the controller shows
 *  keyboard numbers and the keyboard mapping knows the channel. */
CString GetChannelLabel(const wq::CEleChannel& channel, const wq::TarselBackground& controller);

} // namespace pelion::shell
