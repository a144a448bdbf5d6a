#include "wqsp2/wqcp2_req_message.h"
#include "xutil/string_format.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <openssl/evp.h>

#include "wqsp2/wqcp2_req_fields.h"
#include "xutil/packet_type.h"

namespace wq {

using namespace wqsp2;

namespace {

bool FpsValid(uint32_t fps) { return fps >= 1 && fps <= 30; }

/** The five stream flags that the playback and export requests end with. */
template <typename Self, typename V>
void StreamFlags(Self& m, V& v)
{
    v.flag("with_audio_packet", m.with_audio_packet);
    v.flag("with_video_keyframe", m.with_video_keyframe);
    v.flag("with_video_subframe", m.with_video_subframe);
    v.flag("with_alarm_packet", m.with_alarm_packet);
    v.flag("with_event_packet", m.with_event_packet);
}

} // namespace

const char* PlaySpeedToText(uint8_t code)
{
    switch (code) {
    case play_speed::kX1: return "X1";
    case play_speed::kX2: return "X2";
    case play_speed::kX4: return "X4";
    case play_speed::kX8: return "X8";
    case play_speed::kX16: return "X16";
    case play_speed::kX24: return "X24";
    case play_speed::kX32: return "X32";
    case play_speed::kX40: return "X40";
    case play_speed::kX64: return "X64";
    case play_speed::kX128: return "X128";
    case play_speed::kX256: return "X256";
    case play_speed::kHalf: return "X0.5";
    case play_speed::kQuarter: return "X0.25";
    case play_speed::kG2: return "G2";
    case play_speed::kG4: return "G4";
    case play_speed::kG8: return "G8";
    case play_speed::kG1: return "G1";
    default: return "?";
    }
}

Channel::retval SingleChannel(const Channel::retval& channel)
{
    Channel::retval c = channel;
    if (c.number >= 1 && c.sub >= 21 && c.sub <= 30)
        c.sub = 0;
    return c;
}

// ---- playlive ----------------------------------------------------------------------------------

WQCP2PlayliveReqMessage::WQCP2PlayliveReqMessage() : WQCP2ReqMessage(kPlayliveReq, kVersion) {}

template <typename Self, typename V>
void WQCP2PlayliveReqMessage::fields(Self& m, V& v)
{
    v.channel("channel", m.channel);
    v.small("expected_fps", m.expected_fps);
    v.flag("with_cached_keyframe", m.with_cached_keyframe);
    StreamFlags(m, v);
}

PduBytes WQCP2PlayliveReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) { WriteFields(*this, w); });
}

bool WQCP2PlayliveReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    return ReadFields(*this, bytes, length, kAttrsSize) && is_valid();
}

bool WQCP2PlayliveReqMessage::is_valid()
{
    return check_header() && channel != kNullChannel && FpsValid(expected_fps);
}

std::string WQCP2PlayliveReqMessage::dump(bool quiet)
{
    return EmitDump(dump_prefix() + DumpFields(*this), quiet);
}

// ---- playback ----------------------------------------------------------------------------------

WQCP2PlaybackReqMessage::WQCP2PlaybackReqMessage() : WQCP2ReqMessage(kPlaybackReq, kVersion) {}

void WQCP2PlaybackReqMessage::set_stop_from_direction()
{
    if (direction == 'F')
        stop_tv = TimeValue::latest;
    else if (direction == 'B')
        stop_tv = TimeValue::earliest;
}

template <typename Self, typename V>
void WQCP2PlaybackReqMessage::fields(Self& m, V& v)
{
    v.channel("channel", m.channel);
    v.time("seek_tv", m.seek_tv);
    v.shownTime("stop_tv", m.stop_tv);
    v.character("direction", m.direction);
    v.speed("speed", m.speed);
    v.small("expected_fps", m.expected_fps);
    StreamFlags(m, v);
}

PduBytes WQCP2PlaybackReqMessage::marshal()
{
    set_stop_from_direction();
    return marshal_with(kAttrsSize, [this](wire::Writer& w) { WriteFields(*this, w); });
}

bool WQCP2PlaybackReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    const bool read = ReadFields(*this, bytes, length, kAttrsSize);
    set_stop_from_direction();
    return read && is_valid();
}

bool WQCP2PlaybackReqMessage::is_valid()
{
    return check_header() && channel != kNullChannel && (direction == 'F' || direction == 'B') &&
           FpsValid(expected_fps);
}

std::string WQCP2PlaybackReqMessage::dump(bool quiet)
{
    return EmitDump(dump_prefix() + DumpFields(*this), quiet);
}

// ---- export ------------------------------------------------------------------------------------

WQCP2ExportReqMessage::WQCP2ExportReqMessage() : WQCP2ReqMessage(kExportReq, kVersion) {}

template <typename Self, typename V>
void WQCP2ExportReqMessage::fields(Self& m, V& v)
{
    v.channel("channel", m.channel);
    v.time("begin_time", m.begin_time);
    v.time("end_time", m.end_time);
    StreamFlags(m, v);
}

PduBytes WQCP2ExportReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) { WriteFields(*this, w); });
}

bool WQCP2ExportReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    return ReadFields(*this, bytes, length, kAttrsSize) && is_valid();
}

bool WQCP2ExportReqMessage::is_valid()
{
    return check_header() && ChannelInBounds(channel) && TimeIsValid(begin_time) &&
           TimeIsValid(end_time);
}

std::string WQCP2ExportReqMessage::dump(bool quiet)
{
    return EmitDump(dump_prefix() + DumpFields(*this), quiet);
}

// ---- log requests ------------------------------------------------------------------------------

template <typename Self, typename V>
void WQCP2LogReqMessage::fields(Self& m, V& v)
{
    v.channel("channel", m.channel);
    v.time("begin_time", m.time);
}

PduBytes WQCP2LogReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) { WriteFields(*this, w); });
}

bool WQCP2LogReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    return ReadFields(*this, bytes, length, kAttrsSize) && is_valid();
}

bool WQCP2LogReqMessage::is_valid()
{
    return check_header() && ChannelInBounds(channel) && TimeIsValid(time);
}

std::string WQCP2LogReqMessage::dump(bool quiet)
{
    return EmitDump(dump_prefix() + DumpFields(*this) + ".", quiet);
}

// ---- channel lists -----------------------------------------------------------------------------

std::string WQCP2ChannelListReqMessage::channels_text() const
{
    std::string text;
    for (const auto& c : channels) {
        if (!text.empty())
            text += ' ';
        text += ChannelText(c);
    }
    return text;
}

PduBytes WQCP2ChannelListReqMessage::marshal()
{
    const std::string text = channels_text();
    return marshal_with(static_cast<uint32_t>(4 + text.size()), [&text](wire::Writer& w) {
        w.u32(static_cast<uint32_t>(text.size()));
        w.text(text);
    });
}

bool WQCP2ChannelListReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length < 4)
        WQ_THROW(InvalidArgumentException);
    wire::Reader r(bytes, length);
    const uint32_t n = r.u32();
    if (n == 0 || !r.has(n))
        return false;
    const std::string text = r.text(n);
    std::vector<std::string> pieces;
    boost::split(pieces, text, boost::is_any_of(" "));
    channels.clear();
    for (const auto& piece : pieces) {
        if (!piece.empty())
            channels.push_back(ParseChannel(piece));
    }
    return is_valid();
}

bool WQCP2ChannelListReqMessage::is_valid() { return check_header() && !channels.empty(); }

WQCP2DescribeReqMessage::WQCP2DescribeReqMessage() : WQCP2ChannelListReqMessage(kDescribeReq, kVersion) {}

std::string WQCP2DescribeReqMessage::dump(bool quiet)
{
    return EmitDump(dump_prefix() + FormatString(", channels[%s]", ChannelListToText(channels).c_str()),
                    quiet);
}

void WQCP2DescribeReqMessage::add_channel(const Channel::retval& channel)
{
    if (channel == kNullChannel)
        WQ_THROW(InvalidArgumentException);
    channels.push_back(channel);
}

void WQCP2DescribeReqMessage::add_channels(const std::vector<Channel::retval>& list)
{
    if (list.empty())
        WQ_THROW(InvalidArgumentException);
    for (const auto& c : list)
        channels.push_back(c);
}

WQCP2QueryPTZPresetReqMessage::WQCP2QueryPTZPresetReqMessage()
    : WQCP2ChannelListReqMessage(kQueryPtzPresetReq, kVersion)
{
}

std::string WQCP2QueryPTZPresetReqMessage::dump(bool quiet)
{
    std::string text = dump_prefix() + ", channels:\n";
    for (size_t i = 0; i < channels.size(); ++i)
        text += FormatString(i == 0 ? "[%s]" : "  [%s]", ChannelText(channels[i]).c_str());
    return EmitDump(text, quiet);
}

void WQCP2QueryPTZPresetReqMessage::add_channel(const Channel::retval& channel)
{
    if (channel == kNullChannel)
        WQ_THROW(InvalidArgumentException);
    channels.push_back(SingleChannel(channel));
}

// ---- play-event --------------------------------------------------------------------------------

WQCP2PlayeventReqMessage::WQCP2PlayeventReqMessage() : WQCP2ReqMessage(kPlayeventReq, kVersion) {}

PduBytes WQCP2PlayeventReqMessage::marshal()
{
    const std::string text = channels.empty() ? std::string() : ChannelListToText(channels);
    return marshal_with(static_cast<uint32_t>(4 + text.size()), [&text](wire::Writer& w) {
        w.u32(static_cast<uint32_t>(text.size()));
        w.text(text);
    });
}

bool WQCP2PlayeventReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length < 4)
        WQ_THROW(InvalidArgumentException);
    wire::Reader r(bytes, length);
    const uint32_t n = r.u32();
    if (n > kMaxTextLength || !r.has(n))
        return false;
    if (n > 0)
        channels = ParseChannelList(r.text(n));
    return is_valid();
}

bool WQCP2PlayeventReqMessage::is_valid() { return check_header(); }

std::string WQCP2PlayeventReqMessage::dump(bool quiet)
{
    const std::string list = channels.empty() ? std::string("<all>") : ChannelListToText(channels);
    return EmitDump(dump_prefix() + FormatString(", channels[%s].", list.c_str()), quiet);
}

// ---- queries -----------------------------------------------------------------------------------

WQCP2QueryReqMessage::WQCP2QueryReqMessage() : WQCP2ReqMessage(kQueryReq, kVersion) {}

void WQCP2QueryReqMessage::set_qtype(const uint32_t& type)
{
    if (type != 1 && type != 2 && type != 4)
        WQ_THROW(InvalidArgumentException);
    qtype = type;
}

template <typename Self, typename V>
void WQCP2QueryReqMessage::fields(Self& m, V& v)
{
    v.u32("qtype", m.qtype);
    v.channel("channel", m.channel);
    v.seconds("begin_tv", m.begin_tv);
    v.seconds("end_tv", m.end_tv);
    v.order("order", m.order);
}

PduBytes WQCP2QueryReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) { WriteFields(*this, w); });
}

bool WQCP2QueryReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    return ReadFields(*this, bytes, length, kAttrsSize) && is_valid();
}

bool WQCP2QueryReqMessage::is_valid()
{
    return check_header() && (qtype == 1 || qtype == 2 || qtype == 4) && channel != kNullChannel &&
           begin_tv != kNullTime && end_tv != kNullTime;
}

std::string WQCP2QueryReqMessage::dump(bool quiet)
{
    return EmitDump(dump_prefix() + DumpFields(*this), quiet);
}

WQCP2QueryQuantizedReqMessage::WQCP2QueryQuantizedReqMessage()
    : WQCP2ReqMessage(kQueryQuantizedReq, kVersion)
{
}

void WQCP2QueryQuantizedReqMessage::set_qtype(const uint32_t& type)
{
    if (type != 8 && type != 16 && type != 32)
        WQ_THROW(InvalidArgumentException);
    qtype = type;
}

void WQCP2QueryQuantizedReqMessage::set_qlevel(const uint32_t& level)
{
    if (level < 1 || level > 8)
        WQ_THROW(InvalidArgumentException);
    qlevel = level;
}

template <typename Self, typename V>
void WQCP2QueryQuantizedReqMessage::fields(Self& m, V& v)
{
    v.u32("qtype", m.qtype);
    v.u32("qlevel", m.qlevel);
    v.seconds("begin_time", m.begin_time);
    v.seconds("end_time", m.end_time);
    v.order("order", m.order);
    v.channels("channels", m.channels);
}

PduBytes WQCP2QueryQuantizedReqMessage::marshal()
{
    const size_t listed = channels.empty() ? 0 : ChannelListToText(channels).size();
    return marshal_with(static_cast<uint32_t>(kFixedSize + listed), [this](wire::Writer& w) { WriteFields(*this, w); });
}

bool WQCP2QueryQuantizedReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length <= kFixedSize)
        WQ_THROW(InvalidArgumentException);
    return ReadFields(*this, bytes, length, kFixedSize, /*exact*/ false) && is_valid();
}

bool WQCP2QueryQuantizedReqMessage::is_valid()
{
    return check_header() && (qtype == 8 || qtype == 16 || qtype == 32) && qlevel != 0 &&
           !channels.empty() && TimeIsValid(begin_time) && TimeIsValid(end_time);
}

std::string WQCP2QueryQuantizedReqMessage::dump(bool quiet)
{
    return EmitDump(dump_prefix() +
                        FormatString(", qtype[%d], qlevel[%d], channels[%s], begin_time[%d], "
                                     "end_time[%d], order[%c]",
                                     static_cast<int>(qtype), static_cast<int>(qlevel),
                                     ChannelListToText(channels).c_str(), begin_time.seconds,
                                     end_time.seconds, order ? 'A' : 'D'),
                    quiet);
}

// ---- authentication ----------------------------------------------------------------------------

WQCP2AuthReqMessage::WQCP2AuthReqMessage() : WQCP2ReqMessage(kAuthReq, kVersion) {}

void WQCP2AuthReqMessage::set_nonce(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length != kNonceSize)
        WQ_THROW(InvalidArgumentException);
    nonce = NewBytes(kNonceSize);
    std::memcpy(nonce.get(), bytes, kNonceSize);
    nonce_len = kNonceSize;
}

bool WQCP2AuthReqMessage::is_valid()
{
    return check_header() && !user.empty() && user.size() <= 100 && !password.empty() &&
           password.size() <= 1024 && nonce_len >= 1 && nonce_len <= 50 && nonce;
}

bool WQCP2AuthReqMessage::compute_digest()
{
    digest.reset();
    if (!is_valid())
        return false;
    std::string input;
    input.reserve(user.size() + nonce_len + password.size() + 2);
    input += user;
    input += ':';
    input.append(reinterpret_cast<const char*>(nonce.get()), nonce_len);
    input += ':';
    input += password;
    auto out = NewBytes(kDigestSize);
    unsigned int size = 0;
    const bool ok = EVP_Digest(input.data(), input.size(), out.get(), &size, EVP_sha1(), nullptr) == 1;
    OPENSSL_cleanse(input.data(), input.size());
    if (!ok || size != kDigestSize)
        return false;
    digest = out;
    return true;
}

PduBytes WQCP2AuthReqMessage::marshal()
{
    if (!compute_digest())
        return {};
    return marshal_with(static_cast<uint32_t>(user.size() + kDigestSize + 4), [this](wire::Writer& w) {
        w.u32(static_cast<uint32_t>(user.size()));
        w.text(user);
        w.bytes(digest.get(), kDigestSize);
    });
}

bool WQCP2AuthReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length < 4 + kDigestSize)
        WQ_THROW(InvalidArgumentException);
    wire::Reader r(bytes, length);
    const uint32_t u = r.u32();
    if (u == 0 || !r.has(static_cast<size_t>(u) + kDigestSize))
        return false;
    user = r.text(u);
    digest = NewBytes(kDigestSize);
    std::memcpy(digest.get(), r.take(kDigestSize), kDigestSize);
    return check_header() && user.size() <= 100 && digest;
}

bool WQCP2AuthReqMessage::parse(const uint8_t*, uint32_t) { return false; }

std::string WQCP2AuthReqMessage::dump(bool quiet)
{
    // The password is masked whatever it is; the nonce and the proof are never printed.
    return EmitDump(dump_prefix() + FormatString(", user[%s], password[%s], nonce_len[%d]", user.c_str(),
                                                 "******", static_cast<int>(nonce_len)),
                    quiet);
}

} // namespace wq
