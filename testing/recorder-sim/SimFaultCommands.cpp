// The commands that play the faults an operator meets with a recorder: a camera lost and back,
// streams that break, replies that stall or come malformed (each fault of the ports' tables).

#include "testing/recorder-sim/SimCommands.h"

#include <algorithm>

#include "testing/recorder-sim/RecorderSim.h"

namespace wq::sim {

namespace {

/** The stream kinds a word names: live, playback, export, events or all. */
bool StreamKindsOf(const std::string& word, uint32_t& kinds)
{
    // kinds is one bit set per row rather than an enum value, so "all" fits the same table as the
    // single kinds.
    struct Word {
        const char* text;
        uint32_t kinds;
    };
    constexpr Word kWords[] = {{"live", kLiveStream},       {"playback", kPlaybackStream}, {"export", kExportStream},
                               {"events", kEventStream},    {"all", kAnyStream}};
    // On an unknown word the function returns false without writing kinds, so whatever the caller
    // put there stays. The comparison is exact: "Live" matches nothing.
    for (const Word& w : kWords)
        if (word == w.text) {
            kinds = w.kinds;
            return true;
        }
    return false;
}

} // namespace

const char* SimFaultCommandHelp()
{
    // These lines and the verbs RunFaultCommand tests are kept in step by hand: a verb, word or
    // answer changed there has to be changed here too.
    return "  lose CAMERA              the camera stops sending: no picture live, no recording, the recorder\n"
           "                           no longer receives it, a video-loss alarm; answers \"lost CAMERA\"\n"
           "  regain CAMERA            it sends again; answers \"regained CAMERA\"\n"
           "  drop-streams [KIND]      close the stream connections running streams of KIND (live, playback,\n"
           "                           export, events, all: the default); answers \"dropped N\"\n"
           "  stall [MESSAGE]          hold the next broker reply (to MESSAGE only) until release, 30 s at\n"
           "                           most; answers \"stalling MESSAGE\"\n"
           "  stall streams            the stream port neither answers nor streams until release; answers\n"
           "                           \"stalling streams\"\n"
           "  release                  let the held replies and the stream port go on; answers \"released\"\n"
           "  fault NAME [MESSAGE]     play a fault of --help's lists once, on the next answer of its port (the\n"
           "                           next reply to MESSAGE for a broker fault); answers \"fault NAME\"\n";
}

// The result tells whether the line was handled, not whether it succeeded: wrong arguments and
// unknown cameras also return true, with an "error ..." answer. On false, answer is left as it
// was. words[0] is read at once, so words must not be empty.
bool RunFaultCommand(RecorderSim& sim, const std::vector<std::string>& words, std::string& answer)
{
    const std::string& verb = words[0];
    // Evaluated at each call: the second word when there is one, else the simulator's first
    // camera, else an empty string, which then shows up as "error no camera " with nothing after
    // it.
    const auto camera = [&]() -> std::string {
        if (words.size() > 1)
            return words[1];
        return sim.cameras().empty() ? std::string() : sim.cameras().front();
    };
    if (verb == "lose" || verb == "regain") {
        if (words.size() > 2) {
            answer = "error " + verb + " takes a camera";
            return true;
        }
        // Both verbs share one path and differ in this flag alone: "lose 2:0" calls
        // setCameraLost("2:0", true) and answers "lost 2:0", "regain 2:0" passes false and answers
        // "regained 2:0".
        const bool lost = verb == "lose";
        answer = sim.setCameraLost(camera(), lost) ? std::string(lost ? "lost " : "regained ") + camera()
                                                   : "error no camera " + camera();
        return true;
    }
    if (verb == "drop-streams") {
        // This default is what a bare "drop-streams" uses, as StreamKindsOf is called for exactly
        // two words only. With "drop-streams live" it becomes kLiveStream before dropStreams
        // counts what it closed.
        uint32_t kinds = kAnyStream;
        if (words.size() > 2 || (words.size() == 2 && !StreamKindsOf(words[1], kinds))) {
            answer = "error drop-streams takes live, playback, export, events or all";
            return true;
        }
        answer = "dropped " + std::to_string(sim.dropStreams(kinds));
        return true;
    }
    if (verb == "stall") {
        // Tested before the general form, otherwise "streams" would be taken for the name of a
        // broker message.
        if (words.size() == 2 && words[1] == "streams") {
            sim.stallStreams(true);
            answer = "stalling streams";
            return true;
        }
        if (words.size() > 2) {
            answer = "error stall takes a message name or streams";
            return true;
        }
        // A stall is the broker fault HoldReply. Without a second word messageName stays empty,
        // and the answer then reads "stalling the next reply".
        FaultSwitch fault;
        fault.fault = BrokerFault::HoldReply;
        fault.messageName = words.size() == 2 ? words[1] : std::string();
        sim.broker().setFault(fault);
        answer = "stalling " + (fault.messageName.empty() ? std::string("the next reply") : fault.messageName);
        return true;
    }
    // One release undoes both sorts of stall, so the operator need not say which one was set.
    if (verb == "release" && words.size() == 1) {
        sim.broker().releaseHeld();
        sim.stallStreams(false);
        answer = "released";
        return true;
    }
    if (verb == "fault") {
        if (words.size() < 2 || words.size() > 3) {
            answer = "error fault takes a fault's name and a message name";
            return true;
        }
        // The name is looked up in both ports' tables, and a broker fault wins if both know it. A
        // stream fault is taken only without a message name and only when the simulator has a
        // stream port; otherwise the answer is "error no fault ...", with " for a message" added
        // for three words.
        const BrokerFault broker = BrokerFaultFromText(words[1]);
        const StreamFault stream = StreamFaultFromText(words[1]);
        if (broker != BrokerFault::None) {
            FaultSwitch fault;
            fault.fault = broker;
            fault.messageName = words.size() == 3 ? words[2] : std::string();
            sim.broker().setFault(fault);
        } else if (stream != StreamFault::None && words.size() == 2 && sim.stream() != nullptr) {
            // Unlike a broker fault this switch gets no message name, which is why the branch
            // insists on two words.
            StreamFaultSwitch fault;
            fault.fault = stream;
            sim.stream()->setFault(fault);
        } else {
            answer = "error no fault " + words[1] + (words.size() == 3 ? " for a message" : "");
            return true;
        }
        answer = "fault " + words[1];
        return true;
    }
    return false;
}

} // namespace wq::sim
