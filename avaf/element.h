#pragma once
// The elements of a recording file (file header, GOP header, packets) with their exact byte
// layouts, validity rules and text dumps, and the functions that read them from a file.

#include "avaf/avaf_api.h"
#include "avaf/values.h"
#include "xutil/exception.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace wq {

class FileAccessor;

/** The one-character result of every recording-file operation. */
using AVAFResult = char;

namespace avaf_result {
constexpr AVAFResult kSuccess = 'p';
constexpr AVAFResult kIoError = '0';
constexpr AVAFResult kIndexError = '1';
constexpr AVAFResult kFormatError = '2';
constexpr AVAFResult kInvalidPacket = '3';
constexpr AVAFResult kNoRecordingFile = '4';
constexpr AVAFResult kNoIndexFile = '5';
constexpr AVAFResult kFull = 0x01;         //< writer: the recording file is full
constexpr AVAFResult kNewGop = 0x10;       //< writer: written, a new GOP header was begun
constexpr AVAFResult kKeyFrameInGop = 0x11; //< writer: written, a key frame closed a run
constexpr AVAFResult kNoMore = 1;          //< reader: nothing further in this direction
constexpr AVAFResult kFormatChanged = 20;  //< reader: delivered, the GOP format changed before it
constexpr AVAFResult kNewGopBegan = 21;    //< reader: delivered, a new GOP began before it
constexpr AVAFResult kNotImplemented = 127;
} // namespace avaf_result

/** Thrown when a recording file's links contradict each other. */
class WQ_AVAF_API InvalidDataException : public BaseException {
public:
    InvalidDataException();
    InvalidDataException(const InvalidDataException&) = default;
    InvalidDataException& operator=(const InvalidDataException&) = default;
    ~InvalidDataException() override;
};

/** Bytes produced by marshal(); an empty buffer with length 0 means "cannot be marshalled". */
struct WQ_AVAF_API Marshalled {
    SharedBytes bytes;
    uint32_t length = 0;
    bool empty() const { return !bytes || length == 0; }
};

/** Abstract base of every element. */
class WQ_AVAF_API AVAFElement {
public:
    virtual ~AVAFElement();
    virtual const std::type_info& typeId() const = 0;
    virtual Marshalled marshal() const = 0;
    virtual bool demarshal(const char* bytes, uint32_t count) = 0;
    /** Bytes the element occupies in a file. */
    virtual uint32_t length() const = 0;
    /** Builds the one-line text; writes it with a newline to standard output unless quiet. */
    virtual std::string dump(bool quiet) const = 0;
    virtual bool isValid() const = 0;
};

/** The header at position 0 of every recording file (version 1: 30 bytes, version 2: 1057). */
class WQ_AVAF_API AVAFFileHeader : public AVAFElement {
public:
    static constexpr uint32_t kV1Size = 30;
    static constexpr uint32_t kV2Size = 1057;
    static constexpr uint32_t kV2ExtensionArea = 1024;
    static constexpr char kStateEmpty = 'E';
    static constexpr char kStateUsed = 'U';
    static constexpr char kStateFull = 'F';

    AVAFFileHeader();
    AVAFFileHeader(const AVAFFileHeader&) = default;
    AVAFFileHeader& operator=(const AVAFFileHeader&) = default;
    ~AVAFFileHeader() override;

    const std::type_info& typeId() const override { return typeid(AVAFFileHeader); }
    Marshalled marshal() const override;
    bool demarshal(const char* bytes, uint32_t count) override;
    /** efh_len + 30 for both versions (not the 1057 bytes a version-2 header occupies). */
    uint32_t length() const override { return efh_len + 30; }
    std::string dump(bool quiet) const override;
    bool isValid() const override;

    uint8_t ver = 2;
    std::vector<uint8_t> mac = std::vector<uint8_t>(6, 0); //< six bytes; empty cannot marshal
    Channel::retval channel = ChannelOf(0, 0);
    uint8_t state = kStateEmpty;
    int64_t first_gop = 0;
    int64_t last_gop = 0;
    uint32_t efh_len = 0;
    SharedBytes efh;
};

/** A group-of-pictures header: 46 bytes plus its extension. */
class WQ_AVAF_API AVAFGOPHeader : public AVAFElement {
public:
    static constexpr uint32_t kFixedSize = 46;
    static constexpr uint32_t kMaxExtension = 3145728; //< larger stored lengths are refused
    static constexpr const char* kNullTid = "00000000-0000-0000-0000-000000000000";

    AVAFGOPHeader();
    AVAFGOPHeader(const AVAFGOPHeader&) = default;
    AVAFGOPHeader& operator=(const AVAFGOPHeader&) = default;
    ~AVAFGOPHeader() override;

    const std::type_info& typeId() const override { return typeid(AVAFGOPHeader); }
    Marshalled marshal() const override;
    bool demarshal(const char* bytes, uint32_t count) override;
    uint32_t length() const override { return egh_len + kFixedSize; }
    std::string dump(bool quiet) const override;
    bool isValid() const override;
    /** Codec, frame rate and picture size checks only. */
    virtual bool isValidFormat() const;

    char codec = '?';
    uint32_t fps = 0;
    uint32_t height = 0;
    uint32_t width = 0;
    int64_t first_pkt = 0;
    int64_t last_pkt = 0;
    int64_t prev_gop = 0;
    int64_t next_gop = 0;
    uint32_t egh_len = 0;
    SharedBytes egh;
    // In memory only.
    TimeValue gop_time;
    int64_t pos = 0;
    std::string tid = kNullTid;
};

/** A stored packet: 29 bytes, the extension, the payload. */
class WQ_AVAF_API AVAFPacket : public AVAFElement {
public:
    static constexpr uint32_t kHeaderSize = 29;
    static constexpr uint32_t kMaxPayload = 5000000;
    static constexpr uint32_t kMaxExtension = 512; //< longest extension a file reader accepts

    AVAFPacket();
    AVAFPacket(const AVAFPacket&) = default;
    AVAFPacket& operator=(const AVAFPacket&) = default;
    ~AVAFPacket() override;

    Marshalled marshal() const override;
    bool demarshal(const char* bytes, uint32_t count) override;
    uint32_t length() const override { return kHeaderSize + eph_len + payload_len; }
    std::string dump(bool quiet) const override;
    bool isValid() const override;
    virtual void setPacketType(const PacketType& type) { m_type = type; }
    virtual PacketType packetType() const { return m_type; }

    /** Keeps the buffer and sets the length field. */
    void setPayload(SharedBytes bytes, uint32_t length);
    void setExtension(SharedBytes bytes, uint32_t length);

    /** Fills the packet from `count` bytes held in `bytes`; the payload and extension share
     *  that buffer instead of copying it. Same checks as demarshal(). */
    virtual bool demarshalShared(const SharedBytes& bytes, uint32_t count);
    /** The 29 header bytes, with `prevPkt` in place of prev_pkt. False when the lengths do not
     *  match the buffers (the packet cannot be written). */
    bool marshalHeader(char* out, int64_t prevPkt) const;

    TimeValue pkt_time;
    int64_t prev_pkt = 0;
    uint32_t payload_len = 0;
    SharedBytes payload;
    uint32_t eph_len = 0;
    SharedBytes eph;
    // In memory only.
    int64_t pos = 0;
    uint64_t seq = 0;
    Channel::retval channel = ChannelOf(0, 0);
    std::string tid = AVAFGOPHeader::kNullTid;

protected:
    explicit AVAFPacket(const PacketType& type);
    bool parseHeader(const char* bytes, uint32_t count);

private:
    PacketType m_type;
};

class WQ_AVAF_API AVAFVideoPacket : public AVAFPacket {
public:
    AVAFVideoPacket();
    const std::type_info& typeId() const override { return typeid(AVAFVideoPacket); }
};

class WQ_AVAF_API AVAFAudioPacket : public AVAFPacket {
public:
    AVAFAudioPacket();
    const std::type_info& typeId() const override { return typeid(AVAFAudioPacket); }
};

/** An event packet; its payload is the event's XML document. */
class WQ_AVAF_API AVAFEventPacket : public AVAFPacket {
public:
    AVAFEventPacket();
    const std::type_info& typeId() const override { return typeid(AVAFEventPacket); }
};

/** One picture of a multiple-video packet. */
struct WQ_AVAF_API AVAFImage {
    int32_t tag = 0;
    uint32_t length = 0;
    SharedBytes bytes;
};
using AVAFImageMap = std::map<int32_t, AVAFImage>;

/** The pictures of several camera sensors in one packet. The extension holds the byte 1, the
 *  image count and 12 bytes per image (number, tag, length); the payload their bytes. */
class WQ_AVAF_API AVAFMultipleVideoPacket : public AVAFPacket {
public:
    AVAFMultipleVideoPacket();
    AVAFMultipleVideoPacket(const AVAFMultipleVideoPacket&) = default;
    AVAFMultipleVideoPacket& operator=(const AVAFMultipleVideoPacket&) = default;
    const std::type_info& typeId() const override { return typeid(AVAFMultipleVideoPacket); }
    bool demarshal(const char* bytes, uint32_t count) override;
    bool demarshalShared(const SharedBytes& bytes, uint32_t count) override;
    std::string dump(bool quiet) const override;
    bool isValid() const override;

    /** Rebuilds `images` from the extension and payload; false (and `images` untouched) when the
     *  count is 0 or the entries do not fit the extension and payload lengths. */
    bool rebuildImages();

    AVAFImageMap images;
};

/** An in-memory notice of the stream client (end of stream, errors); never stored. */
class WQ_AVAF_API AVAFNotificationPacket : public AVAFPacket {
public:
    AVAFNotificationPacket();
    explicit AVAFNotificationPacket(const PacketType& type);
    const std::type_info& typeId() const override { return typeid(AVAFNotificationPacket); }
    uint32_t length() const override { return 0; }
    bool isValid() const override;

    std::map<std::string, std::shared_ptr<void>> values; //< nothing in the system fills it
};

/** An in-memory media record that is never stored. */
class WQ_AVAF_API AVAFRawPacket : public AVAFElement {
public:
    AVAFRawPacket();
    const std::type_info& typeId() const override { return typeid(AVAFRawPacket); }
    Marshalled marshal() const override { return {}; }
    bool demarshal(const char*, uint32_t) override { return false; }
    uint32_t length() const override { return payload_len + 28; }
    std::string dump(bool quiet) const override;
    bool isValid() const override;
    void setPacketType(const PacketType& type) { m_type = type; }
    PacketType packetType() const { return m_type; }
    void setAttribute1(int32_t v) { m_attr1 = v; }
    int32_t attribute1() const { return m_attr1; }
    void setAttribute2(int32_t v) { m_attr2 = v; }
    int32_t attribute2() const { return m_attr2; }
    void setAttribute3(int32_t v) { m_attr3 = v; }
    int32_t attribute3() const { return m_attr3; }

    uint32_t width = 0;
    uint32_t height = 0;
    TimeValue pkt_tv;
    uint32_t payload_len = 0;
    SharedBytes payload;

private:
    PacketType m_type;
    int32_t m_attr1 = 0;
    int32_t m_attr2 = -1;
    int32_t m_attr3 = 0;
};

/** The process-wide default headers (never changed). */
WQ_AVAF_API const AVAFFileHeader& DefaultFileHeader();
WQ_AVAF_API const AVAFGOPHeader& DefaultGOPHeader();

WQ_AVAF_API bool AVAFFileHeaderEqual(const AVAFFileHeader& a, const AVAFFileHeader& b);
/** Every stored field and the extension bytes; gop_time, pos and tid are not compared. */
WQ_AVAF_API bool AVAFGOPHeaderEqual(const AVAFGOPHeader& a, const AVAFGOPHeader& b);
/** Equal codec, frame rate, height and width. */
WQ_AVAF_API bool AVAFGOPHeaderSameFormat(const AVAFGOPHeader& a, const AVAFGOPHeader& b);

/** The packet kind that a stored type names (multiple-video, video, audio, event), or null for
 *  any other class. */
WQ_AVAF_API std::unique_ptr<AVAFPacket> CreatePacketForType(const PacketType& type);

/** Owner of at most one packet read from a file. */
using AVAFPacketHolder = std::unique_ptr<AVAFPacket>;

WQ_AVAF_API AVAFResult readFileHeader(FileAccessor& file, int64_t position, AVAFFileHeader& header);
WQ_AVAF_API AVAFResult readGOPHeader(FileAccessor& file, int64_t position, AVAFGOPHeader& header);
WQ_AVAF_API AVAFResult readPacket(FileAccessor& file, int64_t position, AVAFPacketHolder& holder);

/** Builds a multiple-video packet from its images; an empty map throws
 *  InvalidArgumentException, images with no bytes at all give null. */
WQ_AVAF_API std::shared_ptr<AVAFMultipleVideoPacket> makeMultipleVideoPacket(const AVAFImageMap& images);
/** A multiple-video packet over the given extension and payload (shared, not copied); null when
 *  the image count is 0 or the entries do not fit the lengths. */
WQ_AVAF_API std::shared_ptr<AVAFMultipleVideoPacket> parseMultipleVideoPacket(const SharedBytes& extension,
                                                                  uint32_t extensionLength,
                                                                  const SharedBytes& payload,
                                                                  uint32_t payloadLength);


} // namespace wq
