#pragma once

#include "xutil/xutil_api.h"
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "xutil/exception.h"

struct sqlite3;
struct sqlite3_stmt;

namespace wq {

/**
 * Thin wrapper around the SQLite 3 programming interface used by every database user of the
 * system. One connection (CppSQLite3DB), result cursors (CppSQLite3Query), reusable prepared
 * statements (CppSQLite3Statement) and binary values carried in text columns (SQLiteBlobBuffer).
 *
 * Every failure writes one line to the category "wq.common.cppsqlite" (priority 300, code
 * 1000) and throws CppSQLite3Exception with the throwing statement as its first location.
 *
 * Values that come from outside the program are never put into the SQL text: pass them as
 * bound values (the SQLiteValues overloads or CppSQLite3Statement::Bind).
 *
 * Threads: a connection, its queries and its statements are used by one thread at a time;
 * different connections may be used on different threads.
 */

/** A binary value bound to a statement parameter or read from a blob column. */
using SQLiteBlob = std::vector<uint8_t>;
/** One bound value: NULL, 32- or 64-bit integer, double, UTF-8 text or binary. */
using SQLiteValue = std::variant<std::nullptr_t, int32_t, int64_t, double, std::string, SQLiteBlob>;
/** Values bound to a statement's parameters in order: db.ExecuteUpdate(sql, {1, "a", nullptr}). */
using SQLiteValues = std::vector<SQLiteValue>;

class WQ_XUTIL_API CppSQLite3Exception : public BaseException {
public:
    /** The wrapper's own error code (anything else is an SQLite result code). */
    static constexpr int32_t kWrapperError = 1000;

    /** Composes "%s[%d]: %s" from CodeName(code), the code and the message (empty when
     *  null). With releaseMessage set, a non-null message (allocated by SQLite) is released
     *  once copied. */
    CppSQLite3Exception(int32_t code, const char* message, bool releaseMessage = false);
    CppSQLite3Exception(const CppSQLite3Exception&) = default;
    CppSQLite3Exception& operator=(const CppSQLite3Exception&) = default;
    ~CppSQLite3Exception() override;

    int32_t Code() const { return m_code; }
    const char* Message() const { return m_message.c_str(); }
    /** The composed message, so that a plain std::exception handler sees the cause. */
    const char* what() const noexcept override;

    /** True for I/O error, corrupt file, not found, cannot open and not a database
     *  (10, 11, 12, 14, 26): the file itself is unusable. */
    bool IsFileError() const;

    /** "SQLITE_OK" ... "SQLITE_RANGE" for 0-25, "SQLITE_ROW", "SQLITE_DONE",
     *  "CPPSQLITE_ERROR" for 1000, "UNKNOWN_ERROR" otherwise. */
    static const char* CodeName(int32_t code);

private:
    int32_t m_code;
    std::string m_message;
};

/**
 * Result cursor of a query: stands on the current row until AtEnd. Owns its statement alone
 * (moved, never copied) unless it came from a CppSQLite3Statement, which must then outlive it.
 * Columns are addressed by index from 0; every getter takes the value to give for NULL.
 * A query must be finished before its connection is closed.
 */
class WQ_XUTIL_API CppSQLite3Query {
public:
    CppSQLite3Query();
    CppSQLite3Query(CppSQLite3Query&& other) noexcept;
    CppSQLite3Query& operator=(CppSQLite3Query&& other) noexcept;
    CppSQLite3Query(const CppSQLite3Query&) = delete;
    CppSQLite3Query& operator=(const CppSQLite3Query&) = delete;
    /** Finishes the statement; errors are swallowed. */
    virtual ~CppSQLite3Query();

    bool AtEnd() const;
    /** Moves to the next row; after the last one AtEnd is true (and stepping again keeps it
     *  there). An error finalises the statement, logs and throws. */
    void Step();
    /** Finalises an owned statement (a borrowed one is reset) and forgets it. */
    void Finish();

    int32_t ColumnCount() const;
    /** SQLite's type code: 1 integer, 2 float, 3 text, 4 blob, 5 null. */
    int32_t ColumnType(int32_t column) const;

    int32_t IntColumn(int32_t column, int32_t nullValue = 0) const;
    /** The NULL value is widened with its sign: -1 gives all 64 bits set. */
    int64_t Int64Column(int32_t column, int32_t nullValue = 0) const;
    double DoubleColumn(int32_t column, double nullValue = 0.0) const;
    /** UTF-8 text valid until the next Step or Finish. */
    const char* TextColumn(int32_t column, const char* nullValue = "") const;
    /** The first character of the text; the NULL value also for an empty text. */
    char CharColumn(int32_t column, char nullValue = '\0') const;
    /** The bytes of the column (empty for NULL). */
    SQLiteBlob BlobColumn(int32_t column) const;

private:
    friend class CppSQLite3DB;
    friend class CppSQLite3Statement;
    CppSQLite3Query(sqlite3* db, sqlite3_stmt* statement, bool atEnd, bool ownsStatement);

    void CheckStatement() const;
    void CheckColumn(int32_t column) const;
    void Release() noexcept;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    bool m_atEnd = true;
    int32_t m_columnCount = 0;
    bool m_ownsStatement = false;
};

/**
 * A prepared statement that can be bound and run many times without preparing it again (bulk
 * inserts inside one transaction). Parameter positions start at 1, as in "?1". Values may be
 * bound again after a run without Reset, but not while a query it returned still stands on a
 * row (finish that query first; SQLite refuses with SQLITE_MISUSE). Made by
 * CppSQLite3DB::CompileStatement; finalised by its destructor; must be destroyed (or moved
 * from) before its connection goes away, and outlive any query it returned.
 */
class WQ_XUTIL_API CppSQLite3Statement {
public:
    CppSQLite3Statement() = default;
    CppSQLite3Statement(CppSQLite3Statement&& other) noexcept;
    CppSQLite3Statement& operator=(CppSQLite3Statement&& other) noexcept;
    CppSQLite3Statement(const CppSQLite3Statement&) = delete;
    CppSQLite3Statement& operator=(const CppSQLite3Statement&) = delete;
    ~CppSQLite3Statement();

    void Bind(int32_t position, int32_t value);
    void Bind(int32_t position, int64_t value);
    void Bind(int32_t position, double value);
    void Bind(int32_t position, const std::string& value);
    /** A null pointer binds NULL. */
    void Bind(int32_t position, const char* value);
    void Bind(int32_t position, const uint8_t* data, int32_t length);
    void Bind(int32_t position, const SQLiteBlob& value);
    void Bind(int32_t position, const SQLiteValue& value);
    void BindNull(int32_t position);
    /** Binds the values to positions 1..n; their number must equal ParameterCount. */
    void BindAll(const SQLiteValues& values);
    int32_t ParameterCount() const;

    /** Runs the statement to its end and resets it (bindings stay); returns the rows changed. */
    int32_t ExecuteUpdate();
    /** Resets, then runs the first step; the query borrows this statement. */
    CppSQLite3Query ExecuteQuery();
    /** Rewinds the statement and sets every parameter back to NULL. */
    void Reset();

private:
    friend class CppSQLite3DB;
    CppSQLite3Statement(sqlite3* db, sqlite3_stmt* statement);
    void CheckStatement() const;
    void Release() noexcept;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

/** One SQLite connection; its busy time-out is 60000 ms, so a locked database is retried for
 *  up to a minute before a statement fails with SQLITE_BUSY. */
class WQ_XUTIL_API CppSQLite3DB {
public:
    CppSQLite3DB();
    CppSQLite3DB(const CppSQLite3DB&) = delete;
    CppSQLite3DB& operator=(const CppSQLite3DB&) = delete;
    /** Closes. */
    virtual ~CppSQLite3DB();

    /** Opens or creates the file (UTF-8 path, or ":memory:"). Throws code 5 "database is
     *  opened" when a connection is already held. */
    void Open(const char* file);
    void Open(const std::string& file) { Open(file.c_str()); }
    /** Opens an existing file for reading only: statements that change it fail with
     *  SQLITE_READONLY, and a missing file fails with SQLITE_CANTOPEN instead of being made. */
    void OpenReadOnly(const char* file);
    void OpenReadOnly(const std::string& file) { OpenReadOnly(file.c_str()); }
    /** Closes the connection when one is held; otherwise does nothing. */
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    /** The largest text or blob a connection that distrusts its files handles. */
    static constexpr int32_t kUntrustedValueBytes = 16 * 1024 * 1024;
    /** From now on the files this connection opens or attaches are outside input (an index
     *  that came with a recording from elsewhere): what their views, triggers and generated
     *  columns run may have no side effect, their schemas cannot be rewritten, and no value
     *  grows beyond kUntrustedValueBytes. Call right after opening. */
    void DistrustSchemas();
    /** Throws SQLITE_CORRUPT unless each of `tables` is a table of the database `schema`
     *  ("main" or the name it was attached under, never outside input) and that database holds
     *  no view and no trigger: a view can run without end, and a trigger runs what the file's
     *  author wrote, whatever the program's own statement asks. A table that is missing is
     *  SQLITE_ERROR "no such table", as a statement naming it would fail. */
    void RequirePlainTables(const char* schema, std::initializer_list<const char*> tables);

    /** Runs one or more statements without values; returns the rows the last one changed. */
    int32_t ExecuteUpdate(const char* sql);
    /** Runs exactly one statement with the values bound in order; returns the rows changed. */
    int32_t ExecuteUpdate(const char* sql, const SQLiteValues& values);
    /** Prepares the first statement of the text and runs its first step. */
    CppSQLite3Query ExecuteQuery(const char* sql);
    /** As above for exactly one statement with the values bound in order. */
    CppSQLite3Query ExecuteQuery(const char* sql, const SQLiteValues& values);
    /** The first column of the first row as an integer (0 for NULL); "Invalid scalar query"
     *  when there is no row or column. */
    int32_t ExecuteScalar(const char* sql);
    int32_t ExecuteScalar(const char* sql, const SQLiteValues& values);

    /** Prepares exactly one statement for repeated binding and running. */
    CppSQLite3Statement CompileStatement(const char* sql);

    /** Rows changed by the most recent INSERT, UPDATE or DELETE. */
    int32_t Changes() const;
    int64_t LastInsertRowId() const;

    static constexpr int32_t kBusyTimeoutMs = 60000;

private:
    void OpenWithFlags(const char* file, int flags);
    void CheckDB() const;
    sqlite3_stmt* Compile(const char* sql, bool wholeText) const;
    CppSQLite3Query RunQuery(sqlite3_stmt* statement);
    static int32_t ScalarOf(CppSQLite3Query& query);

    sqlite3* m_db = nullptr;
    int32_t m_busyTimeoutMs = kBusyTimeoutMs;
};

/**
 * Writes the text form of n bytes into out: an offset byte, then every byte shifted by it,
 * with 0, 1 and the apostrophe escaped as two bytes; NUL-terminated, never holding an
 * apostrophe. Empty input gives "x". out needs room for 3 + (257 * n) / 254 bytes. Returns the
 * count written before the NUL.
 */
WQ_XUTIL_API int32_t EncodeBinary(const unsigned char* in, int32_t n, unsigned char* out);
/** Reverses EncodeBinary; returns the bytes written, or -1 for a bad escape. out may be in. */
WQ_XUTIL_API int32_t DecodeBinary(const unsigned char* in, unsigned char* out);

/** A binary value on its way to or from a text column; converts on demand between the two
 *  forms. */
class WQ_XUTIL_API SQLiteBlobBuffer {
public:
    SQLiteBlobBuffer() = default;
    SQLiteBlobBuffer(const SQLiteBlobBuffer&) = delete;
    SQLiteBlobBuffer& operator=(const SQLiteBlobBuffer&) = delete;
    ~SQLiteBlobBuffer();

    void SetData(const unsigned char* data, int32_t length);
    /** Room for length bytes of binary, in its binary form. */
    unsigned char* Reserve(int32_t length);
    /** The text form (encodes the binary first when needed). */
    const unsigned char* EncodedText();
    void SetEncodedText(const unsigned char* text);
    /** The binary form (decodes the text first when needed; throws "Cannot decode binary"
     *  for a damaged text, which then stays as it was). */
    const unsigned char* Data();
    int32_t DataLength();
    void Clear();

private:
    unsigned char* m_buffer = nullptr;
    int32_t m_binaryLength = 0;
    int32_t m_bufferLength = 0;
    int32_t m_encodedLength = 0;
    bool m_encoded = false;
};

} // namespace wq
