#include "Pelion/pattern/window/PatternConfig.h"

#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/window/CPatternWnd.h"

#include <limits>

namespace wq::pattern {

void ApplyPatternConfig(CPatternWnd& wnd, const ConfigLookup& setting)
{
    wnd.SetFullViewMode(EqualsNoCase(setting(u"viewmode"), u"full"));
    wnd.SetDefaultPtzMode(EqualsNoCase(setting(u"default_ptz_mode"), u"Y"));
    const std::u16string period = setting(u"tourperiod");
    // Seconds to milliseconds: a value too large for the timer is left out like a wrong one.
    const int32_t seconds = ReadInt(period);
    if (!period.empty() && seconds > 0 && seconds <= std::numeric_limits<int32_t>::max() / 1000 &&
        seconds * 1000 != wnd.GetTourInterval())
        wnd.SetTourInterval(seconds * 1000);
    wnd.SetAutoToLiveInterval(ReadInt(setting(u"autotolive")));
}

} // namespace wq::pattern
