/*
 * Keeps volumes and attachable partitions in memory and answers the storage requests of the
 * simulated recorder from them. Install registers a handler for each request name: the lists are
 * built from the current state, and the other requests go through Change, which finds the volume
 * named in the body and alters or describes it. With a broker set, a successful change is followed
 * by a notification. One mutex guards the volumes, the partitions and the id counter; the public
 * methods and handlers take it, while the helpers Find, VolumeXml, AttachDisks and DetachDisks
 * rely on their caller holding it.
 */
#include "testing/recorder-sim/cameras/SimStorageModel.h"

#include "testing/recorder-sim/BrokerService.h"

#include <algorithm>

#include "messaging/message.h"
#include "testing/recorder-sim/ReplyTable.h"
#include "testing/recorder-sim/SimXml.h"

namespace wq::sim {

namespace {

// Change answers with this when it cannot find the volume a request is about; its result also
// keeps the notification from being sent.
Reply Failure()
{
    Reply reply;
    reply.result = "failure";
    reply.content = "<wq:error type='storage' code='1'/>";
    return reply;
}

// The requests that change the storage; each names the element of its body.
constexpr const char* kChanges[] = {
    "Update.Vantor.Storage.CreateVolume",   "Update.Vantor.Storage.DestroyVolume",
    "Update.Vantor.Storage.EnableVolume",   "Update.Vantor.Storage.DisableVolume",
    "Update.Vantor.Storage.VolumeState",    "Update.Vantor.Storage.VolumeBasicInfo",
    "Update.Vantor.Storage.AttachChannel",  "Update.Vantor.Storage.DetachChannel",
    "Query.Vantor.Storage.VolumeSettingDetail", "Query.Vantor.Storage.VolumeUsageDetail",
    "Update.Vantor.Storage.Flush",          "Update.Vantor.Storage.AttachRepository",
    "Update.Vantor.Storage.DetachRepository", "Update.Vantor.Storage.AssignPrimaryRepos",
    "Update.Vantor.Storage.RescanVolume",
};

} // namespace

// Ids come from the counter CreateVolume uses too, so a volume added here and one created by
// request never share an id, nor is the id of a destroyed volume given out again. The name is
// escaped now because VolumeXml writes it as it stands.
std::string SimStorageModel::AddVolume(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Volume volume;
    volume.id = "v" + std::to_string(m_nextId++);
    volume.name = XmlEscape(name);
    m_volumes.push_back(volume);
    return volume.id;
}

// Both texts are stored escaped, ready to be written into the attachable list. AttachDisks has to
// escape the base it looks for in the same way.
void SimStorageModel::AddPartition(const std::string& base, const std::string& totalSpace)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_partitions.emplace_back(XmlEscape(base), XmlEscape(totalSpace));
}

size_t SimStorageModel::VolumeCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_volumes.size();
}

// The handlers keep a pointer to this model, so it must outlive their use by the table.
void SimStorageModel::Install(ReplyTable& replies)
{
    // List takes the lock itself, so this handler must not; the next one builds its answer here
    // and therefore locks.
    replies.setComputed("Query.Vantor.Storage.VolumeList", [this](const WQMBMessage&) { return List(); });
    replies.setComputed("Query.Vantor.Storage.AttachablePartition", [this](const WQMBMessage&) {
        std::lock_guard<std::mutex> lock(m_mutex);
        Reply reply;
        reply.content = "<wq:storage><wq:attachable_partition>";
        for (const auto& [base, total] : m_partitions)
            reply.content += "<wq:partition base='" + base + "' total_space='" + total +
                             "' used_space='0' free_space='" + total + "' location='internal' partition_style='ext4' "
                             "rewritable='Y'/>";
        reply.content += "</wq:attachable_partition></wq:storage>";
        return reply;
    });
    for (const char* name : kChanges)
        replies.setComputed(name, [this, name](const WQMBMessage& m) {
            // Change has released the lock by the time it returns, so the notification goes out
            // unlocked. Sent under the lock, it would deadlock if a listener called back into the
            // model on the same thread, since the mutex is not recursive.
            Reply reply = Change(name, m);
            const std::string command(name);
            // The two detail queries share this handler but only read, and Flush touches nothing,
            // so none of them is announced. RescanVolume is announced, though it leaves the
            // volumes as they are.
            const bool change = command.find("Query.") != 0 && command.find("Flush") == std::string::npos;
            if (m_broker != nullptr && change && reply.result == "success")
                m_broker->notify("Notification.Vantor.Global.StorageSettingChanged", "");
            return reply;
        });
}

void SimStorageModel::Install(ReplyTable& replies, BrokerService& broker)
{
    // The broker is kept as a pointer and not owned, so it has to live as long as requests may
    // arrive.
    m_broker = &broker;
    Install(replies);
}

// Attribute values are taken from the request as they stand (escaped) and written back so.
std::string SimStorageModel::VolumeXml(const Volume& volume, const char* element) const
{
    // The element name is the caller's choice because two requests use the same content: "volume"
    // for lists and settings, "volume_usage" for the usage detail.
    std::string xml = std::string("<wq:") + element + " volume_id='" + volume.id + "' name='" + volume.name +
                      "' state='" + volume.state + "'>";
    // Repositories are stored as finished elements and only need joining.
    for (const std::string& repository : volume.repositories)
        xml += repository;
    // Recorded times and space are looked up by channel id, so a channel attached by request, with
    // nothing recorded, is written with its id alone. Usage of a channel that is no longer
    // attached is not written.
    for (const std::string& channel : volume.channels) {
        xml += "<wq:channel id='" + channel + "'";
        for (const auto& [id, usage] : volume.usage)
            if (id == channel)
                xml += " earliest_data='" + usage.earliest + "' latest_data='" + usage.latest + "' rec_used_space='" +
                       usage.used + "'";
        xml += "/>";
    }
    return xml + "</wq:" + element + ">";
}

// The new id is the next place in the volume's list: with two repositories present it is 3. The
// values go into the attributes as they stand, so they must come escaped. An id of no volume is
// ignored without a sign.
void SimStorageModel::AddRepository(const std::string& volumeId, const std::string& base, const std::string& totalSpace,
                                    const std::string& recordable, const std::string& free, const std::string& status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Volume* volume = Find(volumeId))
        volume->repositories.push_back("<wq:repos id='" + std::to_string(volume->repositories.size() + 1) + "' base='" +
                                       base + "' status='" + status + "' total_space='" + totalSpace +
                                       "' rec_total_space='" + recordable + "' rec_free_space='" + free + "'/>");
}

// Attaches the channel and stores its usage in one step; an id of no volume changes nothing.
void SimStorageModel::RecordChannel(const std::string& volumeId, const std::string& channelId,
                                    const std::string& earliest, const std::string& latest, const std::string& usedBytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Volume* volume = Find(volumeId)) {
        volume->channels.push_back(channelId);
        volume->usage.emplace_back(channelId, Usage{earliest, latest, usedBytes});
    }
}

// Returns a copy, which the caller can go on using after the lock is released. An unknown volume
// looks the same as one without channels.
std::vector<std::string> SimStorageModel::ChannelsOf(const std::string& volumeId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = std::find_if(m_volumes.begin(), m_volumes.end(), [&](const Volume& v) { return v.id == volumeId; });
    return found != m_volumes.end() ? found->channels : std::vector<std::string>();
}

std::string SimStorageModel::AttachDisks(Volume& volume, const std::string& body)
{
    // Each disk named by its partition's base: the partition leaves the attachable list and its
    // space becomes the volume's.
    for (const char* element : {"repos", "repos2", "repos3"})
        for (const SimElement& disk : ElementsOf(body, element)) {
            const std::string base = XmlEscape(disk.attribute("base"));
            // A base that is not on the list is skipped and the other disks are still attached.
            // This also covers a base named twice in one request: the first match has already
            // removed the partition.
            const auto partition = std::find_if(m_partitions.begin(), m_partitions.end(),
                                                [&](const auto& p) { return p.first == base; });
            if (base.empty() || partition == m_partitions.end())
                continue;
            // Copied before the erase, which invalidates the iterator.
            const std::string total = partition->second;
            m_partitions.erase(partition);
            volume.repositories.push_back("<wq:repos id='" + std::to_string(volume.repositories.size() + 1) +
                                          "' base='" + base + "' status='normal' total_space='" + total +
                                          "' rec_total_space='" + total + "' rec_free_space='" + total + "'/>");
        }
    return "<wq:volume volume_id='" + volume.id + "'/>";
}

// The places are those of the list as the request found it, because it is replaced only after the
// loop. Naming 1 and 2 of three repositories therefore keeps the third; removing them one at a
// time would shift the places in between.
void SimStorageModel::DetachDisks(Volume& volume, const std::string& body)
{
    // Repository ids are their places in the volume's list, from 1.
    std::vector<std::string> kept;
    for (size_t i = 0; i < volume.repositories.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        const std::vector<SimElement> named = ElementsOf(body, "repos");
        if (std::none_of(named.begin(), named.end(), [&](const SimElement& e) { return e.attribute("id") == id; }))
            kept.push_back(volume.repositories[i]);
    }
    volume.repositories = kept;
}

// The pointer leads into the vector of volumes, so it holds only until a volume is added or
// erased, and only under the lock. Null when no volume has the id.
SimStorageModel::Volume* SimStorageModel::Find(const std::string& id)
{
    const auto found = std::find_if(m_volumes.begin(), m_volumes.end(), [&](const Volume& v) { return v.id == id; });
    return found != m_volumes.end() ? &*found : nullptr;
}

Reply SimStorageModel::List() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Reply reply;
    reply.content = "<wq:storage><wq:volume_list>";
    for (const Volume& volume : m_volumes)
        reply.content += VolumeXml(volume, "volume");
    reply.content += "</wq:volume_list></wq:storage>";
    return reply;
}

Reply SimStorageModel::Change(const std::string& name, const WQMBMessage& request)
{
    const std::string body = request.payloadText();
    // The part after the last dot: "Update.Vantor.Storage.EnableVolume" gives "EnableVolume".
    const std::string command = name.substr(name.rfind('.') + 1);
    std::lock_guard<std::mutex> lock(m_mutex);
    Reply reply;
    if (command == "Flush")
        return reply;
    // Handled ahead of the lookup below, since a new volume has no id to be found by. The name
    // comes from the request already escaped and is not escaped again.
    if (command == "CreateVolume") {
        Volume volume;
        volume.id = "v" + std::to_string(m_nextId++);
        volume.name = AttributeOf(body, "create_volume", "name");
        m_volumes.push_back(volume);
        reply.content = VolumeXml(volume, "volume");
        return reply;
    }
    if (command == "RescanVolume")
        return reply; // the disks are where they were
    struct Target {
        const char* command;
        const char* element;
    };
    // For each command, the element of the body that carries the volume_id. A new command on an
    // existing volume needs a row here as well as its name in kChanges; without the row it is
    // answered with a failure.
    static constexpr Target kTargets[] = {
        {"DestroyVolume", "destroy_volume"},       {"EnableVolume", "enable_volume"},
        {"DisableVolume", "disable_volume"},       {"VolumeState", "change_state"},
        {"VolumeBasicInfo", "volume_basic_info"},  {"AttachChannel", "attach_channel"},
        {"DetachChannel", "detach_channel"},       {"VolumeSettingDetail", "volume"},
        {"VolumeUsageDetail", "volume"},           {"AttachRepository", "attach_repos"},
        {"DetachRepository", "detach_repos"},      {"AssignPrimaryRepos", "assign_primary_repos"},
    };
    const auto target = std::find_if(std::begin(kTargets), std::end(kTargets),
                                     [&](const Target& t) { return command == t.command; });
    Volume* volume = target != std::end(kTargets) ? Find(AttributeOf(body, target->element, "volume_id")) : nullptr;
    if (volume == nullptr)
        return Failure();
    const std::string channel = AttributeOf(body, "channel", "id");
    // The pointer is turned back into an index for the erase: the second volume is data() + 1, so
    // begin() + 1 is erased. After that the pointer no longer stands for this volume, and the else
    // chain makes sure that no other branch uses it.
    if (command == "DestroyVolume")
        m_volumes.erase(m_volumes.begin() + (volume - m_volumes.data()));
    else if (command == "EnableVolume" || command == "DisableVolume")
        volume->state = command == "EnableVolume" ? "enable" : "disable";
    else if (command == "VolumeState")
        volume->state = AttributeOf(body, "change_state", "state");
    else if (command == "VolumeBasicInfo")
        volume->name = AttributeOf(body, "volume_basic_info", "name");
    else if (command == "AttachChannel" && !channel.empty())
        volume->channels.push_back(channel);
    else if (command == "DetachChannel")
        std::erase(volume->channels, channel);
    else if (command == "AttachRepository")
        reply.content = AttachDisks(*volume, body);
    else if (command == "DetachRepository")
        DetachDisks(*volume, body);
    else if (command == "VolumeSettingDetail")
        reply.content = VolumeXml(*volume, "volume");
    else if (command == "VolumeUsageDetail")
        reply.content = VolumeXml(*volume, "volume_usage");
    return reply;
}

} // namespace wq::sim
