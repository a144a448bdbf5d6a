#pragma once

// What the stand-in receiver program (testing/videowall-receiver) recorded: one log per started
// program, its command line on the first line, then every mailslot message it received.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace pelion::test {

/** Every recorded log in the folder, sorted (by the command line first). */
inline std::vector<std::string> ReceiverLogs(const std::string& folder)
{
    std::vector<std::string> logs;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        logs.push_back(text.str());
    }
    std::sort(logs.begin(), logs.end());
    return logs;
}

/** Polls `done` every 10 ms for at most ten seconds. */
inline bool WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 1000; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace pelion::test
