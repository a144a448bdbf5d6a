// A day at the console, shortened: the real program signed in to several simulated recorders and
// worked as an operator works a video wall (layouts from one cell to the largest, playback and
// go-to, snapshots, alarms every second with their pop-ups and acknowledgements, event searches,
// a camera's settings changed and applied, a clip exported and saved by the spooler, recorders
// restarted on new ports and their faults), while what the program holds is sampled from outside
// it once a round: resident and proportional memory, the heap's own figures (it writes them on
// SIGUSR1), threads, open files and sockets, the processes it started, the X server's windows
// and the live tiles.
//
// The rounds repeat the same work, so that what one round leaves behind shows as growth from
// round to round. After the warm-up the counts (threads, files, sockets, processes, windows)
// must not grow at all, and memory only within a bound that no machine's speed or load reaches
// but a leak of tiles or pictures does. A descriptor, thread, socket or window that one reading
// saw and the next no longer does (a file written under a new name and renamed, a recorder's old
// stream connection soon after its restart) is no growth: only what stays until the next reading
// counts.
//
// In `make test` the short form runs (about three minutes, two recorders of eight cameras; a
// camera's settings and an export once each, in the warm-up). With SOAK_MINUTES set (`make
// soak`: 60 by default) the long form runs: four recorders of sixteen cameras, a camera's
// settings and an export every round, a recorder restarted every ten minutes (or
// SOAK_RESTART_MINUTES; the first halfway through the warm-up) and halfway between two restarts one of the recorders' faults in turn (a
// reply held and released, the live streams dropped, a reply cut short, a camera lost and
// regained), after each of which every tile has to be back within 10 s; one line of figures a
// minute and a summary of growth per hour after a warm-up of a sixth of the run (ten minutes at
// most). After the warm-up the long form runs a tour of four patterns for SOAK_TOUR_MINUTES (a
// sixth of the run, 3 to 10 minutes, by default; 0: none; counted within SOAK_MINUTES), made
// before the rounds from the pattern tool bar as an operator makes one, sampled once a cycle
// and judged on its own: nothing may grow while it runs and the pattern on show changes on time.

#include "Pelion/app/windows/Resource.h"
#include "testing/e2e/CameraDialogSteps.h"
#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"
#include "testing/e2e/ProcessFigures.h"
#include "testing/e2e/SpoolerSteps.h"
#include "testing/support/PollFor.h"
#include "testing/support/ProcessFolder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// A named namespace: the build compiles several workflow files as one unit.
namespace soak {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;
using Clock = std::chrono::steady_clock;


// The pattern tool bar's control strip button and the strip's buttons.
constexpr int kControlStripButton = 20043;
constexpr int kThirtySecondsAgo = 50202;
constexpr int kToLive = 50211;
constexpr int kGoTo = 50212;
constexpr int kSnapshot = 50216;
// The alarm view's acknowledgement and its comment dialog.
constexpr int kAcknowledge = 1007;
constexpr int kCommentEdit = 789;
constexpr int kOkButton = 1;
// The spooler's tool bar: "All" and Delete.
// The event-log view's time range and its search.
constexpr int kEventTimeRange = 1302;
constexpr int kEventSearch = 1019;

// The layout picker's places: 1x1, 2x2, 3x3, 4x4 (the picker slides its rows for the others).
constexpr int kLayout1x1 = 0;
constexpr int kLayout2x2 = 1;
constexpr int kLayout3x3 = 2;
constexpr int kLayout4x4 = 3;
// The picker's buttons that slide its rows, and the distance of its pictures.
constexpr int kPickerUp = 20038;
constexpr int kPickerDown = 20039;
constexpr int kPicturePitch = 44;

// The tour: each pattern on show for the display settings' tour period, so that the four of
// them take a minute and the wall comes back once a minute, when the tour is sampled.
constexpr int kTourPeriodSeconds = 15;
struct TourPattern {
    const char* name;
    int layout;
    size_t cells;
};
constexpr TourPattern kTourPatterns[] = {
    {"Wall", kLayout4x4, 16}, {"One", kLayout1x1, 1}, {"Four", kLayout2x2, 4}, {"Nine", kLayout3x3, 9}};

struct SoakPlan {
    int minutes = 2; //< rounds start within this; with the start, about three minutes
    int warmUpMinutes = 1;
    int rounds = 4;       //< the short form's rounds; 0: by the minutes
    int warmUpRounds = 2; //< a round for each of its recorders
    int recorders = 2;
    int cameras = 8;             //< each
    int restartEveryMinutes = 0; //< 0: none
    int roundSeconds = 40;       //< a round's work is stretched to this at least
    int tourMinutes = 0;         //< the tour after the warm-up; 0: none
    /** The rounds that open a camera's settings and export a clip: every one, or (the short
     *  form) one round each, in the warm-up, so that what their first use sets up for good (a
     *  dialog's fonts, the spooler's worker) is in the base the later rounds are judged by. */
    int cameraSettingsRound = 1; //< 0: every round
    int exportRound = 2;         //< 0: every round
    /** The rounds that show the sample map in a cell and take it out, and that open and close
     *  the settings of cameras of other models: the same way. */
    int mapRound = 1;           //< 0: every round
    int cameraDialogsRound = 2; //< 0: every round
    bool faults = false;         //< the recorders' faults between the restarts
    bool longForm = false;
};

/** The settings models the soak's cameras take in turn, so that the camera whose settings a
 *  round opens is of another model from round to round; each has the connection page whose
 *  HTTP port the round changes. */
const std::vector<std::string> kSoakCameraModels = {"Axis:P1344", "Sony:SNC-RZ50", "Hikvision:DS-2CD852F",
                                                    "Lilin:IPS1254", "Quiron:QN200-A"};

/** The recorders' faults, one in turn between two restarts: a reply held and released, the
 *  live streams dropped, a reply cut short, a camera lost and regained. */
enum class Fault { Stall, Drop, Malformed, LoseCamera };
constexpr Fault kFaults[] = {Fault::Stall, Fault::Drop, Fault::Malformed, Fault::LoseCamera};
const char* FaultName(Fault fault)
{
    switch (fault) {
    case Fault::Stall: return "a reply held";
    case Fault::Drop: return "the live streams dropped";
    case Fault::Malformed: return "a malformed reply";
    case Fault::LoseCamera: return "a camera lost";
    }
    return "?";
}

/** The plan of this run: the short form, or the long one when SOAK_MINUTES is set. */
SoakPlan PlanOfThisRun()
{
    SoakPlan plan;
    const char* minutes = std::getenv("SOAK_MINUTES");
    if (minutes == nullptr || std::atoi(minutes) <= 0)
        return plan;
    plan.longForm = true;
    plan.minutes = std::atoi(minutes);
    plan.warmUpMinutes = std::min(10, std::max(1, plan.minutes / 6));
    plan.rounds = 0;
    plan.recorders = 4;
    plan.cameras = 16;
    plan.restartEveryMinutes = 10;
    if (const char* restarts = std::getenv("SOAK_RESTART_MINUTES"); restarts != nullptr && std::atoi(restarts) > 0)
        plan.restartEveryMinutes = std::atoi(restarts);
    plan.roundSeconds = 60;
    plan.cameraSettingsRound = 0;
    plan.exportRound = 0;
    plan.mapRound = 0;
    plan.cameraDialogsRound = 0;
    plan.faults = true;
    // A sixth of the run, from three minutes (two samples of it at least) to ten.
    plan.tourMinutes = std::clamp(plan.minutes / 6, 3, 10);
    if (const char* tour = std::getenv("SOAK_TOUR_MINUTES"); tour != nullptr)
        plan.tourMinutes = std::max(0, std::atoi(tour));
    return plan;
}

/** One look at the program from outside. */
struct Sample {
    double minute = 0;
    wq::e2e::ProcessFigures process;
    wq::e2e::ProgramHeap heap;
    size_t windows = 0;
    int popups = 0; //< alarm notices then (shown or on their way): each is an X window of its own
    std::vector<std::string> windowList; //< XDesktop::windowDescriptions of that reading
    /** The program's own window objects (the window layer's, shown or hidden), as its probe
     *  lists them, less the alarm notices and what lies in them; -1: not read. */
    long windowObjects = -1;
    std::vector<std::string> objectKinds; //< their C++ types, for a failure's message
    int cells = 0;
    int liveTiles = 0;
    /** What stayed until the next reading (set once that was taken; -1 before): the descriptors
     *  also open then (a file written under a new name and renamed comes and goes between two
     *  readings), the threads outside Qt's and the web engine's pools also running then (by
     *  name: a recorder's stream thread that a new connection's replaced stays, the old one that
     *  a reading soon after a restart still sees does not), the fewer sockets and the fewer windows less notices of the
     *  two readings. */
    int stayingFiles = -1;
    int stayingThreads = -1;
    int stayingSockets = -1;
    long stayingWindows = -1;
    long stayingObjects = -1;
    long windowsLessNotices() const { return long(windows) - popups; }
};

/** How many of `a` are in `b` too, as multisets. */
size_t Common(std::vector<std::string> a, std::vector<std::string> b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<std::string> both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both.size();
}


std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

/** What `now` holds beyond `before` (as multisets). */
std::vector<std::string> AddedList(std::vector<std::string> now, std::vector<std::string> before)
{
    std::sort(now.begin(), now.end());
    std::sort(before.begin(), before.end());
    std::vector<std::string> added;
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(added));
    return added;
}

/** The same as text, for a failure's message. */
std::string Added(std::vector<std::string> now, std::vector<std::string> before)
{
    std::string text;
    for (const std::string& a : AddedList(std::move(now), std::move(before)))
        text += " " + a;
    return text;
}

/** What descriptors name, less their numbers ("socket:[]", "anon_inode:[eventfd]", paths). */
std::vector<std::string> Kinds(std::vector<std::string> names)
{
    for (std::string& name : names)
        if (name.rfind("socket:[", 0) == 0 || name.rfind("pipe:[", 0) == 0)
            name = name.substr(0, name.find('[') + 1) + "]";
    return names;
}

/** Whether the thread is a worker of the web engine's own pool (its foreground and background
 *  workers, by their names cut to 15 characters). Like Qt's pool it grows and shrinks with its
 *  work (the map shown each round wakes it), keeps an idle worker for a while after, and holds
 *  no more than the engine's own bound: one worker seen at two readings in a row is no leak. */
bool OfTheWebEnginesPool(const std::string& name)
{
    return name == "ThreadPoolForeg" || name == "ThreadPoolBackg";
}

/** The workers of the web engine's pool in a reading. */
int WebEnginePoolWorkers(const Sample& s)
{
    return int(std::count_if(s.process.threadNames.begin(), s.process.threadNames.end(), OfTheWebEnginesPool));
}

/** The names of the threads outside Qt's pool and the web engine's, which grow and shrink with
 *  their work. */
std::vector<std::string> Unpooled(std::vector<std::string> names)
{
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& n) { return n == wq::e2e::kPooledThreadName || OfTheWebEnginesPool(n); }),
                names.end());
    return names;
}

/** What of `s` stayed until `next`, the reading after it. */
void SetStaying(Sample& s, const Sample& next)
{
    s.stayingFiles = int(Common(Kinds(s.process.fileNames), Kinds(next.process.fileNames)));
    s.stayingThreads = int(Common(Unpooled(s.process.threadNames), Unpooled(next.process.threadNames)));
    // Every socket is of one kind ("socket:[]"): the fewer of the two readings stayed.
    s.stayingSockets = std::min(s.process.sockets, next.process.sockets);
    s.stayingWindows = std::min(s.windowsLessNotices(), next.windowsLessNotices());
    s.stayingObjects = next.windowObjects >= 0 ? std::min(s.windowObjects, next.windowObjects) : s.windowObjects;
}

/** Least-squares growth per hour of `value` over the samples from `first` on. */
double GrowthPerHour(const std::vector<Sample>& samples, size_t first, const std::function<double(const Sample&)>& value)
{
    if (samples.size() < first + 2)
        return 0;
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = first; i < samples.size(); ++i) {
        const double x = samples[i].minute, y = value(samples[i]);
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double d = n * sxx - sx * sx;
    return d <= 0 ? 0 : 60.0 * (n * sxy - sx * sy) / d;
}

class Soak : public wq::e2e::KitFixture {
public:
    Soak() : plan(PlanOfThisRun()), kit(makeKit(Options(plan))) {}

    static wq::e2e::KitOptions Options(const SoakPlan& plan)
    {
        wq::e2e::KitOptions options;
        options.cameras = plan.cameras;
        options.cameraModels = kSoakCameraModels;
        options.recorders = plan.recorders;
        // An alarm every second over all the recorders, each popping up a notice.
        options.simulatorArguments = {"--alarm-every", std::to_string(plan.recorders)};
        options.setupArguments = {"--alarm-notices", "on"};
        options.recorderCommands = true;
        options.sampleMap = true;
        if (plan.tourMinutes > 0)
            options.setupArguments.insert(options.setupArguments.end(),
                                          {"--setting", "tourperiod=" + std::to_string(kTourPeriodSeconds)});
        // SOAK_LAUNCHER starts the program through another (a heap profiler), its words split
        // at spaces.
        if (const char* launcher = std::getenv("SOAK_LAUNCHER")) {
            std::istringstream words(launcher);
            for (std::string word; words >> word;)
                options.programLauncher.push_back(word);
        }
        return options;
    }

    void SetUp() override { WQ_E2E_START_OR_SKIP(kit); }

    double minutesSince(Clock::time_point from) const
    {
        return std::chrono::duration<double>(Clock::now() - from).count() / 60.0;
    }

    // ---- the figures

    /** The main program's process (below the launcher, when there is one). */
    pid_t programPid()
    {
        if (m_pid <= 0)
            m_pid = wq::e2e::FindProgram(kit.program().pid(), "Pelion");
        return m_pid;
    }

    /** The heap's figures: SIGUSR1, then the program's next "wq-heap" line. */
    wq::e2e::ProgramHeap heapFigures()
    {
        const std::filesystem::path out = kit.folder() / "pelion.out";
        size_t before = 0;
        wq::e2e::LastHeapLine(ReadAll(out), &before);
        if (::kill(programPid(), SIGUSR1) != 0)
            return {};
        wq::e2e::ProgramHeap heap;
        wq::test::PollFor([&] {
            size_t now = 0;
            heap = wq::e2e::LastHeapLine(ReadAll(out), &now);
            return now > before;
        }, 10);
        return heap;
    }

    /** The cells shown now and how many of them show the test picture. A cell that an alarm
     *  notice overlaps is not judged (nor counted): the notices stack in the screen's lower
     *  right corner and move every second, and the part of a cell between them can show black
     *  for a while (seen on the 4x4 wall's last cell). */
    void countTiles(Sample& sample)
    {
        const std::vector<ProbeWindow> cells = kit.cells();
        const ProgramWindows windows = kit.windows();
        const QImage screen = kit.screenshot();
        const std::vector<const ProbeWindow*> notices =
            windows.findAll([](const ProbeWindow& w) { return w.visible && w.type == "CXTPPopupControl"; });
        sample.cells = 0;
        sample.liveTiles = 0;
        for (const ProbeWindow& cell : cells) {
            if (std::any_of(notices.begin(), notices.end(), [&](const ProbeWindow* n) { return n->rect.intersects(cell.rect); }))
                continue;
            ++sample.cells;
            sample.liveTiles += kit.showsTestPicture(screen, cell.rect) ? 1 : 0;
        }
    }

    /** The alarm notices the program has now, shown or not yet gone (each an X window of its
     *  own while it lives). */
    int notices()
    {
        return int(kit.windows().findAll([](const ProbeWindow& p) { return p.type == "CXTPPopupControl"; }).size());
    }

    /** The X windows and the notices among them. A notice comes and goes every second, between
     *  the X server's count and the program's list: only readings with the same notices before
     *  and after count, and of a few, the one with the fewest other windows (what a leak leaves
     *  stays in every reading). */
    void countWindows(Sample& s)
    {
        bool read = false;
        for (int attempt = 0; attempt < 8; ++attempt) {
            const int before = notices();
            std::vector<std::string> list = kit.desktop().windowDescriptions();
            const size_t windows = list.size();
            if (notices() != before)
                continue;
            if (!read || long(windows) - before < long(s.windows) - s.popups) {
                s.windows = windows;
                s.popups = before;
                s.windowList = std::move(list);
            }
            read = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the next reading a moment later
        }
    }

    /** The program's own window objects, shown or hidden, less the alarm notices (which come and
     *  go every second) and what lies in them: a closed dialog whose windows stay behind (hidden,
     *  say) shows here, where the X server sees nothing. */
    void countWindowObjects(Sample& s)
    {
        const ProgramWindows w = kit.windows();
        const std::vector<const ProbeWindow*> notices = w.findAll([](const ProbeWindow& p) { return p.type == "CXTPPopupControl"; });
        s.windowObjects = 0;
        s.objectKinds.clear();
        for (const ProbeWindow& window : w.all()) {
            if (std::any_of(notices.begin(), notices.end(),
                            [&](const ProbeWindow* n) { return n->handle == window.handle || w.isInside(window, *n); }))
                continue;
            ++s.windowObjects;
            s.objectKinds.push_back(window.type == "-" ? window.className : window.type);
        }
    }

    Sample sample(Clock::time_point start)
    {
        Sample s;
        s.minute = minutesSince(start);
        EXPECT_TRUE(wq::e2e::ReadProcessFigures(programPid(), s.process)) << "the program has ended";
        s.heap = heapFigures();
        countWindows(s);
        countWindowObjects(s);
        countTiles(s);
        return s;
    }

    static void print(const Sample& s, const char* when)
    {
        std::printf("soak %s %5.1f min  rss %6.1f MB  pss %6.1f MB  anon %6.1f MB  heap: in use %6.1f MB, free %6.1f MB, "
                    "%ld arenas  threads %d (%d pooled)  files %d  sockets %d  children %d  X windows %zu (%d notices)  window objects %ld  "
                    "tiles %d/%d live (those not under notices)\n",
                    when, s.minute, s.process.residentKb / 1024.0, s.process.proportionalKb / 1024.0,
                    s.process.anonymousKb / 1024.0, s.heap.inUseKb / 1024.0, s.heap.freeKb / 1024.0, s.heap.arenas,
                    s.process.threads, s.process.pooledThreads, s.process.files, s.process.sockets, s.process.children, s.windows, s.popups,
                    s.windowObjects, s.liveTiles, s.cells);
        std::fflush(stdout);
    }


    /** The requests every recorder received so far, each recorder's count. */
    std::vector<size_t> requestCounts() const
    {
        std::vector<size_t> counts;
        for (int r = 0; r < plan.recorders; ++r)
            counts.push_back(kit.recorderRequests(r).size());
        return counts;
    }
    /** Waits until one of the recorders received the request line after `from`. */
    bool waitForRequestAtAny(const std::string& line, const std::vector<size_t>& from)
    {
        const bool seen = wq::test::PollFor([&] {
            for (int r = 0; r < plan.recorders; ++r) {
                const std::vector<std::string> lines = kit.recorderRequests(r);
                if (lines.size() > from[size_t(r)] &&
                    std::find(lines.begin() + std::ptrdiff_t(from[size_t(r)]), lines.end(), line) != lines.end())
                    return true;
            }
            return false;
        }, wq::e2e::kWaitSeconds);
        if (!seen)
            ADD_FAILURE() << "no recorder received \"" << line << "\"";
        return seen;
    }

    std::string recorderItem(int r) const { return "Recorder simulator (" + kit.recorderAddress(r) + ")"; }

    /** The cameras of recorder `r` in the device tree: the camera items below its item, before
     *  the next recorder's. The others' items are closed first, so that a recorder's cameras fit
     *  the tree without scrolling. */
    std::vector<ProbeItem> camerasOf(int r)
    {
        for (int other = 0; other < plan.recorders; ++other) {
            const ProgramWindows w = kit.windows();
            for (const ProbeWindow* tree : w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
                for (const ProbeItem& item : tree->items)
                    if (other != r && item.text == recorderItem(other) && item.expanded) {
                        kit.click(item.rect);
                        kit.key(keys::kLeft);
                    }
        }
        std::vector<ProbeItem> cameras;
        EXPECT_TRUE(kit.openTreeItem(recorderItem(r)));
        wq::test::PollFor([&] {
            cameras.clear();
            const ProgramWindows w = kit.windows();
            for (const ProbeWindow* tree : w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; })) {
                bool below = false;
                for (const ProbeItem& item : tree->items) {
                    if (item.text.rfind("Recorder simulator (", 0) == 0)
                        below = item.text == recorderItem(r);
                    else if (below && item.text.find("Camera") != std::string::npos)
                        cameras.push_back(item);
                }
            }
            return cameras.size() == size_t(plan.cameras);
        }, wq::e2e::kWaitSeconds);
        EXPECT_FALSE(cameras.empty()) << "the device tree shows no camera of recorder " << r + 1;
        return cameras;
    }

    /** The cells without a camera get one dragged from the device tree (the first recorder to
     *  answer fills the wall with its cameras alone); with `shift`, every cell gets another
     *  camera of the same recorder, as a tour does. */
    void fillCells(size_t shift, size_t upTo)
    {
        const std::vector<ProbeWindow> cells = kit.cells();
        const QImage screen = kit.screenshot();
        // Cell i shows a camera of recorder (i + shift) mod the recorders, so that every round
        // moves each cell to another recorder and camera.
        const auto recorderOf = [&](size_t i) { return int((i + shift) % size_t(plan.recorders)); };
        for (int r = 0; r < plan.recorders; ++r) {
            std::vector<size_t> mine;
            for (size_t i = 0; i < cells.size() && i < upTo; ++i)
                if (recorderOf(i) == r && (shift != 0 || !kit.showsTestPicture(screen, cells[i].rect)))
                    mine.push_back(i);
            if (mine.empty())
                continue;
            const std::vector<ProbeItem> channels = camerasOf(r);
            if (channels.empty())
                continue;
            for (size_t i : mine)
                kit.dragChannelToCell(channels[(i / size_t(plan.recorders) + shift) % channels.size()], cells[i]);
        }
    }

    // ---- the operator's work

    /** Back to the live view with no dialog open: Escape for what is open, then the display
     *  mode. */
    void backToTheWall()
    {
        // A query's waiting dialog lists the recorders' answers once they came, until Close.
        if (const std::optional<ProbeWindow> waiting = kit.windows().shownOfType("CDlgQueryWaiting")
                                                          ? kit.waitForWindow("CDlgQueryWaiting")
                                                          : std::nullopt) {
            const ProgramWindows w = kit.windows();
            if (const ProbeWindow* close = w.find([&](const ProbeWindow& b) {
                    return b.visible && b.enabled && b.text == "Close" && w.isInside(b, *waiting);
                }))
                kit.click(close->rect);
            kit.waitForWindowGone("CDlgQueryWaiting");
        }
        for (int i = 0; i < 3; ++i) {
            const ProgramWindows w = kit.windows();
            if (!w.shownOfType("MessageBox") && !w.shownOfType("CWqdOneEditDialog") && !w.shownOfType("CGotoDlg") &&
                !w.shownOfType("MenuPopup") && !w.shownOfType(wq::e2e::SpoolerSteps::kExportDialog))
                break;
            kit.key(keys::kEscape);
        }
        // A camera's settings or the save dialog that a failed step left open: closed without
        // keeping what they hold.
        if (kit.windows().shownOfType(wq::e2e::CameraDialogSteps::kDialog) != nullptr)
            wq::e2e::CameraDialogSteps(kit, "").closeWith("Cancel");
        if (kit.windows().shownOfType(wq::e2e::SpoolerSteps::kSaveDialog) != nullptr &&
            kit.clickControlIn(wq::e2e::SpoolerSteps::kSaveDialog, wq::e2e::SpoolerSteps::kSaveClose))
            kit.answerMessageBox();
        kit.switchMode(pelion::res::IDC_INFO_MODE_DISPLAY, "CPatternWnd");
    }

    // The wall: 4x4, the largest the edition's display mode offers (sixteen viewers; its
    // picker offers 8x8 only to a display of 64). The tour moves the 64 cameras through it.
    int largestLayout() const { return kLayout4x4; }
    size_t largestCells() const { return 16; }

    /** Layouts from one cell to the largest and back to the wall's: every tile of the large
     *  ones started, the others stopped. */
    void changeLayouts()
    {
        for (const auto& [layout, count] : {std::pair{kLayout1x1, size_t(1)}, std::pair{kLayout2x2, size_t(4)},
                                            std::pair{kLayout3x3, size_t(9)}, std::pair{largestLayout(), largestCells()}}) {
            ASSERT_TRUE(this->layout(layout, count));
            ASSERT_TRUE(kit.waitForLiveVideo(kit.cells().front().rect));
        }
    }

    /** The focused cell played from 30 s back, from a minute back through go-to, and live again. */
    void playBackAndGoTo()
    {
        ASSERT_TRUE(kit.clickControl(kControlStripButton));
        ASSERT_TRUE(kit.waitForWindow("CVideoControlPanel"));
        std::vector<size_t> from = requestCounts();
        ASSERT_TRUE(kit.clickControl(kThirtySecondsAgo));
        ASSERT_TRUE(waitForRequestAtAny("stream 5", from));
        ASSERT_TRUE(kit.clickControl(kGoTo));
        const std::optional<ProbeWindow> dialog = kit.waitForWindow("CGotoDlg");
        ASSERT_TRUE(dialog);
        // The picker has the keys when the dialog opens; an alarm's pop-up may have taken them
        // meanwhile, and a click on the picker's first field gives them back.
        if (!wq::test::PollFor([&] {
                const wq::e2e::FoundWindow f = kit.windows().focused();
                return f && f->className == "SysDateTimePick32";
            }, 3)) {
            const ProgramWindows w = kit.windows();
            if (const ProbeWindow* picker = w.find([&](const ProbeWindow& c) {
                    return c.visible && c.className == "SysDateTimePick32" && w.isInside(c, *dialog);
                }))
                kit.desktop().click(QPoint(picker->rect.left() + 10, picker->rect.center().y()));
        }
        std::string shown;
        ASSERT_TRUE(kit.waitUntil("the go-to time focused", [&](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            shown = f ? f->text : std::string();
            return f && f->className == "SysDateTimePick32";
        }));
        const QDateTime now = QDateTime::fromString(QString::fromStdString(shown).simplified(), "yyyy-MM-dd HH:mm:ss");
        ASSERT_TRUE(now.isValid()) << shown;
        kit.type(now.addSecs(-60).toString("yyyyMMddHHmmss").toStdString());
        ASSERT_TRUE(kit.waitUntil("the minute back in the picker", [&](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            return f && QString::fromStdString(f->text).simplified() == now.addSecs(-60).toString("yyyy-MM-dd HH:mm:ss");
        }));
        from = requestCounts();
        kit.key(keys::kReturn);
        ASSERT_TRUE(kit.waitForWindowGone("CGotoDlg"));
        ASSERT_TRUE(waitForRequestAtAny("stream 5", from));
        // A snapshot of what it plays, then live again.
        ASSERT_TRUE(kit.clickControl(kSnapshot));
        from = requestCounts();
        ASSERT_TRUE(kit.clickControl(kToLive));
        ASSERT_TRUE(waitForRequestAtAny("stream 4", from));
        ASSERT_TRUE(kit.clickControl(kControlStripButton));
        ASSERT_TRUE(kit.waitForWindowGone("CVideoControlPanel"));
    }

    /** The spooler emptied as an operator empties it: "All" ticks every job, Delete and Yes to
     *  its question take them away. It holds 36 jobs at most and each round adds a snapshot;
     *  what a job holds (its pictures, its tile) must go with it. */
    void emptyTheSpooler()
    {
        using wq::e2e::SpoolerSteps;
        ASSERT_TRUE(kit.waitUntil("the round's snapshot in the spooler", [](const ProgramWindows& w) { return SpoolerSteps::jobs(w) > 0; }));
        ASSERT_TRUE(kit.tickCheckBox(SpoolerSteps::kAll));
        ASSERT_TRUE(kit.clickControl(SpoolerSteps::kDelete));
        ASSERT_TRUE(kit.waitForFocusIn("MessageBox"));
        kit.key(keys::kReturn); // Yes
        ASSERT_TRUE(kit.waitForWindowGone("MessageBox"));
        EXPECT_TRUE(kit.waitUntil("the spooler empty", [](const ProgramWindows& w) { return SpoolerSteps::jobs(w) == 0; }));
    }

    /** The alarm mode: the first active alarm acknowledged with a comment. */
    void acknowledgeAnAlarm()
    {
        ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_ALARM, "CAlarmView"));
        ASSERT_TRUE(kit.waitUntil("an active alarm listed", [&](const ProgramWindows& w) {
            const ProbeWindow* list = w.shownOfType("CAlarmListReportControl");
            return list && std::any_of(list->items.begin(), list->items.end(),
                                       [](const ProbeItem& i) { return i.text.find("ACTIVE") != std::string::npos; });
        }));
        // New alarms come every second at the top of the list: the newest is clicked until it
        // shows selected, then acknowledged.
        ASSERT_TRUE(kit.clickUntilSelected(
            "an active alarm selected", [](const ProgramWindows&, const ProbeWindow& c) { return c.type == "CAlarmListReportControl"; },
            [](const ProbeItem& item) { return item.text.find("ACTIVE") != std::string::npos; }));
        ASSERT_TRUE(kit.clickControl(kAcknowledge));
        ASSERT_TRUE(kit.waitForWindow("CWqdOneEditDialog"));
        ASSERT_TRUE(kit.clickControlIn("CWqdOneEditDialog", kCommentEdit));
        ASSERT_TRUE(kit.waitUntil("the comment edit focused", [](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            return f && f->id == kCommentEdit;
        }));
        kit.type("Seen");
        ASSERT_TRUE(kit.clickControlIn("CWqdOneEditDialog", kOkButton));
        ASSERT_TRUE(kit.waitForWindowGone("CWqdOneEditDialog"));
        // Its progress takes the input while it shows.
        ASSERT_TRUE(kit.waitForWindowGone("CAcknowledgeDialog"));
    }

    /** The event-log mode: a search of today's events, answered. */
    void searchEvents()
    {
        ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_EVENTS, "CEventLogView"));
        const std::optional<ProbeWindow> range = kit.waitForControl(kEventTimeRange);
        ASSERT_TRUE(range);
        if (range->check != 1) {
            ASSERT_TRUE(kit.tickCheckBox(kEventTimeRange));
        }
        const std::vector<size_t> from = requestCounts();
        ASSERT_TRUE(kit.clickControl(kEventSearch));
        ASSERT_TRUE(waitForRequestAtAny("broker Query.Vantor.Alarm.SearchEvents", from));
        ASSERT_TRUE(kit.waitUntil("events listed", [](const ProgramWindows& w) {
            const ProbeWindow* list = w.shownOfType("CEventListReportControl");
            return list && !list->items.empty();
        }));
    }

    /** A recorder restarted on a new stream port (as after a power loss); the time until every
     *  tile of the wall shows the test picture again. */
    double restartARecorder(int which)
    {
        const Clock::time_point from = Clock::now();
        EXPECT_TRUE(kit.restartRecorder(which));
        return everyTileBack(from, "restarting recorder " + std::to_string(which + 1));
    }

    /** The seconds from `from` until every tile of the wall shows the test picture again (120 at
     *  most: -1 then); a log-on dialog or a message that a recorder's loss brings up is answered
     *  as the operator does. */
    double everyTileBack(Clock::time_point from, const std::string& after)
    {
        // A tile is back once it has been seen moving: a tile whose stream broke keeps its last
        // picture for a while, which is the test picture too. Two looks in a row at a cell that
        // no alarm notice overlapped either time (a notice that comes or goes changes the
        // pixels too) that differ and show the test picture. A cell a notice overlaps now is not
        // judged, as in the samples (the notices may cover one for minutes).
        std::map<unsigned long long, QImage> before; //< by cell, as last seen uncovered
        std::map<unsigned long long, bool> moving;
        size_t cellCount = 0;
        const bool back = wq::test::PollFor([&] {
            const ProgramWindows w = kit.windows();
            if (w.shownOfType("CDlgLogon") != nullptr)
                kit.signIn();
            else if (w.shownOfType("CDlgAlarmMsg") != nullptr)
                kit.clickControlIn("CDlgAlarmMsg", kOkButton); // the message of the loss, read
            const std::vector<ProbeWindow> cells = kit.cells();
            const std::vector<const ProbeWindow*> notices =
                w.findAll([](const ProbeWindow& n) { return n.visible && n.type == "CXTPPopupControl"; });
            const QImage screen = kit.screenshot();
            cellCount = 0;
            bool all = true;
            for (const ProbeWindow& cell : cells) {
                if (std::any_of(notices.begin(), notices.end(), [&](const ProbeWindow* n) { return n->rect.intersects(cell.rect); })) {
                    before.erase(cell.handle);
                    continue;
                }
                ++cellCount;
                QImage now = screen.copy(cell.rect);
                const auto seen = before.find(cell.handle);
                if (seen != before.end() && seen->second != now && kit.showsTestPicture(screen, cell.rect))
                    moving[cell.handle] = true;
                before[cell.handle] = std::move(now);
                all = all && moving[cell.handle];
            }
            return cellCount > 0 && all;
        }, 120);
        const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
        size_t live = 0;
        for (const auto& [cell, yes] : moving)
            live += yes ? 1 : 0;
        EXPECT_TRUE(back) << "after " << after << " only " << live << " tiles were seen moving again within 120 s ("
                          << cellCount << " not under notices at the last look)";
        return back ? seconds : -1;
    }

    /** What a fault did: how it met the program, and the seconds until every tile was back
     *  once it was over (-1: not within the bound). */
    struct FaultRun {
        Fault fault = Fault::Stall;
        int recorder = 0;
        double minute = 0;
        std::string effect;
        double back = -1;
    };

    /** The first broker request recorder `r` received after `from` lines, within `seconds`. */
    std::string nextBrokerRequest(int r, size_t from, int seconds)
    {
        std::string found;
        wq::test::PollFor([&] {
            const std::vector<std::string> lines = kit.recorderRequests(r);
            for (size_t i = from; i < lines.size() && found.empty(); ++i)
                if (lines[i].rfind("broker ", 0) == 0)
                    found = lines[i].substr(7);
            return !found.empty();
        }, seconds);
        return found;
    }

    /** The fault played by recorder `r` on the wall, then the wait for every tile. */
    FaultRun playFault(Fault fault, int r, double minute)
    {
        FaultRun run;
        run.fault = fault;
        run.recorder = r;
        run.minute = minute;
        Clock::time_point over = Clock::now();
        const auto holdFor = [&](int seconds) {
            // The fault lasts a while (its length, not a wait for a state); the window probe,
            // served by the program's window thread, is asked meanwhile, and a stall of that
            // thread shows in its stall lines.
            const Clock::time_point until = Clock::now() + std::chrono::seconds(seconds);
            while (Clock::now() < until) {
                kit.windows();
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        };
        switch (fault) {
        case Fault::Stall: {
            // The next reply the recorder owes is held for a while, as by a recorder busy
            // elsewhere, and then let go.
            const size_t from = kit.recorderRequests(r).size();
            if (!kit.recorderCommand("stall", "stalling the next reply", r)) {
                run.effect = "not played (no answer to stall)";
                return run;
            }
            const std::string held = nextBrokerRequest(r, from, 30);
            if (!held.empty())
                holdFor(8);
            EXPECT_TRUE(kit.recorderCommand("release", "released", r));
            over = Clock::now();
            run.effect = held.empty() ? "no request came to hold in 30 s" : "the reply to " + held + " held 8 s";
            break;
        }
        case Fault::Drop: {
            // The program asks for each stream again ("stream 4", a live stream), then its tile
            // moves again.
            const size_t from = kit.recorderRequests(r).size();
            const std::string answer = kit.recorderAnswer("drop-streams live", "dropped ", r);
            over = Clock::now();
            const int dropped = answer.empty() ? 0 : std::atoi(answer.c_str() + 8);
            int asked = 0;
            wq::test::PollFor([&] {
                const std::vector<std::string> lines = kit.recorderRequests(r);
                asked = int(std::count(lines.begin() + std::ptrdiff_t(std::min(from, lines.size())), lines.end(), "stream 4"));
                return asked >= dropped;
            }, 60);
            char text[128];
            std::snprintf(text, sizeof text, "%d live stream connections dropped, %d asked for again in %.1f s", dropped, asked,
                          std::chrono::duration<double>(Clock::now() - over).count());
            run.effect = answer.empty() ? "not played (no answer)" : text;
            break;
        }
        case Fault::Malformed: {
            const size_t from = kit.recorderRequests(r).size();
            if (!kit.recorderCommand("fault malformed-reply", "fault malformed-reply", r)) {
                run.effect = "not played (no answer)";
                return run;
            }
            const std::string cut = nextBrokerRequest(r, from, 30);
            over = Clock::now();
            run.effect = cut.empty() ? "no request came in 30 s to answer cut short" : "the reply to " + cut + " cut short";
            break;
        }
        case Fault::LoseCamera: {
            // The camera of the wall's first cell (the rounds give cell 0 camera `shift` of
            // recorder `shift`, both modulo their counts).
            const size_t shift = size_t(m_rounds) * 3;
            const std::string camera = std::to_string(shift % size_t(plan.cameras) + 1) + ":0";
            run.recorder = r = int(shift % size_t(plan.recorders));
            if (!kit.recorderCommand("lose " + camera, "lost " + camera, r)) {
                run.effect = "not played (no answer to lose " + camera + ")";
                return run;
            }
            // Its cell stops moving (the last picture stays) or goes dark.
            const Clock::time_point lost = Clock::now();
            QImage before;
            int still = 0;
            const bool stopped = wq::test::PollFor([&] {
                const std::vector<ProbeWindow> cells = kit.cells();
                if (cells.empty())
                    return false;
                const QImage screen = kit.screenshot();
                const QImage now = screen.copy(cells.front().rect);
                still = now == before ? still + 1 : 0;
                before = now;
                return still >= 10 || !kit.showsTestPicture(screen, cells.front().rect);
            }, 20);
            const double seconds = std::chrono::duration<double>(Clock::now() - lost).count();
            EXPECT_TRUE(kit.recorderCommand("regain " + camera, "regained " + camera, r));
            over = Clock::now();
            char text[160];
            std::snprintf(text, sizeof text, stopped ? "camera %s lost: its cell still or dark after %.1f s, then regained"
                                                     : "camera %s lost: its cell kept moving for %.0f s, then regained",
                          camera.c_str(), seconds);
            run.effect = text;
            break;
        }
        }
        run.back = everyTileBack(over, std::string("the fault \"") + FaultName(fault) + "\"");
        return run;
    }

    // ---- a camera's settings and a clip exported, as the operator does them

    /** The configuration mode: the settings of a camera of the first recorder, another one (and
     *  of another model) each time, its HTTP port changed on the connection page, Apply (the
     *  recorder asked to change the camera's network settings), OK. */
    void applyCameraSettings()
    {
        ++m_cameraSettings.tried;
        const int camera = m_cameraSettings.tried % plan.cameras; //< from 0
        const std::string model = kSoakCameraModels[size_t(camera) % kSoakCameraModels.size()];
        m_cameraSettings.models[model] += 0;
        ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
        wq::e2e::CameraDialogSteps dialog(kit, "CPageVendorConnection");
        dialog.pressButtonsByKeys();
        ASSERT_TRUE(dialog.openCamera("Camera " + std::to_string(camera + 1), 0)) << "the settings of camera " << camera + 1;
        ASSERT_TRUE(dialog.showPage("Connection Setting"));
        constexpr int kHttpPort = 1428;
        const std::optional<ProbeWindow> port = dialog.waitForPageControl(kHttpPort, [](const ProbeWindow& c) { return c.enabled; });
        ASSERT_TRUE(port);
        std::string typed = std::to_string(8100 + m_cameraSettings.tried % 100);
        if (typed == port->text)
            typed = "8099";
        ASSERT_TRUE(dialog.typeInto(kHttpPort, port->text, typed));
        const size_t from = kit.recorderRequests(0).size();
        ASSERT_TRUE(dialog.clickButton("Apply"));
        ASSERT_TRUE(dialog.askedToUpdate("Network", from, 0)) << "camera " << camera + 1 << " (" << model << ")";
        ASSERT_TRUE(dialog.closeWith("OK"));
        ++m_cameraSettings.models[model];
        ++m_cameraSettings.done;
    }

    /** A clip of a camera (another one each time) put into the spooler from the tree and saved
     *  into a folder with the spooler's Download; the report answered and the dialog closed
     *  (the job leaves the spooler), then the folder removed. */
    void exportAClip()
    {
        namespace fs = std::filesystem;
        ++m_exports.tried;
        const int r = m_exports.tried % plan.recorders;
        const std::vector<ProbeItem> channels = camerasOf(r);
        ASSERT_FALSE(channels.empty());
        const ProbeItem channel = channels[size_t(m_exports.tried / plan.recorders) % channels.size()];
        wq::e2e::SpoolerSteps spooler(kit);
        const std::optional<ProbeWindow> job = spooler.clipJobFromTheTree(channel);
        ASSERT_TRUE(job) << "no job of " << channel.text;
        const fs::path folder = kit.folder() / "exports";
        std::error_code error;
        fs::remove_all(folder, error);
        fs::create_directories(folder);
        const std::optional<fs::path> clip = spooler.saveInto(*job, folder);
        ASSERT_TRUE(clip);
        std::string report;
        EXPECT_TRUE(spooler.closeTheSaveDialog(&report));
        EXPECT_NE(report.find("Task Completed!"), std::string::npos) << "the save dialog said: " << report;
        std::uintmax_t bytes = 0;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            bytes += it->is_regular_file(error) ? it->file_size(error) : 0;
        fs::remove_all(folder, error);
        EXPECT_FALSE(fs::exists(folder)) << "the exported files were not removed";
        m_exports.bytes += bytes;
        ++m_exports.done;
    }

    /** The settings of two more cameras of the first recorder, of other models than the one
     *  the round applies, opened from the configuration tree, every tab of each shown (each
     *  page made, the motion page's preview started) and closed with Cancel: what a dialog makes
     *  for its pages has to end with it. */
    void browseCameraDialogs()
    {
        ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
        for (int other = 1; other <= 2; ++other) {
            const int camera = (m_cameraSettings.tried + other) % plan.cameras; //< from 0
            const std::string model = kSoakCameraModels[size_t(camera) % kSoakCameraModels.size()];
            ++m_cameraDialogs.tried;
            wq::e2e::CameraDialogSteps dialog(kit, "");
            dialog.pressButtonsByKeys();
            ASSERT_TRUE(dialog.openCamera("Camera " + std::to_string(camera + 1), 0)) << "the settings of camera " << camera + 1;
            for (const std::string& tab : dialog.tabTitles())
                ASSERT_TRUE(dialog.showTab(tab)) << tab << " of camera " << camera + 1 << " (" << model << ")";
            ASSERT_TRUE(dialog.closeWith("Cancel"));
            ++m_cameraDialogs.models[model];
            ++m_cameraDialogs.done;
        }
        // The settings view behind the dialogs shows what the tree's selection is, the last
        // camera's pages now, as many as its model has: with the first camera selected it shows
        // the same pages after every round.
        const std::optional<ProbeItem> first = kit.settledItem("Camera 1", recorderItem(0));
        ASSERT_TRUE(first);
        kit.click(first->rect);
        ASSERT_TRUE(kit.waitUntil("the first camera selected in the configuration tree", [&](const ProgramWindows& w) {
            return w.find([&](const ProbeWindow& tree) {
                return tree.visible && std::any_of(tree.items.begin(), tree.items.end(),
                                                   [&](const ProbeItem& i) { return i.text == first->text && i.selected; });
            }) != nullptr;
        }));
    }

    /** The side pane's tab by its place (0 Device, 1 Map), picked by its title until it shows
     *  selected. */
    bool sideTab(int index) { return kit.showTab("CTabContainer", index == 0 ? "Device" : "Map"); }

    /** The shown map windows of the pattern's cells (a cell that shows a map hides its viewer;
     *  its map window stays, hidden, once the cell switched back to video). */
    static std::vector<ProbeWindow> shownMaps(const ProgramWindows& w)
    {
        std::vector<ProbeWindow> maps;
        const ProbeWindow* frame = w.shownOfType("CMainFrame");
        for (const ProbeWindow* map : w.findAll([](const ProbeWindow& m) { return m.visible && m.type.find("CellMap") != std::string::npos; }))
            if (frame != nullptr && w.isInside(*map, *frame))
                maps.push_back(*map);
        return maps;
    }

    /** Every map shown in a cell taken out, as an operator does: a camera of the first recorder
     *  dragged onto it, until the cell shows no map (a drag the busy program lost is given
     *  again). False, with a failure, when one stays. */
    bool takeTheMapsOut(size_t camera)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::vector<ProbeWindow> maps = shownMaps(kit.windows());
            if (maps.empty())
                return true;
            if (!sideTab(0))
                continue;
            const std::vector<ProbeItem> channels = camerasOf(0);
            if (channels.empty())
                continue;
            for (const ProbeWindow& map : maps)
                kit.drag(channels[camera % channels.size()].rect, map.rect);
            if (wq::test::PollFor([&] { return shownMaps(kit.windows()).empty(); }, wq::e2e::kWaitSeconds / 3))
                return true;
        }
        const std::vector<ProbeWindow> maps = shownMaps(kit.windows());
        if (maps.empty())
            return true;
        ADD_FAILURE() << maps.size() << " map(s) still shown in the wall's cells after three cameras dragged onto them";
        return false;
    }

    /** The sample map dragged from the map tree onto a cell, shown there (its web page), and
     *  taken out again: a camera of the device tree dragged onto the cell plays there. A drop
     *  the cell did not take (no map window came) is the input's loss, given again; a map
     *  window whose floor plan is not drawn within the bound fails the step. Taken out in every
     *  case: a map left in its cell makes every later wall a viewer short, and its cell and the
     *  web engine's process would count as growth. */
    void showTheMapInACell()
    {
        ++m_maps.tried;
        const std::vector<ProbeWindow> cells = kit.cells();
        ASSERT_GT(cells.size(), 5u);
        const ProbeWindow cell = cells[5]; //< away from the notices in the lower right corner
        const auto overTheCell = [&](const ProgramWindows& w) {
            const std::vector<ProbeWindow> maps = shownMaps(w);
            return std::any_of(maps.begin(), maps.end(), [&](const ProbeWindow& m) { return cell.rect.contains(m.rect.center()); });
        };
        bool taken = false;
        Clock::time_point dropped = Clock::now();
        for (int attempt = 0; attempt < 3 && !taken; ++attempt) {
            if (!sideTab(1) || !kit.waitForWindow("CTreeCtrlMap") || !kit.openTreeItem("Map"))
                break;
            const std::optional<ProbeItem> map = kit.settledItem("Sample floor plan");
            if (!map)
                break;
            kit.drag(map->rect, cell.rect);
            dropped = Clock::now();
            taken = wq::test::PollFor([&] { return overTheCell(kit.windows()); }, wq::e2e::kWaitSeconds / 4);
        }
        EXPECT_TRUE(taken) << "the cell did not take the map dropped on it three times";
        const bool shown = taken && wq::test::PollFor([&] { return Kit::showsSampleMap(kit.screenshot(), cell.rect); },
                                                      wq::e2e::kWaitSeconds);
        const double seconds = std::chrono::duration<double>(Clock::now() - dropped).count();
        if (shown)
            m_maps.longestSeconds = std::max(m_maps.longestSeconds, seconds);
        else if (taken)
            ++m_maps.notDrawn;
        if (taken && !shown) {
            // What the cell shows instead, and the screen and windows kept for a look.
            const QImage screen = kit.screenshot();
            const Kit::MapMarks marks = Kit::sampleMapMarks(screen, cell.rect);
            const std::filesystem::path kept =
                wq::testing::TestDataFolder().parent_path() / "e2e-output" / ("Soak-map-" + std::to_string(m_maps.tried));
            std::error_code error;
            std::filesystem::create_directories(kept, error);
            screen.save(QString::fromStdString((kept / "screen.png").string()));
            std::ofstream(kept / "windows.txt") << kit.windows().describe();
            ADD_FAILURE() << "the map window shows in the cell, no floor plan drawn within " << wq::e2e::kWaitSeconds << " s ("
                          << 100 * marks.pale / std::max(1, marks.all) << " % pale, " << marks.cameras << " of cameras, "
                          << (kit.showsTestPicture(screen, cell.rect) ? "the" : "no") << " test picture): " << kept.string();
        }
        const bool out = takeTheMapsOut(size_t(m_maps.tried));
        m_maps.leftIn += out ? 0 : 1;
        ASSERT_TRUE(out);
        ASSERT_TRUE(kit.waitForLiveVideo(cell.rect)) << "the camera dragged over the map";
        if (shown)
            ++m_maps.done;
    }

    void tour() { fillCells(size_t(m_rounds) * 3, largestCells()); }
    bool dueThisRound(int round) const { return round == 0 || round == m_rounds; }
    void fillWall() { fillCells(0, largestCells()); }
    /** Waits until the picker's picture stays the same over three looks (its rows slide). */
    void waitForStillPicker(const QRect& picker)
    {
        QImage last;
        int same = 0;
        wq::test::PollFor([&] {
            const QImage now = kit.screenshot().copy(picker);
            same = now == last ? same + 1 : 0;
            last = now;
            return same >= 3;
        }, wq::e2e::kWaitSeconds / 4);
    }

    /** Clicks the layout picker's picture `index`: its row is slid into view first with the
     *  picker's buttons (one row shows). */
    bool clickLayoutPicture(int index)
    {
        const ProgramWindows w = kit.windows();
        const ProbeWindow* picker = w.shownOfType("CLayoutExpresser");
        const ProbeWindow* up = picker ? w.find([&](const ProbeWindow& b) { return b.id == kPickerUp && b.visible && w.isInside(b, *picker); }) : nullptr;
        if (!picker || !up) {
            ADD_FAILURE() << "no layout picker with its buttons";
            return false;
        }
        const QRect area = picker->rect;
        const int columns = std::max(1, (up->rect.left() - area.left()) / kPicturePitch);
        const auto enabled = [&](int id) {
            const ProgramWindows now = kit.windows();
            const ProbeWindow* b = now.find([&](const ProbeWindow& c) { return c.id == id && c.visible && c.enabled; });
            return b ? std::optional<QRect>(b->rect) : std::nullopt;
        };
        // Up to the first row, then down to the picture's.
        for (int i = 0; i < 8; ++i) {
            const std::optional<QRect> button = enabled(kPickerUp);
            if (!button)
                break;
            kit.click(*button);
            waitForStillPicker(area);
        }
        for (int row = 0; row < index / columns; ++row) {
            const std::optional<QRect> button = enabled(kPickerDown);
            if (!button) {
                ADD_FAILURE() << "the layout picker has no row " << index / columns;
                return false;
            }
            kit.click(*button);
            waitForStillPicker(area);
        }
        kit.desktop().click(area.topLeft() + QPoint(kPicturePitch * (index % columns) + kPicturePitch / 2, 21));
        return true;
    }

    /** Picks the layout until the view shows its cells (a click the busy program missed is
     *  repeated after a while). */
    bool layout(int index, size_t count)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!clickLayoutPicture(index))
                return false;
            if (wq::test::PollFor([&] { return kit.cells().size() == count; }, wq::e2e::kWaitSeconds / 3))
                return true;
        }
        ADD_FAILURE() << "the layout of " << count << " cells did not come";
        return false;
    }
    void wall()
    {
        // A map that an earlier step left in a cell hides its viewer: taken out first (and told,
        // since that step should have), else no layout of the wall shows all its viewers.
        if (const size_t maps = shownMaps(kit.windows()).size(); maps > 0) {
            ADD_FAILURE() << maps << " map(s) left in the wall's cells";
            ASSERT_TRUE(takeTheMapsOut(size_t(m_rounds)));
        }
        ASSERT_TRUE(layout(largestLayout(), largestCells()));
    }

    /** Runs one step of the work. What the soak judges is what the program holds and how it
     *  answers, not each step (the workflows' own tests do): a step that fails on the way (a
     *  pop-up took the keys, a busy machine was slow) is counted and left for the next round,
     *  and the wall is set up again. */
    void step(const char* name, void (Soak::*work)())
    {
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            (this->*work)();
            backToTheWall();
        }
        ++m_steps;
        // A line of figures a minute, whatever the work is doing then (the judgement takes the
        // samples after each round, all in the same state).
        if (m_start && Clock::now() - m_lastLine >= std::chrono::seconds(60)) {
            m_lastLine = Clock::now();
            print(sample(*m_start), "now  ");
        }
        if (failures.size() == 0)
            return;
        ++m_failedSteps[name];
        std::string first = failures.GetTestPartResult(0).message();
        if (first.rfind("Failed\n", 0) == 0)
            first = first.substr(7);
        std::printf("soak: the step \"%s\" failed: %s\n", name, first.substr(0, std::min<size_t>(first.find('\n'), 200)).c_str());
    }

    /** One round of the operator's work, each step once. */
    void round()
    {
        ++m_rounds;
        // Every cell of the wall another camera, as a tour's next pattern gives it.
        step("wall", &Soak::wall);
        step("tour", &Soak::tour);
        step("layouts", &Soak::changeLayouts);
        step("playback and go-to", &Soak::playBackAndGoTo);
        step("acknowledgement", &Soak::acknowledgeAnAlarm);
        if (plan.longForm)
            step("event search", &Soak::searchEvents);
        step("spooler emptied", &Soak::emptyTheSpooler);
        if (dueThisRound(plan.cameraSettingsRound))
            step("camera settings", &Soak::applyCameraSettings);
        if (dueThisRound(plan.exportRound))
            step("export", &Soak::exportAClip);
        if (dueThisRound(plan.cameraDialogsRound))
            step("camera dialogs", &Soak::browseCameraDialogs);
        if (dueThisRound(plan.mapRound))
            step("map in a cell", &Soak::showTheMapInACell);
        step("wall", &Soak::wall);
    }

    // ---- the tour

    /** The layout picker shown (after a pattern was added the tool bar shows the tour list). */
    bool showLayoutPicker()
    {
        if (kit.windows().shownOfType("CLayoutExpresser") != nullptr)
            return true;
        return kit.clickControl(Kit::patternButtonId(Kit::PatternButton::LayoutMode)) &&
               kit.waitForWindow("CLayoutExpresser").has_value();
    }

    /** The tour list made from the pattern tool bar: the filled wall, then one cell, four and
     *  nine, each filled and added with "+" under its name. */
    void makeTheTour()
    {
        for (const TourPattern& pattern : kTourPatterns) {
            if (pattern.cells != largestCells() || kit.cells().size() != largestCells()) {
                ASSERT_TRUE(showLayoutPicker());
                ASSERT_TRUE(layout(pattern.layout, pattern.cells));
                fillCells(0, pattern.cells);
            }
            ASSERT_TRUE(kit.addPatternToTour(pattern.name));
            ASSERT_TRUE(kit.waitUntil(std::string("the tour list showing ") + pattern.name, [&](const ProgramWindows& w) {
                const std::vector<std::string> strip = Kit::tourStrip(w);
                return std::find(strip.begin(), strip.end(), pattern.name + std::string("*")) != strip.end();
            }));
        }
        ASSERT_TRUE(showLayoutPicker());
    }

    /** What the tour-list strip showed while the tour ran. */
    struct TourWatch {
        int changes = 0;      //< of the pattern on show
        int outOfOrder = 0;   //< changes to another than the list's next
        double longest = 0;   //< seconds between two changes, as seen
        double first = 0;     //< seconds into the tour of the first change and the last
        double last = 0;
        double seconds = 0;   //< that the tour ran
        std::vector<std::string> list; //< the strip's patterns
        double everySeconds() const { return changes > 1 ? (last - first) / (changes - 1) : 0; }
        /** Changed on time all along: from its start to its end at about the period, in order. */
        bool cycled() const
        {
            return list.size() == std::size(kTourPatterns) && outOfOrder == 0 &&
                   changes >= std::max(int(std::size(kTourPatterns)), int(seconds / kTourPeriodSeconds) - 2) && longest <= 1.5 * kTourPeriodSeconds &&
                   seconds - last <= 1.5 * kTourPeriodSeconds;
        }
    };

    /** Runs the tour for the plan's minutes and watches its strip; a sample each time the wall
     *  comes on show a minute after the last (all in the same state), its tiles given a moment
     *  to start. */
    TourWatch runTheTour(Clock::time_point start, std::vector<Sample>& samples)
    {
        TourWatch watch;
        // The tour starts from the tour list's mode (the layout picker's leaves it disabled).
        const int tour = Kit::patternButtonId(Kit::PatternButton::Tour);
        if (!kit.windows().find([](const ProbeWindow& c) { return c.visible && c.type.find("CTourListControl") != std::string::npos; })) {
            EXPECT_TRUE(kit.clickControl(Kit::patternButtonId(Kit::PatternButton::TourListMode))) << "the tour list's button";
        }
        EXPECT_TRUE(kit.waitUntil("the tour list of four", [](const ProgramWindows& w) {
            return Kit::tourStrip(w).size() == std::size(kTourPatterns);
        }));
        if (!kit.clickControl(tour)) {
            ADD_FAILURE() << "the tour button";
            return watch;
        }
        const Clock::time_point begun = Clock::now();
        const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - begun).count(); };
        Clock::time_point sampled = begun;
        std::string shown;
        double since = 0;
        while (seconds() < 60.0 * plan.tourMinutes && kit.program().running()) {
            const std::vector<std::string> strip = Kit::tourStrip(kit.windows());
            std::string now;
            std::vector<std::string> names;
            for (const std::string& item : strip) {
                const bool current = !item.empty() && item.back() == '*';
                names.push_back(current ? item.substr(0, item.size() - 1) : item);
                if (current)
                    now = names.back();
            }
            if (!now.empty() && now != shown) {
                if (!shown.empty()) {
                    const auto at = std::find(names.begin(), names.end(), shown);
                    const bool next = at != names.end() && names[size_t(std::distance(names.begin(), at) + 1) % names.size()] == now;
                    watch.outOfOrder += next ? 0 : 1;
                    if (watch.changes > 0)
                        watch.longest = std::max(watch.longest, seconds() - since);
                    if (watch.changes++ == 0)
                        watch.first = seconds();
                    watch.last = seconds();
                }
                watch.list = names;
                shown = now;
                since = seconds();
                if (now == kTourPatterns[0].name && Clock::now() - sampled >= std::chrono::seconds(45)) {
                    sampled = Clock::now();
                    Sample tiles;
                    wq::test::PollFor([&] {
                        countTiles(tiles);
                        return tiles.cells > 0 && tiles.liveTiles == tiles.cells;
                    }, kTourPeriodSeconds / 3);
                    samples.push_back(sample(start));
                    print(samples.back(), "tour ");
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        watch.seconds = seconds();
        EXPECT_TRUE(kit.clickControl(tour)) << "the tour button, to stop it";
        kit.waitUntil("the tour stopped", [&](const ProgramWindows& w) {
            const ProbeWindow* b = w.find([&](const ProbeWindow& c) { return c.visible && c.id == tour; });
            return b && b->check != 1;
        });
        EXPECT_TRUE(showLayoutPicker());
        return watch;
    }

    // ---- the judgement

    /** The summary line of the growth from `samples[first]` to the last sample; `tail` ends it. */
    static void printGrowth(const char* what, const std::vector<Sample>& samples, size_t first, const std::string& tail = "")
    {
        const Sample& base = samples[first];
        const Sample& last = samples.back();
        const double rssPerHour = GrowthPerHour(samples, first, [](const Sample& s) { return s.process.residentKb / 1024.0; });
        const double pssPerHour = GrowthPerHour(samples, first, [](const Sample& s) { return s.process.proportionalKb / 1024.0; });
        const double heapPerHour = GrowthPerHour(samples, first, [](const Sample& s) { return s.heap.inUseKb / 1024.0; });
        std::printf("soak summary %s (%.1f to %.1f min): resident %+.1f MB/h (%+.1f MB), proportional %+.1f "
                    "MB/h, heap in use %+.1f MB/h (%+.1f MB); threads %+d (outside Qt's and the web engine's pools), files %+d, sockets %+d "
                    "(those that stayed to the next reading), children %+d, X windows %+ld (less the notices shown, that "
                    "stayed), window objects %+ld%s\n",
                    what, base.minute, last.minute, rssPerHour, (last.process.residentKb - base.process.residentKb) / 1024.0,
                    pssPerHour, heapPerHour, (last.heap.inUseKb - base.heap.inUseKb) / 1024.0,
                    StayingThreads(last) - StayingThreads(base), Staying(last) - Staying(base),
                    StayingSockets(last) - StayingSockets(base), last.process.children - base.process.children,
                    StayingWindows(last) - StayingWindows(base), StayingObjects(last) - StayingObjects(base), tail.c_str());
    }

    static int Staying(const Sample& s) { return s.stayingFiles >= 0 ? s.stayingFiles : s.process.files; }
    static int StayingThreads(const Sample& s)
    {
        return s.stayingThreads >= 0 ? s.stayingThreads : s.process.threads - s.process.pooledThreads;
    }
    static int StayingSockets(const Sample& s) { return s.stayingSockets >= 0 ? s.stayingSockets : s.process.sockets; }
    static long StayingWindows(const Sample& s) { return s.stayingWindows >= 0 ? s.stayingWindows : s.windowsLessNotices(); }
    static long StayingObjects(const Sample& s) { return s.stayingObjects >= 0 ? s.stayingObjects : s.windowObjects; }

    /** No count of the samples from `first` on above the base's; `streams` stream connections
     *  more allowed (a thread and three sockets each). */
    static void judgeCounts(const std::vector<Sample>& samples, size_t first, const Sample& base, int streams, bool everyTileLive)
    {
        for (size_t i = first; i < samples.size(); ++i) {
            const Sample& s = samples[i];
            SCOPED_TRACE("the sample at " + std::to_string(s.minute) + " min");
            // Only what stays until the next reading counts: a reading soon after a recorder's
            // restart may still see the old connection's thread and sockets on their way out.
            // Qt's thread pool and the web engine's keep a thread for a while after its work and let it
            // go later: neither is counted.
            EXPECT_LE(StayingThreads(s), StayingThreads(base) + streams)
                << "threads now:" << Added(Unpooled(s.process.threadNames), Unpooled(base.process.threadNames));
            // ...and each of its threads may hold an event descriptor while it lives.
            EXPECT_LE(Staying(s) - s.process.pooledThreads, Staying(base) - base.process.pooledThreads + 3 * streams)
                << "files now:" << Added(Kinds(s.process.fileNames), Kinds(base.process.fileNames));
            EXPECT_LE(StayingSockets(s), StayingSockets(base) + 3 * streams)
                << "descriptors now:" << Added(Kinds(s.process.fileNames), Kinds(base.process.fileNames));
            EXPECT_LE(s.process.children, base.process.children);
            // The windows, less the notices, that the next reading still had.
            EXPECT_LE(StayingWindows(s), StayingWindows(base))
                << "X windows beyond the base's:" << Added(s.windowList, base.windowList);
            // The program's own window objects, hidden ones too, that the next reading still had.
            EXPECT_LE(StayingObjects(s), StayingObjects(base))
                << "window objects beyond the base's:" << Added(s.objectKinds, base.objectKinds);
            if (everyTileLive) {
                EXPECT_EQ(s.liveTiles, s.cells);
            }
        }
    }

    /** Memory within a bound that only a leak crosses: a round starts and stops dozens of tiles,
     *  whose pictures alone take several MB each. */
    void judgeMemory(const Sample& base, const Sample& last, const char* what) const
    {
        const double allowedMb = plan.longForm ? 20.0 * (last.minute - base.minute) / 60.0 + 16 : 48;
        EXPECT_LT((last.process.residentKb - base.process.residentKb) / 1024.0, allowedMb) << "resident memory grew " << what;
        EXPECT_LT((last.heap.inUseKb - base.heap.inUseKb) / 1024.0, allowedMb) << "the heap's blocks in use grew " << what;
    }

    SoakPlan plan;
    Kit& kit;
    int m_rounds = 0;
    std::optional<Clock::time_point> m_start; //< of the rounds
    Clock::time_point m_lastLine;
    int m_steps = 0;
    std::map<std::string, int> m_failedSteps;
    struct {
        int tried = 0;
        int done = 0;
        std::map<std::string, int> models; //< applied, by model (each one tried listed)
    } m_cameraSettings;
    struct {
        int tried = 0;
        int done = 0;
        std::uintmax_t bytes = 0; //< saved and removed
    } m_exports;
    struct {
        int tried = 0;
        int done = 0;
        std::map<std::string, int> models; //< opened and closed, by model
    } m_cameraDialogs;
    struct {
        int tried = 0;
        int done = 0;
        int notDrawn = 0;          //< taken by the cell, the floor plan not drawn within the bound
        int leftIn = 0;            //< not taken out
        double longestSeconds = 0; //< from the drop to the floor plan drawn, of those drawn
    } m_maps;
    pid_t m_pid = -1;
};

// What stays until the next reading: the judgement's counts, from readings made up here.
TEST(SoakReadings, OnlyDescriptorsAndWindowsThatStayUntilTheNextReadingCount)
{
    const std::vector<std::string> base = {"/dev/null", "socket:[11]", "socket:[12]", "/home/x/pelion.log"};
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> names = base;
        names.insert(names.end(), more.begin(), more.end());
        return names;
    };
    struct Case {
        const char* what;
        std::vector<std::string> now;
        std::vector<std::string> next;
        int staying;
    };
    const Case cases[] = {
        {"the state file written under a new name, renamed by the next", with({"/home/x/last_state.xml.new"}), base, 4},
        {"a file kept open", with({"/home/x/clip.ava"}), with({"/home/x/clip.ava"}), 5},
        {"a socket that another of its kind replaced", with({"socket:[20]"}), with({"socket:[31]"}), 5},
        {"one socket of two gone", with({"socket:[20]", "socket:[21]"}), with({"socket:[22]"}), 5},
        {"one file closed, another opened", with({"/home/x/a"}), with({"/home/x/b"}), 4},
        {"a descriptor of the base closed", {"/dev/null"}, base, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sample s;
        Sample next;
        s.process.fileNames = c.now;
        s.process.files = int(c.now.size());
        next.process.fileNames = c.next;
        next.process.files = int(c.next.size());
        SetStaying(s, next);
        EXPECT_EQ(s.stayingFiles, c.staying);
    }

    // The windows: the fewer of two readings in a row, each less the notices it saw.
    struct Windows {
        size_t now;
        int noticesNow;
        size_t next;
        int noticesNext;
        long staying;
    };
    for (const Windows& w : {Windows{12, 2, 10, 0, 10}, Windows{12, 0, 14, 4, 10}, Windows{12, 2, 13, 1, 10},
                             Windows{10, 0, 12, 0, 10}}) {
        Sample s;
        Sample next;
        s.windows = w.now;
        s.popups = w.noticesNow;
        next.windows = w.next;
        next.popups = w.noticesNext;
        SetStaying(s, next);
        EXPECT_EQ(s.stayingWindows, w.staying) << w.now << " (" << w.noticesNow << " notices), then " << w.next << " ("
                                              << w.noticesNext << ")";
    }
}

// Threads and sockets the same way, through the judgement itself: what a reading soon after a
// recorder's restart still sees of the old connection (its thread and three sockets), and the
// next reading no longer does, is no growth; what the next reading still sees is.
TEST(SoakReadings, OnlyThreadsAndSocketsThatStayUntilTheNextReadingAreJudged)
{
    const auto reading = [](int streams, int pooled, int sockets) {
        Sample s;
        // Threads without a name of their own carry the program's.
        s.process.threadNames = {"Pelion", "QXcbEventQueue", "wq-render"};
        s.process.threadNames.insert(s.process.threadNames.end(), size_t(streams), "Pelion");
        s.process.threadNames.insert(s.process.threadNames.end(), size_t(pooled), wq::e2e::kPooledThreadName);
        s.process.threads = int(s.process.threadNames.size());
        s.process.pooledThreads = pooled;
        s.process.fileNames = {"/dev/null", "/home/x/pelion.log"};
        for (int i = 0; i < sockets; ++i)
            s.process.fileNames.push_back("socket:[" + std::to_string(100 + i) + "]");
        s.process.files = int(s.process.fileNames.size());
        s.process.sockets = sockets;
        s.process.children = 0;
        return s;
    };
    const auto withEngineWorker = [](Sample s) {
        s.process.threadNames.push_back("ThreadPoolForeg");
        ++s.process.threads;
        return s;
    };
    const Sample base = reading(4, 0, 12);
    const Sample restarted = reading(5, 0, 15); //< the old connection beside the new one
    struct Case {
        const char* what;
        std::vector<Sample> readings; //< the base first
        bool grows;
    };
    const Case cases[] = {
        {"the old connection on its way out after a restart", {base, restarted, base, base}, false},
        {"a connection more that stays", {base, restarted, restarted, restarted}, true},
        {"Qt's pool busy for a while", {base, reading(4, 3, 12), base}, false},
        {"a web engine's worker kept over two readings", {base, withEngineWorker(reading(4, 0, 12)), withEngineWorker(reading(4, 0, 12))}, false},
        {"a thread more that stays", {base, reading(5, 0, 12), reading(5, 0, 12)}, true},
        {"sockets more that stay", {base, reading(4, 0, 15), reading(4, 0, 15)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Sample> samples = c.readings;
        for (size_t i = 0; i < samples.size(); ++i)
            SetStaying(samples[i], i + 1 < samples.size() ? samples[i + 1] : samples[i]);
        ::testing::TestPartResultArray failures;
        {
            const ::testing::ScopedFakeTestPartResultReporter judged(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            Soak::judgeCounts(samples, 1, samples.front(), 0, false);
        }
        std::string said;
        for (int i = 0; i < failures.size(); ++i)
            said += std::string(failures.GetTestPartResult(i).message()) + "\n";
        EXPECT_EQ(failures.size() > 0, c.grows) << said;
    }
}

TEST_F(Soak, ADayAtTheConsoleGrowsNothing)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each line as it comes, into a log too
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(layout(largestLayout(), largestCells()));
    step("wall filled", &Soak::fillWall);
    if (plan.tourMinutes > 0) {
        step("tour made", &Soak::makeTheTour);
        ASSERT_TRUE(layout(largestLayout(), largestCells()));
        step("wall filled", &Soak::fillWall);
    }
    const Clock::time_point start = Clock::now();
    m_start = start;
    m_lastLine = start;
    std::vector<Sample> samples;
    std::vector<double> restarts;
    std::vector<Sample> tourSamples;
    std::optional<TourWatch> toured;
    size_t warmUpEnd = 0;
    size_t afterTheTour = 0; //< the first round's sample after it
    // The first restart comes halfway through the warm-up: what the program makes once, the
    // first time a recorder is lost (the pattern's full-screen and alarm-message windows), is then
    // in the base, and what every restart leaves behind shows as growth.
    const double firstRestart = plan.longForm ? plan.warmUpMinutes / 2.0 : 0;
    double lastRestart = firstRestart - plan.restartEveryMinutes;
    int nextRecorder = 0;
    std::vector<FaultRun> faults;
    // The X windows right after the tour stopped and after each restart, against the warm-up's
    // base and then the next round's sample: kept, or there for a moment.
    struct WindowCheck {
        std::string what;
        long beyond = 0;      //< windows less notices beyond the base's then
        std::string added;    //< those windows
        size_t nextSample = 0;
    };
    std::vector<WindowCheck> windowChecks;
    const auto checkWindows = [&](const std::string& what) {
        if (warmUpEnd == 0 || samples.empty())
            return;
        const Sample& base = samples[warmUpEnd - 1];
        Sample now;
        countWindows(now);
        WindowCheck check{what, now.windowsLessNotices() - base.windowsLessNotices(), Added(now.windowList, base.windowList),
                          samples.size()};
        std::printf("soak: X windows %s: %+ld beyond the base (less the notices); beyond its windows:%s\n", what.c_str(),
                    check.beyond, check.added.empty() ? " none" : check.added.c_str());
        windowChecks.push_back(check);
    };
    if (plan.rounds > 0)
        std::printf("soak: %d rounds, %d recorders of %d cameras, warm-up %d rounds\n", plan.rounds, plan.recorders,
                    plan.cameras, plan.warmUpRounds);
    else
        std::printf("soak: %d minutes, %d recorders of %d cameras, warm-up %d minutes\n", plan.minutes, plan.recorders,
                    plan.cameras, plan.warmUpMinutes);
    const auto more = [&] {
        return plan.rounds > 0 ? m_rounds < plan.rounds : minutesSince(start) < plan.minutes;
    };
    while (more() && kit.program().running()) {
        const Clock::time_point roundStart = Clock::now();
        round();
        // The restarts, on the wall's largest layout: every tile has to come back.
        const double now = minutesSince(start);
        const bool due = plan.restartEveryMinutes > 0 && now - lastRestart >= plan.restartEveryMinutes;
        if (due) {
            lastRestart = now;
            const double seconds = restartARecorder(nextRecorder);
            std::printf("soak: recorder %d restarted at %.1f min: every tile back in %.1f s\n", nextRecorder + 1, now,
                        seconds);
            restarts.push_back(seconds);
            checkWindows("after restart " + std::to_string(restarts.size()));
            nextRecorder = (nextRecorder + 1) % plan.recorders;
        } else if (plan.faults && plan.restartEveryMinutes > 0 &&
                   now >= firstRestart + (double(faults.size()) + 0.5) * plan.restartEveryMinutes) {
            // The faults halfway between the restarts, one kind after the other, each played by
            // the next recorder.
            const Fault fault = kFaults[faults.size() % std::size(kFaults)];
            faults.push_back(playFault(fault, int(faults.size()) % plan.recorders, now));
            const FaultRun& run = faults.back();
            std::printf("soak: %s at %.1f min, recorder %d: %s; every tile back in %.1f s\n", FaultName(fault), now,
                        run.recorder + 1, run.effect.c_str(), run.back);
        }
        // Watching the wall until the round's time is full, then the figures.
        while (Clock::now() - roundStart < std::chrono::seconds(plan.roundSeconds))
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The round's last cameras have had time to start: every tile live (a tile the tour
        // moved a moment ago may still be connecting).
        Sample tiles;
        wq::test::PollFor([&] {
            countTiles(tiles);
            return tiles.cells > 0 && tiles.liveTiles == tiles.cells;
        }, 20);
        samples.push_back(sample(start));
        if (const char* shots = std::getenv("SOAK_SCREENSHOTS"))
            kit.screenshot().save(QString::fromStdString(std::string(shots) + "/soak-" + std::to_string(samples.size()) + ".png"));
        print(samples.back(), "round");
        m_lastLine = Clock::now();
        if (plan.rounds > 0 ? m_rounds <= plan.warmUpRounds : samples.back().minute < plan.warmUpMinutes)
            warmUpEnd = samples.size();
        else if (plan.tourMinutes > 0 && !toured) {
            // The tour after the warm-up, then the rounds again on the wall.
            toured = runTheTour(start, tourSamples);
            m_lastLine = Clock::now();
            checkWindows("after the tour stopped");
            step("wall", &Soak::wall);
            step("wall filled", &Soak::fillWall);
            afterTheTour = samples.size();
        }
    }
    ASSERT_TRUE(kit.program().running()) << "the program ended (status " << kit.program().status() << ")";
    ASSERT_GT(samples.size(), warmUpEnd) << "no round after the warm-up";
    ASSERT_GT(warmUpEnd, 0u) << "no round in the warm-up";

    // What of each sample stayed until the next reading (the last one's: one more now).
    Sample closing;
    EXPECT_TRUE(wq::e2e::ReadProcessFigures(programPid(), closing.process)) << "the program has ended";
    countWindows(closing);
    countWindowObjects(closing);
    std::map<std::string, int> cameAndWent;        //< descriptors gone by the next reading, how often
    std::map<std::string, int> threadsCameAndWent; //< threads the same
    const auto settle = [&](std::vector<Sample>& list, const Sample& after) {
        for (size_t i = 0; i < list.size(); ++i) {
            const Sample& next = i + 1 < list.size() ? list[i + 1] : after;
            SetStaying(list[i], next);
            for (const std::string& name : AddedList(Kinds(list[i].process.fileNames), Kinds(next.process.fileNames)))
                ++cameAndWent[name];
            for (const std::string& name :
                 AddedList(Unpooled(list[i].process.threadNames), Unpooled(next.process.threadNames)))
                ++threadsCameAndWent[name];
        }
    };
    settle(samples, closing);
    settle(tourSamples, afterTheTour < samples.size() && toured ? samples[afterTheTour] : closing);

    // ---- the summary
    const Sample& base = samples[warmUpEnd - 1];
    const Sample& last = samples.back();
    printGrowth("after the warm-up", samples, warmUpEnd - 1);
    if (toured) {
        char cycling[256];
        std::snprintf(cycling, sizeof cycling,
                      "; the tour-list strip (%zu patterns) changed %d times in %.1f min, every %.1f s (period %d s), "
                      "the longest %.1f s, %d out of order: %s",
                      toured->list.size(), toured->changes, toured->seconds / 60, toured->everySeconds(), kTourPeriodSeconds,
                      toured->longest, toured->outOfOrder, toured->cycled() ? "kept cycling" : "did NOT keep cycling");
        if (tourSamples.empty())
            std::printf("soak summary of the tour: no sample%s\n", cycling);
        else
            printGrowth("of the tour", tourSamples, 0, cycling);
    }
    std::printf("soak summary: %d steps of work,", m_steps);
    for (const auto& [name, count] : m_failedSteps)
        std::printf(" %d \"%s\" failed,", count, name.c_str());
    std::printf(" %s\n", m_failedSteps.empty() ? "every one done" : "the others done");
    for (size_t i = 0; i < restarts.size(); ++i)
        std::printf("soak summary: restart %zu, every tile back in %.1f s\n", i + 1, restarts[i]);
    if (plan.faults) {
        std::printf("soak summary: %zu faults of the recorders played%s\n", faults.size(),
                    faults.empty() ? " (the run ended before the first was due)" : ":");
        for (size_t i = 0; i < faults.size(); ++i)
            std::printf("soak summary: fault %zu, %s (recorder %d at %.1f min: %s), every tile back in %.1f s\n", i + 1,
                        FaultName(faults[i].fault), faults[i].recorder + 1, faults[i].minute, faults[i].effect.c_str(),
                        faults[i].back);
    }
    {
        std::string models;
        for (const auto& [model, applied] : m_cameraSettings.models)
            models += " " + model + " " + std::to_string(applied) + ",";
        std::printf("soak summary: camera settings opened, changed and applied %d of %d times (by model:%s applied)\n",
                    m_cameraSettings.done, m_cameraSettings.tried, models.empty() ? " none" : models.c_str());
        std::printf("soak summary: clips exported, saved by the spooler and removed %d of %d times (%.1f MB written)\n",
                    m_exports.done, m_exports.tried, double(m_exports.bytes) / (1024.0 * 1024.0));
        std::string browsed;
        for (const auto& [model, times] : m_cameraDialogs.models)
            browsed += " " + model + " " + std::to_string(times) + ",";
        std::printf("soak summary: camera settings dialogs opened, every tab shown and closed %d of %d times (by model:%s)\n",
                    m_cameraDialogs.done, m_cameraDialogs.tried, browsed.empty() ? " none" : browsed.c_str());
        std::printf("soak summary: the sample map shown in a cell and taken out %d of %d times (drawn within %.1f s at the "
                    "longest; %d taken by the cell and not drawn within %d s; %d not taken out)\n",
                    m_maps.done, m_maps.tried, m_maps.longestSeconds, m_maps.notDrawn, wq::e2e::kWaitSeconds, m_maps.leftIn);
    }
    for (const WindowCheck& check : windowChecks) {
        const long next = check.nextSample < samples.size()
                              ? samples[check.nextSample].windowsLessNotices() - base.windowsLessNotices()
                              : closing.windowsLessNotices() - base.windowsLessNotices();
        std::printf("soak summary: X windows %s %+ld beyond the base, at the next sample %+ld (%s)%s%s\n", check.what.c_str(),
                    check.beyond, next, check.beyond <= 0 ? "none more" : next < check.beyond ? "there for a moment" : "kept",
                    check.added.empty() ? "" : "; beyond the base's then:", check.added.c_str());
    }
    {
        int most = 0;
        for (size_t i = warmUpEnd; i < samples.size(); ++i)
            most = std::max(most, WebEnginePoolWorkers(samples[i]));
        std::printf("soak summary: the web engine's pool (not counted among the threads): %d workers at the base, %d at the "
                    "most after the warm-up, %d at the end\n",
                    WebEnginePoolWorkers(base), most, WebEnginePoolWorkers(closing));
    }
    for (const auto& [what, list] : {std::pair{"descriptors open", &cameAndWent}, std::pair{"threads running", &threadsCameAndWent}}) {
        if (list->empty())
            continue;
        std::string names;
        for (const auto& [name, times] : *list)
            names += " " + name + " (" + std::to_string(times) + "x)";
        std::printf("soak summary: %s at one reading and gone at the next (not counted):%s\n", what, names.c_str());
    }
    // The stall detector's lines: the interface thread away from its event loop over 100 ms.
    const std::vector<wq::e2e::ProgramStall> all = kit.stalls();
    const auto longest = std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.ms < b.ms; });
    double load[3] = {0, 0, 0};
    std::ifstream("/proc/loadavg") >> load[0] >> load[1] >> load[2];
    if (longest == all.end())
        std::printf("soak summary: no stall of the interface thread over 100 ms (load %.1f %.1f %.1f on %u processors)\n",
                    load[0], load[1], load[2], std::thread::hardware_concurrency());
    else
        std::printf("soak summary: %zu stalls of the interface thread over 100 ms, the longest %d ms (%d ms of it waiting "
                    "for a processor) in %s; load %.1f %.1f %.1f on %u processors\n",
                    all.size(), longest->ms, std::max(longest->queueMs, 0), longest->what.c_str(), load[0], load[1], load[2],
                    std::thread::hardware_concurrency());

    // ---- the judgement: no count grows after the warm-up (each sample is taken in the same
    // state, after a round, on the wall's largest layout)...
    // The short form's few rounds may still see one stream connection more than the warm-up's
    // (a thread and three sockets, now and then from the third round on and then no more),
    // which the long form's hour shows to be no growth; a leak of tiles leaves dozens a round.
    const int streams = plan.longForm ? 0 : 1;
    judgeCounts(samples, warmUpEnd, base, streams, true);
    // ...and memory only within a bound.
    judgeMemory(base, last, "after the warm-up");
    // The tour the same way, from its first sample (a whole cycle in): each taken as the wall
    // came on show, its tiles perhaps still starting. And it kept changing on time.
    if (plan.tourMinutes > 0) {
        ASSERT_TRUE(toured) << "the tour did not run: the rounds ended in the warm-up";
        EXPECT_TRUE(toured->cycled()) << "the tour-list strip changed " << toured->changes << " times in "
                                      << toured->seconds << " s, the longest " << toured->longest << " s, "
                                      << toured->outOfOrder << " out of order";
        ASSERT_GE(tourSamples.size(), 2u) << "the tour was sampled fewer than twice";
        judgeCounts(tourSamples, 1, tourSamples.front(), 0, false);
        judgeMemory(tourSamples.front(), tourSamples.back(), "over the tour");
    }
    // The times are the long form's figures (the short form only needs every tile back). The
    // stalls the kit judges itself when it ends, each one, in both forms.
    if (plan.longForm) {
        for (double seconds : restarts)
            EXPECT_TRUE(seconds >= 0 && seconds <= 10) << "tiles back in " << seconds << " s after a restart";
        for (const FaultRun& run : faults)
            EXPECT_TRUE(run.back >= 0 && run.back <= 10) << "tiles back in " << run.back << " s after " << FaultName(run.fault);
    }
}

} // namespace soak
