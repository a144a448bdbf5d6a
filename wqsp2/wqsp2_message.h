#pragma once

// Framing of the stream and control protocol: the request and response headers, the protocol's
// constants, the 5-byte channel form, and the two base classes of every message.
//
// A request PDU is the 42-byte request header followed by attrs_len attribute bytes; a response
// (or stream message) PDU is the 44-byte response header followed by attrs_len bytes. All
// integers are little-endian and packed.
//
// Thread safety: a message object is used by one thread at a time; once handed over by shared
// pointer it is only read.

#include <cstdint>
#include <string>

#include <boost/shared_array.hpp>
#include <boost/shared_ptr.hpp>

#include "xutil/domain.h"
#include "xutil/exception.h"
#include "xutil/timestamp.h"

namespace log4cpp {
class Category;
}

namespace wq {

/** A marshalled PDU: the bytes and their count. Empty (null, 0) when nothing could be made. */
struct PduBytes {
    boost::shared_array<uint8_t> bytes;
    uint32_t length = 0;

    bool empty() const { return !bytes || length == 0; }
};

namespace wqsp2 {

inline constexpr uint8_t kVersion = 2;
inline constexpr uint32_t kReqHeaderSize = 42;
inline constexpr uint32_t kRespHeaderSize = 44;
inline constexpr uint32_t kTidSize = 36;
inline constexpr uint32_t kChannelWireSize = 5;

/** Largest media payload a packet may carry. */
inline constexpr uint32_t kMaxPayloadLength = 5000000;
/**
 * Largest attribute block accepted from a peer: the largest media payload plus room for the
 * fixed fields and a packet's extension. A header announcing more is refused before anything
 * is allocated for it.
 */
inline constexpr uint32_t kMaxAttrsLength = kMaxPayloadLength + 65536;

inline constexpr Channel::retval kNullChannel{0, 0};
inline constexpr Channel::retval kLowestChannel{1, 0};
inline constexpr Channel::retval kHighestChannel{100000, 255};
inline constexpr TimeValue kNullTime{0, 0};

/** Status codes used by the client itself. */
inline constexpr int16_t kStatusOk = 200;
inline constexpr int16_t kStatusQueryDone = 201;
inline constexpr int16_t kStatusUnauthorized = 401;
inline constexpr int16_t kStatusServiceUnavailable = 503;

/** Message type codes. */
enum MessageType : uint8_t {
    kPlayliveReq = 4,
    kPlaybackReq = 5,
    kPauseReq = 7,
    kResumeReq = 8,
    kStopReq = 9,
    kDescribeReq = 10,
    kControlReq = 11,
    kQueryReq = 12,
    kAuthReq = 13,
    kExportReq = 14,
    kQueryPtzPresetReq = 16,
    kLogPlaybackReq = 17,
    kLogSnapshotReq = 18,
    kQueryQuantizedReq = 19,
    kPlayeventReq = 20,
    kQueryAuthReq = 21,
    kPlayliveResp = 132,
    kPlaybackResp = 133,
    kPauseResp = 135,
    kResumeResp = 136,
    kStopResp = 137,
    kDescribeResp = 138,
    kControlResp = 139,
    kAuthResp = 141,
    kExportResp = 142,
    kSnapshotResp = 143,
    kQueryPtzPresetResp = 144,
    kLogPlaybackResp = 145,
    kLogSnapshotResp = 146,
    kPlayeventResp = 148,
    kQueryAuthResp = 149,
    kPlayliveTranscodeResp = 150,
    kPlaybackTranscodeResp = 151,
    kVideoHeader = 193,
    kPacket = 194,
    kSynchToken = 195,
    kStreamCode = 196,
    kQueryRespData = 197,
    kQueryQuantizedRespData = 198,
};

/** 1:0 to 100000:255, compared by number, then sub-index. */
inline bool ChannelInBounds(const Channel::retval& c)
{
    return c >= kLowestChannel && c <= kHighestChannel;
}
/** Neither before the earliest nor after the latest valid time. */
inline bool TimeIsValid(const TimeValue& t)
{
    return t >= TimeValue::earliest && t <= TimeValue::latest;
}

/** The log category of every message: "wq.common.wqsp2.pdu". */
log4cpp::Category& PduCategory();

/** The demangled run-time class name of an object ("wq::WQCP2PlayliveReqMessage"). */
std::string ClassNameOf(const std::type_info& type);

/** "%d:%d" of a channel. */
std::string ChannelText(const Channel::retval& c);

/** 'T' or 'F'. */
inline char TF(bool b) { return b ? 'T' : 'F'; }
/** 'Y' or 'N'. */
inline char YN(bool b) { return b ? 'Y' : 'N'; }

/** Throws InvalidArgumentException unless the block is exactly `expected` bytes. */
void RequireLength(const uint8_t* bytes, uint32_t length, uint32_t expected);


} // namespace wqsp2

/** The channel's 5-byte wire form: number (32-bit little-endian), then sub-index. */
boost::shared_array<uint8_t> MarshalChannel(const Channel::retval& channel);

/** Size of the array VideoCodecToText returns. */
inline constexpr size_t kVideoCodecTextSize = 20;
/** '3' "H263", 'H' "H264", 'J' "MJPEG", 'M' "MPEG4", 'N' "NOVIDEO", any other "UNKNOWN". */
boost::shared_array<char> VideoCodecToText(const char& codec);

/** Thrown when the XML payload of a response cannot be read (and by some payload builders). */
class XMLParseException : public BaseException {
public:
    XMLParseException();
    XMLParseException(const XMLParseException&) = default;
    XMLParseException& operator=(const XMLParseException&) = default;
    ~XMLParseException() override;
};

/**
 * Base of every request. Calling order: construct, set fields, assign tid (36 characters),
 * marshal (which sets attrs_len and marshals the header, refusing an invalid request).
 */
class WQCP2ReqMessage {
public:
    WQCP2ReqMessage(const uint8_t& msg_type, const uint8_t& version);
    virtual ~WQCP2ReqMessage();

    /** The whole PDU. Throws CallingSequenceException for an invalid request and
     *  InvalidArgumentException for a tid that is not 36 characters. */
    virtual PduBytes marshal() = 0;
    /** Reads the attribute block; true when the request is then valid. */
    virtual bool demarshal_attrs(const uint8_t* bytes, uint32_t length) = 0;
    virtual bool is_valid() = 0;
    /** Builds the one-line text; writes it with "%s\n" to standard output unless quiet. */
    virtual std::string dump(bool quiet) = 0;

    /** A whole PDU: fewer than 42 bytes throws InvalidArgumentException. */
    virtual bool parse(const uint8_t* bytes, uint32_t length);
    /** Exactly 42 bytes (else InvalidArgumentException); returns check_header(). */
    virtual bool demarshal_header(const uint8_t* bytes, uint32_t length);
    /** Version 2, type not 0, tid of 36 characters, attrs_len within the protocol's limit. */
    virtual bool check_header();
    virtual PduBytes marshal_header();

    std::string get_tid() const { return tid; }

    log4cpp::Category& category;
    uint8_t version;
    uint8_t msg_type;
    std::string tid;
    uint32_t attrs_len = 0;

protected:
    /** Header plus attributes: sets attrs_len, marshals the header and returns a buffer of
     *  42 + attrs bytes whose attribute part `fill` writes. */
    template <typename Fill>
    PduBytes marshal_with(uint32_t attrsLength, Fill&& fill);
    /** The common start of every dump line. */
    std::string dump_prefix() const;
};

/** Base of the requests without attributes. */
class WQCP2NoAttrReqMessage : public WQCP2ReqMessage {
public:
    using WQCP2ReqMessage::WQCP2ReqMessage;
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
};

/**
 * Base of every response and stream message.
 */
class WQCP2RespMessage {
public:
    /** The parsed response header. */
    struct data_header_t {
        uint8_t version = 0;
        uint8_t msg_type = 0;
        std::string tid;
        int16_t status_code = 0;
        uint32_t attrs_len = 0;
    };

    WQCP2RespMessage(const uint8_t& msg_type, const uint8_t& version);
    WQCP2RespMessage(const uint8_t& msg_type, const int16_t& status_code, const uint8_t& version);
    virtual ~WQCP2RespMessage();

    virtual PduBytes marshal() = 0;
    virtual bool demarshal_attrs(const uint8_t* bytes, uint32_t length) = 0;
    virtual bool is_valid() = 0;
    virtual std::string dump(bool quiet) = 0;

    /** A whole PDU: fewer than 44 bytes throws InvalidArgumentException. */
    virtual bool parse(const uint8_t* bytes, uint32_t length);
    /** Exactly 44 bytes (else InvalidArgumentException); returns check_header(). */
    virtual bool demarshal_header(const uint8_t* bytes, uint32_t length);
    /** Version 2, type not 0, tid of 36 characters, status not 0, attrs_len within the limit. */
    virtual bool check_header();
    virtual PduBytes marshal_header();

    /**
     * Reads a header received from a peer: exactly 44 bytes (else InvalidArgumentException).
     * Returns an empty pointer for a malformed header, including one whose attrs_len is above
     * the protocol's limit (a warning names the length).
     */
    static boost::shared_ptr<data_header_t> parse_header(const uint8_t* bytes, uint32_t length);

    log4cpp::Category& category;
    uint8_t version;
    uint8_t msg_type;
    std::string tid;
    int16_t status_code = 0;
    uint32_t attrs_len = 0;

protected:
    template <typename Fill>
    PduBytes marshal_with(uint32_t attrsLength, Fill&& fill);
    /** "version[0x%02x], msg_type[%s], tid[%s], status_code[%d], attrs_len[%d]". */
    std::string dump_prefix() const;
};

/** Base of the responses that carry nothing after the header. */
class WQCP2NoAttrRespMessage : public WQCP2RespMessage {
public:
    explicit WQCP2NoAttrRespMessage(uint8_t msg_type);
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;
};

} // namespace wq

#include "wqsp2/wqsp2_message_impl.h"
