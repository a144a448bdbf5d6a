#pragma once
// The SQLite index (.pmf) of a recording file: times and positions of GOP headers, key frames
// and event packets, and copies of the file and GOP headers.

#include "avaf/avaf_api.h"
#include "avaf/durability.h"
#include "avaf/values.h"
#include "sqlite/CppSQLite3.h"

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace log4cpp {
class Category;
}

namespace wq {

class AVAFElement;
class AVAFGOPHeader;

/** One index entry as lookups return it. */
struct WQ_AVAF_API pmf_rec_t {
    TimeValue time;
    int64_t position = 0;
    PacketType type{};
};
using PmfBatch = std::deque<pmf_rec_t>;

struct WQ_AVAF_API GopBracket {
    bool found = false;
    pmf_rec_t atOrBefore;
    pmf_rec_t after;
};

struct WQ_AVAF_API GopLookup {
    bool found = false;
    pmf_rec_t gop;
};

struct WQ_AVAF_API IndexSpan {
    int64_t bytes = 0;
    TimeValue earliest;
    TimeValue latest;
};

/** Fast-play speed codes and what each asks of the index. */
struct WQ_AVAF_API SpeedCodeInfo {
    const char* text;       //< display text ("X2", "?" for an unknown code)
    int32_t batchSize;      //< rows a forward fetch asks for
    int32_t keyFrameDivisor; //< 0: no key frames kept, 1: all, k: those whose count n % k == 0
    int32_t gopsBack;       //< GOPs a backward fetch steps back
};
WQ_AVAF_API SpeedCodeInfo SpeedCodeLookup(uint8_t speed);

/** Creates, in a new index file, the tables that the writer makes at creation: tbl_version
 *  with its row, tbl_pmf with idx_pmf_1 and tbl_header. */
WQ_AVAF_API void CreateIndexFileTables(CppSQLite3DB& db);

/**
 * Owner of one recording's index while the recording is written or read. New entries go to an
 * in-memory copy (all lookups run there) and to a cache that is flushed to the file at most once
 * a minute while recording, on Flush() and on the last Close().
 *
 * Thread safety: one instance may be shared by a writer and readers of the same file; every
 * operation takes the instance's recursive lock. The fetch state (last fetched time, last
 * key-frame time) belongs to the instance. SQLite failures leave the operations as
 * CppSQLite3Exception with this class's position added.
 */
class WQ_AVAF_API AVAFIndexer {
public:
    AVAFIndexer();
    virtual ~AVAFIndexer();
    AVAFIndexer(const AVAFIndexer&) = delete;
    AVAFIndexer& operator=(const AVAFIndexer&) = delete;

    /** Opens the index (first opener) or joins it (the path is then not looked at). 0. */
    virtual int Open(const std::string& path);
    /** Leaves the index; the last leaver flushes and closes it (the connection is closed even
     *  when that flush fails; the failure is then thrown). */
    virtual int Close();
    virtual bool AddPacketEntry(const TimeValue& time, char type, int64_t position);
    virtual GopBracket FindGopAround(const TimeValue& time, char direction);
    virtual bool FindEdgeGop(pmf_rec_t& out, char direction);
    virtual GopLookup FindGopBefore(char direction, const TimeValue& time, int64_t position);
    virtual bool FindKeyFrame(const TimeValue& time, char direction, pmf_rec_t& out);
    virtual bool FindKeyFrameExact(const TimeValue& time, char direction, pmf_rec_t& out);
    virtual bool FindBoundary(const TimeValue& time, char direction, pmf_rec_t& out, bool events);
    virtual bool FetchForward(const TimeValue& time, uint8_t speed, PmfBatch& batch);
    virtual bool FetchForwardFrom(uint8_t speed, PmfBatch& batch, TimeValue time);
    virtual bool FetchForwardNext(uint8_t speed, PmfBatch& batch);
    virtual bool FetchBackward(const TimeValue& time, uint8_t speed, PmfBatch& batch);
    virtual bool FetchBackwardFrom(uint8_t speed, PmfBatch& batch, TimeValue time);
    virtual bool FetchBackwardNext(uint8_t speed, PmfBatch& batch);
    virtual bool FetchEvents(const TimeValue& time, char direction, PmfBatch& batch);
    virtual bool FetchEventsNext(char direction, PmfBatch& batch);
    virtual int Clear();
    virtual int Flush();
    virtual void AddHeader(int64_t position, char type, const AVAFElement& element);
    virtual bool ReadFileHeader(AVAFElement& header);
    virtual bool ReadGopHeaders(std::list<AVAFGOPHeader>& out);
    /** 'E' no begin entry in the file, 'U' begin but no finish entry, 'F' both. */
    virtual char GetRecordingState();
    virtual void Truncate(int64_t position);
    virtual IndexSpan GetSpan(int32_t from, int32_t to);

    /** How the index file's commits reach the disk, from now on (open or not) and at the next
     *  Open; Synced unless set. */
    void SetDurability(IndexDurability durability);

    bool SetInfo(const std::string& tag, const std::string& value);
    bool GetInfo(const std::string& tag, std::string& value);

    /** The clock that decides when the cache is flushed; null restores the system clock. The
     *  clock must outlive the indexer. */
    void SetClock(const Clock* clock);
    /** Opens counted so far. */
    int32_t OpenCount() const;
    /** The highest position indexed (0 for none). */
    int64_t LastPosition() const;

    static constexpr int32_t kFlushIntervalSeconds = 60;

private:
    struct Statements;
    void FlushLocked();
    /** Applies m_durability to the open index file. */
    void ApplyDurability();
    void ResetFetchState();
    int64_t HighestPosition();
    TimeValue Now() const;
    /** Reads the row's entry; false (logged) for a type letter that names no entry. */
    bool ReadRow(CppSQLite3Query& q, pmf_rec_t& out);
    /** The first well-formed row of the query; a position at or below the bound is logged
     *  and refused. */
    bool FindFirstRow(const std::string& sql, const SQLiteValues& values, int64_t highestIllegalPosition,
                      pmf_rec_t& out);
    bool FetchForwardCommon(const TimeValue& start, uint8_t speed, int32_t counter,
                            const TimeValue* reference, PmfBatch& batch);
    bool FetchBackwardCommon(const TimeValue& end, uint8_t speed, int32_t counter,
                             const TimeValue* reference, PmfBatch& batch);
    bool FetchEventsCommon(const TimeValue& start, char direction, PmfBatch& batch);

    mutable std::recursive_mutex m_lock;
    log4cpp::Category& m_log;
    std::unique_ptr<CppSQLite3DB> m_db;
    std::unique_ptr<Statements> m_statements;
    TimeValue m_lastFetched;
    TimeValue m_lastKeyFrame;
    int64_t m_lastPosition = 0;
    TimeValue m_flushInterval{kFlushIntervalSeconds, 0};
    TimeValue m_lastFlush;
    int32_t m_openCount = 0;
    const Clock* m_clock = nullptr;
    IndexDurability m_durability = IndexDurability::Synced;
};

/** A new indexer held by a shared pointer whose deleter closes it before deleting it. */
WQ_AVAF_API std::shared_ptr<AVAFIndexer> MakeSharedIndexer();

/** The packet type that an index type letter stands for; nullopt for any other letter. */
WQ_AVAF_API std::optional<PacketType> PacketTypeOfIndexLetter(char letter);

} // namespace wq
