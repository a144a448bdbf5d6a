/*
 * Keeps a recording's index in SQLite, mapping packet times and type letters to file positions,
 * and answers seek and fast-play queries from it. Open attaches the index file as persist and
 * copies its packet rows into an in-memory main table, which the lookups and fetches read. New
 * entries go to main and to an in-memory cache; a flush moves the cache into the file. Header
 * reads and the recording state query persist, so they lag until that flush. Fetches continue from
 * one call to the next through m_lastFetched and m_lastKeyFrame, so an instance carries a single
 * playback sequence at a time.
 */
#include "avaf/indexer.h"

#include "avaf/element.h"
#include "avaf/log_codes.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/logging.h"
#include "xutil/string_format.h"

#include <log4cpp/Category.hh>

#include <vector>

namespace wq {

namespace {

using namespace avaf_log;

// The key is position plus letter, so a 'G' and an 'I' entry may share position 500, while a
// second 'I' at 500 replaces the first when written with insert-or-replace.
const char* const kCreatePmf =
    "CREATE TABLE %stbl_pmf (pkt_time_sec INTEGER DEFAULT 0, pkt_time_usec INTEGER DEFAULT 0, "
    "position INTEGER DEFAULT 0, type TEXT DEFAULT '?', PRIMARY KEY (position, type));";
// The data column receives encoded text rather than raw bytes, see AddHeader. The second
// placeholder extends the column definition; the cache table uses it for its default value.
const char* const kCreateHeader =
    "CREATE TABLE %stbl_header (position INTEGER DEFAULT 0, type TEXT DEFAULT '?', data BLOB%s, "
    "PRIMARY KEY (position, type));";

// Builds statements for a chosen schema: with "cache." the first placeholder yields "CREATE TABLE
// cache.tbl_pmf". Schema names cannot be bound as parameters, hence the formatting; callers here
// pass literals, and data goes through bound values.
std::string Sql(const char* format, const char* a = "", const char* b = "")
{
    return FormatString(format, a, b);
}

// ReadRow fetches these columns by number, so their order is fixed: 0 seconds, 1 microseconds, 2
// position, 3 type. SQLite resolves the unqualified table name to main before the attached
// schemas, so lookups also see entries not yet flushed.
const char* const kRowColumns = "SELECT pkt_time_sec, pkt_time_usec, position, type FROM tbl_pmf ";

bool IsForward(char direction) { return direction == 'F'; }

} // namespace

// The numbers are the row limit of a forward fetch, the key frame divisor and the count of GOPs a
// backward fetch reaches back. Code 22 reads up to 130 rows forward, keeps one counted key frame
// in 4 and goes back 3 GOPs. A divisor of 0 keeps no key frames, which leaves GOP and event
// entries.
SpeedCodeInfo SpeedCodeLookup(uint8_t speed)
{
    switch (speed) {
    case 1: return {"X1", 30, 0, 5};
    case 2: return {"X2", 30, 1, 2};
    case 4: return {"X4", 50, 1, 2};
    case 8: return {"X8", 50, 2, 3};
    case 22: return {"X16", 130, 4, 3};
    case 36: return {"X24", 130, 6, 3};
    case 50: return {"X32", 350, 8, 4};
    case 64: return {"X40", 350, 10, 4};
    case 96: return {"X64", 350, 16, 4};
    case 97: return {"X128", 400, 32, 5};
    case 98: return {"X256", 540, 64, 5};
    case 112: return {"X0.5", 30, 0, 5};
    case 113: return {"X0.25", 30, 0, 5};
    case 122: return {"G2", 30, 0, 5};
    case 123: return {"G4", 30, 0, 5};
    case 124: return {"G8", 30, 0, 5};
    case 125: return {"G1", 30, 0, 5};
    default: break;
    }
    // Codes without an entry above still get a backward reach by range: 30 gives 3 GOPs, 60 gives
    // 4, and 0 or 200 stay at 5. Their divisor is 0, so they fetch no key frames.
    int32_t gops = 5;
    if (speed >= 2 && speed <= 7)
        gops = 2;
    else if (speed >= 8 && speed <= 49)
        gops = 3;
    else if (speed >= 50 && speed <= 96)
        gops = 4;
    return {"?", 30, 0, gops};
}

// An empty result marks a letter the index does not know, and ReadRow then skips the row. A new
// letter has to be added here before the lookups can return it.
std::optional<PacketType> PacketTypeOfIndexLetter(char letter)
{
    switch (letter) {
    case 'B': return kPacketInternalBegin;
    case 'F': return kPacketInternalFinish;
    case 'G': return kPacketInternalGoph;
    case 'I': return kPacketVideoI;
    case 'E': return PacketTypeOf(kClassEventFirst, kPacketSubAll);
    default: return std::nullopt;
    }
}

// Lays out a new index file. The statements have no IF NOT EXISTS, so the database must not hold
// these tables yet. Open expects tbl_pmf in the file, and a flush also writes to tbl_header.
void CreateIndexFileTables(CppSQLite3DB& db)
{
    db.ExecuteUpdate("CREATE TABLE tbl_version (major INTEGER, minor INTEGER, rev INTEGER, "
                     "PRIMARY KEY (major, minor, rev));");
    db.ExecuteUpdate("INSERT INTO tbl_version VALUES (2, 1, 0);");
    db.ExecuteUpdate(Sql(kCreatePmf).c_str());
    db.ExecuteUpdate(Sql(kCreateHeader).c_str());
    db.ExecuteUpdate("CREATE INDEX idx_pmf_1 ON tbl_pmf (pkt_time_sec, type);");
}

/** Prepared statements of the write path, made once per opening. */
struct AVAFIndexer::Statements {
    // The statements work in pairs: main makes an entry visible to lookups at once, cache holds it
    // for the next flush. They belong to the connection and have to be released before it is
    // closed.
    CppSQLite3Statement pmfMain;
    CppSQLite3Statement pmfCache;
    CppSQLite3Statement headerMain;
    CppSQLite3Statement headerCache;
};

AVAFIndexer::AVAFIndexer()
    : m_log(log4cpp::Category::getInstance("wq.common.avaf.indexer"))
{
    m_lastFlush = Now();
}

// Closes the connection without flushing, so cached entries are lost unless Close ran first.
// MakeSharedIndexer takes care of that for shared instances.
AVAFIndexer::~AVAFIndexer()
{
    m_statements.reset();
    if (m_db)
        m_db->Close();
}

std::shared_ptr<AVAFIndexer> MakeSharedIndexer()
{
    // The deleter balances the Open calls still outstanding, so that the last Close flushes the
    // cache. A failure is reported and not passed on, because an exception must not leave a
    // shared_ptr deleter.
    return std::shared_ptr<AVAFIndexer>(new AVAFIndexer, [](AVAFIndexer* indexer) {
        // Takes ownership before anything can throw, so the object is deleted even when Close
        // fails.
        std::unique_ptr<AVAFIndexer> owner(indexer);
        try {
            while (owner->OpenCount() > 0)
                owner->Close();
        } catch (const BaseException& e) {
            e.Report(__FILE__, __LINE__, &log4cpp::Category::getInstance("wq.common.avaf.indexer"));
        }
    });
}

// The indexer keeps just the pointer, so the clock must outlive its use here. Null goes back to
// the system time.
void AVAFIndexer::SetClock(const Clock* clock)
{
    std::lock_guard guard(m_lock);
    m_clock = clock;
}

TimeValue AVAFIndexer::Now() const
{
    return m_clock ? m_clock->Now() : TimeValue::Now();
}

int32_t AVAFIndexer::OpenCount() const
{
    std::lock_guard guard(m_lock);
    return m_openCount;
}

int64_t AVAFIndexer::LastPosition() const
{
    std::lock_guard guard(m_lock);
    return m_lastPosition;
}

// A zero time means "no mark yet". For m_lastKeyFrame it also switches off the one-second gap
// between key frames.
void AVAFIndexer::ResetFetchState()
{
    m_lastFetched = TimeValue();
    m_lastKeyFrame = TimeValue();
}

// Returns 0 for an empty index, which AddPacketEntry takes as "no lower limit".
int64_t AVAFIndexer::HighestPosition()
{
    CppSQLite3Query q = m_db->ExecuteQuery("SELECT position FROM tbl_pmf ORDER BY position DESC LIMIT 1;");
    return q.AtEnd() ? 0 : q.Int64Column(0);
}

int AVAFIndexer::Open(const std::string& path)
{
    std::lock_guard guard(m_lock);
    // Later calls share the connection of the first one and do not look at their path. Each
    // successful Open needs its own Close.
    if (++m_openCount >= 2)
        return 0;
    try {
        m_db = std::make_unique<CppSQLite3DB>();
        m_db->Open(":memory:");
        // The index may come with a recording from anywhere: its schema is not the program's.
        m_db->DistrustSchemas();
        m_db->ExecuteUpdate(Sql(kCreatePmf).c_str());
        m_db->ExecuteUpdate("CREATE INDEX idx_pmf_1 ON tbl_pmf (pkt_time_sec, type);");
        m_db->ExecuteUpdate(Sql(kCreateHeader).c_str());
        // The path is bound as a value, so quotes in a file name cannot break the statement.
        m_db->ExecuteUpdate("ATTACH ? AS persist;", {path});
        // Has to come before the first read of persist.tbl_pmf, which is the copy into main
        // further down.
        m_db->RequirePlainTables("persist", {"tbl_pmf"});
        m_db->ExecuteUpdate("ATTACH ':memory:' AS cache;");
        m_db->ExecuteUpdate(Sql(kCreatePmf, "cache.").c_str());
        m_db->ExecuteUpdate(Sql(kCreateHeader, "cache.", " DEFAULT NULL").c_str());
        // Without a schema name, journal_mode applies to the databases attached so far, so this
        // has to follow the ATTACH statements. synchronous is set per database, which is why
        // ApplyDurability names persist.
        m_db->ExecuteUpdate("PRAGMA synchronous = FULL; PRAGMA journal_mode = PERSIST;");
        m_db->ExecuteUpdate("PRAGMA temp_store = MEMORY;");
        if (m_durability == IndexDurability::Scratch)
            ApplyDurability();
        // Rows are copied as they are, without the checks of AddPacketEntry. That is why the
        // lookups test letter and position again.
        m_db->ExecuteUpdate("INSERT INTO tbl_pmf SELECT * FROM persist.tbl_pmf;");
        m_lastPosition = HighestPosition();
        auto statements = std::make_unique<Statements>();
        const char* pmf = "INSERT OR REPLACE INTO %stbl_pmf VALUES (?, ?, ?, ?);";
        const char* header = "INSERT OR REPLACE INTO %stbl_header VALUES (?, ?, ?);";
        statements->pmfMain = m_db->CompileStatement(Sql(pmf, "main.").c_str());
        statements->pmfCache = m_db->CompileStatement(Sql(pmf, "cache.").c_str());
        statements->headerMain = m_db->CompileStatement(Sql(header, "main.").c_str());
        statements->headerCache = m_db->CompileStatement(Sql(header, "cache.").c_str());
        m_statements = std::move(statements);
        m_lastFlush = Now();
    } catch (BaseException& e) {
        // Undoes the count and drops the half-built connection, so that the next Open starts from
        // the beginning instead of returning early.
        --m_openCount;
        m_statements.reset();
        if (m_db)
            m_db->Close();
        m_db.reset();
        WQ_RETHROW(e);
    }
    return 0;
}

// May be called before Open, which then applies the stored value, or while open, where it takes
// effect at once.
void AVAFIndexer::SetDurability(IndexDurability durability)
{
    std::lock_guard guard(m_lock);
    if (durability == m_durability)
        return;
    m_durability = durability;
    if (!m_db)
        return;
    try {
        ApplyDurability();
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

void AVAFIndexer::ApplyDurability()
{
    // The journal stays either way: a program that ends in the middle of a commit leaves the
    // index as it was before it. Only the waits for the disk go.
    m_db->ExecuteUpdate(m_durability == IndexDurability::Scratch ? "PRAGMA persist.synchronous = OFF;"
                                                                 : "PRAGMA persist.synchronous = FULL;");
}

// Calls beyond the number of opens do nothing. Just the call that brings the count to zero flushes
// and closes; earlier ones leave entries in the cache.
int AVAFIndexer::Close()
{
    std::lock_guard guard(m_lock);
    if (m_openCount == 0)
        return 0;
    if (--m_openCount > 0 || !m_db)
        return 0;
    // Whatever the flush does, the connection is closed: a failed flush must not leave the
    // file held open by an instance that its owners have all left.
    struct CloseAnyway {
        AVAFIndexer& self;
        ~CloseAnyway()
        {
            // Statements go before the connection they were compiled on. The position is reset
            // too, since the next Open may attach another file.
            self.m_statements.reset();
            self.m_db->Close();
            self.m_db.reset();
            self.m_lastPosition = 0;
            self.ResetFetchState();
        }
    } closer{*this};
    try {
        FlushLocked();
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
    return 0;
}

// The caller holds m_lock. Each cache table is emptied after its rows were copied, so a copy that
// throws leaves them in place for the next attempt.
void AVAFIndexer::FlushLocked()
{
    if (!m_db)
        return;
    // Insert-or-replace: an entry may be added again after it reached the file (the same
    // position and letter), and a plain insert would then fail every later flush.
    m_db->ExecuteUpdate("INSERT OR REPLACE INTO persist.tbl_pmf SELECT * FROM cache.tbl_pmf;");
    m_db->ExecuteUpdate("DELETE FROM cache.tbl_pmf;");
    m_db->ExecuteUpdate("INSERT OR REPLACE INTO persist.tbl_header SELECT * FROM cache.tbl_header;");
    m_db->ExecuteUpdate("DELETE FROM cache.tbl_header;");
    m_lastFlush = Now();
}

int AVAFIndexer::Flush()
{
    std::lock_guard guard(m_lock);
    try {
        FlushLocked();
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
    return 0;
}

// Returns false, storing nothing, for a position that goes backwards, and throws for one below 30
// or when the index is closed. An entry is visible to lookups at once but reaches the file with a
// later flush.
bool AVAFIndexer::AddPacketEntry(const TimeValue& time, char type, int64_t position)
{
    if (position < 30)
        WQ_THROW(InvalidArgumentException);
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    // An equal position passes, because entries with different letters may share one. After 500, a
    // further entry at 500 is accepted and one at 499 refused.
    if (m_lastPosition != 0 && position < m_lastPosition) {
        WQ_LOG(m_log, kWarning, kAvafCode, "last_pkt_position(%lld), postion(%lld), tv(%s), type(%c).",
               static_cast<long long>(m_lastPosition), static_cast<long long>(position),
               TimeText(time).c_str(), type);
        return false;
    }
    // Begin and finish marks move 1 ms outwards so that they sort around packets with the same
    // time. A 'B' given at 10.000000 is stored as 9.999000, an 'F' as 10.001000. Lookups return
    // the shifted time.
    TimeValue t = time;
    if (type == 'B')
        t = TimeAddMicros(time, -1000);
    else if (type == 'F')
        t = TimeAddMicros(time, 1000);
    m_lastPosition = position;
    try {
        const std::string letter(1, type);
        for (CppSQLite3Statement* s : {&m_statements->pmfMain, &m_statements->pmfCache}) {
            s->Bind(1, t.seconds);
            s->Bind(2, t.microseconds);
            s->Bind(3, position);
            s->Bind(4, letter);
            s->ExecuteUpdate();
        }
        // The interval is tested when an entry is added and no timer runs here, so a writer that
        // pauses leaves its last entries cached until the next add, Flush or Close.
        if (TimeToMicros(Now()) - TimeToMicros(m_lastFlush) >= TimeToMicros(m_flushInterval))
            FlushLocked();
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
    return true;
}

// Stores 'H' at any position and 'G' from 30 on. Other letters from 30 on are ignored without an
// error, even with an invalid element, while below 30 they throw: 'I' at 500 returns, 'G' at 20
// throws. No flush is triggered here.
void AVAFIndexer::AddHeader(int64_t position, char type, const AVAFElement& element)
{
    if (position < 30 && type != 'H')
        WQ_THROW(InvalidArgumentException);
    if (position >= 30 && type != 'H' && type != 'G')
        return;
    if (!element.isValid())
        WQ_THROW(InvalidArgumentException);
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    const Marshalled bytes = element.marshal();
    if (bytes.empty())
        WQ_THROW(InvalidArgumentException);
    try {
        SQLiteBlobBuffer blob;
        blob.SetData(reinterpret_cast<const unsigned char*>(bytes.bytes.get()),
                     static_cast<int32_t>(bytes.length));
        // The string constructor stops at the first zero byte, which raw marshalled data may
        // contain. The encoded form travels as text, and DecodeHeaderRow turns it back.
        const std::string text(reinterpret_cast<const char*>(blob.EncodedText()));
        const std::string letter(1, type);
        for (CppSQLite3Statement* s : {&m_statements->headerMain, &m_statements->headerCache}) {
            s->Bind(1, position);
            s->Bind(2, letter);
            s->Bind(3, text);
            s->ExecuteUpdate();
        }
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

namespace {

// Reverses the encoding of AddHeader. The element reads from the buffer of blob, which lives until
// the return. False means the bytes did not form a valid element.
bool DecodeHeaderRow(CppSQLite3Query& q, int32_t column, AVAFElement& element)
{
    SQLiteBlobBuffer blob;
    blob.SetEncodedText(reinterpret_cast<const unsigned char*>(q.TextColumn(column)));
    const unsigned char* data = blob.Data();
    return element.demarshal(reinterpret_cast<const char*>(data),
                             static_cast<uint32_t>(blob.DataLength()));
}

} // namespace

// Reads the file, so a header added since the last flush is not found yet. The result tells
// whether a row exists, not whether it could be decoded.
bool AVAFIndexer::ReadFileHeader(AVAFElement& header)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        CppSQLite3Query q =
            m_db->ExecuteQuery("SELECT data FROM persist.tbl_header WHERE type = 'H' LIMIT 1;");
        if (q.AtEnd())
            return false;
        DecodeHeaderRow(q, 0, header);
        return true;
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

// Appends to out without clearing it, in file order. Rows that fail to decode are left out but
// still count for the result, so true may come with nothing appended.
bool AVAFIndexer::ReadGopHeaders(std::list<AVAFGOPHeader>& out)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        CppSQLite3Query q = m_db->ExecuteQuery(
            "SELECT position, data FROM persist.tbl_header WHERE type = 'G' ORDER BY position;");
        bool any = false;
        for (; !q.AtEnd(); q.Step()) {
            AVAFGOPHeader header;
            if (DecodeHeaderRow(q, 1, header)) {
                // The position comes from the row's key and overrides whatever decoding left in
                // that field.
                header.pos = q.Int64Column(0);
                out.push_back(header);
            }
            any = true;
        }
        return any;
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

// Judges by what has been flushed: 'E' without a begin entry, 'U' with a begin but no finish, 'F'
// with both. Entries are counted, not paired, so two begins and one finish also give 'F'.
char AVAFIndexer::GetRecordingState()
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        const int32_t begins =
            m_db->ExecuteScalar("SELECT COUNT(*) FROM persist.tbl_pmf WHERE type = 'B';");
        if (begins == 0)
            return 'E';
        const int32_t finishes =
            m_db->ExecuteScalar("SELECT COUNT(*) FROM persist.tbl_pmf WHERE type = 'F';");
        return finishes == 0 ? 'U' : 'F';
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

// All three copies must go: rows left in main would still be found, and rows left in cache would
// return to the file with the next flush. The info and version tables stay.
int AVAFIndexer::Clear()
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        for (const char* sql : {"DELETE FROM persist.tbl_pmf;", "DELETE FROM cache.tbl_pmf;",
                                "DELETE FROM persist.tbl_header;", "DELETE FROM cache.tbl_header;",
                                "DELETE FROM main.tbl_pmf;", "DELETE FROM main.tbl_header;"})
            m_db->ExecuteUpdate(sql);
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
    ResetFetchState();
    m_lastPosition = 0;
    m_lastFlush = Now();
    return 0;
}

// Keeps the entry at position itself. With entries at 100, 200 and 300, Truncate(200) leaves 100
// and 200, and new entries are accepted from 200 on. The cache is trimmed too, or the next flush
// would bring the removed rows back.
void AVAFIndexer::Truncate(int64_t position)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        for (const char* sql : {"DELETE FROM main.tbl_pmf WHERE position > ?;",
                                "DELETE FROM cache.tbl_pmf WHERE position > ?;",
                                "DELETE FROM persist.tbl_pmf WHERE position > ?;"})
            m_db->ExecuteUpdate(sql, {position});
        m_lastPosition = HighestPosition();
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

// Covers whole seconds from "from" up to but not including "to". The byte count is the distance
// between the lowest and highest entry: 1000 and 5000 give 4000, without the data that follows the
// last entry. With no match, SQLite still returns one row, holding nulls.
IndexSpan AVAFIndexer::GetSpan(int32_t from, int32_t to)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    IndexSpan span;
    try {
        CppSQLite3Query q = m_db->ExecuteQuery(
            "SELECT MAX(position) - MIN(position), MIN(pkt_time_sec), MAX(pkt_time_sec) "
            "FROM tbl_pmf WHERE pkt_time_sec >= ? AND pkt_time_sec < ?;",
            {from, to});
        if (!q.AtEnd()) {
            span.bytes = q.Int64Column(0);
            span.earliest = TimeValue(q.IntColumn(1), 0);
            span.latest = TimeValue(q.IntColumn(2), 0);
        }
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
    return span;
}

// Writes straight to the file without waiting for a flush. The table is made on first use, so
// index files without it need no upgrade.
bool AVAFIndexer::SetInfo(const std::string& tag, const std::string& value)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        m_db->ExecuteUpdate("CREATE TABLE IF NOT EXISTS persist.tbl_info (tag TEXT, value TEXT, "
                            "PRIMARY KEY (tag));");
        return m_db->ExecuteUpdate("INSERT OR REPLACE INTO persist.tbl_info VALUES (?, ?);",
                                   {tag, value}) == 1;
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

// Unlike the other reads, this returns false instead of throwing when the index is closed. value
// stays unchanged on false.
bool AVAFIndexer::GetInfo(const std::string& tag, std::string& value)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        return false;
    try {
        CppSQLite3Query q =
            m_db->ExecuteQuery("SELECT value FROM persist.tbl_info WHERE tag = ? LIMIT 1;", {tag});
        if (q.AtEnd())
            return false;
        value = q.TextColumn(0, "");
        return true;
    } catch (CppSQLite3Exception& e) {
        // A file on which SetInfo never ran has no tbl_info, and the query then fails. To the
        // caller that is the same as a missing tag.
        e.AddLocation(__FILE__, __LINE__);
        return false;
    }
}

// ---- lookups --------------------------------------------------------------------------------

bool AVAFIndexer::ReadRow(CppSQLite3Query& q, pmf_rec_t& out)
{
    // A missing letter becomes '?', which is unknown and makes the row be skipped like a damaged
    // one. out is not touched in that case.
    const char letter = q.CharColumn(3, '?');
    const std::optional<PacketType> type = PacketTypeOfIndexLetter(letter);
    const int64_t position = q.Int64Column(2);
    if (!type) {
        // A damaged row must not stop playback of the rest of the file.
        WQ_LOG(m_log, kWarning, kAvafCode, "illegal index type '%c' at position %lld, skipped.",
               letter, static_cast<long long>(position));
        return false;
    }
    out.time = TimeValue(q.IntColumn(0), q.IntColumn(1));
    out.position = position;
    out.type = *type;
    return true;
}

namespace {

/** The first well-formed row of a query, or false. */
template <typename ReadRow>
bool FirstRow(CppSQLite3Query& q, pmf_rec_t& out, ReadRow read)
{
    // Steps over rows the reader rejects. The query stays on the accepted row.
    for (; !q.AtEnd(); q.Step())
        if (read(q, out))
            return true;
    return false;
}

} // namespace

// Shared by the single-entry searches; out changes just on success. The limit is inclusive: with
// 75, position 76 is the lowest accepted.
bool AVAFIndexer::FindFirstRow(const std::string& sql, const SQLiteValues& values, int64_t highestIllegalPosition,
                               pmf_rec_t& out)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        CppSQLite3Query q = m_db->ExecuteQuery(sql.c_str(), values);
        pmf_rec_t row;
        if (!FirstRow(q, row, [this](CppSQLite3Query& r, pmf_rec_t& o) { return ReadRow(r, o); }))
            return false;
        // A bad position ends the search; later rows are not tried, unlike rows with an unknown
        // letter.
        if (row.position <= highestIllegalPosition) {
            WQ_LOG(m_log, kWarning, kAvafCode, "illegal position.");
            return false;
        }
        out = row;
        return true;
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

// Compares whole seconds and ignores the microseconds of time, so a forward search from 10.7 may
// return a frame at 10.2. Which of several frames within one second comes first is left open.
bool AVAFIndexer::FindKeyFrame(const TimeValue& time, char direction, pmf_rec_t& out)
{
    const std::string sql = std::string(kRowColumns) +
        (IsForward(direction) ? "WHERE type = 'I' AND pkt_time_sec >= ? ORDER BY pkt_time_sec ASC;"
                              : "WHERE type = 'I' AND pkt_time_sec <= ? ORDER BY pkt_time_sec DESC;");
    return FindFirstRow(sql, {time.seconds}, 0, out);
}

// Uses the same whole-second filter, but the order within the second is fixed. With key frames at
// 10.2 and 10.8, a search from 10.7 gives 10.2 forward and 10.8 backward. Positions up to 75 are
// refused.
bool AVAFIndexer::FindKeyFrameExact(const TimeValue& time, char direction, pmf_rec_t& out)
{
    const std::string sql = std::string(kRowColumns) +
        (IsForward(direction)
             ? "WHERE type = 'I' AND pkt_time_sec >= ? ORDER BY pkt_time_sec ASC, pkt_time_usec ASC, position ASC;"
             : "WHERE type = 'I' AND pkt_time_sec <= ? ORDER BY pkt_time_sec DESC, pkt_time_usec DESC, position DESC;");
    return FindFirstRow(sql, {time.seconds}, 75, out);
}

// 'B' gives the latest GOP, as the start for backward play. Any other direction gives the
// earliest.
bool AVAFIndexer::FindEdgeGop(pmf_rec_t& out, char direction)
{
    const std::string sql = std::string(kRowColumns) +
        (direction == 'B' ? "WHERE type = 'G' ORDER BY pkt_time_sec DESC, position DESC;"
                          : "WHERE type = 'G' ORDER BY pkt_time_sec ASC, position ASC;");
    return FindFirstRow(sql, {}, 0, out);
}

// The GOP must lie strictly below position, while its time is compared by whole seconds, so it may
// be later than time within the same second.
GopLookup AVAFIndexer::FindGopBefore(char, const TimeValue& time, int64_t position)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    GopLookup result;
    try {
        const std::string sql = std::string(kRowColumns) +
            "WHERE type = 'G' AND position < ? AND pkt_time_sec <= ? "
            "ORDER BY pkt_time_sec DESC, pkt_time_usec DESC;";
        CppSQLite3Query q = m_db->ExecuteQuery(sql.c_str(), {position, time.seconds});
        pmf_rec_t row;
        if (!FirstRow(q, row, [this](CppSQLite3Query& r, pmf_rec_t& o) { return ReadRow(r, o); }))
            return result;
        if (row.position <= 29) {
            WQ_LOG(m_log, kWarning, kAvafCode, "illegal position.");
            return result;
        }
        result.found = true;
        result.gop = row;
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
    return result;
}

GopBracket AVAFIndexer::FindGopAround(const TimeValue& time, char direction)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    GopBracket bracket;
    try {
        auto read = [this](CppSQLite3Query& r, pmf_rec_t& o) { return ReadRow(r, o); };
        CppSQLite3Query q = m_db->ExecuteQuery(
            (std::string(kRowColumns) + "WHERE type = 'G' AND pkt_time_sec <= ? "
                                        "ORDER BY pkt_time_sec DESC, pkt_time_usec DESC;").c_str(),
            {time.seconds});
        pmf_rec_t before;
        if (!FirstRow(q, before, read))
            return GopBracket();
        if (before.position <= 29) {
            WQ_LOG(m_log, kWarning, kAvafCode, "illegal position.");
            return GopBracket();
        }
        bracket.atOrBefore = before;
        // Stays this way for direction 'B' and when no later GOP exists, so after is filled in
        // whenever found is true.
        bracket.after = before;
        if (direction != 'B') {
            CppSQLite3Query n = m_db->ExecuteQuery(
                (std::string(kRowColumns) + "WHERE type = 'G' AND pkt_time_sec > ? "
                                            "ORDER BY pkt_time_sec ASC, pkt_time_usec ASC;").c_str(),
                {time.seconds});
            pmf_rec_t after;
            if (FirstRow(n, after, read)) {
                // A bad later entry discards the whole bracket, including the good earlier one.
                if (after.position <= 29) {
                    WQ_LOG(m_log, kWarning, kAvafCode, "illegal position.");
                    return GopBracket();
                }
                bracket.after = after;
            }
        }
        bracket.found = true;
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
    return bracket;
}

// Looks for a begin mark when going forward and a finish mark when going backward. If there is
// none on that side, it falls back to the nearest key frame or, with events set, the nearest
// event.
bool AVAFIndexer::FindBoundary(const TimeValue& time, char direction, pmf_rec_t& out, bool events)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        auto read = [this](CppSQLite3Query& r, pmf_rec_t& o) { return ReadRow(r, o); };
        const bool forward = IsForward(direction);
        const char* order = forward ? "pkt_time_sec >= ? ORDER BY pkt_time_sec ASC, pkt_time_usec ASC;"
                                    : "pkt_time_sec <= ? ORDER BY pkt_time_sec DESC, pkt_time_usec DESC;";
        CppSQLite3Query q = m_db->ExecuteQuery(
            (std::string(kRowColumns) + (forward ? "WHERE type = 'B' AND " : "WHERE type = 'F' AND ") +
             order).c_str(),
            {time.seconds});
        pmf_rec_t row;
        if (FirstRow(q, row, read)) {
            // Once a mark is found, it decides the result: a position of 75 or less fails without
            // trying the fallback, whose own limit is 29.
            if (row.position > 75) {
                out = row;
                return true;
            }
            WQ_LOG(m_log, kWarning, kAvafCode, "illegal position.");
            return false;
        }
        std::string types = forward ? "('I', 'B'" : "('I', 'F'";
        types += events ? ", 'E')" : ")";
        CppSQLite3Query any = m_db->ExecuteQuery(
            (std::string(kRowColumns) + "WHERE type IN " + types + " AND " + order).c_str(),
            {time.seconds});
        if (!FirstRow(any, row, read)) {
            WQ_LOG(m_log, kWarning, kAvafCode, "found no valid BEGIN/FINISH/I-FRAME packet position.");
            return false;
        }
        if (row.position > 29) {
            out = row;
            return true;
        }
        WQ_LOG(m_log, kWarning, kAvafCode, "illegal position.");
        return false;
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

// ---- fetches --------------------------------------------------------------------------------

namespace {

// n counts key frames that passed the time tests. With divisor 4, the values 0, 4 and 8 are kept.
// The zero check also guards the modulo against division by zero.
bool KeepKeyFrame(const SpeedCodeInfo& info, int32_t n)
{
    if (info.keyFrameDivisor == 0)
        return false;
    return n % info.keyFrameDivisor == 0;
}

constexpr int64_t kOneSecond = 1000000;

} // namespace

// The caller holds m_lock. Without a reference, the limits are m_lastKeyFrame for key frames and
// m_lastFetched for GOPs and events. A given reference replaces both and stays fixed for the whole
// batch.
bool AVAFIndexer::FetchForwardCommon(const TimeValue& start, uint8_t speed, int32_t counter,
                                     const TimeValue* reference, PmfBatch& batch)
{
    batch.clear();
    const SpeedCodeInfo info = SpeedCodeLookup(speed);
    // The limit counts rows before filtering, so a batch usually holds fewer entries than
    // batchSize. Selection is by whole second; the loop below sorts out the microseconds.
    CppSQLite3Query q = m_db->ExecuteQuery(
        (std::string(kRowColumns) + "WHERE type IN ('I', 'G', 'E') AND pkt_time_sec >= ? "
                                    "ORDER BY pkt_time_sec ASC, pkt_time_usec ASC LIMIT ?;").c_str(),
        {start.seconds, info.batchSize});
    if (q.AtEnd())
        return false;
    const int64_t s = TimeToMicros(start);
    int32_t n = counter;
    for (; !q.AtEnd(); q.Step()) {
        pmf_rec_t row;
        if (!ReadRow(q, row))
            continue;
        if (row.position < 30) {
            WQ_LOG(m_log, kWarning, kAvafCode, "illegal position.");
            continue;
        }
        const int64_t t = TimeToMicros(row.time);
        if (PacketTypeEqual(row.type, kPacketVideoI)) {
            if (t < s)
                continue;
            // Frames too close to the limit are skipped without being counted. At divisor 2 with
            // frames at 10.0, 10.5, 11.0 and 11.5 after a fresh start: 10.0 is kept as number 0,
            // 10.5 is too close, 11.0 is number 1 and dropped, 11.5 is number 2 and kept.
            const TimeValue& ref = reference ? *reference : m_lastKeyFrame;
            if (!TimeIsZero(ref) && t < TimeToMicros(ref) + kOneSecond)
                continue;
            const bool keep = KeepKeyFrame(info, n++);
            if (!keep)
                continue;
            m_lastKeyFrame = row.time;
        } else {
            const TimeValue& ref = reference ? *reference : m_lastFetched;
            if (t < TimeToMicros(ref))
                continue;
        }
        batch.push_back(row);
    }
    // Taken before the trimming below, so the mark advances even if the batch ends up empty.
    if (!batch.empty())
        m_lastFetched = batch.back().time;
    // GOPs and events were not compared with start above, so those from earlier in its second may
    // lead the batch. Rows are in time order, so removing from the front is enough.
    while (!batch.empty() && TimeToMicros(batch.front().time) < s)
        batch.pop_front();
    return !batch.empty();
}

bool AVAFIndexer::FetchForward(const TimeValue& time, uint8_t speed, PmfBatch& batch)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        // Clears the marks of an earlier sequence, which would otherwise hold back rows when
        // seeking to an earlier time.
        ResetFetchState();
        return FetchForwardCommon(time, speed, 0, nullptr, batch);
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

// Continues after the previous fetch. The count starts at 1 because the last kept key frame stands
// for 0: at divisor 4, the fourth counted frame is the next one kept, so the spacing carries
// across batches.
bool AVAFIndexer::FetchForwardNext(uint8_t speed, PmfBatch& batch)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        // One microsecond is the smallest step and turns the "not before" tests into "strictly
        // after". Key frames and other entries resume from separate marks.
        const TimeValue s = TimeAddMicros(m_lastKeyFrame, 1);
        m_lastFetched = TimeAddMicros(m_lastFetched, 1);
        return FetchForwardCommon(s, speed, 1, nullptr, batch);
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

bool AVAFIndexer::FetchForwardFrom(uint8_t speed, PmfBatch& batch, TimeValue time)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        // With time 20.0 the limit is 20.000001: GOPs and events count from there, key frames from
        // 21.000001. As the limit does not move, later key frames in the batch are not held one
        // second apart.
        const TimeValue r = TimeAddMicros(time, 1);
        m_lastFetched = r;
        return FetchForwardCommon(r, speed, 1, &r, batch);
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

// The caller holds m_lock. Picks a time range by counting GOPs back from end, filters its rows
// from newest to oldest, then regroups them so that each GOP header comes before its entries.
bool AVAFIndexer::FetchBackwardCommon(const TimeValue& end, uint8_t speed, int32_t counter,
                                      const TimeValue* reference, PmfBatch& batch)
{
    batch.clear();
    const SpeedCodeInfo info = SpeedCodeLookup(speed);
    int32_t first = 0, last = 0;
    {
        // With GOPs at seconds 10, 20, 30 and 40, end at 45 and a reach of 3, first becomes 40 and
        // last 20, so the range starts at second 20.
        CppSQLite3Query g = m_db->ExecuteQuery(
            "SELECT pkt_time_sec FROM tbl_pmf WHERE type = 'G' AND pkt_time_sec <= ? "
            "ORDER BY pkt_time_sec DESC, pkt_time_usec DESC LIMIT ?;",
            {end.seconds, info.gopsBack});
        bool firstRow = true;
        for (; !g.AtEnd(); g.Step()) {
            const int32_t sec = g.IntColumn(0);
            if (firstRow)
                first = sec;
            last = sec;
            firstRow = false;
        }
    }
    int32_t startSecond = 0;
    // With one GOP, or several within the same second, last equals first and that second is the
    // start. No GOP, or one at second 0, leaves no range.
    if (last < first && last > 0)
        startSecond = last;
    else if (first > 0)
        startSecond = first;
    else {
        WQ_LOG(m_log, kWarning, kAvafCode,
               "Couldn't get a valid 'earlier time-value' for backward play.");
        return false;
    }
    // Position also sorts downwards so that, at equal times, a GOP header comes after the key
    // frame that follows it in the file. The regrouping below relies on this.
    CppSQLite3Query q = m_db->ExecuteQuery(
        (std::string(kRowColumns) +
         "WHERE type IN ('I', 'G', 'E') AND pkt_time_sec >= ? AND pkt_time_sec <= ? "
         "ORDER BY pkt_time_sec DESC, pkt_time_usec DESC, position DESC;").c_str(),
        {startSecond, end.seconds});
    if (q.AtEnd())
        return false;
    // Unlike in a forward fetch, this just seeds the mark; it then moves with each key frame kept,
    // so the one-second gap applies throughout the batch.
    if (reference)
        m_lastKeyFrame = *reference;
    const int64_t s = TimeToMicros(end);
    int32_t n = counter;
    int32_t gops = 0;
    std::vector<pmf_rec_t> work;
    for (; !q.AtEnd(); q.Step()) {
        pmf_rec_t row;
        if (!ReadRow(q, row))
            continue;
        if (row.position < 1) {
            WQ_LOG(m_log, kWarning, kAvafCode, "illegal position.");
            continue;
        }
        const int64_t t = TimeToMicros(row.time);
        if (PacketTypeEqual(row.type, kPacketVideoI)) {
            if (t > s)
                continue;
            if (!TimeIsZero(m_lastKeyFrame) && t > TimeToMicros(m_lastKeyFrame) - kOneSecond)
                continue;
            if (!KeepKeyFrame(info, n++))
                continue;
            m_lastKeyFrame = row.time;
        } else {
            const TimeValue& ref = reference ? *reference : m_lastFetched;
            if (t > TimeToMicros(ref))
                continue;
            if (PacketTypeEqual(row.type, kPacketInternalGoph))
                ++gops;
        }
        work.push_back(row);
    }
    if (!work.empty()) {
        // The oldest accepted entry. It is noted before trimming, and the regrouping may move it
        // to a GOP header.
        m_lastFetched = work.back().time;
        size_t skip = 0;
        // GOPs and events were checked against their own limit but not against end, so newer ones
        // from its last second are removed here.
        while (skip < work.size() && TimeToMicros(work[skip].time) > s)
            ++skip;
        work.erase(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(skip));
    }
    // Entries wait in pending until their GOP header turns up. I50, G48, I45, G40 become G48, I50,
    // G40, I45: GOPs run backwards, each led by its header. Entries older than the last header are
    // not returned.
    if (gops > 0) {
        std::vector<pmf_rec_t> pending;
        for (const pmf_rec_t& entry : work) {
            if (PacketTypeEqual(entry.type, kPacketInternalGoph)) {
                m_lastFetched = entry.time;
                batch.push_back(entry);
                batch.insert(batch.end(), pending.begin(), pending.end());
                pending.clear();
            } else {
                pending.push_back(entry);
            }
        }
        // If the last kept key frame is older than the last GOP returned, its mark goes back to
        // that GOP, so the next fetch starts from there.
        if (TimeCompare(m_lastFetched, m_lastKeyFrame) > 0)
            m_lastKeyFrame = m_lastFetched;
    } else {
        batch.assign(work.begin(), work.end());
    }
    return !batch.empty();
}

bool AVAFIndexer::FetchBackward(const TimeValue& time, uint8_t speed, PmfBatch& batch)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        // The largest time lets any GOP or event pass at first, and the zero key frame time
        // switches off the gap test.
        m_lastFetched = TimeMax();
        m_lastKeyFrame = TimeValue();
        return FetchBackwardCommon(time, speed, 0, nullptr, batch);
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

// Mirrors FetchForwardNext: both marks step back one microsecond so that the last entries are not
// returned again, and counting starts at 1.
bool AVAFIndexer::FetchBackwardNext(uint8_t speed, PmfBatch& batch)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        const TimeValue s = TimeAddMicros(m_lastKeyFrame, -1);
        m_lastFetched = TimeAddMicros(m_lastFetched, -1);
        return FetchBackwardCommon(s, speed, 1, nullptr, batch);
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

bool AVAFIndexer::FetchBackwardFrom(uint8_t speed, PmfBatch& batch, TimeValue time)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        // For time 60.0, key frames count up to 59.0. A GOP or event at exactly 60.0 passes the
        // reference test but is trimmed, as the end is 59.999999.
        const TimeValue s = TimeAddMicros(time, -1);
        m_lastFetched = TimeAddMicros(m_lastFetched, -1);
        const TimeValue r = time;
        return FetchBackwardCommon(s, speed, 1, &r, batch);
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

// Reads at most 30 rows from the whole second of start, then drops those on the wrong side of its
// microseconds, so a batch can be smaller. The caller holds m_lock.
bool AVAFIndexer::FetchEventsCommon(const TimeValue& start, char direction, PmfBatch& batch)
{
    batch.clear();
    const bool forward = direction == 'F';
    CppSQLite3Query q = m_db->ExecuteQuery(
        (std::string(kRowColumns) +
         (forward ? "WHERE type = 'E' AND pkt_time_sec >= ? ORDER BY pkt_time_sec ASC, pkt_time_usec ASC LIMIT 30;"
                  : "WHERE type = 'E' AND pkt_time_sec <= ? ORDER BY pkt_time_sec DESC, pkt_time_usec DESC LIMIT 30;"))
            .c_str(),
        {start.seconds});
    if (q.AtEnd())
        return false;
    const int64_t s = TimeToMicros(start);
    for (; !q.AtEnd(); q.Step()) {
        pmf_rec_t row;
        if (!ReadRow(q, row))
            continue;
        if (row.position <= 0) {
            WQ_LOG(m_log, kWarning, kAvafCode, "illegal position.");
            continue;
        }
        const int64_t t = TimeToMicros(row.time);
        if ((direction == 'F' && t < s) || (direction == 'B' && t > s))
            continue;
        batch.push_back(row);
    }
    // The mark for FetchEventsNext. An empty batch leaves it where it was.
    if (!batch.empty())
        m_lastFetched = batch.back().time;
    return !batch.empty();
}

bool AVAFIndexer::FetchEvents(const TimeValue& time, char direction, PmfBatch& batch)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        ResetFetchState();
        return FetchEventsCommon(time, direction, batch);
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

// Starts one microsecond beyond the last event returned. After an event at 12.000000, going
// backward continues from 11.999999. The mark is shared with forward and backward play, so a fetch
// of another kind in between moves the starting point.
bool AVAFIndexer::FetchEventsNext(char direction, PmfBatch& batch)
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        WQ_THROW(CallingSequenceException);
    try {
        const TimeValue s = TimeAddMicros(m_lastFetched, direction == 'F' ? 1 : -1);
        return FetchEventsCommon(s, direction, batch);
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

} // namespace wq
