/*
 * Prepares the date-time pickers of a search, turns local calendar times into seconds that can be
 * compared, and builds viewer regions from plain rectangles. Setup gives a picker its format and
 * limits; reset fills a pair from one clock reading.
 */
#include "Pelion/event/helpers/SearchPickers.h"

#include "platform/afx/AfxTime.h"
#include "platform/mfc/Controls2.h"
#include "xutil/exception.h"
#include "xutil/timestamp.h"

namespace pelion::event {

void SetupSearchPicker(CDateTimeCtrl& picker)
{
    picker.SetFormat(u"yyy'-'MM'-'dd HH':'mm':'ss");
    const CTime first(kPickerFirst), last(kPickerLast);
    picker.SetRange(&first, &last);
}

void ResetSearchPickers(CDateTimeCtrl& from, CDateTimeCtrl& to)
{
    SYSTEMTIME now{};
    COleDateTime::GetCurrentTime().GetAsSystemTime(now);
    // Copied from the same reading, so both pickers name the same day even when midnight passes
    // meanwhile.
    SYSTEMTIME midnight = now;
    midnight.wHour = midnight.wMinute = midnight.wSecond = midnight.wMilliseconds = 0;
    from.SetTime(&midnight);
    to.SetTime(&now);
}

double LocalSecondsOf(const SYSTEMTIME& local)
{
    try {
        return wq::LocalSystemTimeToTimeValue(local).ToSeconds();
    } catch (const wq::BaseException&) {
        return 0.0;
    }
}

ViewerRoi SearchRegion(const std::u16string& name, const float* rect, uint32_t first, uint32_t second, bool adjustable)
{
    ViewerRoi roi;
    roi.type = ViewerRoi::kProgramPlaced;
    roi.name = name;
    roi.deletable = false;
    roi.adjustable = adjustable;
    // `rect` must point to at least four floats.
    roi.left = roi.paramLeft = rect[0];
    roi.top = roi.paramTop = rect[1];
    roi.right = roi.paramRight = rect[2];
    roi.bottom = roi.paramBottom = rect[3];
    roi.SetColors(first, second);
    return roi;
}

} // namespace pelion::event
