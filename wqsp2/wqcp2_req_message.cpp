#include "wqsp2/wqcp2_req_message.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <openssl/evp.h>

#include "xutil/packet_type.h"

namespace wq {

using namespace wqsp2;

namespace {

bool FpsValid(uint32_t fps) { return fps >= 1 && fps <= 30; }

void WriteTime(wire::Writer& w, const TimeValue& t)
{
    w.i32(t.seconds);
    w.i32(t.microseconds);
}

TimeValue ReadTime(wire::Reader& r)
{
    const int32_t s = r.i32();
    const int32_t us = r.i32();
    return TimeValue(s, us);
}


/** The five stream flags shared by the playback and export requests. */
struct StreamFlags {
    bool& audio;
    bool& keyframe;
    bool& subframe;
    bool& alarm;
    bool& event;

    void write(wire::Writer& w) const
    {
        for (bool f : {audio, keyframe, subframe, alarm, event})
            w.u8(f ? 1 : 0);
    }
    void read(wire::Reader& r)
    {
        audio = r.flag();
        keyframe = r.flag();
        subframe = r.flag();
        alarm = r.flag();
        event = r.flag();
    }
    std::string text() const
    {
        return Format("with_audio_packet[%c], with_video_keyframe[%c], with_video_subframe[%c], "
                      "with_alarm_packet[%c], with_event_packet[%c]",
                      TF(audio), TF(keyframe), TF(subframe), TF(alarm), TF(event));
    }
};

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

PduBytes WQCP2PlayliveReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) {
        w.channel(channel);
        w.u8(static_cast<uint8_t>(expected_fps));
        for (bool f : {with_cached_keyframe, with_audio_packet, with_video_keyframe,
                       with_video_subframe, with_alarm_packet, with_event_packet})
            w.u8(f ? 1 : 0);
    });
}

bool WQCP2PlayliveReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    RequireLength(bytes, length, kAttrsSize);
    wire::Reader r(bytes, length);
    channel = r.channel();
    expected_fps = r.u8();
    with_cached_keyframe = r.flag();
    with_audio_packet = r.flag();
    with_video_keyframe = r.flag();
    with_video_subframe = r.flag();
    with_alarm_packet = r.flag();
    with_event_packet = r.flag();
    return is_valid();
}

bool WQCP2PlayliveReqMessage::is_valid()
{
    return check_header() && channel != kNullChannel && FpsValid(expected_fps);
}

std::string WQCP2PlayliveReqMessage::dump(bool quiet)
{
    return EmitDump(
        dump_prefix() +
            Format(", channel[%s], expected_fps[%d], with_cached_keyframe[%c], "
                   "with_audio_packet[%c], with_video_keyframe[%c], with_video_subframe[%c], "
                   "with_alarm_packet[%c], with_event_packet[%c]",
                   ChannelText(channel).c_str(), static_cast<int>(expected_fps),
                   TF(with_cached_keyframe), TF(with_audio_packet), TF(with_video_keyframe),
                   TF(with_video_subframe), TF(with_alarm_packet), TF(with_event_packet)),
        quiet);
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

PduBytes WQCP2PlaybackReqMessage::marshal()
{
    set_stop_from_direction();
    return marshal_with(kAttrsSize, [this](wire::Writer& w) {
        w.channel(channel);
        WriteTime(w, seek_tv);
        w.u8(static_cast<uint8_t>(direction));
        w.u8(speed);
        w.u8(static_cast<uint8_t>(expected_fps));
        StreamFlags{with_audio_packet, with_video_keyframe, with_video_subframe,
                    with_alarm_packet, with_event_packet}
            .write(w);
    });
}

bool WQCP2PlaybackReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    RequireLength(bytes, length, kAttrsSize);
    wire::Reader r(bytes, length);
    channel = r.channel();
    seek_tv = ReadTime(r);
    direction = static_cast<char>(r.u8());
    speed = r.u8();
    expected_fps = r.u8();
    StreamFlags{with_audio_packet, with_video_keyframe, with_video_subframe, with_alarm_packet,
                with_event_packet}
        .read(r);
    set_stop_from_direction();
    return is_valid();
}

bool WQCP2PlaybackReqMessage::is_valid()
{
    return check_header() && channel != kNullChannel && (direction == 'F' || direction == 'B') &&
           FpsValid(expected_fps);
}

std::string WQCP2PlaybackReqMessage::dump(bool quiet)
{
    return EmitDump(
        dump_prefix() +
            Format(", channel[%s], seek_tv[%d.%06d], stop_tv[%d.%06d], direction[%c], "
                   "speed[%s], expected_fps[%d], ",
                   ChannelText(channel).c_str(), seek_tv.seconds, seek_tv.microseconds,
                   stop_tv.seconds, stop_tv.microseconds, direction, PlaySpeedToText(speed),
                   static_cast<int>(expected_fps)) +
            StreamFlags{with_audio_packet, with_video_keyframe, with_video_subframe,
                        with_alarm_packet, with_event_packet}
                .text(),
        quiet);
}

// ---- export ------------------------------------------------------------------------------------

WQCP2ExportReqMessage::WQCP2ExportReqMessage() : WQCP2ReqMessage(kExportReq, kVersion) {}

PduBytes WQCP2ExportReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) {
        w.channel(channel);
        WriteTime(w, begin_time);
        WriteTime(w, end_time);
        StreamFlags{with_audio_packet, with_video_keyframe, with_video_subframe,
                    with_alarm_packet, with_event_packet}
            .write(w);
    });
}

bool WQCP2ExportReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    RequireLength(bytes, length, kAttrsSize);
    wire::Reader r(bytes, length);
    channel = r.channel();
    begin_time = ReadTime(r);
    end_time = ReadTime(r);
    StreamFlags{with_audio_packet, with_video_keyframe, with_video_subframe, with_alarm_packet,
                with_event_packet}
        .read(r);
    return is_valid();
}

bool WQCP2ExportReqMessage::is_valid()
{
    return check_header() && ChannelInBounds(channel) && TimeIsValid(begin_time) &&
           TimeIsValid(end_time);
}

std::string WQCP2ExportReqMessage::dump(bool quiet)
{
    return EmitDump(dump_prefix() +
                        Format(", channel[%s], begin_time[%d.%06d], end_time[%d.%06d], ",
                               ChannelText(channel).c_str(), begin_time.seconds,
                               begin_time.microseconds, end_time.seconds, end_time.microseconds) +
                        StreamFlags{with_audio_packet, with_video_keyframe, with_video_subframe,
                                    with_alarm_packet, with_event_packet}
                            .text(),
                    quiet);
}

// ---- log requests ------------------------------------------------------------------------------

PduBytes WQCP2LogReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) {
        w.channel(channel);
        WriteTime(w, time);
    });
}

bool WQCP2LogReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    RequireLength(bytes, length, kAttrsSize);
    wire::Reader r(bytes, length);
    channel = r.channel();
    time = ReadTime(r);
    return is_valid();
}

bool WQCP2LogReqMessage::is_valid()
{
    return check_header() && ChannelInBounds(channel) && TimeIsValid(time);
}

std::string WQCP2LogReqMessage::dump(bool quiet)
{
    return EmitDump(dump_prefix() + Format(", channel[%s], begin_time[%d.%06d].",
                                           ChannelText(channel).c_str(), time.seconds,
                                           time.microseconds),
                    quiet);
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
    return EmitDump(dump_prefix() + Format(", channels[%s]", ChannelListToText(channels).c_str()),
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
        text += Format(i == 0 ? "[%s]" : "  [%s]", ChannelText(channels[i]).c_str());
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
    return EmitDump(dump_prefix() + Format(", channels[%s].", list.c_str()), quiet);
}

// ---- queries -----------------------------------------------------------------------------------

WQCP2QueryReqMessage::WQCP2QueryReqMessage() : WQCP2ReqMessage(kQueryReq, kVersion) {}

void WQCP2QueryReqMessage::set_qtype(const uint32_t& type)
{
    if (type != 1 && type != 2 && type != 4)
        WQ_THROW(InvalidArgumentException);
    qtype = type;
}

PduBytes WQCP2QueryReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) {
        w.u32(qtype);
        w.channel(channel);
        w.i32(begin_tv.seconds);
        w.i32(end_tv.seconds);
        w.u8(order ? 'A' : 'D');
    });
}

bool WQCP2QueryReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    RequireLength(bytes, length, kAttrsSize);
    wire::Reader r(bytes, length);
    qtype = r.u32();
    channel = r.channel();
    begin_tv = TimeValue(r.i32(), 0);
    end_tv = TimeValue(r.i32(), 0);
    order = r.u8() == 'A';
    return is_valid();
}

bool WQCP2QueryReqMessage::is_valid()
{
    return check_header() && (qtype == 1 || qtype == 2 || qtype == 4) && channel != kNullChannel &&
           begin_tv != kNullTime && end_tv != kNullTime;
}

std::string WQCP2QueryReqMessage::dump(bool quiet)
{
    return EmitDump(dump_prefix() + Format(", qtype[%d], channel[%s], begin_tv[%d], end_tv[%d], "
                                           "order[%c]",
                                           static_cast<int>(qtype), ChannelText(channel).c_str(),
                                           begin_tv.seconds, end_tv.seconds, order ? 'A' : 'D'),
                    quiet);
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

PduBytes WQCP2QueryQuantizedReqMessage::marshal()
{
    const std::string text = channels.empty() ? std::string() : ChannelListToText(channels);
    return marshal_with(static_cast<uint32_t>(kFixedSize + text.size()), [&](wire::Writer& w) {
        w.u32(qtype);
        w.u32(qlevel);
        w.i32(begin_time.seconds);
        w.i32(end_time.seconds);
        w.u8(order ? 'A' : 'D');
        w.u32(static_cast<uint32_t>(text.size()));
        w.text(text);
    });
}

bool WQCP2QueryQuantizedReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length <= kFixedSize)
        WQ_THROW(InvalidArgumentException);
    wire::Reader r(bytes, length);
    qtype = r.u32();
    qlevel = r.u32();
    begin_time = TimeValue(r.i32(), 0);
    end_time = TimeValue(r.i32(), 0);
    order = r.u8() == 'A';
    const uint32_t n = r.u32();
    if (n == 0 || !r.has(n))
        return false;
    channels = ParseChannelList(r.text(n));
    return is_valid();
}

bool WQCP2QueryQuantizedReqMessage::is_valid()
{
    return check_header() && (qtype == 8 || qtype == 16 || qtype == 32) && qlevel != 0 &&
           !channels.empty() && TimeIsValid(begin_time) && TimeIsValid(end_time);
}

std::string WQCP2QueryQuantizedReqMessage::dump(bool quiet)
{
    return EmitDump(dump_prefix() +
                        Format(", qtype[%d], qlevel[%d], channels[%s], begin_time[%d], "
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
    return EmitDump(dump_prefix() + Format(", user[%s], password[%s], nonce_len[%d]", user.c_str(),
                                           "******", static_cast<int>(nonce_len)),
                    quiet);
}

} // namespace wq
