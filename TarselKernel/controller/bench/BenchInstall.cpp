/*
 * Builds a fresh install tree and points the process at it through environment variables, the
 * program folder and a log folder callback. It then writes the version file and creates the
 * product profile, whose tables must exist before the rows go in. These settings hold for the
 * whole process, so it has to run before code that reads them.
 */
#include "TarselKernel/controller/bench/BenchInstall.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "TarselCommon/config/ProductProfileHandler.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselKernel/units/BkLogger.h"
#include "sqlite/CppSQLite3.h"

namespace wq::bench {

std::filesystem::path PrepareInstall(const std::string& name)
{
    // The process id keeps runs side by side apart; the removal clears what an earlier process
    // with the same id left.
    const auto root = std::filesystem::temp_directory_path() / ("wq-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    for (const char* folder : {"bin", "config", "logs", "xdg", "home"})
        std::filesystem::create_directories(root / folder);
    ::setenv("XDG_CONFIG_HOME", (root / "xdg").c_str(), 1);
    ::setenv("WQD_HOME", (root / "home").c_str(), 1);
    TarselCommonUtility::SetExeFolderForTesting(CString((root / "bin").string().c_str()).str() + u"/");
    const std::string logs = (root / "logs").string();
    // Captures the path by value, because the callback is kept after this function returns.
    CBkLogger::SetLogFolderSource([logs] { return logs; });
    std::ofstream((root / "config" / "product_version.xml").string())
        << "<?xml version='1.0'?><wq:products xmlns:wq='urn:x'><wq:product name='Marden' major_version='3' "
           "minor_version='7'/></wq:products>";
    ProductProfileHandler maker;
    maker.create_db((root / "config" / "product_profile.cpd").string());
    CppSQLite3DB db;
    db.Open((root / "config" / "product_profile.cpd").string());
    db.ExecuteUpdate("INSERT INTO tbl_product_edition VALUES ('pro')");
    db.ExecuteUpdate("INSERT INTO tbl_product_profile VALUES ('pro', 16, 4, 64)");
    return root;
}

} // namespace wq::bench
