/*
 * Turns a channel's state text, its "Y" attributes and its alarm state into one small number.
 */
#include "Pelion/app/services/ChannelStatus.h"

#include "TarselKernel/channels/CEleChannel.h"

namespace {

bool IsYes(const CMapStringToString& attributes, const WCHAR* key)
{
    CString value;
    return attributes.Lookup(key, value) && value.CompareNoCase(u"Y") == 0;
}

} // namespace

int ChannelStatusCode(const wq::CEleChannel* channel)
{
    if (channel == nullptr ||
        (channel->state.CompareNoCase(u"L-READY") != 0 && channel->state.CompareNoCase(u"LR-READY") != 0))
        return 0;
    const bool receiving = IsYes(channel->state_attributes, u"av.receiving");
    const bool recording = IsYes(channel->state_attributes, u"is.recording");
    // An alarm shifts the code by 3: receiving and recording gives 1, or 4 with an alarm; not
    // receiving gives 2 or 5, whatever the recording attribute says.
    const int base = channel->IsAlarmState() ? 3 : 0;
    if (!receiving)
        return base + 2;
    return base + (recording ? 1 : 0);
}
