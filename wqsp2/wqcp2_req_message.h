#pragma once

// The requests of the stream and control protocol: one small value class per request, with its
// fields (public, set directly or through the setters below), its attribute layout, its
// validity rule and its one-line dump. Every class can also read its own PDU back.

#include <cstdint>
#include <string>
#include <vector>

#include "wqsp2/wqsp2_message.h"

namespace wq {

/** Play-speed codes shared with the recording-file reader. */
namespace play_speed {
inline constexpr uint8_t kX1 = 0x01;
inline constexpr uint8_t kX2 = 0x02;
inline constexpr uint8_t kX4 = 0x04;
inline constexpr uint8_t kX8 = 0x08;
inline constexpr uint8_t kX16 = 0x16;
inline constexpr uint8_t kX24 = 0x24;
inline constexpr uint8_t kX32 = 0x32;
inline constexpr uint8_t kX40 = 0x40;
inline constexpr uint8_t kX64 = 0x60;
inline constexpr uint8_t kX128 = 0x61;
inline constexpr uint8_t kX256 = 0x62;
inline constexpr uint8_t kHalf = 0x70;
inline constexpr uint8_t kQuarter = 0x71;
inline constexpr uint8_t kG2 = 0x7A;
inline constexpr uint8_t kG4 = 0x7B;
inline constexpr uint8_t kG8 = 0x7C;
inline constexpr uint8_t kG1 = 0x7D;
} // namespace play_speed

/** "X1", "X0.5", "G2"... or "?" for a code not listed. */
const char* PlaySpeedToText(uint8_t code);

/** The channel as stored by the channel setters: a sub-index 21 to 30 of a channel numbered 1 or
 *  more becomes 0. */
Channel::retval SingleChannel(const Channel::retval& channel);

// ---- stream-start requests --------------------------------------------------------------------

class WQCP2PlayliveReqMessage : public WQCP2ReqMessage {
public:
    static constexpr uint32_t kAttrsSize = 12;
    WQCP2PlayliveReqMessage();
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
    /** The one description of the fields, in wire order (see wqcp2_req_fields.h). */
    template <typename Self, typename Visitor>
    static void fields(Self& m, Visitor& v);

    Channel::retval channel{};
    uint32_t expected_fps = 0;
    bool with_cached_keyframe = false;
    bool with_audio_packet = false;
    bool with_video_keyframe = false;
    bool with_video_subframe = false;
    bool with_alarm_packet = false;
    bool with_event_packet = false;
};

class WQCP2PlaybackReqMessage : public WQCP2ReqMessage {
public:
    static constexpr uint32_t kAttrsSize = 21;
    WQCP2PlaybackReqMessage();
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
    /** The one description of the fields, in wire order (see wqcp2_req_fields.h). */
    template <typename Self, typename Visitor>
    static void fields(Self& m, Visitor& v);
    void SetSingleChannel(const Channel::retval& c) { channel = SingleChannel(c); }

    Channel::retval channel{};
    TimeValue seek_tv;
    TimeValue stop_tv; //< not on the wire: follows the direction
    char direction = 'F';
    uint8_t speed = play_speed::kX1;
    uint32_t expected_fps = 0;
    bool with_audio_packet = false;
    bool with_video_keyframe = false;
    bool with_video_subframe = false;
    bool with_alarm_packet = false;
    bool with_event_packet = false;

private:
    void set_stop_from_direction();
};

class WQCP2ExportReqMessage : public WQCP2ReqMessage {
public:
    static constexpr uint32_t kAttrsSize = 26;
    WQCP2ExportReqMessage();
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
    /** The one description of the fields, in wire order (see wqcp2_req_fields.h). */
    template <typename Self, typename Visitor>
    static void fields(Self& m, Visitor& v);
    void SetSingleChannel(const Channel::retval& c) { channel = SingleChannel(c); }

    Channel::retval channel{};
    TimeValue begin_time;
    TimeValue end_time;
    bool with_audio_packet = false;
    bool with_video_keyframe = false;
    bool with_video_subframe = false;
    bool with_alarm_packet = false;
    bool with_event_packet = false;
};

// ---- log requests ------------------------------------------------------------------------------

/** The recorder records that the user played back (type 17) or took a snapshot (type 18). */
class WQCP2LogReqMessage : public WQCP2ReqMessage {
public:
    static constexpr uint32_t kAttrsSize = 13;
    using WQCP2ReqMessage::WQCP2ReqMessage;
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
    /** The one description of the fields, in wire order (see wqcp2_req_fields.h). */
    template <typename Self, typename Visitor>
    static void fields(Self& m, Visitor& v);
    void SetSingleChannel(const Channel::retval& c) { channel = SingleChannel(c); }

    Channel::retval channel{};
    TimeValue time;
};

class WQCP2LogPlaybackReqMessage : public WQCP2LogReqMessage {
public:
    WQCP2LogPlaybackReqMessage() : WQCP2LogReqMessage(wqsp2::kLogPlaybackReq, wqsp2::kVersion) {}
};

class WQCP2LogSnapshotReqMessage : public WQCP2LogReqMessage {
public:
    WQCP2LogSnapshotReqMessage() : WQCP2LogReqMessage(wqsp2::kLogSnapshotReq, wqsp2::kVersion) {}
};

// ---- channel-list requests ---------------------------------------------------------------------

/** A length-prefixed list of channel texts joined by one space. */
class WQCP2ChannelListReqMessage : public WQCP2ReqMessage {
public:
    using WQCP2ReqMessage::WQCP2ReqMessage;
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;

    std::vector<Channel::retval> channels;

protected:
    std::string channels_text() const;
};

class WQCP2DescribeReqMessage : public WQCP2ChannelListReqMessage {
public:
    WQCP2DescribeReqMessage();
    std::string dump(bool quiet) override;
    /** Appends; the null channel throws InvalidArgumentException. */
    void add_channel(const Channel::retval& channel);
    /** Appends each; an empty vector throws InvalidArgumentException. */
    void add_channels(const std::vector<Channel::retval>& list);
};

class WQCP2QueryPTZPresetReqMessage : public WQCP2ChannelListReqMessage {
public:
    WQCP2QueryPTZPresetReqMessage();
    std::string dump(bool quiet) override;
    /** The null channel throws InvalidArgumentException; sub-index 21-30 is stored as 0. */
    void add_channel(const Channel::retval& channel);
};

class WQCP2PlayeventReqMessage : public WQCP2ReqMessage {
public:
    static constexpr uint32_t kMaxTextLength = 1024;
    WQCP2PlayeventReqMessage();
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;

    std::vector<Channel::retval> channels; //< empty: all channels
};

// ---- queries -----------------------------------------------------------------------------------

class WQCP2QueryReqMessage : public WQCP2ReqMessage {
public:
    static constexpr uint32_t kAttrsSize = 18;
    WQCP2QueryReqMessage();
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
    /** The one description of the fields, in wire order (see wqcp2_req_fields.h). */
    template <typename Self, typename Visitor>
    static void fields(Self& m, Visitor& v);
    void SetSingleChannel(const Channel::retval& c) { channel = SingleChannel(c); }
    /** 1 clips, 2 alarms or 4 events; anything else throws InvalidArgumentException. */
    void set_qtype(const uint32_t& type);

    uint32_t qtype = 0;
    Channel::retval channel{};
    TimeValue begin_tv;
    TimeValue end_tv;
    bool order = true; //< ascending
};

class WQCP2QueryQuantizedReqMessage : public WQCP2ReqMessage {
public:
    static constexpr uint32_t kFixedSize = 21;
    WQCP2QueryQuantizedReqMessage();
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
    /** The one description of the fields, in wire order (see wqcp2_req_fields.h). */
    template <typename Self, typename Visitor>
    static void fields(Self& m, Visitor& v);
    /** 8, 16 or 32; anything else throws InvalidArgumentException. */
    void set_qtype(const uint32_t& type);
    /** 1 to 8; anything else throws InvalidArgumentException. */
    void set_qlevel(const uint32_t& level);

    uint32_t qtype = 0;
    uint32_t qlevel = 0;
    std::vector<Channel::retval> channels;
    TimeValue begin_time;
    TimeValue end_time;
    bool order = true;
};

// ---- authentication ----------------------------------------------------------------------------

/**
 * Sends the user name and a 20-byte proof: the SHA-1 digest of user, ':', the recorder's nonce,
 * ':', the password text. Neither the password nor the nonce travels, and the dump masks the
 * password; nothing prints the proof.
 */
class WQCP2AuthReqMessage : public WQCP2ReqMessage {
public:
    static constexpr uint32_t kDigestSize = 20;
    static constexpr uint32_t kNonceSize = 20;
    WQCP2AuthReqMessage();
    /** Empty (no exception) when the request is not valid. */
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
    /** Always false: the password and nonce never travel, so a read request is never valid. */
    bool parse(const uint8_t* bytes, uint32_t length) override;
    /** The length must be 20, else InvalidArgumentException; keeps a copy. */
    void set_nonce(const uint8_t* bytes, uint32_t length);
    /** Computes the proof into `digest`; empties it and returns false when not valid. */
    bool compute_digest();

    std::string user;
    std::string password;
    uint32_t nonce_len = 0;
    boost::shared_array<uint8_t> nonce;
    boost::shared_array<uint8_t> digest;
};

// ---- control requests --------------------------------------------------------------------------

/** Common part of the control requests: the control type byte and the channel. */
class WQCP2ControlReqMessage : public WQCP2ReqMessage {
public:
    explicit WQCP2ControlReqMessage(uint8_t controlType);
    void SetSingleChannel(const Channel::retval& c) { channel = SingleChannel(c); }

    uint8_t type;
    Channel::retval channel{};

protected:
    const uint8_t m_controlType; //< the type this class stands for
    bool control_valid() { return check_header() && wqsp2::ChannelInBounds(channel) && type == m_controlType; }
    /** The fields every control request begins with. */
    template <typename Self, typename Visitor>
    static void controlFields(Self& m, Visitor& v)
    {
        v.hex8("type", m.type);
        v.channel("channel", m.channel);
    }
    /** The dump of a control request: its fields, then its class. */
    template <typename Self>
    std::string control_dump(const Self& self, bool quiet) const;
    std::string typeid_text() const;
};

class WQCP2ControlSavePresetReqMessage : public WQCP2ControlReqMessage {
public:
    static constexpr uint32_t kFixedSize = 14;
    WQCP2ControlSavePresetReqMessage();
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
    /** The one description of the fields, in wire order (see wqcp2_req_fields.h). */
    template <typename Self, typename Visitor>
    static void fields(Self& m, Visitor& v);

    int32_t point = 0;
    std::string name = "untitled";
};

class WQCP2ControlCallPresetReqMessage : public WQCP2ControlReqMessage {
public:
    static constexpr uint32_t kAttrsSize = 10;
    WQCP2ControlCallPresetReqMessage();
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
    /** The one description of the fields, in wire order (see wqcp2_req_fields.h). */
    template <typename Self, typename Visitor>
    static void fields(Self& m, Visitor& v);

    int32_t point = 0;
};

class WQCP2ControlMovePTZReqMessage : public WQCP2ControlReqMessage {
public:
    static constexpr uint32_t kAttrsSize = 12;
    WQCP2ControlMovePTZReqMessage();
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
    /** The one description of the fields, in wire order (see wqcp2_req_fields.h). */
    template <typename Self, typename Visitor>
    static void fields(Self& m, Visitor& v);

    int16_t pan = 0;
    int16_t tilt = 0;
    int16_t zoom = 0;
};

class WQCP2ControlMoveCenterPTZReqMessage : public WQCP2ControlReqMessage {
public:
    static constexpr uint32_t kAttrsSize = 22;
    WQCP2ControlMoveCenterPTZReqMessage();
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
    /** The one description of the fields, in wire order (see wqcp2_req_fields.h). */
    template <typename Self, typename Visitor>
    static void fields(Self& m, Visitor& v);

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class WQCP2ControlManualRecordReqMessage : public WQCP2ControlReqMessage {
public:
    static constexpr uint32_t kAttrsSize = 10;
    WQCP2ControlManualRecordReqMessage();
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
    /** The one description of the fields, in wire order (see wqcp2_req_fields.h). */
    template <typename Self, typename Visitor>
    static void fields(Self& m, Visitor& v);

    TimeValue duration;
};

class WQCP2ControlChangeSWindowReqMessage : public WQCP2ControlReqMessage {
public:
    static constexpr uint32_t kAttrsSize = 22;
    WQCP2ControlChangeSWindowReqMessage();
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
    /** The one description of the fields, in wire order (see wqcp2_req_fields.h). */
    template <typename Self, typename Visitor>
    static void fields(Self& m, Visitor& v);

    uint32_t xpos = 0;
    uint32_t ypos = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// ---- requests without attributes ---------------------------------------------------------------

class WQCP2PauseReqMessage : public WQCP2NoAttrReqMessage {
public:
    WQCP2PauseReqMessage() : WQCP2NoAttrReqMessage(wqsp2::kPauseReq, wqsp2::kVersion) {}
};
class WQCP2ResumeReqMessage : public WQCP2NoAttrReqMessage {
public:
    WQCP2ResumeReqMessage() : WQCP2NoAttrReqMessage(wqsp2::kResumeReq, wqsp2::kVersion) {}
};
class WQCP2StopReqMessage : public WQCP2NoAttrReqMessage {
public:
    WQCP2StopReqMessage() : WQCP2NoAttrReqMessage(wqsp2::kStopReq, wqsp2::kVersion) {}
};
class WQCP2QueryAuthReqMessage : public WQCP2NoAttrReqMessage {
public:
    WQCP2QueryAuthReqMessage() : WQCP2NoAttrReqMessage(wqsp2::kQueryAuthReq, wqsp2::kVersion) {}
};

} // namespace wq
