#pragma once

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/tests/TestFolder.h"

namespace wq::testing {

/** A new vms.db brought to the current version, a ready handler on it and a second, raw
 *  connection for the table classes and for looking at what is stored. */
class VmsStore : public TestFolder {
protected:
    void SetUp() override
    {
        TestFolder::SetUp();
        m_path = Path("vms.db");
        m_handler = std::make_unique<VmsConfigHandler>(MakeProductVersion(2, 4, 3));
        ASSERT_TRUE(m_handler->create_db(m_path));
        ASSERT_TRUE(m_handler->init(m_path));
        m_db.Open(m_path);
    }
    void TearDown() override
    {
        m_db.Close();
        m_handler.reset();
        TestFolder::TearDown();
    }

    /** The raw connection's view comes after what the handler's writer was handed: it waits
     *  for that first (a bound only a failing test reaches). */
    void AwaitWrites() { EXPECT_TRUE(m_handler->waitForWrites(std::chrono::seconds(60))); }
    int Count(const std::string& table)
    {
        AwaitWrites();
        return m_db.ExecuteScalar(("SELECT COUNT(*) FROM " + table).c_str());
    }
    std::string Text(const std::string& sql)
    {
        AwaitWrites();
        CppSQLite3Query q = m_db.ExecuteQuery(sql.c_str());
        return q.AtEnd() ? "<none>" : q.TextColumn(0, "<null>");
    }

    /** Every row of a table, in rowid order, as text. */
    std::string Rows(const std::string& table)
    {
        AwaitWrites();
        std::string rows;
        for (CppSQLite3Query q = m_db.ExecuteQuery(("SELECT * FROM " + table + " ORDER BY rowid").c_str()); !q.AtEnd();
             q.Step()) {
            for (int32_t i = 0; i < q.ColumnCount(); ++i)
                rows += std::string(q.TextColumn(i, "<null>")) + "|";
            rows += "\n";
        }
        return rows;
    }

    std::string m_path;
    std::unique_ptr<VmsConfigHandler> m_handler;
    CppSQLite3DB m_db;
};

} // namespace wq::testing
