#include "xutil/install_layout.h"

#include <unistd.h>

#include <climits>

#include <boost/filesystem.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "xutil/embedded_storage.h"
#include "xutil/exception.h"
#include "xutil/tests/InitTestSupport.h"
#include "xutil/wq_init_guard.h"

namespace {

using namespace wq;
using wq::testing::ScopedEnv;
using wq::testing::ScopedMachineRegistry;
using wq::testing::TempDir;

/** The folder above this test program's own folder (which stands for an installation's bin). */
std::string ProgramRoot()
{
    return boost::filesystem::canonical("/proc/self/exe").parent_path().parent_path().string();
}

class InstallLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char cwd[PATH_MAX];
        ASSERT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
        m_oldCwd = cwd;
        ResetInstallLayoutForTesting();
        set_storage_log_base("");
    }
    void TearDown() override
    {
        ASSERT_EQ(0, chdir(m_oldCwd.c_str()));
        ResetInstallLayoutForTesting();
        set_storage_log_base("");
    }

    TempDir m_temp{"wq-init"};
    ScopedMachineRegistry m_registry{m_temp / "registry"};
    ScopedEnv m_home{"WQD_HOME", std::nullopt};
    std::string m_oldCwd;
};

TEST_F(InstallLayoutTest, FromInstallRootVariable)
{
    const std::string root = m_temp / "suite";
    m_home.Set(root + "//"); // trailing separators are dropped
    struct Case {
        Edition edition;
        const char* folder;
    };
    for (const Case& c : {Case{Edition::Orvalis, "/Orvalis"},
                          Case{Edition::OrvalisClient, "/Orvalis_Client"},
                          Case{Edition::Marden, "/Marden"}}) {
        SCOPED_TRACE(c.folder);
        const std::string base = root + c.folder;
        EXPECT_EQ(base + "/config", GetConfigFolder(c.edition));
        EXPECT_EQ(base + "/bin", GetBinFolder(c.edition));
        EXPECT_EQ(base + "/log", GetLogFolder(c.edition));
        EXPECT_EQ(base + "/temp", GetTempFolder(c.edition));
        EXPECT_EQ(base + "/config/product_version.xml", GetProductFilePath(c.edition));
        EXPECT_EQ(base + "/config/xcfg_logger_pelion.xml",
                  GetLoggerConfigPath(c.edition, LogProgram::Pelion));
        EXPECT_EQ(base + "/crashdump", GetDefaultCrashDumpFolder(c.edition));
    }
    EXPECT_EQ(root + "/Orvalis/config/xcfg_logger_brevik.xml", OrvalisInstallPath::logConfigBrevik());
    EXPECT_EQ(root + "/Orvalis/log", OrvalisInstallPath::log());
    EXPECT_EQ(root + "/Marden/config/xcfg_logger_lumoview.xml",
              WQInitGuard::LoggerConfigPath(Edition::Marden, LogProgram::Lumoview));
    EXPECT_EQ(root + "/Orvalis_Client/temp", GetKindTempFolder("Orvalis Client"));
    EXPECT_EQ(root + "/Marden/log", GetKindLogFolder("Marden"));
    EXPECT_EQ(root + "/Orvalis/config/xcfg_logger_pelion.xml", GetKindLoggerConfigPath("Orvalis"));
}

TEST_F(InstallLayoutTest, ProgramsAndKindsOutsideTheEditionAreRefused)
{
    m_home.Set(m_temp.path());
    EXPECT_THROW(GetLoggerConfigPath(Edition::OrvalisClient, LogProgram::Lumoview),
                 InvalidArgumentException);
    EXPECT_THROW(MardenInstallPath::logConfigBrevik(), InvalidArgumentException);
    EXPECT_THROW(GetKindTempFolder("Orvalis_Client"), InvalidArgumentException);
    EXPECT_TRUE(EditionHasProgram(Edition::Orvalis, LogProgram::Watchdog));
    EXPECT_FALSE(EditionHasProgram(Edition::Marden, LogProgram::Orvalis));
}

// Without the variable the installation is the one that holds the running program (this test
// program's folder stands for the bin folder), whatever folder it was started from: a program
// started from elsewhere finds its own configuration and keeps its files inside its own tree.
TEST_F(InstallLayoutTest, FromTheProgramsFolderWithoutVariable)
{
    const std::string root = ProgramRoot();
    const std::string elsewhere = m_temp / "elsewhere/bin";
    boost::filesystem::create_directories(elsewhere);
    ASSERT_EQ(0, chdir(elsewhere.c_str()));
    for (const std::optional<std::string>& unset : {std::optional<std::string>(),
                                                     std::optional<std::string>("")}) {
        m_home.Set(unset); // absent and empty mean the same
        EXPECT_EQ(root + "/config", GetConfigFolder(Edition::Orvalis));
        EXPECT_EQ(root + "/bin", GetBinFolder(Edition::Orvalis));
        // The edition Orvalis keeps its product folder for logs and temporary files.
        EXPECT_EQ(root + "/Orvalis/log", GetLogFolder(Edition::Orvalis));
        EXPECT_EQ(root + "/Orvalis/temp", GetTempFolder(Edition::Orvalis));
        EXPECT_EQ(root + "/log", GetLogFolder(Edition::Marden));
        EXPECT_EQ(root + "/temp", GetKindTempFolder("Marden"));
        EXPECT_EQ(root + "/config/xcfg_logger_pelion.xml", GetKindLoggerConfigPath("Marden"));
        EXPECT_EQ(root + "/config/xcfg_logger_kestrel.xml",
                  OrvalisClientInstallPath::logConfigKestrel());
        ResetInstallLayoutForTesting();
    }

    // A current folder that no longer exists does not matter either.
    const std::string gone = m_temp / "gone";
    boost::filesystem::create_directories(gone);
    ASSERT_EQ(0, chdir(gone.c_str()));
    boost::filesystem::remove(gone);
    EXPECT_EQ(root + "/log", GetLogFolder(Edition::OrvalisClient));
}

TEST_F(InstallLayoutTest, LayoutThatCannotBeBuiltThrows)
{
    m_home.Set(std::string(1000, 'a'));
    EXPECT_THROW(GetConfigFolder(Edition::Orvalis), SystemCallException);
    m_home.Set("/" + std::string(998, 'a'));
    EXPECT_EQ("/" + std::string(998, 'a') + "/Marden/config", GetConfigFolder(Edition::Marden));
}

TEST_F(InstallLayoutTest, LogAndTempFollowTheStorageOnAnEmbeddedSystem)
{
    wq::testing::MarkEmbedded();
    const std::string root = m_temp / "suite";
    m_home.Set(root);

    // No storage known: empty log and temp folders, no exception; memory-overlay names.
    EXPECT_EQ("", GetLogFolder(Edition::Orvalis));
    EXPECT_EQ("", OrvalisInstallPath::temp());
    EXPECT_EQ(root + "/Orvalis/config/xcfg_logger_pelion_memoryoverlay.xml",
              OrvalisInstallPath::logConfigPELION());
    EXPECT_EQ(root + "/Marden/log", GetLogFolder(Edition::Marden)) << "other editions unchanged";
    EXPECT_EQ(root + "/Marden/config/xcfg_logger_pelion.xml", MardenInstallPath::logConfigPELION());

    // The storage step switches the names; later builds leave them as they are.
    EXPECT_TRUE(ResetLoggerConfigPaths(true));
    GetLogFolder(Edition::Orvalis);
    EXPECT_EQ(root + "/Orvalis/config/xcfg_logger_orvalis.xml",
              GetLoggerConfigPath(Edition::Orvalis, LogProgram::Orvalis));
    EXPECT_TRUE(ResetLoggerConfigPaths(false));
    EXPECT_EQ(root + "/Orvalis/config/xcfg_logger_watchdog_memoryoverlay.xml",
              GetLoggerConfigPath(Edition::Orvalis, LogProgram::Watchdog));

    // The storage path last written to the registry, then the one found by the logger set-up.
    wq::testing::SetRegistryText("SOFTWARE\\WQD_ORVALIS", "EmbeddedPath", "/rec/WQD");
    EXPECT_EQ("/rec/WQD/Orvalis/log", GetLogFolder(Edition::Orvalis));
    set_storage_log_base("/store/WQD");
    EXPECT_EQ("/store/WQD/Orvalis/temp", GetTempFolder(Edition::Orvalis));

    // Without the variable the names are always the plain ones.
    m_home.Set(std::nullopt);
    ResetInstallLayoutForTesting();
    EXPECT_EQ(ProgramRoot() + "/config/xcfg_logger_pelion.xml", OrvalisInstallPath::logConfigPELION());
}

TEST_F(InstallLayoutTest, ResetOfLoggerPathsOnlyOnEmbeddedSystems)
{
    m_home.Set(m_temp.path());
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(ResetLoggerConfigPaths(false));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                ::testing::StartsWith("NOT XP embedded platform...... ["));
    EXPECT_EQ(m_temp / "Orvalis/config/xcfg_logger_pelion.xml", OrvalisInstallPath::logConfigPELION());
}

} // namespace
