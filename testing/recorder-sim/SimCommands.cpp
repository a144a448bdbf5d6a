/*
 * Turns a line of text into a call on the simulator and a one-line answer. CommandLines puts lines
 * together from byte chunks of any size, and RunSimCommand splits a line into words and lets the
 * first choose the branch. The built-in commands check the form of their arguments before they
 * act, and report a failure as an answer that starts with "error". Camera settings are reached
 * only through callbacks, which the shorter overloads leave empty.
 */
#include "testing/recorder-sim/SimCommands.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "testing/recorder-sim/RecorderSim.h"

namespace wq::sim {

namespace {

// Any run of whitespace separates words, so no word is ever empty and the original spacing is
// lost.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace

// The quoted answers are the strings RunSimCommand builds, so a change to one of them there has to
// be repeated here.
const char* SimCommandHelp()
{
    return "  alarm KIND [CAMERA]      raise an alarm (KIND: motion, vloss or sensor); answers \"alarm ID\"\n"
           "  event KIND [CAMERA]      the event alone, without an alarm; answers \"event KIND CAMERA\"\n"
           "  end ID                   end the alarm; answers \"ended ID\"\n"
           "  alarms RATE TOTAL        raise RATE alarms a second over the cameras (1 to 1000), TOTAL\n"
           "                           in all, as --alarms does; answers \"alarms RATE TOTAL\"\n"
           "  alarms                   answers \"alarms raised N\": how many were raised so far\n"
           "  restart [PORT]           drop every connection and open the stream port again on PORT (any\n"
           "                           free one without); answers \"stream port N\"\n"
           "  rename CAMERA NAME       another client renames the camera (one of --camera); answers\n"
           "                           \"renamed CAMERA\"\n"
           "  codec CAMERA refuse [CODE]\n"
           "                           the recorder refuses the camera's codec changes with the error\n"
           "                           code (-9002 without one); answers \"codec CAMERA refused CODE\"\n"
           "  codec CAMERA accept      it takes them again; answers \"codec CAMERA accepted\"\n"
           "  set CAMERA MAP/KEY VALUE another client sets one value of the camera's settings\n"
           "                           (network/rtsp_port); answers \"set CAMERA MAP/KEY\"\n"
           "  quit                     end the program; answers \"bye\"\n"
           "CAMERA is a channel id (2:0), the first camera without it; a command that fails answers\n"
           "\"error\" and why.\n";
}

// The overloads all end in the one with every callback. A callback left empty makes its command
// answer that the cameras have no settings, while the other commands work as usual.
std::string RunSimCommand(RecorderSim& sim, const std::string& line, const std::function<void()>& quit)
{
    return RunSimCommand(sim, line, quit, RenameCamera());
}

std::string RunSimCommand(RecorderSim& sim, const std::string& line, const std::function<void()>& quit,
                          const RenameCamera& rename)
{
    return RunSimCommand(sim, line, quit, rename, RefuseCodec(), SetCameraValue());
}

std::string RunSimCommand(RecorderSim& sim, const std::string& line, const std::function<void()>& quit,
                          const RenameCamera& rename, const RefuseCodec& refuseCodec)
{
    return RunSimCommand(sim, line, quit, rename, refuseCodec, SetCameraValue());
}

std::string RunSimCommand(RecorderSim& sim, const std::string& line, const std::function<void()>& quit,
                          const RenameCamera& rename, const SetCameraValue& set)
{
    return RunSimCommand(sim, line, quit, rename, RefuseCodec(), set);
}

std::string RunSimCommand(RecorderSim& sim, const std::string& line, const std::function<void()>& quit,
                          const RenameCamera& rename, const RefuseCodec& refuseCodec, const SetCameraValue& set)
{
    const std::vector<std::string> words = Words(line);
    if (words.empty())
        return "error empty command";
    const std::string& verb = words[0];
    if (verb == "alarm" || verb == "event") {
        CameraEvent kind;
        // The word count is tested first, so words[1] exists when it is read, and `kind` is used
        // only after the conversion has succeeded.
        if (words.size() < 2 || words.size() > 3 || !CameraEventFromText(words[1], kind))
            return "error " + verb + " takes KIND (motion, vloss or sensor) and a camera";
        // Tested before the default camera is chosen, because front() on an empty list is
        // undefined.
        if (sim.cameras().empty())
            return "error the recorder has no camera";
        const std::string camera = words.size() == 3 ? words[2] : sim.cameras().front();
        if (verb == "event")
            return sim.raiseCameraEvent(kind, camera) ? "event " + words[1] + " " + camera
                                                      : "error no camera " + camera;
        // raiseCameraAlarm returns an empty id both for an unknown camera and when no rule raises
        // an alarm. Ruling out the first case here lets the empty id below mean the second alone.
        if (std::find(sim.cameras().begin(), sim.cameras().end(), camera) == sim.cameras().end())
            return "error no camera " + camera;
        const std::string id = sim.raiseCameraAlarm(kind, camera);
        return id.empty() ? "error no alarm rule raises an alarm for " + words[1] + " on " + camera : "alarm " + id;
    }
    if (verb == "alarms") {
        if (words.size() == 1)
            return "alarms raised " + std::to_string(sim.admin().alarmsRaised());
        // `rest` stays null when the word count is wrong, which makes "alarms 5" fail the same
        // test as an unreadable number.
        char* rest = nullptr;
        const double rate = words.size() == 3 ? std::strtod(words[1].c_str(), &rest) : 0;
        // The whole word must be a number: "2.5" is accepted, while "5x" stops at the x and is
        // refused. A "nan" fails both comparisons.
        const bool rateRead = rest != nullptr && *rest == '\0' && rate >= 1 && rate <= 1000;
        rest = nullptr;
        const unsigned long long total = words.size() == 3 ? std::strtoull(words[2].c_str(), &rest, 10) : 0;
        // strtoull accepts a minus sign and would turn "-1" into a huge total, so the sign is
        // looked for separately. words[2] is read only once a non-null `rest` has shown that there
        // are three words.
        if (!rateRead || rest == nullptr || *rest != '\0' || words[2][0] == '-')
            return "error alarms takes a rate from 1 to 1000 a second and a total";
        if (!sim.admin().startAlarmSource(rate, total))
            return "error the alarms could not be started";
        return "alarms " + words[1] + " " + words[2];
    }
    if (verb == "end") {
        if (words.size() != 2)
            return "error end takes an alarm id";
        // Ending an alarm means setting its state to INACTIVE; a false result is reported as an
        // unknown id.
        return sim.admin().changeAlarmState(words[1], "INACTIVE") ? "ended " + words[1] : "error no alarm " + words[1];
    }
    if (verb == "restart") {
        // Without an argument the port stays 0, which asks for any free one.
        long port = 0;
        char* rest = nullptr;
        // The number is parsed inside the condition, so `rest` is set before it is read. The range
        // has to be checked before the cast to 16 bits, where 65536 would become 0 and quietly
        // open some free port.
        if (words.size() > 2 ||
            (words.size() == 2 && ((port = std::strtol(words[1].c_str(), &rest, 10)) < 0 || port > 65535 || *rest)))
            return "error restart takes a port from 0 to 65535";
        if (!sim.restart(static_cast<uint16_t>(port)))
            return "error " + sim.error();
        // The port is asked of the simulator, not echoed, because after a request for 0 only it
        // knows the number.
        return "stream port " + std::to_string(sim.streamPort());
    }
    if (verb == "rename") {
        if (words.size() < 3)
            return "error rename takes a camera and its new name";
        if (!rename)
            return "error the recorder's cameras have no settings";
        // The name may have several words. They are joined by single spaces, so "rename 2:0 Front
        // door" gives the name "Front door".
        std::string name = words[2];
        for (size_t i = 3; i < words.size(); ++i)
            name += " " + words[i];
        return rename(words[1], name) ? "renamed " + words[1] : "error no camera " + words[1];
    }
    if (verb == "codec") {
        const bool refuse = words.size() >= 3 && words[2] == "refuse" && words.size() <= 4;
        const bool accept = words.size() == 3 && words[2] == "accept";
        if (!refuse && !accept)
            return "error codec takes a camera and refuse [CODE] or accept";
        if (!refuseCodec)
            return "error the recorder's cameras have no settings";
        // An empty code tells the callback to accept changes again. "codec 2:0 refuse" passes
        // -9002, and "codec 2:0 refuse -5" passes -5.
        const std::string code = accept ? std::string() : words.size() == 4 ? words[3] : std::string("-9002");
        if (!refuseCodec(words[1], code))
            return "error no camera " + words[1];
        return accept ? "codec " + words[1] + " accepted" : "codec " + words[1] + " refused " + code;
    }
    if (verb == "set") {
        if (words.size() < 4)
            return "error set takes a camera, MAP/KEY and a value";
        if (!set)
            return "error the recorder's cameras have no settings";
        // Joined like a camera's new name, so a value can contain spaces but not keep a run of
        // them.
        std::string value = words[3];
        for (size_t i = 4; i < words.size(); ++i)
            value += " " + words[i];
        // One false result covers both an unknown camera and an unknown key, so the answer names
        // the two together.
        return set(words[1], words[2], value) ? "set " + words[1] + " " + words[2]
                                              : "error no camera " + words[1] + " with " + words[2];
    }
    // Asked only after the verbs above, which therefore win over a fault command of the same name.
    // True means that the line was handled and `answer` holds the reply.
    if (std::string answer; RunFaultCommand(sim, words, answer))
        return answer;
    // "quit" followed by anything else falls through to the unknown command answer.
    if (verb == "quit" && words.size() == 1) {
        // The callback may be empty, and it runs before the answer is returned to the caller.
        if (quit)
            quit();
        return "bye";
    }
    return "error unknown command " + verb;
}

// A line may arrive spread over several calls: the unfinished part and the too-long mark stay in
// the object until the newline comes. Text without a final newline is not reported.
void CommandLines::feed(const char* bytes, size_t length,
                        const std::function<void(const std::string& text, bool tooLong)>& line)
{
    for (size_t i = 0; i < length; ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            // Lines ending in "\r\n" give the same text as those ending in "\n".
            if (!m_pending.empty() && m_pending.back() == '\r')
                m_pending.pop_back();
            // A line that was too long is reported once, at its newline, with empty text, so that
            // the caller can answer it and no cut-off command is run.
            line(m_overlong ? std::string() : m_pending, m_overlong);
            m_pending.clear();
            m_overlong = false;
        } else if (m_pending.size() < kMaxLine && !m_overlong) {
            m_pending.push_back(c);
        } else {
            // What was gathered is dropped and the rest of the line is skipped, so a sender that
            // never ends its line cannot make the buffer grow.
            m_pending.clear();
            m_overlong = true;
        }
    }
}

} // namespace wq::sim
