#pragma once

// The pieces every camera video page template is laid out from, in dialog units: the live view
// top left with its title and camera link, the recording block to its right (channel id and
// name, schedule with Edit... and New..., pre- and post-recording), the video format group, and
// the labelled lists and number edits of the stream groups below.

#include "Pelion/settings/camera/CCameraPage.h"
#include "Pelion/settings/camera/RecordingBlock.h"
#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings {

/** The translation keys of one page's recording block. */
struct VideoBlockLabels {
    const WCHAR* live;
    const WCHAR* id;
    const WCHAR* name;
    const WCHAR* schedule;
    const WCHAR* edit;
    const WCHAR* create;
    const WCHAR* pre;
    const WCHAR* post;
    const WCHAR* enable;
};

/** The live view with its title and link, and the recording block to its right (y 6 to 96), at
 *  the identifiers the page gives its block and its live view (the shared ones by default; an
 *  enable-channel identifier 0 leaves that box out). */
void AddVideoBlock(std::vector<wq::mfc::DialogItem>& items, const VideoBlockLabels& labels,
                   const RecordingControls& ids = {}, const CameraPageLayout& layout = {});

/** A label and a drop-down list to its right. */
void AddVideoList(std::vector<wq::mfc::DialogItem>& items, const WCHAR* label, int labelId, int list, int x, int y,
                  int labelWidth, int listWidth);

/** A label (none when null), a short number edit and, when given, its spin button. */
void AddVideoNumber(std::vector<wq::mfc::DialogItem>& items, const WCHAR* label, int labelId, int edit, int spin,
                    int x, int y, int labelWidth, int editWidth);

/** The video format group at `y`: the video format and the recording format lists. */
void AddVideoFormatGroup(std::vector<wq::mfc::DialogItem>& items, int group, const WCHAR* title, const WCHAR* video,
                         const WCHAR* recording, int y);

} // namespace pelion::settings
