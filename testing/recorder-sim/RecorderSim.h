#pragma once

// The recorder simulator: the one place that starts its services (the message broker, the
// stream protocol beside it, and the discovery announcer that advertises their ports).

#include <chrono>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "discovery/discovery_config.h"
#include "testing/recorder-sim/AdminModel.h"
#include "testing/recorder-sim/HardwareSensors.h"
#include "testing/recorder-sim/Announcer.h"
#include "testing/recorder-sim/BrokerService.h"
#include "testing/recorder-sim/ReplyTable.h"
#include "testing/recorder-sim/stream/RecordingRing.h"
#include "testing/recorder-sim/stream/StreamService.h"

namespace wq {
class AVAFPacket;
}
namespace wq::concurrency {
class ActiveObject;
}

namespace wq::sim {

/** The camera events a recorder raises alarms for. */
enum class CameraEvent {
    Motion,    //< motion began (20:3)
    VideoLoss, //< the camera's video was lost (20:1)
    Sensor,    //< the camera's digital input 1 became active (20:6)
};

/** "motion", "vloss" or "sensor"; false for any other text. */
bool CameraEventFromText(const std::string& text, CameraEvent& out);

/** When the folder of a simulator's recordings goes at its stop. */
enum class FolderRemoval {
    /** Before the stop returns. */
    AtOnce = 1,
    /** By a process of its own that outlives the simulator (its own session, the standard
     *  streams on /dev/null), so that a full ring's gigabytes hold no stop: the program
     *  recorder-sim's. */
    InBackground,
};

struct RecorderSimOptions {
    std::string bindAddress = "127.0.0.1";
    uint16_t brokerPort = 0; //< 0: any free port
    /** Folder of "<message name>.xml" reply contents; empty: none. */
    std::string replyFolder;
    /** Accounts for the log-on reply: user name to password. */
    std::map<std::string, std::string> accounts{{"admin", "admin"}};
    /** The stream port beside the broker; off: the broker alone. */
    bool stream = true;
    uint16_t streamPort = 0; //< 0: any free port
    /** Channels, live pictures and recordings of the stream port; its accounts are `accounts`. */
    StreamServiceOptions streamOptions;
    /** Folder of "ch<N>.ava" and "ch<N>.pmf" recordings to serve; empty: none. */
    std::string recordingFolder;
    /** Seconds of test recordings written per channel at start (ending at the start time) into
     *  the recordings' folder; 0: none. */
    int generateSeconds = 0;
    /** The recording ring: from the start on the cameras' pictures are recorded into the
     *  recordings' folder, the recent past kept (at most ringSeconds back and ringBytes in all,
     *  whichever comes first; the generated recordings count too). 0 seconds: nothing recorded. */
    int ringSeconds = 0;
    int64_t ringBytes = int64_t(512) * 1024 * 1024;
    /** Where the recordings' folder ("recorder-sim-<process>-<broker port>", removed at stop)
     *  is made: empty for GeneratedRecordingsParent(). */
    std::string recordingsParent;
    /** When the recordings' folder goes at the stop. */
    FolderRemoval folderRemoval = FolderRemoval::AtOnce;
    /** The accounts, settings, schedules, rules and alarms the broker answers from. */
    AdminModelOptions admin;
    /** The name a camera ("2:0") has, for the alarms' texts; empty or unset: "camera 2:0". */
    std::function<std::string(const std::string& camera)> cameraName;
    /** Told when a camera is lost or back (the cameras' model reports it in their states). */
    std::function<void(const std::string& camera, bool receiving)> cameraReceiving;
    bool announce = false;
    DiscoveryConfig discovery = DiscoveryConfig::DeviceDefaults();
    AnnouncedIdentity identity;
    /** The recorder reports its hardware (the program recorder-sim always does; tests that
     *  answer the hardware requests themselves leave it off). */
    bool reportHardware = false;
    /** A folder of hardware-monitor chips the recorder reports as its hardware (the computer's
     *  own: "/sys/class/hwmon"); empty: the built-in motherboard, processor and disks. */
    std::string hardwareFolder;
};

class RecorderSim {
public:
    explicit RecorderSim(const RecorderSimOptions& options = RecorderSimOptions());
    ~RecorderSim();
    RecorderSim(const RecorderSim&) = delete;
    RecorderSim& operator=(const RecorderSim&) = delete;

    bool start();
    void stop();

    uint16_t brokerPort() const { return m_broker.port(); }
    /** 0 while the stream port is not open. */
    uint16_t streamPort() const { return m_stream ? m_stream->port() : 0; }
    /** The stream service while started with one. */
    StreamService* stream() { return m_stream.get(); }
    /** What the recorder has recorded (null before the stream port first started). */
    std::shared_ptr<RecordingRing> ring() const { return m_ring; }
    /** The folder the generated and recorded recordings are in; empty without them. */
    const std::string& recordingsFolder() const { return m_generatedFolder; }
    /** Why the last start failed. */
    const std::string& error() const { return m_error; }
    BrokerService& broker() { return m_broker; }
    ReplyTable& replies() { return m_replies; }
    /** Accounts, groups, settings, schedules, rules and alarms, with the alarm source. */
    AdminModel& admin() { return m_admin; }
    Announcer& announcer() { return m_announcer; }

    /** The cameras' channel ids ("1:0", ...): those of the administration model. */
    const std::vector<std::string>& cameras() const { return m_options.admin.channels; }

    /** The event of `kind` on the camera, as a recorder raises it: an alarm for every alarm rule
     *  whose condition it meets (named, ranked and described by the rule), listed and notified
     *  to the subscribers, entered in the event log, sent as events on the running event streams
     *  and written into the camera's recording. A recorder without any rule raises one alarm
     *  named after the event. The first alarm's id; empty when the camera is none of cameras()
     *  or no rule raised an alarm (the event is then logged alone). */
    std::string raiseCameraAlarm(CameraEvent kind, const std::string& camera);
    /** The rules a site starts with: one per camera event (motion, video loss and the door
     *  sensor on input 1) over every camera, each indexing the event as an alarm. */
    void addCameraRules();
    /** The event alone, without an alarm: logged and sent on the event streams. False when the
     *  camera is none of cameras(). */
    bool raiseCameraEvent(CameraEvent kind, const std::string& camera);
    /** Raises an alarm every `interval`, the first one interval after the start; the kinds
     *  (motion, video loss, sensor) and the cameras take turns. */
    bool startAlarmSchedule(std::chrono::milliseconds interval);
    void stopAlarmSchedule();

    /** Restarts as a recorder does: every connection dropped, the stream port opened again on
     *  `streamPort` (0: any free one) and named by the basic settings; the broker port stays.
     *  False (the stream port closed) when the port cannot be opened. */
    bool restart(uint16_t streamPort);
    /** The stream port serves the channel's number too, now and after a restart (a camera
     *  installed on a new channel). */
    void serveChannel(uint32_t number);

    /** The camera stops sending, as a camera whose cable is pulled (lost), or sends again: its
     *  live streams show no picture and the recording pauses, the recorder tells its clients
     *  that it no longer receives the camera (`cameraReceiving` told too), and the event (a
     *  video loss, or the video back) is raised. False when the camera is none of cameras(). */
    bool setCameraLost(const std::string& camera, bool lost);
    /** Closes the stream connections that run a stream of the kinds (StreamKind); how many. */
    size_t dropStreams(uint32_t kinds);
    /** The stream port stops answering and streaming until released (its connections stay). */
    void stallStreams(bool stalled);

private:
    std::string cameraName(const std::string& camera) const;
    /** Registers the answers of the requests that no model answers (RecorderSim_Replies.cpp). */
    void installRecorderReplies();
    bool startStream();
    bool openStream(uint16_t port);
    /** The basic settings name the ports this simulator listens on. */
    void patchSystemBasic();
    bool startAnnouncer();
    /** Starts writing the generated recordings into the ring, then sweeping the leftovers of
     *  killed simulators, on a thread of their own. */
    void startBackgroundWork();
    /** Sends `packets` on every running event stream. */
    void sendEvents(const std::vector<std::shared_ptr<AVAFPacket>>& packets);

    RecorderSimOptions m_options;
    ReplyTable m_replies;
    BrokerService m_broker;
    AdminModel m_admin;
    HardwareSensors m_hardware;
    Announcer m_announcer;
    /** Guards m_stream against a restart while events are sent (the schedule, commands). */
    std::mutex m_streamMutex;
    std::unique_ptr<StreamService> m_stream;
    std::shared_ptr<RecordingRing> m_ring;
    /** Channel numbers of the lost cameras (guarded by m_streamMutex): kept over a restart. */
    std::set<uint32_t> m_lost;
    /** What the stream port serves: the options, generated recordings included. */
    StreamServiceOptions m_streamOptions;
    std::unique_ptr<concurrency::ActiveObject> m_schedule;
    /** Writes the generated recordings and sweeps leftovers ("sim-generate"). */
    std::unique_ptr<concurrency::ActiveObject> m_background;
    /** When the stream port first started: the generated recordings end there, the ring
     *  records from there. */
    TimeValue m_started;
    std::string m_generatedFolder;
    std::string m_error;
    bool m_xmlStarted = false;
};

/** Where generated recordings go: $TMPDIR when set, else the user's cache folder
 *  ($XDG_CACHE_HOME or ~/.cache, then "orvalis", mode 0700), else the per-user runtime folder;
 *  empty when none can be used. */
std::string GeneratedRecordingsParent();

/** Removes the folder of a simulator's recordings: first renamed ("<name>.removing"), so that
 *  a removal that does not end (a kill, a crash) leaves a folder that SweepLeftRecordings takes,
 *  then with everything in it (links themselves, never what they lead to). Another process
 *  ("rm") removes it when `how` says so and one can be made (this one does otherwise). */
void RemoveRecordingsFolder(const std::string& folder, FolderRemoval how);

/** Removes from `parent` the recordings folders of this user's simulators that ended without
 *  removing theirs: "recorder-sim-<process>-<port>" of a process that no longer runs, and any
 *  "recorder-sim-*.removing". Another user's, or a running simulator's, stay. Ends early, file
 *  by file, once `stopped` says so. How many went. */
size_t SweepLeftRecordings(const std::string& parent, const std::function<bool()>& stopped = {});

/** The log-on reply: success when the passphrase is the digest of the account's password. */
Reply LogonReply(const std::map<std::string, std::string>& accounts, const std::string& requestBody);

} // namespace wq::sim
