#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "sqlite/CppSQLite3.h"

namespace wq::testing {

/** A fresh folder per test, removed afterwards. Secrets made during the test use a key file
 *  inside the test binary's own folder, never the user's. */
class TestFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const std::filesystem::path keys = [] {
            auto dir = std::filesystem::temp_directory_path() / ("wq_tc_keys_" + std::to_string(::getpid()));
            ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
            return dir;
        }();
        (void)keys;
        m_dir = std::filesystem::temp_directory_path()
            / ("wq_tc_" + std::to_string(::getpid()) + "_"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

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

    std::filesystem::path m_dir;
};

} // namespace wq::testing
