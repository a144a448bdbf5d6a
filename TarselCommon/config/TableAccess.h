#pragma once

// Statement helpers shared by the settings table classes: every value is bound, every SQLite
// error gets the table operation's position added and is passed on.

#include <string>

#include "sqlite/CppSQLite3.h"

namespace wq::table {

/** 0 when no row matches (out unchanged); 1 and the first row's column 0 otherwise. */
int QueryText(CppSQLite3DB& db, const char* sql, const SQLiteValues& keys, std::string& out);
int QueryInt(CppSQLite3DB& db, const char* sql, const SQLiteValues& keys, int& out);
/** Runs a change and returns the rows changed. */
int Execute(CppSQLite3DB& db, const char* sql, const SQLiteValues& values);

/** Collects the "col = ?" assignments of the set fields of a record for an UPDATE. */
class UpdateBuilder {
public:
    void Text(const char* column, const std::string& value)
    {
        if (!value.empty())
            Add(column, value);
    }
    void Int(const char* column, int value)
    {
        if (value != -1)
            Add(column, int32_t(value));
    }
    /** 0 without running anything when no field was set; otherwise the rows changed. */
    int Run(CppSQLite3DB& db, const char* table, const char* where, const SQLiteValues& keys);

private:
    void Add(const char* column, SQLiteValue value);

    std::string m_set;
    SQLiteValues m_values;
};

} // namespace wq::table
