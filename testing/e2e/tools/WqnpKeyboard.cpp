// A control keyboard of the site for the end-to-end tests: sends one pattern command over the
// network pattern, as a keyboard controller attached to a workstation does, to a workstation's
// monitor, and keeps its session a moment so that the group repairs what was lost.
//
//     wqnp-keyboard --key-file FILE --from ADDRESS --workstations A,B... --interface ADDRESS
//                   --group GROUP --to ADDRESS --monitor N --command XML
//
// With `--input lines` in place of --monitor and --command it keeps one session and sends a
// command for each line of its standard input ("MONITOR XML"), saying "sent N" on its standard
// output after the Nth, until the input ends.

#include "wqnp/wqnp_client.h"
#include "wqnp/wqnp_datagram.h"
#include "wqnp/wqnp_settings.h"
#include "xutil/wq_namespace.h"
#include "xutil/xml_routine.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    const bool lines = options.count("--input") != 0 && options["--input"] == "lines";
    std::vector<const char*> needed = {"--key-file", "--from", "--workstations", "--group", "--to"};
    if (!lines)
        needed.insert(needed.end(), {"--monitor", "--command"});
    for (const char* option : needed)
        if (!options.count(option)) {
            std::fprintf(stderr, "wqnp-keyboard: %s is missing\n", option);
            return 2;
        }
    wq::WQNPSettings settings;
    std::ifstream keyFile(options["--key-file"], std::ios::binary);
    std::string key;
    if (!std::getline(keyFile, key) || key.empty() || !wq::ParseIPv4(options["--from"], settings.localAddress)) {
        std::fprintf(stderr, "wqnp-keyboard: no key, or a bad --from\n");
        return 2;
    }
    settings.key.assign(key.begin(), key.end());
    const std::string& list = options["--workstations"];
    for (size_t from = 0; from <= list.size();) {
        const size_t comma = std::min(list.find(',', from), list.size());
        uint32_t address = 0;
        if (!wq::ParseIPv4(list.substr(from, comma - from), address))
            return 2;
        settings.workstations.push_back(address);
        from = comma + 1;
    }
    settings.interfaceText = options["--interface"];
    wq::InitializeXmlLibrary();
    int status = 1;
    {
        wq::WQNPClient client(settings);
        const auto body = [&](const std::string& monitor, const std::string& command) {
            return std::string("<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='") + wq::kMessageNamespaceUri +
                   "'><wq:pattern_control ip='" + options["--to"] + "' monitor='" + monitor + "'>" + command +
                   "</wq:pattern_control></wq:msgbody>";
        };
        if (client.connect(options["--group"], 0)) {
            status = 0;
            if (lines) {
                std::string line;
                for (int sent = 1; std::getline(std::cin, line); ++sent) {
                    const size_t blank = line.find(' ');
                    if (blank == std::string::npos || !client.send(wq::kWQNPPatternChannel,
                                                                   body(line.substr(0, blank), line.substr(blank + 1))))
                        status = 1;
                    std::printf("sent %d\n", sent);
                    std::fflush(stdout);
                }
            } else if (!client.send(wq::kWQNPPatternChannel, body(options["--monitor"], options["--command"]))) {
                status = 1;
            }
            std::this_thread::sleep_for(std::chrono::seconds(1)); // the session stays for repairs
        }
        client.disconnect();
    }
    wq::TerminateXmlLibrary();
    return status;
}
