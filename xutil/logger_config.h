#pragma once

#include "xutil/xutil_api.h"
#include <string>

#include <log4cpp/LayoutAppender.hh>

/**
 * Loading a program's logger configuration file ("xcfg_logger_<program>.xml") into log4cpp.
 *
 *     <wq:common xmlns:wq="...">
 *       <wq:Appenders>
 *         <wq:RollingFileAppender name="main" file="%WQD_HOME%/Orvalis/log/pelion.log"
 *                                 size="10485760" bindex="3"/>
 *       </wq:Appenders>
 *       <wq:Loggers appender="main">
 *         <wq:Logger name="wq.common" priority="INFO" additivity="F"/>
 *       </wq:Loggers>
 *     </wq:common>
 *
 * Appender elements: wq:ConsoleAppender (standard output), wq:FileAppender, wq:RollingFileAppender,
 * wq:Win32DebugAppender (standard error on this platform) and wq:NTEventLogAppender (the system
 * log, with src_name as its identity). Every appender gets the layout
 * "%d{%Y-%m-%d %H:%M:%S.%l}\t%p\t%m%n". Appenders must precede the loggers that name them.
 *
 * load_logger and unload_logger are called on the program's main thread only. Diagnostics of the
 * set-up go to standard output: the log may not exist yet.
 */
namespace wq {

/** The layout of every appender made from a configuration file. */
inline constexpr const char* kLoggerPattern = "%d{%Y-%m-%d %H:%M:%S.%l}\t%p\t%m%n";

/**
 * Loads the configuration file (replacing an earlier one). False when the file is missing (on a
 * desktop system), when the embedded storage step fails or when a log folder step fails with a
 * file-system error. Throws InvalidArgumentException for a null path, XMLComposeException for
 * malformed XML, and passes other exceptions on (after printing them). update_registry asks for
 * the embedded installation's registry steps.
 */
WQ_XUTIL_API bool load_logger(const char* xconfig, bool update_registry);
inline bool load_logger(const std::string& xconfig, bool update_registry)
{
    return load_logger(xconfig.c_str(), update_registry);
}

/** The text of a program's logger configuration file that writes the records of every "wq"
 *  category at INFO and above to one rolling file at the absolute path `log_file` (10 MB, three
 *  earlier files kept): what an installation starts with when it has none. */
WQ_XUTIL_API std::string default_logger_config(const std::string& log_file);

/** Shuts the configured appenders down; false when nothing was loaded. */
WQ_XUTIL_API bool unload_logger(bool remove_registry);

/** Creates the missing folders of an absolute file path; false for a relative path or when a
 *  folder cannot be made. Throws InvalidArgumentException for an empty path. */
WQ_XUTIL_API bool make_dirs_for_file(const std::string& path);

/** An appender that writes each formatted record to standard output. */
class WQ_XUTIL_API ConsoleAppender : public log4cpp::LayoutAppender {
public:
    explicit ConsoleAppender(const std::string& name);
    ~ConsoleAppender() override;

    bool reopen() override;
    void close() override;

protected:
    void _append(const log4cpp::LoggingEvent& event) override;
};

} // namespace wq
