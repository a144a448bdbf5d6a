#pragma once

// What a motion settings page edits over the live picture and the window's renderer draws: the
// cells of a motion grid and the motion windows. The page owns each list; the preview's mouse
// editing (user-interface thread) and the renderer (render thread) share it with the page, and
// every one of them holds the list's own lock for every access.
//
// The lock is re-entrant because a page hands a list to the preview while it holds the lock, and
// the preview takes it again to rescale the windows. The renderer never waits for it while it
// holds a lock of its own (it draws the overlay it composed last when a list is busy), so a page
// may call into the preview with the list locked.
//
// The text forms and conversions of these records are the pages' (Pelion/settings/kit/MotionModels.h).

#include "sdrv/viewer/FloatRect.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace wq {

/** A rectangle in whole units. */
struct MotionEdges {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

/** One cell of a motion grid. */
struct MotionCell {
    FloatRect rect; //< fractions of the picture: 0.0 the left or top edge, 1.0 the right or bottom
    bool detect = false;    //< motion detection is on in this cell
    bool highlight = false; //< drawn red
    bool valid = false;     //< set on every cell a page makes
    bool marked = false;    //< under the user's drag (set by the preview, cleared on release)
};

struct MotionCellList {
    std::recursive_mutex lock;
    std::vector<MotionCell> cells; //< guarded by lock; nothing adds or removes cells while shown
};

/** One rectangular detection window. Its rectangle is in the units of its own frame (right and
 *  bottom exclusive); every reader converts through frameWidth and frameHeight. */
struct MotionWindow {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t frameWidth = 640;
    int32_t frameHeight = 480;
    MotionEdges dragOrigin; //< the rectangle when the user grabbed the window (written by the preview)
    std::u16string id;   //< as the camera keys the window
    std::u16string name; //< the caption in the window's title band (the renderer reads it)
    std::u16string value1, value2, value3; //< the page's detection values, decimal texts
    bool enabled = true;   //< drawn and grabbed only when set
    bool selected = false; //< the current window: red instead of white
    bool included = true;  //< an including (detection) window; clear: an excluding (mask) one
    bool disabled = true;  //< a third state some pages keep; the preview never reads it
    bool moved = false;    //< a move drag has displaced it (set by the preview)
    bool resized = false;  //< the same for a resize drag
};

struct MotionWindowList {
    std::recursive_mutex lock;
    std::vector<MotionWindow> windows; //< display and hit-test order; guarded by lock
    std::u16string editName;           //< the page's scratch text
    bool viewAll = true;               //< clear: only selected windows are drawn (guarded by lock)
    bool editIncluded = true;          //< which kind the user edits: including when set (guarded by lock)
};

} // namespace wq
