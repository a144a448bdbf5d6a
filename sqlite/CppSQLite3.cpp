/*
 * Wraps the SQLite C API in objects that own their handles and turn failing calls into a logged
 * CppSQLite3Exception. A connection compiles SQL text into a statement, which goes either to a
 * reusable statement object or straight to a query. A query is made after the first step, so it
 * already stands on its first row or at its end, and the caller reads columns and steps on until
 * the end. Error texts and change counts are read from the shared connection handle. The last part
 * converts binary data to a text form and back, in a buffer that holds one form at a time.
 */
#include "sqlite/CppSQLite3.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include <sqlite3.h>

#include <log4cpp/Category.hh>

#include "xutil/logging.h"

namespace wq {

namespace {

constexpr int32_t kLogPriority = 300;
// Fail logs under this one code whatever went wrong; SQLite's own result code travels in the log
// text and in the exception.
constexpr uint32_t kLogCode = 1000;
// Delimits string literals in SQL, so the binary text form below is built to contain none.
constexpr unsigned char kApostrophe = '\'';

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.common.cppsqlite");
}

/** Writes the log line, then throws with the caller's position as the first location. */
[[noreturn]] void Fail(const char* file, int line, const char* logText, int32_t code,
                       const char* message, bool releaseMessage = false)
{
    {
        LogLine logLine(Log());
        logLine.Format("%s", logText);
        logLine.Emit(kLogPriority, kLogCode, file, line);
    }
    // The constructor copies the message into its own string and, with releaseMessage, frees the
    // original. A log text built from that message must therefore be complete before Fail is
    // called, as SQLITE_ERROR_FAIL ensures by formatting into a local array first.
    CppSQLite3Exception exception(code, message, releaseMessage);
    exception.AddLocation(file, line);
    throw exception;
}

/** The wrapper's own error: logs logText, throws (1000, message). */
#define SQLITE_WRAPPER_FAIL(logText, message)                                                      \
    Fail(__FILE__, __LINE__, (logText), CppSQLite3Exception::kWrapperError, (message))

/** An SQLite error: logs "error_code: %d, msg: %s" and throws with the code and message. */
#define SQLITE_ERROR_FAIL(code, message, release)                                                  \
    do {                                                                                           \
        const int32_t code_ = (code);                                                              \
        const char* message_ = (message);                                                          \
        char text_[LogLine::kBufferSize];                                                          \
        std::snprintf(text_, sizeof text_, "error_code: %d, msg: %s", code_,                       \
                      message_ ? message_ : "");                                                   \
        Fail(__FILE__, __LINE__, text_, code_, message_, (release));                               \
    } while (0)

// Lets a unique_ptr hold a compiled statement, so that a throw between compiling and handing it
// over does not leak it. An unfinalised statement would also keep its connection alive after
// Close.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementGuard = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using MallocBuffer = std::unique_ptr<unsigned char, FreeDeleter>;

/** Room for the text form of n bytes: offset, the bytes, at most 3n/254 escapes, NUL. */
int64_t EncodedCapacity(int64_t n)
{
    // The three fixed bytes are the offset, the NUL and one spare for the rounding down. For n =
    // 254 this gives 3 + 257 = 260, while the text needs at most 1 + 254 + 3 + 1 = 259. For n = 0
    // it gives 3, enough for the two bytes of the empty form. The product is 64-bit, so a large n
    // cannot overflow it.
    return 3 + (257 * n) / 254;
}

// Picks the SQLite call from the alternative the variant holds. Positions count from 1, and one
// the statement does not have makes SQLite return an error, which is thrown. A statement that has
// been stepped must be reset before it accepts new values.
void BindValue(sqlite3* db, sqlite3_stmt* statement, int32_t position, const SQLiteValue& value)
{
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::nullptr_t>(value)) {
        rc = sqlite3_bind_null(statement, position);
    } else if (const auto* i32 = std::get_if<int32_t>(&value)) {
        rc = sqlite3_bind_int(statement, position, *i32);
    } else if (const auto* i64 = std::get_if<int64_t>(&value)) {
        rc = sqlite3_bind_int64(statement, position, *i64);
    } else if (const auto* d = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(statement, position, *d);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's value may
        // go away before the statement runs. The length is passed explicitly, so the text is not
        // cut at an embedded NUL.
        rc = sqlite3_bind_text64(statement, position, text->data(), text->size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    } else if (const auto* blob = std::get_if<SQLiteBlob>(&value)) {
        // An empty blob must stay a blob: a null data pointer would bind NULL.
        rc = blob->empty() ? sqlite3_bind_zeroblob(statement, position, 0)
                           : sqlite3_bind_blob64(statement, position, blob->data(), blob->size(),
                                                 SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        SQLITE_ERROR_FAIL(rc, sqlite3_errmsg(db), false);
}

// Binds the whole list, or throws before binding anything when the count is wrong. Without the
// check, a parameter left over would silently run as NULL or with the value of an earlier run.
void BindValues(sqlite3* db, sqlite3_stmt* statement, const SQLiteValues& values)
{
    // This is the highest parameter number, not the number of question marks: a statement that
    // uses only ?3 takes three values.
    const int expected = sqlite3_bind_parameter_count(statement);
    if (static_cast<size_t>(expected) != values.size()) {
        char text[160];
        std::snprintf(text, sizeof text, "Statement takes %d values, %zu given", expected,
                      values.size());
        char logText[192];
        std::snprintf(logText, sizeof logText, "error: %s", text);
        SQLITE_WRAPPER_FAIL(logText, text);
    }
    // The list counts from 0 and SQLite's parameters from 1, hence i + 1.
    for (size_t i = 0; i < values.size(); ++i)
        BindValue(db, statement, static_cast<int32_t>(i + 1), values[i]);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CppSQLite3Exception

CppSQLite3Exception::CppSQLite3Exception(int32_t code, const char* message, bool releaseMessage)
    : BaseException("CppSQLite3Exception"), m_code(code)
{
    const char* text = message ? message : "";
    const char* name = CodeName(code);
    // The first call only measures, the second writes. The size passed there is one larger than
    // the string because snprintf also stores a NUL, which lands on the string's own terminator.
    // Code 5 with "database is locked" gives "SQLITE_BUSY[5]: database is locked".
    const int length = std::snprintf(nullptr, 0, "%s[%d]: %s", name, code, text);
    m_message.resize(static_cast<size_t>(length > 0 ? length : 0));
    std::snprintf(m_message.data(), m_message.size() + 1, "%s[%d]: %s", name, code, text);
    // Freed only after the text has been formatted from it. releaseMessage may be set only for
    // memory that SQLite allocated, such as the error text of sqlite3_exec.
    if (releaseMessage && message != nullptr)
        sqlite3_free(const_cast<char*>(message));
}

CppSQLite3Exception::~CppSQLite3Exception() = default;

const char* CppSQLite3Exception::what() const noexcept
{
    return m_message.c_str();
}

// Tells trouble with the database file from trouble with a statement. The codes are SQLITE_IOERR,
// SQLITE_CORRUPT, SQLITE_NOTFOUND, SQLITE_CANTOPEN and SQLite's "not a database" (26).
// RequirePlainTables uses SQLITE_CORRUPT for a schema it refuses, so that refusal counts as a file
// error here too.
bool CppSQLite3Exception::IsFileError() const
{
    switch (m_code) {
    case 10: case 11: case 12: case 14: case 26: return true;
    default: return false;
    }
}

const char* CppSQLite3Exception::CodeName(int32_t code)
{
    // The index is the result code itself, so the order must follow SQLite's numbering without
    // gaps: entry 5 is SQLITE_BUSY, entry 25 SQLITE_RANGE.
    static const char* const kNames[] = {
        "SQLITE_OK",       "SQLITE_ERROR",    "SQLITE_INTERNAL", "SQLITE_PERM",
        "SQLITE_ABORT",    "SQLITE_BUSY",     "SQLITE_LOCKED",   "SQLITE_NOMEM",
        "SQLITE_READONLY", "SQLITE_INTERRUPT", "SQLITE_IOERR",   "SQLITE_CORRUPT",
        "SQLITE_NOTFOUND", "SQLITE_FULL",     "SQLITE_CANTOPEN", "SQLITE_PROTOCOL",
        "SQLITE_EMPTY",    "SQLITE_SCHEMA",   "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT",
        "SQLITE_MISMATCH", "SQLITE_MISUSE",   "SQLITE_NOLFS",    "SQLITE_AUTH",
        "SQLITE_FORMAT",   "SQLITE_RANGE",
    };
    if (code >= 0 && code < static_cast<int32_t>(std::size(kNames)))
        return kNames[code];
    switch (code) {
    case 100: return "SQLITE_ROW";
    case 101: return "SQLITE_DONE";
    case kWrapperError: return "CPPSQLITE_ERROR";
    default: return "UNKNOWN_ERROR";
    }
}

// ---------------------------------------------------------------------------------------------
// CppSQLite3Query

CppSQLite3Query::CppSQLite3Query() = default;

// Expects a statement that has already been stepped once; atEnd says whether that step found no
// row. With ownsStatement the query finalises the statement when it ends, otherwise it only
// rewinds it.
CppSQLite3Query::CppSQLite3Query(sqlite3* db, sqlite3_stmt* statement, bool atEnd,
                                 bool ownsStatement)
    : m_db(db), m_statement(statement), m_atEnd(atEnd),
      m_columnCount(sqlite3_column_count(statement)), m_ownsStatement(ownsStatement)
{
}

// Leaves the source without a statement, so its destructor does nothing and its other calls throw
// instead of touching a statement it has given away.
CppSQLite3Query::CppSQLite3Query(CppSQLite3Query&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)),
      m_statement(std::exchange(other.m_statement, nullptr)),
      m_atEnd(std::exchange(other.m_atEnd, true)),
      m_columnCount(std::exchange(other.m_columnCount, 0)),
      m_ownsStatement(std::exchange(other.m_ownsStatement, false))
{
}

CppSQLite3Query& CppSQLite3Query::operator=(CppSQLite3Query&& other) noexcept
{
    if (this != &other) {
        // The statement held so far is ended first, or it would leak. The self-assignment test
        // above keeps this from ending the very statement that is to be kept.
        Release();
        m_db = std::exchange(other.m_db, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_atEnd = std::exchange(other.m_atEnd, true);
        m_columnCount = std::exchange(other.m_columnCount, 0);
        m_ownsStatement = std::exchange(other.m_ownsStatement, false);
    }
    return *this;
}

CppSQLite3Query::~CppSQLite3Query()
{
    Release();
}

// Ends the query for the destructor and for move assignment, neither of which may throw. Callers
// who want to hear of an error on ending call Finish themselves.
void CppSQLite3Query::Release() noexcept
{
    try {
        Finish();
    } catch (...) {
        // Already logged by Finish; a destructor must not throw.
    }
}

// The pointer is null after Finish, after a failed Step and after a move, so using the query in
// those states throws instead of passing null to SQLite.
void CppSQLite3Query::CheckStatement() const
{
    if (m_statement == nullptr)
        SQLITE_WRAPPER_FAIL("Null Virtual Machine pointer", "Null Virtual Machine pointer");
}

// Checks the index only, not that there is a row: SQLite leaves column reads undefined past the
// last row, so callers test AtEnd first.
void CppSQLite3Query::CheckColumn(int32_t column) const
{
    CheckStatement();
    if (column < 0 || column >= m_columnCount)
        SQLITE_WRAPPER_FAIL("error: Invalid field index requested", "Invalid field index requested");
}

bool CppSQLite3Query::AtEnd() const
{
    CheckStatement();
    return m_atEnd;
}

// Moves to the next row, or sets the end mark when there is none. The usual loop tests AtEnd,
// reads the columns, then calls Step, because the first row is already there when the query is
// made.
void CppSQLite3Query::Step()
{
    CheckStatement();
    // Stepping a finished statement would start it over; the cursor stays at its end instead.
    if (m_atEnd)
        return;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_DONE) {
        m_atEnd = true;
        return;
    }
    if (rc == SQLITE_ROW)
        return;
    // After a failure the query gives its statement up, so later calls throw from CheckStatement
    // and the destructor does not end it twice. Finalising or resetting returns the code of the
    // failed step, and the connection's message still belongs to it.
    sqlite3_stmt* statement = std::exchange(m_statement, nullptr);
    const int code = m_ownsStatement ? sqlite3_finalize(statement) : sqlite3_reset(statement);
    SQLITE_ERROR_FAIL(code, sqlite3_errmsg(m_db), false);
}

// Ends the read early or after the last row; a second call does nothing. The pointer is cleared
// before SQLite is called, so a throw below leaves nothing for the destructor to finalise again.
void CppSQLite3Query::Finish()
{
    if (m_statement == nullptr)
        return;
    sqlite3_stmt* statement = std::exchange(m_statement, nullptr);
    // The statement object must still be alive at this point, so a query taken from one has to end
    // before that object is destroyed or assigned to.
    if (!m_ownsStatement) {
        // A borrowed statement stays with its owner; rewinding it ends its read.
        sqlite3_reset(statement);
        return;
    }
    const int rc = sqlite3_finalize(statement);
    if (rc != SQLITE_OK)
        SQLITE_ERROR_FAIL(rc, sqlite3_errmsg(m_db), false);
}

int32_t CppSQLite3Query::ColumnCount() const
{
    CheckStatement();
    return m_columnCount;
}

int32_t CppSQLite3Query::ColumnType(int32_t column) const
{
    CheckColumn(column);
    return sqlite3_column_type(m_statement, column);
}

// The type is asked before the value because a NULL would otherwise read as 0, and because
// SQLite's type answer is not defined after a conversion. Integers wider than 32 bits lose their
// upper half here; Int64Column keeps them.
int32_t CppSQLite3Query::IntColumn(int32_t column, int32_t nullValue) const
{
    if (ColumnType(column) == SQLITE_NULL)
        return nullValue;
    return sqlite3_column_int(m_statement, column);
}

// The substitute for NULL is only 32 bits wide and is sign-extended, so -1 stays -1.
int64_t CppSQLite3Query::Int64Column(int32_t column, int32_t nullValue) const
{
    if (ColumnType(column) == SQLITE_NULL)
        return static_cast<int64_t>(nullValue);
    return sqlite3_column_int64(m_statement, column);
}

double CppSQLite3Query::DoubleColumn(int32_t column, double nullValue) const
{
    if (ColumnType(column) == SQLITE_NULL)
        return nullValue;
    return sqlite3_column_double(m_statement, column);
}

// The pointer belongs to SQLite and is valid only until the next Step, the end of the query or a
// conversion of the same column; copy the text to keep it. For NULL the caller's own pointer comes
// back.
const char* CppSQLite3Query::TextColumn(int32_t column, const char* nullValue) const
{
    if (ColumnType(column) == SQLITE_NULL)
        return nullValue;
    return reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
}

// Gives the first byte of the text, so "ABC" reads as 'A'. An empty text counts as NULL, and a
// character of several UTF-8 bytes yields just its first byte.
char CppSQLite3Query::CharColumn(int32_t column, char nullValue) const
{
    const char* text = TextColumn(column, nullptr);
    if (text == nullptr || text[0] == '\0')
        return nullValue;
    return text[0];
}

// Copies the bytes, so the result outlives the row. NULL and a zero-length blob both come back
// empty; ColumnType tells them apart.
SQLiteBlob CppSQLite3Query::BlobColumn(int32_t column) const
{
    if (ColumnType(column) == SQLITE_NULL)
        return {};
    // The data is fetched before the length, since fetching may convert the value and the length
    // must describe the converted form.
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(m_statement, column));
    const int length = sqlite3_column_bytes(m_statement, column);
    if (data == nullptr || length <= 0)
        return {};
    return SQLiteBlob(data, data + length);
}

// ---------------------------------------------------------------------------------------------
// CppSQLite3Statement

CppSQLite3Statement::CppSQLite3Statement(sqlite3* db, sqlite3_stmt* statement)
    : m_db(db), m_statement(statement)
{
}

CppSQLite3Statement::CppSQLite3Statement(CppSQLite3Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_statement(std::exchange(other.m_statement, nullptr))
{
}

CppSQLite3Statement& CppSQLite3Statement::operator=(CppSQLite3Statement&& other) noexcept
{
    if (this != &other) {
        Release();
        m_db = std::exchange(other.m_db, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
    }
    return *this;
}

CppSQLite3Statement::~CppSQLite3Statement()
{
    Release();
}

// Finalising returns the error of the last run again, not a new one, so the result is dropped.
void CppSQLite3Statement::Release() noexcept
{
    if (m_statement != nullptr)
        sqlite3_finalize(std::exchange(m_statement, nullptr));
}

void CppSQLite3Statement::CheckStatement() const
{
    if (m_statement == nullptr)
        SQLITE_WRAPPER_FAIL("Null Virtual Machine pointer", "Null Virtual Machine pointer");
}

void CppSQLite3Statement::Bind(int32_t position, const SQLiteValue& value)
{
    CheckStatement();
    BindValue(m_db, m_statement, position, value);
}

void CppSQLite3Statement::Bind(int32_t position, int32_t value)
{
    Bind(position, SQLiteValue(value));
}

void CppSQLite3Statement::Bind(int32_t position, int64_t value)
{
    Bind(position, SQLiteValue(value));
}

void CppSQLite3Statement::Bind(int32_t position, double value)
{
    Bind(position, SQLiteValue(value));
}

// Binds directly from the caller's string, which saves the copy that wrapping it in an SQLiteValue
// would make.
void CppSQLite3Statement::Bind(int32_t position, const std::string& value)
{
    CheckStatement();
    const int rc = sqlite3_bind_text64(m_statement, position, value.data(), value.size(),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        SQLITE_ERROR_FAIL(rc, sqlite3_errmsg(m_db), false);
}

// A null pointer becomes SQL NULL, while a pointer to an empty text binds an empty text.
void CppSQLite3Statement::Bind(int32_t position, const char* value)
{
    if (value == nullptr)
        BindNull(position);
    else
        Bind(position, std::string(value));
}

void CppSQLite3Statement::Bind(int32_t position, const uint8_t* data, int32_t length)
{
    // A null pointer with length 0 is allowed and binds an empty blob, not NULL; use BindNull for
    // NULL. A negative length would make an invalid range in the copy below.
    if (length < 0 || (data == nullptr && length > 0))
        SQLITE_WRAPPER_FAIL("error: Invalid binary value", "Invalid binary value");
    Bind(position, SQLiteValue(SQLiteBlob(data, data + length)));
}

void CppSQLite3Statement::Bind(int32_t position, const SQLiteBlob& value)
{
    CheckStatement();
    BindValue(m_db, m_statement, position, value);
}

void CppSQLite3Statement::BindNull(int32_t position)
{
    Bind(position, SQLiteValue(nullptr));
}

void CppSQLite3Statement::BindAll(const SQLiteValues& values)
{
    CheckStatement();
    BindValues(m_db, m_statement, values);
}

int32_t CppSQLite3Statement::ParameterCount() const
{
    CheckStatement();
    return sqlite3_bind_parameter_count(m_statement);
}

// Runs the statement to its end, discards any rows and rewinds it. The bound values survive, so it
// can run again after changing just some of them.
int32_t CppSQLite3Statement::ExecuteUpdate()
{
    CheckStatement();
    int rc;
    while ((rc = sqlite3_step(m_statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        // Rewound before the throw, so the statement can be bound and run again after an error
        // such as a broken constraint. The reset reports that same error, so the connection's
        // message still fits.
        sqlite3_reset(m_statement);
        SQLITE_ERROR_FAIL(rc, sqlite3_errmsg(m_db), false);
    }
    // SQLite counts the rows of the latest INSERT, UPDATE or DELETE on the connection. Other
    // statements leave the number alone, so a CREATE TABLE returns the count of an earlier change.
    const int32_t changes = sqlite3_changes(m_db);
    sqlite3_reset(m_statement);
    return changes;
}

// The query returned borrows this statement and shares its one cursor. Starting another run
// rewinds the first query's read, and ending the first query later would rewind the second, so
// finish one before starting the next.
CppSQLite3Query CppSQLite3Statement::ExecuteQuery()
{
    CheckStatement();
    // An earlier query may have stopped halfway; without the reset the first step would go on from
    // its row.
    sqlite3_reset(m_statement);
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW)
        return CppSQLite3Query(m_db, m_statement, rc == SQLITE_DONE, false);
    sqlite3_reset(m_statement);
    SQLITE_ERROR_FAIL(rc, sqlite3_errmsg(m_db), false);
}

// Unlike the rewind at the end of ExecuteUpdate, this also sets the parameters back to NULL.
void CppSQLite3Statement::Reset()
{
    CheckStatement();
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

// ---------------------------------------------------------------------------------------------
// CppSQLite3DB

CppSQLite3DB::CppSQLite3DB() = default;

CppSQLite3DB::~CppSQLite3DB()
{
    Close();
}

void CppSQLite3DB::Open(const char* file)
{
    OpenWithFlags(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

// Does not create the file: a missing one is an error here, while Open makes a new database.
void CppSQLite3DB::OpenReadOnly(const char* file)
{
    OpenWithFlags(file, SQLITE_OPEN_READONLY);
}

void CppSQLite3DB::OpenWithFlags(const char* file, int flags)
{
    // Thrown directly instead of through Fail, so this refusal is not logged. The connection
    // already open is left as it was.
    if (m_db != nullptr)
        throw CppSQLite3Exception(SQLITE_BUSY, "database is opened");
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file ? file : "", &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The failed handle is closed at once, so that IsOpen stays false and a later Open can
        // succeed; the message is copied before that.
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        SQLITE_ERROR_FAIL(rc, message.c_str(), false);
    }
    m_db = db;
    // The timeout belongs to the SQLite connection, so it is set again on each opening. While
    // another connection holds a lock, SQLite retries for this long before it reports SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
}

void CppSQLite3DB::Close()
{
    if (m_db != nullptr) {
        // A statement still alive keeps the connection until it is finalised.
        sqlite3_close_v2(std::exchange(m_db, nullptr));
    }
}

// Restricts what the schema of an opened file can do. The settings live in the connection, so call
// this after each Open and before running statements that read the file; attached databases come
// under them too.
void CppSQLite3DB::DistrustSchemas()
{
    CheckDB();
    // Views, triggers and other schema expressions can then no longer call SQL functions or use
    // virtual tables that are not marked as harmless.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Forbids SQL that could damage the file deliberately, such as direct writes to the schema
    // table.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Caps the size of a single string, blob or row; a larger one makes the statement fail instead
    // of being loaded into memory.
    sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, kUntrustedValueBytes);
}

// Refuses a database whose schema has views or triggers, or in which a listed name is not a table.
// The schema argument is a name the connection knows, such as "main" or that of an attached
// database.
void CppSQLite3DB::RequirePlainTables(const char* schema, std::initializer_list<const char*> tables)
{
    const std::string master = std::string("\"") + schema + "\".sqlite_master";
    if (ExecuteScalar(("SELECT COUNT(*) FROM " + master + " WHERE type IN ('view', 'trigger');").c_str()) != 0) {
        const std::string message = std::string("the database ") + schema + " holds views or triggers";
        SQLITE_ERROR_FAIL(SQLITE_CORRUPT, message.c_str(), false);
    }
    for (const char* table : tables) {
        // NOCASE because SQLite itself ignores the case of table names in statements; an exact
        // comparison would report a table missing that a later statement would find.
        CppSQLite3Query found = ExecuteQuery(
            ("SELECT type FROM " + master + " WHERE name = ? COLLATE NOCASE;").c_str(), {std::string(table)});
        if (found.AtEnd()) { // as SQLite says it when a statement names the table
            const std::string message = std::string("no such table: ") + schema + "." + table;
            SQLITE_ERROR_FAIL(SQLITE_ERROR, message.c_str(), false);
        }
        if (std::string(found.TextColumn(0, "")) != "table") {
            const std::string message = std::string(table) + " is not a table of " + schema;
            SQLITE_ERROR_FAIL(SQLITE_CORRUPT, message.c_str(), false);
        }
    }
}

void CppSQLite3DB::CheckDB() const
{
    if (m_db == nullptr)
        SQLITE_WRAPPER_FAIL("Database not open", "Database not open");
}

// Compiles the first statement of the text and gives the caller ownership of it. With wholeText
// false whatever follows that statement is ignored; with true it may be only blanks, comments or
// semicolons.
sqlite3_stmt* CppSQLite3DB::Compile(const char* sql, bool wholeText) const
{
    CheckDB();
    const char* text = sql ? sql : "";
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, text, -1, &statement, &tail);
    if (rc != SQLITE_OK)
        SQLITE_ERROR_FAIL(rc, sqlite3_errmsg(m_db), false);
    // Takes the statement at once, so the checks below can throw without leaking it.
    StatementGuard guard(statement);
    // SQLite reports success with no statement when the text holds only blanks or comments.
    if (statement == nullptr)
        SQLITE_WRAPPER_FAIL("error: No statement in SQL text", "No statement in SQL text");
    if (wholeText && tail != nullptr) {
        // Values are bound to one statement: a second statement in the text would run without
        // them, or not at all, so it is refused before anything runs.
        sqlite3_stmt* next = nullptr;
        const int tailRc = sqlite3_prepare_v2(m_db, tail, -1, &next, nullptr);
        sqlite3_finalize(next);
        // A tail that does not compile is refused as well, for it is neither blank nor a comment.
        // "SELECT 1; " passes, "SELECT 1; SELECT 2" does not. The next pointer is only compared
        // here, since it has been finalised.
        if (tailRc != SQLITE_OK || next != nullptr)
            SQLITE_WRAPPER_FAIL("error: More than one statement in SQL text",
                                "More than one statement in SQL text");
    }
    return guard.release();
}

// Runs all the statements in the text, one after another. It stops at the first failure, and
// without a surrounding transaction the statements before it stay in effect. The result is the
// count of the last INSERT, UPDATE or DELETE, not a sum.
int32_t CppSQLite3DB::ExecuteUpdate(const char* sql)
{
    CheckDB();
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql ? sql : "", nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        if (error == nullptr)
            SQLITE_ERROR_FAIL(rc, sqlite3_errmsg(m_db), false);
        // This text was allocated by SQLite; passing true makes the exception free it once copied.
        SQLITE_ERROR_FAIL(rc, error, true);
    }
    return sqlite3_changes(m_db);
}

int32_t CppSQLite3DB::ExecuteUpdate(const char* sql, const SQLiteValues& values)
{
    // The local object owns the compiled statement, so it is finalised even if binding or running
    // throws.
    CppSQLite3Statement statement(m_db, Compile(sql, true));
    statement.BindAll(values);
    return statement.ExecuteUpdate();
}

// Takes ownership of the statement and makes the first step, then passes it on to the query, or
// finalises it on an error.
CppSQLite3Query CppSQLite3DB::RunQuery(sqlite3_stmt* statement)
{
    StatementGuard guard(statement);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW)
        return CppSQLite3Query(m_db, guard.release(), rc == SQLITE_DONE, true);
    // Finalising returns the code of the failed step, so it supplies the code for the exception.
    // The release keeps the guard from finalising a second time.
    const int code = sqlite3_finalize(guard.release());
    SQLITE_ERROR_FAIL(code, sqlite3_errmsg(m_db), false);
}

CppSQLite3Query CppSQLite3DB::ExecuteQuery(const char* sql)
{
    return RunQuery(Compile(sql, false));
}

CppSQLite3Query CppSQLite3DB::ExecuteQuery(const char* sql, const SQLiteValues& values)
{
    StatementGuard statement(Compile(sql, true));
    BindValues(m_db, statement.get(), values);
    return RunQuery(statement.release());
}

int32_t CppSQLite3DB::ScalarOf(CppSQLite3Query& query)
{
    // A statement that returns no row or no columns, such as an UPDATE, is an error rather than 0.
    if (query.AtEnd() || query.ColumnCount() < 1)
        SQLITE_WRAPPER_FAIL("Invalid scalar query", "Invalid scalar query");
    const char* text = query.TextColumn(0, nullptr);
    // Read as atoi does (0 for NULL or no digits), kept to 32 bits.
    return text ? static_cast<int32_t>(std::strtoll(text, nullptr, 10)) : 0;
}

int32_t CppSQLite3DB::ExecuteScalar(const char* sql)
{
    // A named object because ScalarOf takes a reference; its destructor finalises the statement on
    // return.
    CppSQLite3Query query = ExecuteQuery(sql);
    return ScalarOf(query);
}

int32_t CppSQLite3DB::ExecuteScalar(const char* sql, const SQLiteValues& values)
{
    CppSQLite3Query query = ExecuteQuery(sql, values);
    return ScalarOf(query);
}

CppSQLite3Statement CppSQLite3DB::CompileStatement(const char* sql)
{
    return CppSQLite3Statement(m_db, Compile(sql, true));
}

int32_t CppSQLite3DB::Changes() const
{
    CheckDB();
    return sqlite3_changes(m_db);
}

// The row id of the latest successful insert on this connection, or 0 if there has been none. Read
// it before another insert replaces it.
int64_t CppSQLite3DB::LastInsertRowId() const
{
    CheckDB();
    return sqlite3_last_insert_rowid(m_db);
}

// ---------------------------------------------------------------------------------------------
// Binary text form

int32_t EncodeBinary(const unsigned char* in, int32_t n, unsigned char* out)
{
    // The empty form is an offset with nothing after it. Any non-zero byte other than the
    // apostrophe would do, as DecodeBinary finds the end right behind it.
    if (n <= 0) {
        out[0] = 'x';
        out[1] = '\0';
        return 1;
    }
    // Counting each byte value once lets the search below price an offset with three lookups
    // instead of another pass over the data.
    int32_t counts[256] = {};
    for (int32_t i = 0; i < n; ++i)
        ++counts[in[i]];
    // The offset that leaves the fewest bytes to escape; the first one wins a tie.
    int32_t offset = 1;
    int32_t fewest = n;
    for (int32_t e = 1; e < 256; ++e) {
        if (e == kApostrophe)
            continue;
        // Subtracting offset e turns exactly the bytes e, e + 1 and e + 39 into 0, 1 and the
        // apostrophe, which need an escape; the mask wraps sums past 255. For the bytes 1, 2
        // offset 1 costs two escapes, offset 2 one and offset 3 none, so the text is 3, 254, 255.
        const int32_t escapes = counts[e] + counts[(e + 1) & 0xFF] + counts[(e + kApostrophe) & 0xFF];
        if (escapes < fewest) {
            fewest = escapes;
            offset = e;
            if (fewest == 0)
                break;
        }
    }
    int32_t j = 0;
    out[j++] = static_cast<unsigned char>(offset);
    for (int32_t i = 0; i < n; ++i) {
        // The subtraction wraps modulo 256: byte 0 with offset 1 becomes 255, and decoding adds 1
        // to get 0 back.
        const unsigned char d = static_cast<unsigned char>(in[i] - offset);
        if (d == 0 || d == 1 || d == kApostrophe) {
            // The value 1 marks an escape, which is why a plain 1 must be escaped too. The second
            // byte is 1 for 0, 2 for 1 and 3 for the apostrophe, so neither a NUL nor an
            // apostrophe appears within the text.
            out[j++] = 1;
            out[j++] = d == 0 ? 1 : d == 1 ? 2 : 3;
        } else {
            out[j++] = d;
        }
    }
    out[j] = '\0';
    return j;
}

// Reverses EncodeBinary and returns the number of bytes written, or -1 for a bad escape. Each
// output byte uses up at least one input byte, so an output as long as the text is enough.
int32_t DecodeBinary(const unsigned char* in, unsigned char* out)
{
    const unsigned char offset = *in++;
    if (offset == '\0')
        return 0; // no offset byte: nothing follows either
    int32_t written = 0;
    unsigned char c;
    while ((c = *in++) != '\0') {
        if (c == 1) {
            // A text that breaks off after the marker has its NUL here, which falls to the default
            // case, so reading does not run past the end.
            switch (*in++) {
            case 1: c = 0; break;
            case 2: c = 1; break;
            case 3: c = kApostrophe; break;
            default: return -1;
            }
        }
        out[written++] = static_cast<unsigned char>(c + offset);
    }
    return written;
}

// ---------------------------------------------------------------------------------------------
// SQLiteBlobBuffer

SQLiteBlobBuffer::~SQLiteBlobBuffer()
{
    Clear();
}

// Frees the memory, which makes pointers handed out earlier by Reserve, Data or EncodedText
// invalid.
void SQLiteBlobBuffer::Clear()
{
    std::free(m_buffer);
    m_buffer = nullptr;
    m_binaryLength = 0;
    m_bufferLength = 0;
    m_encodedLength = 0;
    m_encoded = false;
}

// Drops the old contents and returns uninitialised memory for the caller to fill with length
// bytes. The room is that of the text form, so EncodedText can later write into it without
// growing.
unsigned char* SQLiteBlobBuffer::Reserve(int32_t length)
{
    Clear();
    const int64_t capacity = EncodedCapacity(length);
    // The capacity is stored in 32 bits, so a length whose text form would not fit is refused like
    // a negative one. The buffer is then already empty.
    if (length < 0 || capacity > INT32_MAX)
        SQLITE_WRAPPER_FAIL("error: Cannot allocate binary", "Cannot allocate memory");
    m_buffer = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(capacity)));
    if (m_buffer == nullptr)
        SQLITE_WRAPPER_FAIL("error: Cannot allocate binary", "Cannot allocate memory");
    m_binaryLength = length;
    m_bufferLength = static_cast<int32_t>(capacity);
    m_encoded = false;
    return m_buffer;
}

void SQLiteBlobBuffer::SetData(const unsigned char* data, int32_t length)
{
    Reserve(length);
    if (length > 0)
        std::memcpy(m_buffer, data, static_cast<size_t>(length));
}

// Turns the contents into text in place and returns it; further calls return the same text until
// the contents change. A buffer with nothing in it gives the empty form.
const unsigned char* SQLiteBlobBuffer::EncodedText()
{
    if (m_buffer == nullptr)
        Reserve(0);
    if (!m_encoded) {
        const int32_t n = m_binaryLength;
        // The encoder writes an offset byte first and may double bytes, so working within one
        // buffer would overwrite input not yet read. At least one byte is requested because
        // malloc(0) may return null.
        MallocBuffer copy(static_cast<unsigned char*>(std::malloc(static_cast<size_t>(n > 0 ? n : 1))));
        if (!copy)
            SQLITE_WRAPPER_FAIL("error: Cannot allocate binary", "Cannot allocate memory");
        if (n > 0)
            std::memcpy(copy.get(), m_buffer, static_cast<size_t>(n));
        // Binary decoded from a text made elsewhere may need more room than that text had.
        const int64_t capacity = EncodedCapacity(n);
        if (capacity > m_bufferLength) {
            auto* grown = static_cast<unsigned char*>(std::realloc(m_buffer, static_cast<size_t>(capacity)));
            if (grown == nullptr)
                SQLITE_WRAPPER_FAIL("error: Cannot allocate binary", "Cannot allocate memory");
            // Assigned only after success: when realloc fails the old block is still valid and
            // still owned.
            m_buffer = grown;
            m_bufferLength = static_cast<int32_t>(capacity);
        }
        m_encodedLength = EncodeBinary(copy.get(), n, m_buffer);
        m_encoded = true;
    }
    return m_buffer;
}

// Copies the text without decoding it, so a damaged one is noticed only when Data or DataLength is
// called. A null pointer is taken as a text of length 0, which decodes to no bytes.
void SQLiteBlobBuffer::SetEncodedText(const unsigned char* text)
{
    Clear();
    const size_t length = text ? std::strlen(reinterpret_cast<const char*>(text)) : 0;
    if (length >= static_cast<size_t>(INT32_MAX))
        SQLITE_WRAPPER_FAIL("error: Cannot allocate memory", "Cannot allocate memory");
    m_buffer = static_cast<unsigned char*>(std::malloc(length + 1));
    if (m_buffer == nullptr)
        SQLITE_WRAPPER_FAIL("error: Cannot allocate memory", "Cannot allocate memory");
    if (length > 0)
        std::memcpy(m_buffer, text, length);
    m_buffer[length] = '\0';
    m_encodedLength = static_cast<int32_t>(length);
    m_bufferLength = static_cast<int32_t>(length + 1);
    m_encoded = true;
}

// Returns the binary form, decoding in place when the buffer holds text. That overwrites what
// EncodedText returned before, so use one form before asking for the other.
const unsigned char* SQLiteBlobBuffer::Data()
{
    if (m_encoded) {
        // Decoded aside first, so that a damaged text stays intact when it is refused.
        MallocBuffer decoded(static_cast<unsigned char*>(std::malloc(static_cast<size_t>(m_bufferLength))));
        if (!decoded)
            SQLITE_WRAPPER_FAIL("error: Cannot allocate binary", "Cannot allocate memory");
        const int32_t length = DecodeBinary(m_buffer, decoded.get());
        if (length < 0)
            SQLITE_WRAPPER_FAIL("error: Cannot decode binary", "Cannot decode binary");
        std::memcpy(m_buffer, decoded.get(), static_cast<size_t>(length));
        // Set only now, because the binary length of a text from SetEncodedText is unknown until
        // it has been decoded.
        m_binaryLength = length;
        m_encoded = false;
    }
    return m_buffer;
}

int32_t SQLiteBlobBuffer::DataLength()
{
    // Decodes first if needed, since the length field is not valid for a text still encoded. This
    // can throw, and it ends the use of a pointer from EncodedText.
    Data();
    return m_binaryLength;
}

} // namespace wq
