// Loading a large recorder into the element model from its replies, beside parsing the same
// replies alone with the same DOM in the same run: the system-basic reply into the recorder
// element, a channel list of 256 channels (with their alarm-rule offers rebuilt, as the channel
// factory does), a volume list recording those 256 channels, a template list of 1,000 schedules
// and an alarm search of 10,000 alarm records. The loader does per reply what the kernel
// controller does with it; the baseline parses each reply once.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/elements/tests/TestChannel.h"
#include "platform/msxml/XmlDom.h"

namespace {

using namespace wq;

constexpr int kChannels = 256;
// Has to divide kChannels exactly, since VolumeList gives each volume kChannels / kVolumes
// channels: 256 / 4 = 64. With a remainder, the last channels would be recorded on no volume.
constexpr int kVolumes = 4;
constexpr int kSchedules = 1000;
constexpr int kAlarms = 10000;

const std::u16string kOpen = u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='http://www.orvalis.example/wq'>";
const std::u16string kClose = u"</wq:msgbody>";

std::u16string N(int n)
{
    // Goes from narrow digits through CString to UTF-16, because the replies are assembled as
    // std::u16string.
    return CString(std::to_string(n).c_str()).str();
}

std::u16string SystemBasic()
{
    std::u16string x = kOpen + u"<wq:global><wq:vantor_basic name='Bench' config_id='1' manual_rec_period='60' "
                               u"sync_dev_setting='N'><wq:address_setting streaming_port='60001' "
                               u"msgbroker_port='60003' rec_request_port='60002' wqsp2_port='60005' "
                               u"streaming_data_max_port='30100' streaming_data_min_port='30000'/>"
                               u"<wq:product name='Vantor' vendor='Orvalis' version='3.1' branch_name='b'/>"
                               u"<wq:netdev_setting name='eth0' ip_addr='10.0.0.9'/><wq:eth_function pelion='Y'/>"
                               u"</wq:vantor_basic><wq:ntp_server_list><wq:ntp_server address='ntp' default='Y'/>"
                               u"</wq:ntp_server_list><wq:network_quality selected='1'>";
    for (int i = 1; i <= 5; ++i)
        x += u"<wq:level id='" + N(i) + u"' name='Level " + N(i) + u"'/>";
    return x + u"</wq:network_quality></wq:global>" + kClose;
}

std::u16string ChannelList()
{
    std::u16string x = kOpen + u"<wq:global><wq:channel_list>";
    // Channel ids run from 1:0 to 256:0 and uc_id from 1001 to 1256. VolumeList and AlarmSearch
    // build their channel references from the same "number:0" pattern, so a change here has to be
    // made there too.
    for (int c = 1; c <= kChannels; ++c)
        x += u"<wq:channel channel_id='" + N(c) + u":0' uc_id='" + N(1000 + c) + u"' name='Camera " + N(c) +
             u"' vmodel='Axis:P1344'/>";
    return x + u"</wq:channel_list></wq:global>" + kClose;
}

std::u16string VolumeList()
{
    std::u16string x = kOpen + u"<wq:storage>";
    for (int v = 0; v < kVolumes; ++v) {
        x += u"<wq:volume volume_id='v" + N(v) + u"' name='Volume " + N(v) + u"' state='enable' status='ok'>";
        // Repository ids continue across volumes, v * 4 + r: volume v0 holds r0 to r3 and volume
        // v3 holds r12 to r15. The base paths repeat per volume, /data/0 to /data/3.
        for (int r = 0; r < 4; ++r)
            x += u"<wq:repos id='r" + N(v * 4 + r) + u"' base='/data/" + N(r) +
                 u"' type='disk' total_space='2000000' used_space='1500000' free_space='500000' empty='N' used='Y' "
                 u"bad='N' full='N' earliest_data='1700000000' latest_data='1700900000'/>";
        // One-based and inclusive at both ends, so neighbouring volumes neither overlap nor leave
        // a gap: v = 0 gives channels 1 to 64, v = 1 gives 65 to 128 and v = 3 gives 193 to 256.
        for (int c = 1 + v * (kChannels / kVolumes); c <= (v + 1) * (kChannels / kVolumes); ++c)
            x += u"<wq:channel id='" + N(c) + u":0' earliest_data='1700000000' latest_data='1700900000' full='N' "
                 u"used='Y' bad='N' rec_used_space='4096'/>";
        x += u"</wq:volume>";
    }
    return x + u"</wq:storage>" + kClose;
}

std::u16string TemplateList()
{
    std::u16string x = kOpen + u"<wq:schedule_system><wq:template_list>";
    // The four kinds take turns by s % 4, which makes 250 of each. Remainders 2 and 3 become
    // weekly and monthly plans with seven entries each, so the reply also holds 500 * 7 = 3,500
    // day entries.
    for (int s = 0; s < kSchedules; ++s) {
        // Ids start at 2, so the thousand schedules are numbered 2 to 1001.
        const std::u16string id = N(s + 2);
        if (s % 4 == 0)
            x += u"<wq:timeframe_sched id='" + id + u"' name='Frame " + id +
                 u"' creator='U' begin='2024-01-01 00:00:00' end='2024-12-31 23:59:59'/>";
        else if (s % 4 == 1)
            x += u"<wq:once_sched id='" + id + u"' name='Once " + id + u"' creator='S' begin='2024-06-01 03:00:00'/>";
        else {
            const bool weekly = s % 4 == 2;
            const std::u16string tag = weekly ? u"wq:weekly_sched" : u"wq:monthly_sched";
            const std::u16string entry = weekly ? u"wq:weekly" : u"wq:monthly";
            // The type text matters to the loader, not just the tag: LoadSchedules searches it for
            // "ONCE" in capitals, so "MONTHLYONCE" becomes an RPC schedule and "Weekly" a normal
            // one.
            x += u"<" + tag + u" id='" + id + u"' name='Plan " + id + u"' type='" + (weekly ? u"Weekly" : u"MONTHLYONCE") +
                 u"' creator='U'>";
            for (int d = 1; d <= 7; ++d)
                x += u"<" + entry + u" begin='08:00:00' end='18:00:00' day='" + N(d) + u"'/>";
            x += u"</" + tag + u">";
        }
    }
    return x + u"</wq:template_list></wq:schedule_system>" + kClose;
}

std::u16string AlarmSearch()
{
    // The totals in this text are literals and do not follow kAlarms; change them together.
    std::u16string x = kOpen + u"<wq:alarm_system><wq:search_alarm offset='0' total='10000' max_records='10000'>";
    // Volumes and channels are assigned in rotation: alarm 0 lies on v0 with channel 1:0, alarm
    // 255 on v3 with 256:0, and alarm 256 starts again at v0 and 1:0. Each record also has a
    // digital input that names channel 1:0.
    for (int a = 0; a < kAlarms; ++a)
        x += u"<wq:alarm_record reporter='USER_ALARM_RECORD' alarm_id='" + N(a) + u"' volume_id='v" + N(a % kVolumes) +
             u"' type='20:3' state='INACTIVE' priority='3' begin_time='1700000000' end_time='1700000060' "
             u"acker='admin' ack_time='1700000100' alarm_source='camera' user_alarm_name='Motion'>"
             u"<wq:channel id='" + N(a % kChannels + 1) + u":0'/><wq:digital_input channel_id='1:0'/></wq:alarm_record>";
    return x + u"</wq:search_alarm></wq:alarm_system>" + kClose;
}

struct Replies {
    std::u16string basic = SystemBasic();
    std::u16string channels = ChannelList();
    std::u16string volumes = VolumeList();
    std::u16string templates = TemplateList();
    std::u16string alarms = AlarmSearch();
};

const Replies& TheReplies()
{
    // Built on the first call, from inside a running benchmark, when kOpen and kClose are already
    // initialised. Both benchmarks call this ahead of their timed loop, so generating the texts is
    // not measured, and both work on the same strings.
    static const Replies replies;
    return replies;
}

template <typename Visit>
void ForEach(const CXMLParser& parser, const WCHAR* tag, Visit visit)
{
    // The visitor runs synchronously while the parser and its node list are alive, so callers may
    // capture locals by reference.
    CComPtr<IXMLDOMNodeList> nodes = parser.GetXMLNodes(tag);
    for (int32_t i = 0; i < CXMLParser::GetXMLNodeListCount(nodes); ++i)
        visit(nodes->Item(i));
}

// Owns all that one load produces. It is created and destroyed inside the timed loop body, so the
// measured time includes tearing the model down.
struct LoadedRecorder {
    CElementContainer container;
    CSearchAlarmObjContainer alarms;
};

// One reply at a time, as the controller takes them: each document goes before the next.

void LoadChannels(CElementContainer& c, const std::u16string& reply)
{
    CXMLParser parser;
    parser.LoadXML(reply.c_str());
    ForEach(parser, u"wq:channel", [&](const CComPtr<IXMLDOMNode>& node) {
        auto channel = std::make_unique<test::TestChannel>();
        channel->channel_id = ele::Attr(node, u"channel_id");
        channel->uc_id = ele::Attr(node, u"uc_id");
        channel->vmodel = ele::Attr(node, u"vmodel");
        channel->SetName(ele::Attr(node, u"name"));
        // Both rebuilds need the raw pointer and therefore come before the move below, after which
        // `channel` is null.
        CEleAlarmRule::ResetAlarmRuleChannelEvents(channel.get());
        CEleAlarmRule::ResetAlarmRuleChannelActions(channel.get());
        c.Add(std::move(channel));
    });
}

void LoadVolumes(CElementContainer& c, const std::u16string& reply)
{
    CXMLParser parser;
    parser.LoadXML(reply.c_str());
    ForEach(parser, u"wq:volume", [&](const CComPtr<IXMLDOMNode>& node) {
        // Add returns the stored element, so the volume is filled after the container has taken
        // it, whereas a channel is complete before it is added. The volume receives its subtree as
        // XML text instead of the node.
        c.Add(std::make_unique<CEleVolume>(nullptr))->SetXML(ele::NodeXml(node));
    });
}

void LoadSchedules(CElementContainer& c, const std::u16string& reply)
{
    CXMLParser parser;
    parser.LoadXML(reply.c_str());
    // One pass over the document per tag, so schedules are added kind by kind and not in document
    // order: all time frames first, then the once, weekly and monthly ones.
    for (const WCHAR* tag : {u"wq:timeframe_sched", u"wq:once_sched", u"wq:weekly_sched", u"wq:monthly_sched"}) {
        ForEach(parser, tag, [&](const CComPtr<IXMLDOMNode>& node) {
            const CString type = ele::Attr(node, u"type");
            // A once_sched in these replies has no type attribute, so its tag alone has to mark it
            // as RPC; the others are decided by "ONCE" in their type. The bench data gives 250
            // once and 250 monthly plans as RPC and 500 normal ones. The GUI type is a constructor
            // argument, hence it is worked out before Add.
            const bool rpc = CString(tag) == u"wq:once_sched" || type.Find(u"ONCE") >= 0;
            auto* s = c.Add(std::make_unique<CEleSchedule>(nullptr, rpc ? GUI_TYPE_RPC : GUI_TYPE_NORMAL));
            s->tag = tag;
            s->type = type;
            s->id = ele::Attr(node, u"id");
            s->SetName(ele::Attr(node, u"name"));
            s->creator = ele::Attr(node, u"creator");
            s->begin = ele::Attr(node, u"begin");
            s->end = ele::Attr(node, u"end");
            // Only weekly and monthly plans have children here. An entry goes to `weekly` when its
            // own tag says so and to `monthly` otherwise, whatever the tag of the schedule around
            // it.
            ele::ForEachChildElement(node, [&](const CComPtr<IXMLDOMNode>& entry) {
                CEleSchedule_Weekly e{ele::Attr(entry, u"begin"), ele::Attr(entry, u"end"), ele::Attr(entry, u"day")};
                (ele::NameIs(entry, u"wq:weekly") ? s->weekly : s->monthly).push_back(std::move(e));
            });
        });
    }
}

void LoadAlarms(CSearchAlarmObjContainer& alarms, const CEleVantor& recorder, const std::u16string& reply)
{
    CXMLParser parser;
    parser.LoadXML(reply.c_str());
    ForEach(parser, u"wq:alarm_record", [&](const CComPtr<IXMLDOMNode>& node) {
        CAlarmObj a;
        a.alarm_id = ele::Attr(node, u"alarm_id");
        a.volume_id = ele::Attr(node, u"volume_id");
        a.type = ele::Attr(node, u"type");
        a.state = ele::Attr(node, u"state");
        a.priority = ele::Attr(node, u"priority");
        a.begin_time = ele::Attr(node, u"begin_time");
        a.end_time = ele::Attr(node, u"end_time");
        a.acker = ele::Attr(node, u"acker");
        a.ack_time = ele::Attr(node, u"ack_time");
        a.alarm_source = ele::Attr(node, u"alarm_source");
        a.user_alarm_name = ele::Attr(node, u"user_alarm_name");
        // Each record gets the address and name the recorder has at this moment, so the recorder
        // has to be filled before its alarms are loaded; a later rename would not reach records
        // already pushed.
        a.recorder_address = recorder.address;
        a.recorder_name = recorder.GetName();
        ele::ForEachChildElement(node, [&](const CComPtr<IXMLDOMNode>& child) {
            // A wq:channel child names the channel in `id`, other children in `channel_id`. Both
            // land in one list, in document order and without removing duplicates: alarm 5 gets
            // 6:0 and 1:0, alarm 0 gets 1:0 twice.
            const CString id = ele::NameIs(child, u"wq:channel") ? ele::Attr(child, u"id") : ele::Attr(child, u"channel_id");
            // Children that name no channel are left out instead of adding an empty id.
            if (!id.IsEmpty())
                a.channels.push_back(id);
        });
        alarms.results.Push(std::move(a));
    });
}

std::unique_ptr<LoadedRecorder> Load(const Replies& replies)
{
    auto loaded = std::make_unique<LoadedRecorder>();
    // `recorder` does not own the element; the container inside `loaded` does. It is used only
    // while `loaded` is still held here.
    auto* recorder = loaded->container.Add(std::make_unique<CEleVantor>(nullptr));
    // The basic reply comes first because LoadAlarms reads the recorder's fields. The channel,
    // volume and schedule loaders take just the container.
    recorder->UpdatePartialXML(replies.basic.c_str());
    LoadChannels(loaded->container, replies.channels);
    LoadVolumes(loaded->container, replies.volumes);
    LoadSchedules(loaded->container, replies.templates);
    LoadAlarms(loaded->alarms, *recorder, replies.alarms);
    return loaded;
}

void BM_LoadRecorder_ElementModel(benchmark::State& state)
{
    const Replies& replies = TheReplies();
    for (auto _ : state) {
        auto loaded = Load(replies);
        // Guards against a fast but incomplete load: 10,000 alarms and 1 + 256 + 4 + 1,000 = 1,261
        // elements, the 1 being the recorder itself. It compares counts, not contents.
        if (loaded->alarms.results.GetCount() != kAlarms || loaded->container.GetCount() != 1 + kChannels + kVolumes + kSchedules)
            state.SkipWithError("the recorder did not load whole");
        benchmark::DoNotOptimize(loaded);
    }
}
// Warmed up: the first load of a process also pays for growing the heap, which says nothing of
// the model.
BENCHMARK(BM_LoadRecorder_ElementModel)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);

void BM_LoadRecorder_ParseOnly(benchmark::State& state)
{
    const Replies& replies = TheReplies();
    for (auto _ : state) {
        for (const std::u16string* text : {&replies.basic, &replies.channels, &replies.volumes, &replies.templates,
                                           &replies.alarms}) {
            // A fresh parser per reply puts its construction and the release of the document into
            // the measured time, as in the loaders. The difference between the two benchmarks is
            // then roughly the cost of the element model.
            CXMLParser parser;
            benchmark::DoNotOptimize(parser.LoadXML(text->c_str()));
        }
    }
}
// Uses the same unit, warm-up and minimum time as the element-model benchmark, so that the two
// results can be compared directly.
BENCHMARK(BM_LoadRecorder_ParseOnly)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);

} // namespace

// Expands to main(), which has to be at global scope and so stands outside the unnamed namespace.
BENCHMARK_MAIN();
