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

class ReplyTable;
struct Reply;

class SimStorageModel {
public:
    /** A volume the recorder has from the start; its id. */
    std::string AddVolume(const std::string& name);
    void AddPartition(const std::string& base, const std::string& totalSpace);
    /** Answers the storage requests from the model from now on; `replies` must outlive it. */
    void Install(ReplyTable& replies);
    size_t VolumeCount() const;

private:
    struct Volume {
        std::string id, name, state = "enable";
        std::vector<std::string> channels;
    };
    std::string VolumeXml(const Volume& volume, const char* element) const;
    Volume* Find(const std::string& id);
    Reply List() const;
    Reply Change(const std::string& name, const WQMBMessage& request);

    mutable std::mutex m_mutex;
    std::vector<Volume> m_volumes;
    std::vector<std::pair<std::string, std::string>> m_partitions;
    int m_nextId = 1;
};

} // namespace wq::sim
