#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sqlite/CppSQLite3.h"
#include "testing/support/TempDir.h"

namespace wq::testing {

/** A fresh folder per test, removed afterwards. Secrets made during the test use a key file in
 *  a folder of the run's own (removed at exit), never the user's. */
class TestFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const TempDir keys("wq-common-keys");
        static const bool pointed = ::setenv("XDG_CONFIG_HOME", keys.path().c_str(), 1) == 0;
        (void)pointed;
        m_folder.emplace("wq-common");
        m_dir = m_folder->root();
    }
    void TearDown() override { m_folder.reset(); }

    std::string Path(const std::string& file) const { return (m_dir / file).string(); }

    /** Column names of a table, in order. */
    static std::vector<std::string> Columns(const std::string& db, const std::string& table)
    {
        CppSQLite3DB c;
        c.Open(db);
        std::vector<std::string> names;
        for (CppSQLite3Query q = c.ExecuteQuery(("PRAGMA table_info(" + table + ")").c_str()); !q.AtEnd(); q.Step())
            names.push_back(q.TextColumn(1));
        return names;
    }

    static std::string VersionRow(const std::string& db)
    {
        CppSQLite3DB c;
        c.Open(db);
        CppSQLite3Query q = c.ExecuteQuery("SELECT major, minor, revision FROM tbl_version");
        if (q.AtEnd())
            return "none";
        return std::to_string(q.IntColumn(0)) + "." + std::to_string(q.IntColumn(1)) + "." + q.TextColumn(2);
    }

    std::optional<TempDir> m_folder;
    std::filesystem::path m_dir;
};

} // namespace wq::testing
