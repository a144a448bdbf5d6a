/*
 * Reads a process's figures from /proc and picks heap figures out of captured text. Nothing is
 * kept between calls, so each one reads afresh. The descendant count and the program search both
 * turn a child-to-parent snapshot into a parent-to-children map and walk it with a stack of
 * pending processes. A full reading joins single fields, the listings of the descriptor and task
 * directories, and that descendant count. These are read one after another while the process runs
 * on, so one reading's figures can stem from slightly different moments.
 */
#include "testing/e2e/ProcessFigures.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace wq::e2e {

namespace {

/** A "Name:   value kB" field of a /proc file; -1 when absent. */
long FieldOf(const std::string& path, const char* name)
{
    // A file that cannot be opened gives no lines and ends in the same -1 as a missing field.
    std::ifstream in(path);
    const size_t length = std::strlen(name);
    // The colon must follow the name at once, so "Pss" does not take a line such as "Pss_Anon:".
    // The conversion skips the padding and stops at the unit: "Pss:   1234 kB" gives 1234.
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
    return -1;
}

/** The parent of every process now. */
std::map<pid_t, pid_t> Parents()
{
    std::map<pid_t, pid_t> parents;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr)
        return parents;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Only names that are numbers to their end are processes; "self" or "meminfo" stops the
        // conversion early and is passed over.
        if (*end != '\0' || pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string text;
        std::getline(stat, text);
        // "PID (NAME) STATE PPID ...": the name may hold spaces and parentheses.
        const size_t close = text.rfind(')');
        // A process that ended since the listing leaves the text empty, which lands here too.
        if (close == std::string::npos)
            continue;
        // Reading on from the last parenthesis keeps the name out of it: "12 (a) b) S 7" leaves "
        // S 7", so state S and parent 7. Zombies are left out, so an ended child that nobody has
        // waited for yet is not counted.
        char state = 0;
        long parent = 0;
        if (std::sscanf(text.c_str() + close + 1, " %c %ld", &state, &parent) == 2 && state != 'Z')
            parents[pid_t(pid)] = pid_t(parent);
    }
    ::closedir(proc);
    return parents;
}

} // namespace

int CountDescendants(pid_t pid)
{
    const std::map<pid_t, pid_t> parents = Parents();
    std::multimap<pid_t, pid_t> children;
    for (const auto& [child, parent] : parents)
        children.emplace(parent, child);
    int count = 0;
    // The starting process is not counted, only what is found below it: with 11 and 12 under 10,
    // and 13 under 11, the count for 10 is 3.
    std::vector<pid_t> pending{pid};
    while (!pending.empty()) {
        const pid_t at = pending.back();
        pending.pop_back();
        const auto [from, to] = children.equal_range(at);
        for (auto it = from; it != to; ++it) {
            ++count;
            pending.push_back(it->second);
        }
    }
    return count;
}

pid_t FindProgram(pid_t root, const std::string& name)
{
    const auto named = [&](pid_t pid) {
        char target[4096] = {};
        const ssize_t n = ::readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), target, sizeof target - 1);
        const std::string path(target, n > 0 ? size_t(n) : 0);
        // The slash in the comparison makes the whole file name match: "/usr/bin/sleep" is
        // "sleep", "/usr/bin/mysleep" is not. The size test comes first because the subtraction is
        // unsigned. An unreadable link gives an empty path and no match.
        return path.size() > name.size() && path.compare(path.size() - name.size() - 1, std::string::npos, "/" + name) == 0;
    };
    if (named(root))
        return root;
    std::multimap<pid_t, pid_t> children;
    for (const auto& [child, parent] : Parents())
        children.emplace(parent, child);
    std::vector<pid_t> pending{root};
    while (!pending.empty()) {
        const pid_t at = pending.back();
        pending.pop_back();
        const auto [from, to] = children.equal_range(at);
        // Children come in ascending process number, as the parent map is sorted and the multimap
        // keeps insertion order for equal keys. All children of one process are tested before the
        // walk goes deeper, which it does below the last one pushed.
        for (auto it = from; it != to; ++it) {
            if (named(it->second))
                return it->second;
            pending.push_back(it->second);
        }
    }
    return -1;
}

bool ReadProcessFigures(pid_t pid, ProcessFigures& figures)
{
    const std::string base = "/proc/" + std::to_string(pid);
    figures = ProcessFigures();
    figures.residentKb = FieldOf(base + "/smaps_rollup", "Rss");
    figures.proportionalKb = FieldOf(base + "/smaps_rollup", "Pss");
    figures.anonymousKb = FieldOf(base + "/smaps_rollup", "Anonymous");
    figures.threads = int(FieldOf(base + "/status", "Threads"));
    // Only the resident size and the thread count decide whether the process could be read; the
    // other two memory fields may stay -1 in a successful reading.
    if (figures.residentKb < 0 || figures.threads < 0)
        return false;
    DIR* fds = ::opendir((base + "/fd").c_str());
    if (fds == nullptr)
        return false;
    // Counting starts at 0 only once the directory is open; until then -1 marks the figure as not
    // read.
    figures.files = 0;
    figures.sockets = 0;
    while (const dirent* entry = ::readdir(fds)) {
        if (entry->d_name[0] == '.')
            continue;
        ++figures.files;
        char target[512] = {};
        // A descriptor closed since the listing still counts as a file and gets the name "?". A
        // process that reads itself also sees the descriptor of this very listing.
        const ssize_t n = ::readlink((base + "/fd/" + entry->d_name).c_str(), target, sizeof target - 1);
        if (n > 0 && std::strncmp(target, "socket:", 7) == 0)
            ++figures.sockets;
        figures.fileNames.emplace_back(n > 0 ? target : "?");
    }
    ::closedir(fds);
    figures.children = CountDescendants(pid);
    figures.pooledThreads = 0;
    // A task directory that cannot be opened does not fail the reading: the pooled count is then 0
    // and the names stay empty.
    if (DIR* tasks = ::opendir((base + "/task").c_str())) {
        while (const dirent* entry = ::readdir(tasks)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream comm(base + "/task/" + entry->d_name + "/comm");
            std::string name;
            std::getline(comm, name);
            // The kernel keeps at most 15 characters of a thread's name, and the pool's name is
            // exactly that long, so an equality test works.
            figures.pooledThreads += name == kPooledThreadName ? 1 : 0;
            figures.threadNames.push_back(name);
        }
        ::closedir(tasks);
    }
    return true;
}

ProgramHeap LastHeapLine(const std::string& text, size_t* lines)
{
    ProgramHeap heap;
    size_t count = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The mark may stand anywhere in the line, so text printed before it does no harm.
        const size_t at = line.find("wq-heap ");
        if (at == std::string::npos)
            continue;
        ++count;
        std::map<std::string, long> values;
        std::istringstream words(line.substr(at + 8));
        // Words without "=" are skipped, and a figure the line lacks reads as 0, since looking up
        // an absent key creates it with that value. Each heap line overwrites all five figures, so
        // nothing carries over from an earlier one.
        for (std::string word; words >> word;)
            if (const size_t is = word.find('='); is != std::string::npos)
                values[word.substr(0, is)] = std::strtol(word.c_str() + is + 1, nullptr, 10);
        heap.arenas = values["arenas"];
        heap.heapKb = values["heap_kb"];
        heap.mappedKb = values["mapped_kb"];
        heap.inUseKb = values["in_use_kb"];
        heap.freeKb = values["free_kb"];
        heap.valid = true;
    }
    if (lines != nullptr)
        *lines = count;
    return heap;
}

} // namespace wq::e2e
