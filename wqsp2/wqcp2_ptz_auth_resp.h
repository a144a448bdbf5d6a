#pragma once

// The answers to the PTZ preset query (type 144) and the authorization query (type 149): lists
// by channel carried in an XML payload.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "wqsp2/wqsp2_message.h"

namespace wq {

class WQCP2QueryPTZPresetRespMessage : public WQCP2RespMessage {
public:
    struct ptz_preset_point_t {
        int32_t id = 100;
        std::string name;
    };
    using PointList = std::vector<boost::shared_ptr<ptz_preset_point_t>>;

    WQCP2QueryPTZPresetRespMessage();
    ~WQCP2QueryPTZPresetRespMessage() override;

    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override { return check_header(); }
    std::string dump(bool quiet) override;

    /** The points of exactly that channel (number and sub-index) copied into `points`; their
     *  count. A channel number outside 1 to 100000 throws InvalidArgumentException. */
    uint32_t get_points(const Channel::retval& channel, PointList& points) const;

    class QueryPTZPresetRespXMLHandler;

    uint32_t payload_len = 0;
    std::map<Channel::retval, PointList> presets;
};

class WQCP2QueryAuthRespMessage : public WQCP2RespMessage {
public:
    struct authorization_t {
        Channel::retval channel{};
        bool playlive = false;
        bool control_ptz = false;
        bool manual_rec = false;
        bool playback = false;
        bool export_ = false; //< "export" on the wire
    };
    using AuthorizationList = std::vector<boost::shared_ptr<authorization_t>>;

    WQCP2QueryAuthRespMessage();
    ~WQCP2QueryAuthRespMessage() override;

    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override { return check_header(); }
    std::string dump(bool quiet) override;

    AuthorizationList get_authorizations() const { return authorizations; }

    class QueryAuthRespXMLHandler;

    uint32_t payload_len = 0;
    int32_t uid = 0;
    int32_t gid = 0;
    AuthorizationList authorizations;
};

} // namespace wq
