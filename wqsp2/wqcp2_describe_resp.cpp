/*
 * Reads and writes the describe response: a nonce, a 32-bit length and an XML text listing
 * channels and server state. When reading, demarshal_attrs stores the nonce and lets a SAX handler
 * fill summary and channels straight from element attributes. When writing, marshal() needs a
 * nonce to be set, has build_payload() produce the XML from the same records, and packs the parts.
 * The attribute names in the two halves must agree, so a new field has to be added to the reader,
 * to the writer and usually to dump().
 */
#include "wqsp2/wqcp2_describe_resp.h"
#include "xutil/string_format.h"

#include <cstdlib>
#include <cstring>

#include <xercesc/sax2/Attributes.hpp>

#include "avaf/live_ready_attrs.h"
#include "wqsp2/wqsp2_xml_payload.h"
#include "xutil/packet_type.h"
#include "xutil/xml_routine.h"

namespace wq {

using namespace wqsp2;

// These values stay in place when the answer has no server element or lacks the attribute, since
// the reader assigns only what it finds.
DescribeSummaryRecord::DescribeSummaryRecord()
    : time(TimeValue::Now().ToUtcFields()), earliest_data_time(TimeValue::Now())
{
}

// Reads the fields by fixed position, as in "2010-01-01 00:00:00.250000"; the characters between
// them are not looked at.
TimeFields ParseTimeFields(const std::string& text)
{
    // 19 characters is the form without a fraction and 26 the one with microseconds. Shorter or
    // longer text throws before any substr call, so the start positions up to 17 always lie inside
    // the text.
    if (text.size() < 19 || text.size() > 26)
        WQ_THROW(InvalidArgumentException);
    auto field = [&text](size_t pos, size_t count) { return std::atoi(text.substr(pos, count).c_str()); };
    TimeFields f;
    f.year = field(0, 4);
    f.month = field(5, 2);
    f.day = field(8, 2);
    f.hour = field(11, 2);
    f.minute = field(14, 2);
    f.second = field(17, 2);
    // Three digits are milliseconds and are scaled: ".250" gives 250 * 1000 = 250000. Six digits
    // are microseconds already. Only these two lengths have a fraction read.
    if (text.size() == 23)
        f.microsecond = field(20, 3) * 1000;
    else if (text.size() == 26)
        f.microsecond = field(20, 6);
    return f;
}

std::string TimeFieldsText(const TimeFields& f)
{
    // With fields inside their usual ranges the result has 26 characters, the longest form
    // ParseTimeFields accepts, so microseconds survive a round trip.
    return FormatString("%04d-%02d-%02d %02d:%02d:%02d.%06d", f.year, f.month, f.day, f.hour, f.minute,
                        f.second, f.microsecond);
}

// ---- reading -----------------------------------------------------------------------------------

class WQCP2DescribeRespMessage::DescribeRespXMLHandler : public GenericXMLHandler {
public:
    // Keeps references to the fields of the message being parsed, so records appear there while
    // the parse runs. The handler must not outlive that message.
    DescribeRespXMLHandler(DescribeSummaryRecord& summary, std::vector<DescribeChannelRecord>& channels)
        : GenericXMLHandler("/"), m_summary(summary), m_channels(channels)
    {
    }

protected:
    // All values travel in attributes, so the start of an element is the only event with work to
    // do.
    void onStartDocument() override {}
    void onEndDocument() override {}
    void onCharacters(const XMLCh* const, const XMLSize_t) override {}
    void onEndElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}
    void onStartElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                        const xercesc::Attributes& attrs) override
    {
        // The whole path is compared, not just the element name, so an element of the same name at
        // another level is ignored, as are unknown elements. The path already includes the element
        // that is starting.
        const std::string& path = GetCurrentPath();
        if (path == "/wq:wqsp/wq:channels/wq:channel")
            m_channels.push_back(ReadChannel(attrs));
        else if (path == "/wq:wqsp/wq:channels/wq:channel/wq:swindow")
            AddSWindow(ReadSWindow(attrs));
        else if (path == "/wq:wqsp/wq:channels/wq:channel/wq:streaming")
            AddStreaming(ReadStreaming(attrs));
        else if (path == "/wq:wqsp/wq:authentication")
            ReadAuthentication(attrs);
        else if (path == "/wq:wqsp/wq:server")
            ReadServer(attrs);
    }

private:
    /** Reads one attribute, if present and not empty, with a conversion into a field. */
    struct Reader {
        const xercesc::Attributes& attrs;
        // Holds the value found by the latest has() call. The helpers below share it, so code that
        // uses it directly must do so before the next read.
        std::string v;

        bool has(const char* name) { return AttrValue(attrs, name, v); }
        void text(const char* name, std::string& out) { if (has(name)) out = v; }
        void integer(const char* name, int32_t& out) { if (has(name)) out = ToInt(v); }
        // Only a capital "Y" is true; any other non-empty text sets false, and a missing attribute
        // leaves the field alone.
        void flag(const char* name, bool& out) { if (has(name)) out = v == "Y"; }
        void channel(const char* name, Channel::retval& out) { if (has(name)) out = ParseChannel(v); }
        void codec(const char* name, int32_t& out) { if (has(name)) out = CodecSetFromText(v); }
        // The text is a count of whole seconds; the microseconds are set to 0.
        void seconds(const char* name, TimeValue& out) { if (has(name)) out = TimeValue(ToInt(v), 0); }
    };

    // Starts from a default record and overwrites just the attributes that are there, so an answer
    // with fewer attributes still gives a usable channel.
    static DescribeChannelRecord ReadChannel(const xercesc::Attributes& attrs)
    {
        DescribeChannelRecord c;
        Reader r{attrs, {}};
        r.channel("id", c.id);
        r.text("name", c.name);
        // Camera model and recording need their own parsers, so they test has() and then take the
        // text from r.v instead of using a typed helper.
        if (r.has("camera_model"))
            c.camera_model = ParseCameraModel(r.v);
        r.integer("total_lenses", c.total_lenses);
        r.integer("xpos", c.xpos);
        r.integer("ypos", c.ypos);
        r.integer("width", c.width);
        r.integer("height", c.height);
        r.flag("with_audio_in", c.with_audio_in);
        r.flag("with_audio_out", c.with_audio_out);
        r.flag("with_ptz", c.with_ptz);
        r.flag("av_receiving", c.av_receiving);
        if (r.has("recording"))
            c.recording = ParseRecordRequestList(r.v);
        r.flag("md_happening", c.md_happening);
        r.flag("day_mode", c.day_mode);
        r.codec("live_codecs", c.live_codecs);
        r.codec("rec_codec", c.rec_codec);
        r.integer("rsession", c.rsession);
        r.integer("wsession", c.wsession);
        r.integer("lsession", c.lsession);
        r.integer("active_alarm_summary", c.active_alarm_summary);
        r.seconds("ava_overdue_time", c.ava_overdue_time);
        r.seconds("data_earliest_time", c.data_earliest_time);
        r.seconds("data_latest_time", c.data_latest_time);
        r.seconds("pre_rec_lfr", c.pre_rec_lfr);
        r.seconds("pre_rec_ffr", c.pre_rec_ffr);
        r.seconds("post_rec", c.post_rec);
        r.integer("day_sensor_width", c.day_sensor_width);
        r.integer("day_sensor_height", c.day_sensor_height);
        r.integer("night_sensor_width", c.night_sensor_width);
        r.integer("night_sensor_height", c.night_sensor_height);
        return c;
    }

    // Follows the same rule as ReadChannel: an absent attribute keeps the record's default.
    static DescribeSWindowRecord ReadSWindow(const xercesc::Attributes& attrs)
    {
        DescribeSWindowRecord s;
        Reader r{attrs, {}};
        r.channel("id", s.id);
        r.text("name", s.name);
        r.integer("xpos", s.xpos);
        r.integer("ypos", s.ypos);
        r.integer("width", s.width);
        r.integer("height", s.height);
        r.codec("codec", s.codec);
        r.flag("enabled", s.enabled);
        r.seconds("pre_rec_lfr", s.pre_rec_lfr);
        r.seconds("pre_rec_ffr", s.pre_rec_ffr);
        r.seconds("post_rec", s.post_rec);
        return s;
    }

    static DescribeStreamingRecord ReadStreaming(const xercesc::Attributes& attrs)
    {
        DescribeStreamingRecord s;
        Reader r{attrs, {}};
        r.channel("id", s.id);
        r.codec("codec", s.codec);
        r.integer("width", s.width);
        r.integer("height", s.height);
        r.integer("fps", s.fps);
        return s;
    }

    // Finds the owner by id and not by the enclosing element. A window belongs to the channel with
    // the same number and sub 0: window {3, 2} goes to channel {3, 0}. The channel must already be
    // in the list, which holds because its element starts before the ones nested in it. A window
    // without such a channel is dropped.
    void AddSWindow(const DescribeSWindowRecord& s)
    {
        const Channel::retval owner{s.id.number, 0};
        for (auto& c : m_channels) {
            if (c.id == owner) {
                c.swindows.push_back(s);
                return;
            }
        }
    }

    void AddStreaming(const DescribeStreamingRecord& s)
    {
        // Unlike for windows, the sub index of the channel plays no part here: the first channel
        // with the same number takes the record, and if there is none the record is dropped.
        for (auto& c : m_channels) {
            if (c.id.number == s.id.number) {
                c.streamings.push_back(s);
                return;
            }
        }
    }

    void ReadAuthentication(const xercesc::Attributes& attrs)
    {
        Reader r{attrs, {}};
        r.flag("enable", m_summary.authentication);
    }

    void ReadServer(const xercesc::Attributes& attrs)
    {
        Reader r{attrs, {}};
        // ParseTimeFields throws for text of a wrong length, before the assignment, so the earlier
        // time is then still in place.
        if (r.has("time"))
            m_summary.time = ParseTimeFields(r.v);
        // The two data times are seconds since the epoch, while "time" above is a calendar text.
        r.seconds("earliest_data_time", m_summary.earliest_data_time);
        r.seconds("latest_data_time", m_summary.latest_data_time);
    }

    DescribeSummaryRecord& m_summary;
    std::vector<DescribeChannelRecord>& m_channels;
};

WQCP2DescribeRespMessage::WQCP2DescribeRespMessage() : WQCP2RespMessage(kDescribeResp, kVersion) {}
WQCP2DescribeRespMessage::~WQCP2DescribeRespMessage() = default;

// Expects the nonce first, then the payload length and the XML text. Returns false when the
// payload cannot be read or parsed or the message is not valid; fields filled up to that point
// keep their new values, so a message that failed should not be used.
bool WQCP2DescribeRespMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    // Too few bytes for the nonce and the length field is a caller's error and throws. Past this
    // check the copy below stays inside the block, and length - kNonceSize cannot wrap.
    if (!bytes || length < kFixedSize)
        WQ_THROW(InvalidArgumentException);
    // A new buffer is taken for each parse, so a holder of the earlier shared array does not see
    // its bytes change.
    nonce = NewBytes(kNonceSize);
    std::memcpy(nonce.get(), bytes, kNonceSize);
    std::string text;
    // Gets everything behind the nonce, starting with the length field, and fills both payload_len
    // and text.
    if (!ReadPayload(category, bytes + kNonceSize, length - kNonceSize, payload_len, text))
        return false;
    DescribeRespXMLHandler handler(summary, channels);
    // Validity is checked only after a successful parse, because && stops at the first false.
    return ParsePayload(text, "describe-response", handler, /*utf8*/ false, SyntaxErrors::kConvert) &&
           is_valid();
}

// payload_len is set by ReadPayload when reading and by marshal() when writing, so the result
// depends on one of them having run.
bool WQCP2DescribeRespMessage::is_valid() { return check_header() && nonce && payload_len != 0; }

// Hands out a copy, so the caller may change or keep it without touching the message.
boost::shared_array<uint8_t> WQCP2DescribeRespMessage::get_nonce(uint32_t& length) const
{
    // Set before the early return, so that a message without a nonce reports length 0 along with
    // the empty pointer.
    length = 0;
    if (!nonce)
        return {};
    auto copy = NewBytes(kNonceSize);
    std::memcpy(copy.get(), nonce.get(), kNonceSize);
    length = kNonceSize;
    return copy;
}

// ---- writing -----------------------------------------------------------------------------------

std::string WQCP2DescribeRespMessage::build_payload() const
{
    // The callback only adds elements and attributes to the document. Element names and nesting
    // have to match the paths compared in onStartElement, or the reader will skip them silently.
    return BuildPayload("describe", BuildFailures::kDescribe, category, [this](PayloadDocument& doc) {
        auto* list = doc.add(doc.root(), "wq:channels");
        for (const auto& c : channels) {
            auto* e = doc.add(list, "wq:channel");
            doc.set(e, "id", ChannelText(c.id));
            doc.set(e, "name", c.name);
            // Vendor and model share one attribute, joined by a colon; ReadChannel passes the
            // whole text to ParseCameraModel.
            doc.set(e, "camera_model", c.camera_model.vendor + ":" + c.camera_model.model);
            doc.set(e, "total_lenses", c.total_lenses);
            doc.set(e, "xpos", c.xpos);
            doc.set(e, "ypos", c.ypos);
            doc.set(e, "width", c.width);
            doc.set(e, "height", c.height);
            // YN gives a single character. It is wrapped in a string of length one so that the
            // attribute holds the letter and not a character code.
            doc.set(e, "with_audio_in", std::string(1, YN(c.with_audio_in)));
            doc.set(e, "with_audio_out", std::string(1, YN(c.with_audio_out)));
            doc.set(e, "with_ptz", std::string(1, YN(c.with_ptz)));
            doc.set(e, "av_receiving", std::string(1, YN(c.av_receiving)));
            doc.set(e, "recording", RecordRequestListToText(c.recording));
            doc.set(e, "md_happening", std::string(1, YN(c.md_happening)));
            doc.set(e, "day_mode", std::string(1, YN(c.day_mode)));
            doc.set(e, "live_codecs", CodecSetToText(c.live_codecs));
            doc.set(e, "rec_codec", CodecSetToText(c.rec_codec));
            doc.set(e, "rsession", c.rsession);
            doc.set(e, "wsession", c.wsession);
            doc.set(e, "lsession", c.lsession);
            doc.set(e, "active_alarm_summary", c.active_alarm_summary);
            // Times in a channel are written as whole seconds. A value of 10 s and 500,000
            // microseconds is read back as 10 s, because the fraction is not sent.
            doc.set(e, "ava_overdue_time", c.ava_overdue_time.seconds);
            doc.set(e, "data_earliest_time", c.data_earliest_time.seconds);
            doc.set(e, "data_latest_time", c.data_latest_time.seconds);
            doc.set(e, "pre_rec_lfr", c.pre_rec_lfr.seconds);
            doc.set(e, "pre_rec_ffr", c.pre_rec_ffr.seconds);
            doc.set(e, "post_rec", c.post_rec.seconds);
            doc.set(e, "day_sensor_width", c.day_sensor_width);
            doc.set(e, "day_sensor_height", c.day_sensor_height);
            doc.set(e, "night_sensor_width", c.night_sensor_width);
            doc.set(e, "night_sensor_height", c.night_sensor_height);
            // Windows are nested in their channel, but each one still needs its full id, since
            // AddSWindow looks for the owner by number and not by nesting.
            for (const auto& s : c.swindows) {
                auto* w = doc.add(e, "wq:swindow");
                doc.set(w, "id", ChannelText(s.id));
                doc.set(w, "name", s.name);
                doc.set(w, "xpos", s.xpos);
                doc.set(w, "ypos", s.ypos);
                doc.set(w, "width", s.width);
                doc.set(w, "height", s.height);
                doc.set(w, "codec", CodecSetToText(s.codec));
                doc.set(w, "enabled", std::string(1, YN(s.enabled)));
                doc.set(w, "pre_rec_lfr", s.pre_rec_lfr.seconds);
                doc.set(w, "pre_rec_ffr", s.pre_rec_ffr.seconds);
                doc.set(w, "post_rec", s.post_rec.seconds);
            }
            // Here too the id decides the owner when reading, so its number must equal that of the
            // channel.
            for (const auto& s : c.streamings) {
                auto* w = doc.add(e, "wq:streaming");
                doc.set(w, "id", ChannelText(s.id));
                doc.set(w, "codec", CodecSetToText(s.codec));
                doc.set(w, "width", s.width);
                doc.set(w, "height", s.height);
                doc.set(w, "fps", s.fps);
            }
        }
        // The reader goes by path, so the order of the three sections under the root does not
        // matter to it.
        doc.set(doc.add(doc.root(), "wq:authentication"), "enable",
                std::string(1, YN(summary.authentication)));
        auto* server = doc.add(doc.root(), "wq:server");
        // Written with microseconds as calendar text, in contrast to the data times after it,
        // which lose their fraction.
        doc.set(server, "time", TimeFieldsText(summary.time));
        doc.set(server, "earliest_data_time", summary.earliest_data_time.seconds);
        doc.set(server, "latest_data_time", summary.latest_data_time.seconds);
    });
}

// The nonce must be set beforehand, by the caller or by an earlier parse; without it the call
// throws. If no XML could be built the result is an empty PDU, which the caller has to check for.
PduBytes WQCP2DescribeRespMessage::marshal()
{
    if (!nonce)
        WQ_THROW(CallingSequenceException);
    const std::string payload = build_payload();
    if (payload.empty())
        return {};
    // Stored before marshal_with because the callback writes this field; is_valid() and dump() use
    // it afterwards as well.
    payload_len = static_cast<uint32_t>(payload.size());
    // The announced size must equal what the callback writes: a payload of 300 bytes gives 20 + 4
    // + 300 = 324. The order of nonce, length and text is the one demarshal_attrs reads.
    return marshal_with(static_cast<uint32_t>(kFixedSize + payload.size()), [&](wire::Writer& w) {
        w.bytes(nonce.get(), kNonceSize);
        w.u32(payload_len);
        w.text(payload);
    });
}

std::string WQCP2DescribeRespMessage::dump(bool quiet)
{
    // The value behind status_len is payload_len, the size of the XML text. The temporary objects
    // behind get() and c_str() live until the whole statement ends, so the pointers are good
    // during the call.
    std::string text = FormatString("version[0x%02x], msg_type[%s], tid[%s], attrs_len[%d], status_len[%d]\n",
                                    version, MessageTypeToText(msg_type).get(), tid.c_str(),
                                    static_cast<int>(attrs_len), static_cast<int>(payload_len));
    for (const auto& c : channels) {
        // The arguments are matched to the format by position alone, so a new field needs its
        // place in both lists. The three numbers in data_time are the overdue, earliest and latest
        // times.
        text += FormatString(
            "channel[%s], name[%s], model[%s], lenses[%d], pos[%d, %d], res[%d x %d], "
            "audio-in[%c], audio-out[%c], ptz[%c], av_receiving[%c], rec_request[%s], md[%c], "
            "is_day_mode[%c], live_codecs[%s], rec_codec[%s], rsession[%d], wsession[%d], "
            "lsession[%d], aas[%d], data_time[%d, %d, %d], pre_post_rec[%d, %d, %d], "
            "day_sensor[%d x %d], night_sensor[%d x %d]\n",
            ChannelText(c.id).c_str(), c.name.c_str(), c.camera_model.ToText().c_str(), c.total_lenses,
            c.xpos, c.ypos, c.width, c.height, YN(c.with_audio_in), YN(c.with_audio_out),
            YN(c.with_ptz), YN(c.av_receiving), RecordRequestListToText(c.recording).c_str(),
            YN(c.md_happening), YN(c.day_mode), CodecSetToText(c.live_codecs).c_str(),
            CodecSetToText(c.rec_codec).c_str(), c.rsession, c.wsession, c.lsession,
            c.active_alarm_summary, c.ava_overdue_time.seconds, c.data_earliest_time.seconds,
            c.data_latest_time.seconds, c.pre_rec_lfr.seconds, c.pre_rec_ffr.seconds,
            c.post_rec.seconds, c.day_sensor_width, c.day_sensor_height, c.night_sensor_width,
            c.night_sensor_height);
        // Windows and streamings follow the line of their own channel, indented to show where they
        // belong.
        for (const auto& s : c.swindows)
            text += FormatString("  swindow> channel[%s], name[%s], pos[%d, %d], res[%d x %d], codec[%s], "
                                 "enabled[%c], pre_post_rec[%d, %d, %d]\n",
                                 ChannelText(s.id).c_str(), s.name.c_str(), s.xpos, s.ypos, s.width,
                                 s.height, CodecSetToText(s.codec).c_str(), YN(s.enabled),
                                 s.pre_rec_lfr.seconds, s.pre_rec_ffr.seconds, s.post_rec.seconds);
        for (const auto& s : c.streamings)
            text += FormatString("  streaming> channel[%s], codec[%s], res[%d x %d], fps[%d]\n",
                                 ChannelText(s.id).c_str(), CodecSetToText(s.codec).c_str(), s.width,
                                 s.height, s.fps);
    }
    // The nonce does not appear anywhere in the text.
    text += FormatString("auth[%c], svr_time[%s], earliest_data_time[%d], latest_data_time[%d]\n",
                         YN(summary.authentication), TimeFieldsText(summary.time).c_str(),
                         summary.earliest_data_time.seconds, summary.latest_data_time.seconds);
    // The text is built in full either way; quiet is merely passed on to EmitDump.
    return EmitDump(text, quiet);
}

} // namespace wq
