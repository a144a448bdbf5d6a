#include "xutil/logger_config.h"

#include <regex>

#include <boost/filesystem.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <log4cpp/Category.hh>
#include <log4cpp/FileAppender.hh>
#include <log4cpp/OstreamAppender.hh>
#include <log4cpp/RollingFileAppender.hh>
#include <log4cpp/SyslogAppender.hh>

#include "platform/embedded/WriteFilter.h"
#include "xutil/embedded_storage.h"
#include "xutil/exception.h"
#include "xutil/logger_config_handler.h"
#include "xutil/logging.h"
#include "xutil/tests/InitTestSupport.h"
#include "xutil/tests/XercesEnvironment.h"

namespace {

using ::testing::HasSubstr;
using namespace wq;
using wq::testing::ReadFile;
using wq::testing::ScopedEnv;
using wq::testing::ScopedMachineRegistry;
using wq::testing::TempDir;
using wq::testing::WriteFile;

std::string Config(const std::string& appenders, const std::string& loggers)
{
    return "<?xml version=\"1.0\"?>\n<wq:common xmlns:wq=\"urn:wq:common\">\n<wq:Appenders>" +
           appenders + "</wq:Appenders>\n" + loggers + "\n</wq:common>\n";
}

class LoggerConfigTest : public ::testing::Test {
protected:
    void SetUp() override { set_storage_log_base(""); }
    void TearDown() override
    {
        ::testing::internal::CaptureStdout();
        unload_logger(false);
        ::testing::internal::GetCapturedStdout();
        set_storage_log_base("");
    }

    /** Writes the configuration and loads it; returns the result and what was printed. */
    std::pair<bool, std::string> Load(const std::string& text, const std::string& name = "cfg.xml")
    {
        const std::string file = m_temp / name;
        WriteFile(file, text);
        ::testing::internal::CaptureStdout();
        bool ok = false;
        try {
            ok = load_logger(file, false);
        } catch (...) {
            ::testing::internal::GetCapturedStdout();
            throw;
        }
        return {ok, ::testing::internal::GetCapturedStdout()};
    }

    static log4cpp::Appender* Only(const std::string& category)
    {
        const log4cpp::AppenderSet all = log4cpp::Category::getInstance(category).getAllAppenders();
        return all.size() == 1 ? *all.begin() : nullptr;
    }

    TempDir m_temp{"wq-init"};
    ScopedMachineRegistry m_registry{m_temp / "registry"};
};

TEST_F(LoggerConfigTest, EveryAppenderKindReachesItsLoggers)
{
    const std::string logs = m_temp / "logs";
    const std::string text = Config(
        "<wq:ConsoleAppender name=\"con\"/>"
        "<wq:FileAppender name=\"file\" file=\"" + logs + "/plain/a.log\"/>"
        "<wq:RollingFileAppender name=\"roll\" file=\"" + logs + "/roll/b.log\" size=\"2048\" bindex=\"4\"/>"
        "<wq:RollingFileAppender name=\"rolldef\" file=\"" + logs + "/roll/c.log\"/>"
        "<wq:Win32DebugAppender name=\"dbg\"/>"
        "<wq:NTEventLogAppender name=\"evt\" src_name=\"orvalis-test\"/>",
        "<wq:Loggers appender=\"con\"><wq:Logger name=\"t.con\" priority=\"DEBUG\"/></wq:Loggers>"
        "<wq:Loggers appender=\"file\"><wq:Logger name=\"t.file\" priority=\"INFO\"/></wq:Loggers>"
        "<wq:Loggers appender=\"roll\"><wq:Logger name=\"t.roll\" priority=\"WARN\"/></wq:Loggers>"
        "<wq:Loggers appender=\"rolldef\"><wq:Logger name=\"t.rolldef\" priority=\"WARN\"/></wq:Loggers>"
        "<wq:Loggers appender=\"dbg\"><wq:Logger name=\"t.dbg\" priority=\"ERROR\"/></wq:Loggers>"
        "<wq:Loggers appender=\"evt\"><wq:Logger name=\"t.evt\" priority=\"ERROR\"/></wq:Loggers>");
    ASSERT_TRUE(Load(text).first);

    EXPECT_NE(nullptr, dynamic_cast<ConsoleAppender*>(Only("t.con")));
    auto* file = Only("t.file");
    EXPECT_NE(nullptr, dynamic_cast<log4cpp::FileAppender*>(file));
    EXPECT_EQ(nullptr, dynamic_cast<log4cpp::RollingFileAppender*>(file));
    auto* roll = dynamic_cast<log4cpp::RollingFileAppender*>(Only("t.roll"));
    ASSERT_NE(nullptr, roll);
    EXPECT_EQ(2048u, roll->getMaxFileSize());
    EXPECT_EQ(4u, roll->getMaxBackupIndex());
    auto* rollDefault = dynamic_cast<log4cpp::RollingFileAppender*>(Only("t.rolldef"));
    ASSERT_NE(nullptr, rollDefault);
    EXPECT_EQ(10485760u, rollDefault->getMaxFileSize());
    EXPECT_EQ(1u, rollDefault->getMaxBackupIndex());
    EXPECT_NE(nullptr, dynamic_cast<log4cpp::OstreamAppender*>(Only("t.dbg")));
    EXPECT_NE(nullptr, dynamic_cast<log4cpp::SyslogAppender*>(Only("t.evt")));
    EXPECT_TRUE(boost::filesystem::is_directory(logs + "/plain")) << "folders are made";

    // The console appender writes the pattern's record to standard output.
    ::testing::internal::CaptureStdout();
    log4cpp::Category::getInstance("t.con").debug("hello console");
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::regex_match(printed, std::regex("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}"
                                                     "\tDEBUG\thello console\n")))
        << printed;
}

TEST_F(LoggerConfigTest, AppenderNamesAndLoggerOrder)
{
    const std::string first = m_temp / "first.log";
    const std::string second = m_temp / "second.log";
    const std::string text = Config(
        "<wq:FileAppender name=\"dup\" file=\"" + first + "\"/>"
        "<wq:FileAppender name=\"dup\" file=\"" + second + "\"/>",
        // Loggers before an appender defined later: nothing configured.
        "<wq:Loggers appender=\"late\"><wq:Logger name=\"o.late\" priority=\"INFO\"/></wq:Loggers>"
        "<wq:Loggers><wq:Logger name=\"o.kept\" priority=\"INFO\"/></wq:Loggers>"
        "<wq:Loggers appender=\"dup\"><wq:Logger name=\"o.dup\" priority=\"INFO\"/></wq:Loggers>");
    const std::string withLate =
        text.substr(0, text.find("</wq:common>")) +
        "<wq:Appenders><wq:ConsoleAppender name=\"late\"/></wq:Appenders></wq:common>";
    ASSERT_TRUE(Load(withLate).first);

    EXPECT_TRUE(log4cpp::Category::getInstance("o.late").getAllAppenders().empty());
    EXPECT_TRUE(log4cpp::Category::getInstance("o.kept").getAllAppenders().empty())
        << "a Loggers element without appender keeps the stored (empty) name";
    log4cpp::Category::getInstance("o.dup").info("to the first");
    EXPECT_THAT(ReadFile(first), HasSubstr("\tINFO\tto the first\n"));
    EXPECT_EQ("", ReadFile(second)) << "the second appender of the name was dropped";
}

TEST_F(LoggerConfigTest, PriorityAndAdditivityTexts)
{
    struct Case {
        const char* priority;
        const char* additivity;
        log4cpp::Priority::Value expectedPriority;
        bool expectedAdditivity;
    };
    const Case cases[] = {
        {"ERROR", "T", 300, true},  {"WARN", "True", 400, false}, {"INFO", "t", 600, false},
        {"DEBUG", "1", 700, false}, {"Warn", "F", 800, false},    {"", "", 800, false},
    };
    std::string loggers = "<wq:Loggers appender=\"c\">";
    for (size_t i = 0; i < std::size(cases); ++i)
        loggers += "<wq:Logger name=\"p." + std::to_string(i) + "\" priority=\"" +
                   cases[i].priority + "\" additivity=\"" + cases[i].additivity + "\"/>";
    loggers += "</wq:Loggers>";
    ASSERT_TRUE(Load(Config("<wq:ConsoleAppender name=\"c\"/>", loggers)).first);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        log4cpp::Category& category = log4cpp::Category::getInstance("p." + std::to_string(i));
        EXPECT_EQ(cases[i].expectedPriority, category.getPriority());
        EXPECT_EQ(cases[i].expectedAdditivity, category.getAdditivity());
    }
}

TEST_F(LoggerConfigTest, LogPathTokenExpansion)
{
    ScopedEnv root("LOGROOT", std::string("/data"));
    ScopedEnv a("WQ_A", std::string("/one"));
    ScopedEnv b("WQ_B", std::string("/two"));
    ScopedEnv unset("WQ_UNSET_ROOT", std::nullopt);
    ScopedEnv empty("WQ_EMPTY_ROOT", std::string(""));
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"%LOGROOT%/logs/a.log", "/data/logs/a.log"},
        {"%WQ_UNSET_ROOT%/logs/a.log", "<null>/logs/a.log"},
        {"%WQ_EMPTY_ROOT%/a.log", "<null>/a.log"},
        {"%WQ_A%/%WQ_B%/x.log", "/one/%WQ_B%/x.log"}, // only the first token's name
        {"%WQ_A%/x/%WQ_A%.log", "/one/x//one.log"},
        {"%wq_a%/x.log", "<null>/x.log"}, // names are case-sensitive
        {"/plain/%/x.log", "/plain/%/x.log"},
        {"/var/log/x.log", "/var/log/x.log"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        ::testing::internal::CaptureStdout();
        LoggerConfigXMLHandler::interpret_log_path(c.in, out);
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.out, out) << c.in;
    }

    ScopedEnv huge("WQ_HUGE", std::string(10000, 'h'));
    std::string out;
    ::testing::internal::CaptureStdout();
    LoggerConfigXMLHandler::interpret_log_path("%WQ_HUGE%/x.log", out);
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), HasSubstr("failed to interpret log path."));
    EXPECT_EQ("%WQ_HUGE%/x.log", out);

    // A known storage base takes the place of any token.
    set_storage_log_base("/rec/WQD");
    LoggerConfigXMLHandler::interpret_log_path("%ANYTHING%/Orvalis/log/p.log", out);
    EXPECT_EQ("/rec/WQD/Orvalis/log/p.log", out);
    set_storage_log_base("");

    // On an embedded installation without storage: the embedded root folder.
    wq::testing::MarkEmbedded();
    embedded::SetEmbeddedRootFolder(std::string("/embedded/root"));
    LoggerConfigXMLHandler::interpret_log_path("%LOGROOT%/x.log", out);
    embedded::SetEmbeddedRootFolder(std::nullopt);
    EXPECT_EQ("/embedded/root/x.log", out);
}

TEST_F(LoggerConfigTest, FileAppenderWithUnusablePathIsLeftOut)
{
    ScopedEnv unset("WQ_UNSET_ROOT", std::nullopt);
    const auto [ok, printed] = Load(Config(
        "<wq:RollingFileAppender name=\"r\" file=\"%WQ_UNSET_ROOT%/logs/a.log\"/>"
        "<wq:FileAppender name=\"f\" file=\"relative/a.log\"/>",
        "<wq:Loggers appender=\"r\"><wq:Logger name=\"u.r\" priority=\"INFO\"/></wq:Loggers>"
        "<wq:Loggers appender=\"f\"><wq:Logger name=\"u.f\" priority=\"INFO\"/></wq:Loggers>"));
    EXPECT_TRUE(ok);
    EXPECT_THAT(printed, HasSubstr("In LoggerConfigXMLHandler::onStartElement, after make dir "
                                   "failed, file_path: [<null>/logs/a.log]"));
    EXPECT_TRUE(log4cpp::Category::getInstance("u.r").getAllAppenders().empty());
    EXPECT_TRUE(log4cpp::Category::getInstance("u.f").getAllAppenders().empty());
    EXPECT_FALSE(boost::filesystem::exists("<null>")) << "nothing made for a relative path";
    EXPECT_FALSE(boost::filesystem::exists("relative"));
}

TEST_F(LoggerConfigTest, MakeDirsForFile)
{
    const std::string deep = m_temp / "a/b/c/file.log";
    EXPECT_TRUE(make_dirs_for_file(deep));
    EXPECT_TRUE(boost::filesystem::is_directory(m_temp / "a/b/c"));
    EXPECT_FALSE(boost::filesystem::exists(deep)) << "the file itself is not made";
    EXPECT_TRUE(make_dirs_for_file(m_temp / "a//b/./x.log")) << "existing folders are fine";
    EXPECT_FALSE(make_dirs_for_file("a/b/file.log"));
    EXPECT_THROW(make_dirs_for_file(""), InvalidArgumentException);

    // A file where a folder should be: the file-system error is passed on.
    WriteFile(m_temp / "blocker", "x");
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(make_dirs_for_file(m_temp / "blocker/sub/x.log"), boost::filesystem::filesystem_error);
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("Caught  exception: [boost::filesystem::filesystem_error], err: ["));
}

TEST_F(LoggerConfigTest, LoadFailures)
{
    // Null path.
    EXPECT_THROW(load_logger(static_cast<const char*>(nullptr), false), InvalidArgumentException);

    // Missing file on a desktop system: false, earlier configuration stays.
    ASSERT_TRUE(Load(Config("<wq:ConsoleAppender name=\"c\"/>",
                            "<wq:Loggers appender=\"c\"><wq:Logger name=\"f.kept\" "
                            "priority=\"INFO\"/></wq:Loggers>")).first);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(load_logger(m_temp / "missing.xml", false));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(printed, HasSubstr("no log xconfig: [" + (m_temp / "missing.xml") +
                                   "] in load_logger()...... ["));
    EXPECT_THAT(printed, HasSubstr("In XP embedded platform, no log xconfig: ["));
    EXPECT_EQ(1u, log4cpp::Category::getInstance("f.kept").getAllAppenders().size());

    // Malformed XML.
    EXPECT_THROW(Load("<wq:common xmlns:wq=\"urn:x\"><wq:Appenders>"), XMLComposeException);

    // A file appender without a file attribute.
    EXPECT_THROW(Load(Config("<wq:FileAppender name=\"nofile\"/>", "")), InvalidArgumentException);

    // A file-system error while making the folders.
    WriteFile(m_temp / "blocker", "x");
    const auto [ok, out] =
        Load(Config("<wq:FileAppender name=\"b\" file=\"" + (m_temp / "blocker/x/a.log") + "\"/>", ""));
    EXPECT_FALSE(ok);
    EXPECT_THAT(out, HasSubstr("[boost::filesystem::filesystem_error]"));
}

TEST_F(LoggerConfigTest, ReloadAndUnload)
{
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(unload_logger(false)) << "nothing loaded yet";
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("unload_logger, LoggerConfigXMLHandler NOT ready ["));

    const std::string log = m_temp / "r/reload.log";
    const std::string text = Config("<wq:FileAppender name=\"f\" file=\"" + log + "\"/>",
                                    "<wq:Loggers appender=\"f\"><wq:Logger name=\"r.cat\" "
                                    "priority=\"INFO\"/></wq:Loggers>");
    ASSERT_TRUE(Load(text).first);
    const auto [ok, printed] = Load(text);
    ASSERT_TRUE(ok);
    EXPECT_THAT(printed, HasSubstr("clear & shutdown debug logger...... ["));
    EXPECT_EQ(1u, log4cpp::Category::getInstance("r.cat").getAllAppenders().size());
    log4cpp::Category::getInstance("r.cat").info("once");
    const std::string content = ReadFile(log);
    EXPECT_EQ(1, std::count(content.begin(), content.end(), '\n'));

    set_storage_log_base("/somewhere");
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(unload_logger(false));
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(log4cpp::Category::getInstance("r.cat").getAllAppenders().empty());
    EXPECT_EQ("", storage_log_base()) << "unload forgets the storage base";
}

// The configuration an installation starts with: every "wq" category, at INFO and above, in one
// rolling file, also in a folder whose name needs escaping in XML.
TEST_F(LoggerConfigTest, TheDefaultConfigurationLogsEveryProgramCategoryToItsFile)
{
    const std::string log = m_temp / "a&b <log>/pelion_debug.log";
    const auto [loaded, printed] = Load(default_logger_config(log));
    ASSERT_TRUE(loaded) << printed;
    log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern").info("pattern line");
    log4cpp::Category::getInstance("wq.vms.pelion.vantor_unit").error("unit line");
    log4cpp::Category::getInstance("wq.vms.lumoplayer.viewer").debug("below the priority");
    log4cpp::Category::getInstance("other").error("not a program category");
    const std::string text = ReadFile(log);
    EXPECT_THAT(text, HasSubstr("\tINFO\tpattern line\n"));
    EXPECT_THAT(text, HasSubstr("\tERROR\tunit line\n"));
    EXPECT_EQ(text.find("below the priority"), std::string::npos);
    EXPECT_EQ(text.find("not a program category"), std::string::npos);
    auto* roll = dynamic_cast<log4cpp::RollingFileAppender*>(Only("wq"));
    ASSERT_NE(nullptr, roll);
    EXPECT_EQ(10485760u, roll->getMaxFileSize());
    EXPECT_EQ(3u, roll->getMaxBackupIndex());
}

TEST_F(LoggerConfigTest, ProgramConfigurationFixtureWritesTheRecordLayout)
{
    ScopedEnv root("WQ_TEST_LOG_ROOT", m_temp.path());
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(load_logger(WQ_XUTIL_TEST_DATA "/xcfg_logger_daskel.xml", false));
    ::testing::internal::GetCapturedStdout();

    log4cpp::Category& category = log4cpp::Category::getInstance("wq.common");
    LogLine line(category);
    line.Format("fixture line %d", 42);
    line.Emit(600, 0xFFFF00B0, "source.cpp", 17);
    log4cpp::Category::getInstance("wq.common").debug("below the priority");

    const std::string text = ReadFile(m_temp / "daskel/daskel.log");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(
        text, match, std::regex("(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3})\tINFO\t(.*)\n")))
        << text;
    EXPECT_EQ(std::string(line.Message()), "fixture line 42");
    EXPECT_THAT(match[2].str(), HasSubstr("\tfixture line 42\tsource.cpp:17"));
}

} // namespace
