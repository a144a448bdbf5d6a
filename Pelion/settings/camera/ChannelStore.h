#pragma once

// A camera channel as the record of a page's field table. A row's key names the channel's settings
// map and the key in it, "map/key": "common/login_id", "network/ip_addr", "image/brightness",
// "motion/sensitivity"; the maps are the vendor class's by their table names. A device channel's
// connection to its serving device is "connect/svr_ip_addr" and the like (its password is set as
// a new one, which the channel sends only as its digest). Three keys name the
// channel itself: "@name" (the element name), "@model" (the model text) and "@id" (the channel id,
// read only).
//
// Reading never adds a key to a map (a load changes nothing of the channel); a write into a map the
// channel's class does not keep is dropped.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/kit/FieldTable.h"
#include "platform/afx/Collections.h"

namespace wq {
class CEleChannel;
} // namespace wq

namespace pelion::settings {

class ChannelStore : public FieldStore {
public:
    explicit ChannelStore(wq::CEleChannel& channel) : m_channel(channel) {}

    CString Get(const WCHAR* key) const override;
    void Set(const WCHAR* key, const CString& value) override;

    /** The settings map of that name ("common" or a vendor map); null when the class keeps none. */
    static CMapStringToString* MapOf(wq::CEleChannel& channel, const CString& name);

private:
    wq::CEleChannel& m_channel;
};

} // namespace pelion::settings
