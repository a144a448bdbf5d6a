#pragma once

#include "TarselCommon/TarselCommonApi.h"

#include <string>

namespace wq {

/**
 * File-system chores of the suite: the program folder, whole-file UTF-8 text files, the
 * temporary folders of the map view and the export queue, the main program's log configuration.
 * Application kinds are "Orvalis", "Orvalis Client" and "Marden", compared exactly.
 */
class TARSELCOMMON_API TarselCommonUtility {
public:
    /** The folder of the running program, with a trailing '/'. */
    static std::u16string GetExeFolder();
    /** Replaces the program folder for tests (empty: the real one again). */
    static void SetExeFolderForTesting(const std::u16string& folder);

    /** Writes the UTF-8 bytes of the text and one zero byte, no byte-order mark. The text goes
     *  to a temporary file beside the target, which then replaces it, so a failure leaves the
     *  old file as it was. False when the file cannot be written. */
    static bool WriteToFile(const std::u16string& path, const std::u16string& text);
    /** Empties `text`, then reads the whole file as UTF-8 (up to its first zero character).
     *  False when the file cannot be opened; true for an empty file. */
    static bool ReadFromFile(const std::u16string& path, std::u16string& text);
    static std::u16string ReadFromFile(const std::u16string& path);

    /** The main program's log configuration of the kind; InitialException for another kind. */
    static std::string GetDebugLoggerPath(const std::string& kind);
    /** "<temp folder of the kind>/mapview_temp/", made when missing. */
    static std::u16string GetMapViewTempFolder(const std::string& kind);
    /** "<temp folder of the kind>/spooler_temp/", made when missing. */
    static std::u16string GetSpoolerTempFolder(const std::string& kind);
};

/** The whole file's bytes; false when it cannot be opened. */
bool ReadFileBytes(const std::string& path, std::string& bytes);

/** Writes bytes to a temporary file beside `path` and renames it over `path`; false (and the
 *  old file untouched) on any failure. */
bool ReplaceFileContents(const std::string& path, const std::string& bytes);

} // namespace wq
