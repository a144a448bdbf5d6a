#pragma once

#include "xutil/xutil_api.h"
#include <optional>
#include <string>

namespace wq {

/** The three product editions, each with its own install layout. */
enum class Edition { Orvalis, OrvalisClient, Marden };

/** Programs that have a logger configuration file "xcfg_logger_<program>.xml". */
enum class LogProgram { Orvalis, Pelion, Brevik, Keyboard, Daskel, Kestrel, Lumoview, Watchdog };

/** "orvalis", "pelion", ... */
WQ_XUTIL_API const char* LogProgramName(LogProgram program);
/** Whether the edition has a logger configuration file for the program. */
WQ_XUTIL_API bool EditionHasProgram(Edition edition, LogProgram program);
/** The edition of a product name: "Orvalis", "Orvalis Client" or "Marden"; nothing otherwise. */
WQ_XUTIL_API std::optional<Edition> EditionFromProductName(const std::string& productName);

/**
 * Install layout accessors. The layout is worked out from the environment variable "WQD_HOME"
 * (root/<product folder>/bin, log, temp, config) or, without it, from the parent of the running
 * program's folder (root/bin, ...; the current folder stands in for the program's folder only
 * when the program's path cannot be read). The log and temp folders are rebuilt on every call
 * (the recorder's storage may have moved them); the other entries are built once. Each throws
 * SystemCallException when the layout cannot be built (a "WQD_HOME" of 1000 characters or more,
 * no folder to start from). The results are copies.
 *
 * On an embedded installation the edition Orvalis puts its log and temp folders on the
 * recorder's storage (<storage>/Orvalis/log), or leaves them empty when no storage is known.
 */
WQ_XUTIL_API std::string GetBinFolder(Edition edition);
WQ_XUTIL_API std::string GetConfigFolder(Edition edition);
WQ_XUTIL_API std::string GetLogFolder(Edition edition);
WQ_XUTIL_API std::string GetTempFolder(Edition edition);
WQ_XUTIL_API std::string GetProductFilePath(Edition edition);
/** Throws InvalidArgumentException when the edition has no such program. */
WQ_XUTIL_API std::string GetLoggerConfigPath(Edition edition, LogProgram program);
/** Where crash dumps go when no log folder is known: "crashdump" beside the config folder. */
WQ_XUTIL_API std::string GetDefaultCrashDumpFolder(Edition edition);

/** By product name ("Orvalis", "Orvalis Client", "Marden"); InvalidArgumentException for
 *  any other name. */
WQ_XUTIL_API std::string GetKindTempFolder(const std::string& kind);
WQ_XUTIL_API std::string GetKindLogFolder(const std::string& kind);
/** The main program's ("pelion") logger configuration file of the edition. */
WQ_XUTIL_API std::string GetKindLoggerConfigPath(const std::string& kind);

/** Rewrites the edition Orvalis's logger configuration paths: plain names with storage,
 *  "_memoryoverlay" names without. Only on an embedded installation; false (with a printed line)
 *  elsewhere. */
WQ_XUTIL_API bool ResetLoggerConfigPaths(bool storageAvailable);

/** Forgets every edition's layout, as at process start. For tests. */
WQ_XUTIL_API void ResetInstallLayoutForTesting();

/** Accessors per edition, named as their callers know them. */
template <Edition E>
struct InstallPath {
    static std::string bin() { return GetBinFolder(E); }
    static std::string log() { return GetLogFolder(E); }
    static std::string temp() { return GetTempFolder(E); }
    static std::string config() { return GetConfigFolder(E); }
    static std::string productFile() { return GetProductFilePath(E); }
    static std::string logConfig(LogProgram program) { return GetLoggerConfigPath(E, program); }
    static std::string logConfigPELION() { return GetLoggerConfigPath(E, LogProgram::Pelion); }
    static std::string logConfigBrevik() { return GetLoggerConfigPath(E, LogProgram::Brevik); }
    static std::string logConfigKestrel() { return GetLoggerConfigPath(E, LogProgram::Kestrel); }
    static std::string logConfigDaskel() { return GetLoggerConfigPath(E, LogProgram::Daskel); }
};
using OrvalisInstallPath = InstallPath<Edition::Orvalis>;
using OrvalisClientInstallPath = InstallPath<Edition::OrvalisClient>;
using MardenInstallPath = InstallPath<Edition::Marden>;

} // namespace wq
