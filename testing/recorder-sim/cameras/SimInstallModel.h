#pragma once

// The simulated recorder as a recorder that finds and installs cameras: it answers a vendor's
// auto-find request with the cameras of that vendor "on its network", fetches a found camera's
// picture, and installs a found camera on its next free channel, as the camera model then
// serves it. A camera can refuse: one whose password is not the one given answers
// "unauthorised" unless the recorder is told to install it with its own default settings, and
// one can be unreachable. The model holds what it found; the camera model what it installed.
//
// Thread: the handlers run on the broker's thread; the found list is fixed before Install.

#include "testing/recorder-sim/ReplyTable.h"

#include <functional>
#include <string>
#include <vector>

namespace wq::sim {

class BrokerService;
class ReplyTable;
class SimCameraModel;

/** One camera on the simulated network. */
struct SimFoundCamera {
    std::string word;      //< the vendor's word in the messages ("Axis", "Hikvision")
    std::string vmodel;    //< "Axis:241Q"
    std::string ipAddr, macAddr, httpPort, rtspPort, camId, subMask, defaultRouter, controlType;
    std::string password;  //< what an install must give; empty: any
    bool reachable = true;
    bool supported = true; //< its model is one of the recorder's supported models
    /** False: behind a router the recorder's search does not cross; the recorder reaches it by
     *  its address, so only a manual add installs it. */
    bool searchable = true;
};

/** A video server of the maker on the simulated network: its video inputs are found by the
 *  recorder's video-server search and each installs as a channel of its own. */
struct SimVideoServer {
    struct Input {
        std::string id;    //< "1", "2", ...
        std::string model; //< the input's model as the server describes it
        std::string mac;
    };
    std::string name, ipAddr, macAddr, streamPort, messagePort;
    std::string loginId, password; //< what a picture or an install must give (the digest travels)
    std::vector<Input> inputs;
};

/** Two servers: one of four inputs with the usual account, one of two whose owner changed its
 *  password. */
std::vector<SimVideoServer> SimDefaultVideoServers();

/** The default network of `make run` and the tests: cameras of Axis, Hikvision, Lilin and
 *  Samsung, one of them asking another password, one unreachable, and one Axis camera on
 *  another subnet (10.0.5.20) that no search finds. */
std::vector<SimFoundCamera> SimDefaultFoundCameras();

/** A small JPEG picture of a found camera (one of three, by index). */
std::string SimSnapshot(size_t index);

class SimInstallModel {
public:
    explicit SimInstallModel(SimCameraModel& cameras, std::vector<SimFoundCamera> found = SimDefaultFoundCameras(),
                             std::vector<SimVideoServer> servers = SimDefaultVideoServers());

    /** Answers the auto-find, picture and install requests of every vendor word found, and the
     *  video-server search with its pictures and installs. A Quiron or Dorvo search is answered
     *  twice under its transaction, as those recorders do: the first half of the cameras in one
     *  message, the rest in a reply of parts; their pictures are asked with the Quiron
     *  requests. */
    void Install(ReplyTable& replies, BrokerService& broker);

    const std::vector<SimFoundCamera>& Found() const { return m_found; }
    const std::vector<SimVideoServer>& Servers() const { return m_servers; }
    /** Told the channel id of each camera installed (on the broker's thread); set before
     *  Install. */
    void SetInstalledListener(std::function<void(const std::string&)> listener) { m_installed = std::move(listener); }

private:
    void InstallVideoServers(ReplyTable& replies);
    Reply VideoServerSearch() const;
    Reply VideoServerPicture(const WQMBMessage& request) const;
    Reply VideoServerInstall(const WQMBMessage& request);

    SimCameraModel& m_cameras;
    std::vector<SimFoundCamera> m_found;
    std::vector<SimVideoServer> m_servers;
    std::function<void(const std::string&)> m_installed;
};

} // namespace wq::sim
