/*
 * Drives a NamedPipeServer and a NamedPipeClient against each other inside one process and checks
 * the error codes they return. Both ends mostly share one thread, which works because Open
 * succeeds before the server calls Connect and small writes are held until they are read. The
 * usual path is Create, Open, Connect, then WriteText and ReadText, with names made by RunName;
 * one test also goes through Disconnect to a second client.
 */
#include "platform/ipc/NamedPipe.h"

#include "platform/win/WinError.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <unistd.h>

using namespace wq::ipc;

namespace {

/** A pipe name of this run alone, so that test runs sharing the machine never meet. */
std::string RunName(const std::string& base) { return base + "-" + std::to_string(::getpid()); }

DWORD WriteText(PipeEnd& end, const std::string& text)
{
    DWORD written = 0;
    DWORD error = end.Write(text.data(), static_cast<DWORD>(text.size()), written);
    // A successful write must report the whole text and a failed one zero bytes; a partial count
    // fails the test.
    EXPECT_EQ(written, error == ERROR_SUCCESS ? text.size() : 0u);
    return error;
}

// The buffer is cut to the count read, so a failed read that leaves n at 0 gives an empty string;
// callers tell the cases apart by `error`.
std::string ReadText(PipeEnd& end, DWORD size, DWORD& error)
{
    std::string buffer(size, '\0');
    DWORD n = 0;
    error = end.Read(buffer.data(), size, n);
    buffer.resize(n);
    return buffer;
}

TEST(NamedPipeTest, MessageModeKeepsBoundariesAndSplitsLongMessages)
{
    const std::string name = "\\\\.\\pipe\\" + RunName("sim-CM");
    NamedPipeServer server;
    ASSERT_EQ(server.Create(name, PipeType::kMessage, PipeWait::kBlocking), ERROR_SUCCESS);
    NamedPipeClient client;
    ASSERT_EQ(client.Open(name), ERROR_SUCCESS);
    EXPECT_EQ(client.Type(), PipeType::kMessage);
    ASSERT_EQ(server.Connect(), ERROR_SUCCESS);

    for (const char* text : {"one", "two-two", "three"})
        ASSERT_EQ(WriteText(client, text), ERROR_SUCCESS);
    ASSERT_EQ(WriteText(client, std::string(100, 'm')), ERROR_SUCCESS);
    DWORD error = 0;
    EXPECT_EQ(ReadText(server, 65536, error), "one");
    EXPECT_EQ(ReadText(server, 65536, error), "two-two");
    EXPECT_EQ(ReadText(server, 65536, error), "three");
    EXPECT_EQ(error, ERROR_SUCCESS);
    // A message longer than the buffer comes in parts.
    EXPECT_EQ(ReadText(server, 40, error).size(), 40u);
    // The 100 bytes come as 40, 40 and 20: ERROR_MORE_DATA marks a rest still queued, and only the
    // last part gives ERROR_SUCCESS.
    EXPECT_EQ(error, ERROR_MORE_DATA);
    EXPECT_EQ(ReadText(server, 40, error).size(), 40u);
    EXPECT_EQ(error, ERROR_MORE_DATA);
    EXPECT_EQ(ReadText(server, 40, error).size(), 20u);
    EXPECT_EQ(error, ERROR_SUCCESS);

    // And the other way, server to client.
    ASSERT_EQ(WriteText(server, "reply-1"), ERROR_SUCCESS);
    ASSERT_EQ(WriteText(server, "reply-2"), ERROR_SUCCESS);
    EXPECT_EQ(ReadText(client, 65536, error), "reply-1");
    EXPECT_EQ(ReadText(client, 65536, error), "reply-2");
}

TEST(NamedPipeTest, ByteModeIsAStream)
{
    const std::string name = RunName("bytes");
    NamedPipeServer server;
    ASSERT_EQ(server.Create(name, PipeType::kByte, PipeWait::kBlocking), ERROR_SUCCESS);
    NamedPipeClient client;
    ASSERT_EQ(client.Open(name), ERROR_SUCCESS);
    EXPECT_EQ(client.Type(), PipeType::kByte);
    ASSERT_EQ(server.Connect(), ERROR_SUCCESS);
    WriteText(client, "abc");
    WriteText(client, "def");
    // Closed before the loop, because a blocking read on an open, empty pipe would wait; the close
    // turns the end of the data into ERROR_BROKEN_PIPE.
    client.Close();
    std::string all;
    DWORD error = ERROR_SUCCESS;
    // A stream may join or split the two writes, so the parts are gathered and only the sum is
    // compared.
    while (error == ERROR_SUCCESS)
        all += ReadText(server, 64, error);
    EXPECT_EQ(all, "abcdef");
    EXPECT_EQ(error, ERROR_BROKEN_PIPE);
}

TEST(NamedPipeTest, NonBlockingServerConnectsReadsAndSeesTheClientLeave)
{
    const std::string name = RunName("feeder");
    NamedPipeServer server;
    ASSERT_EQ(server.Create(name, PipeType::kMessage, PipeWait::kNonBlocking), ERROR_SUCCESS);
    // Without a client, a non-blocking Connect returns ERROR_PIPE_LISTENING instead of waiting.
    EXPECT_EQ(server.Connect(), ERROR_PIPE_LISTENING);
    DWORD error = 0;
    ReadText(server, 16, error);
    EXPECT_EQ(error, ERROR_PIPE_NOT_CONNECTED);

    for (int round = 0; round < 2; ++round) { // the server takes the next client after Disconnect
        NamedPipeClient client;
        ASSERT_EQ(client.Open(name), ERROR_SUCCESS);
        ASSERT_EQ(server.Connect(), ERROR_SUCCESS);
        // Only the first Connect after the client's arrival gives ERROR_SUCCESS; asking again
        // reports the client already there.
        EXPECT_EQ(server.Connect(), ERROR_PIPE_CONNECTED);
        EXPECT_EQ(ReadText(server, 16, error), "");
        EXPECT_EQ(error, ERROR_NO_DATA);
        for (const char* text : {"m1", "m2", "m3"})
            WriteText(client, text);
        // The client leaves with three messages unread: they must still come out in order before
        // the server sees ERROR_BROKEN_PIPE.
        client.Close();
        EXPECT_EQ(ReadText(server, 16, error), "m1");
        EXPECT_EQ(ReadText(server, 16, error), "m2");
        EXPECT_EQ(ReadText(server, 16, error), "m3");
        ReadText(server, 16, error);
        EXPECT_EQ(error, ERROR_BROKEN_PIPE);
        server.Disconnect();
        EXPECT_EQ(server.Connect(), ERROR_PIPE_LISTENING);
    }
}

TEST(NamedPipeTest, MissingPipeAndCloseEndsABlockingConnect)
{
    const std::string name = RunName("sim-MC");
    NamedPipeClient client;
    EXPECT_EQ(client.Open(name), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(NamedPipeClient::WaitAvailable(name, 0));

    NamedPipeServer server;
    ASSERT_EQ(server.Create(name, PipeType::kMessage, PipeWait::kBlocking), ERROR_SUCCESS);
    // The other spelling of sim-MC finds the same pipe, as names ignore case.
    EXPECT_TRUE(NamedPipeClient::WaitAvailable(RunName("SIM-mc"), 0));
    NamedPipeServer duplicate;
    EXPECT_EQ(duplicate.Create(name, PipeType::kMessage, PipeWait::kBlocking), ERROR_ALREADY_EXISTS);

    // Written by the waiter thread and read only after join, so a plain variable is enough.
    DWORD connectResult = 0;
    std::thread waiter([&] { connectResult = server.Connect(); });
    server.Close(); // as a stopping client does, from another thread
    waiter.join();
    EXPECT_EQ(connectResult, ERROR_OPERATION_ABORTED);
    EXPECT_EQ(client.Open(name), ERROR_FILE_NOT_FOUND);
}

TEST(NamedPipeTest, AProbeOfTheNameIsNoClientButAClientThatLeftAMessageIs)
{
    for (const PipeType type : {PipeType::kMessage, PipeType::kByte}) {
        const std::string name = RunName("probed");
        NamedPipeServer server;
        ASSERT_EQ(server.Create(name, type, PipeWait::kNonBlocking), ERROR_SUCCESS);
        NamedPipeServer second; // asks whether the name is served, and hangs up
        EXPECT_EQ(second.Create(name, type, PipeWait::kNonBlocking), ERROR_ALREADY_EXISTS);
        // The probe that hung up must not be taken for a client, so Connect still finds nobody.
        EXPECT_EQ(server.Connect(), ERROR_PIPE_LISTENING);
        EXPECT_FALSE(server.IsConnected());
        {
            NamedPipeClient client;
            ASSERT_EQ(client.Open(name), ERROR_SUCCESS);
            EXPECT_EQ(WriteText(client, "last words"), ERROR_SUCCESS);
        }
        // This client is also gone by now, but its queued message sets it apart from the probe and
        // must be delivered.
        ASSERT_EQ(server.Connect(), ERROR_SUCCESS);
        DWORD error = 0;
        EXPECT_EQ(ReadText(server, 64, error), "last words");
        EXPECT_EQ(error, ERROR_SUCCESS);
    }
}

} // namespace
