// A stand-in for the video-wall program in tests: started with a video wall's command line, it
// reads the mailslot that the "mailslot:" token names and records its command line and every
// message it receives, one per line, in "<WQ_VIDEOWALL_RECORD>/<pid>.log". It runs until it is
// ended (the main program's job ends it).

#include "platform/ipc/Mailslot.h"
#include "platform/win/WinError.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const char* folder = std::getenv("WQ_VIDEOWALL_RECORD");
    if (folder == nullptr || folder[0] != '/') {
        std::fprintf(stderr, "videowall-receiver: WQ_VIDEOWALL_RECORD must name a folder\n");
        return 2;
    }
    std::string slot;
    std::string line;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("mailslot:", 0) == 0)
            slot = arg.substr(9);
        line += (i > 1 ? " " : "") + arg;
    }
    if (slot.empty()) {
        std::fprintf(stderr, "videowall-receiver: no mailslot: token\n");
        return 2;
    }
    wq::ipc::Mailslot mailslot;
    if (mailslot.Create(slot, 0, 500) != ERROR_SUCCESS) {
        std::fprintf(stderr, "videowall-receiver: cannot create the mailslot\n");
        return 1;
    }
    const std::string path = std::string(folder) + "/" + std::to_string(::getpid()) + ".log";
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr)
        return 1;
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
    std::vector<char> buffer(131072);
    for (;;) {
        DWORD read = 0;
        const DWORD result = mailslot.Read(buffer.data(), static_cast<DWORD>(buffer.size()), read);
        if (result == ERROR_SEM_TIMEOUT)
            continue;
        if (result != ERROR_SUCCESS)
            break;
        std::string message(buffer.data(), read);
        while (!message.empty() && message.back() == '\0')
            message.pop_back();
        std::fprintf(out, "%s\n", message.c_str());
        std::fflush(out);
    }
    std::fclose(out);
    return 0;
}
