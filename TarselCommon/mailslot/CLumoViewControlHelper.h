#pragma once

#include "TarselCommon/TarselCommonApi.h"

#include <string>
#include <unordered_map>

namespace wq {

/** One parsed control message: the command element's qualified name and its attributes. */
class TARSELCOMMON_API CLumoViewControlTag {
public:
    void Reset();
    /** The attribute, or an empty text when the message did not carry it. */
    std::u16string Get(const std::u16string& name) const;

    std::u16string m_command;
    std::unordered_map<std::u16string, std::u16string> m_attributes;
};

/**
 * The XML control messages between the main program and the video-wall program, sent over
 * mailslots: builders, the sender, a request-and-reply, and the parser. Attribute values are
 * escaped; the contents of alarm_popup and of the permission reply are XML fragments and are
 * inserted as they are. Slots accept messages of the same user only (the mailslot layer drops
 * others), so a reply never goes to another user's program.
 *
 * Every message is a wide text; on the wire it is UTF-8 followed by one zero byte.
 */
class TARSELCOMMON_API CLumoViewControlHelper {
public:
    static const std::u16string strMailSlotPELION;
    static const std::u16string strMailSlotLumoView;
    static const std::u16string strMailSlotResponse;

    /** The largest message, zero byte included, that SendTo writes. */
    static constexpr size_t kMaxMessageBytes = 131072;

    /** Writes the message to the slot; too large a message is logged and dropped, a missing
     *  slot is silently ignored. */
    static void SendTo(const std::u16string& slot, const std::u16string& message);
    /** What became of one write with a bounded wait. */
    enum class Sent {
        kDone,     ///< written, or dropped for good (too large, no such slot)
        kSlotFull, ///< the reader's queue stayed full for the whole wait: nothing was written
    };
    /** SendTo waiting at most `waitMs` for room in the reader's queue, telling a full queue
     *  apart so that a caller may keep the message and try again. */
    static Sent SendWithin(const std::u16string& slot, const std::u16string& message, int waitMs);
    /** Creates `replySlot`, sends the request and waits up to one second (by the tick count)
     *  for one reply. */
    static bool Query(const std::u16string& targetSlot, const std::u16string& message,
                      const std::u16string& replySlot, std::u16string& reply);
    static std::u16string GetResponseSlotName();
    /** True when the text holds exactly one wq:lumo_view_control element. */
    static bool Parse(const std::u16string& text, CLumoViewControlTag& tag);

    static std::u16string CreateAlarmPatternPopup(const std::u16string& nvr, int port, const std::u16string& xml);
    static std::u16string CreateExportClip(const std::u16string& nvr, const std::u16string& channel_id,
                                           const std::u16string& start_local_time,
                                           const std::u16string& end_local_time);
    static std::u16string CreateQuerySanpshotPath(const std::u16string& nvr, const std::u16string& channel_id,
                                                  const std::u16string& mail_slot);
    static std::u16string CreateRespQuerySanpshotPath(const std::u16string& nvr, const std::u16string& channel_id,
                                                      const std::u16string& path, const std::u16string& ext);
    static std::u16string CreateQueryPatternConfig(const std::u16string& mail_slot);
    static std::u16string CreateRespQueryPatternConfig(const std::u16string& view_mode, const std::u16string& tour_period,
                                                       const std::u16string& default_ptz_mode,
                                                       const std::u16string& auto_tolive);
    static std::u16string CreateNotifyPatternConfigUpdated(const std::u16string& view_mode,
                                                           const std::u16string& tour_period,
                                                           const std::u16string& default_ptz_mode,
                                                           const std::u16string& auto_tolive);
    static std::u16string CreateQueryMapConfig(const std::u16string& mail_slot, const std::u16string& mapurl);
    static std::u16string CreateRespQueryMapConfig(const std::u16string& auto_fit, const std::u16string& mapurl);
    static std::u16string CreateNotifyMapConfigUpdated(const std::u16string& auto_fit, const std::u16string& mapurl);
    static std::u16string CreateQueryDeviceInfo(const std::u16string& mail_slot, const std::u16string& device_type,
                                                const std::u16string& nvr, const std::u16string& channel_id,
                                                const std::u16string& dio_id);
    static std::u16string CreateRespQueryDeviceInfo(int device_type, int device_status,
                                                    const std::u16string& device_name, int dio_enable,
                                                    int dio_active, int dio_alarm);
    static std::u16string CreateQueryDragString(const std::u16string& mail_slot, const std::u16string& device_type,
                                                const std::u16string& nvr, const std::u16string& channel_id);
    static std::u16string CreateRespQueryDragString(const std::u16string& nvr, const std::u16string& port,
                                                    const std::u16string& channel_id);
    static std::u16string CreateDClickString(const std::u16string& device_type, const std::u16string& nvr,
                                             const std::u16string& channel_id, const std::u16string& dio_id);
    static std::u16string CreateChannelStatusUpdated(const std::u16string& nvr, const std::u16string& channel_id,
                                                     int status);
    static std::u16string CreateChannelDIUpdated(const std::u16string& nvr, const std::u16string& channel_id,
                                                 const std::u16string& dio_type, const std::u16string& point,
                                                 bool enabled, bool active, bool alarm);
    static std::u16string CreateSlowDownPatternSpeed(bool show, unsigned seconds);
    static std::u16string CreateShowWindow(bool show);
    static std::u16string CreateQueryUserPermission(const std::u16string& mail_slot);
    /** The permission dump (an XML fragment) as the element's content. */
    static std::u16string CreateRespQueryUserPermission(const std::u16string& text);
};

/** The control messages of the player and their sender. */
class TARSELCOMMON_API CPlayerControlHelper {
public:
    static const std::u16string strMailSlotPELION;
    static const std::u16string strMailSlotWqdPlayer;

    /** The largest message, zero byte included, that SendTo writes; larger ones are dropped. */
    static constexpr size_t kMaxMessageBytes = 10240;

    /** True when the slot took the message (false: too large, no such slot yet, or its queue
     *  is full). Never waits: the user-interface thread writes it, and a player that stopped
     *  reading must not hold that thread. */
    static bool SendTo(const std::u16string& slot, const std::u16string& message);

    static std::u16string CreatePlayLiveStreaming(const std::u16string& nvr_ip, int port,
                                                  const std::u16string& channel);
    static std::u16string CreatePlayClip(const std::u16string& nvr_ip, int port, const std::u16string& channel,
                                         double timestamp, bool forward, double speed, double duration);
    static std::u16string CreatePlayAvaFile(const std::u16string& ava_filepath, const std::u16string& pmf_filepath);
    static std::u16string CreateDisconnect();
    /** The recorder account for the player, sent over its slot (never on its command line):
     *  attributes "username" and "password". */
    static std::u16string CreateSetAccount(const std::u16string& user, const std::u16string& password);
};

} // namespace wq
