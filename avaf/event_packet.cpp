/*
 * Turns the XML document of an event packet into a typed record, and gives the record kinds their
 * validity rules, comparisons and text dumps. ParseEventPacket picks a row of kEventKinds by
 * packet class and sub-type; the row's Run instance builds a TableParser and hands it to
 * ParseEventPayload, which drives a Xerces SAX reader over the bytes. Start tags reach onElement,
 * whose path rules send attributes through the field tables and their converters into the record.
 * The caller gets the record in a boost::any, and only if isValid() accepts it. The tables are
 * namespace-scope objects built at start-up from top to bottom, so another unit's static
 * initializer must not parse events.
 */
#include "avaf/event_packet.h"

#include "avaf/element.h"
#include "avaf/values.h"
#include "avaf/log_codes.h"
#include "xutil/exception.h"
#include "xutil/logging.h"
#include "xutil/xml_routine.h"
#include "xutil/string_format.h"

#include <log4cpp/Category.hh>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace wq {

namespace {

using namespace avaf_log;

log4cpp::Category& EventLog()
{
    return log4cpp::Category::getInstance("wq.common.avaf");
}


// The prefix comes from the virtual packetType(), so a dump names the record's own kind even when
// called through the base class.
std::string Head(const EventElement& e)
{
    return PacketTypeName(e.packetType()) + "> ";
}

std::string Finish(const EventElement& e, const std::string& body, bool quiet)
{
    return EmitDump(Head(e) + body, quiet);
}

// Both ends are inclusive: 999999999 seconds fails and 1000000000 passes, so a zero time is
// refused.
bool InRange(const TimeValue& t)
{
    return TimeCompare(t, TimeValue(1000000000, 0)) >= 0 && TimeCompare(t, TimeMax()) <= 0;
}

template <typename T>
const T* As(const boost::shared_ptr<EventElement>& other)
{
    // Null comes back both for an empty pointer and for a record of another class, which lets the
    // isSame() overrides call this before they test `other`; they must check the result before
    // reading fields.
    return dynamic_cast<const T*>(other.get());
}

} // namespace

EventElement::~EventElement() = default;

// Compares the packet types alone and gives false for a null pointer. Overrides call this first
// and then add the fields that identify their kind, so a kind without an override treats two
// records of its type as the same whatever they hold.
bool EventElement::isSame(const boost::shared_ptr<EventElement>& other) const
{
    return other && PacketTypeEqual(packetType(), other->packetType());
}

// ---- validity, sameness and text ------------------------------------------------------------

using ES = EventSerializer;

// Volumes 1 to 20 are accepted, both ends included, and priority is left unchecked. The test for a
// non-empty type list also protects dump(), which throws on an empty one.
bool ES::new_alarm_created_t::isValid() const
{
    return ChannelUsable(channel) && volume_id >= 1 && volume_id <= 20 && alarm_id != 0 &&
           !name.empty() && !type.empty() && reporter != 0 && state != 0 && InRange(time);
}

std::string ES::new_alarm_created_t::dump(bool quiet) const
{
    const std::string types = PacketTypeListToNames(type).get(); // an empty list throws
    // The converters called with .get() return temporaries that own their text. They live until
    // this whole expression ends, so the pointers stay good while FormatString reads them; moving
    // one into an earlier statement as a raw pointer would leave it dangling.
    return Finish(*this,
                  FormatString("channel[%s], volume[%d], id[%d], name[%s], type[%s], reporter[%s], "
                               "state[%s], time[%d], priority[%d]",
                               ChannelText(channel).c_str(), volume_id, alarm_id, name.c_str(),
                               types.c_str(), RecordTypeToText(static_cast<uint32_t>(reporter)).get(),
                               AlarmStateToText(state).get(), time.seconds, priority),
                  quiet);
}

bool ES::active_alarm_summary_t::isValid() const { return ChannelUsable(channel); }
std::string ES::active_alarm_summary_t::dump(bool quiet) const
{
    return Finish(*this, FormatString("channel[%s], total[%d]", ChannelText(channel).c_str(), total), quiet);
}

// Refuses just channel 0, 0, where most other kinds ask ChannelUsable().
bool ES::camera_video_lost_t::isValid() const { return !ChannelEqual(channel, ChannelOf(0, 0)); }
bool ES::camera_video_lost_t::isSame(const boost::shared_ptr<EventElement>& other) const
{
    const auto* o = As<camera_video_lost_t>(other);
    return EventElement::isSame(other) && o && ChannelEqual(channel, o->channel);
}
std::string ES::camera_video_lost_t::dump(bool quiet) const
{
    return Finish(*this, FormatString("channel[%s]", ChannelText(channel).c_str()), quiet);
}

bool ES::camera_motion_begin_t::isValid() const { return ChannelUsable(channel); }
// The channel alone decides. Two begin events for different motion windows of one channel count as
// the same, whatever their position, size or percentage.
bool ES::camera_motion_begin_t::isSame(const boost::shared_ptr<EventElement>& other) const
{
    const auto* o = As<camera_motion_begin_t>(other);
    return EventElement::isSame(other) && o && ChannelEqual(channel, o->channel);
}
std::string ES::camera_motion_begin_t::dump(bool quiet) const
{
    return Finish(*this,
                  FormatString("channel[%s], mwindow[%d], pos[%d, %d], wxh[%d x %d], percentage[%d]",
                               ChannelText(channel).c_str(), mwindow, xpos, ypos, width, height,
                               percentage),
                  quiet);
}

bool ES::camera_motion_end_t::isValid() const { return ChannelUsable(channel); }
// As with the begin event, the window id plays no part: an end for window 1 equals an end for
// window 2 on the same channel.
bool ES::camera_motion_end_t::isSame(const boost::shared_ptr<EventElement>& other) const
{
    const auto* o = As<camera_motion_end_t>(other);
    return EventElement::isSame(other) && o && ChannelEqual(channel, o->channel);
}
std::string ES::camera_motion_end_t::dump(bool quiet) const
{
    return Finish(*this, FormatString("channel[%s], mwindow[%d]", ChannelText(channel).c_str(), mwindow), quiet);
}

bool ES::motion_activity_t::isValid() const { return !mwindows.empty(); }
std::string ES::motion_activity_t::dump(bool quiet) const
{
    std::string body;
    // An empty body marks the first window, which gets no separator. Window 1 at 30 followed by
    // window 2 at 55 gives "mwindow[1, 30], mwindow[2, 55]".
    for (const auto& [id, level] : mwindows)
        body += FormatString(body.empty() ? "mwindow[%d, %d]" : ", mwindow[%d, %d]", id, level);
    return Finish(*this, body, quiet);
}

bool ES::swindow_moved_t::isValid() const
{
    return ChannelUsable(channel) && !name.empty() && !swindows.empty();
}
std::string ES::swindow_moved_t::dump(bool quiet) const
{
    // This dump spans several lines: one for the main channel, then one per sub-window, each
    // ending in a newline. Two sub-windows give three lines.
    std::string body = FormatString("main-ch[%s], main-cname[%s], swindow[%d]\n",
                                    ChannelText(channel).c_str(), name.c_str(),
                                    static_cast<int>(swindows.size()));
    for (const auto& s : swindows)
        body += FormatString("  sub-ch[%s], name[%s], position[%d, %d], window[%d x %d], "
                             "sensor[%d x %d], enabled[%c]\n",
                             ChannelText(s.channel).c_str(), s.name.c_str(), s.xpos, s.ypos, s.width,
                             s.height, s.sensor_width, s.sensor_height, FlagChar(s.enabled));
    return Finish(*this, body, quiet);
}

// The state letter is not checked, but the attributes must be there; a record without them can
// still be dumped.
bool ES::ch_state_changed_t::isValid() const { return ChannelUsable(channel) && attrs; }
std::string ES::ch_state_changed_t::dump(bool quiet) const
{
    const char* stateText = state == 'I' ? "INIT" : state == 'L' ? "L-READY" : state == 'R' ? "LR-READY" : "UNKNOWN";
    if (!attrs) {
        // Without attributes there is nothing behind the channel and state to print.
        return Finish(*this,
                      FormatString("channel[%s], state[%s], av-receiving[-], with-ptz[-], "
                                   "ptz-locked[-], md-happening[-], is_day_mode[-], live_codecs[-], "
                                   "recording[-], rec-codec[-], overdue_time[-].",
                                   ChannelText(channel).c_str(), stateText),
                      quiet);
    }
    // The request kinds are kept as char, while RecordRequestListToText is given unsigned bytes,
    // hence the copy.
    const std::vector<uint8_t> kinds(attrs->rec_types.begin(), attrs->rec_types.end());
    return Finish(*this,
                  FormatString("channel[%s], state[%s], av-receiving[%c], with-ptz[%c], "
                               "ptz-locked[%c], md-happening[%c], is_day_mode[%c], live_codecs[%s], "
                               "recording[%s], rec-codec[%s], overdue_time[%s].",
                               ChannelText(channel).c_str(), stateText, FlagChar(attrs->av_receiving),
                               FlagChar(attrs->with_ptz), FlagChar(attrs->ptz_locked),
                               FlagChar(attrs->md_happening), FlagChar(attrs->is_day_mode),
                               CodecSetToText(attrs->live_codecs).c_str(),
                               RecordRequestListToText(kinds).c_str(),
                               CodecSetToText(attrs->rec_codec).c_str(),
                               TimeText(attrs->overdue_time).c_str()),
                  quiet);
}

// All four times must lie after zero. They are tested one by one and not against each other, so
// the order of begin and end is not part of this rule.
bool ES::channel_pre_recording_done_t::isValid() const
{
    const TimeValue zero;
    return !ChannelEqual(channel, ChannelOf(0, 0)) && TimeCompare(lfr_begin_time, zero) > 0 &&
           TimeCompare(lfr_end_time, zero) > 0 && TimeCompare(ffr_begin_time, zero) > 0 &&
           TimeCompare(ffr_end_time, zero) > 0;
}
// Besides the channel, both time ranges must match, so a second pre-recording on the same channel
// with other times is a different event.
bool ES::channel_pre_recording_done_t::isSame(const boost::shared_ptr<EventElement>& other) const
{
    const auto* o = As<channel_pre_recording_done_t>(other);
    return EventElement::isSame(other) && o && ChannelEqual(channel, o->channel) &&
           TimeEqual(lfr_begin_time, o->lfr_begin_time) && TimeEqual(lfr_end_time, o->lfr_end_time) &&
           TimeEqual(ffr_begin_time, o->ffr_begin_time) && TimeEqual(ffr_end_time, o->ffr_end_time);
}
std::string ES::channel_pre_recording_done_t::dump(bool quiet) const
{
    // Only whole seconds are printed, so two records that differ in the sub-second part of a time
    // look alike here although isSame() may tell them apart.
    return Finish(*this,
                  FormatString("channel[%s], lfr[%d, %d], ffr[%d, %d]", ChannelText(channel).c_str(),
                               lfr_begin_time.seconds, lfr_end_time.seconds, ffr_begin_time.seconds,
                               ffr_end_time.seconds),
                  quiet);
}

bool ES::user_changed_device_setting_t::isValid() const
{
    return user_id != 0 && !msg_id.empty() && ChannelUsable(channel);
}
bool ES::user_changed_device_setting_t::isSame(const boost::shared_ptr<EventElement>& other) const
{
    const auto* o = As<user_changed_device_setting_t>(other);
    return EventElement::isSame(other) && o && user_id == o->user_id && msg_id == o->msg_id &&
           ChannelEqual(channel, o->channel) && vmodel.vendor == o->vmodel.vendor &&
           vmodel.model == o->vmodel.model;
}
std::string ES::user_changed_device_setting_t::dump(bool quiet) const
{
    return Finish(*this,
                  FormatString("user[%d], msg_id[%s], channel[%s], vmodel[%s]", user_id, msg_id.c_str(),
                               ChannelText(channel).c_str(), CameraModelToText(vmodel).c_str()),
                  quiet);
}

bool ES::user_changed_account_authority_t::isValid() const { return user_id != 0 && !msg_id.empty(); }
bool ES::user_changed_account_authority_t::isSame(const boost::shared_ptr<EventElement>& other) const
{
    const auto* o = As<user_changed_account_authority_t>(other);
    return EventElement::isSame(other) && o && user_id == o->user_id && msg_id == o->msg_id;
}
std::string ES::user_changed_account_authority_t::dump(bool quiet) const
{
    return Finish(*this, FormatString("user[%d], msg_id[%s]", user_id, msg_id.c_str()), quiet);
}

// The flag `force` may have either value; the account id, the name and the reason must all be
// present.
bool ES::user_kicked_out_t::isValid() const { return user_id != 0 && !name.empty() && !reason.empty(); }
bool ES::user_kicked_out_t::isSame(const boost::shared_ptr<EventElement>& other) const
{
    const auto* o = As<user_kicked_out_t>(other);
    return EventElement::isSame(other) && o && user_id == o->user_id && name == o->name &&
           force == o->force && reason == o->reason;
}
std::string ES::user_kicked_out_t::dump(bool quiet) const
{
    return Finish(*this,
                  FormatString("uid[%d], name[%s], force[%c], reason[%s]", user_id, name.c_str(),
                               FlagChar(force), reason.c_str()),
                  quiet);
}

bool ES::ivs_missing_object_t::isValid() const { return ChannelUsable(channel); }
std::string ES::ivs_missing_object_t::dump(bool) const { return std::string(); }
bool ES::ivs_foreign_object_begin_t::isValid() const { return ChannelUsable(channel); }
std::string ES::ivs_foreign_object_begin_t::dump(bool) const { return std::string(); }
bool ES::ivs_foreign_object_end_t::isValid() const { return ChannelUsable(channel); }
std::string ES::ivs_foreign_object_end_t::dump(bool) const { return std::string(); }

std::string CameraModelToText(const CameraModel::retval& model)
{
    return model.vendor + ":" + model.model;
}

// The caller owns the returned array. Its 65 bytes leave ample room, since the longest value,
// -2147483648, takes 11 characters and a terminator. A formatting failure throws std::bad_cast.
std::unique_ptr<char[]> IntToText(int32_t value)
{
    auto text = std::make_unique<char[]>(65);
    if (std::snprintf(text.get(), 65, "%d", value) <= 0)
        throw std::bad_cast();
    return text;
}

bool IsEventPacketType(const PacketType& type)
{
    return IsEventClass(PacketClass(type));
}

// Reads a comma-separated list in which a piece is either a type name, as PacketTypeName spells
// it, or the numeric form, such as "19:7". Order and duplicates are kept, empty pieces are skipped
// and blanks are not trimmed. An unknown piece, or a list with no pieces, throws
// InvalidArgumentException. When this runs as the converter of the alarm's "type" attribute,
// ParseEventPayload catches that exception, so one bad piece drops the whole document.
std::vector<PacketType> ParseEventTypeList(const std::string& text)
{
    // Built once, on the first call, by asking PacketTypeName for the name of each candidate type.
    // The accepted names therefore follow that function without a second list to keep in step.
    static const std::map<std::string, PacketType> names = [] {
        std::map<std::string, PacketType> m;
        for (uint8_t cls : {kClassVideo, kClassAudio, kClassInternal, uint8_t(19), uint8_t(20),
                            uint8_t(21), uint8_t(23)}) {
            // Names are collected for sub-types 0 to 32 of the classes above. A type outside that
            // range can be given in the numeric form but not by name.
            for (uint32_t sub = 0; sub <= 32; ++sub) {
                const PacketType t = PacketTypeOf(cls, sub);
                const std::string name = PacketTypeName(t);
                // A name that starts with "unknown[" marks a number without a type and is left
                // out. Since emplace keeps the first entry, a name shared by two types belongs to
                // the one met earlier in these loops.
                if (name.rfind("unknown[", 0) != 0)
                    m.emplace(name, t);
            }
        }
        return m;
    }();
    std::vector<PacketType> out;
    size_t start = 0;
    // The `<=` lets the loop see the empty piece after a trailing comma. For "19:7," the first
    // piece ends at 4 and start becomes 5, the text's size; the next piece is empty, start becomes
    // 6 and the loop ends. Empty text also makes one pass and then fails the check after the loop.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty())
            continue;
        const auto named = names.find(piece);
        if (named != names.end()) {
            out.push_back(named->second);
            continue;
        }
        // The numeric form "class:sub-type", digits on both sides of one colon.
        const size_t colon = piece.find(':');
        // "19:7" passes, while ":7", "19:", "1:2:3" and "19: 7" do not. The npos test has to come
        // first, because the later ones do arithmetic on the colon's position.
        const bool numeric = colon != std::string::npos && colon > 0 && colon + 1 < piece.size() &&
                             piece.find_first_not_of("0123456789:") == std::string::npos &&
                             piece.find(':', colon + 1) == std::string::npos;
        if (!numeric)
            WQ_THROW(InvalidArgumentException);
        out.push_back(ParsePacketType(piece));
    }
    if (out.empty())
        WQ_THROW(InvalidArgumentException);
    return out;
}

// ---- parsers --------------------------------------------------------------------------------

namespace {

// Copies the converted text into a string, since the converter's buffer goes away with the local
// object on return.
std::string Utf8(const XMLCh* text)
{
    XmlToUtf8 t(text);
    return std::string(t.c_str(), t.size());
}

/** The attributes of one element that have a value, as written: name and value. */
using Attributes = std::vector<std::pair<std::string, std::string>>;

/** Common part of the parsers: one record, filled by the kind's element handler. */
template <typename Record>
class EventParserBase : public GenericXMLHandler {
public:
    EventParserBase() : GenericXMLHandler("/") {}
    // Filled while the document is being read and taken out by Run afterwards. After a failed
    // parse it may be half filled.
    Record record;

protected:
    virtual void onElement(const std::string& path, const Attributes& attrs) = 0;

    // Event documents carry their data in attributes, so element text, end tags and the document's
    // limits need no action.
    void onStartDocument() override {}
    void onEndDocument() override {}
    void onCharacters(const XMLCh* const, const XMLSize_t) override {}
    void onEndElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}
    void onStartElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                        const xercesc::Attributes& attrs) override
    {
        Attributes list;
        for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
            std::string value = Utf8(attrs.getValue(i));
            if (value.empty())
                continue; // an empty value leaves the field at its default
            // The qualified name is stored, so the tables must spell an attribute just as the
            // document does, with its prefix if it has one.
            list.emplace_back(Utf8(attrs.getQName(i)), std::move(value));
        }
        // Called once per start tag, even when no attribute has a value. A rule can thus reset or
        // append to the record for an element without attributes.
        onElement(GetCurrentPath(), list);
    }
};

// ---- what the attributes of an event document become --------------------------------------
//
// Each kind of event document is data: the elements whose attributes it reads (by path), and
// for each element a table of attribute name, member of the record and conversion.

int32_t Int(const std::string& v) { return std::atoi(v.c_str()); }
// Takes the leading whole number and sets the sub-second part to zero: "120.5" gives 120 seconds,
// and text without a leading number gives 0 instead of an error.
TimeValue Seconds(const std::string& v) { return TimeValue(static_cast<int32_t>(std::atol(v.c_str())), 0); }
// Exactly "Y" means true; "y", "1" and "true" all give false.
bool Yes(const std::string& v) { return v == "Y"; }
std::string Text(const std::string& v) { return v; }
Channel::retval ToChannel(const std::string& v) { return ParseChannel(v.c_str()); }
int32_t Reporter(const std::string& v) { return static_cast<int32_t>(ParseEventRecordKind(v)); }
// The list's bytes are copied into char because the record keeps its request kinds in that form;
// the dump converts them back.
std::vector<char> RecordRequests(const std::string& v)
{
    const auto kinds = ParseRecordRequestList(v);
    return std::vector<char>(kinds.begin(), kinds.end());
}

template <typename>
struct MemberOf;
// Takes the class out of a member pointer's type, so `&NewAlarm::name` gives NewAlarm as the
// target. A pointer to an inherited member carries the base class in its type, and the resulting
// Set would not fit a Field of the derived class. In that case the target has to be named
// explicitly, as the channel attribute table does.
template <typename Class, typename Type>
struct MemberOf<Type Class::*> {
    using Target = Class;
};

/** Stores the converted text in a member of the target (the member's class unless named). */
template <auto Member, auto Convert, typename Target = typename MemberOf<decltype(Member)>::Target>
void Set(Target& target, const std::string& value)
{
    target.*Member = Convert(value);
}

/** One attribute (or key) and where its value goes. */
template <typename Target>
struct Field {
    const char* name;
    // A plain function pointer to one instance of Set, so a table row holds no state and different
    // member types share one row type.
    void (*set)(Target&, const std::string&);
};
template <typename Target>
using Fields = std::vector<Field<Target>>;

/** Sets the fields named by the attributes; an attribute without a field is ignored. */
template <typename Target>
void Assign(Target& target, const Attributes& attrs, const Fields<Target>& fields)
{
    for (const auto& [name, value] : attrs)
        for (const Field<Target>& field : fields)
            if (name == field.name) {
                // An exception from the converter passes through here and ends the parse; fields
                // set before it keep their values, but Run then returns no record.
                field.set(target, value);
                break;
            }
}

/** One element of a document and what its attributes do to the record. */
template <typename Record>
struct ElementRule {
    const char* path;
    void (*apply)(Record&, const Attributes&);
};

/** An event document: how its record starts, and the rules of its elements. */
template <typename Record>
struct DocumentRules {
    // Runs once, when the parser is built and before the first element; null when the record needs
    // no preparation.
    void (*start)(Record&);
    std::vector<ElementRule<Record>> elements;
};

template <typename Record>
class TableParser : public EventParserBase<Record> {
public:
    explicit TableParser(const DocumentRules<Record>& rules) : m_rules(rules)
    {
        // `this->` is needed because the base class depends on the template argument, and an
        // unqualified `record` would not be looked up there.
        if (rules.start)
            rules.start(this->record);
    }

private:
    void onElement(const std::string& path, const Attributes& attrs) override
    {
        // The path must match a rule's text exactly, with the "wq:" prefixes. The loop does not
        // stop at a match, so two rules for one path would both run, in table order.
        for (const ElementRule<Record>& rule : m_rules.elements)
            if (path == rule.path)
                rule.apply(this->record, attrs);
    }
    // Held by reference, so the rules must outlive the parser; Run passes namespace-scope tables,
    // which do.
    const DocumentRules<Record>& m_rules;
};

/** The element sets the record's fields; with `fresh`, the record starts over first (the last
 *  such element of a document wins whole). */
template <typename Record, const Fields<Record>& kFields, bool fresh = false>
void Fill(Record& record, const Attributes& attrs)
{
    // Take two elements, the first with xpos 5 and the second without xpos. With `fresh` the
    // second leaves xpos at its default; without it the 5 would stay and the record would mix both
    // elements.
    if (fresh)
        record = Record();
    Assign(record, attrs, kFields);
}

using NewAlarm = ES::new_alarm_created_t;
const Fields<NewAlarm> kNewAlarm = {
    {"channel", Set<&NewAlarm::channel, ToChannel>},   {"volume_id", Set<&NewAlarm::volume_id, Int>},
    {"alarm_id", Set<&NewAlarm::alarm_id, Int>},       {"name", Set<&NewAlarm::name, Text>},
    {"type", Set<&NewAlarm::type, ParseEventTypeList>}, {"reporter", Set<&NewAlarm::reporter, Reporter>},
    {"state", Set<&NewAlarm::state, ParseAlarmState>}, {"time", Set<&NewAlarm::time, Seconds>},
    {"priority", Set<&NewAlarm::priority, Int>},
};

using AlarmSummary = ES::active_alarm_summary_t;
const Fields<AlarmSummary> kAlarmSummary = {
    {"channel", Set<&AlarmSummary::channel, ToChannel>},
    {"total", Set<&AlarmSummary::total, Int>},
};

/** One motion window of an activity report; the first level of an id stays. */
struct MotionLevel {
    // An element without an id attribute is entered under window 0.
    int32_t id = 0;
    int32_t level = 0;
};
const Fields<MotionLevel> kMotionLevel = {
    {"id", Set<&MotionLevel::id, Int>},
    {"percentage", Set<&MotionLevel::level, Int>},
};
void AddMotionLevel(ES::motion_activity_t& record, const Attributes& attrs)
{
    MotionLevel window;
    Assign(window, attrs, kMotionLevel);
    record.mwindows.emplace(window.id, window.level);
}

using MotionBegin = ES::camera_motion_begin_t;
// In motion documents "id" is the window number and the channel has its own attribute. In
// documents built around a wq:channel element, "id" is the channel itself.
const Fields<MotionBegin> kMotionBegin = {
    {"channel", Set<&MotionBegin::channel, ToChannel>}, {"id", Set<&MotionBegin::mwindow, Int>},
    {"xpos", Set<&MotionBegin::xpos, Int>},             {"ypos", Set<&MotionBegin::ypos, Int>},
    {"width", Set<&MotionBegin::width, Int>},           {"height", Set<&MotionBegin::height, Int>},
    {"percentage", Set<&MotionBegin::percentage, Int>},
};

using MotionEnd = ES::camera_motion_end_t;
const Fields<MotionEnd> kMotionEnd = {
    {"channel", Set<&MotionEnd::channel, ToChannel>},
    {"id", Set<&MotionEnd::mwindow, Int>},
};

using VideoLost = ES::camera_video_lost_t;
const Fields<VideoLost> kVideoLost = {{"id", Set<&VideoLost::channel, ToChannel>}};

using SWindowMoved = ES::swindow_moved_t;
using SWindow = SWindowMoved::swindow_t;
const Fields<SWindowMoved> kMovedChannel = {
    {"id", Set<&SWindowMoved::channel, ToChannel>},
    {"name", Set<&SWindowMoved::name, Text>},
};
const Fields<SWindow> kSWindow = {
    {"id", Set<&SWindow::channel, ToChannel>},          {"name", Set<&SWindow::name, Text>},
    {"xpos", Set<&SWindow::xpos, Int>},                 {"ypos", Set<&SWindow::ypos, Int>},
    {"width", Set<&SWindow::width, Int>},               {"height", Set<&SWindow::height, Int>},
    {"sensor_width", Set<&SWindow::sensor_width, Int>}, {"sensor_height", Set<&SWindow::sensor_height, Int>},
    {"enabled", Set<&SWindow::enabled, Yes>},
};
// Clears the channel and name but keeps the sub-windows gathered so far. If a document has two
// wq:channel elements, the record ends with the id and name of the last and the sub-windows of
// both.
void MovedChannel(SWindowMoved& record, const Attributes& attrs)
{
    record.channel = Channel::retval{};
    record.name.clear();
    Assign(record, attrs, kMovedChannel);
}
// Starts from a new window for each element, so an attribute missing here takes its default and
// not the value of the window before.
void AddSWindow(SWindowMoved& record, const Attributes& attrs)
{
    SWindow window;
    Assign(window, attrs, kSWindow);
    record.swindows.push_back(window);
}

using ChState = ES::ch_state_changed_t;
const Fields<ChState> kChStateChannel = {
    {"id", Set<&ChState::channel, ToChannel>},
    {"state", Set<&ChState::state, ParseChannelState>},
};
/** The channel's attributes, by the key of each key and value pair. */
const Fields<LiveRecordReadyAttrs> kChannelAttributes = {
    {"av.receiving", Set<&LiveRecordReadyAttrs::av_receiving, Yes, LiveRecordReadyAttrs>},
    {"with.ptz", Set<&LiveRecordReadyAttrs::with_ptz, Yes, LiveRecordReadyAttrs>},
    {"lock.ptz", Set<&LiveRecordReadyAttrs::ptz_locked, Yes, LiveRecordReadyAttrs>},
    {"md.happening", Set<&LiveRecordReadyAttrs::md_happening, Yes, LiveRecordReadyAttrs>},
    {"day.mode", Set<&LiveRecordReadyAttrs::is_day_mode, Yes, LiveRecordReadyAttrs>},
    {"recording.request", Set<&LiveRecordReadyAttrs::rec_types, RecordRequests, LiveRecordReadyAttrs>},
    {"live.codecs", Set<&LiveRecordReadyAttrs::live_codecs, CodecSetFromText, LiveRecordReadyAttrs>},
    {"record.codec", Set<&LiveRecordReadyAttrs::rec_codec, CodecSetFromText, LiveRecordReadyAttrs>},
    {"storage.ava.recycle", Set<&LiveRecordReadyAttrs::overdue_time, Seconds, LiveRecordReadyAttrs>},
};
struct KeyValue {
    std::string key;
    std::string value;
};
const Fields<KeyValue> kKeyValue = {{"key", Set<&KeyValue::key, Text>}, {"value", Set<&KeyValue::value, Text>}};
// Resets the channel and state before reading them, so a channel element without a state counts as
// 'I'. The attribute object is left alone, as the child elements fill it.
void StateChannel(ChState& record, const Attributes& attrs)
{
    record.channel = Channel::retval{};
    record.state = 'I';
    Assign(record, attrs, kChStateChannel);
}
void StateAttribute(ChState& record, const Attributes& attrs)
{
    // The element spells a setting as two XML attributes, key and value. They are collected here
    // first because either may come first in the tag.
    KeyValue pair;
    Assign(pair, attrs, kKeyValue);
    // The pair is passed on as if it were one attribute named by its key: key "with.ptz" with
    // value "Y" sets with_ptz. An unknown or missing key matches no field. A known key with an
    // empty value is still converted, so "storage.ava.recycle" then becomes 0 seconds. attrs must
    // already exist; the document's start function creates it.
    Assign(*record.attrs, {{pair.key, pair.value}}, kChannelAttributes);
}

using PreRecordingDone = ES::channel_pre_recording_done_t;
const Fields<PreRecordingDone> kPreRecordingDone = {
    {"id", Set<&PreRecordingDone::channel, ToChannel>},
    {"lfr_begin_time", Set<&PreRecordingDone::lfr_begin_time, Seconds>},
    {"lfr_end_time", Set<&PreRecordingDone::lfr_end_time, Seconds>},
    {"ffr_begin_time", Set<&PreRecordingDone::ffr_begin_time, Seconds>},
    {"ffr_end_time", Set<&PreRecordingDone::ffr_end_time, Seconds>},
};

using KickedOut = ES::user_kicked_out_t;
const Fields<KickedOut> kKickedOut = {
    {"id", Set<&KickedOut::user_id, Int>},  {"name", Set<&KickedOut::name, Text>},
    {"force", Set<&KickedOut::force, Yes>}, {"reason", Set<&KickedOut::reason, Text>},
};

using AuthorityChanged = ES::user_changed_account_authority_t;
const Fields<AuthorityChanged> kAuthorityChanged = {
    {"id", Set<&AuthorityChanged::user_id, Int>},
    {"msg_id", Set<&AuthorityChanged::msg_id, Text>},
};

using DeviceSettingChanged = ES::user_changed_device_setting_t;
const Fields<DeviceSettingChanged> kDeviceSettingChanged = {
    {"id", Set<&DeviceSettingChanged::user_id, Int>},
    {"msg_id", Set<&DeviceSettingChanged::msg_id, Text>},
    {"channel", Set<&DeviceSettingChanged::channel, ToChannel>},
};

const DocumentRules<NewAlarm> kNewAlarmDocument{nullptr, {{"/wq:event/wq:new_alarm", Fill<NewAlarm, kNewAlarm>}}};
const DocumentRules<AlarmSummary> kAlarmSummaryDocument{
    nullptr, {{"/wq:event/wq:active_alarm_summary", Fill<AlarmSummary, kAlarmSummary>}}};
const DocumentRules<ES::motion_activity_t> kMotionActivityDocument{nullptr, {{"/wq:event/wq:mwindow", AddMotionLevel}}};
const DocumentRules<MotionBegin> kMotionBeginDocument{
    nullptr, {{"/wq:event/wq:mwindow", Fill<MotionBegin, kMotionBegin, /*fresh*/ true>}}};
const DocumentRules<MotionEnd> kMotionEndDocument{
    nullptr, {{"/wq:event/wq:mwindow", Fill<MotionEnd, kMotionEnd, /*fresh*/ true>}}};
const DocumentRules<VideoLost> kVideoLostDocument{
    nullptr, {{"/wq:event/wq:channel", Fill<VideoLost, kVideoLost, /*fresh*/ true>}}};
// The sub-window rule has its own, longer path, because rules match a whole path and the channel
// rule does not cover its children.
const DocumentRules<SWindowMoved> kSWindowMovedDocument{
    nullptr, {{"/wq:event/wq:channel", MovedChannel}, {"/wq:event/wq:channel/wq:swindow", AddSWindow}}};
// The start function allocates the attribute object that StateAttribute dereferences and that
// isValid() demands. Without it, the first wq:attribute element would go through a null pointer.
const DocumentRules<ChState> kChStateDocument{
    [](ChState& record) { record.attrs = boost::shared_ptr<LiveRecordReadyAttrs>(new LiveRecordReadyAttrs); },
    {{"/wq:event/wq:channel", StateChannel}, {"/wq:event/wq:channel/wq:attribute", StateAttribute}}};
const DocumentRules<PreRecordingDone> kPreRecordingDoneDocument{
    nullptr, {{"/wq:event/wq:channel", Fill<PreRecordingDone, kPreRecordingDone>}}};
const DocumentRules<KickedOut> kKickedOutDocument{nullptr, {{"/wq:event/wq:account", Fill<KickedOut, kKickedOut>}}};
const DocumentRules<AuthorityChanged> kAuthorityChangedDocument{
    nullptr, {{"/wq:event/wq:account", Fill<AuthorityChanged, kAuthorityChanged>}}};
const DocumentRules<DeviceSettingChanged> kDeviceSettingChangedDocument{
    nullptr, {{"/wq:event/wq:account", Fill<DeviceSettingChanged, kDeviceSettingChanged>}}};

template <typename Record, const DocumentRules<Record>& kRules>
std::pair<bool, boost::any> Run(const boost::shared_array<char>& payload, uint32_t length)
{
    TableParser<Record> parser(kRules);
    // A document can be well formed and still give no record, for example an alarm without a name.
    // The result holds a copy under the exact type Record, so the receiver must any_cast to that
    // type. For a channel state the copy shares its attribute object through the shared pointer.
    if (ParseEventPayload(parser, payload, length) && parser.record.isValid())
        return {true, boost::any(parser.record)};
    return {false, boost::any()};
}

/** Every event kind that has a document, and its parse. */
struct EventKind {
    uint8_t cls;
    uint32_t sub;
    // Since Run takes the record type and rules as template arguments, its instances all have this
    // one signature and can sit in one table.
    std::pair<bool, boost::any> (*parse)(const boost::shared_array<char>&, uint32_t);
};
// The rows are searched from the top by class and sub-type. A new event kind needs a field table,
// its document rules and a row here; without the row, its packets are logged as unhandled and give
// no record.
const EventKind kEventKinds[] = {
    {19, 7, Run<NewAlarm, kNewAlarmDocument>},
    {19, 12, Run<AlarmSummary, kAlarmSummaryDocument>},
    {20, 5, Run<ES::motion_activity_t, kMotionActivityDocument>},
    {20, 3, Run<MotionBegin, kMotionBeginDocument>},
    {20, 4, Run<MotionEnd, kMotionEndDocument>},
    {20, 1, Run<VideoLost, kVideoLostDocument>},
    {20, 9, Run<SWindowMoved, kSWindowMovedDocument>},
    {20, 10, Run<ChState, kChStateDocument>},
    {20, 17, Run<PreRecordingDone, kPreRecordingDoneDocument>},
    {21, 21, Run<KickedOut, kKickedOutDocument>},
    {21, 9, Run<AuthorityChanged, kAuthorityChangedDocument>},
    {21, 1, Run<DeviceSettingChanged, kDeviceSettingChangedDocument>},
};

} // namespace

// Reads the whole document with `parser` as its handler and reports success as a bool. Exceptions
// from the reader and from the handler's converters are logged here and turned into false, so a
// malformed document does not reach the caller as an exception.
bool ParseEventPayload(GenericXMLHandler& parser, const boost::shared_array<char>& payload,
                       uint32_t length)
{
    using namespace xercesc;
    try {
        // The last argument tells Xerces not to adopt the buffer: the bytes stay with the shared
        // array, which must live until parse() returns. The length is passed along, so the payload
        // needs no terminating zero.
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(payload.get()), length,
                                 "pep.parser", false);
        std::unique_ptr<SAX2XMLReader> reader = CreateSAX2Reader();
        // The reader does not take ownership of its handlers. One object serves as both, so
        // content and parse errors arrive at the same parser.
        reader->setContentHandler(&parser);
        reader->setErrorHandler(&parser);
        reader->parse(source);
        return true;
    } catch (const OutOfMemoryException& e) {
        // OutOfMemoryException is not derived from XMLException in Xerces, so it needs a handler
        // of its own.
        WQ_LOG(EventLog(), kWarning, kAvafCode,
               "<%s> exception caught, \n\t message  : %s \n\t src info : %s:%d \n\t code\t  : %d \n",
               Utf8(e.getType()).c_str(), Utf8(e.getMessage()).c_str(), e.getSrcFile(),
               static_cast<int>(e.getSrcLine()), static_cast<int>(e.getCode()));
    } catch (const XMLException& e) {
        const int code = static_cast<int>(e.getCode());
        // Sorts the exception code into 0 to 3 for the log line and affects nothing else: code 2
        // gives 0, 100 gives 2, 365 gives 1 and 400 gives 3.
        const int severity = code >= 1 && code <= 3 ? 0 : code >= 4 && code <= 364 ? 2
                           : code == 365 || code == 366 ? 1 : 3;
        WQ_LOG(EventLog(), kWarning, kAvafCode,
               "<%s> exception caught, \n\t message  : %s \n\t src info : %s:%d \n\t code\t  : %d "
               "\n\t severity : %d \n",
               Utf8(e.getType()).c_str(), Utf8(e.getMessage()).c_str(), e.getSrcFile(),
               static_cast<int>(e.getSrcLine()), code, severity);
    } catch (const SAXParseException& e) {
        WQ_LOG(EventLog(), kWarning, kAvafCode,
               "<%s> exception caught, \n\t message  : %s \n\t line\t  : %d \n\t column   : %d "
               "\n\t document : %s \n",
               "SAXParseException", Utf8(e.getMessage()).c_str(), static_cast<int>(e.getLineNumber()),
               static_cast<int>(e.getColumnNumber()), Utf8(e.getSystemId()).c_str());
    } catch (...) {
        // Exceptions thrown by the attribute converters end up here too, such as the
        // InvalidArgumentException for a bad type list, as do SAX exceptions other than
        // SAXParseException.
        WQ_LOG(EventLog(), kWarning, kAvafCode, "Caught <Unknown> exception.");
    }
    return false;
}

// Two kinds of failure are kept apart. A type that is not an event, or a payload that is null or
// empty, throws InvalidArgumentException. An event kind without a parser, a malformed document or
// an invalid record returns false with an empty value.
std::pair<bool, boost::any> ParseEventPacket(const PacketType& type,
                                             const boost::shared_array<char>& payload,
                                             uint32_t length)
{
    try {
        if (!IsEventPacketType(type))
            WQ_THROW(InvalidArgumentException);
        if (!payload || length == 0)
            WQ_THROW(InvalidArgumentException);
        for (const EventKind& kind : kEventKinds)
            if (PacketClass(type) == kind.cls && PacketSub(type) == kind.sub)
                return kind.parse(payload, length);
        // Reached by types of an event class that have no row in the table; this is logged as a
        // warning and is not an error for the caller.
        WQ_LOG(EventLog(), kWarning, kAvafCode, "unhandled event type: %s.",
               PacketTypeName(type).c_str());
        return {false, boost::any()};
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    } catch (const std::exception& e) {
        // Trouble inside the document was already handled in ParseEventPayload. What arrives here
        // comes from the steps around it, such as a failed allocation while the record is copied,
        // and leaves as UnknownException.
        WQ_LOG(EventLog(), kWarning, kAvafCode, "Caught std::exception: %s.", e.what());
        WQ_THROW(UnknownException);
    }
}

} // namespace wq
