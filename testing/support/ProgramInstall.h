#pragma once

// An install folder for a whole test program that runs the main program's code: the program
// folder, the product files (descriptor and profile with the professional edition), logs, and the
// user's configuration and runtime folders, all under one temporary folder removed at the end.
// Register one per test program:
//
//     const bool kInstall = (::testing::AddGlobalTestEnvironment(
//         new wq::test::ProgramInstallEnvironment("wq-settings", "Orvalis")), true);

#include "TarselCommon/config/ProductProfileHandler.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselKernel/units/BkLogger.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/wq_init_guard.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace wq::test {

class ProgramInstallEnvironment final : public ::testing::Environment {
public:
    /** `prefix` names the temporary folder (with the process id); `product` the product name. */
    ProgramInstallEnvironment(std::string prefix, std::string product)
        : m_prefix(std::move(prefix)), m_product(std::move(product))
    {
    }

    /** The install folder of the running test program. */
    static const std::filesystem::path& Root() { return RootPath(); }

    void SetUp() override
    {
        namespace fs = std::filesystem;
        fs::path& root = RootPath();
        root = fs::temp_directory_path() / (m_prefix + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* folder : {"bin", "config", "logs", "xdg", "run"})
            fs::create_directories(root / folder);
        fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace);
        ::setenv("XDG_CONFIG_HOME", (root / "xdg").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
        ::setenv("WQD_HOME", (root / "home").c_str(), 1);
        TarselCommonUtility::SetExeFolderForTesting(CString((root / "bin").string().c_str()).str() + u"/");
        const std::string logs = (root / "logs").string();
        CBkLogger::SetLogFolderSource([logs] { return logs; });
        std::ofstream((root / "config" / "product_version.xml").string())
            << "<?xml version='1.0' encoding='UTF-8'?>\n<wq:products xmlns:wq='urn:wq:products'><wq:product "
               "name='"
            << m_product
            << "' vendor='HALDEN' major_version='3' minor_version='7' revision='1' build_number='1' "
               "support_internet='N'/></wq:products>\n";
        WQInitGuard::init((root / "config" / "product_version.xml").string());
        ProductProfileHandler maker;
        maker.create_db((root / "config" / "product_profile.cpd").string());
        CppSQLite3DB db;
        db.Open((root / "config" / "product_profile.cpd").string());
        db.ExecuteUpdate("INSERT INTO tbl_product_edition VALUES ('pro')");
        db.ExecuteUpdate("INSERT INTO tbl_product_profile VALUES ('pro', 16, 4, 64)");
    }
    void TearDown() override
    {
        WQInitGuard::fini();
        CBkLogger::SetLogFolderSource(nullptr);
        TarselCommonUtility::SetExeFolderForTesting(u"");
        std::filesystem::remove_all(RootPath());
    }

private:
    static std::filesystem::path& RootPath()
    {
        static std::filesystem::path root;
        return root;
    }
    std::string m_prefix;
    std::string m_product;
};

} // namespace wq::test
