#include "avaf/event_packet.h"

#include "avaf/element.h"
#include "avaf/values.h"
#include "xutil/exception.h"
#include "xutil/logging.h"
#include "xutil/xml_routine.h"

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

constexpr int32_t kWarning = 400;
constexpr uint32_t kAvafCode = 0x040100A0;

log4cpp::Category& EventLog()
{
    return log4cpp::Category::getInstance("wq.common.avaf");
}

char YesNo(bool v) { return v ? 'Y' : 'N'; }

std::string Head(const EventElement& e)
{
    return PacketTypeName(e.packetType()) + "> ";
}

std::string Finish(const EventElement& e, const std::string& body, bool quiet)
{
    return EmitDump(Head(e) + body, quiet);
}

bool InRange(const TimeValue& t)
{
    return TimeCompare(t, TimeValue(1000000000, 0)) >= 0 && TimeCompare(t, TimeMax()) <= 0;
}

template <typename T>
const T* As(const boost::shared_ptr<EventElement>& other)
{
    return dynamic_cast<const T*>(other.get());
}

} // namespace

EventElement::~EventElement() = default;

bool EventElement::isSame(const boost::shared_ptr<EventElement>& other) const
{
    return other && PacketTypeEqual(packetType(), other->packetType());
}

// ---- validity, sameness and text ------------------------------------------------------------

using ES = EventSerializer;

bool ES::new_alarm_created_t::isValid() const
{
    return ChannelUsable(channel) && volume_id >= 1 && volume_id <= 20 && alarm_id != 0 &&
           !name.empty() && !type.empty() && reporter != 0 && state != 0 && InRange(time);
}

std::string ES::new_alarm_created_t::dump(bool quiet) const
{
    const std::string types = PacketTypeListToNames(type).get(); // an empty list throws
    return Finish(*this,
                  FormatText("channel[%s], volume[%d], id[%d], name[%s], type[%s], reporter[%s], "
                             "state[%s], time[%d], priority[%d]",
                             ChannelText(channel).c_str(), volume_id, alarm_id, name.c_str(),
                             types.c_str(), RecordTypeToText(static_cast<uint32_t>(reporter)).get(),
                             AlarmStateToText(state).get(), time.seconds, priority),
                  quiet);
}

bool ES::active_alarm_summary_t::isValid() const { return ChannelUsable(channel); }
std::string ES::active_alarm_summary_t::dump(bool quiet) const
{
    return Finish(*this, FormatText("channel[%s], total[%d]", ChannelText(channel).c_str(), total), quiet);
}

bool ES::camera_video_lost_t::isValid() const { return !ChannelEqual(channel, ChannelOf(0, 0)); }
bool ES::camera_video_lost_t::isSame(const boost::shared_ptr<EventElement>& other) const
{
    const auto* o = As<camera_video_lost_t>(other);
    return EventElement::isSame(other) && o && ChannelEqual(channel, o->channel);
}
std::string ES::camera_video_lost_t::dump(bool quiet) const
{
    return Finish(*this, FormatText("channel[%s]", ChannelText(channel).c_str()), quiet);
}

bool ES::camera_motion_begin_t::isValid() const { return ChannelUsable(channel); }
bool ES::camera_motion_begin_t::isSame(const boost::shared_ptr<EventElement>& other) const
{
    const auto* o = As<camera_motion_begin_t>(other);
    return EventElement::isSame(other) && o && ChannelEqual(channel, o->channel);
}
std::string ES::camera_motion_begin_t::dump(bool quiet) const
{
    return Finish(*this,
                  FormatText("channel[%s], mwindow[%d], pos[%d, %d], wxh[%d x %d], percentage[%d]",
                             ChannelText(channel).c_str(), mwindow, xpos, ypos, width, height,
                             percentage),
                  quiet);
}

bool ES::camera_motion_end_t::isValid() const { return ChannelUsable(channel); }
bool ES::camera_motion_end_t::isSame(const boost::shared_ptr<EventElement>& other) const
{
    const auto* o = As<camera_motion_end_t>(other);
    return EventElement::isSame(other) && o && ChannelEqual(channel, o->channel);
}
std::string ES::camera_motion_end_t::dump(bool quiet) const
{
    return Finish(*this, FormatText("channel[%s], mwindow[%d]", ChannelText(channel).c_str(), mwindow), quiet);
}

bool ES::motion_activity_t::isValid() const { return !mwindows.empty(); }
std::string ES::motion_activity_t::dump(bool quiet) const
{
    std::string body;
    for (const auto& [id, level] : mwindows)
        body += FormatText(body.empty() ? "mwindow[%d, %d]" : ", mwindow[%d, %d]", id, level);
    return Finish(*this, body, quiet);
}

bool ES::swindow_moved_t::isValid() const
{
    return ChannelUsable(channel) && !name.empty() && !swindows.empty();
}
std::string ES::swindow_moved_t::dump(bool quiet) const
{
    std::string body = FormatText("main-ch[%s], main-cname[%s], swindow[%d]\n",
                                  ChannelText(channel).c_str(), name.c_str(),
                                  static_cast<int>(swindows.size()));
    for (const auto& s : swindows)
        body += FormatText("  sub-ch[%s], name[%s], position[%d, %d], window[%d x %d], "
                           "sensor[%d x %d], enabled[%c]\n",
                           ChannelText(s.channel).c_str(), s.name.c_str(), s.xpos, s.ypos, s.width,
                           s.height, s.sensor_width, s.sensor_height, YesNo(s.enabled));
    return Finish(*this, body, quiet);
}

bool ES::ch_state_changed_t::isValid() const { return ChannelUsable(channel) && attrs; }
std::string ES::ch_state_changed_t::dump(bool quiet) const
{
    const char* stateText = state == 'I' ? "INIT" : state == 'L' ? "L-READY" : state == 'R' ? "LR-READY" : "UNKNOWN";
    if (!attrs) {
        // Without attributes there is nothing behind the channel and state to print.
        return Finish(*this,
                      FormatText("channel[%s], state[%s], av-receiving[-], with-ptz[-], "
                                 "ptz-locked[-], md-happening[-], is_day_mode[-], live_codecs[-], "
                                 "recording[-], rec-codec[-], overdue_time[-].",
                                 ChannelText(channel).c_str(), stateText),
                      quiet);
    }
    const std::vector<uint8_t> kinds(attrs->rec_types.begin(), attrs->rec_types.end());
    return Finish(*this,
                  FormatText("channel[%s], state[%s], av-receiving[%c], with-ptz[%c], "
                             "ptz-locked[%c], md-happening[%c], is_day_mode[%c], live_codecs[%s], "
                             "recording[%s], rec-codec[%s], overdue_time[%s].",
                             ChannelText(channel).c_str(), stateText, YesNo(attrs->av_receiving),
                             YesNo(attrs->with_ptz), YesNo(attrs->ptz_locked),
                             YesNo(attrs->md_happening), YesNo(attrs->is_day_mode),
                             CodecSetToText(attrs->live_codecs).c_str(),
                             RecordRequestListToText(kinds).c_str(),
                             CodecSetToText(attrs->rec_codec).c_str(),
                             TimeText(attrs->overdue_time).c_str()),
                  quiet);
}

bool ES::channel_pre_recording_done_t::isValid() const
{
    const TimeValue zero;
    return !ChannelEqual(channel, ChannelOf(0, 0)) && TimeCompare(lfr_begin_time, zero) > 0 &&
           TimeCompare(lfr_end_time, zero) > 0 && TimeCompare(ffr_begin_time, zero) > 0 &&
           TimeCompare(ffr_end_time, zero) > 0;
}
bool ES::channel_pre_recording_done_t::isSame(const boost::shared_ptr<EventElement>& other) const
{
    const auto* o = As<channel_pre_recording_done_t>(other);
    return EventElement::isSame(other) && o && ChannelEqual(channel, o->channel) &&
           TimeEqual(lfr_begin_time, o->lfr_begin_time) && TimeEqual(lfr_end_time, o->lfr_end_time) &&
           TimeEqual(ffr_begin_time, o->ffr_begin_time) && TimeEqual(ffr_end_time, o->ffr_end_time);
}
std::string ES::channel_pre_recording_done_t::dump(bool quiet) const
{
    return Finish(*this,
                  FormatText("channel[%s], lfr[%d, %d], ffr[%d, %d]", ChannelText(channel).c_str(),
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
                  FormatText("user[%d], msg_id[%s], channel[%s], vmodel[%s]", user_id, msg_id.c_str(),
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
    return Finish(*this, FormatText("user[%d], msg_id[%s]", user_id, msg_id.c_str()), quiet);
}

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
                  FormatText("uid[%d], name[%s], force[%c], reason[%s]", user_id, name.c_str(),
                             YesNo(force), reason.c_str()),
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

std::vector<PacketType> ParseEventTypeList(const std::string& text)
{
    static const std::map<std::string, PacketType> names = [] {
        std::map<std::string, PacketType> m;
        for (uint8_t cls : {kClassVideo, kClassAudio, kClassInternal, uint8_t(19), uint8_t(20),
                            uint8_t(21), uint8_t(23)}) {
            for (uint32_t sub = 0; sub <= 32; ++sub) {
                const PacketType t = PacketTypeOf(cls, sub);
                const std::string name = PacketTypeName(t);
                if (name.rfind("unknown[", 0) != 0)
                    m.emplace(name, t);
            }
        }
        return m;
    }();
    std::vector<PacketType> out;
    size_t start = 0;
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

std::string Utf8(const XMLCh* text)
{
    XmlToUtf8 t(text);
    return std::string(t.c_str(), t.size());
}

/** Common part of the parsers: one record, filled by the kind's element handler. */
template <typename Record>
class EventParserBase : public GenericXMLHandler {
public:
    EventParserBase() : GenericXMLHandler("/") {}
    Record record;

protected:
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    virtual void onElement(const std::string& path, const Attributes& attrs) = 0;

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
            list.emplace_back(Utf8(attrs.getQName(i)), std::move(value));
        }
        onElement(GetCurrentPath(), list);
    }
};

int32_t Int(const std::string& v) { return std::atoi(v.c_str()); }
TimeValue Seconds(const std::string& v) { return TimeValue(static_cast<int32_t>(std::atol(v.c_str())), 0); }
bool Yes(const std::string& v) { return v == "Y"; }

class PEPkt_NewAlarmCreated_Parser : public EventParserBase<ES::new_alarm_created_t> {
    void onElement(const std::string& path, const Attributes& attrs) override
    {
        if (path != "/wq:event/wq:new_alarm")
            return;
        for (const auto& [k, v] : attrs) {
            if (k == "channel") record.channel = ParseChannel(v.c_str());
            else if (k == "volume_id") record.volume_id = Int(v);
            else if (k == "alarm_id") record.alarm_id = Int(v);
            else if (k == "name") record.name = v;
            else if (k == "type") record.type = ParseEventTypeList(v);
            else if (k == "reporter") record.reporter = static_cast<int32_t>(ParseEventRecordKind(v));
            else if (k == "state") record.state = ParseAlarmState(v);
            else if (k == "time") record.time = Seconds(v);
            else if (k == "priority") record.priority = Int(v);
        }
    }
};

class PEPkt_ActiveAlarmSummary_Parser : public EventParserBase<ES::active_alarm_summary_t> {
    void onElement(const std::string& path, const Attributes& attrs) override
    {
        if (path != "/wq:event/wq:active_alarm_summary")
            return;
        for (const auto& [k, v] : attrs) {
            if (k == "channel") record.channel = ParseChannel(v.c_str());
            else if (k == "total") record.total = Int(v);
        }
    }
};

class PEPkt_MotionActivity_Parser : public EventParserBase<ES::motion_activity_t> {
    void onElement(const std::string& path, const Attributes& attrs) override
    {
        if (path != "/wq:event/wq:mwindow")
            return;
        int32_t id = 0, level = 0;
        for (const auto& [k, v] : attrs) {
            if (k == "id") id = Int(v);
            else if (k == "percentage") level = Int(v);
        }
        record.mwindows.emplace(id, level); // the first level of an id stays
    }
};

class PEPkt_MotionBegin_Parser : public EventParserBase<ES::camera_motion_begin_t> {
    void onElement(const std::string& path, const Attributes& attrs) override
    {
        if (path != "/wq:event/wq:mwindow")
            return;
        record = ES::camera_motion_begin_t();
        for (const auto& [k, v] : attrs) {
            if (k == "channel") record.channel = ParseChannel(v.c_str());
            else if (k == "id") record.mwindow = Int(v);
            else if (k == "xpos") record.xpos = Int(v);
            else if (k == "ypos") record.ypos = Int(v);
            else if (k == "width") record.width = Int(v);
            else if (k == "height") record.height = Int(v);
            else if (k == "percentage") record.percentage = Int(v);
        }
    }
};

class PEPkt_MotionEnd_Parser : public EventParserBase<ES::camera_motion_end_t> {
    void onElement(const std::string& path, const Attributes& attrs) override
    {
        if (path != "/wq:event/wq:mwindow")
            return;
        record = ES::camera_motion_end_t();
        for (const auto& [k, v] : attrs) {
            if (k == "channel") record.channel = ParseChannel(v.c_str());
            else if (k == "id") record.mwindow = Int(v);
        }
    }
};

class PEPkt_VideoLost_Parser : public EventParserBase<ES::camera_video_lost_t> {
    void onElement(const std::string& path, const Attributes& attrs) override
    {
        if (path != "/wq:event/wq:channel")
            return;
        record = ES::camera_video_lost_t();
        for (const auto& [k, v] : attrs)
            if (k == "id") record.channel = ParseChannel(v.c_str());
    }
};

class PEPkt_SWinMoved_Parser : public EventParserBase<ES::swindow_moved_t> {
    void onElement(const std::string& path, const Attributes& attrs) override
    {
        if (path == "/wq:event/wq:channel") {
            record.channel = Channel::retval{};
            record.name.clear();
            for (const auto& [k, v] : attrs) {
                if (k == "id") record.channel = ParseChannel(v.c_str());
                else if (k == "name") record.name = v;
            }
        } else if (path == "/wq:event/wq:channel/wq:swindow") {
            ES::swindow_moved_t::swindow_t s;
            for (const auto& [k, v] : attrs) {
                if (k == "id") s.channel = ParseChannel(v.c_str());
                else if (k == "name") s.name = v;
                else if (k == "xpos") s.xpos = Int(v);
                else if (k == "ypos") s.ypos = Int(v);
                else if (k == "width") s.width = Int(v);
                else if (k == "height") s.height = Int(v);
                else if (k == "sensor_width") s.sensor_width = Int(v);
                else if (k == "sensor_height") s.sensor_height = Int(v);
                else if (k == "enabled") s.enabled = Yes(v);
            }
            record.swindows.push_back(s);
        }
    }
};

class PEPkt_ChStateChanged_Parser : public EventParserBase<ES::ch_state_changed_t> {
public:
    PEPkt_ChStateChanged_Parser() { record.attrs = boost::shared_ptr<LiveRecordReadyAttrs>(new LiveRecordReadyAttrs); }

private:
    void onElement(const std::string& path, const Attributes& attrs) override
    {
        if (path == "/wq:event/wq:channel") {
            record.channel = Channel::retval{};
            record.state = 'I';
            for (const auto& [k, v] : attrs) {
                if (k == "id") record.channel = ParseChannel(v.c_str());
                else if (k == "state") record.state = ParseChannelState(v);
            }
        } else if (path == "/wq:event/wq:channel/wq:attribute") {
            std::string key, value;
            for (const auto& [k, v] : attrs) {
                if (k == "key") key = v;
                else if (k == "value") value = v;
            }
            LiveRecordReadyAttrs& a = *record.attrs;
            if (key == "av.receiving") a.av_receiving = Yes(value);
            else if (key == "with.ptz") a.with_ptz = Yes(value);
            else if (key == "lock.ptz") a.ptz_locked = Yes(value);
            else if (key == "md.happening") a.md_happening = Yes(value);
            else if (key == "day.mode") a.is_day_mode = Yes(value);
            else if (key == "recording.request") {
                const auto kinds = ParseRecordRequestList(value);
                a.rec_types.assign(kinds.begin(), kinds.end());
            } else if (key == "live.codecs") a.live_codecs = CodecSetFromText(value);
            else if (key == "record.codec") a.rec_codec = CodecSetFromText(value);
            else if (key == "storage.ava.recycle") a.overdue_time = Seconds(value);
        }
    }
};

class PEPkt_PreRecordingDone_Parser : public EventParserBase<ES::channel_pre_recording_done_t> {
    void onElement(const std::string& path, const Attributes& attrs) override
    {
        if (path != "/wq:event/wq:channel")
            return;
        for (const auto& [k, v] : attrs) {
            if (k == "id") record.channel = ParseChannel(v.c_str());
            else if (k == "lfr_begin_time") record.lfr_begin_time = Seconds(v);
            else if (k == "lfr_end_time") record.lfr_end_time = Seconds(v);
            else if (k == "ffr_begin_time") record.ffr_begin_time = Seconds(v);
            else if (k == "ffr_end_time") record.ffr_end_time = Seconds(v);
        }
    }
};

class PEPkt_UserKickedOut_Parser : public EventParserBase<ES::user_kicked_out_t> {
    void onElement(const std::string& path, const Attributes& attrs) override
    {
        if (path != "/wq:event/wq:account")
            return;
        for (const auto& [k, v] : attrs) {
            if (k == "id") record.user_id = Int(v);
            else if (k == "name") record.name = v;
            else if (k == "force") record.force = Yes(v);
            else if (k == "reason") record.reason = v;
        }
    }
};

class PEPkt_UserAuthorityChanged_Parser : public EventParserBase<ES::user_changed_account_authority_t> {
    void onElement(const std::string& path, const Attributes& attrs) override
    {
        if (path != "/wq:event/wq:account")
            return;
        for (const auto& [k, v] : attrs) {
            if (k == "id") record.user_id = Int(v);
            else if (k == "msg_id") record.msg_id = v;
        }
    }
};

class PEPkt_UserChangedDeviceSetting_Parser : public EventParserBase<ES::user_changed_device_setting_t> {
    void onElement(const std::string& path, const Attributes& attrs) override
    {
        if (path != "/wq:event/wq:account")
            return;
        for (const auto& [k, v] : attrs) {
            if (k == "id") record.user_id = Int(v);
            else if (k == "msg_id") record.msg_id = v;
            else if (k == "channel") record.channel = ParseChannel(v.c_str());
        }
    }
};

template <typename Parser>
std::pair<bool, boost::any> Run(const boost::shared_array<char>& payload, uint32_t length)
{
    Parser parser;
    if (ParseEventPayload(parser, payload, length) && parser.record.isValid())
        return {true, boost::any(parser.record)};
    return {false, boost::any()};
}

} // namespace

bool ParseEventPayload(GenericXMLHandler& parser, const boost::shared_array<char>& payload,
                       uint32_t length)
{
    using namespace xercesc;
    try {
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(payload.get()), length,
                                 "pep.parser", false);
        std::unique_ptr<SAX2XMLReader> reader = CreateSAX2Reader();
        reader->setContentHandler(&parser);
        reader->setErrorHandler(&parser);
        reader->parse(source);
        return true;
    } catch (const OutOfMemoryException& e) {
        WQ_LOG(EventLog(), kWarning, kAvafCode,
               "<%s> exception caught, \n\t message  : %s \n\t src info : %s:%d \n\t code\t  : %d \n",
               Utf8(e.getType()).c_str(), Utf8(e.getMessage()).c_str(), e.getSrcFile(),
               static_cast<int>(e.getSrcLine()), static_cast<int>(e.getCode()));
    } catch (const XMLException& e) {
        const int code = static_cast<int>(e.getCode());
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
        WQ_LOG(EventLog(), kWarning, kAvafCode, "Caught <Unknown> exception.");
    }
    return false;
}

std::pair<bool, boost::any> ParseEventPacket(const PacketType& type,
                                             const boost::shared_array<char>& payload,
                                             uint32_t length)
{
    try {
        if (!IsEventPacketType(type))
            WQ_THROW(InvalidArgumentException);
        if (!payload || length == 0)
            WQ_THROW(InvalidArgumentException);
        const uint8_t cls = PacketClass(type);
        const uint32_t sub = PacketSub(type);
        auto is = [&](uint8_t c, uint32_t s) { return cls == c && sub == s; };
        if (is(19, 7)) return Run<PEPkt_NewAlarmCreated_Parser>(payload, length);
        if (is(19, 12)) return Run<PEPkt_ActiveAlarmSummary_Parser>(payload, length);
        if (is(20, 5)) return Run<PEPkt_MotionActivity_Parser>(payload, length);
        if (is(20, 3)) return Run<PEPkt_MotionBegin_Parser>(payload, length);
        if (is(20, 4)) return Run<PEPkt_MotionEnd_Parser>(payload, length);
        if (is(20, 1)) return Run<PEPkt_VideoLost_Parser>(payload, length);
        if (is(20, 9)) return Run<PEPkt_SWinMoved_Parser>(payload, length);
        if (is(20, 10)) return Run<PEPkt_ChStateChanged_Parser>(payload, length);
        if (is(20, 17)) return Run<PEPkt_PreRecordingDone_Parser>(payload, length);
        if (is(21, 21)) return Run<PEPkt_UserKickedOut_Parser>(payload, length);
        if (is(21, 9)) return Run<PEPkt_UserAuthorityChanged_Parser>(payload, length);
        if (is(21, 1)) return Run<PEPkt_UserChangedDeviceSetting_Parser>(payload, length);
        WQ_LOG(EventLog(), kWarning, kAvafCode, "unhandled event type: %s.",
               PacketTypeName(type).c_str());
        return {false, boost::any()};
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    } catch (const std::exception& e) {
        WQ_LOG(EventLog(), kWarning, kAvafCode, "Caught std::exception: %s.", e.what());
        WQ_THROW(UnknownException);
    }
}

} // namespace wq
