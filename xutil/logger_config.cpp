/*
 * Turns an XML logger configuration into live log4cpp appenders and categories. load_logger shuts
 * down any earlier set-up, runs a SAX parse and lets the handler act on each start tag: appender
 * elements are built and registered by name, and logger elements look a registered appender up and
 * attach it to a category. The static registry owns the appenders while categories hold bare
 * references, so every teardown goes through ShutdownAppenders. File paths pass through
 * interpret_log_path and then make_dirs_for_file before a file appender opens them.
 */
#include "xutil/logger_config.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include <boost/algorithm/string/replace.hpp>
#include <boost/filesystem/operations.hpp>
#include <boost/regex.hpp>

#include <log4cpp/Category.hh>
#include <log4cpp/FileAppender.hh>
#include <log4cpp/OstreamAppender.hh>
#include <log4cpp/PatternLayout.hh>
#include <log4cpp/Priority.hh>
#include <log4cpp/RollingFileAppender.hh>
#include <log4cpp/SyslogAppender.hh>

#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "platform/embedded/WriteFilter.h"
#include "xutil/embedded_storage.h"
#include "xutil/exception.h"
#include "xutil/logger_config_handler.h"
#include "xutil/logging.h"
#include "xutil/network.h"

namespace wq {
namespace {

// The code on the lines that make_dirs_for_file logs; LogLine::Emit prints it as 0xffff0002.
constexpr uint32_t kFoundationCode = 0xFFFF0002;
// Limit for the value of an environment variable in a log path: 9999 characters are accepted,
// 10000 are refused.
constexpr size_t kEnvBufferSize = 10000;
// Group 2 is the bare name: "%WQD_HOME%/a.log" yields "WQD_HOME". The name needs at least one
// character, so "%%" is no token.
constexpr const char* kTokenPattern = "([%]{1})([a-zA-Z0-9_]{1,})([%]{1})";

// onStartElement compares these paths as whole text with GetCurrentPath(); an element at any other
// path creates nothing.
constexpr const char* kConsolePath = "/wq:common/wq:Appenders/wq:ConsoleAppender";
constexpr const char* kFilePath = "/wq:common/wq:Appenders/wq:FileAppender";
constexpr const char* kRollingPath = "/wq:common/wq:Appenders/wq:RollingFileAppender";
constexpr const char* kDebugPath = "/wq:common/wq:Appenders/wq:Win32DebugAppender";
constexpr const char* kEventLogPath = "/wq:common/wq:Appenders/wq:NTEventLogAppender";
constexpr const char* kLoggersPath = "/wq:common/wq:Loggers";
constexpr const char* kLoggerPath = "/wq:common/wq:Loggers/wq:Logger";

/** The appenders made from the configuration file; the categories only refer to them. */
std::map<std::string, std::shared_ptr<log4cpp::Appender>>& appender_registry()
{
    // Built on first use. Whether it is empty is also the test that load_logger and unload_logger
    // use for an active set-up.
    static std::map<std::string, std::shared_ptr<log4cpp::Appender>> registry;
    return registry;
}

std::string XmlUtf8(const XMLCh* text)
{
    // The text is copied into the string before the temporary returned by XmlToUtf8 goes away.
    return std::string(XmlToUtf8(text).c_str());
}

/** The attributes of one element, by qualified name, in document order. */
std::vector<std::pair<std::string, std::string>> ReadAttributes(const xercesc::Attributes& attrs)
{
    std::vector<std::pair<std::string, std::string>> result;
    for (XMLSize_t i = 0; i < attrs.getLength(); ++i)
        result.emplace_back(XmlUtf8(attrs.getQName(i)), XmlUtf8(attrs.getValue(i)));
    return result;
}

// The match is exact and case-sensitive. Other text, such as "error" or a missing attribute, gives
// NOTSET, with which a category follows the nearest parent that has a priority.
log4cpp::Priority::Value ParsePriority(const std::string& text)
{
    if (text == "ERROR")
        return log4cpp::Priority::ERROR;
    if (text == "WARN")
        return log4cpp::Priority::WARN;
    if (text == "INFO")
        return log4cpp::Priority::INFO;
    if (text == "DEBUG")
        return log4cpp::Priority::DEBUG;
    return log4cpp::Priority::NOTSET;
}

// Takes ownership of the appender and gives it the common layout before it becomes visible in the
// registry, so no category can be attached to an appender without that layout.
void Register(const std::string& name, std::unique_ptr<log4cpp::Appender> appender)
{
    auto layout = std::make_unique<log4cpp::PatternLayout>();
    layout->setConversionPattern(kLoggerPattern);
    appender->setLayout(layout.release()); // the appender owns its layout
    // An appender of a name already registered is dropped: the first one stays.
    appender_registry().emplace(name, std::shared_ptr<log4cpp::Appender>(std::move(appender)));
}

// The order matters: the shutdown makes the categories let go of their appenders, and only then
// may the registry destroy them. The other way round, categories would hold dangling references.
void ShutdownAppenders()
{
    log4cpp::Category::shutdown();
    appender_registry().clear();
}

} // namespace

// ---------------------------------------------------------------------------------------------

ConsoleAppender::ConsoleAppender(const std::string& name) : log4cpp::LayoutAppender(name) {}

ConsoleAppender::~ConsoleAppender() = default;

// Standard output is not opened by this appender, so there is nothing to reopen and success is
// reported.
bool ConsoleAppender::reopen()
{
    return true;
}

// Standard output belongs to the process and stays open for its other users.
void ConsoleAppender::close() {}

void ConsoleAppender::_append(const log4cpp::LoggingEvent& event)
{
    const std::string text = _getLayout().format(event);
    // The record goes in as an argument, not as the format, so a message such as "50% done" is
    // printed literally.
    std::printf("%s", text.c_str());
    // Standard output is block buffered when it goes to a pipe or a file; flushing after each
    // record keeps the output current even if the process ends abruptly.
    std::fflush(stdout);
}

// ---------------------------------------------------------------------------------------------

LoggerConfigXMLHandler::LoggerConfigXMLHandler() : GenericXMLHandler("/") {}

LoggerConfigXMLHandler::~LoggerConfigXMLHandler() = default;

// The whole configuration sits in attributes, so only onStartElement has work to do; the other
// callbacks are empty.
void LoggerConfigXMLHandler::onStartDocument() {}
void LoggerConfigXMLHandler::onEndDocument() {}
void LoggerConfigXMLHandler::onCharacters(const XMLCh* const, const XMLSize_t) {}
void LoggerConfigXMLHandler::onEndElement(const XMLCh* const, const XMLCh* const,
                                          const XMLCh* const)
{
}

// Gathers the attributes into locals first, whatever the element, and then acts on the element's
// path. A return in a branch skips just this element and the parse goes on; an exception ends the
// load.
void LoggerConfigXMLHandler::onStartElement(const XMLCh* const, const XMLCh* const,
                                            const XMLCh* const,
                                            const xercesc::Attributes& attributes)
{
    const std::string& path = GetCurrentPath();
    const auto attrs = ReadAttributes(attributes);

    std::string name;
    std::string file;
    bool hasFile = false;
    // Used when the attribute is absent: 10 * 1024 * 1024 bytes, and below it one earlier file.
    size_t size = 10485760;
    unsigned int bindex = 1;
    std::string srcName;
    for (const auto& [key, value] : attrs) {
        if (key == "name") {
            name = value;
        } else if (key == "file") {
            interpret_log_path(value, file);
            hasFile = true;
        } else if (key == "size") {
            // atoi stops at the first character that is no digit, so "10MB" means 10 and "abc"
            // means 0; a negative number is raised to 0 before the cast, which would otherwise
            // turn it into a huge size.
            size = static_cast<size_t>(std::max(0, std::atoi(value.c_str())));
        } else if (key == "bindex") {
            bindex = static_cast<unsigned int>(std::max(0, std::atoi(value.c_str())));
        } else if (key == "src_name") {
            srcName = value;
        }
    }

    if (path == kConsolePath) {
        Register(name, std::make_unique<ConsoleAppender>(name));
    } else if (path == kFilePath) {
        // A missing file attribute is passed on as an empty path, which throws
        // InvalidArgumentException. A relative path merely returns false, and then only this
        // appender is left out.
        if (!make_dirs_for_file(hasFile ? file : std::string()))
            return;
        // Opened for appending, so the records of earlier runs are kept; a newly created file is
        // writable by its owner only.
        Register(name, std::make_unique<log4cpp::FileAppender>(name, file, true, 0644));
    } else if (path == kRollingPath) {
        if (!make_dirs_for_file(hasFile ? file : std::string())) {
            std::printf("In LoggerConfigXMLHandler::onStartElement, after make dir failed, "
                        "file_path: [%s] ,  [%s, %d]\n",
                        file.c_str(), __FILE__, __LINE__);
            return;
        }
        // The file is rolled over once it passes size, and up to bindex earlier files are kept
        // beside it.
        Register(name, std::make_unique<log4cpp::RollingFileAppender>(name, file, size, bindex,
                                                                       true, 0644));
    } else if (path == kDebugPath) {
        // No debugger output channel here: the records go to standard error.
        Register(name, std::make_unique<log4cpp::OstreamAppender>(name, &std::cerr));
    } else if (path == kEventLogPath) {
        // The system log stands for the event log; the source name is the identity.
        Register(name, std::make_unique<log4cpp::SyslogAppender>(name, srcName));
    } else if (path == kLoggersPath) {
        // Remembered in the handler because the Logger elements inside arrive in later calls of
        // their own.
        for (const auto& [key, value] : attrs)
            if (key == "appender")
                m_loggersAppender = value;
    } else if (path == kLoggerPath) {
        if (m_loggersAppender.empty())
            return;
        std::string priority;
        std::string additivity;
        for (const auto& [key, value] : attrs) {
            if (key == "priority")
                priority = value;
            else if (key == "additivity")
                additivity = value;
        }
        // An appender that was skipped, for instance because its folder could not be made, is not
        // found here, and the category then stays untouched.
        const auto found = appender_registry().find(m_loggersAppender);
        if (found == appender_registry().end())
            return;
        log4cpp::Category& category = log4cpp::Category::getInstance(name);
        // Only the exact text "T" passes records on to the parent categories' appenders as well;
        // anything else, including a missing attribute, keeps them here.
        category.setAdditivity(additivity == "T");
        category.setPriority(ParsePriority(priority));
        category.addAppender(*found->second); // the registry keeps ownership
    }
}

// The path is escaped one character at a time, so the parser hands back exactly the path given,
// even one like "/var/R&D/x.log". An apostrophe needs no escape because the attribute is enclosed
// in double quotes. Percent signs are kept, so a "%NAME%" token in the path is still expanded at
// load time.
std::string default_logger_config(const std::string& log_file)
{
    std::string file;
    for (const char c : log_file) {
        switch (c) {
        case '&': file += "&amp;"; break;
        case '<': file += "&lt;"; break;
        case '>': file += "&gt;"; break;
        case '"': file += "&quot;"; break;
        default: file += c;
        }
    }
    // Categories such as "wq.common.all" are children of "wq": without settings of their own they
    // take its INFO priority, and their records climb to its appender.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<wq:common xmlns:wq=\"urn:wq:common\">\n"
           "  <wq:Appenders>\n"
           "    <wq:RollingFileAppender name=\"main\" file=\"" + file + "\" size=\"10485760\" bindex=\"3\"/>\n"
           "  </wq:Appenders>\n"
           "  <wq:Loggers appender=\"main\">\n"
           "    <wq:Logger name=\"wq\" priority=\"INFO\" additivity=\"F\"/>\n"
           "  </wq:Loggers>\n"
           "</wq:common>\n";
}

// The first token decides the name, and then every occurrence of that same token is replaced while
// other tokens stay. With the storage base "/data", "%A%/%B%/%A%.log" becomes
// "/data/%B%//data.log".
void LoggerConfigXMLHandler::interpret_log_path(const std::string& in, std::string& out)
{
    // Set before anything can fail, so each early return leaves the caller with the path
    // unexpanded.
    out = in;
    if (in.empty()) {
        std::printf("failed to interpret log path. [%s:%d]\n", __FILE__, __LINE__);
        return;
    }
    static const boost::regex token(kTokenPattern, boost::regex::perl);
    boost::smatch match;
    // A path without a token is valid and is used as it stands; the print is only a trace.
    if (!boost::regex_search(in, match, token)) {
        std::printf("FILE : %s LINE : %d  \n", __FILE__, __LINE__);
        return;
    }
    const std::string name = match[2].str();
    const std::string tokenText = "%" + name + "%";

    // A known storage base wins over the environment and replaces the token whatever its name is.
    const std::string base = storage_log_base();
    if (!base.empty()) {
        boost::algorithm::replace_all(out, tokenText, base);
        return;
    }
    const char* env = std::getenv(name.c_str());
    if (env != nullptr && std::strlen(env) >= kEnvBufferSize) {
        std::printf("failed to interpret log path. [%s:%d]\n", __FILE__, __LINE__);
        return;
    }
    // With the variable unset, "%WQD_HOME%/log/a.log" becomes "<null>/log/a.log". That path is
    // relative, so make_dirs_for_file refuses it and the appender is skipped.
    std::string replacement;
    if (IsEmbeddedPlatform())
        replacement = embedded::EmbeddedRootFolder();
    else if (env != nullptr && *env != '\0')
        replacement = env;
    else
        replacement = "<null>";
    boost::algorithm::replace_all(out, tokenText, replacement);
}

// ---------------------------------------------------------------------------------------------

bool make_dirs_for_file(const std::string& path)
{
    namespace fs = boost::filesystem;
    if (path.empty())
        WQ_THROW(InvalidArgumentException);
    try {
        const fs::path whole(path);
        // The prefixes below are rebuilt from the root, which would put the folders of a relative
        // path in the wrong place.
        if (!whole.is_absolute())
            return false;

        std::vector<std::string> pieces;
        size_t start = 0;
        // Empty pieces are dropped, so "/var//log/a.log" gives "var", "log" and "a.log". The bound
        // includes path.size() because a trailing slash leaves start exactly there, where substr
        // still returns an empty string.
        while (start <= path.size()) {
            const size_t end = path.find('/', start);
            const std::string piece =
                path.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!piece.empty())
                pieces.push_back(piece);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        std::string prefix;
        for (const std::string& piece : pieces) {
            prefix += "/" + piece;
            const fs::path folder(prefix);
            // The last prefix equals the whole path and names the file itself; it is passed over
            // so that no folder takes the file's name. For "/var/log/a.log" only "/var" and
            // "/var/log" can be created, parents first.
            if (folder.lexically_normal() == whole.lexically_normal() || fs::exists(folder))
                continue;
            // Errors such as a denied permission do not come back as false; they arrive as
            // filesystem_error in the handler below.
            if (!fs::create_directory(folder)) {
                WQ_LOG(log4cpp::Category::getInstance("wq.common.all"), 400, kFoundationCode,
                       "failed to created folder, %s.", prefix.c_str());
                return false;
            }
        }
        return true;
    } catch (const fs::filesystem_error& e) {
        std::printf("Caught  exception: [boost::filesystem::filesystem_error], err: [%d, %s], "
                    "[%s, %d]\n",
                    e.code().value(), e.what(), __FILE__, __LINE__);
        // load_logger turns this exception into a false result; a direct caller has to expect it.
        throw;
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    } catch (const std::exception& e) {
        WQ_LOG(log4cpp::Category::getInstance("wq.common.all"), 400, kFoundationCode,
               "Caught std::exception: %s.", e.what());
        std::printf("catch exception: [%s]\n", e.what());
        throw;
    }
}

// ---------------------------------------------------------------------------------------------

bool load_logger(const char* xconfig, bool update_registry)
{
    if (xconfig == nullptr)
        WQ_THROW(InvalidArgumentException);

    boost::system::error_code ec;
    const bool embedded = IsEmbeddedPlatform();
    // With the error code argument this call does not throw; a path that cannot be examined counts
    // as missing.
    if (!boost::filesystem::exists(xconfig, ec)) {
        std::printf("no log xconfig: [%s] in load_logger()...... [%s:%d]\n", xconfig, __FILE__,
                    __LINE__);
        // On an embedded installation the storage step may choose another file.
        if (!embedded) {
            std::printf("In XP embedded platform, no log xconfig: [%s] in load_logger()...... "
                        "[%s:%d]\n",
                        xconfig, __FILE__, __LINE__);
            return false;
        }
    }

    // Register keeps the first appender of a name, so without this step an old "main" would
    // survive a reload. A desktop system whose file is missing has already returned, and its
    // earlier set-up stays active.
    if (!appender_registry().empty()) {
        ShutdownAppenders();
        std::printf("clear & shutdown debug logger...... [%s:%d]\n", __FILE__, __LINE__);
    }

    // The storage step gets this by reference, and the parser reads whatever it holds afterwards.
    // If the step fails, the earlier set-up is already shut down.
    std::string fileToParse = xconfig;
    if (embedded && !embedded_storage_step(xconfig, update_registry, fileToParse))
        return false;

    // Xerces errors leave as XMLComposeException, file-system errors become false, other standard
    // exceptions pass through and the rest become UnknownException. Appenders registered before a
    // failure remain until the next load or unload_logger.
    try {
        auto reader = CreateSAX2Reader();
        reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
        reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpacePrefixes, false);
        LoggerConfigXMLHandler handler;
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        reader->parse(fileToParse.c_str());
    } catch (const xercesc::OutOfMemoryException& e) {
        std::printf("Caught <OutOfMemoryException> exception, code(%d), errmsg(%s).", 266,
                    XmlUtf8(e.getMessage()).c_str());
        WQ_THROW(XMLComposeException);
    } catch (const xercesc::SAXException& e) {
        std::printf("Caught <SAXException> exception, errmsg(%s).", XmlUtf8(e.getMessage()).c_str());
        WQ_THROW(XMLComposeException);
    } catch (const xercesc::XMLException& e) {
        std::printf("Caught <XMLException> exception, code(%d), errmsg(%s).",
                    static_cast<int>(e.getCode()), XmlUtf8(e.getMessage()).c_str());
        WQ_THROW(XMLComposeException);
    } catch (const boost::filesystem::filesystem_error& e) {
        // This handler must stand before the one for std::exception, its base class, or a folder
        // failure would be thrown on instead of returning false.
        std::printf("Caught  exception: [boost::filesystem::filesystem_error], err: [%d, %s], "
                    "[%s, %d]\n",
                    e.code().value(), e.what(), __FILE__, __LINE__);
        return false;
    } catch (const std::exception& e) {
        std::printf("Caught  exception: [%s], [%s, %d]\n", e.what(), __FILE__, __LINE__);
        throw;
    } catch (...) {
        std::printf("Caught unknown exception, [%s, %d]\n", __FILE__, __LINE__);
        WQ_THROW(UnknownException);
    }

    // Runs last, so a configuration that failed to parse does not reach the registry step.
    if (embedded && update_registry && !update_registery_for_embedded()) {
        std::printf("update registry for storage consideration failed. [%s:%d]\n", __FILE__,
                    __LINE__);
        return false;
    }
    return true;
}

// A failed registry removal is only printed and does not change the result, which depends on
// whether appenders were registered.
bool unload_logger(bool remove_registry)
{
    if (remove_registry && IsEmbeddedPlatform() && !remove_embedded_registry())
        std::printf("In unload_logger(), invoke remove_embedded_registry() failed [%s, %d]\n",
                    __FILE__, __LINE__);
    if (appender_registry().empty()) {
        std::printf("unload_logger, LoggerConfigXMLHandler NOT ready [%s, %d]\n", __FILE__,
                    __LINE__);
        return false;
    }
    ShutdownAppenders();
    // With an empty base, interpret_log_path turns to the embedded root folder or the environment
    // again at the next load.
    set_storage_log_base(std::string());
    return true;
}

} // namespace wq
