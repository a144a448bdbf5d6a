#pragma once

// The discovered-device cache: one row per unique service name in an in-memory SQLite table,
// filled from announcements and search responses and emptied by bye-byes and expiry.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <ace/INET_Addr.h>

#include "discovery/ssdp_message.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/timestamp.h"

namespace wq {

/**
 * Thread safety: every operation takes the table lock; writers run on the owning handler's
 * reactor thread, findDevices also on the user-interface thread. Entries handed out are
 * private copies.
 */
class SSDPCachedTable {
public:
    struct entry_t {
        entry_t();
        std::string usn;
        std::string location;
        std::string server;
        ACE_INET_Addr address;
        TimeValue expired;
        int32_t bootid = 0;
        int32_t configid = 0;
        int32_t nextbootid = 0;
        int32_t searchport = 1900;
        std::string productname = "?";
        std::string productversion = "?";
        ACE_INET_Addr wqmb_ucast;
        ACE_INET_Addr wqmb_mcast;
        ACE_INET_Addr wqsp;
        ACE_INET_Addr wqsp2;
        ACE_INET_Addr wqnp;
        std::string configure = "static";

        /** An entry from a received message's headers (address left at its default); the
         *  lifetime counts from `clock`'s now. A CACHE-CONTROL value under eight characters
         *  throws std::out_of_range. */
        static entry_t fromHeaders(const SSDPHeaders& headers, const Clock& clock = SystemClock());
    };
    using Entry = std::shared_ptr<entry_t>;
    using DeviceMap = std::map<ACE_INET_Addr, Entry>;
    using EntryList = std::list<Entry>;

    /** `clock` (null: the system's) decides what has expired. */
    explicit SSDPCachedTable(const Clock* clock = nullptr);
    virtual ~SSDPCachedTable();
    SSDPCachedTable(const SSDPCachedTable&) = delete;
    SSDPCachedTable& operator=(const SSDPCachedTable&) = delete;

    /** Creates the database, the table and its indexes. Throws CppSQLite3Exception when the
     *  database is open already. */
    bool open();
    void close();
    bool isOpen() const;

    /** Inserts or rewrites the row of the entry's USN (lower-cased). InvalidArgumentException
     *  when USN, location, server or configure is empty or the entry has expired. */
    bool putEntry(const entry_t& entry);
    /** Applies an ssdp:update; true even when no row matched (logged). */
    bool updateEntry(const entry_t& entry);
    bool removeEntry(const std::string& usn);
    /** The devices of the maker that have not expired, one per address (the first row by USN
     *  order). None while the cache is closed. */
    int findDevices(DeviceMap& devices);
    /** Deletes the rows expired at `now` and hands them out; the number deleted. */
    int removeExpired(const TimeValue& now, EntryList& removed);

    const Clock& clock() const { return *m_clock; }

private:
    void createTable();
    bool hasEntry(const std::string& usn);
    int insertEntry(const entry_t& entry, const std::string& usn);
    int replaceEntry(const entry_t& entry, const std::string& usn);
    Entry readRow(CppSQLite3Query& query) const;

    const Clock* m_clock;
    std::recursive_mutex m_lock;
    CppSQLite3DB m_db;
};

/** The address a device is kept under: where its datagram came from. A datagram without a
 *  source address (multicast over a network that has only loopback addresses goes out without
 *  one) names no place to reach the device; then the numeric host of the broker endpoint the
 *  device gives, else of its LOCATION, stands for it. */
ACE_INET_Addr DeviceAddress(const ACE_INET_Addr& sender, const SSDPCachedTable::entry_t& entry);

/** The handlers of the three announcements: the entry from the headers with the device's
 *  address (DeviceAddress), put, removed or updated. Exceptions pass through. */
bool HandleAliveNotify(SSDPCachedTable& cache, const ACE_INET_Addr& sender, const SSDPHeaders& headers);
bool HandleByebyeNotify(SSDPCachedTable& cache, const ACE_INET_Addr& sender, const SSDPHeaders& headers);
bool HandleUpdateNotify(SSDPCachedTable& cache, const ACE_INET_Addr& sender, const SSDPHeaders& headers);

} // namespace wq
