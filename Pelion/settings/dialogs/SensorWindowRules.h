#pragma once

// The sensor window of a second-generation IQEye camera as plain rules: the part of the image
// sensor the camera encodes, one of the model's sensor sizes ("width x height", the full sensor
// first) at an offset from the sensor's top-left corner. The sensor settings dialog binds them to
// its controls; the tests call them without a window.

#include "platform/afx/CString.h"

#include <vector>

namespace pelion::settings {

struct SensorSize {
    int width = 0;
    int height = 0;
};

/** "WxH" split at its first "x" (either case), each part read as a whole number (0 when it is
 *  none). */
SensorSize ParseSensorSize(const CString& text);

/** Where the size list shows a window's size: the item equal to it (any case); else the place it
 *  is inserted at, before the first item narrower than it or as wide and lower (`inserted`); -1
 *  when it is smaller than every item (it is not inserted, nothing is selected). */
struct SensorPlace {
    int index = -1;
    bool inserted = false;
};
SensorPlace PlaceSensorSize(const std::vector<CString>& items, const CString& size);

/** The largest offsets of a window of `size` on the full sensor (the list's first item); never
 *  below 0, also for a window larger than the sensor. */
SensorSize SensorOffsetLimits(const std::vector<CString>& items, const CString& size);

/** An offset as typed, or "0" when it is empty, not digits only, or above `max`. */
CString CorrectSensorOffset(const CString& text, int max);

} // namespace pelion::settings
