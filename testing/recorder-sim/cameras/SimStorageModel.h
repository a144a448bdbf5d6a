#pragma once

// The simulated recorder's storage: volumes with their state and recording channels, and the
// partitions it offers for new volumes. Installs computed replies for the storage requests, so
// that a volume created, renamed, switched, given a channel or destroyed is what the next list
// or detail shows. Unknown volume ids are answered with a failure, as a recorder does.
//
// Thread safety: the replies are computed on the broker's serving threads; the model takes its
// own lock.

#include <mutex>
#include <string>
#include <vector>

namespace wq {
class WQMBMessage;
}

namespace wq::sim {

class BrokerService;
class ReplyTable;
struct Reply;

class SimStorageModel {
public:
    /** A volume the recorder has from the start; its id. */
    std::string AddVolume(const std::string& name);
    void AddPartition(const std::string& base, const std::string& totalSpace);
    /** A disk of the volume with its sizes in bytes (decimal texts), as the volume's detail and
     *  usage list it. */
    void AddRepository(const std::string& volumeId, const std::string& base, const std::string& totalSpace,
                       const std::string& recordable, const std::string& free, const std::string& status = "normal");
    /** A channel the volume records from the start, with its recorded span (UTC texts) and size. */
    void RecordChannel(const std::string& volumeId, const std::string& channelId, const std::string& earliest,
                       const std::string& latest, const std::string& usedBytes);
    /** The channels the volume records, in order. */
    std::vector<std::string> ChannelsOf(const std::string& volumeId) const;
    /** Answers the storage requests from the model from now on; `replies` must outlive it. */
    void Install(ReplyTable& replies);
    /** The same; after each change that succeeds the broker tells its subscribers that the
     *  storage settings changed, as a recorder does. `broker` must outlive the model's use. */
    void Install(ReplyTable& replies, BrokerService& broker);
    size_t VolumeCount() const;

private:
    struct Usage {
        std::string earliest, latest, used;
    };
    struct Volume {
        std::string id, name, state = "enable";
        std::vector<std::string> channels;
        std::vector<std::string> repositories; //< wq:repos elements
        std::vector<std::pair<std::string, Usage>> usage; //< by channel id
    };
    std::string VolumeXml(const Volume& volume, const char* element) const;
    Volume* Find(const std::string& id);
    /** Attaches the disks an attach request names; the reply's content. */
    std::string AttachDisks(Volume& volume, const std::string& body);
    void DetachDisks(Volume& volume, const std::string& body);
    Reply List() const;
    Reply Change(const std::string& name, const WQMBMessage& request);

    BrokerService* m_broker = nullptr;
    mutable std::mutex m_mutex;
    std::vector<Volume> m_volumes;
    std::vector<std::pair<std::string, std::string>> m_partitions;
    int m_nextId = 1;
};

} // namespace wq::sim
