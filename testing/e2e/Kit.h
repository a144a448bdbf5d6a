#pragma once

// The end-to-end kit: one test's own desktop (a private X server), recorder (the simulator as a
// process on a loopback address of the test's own) and main program (the real Pelion, in an
// install folder of the test's own, with its window probe switched on), driven with real
// pointer and keyboard input and checked by what the operator sees: the windows, the pixels of
// the screen, the files written and the requests the recorder received.
//
// Every wait polls for a state with a bound; nothing waits for a duration. Whatever happens, the
// programs are ended with the kit. When a test has failed, the screen and every log go into its
// output folder (<build>/tests/e2e-output/<test>/).

#include "testing/e2e/ChildProcess.h"
#include "testing/e2e/ProgramWindows.h"
#include "testing/e2e/XDesktop.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wq::e2e {

/** How many times slower the programs run in a sanitizers' build (every allocation, access and
 *  exit checked): the bounds below grow with it, the polling does not. */
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kSlowBuild = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr int kSlowBuild = 3;
#else
constexpr int kSlowBuild = 1;
#endif
#else
constexpr int kSlowBuild = 1;
#endif

/** How long a state may take to come about before the test fails: generous for a loaded
 *  two-core machine, and only ever reached by a failing test. */
constexpr int kWaitSeconds = 40 * kSlowBuild;

/** The longest the program's interface thread may stay away from its event loop, less the time
 *  it waited for a processor (what a busy machine adds): more is a wait on something (a peer, a
 *  disk) that belongs on another thread, or work that belongs in slices, and fails the workflow.
 *  In whole-suite runs at -j18 (load up to 17) and the end-to-end set on two processors at -j2
 *  (load 9 to 14) the longest hold of its own was 0.09 to 0.125 s (a recorder's answer redrawing
 *  a camera's settings pages, a settings dialog's set-up), all others under 0.1 s. A sanitizers'
 *  build runs everything about three times slower. */
constexpr int kStallLimitMs = 200 * kSlowBuild;

/** The toolkit's first creation of a web view in a program's run (a map's view made) starts the
 *  web engine, which is not ours to make faster: 0.12 to 0.16 s of its own in those runs. */
constexpr int kFirstWebViewStallLimitMs = 500 * kSlowBuild;

/** One stall of a program's interface thread, from its line in the program's output
 *  ("wq-stall ms=... cpu_ms=... queue_ms=... in=..."). */
struct ProgramStall {
    int ms = 0;
    int cpuMs = -1;   //< -1: not known
    int queueMs = -1; //< -1: not known
    std::string what;
    std::string file; //< the output it was read from
    /** The stall less what the machine's load added. */
    int ownMs() const { return ms - std::max(queueMs, 0); }
};

/** The stalls of one program's output, in order, that are past their bound: kStallLimitMs, or
 *  for the first that made a map's web view kFirstWebViewStallLimitMs. */
std::vector<ProgramStall> StallsPastBound(const std::vector<ProgramStall>& stalls);

/** Ends a program of the suite as the kit does (SIGTERM, killed after `seconds`), and what was
 *  wrong with how it ended: nothing when it had ended by itself with status 0, or when it was
 *  asked to end and did (SIGTERM). A crash, a failed check of its own or a sanitizer's report
 *  (status 1) is a fault, told with the end of its output (`output`), where such a report stands. */
std::string EndAsAsked(ChildProcess& child, const std::string& name, const std::filesystem::path& output,
                       int seconds);

class Kit;

struct KitOptions {
    /** Cameras of the simulated recorder, "1:0", "2:0"... */
    int cameras = 2;
    /** Further options of the simulator. */
    std::vector<std::string> simulatorArguments{};
    /** Further environment of the main program (e.g. Qt's logging rules while a test is
     *  written). */
    std::map<std::string, std::string> programEnvironment{};
    /** Further options of pelion-setup, which prepares the program's settings (e.g.
     *  "--alarm-notices", "on"). */
    std::vector<std::string> setupArguments{};
    /** The program start() brings up: "Pelion" (signed in with the log-on dialog), or another
     *  program of the suite ("Daskel", "Fenwick", "LumoPlayer"), which start() only places and
     *  startTool() starts. */
    std::string program = "Pelion";
    /** The recorder reads commands from its standard input (`Kit::recorderCommand`). */
    bool recorderCommands = false;
    /** As `make run` prepares the program: the recorder's account stored for the automatic
     *  sign-in (the log-on dialog signs in by itself; Daskel signs its viewers in with it), and
     *  the sample map offered to the map tree (scripts/sample-map). */
    bool asMakeRun = false;
    /** The sample map of scripts/sample-map offered to the map tree ("Sample floor plan", its
     *  cameras on the first recorder), as `asMakeRun` offers it. */
    bool sampleMap = false;
    /** The program's settings hold the account "admin" with the recorder's password for the
     *  automatic sign-in: the log-on dialog opens counting down. */
    bool autoSignIn = false;
    /** The X server's screens, each "WIDTHxHEIGHTxDEPTH" (`-screen N ...`). */
    std::vector<std::string> screens{"1280x1024x24"};
    /** Commands run to their end on the desktop before the programs start, each given to a
     *  shell with the desktop's DISPLAY (a monitor layout set with xrandr); one that fails makes
     *  start() fail with why(). */
    std::vector<std::string> desktopCommands{};
    /** A second workstation beside another kit's: on its desktop, signed in to its recorder,
     *  with a home, settings and window probe of its own. That kit must outlive this one. */
    const Kit* besides = nullptr;
    /** Simulated recorders, each with `cameras` cameras and the same options, on loopback
     *  addresses of their own beside the first one's; the program signs in to all of them. */
    int recorders = 1;
    /** A program that starts the main program, with its options before the program's path (a
     *  heap profiler: {"heaptrack", "-o", FILE}); ChildProcess::pid() is then the launcher's. */
    std::vector<std::string> programLauncher{};
    /** The cameras' settings models ("Sony:SNC-RZ50"), given to them in turn (camera N takes
     *  the ((N - 1) mod size)th); none: every one an "Axis:P1344". */
    std::vector<std::string> cameraModels{};
};

class Kit {
public:
    /** The program's modal "retrieving data" dialog: it shows while a recorder owes a reply for
     *  more than a moment (often, on a loaded machine), takes every input while it shows and goes
     *  by itself. The kit's input waits while it shows, rather than being lost on it. */
    static constexpr const char* kWaitingDialog = "CDlgWaitingJr";

    explicit Kit(KitOptions options = KitOptions());
    ~Kit();
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    /** Starts the desktop, the recorder and the program up to its log-on dialog. False, with
     *  why(), when something is missing (no Xvfb: the test is skipped) or did not start. */
    bool start();
    /** Ends the main program (as the system ends it at shut-down) and starts it again, up to its
     *  log-on dialog. */
    bool restartProgram();
    /** Starts the options' other program with these arguments, its window probe on; false (with
     *  why()) when it does not come up. */
    bool startTool(const std::vector<std::string>& arguments);
    /** Starts the stand-alone player on a clip file beside the program (without a window probe:
     *  the program has it); it is seen through the desktop's windows and pixels. */
    bool startPlayerOn(const std::filesystem::path& clip);
    /** The recording files (".ava") the recorder generated, once there is one per camera (it
     *  writes them after it starts listening, each whole under its name); at most the kit's
     *  wait. */
    std::vector<std::filesystem::path> recordings();
    bool hasDesktop() const;
    /** The private X server's display name (":N"). */
    const std::string& display() const { return m_display; }
    const std::string& why() const { return m_why; }

    // ---- the program's windows
    /** The windows now; empty when the probe does not answer. */
    ProgramWindows windows();
    /** Polls the windows until `ready` holds; false (and a failure naming `what`, with the
     *  windows as last seen) past the bound. */
    bool waitUntil(const std::string& what, const std::function<bool(const ProgramWindows&)>& ready,
                   int seconds = kWaitSeconds);
    /** Waits for a shown window of the C++ type (e.g. "CDlgLogon"); its state when it came. */
    std::optional<ProbeWindow> waitForWindow(const std::string& type, int seconds = kWaitSeconds);
    /** Waits until no window of the type is shown. */
    bool waitForWindowGone(const std::string& type, int seconds = kWaitSeconds);
    /** Waits for a shown top-level window whose text (title) contains `title`. */
    std::optional<ProbeWindow> waitForTitle(const std::string& title, int seconds = kWaitSeconds);
    /** Waits until the focus is on a window of the type, or inside one. */
    bool waitForFocusIn(const std::string& type, int seconds = kWaitSeconds);

    // ---- the operator's input
    XDesktop& desktop() { return *m_desktop; }
    void click(const QRect& on) { m_desktop->click(on.center()); }
    void doubleClick(const QRect& on) { m_desktop->doubleClick(on.center()); }
    void drag(const QRect& from, const QRect& to) { m_desktop->drag(from.center(), to.center()); }
    void key(uint32_t keysym) { m_desktop->key(keysym); }
    /** Opens the drop-down list under the pointer, waits until it shows, then takes the entry
     *  `keysym` (an arrow key) moves to with Return. Keys sent before the list is open would go
     *  to the closed box, and the Return to the dialog's default button. */
    bool pickFromList(const ProbeWindow& list, uint32_t keysym);
    void type(const std::string& text) { m_desktop->type(text); }
    /** Clicks the first button (Yes, or OK) of the message box once one shows with buttons, as
     *  the operator may; its text in `text`. False when none comes. */
    bool answerMessageBox(std::string* text = nullptr);

    // ---- the workflows' steps
    /** Types the account into the log-on dialog and signs in: the dialog goes, the main frame
     *  shows. */
    bool signIn();
    /** The same with the keyboard alone: the user name typed where the dialog puts the keys,
     *  Tab, the password, Return. */
    bool signInByKeys();
    /** Signed in with signIn(), with the default pattern of a recorder of two cameras or more:
     *  four cells, cameras 1 and 2 live in the first two. */
    bool signInToLiveCells();
    /** The main frame's top-level window. */
    std::optional<ProbeWindow> mainFrame();
    /** The viewer cells shown now, in screen order (rows, then columns). */
    std::vector<ProbeWindow> cells();
    /** The cell that has the pattern's focus (its border). */
    std::optional<ProbeWindow> focusedCell();
    /** Clicks the shown control with the id inside the main frame (a tool bar or panel
     *  button); false when there is none or it is disabled. */
    bool clickControl(int id, int seconds = kWaitSeconds);
    /** The shown and enabled control with the id inside the main frame (or inside the shown
     *  window of the type `in`), once there is one. */
    std::optional<ProbeWindow> waitForControl(int id, int seconds = kWaitSeconds, const std::string& in = "CMainFrame");
    /** Clicks the shown and enabled control with the id inside the shown window of the type. */
    bool clickControlIn(const std::string& in, int id);
    /** Clicks the item that `wanted` picks in a shown window that `window` picks (a tab of a tab
     *  control, a row of a list) until the probe shows it selected. The windows fill and lay out
     *  while the recorder's lists arrive: a click that found the item elsewhere is repeated where
     *  it stands now, and a lost one after twenty looks, far enough apart that two clicks never
     *  make a double click. */
    bool clickUntilSelected(const std::string& what,
                            const std::function<bool(const ProgramWindows&, const ProbeWindow&)>& window,
                            const std::function<bool(const ProbeItem&)>& wanted);
    /** Picks the tab of that title in the row of tabs of the shown window of the type `in` (a
     *  dialog's pages) with clickUntilSelected. Clicked by its place alone, a tab a loaded machine
     *  shows late is taken for the wrong one and the next place clicked. */
    bool showTab(const std::string& in, const std::string& title);
    /** Ticks the shown check box with the id inside the main frame (a click on its box, as an
     *  operator does) and waits until it shows ticked. */
    bool tickCheckBox(int id);
    /** Clicks `at` until the windows show what `done` asks. A click the program did not take
     *  (its waiting dialog came up as the click came and took it) is given again after a while,
     *  three at most, as long as `still` holds (the clicked control still there, where it was);
     *  false, with a failure naming `what`, when `done` never holds. With `twice`, double clicks
     *  (one that comes as a modal dialog opens goes to a disabled window and does nothing). */
    bool clickUntil(const std::string& what, const QRect& at, const std::function<bool(const ProgramWindows&)>& still,
                    const std::function<bool(const ProgramWindows&)>& done, bool twice = false);
    /** Switches the main frame's mode with its button (IDC_INFO_MODE_...) until the button shows
     *  pressed and, when `view` names one, the mode's view (its C++ type) shows (clickUntil). */
    bool switchMode(int button, const std::string& view = std::string());
    /** Waits (bounded) while the program's waiting dialog takes the input. The kit runs it ahead
     *  of every input (XDesktop::setBeforeInput); a test that sets a hook of its own calls it. */
    void waitWhileTheProgramWaits();
    /** Picks the layout of the pattern tool bar's picker by its place (0 STANDARD-1, 1x1;
     *  1 STANDARD-2, 2x2; 3 STANDARD-4, 4x4) until the main view shows its `cells` cells
     *  (clickUntil). */
    bool chooseLayout(int index, size_t cells);
    /** Adds the pattern on show to the tour list under `name` with the pattern tool bar's "+"
     *  and its name dialog (typed, Return). */
    bool addPatternToTour(const std::string& name);
    /** The tour's patterns as the tour-list strip shows them, in order, the current one with a
     *  "*" after its name; empty while no strip shows. */
    static std::vector<std::string> tourStrip(const ProgramWindows& windows);
    /** The pattern tool bar's buttons, by their place in its row. */
    enum class PatternButton { Osd, Tour, FullScreen, Vcp, LayoutMode, TourListMode, Add, Edit, Save, Delete };
    static int patternButtonId(PatternButton button) { return 20040 + int(button); }
    /** Waits until the main view shows `count` cells. */
    bool waitForCells(size_t count, int seconds = kWaitSeconds);
    /** The shown channel items of the device tree (their texts hold "Camera"). */
    static std::vector<ProbeItem> channelItems(const ProgramWindows& windows);
    /** The channel items once the tree shows `count` of them (a recorder's cameras arrive one
     *  by one); what was last seen past the bound. */
    std::vector<ProbeItem> waitForChannelItems(size_t count, int seconds = kWaitSeconds);
    /** Whether a shown tree holds the item of that text at `rect`. */
    static bool showsTreeItem(const ProgramWindows& windows, const std::string& text, const QRect& rect);
    /** Waits for the channel item `n` (from 0) in the device tree. */
    std::optional<ProbeItem> waitForChannel(int n);
    /** The item of that text in the shown trees once its place has stayed the same over three
     *  probes in a row (a tree lays its items out again while a recorder's elements arrive, so
     *  an item seen once may lie elsewhere when the click comes); nothing when it never does. */
    std::optional<ProbeItem> settledItem(const std::string& text);
    /** The same for an item among the children of the item `below` (a camera of one of several
     *  recorders, which name their cameras alike). */
    std::optional<ProbeItem> settledItem(const std::string& text, const std::string& below);
    /** Waits until the configuration mode's tree is the only shown tree listing the recorder:
     *  the one that lists the workstation ("Marden") too. While the mode changes the monitor's
     *  tree, which lists the recorder and its cameras alone, still shows for a moment. */
    bool waitForConfigurationTree();
    /** Opens the tree item of that text as an operator does, once it can be opened (its
     *  children have arrived) and stays in its place: a click on it, then the right arrow key;
     *  true once it shows its children. */
    bool openTreeItem(const std::string& text);
    void doubleClickChannel(const ProbeItem& channel) { m_desktop->doubleClick(channel.rect.center()); }
    void dragChannelToCell(const ProbeItem& channel, const ProbeWindow& cell) { m_desktop->drag(channel.rect.center(), cell.rect.center()); }
    /** Waits until the cell at `rect` shows moving live pictures of the test camera. */
    bool waitForLiveVideo(const QRect& rect, int seconds = kWaitSeconds);
    /** Waits until the area (a cell) shows the sample map's floor plan with its cameras. */
    bool waitForSampleMap(const QRect& rect, int seconds = kWaitSeconds);
    /** Whether the area shows the test picture now (a coloured gradient, not a plain fill). */
    bool showsTestPicture(const QImage& screen, const QRect& rect) const;
    /** Whether the area shows the sample map's floor plan: its pale ground over a third of it at
     *  least, and a camera on it (in its state's colour: blue, red in an alarm, grey when lost). */
    static bool showsSampleMap(const QImage& screen, const QRect& rect);
    /** What showsSampleMap judges by, for a failure's message: of the area's `all` pixels looked
     *  at, the `pale` ones of the floor plan's ground and the `cameras`' ones, in any state. */
    struct MapMarks {
        int all = 0;
        int pale = 0;
        int cameras = 0;
    };
    static MapMarks sampleMapMarks(const QImage& screen, const QRect& rect);

    // ---- the recorder (`which` from 0 picks one of KitOptions::recorders)
    /** Ends the recorder at once, as a recorder that loses its power (the one end of a recorder
     *  that the kit does not count as a fault). */
    void stopRecorder(int which = 0);
    /** Starts the recorder again on its address and broker port; its stream port is a new one. */
    bool restartRecorder(int which = 0);
    /** Gives the recorder a command line (with KitOptions::recorderCommands; the simulator's
     *  --help lists them) and waits until it answers with the line `answer`. */
    bool recorderCommand(const std::string& line, const std::string& answer, int which = 0);
    /** The same for an answer that carries a figure ("dropped 3"): the whole answer line that
     *  begins with `prefix`, empty past the bound. */
    std::string recorderAnswer(const std::string& line, const std::string& prefix, int which = 0);
    /** The recorder's stream port, as it printed it (0 when unknown). */
    int streamPort(int which = 0) const;
    ChildProcess& recorder(int which = 0);
    const std::string& recorderAddress(int which = 0) const;

    // ---- what else the operator and the recorder see
    QImage screenshot() { return m_desktop->grab(); }
    /** The request lines the recorder received so far ("broker NAME", "stream TYPE"). */
    std::vector<std::string> recorderRequests(int which = 0) const;
    /** Waits until the recorder received a request line equal to `line`, after `from` lines. */
    bool waitForRequest(const std::string& line, size_t from = 0, int seconds = kWaitSeconds);
    /** Waits until the recorder received a request line that `matches`, after `from` lines;
     *  the line, empty past the bound. */
    std::string waitForRequestMatching(const std::string& what, const std::function<bool(const std::string&)>& matches,
                                       size_t from = 0, int seconds = kWaitSeconds, int which = 0);
    /** The program's own log. */
    std::string programLog() const;
    /** The stalls of the programs' interface threads so far (the program's and the player's
     *  output), in order. The kit checks them when it ends: every test prints the longest, and
     *  one past kStallLimitMs fails it. */
    std::vector<ProgramStall> stalls() const;
    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path installFolder() const { return m_folder / "install"; }
    /** The home folder of a program startTool() starts. */
    std::filesystem::path homeFolder() const { return m_folder / "home"; }
    ChildProcess& program() { return m_program; }
    /** The socket of the program's window probe. */
    const std::string& probePath() const { return m_probe; }
    /** The password of the recorder's account "admin". */
    const std::string& password() const { return m_password; }

    /** Saves the screen, the program's windows and every log into the test's output folder. */
    void saveEvidence(const std::string& testName);

private:
    bool prepareInstall();
    bool startRecorder(int which);
    /** A file of the recorder `which` in the kit's folder: "<name>.log" for the first one,
     *  "<name>-2.log"... for the others. */
    std::string recorderFile(int which, const std::string& name) const;
    bool setUpInstall();
    bool startProgram();
    /** Prints the longest stall and fails the test for each one past the limit. */
    void checkStalls();
    /** What the suite's programs are started with: the test's own folders, desktop and probe. */
    std::map<std::string, std::string> programEnvironment() const;

    KitOptions m_options;
    bool startDesktop();

    ChildProcess m_server; //< Xvfb
    std::string m_display;
    std::unique_ptr<XDesktop> m_desktop;
    std::filesystem::path m_folder;  //< the test's own, in the build tree
    std::filesystem::path m_runtime; //< short paths for sockets, under the system's temporary folder
    std::string m_probe;
    std::string m_address;
    std::string m_password;
    ChildProcess m_recorder;
    bool m_recorderStopped = false; //< ended by stopRecorder, not started since
    struct OtherRecorder {
        ChildProcess process;
        std::string address;
        bool stopped = false;
    };
    std::vector<std::unique_ptr<OtherRecorder>> m_others; //< recorders 1... of KitOptions::recorders
    ChildProcess m_program;
    ChildProcess m_player; //< a player the test starts itself, beside the program
    ProgramWindows m_last;
    std::string m_why;
};

} // namespace wq::e2e
