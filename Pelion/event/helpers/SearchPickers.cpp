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

double LocalSecondsOf(const SYSTEMTIME& local)
{
    try {
        return wq::LocalSystemTimeToTimeValue(local).ToSeconds();
    } catch (const wq::BaseException&) {
        return 0.0;
    }
}

} // namespace pelion::event
