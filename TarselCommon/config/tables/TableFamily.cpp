#include "TarselCommon/config/tables/TableFamily.h"

#include <cinttypes>
#include <cstdio>

namespace wq::table {
namespace {

std::string SingleColumnSql(const char* table, const char* column, const char* where)
{
    std::string sql = std::string("SELECT ") + column + " FROM " + table;
    if (where && *where)
        sql += std::string(" WHERE ") + where;
    return sql;
}

template <class T, class Reader>
int GetWith(CppSQLite3DB& db, const char* table, const char* column, const char* where, const SQLiteValues& keys,
            T& out, Reader read)
{
    try {
        CppSQLite3Query q = db.ExecuteQuery(SingleColumnSql(table, column, where).c_str(), keys);
        if (q.AtEnd())
            return 0;
        out = read(q);
        return 1;
    } catch (CppSQLite3Exception& e) {
        WQ_RETHROW(e);
    }
}

} // namespace

SQLiteValue Bound(const Channel::retval& v)
{
    return std::string(ChannelIdToString(v).get());
}

int Get(CppSQLite3DB& db, const char* table, const char* column, const char* where, const SQLiteValues& keys, int& out)
{
    return GetWith(db, table, column, where, keys, out, [](const CppSQLite3Query& q) { return int(q.IntColumn(0, 0)); });
}

int Get(CppSQLite3DB& db, const char* table, const char* column, const char* where, const SQLiteValues& keys,
        int64_t& out)
{
    return GetWith(db, table, column, where, keys, out, [](const CppSQLite3Query& q) { return q.Int64Column(0, 0); });
}

int Get(CppSQLite3DB& db, const char* table, const char* column, const char* where, const SQLiteValues& keys,
        double& out)
{
    return GetWith(db, table, column, where, keys, out, [](const CppSQLite3Query& q) { return q.DoubleColumn(0, 0.0); });
}

int Get(CppSQLite3DB& db, const char* table, const char* column, const char* where, const SQLiteValues& keys,
        std::string& out)
{
    return GetWith(db, table, column, where, keys, out,
                   [](const CppSQLite3Query& q) { return std::string(q.TextColumn(0, "")); });
}

int Get(CppSQLite3DB& db, const char* table, const char* column, const char* where, const SQLiteValues& keys,
        Channel::retval& out)
{
    return GetWith(db, table, column, where, keys, out,
                   [](const CppSQLite3Query& q) { return ParseChannel(q.TextColumn(0, "")); });
}

int Set(CppSQLite3DB& db, const char* table, const char* column, const char* where, const SQLiteValues& keys,
        SQLiteValue value)
{
    std::string sql = std::string("UPDATE ") + table + " SET " + column + " = ?";
    if (where && *where)
        sql += std::string(" WHERE ") + where;
    SQLiteValues values;
    values.reserve(keys.size() + 1);
    values.push_back(std::move(value));
    values.insert(values.end(), keys.begin(), keys.end());
    return Run(db, sql, values);
}

int Run(CppSQLite3DB& db, const std::string& sql, const SQLiteValues& values)
{
    try {
        return db.ExecuteUpdate(sql.c_str(), values);
    } catch (CppSQLite3Exception& e) {
        WQ_RETHROW(e);
    }
}

std::string DumpText(int v)
{
    return std::to_string(v);
}

std::string DumpText(int64_t v)
{
    return std::to_string(v);
}

std::string DumpText(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", v);
    return text;
}

std::string DumpText(const std::string& v)
{
    return v;
}

std::string DumpText(const Channel::retval& v)
{
    return ChannelIdToString(v).get();
}

void PrintLine(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
}

} // namespace wq::table
