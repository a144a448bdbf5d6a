// Every request the kernel can send, by the kernel's own catalogue of message names (and the
// camera section and vendor names it composes from it), reaches the simulator as it reaches a
// recorder: answered, or refused as a recorder refuses, but never answered "unknown message". A
// name the kernel gains is in the table at once.

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <ace/INET_Addr.h>
#include <ace/Time_Value.h>
#include <gtest/gtest.h>

#include "messaging/mbc_client.h"
#include "testing/recorder-sim/cameras/SimKernelRequests.h"
#include "xutil/wq_namespace.h"

namespace {

class SimProgram {
public:
    explicit SimProgram(const std::string& arguments)
    {
        m_pipe = ::popen((std::string(WQ_SIM_PROGRAM) + " " + arguments + " & echo $! ; wait").c_str(), "r");
        char line[64] = {};
        if (!m_pipe || !std::fgets(line, sizeof line, m_pipe))
            return;
        m_pid = std::atoi(line);
        if (std::fgets(line, sizeof line, m_pipe))
            std::sscanf(line, "broker port %d", &m_port);
    }
    ~SimProgram()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGTERM);
        if (m_pipe)
            ::pclose(m_pipe);
    }
    int port() const { return m_port; }

private:
    FILE* m_pipe = nullptr;
    int m_pid = 0;
    int m_port = 0;
};

/** The text of every part of the reply to one request; empty when none came. */
std::string ReplyText(wq::WQMBPassiveClient& client, const std::string& name)
{
    const std::string body = std::string("<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='") +
                             wq::kMessageNamespaceUri + "'/>";
    wq::WQMBBytes bytes(new char[body.size() + 1]);
    std::memcpy(bytes.get(), body.c_str(), body.size() + 1);
    auto [taken, tid] = client.request(wq::WQMBMessageID(name), wq::kPartyWorkstation, wq::kPartyRecorder,
                                       std::move(bytes), static_cast<uint32_t>(body.size()), wq::kBodyXml);
    std::string text;
    if (!taken)
        return text;
    for (;;) {
        ACE_Time_Value wait(10);
        auto [status, message] = client.retrieve(&wait);
        if (status == -1 || !message)
            return text;
        if (message->tid() != tid)
            continue;
        text += message->payloadText();
        if (message->msg_state() == wq::kStateEnd || message->msg_state() == wq::kStateAtomic)
            return text;
    }
}

TEST(KernelRequestsTest, EveryRequestOfTheCatalogueIsAnsweredOrRefusedNeverUnknown)
{
    const std::vector<std::string> names = wq::sim::KernelRequestNames();
    ASSERT_GT(names.size(), 300u) << "the catalogue's requests";
    // Cameras of several families, as a site has them.
    SimProgram program("--port 0 --stream-port 0 --account admin:secret --ring 0 --camera 1:0=Axis:P1344 "
                    "--camera 2:0=Lilin:LR7022 --camera 3:0=Vivotek:IP7330 --camera 4:0=IQeye:IQ862");
    ASSERT_GT(program.port(), 0);
    auto client = std::make_unique<wq::WQMBPassiveClient>(1);
    ACE_INET_Addr address(static_cast<u_short>(program.port()), "127.0.0.1");
    ACE_Time_Value limit(5);
    ASSERT_TRUE(client->connect(address, &limit));
    std::vector<std::string> unknown, unanswered;
    for (const std::string& name : names) {
        const std::string reply = ReplyText(*client, name);
        if (reply.find("unknown message") != std::string::npos)
            unknown.push_back(name);
        if (!reply.empty())
            continue;
        // No answer at all: the connection may have gone with it; the next name gets a new one.
        unanswered.push_back(name);
        client = std::make_unique<wq::WQMBPassiveClient>(1);
        ASSERT_TRUE(client->connect(address, &limit)) << "after " << name;
    }
    std::string list;
    for (const std::string& name : unknown)
        list += "\n  " + name;
    EXPECT_TRUE(unknown.empty()) << unknown.size() << " of " << names.size() << " meet \"unknown message\":" << list;
    list.clear();
    for (const std::string& name : unanswered)
        list += "\n  " + name;
    EXPECT_TRUE(unanswered.empty()) << unanswered.size() << " get no answer:" << list;
}

} // namespace
