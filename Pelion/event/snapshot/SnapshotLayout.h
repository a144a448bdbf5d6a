#pragma once

// Where the thumbnails of the snapshot window stand: the newest at the top left, then rows left
// to right with 10-pixel margins and gaps; and the drag text of one thumbnail. Plain functions,
// so that the rules are tested without windows.

#include "platform/afx/CString.h"
#include "platform/mfc/Geometry.h"

#include <vector>

namespace wq {
class CObjectSearchResult;
}

namespace pelion::event {

struct SnapshotPlacement {
    /** Top-left corners of the thumbnails in the order of addition (before scrolling). */
    std::vector<CPoint> places;
    /** The scroll size: the client size when everything fits, else the width less 20 (when
     *  above 20) and the height of every row with its gap and the bottom margin. */
    CSize scroll;
};

/** Places `count` thumbnails of `item` size in a client area of `client` size. A thumbnail too
 *  wide for a row still starts one (a narrow window shows one per row, with a row's gap above). */
SnapshotPlacement PlaceSnapshots(int count, CSize item, CSize client);

/** The thumbnail's drag text in the spooler drag format: one wq:video_search_clip element with
 *  the recorder address, the channel id and the begin time as local time. */
CString SnapshotDragText(const wq::CObjectSearchResult& result);

/** "%04d/%02d/%02d %02d:%02d:%02d.%03d" of the begin time in local time (no time: 1970). */
CString SnapshotTimeText(double seconds);

/** The begin and end time of a result, kept bit for bit in its two values. */
double BeginSecondsOf(const wq::CObjectSearchResult& result);
double EndSecondsOf(const wq::CObjectSearchResult& result);
void SetSecondsOf(wq::CObjectSearchResult& result, double begin, double end);

} // namespace pelion::event
