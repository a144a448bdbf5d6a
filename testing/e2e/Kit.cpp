/*
 * Runs the program under test end to end on an X server of its own: builds a throwaway install
 * folder, starts simulated recorders, runs the setup tool, then drives the program with mouse and
 * keys while reading its windows through a probe. start() comes first, since the display,
 * addresses, password and probe path that other methods use are set there. Input goes out through
 * the desktop object, and most waiting goes through waitUntil or PollFor with a fresh snapshot of
 * the windows for each look. m_last keeps the latest snapshot for failure messages, and m_why the
 * reason a start failed. The destructor ends the processes, judges how they ended and how long the
 * interface thread stalled, and removes the folders.
 */
#include "testing/e2e/Kit.h"

#include "Pelion/app/windows/Resource.h"
#include "testing/support/PollFor.h"
#include "testing/support/ProcessFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QColor>
#include <QFile>

#include <algorithm>
#include <iterator>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include <signal.h>
#include <unistd.h>

namespace wq::e2e {

namespace fs = std::filesystem;

namespace {

/** How many viewer cells the main frame shows. */
size_t ShownCells(const ProgramWindows& w)
{
    // Viewer cells in other windows do not count, and without a shown main frame the result is 0
    // however many cells exist.
    const ProbeWindow* frame = w.shownOfType("CMainFrame");
    size_t shown = 0;
    for (const ProbeWindow* cell : w.findAll([](const ProbeWindow& c) { return c.visible && c.type == "CViewerWnd"; }))
        shown += frame && w.isInside(*cell, *frame) ? 1 : 0;
    return shown;
}

// The recorder's broker port: the log-on dialog adds every recorder with it, so each test's
// recorder gets a loopback address of its own instead of a port of its own.
constexpr int kBrokerPort = 60003;

// A file that cannot be opened reads as an empty string. The polls on log files rely on this: a
// log that does not exist yet looks the same as one with nothing in it.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

/** A hard link where the file system allows it (the program finds its install folder from the
 *  path it was started by), else a copy. */
bool PlaceProgram(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::create_hard_link(from, to, error);
    // The same error object serves both tries: a copy that succeeds clears what the failed link
    // left in it, so the result speaks for whichever way was tried last.
    if (error)
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    return !error;
}

// Two lower-case digits for each byte, high half first: a byte of 167 gives 167 >> 4 = 10, "a",
// and 167 & 15 = 7, "7". RandomHex(8) is therefore 16 characters long.
std::string RandomHex(size_t bytes)
{
    std::random_device device;
    std::string out;
    static const char* digits = "0123456789abcdef";
    for (size_t i = 0; i < bytes; ++i) {
        const unsigned v = device() & 0xff;
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

/** The load thresholds no loaded test machine reaches: the program must not switch the video
 *  off, or raise a modal warning, because the machine beside it is busy. */
bool QuietLoadBounds(const fs::path& database)
{
    sqlite3* db = nullptr;
    // SQLite can hand back a handle even when opening fails, so it is closed on this path too;
    // closing a null handle does nothing.
    if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // The delete comes first so that exactly one row is left. sqlite3_exec stops at the first
    // statement that fails. A missing database file would be created empty by the open above, and
    // the delete then fails for want of its table, so that case gives false too.
    const char* sql =
        "DELETE FROM Tbl_DarthSidious;"
        "INSERT INTO Tbl_DarthSidious (viewer_speed_bound, cpu_upper_bound, cpu_last_period_upper_bound, "
        "cpu_disconnect_bound, memory_upper_bound, memory_last_period_upper_bound, memory_burst_bound) "
        "VALUES (16, 100, 5, 1000000, 100, 5, 100);";
    const bool done = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

/** How long a program asked to end may take before it is killed. */
constexpr int kEndSeconds = 20 * kSlowBuild;

} // namespace

// Ends the child if it still runs and returns an empty string when its end was in order, else the
// text of the fault. The signal's status, 128 + 15 = 143, is accepted when this call did the
// asking; the same status from a child that had ended before is a fault. Status 0 is fine either
// way, and -1 lets callers pass processes that were not started in this run.
std::string EndAsAsked(ChildProcess& child, const std::string& name, const fs::path& output, int seconds)
{
    const bool asked = child.stop(seconds);
    const int status = child.status();
    if (status == -1 || status == 0 || (asked && status == 128 + SIGTERM))
        return {}; // never started, ended normally, or ended when asked
    std::string tail = ReadAll(output);
    // The end of the output is where a crash or a leak report stands, so the start is dropped: of
    // 10000 bytes the last 6000 stay, marked with leading dots.
    constexpr size_t kTail = 6000;
    if (tail.size() > kTail)
        tail = "..." + tail.substr(tail.size() - kTail);
    return name + (asked ? " did not end as asked: status " : " ended by itself with status ") + std::to_string(status) +
           "; the end of its output:\n" + tail;
}

Kit::Kit(KitOptions options) : m_options(std::move(options)) {}

// The order matters throughout: the processes end first so that their output files are complete,
// those files are judged while the folder is still there, and the X server goes after the last
// screenshot could have been taken.
Kit::~Kit()
{
    // The test fails unless each program ended as it should (a test that ends the program itself
    // checks how it did as well). A sanitizer build's leak check at the end takes its time on a
    // loaded machine: a program is killed only when it has not ended well after that.
    std::vector<std::string> faults = {
        EndAsAsked(m_player, "LumoPlayer", m_folder / "player.out", kEndSeconds),
        EndAsAsked(m_program, m_options.program, m_folder / "pelion.out", kEndSeconds),
    };
    // The recorders after the programs, which would otherwise lose them first; each must end as
    // the programs do (a recorder a test stopped on purpose excepted).
    for (int which = 0; which <= static_cast<int>(m_others.size()); ++which) {
        // Index 0 is the recorder held in the kit itself and index n is m_others[n - 1]; with two
        // others the loop runs for 0, 1 and 2.
        const bool stopped = which == 0 ? m_recorderStopped : m_others[size_t(which - 1)]->stopped;
        const std::string name = "recorder-sim on " + recorderAddress(which);
        const std::string fault =
            EndAsAsked(recorder(which), name, m_folder / recorderFile(which, "recorder-sim"), kEndSeconds);
        // A recorder that was stopped on purpose was killed, so its status need not be one that
        // EndAsAsked accepts. It still goes through the call above, and just the report is left
        // out.
        if (!stopped)
            faults.push_back(fault);
    }
    bool failed = false;
    for (const std::string& fault : faults)
        if (!fault.empty()) {
            // Recorded before checkStalls runs: that method takes an existing failure as the sign
            // that the evidence is saved already, and does not save it a second time.
            ADD_FAILURE() << fault;
            failed = true;
        }
    if (failed)
        if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info())
            saveEvidence(test->name());
    // Reads the programs' output files and may grab the screen, so it has to run before the
    // desktop is reset and the folders are removed.
    checkStalls();
    m_desktop.reset();
    m_server.kill();
    // The overloads with an error code do not report a failed removal by throwing, which a
    // destructor must not let out. The paths are still empty when start() was not called, hence
    // the two checks.
    std::error_code ignored;
    if (!m_runtime.empty())
        fs::remove_all(m_runtime, ignored);
    if (!m_folder.empty())
        fs::remove_all(m_folder, ignored);
}

bool Kit::hasDesktop() const { return !m_display.empty(); }

bool Kit::startDesktop()
{
    constexpr const char* kServer = "/usr/bin/Xvfb";
    if (::access(kServer, X_OK) != 0)
        return false;
    // A display it picks itself, written to its standard output (the log); no network listener.
    const fs::path log = m_folder / "xvfb.log";
    std::vector<std::string> command = {kServer, "-displayfd", "1", "-nolisten", "tcp"};
    // Screen i gets the number i and the geometry text from the options; with no entry the server
    // uses its own default screen.
    for (size_t i = 0; i < m_options.screens.size(); ++i) {
        command.push_back("-screen");
        command.push_back(std::to_string(i));
        command.push_back(m_options.screens[i]);
    }
    if (!m_server.start(command, {}, log.string(), m_folder.string()))
        return false;
    // Ends as soon as a display number is there or the server has died, so a server that cannot
    // start does not cost the whole waiting time.
    wq::test::PollFor([&] {
        std::istringstream lines(ReadAll(log));
        // A display number is a line of digits that is complete. Reading a last line without its
        // newline sets the end-of-file bit, so lines.good() is false for it: "10" on its own may
        // be the first half of "104" and is left for the next look, while "104" with its newline
        // gives ":104".
        for (std::string line; std::getline(lines, line) && m_display.empty();)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos && lines.good())
                m_display = ":" + line;
        return !m_display.empty() || !m_server.running();
    }, kWaitSeconds);
    return hasDesktop();
}

// Each step uses what the one before it made: folders, display, input, install folder, recorders,
// settings, program. The first step to fail returns false, and the kit may then be only partly
// started; the destructor copes with that, because processes that were not started report no
// fault.
bool Kit::start()
{
    // A workstation beside another has folders of its own: the process's are the other's.
    const std::string own = m_options.besides != nullptr ? "-besides" : "";
    m_folder = wq::testing::MakeProcessFolder("e2e" + own);
    m_runtime = wq::testing::MakeProcessFolder("e2e-run" + own, fs::temp_directory_path());
    // The XDG rules ask for a runtime folder that its owner alone can enter. The accounts file
    // with the password and the probe's path are in it as well.
    fs::permissions(m_runtime, fs::perms::owner_all, fs::perm_options::replace);
    m_probe = (m_runtime / "probe").string();
    // The second workstation shares the first one's display, recorder address and password, and
    // starts neither an X server nor recorders. The other kit must therefore have been started
    // before and must stay alive as long as this one. m_others stays empty here, so just the first
    // recorder's address is passed to the setup.
    if (m_options.besides != nullptr) {
        m_display = m_options.besides->m_display;
        m_address = m_options.besides->m_address;
        m_password = m_options.besides->m_password;
    } else if (!startDesktop()) {
        m_why = "no Xvfb here, or it did not start";
        return false;
    }
    m_desktop = std::make_unique<XDesktop>(m_display);
    // The callback holds input back while the program shows its waiting dialog, which would
    // swallow it. It captures this kit, so the desktop object must not outlive the kit.
    m_desktop->setBeforeInput([this] { waitWhileTheProgramWaits(); });
    if (!m_desktop->ready()) {
        m_why = "the X server has no XTEST";
        return false;
    }
    fs::create_directories(homeFolder());
    // The commands run one after another, each to its end, and see the new display. The first that
    // returns something other than 0 stops the start, with its log in m_why.
    for (size_t i = 0; i < m_options.desktopCommands.size(); ++i) {
        const fs::path log = m_folder / ("desktop-" + std::to_string(i) + ".log");
        if (RunToEnd({"/bin/sh", "-c", m_options.desktopCommands[i]}, {{"DISPLAY", m_display}}, log.string(),
                     m_folder.string(), kWaitSeconds) != 0) {
            m_why = m_options.desktopCommands[i] + " failed: " + ReadAll(log);
            return false;
        }
    }
    // Every program of the suite reads the settings pelion-setup writes.
    if (!prepareInstall())
        return false;
    // Recorders come before setUpInstall because startRecorder picks their addresses, and the
    // setup tool is given those addresses. Recorder 0 goes first, as the others derive theirs from
    // its address.
    if (m_options.besides == nullptr) {
        if (!startRecorder(0))
            return false;
        for (int which = 1; which < m_options.recorders; ++which) {
            // The entry has to be in the list before the call: startRecorder(which) looks up its
            // process and address at index which - 1.
            m_others.push_back(std::make_unique<OtherRecorder>());
            if (!startRecorder(which))
                return false;
        }
    }
    if (!setUpInstall())
        return false;
    // For a program other than Pelion the kit is ready at this point with nothing started; the
    // test starts it with startTool.
    return m_options.program != "Pelion" || startProgram();
}

std::map<std::string, std::string> Kit::programEnvironment() const
{
    std::map<std::string, std::string> env = {
        {"LD_LIBRARY_PATH", WQ_E2E_BIN},
        {"WQD_HOME", ""},
        {"TMPDIR", (m_folder / "tmp").string()},
        {"XDG_CONFIG_HOME", (m_folder / "xdg").string()},
        {"XDG_RUNTIME_DIR", m_runtime.string()},
        {"DISPLAY", m_display},
        {"QT_QPA_PLATFORM", "xcb"},
        {"WQ_WINDOW_PROBE", m_probe},
        // Chromium's sandbox refuses to start as root (CI runs as root), and there is no GPU.
        {"QTWEBENGINE_DISABLE_SANDBOX", "1"},
        {"QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu"},
    };
    if (m_options.besides != nullptr) // a workstation of its own: its own home too
        env["HOME"] = homeFolder().string();
    // Applied last, so a value from the test's options replaces the one set above under the same
    // name.
    for (const auto& [name, value] : m_options.programEnvironment)
        env[name] = value;
    return env;
}

bool Kit::startTool(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {(installFolder() / "bin" / m_options.program).string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const fs::path out = m_folder / "pelion.out";
    // A home of the test's own: the player keeps its snapshots there.
    std::map<std::string, std::string> env = programEnvironment();
    // Set after the options were merged, so a HOME given there does not hold for a tool.
    env["HOME"] = homeFolder().string();
    fs::create_directories(homeFolder());
    if (!m_program.start(command, env, out.string(), m_folder.string())) {
        m_why = "cannot start " + m_options.program;
        return false;
    }
    ProgramWindows first;
    // The wait ends at the first readable probe or when the program has ended, whichever comes
    // first. The second test of running() tells these apart, so a tool that answered once and then
    // ended counts as not started.
    if (!wq::test::PollFor([&] { return !m_program.running() || ProgramWindows::Read(m_probe, first); }, kWaitSeconds) ||
        !m_program.running()) {
        m_why = m_options.program + " did not start (status " + std::to_string(m_program.status()) + "): " + ReadAll(out);
        return false;
    }
    return true;
}

// Returns once the process is started, without waiting for a window. Its output goes into
// player.out, which stalls() and the destructor read later.
bool Kit::startPlayerOn(const fs::path& clip)
{
    std::map<std::string, std::string> env = programEnvironment();
    // The probe path belongs to the program under test; left in, it would give two processes the
    // same one.
    env.erase("WQ_WINDOW_PROBE");
    env["HOME"] = homeFolder().string();
    fs::create_directories(homeFolder());
    return m_player.start({(installFolder() / "bin" / "LumoPlayer").string(), "file:" + clip.string()}, env,
                          (m_folder / "player.out").string(), m_folder.string());
}

// Looks in the folder that startRecorder gives the recorders as their TMPDIR. When the time runs
// out it records no failure and returns what it has, so a caller has to check the count.
std::vector<fs::path> Kit::recordings()
{
    std::vector<fs::path> found;
    wq::test::PollFor([&] {
        // Each look collects anew; without this, files found by an earlier look would be counted
        // twice.
        found.clear();
        std::error_code error;
        for (fs::recursive_directory_iterator it(m_folder / "tmp", error), end; !error && it != end; it.increment(error))
            // The generated ones ("ch<N>.ava"), not the segments the recorder is recording into
            // nor one being written ("ch<N>.ava.part").
            if (it->is_regular_file() && it->path().extension() == ".ava" &&
                it->path().stem().string().find('-') == std::string::npos)
                found.push_back(it->path());
        // With cameras set to 0 at least one file is still asked for.
        return !found.empty() && found.size() >= static_cast<size_t>(m_options.cameras);
    }, kWaitSeconds);
    // A directory is listed in no particular order, so sorting makes the result repeatable. It
    // compares text, not numbers: within one folder ch10.ava comes before ch2.ava.
    std::sort(found.begin(), found.end());
    return found;
}

bool Kit::prepareInstall()
{
    const fs::path bin = installFolder() / "bin";
    fs::create_directories(bin);
    fs::create_directories(m_folder / "tmp");
    fs::create_directories(m_folder / "xdg");
    // The programs stand together in one bin folder, and startTool, startProgram, startPlayerOn
    // and setUpInstall take their paths from there, not from the build folder.
    for (const char* program : {"Pelion", "pelion-setup", "LumoPlayer", "Daskel", "Fenwick"})
        if (!PlaceProgram(fs::path(WQ_E2E_BIN) / program, bin / program)) {
            m_why = std::string("cannot place ") + program + " in the install folder";
            return false;
        }
    std::error_code error;
    // The resources are linked, not copied, so what is written through this path would land in the
    // shared source folder.
    fs::create_directory_symlink(WQ_E2E_RESOURCE, installFolder() / "resource", error);
    if (error) {
        m_why = "cannot link the resource folder: " + error.message();
        return false;
    }
    return true;
}

std::string Kit::recorderFile(int which, const std::string& name) const
{
    // The first recorder's files keep their plain names: "recorder-sim.log", "requests.log".
    if (which == 0)
        return name + ".log";
    // Counted from 1 for the reader, so the second recorder (index 1) has "requests-2.log".
    return name + "-" + std::to_string(which + 1) + ".log";
}

// Serves the first start and a restart alike, told apart by whether the address is already set. It
// tries up to five times and leaves the reason of the last failure in m_why.
bool Kit::startRecorder(int which)
{
    // References, so that the address chosen below is stored in the recorder's own slot. For an
    // index without an entry, at() throws.
    ChildProcess& process = which == 0 ? m_recorder : m_others.at(size_t(which - 1))->process;
    std::string& address = which == 0 ? m_address : m_others.at(size_t(which - 1))->address;
    // Made once and then kept: the recorders share it through one accounts file, and a restarted
    // recorder still accepts the sign-in the program used.
    if (m_password.empty())
        m_password = RandomHex(8);
    const fs::path accounts = m_runtime / "accounts";
    if (!fs::exists(accounts)) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before a recorder is started with it.
        std::ofstream(accounts) << "admin:" << m_password << "\n";
        fs::permissions(accounts, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    }
    // An address of 127/8 from the process id; another one when it is taken. A restart keeps
    // the address the program knows. The other recorders take the next addresses beside the
    // first one's.
    const bool restart = !address.empty();
    // On a restart the loop tries the same address again each time, since the program was set up
    // with it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const unsigned id = static_cast<unsigned>(::getpid()) + static_cast<unsigned>(attempt) * 7919u;
        if (!restart && which == 0)
            address = "127." + std::to_string(64 + (id >> 16) % 128) + "." + std::to_string((id >> 8) & 255) + "." +
                std::to_string(1 + (id & 255) % 254);
        else if (!restart) {
            const size_t dot = m_address.rfind('.');
            // With the first recorder at .58, recorder 1 gets 1 + (57 + 1) % 254 = 59, and on its
            // second attempt 1 + (57 + 1 + 37) % 254 = 96. The remainder wraps within 1 to 254:
            // beside .254, recorder 1 gets .1. The first recorder's address must be set by then.
            const int last = std::atoi(m_address.c_str() + dot + 1);
            address = m_address.substr(0, dot + 1) + std::to_string(1 + (last - 1 + which + attempt * 37) % 254);
        }
        std::vector<std::string> args = {std::string(WQ_E2E_BIN) + "/recorder-sim", "--bind", address, "--port",
                                         std::to_string(kBrokerPort), "--stream-port", "0", "--accounts", accounts.string(),
                                         "--generate", "120", "--request-log", (m_folder / recorderFile(which, "requests")).string()};
        for (int c = 1; c <= m_options.cameras; ++c) {
            args.push_back("--camera");
            const std::vector<std::string>& models = m_options.cameraModels;
            // The models repeat when there are more cameras than models: with two models, cameras
            // 1 to 4 get the first, second, first and second.
            args.push_back(std::to_string(c) + ":0=" + (models.empty() ? std::string("Axis:P1344") : models[size_t(c - 1) % models.size()]));
        }
        args.insert(args.end(), m_options.simulatorArguments.begin(), m_options.simulatorArguments.end());
        if (m_options.recorderCommands)
            args.push_back("--commands");
        const fs::path log = m_folder / recorderFile(which, "recorder-sim");
        // An earlier log is moved away because the wait below looks for "stream port" in this
        // file, and the line of the run before would pass for the new one's. One older log is
        // kept, as the next rename replaces it.
        if (fs::exists(log))
            fs::rename(log, log.string() + ".old");
        if (!process.start(args, {{"TMPDIR", (m_folder / "tmp").string()}}, log.string(), m_folder.string(),
                           m_options.recorderCommands)) {
            m_why = "cannot start recorder-sim";
            return false;
        }
        // The poll also succeeds when the process ends, for instance because the address is taken,
        // so this flag separates a recorder that listens from one that gave up.
        bool ended = false;
        const bool listening = wq::test::PollFor([&] {
            ended = !process.running();
            return ended || ReadAll(log).find("stream port") != std::string::npos;
        }, kWaitSeconds);
        // With the stopped mark cleared, the destructor again checks how this recorder ends.
        if (listening && !ended) {
            (which == 0 ? m_recorderStopped : m_others.at(size_t(which - 1))->stopped) = false;
            return true;
        }
        // A process that runs but did not report its port in time must be gone before the next
        // attempt reuses its slot.
        process.kill();
        m_why = "recorder-sim did not start on " + address + ": " + ReadAll(log);
    }
    return false;
}

// Writes the settings and must run before the program starts, but after startRecorder has fixed
// the addresses.
bool Kit::setUpInstall()
{
    const fs::path bin = installFolder() / "bin";
    const std::map<std::string, std::string> env = programEnvironment();
    const fs::path setupLog = m_folder / "pelion-setup.log";
    // The first recorder's address leads, then the others in the order they were started; the
    // test's own arguments follow them.
    std::vector<std::string> setup = {(bin / "pelion-setup").string(), "--recorder", m_address};
    for (const auto& other : m_others) {
        setup.push_back("--recorder");
        setup.push_back(other->address);
    }
    setup.insert(setup.end(), m_options.setupArguments.begin(), m_options.setupArguments.end());
    if (m_options.asMakeRun || m_options.autoSignIn) {
        // The account in a file of this user only, as make run hands it over: the log-on dialog
        // then opens counting down.
        const fs::path passwordFile = m_folder / "password";
        // Written and closed within this statement, then narrowed to the owner, before the setup
        // tool is told its path.
        std::ofstream(passwordFile) << m_password;
        fs::permissions(passwordFile, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        setup.insert(setup.end(), {"--user", "admin", "--password-file", passwordFile.string()});
        if (m_options.asMakeRun)
            setup.insert(setup.end(), {"--alarm-notices", "on"});
    }
    if (RunToEnd(setup, env, setupLog.string(), m_folder.string(), 120) != 0) {
        m_why = "pelion-setup failed: " + ReadAll(setupLog);
        return false;
    }
    if (m_options.asMakeRun || m_options.sampleMap) {
        const fs::path maps = installFolder() / "config" / "maps.xml";
        const std::vector<std::string> sample = {"/bin/sh", std::string(WQ_E2E_SOURCE) + "/scripts/sample-map",
                                                 (m_folder / "run" / "map").string(), m_address};
        // The script's output is the map file itself: maps.xml is given where the other runs give
        // a log. After a failure the same file therefore holds what the script said, and it goes
        // into m_why.
        if (RunToEnd(sample, env, maps.string(), m_folder.string(), 60) != 0) {
            m_why = "scripts/sample-map failed: " + ReadAll(maps);
            return false;
        }
    }
    // Has to come after pelion-setup: the bounds replace what the setup left in the table, and the
    // program has not read them yet.
    if (!QuietLoadBounds(installFolder() / "config" / "vms.db")) {
        m_why = "cannot set the load thresholds in the settings database";
        return false;
    }
    return true;
}

bool Kit::startProgram()
{
    const fs::path bin = installFolder() / "bin";
    const std::map<std::string, std::string> env = programEnvironment();
    // A launcher (a heap profiler) makes the start several times slower.
    std::vector<std::string> command = m_options.programLauncher;
    // The launcher's words come first and the program's path is its last argument; without a
    // launcher the path is the whole command.
    command.push_back((bin / "Pelion").string());
    if (!m_program.start(command, env, (m_folder / "pelion.out").string(), m_folder.string())) {
        m_why = "cannot start Pelion";
        return false;
    }
    ProgramWindows first;
    // As in startTool, the poll ends on a readable probe or on the program's end, and the second
    // condition rejects the latter. Under a launcher the wait is four times as long.
    if (!wq::test::PollFor([&] { return !m_program.running() || ProgramWindows::Read(m_probe, first); },
                           m_options.programLauncher.empty() ? kWaitSeconds : 4 * kWaitSeconds) ||
        !m_program.running()) {
        m_why = "Pelion did not start (status " + std::to_string(m_program.status()) + "): " + ReadAll(m_folder / "pelion.out");
        return false;
    }
    return true;
}

// The text is typed only once the focus is within the dialog, since keys go to whichever window
// has the focus. The dialog's closing is taken as the sign that the name was accepted.
bool Kit::addPatternToTour(const std::string& name)
{
    if (!clickControl(patternButtonId(PatternButton::Add)) || !waitForWindow("CEditDialog") ||
        !waitForFocusIn("CEditDialog"))
        return false;
    type(name);
    key(keys::kReturn); // Return: OK
    return waitForWindowGone("CEditDialog");
}

// Gives the texts in the strip's order with a star after a selected one: A and B with B selected
// give "A" and "B*". Without a visible strip the result is empty, the same as for an empty strip.
std::vector<std::string> Kit::tourStrip(const ProgramWindows& windows)
{
    std::vector<std::string> names;
    if (const ProbeWindow* strip = windows.find([](const ProbeWindow& c) {
            return c.visible && c.type.find("CTourListControl") != std::string::npos;
        }))
        for (const ProbeItem& item : strip->items)
            names.push_back(item.text + (item.selected ? "*" : ""));
    return names;
}

// A bad end of the old program is recorded as a failure, but the restart goes on, so that the rest
// of the test can still run.
bool Kit::restartProgram()
{
    // The program ended for the restart must have ended as well as one the kit ends at the close
    // (its output goes on in the same file, so the next start keeps what it said).
    if (const std::string fault = EndAsAsked(m_program, m_options.program, m_folder / "pelion.out", kEndSeconds);
        !fault.empty())
        ADD_FAILURE() << "before the restart: " << fault;
    // A program ended by the system leaves its probe's socket behind; the next one makes its own.
    std::error_code ignored;
    fs::remove(m_probe, ignored);
    if (startProgram())
        return true;
    ADD_FAILURE() << m_why;
    return false;
}

ChildProcess& Kit::recorder(int which)
{
    // Index 0 is the kit's own recorder; the others are stored one place lower, and at() throws
    // for an index that was not started.
    return which == 0 ? m_recorder : m_others.at(size_t(which - 1))->process;
}

const std::string& Kit::recorderAddress(int which) const
{
    return which == 0 ? m_address : m_others.at(size_t(which - 1))->address;
}

// The address is kept, so that a later restartRecorder brings the recorder back where the program
// expects it.
void Kit::stopRecorder(int which)
{
    recorder(which).kill();
    (which == 0 ? m_recorderStopped : m_others.at(size_t(which - 1))->stopped) = true;
}

bool Kit::restartRecorder(int which)
{
    // The running process has to go first, because the new one binds the same address and broker
    // port.
    recorder(which).kill();
    if (startRecorder(which))
        return true;
    ADD_FAILURE() << m_why;
    return false;
}

// The whole answer line must equal the text: with "ok" expected, a line "ok 3" is found by its
// prefix but gives false here.
bool Kit::recorderCommand(const std::string& line, const std::string& answer, int which)
{
    return recorderAnswer(line, answer, which) == answer;
}

// Sends one line to the recorder and returns the first log line after it that starts with the
// prefix. An empty string means that the line could not be written or that no answer came in time;
// no failure is recorded for either.
std::string Kit::recorderAnswer(const std::string& line, const std::string& prefix, int which)
{
    const fs::path log = m_folder / recorderFile(which, "recorder-sim");
    // Measured before the line is sent, so that an answer to an earlier command, further up in the
    // log, is not taken for this one.
    const size_t before = ReadAll(log).size();
    if (!recorder(which).writeLine(line))
        return std::string();
    // The recorder's log holds its other output too: the answer is a whole line of its own.
    std::string answer;
    wq::test::PollFor([&] {
        const std::string text = ReadAll(log);
        if (text.size() <= before)
            return false;
        // The newline put in front lets an answer at the very start of the new text match like one
        // further down. With "ok 3" added and the prefix "ok", the match is at 0 and the closing
        // newline at 5, so the answer is the 4 characters from 1. A line still without its newline
        // is left for the next look.
        const std::string added = "\n" + text.substr(before);
        const size_t at = added.find("\n" + prefix);
        const size_t end = at == std::string::npos ? at : added.find('\n', at + 1);
        if (end == std::string::npos)
            return false;
        answer = added.substr(at + 1, end - at - 1);
        return true;
    }, kWaitSeconds);
    return answer;
}

int Kit::streamPort(int which) const
{
    const std::string log = ReadAll(m_folder / recorderFile(which, "recorder-sim"));
    // The text looked for is 12 characters long, and the number right after it is read up to the
    // first character that is no digit. 0 means that the recorder has not reported a port. A
    // restart begins a new log, so the port is that of the present run.
    const size_t at = log.find("stream port ");
    return at == std::string::npos ? 0 : std::atoi(log.c_str() + at + 12);
}

// When the probe cannot be read the caller gets an empty set of windows, while m_last keeps the
// last one that was read.
ProgramWindows Kit::windows()
{
    ProgramWindows now;
    if (ProgramWindows::Read(m_probe, now))
        m_last = now;
    return now;
}

// Calls the test on a fresh snapshot until it holds, the program ends or the time is up; the last
// two record a failure, so callers need not add their own. The test may run many times and must
// set its results anew on each run. Pointers into the snapshot must not be kept beyond one run, so
// callers copy the windows they want.
bool Kit::waitUntil(const std::string& what, const std::function<bool(const ProgramWindows&)>& ready, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        ProgramWindows now;
        if (ProgramWindows::Read(m_probe, now)) {
            // The test runs before the snapshot is moved into m_last, as the moved one can no
            // longer be read.
            const bool done = ready(now);
            m_last = std::move(now); // the windows last seen, for a failure's message
            if (done)
                return true;
        } else if (!m_program.running()) {
            ADD_FAILURE() << "waiting for " << what << ": the program ended (status " << m_program.status() << ")";
            return false;
        }
        // Checked after the look, so even a wait of 0 seconds looks once. A probe that does not
        // answer while the program runs is simply tried again until then.
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "waited " << seconds << " s for " << what << "; the windows last seen:\n" << m_last.describe();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
}

std::optional<ProbeWindow> Kit::waitForWindow(const std::string& type, int seconds)
{
    std::optional<ProbeWindow> found;
    waitUntil("a window " + type, [&](const ProgramWindows& w) {
        if (const ProbeWindow* p = w.shownOfType(type))
            found = *p;
        return found.has_value();
    }, seconds);
    return found;
}

// Also holds at once when the window has not appeared yet, so a caller that means a particular
// dialog must have seen it open first.
bool Kit::waitForWindowGone(const std::string& type, int seconds)
{
    return waitUntil("no window " + type, [&](const ProgramWindows& w) { return w.shownOfType(type) == nullptr; }, seconds);
}

std::optional<ProbeWindow> Kit::waitForTitle(const std::string& title, int seconds)
{
    std::optional<ProbeWindow> found;
    waitUntil("a window titled \"" + title + "\"", [&](const ProgramWindows& w) {
        // A part of the title is enough, and the first top-level window that matches is taken.
        for (const ProbeWindow* top : w.shownTopLevel())
            if (top->text.find(title) != std::string::npos) {
                found = *top;
                return true;
            }
        return false;
    }, seconds);
    return found;
}

// Climbs from the focused window through its parents, so the focus in an edit inside a dialog
// counts as in the dialog. Without a focused window the loop does not run and the look fails.
bool Kit::waitForFocusIn(const std::string& type, int seconds)
{
    return waitUntil("the focus in a " + type, [&](const ProgramWindows& w) {
        const ProbeWindow* focus = w.focused();
        for (const ProbeWindow* p = focus; p != nullptr; p = p->parent ? w.byHandle(p->parent) : nullptr)
            if (p->type == type)
                return true;
        return false;
    }, seconds);
}

// Presses the leftmost enabled button of the box, whatever its label. The box's text is handed
// back through the pointer if the caller gave one.
bool Kit::answerMessageBox(std::string* text)
{
    std::optional<ProbeWindow> first;
    if (!waitUntil("a message box's buttons", [&](const ProgramWindows& w) {
            const ProbeWindow* box = w.shownOfType("MessageBox");
            if (box == nullptr)
                return false;
            if (text != nullptr)
                *text = box->text;
            // Cleared on each look: a button kept from an earlier snapshot may have moved or gone.
            // The buttons may show later than the box, and the wait goes on until one is there.
            first.reset();
            for (const ProbeWindow& b : w.all())
                if (b.visible && b.enabled && b.type == "MessageBoxButton" && b.parent == box->handle &&
                    (!first || b.rect.left() < first->rect.left()))
                    first = b;
            return first.has_value();
        }))
        return false;
    click(first->rect);
    return true;
}

// Waits until the control reports itself open (check is 1) before sending the key, because an
// earlier key would act on the closed control. What ends up chosen is not verified.
bool Kit::pickFromList(const ProbeWindow& list, uint32_t keysym)
{
    click(list.rect);
    if (!waitUntil("the list open", [&](const ProgramWindows& w) {
            const ProbeWindow* box = w.byHandle(list.handle);
            return box != nullptr && box->check == 1;
        }))
        return false;
    key(keysym);
    key(keys::kReturn); // Return
    return true;
}

bool Kit::signIn()
{
    const std::optional<ProbeWindow> logon = waitForWindow("CDlgLogon");
    if (!logon)
        return false;
    // The dialog puts the focus into the empty user name by itself; a click there is what an
    // operator would do too when it is elsewhere.
    const ProgramWindows now = windows();
    // The pointers below refer into the snapshot held in this function, which therefore has to
    // live until both edits are filled in.
    const ProbeWindow* dialog = now.shownOfType("CDlgLogon");
    const ProbeWindow* user = dialog ? now.control(*dialog, pelion::res::IDC_LOGON_USER) : nullptr;
    const ProbeWindow* password = dialog ? now.control(*dialog, pelion::res::IDC_LOGON_PASSWORD) : nullptr;
    if (!user || !password) {
        ADD_FAILURE() << "the log-on dialog has no user name or password edit:\n" << now.describe();
        return false;
    }
    click(user->rect);
    // Typing starts only when the edit has the focus, or the first characters would go elsewhere.
    // The edits are compared by handle, since each look brings new objects.
    if (!waitUntil("the user name edit focused", [&](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            return f && f->handle == user->handle;
        }))
        return false;
    type("admin");
    click(password->rect);
    if (!waitUntil("the password edit focused", [&](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            return f && f->handle == password->handle;
        }))
        return false;
    type(m_password);
    key(keys::kReturn); // Return: the default button, "Sign in"
    // Two waits in this order: the dialog closes on an accepted sign-in, and the main frame may
    // show only some time after that.
    return waitForWindowGone("CDlgLogon") && waitUntil("the main frame shown", [](const ProgramWindows& w) {
        return w.shownOfType("CMainFrame") != nullptr;
    });
}

// Asks for exactly four cells and for moving pictures in the first two in reading order; the other
// two may be without video.
bool Kit::signInToLiveCells()
{
    if (!signIn() || !waitForCells(4))
        return false;
    const std::vector<ProbeWindow> shown = cells();
    return shown.size() == 4 && waitForLiveVideo(shown[0].rect) && waitForLiveVideo(shown[1].rect);
}

// The same sign-in without the mouse: it depends on the dialog giving the user name the focus by
// itself and on Tab leading from there to the password.
bool Kit::signInByKeys()
{
    if (!waitForWindow("CDlgLogon"))
        return false;
    const auto focusOn = [&](int id) {
        return waitUntil("the focus on the log-on dialog's control " + std::to_string(id), [&](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            const ProbeWindow* dialog = w.shownOfType("CDlgLogon");
            // The number alone would not do, as a control in another window may have the same one;
            // it must lie inside the log-on dialog too.
            return f && dialog && f->id == id && w.isInside(*f, *dialog);
        });
    };
    if (!focusOn(pelion::res::IDC_LOGON_USER))
        return false;
    type("admin");
    key(keys::kTab); // Tab
    if (!focusOn(pelion::res::IDC_LOGON_PASSWORD))
        return false;
    type(m_password);
    key(keys::kReturn); // Return: the default button, "Sign in"
    return waitForWindowGone("CDlgLogon") && waitUntil("the main frame shown", [](const ProgramWindows& w) {
        return w.shownOfType("CMainFrame") != nullptr;
    });
}

std::optional<ProbeWindow> Kit::mainFrame()
{
    const ProgramWindows now = windows();
    if (const ProbeWindow* frame = now.shownOfType("CMainFrame"))
        return *frame;
    return std::nullopt;
}

// Taken from one snapshot, without waiting; the result is empty when the main frame is not shown.
std::vector<ProbeWindow> Kit::cells()
{
    const ProgramWindows now = windows();
    std::vector<ProbeWindow> found;
    const ProbeWindow* frame = now.shownOfType("CMainFrame");
    for (const ProbeWindow* w : now.findAll([](const ProbeWindow& w) { return w.visible && w.type == "CViewerWnd"; }))
        if (frame && now.isInside(*w, *frame))
            found.push_back(*w);
    // Reading order, rows from the top and each from the left: cells at (400,0), (0,300), (0,0)
    // come out as (0,0), (400,0), (0,300). Cells of one row must have the same top for this.
    std::sort(found.begin(), found.end(), [](const ProbeWindow& a, const ProbeWindow& b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    return found;
}

std::optional<ProbeWindow> Kit::waitForControl(int id, int seconds, const std::string& in)
{
    std::optional<ProbeWindow> control;
    waitUntil("the control " + std::to_string(id) + " shown and enabled in a " + in, [&](const ProgramWindows& w) {
        const ProbeWindow* frame = w.shownOfType(in);
        // Needs the control visible, enabled and inside the named window in the same snapshot, so
        // a click on its place right after reaches a control that can take it.
        const ProbeWindow* found =
            frame ? w.find([&](const ProbeWindow& c) { return c.id == id && c.visible && c.enabled && w.isInside(c, *frame); })
                  : nullptr;
        if (found)
            control = *found;
        return found != nullptr;
    }, seconds);
    return control;
}

bool Kit::clickControl(int id, int seconds)
{
    const std::optional<ProbeWindow> control = waitForControl(id, seconds);
    if (control)
        click(control->rect);
    return control.has_value();
}

bool Kit::clickControlIn(const std::string& in, int id)
{
    const std::optional<ProbeWindow> control = waitForControl(id, kWaitSeconds, in);
    if (control)
        click(control->rect);
    return control.has_value();
}

// Looks for the first item that is wanted in the windows that match, clicks it until it reports
// itself selected, and leaves the time limit to waitUntil. The click is sent from within the test,
// which is therefore run for its effect as well as its answer.
bool Kit::clickUntilSelected(const std::string& what,
                             const std::function<bool(const ProgramWindows&, const ProbeWindow&)>& window,
                             const std::function<bool(const ProbeItem&)>& wanted)
{
    QRect clicked;
    int looks = 0;
    return waitUntil(what, [&](const ProgramWindows& w) {
        for (const ProbeWindow* shown : w.findAll([&](const ProbeWindow& c) { return c.visible && window(w, c); }))
            for (const auto& item : shown->items)
                if (wanted(item)) {
                    if (item.selected)
                        return true;
                    // The first look finds a place other than the empty rectangle and clicks.
                    // After that it clicks again when the item has moved, as in a layout still
                    // changing, or at the 20th look without a selection, about 0.6 s later or
                    // more. Clicking at each look would make double clicks.
                    if (item.rect != clicked || ++looks >= 20) {
                        clicked = item.rect;
                        looks = 0;
                        click(item.rect);
                    }
                    return false;
                }
        return false;
    });
}

bool Kit::showTab(const std::string& in, const std::string& title)
{
    // The tab control must lie inside the named window, so a tab of the same title in another
    // window is left alone. The title has to match in full.
    return clickUntilSelected("the tab \"" + title + "\" of the " + in, [&](const ProgramWindows& w, const ProbeWindow& c) {
        const ProbeWindow* window = w.shownOfType(in);
        return window != nullptr && c.type.find("TabControl") != std::string::npos && w.isInside(c, *window);
    }, [&](const ProbeItem& item) { return item.text == title; });
}

// The click goes out without a look at the box's state, so the box has to be clear beforehand.
bool Kit::tickCheckBox(int id)
{
    const std::optional<ProbeWindow> box = waitForControl(id);
    if (!box)
        return false;
    // The box itself, at the left of the control: a click past the end of its text does nothing.
    m_desktop->click(QPoint(box->rect.left() + 6, box->rect.center().y()));
    return waitUntil("the check box " + std::to_string(id) + " ticked", [&](const ProgramWindows& w) {
        const ProbeWindow* now = w.byHandle(box->handle);
        return now && now->check == 1;
    });
}

void Kit::waitWhileTheProgramWaits()
{
    // Input can be sent before there is a program, or after it has ended; then there is nothing to
    // wait for. When the dialog outlasts the time, the input goes out all the same.
    if (m_probe.empty() || !m_program.running())
        return;
    // A program that does not answer is not waiting for its recorders: the input goes at once.
    wq::test::PollFor([&] { return ProgramWindows::Shows(m_probe, kWaitingDialog) != std::optional<bool>(true); }, kWaitSeconds);
}

// Clicks up to three times until the wanted state shows. Before a repeat, the still test must
// confirm that the place holds what was meant to be clicked, or the second click could hit
// whatever took its place.
bool Kit::clickUntil(const std::string& what, const QRect& at, const std::function<bool(const ProgramWindows&)>& still,
                     const std::function<bool(const ProgramWindows&)>& done, bool twice)
{
    const auto read = [&](const std::function<bool(const ProgramWindows&)>& test) {
        ProgramWindows now;
        if (!ProgramWindows::Read(m_probe, now))
            return false;
        const bool holds = test(now);
        m_last = std::move(now); // the windows last seen, for a failure's message
        return holds;
    };
    // Polled quietly: an attempt that finds nothing yet is no failure while another may follow.
    for (int attempt = 0; attempt < 3; ++attempt) {
        twice ? doubleClick(at) : click(at);
        // The first two attempts wait a quarter of the usual time each, the last one the whole of
        // it: a lost click is repeated soon, and a slow program still gets its time.
        if (wq::test::PollFor([&] { return read(done); }, attempt < 2 ? kWaitSeconds / 4 : kWaitSeconds))
            return true;
        // Looked at once more just before the next click: what came at the last moment needs none.
        bool reached = false;
        // The wanted state is tested first and remembered in reached, because the window clicked
        // may be gone just when the click has worked. An unreadable probe or a changed place ends
        // the attempts.
        if (!read([&](const ProgramWindows& w) { return (reached = done(w)) || still(w); }))
            break;
        if (reached)
            return true;
    }
    ADD_FAILURE() << what << " did not come after a click; the windows last seen:\n" << m_last.describe();
    return false;
}

bool Kit::switchMode(int button, const std::string& view)
{
    const std::optional<ProbeWindow> control = waitForControl(button);
    if (!control)
        return false;
    // A repeat is allowed only while the same button is enabled at the same place. Success needs
    // the button shown pressed and, when a view is named, that view shown too, as the button may
    // change before the view is there.
    return clickUntil("the mode of the button " + std::to_string(button) + (view.empty() ? "" : " (" + view + ")"), control->rect,
                      [&](const ProgramWindows& w) {
                          const ProbeWindow* now = w.byHandle(control->handle);
                          return now != nullptr && now->visible && now->enabled && now->rect == control->rect;
                      },
                      [&](const ProgramWindows& w) {
                          const ProbeWindow* pressed = w.find([&](const ProbeWindow& b) { return b.id == button && b.visible; });
                          return pressed != nullptr && pressed->check == 1 && (view.empty() || w.shownOfType(view) != nullptr);
                      });
}

bool Kit::chooseLayout(int index, size_t cells)
{
    const std::optional<ProbeWindow> picker = waitForWindow("CLayoutExpresser");
    if (!picker)
        return false;
    // The picker's pictures are 44 pixels apart, 43 high, from its left edge.
    const QRect picture(picker->rect.topLeft() + QPoint(44 * index, 0), QSize(44, 43));
    return clickUntil("the layout " + std::to_string(index) + " with " + std::to_string(cells) + " cells", picture,
                      [&](const ProgramWindows& w) {
                          const ProbeWindow* now = w.byHandle(picker->handle);
                          return now != nullptr && now->visible && now->rect == picker->rect;
                      },
                      [&](const ProgramWindows& w) { return ShownCells(w) == cells; });
}

bool Kit::waitForCells(size_t count, int seconds)
{
    return waitUntil(std::to_string(count) + " cells shown", [&](const ProgramWindows& w) { return ShownCells(w) == count; },
                     seconds);
}

// Waits for exactly this count, so too many cameras fail as well. After a timeout the items of the
// last look are returned, and the failure is already recorded.
std::vector<ProbeItem> Kit::waitForChannelItems(size_t count, int seconds)
{
    std::vector<ProbeItem> found;
    waitUntil(std::to_string(count) + " cameras in the device tree", [&](const ProgramWindows& w) {
        found = channelItems(w);
        return found.size() == count;
    }, seconds);
    return found;
}

std::vector<ProbeItem> Kit::channelItems(const ProgramWindows& now)
{
    // The items of the visible trees are put together, and an item counts as a camera by the word
    // "Camera" in its text, so a renamed camera without it is not found.
    std::vector<ProbeItem> found;
    for (const ProbeWindow* tree : now.findAll([](const ProbeWindow& w) { return w.visible && w.className == "SysTreeView32"; }))
        for (const ProbeItem& item : tree->items)
            if (item.text.find("Camera") != std::string::npos)
                found.push_back(item);
    return found;
}

// Text and place must both match, so an item that moved since the caller's look counts as not
// shown.
bool Kit::showsTreeItem(const ProgramWindows& windows, const std::string& text, const QRect& rect)
{
    for (const ProbeWindow* tree : windows.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
        for (const ProbeItem& item : tree->items)
            if (item.text == text && item.rect == rect)
                return true;
    return false;
}

std::optional<ProbeItem> Kit::settledItem(const std::string& text)
{
    return settledItem(text, std::string());
}

// A tree that is still filling moves its items down, and a click would then hit a neighbour. The
// item is returned once it has kept its place for several looks in a row.
std::optional<ProbeItem> Kit::settledItem(const std::string& text, const std::string& below)
{
    std::optional<ProbeItem> last;
    int alike = 0;
    const bool settled = waitUntil("the tree item \"" + text + "\" settled", [&](const ProgramWindows& w) {
        std::optional<ProbeItem> now;
        for (const ProbeWindow* tree :
             w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; })) {
            // With `below`: from that item on, up to the next item of its level or above.
            int parentLevel = below.empty() ? -1 : -2;
            // parentLevel is -1 when no parent was asked for, -2 outside the parent's branch, and
            // the parent's level inside it. With below at level 1, the items at level 2 after it
            // match; the next item at level 1 sets -2 again, so an item of the same text under
            // that one is passed over.
            for (const ProbeItem& item : tree->items) {
                if (parentLevel >= 0 && item.level <= parentLevel)
                    parentLevel = -2;
                if (!below.empty() && item.text == below) {
                    parentLevel = item.level;
                    continue;
                }
                // The loop does not stop at a match, so of several items with this text the last
                // one counts.
                if (item.text == text && parentLevel != -2)
                    now = item;
            }
        }
        // Three repeats mean four looks in a row at the same place: the first sets last, and the
        // next three count 1, 2, 3. A look without the item, or with it elsewhere, starts again
        // from 0.
        alike = now && last && now->rect == last->rect ? alike + 1 : 0;
        last = now;
        return alike >= 3;
    });
    return settled ? last : std::nullopt;
}

// While modes change, the tree of the mode before may still be visible. The wait ends when no
// visible tree has the recorder without the workstation item and at least one has both.
bool Kit::waitForConfigurationTree()
{
    return waitUntil("the configuration mode's tree alone", [&](const ProgramWindows& w) {
        bool configuration = false;
        for (const ProbeWindow* tree : w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; })) {
            const auto has = [&](const std::function<bool(const std::string&)>& match) {
                return std::any_of(tree->items.begin(), tree->items.end(), [&](const ProbeItem& i) { return match(i.text); });
            };
            const bool workstation = has([](const std::string& t) { return t == "Marden"; });
            const bool recorder = has([](const std::string& t) { return t.find("Recorder simulator") != std::string::npos; });
            if (recorder && !workstation)
                return false;
            // Not returned at once, since a tree further on in the list may still be the old one.
            configuration = configuration || (recorder && workstation);
        }
        return configuration;
    });
}

bool Kit::openTreeItem(const std::string& text)
{
    // Returns a copy of the item, but the tree it hands back points into the caller's snapshot and
    // is good only as long as that is.
    const auto itemOf = [&](const ProgramWindows& w, const ProbeWindow** in) {
        std::optional<ProbeItem> found;
        for (const ProbeWindow* tree : w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
            for (const ProbeItem& item : tree->items)
                if (item.text == text) {
                    found = item;
                    if (in != nullptr)
                        *in = tree;
                }
        return found;
    };
    std::optional<ProbeItem> item;
    if (!waitUntil("the tree item \"" + text + "\" with children", [&](const ProgramWindows& w) {
            item = itemOf(w, nullptr);
            return item && item->hasChildren;
        }))
        return false;
    // Right is not sent to an item that is open already, as it would move the selection to a
    // child.
    if (item->expanded)
        return true;
    std::optional<ProbeItem> settled = settledItem(text);
    if (!settled)
        return false;
    // A click the busy program has not taken yet is repeated only after a long while, so that
    // two never make a double click.
    const auto selectedWithKeys = [&] {
        const ProgramWindows w = windows();
        const ProbeWindow* tree = nullptr;
        const std::optional<ProbeItem> now = itemOf(w, &tree);
        // Being selected is not enough: the tree must have the focus too, or the Right key would
        // go to another window.
        return now && now->selected && tree != nullptr && tree->focus;
    };
    const auto select = [&] {
        // No click when the item has the selection and the keys already, which spares a needless
        // click before each Right.
        if (selectedWithKeys())
            return true;
        for (int attempt = 0; attempt < 3; ++attempt) {
            click(settled->rect);
            if (wq::test::PollFor(selectedWithKeys, kWaitSeconds / 3))
                return true;
        }
        ADD_FAILURE() << "the tree item \"" << text << "\" was not selected with the keys; the windows last seen:\n"
                      << m_last.describe();
        return false;
    };
    // Right opens the selected item. A key can be lost on its way: the waiting dialog, which
    // takes every input while it shows, may come up (600 ms after a request to a recorder that is
    // slow to answer, as after a restart) between the look that saw the tree with the keys and
    // the key's arrival. The item still closed after a while is selected again and given Right
    // again; Right on an item that opened meanwhile only moves into its children.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The first attempt uses the place settled above. Later ones look for it again if the
        // selection was lost, because the tree may have shifted since; the assignment within the
        // condition stores the new place for select.
        if (attempt > 0 && !selectedWithKeys() && !(settled = settledItem(text)))
            return false;
        if (!select())
            return false;
        key(keys::kRight); // Right
        bool waiting = false;
        bool withKeys = true;
        const bool open = wq::test::PollFor([&] {
            ProgramWindows w;
            if (!ProgramWindows::Read(m_probe, w))
                return false;
            const ProbeWindow* tree = nullptr;
            const std::optional<ProbeItem> now = itemOf(w, &tree);
            // The dialog counts if it was seen at any look, while withKeys tells how the last
            // readable look was; both serve the message printed below.
            waiting = waiting || w.shownOfType(kWaitingDialog) != nullptr;
            withKeys = now && now->selected && tree != nullptr && tree->focus;
            // Moved last, since the tree pointer used above refers into this snapshot.
            m_last = std::move(w);
            return now && now->expanded;
        }, attempt < 2 ? kWaitSeconds / 4 : kWaitSeconds);
        if (open)
            return true;
        // Printed, not recorded as a failure, because another attempt may still open the item.
        std::printf("e2e: the tree item \"%s\" stayed closed %d s after Right (the waiting dialog %s meanwhile; the item %s)\n",
                    text.c_str(), attempt < 2 ? kWaitSeconds / 4 : kWaitSeconds, waiting ? "shown" : "not seen",
                    withKeys ? "still selected with the keys" : "no longer selected with the keys");
        std::fflush(stdout);
    }
    ADD_FAILURE() << "the tree item \"" << text << "\" did not open after Right given three times; the windows last seen:\n"
                  << m_last.describe();
    return false;
}

std::optional<ProbeItem> Kit::waitForChannel(int n)
{
    std::optional<ProbeItem> found;
    waitUntil("channel " + std::to_string(n + 1) + " in the device tree", [&](const ProgramWindows& w) {
        int seen = 0;
        // n counts from 0, and seen goes up only for items with "Camera" in their text, as the
        // second half of the condition is not reached otherwise. For n = 2 the third camera is
        // returned; the message calls it channel 3.
        for (const ProbeWindow* tree : w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
            for (const ProbeItem& item : tree->items)
                if (item.text.find("Camera") != std::string::npos && seen++ == n) {
                    found = item;
                    return true;
                }
        return false;
    });
    return found;
}

bool Kit::showsTestPicture(const QImage& screen, const QRect& rect) const
{
    // The test camera's picture is a gradient in luma and both chroma planes: over a grid of
    // the area there are many colours, and coloured ones. A cell without video is a plain fill
    // with at most a few texts or icons on it.
    const QRect area = rect.adjusted(rect.width() / 8, rect.height() / 8, -rect.width() / 8, -rect.height() / 8);
    // Below 16 pixels the grid points would fall on the same pixels, and an area beyond the image
    // would make pixel() read outside it.
    if (area.width() < 16 || area.height() < 16 || !screen.rect().contains(area))
        return false;
    std::set<QRgb> colours;
    int coloured = 0;
    constexpr int kGrid = 16;
    for (int gy = 0; gy < kGrid; ++gy)
        for (int gx = 0; gx < kGrid; ++gx) {
            const QRgb c = screen.pixel(area.left() + area.width() * gx / kGrid, area.top() + area.height() * gy / kGrid);
            colours.insert(c & 0xffffff);
            // The distance between the strongest and the weakest channel: grey (120,120,120) gives
            // 0, while (200,100,60) gives 140 and counts as coloured.
            const int spread = std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
            coloured += spread > 24 ? 1 : 0;
        }
    // Of the 256 samples more than 64 must be different colours and more than 64 must be coloured.
    // The first test rules out plain fills, the second a grey gradient.
    return colours.size() > kGrid * kGrid / 4 && coloured > kGrid * kGrid / 4;
}

Kit::MapMarks Kit::sampleMapMarks(const QImage& screen, const QRect& rect)
{
    // Four pixels are cut off on each side, so a frame around the map does not enter the counts.
    const QImage shown = screen.copy(rect.adjusted(4, 4, -4, -4));
    // A camera is drawn in the colour of its state: blue when normal, red in an alarm, grey while
    // its video is lost (a soak's faults and restarts put them in each of these). The walls' dark
    // lines, smoothed over the pale ground, have edges of that grey too, but never three pixels
    // across, so a grey counts only where the pixels around it are grey as well.
    const auto lostGrey = [&](int x, int y) {
        const QRgb c = shown.pixel(x, y);
        // Accepts 145 to 163 in each channel.
        return std::abs(qRed(c) - 154) < 10 && std::abs(qGreen(c) - 154) < 10 && std::abs(qBlue(c) - 154) < 10;
    };
    MapMarks marks;
    // Every second pixel of every second row is sampled, a quarter of the picture: 200 by 100
    // gives 5000 samples in marks.all.
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2) {
            const QRgb c = shown.pixel(x, y);
            ++marks.all;
            marks.pale += qRed(c) > 235 && qGreen(c) > 230 && qBlue(c) > 220 ? 1 : 0;
            const bool normal = qBlue(c) > 150 && qRed(c) < 120 && qGreen(c) > 110 && qGreen(c) < 170;
            const bool alarm = qRed(c) > 190 && qGreen(c) < 100 && qBlue(c) < 100;
            // A sample on the edge has no complete ring of neighbours and cannot count as lost;
            // the check also keeps lostGrey from reading outside the image. The loops below stop
            // at the first neighbour that is not grey.
            bool lost = x > 0 && y > 0 && x + 1 < shown.width() && y + 1 < shown.height();
            for (int dy = -1; lost && dy <= 1; ++dy)
                for (int dx = -1; lost && dx <= 1; ++dx)
                    lost = lostGrey(x + dx, y + dy);
            marks.cameras += normal || alarm || lost ? 1 : 0;
        }
    return marks;
}

bool Kit::showsSampleMap(const QImage& screen, const QRect& rect)
{
    const MapMarks marks = sampleMapMarks(screen, rect);
    // More than a third of the samples must be pale ground, and at least one must have a camera's
    // colour. An empty area has no samples and gives false.
    return marks.all > 0 && marks.pale > marks.all / 3 && marks.cameras > 0;
}

bool Kit::waitForLiveVideo(const QRect& rect, int seconds)
{
    // Moving pictures: the test picture shows, and it changes from one look to the next.
    QImage before;
    const bool moving = wq::test::PollFor([&] {
        const QImage now = m_desktop->grab().copy(rect);
        if (!showsTestPicture(now, now.rect())) {
            // The earlier picture is dropped when the test picture is missing, so two looks in a
            // row must both show it and differ. A frozen picture does not pass, nor does one that
            // merely came back after a gap.
            before = QImage();
            return false;
        }
        const bool changed = !before.isNull() && now != before;
        before = now;
        return changed;
    }, seconds);
    if (!moving)
        ADD_FAILURE() << "no moving test picture within " << seconds << " s in the area " << rect.x() << "," << rect.y() << " "
                      << rect.width() << "x" << rect.height();
    return moving;
}

bool Kit::waitForSampleMap(const QRect& rect, int seconds)
{
    const bool shown = wq::test::PollFor([&] { return showsSampleMap(m_desktop->grab(), rect); }, seconds);
    if (!shown)
        ADD_FAILURE() << "no floor plan with its cameras within " << seconds << " s in the area " << rect.x() << ","
                      << rect.y() << " " << rect.width() << "x" << rect.height();
    return shown;
}

// Returns the requests in the order received, one for each line. Callers take the count before an
// action and pass it as the from of the waits below, to see just what the action caused.
std::vector<std::string> Kit::recorderRequests(int which) const
{
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(m_folder / recorderFile(which, "requests")));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool Kit::waitForRequest(const std::string& line, size_t from, int seconds)
{
    const bool seen = wq::test::PollFor([&] {
        const std::vector<std::string> lines = recorderRequests();
        // The size is compared first because an iterator moved past the end would be invalid. With
        // from = 12, the search begins at the 13th line.
        return lines.size() > from && std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), line) != lines.end();
    }, seconds);
    if (!seen)
        ADD_FAILURE() << "the recorder did not receive \"" << line << "\" within " << seconds << " s";
    return seen;
}

std::string Kit::waitForRequestMatching(const std::string& what, const std::function<bool(const std::string&)>& matches,
                                        size_t from, int seconds, int which)
{
    std::string found;
    wq::test::PollFor([&] {
        const std::vector<std::string> lines = recorderRequests(which);
        // Stops at the first match, so the earliest request from that place on is returned. An
        // empty result goes with a recorded failure.
        for (size_t i = from; i < lines.size() && found.empty(); ++i)
            if (matches(lines[i]))
                found = lines[i];
        return !found.empty();
    }, seconds);
    if (found.empty())
        ADD_FAILURE() << "the recorder received no request " << what << " within " << seconds << " s";
    return found;
}

std::vector<ProgramStall> StallsPastBound(const std::vector<ProgramStall>& stalls)
{
    // The hold that made a map's view: its message to the view's window is the innermost of the
    // chain, which the stall line names first.
    static const std::regex webView(R"(^WM_CREATE to [^<]*\b(CellMap|CMapView)\b)");
    // The expression allows no "<" before the class name, which keeps the match within the first
    // link of the chain.
    std::vector<ProgramStall> past;
    // The larger bound is granted once per call: the first stall of this kind uses it up, and a
    // second is held to the usual one. Stalls must therefore come in their order in time and from
    // one program.
    bool webViewMade = false;
    for (const ProgramStall& stall : stalls) {
        int bound = kStallLimitMs;
        if (!webViewMade && std::regex_search(stall.what, webView)) {
            webViewMade = true;
            bound = kFirstWebViewStallLimitMs;
        }
        // A stall exactly at its bound still passes.
        if (stall.ownMs() > bound)
            past.push_back(stall);
    }
    return past;
}

// Turns the stall lines of both programs' output into records, in the order they stand in each
// file, with the program's before the player's. A file that does not exist adds none.
std::vector<ProgramStall> Kit::stalls() const
{
    static const std::regex line(R"(wq-stall ms=(\d+) cpu_ms=(-?\d+) queue_ms=(-?\d+) in=(.*))");
    std::vector<ProgramStall> found;
    for (const char* name : {"pelion.out", "player.out"}) {
        std::istringstream in(ReadAll(m_folder / name));
        std::smatch match;
        for (std::string text; std::getline(in, text);) {
            // A line may follow other output on the same line of the file.
            const size_t at = text.find("wq-stall ms=");
            if (at == std::string::npos)
                continue;
            // From "abc wq-stall ms=250 cpu_ms=40 queue_ms=30 in=X" the leading text is cut, which
            // leaves 250, 40, 30 and "X". The match refers into this string, so the record is
            // built before it goes out of scope. A line that does not fit the whole pattern is
            // passed over.
            const std::string stall = text.substr(at);
            if (std::regex_match(stall, match, line))
                found.push_back({std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3]), match[4], name});
        }
    }
    return found;
}

void Kit::checkStalls()
{
    if (m_folder.empty() || !fs::exists(m_folder / "pelion.out"))
        return; // nothing ran
    const std::vector<ProgramStall> all = stalls();
    // The longest stall is printed on success too. With no stalls, max_element gives the end,
    // which must not be read; hence the test that follows.
    const auto longest = std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.ms < b.ms; });
    if (longest == all.end())
        std::printf("e2e: longest stall of the interface thread: none over 100 ms\n");
    else
        std::printf("e2e: longest stall of the interface thread: %d ms (cpu %d ms, waiting for a processor %d ms) in %s "
                    "[%s]\n",
                    longest->ms, longest->cpuMs, longest->queueMs, longest->what.c_str(), longest->file.c_str());
    // The bound is on a hold's own time: the longest of those, when another than the above.
    const auto ownLongest =
        std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.ownMs() < b.ownMs(); });
    if (ownLongest != all.end() && ownLongest != longest)
        std::printf("e2e: longest hold of its own: %d ms (of %d ms) in %s [%s]\n", ownLongest->ownMs(), ownLongest->ms,
                    ownLongest->what.c_str(), ownLongest->file.c_str());
    // The test's own failure saved its evidence already (the windows as they were then).
    const bool evidenceSaved = ::testing::Test::HasFailure();
    // HasFailure has to be asked before the loop below, since the failures recorded there would
    // make it true and no evidence would be saved for a stall.
    bool failed = false;
    for (const char* name : {"pelion.out", "player.out"}) {
        std::vector<ProgramStall> own;
        // Split by program because each may make its own first map view; judged together, the
        // second program's would be held to the smaller bound.
        std::copy_if(all.begin(), all.end(), std::back_inserter(own), [name](const auto& s) { return s.file == name; });
        for (const ProgramStall& stall : StallsPastBound(own)) {
            failed = true;
            ADD_FAILURE() << "the interface thread stalled " << stall.ms << " ms (" << stall.queueMs
                          << " ms of it waiting for a processor) in " << stall.what << " [" << stall.file << "]";
        }
    }
    // Saved once for however many stalls there were, and only while a test is current, as its name
    // is the folder's name.
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info(); failed && test && !evidenceSaved)
        saveEvidence(test->name());
}

// Joins the .log files found anywhere under the install folder, in no fixed order. The iterator
// does not enter linked folders by default, so the resource folder's files are not read.
std::string Kit::programLog() const
{
    std::string all;
    std::error_code error;
    for (fs::recursive_directory_iterator it(installFolder(), error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".log")
            all += ReadAll(it->path());
    return all;
}

// Copies what explains a failure to a place that outlives the kit's folders, which the destructor
// removes. It must run before that removal.
void Kit::saveEvidence(const std::string& testName)
{
    const fs::path out = wq::testing::TestDataFolder().parent_path() / "e2e-output" / testName;
    std::error_code error;
    // An earlier run's evidence for the same test goes first, so that old and new files do not
    // mix.
    fs::remove_all(out, error);
    fs::create_directories(out, error);
    if (m_desktop)
        m_desktop->grab().save(QString::fromStdString((out / "screen.png").string()));
    // Reads the windows at this moment; once the program has ended there is nothing to read, and
    // the file describes an empty set.
    std::ofstream(out / "windows.txt") << windows().describe();
    // Not each of these exists in a run: the .old log comes from a restart or a further attempt,
    // player.out from startPlayerOn. A failed copy just leaves its file out.
    for (const char* name : {"recorder-sim.log", "recorder-sim.log.old", "requests.log", "pelion.out", "pelion-setup.log", "xvfb.log",
                             "player.out"})
        fs::copy_file(m_folder / name, out / name, fs::copy_options::overwrite_existing, error);
    // The logs land side by side in one folder without their subfolders, so of two with the same
    // name the one copied later stays.
    for (fs::recursive_directory_iterator it(installFolder(), error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".log")
            fs::copy_file(it->path(), out / it->path().filename(), fs::copy_options::overwrite_existing, error);
    std::printf("e2e: the screen and logs of the failed test are in %s\n", out.c_str());
}

} // namespace wq::e2e
