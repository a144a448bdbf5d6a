#pragma once

// The regions of interest a viewer window draws over its picture, with the lock under which the
// window changes the list and the renderer reads it. Owned by the window; the operator and the
// renderer only keep a pointer, which the window clears (setRoiList(nullptr)) before the list
// goes away.

#include "sdrv/viewer/ViewerRoi.h"

#include <mutex>
#include <vector>

namespace wq {

struct ViewerRoiList {
    std::mutex lock;
    std::vector<ViewerRoi> rois; //< guarded by lock
};

} // namespace wq
