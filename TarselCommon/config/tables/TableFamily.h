#pragma once

// The one implementation behind the settings table classes. Each table class describes its
// table once (name and columns, each column tied to its record field) and forwards its
// operations here, so every table behaves alike: values and keys are always bound, a missing
// row gives 0 and leaves the output alone, NULL columns read as 0 / 0.0 / "", list reads append,
// and an SQLite error gets the table operation's position added on its way out.
//
// Internal to the library: included by the table sources only.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "sqlite/CppSQLite3.h"
#include "xutil/domain.h"

namespace wq::table {

/** A record field by member pointer; its type decides how it is bound, read and judged. */
template <class Rec>
using FieldPtr = std::variant<int Rec::*, int64_t Rec::*, double Rec::*, std::string Rec::*, Channel::retval Rec::*>;

template <class Rec>
struct Column {
    const char* name;
    FieldPtr<Rec> field;
    bool required = true; //< insert refuses a record whose value is unset
    bool merged = true;   //< copyModifiedMembers takes a set value
};

/** The unset value of each field type: -1, -1.0, "" and the null channel 0:0. */
inline bool IsSet(int v) { return v != -1; }
inline bool IsSet(int64_t v) { return v != -1; }
inline bool IsSet(double v) { return v != -1.0; }
inline bool IsSet(const std::string& v) { return !v.empty(); }
inline bool IsSet(const Channel::retval& v) { return v != Channel::retval{}; }

/** The bound form of a field: channels travel as their "number:sub" text. */
inline SQLiteValue Bound(int v) { return int32_t(v); }
inline SQLiteValue Bound(int64_t v) { return v; }
inline SQLiteValue Bound(double v) { return v; }
inline SQLiteValue Bound(const std::string& v) { return v; }
SQLiteValue Bound(const Channel::retval& v);

/** Column 0 of the first row into out (NULL gives 0, 0.0, "" or 0:0); 0 and out unchanged
 *  when there is no row. */
int Get(CppSQLite3DB& db, const char* table, const char* column, const char* where, const SQLiteValues& keys, int& out);
int Get(CppSQLite3DB& db, const char* table, const char* column, const char* where, const SQLiteValues& keys,
        int64_t& out);
int Get(CppSQLite3DB& db, const char* table, const char* column, const char* where, const SQLiteValues& keys,
        double& out);
int Get(CppSQLite3DB& db, const char* table, const char* column, const char* where, const SQLiteValues& keys,
        std::string& out);
int Get(CppSQLite3DB& db, const char* table, const char* column, const char* where, const SQLiteValues& keys,
        Channel::retval& out);

/** UPDATE table SET column = ? [WHERE where]; the rows changed. */
int Set(CppSQLite3DB& db, const char* table, const char* column, const char* where, const SQLiteValues& keys,
        SQLiteValue value);

/** Runs one bound statement; the rows changed. */
int Run(CppSQLite3DB& db, const std::string& sql, const SQLiteValues& values);

/** Text for the record line of dump(). */
std::string DumpText(int v);
std::string DumpText(int64_t v);
std::string DumpText(double v);
std::string DumpText(const std::string& v);
std::string DumpText(const Channel::retval& v);

/** Joins the names of the columns with commas. */
template <class Rec>
std::string ColumnList(const std::vector<Column<Rec>>& columns)
{
    std::string list;
    for (const Column<Rec>& c : columns) {
        if (!list.empty())
            list += ',';
        list += c.name;
    }
    return list;
}

/** One table of the family: its name (as the statements spell it) and its columns. */
template <class Rec>
class Family {
public:
    Family(const char* table, std::vector<Column<Rec>> columns)
        : m_table(table), m_columns(std::move(columns)), m_list(ColumnList(m_columns))
    {
    }

    const char* table() const { return m_table; }

    /** The first matching row into rec; 0 and rec unchanged when none. */
    int select(CppSQLite3DB& db, Rec& rec, const char* where, const SQLiteValues& keys) const
    {
        try {
            CppSQLite3Query q = db.ExecuteQuery(selectSql(where).c_str(), keys);
            if (q.AtEnd())
                return 0;
            read(q, rec);
            return 1;
        } catch (CppSQLite3Exception& e) {
            WQ_RETHROW(e);
        }
    }

    /** Appends every matching row; the rows read, or the vector's size afterwards when
     *  sizeResult is set (0 whenever no row matched). */
    int selectList(CppSQLite3DB& db, std::vector<Rec>& out, const char* where, const SQLiteValues& keys,
                   bool sizeResult = false) const
    {
        try {
            int rows = 0;
            for (CppSQLite3Query q = db.ExecuteQuery(selectSql(where).c_str(), keys); !q.AtEnd(); q.Step()) {
                Rec rec;
                read(q, rec);
                out.push_back(rec);
                ++rows;
            }
            if (rows == 0)
                return 0;
            return sizeResult ? int(out.size()) : rows;
        } catch (CppSQLite3Exception& e) {
            WQ_RETHROW(e);
        }
    }

    /** UPDATE with the set fields of rec (every field when allColumns); 0 without running
     *  anything when no field is set. */
    int update(CppSQLite3DB& db, const Rec& rec, const char* where, const SQLiteValues& keys,
               bool allColumns = false) const
    {
        std::string set;
        SQLiteValues values;
        for (const Column<Rec>& c : m_columns) {
            std::visit(
                [&](auto member) {
                    const auto& v = rec.*member;
                    if (!allColumns && !IsSet(v))
                        return;
                    if (!set.empty())
                        set += ", ";
                    set += std::string(c.name) + " = ?";
                    values.push_back(Bound(v));
                },
                c.field);
        }
        if (values.empty())
            return 0;
        values.insert(values.end(), keys.begin(), keys.end());
        return Run(db, std::string("UPDATE ") + m_table + " SET " + set + whereClause(where), values);
    }

    /** True when every required field of rec is set. */
    bool complete(const Rec& rec) const
    {
        for (const Column<Rec>& c : m_columns) {
            bool set = std::visit([&](auto member) { return IsSet(rec.*member); }, c.field);
            if (c.required && !set)
                return false;
        }
        return true;
    }

    /** The values of rec in column order, as an insert binds them. */
    SQLiteValues values(const Rec& rec) const
    {
        SQLiteValues values;
        values.reserve(m_columns.size());
        for (const Column<Rec>& c : m_columns)
            std::visit([&](auto member) { values.push_back(Bound(rec.*member)); }, c.field);
        return values;
    }

    std::string insertSql() const
    {
        std::string marks;
        for (size_t i = 0; i < m_columns.size(); ++i)
            marks += i ? ",?" : "?";
        return std::string("INSERT INTO ") + m_table + " ( " + m_list + " ) VALUES (" + marks + ");";
    }

    /** 0 without running anything when a required field is unset; else the rows inserted. */
    int insert(CppSQLite3DB& db, const Rec& rec) const
    {
        if (!complete(rec))
            return 0;
        return Run(db, insertSql(), values(rec));
    }

    /** Inserts the records in order through one prepared statement; the index of the first
     *  record refused (a required field unset, or no row inserted), -1 when all went in. */
    int insertAll(CppSQLite3DB& db, const std::vector<Rec>& recs) const
    {
        if (recs.empty())
            return -1;
        try {
            CppSQLite3Statement statement = db.CompileStatement(insertSql().c_str());
            for (size_t i = 0; i < recs.size(); ++i) {
                if (!complete(recs[i]))
                    return int(i);
                statement.BindAll(values(recs[i]));
                if (statement.ExecuteUpdate() < 1)
                    return int(i);
            }
            return -1;
        } catch (CppSQLite3Exception& e) {
            WQ_RETHROW(e);
        }
    }

    int remove(CppSQLite3DB& db, const char* where, const SQLiteValues& keys) const
    {
        return Run(db, std::string("DELETE FROM ") + m_table + whereClause(where), keys);
    }

    /** Takes every set, merged field of other; 1 always. */
    int copyModified(Rec& rec, const Rec& other) const
    {
        for (const Column<Rec>& c : m_columns) {
            if (!c.merged)
                continue;
            std::visit(
                [&](auto member) {
                    if (IsSet(other.*member))
                        rec.*member = other.*member;
                },
                c.field);
        }
        return 1;
    }

    /** "name: value, name: value\n" on standard output, in column order. */
    void dump(const Rec& rec) const;

private:
    static std::string whereClause(const char* where)
    {
        return (where && *where) ? std::string(" WHERE ") + where : std::string();
    }
    std::string selectSql(const char* where) const
    {
        return std::string("SELECT ") + m_list + " FROM " + m_table + whereClause(where);
    }
    void read(const CppSQLite3Query& q, Rec& rec) const
    {
        int32_t i = 0;
        for (const Column<Rec>& c : m_columns) {
            std::visit([&](auto member) { ReadColumn(q, i, rec.*member); }, c.field);
            ++i;
        }
    }
    static void ReadColumn(const CppSQLite3Query& q, int32_t i, int& v) { v = q.IntColumn(i, 0); }
    static void ReadColumn(const CppSQLite3Query& q, int32_t i, int64_t& v) { v = q.Int64Column(i, 0); }
    static void ReadColumn(const CppSQLite3Query& q, int32_t i, double& v) { v = q.DoubleColumn(i, 0.0); }
    static void ReadColumn(const CppSQLite3Query& q, int32_t i, std::string& v) { v = q.TextColumn(i, ""); }
    static void ReadColumn(const CppSQLite3Query& q, int32_t i, Channel::retval& v)
    {
        v = ParseChannel(q.TextColumn(i, ""));
    }

    const char* m_table;
    std::vector<Column<Rec>> m_columns;
    std::string m_list;
};

void PrintLine(const std::string& line);

template <class Rec>
void Family<Rec>::dump(const Rec& rec) const
{
    std::string line;
    for (const Column<Rec>& c : m_columns) {
        if (!line.empty())
            line += ", ";
        line += std::string(c.name) + ": " + std::visit([&](auto member) { return DumpText(rec.*member); }, c.field);
    }
    PrintLine(line + "\n");
}

} // namespace wq::table

// Defines the single-column get_ and set_ of a table class over a WHERE clause; PARAMS are the
// key parameters (with a leading comma, or nothing for a single-row table) and KEYS their
// values in WHERE order.
#define WQ_TABLE_COLUMN(Class, Type, column, family, where, PARAMS, KEYS)                          \
    int Class::get_##column(Type& out PARAMS)                                                      \
    {                                                                                              \
        return ::wq::table::Get(m_db, family.table(), #column, where, KEYS, out);                  \
    }                                                                                              \
    int Class::set_##column(const Type& value PARAMS)                                              \
    {                                                                                              \
        return ::wq::table::Set(m_db, family.table(), #column, where, KEYS, ::wq::table::Bound(value)); \
    }
