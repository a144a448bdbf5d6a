#pragma once

// A file in memory for fuzz entries whose readers take a path: one memory file per name for the
// whole process, rewritten with each input, named by a path that open() takes.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace wq::fuzz {

/** The path of the memory file `name` holding exactly the bytes; empty when it cannot be made.
 *  The path stays valid until the next input is written under the same name. */
inline std::string MemoryFile(const std::string& name, const void* data, size_t size)
{
    static std::mutex lock;
    static std::map<std::string, int> files; // never closed: the readers open the path anew
    std::lock_guard<std::mutex> guard(lock);
    auto found = files.find(name);
    if (found == files.end())
        found = files.emplace(name, ::memfd_create(name.c_str(), MFD_CLOEXEC)).first;
    const int fd = found->second;
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || (size > 0 && ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)))
        return {};
    return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace wq::fuzz
