#pragma once

// An install folder for a program that runs the main program's code (a test program, a benchmark,
// a screenshot program): the program folder, the product files (descriptor and profile with the
// professional edition), logs, and the user's configuration, home and runtime folders.
//
// The folder lies in the build tree beside the program, <program folder>/test-data/<prefix>-<pid>.
// Only the runtime folder lies under the system's temporary folder (<prefix>-run-<pid>), because
// the sockets made in it need short paths. Both go with the object, and what a killed run left
// goes at the next run of a program with the same prefix.
//
// A test program registers one for all its tests:
//
//     const bool kInstall = (::testing::AddGlobalTestEnvironment(
//         new wq::test::ProgramInstallEnvironment("wq-settings", "Orvalis")), true);

#include "TarselCommon/config/ProductProfileHandler.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselKernel/units/BkLogger.h"
#include "sqlite/CppSQLite3.h"
#include "testing/support/ProcessFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace wq::test {

class ProgramInstall {
public:
    /** `prefix` names the folders (with the process id); `product` the product name, which picks
     *  the edition's rules (e.g. "Orvalis" for a single recorder, "Marden" for several). */
    ProgramInstall(const std::string& prefix, const std::string& product)
        : m_root(wq::testing::MakeProcessFolder(prefix)),
          m_runtime(wq::testing::MakeProcessFolder(prefix + "-run", std::filesystem::temp_directory_path()))
    {
        namespace fs = std::filesystem;
        for (const char* folder : {"bin", "config", "logs", "xdg", "home"})
            fs::create_directories(m_root / folder);
        fs::permissions(m_runtime, fs::perms::owner_all, fs::perm_options::replace);
        ::setenv("XDG_CONFIG_HOME", (m_root / "xdg").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        ::setenv("WQD_HOME", (m_root / "home").c_str(), 1);
        TarselCommonUtility::SetExeFolderForTesting(CString((m_root / "bin").string().c_str()).str() + u"/");
        const std::string logs = (m_root / "logs").string();
        CBkLogger::SetLogFolderSource([logs] { return logs; });
        UseProduct(product);
        const std::string profile = (config() / "product_profile.cpd").string();
        ProductProfileHandler maker;
        maker.create_db(profile);
        CppSQLite3DB db;
        db.Open(profile);
        db.ExecuteUpdate("INSERT INTO tbl_product_edition VALUES ('pro')");
        db.ExecuteUpdate("INSERT INTO tbl_product_profile VALUES ('pro', 16, 4, 64)");
    }
    /** Points the program and log folders back at their defaults and removes both folders. */
    ~ProgramInstall()
    {
        CBkLogger::SetLogFolderSource(nullptr);
        TarselCommonUtility::SetExeFolderForTesting(u"");
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
        std::filesystem::remove_all(m_runtime, ignored);
    }
    ProgramInstall(const ProgramInstall&) = delete;
    ProgramInstall& operator=(const ProgramInstall&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path config() const { return m_root / "config"; }
    /** The product descriptor, which the initialisation guard reads. */
    std::filesystem::path productFile() const { return config() / "product_version.xml"; }

    /** Rewrites the product descriptor naming `product`. */
    void UseProduct(const std::string& product) const
    {
        std::ofstream(productFile().string())
            << "<?xml version='1.0' encoding='UTF-8'?>\n<wq:products xmlns:wq='urn:wq:products'><wq:product name='"
            << product << "' vendor='HALDEN' major_version='3' minor_version='7' revision='1' build_number='1' "
            << "support_internet='N'/></wq:products>\n";
    }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_runtime;
};

} // namespace wq::test
