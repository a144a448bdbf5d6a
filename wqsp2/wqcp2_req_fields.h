#pragma once

// Inside the request messages: each request describes its fields once, in wire order, as calls
// on a visitor (`fields(message, visitor)`), and three visitors give the attribute bytes, read
// them back and print the dump. A field names its label in the dump and its wire form.
//
//     template <typename Self, typename V>
//     void WQCP2QueryReqMessage::fields(Self& m, V& v)
//     {
//         v.u32("qtype", m.qtype);
//         v.channel("channel", m.channel);
//         ...
//     }

#include <cstdint>
#include <string>
#include <vector>

#include "wqsp2/wire.h"
#include "wqsp2/wqcp2_req_message.h"
#include "xutil/string_format.h"

namespace wq::wqsp2 {

/** Writes each field's wire form. */
class FieldWriter {
public:
    explicit FieldWriter(wire::Writer& w) : m_w(w) {}
    void channel(const char*, const Channel::retval& c) { m_w.channel(c); }
    void flag(const char*, bool v) { m_w.u8(v ? 1 : 0); }
    void character(const char*, char c) { m_w.u8(static_cast<uint8_t>(c)); }
    void hex8(const char*, uint8_t v) { m_w.u8(v); }
    void small(const char*, uint32_t v) { m_w.u8(static_cast<uint8_t>(v)); } //< one byte on the wire
    void speed(const char*, uint8_t v) { m_w.u8(v); }
    void order(const char*, bool ascending) { m_w.u8(ascending ? 'A' : 'D'); }
    void i16(const char*, int16_t v) { m_w.u16(static_cast<uint16_t>(v)); }
    void i32(const char*, int32_t v) { m_w.i32(v); }
    void u32(const char*, uint32_t v) { m_w.u32(v); }
    void time(const char*, const TimeValue& t)
    {
        m_w.i32(t.seconds);
        m_w.i32(t.microseconds);
    }
    void seconds(const char*, const TimeValue& t) { m_w.i32(t.seconds); }
    void text(const char*, const std::string& s)
    {
        m_w.u32(static_cast<uint32_t>(s.size()));
        m_w.text(s);
    }
    void channels(const char* label, const std::vector<Channel::retval>& list)
    {
        text(label, list.empty() ? std::string() : ChannelListToText(list));
    }
    /** Shown in the dump only. */
    void shownTime(const char*, const TimeValue&) {}

private:
    wire::Writer& m_w;
};

/** Reads each field back; ok() is false once a field's bytes cannot be what it says. */
class FieldReader {
public:
    explicit FieldReader(wire::Reader& r) : m_r(r) {}
    bool ok() const { return m_ok; }
    void channel(const char*, Channel::retval& c) { c = m_r.channel(); }
    void flag(const char*, bool& v) { v = m_r.flag(); }
    void character(const char*, char& c) { c = static_cast<char>(m_r.u8()); }
    void hex8(const char*, uint8_t& v) { v = m_r.u8(); }
    void small(const char*, uint32_t& v) { v = m_r.u8(); }
    void speed(const char*, uint8_t& v) { v = m_r.u8(); }
    void order(const char*, bool& ascending) { ascending = m_r.u8() == 'A'; }
    void i16(const char*, int16_t& v) { v = m_r.i16(); }
    void i32(const char*, int32_t& v) { v = m_r.i32(); }
    void u32(const char*, uint32_t& v) { v = m_r.u32(); }
    void time(const char*, TimeValue& t)
    {
        const int32_t s = m_r.i32();
        t = TimeValue(s, m_r.i32());
    }
    void seconds(const char*, TimeValue& t) { t = TimeValue(m_r.i32(), 0); }
    /** A length of 0, or more than the bytes left, fails the read. */
    void text(const char*, std::string& s)
    {
        const uint32_t n = m_r.u32();
        if (n == 0 || !m_r.has(n)) {
            m_ok = false;
            return;
        }
        s = m_r.text(n);
    }
    void channels(const char* label, std::vector<Channel::retval>& list)
    {
        std::string listed;
        text(label, listed);
        if (m_ok)
            list = ParseChannelList(listed);
    }
    void shownTime(const char*, TimeValue&) {}

private:
    wire::Reader& m_r;
    bool m_ok = true;
};

/** Prints ", label[value]" per field. */
class FieldDumper {
public:
    const std::string& text() const { return m_text; }
    void channel(const char* label, const Channel::retval& c) { add(label, ChannelText(c)); }
    void flag(const char* label, bool v) { add(label, std::string(1, TF(v))); }
    void character(const char* label, char c) { add(label, std::string(1, c)); }
    void hex8(const char* label, uint8_t v) { add(label, FormatString("0x%02x", v)); }
    void small(const char* label, uint32_t v) { add(label, std::to_string(static_cast<int>(v))); }
    void speed(const char* label, uint8_t v) { add(label, PlaySpeedToText(v)); }
    void order(const char* label, bool ascending) { add(label, ascending ? "A" : "D"); }
    void i16(const char* label, int16_t v) { add(label, std::to_string(v)); }
    void i32(const char* label, int32_t v) { add(label, std::to_string(v)); }
    void u32(const char* label, uint32_t v) { add(label, std::to_string(static_cast<int>(v))); }
    void time(const char* label, const TimeValue& t) { add(label, FormatString("%d.%06d", t.seconds, t.microseconds)); }
    void seconds(const char* label, const TimeValue& t) { add(label, std::to_string(t.seconds)); }
    void text(const char* label, const std::string& s) { add(label, s); }
    void channels(const char* label, const std::vector<Channel::retval>& list) { add(label, ChannelListToText(list)); }
    void shownTime(const char* label, const TimeValue& t) { time(label, t); }

private:
    void add(const char* label, const std::string& value)
    {
        m_text += ", ";
        m_text += label;
        m_text += '[';
        m_text += value;
        m_text += ']';
    }
    std::string m_text;
};

/** The fields' wire bytes (attribute bytes of `size`, the request's fixed size or more). */
template <typename Message>
void WriteFields(const Message& m, wire::Writer& w)
{
    FieldWriter f(w);
    Message::fields(m, f);
}

/** Reads the fields from attribute bytes that must be exactly `size` long (`exact`) or at least
 *  that long; false when a field's bytes are not what it says. */
template <typename Message>
bool ReadFields(Message& m, const uint8_t* bytes, uint32_t length, uint32_t size, bool exact = true)
{
    if (exact)
        RequireLength(bytes, length, size);
    else if (!bytes || length < size)
        WQ_THROW(InvalidArgumentException);
    wire::Reader r(bytes, length);
    FieldReader f(r);
    Message::fields(m, f);
    return f.ok();
}

template <typename Message>
std::string DumpFields(const Message& m)
{
    FieldDumper d;
    Message::fields(m, d);
    return d.text();
}

} // namespace wq::wqsp2

namespace wq {

template <typename Self>
std::string WQCP2ControlReqMessage::control_dump(const Self& self, bool quiet) const
{
    return EmitDump(dump_prefix() + wqsp2::DumpFields(self) + typeid_text(), quiet);
}

} // namespace wq
