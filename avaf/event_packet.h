#pragma once
// Event records (the in-memory form of a recorder's event packets) and the parsers that build
// them from an event packet's XML payload.

#include "avaf/avaf_api.h"
#include "avaf/live_ready_attrs.h"
#include "xutil/domain.h"
#include "xutil/packet_type.h"
#include "xutil/timestamp.h"

#include <boost/any.hpp>
#include <boost/shared_array.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace wq {

class GenericXMLHandler;

/** Abstract base of every event record. */
class WQ_AVAF_API EventElement {
public:
    virtual ~EventElement();
    virtual bool isValid() const = 0;
    virtual const std::type_info& typeId() const = 0;
    virtual PacketType packetType() const = 0;
    /** Whether `other` (never null) describes the same event; the base compares packet types. */
    virtual bool isSame(const boost::shared_ptr<EventElement>& other) const;
    /** Builds the text line ("<packet type>> <body>"); writes it unless quiet. */
    virtual std::string dump(bool quiet) const = 0;
};

#define WQ_EVENT_RECORD_BASICS(Name, Class, Sub)                                                   \
    const std::type_info& typeId() const override { return typeid(Name); }                        \
    PacketType packetType() const override { return PacketType{Class, Sub}; }                      \
    bool isValid() const override;                                                                 \
    std::string dump(bool quiet) const override;

struct WQ_AVAF_API EventSerializer {
    struct new_alarm_created_t : EventElement {
        WQ_EVENT_RECORD_BASICS(new_alarm_created_t, 19, 7)
        bool isSame(const boost::shared_ptr<EventElement>&) const override { return false; }
        Channel::retval channel{};
        int32_t volume_id = 0;
        int32_t alarm_id = 0;
        std::string name;
        std::vector<PacketType> type;
        int32_t reporter = 0;
        uint8_t state = 1;
        TimeValue time;
        int32_t priority = 0;
    };
    struct active_alarm_summary_t : EventElement {
        WQ_EVENT_RECORD_BASICS(active_alarm_summary_t, 19, 12)
        bool isSame(const boost::shared_ptr<EventElement>&) const override { return false; }
        Channel::retval channel{};
        int32_t total = 0;
    };
    struct camera_video_lost_t : EventElement {
        WQ_EVENT_RECORD_BASICS(camera_video_lost_t, 20, 1)
        bool isSame(const boost::shared_ptr<EventElement>& other) const override;
        Channel::retval channel{};
    };
    struct camera_motion_begin_t : EventElement {
        WQ_EVENT_RECORD_BASICS(camera_motion_begin_t, 20, 3)
        bool isSame(const boost::shared_ptr<EventElement>& other) const override;
        Channel::retval channel{};
        int32_t mwindow = 1000;
        int32_t xpos = 0;
        int32_t ypos = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t percentage = 0;
    };
    struct camera_motion_end_t : EventElement {
        WQ_EVENT_RECORD_BASICS(camera_motion_end_t, 20, 4)
        bool isSame(const boost::shared_ptr<EventElement>& other) const override;
        Channel::retval channel{};
        int32_t mwindow = 1000;
    };
    struct motion_activity_t : EventElement {
        WQ_EVENT_RECORD_BASICS(motion_activity_t, 20, 5)
        bool isSame(const boost::shared_ptr<EventElement>&) const override { return false; }
        std::map<int32_t, int32_t> mwindows; //< window id -> level in per cent
    };
    struct swindow_moved_t : EventElement {
        WQ_EVENT_RECORD_BASICS(swindow_moved_t, 20, 9)
        bool isSame(const boost::shared_ptr<EventElement>&) const override { return false; }
        struct swindow_t {
            Channel::retval channel{};
            std::string name;
            int32_t xpos = 0;
            int32_t ypos = 0;
            int32_t width = 0;
            int32_t height = 0;
            int32_t sensor_width = 0;
            int32_t sensor_height = 0;
            bool enabled = false;
        };
        Channel::retval channel{};
        std::string name;
        std::vector<swindow_t> swindows;
    };
    struct ch_state_changed_t : EventElement {
        WQ_EVENT_RECORD_BASICS(ch_state_changed_t, 20, 10)
        bool isSame(const boost::shared_ptr<EventElement>&) const override { return false; }
        Channel::retval channel{};
        char state = 'I';
        boost::shared_ptr<LiveRecordReadyAttrs> attrs; //< shared between copies
    };
    struct channel_pre_recording_done_t : EventElement {
        WQ_EVENT_RECORD_BASICS(channel_pre_recording_done_t, 20, 17)
        bool isSame(const boost::shared_ptr<EventElement>& other) const override;
        Channel::retval channel{};
        TimeValue lfr_begin_time;
        TimeValue lfr_end_time;
        TimeValue ffr_begin_time;
        TimeValue ffr_end_time;
    };
    struct user_changed_device_setting_t : EventElement {
        WQ_EVENT_RECORD_BASICS(user_changed_device_setting_t, 21, 1)
        bool isSame(const boost::shared_ptr<EventElement>& other) const override;
        int32_t user_id = 0;
        std::string msg_id;
        Channel::retval channel{};
        CameraModel::retval vmodel{"unknown", "unknown"};
    };
    struct user_changed_account_authority_t : EventElement {
        WQ_EVENT_RECORD_BASICS(user_changed_account_authority_t, 21, 9)
        bool isSame(const boost::shared_ptr<EventElement>& other) const override;
        int32_t user_id = 0;
        std::string msg_id;
    };
    struct user_kicked_out_t : EventElement {
        WQ_EVENT_RECORD_BASICS(user_kicked_out_t, 21, 21)
        bool isSame(const boost::shared_ptr<EventElement>& other) const override;
        int32_t user_id = 0;
        std::string name;
        bool force = true;
        std::string reason;
    };
    struct ivs_missing_object_t : EventElement {
        WQ_EVENT_RECORD_BASICS(ivs_missing_object_t, 23, 1)
        bool isSame(const boost::shared_ptr<EventElement>&) const override { return false; }
        Channel::retval channel{};
        int32_t value = 0; //< set to 1 by its builder
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };
    struct ivs_foreign_object_begin_t : EventElement {
        WQ_EVENT_RECORD_BASICS(ivs_foreign_object_begin_t, 23, 2)
        Channel::retval channel{};
        int32_t value = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };
    struct ivs_foreign_object_end_t : EventElement {
        WQ_EVENT_RECORD_BASICS(ivs_foreign_object_end_t, 23, 3)
        Channel::retval channel{};
        int32_t value = 0;
    };
};

#undef WQ_EVENT_RECORD_BASICS

/** "vendor:model". */
WQ_AVAF_API std::string CameraModelToText(const CameraModel::retval& model);
/** The decimal text of a 32-bit integer in a new 65-byte array. */
WQ_AVAF_API std::unique_ptr<char[]> IntToText(int32_t value);

/** True for the event classes 17 to 79, whatever the sub-type. */
WQ_AVAF_API bool IsEventPacketType(const PacketType& type);

/**
 * Builds the event record of an event packet: (true, the record by value) when the payload
 * parses and the record is valid, else (false, empty). Throws InvalidArgumentException for a
 * type outside the event classes and for a null or empty payload. Needs the XML library
 * initialised; keeps no state, so any thread may call it.
 */
WQ_AVAF_API std::pair<bool, boost::any> ParseEventPacket(const PacketType& type,
                                             const boost::shared_array<char>& payload,
                                             uint32_t length);

/** One SAX2 parse of the payload with `parser` as content and error handler; false (logged)
 *  when an exception stopped it. */
WQ_AVAF_API bool ParseEventPayload(GenericXMLHandler& parser, const boost::shared_array<char>& payload,
                       uint32_t length);

/** The packet types of a "type" attribute: comma-separated names ("EVENT:CAM_MOTION_BEGIN") or
 *  numeric texts ("20:3"). Throws InvalidArgumentException for an empty list or a piece that is
 *  neither. */
WQ_AVAF_API std::vector<PacketType> ParseEventTypeList(const std::string& text);

} // namespace wq
