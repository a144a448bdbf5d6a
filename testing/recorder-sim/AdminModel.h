#pragma once

// The simulated recorder's administration and alarm side: accounts and groups with their rights,
// the mail sender, alarm mail rule, automatic acknowledgement, recycling, remote-control and basic
// settings, schedule templates, alarm rules, and alarms with their event log. It answers the
// requests of these subjects from its state (a change sent is a change read back) and tells the
// subscribers by the recorder's notifications. An alarm source raises alarms on demand and at a
// rate.
//
// Threads: the replies are computed on the broker's connection threads, the alarm source runs on
// a thread of its own ("wq-sim-alarms"); the state is under one lock, and notifications are sent
// outside it. Every member may be called from any thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testing/recorder-sim/ReplyTable.h"

namespace wq::concurrency {
class ActiveObject;
}

namespace wq::sim {

class BrokerService;

struct SimAccount {
    std::string id, name, fullName, department, position, groupId = "1", scheduleTemplateId = "1", enabled = "Y";
    std::string email, cellphone;
    /** The digest of the account's password as the client sends digests; empty: the password
     *  is the one the simulator's options give its name. */
    std::string passphrase;
};

struct SimGroup {
    std::string id, name, description;
    std::vector<std::string> functions;                           //< system functions granted
    std::map<std::string, std::vector<std::string>> channelRights; //< channel id to camera functions
};

/** A recorded clip of an alarm, listed in the alarm's details. */
struct SimAlarmClip {
    std::string channel = "1:0", id = "1", begin, end;
};

struct SimAlarm {
    std::string id;          //< given by the model when empty
    std::string volume = "1";
    std::string type = "20:1"; //< class and code
    std::string channel = "1:0"; //< the channel id, as the channel list names it
    std::string point;       //< digital input of a 20:6 or 20:7 alarm
    std::string state = "ACTIVE";
    std::string reporter = "USER_ALARM_RECORD";
    /** What raised it: "CAMERA" for a camera's event, "DIGITAL_INPUT" for a camera's input. */
    std::string source = "CAMERA";
    std::string priority = "3";
    std::string name = "Motion";
    std::string description;
    std::string begin, acker, ackTime;
    /** What the acknowledgement said. */
    std::string comment;
    std::vector<SimAlarmClip> clips;
};

/** One entry of the recorder's event log. */
struct SimEvent {
    std::string type = "19:1";                               //< category and code
    std::string begin;                                       //< UTC "YYYY-MM-DD HH:MM:SS"; now when empty
    std::vector<std::pair<std::string, std::string>> params; //< "index.1" ... with their values
    std::string alarmId, volumeId = "1";
};

/** An alarm rule whose condition an event meets: what the alarm it raises carries. */
struct SimRuleMatch {
    std::string id, name, priority, description;
    /** The rule indexes the event as an alarm (its action), which lists it as the user's. */
    bool userAlarm = true;
};

struct AdminModelOptions {
    /** Channel ids ("1:0", the form of the channel list) that the built-in group's rights, the
     *  alarm source and the summary use. */
    std::vector<std::string> channels{"1:0", "2:0"};
    /** Store created remote-command schedule templates under other names (a recorder that the
     *  client can never satisfy). */
    bool renameRpcTemplates = false;
    /** Alarms kept at most; the oldest inactive ones go first, then the oldest. */
    size_t maxAlarms = 100000;
};

class AdminModel {
public:
    explicit AdminModel(BrokerService& broker, AdminModelOptions options = AdminModelOptions());
    ~AdminModel();
    AdminModel(const AdminModel&) = delete;
    AdminModel& operator=(const AdminModel&) = delete;

    /** Registers the computed replies of every subject the model answers. */
    void install(ReplyTable& replies);

    /** A request that another client of the recorder sends (its name and body): answered from
     *  the state as any, so that a change is kept and notified to every subscriber. */
    Reply answerAnotherClient(const std::string& name, const std::string& body) { return answer(name, body); }

    // State for tests.
    void setAccount(const SimAccount& account);
    void setGroup(const SimGroup& group);
    bool account(const std::string& id, SimAccount& out) const;
    /** The account of that user name; false when there is none. */
    bool accountNamed(const std::string& name, SimAccount& out) const;
    /** Gives the account of that user name its password digest (nothing without the account). */
    void setPassphrase(const std::string& name, const std::string& digest);
    bool group(const std::string& id, SimGroup& out) const;
    /** The camera functions (CAMERA_VIEW_LIVE, ...) per channel id that the group of the
     *  account with that user name holds; false when there is no such account. */
    bool channelRightsOf(const std::string& userName, std::map<std::string, std::vector<std::string>>& out) const;
    size_t accountCount() const;
    size_t ruleCount() const;
    /** The stored wq:rule element of the rule with that id, as the client sent it (with its id);
     *  empty when there is none. */
    std::string ruleXml(int id) const;
    /** Stores a rule (a wq:rule element as a client sends it, without an id); its id. */
    int addRule(const std::string& ruleXml);
    /** The enabled rules that have the condition (its element name, "motion_on", with the
     *  channel id and, for a digital input, the point) among theirs, in id order. False when
     *  the recorder has no rule at all. */
    bool rulesFor(const std::string& condition, const std::string& channel, const std::string& point,
                  std::vector<SimRuleMatch>& out) const;
    size_t templateCount() const;
    /** The stored schedule template elements by id, in the recorder's order (as the client sent
     *  them, with their ids). */
    std::vector<std::pair<std::string, std::string>> templates() const;
    /** The current value of a settings attribute ("wq:sender/passwd", "wq:auto_ack/ack_by_time"). */
    std::string setting(const std::string& element, const std::string& attribute) const;

    // Alarms.
    /** Lists the alarm and notifies "NewAlarmCreated"; returns its id. */
    std::string raiseAlarm(SimAlarm alarm);
    /** Sets the state ("INACTIVE" ends it) and notifies "AlarmStateChanged"; false for an
     *  unknown id. */
    bool changeAlarmState(const std::string& id, const std::string& state, const std::string& acker = "");
    size_t activeAlarmCount() const;
    /** Raises `perSecond` alarms a second over the channels, `total` in all (0: until stopped). */
    bool startAlarmSource(double perSecond, uint64_t total = 0);
    void stopAlarmSource();
    uint64_t alarmsRaised() const { return m_raised.load(); }

    // Event log (raised and changed alarms add to it too).
    /** Appends an event; the log keeps the newest maxAlarms events. */
    void addEvent(SimEvent event);
    size_t eventCount() const;

    /** Told (on the broker's thread, after the reply is made) when a group's channel rights
     *  changed; set before the simulator starts. */
    void setAuthorityListener(std::function<void()> listener) { m_authorityListener = std::move(listener); }

private:
    struct State;
    Reply answer(const std::string& name, const std::string& body);
    void notify(const std::string& name, const std::string& content);

    BrokerService& m_broker;
    AdminModelOptions m_options;
    mutable std::mutex m_mutex;
    std::unique_ptr<State> m_state;
    std::atomic<uint64_t> m_raised{0};
    std::function<void()> m_authorityListener;
    std::unique_ptr<concurrency::ActiveObject> m_source;
};

} // namespace wq::sim
