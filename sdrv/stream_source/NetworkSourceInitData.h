#pragma once

// The parameters of a stream source of a recorder, copied by value into the network source, the
// describe side and the export job.

#include "xutil/domain.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace wq {

struct NetworkSourceInitData {
    int32_t selector1 = 1;  //< opaque; the viewer and the exporter set 2
    int32_t selector2 = 1;  //< opaque; the viewer and the exporter set 2
    std::string host;       //< the recorder's name or dotted address
    int32_t port = 0;       //< the recorder's stream port
    int32_t rangeLow = 0;   //< kept, not used by the sources (the viewer sets 50000)
    int32_t rangeHigh = 0;  //< kept, not used by the sources (the viewer sets 59999)
    std::string user;       //< account name of the stream protocol's authentication
    /** The account's password as its digest (the colon-joined upper-case SHA-1 text of the
     *  protocol), never the clear text: the sources authenticate with it as "already
     *  digested". Treated as a secret: never logged. Set it with setPassword. */
    std::string password;
    Channel::retval channel{};
    std::string extra;      //< a text that the network source does not take over

    /** Stores the digest of the clear password (empty stays empty). */
    void setPassword(std::string_view clearPassword);

    friend bool operator==(const NetworkSourceInitData&, const NetworkSourceInitData&) = default;
};

/** The digest that NetworkSourceInitData::password holds for a clear password; empty for an
 *  empty one. */
std::string DigestPassword(std::string_view clearPassword);

} // namespace wq
