#pragma once

// The simulated recorder's cameras: one channel model per camera, of the kernel's own vendor
// class for its model text, so that a section update the client sends is read into the model
// and the next channel detail writes it back. Installs computed replies for the channel list,
// the channel details, their states (receiving and recording), their default sections (the
// model's own values) and every section update of the camera families, and after each update
// notifies the client, as a recorder does, that the camera's settings changed. Every camera starts
// with the connection settings a camera page shows (an address on 192.168.0.0/24 from its
// number, the HTTP and RTSP ports, a MAC address, the camera account and firmware); a model given
// a profile answers the client's profile query with it (ready), any other model with a failure
// (the client's profile stays not ready), and the recorder's list of profiled models names it.
// Cameras of a vendor start with that vendor's own network settings too (ports, protocols,
// serial PTZ settings); the maker's virtual and generic devices with their serving recorder's
// address, ports and account.
//
// Thread safety: the replies are computed on the broker's serving threads; the model takes its
// own lock. AddChannel and Channels may be called from any thread.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace wq {
class CEleChannel;
class WQMBMessage;
}

namespace wq::sim {

class BrokerService;
class ReplyTable;
struct Reply;

class SimCameraModel {
public:
    SimCameraModel();
    ~SimCameraModel();
    SimCameraModel(const SimCameraModel&) = delete;
    SimCameraModel& operator=(const SimCameraModel&) = delete;

    /** A camera "N:S" of the vendor model text; false when no vendor class serves the model. */
    bool AddChannel(const std::string& id, const std::string& vmodel, const std::string& name);
    /** Changes the camera's settings in the model (of the kernel's vendor class), so that a camera
     *  serves settings beyond the connection ones (motion windows, grids, tampering, video); false
     *  when there is no such camera. `edit` runs under the model's lock. */
    bool Edit(const std::string& id, const std::function<void(CEleChannel&)>& edit);
    /** A change of the camera that another client of the recorder makes: `edit` runs under the
     *  model's lock, then the recorder tells its clients that the camera's settings changed, as
     *  after any section update. False when there is no such camera or the model is not
     *  installed. */
    bool ChangeByAnotherClient(const std::string& id, const std::function<void(CEleChannel&)>& edit);
    /** Another client renames the camera: listed and detailed under the new name, notified as
     *  a change of its settings. False when there is no such camera. */
    bool RenameByAnotherClient(const std::string& id, const std::string& name);
    /** From now on the recorder refuses the camera's codec changes (an update whose video
     *  section names other codecs than the camera's) with the error code, keeping everything it
     *  has; an empty code accepts them again. False when there is no such camera. */
    bool RefuseCodecChanges(const std::string& id, const std::string& code);
    /** The same for the camera's sensor-size changes (an update whose video section names
     *  another sensor_width or sensor_height than the camera's). */
    bool RefuseSensorChanges(const std::string& id, const std::string& code);
    /** Another client sets one value of the camera's settings, named as the settings pages name
     *  it ("network/rtsp_port": a map of the camera's class and a key), notified as a change of
     *  its settings. False when there is no such camera or map. */
    bool SetByAnotherClient(const std::string& id, const std::string& key, const std::string& value);
    /** Reads sections into the camera as a recorder's detail carries them ("<wq:video ...>...</wq:video>"),
     *  so that the camera starts with them; false when there is no such camera. */
    bool SetSections(const std::string& id, const std::string& sections);
    /** A digital input or output of the camera with its attributes ("name", "enabled", "mode",
     *  "initial", "pulse", "state"); false when there is no such camera. */
    bool AddPoint(const std::string& channelId, bool output, const std::string& point,
                  const std::map<std::string, std::string>& attributes);
    /** A point's attribute as the model holds it now; empty when there is no such point. */
    std::string PointSetting(const std::string& channelId, bool output, const std::string& point,
                             const std::string& key) const;
    /** One output control the client sent (its attributes as sent). */
    struct OutputControl {
        std::string channel, point, mode, action, pulse;
    };
    std::vector<OutputControl> OutputControls() const;
    /** The model's profile: the children of its wq:camera_profile element ("<wq:image .../>..."). */
    void SetModelProfile(const std::string& vmodel, const std::string& children);
    /** Lists the model among the recorder's supported models (with an empty profile) unless it
     *  has a profile already. */
    void AddSupportedModel(const std::string& vmodel);
    /** The control type the recorder lists for the model ("Universal": a second-generation Quiron
     *  camera); set before the model's cameras are added, whose class it chooses. */
    void SetModelControlType(const std::string& vmodel, const std::string& controlType);
    /** Called after each camera AddChannel makes, with its id, model text and name, outside the
     *  model's lock (a camera of a model carries its model's settings: SimModelSettings); false
     *  makes AddChannel answer false, the camera kept. Set before the cameras are added. */
    void SetAddedListener(std::function<bool(const std::string& id, const std::string& vmodel, const std::string& name)> listener)
    {
        m_onAdded = std::move(listener);
    }
    /** Called after each section update the model takes, with the camera's id, outside the
     *  model's lock (on the broker's serving thread). Set before Install. */
    void SetUpdateListener(std::function<void(const std::string& id)> listener) { m_onUpdate = std::move(listener); }
    /** The camera's motion element as its detail holds it; empty when there is none. */
    std::string MotionSection(const std::string& id) const;
    /** Answers the channel list, details and section updates from the model from now on;
     *  `broker` carries the notifications after updates. Both must outlive the model's use. */
    void Install(ReplyTable& replies, BrokerService& broker);
    /** A value of one lens of a panoramic camera ("image", "camera" or "motion", the lens's
     *  "camera_id"); empty when there is no such camera, lens or key. */
    std::string LensSetting(const std::string& id, const std::string& section, const std::string& cameraId,
                            const std::string& key) const;
    /** The snapshot of the camera at that address (a picture block), or the failure a recorder
     *  answers when no camera of its answers there. */
    Reply SnapshotOf(const std::string& address) const;
    /** The detail the model writes for the channel (a wq:channel_detail element); empty when
     *  there is no such channel. */
    std::string Detail(const std::string& id) const;
    /** Whether the recorder receives the camera (its state's av.receiving and is.recording);
     *  every camera does until it is lost. */
    void SetReceiving(const std::string& id, bool receiving);
    /** The camera's name as the recorder lists it now; empty when there is no such camera. */
    std::string Name(const std::string& id) const;
    size_t ChannelCount() const;
    /** The cameras' ids in the recorder's order: by channel number, then sub-index. */
    std::vector<std::string> ChannelIds() const;

private:
    /** Ids in the order of the channels they name ("2:0" before "10:0"), as a recorder lists them. */
    struct ChannelOrder {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    Reply ChannelList() const;
    Reply DetailReply(const WQMBMessage& request) const;
    Reply StateReply(const WQMBMessage& request) const;
    /** The section of `mask` as the defaults of the camera the request names. */
    Reply DefaultReply(const WQMBMessage& request, unsigned long mask) const;
    /** A camera's snapshot, asked of the camera at the address its channel holds. */
    Reply SnapshotReply(const WQMBMessage& request) const;
    Reply Update(const WQMBMessage& request, BrokerService& broker);
    Reply ModelProfile(const WQMBMessage& request) const;
    Reply SupportedModels(const ReplyTable& replies) const;
    /** Switches the output as asked and notifies its new state, as a recorder does. */
    Reply ControlOutput(const WQMBMessage& request, BrokerService& broker);
    std::string DetailLocked(const std::string& id) const;
    /** Reads sections (as a detail carries them) into the camera, under the model's lock. A
     *  recorder changes only the sections it is given: the camera's other sections are read
     *  again with them, since a detail text without one empties some of them (the Axis windows
     *  and tampering settings), but its points, whose live state the detail does not carry. */
    void ReadSectionsLocked(const std::string& id, const std::string& sections);

    mutable std::mutex m_mutex;
    std::map<std::string, std::unique_ptr<CEleChannel>, ChannelOrder> m_channels; //< by channel id
    std::map<std::string, std::string> m_names;
    std::map<std::string, std::string> m_profiles; //< by model text
    std::map<std::string, std::string> m_controlTypes; //< by model text
    std::map<std::string, std::string> m_codecRefusals; //< error code, by channel id
    std::set<std::string> m_lost;                        //< channel ids not received
    std::map<std::string, std::string> m_sensorRefusals; //< error code, by channel id
    std::vector<OutputControl> m_outputControls;
    std::function<void(const std::string&)> m_onUpdate;
    std::function<bool(const std::string&, const std::string&, const std::string&)> m_onAdded;
    BrokerService* m_broker = nullptr; //< set by Install
};

} // namespace wq::sim
