#include "TarselCommon/config/TableAccess.h"

namespace wq::table {

int QueryText(CppSQLite3DB& db, const char* sql, const SQLiteValues& keys, std::string& out)
{
    try {
        CppSQLite3Query q = db.ExecuteQuery(sql, keys);
        if (q.AtEnd())
            return 0;
        out = q.TextColumn(0, "");
        return 1;
    } catch (CppSQLite3Exception& e) {
        WQ_RETHROW(e);
    }
}

int QueryInt(CppSQLite3DB& db, const char* sql, const SQLiteValues& keys, int& out)
{
    try {
        CppSQLite3Query q = db.ExecuteQuery(sql, keys);
        if (q.AtEnd())
            return 0;
        out = q.IntColumn(0, 0);
        return 1;
    } catch (CppSQLite3Exception& e) {
        WQ_RETHROW(e);
    }
}

int Execute(CppSQLite3DB& db, const char* sql, const SQLiteValues& values)
{
    try {
        return db.ExecuteUpdate(sql, values);
    } catch (CppSQLite3Exception& e) {
        WQ_RETHROW(e);
    }
}

void UpdateBuilder::Add(const char* column, SQLiteValue value)
{
    if (!m_set.empty())
        m_set += ", ";
    m_set += column;
    m_set += " = ?";
    m_values.push_back(std::move(value));
}

int UpdateBuilder::Run(CppSQLite3DB& db, const char* table, const char* where, const SQLiteValues& keys)
{
    if (m_values.empty())
        return 0;
    std::string sql = std::string("UPDATE ") + table + " SET " + m_set;
    if (where && *where)
        sql += std::string(" WHERE ") + where;
    SQLiteValues values = m_values;
    values.insert(values.end(), keys.begin(), keys.end());
    return Execute(db, sql.c_str(), values);
}

} // namespace wq::table
