/*
 * Works out where each edition's folders and logger configuration files lie and hands out the
 * paths as copies. The accessors go through Access, which holds one lock for all editions, has
 * BuildLayout fill the edition's static entry when needed, and returns the chosen member. An empty
 * member is the sign that a build is needed, while the log and temp accessors force one each time.
 * ResetLoggerConfigPaths changes the logger file names in the same entry under the same lock. The
 * paths are only put together here; no folder is created.
 */
#include "xutil/install_layout.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "xutil/embedded_storage.h"
#include "xutil/exception.h"
#include "xutil/network.h"

namespace wq {
namespace {

constexpr size_t kEditionCount = 3;
constexpr size_t kHomeBufferSize = 1000;
constexpr const char* kHomeVariable = "WQD_HOME";

struct EditionInfo {
    const char* productName;
    const char* folder;
    std::vector<LogProgram> programs;
};

const EditionInfo& Info(Edition edition)
{
    // Indexed by the value of Edition, so the rows must stay in the order of that enum. The
    // product name is what callers pass in, while the folder is used in paths: "Orvalis Client"
    // lives in "Orvalis_Client".
    static const std::array<EditionInfo, kEditionCount> table = {{
        {"Orvalis",
         "Orvalis",
         {LogProgram::Orvalis, LogProgram::Pelion, LogProgram::Brevik, LogProgram::Keyboard,
          LogProgram::Daskel, LogProgram::Kestrel, LogProgram::Lumoview, LogProgram::Watchdog}},
        {"Orvalis Client",
         "Orvalis_Client",
         {LogProgram::Pelion, LogProgram::Keyboard, LogProgram::Kestrel, LogProgram::Daskel,
          LogProgram::Watchdog}},
        {"Marden",
         "Marden",
         {LogProgram::Pelion, LogProgram::Keyboard, LogProgram::Daskel, LogProgram::Kestrel,
          LogProgram::Lumoview, LogProgram::Watchdog}},
    }};
    return table[static_cast<size_t>(edition)];
}

// Must equal the number of LogProgram values, since it sizes both the path array and the name
// table that are indexed by them.
constexpr size_t kProgramCount = 8;

struct Layout {
    std::string root;
    std::string bin;
    std::string log;
    std::string temp;
    std::string config;
    std::array<std::string, kProgramCount> loggerConfig; //< by LogProgram; empty when not in edition
    std::string productFile;
    bool memoryOverlaySet = false; //< edition Orvalis: overlay names were set once
};

// Recursive, so that a thread already building a layout can enter an accessor again without
// blocking itself.
std::recursive_mutex& layoutMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

Layout& LayoutOf(Edition edition)
{
    static std::array<Layout, kEditionCount> layouts;
    return layouts[static_cast<size_t>(edition)];
}

// With config "/srv/wq/config", Pelion and the overlay this gives
// "/srv/wq/config/xcfg_logger_pelion_memoryoverlay.xml".
std::string LoggerFileName(const std::string& config, LogProgram program, bool memoryOverlay)
{
    return config + "/xcfg_logger_" + LogProgramName(program) +
           (memoryOverlay ? "_memoryoverlay.xml" : ".xml");
}

// Needs layout.config to be set already. Slots of programs outside the edition are left untouched
// and so stay empty.
void SetLoggerConfigPaths(Edition edition, Layout& layout, bool memoryOverlay)
{
    for (LogProgram program : Info(edition).programs)
        layout.loggerConfig[static_cast<size_t>(program)] =
            LoggerFileName(layout.config, program, memoryOverlay);
}

/** Reads "WQD_HOME"; false when its value does not fit the buffer of the original layout
 *  (1000 characters or more). */
bool ReadHome(std::string& value)
{
    const char* env = std::getenv(kHomeVariable);
    value.clear();
    // An unset variable is no failure: the empty value sends BuildLayout to the program's own
    // folder, as does a variable set to nothing.
    if (env == nullptr)
        return true;
    if (std::strlen(env) >= kHomeBufferSize)
        return false;
    value = env;
    return true;
}

/** The folder that holds the running program; the current folder when the program's own path
 *  cannot be read. Empty when neither is known. */
boost::filesystem::path ProgramFolder()
{
    boost::system::error_code ec;
    const boost::filesystem::path program = boost::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && program.is_absolute() && program.has_parent_path())
        return program.parent_path();
    const boost::filesystem::path current = boost::filesystem::current_path(ec);
    if (ec || current.empty() || !boost::filesystem::exists(current, ec))
        return {};
    return current;
}

// Both failure returns come before the first write to layout, so a failed rebuild leaves the
// earlier paths as they were.
bool BuildLayout(Edition edition, Layout& layout)
{
    std::string storage;
    bool embedded = false;
    if (edition == Edition::Orvalis) {
        storage = query_embedded_path();
        embedded = IsEmbeddedPlatform();
    }
    std::string home;
    if (!ReadHome(home))
        return false;

    const std::string product = Info(edition).folder;
    std::string root;
    std::string base; // the folder that holds bin, log, temp and config
    if (!home.empty()) {
        root = home;
        // Trailing slashes would be doubled in the paths below: "/srv/wq/" becomes "/srv/wq", and
        // the Orvalis Client base is then "/srv/wq/Orvalis_Client".
        while (!root.empty() && root.back() == '/')
            root.pop_back();
        base = root + "/" + product;
    } else {
        // The installation is where the program is, whatever folder it was started from: the
        // program lies in its bin folder.
        const boost::filesystem::path program = ProgramFolder();
        if (program.empty())
            return false;
        // One level up from the folder of the program: for "/opt/wq/bin/pelion" the program folder
        // is "/opt/wq/bin" and the root "/opt/wq".
        root = program.parent_path().string();
        base = root;
    }
    layout.root = root;
    layout.bin = base + "/bin";
    layout.log = base + "/log";
    layout.temp = base + "/temp";
    layout.config = base + "/config";

    if (edition == Edition::Orvalis) {
        if (!embedded) {
            layout.log = root + "/Orvalis/log";
            layout.temp = root + "/Orvalis/temp";
        } else if (!storage.empty()) {
            layout.log = storage + "/Orvalis/log";
            layout.temp = storage + "/Orvalis/temp";
        } else {
            // Log and temp were already set below the base, so they have to be cleared for callers
            // to see that there is no storage.
            layout.log.clear();
            layout.temp.clear();
        }
    }

    if (edition == Edition::Orvalis && !home.empty() && embedded) {
        // The logger set-up may have switched these since; only the first build sets them.
        if (!layout.memoryOverlaySet) {
            // The log and temp accessors rebuild on each call, so without the flag each of them
            // would undo a switch to the plain names made by ResetLoggerConfigPaths.
            SetLoggerConfigPaths(edition, layout, true);
            layout.memoryOverlaySet = true;
        }
    } else {
        SetLoggerConfigPaths(edition, layout, false);
    }
    layout.productFile = layout.config + "/product_version.xml";
    return true;
}

/** Takes the layout lock, builds the layout when asked (or when the entry is empty) and
 *  returns a copy of the entry. */
template <typename Select>
std::string Access(Edition edition, bool alwaysBuild, Select select, const char* file, int line)
{
    // Locking is deferred so that a failing lock() happens inside the try block and leaves as a
    // SystemCallException, the type callers already expect from a failed build.
    std::unique_lock<std::recursive_mutex> lock(layoutMutex(), std::defer_lock);
    try {
        lock.lock();
    } catch (const std::system_error&) {
        SystemCallException e;
        // The position is the one the accessor passed in, so the trail names the accessor rather
        // than this shared template.
        e.AddLocation(file, line);
        throw e;
    }
    Layout& layout = LayoutOf(edition);
    if (alwaysBuild || select(layout).empty()) {
        if (!BuildLayout(edition, layout)) {
            SystemCallException e;
            e.AddLocation(file, line);
            throw e;
        }
    }
    // The copy is made while the lock is still held, so another thread's rebuild cannot change the
    // string halfway.
    return select(layout);
}

Edition EditionOfKind(const std::string& kind)
{
    const std::optional<Edition> edition = EditionFromProductName(kind);
    if (!edition)
        WQ_THROW(InvalidArgumentException);
    return *edition;
}

} // namespace

const char* LogProgramName(LogProgram program)
{
    // In the order of LogProgram, whose value is the index. These names become part of the logger
    // file names, so changing one changes which file is looked for.
    static constexpr std::array<const char*, kProgramCount> names = {
        "orvalis", "pelion", "brevik", "keyboard", "daskel", "kestrel", "lumoview", "watchdog"};
    return names[static_cast<size_t>(program)];
}

bool EditionHasProgram(Edition edition, LogProgram program)
{
    for (LogProgram p : Info(edition).programs)
        if (p == program)
            return true;
    return false;
}

std::optional<Edition> EditionFromProductName(const std::string& productName)
{
    // The comparison is exact, including case: "Orvalis Client" is found, but the folder name
    // "Orvalis_Client" gives nothing.
    for (Edition e : {Edition::Orvalis, Edition::OrvalisClient, Edition::Marden})
        if (productName == Info(e).productName)
            return e;
    return std::nullopt;
}

std::string GetBinFolder(Edition edition)
{
    return Access(edition, false, [](const Layout& l) { return l.bin; }, __FILE__, __LINE__);
}

std::string GetConfigFolder(Edition edition)
{
    return Access(edition, false, [](const Layout& l) { return l.config; }, __FILE__, __LINE__);
}

std::string GetLogFolder(Edition edition)
{
    return Access(edition, true, [](const Layout& l) { return l.log; }, __FILE__, __LINE__);
}

std::string GetTempFolder(Edition edition)
{
    return Access(edition, true, [](const Layout& l) { return l.temp; }, __FILE__, __LINE__);
}

std::string GetProductFilePath(Edition edition)
{
    return Access(edition, false, [](const Layout& l) { return l.productFile; }, __FILE__,
                  __LINE__);
}

std::string GetLoggerConfigPath(Edition edition, LogProgram program)
{
    // Checked first because the slot of a program outside the edition is empty: Access would take
    // that as not built, rebuild, and return an empty path.
    if (!EditionHasProgram(edition, program))
        WQ_THROW(InvalidArgumentException);
    const size_t index = static_cast<size_t>(program);
    return Access(edition, false, [index](const Layout& l) { return l.loggerConfig[index]; },
                  __FILE__, __LINE__);
}

std::string GetDefaultCrashDumpFolder(Edition edition)
{
    const std::string config = GetConfigFolder(edition);
    // Derived from the config folder, which does not depend on the recorder's storage:
    // "/srv/wq/Marden/config" gives "/srv/wq/Marden/crashdump".
    return boost::filesystem::path(config).parent_path().string() + "/crashdump";
}

std::string GetKindTempFolder(const std::string& kind)
{
    return GetTempFolder(EditionOfKind(kind));
}

std::string GetKindLogFolder(const std::string& kind)
{
    return GetLogFolder(EditionOfKind(kind));
}

std::string GetKindLoggerConfigPath(const std::string& kind)
{
    return GetLoggerConfigPath(EditionOfKind(kind), LogProgram::Pelion);
}

void ResetInstallLayoutForTesting()
{
    std::lock_guard lock(layoutMutex());
    // A fresh Layout also clears memoryOverlaySet, so the next build chooses the logger names
    // anew.
    for (Edition e : {Edition::Orvalis, Edition::OrvalisClient, Edition::Marden})
        LayoutOf(e) = Layout{};
}

bool ResetLoggerConfigPaths(bool storageAvailable)
{
    std::unique_lock<std::recursive_mutex> lock(layoutMutex(), std::defer_lock);
    try {
        lock.lock();
    } catch (const std::system_error&) {
        // A lock failure is reported as false here, where the accessors throw.
        return false;
    }
    if (!IsEmbeddedPlatform()) {
        std::printf("NOT XP embedded platform...... [%s:%d]\n", __FILE__, __LINE__);
        return false;
    }
    Layout& layout = LayoutOf(Edition::Orvalis);
    // The file names are built from the config folder, so an entry not yet built is filled first.
    // Doing so before the names are set also lets the first build use up its one-time overlay
    // choice, which the next line then replaces.
    if (layout.config.empty() && !BuildLayout(Edition::Orvalis, layout))
        return false;
    // The flag is turned round because the parameter asks for the overlay: with storage Pelion
    // gets "xcfg_logger_pelion.xml", without it "xcfg_logger_pelion_memoryoverlay.xml".
    SetLoggerConfigPaths(Edition::Orvalis, layout, !storageAvailable);
    return true;
}

} // namespace wq
