#include "Pelion/event/snapshot/SnapshotLayout.h"

#include "Pelion/event/helpers/TimeHelpers.h"
#include "Pelion/spooler/drag/SpoolerDragFormat.h"
#include "TarselKernel/elements/CObjectSearchResult.h"
#include "xutil/timestamp.h"

#include <algorithm>
#include <bit>

namespace pelion::event {

namespace {

constexpr int kMargin = 10;

} // namespace

SnapshotPlacement PlaceSnapshots(int count, CSize item, CSize client)
{
    SnapshotPlacement out;
    out.places.resize(size_t(std::max(count, 0)));
    // The newest (the last added) stands first: walk from the last to the first.
    int x = kMargin, y = kMargin;
    for (int i = count - 1; i >= 0; --i) {
        if (x + item.cx > client.cx) {
            y += item.cy + kMargin;
            x = kMargin;
        }
        out.places[size_t(i)] = CPoint(x, y);
        if (x + item.cx > client.cx) {
            y += item.cy + kMargin;
            x = kMargin;
        } else {
            x += item.cx + kMargin;
        }
    }
    // Scrolling reaches the bottom of the lowest thumbnail and the margin under it.
    int bottom = 0;
    for (const CPoint& p : out.places)
        bottom = std::max(bottom, p.y + item.cy + kMargin);
    if (bottom > client.cy)
        out.scroll = CSize(client.cx > 20 ? client.cx - 20 : client.cx, bottom);
    else
        out.scroll = client;
    return out;
}

CString SnapshotTimeText(double seconds)
{
    const SYSTEMTIME t = SecondsToLocalSystemTime(seconds);
    CString text;
    text.Format(u"%04d/%02d/%02d %02d:%02d:%02d.%03d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond,
                t.wMilliseconds);
    return text;
}

CString SnapshotDragText(const wq::CObjectSearchResult& result)
{
    const wq::TimeFields trigger = wq::TimeFields::FromSystemTime(SecondsToLocalSystemTime(BeginSecondsOf(result)));
    return CString(wq::spooler_drag::ThumbnailPayload(
        wq::spooler_drag::VideoSearchClipElement({result.text4.GetString(), result.text2.GetString(), trigger})));
}

double BeginSecondsOf(const wq::CObjectSearchResult& result) { return std::bit_cast<double>(result.value1); }

double EndSecondsOf(const wq::CObjectSearchResult& result) { return std::bit_cast<double>(result.value2); }

void SetSecondsOf(wq::CObjectSearchResult& result, double begin, double end)
{
    result.value1 = std::bit_cast<uint64_t>(begin);
    result.value2 = std::bit_cast<uint64_t>(end);
}

} // namespace pelion::event
