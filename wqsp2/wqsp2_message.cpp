/*
 * Reads and writes the fixed headers that start each request and response, and holds the base
 * behaviour that concrete messages build on. On reading, parse splits a PDU into header and
 * attributes, passes the latter to the subclass's demarshal_attrs and ends with is_valid. On
 * writing, marshal_header runs is_valid first and WriteHeader throws rather than emit a bad
 * header, so tid, status and attrs_len have to be set before. Blocks of the wrong size throw,
 * while bad header contents give false or an empty pointer.
 */
#include "wqsp2/wqsp2_message.h"
#include "xutil/string_format.h"

#include <cstdio>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include <boost/make_shared.hpp>
#include <log4cpp/Category.hh>

#include "xutil/logging.h"
#include "xutil/packet_type.h"

namespace wq {
namespace wqsp2 {

namespace {
constexpr uint32_t kLogWarning = 0x040300A0;

/** The tid as text up to its first zero byte (a shorter tid then fails the header check). */
std::string ReadTid(const uint8_t* p)
{
    // One byte longer than the tid and zero-filled, so the text ends even when all 36 bytes are in
    // use.
    char buf[kTidSize + 1] = {};
    std::memcpy(buf, p, kTidSize);
    return std::string(buf);
}
} // namespace

log4cpp::Category& PduCategory()
{
    static log4cpp::Category& category = log4cpp::Category::getInstance("wq.common.wqsp2.pdu");
    return category;
}

std::string ClassNameOf(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, hence the free deleter. If it fails, the mangled name
    // is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ChannelText(const Channel::retval& c)
{
    return FormatString("%u:%u", c.number, static_cast<unsigned>(c.sub));
}

void RequireLength(const uint8_t* bytes, uint32_t length, uint32_t expected)
{
    if (!bytes || length != expected)
        WQ_THROW(InvalidArgumentException);
}

boost::shared_array<uint8_t> NewBytes(size_t count)
{
    // A count of 0 still allocates one byte, so the pointer is not null; the trailing ()
    // zero-fills the array.
    return boost::shared_array<uint8_t>(new uint8_t[count == 0 ? 1 : count]());
}

/** Writes a request (no status) or response header after the validity and tid checks. */
static PduBytes WriteHeader(log4cpp::Category& category, const std::string& className, bool valid,
                            uint8_t version, uint8_t msg_type, const std::string& tid,
                            const int16_t* status, uint32_t attrs_len)
{
    // The tid is checked first: the validity rules include the header check, so a short tid
    // would otherwise always read as an invalid request rather than a bad argument.
    if (tid.size() != kTidSize) {
        WQ_LOG(category, 400, kLogWarning, "invalid object[%s].", className.c_str());
        WQ_THROW(InvalidArgumentException);
    }
    if (!valid) {
        WQ_LOG(category, 400, kLogWarning, "invalid object[%s].", className.c_str());
        WQ_THROW(CallingSequenceException);
    }
    PduBytes out;
    // A null status selects the request form: 1 + 1 + 36 + 4 = 42 bytes. The 2 status bytes make
    // it 44.
    out.length = status ? kRespHeaderSize : kReqHeaderSize;
    out.bytes = NewBytes(out.length);
    wire::Writer w(out.bytes.get(), out.length);
    w.u8(version);
    w.u8(msg_type);
    w.text(tid);
    if (status)
        w.u16(static_cast<uint16_t>(*status));
    w.u32(attrs_len);
    return out;
}

// The rules both header kinds share. attrs_len may be 0 and may reach 5000000 + 65536 = 5065536
// inclusive; a tid cut short by a zero byte fails on its size.
static bool HeaderFieldsValid(uint8_t version, uint8_t msg_type, const std::string& tid,
                       uint32_t attrs_len)
{
    return version == kVersion && msg_type != 0 && tid.size() == kTidSize &&
           attrs_len <= kMaxAttrsLength;
}

} // namespace wqsp2

using namespace wqsp2;

boost::shared_array<uint8_t> MarshalChannel(const Channel::retval& channel)
{
    auto out = NewBytes(kChannelWireSize);
    wire::Writer(out.get(), kChannelWireSize).channel(channel);
    return out;
}

boost::shared_array<char> VideoCodecToText(const char& codec)
{
    const char* name = "UNKNOWN";
    switch (codec) {
    case '3': name = "H263"; break;
    case 'H': name = "H264"; break;
    case 'J': name = "MJPEG"; break;
    case 'M': name = "MPEG4"; break;
    case 'N': name = "NOVIDEO"; break;
    default: break;
    }
    // A name has to fit 20 bytes with its terminator; the longest here have 7 characters.
    boost::shared_array<char> out(new char[kVideoCodecTextSize]());
    std::snprintf(out.get(), kVideoCodecTextSize, "%s", name);
    return out;
}

XMLParseException::XMLParseException() : BaseException("XMLParseException") {}
XMLParseException::~XMLParseException() = default;

// ---- requests --------------------------------------------------------------------------------

WQCP2ReqMessage::WQCP2ReqMessage(const uint8_t& msg_type, const uint8_t& version)
    : category(PduCategory()), version(version), msg_type(msg_type)
{
}

WQCP2ReqMessage::~WQCP2ReqMessage() = default;

bool WQCP2ReqMessage::parse(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length < kReqHeaderSize)
        WQ_THROW(InvalidArgumentException);
    if (!demarshal_header(bytes, kReqHeaderSize))
        return false;
    // A PDU that ends at the header skips demarshal_attrs, so is_valid judges the attribute fields
    // as they stood before the call.
    if (length > kReqHeaderSize && !demarshal_attrs(bytes + kReqHeaderSize, length - kReqHeaderSize))
        return false;
    return is_valid();
}

// Layout: version at 0, type at 1, tid at 2 to 37, attrs_len at 38 to 41. The reads advance
// through the block, so their order is the format. The fields are overwritten even when the result
// is false.
bool WQCP2ReqMessage::demarshal_header(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length != kReqHeaderSize)
        WQ_THROW(InvalidArgumentException);
    wire::Reader r(bytes, length);
    version = r.u8();
    msg_type = r.u8();
    tid = ReadTid(r.take(kTidSize));
    attrs_len = r.u32();
    return check_header();
}

bool WQCP2ReqMessage::check_header()
{
    return HeaderFieldsValid(version, msg_type, tid, attrs_len);
}

PduBytes WQCP2ReqMessage::marshal_header()
{
    // typeid(*this) and is_valid() resolve to the concrete class, so the log names it and its own
    // rules apply. The header check bounds attrs_len, which therefore has to be final by now.
    return WriteHeader(category, ClassNameOf(typeid(*this)), is_valid(), version, msg_type, tid,
                       nullptr, attrs_len);
}

std::string WQCP2ReqMessage::dump_prefix() const
{
    return FormatString("version[0x%02x], msg_type[%s], tid[%s], attrs_len[%d]", version,
                        MessageTypeToText(msg_type).get(), tid.c_str(), static_cast<int>(attrs_len));
}

PduBytes WQCP2NoAttrReqMessage::marshal()
{
    // Clears a length left by an earlier parse, since the PDU ends at the header.
    attrs_len = 0;
    return marshal_header();
}

bool WQCP2NoAttrReqMessage::demarshal_attrs(const uint8_t*, uint32_t) { return true; }
bool WQCP2NoAttrReqMessage::is_valid() { return check_header(); }
std::string WQCP2NoAttrReqMessage::dump(bool quiet) { return EmitDump(dump_prefix(), quiet); }

// ---- responses -------------------------------------------------------------------------------

WQCP2RespMessage::WQCP2RespMessage(const uint8_t& msg_type, const uint8_t& version)
    : category(PduCategory()), version(version), msg_type(msg_type)
{
}

WQCP2RespMessage::WQCP2RespMessage(const uint8_t& msg_type, const int16_t& status_code,
                                   const uint8_t& version)
    : category(PduCategory()), version(version), msg_type(msg_type), status_code(status_code)
{
}

WQCP2RespMessage::~WQCP2RespMessage() = default;

bool WQCP2RespMessage::parse(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length < kRespHeaderSize)
        WQ_THROW(InvalidArgumentException);
    if (!demarshal_header(bytes, kRespHeaderSize))
        return false;
    if (length > kRespHeaderSize &&
        !demarshal_attrs(bytes + kRespHeaderSize, length - kRespHeaderSize))
        return false;
    return is_valid();
}

// Shared by demarshal_header and parse_header, which check for 44 bytes first. Up to the tid the
// layout matches a request; then the status takes bytes 38 and 39 and attrs_len 40 to 43. Judging
// the values is left to the caller.
static void ReadRespHeader(const uint8_t* bytes, WQCP2RespMessage::data_header_t& h)
{
    wire::Reader r(bytes, kRespHeaderSize);
    h.version = r.u8();
    h.msg_type = r.u8();
    h.tid = ReadTid(r.take(kTidSize));
    h.status_code = r.i16();
    h.attrs_len = r.u32();
}

bool WQCP2RespMessage::demarshal_header(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length != kRespHeaderSize)
        WQ_THROW(InvalidArgumentException);
    data_header_t h;
    ReadRespHeader(bytes, h);
    version = h.version;
    msg_type = h.msg_type;
    tid = h.tid;
    status_code = h.status_code;
    attrs_len = h.attrs_len;
    return check_header();
}

bool WQCP2RespMessage::check_header()
{
    return HeaderFieldsValid(version, msg_type, tid, attrs_len) && status_code != 0;
}

PduBytes WQCP2RespMessage::marshal_header()
{
    return WriteHeader(category, ClassNameOf(typeid(*this)), is_valid(), version, msg_type, tid,
                       &status_code, attrs_len);
}

// Needs no message object, so a receiver can learn the type and attrs_len before it picks a class
// or allocates the attribute block.
boost::shared_ptr<WQCP2RespMessage::data_header_t>
WQCP2RespMessage::parse_header(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length != kRespHeaderSize)
        WQ_THROW(InvalidArgumentException);
    auto h = boost::make_shared<data_header_t>();
    ReadRespHeader(bytes, *h);
    // HeaderFieldsValid would refuse this length too. Testing it first gives it a warning, while
    // other malformed headers yield an empty pointer without a log line.
    if (h->attrs_len > kMaxAttrsLength) {
        WQ_LOG(PduCategory(), 400, kLogWarning,
               "attribute length %u above the limit of %u bytes.", h->attrs_len, kMaxAttrsLength);
        return {};
    }
    if (!HeaderFieldsValid(h->version, h->msg_type, h->tid, h->attrs_len) || h->status_code == 0)
        return {};
    return h;
}

std::string WQCP2RespMessage::dump_prefix() const
{
    return FormatString("version[0x%02x], msg_type[%s], tid[%s], status_code[%d], attrs_len[%d]",
                        version, MessageTypeToText(msg_type).get(), tid.c_str(), status_code,
                        static_cast<int>(attrs_len));
}

// The status starts at 0, which check_header refuses, so status_code has to be assigned as well as
// tid before marshal.
WQCP2NoAttrRespMessage::WQCP2NoAttrRespMessage(uint8_t msg_type) : WQCP2RespMessage(msg_type, kVersion) {}

PduBytes WQCP2NoAttrRespMessage::marshal() { return marshal_header(); }
bool WQCP2NoAttrRespMessage::demarshal_attrs(const uint8_t*, uint32_t) { return true; }
bool WQCP2NoAttrRespMessage::is_valid() { return check_header(); }
std::string WQCP2NoAttrRespMessage::dump(bool quiet) { return EmitDump(dump_prefix(), quiet); }

} // namespace wq
