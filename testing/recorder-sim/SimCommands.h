#pragma once

// The simulator's commands: one line each, as a test or the operator types them into the
// program's standard input (--commands), so that alarms, events and restarts come when a test
// wants them rather than on a clock.
//
//     alarm KIND [CAMERA]   raises an alarm (KIND motion, vloss or sensor); answers "alarm ID"
//     event KIND [CAMERA]   the event alone, without an alarm; answers "event KIND CAMERA"
//     end ID                ends the alarm; answers "ended ID"
//     restart [PORT]        restarts: every connection dropped, the stream port opened again
//                           on PORT (any free one without); answers "stream port N"
//     rename CAMERA NAME    another client renames the camera (a camera of --camera); answers
//                           "renamed CAMERA"
//     codec CAMERA refuse [CODE]
//                           the recorder refuses the camera's codec changes with the error
//                           code (-9002 without one); answers "codec CAMERA refused CODE"
//     codec CAMERA accept   it takes them again; answers "codec CAMERA accepted"
//     set CAMERA MAP/KEY VALUE  another client sets one value of the camera's settings
//                           ("network/rtsp_port"); answers "set CAMERA MAP/KEY"
//     quit                  ends the program; answers "bye"
//
// and the faults an operator meets (SimFaultCommands.cpp, SimFaultCommandHelp): lose and
// regain a camera, drop-streams, stall and release replies or the stream port, and any fault
// of the ports' tables once.
//
// CAMERA is a channel id ("2:0"); without it the first camera. A command that cannot be done
// answers "error " and why. Thread: the caller's (the program's command reader).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace wq::sim {

class RecorderSim;

/** The command lines as --help shows them, one per line. */
const char* SimCommandHelp();
/** The fault commands' lines, as --help shows them after SimCommandHelp's. */
const char* SimFaultCommandHelp();
/** Runs a fault command (the words of its line, at least one); false when the verb is none of
 *  them. `answer` is its answer line. */
bool RunFaultCommand(RecorderSim& sim, const std::vector<std::string>& words, std::string& answer);

/** Runs one command line; the answer line (without its line break). `quit` is called for
 *  "quit". */
std::string RunSimCommand(RecorderSim& sim, const std::string& line, const std::function<void()>& quit);
/** What "rename" does: another client renames the camera in the cameras' settings model (the
 *  program's, which it gives); false when there is no such camera. */
using RenameCamera = std::function<bool(const std::string& camera, const std::string& name)>;
/** The same, with "rename" (none without `rename`). */
std::string RunSimCommand(RecorderSim& sim, const std::string& line, const std::function<void()>& quit,
                          const RenameCamera& rename);
/** What "set" does: another client sets the value of "MAP/KEY" in the camera's settings; false
 *  when there is no such camera or map. */
using SetCameraValue = std::function<bool(const std::string& camera, const std::string& key, const std::string& value)>;
/** The same, with "rename" and "set" (none without theirs). */
std::string RunSimCommand(RecorderSim& sim, const std::string& line, const std::function<void()>& quit,
                          const RenameCamera& rename, const SetCameraValue& set);

/** What "codec" does: the recorder refuses the camera's codec changes with the code (accepts
 *  them again for an empty one); false when there is no such camera. */
using RefuseCodec = std::function<bool(const std::string& camera, const std::string& code)>;
/** The same, with "rename" and "codec" (none without their function). */
std::string RunSimCommand(RecorderSim& sim, const std::string& line, const std::function<void()>& quit,
                          const RenameCamera& rename, const RefuseCodec& refuseCodec);
/** The same, with "rename", "codec" and "set". */
std::string RunSimCommand(RecorderSim& sim, const std::string& line, const std::function<void()>& quit,
                          const RenameCamera& rename, const RefuseCodec& refuseCodec, const SetCameraValue& set);

/** Splits what arrives on a command stream into lines. A line longer than kMaxLine bytes is
 *  not kept: it is reported, once it ends, as too long, so that a writer that never ends its
 *  line costs at most kMaxLine bytes. */
class CommandLines {
public:
    static constexpr size_t kMaxLine = 1024;
    /** Takes `bytes`, calling `line` for every line they end (without its line break; `tooLong`
     *  with an empty text for a line that was too long). */
    void feed(const char* bytes, size_t length, const std::function<void(const std::string& text, bool tooLong)>& line);

private:
    std::string m_pending;
    bool m_overlong = false;
};

} // namespace wq::sim
