/*
 * Answers the account, mail, schedule, rule and alarm requests of a simulated recorder from state
 * held in memory. Requests reach one dispatcher through the reply table; it reads the XML body,
 * lists or changes the state under a single mutex and builds the reply. Notifications are only
 * collected during that time and go to the broker once the mutex is released; raising an alarm or
 * changing its state keeps the same order. Tests read and write the same state directly, and an
 * optional background thread raises alarms at a given rate, so access to the state has to take the
 * mutex.
 */
#include "testing/recorder-sim/AdminModel.h"

#include <cctype>
#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <deque>
#include <functional>

#include "messaging/message.h"
#include "testing/recorder-sim/BrokerService.h"
#include "testing/recorder-sim/SimXml.h"
#include "xutil/concurrency/ActiveObject.h"

namespace wq::sim {

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

/** Two password digests alike, without regard to the case of their hex digits and without
 *  stopping at the first difference. */
bool SameDigest(const std::string& a, const std::string& b)
{
    // A length difference is noted first, since the loop covers only the common part: without it
    // "AB" and "ABCD" would come out alike. Each pair of characters is upper-cased and XORed, so
    // "a1" against "A1" adds no bits, while one differing pair leaves a bit set in diff for good.
    // The casts to unsigned char keep toupper within the range it accepts.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        diff |= static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(a[i])) ^
                                           std::toupper(static_cast<unsigned char>(b[i])));
    return diff == 0;
}

std::string Quote(const std::string& value)
{
    return "'" + XmlEscape(value) + "'";
}

std::string Element(const std::string& tag, const Attributes& attributes, const std::string& inner = std::string())
{
    // Only attribute values are escaped. The inner text goes in as it is, because callers pass
    // finished child elements; plain text has to be escaped before it gets here. An empty inner
    // makes the element close itself, so callers that need separate start and end tags pass a
    // single blank, as the alarm and event searches do.
    std::string out = "<" + tag;
    for (const auto& [name, value] : attributes)
        out += " " + name + "=" + Quote(value);
    return inner.empty() ? out + "/>" : out + ">" + inner + "</" + tag + ">";
}

std::string Now()
{
    // UTC in a fixed-width form with the largest unit first, so that comparing two of these texts
    // as strings also compares the times; the alarm and event searches rely on this. The text
    // takes 19 characters, which the buffer holds with room to spare.
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

Reply Success(const std::string& content)
{
    Reply reply;
    reply.content = content;
    return reply;
}

Reply Failure(const std::string& code, const std::string& message)
{
    Reply reply;
    reply.result = "failure";
    reply.content = "<wq:error code=" + Quote(code) + " type='content' message=" + Quote(message) + "/>";
    return reply;
}

/** The ids of the elements of that name in the body. */
std::vector<std::string> IdsOf(const std::string& body, const std::string& name)
{
    std::vector<std::string> ids;
    for (const SimElement& element : ElementsOf(body, name))
        ids.push_back(element.attribute("id"));
    return ids;
}

bool Wanted(const std::vector<std::string>& ids, const std::string& id)
{
    // An empty list means the request named nothing in particular and so wants everything. With
    // ids "2" and "5", id "3" is refused; with no ids it passes.
    return ids.empty() || std::find(ids.begin(), ids.end(), id) != ids.end();
}

/** The element with its `id` attribute set to `id` (replaced when present). */
std::string WithId(const SimElement& element, const std::string& localName, const std::string& id)
{
    // The old id is dropped here and the new one is written first below, so that the stored
    // element does not carry two. Attribute values are quoted anew, whereas the inner XML is
    // copied unchanged. A rule with id='9' name='Door' stored under 4 starts as wq:rule id='4'
    // name='Door'. The wq: prefix is added to localName, so callers pass the name without it.
    std::string attributes;
    for (const auto& [name, value] : element.attributes)
        if (name != "id")
            attributes += " " + name + "=" + Quote(value);
    const std::string tag = "wq:" + localName;
    const std::string start = "<" + tag + " id=" + Quote(id) + attributes;
    return element.inner.empty() ? start + "/>" : start + ">" + element.inner + "</" + tag + ">";
}

/** A settings element: its attributes in the order the recorder writes them. */
struct Setting {
    std::string tag;
    Attributes values;
    std::string Xml() const { return Element(tag, values); }
    void Take(const SimElement& from)
    {
        // Each listed name is overwritten from the request's element, and attributes the setting
        // does not list are ignored. There is no merging with the former values, so an update has
        // to bring the complete set.
        for (auto& [name, value] : values)
            value = from.attribute(name);
    }
};

/** The rights a group can be granted: the recorder's own and, per camera, a camera's. */
constexpr const char* kSystemFunctions[] = {"ALARM_ACK_COMMENT",   "ALARM_SEARCH",          "CONFIG_ALARM_RULE",
                                            "CONFIG_CAMERA",       "CONFIG_NVR",            "CONFIG_SCHEDULE",
                                            "CONFIG_STORAGE",      "CONFIG_USER_ACCOUNT",   "OTHERS_EVENT_SEARCH",
                                            "OTHERS_SYSTEM_CONTROL"};
// Both tables serve twice: the constructor grants them in full to the built-in group, and
// QueryFunctionProfile lists them for clients, so a right added here shows up in both places.
constexpr const char* kCameraFunctions[] = {"CAMERA_VIEW_LIVE", "CAMERA_VIEW_PLAYBACK", "CAMERA_EXPORT",
                                            "CAMERA_MANUAL_RECORD", "CAMERA_PTZ_CONTROL"};

} // namespace

// Everything the requests and the test accessors work on. Once the model is constructed, the
// fields are read and written under AdminModel's m_mutex, and the accessors hand out copies, since
// a reference would outlive the lock.
struct AdminModel::State {
    std::map<std::string, SimAccount> accounts;
    std::map<std::string, SimGroup> groups;
    // Ids count up from 2 because the constructor gives 1 to the built-in account, and likewise to
    // the built-in group. The counters only go up, so they do not hand out an id again after a
    // removal.
    int nextAccount = 2;
    int nextGroup = 2;
    Setting sender{"wq:sender",
                   {{"mail_addr", "recorder@example.invalid"}, {"server", "smtp.example.invalid"}, {"port", "25"},
                    {"with_auth", "N"}, {"account", ""}, {"passwd", ""}, {"authtype", ""}}};
    Setting protect{"wq:protect", {{"max_num", "10"}, {"interval", "60"}}};
    Setting attachment{"wq:image_attachment",
                       {{"attach_image", "N"}, {"resolution", "CIF"}, {"format", "jpg"}, {"image_num", "1"}}};
    Setting autoAck{"wq:auto_ack", {{"ack_by_time", "0"}, {"ack_by_number", "0"}}};
    Setting recycle{"wq:recycle", {{"enable", "Y"}, {"max_reserving_time", "2592000"}}}; //< 30 days
    Setting remote{"wq:remote_control",
                   {{"config_id", "1"}, {"restart_service_once_id", ""}, {"restart_service_sched_id", ""},
                    {"reboot_once_id", ""}, {"reboot_sched_id", ""}, {"turn_off_once_id", ""}, {"turn_off_sched_id", ""}}};
    std::vector<std::pair<std::string, std::string>> templates; //< id, element
    int nextTemplate = 2;
    // The key is a number, unlike the text keys of accounts and groups, so rule 10 lists after
    // rule 9, where text order would put "10" before "9". The value is the complete element with
    // this id written into it by WithId, ready to go into a reply unchanged.
    std::map<int, std::string> rules; //< id, element (ordered by id)
    int nextRule = 1;
    std::deque<SimAlarm> alarms;
    uint64_t nextAlarm = 1;
    std::deque<SimEvent> events; //< newest last
};

AdminModel::AdminModel(BrokerService& broker, AdminModelOptions options)
    : m_broker(broker), m_options(std::move(options)), m_state(std::make_unique<State>())
{
    // The values go by position, so their order has to follow the fields of SimAccount. Id 1 is
    // the one RemoveAccount refuses to delete, and RemoveGroup protects the group of the same id
    // made below.
    m_state->accounts["1"] = SimAccount{"1", "admin", "Administrator", "", "", "1", "1", "Y", "", "", ""};
    SimGroup admins{"1", "Administrators", "Every right", {}, {}};
    admins.functions.assign(std::begin(kSystemFunctions), std::end(kSystemFunctions));
    // The channels are fixed at this moment: with "1" and "2" in the options, the group starts
    // with two entries of five camera rights each. The member is read here because the parameter
    // has been moved from.
    for (const std::string& channel : m_options.channels)
        admins.channelRights[channel].assign(std::begin(kCameraFunctions), std::end(kCameraFunctions));
    m_state->groups["1"] = admins;
    m_state->templates.emplace_back(
        "1", "<wq:weekly_sched id='1' name='24*7' type='Weekly' creator='S'><wq:weekly begin='00:00:00' "
             "end='24:00:00' day='0'/></wq:weekly_sched>");
}

AdminModel::~AdminModel()
{
    // The source's thread calls raiseAlarm, which uses the mutex, the state and the broker, so it
    // has to be stopped before the members are torn down.
    stopAlarmSource();
}

void AdminModel::install(ReplyTable& replies)
{
    // A request is bound to answer() only if its name stands here, and it gets a real answer only
    // if answer() has a branch for it; a name without a branch is met with an empty success. A new
    // request therefore needs both.
    static const char* const kNames[] = {
        "Query.Vantor.Account.QueryAccount", "Query.Vantor.Account.QueryGroupDetail",
        "Update.Vantor.Account.CreateAccount", "Update.Vantor.Account.RemoveAccount",
        "Update.Vantor.Account.ModifyAccountProfile", "Update.Vantor.Account.ModifyAccountPassword",
        "Update.Vantor.Account.CreateGroup", "Update.Vantor.Account.ModifyGroupProfile",
        "Update.Vantor.Account.RemoveGroup", "Update.Vantor.Account.SetGroupAuthorizationTable",
        "Query.Vantor.Mail.SMTPSender", "Update.Vantor.Mail.SMTPSender", "Control.Vantor.Mail.TestMail",
        "Query.Vantor.Alarm.SystemMailRule", "Update.Vantor.Alarm.SystemMailRule", "Query.Vantor.Alarm.AutoACK",
        "Update.Vantor.Alarm.AutoACK", "Query.Vantor.Record.RecycleDetails", "Update.Vantor.Record.Recycle",
        "Query.Vantor.Global.RemoteControl", "Update.Vantor.Global.RemoteControl",
        "Query.Vantor.Schedule.TemplateList", "Update.Vantor.Schedule.CreateTemplateItem",
        "Update.Vantor.Schedule.ChangeTemplateItem", "Update.Vantor.Schedule.RemoveTemplateItem",
        "Query.Vantor.Alarm.SearchAllRule", "Query.Vantor.Alarm.SearchRule", "Update.Vantor.Alarm.CreateRule",
        "Update.Vantor.Alarm.ModifyRule", "Update.Vantor.Alarm.RemoveRule", "Query.Vantor.Alarm.SearchAlarms",
        "Query.Vantor.Alarm.ActiveAlarmSummary", "Query.Vantor.Alarm.ViewAlarmInfo",
        "Query.Vantor.Alarm.SearchEvents", "Update.Vantor.Alarm.AcknowledgeAlarm",
        "Update.Vantor.Alarm.AcknowledgeBatchOfAlarm", "Control.Vantor.Alarm.UserKeyTriggerEvent",
        "Control.Vantor.Alarm.ConfirmUserEvent", "Query.Vantor.Account.QueryFunctionProfile",
        "Query.Vantor.Account.QueryAccountDetail", "Query.Vantor.Account.QueryGroup",
        "Query.Vantor.Account.AuthorizationTable", "Query.Vantor.Account.GroupAuthorizationTable",
        "Control.Vantor.Account.CheckAuthorization", "Query.Vantor.Alarm.SearchAlarmSnapshot",
    };
    for (const char* name : kNames) {
        const std::string message = name;
        // The handler keeps its own copy of the name and a bare pointer to this model, so the
        // model has to outlive the table's use of these handlers. The handlers share one body; the
        // name tells answer() which request came in.
        replies.setComputed(message, [this, message](const WQMBMessage& request) {
            return answer(message, request.payloadText());
        });
    }
}

void AdminModel::notify(const std::string& name, const std::string& content)
{
    // The callers here do this with m_mutex released: the mutex is not recursive, so a receiver
    // that came back into the model on the same thread would otherwise deadlock.
    m_broker.notify(name, content);
}

// ---- state for tests ------------------------------------------------------------------------

void AdminModel::setAccount(const SimAccount& account)
{
    // Adds the account or replaces the one with the same id. Nothing is announced to clients and
    // the id counter stays where it is, in contrast to the CreateAccount request, which assigns
    // the id itself.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state->accounts[account.id] = account;
}

void AdminModel::setGroup(const SimGroup& group)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state->groups[group.id] = group;
}

bool AdminModel::account(const std::string& id, SimAccount& out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_state->accounts.find(id);
    if (it == m_state->accounts.end())
        return false;
    out = it->second;
    return true;
}

bool AdminModel::accountNamed(const std::string& name, SimAccount& out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [id, account] : m_state->accounts)
        if (account.name == name) {
            out = account;
            return true;
        }
    return false;
}

void AdminModel::setPassphrase(const std::string& name, const std::string& digest)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& [id, account] : m_state->accounts)
        if (account.name == name)
            account.passphrase = digest;
}

bool AdminModel::group(const std::string& id, SimGroup& out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_state->groups.find(id);
    if (it == m_state->groups.end())
        return false;
    out = it->second;
    return true;
}

bool AdminModel::channelRightsOf(const std::string& userName,
                                 std::map<std::string, std::vector<std::string>>& out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto account = std::find_if(m_state->accounts.begin(), m_state->accounts.end(),
                                      [&](const auto& a) { return a.second.name == userName; });
    // An unknown user and a user without camera rights are kept apart: the first returns false and
    // leaves out untouched, the second returns true with an empty map. The latter also covers an
    // account whose groupId names no existing group.
    if (account == m_state->accounts.end())
        return false;
    const auto group = m_state->groups.find(account->second.groupId);
    out.clear();
    if (group != m_state->groups.end())
        out = group->second.channelRights;
    return true;
}

size_t AdminModel::accountCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state->accounts.size();
}

size_t AdminModel::ruleCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state->rules.size();
}

std::string AdminModel::ruleXml(int id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_state->rules.find(id);
    return found != m_state->rules.end() ? found->second : std::string();
}

int AdminModel::addRule(const std::string& ruleXml)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The id comes from the counter, and WithId overwrites any id the given text carries, so the
    // key and the id inside the XML agree. SearchRule, which selects by key but sends the XML,
    // depends on that.
    const int id = m_state->nextRule++;
    m_state->rules[id] = WithId(FirstOf(ruleXml, "rule"), "rule", std::to_string(id));
    return id;
}

bool AdminModel::rulesFor(const std::string& condition, const std::string& channel, const std::string& point,
                          std::vector<SimRuleMatch>& out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The matches go to out, while the return value only tells whether any rule exists. A caller
    // can thus tell "no rules are set up" (false, empty list) from "rules exist but none applies"
    // (true, empty list).
    out.clear();
    for (const auto& [id, xml] : m_state->rules) {
        const SimElement rule = FirstOf(xml, "rule");
        if (rule.attribute("enabled") == "N")
            continue;
        // The condition's name is the element to look for inside the rule's conditions, and one
        // fitting element is enough. A rule with channel_id='2' point='1' meets channel "2" with
        // point "1" or with an empty point, which matches every point, but not with point "3".
        // Channels are compared as plain text here, so "2" and "2:0" differ. A rule without such
        // an element is skipped too, since none_of holds for an empty list.
        const std::vector<SimElement> met = ElementsOf(FirstOf(rule.inner, "conditions").inner, condition);
        if (std::none_of(met.begin(), met.end(), [&](const SimElement& c) {
                return c.attribute("channel_id") == channel && (point.empty() || c.attribute("point") == point);
            }))
            continue;
        SimRuleMatch match;
        match.id = std::to_string(id);
        match.name = rule.attribute("name");
        match.priority = rule.attribute("priority");
        match.description = UnescapeXml(FirstOf(rule.inner, "description").inner);
        // What counts is that the action element is present at all; FirstOf reports this through
        // its last argument, and the element's content is not looked at.
        bool indexed = false;
        FirstOf(FirstOf(rule.inner, "actions").inner, "index_as_user_alarm", &indexed);
        match.userAlarm = indexed;
        out.push_back(match);
    }
    return !m_state->rules.empty();
}

size_t AdminModel::templateCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state->templates.size();
}

std::vector<std::pair<std::string, std::string>> AdminModel::templates() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state->templates;
}

std::string AdminModel::setting(const std::string& element, const std::string& attribute) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Tag and attribute are matched exactly, the tag with its wq: prefix. The result is empty for
    // an unknown pair and also for a known attribute that is blank, such as "account" of
    // "wq:sender" at the start, so an empty text does not prove the name wrong.
    for (const Setting* s : {&m_state->sender, &m_state->protect, &m_state->attachment, &m_state->autoAck,
                             &m_state->recycle, &m_state->remote})
        if (s->tag == element)
            for (const auto& [name, value] : s->values)
                if (name == attribute)
                    return value;
    return {};
}

// ---- alarms ---------------------------------------------------------------------------------

namespace {

std::string AlarmRecord(const SimAlarm& alarm, bool withChannel)
{
    std::string children = Element("wq:attribute", {{"key", "index.1"}, {"value", alarm.channel}});
    if (!alarm.point.empty())
        children += Element("wq:attribute", {{"key", "index.2"}, {"value", alarm.point}});
    // Search replies ask for this extra child, the new-alarm notification does not. Its kind
    // follows the point: channel "3" with no point gives wq:channel id='3', and with a point it
    // gives wq:digital_input channel_id='3'.
    if (withChannel)
        children += alarm.point.empty() ? Element("wq:channel", {{"id", alarm.channel}})
                                        : Element("wq:digital_input", {{"channel_id", alarm.channel}});
    return Element("wq:alarm_record",
                   {{"alarm_id", alarm.id}, {"volume_id", alarm.volume}, {"alarm_source", alarm.source},
                    {"priority", alarm.priority}, {"state", alarm.state}, {"begin_time", alarm.begin},
                    {"end_time", ""}, {"type", alarm.type}, {"user_alarm_name", alarm.name},
                    {"reporter", alarm.reporter}, {"acker", alarm.acker}, {"ack_time", alarm.ackTime}},
                   children);
}

/** Event records one search answer holds at most, the newest first. */
constexpr long kMaxSearchEvents = 10000;

SimEvent EventOf(const SimAlarm& alarm, const std::string& type)
{
    SimEvent event;
    event.type = type;
    event.begin = Now();
    event.alarmId = alarm.id;
    event.volumeId = alarm.volume;
    event.params.emplace_back("index.1", alarm.channel);
    if (!alarm.point.empty())
        event.params.emplace_back("index.2", alarm.point);
    return event;
}

/** The event-log entry of an acknowledgement: the account (by id, the log's form) and the alarm. */
SimEvent AcknowledgedEvent(const SimAlarm& alarm, const std::string& accountId)
{
    SimEvent event;
    // In this event index.1 is the account, not the channel. SearchEvents matches its user
    // condition against this parameter, so it has to hold the account's id and not its name.
    event.type = "21:14";
    event.begin = Now();
    event.alarmId = alarm.id;
    event.volumeId = alarm.volume;
    event.params.emplace_back("index.1", accountId);
    event.params.emplace_back("index.2", alarm.id);
    return event;
}

std::string EventRecord(const SimEvent& event)
{
    std::string params;
    for (const auto& [key, value] : event.params)
        params += Element("wq:param", {{"key", key}, {"value", value}});
    return Element("wq:event_record",
                   {{"alarm_id", event.alarmId}, {"volume_id", event.volumeId}, {"type", event.type},
                    {"begin_time", event.begin}},
                   params);
}

// The source condition lists types ("19:0,21:4"); a code of 0 stands for every event of its
// category. No condition matches every event.
bool SourceMatches(const std::string& condition, const std::string& type)
{
    if (condition.empty())
        return true;
    // Worked through for the condition "19:0,21:4": type "19:7" has category "19" and matches the
    // first entry as "19:0"; type "21:4" matches the second literally; type "21:14" matches
    // neither, because whole entries are compared.
    const std::string category = type.substr(0, type.find(':'));
    size_t start = 0;
    while (start <= condition.size()) {
        size_t end = condition.find(',', start);
        // The last entry has no comma after it, so it runs to the end of the text; start then
        // becomes size + 1, which ends the loop.
        if (end == std::string::npos)
            end = condition.size();
        const std::string wanted = condition.substr(start, end - start);
        if (wanted == type || wanted == category + ":0")
            return true;
        start = end + 1;
    }
    return false;
}

// A channel as "number" or "number:stream": a bare number is the camera's main stream.
bool SameChannel(const std::string& a, const std::string& b)
{
    const auto full = [](const std::string& id) { return id.find(':') == std::string::npos ? id + ":0" : id; };
    // "3" becomes "3:0" and so equals it, while "3:1" is another stream and differs. An event
    // without a channel gives an empty text, which would turn into ":0", so it is refused first.
    return !a.empty() && full(a) == full(b);
}

} // namespace

std::string AdminModel::raiseAlarm(SimAlarm alarm)
{
    std::string record;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        State& s = *m_state;
        // An id or begin time brought by the caller is kept; only blank ones are filled in, and
        // the counter moves only when it supplies the id.
        if (alarm.id.empty())
            alarm.id = std::to_string(s.nextAlarm++);
        if (alarm.begin.empty())
            alarm.begin = Now();
        // Makes room for one more before appending. Ended alarms go first, the oldest of them, and
        // only when none has ended does the oldest alarm of all give way. With room for 2, alarm 1
        // active and alarm 2 INACTIVE, raising alarm 3 drops 2 and keeps 1. The test for an empty
        // list matters when the limit is 0: the size condition then always holds, and erase would
        // be called on an empty deque.
        while (s.alarms.size() >= m_options.maxAlarms && !s.alarms.empty()) {
            auto ended = std::find_if(s.alarms.begin(), s.alarms.end(),
                                      [](const SimAlarm& a) { return a.state == "INACTIVE"; });
            s.alarms.erase(ended != s.alarms.end() ? ended : s.alarms.begin());
        }
        s.alarms.push_back(alarm);
        s.events.push_back(EventOf(alarm, alarm.type));
        // The event log shares the alarm limit but drops strictly by age, so an alarm can still be
        // listed after its event is gone.
        while (s.events.size() > m_options.maxAlarms)
            s.events.pop_front();
        record = AlarmRecord(alarm, false);
    }
    ++m_raised;
    notify("Notification.Vantor.Global.NewAlarmCreated", "<wq:alarm_system>" + record + "</wq:alarm_system>");
    return alarm.id;
}

bool AdminModel::changeAlarmState(const std::string& id, const std::string& state, const std::string& acker)
{
    std::string record;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = std::find_if(m_state->alarms.begin(), m_state->alarms.end(),
                               [&](const SimAlarm& a) { return a.id == id; });
        if (it == m_state->alarms.end())
            return false;
        it->state = state;
        // Without an acker this is a plain change of state: the old acker and time stay, and no
        // acknowledgement is logged.
        if (!acker.empty()) {
            it->acker = acker;
            it->ackTime = Now();
        }
        record = Element("wq:alarm_record", {{"alarm_id", it->id}, {"volume_id", it->volume}, {"acker", it->acker},
                                             {"ack_time", it->ackTime}, {"state", it->state}});
        if (!acker.empty())
            m_state->events.push_back(AcknowledgedEvent(*it, acker));
    }
    notify("Notification.Vantor.Global.AlarmStateChanged", "<wq:alarm_system>" + record + "</wq:alarm_system>");
    return true;
}

void AdminModel::addEvent(SimEvent event)
{
    if (event.begin.empty())
        event.begin = Now();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state->events.push_back(std::move(event));
    while (m_state->events.size() > m_options.maxAlarms)
        m_state->events.pop_front();
}

size_t AdminModel::eventCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state->events.size();
}

size_t AdminModel::activeAlarmCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<size_t>(std::count_if(m_state->alarms.begin(), m_state->alarms.end(),
                                             [](const SimAlarm& a) { return a.state != "INACTIVE"; }));
}

bool AdminModel::startAlarmSource(double perSecond, uint64_t total)
{
    // Refused before the running source is touched, so a rate of zero or less leaves the present
    // one at work. A valid call stops that source first and then sets up its own.
    if (perSecond <= 0)
        return false;
    stopAlarmSource();
    m_source = std::make_unique<concurrency::ActiveObject>("wq-sim-alarms");
    return m_source->start([this, perSecond, total](const concurrency::StopToken& stop) {
        const auto start = std::chrono::steady_clock::now();
        uint64_t raised = 0;
        size_t channel = 0;
        while (!stop.stopRequested() && (total == 0 || raised < total)) {
            // The alarms due are worked out from the whole time since the start, not added up per
            // wake-up, so late wake-ups do not slow the rate. At 200 per second, 12.5 ms after the
            // start gives 2.5, cut to 2; if the thread next looks at 50 ms, 10 are due and 8 are
            // raised in one go. A total of 0 means no end.
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            uint64_t due = static_cast<uint64_t>(seconds * perSecond);
            // Keeps the last burst from going over the total: with 95 raised of 100 and 110 due by
            // the clock, only 5 follow.
            if (total != 0)
                due = std::min(due, total);
            for (; raised < due && !stop.stopRequested(); ++raised) {
                SimAlarm alarm;
                // The channels take turns: with three of them, alarms 1 to 4 go to the first,
                // second, third and first again. The check for an empty list also keeps the
                // remainder from dividing by zero.
                if (!m_options.channels.empty())
                    alarm.channel = m_options.channels[channel++ % m_options.channels.size()];
                raiseAlarm(alarm);
            }
            if (!stop.waitFor(std::chrono::milliseconds(5)))
                break;
        }
    });
}

void AdminModel::stopAlarmSource()
{
    if (m_source != nullptr)
        m_source->stop();
    m_source.reset();
}

// ---- replies --------------------------------------------------------------------------------

Reply AdminModel::answer(const std::string& name, const std::string& body)
{
    // Messages are queued here while the mutex is held and sent at the end, in the order they were
    // added; a change of authority is likewise only noted. The branches and lambdas below work on
    // the state under this one lock, so they must not call the public accessors, which would try
    // to take it again.
    std::vector<std::pair<std::string, std::string>> notifications;
    bool authorityChanged = false;
    Reply reply;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        State& s = *m_state;
        auto accountXml = [](const SimAccount& a) {
            return Element("wq:account",
                           {{"id", a.id}, {"name", a.name}, {"full_name", a.fullName}, {"group_id", a.groupId},
                            {"enabled", a.enabled}, {"position", a.position}, {"department", a.department},
                            {"sched_template_id", a.scheduleTemplateId}},
                           Element("wq:email", {{"address", a.email}}) + Element("wq:cellphone", {{"number", a.cellphone}}));
        };
        // Rights come in two forms: authority with a function attribute for the recorder's own,
        // and device_authority per channel with channel_function grants inside. readGroup takes in
        // the same form, so a client can send back what it read.
        auto groupXml = [&](const SimGroup& g) {
            std::string inner = "<wq:description>" + XmlEscape(g.description) + "</wq:description>";
            for (const std::string& f : g.functions)
                inner += Element("wq:authority", {{"function", f}});
            for (const auto& [channel, functions] : g.channelRights) {
                std::string grants;
                for (const std::string& f : functions)
                    grants += Element("wq:authority", {{"channel_function", f}});
                inner += Element("wq:device_authority", {{"channel_id", channel}}, grants);
            }
            // Members are gathered from the accounts on each call, because an account's groupId is
            // where membership is kept. The wq:member element is left out for a group without
            // accounts.
            std::string members;
            for (const auto& [id, a] : s.accounts)
                if (a.groupId == g.id)
                    members += Element("wq:account", {{"id", id}});
            if (!members.empty())
                inner += "<wq:member>" + members + "</wq:member>";
            return Element("wq:group", {{"id", g.id}, {"name", g.name}}, inner);
        };
        // The profile fields are overwritten with no check for which ones the request carries, so
        // a profile change has to send the full profile. The id and the passphrase are not touched
        // here; creation sets both itself.
        auto readAccount = [](SimAccount& a, const SimElement& e) {
            a.name = e.attribute("name");
            a.fullName = e.attribute("full_name");
            a.department = e.attribute("department");
            a.position = e.attribute("position");
            a.groupId = e.attribute("group_id");
            a.scheduleTemplateId = e.attribute("sched_template_id");
            a.enabled = e.attribute("enabled");
            a.email = FirstOf(e.inner, "email").attribute("address");
            a.cellphone = FirstOf(e.inner, "cellphone").attribute("number");
        };
        // The accounts a group request names as members move into the group (not the built-in
        // administrator, which stays in its group).
        auto joinMembers = [&](const std::string& groupId, const SimElement& e) {
            for (const SimElement& member : ElementsOf(FirstOf(e.inner, "member").inner, "account")) {
                auto account = s.accounts.find(member.attribute("id"));
                if (account != s.accounts.end() && account->first != "1")
                    account->second.groupId = groupId;
            }
        };
        // Treats its parts differently: the name and description change only when the request
        // holds them, whereas the rights are always cleared and read anew. A request to change a
        // description therefore has to repeat the rights, or the group ends up with none.
        auto readGroup = [&](SimGroup& g, const SimElement& e) {
            if (e.attributes.count("name") != 0)
                g.name = e.attribute("name");
            bool hasDescription = false;
            const SimElement description = FirstOf(e.inner, "description", &hasDescription);
            if (hasDescription)
                g.description = UnescapeXml(description.inner);
            g.functions.clear();
            g.channelRights.clear();
            // The test skips authority elements that have no function, such as camera grants,
            // which carry channel_function instead.
            for (const SimElement& authority : ElementsOf(e.inner, "authority"))
                if (!authority.attribute("function").empty())
                    g.functions.push_back(authority.attribute("function"));
            for (const SimElement& device : ElementsOf(e.inner, "device_authority")) {
                auto& rights = g.channelRights[device.attribute("channel_id")];
                for (const SimElement& grant : ElementsOf(device.inner, "authority"))
                    rights.push_back(grant.attribute("channel_function"));
            }
            // Naming an account adds it to the group; leaving one out does not take it away, since
            // its groupId is then not touched. Ids of unknown accounts are passed over.
            for (const std::string& member : IdsOf(FirstOf(e.inner, "member").inner, "account"))
                if (auto it = s.accounts.find(member); it != s.accounts.end())
                    it->second.groupId = g.id;
        };
        // The parameter list is the name of the element that tells the kind of change, such as
        // account_created, and serves for both the start and the end tag. The message is queued,
        // not sent, as the mutex is held.
        auto accountChange = [&](const char* list, const std::string& id) {
            notifications.emplace_back("Notification.Vantor.Global.AccountSettingChanged",
                                       std::string("<wq:account_system><wq:") + list + ">" +
                                           Element("wq:account", {{"id", id}}) + "</wq:" + list + "></wq:account_system>");
        };
        auto groupChange = [&](const char* list, const std::string& id) {
            notifications.emplace_back("Notification.Vantor.Global.AccountSettingChanged",
                                       std::string("<wq:account_system><wq:") + list + ">" +
                                           Element("wq:group", {{"id", id}}) + "</wq:" + list + "></wq:account_system>");
        };
        auto settingReply = [](const std::string& open, const std::string& inner, const std::string& close) {
            return Success(open + inner + close);
        };

        // A body naming accounts gets just those, a body naming none gets all of them; ids that do
        // not exist are left out without an error. The group queries select in the same way.
        if (name == "Query.Vantor.Account.QueryAccount") {
            const std::vector<std::string> ids = IdsOf(body, "account");
            std::string list;
            for (const auto& [id, a] : s.accounts)
                if (Wanted(ids, id))
                    list += accountXml(a);
            reply = Success("<wq:account_system><wq:query_account>" + list + "</wq:query_account></wq:account_system>");
        } else if (name == "Query.Vantor.Account.QueryAccountDetail") {
            const std::vector<std::string> ids = IdsOf(body, "account");
            std::string list;
            for (const auto& [id, a] : s.accounts)
                if (Wanted(ids, id))
                    list += accountXml(a);
            reply = Success("<wq:account_system><wq:query_account_detail>" + list +
                            "</wq:query_account_detail></wq:account_system>");
        } else if (name == "Query.Vantor.Account.QueryGroup") {
            // The groups without their rights: names and descriptions.
            const std::vector<std::string> ids = IdsOf(body, "group");
            std::string list;
            for (const auto& [id, g] : s.groups)
                if (Wanted(ids, id))
                    list += Element("wq:group", {{"id", id}, {"name", g.name}},
                                    "<wq:description>" + XmlEscape(g.description) + "</wq:description>");
            reply = Success("<wq:account_system><wq:query_group>" + list + "</wq:query_group></wq:account_system>");
        } else if (name == "Query.Vantor.Account.AuthorizationTable" ||
                   name == "Query.Vantor.Account.GroupAuthorizationTable") {
            const std::vector<std::string> ids = IdsOf(body, "group");
            std::string list;
            for (const auto& [id, g] : s.groups)
                if (Wanted(ids, id))
                    list += groupXml(g);
            reply = Success("<wq:account_system><wq:authorization_table>" + list +
                            "</wq:authorization_table></wq:account_system>");
        } else if (name == "Query.Vantor.Account.QueryFunctionProfile") {
            // The functions the recorder grants, by kind: the system's and those of a camera.
            std::string system, camera;
            for (const char* f : kSystemFunctions)
                system += Element("wq:function", {{"id", f}});
            for (const char* f : kCameraFunctions)
                camera += Element("wq:function", {{"id", f}});
            reply = Success("<wq:account_system><wq:query_function_profile>" +
                            Element("wq:fun_group", {{"name", "system"}}, system) +
                            Element("wq:fun_group", {{"name", "camera"}}, camera) +
                            "</wq:query_function_profile></wq:account_system>");
        } else if (name == "Control.Vantor.Account.CheckAuthorization") {
            reply = Success("<wq:account_system><wq:check_authorization result='success'/></wq:account_system>");
        } else if (name == "Query.Vantor.Alarm.SearchAlarmSnapshot") {
            // The simulated cameras take no snapshot with an alarm: the alarm has none.
            const SimElement e = FirstOf(body, "search_by_id");
            reply = Success("<wq:alarm_system>" +
                            Element("wq:search_alarm_snapshot", {},
                                    Element("wq:search_by_id", {{"alarm_id", e.attribute("alarm_id")},
                                                                {"volume_id", e.attribute("volume_id")}})) +
                            "</wq:alarm_system>");
        } else if (name == "Query.Vantor.Account.QueryGroupDetail") {
            const std::vector<std::string> ids = IdsOf(body, "group");
            std::string list;
            for (const auto& [id, g] : s.groups)
                if (Wanted(ids, id))
                    list += groupXml(g);
            reply = Success("<wq:account_system><wq:query_group>" + list + "</wq:query_group></wq:account_system>");
        } else if (name == "Update.Vantor.Account.CreateAccount") {
            const SimElement e = FirstOf(body, "account");
            const std::string wanted = e.attribute("name");
            // Names are compared exactly, so "Admin" is free while "admin" is taken. The refusal
            // comes before the counter moves, so refused requests use up no id.
            const bool taken = std::any_of(s.accounts.begin(), s.accounts.end(),
                                           [&](const auto& a) { return a.second.name == wanted; });
            if (wanted.empty() || taken) {
                reply = Failure("WQ_EC_CONTENTERROR", "the account name is empty or taken");
            } else {
                SimAccount a;
                a.id = std::to_string(s.nextAccount++);
                readAccount(a, e);
                a.passphrase = e.attribute("password");
                s.accounts[a.id] = a;
                reply = Success("<wq:account_system><wq:create_account>" + Element("wq:account", {{"id", a.id}}) +
                                "</wq:create_account></wq:account_system>");
                accountChange("account_created", a.id);
            }
        } else if (name == "Update.Vantor.Account.ModifyAccountProfile") {
            const SimElement e = FirstOf(body, "account");
            auto it = s.accounts.find(e.attribute("id"));
            if (it == s.accounts.end()) {
                reply = Failure("WQ_EC_ITEMNOTFOUND", "no such account");
            } else {
                readAccount(it->second, e);
                reply = Success("<wq:account_system><wq:modify_account_profile>" +
                                Element("wq:account", {{"id", it->first}}) + "</wq:modify_account_profile></wq:account_system>");
                accountChange("account_profile_changed", it->first);
            }
        } else if (name == "Update.Vantor.Account.RemoveAccount") {
            const std::string id = FirstOf(body, "account").attribute("id");
            // The removal happens inside the condition. Id 1 is tested first, so that the erase is
            // not reached for the built-in account; an erase count of 0 means the id was unknown
            // and gives the same refusal.
            if (id == "1" || s.accounts.erase(id) == 0) {
                reply = Failure("WQ_EC_CONTENTERROR", "the account cannot be removed");
            } else {
                reply = Success("<wq:account_system><wq:remove_account>" + Element("wq:account", {{"id", id}}) +
                                "</wq:remove_account></wq:account_system>");
                accountChange("account_removed", id);
            }
        } else if (name == "Update.Vantor.Account.ModifyAccountPassword") {
            const SimElement e = FirstOf(body, "modify_account_password");
            auto it = s.accounts.find(e.attribute("id"));
            const bool withOld = e.attributes.count("old_passphrase") != 0;
            // The order matters: the account must be known to exist before its passphrase is read,
            // as the iterator would otherwise be the end of the map. A refused request leaves the
            // stored passphrase in place.
            if (it == s.accounts.end())
                reply = Failure("WQ_EC_ITEMNOTFOUND", "no such account");
            else if (e.attribute("new_passphrase").empty())
                reply = Failure("WQ_EC_CONTENTERROR", "no new password");
            else if (withOld && !it->second.passphrase.empty() &&
                     !SameDigest(it->second.passphrase, e.attribute("old_passphrase")))
                reply = Failure("WQ_EC_AUTHFAIL", "the old password is wrong");
            else {
                it->second.passphrase = e.attribute("new_passphrase");
                reply = Success("<wq:account_system>" + Element("wq:modify_account_password", {{"id", e.attribute("id")}}) +
                                "</wq:account_system>");
            }
        } else if (name == "Update.Vantor.Account.CreateGroup") {
            SimGroup g;
            // The id has to be set before readGroup, which writes it into the accounts the request
            // names as members.
            g.id = std::to_string(s.nextGroup++);
            readGroup(g, FirstOf(body, "group"));
            s.groups[g.id] = g;
            joinMembers(g.id, FirstOf(body, "group"));
            reply = Success("<wq:account_system><wq:create_group>" + Element("wq:group", {{"id", g.id}}) +
                            "</wq:create_group></wq:account_system>");
            groupChange("group_created", g.id);
        } else if (name == "Update.Vantor.Account.ModifyGroupProfile") {
            const SimElement e = FirstOf(body, "group");
            auto it = s.groups.find(e.attribute("id"));
            if (it == s.groups.end()) {
                reply = Failure("WQ_EC_ITEMNOTFOUND", "no such group");
            } else {
                readGroup(it->second, e);
                joinMembers(it->first, e);
                reply = Success("<wq:account_system><wq:modify_group_profile>" + Element("wq:group", {{"id", it->first}}) +
                                "</wq:modify_group_profile></wq:account_system>");
                groupChange("group_profile_changed", it->first);
            }
        } else if (name == "Update.Vantor.Account.RemoveGroup") {
            const std::string id = FirstOf(body, "group").attribute("id");
            const bool used = std::any_of(s.accounts.begin(), s.accounts.end(),
                                          [&](const auto& a) { return a.second.groupId == id; });
            // As with accounts, the erase stands last so that it runs only once the other tests
            // have passed. A group that still has members is refused, which would otherwise leave
            // their groupId pointing at nothing.
            if (id == "1" || used || s.groups.erase(id) == 0) {
                reply = Failure("WQ_EC_CONTENTERROR", "the group cannot be removed");
            } else {
                reply = Success("<wq:account_system><wq:remove_group>" + Element("wq:group", {{"id", id}}) +
                                "</wq:remove_group></wq:account_system>");
                groupChange("group_removed", id);
            }
        } else if (name == "Update.Vantor.Account.SetGroupAuthorizationTable") {
            std::string list;
            for (const SimElement& e : ElementsOf(body, "group")) {
                auto it = s.groups.find(e.attribute("id"));
                if (it == s.groups.end())
                    continue;
                // readGroup takes over a name given in the request, so the old one is saved here
                // and put back afterwards. A description in the request still takes effect.
                const std::string keepName = it->second.name;
                readGroup(it->second, e);
                it->second.name = keepName;
                list += Element("wq:group", {{"id", it->first}});
            }
            reply = Success("<wq:account_system><wq:set_authorization>" + list + "</wq:set_authorization></wq:account_system>");
            authorityChanged = !list.empty();
        } else if (name == "Query.Vantor.Mail.SMTPSender" || name == "Update.Vantor.Mail.SMTPSender") {
            // Query and Update share one branch and are told apart by the first letter of the
            // name. An update is stored before the reply is built, so the reply to either shows
            // the settings now in force.
            if (name[0] == 'U')
                s.sender.Take(FirstOf(body, "sender"));
            reply = settingReply("<wq:mail_handler><wq:smtp_sender_info>", s.sender.Xml(),
                                 "</wq:smtp_sender_info></wq:mail_handler>");
            if (name[0] == 'U')
                notifications.emplace_back("Notification.Vantor.Global.MailSmtpSettingChanged", "");
        } else if (name == "Control.Vantor.Mail.TestMail") {
            // No mail goes out: the test succeeds whenever the request's sender names a server,
            // and the stored sender settings are neither used nor changed.
            const bool sent = !FirstOf(body, "sender").attribute("server").empty();
            reply = Success("<wq:mail_handler>" + Element("wq:testmail", {{"result", sent ? "success" : "failure"}}) +
                            "</wq:mail_handler>");
        } else if (name == "Query.Vantor.Alarm.SystemMailRule" || name == "Update.Vantor.Alarm.SystemMailRule") {
            if (name[0] == 'U') {
                s.protect.Take(FirstOf(body, "protect"));
                s.attachment.Take(FirstOf(body, "image_attachment"));
            }
            reply = settingReply("<wq:alarm_system><wq:mail_rule>", s.protect.Xml() + s.attachment.Xml(),
                                 "</wq:mail_rule></wq:alarm_system>");
        } else if (name == "Query.Vantor.Alarm.AutoACK" || name == "Update.Vantor.Alarm.AutoACK") {
            if (name[0] == 'U')
                s.autoAck.Take(FirstOf(body, "auto_ack"));
            // Here an update is answered with empty content, unlike the mail settings, which are
            // sent back. The recycle and remote-control branches do the same.
            reply = name[0] == 'U' ? Success("") : settingReply("<wq:alarm_system>", s.autoAck.Xml(), "</wq:alarm_system>");
        } else if (name == "Query.Vantor.Record.RecycleDetails" || name == "Update.Vantor.Record.Recycle") {
            if (name[0] == 'U')
                s.recycle.Take(FirstOf(body, "recycle"));
            reply = name[0] == 'U' ? Success("")
                                   : settingReply("<wq:recording_server>", s.recycle.Xml(), "</wq:recording_server>");
        } else if (name == "Query.Vantor.Global.RemoteControl" || name == "Update.Vantor.Global.RemoteControl") {
            if (name[0] == 'U')
                s.remote.Take(FirstOf(body, "remote_control"));
            reply = name[0] == 'U' ? Success("") : settingReply("<wq:global>", s.remote.Xml(), "</wq:global>");
        } else if (name == "Query.Vantor.Schedule.TemplateList") {
            std::string list;
            for (const auto& [id, xml] : s.templates)
                list += xml;
            reply = Success("<wq:schedule_system><wq:query_templates>" + list + "</wq:query_templates></wq:schedule_system>");
        } else if (name == "Update.Vantor.Schedule.CreateTemplateItem" ||
                   name == "Update.Vantor.Schedule.ChangeTemplateItem") {
            const bool create = name.find("Create") != std::string::npos;
            // The kinds are gone through one after the other, so several new templates in one body
            // are numbered by kind and not by their place in it. With the counter at 2 and a
            // weekly template ahead of a once one, the once template gets id 2 and the weekly one
            // id 3.
            for (const char* kind : {"timeframe_sched", "once_sched", "weekly_sched", "monthly_sched"}) {
                for (SimElement e : ElementsOf(body, kind)) {
                    std::string id = e.attribute("id");
                    if (create) {
                        id = std::to_string(s.nextTemplate++);
                        // With this option on, the name "a_schedule_template" is stored as
                        // "renamed_a_schedule_template"; names without that part stay as sent. The
                        // reply says nothing of it, so a client has to read the template list to
                        // see the name and the id given.
                        if (m_options.renameRpcTemplates && e.attribute("name").find("_schedule_template") != std::string::npos)
                            e.attributes["name"] = "renamed_" + e.attribute("name");
                        s.templates.emplace_back(id, WithId(e, kind, id));
                    } else {
                        // The element is replaced as a whole, kind included, and keeps its place
                        // in the list. An id that is not there changes nothing, and the reply is
                        // the same success.
                        for (auto& [existing, xml] : s.templates)
                            if (existing == id)
                                xml = WithId(e, kind, id);
                    }
                }
            }
            reply = Success("");
        } else if (name == "Update.Vantor.Schedule.RemoveTemplateItem") {
            const std::string id = FirstOf(body, "template").attribute("id");
            std::erase_if(s.templates, [&](const auto& t) { return t.first == id; });
            reply = Success("");
        } else if (name == "Query.Vantor.Alarm.SearchAllRule" || name == "Query.Vantor.Alarm.SearchRule") {
            // SearchAllRule passes an empty list on, which Wanted takes as all rules, so ids in
            // its body have no effect.
            const std::vector<std::string> ids =
                name == "Query.Vantor.Alarm.SearchRule" ? IdsOf(body, "rule") : std::vector<std::string>();
            std::string list;
            for (const auto& [id, xml] : s.rules)
                if (Wanted(ids, std::to_string(id)))
                    list += xml;
            reply = Success("<wq:alarm_system><wq:search_rule>" + list + "</wq:search_rule></wq:alarm_system>");
        } else if (name == "Update.Vantor.Alarm.CreateRule" || name == "Update.Vantor.Alarm.ModifyRule") {
            const bool create = name == "Update.Vantor.Alarm.CreateRule";
            std::string list;
            for (const SimElement& e : ElementsOf(body, "rule")) {
                // A new rule takes its id from the counter whatever the request says. For a
                // change, atoi turns a text that is no number into 0, and as the counter starts at
                // 1 no rule has that id, so the element is skipped below.
                const int id = create ? s.nextRule++ : std::atoi(e.attribute("id").c_str());
                if (!create && s.rules.count(id) == 0)
                    continue;
                s.rules[id] = WithId(e, "rule", std::to_string(id));
                list += Element("wq:rule", {{"id", std::to_string(id)}});
            }
            reply = Success("<wq:alarm_system>" + list + "</wq:alarm_system>");
            const char* change = create ? "rule_created" : "rule_changed";
            notifications.emplace_back("Notification.Vantor.Global.AlarmRuleSettingChanged",
                                       std::string("<wq:alarm_system><wq:") + change + ">" + list + "</wq:" + change +
                                           "></wq:alarm_system>");
        } else if (name == "Update.Vantor.Alarm.RemoveRule") {
            std::string list;
            for (const std::string& id : IdsOf(body, "rule"))
                if (s.rules.erase(std::atoi(id.c_str())) != 0)
                    list += Element("wq:rule", {{"id", id}});
            reply = Success("<wq:alarm_system><wq:remove_rule>" + list + "</wq:remove_rule></wq:alarm_system>");
        } else if (name == "Query.Vantor.Alarm.SearchAlarms") {
            const std::string wanted = FirstOf(body, "cond_status").attribute("alarm_state");
            // The time conditions are the recorder's own time (UTC texts), compared as texts.
            bool triggerTimed = false;
            bool ackTimed = false;
            const SimElement trigger = FirstOf(body, "cond_alarm_time", &triggerTimed);
            const SimElement acked = FirstOf(body, "cond_ack_time", &ackTimed);
            // Both ends are included. An alarm without an ack time fails an ack-time condition,
            // where the empty text would otherwise be compared as if it were a time.
            const auto within = [](const SimElement& range, const std::string& time) {
                return !time.empty() && time >= range.attribute("begin") && time <= range.attribute("end");
            };
            // Priorities are numbers; the rule name, the source and the description's keyword
            // are found as parts of the alarm's texts, without regard to case.
            bool ranked = false, named = false, sourced = false, described = false;
            const SimElement priority = FirstOf(body, "cond_priority", &ranked);
            const std::string ruleName = FirstOf(body, "cond_name", &named).attribute("user_alarm_name");
            const std::string source = FirstOf(body, "cond_source", &sourced).attribute("type");
            const std::string keyword = FirstOf(body, "cond_description", &described).attribute("keyword");
            const long lowest = std::atol(priority.attribute("lowest").c_str());
            const long highest = std::atol(priority.attribute("highest").c_str());
            const auto holds = [](const std::string& text, const std::string& part) {
                // Finds "door" in "Front Door". The casts matter for texts beyond ASCII, as
                // tolower must not be given negative char values.
                return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
                           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                       }) != text.end();
            };
            constexpr size_t kMaxRecords = 1000;
            std::string list;
            size_t total = 0;
            // Walks from the back, so that the newest alarms come first and are the ones kept when
            // the record limit is reached.
            for (auto it = s.alarms.rbegin(); it != s.alarms.rend(); ++it) {
                // UNINACTIVE stands for every state except INACTIVE; an empty wish matches all,
                // and any other text has to equal the state.
                const bool match = wanted.empty() || (wanted == "UNINACTIVE" ? it->state != "INACTIVE" : it->state == wanted);
                if (!match || (triggerTimed && !within(trigger, it->begin)) || (ackTimed && !within(acked, it->ackTime)))
                    continue;
                const long rank = std::atol(it->priority.c_str());
                // All the conditions given have to hold. The priority range includes both ends:
                // lowest 2 and highest 4 keep 2, 3 and 4. The source text may be found in either
                // the alarm's source or its type.
                if ((ranked && (rank < lowest || rank > highest)) || (named && !holds(it->name, ruleName)) ||
                    (sourced && !holds(it->source, source) && !holds(it->type, source)) ||
                    (described && !holds(it->description, keyword)))
                    continue;
                // Every match is counted but only the first 1000 are written: 1500 matches give a
                // total of 1500 with 1000 records, so the client can see that the list was cut.
                if (++total <= kMaxRecords)
                    list += AlarmRecord(*it, true);
            }
            reply = Success("<wq:alarm_system>" +
                            Element("wq:search_alarm", {{"offset", "0"}, {"total", std::to_string(total)},
                                                        {"max_records", std::to_string(kMaxRecords)}},
                                    list.empty() ? " " : list) +
                            "</wq:alarm_system>");
        } else if (name == "Query.Vantor.Alarm.ActiveAlarmSummary") {
            // Per channel, the number of active alarms and then the number per input. The
            // channel's figure includes the alarms of its inputs: one alarm on channel "1" without
            // a point and one with point "2" give a total of 2, and 1 for input "2".
            std::map<std::string, std::pair<int, std::map<std::string, int>>> totals;
            for (const SimAlarm& a : s.alarms) {
                if (a.state == "INACTIVE")
                    continue;
                auto& [channelTotal, inputs] = totals[a.channel];
                ++channelTotal;
                if (!a.point.empty())
                    ++inputs[a.point];
            }
            std::string list;
            for (const auto& [channel, counts] : totals) {
                std::string inputs;
                for (const auto& [point, total] : counts.second)
                    inputs += Element("wq:di_alarm", {{"id", point}, {"total", std::to_string(total)}});
                list += Element("wq:channel", {{"id", channel}, {"total", std::to_string(counts.first)}}, inputs);
            }
            reply = Success("<wq:alarm_system><wq:query_active_alarm_summary>" + list +
                            "</wq:query_active_alarm_summary></wq:alarm_system>");
        } else if (name == "Query.Vantor.Alarm.ViewAlarmInfo") {
            const SimElement e = FirstOf(body, "query_alarm_info");
            auto it = std::find_if(s.alarms.begin(), s.alarms.end(), [&](const SimAlarm& a) {
                return a.id == e.attribute("alarm_id") && a.volume == e.attribute("volume_id");
            });
            if (it == s.alarms.end()) {
                reply = Failure("WQ_EC_ITEMNOTFOUND", "no such alarm");
            } else {
                // The comment and the description are escaped by hand, because Element puts inner
                // text in unchanged.
                std::string children = "<wq:comment>" + XmlEscape(it->comment) +
                                             "</wq:comment><wq:description>" + XmlEscape(it->description) +
                                             "</wq:description>" +
                                             Element("wq:attribute", {{"key", "index.1"}, {"value", it->channel}}) +
                                             Element("wq:live", {{"channel", it->channel}});
                for (const SimAlarmClip& clip : it->clips)
                    children += Element("wq:clip", {{"channel", clip.channel}, {"clip_id", clip.id},
                                                    {"begin_time", clip.begin}, {"end_time", clip.end},
                                                    {"clip_type", "0"}});
                reply = Success("<wq:alarm_system>" +
                                Element("wq:alarm_record",
                                        {{"alarm_id", it->id}, {"volume_id", it->volume}, {"type", it->type},
                                         {"acker", it->acker}, {"ack_time", it->ackTime},
                                         {"user_alarm_name", it->name}},
                                        children) +
                                "</wq:alarm_system>");
            }
        } else if (name == "Query.Vantor.Alarm.SearchEvents") {
            // The newest matches first, at most `limit` of them; the total counts every match.
            const SimElement e = FirstOf(body, "search_event");
            // Limits outside the range are pulled in: 50000 becomes 10000, and a negative one
            // becomes 0. A text that is no number also reads as 0, and the reply then carries the
            // total without any record.
            const size_t limit = std::clamp<long>(std::atol(e.attribute("limit").c_str()), 0, kMaxSearchEvents);
            const std::string sources = FirstOf(body, "cond_event_source").attribute("type");
            bool timed = false;
            const SimElement range = FirstOf(body, "cond_event_time", &timed);
            // A user's events name the user (index.1), a device's the channel (index.1: the camera
            // number, or number and stream).
            const std::string user = FirstOf(body, "cond_user_event").attribute("uid");
            const std::string device = FirstOf(body, "cond_device_event").attribute("channel_id");
            const auto first = [](const SimEvent& e) {
                for (const auto& [key, value] : e.params)
                    if (key == "index.1")
                        return value;
                return std::string();
            };
            std::string list;
            size_t total = 0;
            for (auto it = s.events.rbegin(); it != s.events.rend(); ++it) {
                if (!SourceMatches(sources, it->type))
                    continue;
                if (timed && (it->begin < range.attribute("begin") || it->begin > range.attribute("end")))
                    continue;
                // User events are those of category 21 and device events those of category 20. For
                // uid "3" an event "21:14" with index.1 "3" passes; for channel "3" an event of
                // category 20 with index.1 "3:0" passes through SameChannel. A request with both
                // conditions finds nothing, since a type cannot begin with both.
                if ((!user.empty() && (it->type.rfind("21:", 0) != 0 || first(*it) != user)) ||
                    (!device.empty() && (it->type.rfind("20:", 0) != 0 || !SameChannel(first(*it), device))))
                    continue;
                if (total++ < limit)
                    list += EventRecord(*it);
            }
            reply = Success("<wq:alarm_system>" +
                            Element("wq:search_event", {{"offset", "0"}, {"total", std::to_string(total)}},
                                    list.empty() ? " " : list) +
                            "</wq:alarm_system>");
        } else if (name == "Update.Vantor.Alarm.AcknowledgeAlarm" ||
                   name == "Update.Vantor.Alarm.AcknowledgeBatchOfAlarm") {
            const bool single = name == "Update.Vantor.Alarm.AcknowledgeAlarm";
            const SimElement head = FirstOf(body, single ? "acknowledge_alarm" : "acknowledge_alarms");
            // A single acknowledgement carries the alarm's ids on the head element itself, so the
            // head doubles as the one record; a batch lists its records separately, and they share
            // the acker and comment of the head.
            const std::vector<SimElement> records = single ? std::vector<SimElement>{head} : ElementsOf(body, "alarm_record");
            // The client names its account by id; the recorder records who that is.
            const std::string ackerId = head.attribute("acker");
            const auto account = s.accounts.find(ackerId);
            // An id without an account is recorded as it came. For the built-in account the alarm
            // shows "admin", while the logged event keeps the id "1", which is what the user
            // condition of SearchEvents compares.
            const std::string acker = account != s.accounts.end() ? account->second.name : ackerId;
            const std::string comment = UnescapeXml(FirstOf(head.inner, "comment").inner);
            for (const SimElement& r : records) {
                for (SimAlarm& a : s.alarms) {
                    // The state is not tested, so an alarm that is already INACTIVE is
                    // acknowledged again, with a new acker, comment and time. Records that match
                    // no alarm are passed over, and the reply is a success either way.
                    if (a.id != r.attribute("alarm_id") || a.volume != r.attribute("volume_id"))
                        continue;
                    a.state = "INACTIVE";
                    a.acker = acker;
                    a.comment = comment;
                    a.ackTime = Now();
                    s.events.push_back(AcknowledgedEvent(a, ackerId));
                    notifications.emplace_back(
                        "Notification.Vantor.Global.AlarmStateChanged",
                        "<wq:alarm_system>" +
                            Element("wq:alarm_record", {{"alarm_id", a.id}, {"volume_id", a.volume}, {"acker", a.acker},
                                                        {"ack_time", a.ackTime}, {"state", a.state}}) +
                            "</wq:alarm_system>");
                }
            }
            while (s.events.size() > m_options.maxAlarms)
                s.events.pop_front();
            reply = Success("");
        } else {
            reply = Success(""); // the user-key trigger and the user-event confirmation
        }
    }
    // The lock is released by now. Receivers are told after the state has changed but before the
    // reply is returned, so one that queries at once sees the new values.
    for (const auto& [notification, content] : notifications)
        notify(notification, content);
    // Called without the mutex so that the listener can use accessors such as channelRightsOf,
    // which lock it. The listener may be unset.
    if (authorityChanged && m_authorityListener)
        m_authorityListener();
    return reply;
}

} // namespace wq::sim
