#pragma once

// What a running program holds, read from outside it (/proc), as a long run watches it: its
// memory, threads, open files and sockets, and the processes it started.

#include <sys/types.h>

#include <string>
#include <vector>

namespace wq::e2e {

/** The name Qt's thread pool gives its threads. */
inline constexpr const char* kPooledThreadName = "Thread (pooled)";

struct ProcessFigures {
    long residentKb = -1;     //< Rss of /proc/PID/smaps_rollup
    long proportionalKb = -1; //< Pss: shared pages divided among their users
    long anonymousKb = -1;    //< Anonymous: the heaps, stacks and private mappings
    int threads = -1;
    int pooledThreads = -1; //< of those, Qt's pool (kPooledThreadName), which grows and shrinks with its work
    int files = -1;    //< open descriptors, sockets included
    int sockets = -1;  //< of those, sockets
    int children = -1; //< processes below it, at any depth
    std::vector<std::string> fileNames; //< what each descriptor names ("socket:[...]", a path...)
    std::vector<std::string> threadNames;
};

/** The figures of the process now; false when it has ended (or /proc cannot be read). */
bool ReadProcessFigures(pid_t pid, ProcessFigures& figures);

/** The number of processes below `pid`, at any depth. */
int CountDescendants(pid_t pid);

/** `root` or the first process below it whose program file is named `name` (a program started
 *  through a launcher); -1 when there is none. */
pid_t FindProgram(pid_t root, const std::string& name);

/** The allocator's figures the program wrote in its "wq-heap ..." lines (the figures' names as
 *  keys); all zero when there is none. */
struct ProgramHeap {
    long arenas = 0;
    long heapKb = 0;
    long mappedKb = 0;
    long inUseKb = 0;
    long freeKb = 0;
    bool valid = false;
};

/** The last "wq-heap" line of the text, and how many there are. */
ProgramHeap LastHeapLine(const std::string& text, size_t* lines = nullptr);

} // namespace wq::e2e
