#include "sdrv/stream_source/StreamPorts.h"

#include <map>
#include <mutex>
#include <set>

namespace wq::stream_ports {

namespace {

struct Recorder {
    int32_t current = 0;
    std::set<int32_t> former; //< every port it served before, each leading to `current`
};

/** A recorder that restarts again and again names no more former ports than this: the
 *  oldest leave first (the lowest numbers, which is near enough). */
constexpr size_t kMaxFormer = 64;

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::string, Recorder>& Recorders()
{
    static std::map<std::string, Recorder> recorders;
    return recorders;
}

} // namespace

void SetCurrent(const std::string& host, int32_t port)
{
    if (port < 1 || host.empty())
        return;
    std::lock_guard<std::mutex> guard(Lock());
    Recorder& recorder = Recorders()[host];
    if (recorder.current == port)
        return;
    if (recorder.current > 0)
        recorder.former.insert(recorder.current);
    recorder.former.erase(port); // back where it was: that port is its own again
    while (recorder.former.size() > kMaxFormer)
        recorder.former.erase(recorder.former.begin());
    recorder.current = port;
}

int32_t Follow(const std::string& host, int32_t port)
{
    std::lock_guard<std::mutex> guard(Lock());
    const auto found = Recorders().find(host);
    if (found == Recorders().end() || !found->second.former.count(port))
        return port;
    return found->second.current;
}

void Reset()
{
    std::lock_guard<std::mutex> guard(Lock());
    Recorders().clear();
}

} // namespace wq::stream_ports
