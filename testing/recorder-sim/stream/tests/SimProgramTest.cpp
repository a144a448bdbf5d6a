// The simulator with its stream port beside the broker: the program prints both ports and
// serves live pictures and generated recordings to an authenticated client; the library serves
// the recordings of a folder and refuses a folder it cannot use.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <ace/INET_Addr.h>
#include <gtest/gtest.h>
#include "xutil/xml_routine.h"

#include "testing/recorder-sim/RecorderSim.h"
#include "testing/recorder-sim/stream/TestRecording.h"
#include "testing/support/PollFor.h"
#include "testing/support/TempDir.h"
#include "wqsp2/wqcp2_req_message.h"
#include "wqsp2/wqsp2_client.h"

namespace wq::sim::testing {
namespace {

const TimeValue kWait(5, 0);

// Runs the simulator program through a shell and keeps its pipe and process id for TearDown. A
// test that ends the program itself must clear both members, or TearDown would signal and close
// them a second time.
class SimProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { wq::InitializeXmlLibrary(); }
    static void TearDownTestSuite() { wq::TerminateXmlLibrary(); }

    /** Frames of a stream up to its end (or `most` video packets); how many were video. */
    static size_t CountVideo(WQSP2Client& client, size_t most, bool& ended)
    {
        size_t video = 0;
        ended = false;
        // Local to the call, so the check for rising times starts anew with each stream: a
        // playback may be older than the live pictures counted before it. Two pictures with equal
        // times fail.
        TimeValue last;
        // Reaching `most` leaves `ended` false, which is how a live stream is cut off. To see the
        // end of a recording, `most` must be larger than its number of pictures: 1000 for one of
        // 20.
        for (int i = 0; i < 100000 && video < most; ++i) {
            AVAFElementPtr frame;
            if (!client.readFrame(frame, &kWait) || !frame)
                break;
            if (std::dynamic_pointer_cast<AVAFNotificationPacket>(frame)) {
                ended = true;
                break;
            }
            auto packet = std::dynamic_pointer_cast<AVAFVideoPacket>(frame);
            // Headers and other frames that are not video are passed over, but they use up a turn
            // of the loop.
            if (!packet)
                continue;
            EXPECT_LT(last, packet->pkt_time);
            last = packet->pkt_time;
            ++video;
        }
        return video;
    }

    /** The program started with `arguments`, its stream port read from its output; ended by
     *  the fixture. */
    int StartProgram(const std::string& arguments)
    {
        // The shell puts the program in the background, prints its process id and waits for it.
        // The id is needed because popen gives none, and a signal has to reach the program rather
        // than the shell.
        m_program = ::popen((std::string(WQ_SIM_PROGRAM) + " " + arguments + " & echo $! ; wait").c_str(), "r");
        char pidLine[32] = {}, brokerLine[64] = {}, streamLine[64] = {};
        if (!m_program || !std::fgets(pidLine, sizeof pidLine, m_program))
            return 0;
        // Stored before the ports are read, so TearDown can end the program even if its port lines
        // do not come.
        m_pid = std::atoi(pidLine);
        int streamPort = 0;
        // The broker's line is read just to get to the stream's. If either is absent or has
        // another form the port stays 0, which callers take as a failed start.
        if (std::fgets(brokerLine, sizeof brokerLine, m_program) && std::fgets(streamLine, sizeof streamLine, m_program))
            std::sscanf(streamLine, "stream port %d", &streamPort);
        return streamPort;
    }
    /** What a folder holds, by path. */
    static std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder)
    {
        std::vector<std::filesystem::path> found;
        // Looks at the folder's direct entries, not below them, and in no fixed order; the tests
        // use front() only after finding exactly one.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.push_back(entry.path());
        return found;
    }
    void TearDown() override
    {
        // The signal comes first, because pclose waits for the shell and the shell waits for the
        // program. The check for a positive id matters too: kill with 0 would signal the test's
        // own process group.
        if (m_pid > 0)
            ::kill(m_pid, SIGTERM);
        if (m_program)
            ::pclose(m_program);
    }

    FILE* m_program = nullptr;
    // Zero when there is no program left to signal.
    pid_t m_pid = 0;
    wq::testing::TempDir m_folder{"wq-simprog"};
    // Refers into m_folder, so it must stay declared after it.
    const std::filesystem::path& folder = m_folder.root();
};

TEST_F(SimProgramTest, ProgramPrintsBothPortsAndStreamsToAnAccountOfItsFile)
{
    const std::string accounts = (folder / "accounts").string();
    // The temporary stream is closed at the end of this statement, so the accounts are on disk
    // before the program starts. The password itself contains a colon, so the name has to end at
    // the first one.
    std::ofstream(accounts) << "# viewers\nviewer:pa55:word\n";
    // The same shell command as in StartProgram, written out because the broker's port is checked
    // here as well and StartProgram returns just the stream port.
    const std::string command = std::string(WQ_SIM_PROGRAM) + " --port 0 --stream-port 0 --accounts " + accounts +
                                " --generate 2 --ring 0 --live-codec M & echo $! ; wait";
    FILE* program = ::popen(command.c_str(), "r");
    ASSERT_TRUE(program);
    char pidLine[32] = {}, brokerLine[64] = {}, streamLine[64] = {};
    ASSERT_TRUE(std::fgets(pidLine, sizeof pidLine, program));
    const pid_t pid = std::atoi(pidLine);
    // The second read is skipped if the first fails. The buffers start zeroed, so the scans below
    // then see an empty string and fail the expectations.
    const bool printed = std::fgets(brokerLine, sizeof brokerLine, program) &&
                         std::fgets(streamLine, sizeof streamLine, program);
    int brokerPort = 0, streamPort = 0;
    EXPECT_EQ(std::sscanf(brokerLine, "broker port %d", &brokerPort), 1) << brokerLine;
    EXPECT_EQ(std::sscanf(streamLine, "stream port %d", &streamPort), 1) << streamLine;
    EXPECT_GT(brokerPort, 0);
    EXPECT_GT(streamPort, 0);
    EXPECT_NE(brokerPort, streamPort);

    if (printed && streamPort > 0) {
        auto client = CreateWQSP2Client();
        ASSERT_TRUE(client->connect(ACE_INET_Addr(static_cast<uint16_t>(streamPort), "127.0.0.1"), &kWait));
        DescribeSummaryRecord summary;
        std::vector<DescribeChannelRecord> channels;
        ASSERT_TRUE(client->describe({1, 0}, &summary, &channels, &kWait).ok);
        ASSERT_EQ(channels.size(), 1u);
        // The generated recording ends at the start of the program, two seconds long.
        const TimeValue now = TimeValue::Now();
        // The first picture lies about two seconds before the program's start, plus the time
        // passed since. The bounds accept one second to one minute, which leaves room for a slow
        // start.
        EXPECT_GE(channels[0].data_earliest_time, now - TimeValue(60));
        EXPECT_LE(channels[0].data_earliest_time, now - TimeValue(1));
        // The bit for codec 'M', as chosen with --live-codec.
        EXPECT_EQ(channels[0].live_codecs, 4);

        EXPECT_EQ(client->auth("admin", "admin", &kWait, false).status, 401); // the file replaced the default
        // Sent on the connection that was just refused: a failed attempt does not keep a later one
        // from succeeding.
        EXPECT_EQ(client->auth("viewer", "pa55:word", &kWait, false).status, 200);
        ASSERT_EQ(client->playlive({1, 0}, true, false, true, true, false, false, &kWait).status, 200);
        bool ended = false;
        // Stops at 15 pictures, as a live stream has no end to wait for.
        EXPECT_EQ(CountVideo(*client, 15, ended), 15u);
        EXPECT_EQ(client->currentGOPHeader().codec, 'M');
        ASSERT_TRUE(client->stop(&kWait).ok);

        ASSERT_EQ(client->playback({1, 0}, channels[0].data_earliest_time, 'F', play_speed::kX1, false, true, true,
                                   false, false, &kWait)
                      .status,
                  200);
        EXPECT_EQ(CountVideo(*client, 1000, ended), 20u); // 2 s at 10 pictures a second
        EXPECT_TRUE(ended);
        client->close();
    }
    ::kill(pid, SIGTERM);
    ::pclose(program);
}

TEST_F(SimProgramTest, ProgramEndsWithItsConnectionsAndItsRecordingsGoAfterIt)
{
    namespace fs = std::filesystem;
    // Its recordings (generated and recorded) in a folder of the run's; the end of the program
    // is its status 0 and the end of its output, whoever goes on removing the folder.
    const fs::path run = folder / "run";
    fs::create_directories(run);
    // Two cameras, so a recording for channel 2 is expected below as well as one for channel 1.
    const int streamPort = StartProgram("--port 0 --generate 5 --ring 60 --camera 1:0=Axis:P1344 --camera 2:0=Axis:P1344"
                                        " --record-in " + run.string());
    ASSERT_GT(streamPort, 0);
    const auto recordings = [&] { return Entries(run); };
    // The program makes one folder of its own inside the given one, and it is there by the time
    // the ports are printed.
    ASSERT_EQ(recordings().size(), 1u);
    const fs::path own = recordings().front();
    // rfind with position 0 looks at the beginning of the name alone, so this is a test for a
    // prefix.
    EXPECT_EQ(own.filename().string().rfind("recorder-sim-" + std::to_string(m_pid) + "-any", 0), 0u) << own;
    // The recordings may appear later than the printed ports, so they are polled for.
    EXPECT_TRUE(wq::test::PollFor([&] { return fs::exists(own / "ch2.ava"); })) << "the generated recordings";
    auto client = CreateWQSP2Client();
    // This client stays connected while the program is told to end, to show that an open
    // connection does not hold it up.
    ASSERT_TRUE(client->connect(ACE_INET_Addr(static_cast<uint16_t>(streamPort), "127.0.0.1"), &kWait));
    ASSERT_EQ(::kill(m_pid, SIGTERM), 0);
    // Cleared at once, so TearDown does not signal an id that may by then belong to another
    // process.
    m_pid = 0;
    AVAFElementPtr frame;
    EXPECT_FALSE(client->readFrame(frame, &kWait)) << "the connection closed";
    char line[256];
    // fgets returns null once the writing end of the pipe is closed, so this loop also waits for
    // the end of the output.
    while (std::fgets(line, sizeof line, m_program))
        ADD_FAILURE() << "printed at its end: " << line;
    EXPECT_EQ(::pclose(m_program), 0);
    // Closing the same stream twice is undefined, so TearDown must find null here.
    m_program = nullptr;
    EXPECT_TRUE(wq::test::PollFor([&] { return recordings().empty(); })) << "left: " << recordings().size();
}

TEST_F(SimProgramTest, TheRecordingsOfAKilledProgramGoAtTheNextStartInTheirFolder)
{
    namespace fs = std::filesystem;
    // Killed, a simulator removes nothing: its ring stays on the disk until the next simulator
    // recording into the same folder has started (it answers first), and that one's own
    // recordings go at its stop as usual.
    const fs::path run = folder / "run";
    fs::create_directories(run);
    const std::string arguments = "--port 0 --generate 5 --ring 60 --camera 1:0=Axis:P1344 --record-in " + run.string();
    ASSERT_GT(StartProgram(arguments), 0);
    ASSERT_EQ(Entries(run).size(), 1u);
    const fs::path killed = Entries(run).front();
    // Waits for a real file before the kill, so that there is something to be left behind.
    ASSERT_TRUE(wq::test::PollFor([&] { return fs::exists(killed / "ch1.ava"); })) << "the generated recording";
    // SIGKILL cannot be caught, so the program gets no chance to clean up.
    ASSERT_EQ(::kill(m_pid, SIGKILL), 0);
    m_pid = 0;
    ::pclose(m_program);
    m_program = nullptr;
    ASSERT_TRUE(fs::exists(killed / "ch1.ava")) << "nothing removed it";

    // The same arguments, hence the same folder. StartProgram overwrites the pipe and the process
    // id, so those of the killed program had to be closed and cleared before this.
    ASSERT_GT(StartProgram(arguments), 0);
    EXPECT_TRUE(wq::test::PollFor([&] { return !fs::exists(killed); })) << killed;
    const std::vector<fs::path> left = Entries(run);
    ASSERT_EQ(left.size(), 1u);
    // The hyphen after the id keeps a longer one from matching: with id 41 the prefix does not fit
    // a folder of id 417.
    EXPECT_EQ(left.front().filename().string().rfind("recorder-sim-" + std::to_string(m_pid) + "-", 0), 0u) << left.front();
    ASSERT_EQ(::kill(m_pid, SIGTERM), 0);
    m_pid = 0;
    EXPECT_EQ(::pclose(m_program), 0);
    m_program = nullptr;
    EXPECT_TRUE(wq::test::PollFor([&] { return Entries(run).empty(); })) << "left: " << Entries(run).size();
}

TEST_F(SimProgramTest, ProgramServesEachCameraOnTheChannelItIsAskedFor)
{
    // The cameras are given with the higher channel first and with gaps between the numbers, so a
    // channel cannot simply be a camera's place in the list.
    const int streamPort = StartProgram("--account admin:secret --camera 10:0=Axis:P1344 --camera 3:0=Axis:P1344");
    ASSERT_GT(streamPort, 0);
    auto client = CreateWQSP2Client();
    ASSERT_TRUE(client->connect(ACE_INET_Addr(static_cast<uint16_t>(streamPort), "127.0.0.1"), &kWait));
    std::vector<DescribeChannelRecord> channels;
    // A channel that is not there is left out of the answer; it does not make the whole request
    // fail.
    ASSERT_TRUE(client->describe(std::vector<Channel::retval>{{10, 0}, {11, 0}}, nullptr, &channels, &kWait).ok);
    ASSERT_EQ(channels.size(), 1u) << "the highest camera's channel, none beyond";
    EXPECT_EQ(channels[0].id, (Channel::retval{10, 0}));
    ASSERT_EQ(client->auth("admin", "secret", &kWait, false).status, 200);
    // Asked after signing in, so the refusal is about the channel and not about missing rights.
    EXPECT_EQ(client->playlive({11, 0}, true, false, true, true, false, false, &kWait).status, 454);
    ASSERT_EQ(client->playlive({10, 0}, true, false, true, true, false, false, &kWait).status, 200);
    for (int i = 0; i < 5; ++i) {
        AVAFElementPtr frame;
        ASSERT_TRUE(client->readFrame(frame, &kWait));
        if (auto video = std::dynamic_pointer_cast<AVAFVideoPacket>(frame)) {
            EXPECT_EQ(video->channel, (Channel::retval{10, 0}));
        }
    }
    client->close();
}

TEST_F(SimProgramTest, ProgramPlaysAStreamFaultNamedOnItsCommandLine)
{
    // No account is named and nobody signs in: a describe needs neither, so the 454 below comes
    // from the fault.
    const int streamPort = StartProgram("--fault status454");
    ASSERT_GT(streamPort, 0);
    auto client = CreateWQSP2Client();
    ASSERT_TRUE(client->connect(ACE_INET_Addr(static_cast<uint16_t>(streamPort), "127.0.0.1"), &kWait));
    for (int i = 0; i < 2; ++i) // every answer, not only the first
        EXPECT_EQ(client->describe({1, 0}, nullptr, nullptr, &kWait).status, 454);
    client->close();
}

TEST_F(SimProgramTest, LibraryServesTheRecordingsOfAFolderAndRefusesAnUnusableOne)
{
    TestRecordingSpec spec;
    spec.avaPath = (folder / "ch2.ava").string();
    spec.pmfPath = (folder / "ch2.pmf").string();
    // The channel agrees with the 2 in the file names, and the playback below asks for it by that
    // number.
    spec.channel = {2, 0};
    spec.seconds = 1;
    const TestRecordingContent content = WriteTestRecording(spec);
    // A file of another kind in the folder must not keep the simulator from starting.
    std::ofstream((folder / "notes.txt").string()) << "not a recording";

    RecorderSimOptions options;
    options.recordingFolder = folder.string();
    options.accounts = {{"admin", "secret"}};
    {
        // The inner block destroys this simulator before the next ones are made for the same
        // folder.
        RecorderSim sim(options);
        ASSERT_TRUE(sim.start()) << sim.error();
        ASSERT_NE(sim.streamPort(), 0);
        auto client = CreateWQSP2Client();
        ASSERT_TRUE(client->connect(ACE_INET_Addr(sim.streamPort(), "127.0.0.1"), &kWait));
        ASSERT_EQ(client->auth("admin", "secret", &kWait, false).status, 200);
        ASSERT_EQ(client->playback({2, 0}, spec.start, 'F', play_speed::kX1, false, true, true, false, false, &kWait)
                      .status,
                  200);
        bool ended = false;
        EXPECT_EQ(CountVideo(*client, 1000, ended), content.videoTimes.size());
        EXPECT_TRUE(ended);
        client->close();
    }

    // A recording without its index file, and a folder that is not there.
    std::ofstream((folder / "ch3.ava").string()) << "x";
    // One .ava file without its .pmf partner makes the whole start fail, although the ch2 pair is
    // still complete, and the error names the absent file.
    RecorderSim lacking(options);
    EXPECT_FALSE(lacking.start());
    EXPECT_NE(lacking.error().find("ch3.pmf"), std::string::npos) << lacking.error();
    options.recordingFolder = (folder / "missing").string();
    RecorderSim missing(options);
    EXPECT_FALSE(missing.start());
    EXPECT_NE(missing.error().find("missing"), std::string::npos) << missing.error();
    // Without a successful start there is no port, and 0 says so.
    EXPECT_EQ(missing.streamPort(), 0);
}

} // namespace
} // namespace wq::sim::testing
