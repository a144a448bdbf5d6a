/*
 * Keeps the devices heard on the network in an in-memory SQLite table with one row per lower-cased
 * USN. Headers become an entry_t through fromHeaders(), the Handle functions add the device's
 * address and pass the entry to putEntry(), updateEntry() or removeEntry(), and findDevices() and
 * removeExpired() read rows back through readRow(). The writes and queries take the recursive
 * m_lock, and the private helpers rely on their caller holding it. Refused arguments and SQL
 * errors leave as exceptions, so callers must expect both those and a false result. open() has to
 * come before the writes.
 */
#include "discovery/ssdp_cache.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "xutil/exception.h"
#include "xutil/logging.h"
#include "xutil/wq_namespace.h"

namespace wq {

namespace {

std::string Lower(std::string text)
{
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 would be where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Turns a header's words into a column name, as a dot cannot stand in a plain SQL identifier:
// "WQMB.UCAST" becomes "wqmb_ucast_" followed by the suffix. The results are pasted into SQL text,
// so pass fixed words and no received data.
std::string Column(const char* firstWords)
{
    std::string name = Lower(firstWords);
    std::replace(name.begin(), name.end(), '.', '_');
    return name + "_" + kMakerColumnSuffix;
}

// The order here is the order of the column numbers in readRow(); change both together. The text
// is built once, on first use.
const std::string& Columns()
{
    static const std::string columns =
        "usn, location, server, address, expired, bootid_upnp_org, configid_upnp_org, nextbootid_upnp_org, "
        "searchport_upnp_org, " +
        Column("PRODUCTNAME") + ", " + Column("PRODUCTVERSION") + ", " + Column("WQMB.UCAST") + ", " +
        Column("WQMB.MCAST") + ", " + Column("WQSP") + ", " + Column("WQSP2") + ", " + Column("WQNP") + ", configure";
    return columns;
}

/** "a.b.c.d:port" of numeric text; 0.0.0.0 port 0 for anything else. Host names are not
 *  looked up: a peer's header must not make the reactor thread wait for name resolution. */
ACE_INET_Addr EndpointOf(const std::string& text)
{
    ACE_INET_Addr address(static_cast<u_short>(0), static_cast<ACE_UINT32>(INADDR_ANY));
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos)
        return address;
    in_addr host{};
    if (inet_pton(AF_INET, text.substr(0, colon).c_str(), &host) != 1)
        return address;
    char* end = nullptr;
    const long port = std::strtol(text.c_str() + colon + 1, &end, 10);
    if (end == text.c_str() + colon + 1 || port < 0 || port > 65535)
        return address;
    // set() expects the address in host byte order and inet_pton delivers network order, hence the
    // ntohl.
    address.set(static_cast<u_short>(port), ntohl(host.s_addr));
    return address;
}

// The counterpart of EndpointOf(): what this writes into a row, readRow() parses back to the same
// host and port.
std::string EndpointText(const ACE_INET_Addr& address)
{
    char host[INET_ADDRSTRLEN] = "0.0.0.0";
    address.get_host_addr(host, sizeof host);
    char text[64];
    std::snprintf(text, sizeof text, "%s:%d", host, address.get_port_number());
    return text;
}

std::string AddressText(const ACE_INET_Addr& address)
{
    char host[INET_ADDRSTRLEN] = "0.0.0.0";
    address.get_host_addr(host, sizeof host);
    return std::string(host) + ":0";
}

// Runs a database step and, when it throws, adds the caller's file and line before passing the
// same exception on. The bare throw keeps its original type, and SQL errors are logged here as
// well.
template <typename F>
auto Guarded(const char* file, int line, F&& body) -> decltype(body())
{
    try {
        return body();
    } catch (CppSQLite3Exception& e) {
        SSDP_LOG("SQL error: %d, message: %s.", e.Code(), e.Message());
        e.AddLocation(file, line);
        throw;
    } catch (BaseException& e) {
        e.AddLocation(file, line);
        throw;
    }
}

} // namespace

SSDPCachedTable::entry_t::entry_t()
    : address(static_cast<u_short>(0), static_cast<ACE_UINT32>(INADDR_ANY)),
      expired(TimeValue::earliest),
      wqmb_ucast(address),
      wqmb_mcast(address),
      wqsp(address),
      wqsp2(address),
      wqnp(address)
{
}

SSDPCachedTable::entry_t SSDPCachedTable::entry_t::fromHeaders(const SSDPHeaders& headers, const Clock& clock)
{
    entry_t e;
    // Marks the entry as learned from the network; a row inserted without this value would get the
    // table's default, 'static'.
    e.configure = "dynamic";
    // Names are matched exactly and unknown ones are skipped. A header that is absent leaves its
    // field at the default, and checking for required fields is left to putEntry() and
    // updateEntry().
    for (const auto& [name, value] : headers) {
        if (name == "USN")
            e.usn = value;
        else if (name == "LOCATION")
            e.location = value;
        else if (name == "SERVER")
            e.server = value;
        else if (name == "CACHE-CONTROL") {
            // "max-age=600" leaves "600", which gives an expiry 600 seconds from now. A value
            // under eight characters makes substr throw std::out_of_range, which callers must be
            // ready for; one of exactly eight leaves the expiry unset.
            const std::string rest = value.substr(8); // "max-age=", not compared
            if (!rest.empty())
                e.expired = clock.Now() + TimeValue(LeadingNumber(rest), 0);
        } else if (name == "BOOTID.UPNP.ORG")
            e.bootid = LeadingNumber(value);
        else if (name == "CONFIGID.UPNP.ORG")
            e.configid = LeadingNumber(value);
        else if (name == "NEXTBOOTID.UPNP.ORG")
            e.nextbootid = LeadingNumber(value);
        else if (name == "SEARCHPORT.UPNP.ORG")
            e.searchport = LeadingNumber(value);
        else if (name == SSDPOwnHeader("PRODUCTNAME"))
            e.productname = value;
        else if (name == SSDPOwnHeader("PRODUCTVERSION"))
            e.productversion = value;
        else if (name == SSDPOwnHeader("WQMB.UCAST"))
            e.wqmb_ucast = EndpointOf(value);
        else if (name == SSDPOwnHeader("WQMB.MCAST"))
            e.wqmb_mcast = EndpointOf(value);
        else if (name == SSDPOwnHeader("WQSP"))
            e.wqsp = EndpointOf(value);
        else if (name == SSDPOwnHeader("WQSP2"))
            e.wqsp2 = EndpointOf(value);
        else if (name == SSDPOwnHeader("WQNP"))
            e.wqnp = EndpointOf(value);
    }
    return e;
}

// A given clock is not owned and must outlive the table; null selects the system clock.
SSDPCachedTable::SSDPCachedTable(const Clock* clock) : m_clock(clock ? clock : &SystemClock()) {}

SSDPCachedTable::~SSDPCachedTable() = default;

bool SSDPCachedTable::open()
{
    // Does not wait: when another thread holds the lock, open() gives false at once. The
    // exceptions below are for failures of the database itself.
    std::unique_lock<std::recursive_mutex> lock(m_lock, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    return Guarded(__FILE__, __LINE__, [&] {
        if (m_db.IsOpen())
            throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "database already open");
        // The database lives in memory and vanishes on close, so each run starts empty and has to
        // create its table again.
        m_db.Open(":memory:");
        createTable();
        return true;
    });
}

void SSDPCachedTable::close()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_db.Close();
}

bool SSDPCachedTable::isOpen() const
{
    return m_db.IsOpen();
}

// Called by open() with the lock held, on a database that has just been created; CREATE TABLE
// would fail if the table were already there.
void SSDPCachedTable::createTable()
{
    const std::string sql = "CREATE TABLE tbl_ssdp_device (usn TEXT PRIMARY KEY DEFAULT '?', location TEXT DEFAULT '?', "
                            "server TEXT DEFAULT '?', address TEXT DEFAULT '?', expired INTEGER DEFAULT 0, "
                            "bootid_upnp_org INTEGER DEFAULT 0, configid_upnp_org INTEGER DEFAULT 0, "
                            "nextbootid_upnp_org INTEGER DEFAULT 0, searchport_upnp_org INTEGER DEFAULT 1900, " +
                            Column("PRODUCTNAME") + " TEXT DEFAULT '?', " + Column("PRODUCTVERSION") +
                            " TEXT DEFAULT '?', " + Column("WQMB.UCAST") + " TEXT DEFAULT '?', " +
                            Column("WQMB.MCAST") + " TEXT DEFAULT '?', " + Column("WQSP") + " TEXT DEFAULT '?', " +
                            Column("WQSP2") + " TEXT DEFAULT '?', " + Column("WQNP") +
                            " TEXT DEFAULT '?', configure TEXT DEFAULT 'static');";
    m_db.ExecuteUpdate(sql.c_str());
    m_db.ExecuteUpdate("CREATE INDEX idx_ssdp_device_1 ON tbl_ssdp_device (configure);");
    // Serves the comparisons on expired in findDevices() and removeExpired().
    m_db.ExecuteUpdate("CREATE INDEX idx_ssdp_device_2 ON tbl_ssdp_device (expired);");
}

// The comparison is exact, so the caller passes the USN already in lower case.
bool SSDPCachedTable::hasEntry(const std::string& usn)
{
    return m_db.ExecuteScalar("SELECT COUNT(*) FROM tbl_ssdp_device WHERE usn = ?;", {usn}) > 0;
}

// The next boot number is not among the columns, so a new row gets the default of 0 until
// updateEntry() sets it. The sixteen values must stay in the order of the column list.
int SSDPCachedTable::insertEntry(const entry_t& e, const std::string& usn)
{
    const std::string sql = "INSERT INTO tbl_ssdp_device (usn, location, server, address, expired, bootid_upnp_org, "
                            "configid_upnp_org, searchport_upnp_org, " +
                            Column("PRODUCTNAME") + ", " + Column("PRODUCTVERSION") + ", " + Column("WQMB.UCAST") +
                            ", " + Column("WQMB.MCAST") + ", " + Column("WQSP") + ", " + Column("WQSP2") + ", " +
                            Column("WQNP") + ", configure) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);";
    return m_db.ExecuteUpdate(sql.c_str(),
                              {usn, e.location, e.server, AddressText(e.address), e.expired.seconds, e.bootid,
                               e.configid, e.searchport, e.productname, e.productversion, EndpointText(e.wqmb_ucast),
                               EndpointText(e.wqmb_mcast), EndpointText(e.wqsp), EndpointText(e.wqsp2),
                               EndpointText(e.wqnp), e.configure});
}

// Leaves the next boot number and the configure mark of the row as they were. The USN is bound
// last because its placeholder stands in the WHERE clause.
int SSDPCachedTable::replaceEntry(const entry_t& e, const std::string& usn)
{
    const std::string sql = "UPDATE tbl_ssdp_device SET location = ?, server = ?, address = ?, expired = ?, "
                            "bootid_upnp_org = ?, configid_upnp_org = ?, searchport_upnp_org = ?, " +
                            Column("PRODUCTNAME") + " = ?, " + Column("PRODUCTVERSION") + " = ?, " +
                            Column("WQMB.UCAST") + " = ?, " + Column("WQMB.MCAST") + " = ?, " + Column("WQSP") +
                            " = ?, " + Column("WQSP2") + " = ?, " + Column("WQNP") + " = ? WHERE usn = ?;";
    return m_db.ExecuteUpdate(sql.c_str(),
                              {e.location, e.server, AddressText(e.address), e.expired.seconds, e.bootid, e.configid,
                               e.searchport, e.productname, e.productversion, EndpointText(e.wqmb_ucast),
                               EndpointText(e.wqmb_mcast), EndpointText(e.wqsp), EndpointText(e.wqsp2),
                               EndpointText(e.wqnp), usn});
}

bool SSDPCachedTable::putEntry(const entry_t& e)
{
    // The expiry must lie strictly after now, so an announcement with "max-age=0" is refused by
    // exception, just like one without a USN, location or server.
    if (e.usn.empty() || e.location.empty() || e.server.empty() || !(e.expired > m_clock->Now()) ||
        e.configure.empty())
        WQ_THROW(InvalidArgumentException);
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return Guarded(__FILE__, __LINE__, [&] {
        // Devices may vary the case of their USN; one spelling keeps them to one row.
        const std::string usn = Lower(e.usn);
        // Looking first and writing after is sound because m_lock is held across both. Otherwise
        // two threads could both find no row, and the second insert would break the primary key.
        const int changed = hasEntry(usn) ? replaceEntry(e, usn) : insertEntry(e, usn);
        if (changed != 1) {
            SSDP_LOG("failed to modify 'tbl_ssdp_device' table.");
            return false;
        }
        return true;
    });
}

bool SSDPCachedTable::updateEntry(const entry_t& e)
{
    // Zero stands for a number that was not given, so an update has to carry its boot, next boot,
    // configuration and search port numbers.
    if (e.usn.empty() || e.location.empty() || e.bootid == 0 || e.searchport == 0 || e.configid == 0 ||
        e.nextbootid == 0 || e.configure.empty())
        WQ_THROW(InvalidArgumentException);
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return Guarded(__FILE__, __LINE__, [&] {
        // Changes existing rows and inserts none. Expiry, server and address are not in the list,
        // so an update does not prolong a device's lifetime.
        const int changed = m_db.ExecuteUpdate(
            "UPDATE tbl_ssdp_device SET location = ?, bootid_upnp_org = ?, configid_upnp_org = ?, "
            "nextbootid_upnp_org = ?, searchport_upnp_org = ? WHERE usn = ?;",
            {e.location, e.bootid, e.configid, e.nextbootid, e.searchport, Lower(e.usn)});
        if (changed != 1)
            SSDP_LOG("failed to modify 'tbl_ssdp_device' table.");
        return true;
    });
}

bool SSDPCachedTable::removeEntry(const std::string& usn)
{
    if (usn.empty())
        WQ_THROW(InvalidArgumentException);
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return Guarded(__FILE__, __LINE__, [&] {
        // Deleting a USN that has no row is no error: a departure may arrive for a device that was
        // never heard or has already expired.
        m_db.ExecuteUpdate("DELETE FROM tbl_ssdp_device WHERE usn = ?;", {Lower(usn)});
        return true;
    });
}

// The numbers are positions in Columns(), so a query read through here has to select exactly that
// list. The expiry comes back in whole seconds, as it was stored.
SSDPCachedTable::Entry SSDPCachedTable::readRow(CppSQLite3Query& q) const
{
    auto e = std::make_shared<entry_t>();
    e->usn = q.TextColumn(0);
    e->location = q.TextColumn(1);
    e->server = q.TextColumn(2);
    e->address = EndpointOf(q.TextColumn(3));
    e->expired = TimeValue(q.IntColumn(4), 0);
    e->bootid = q.IntColumn(5);
    e->configid = q.IntColumn(6);
    e->nextbootid = q.IntColumn(7);
    e->searchport = q.IntColumn(8);
    e->productname = q.TextColumn(9);
    e->productversion = q.TextColumn(10);
    e->wqmb_ucast = EndpointOf(q.TextColumn(11));
    e->wqmb_mcast = EndpointOf(q.TextColumn(12));
    e->wqsp = EndpointOf(q.TextColumn(13));
    e->wqsp2 = EndpointOf(q.TextColumn(14));
    e->wqnp = EndpointOf(q.TextColumn(15));
    e->configure = q.TextColumn(16);
    return e;
}

int SSDPCachedTable::findDevices(DeviceMap& devices)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Cleared before the check for an open database, so that old results do not survive a call on
    // a closed one.
    devices.clear();
    if (!m_db.IsOpen())
        return 0; // a stopped control point finds nothing
    return Guarded(__FILE__, __LINE__, [&] {
        // SQLite's LIKE ignores case for ASCII letters, so the domain matches the lower-cased USNs
        // however the constant is written. The strict comparison complements the one in
        // removeExpired(): a row expiring at second 1000 is no longer found at 1000, and can be
        // removed then.
        const std::string sql =
            "SELECT " + Columns() + " FROM tbl_ssdp_device WHERE usn LIKE ? AND expired > ? ORDER BY usn ASC;";
        CppSQLite3Query q = m_db.ExecuteQuery(
            sql.c_str(), {std::string("%") + kMakerUrnDomain + "%", m_clock->Now().seconds});
        // One device announces several USNs from one address. Sorting by USN makes it predictable
        // which row stands for it.
        for (; !q.AtEnd(); q.Step()) {
            Entry e = readRow(q);
            devices.emplace(e->address, e); // the earlier row of an address stays
        }
        // Counts addresses and not rows: three live rows from one host give 1.
        return static_cast<int>(devices.size());
    });
}

int SSDPCachedTable::removeExpired(const TimeValue& now, EntryList& removed)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return Guarded(__FILE__, __LINE__, [&] {
        SQLiteValues usns;
        {
            // The query lives in a block of its own, so that its statement is finished before the
            // DELETE runs on the same table.
            const std::string sql = "SELECT " + Columns() + " FROM tbl_ssdp_device WHERE expired <= ? ORDER BY usn ASC;";
            CppSQLite3Query q = m_db.ExecuteQuery(sql.c_str(), {now.seconds});
            for (; !q.AtEnd(); q.Step()) {
                Entry e = readRow(q);
                usns.emplace_back(e->usn);
                // Appended without clearing, so the caller's list keeps what it held. It receives
                // the full rows, as they can no longer be read after the deletion.
                removed.push_back(e);
            }
        }
        // Returns early so that no DELETE with an empty list is built.
        if (usns.empty())
            return 0;
        // Deletes by the USNs just read, so the rows removed are those reported. There is one
        // placeholder for each: three give "(?,?,?)", and the values are bound, not pasted into
        // the text.
        std::string sql = "DELETE FROM tbl_ssdp_device WHERE usn IN (";
        for (size_t i = 0; i < usns.size(); ++i)
            sql += i == 0 ? "?" : ",?";
        sql += ");";
        return m_db.ExecuteUpdate(sql.c_str(), usns);
    });
}

ACE_INET_Addr DeviceAddress(const ACE_INET_Addr& sender, const SSDPCachedTable::entry_t& entry)
{
    if (!sender.is_any())
        return sender;
    // Takes the host alone, with port 0, the form in which AddressText() stores addresses.
    if (!entry.wqmb_ucast.is_any())
        return ACE_INET_Addr(static_cast<u_short>(0), entry.wqmb_ucast.get_ip_address());
    // "http://a.b.c.d[:port]/...": the host alone, numeric only (nothing is looked up).
    const size_t scheme = entry.location.find("://");
    if (scheme != std::string::npos) {
        const size_t start = scheme + 3;
        const size_t end = entry.location.find_first_of(":/", start);
        const std::string host = entry.location.substr(start, end == std::string::npos ? end : end - start);
        in_addr numeric{};
        if (inet_pton(AF_INET, host.c_str(), &numeric) == 1 && numeric.s_addr != htonl(INADDR_ANY))
            return ACE_INET_Addr(static_cast<u_short>(0), ntohl(numeric.s_addr));
    }
    // With no usable source the unspecified sender goes back as it came, so the caller can still
    // get 0.0.0.0.
    return sender;
}

bool HandleAliveNotify(SSDPCachedTable& cache, const ACE_INET_Addr& sender, const SSDPHeaders& headers)
{
    // The cache's own clock is passed on, so the expiry computed here and the check in putEntry()
    // go by the same time.
    SSDPCachedTable::entry_t e = SSDPCachedTable::entry_t::fromHeaders(headers, cache.clock());
    e.address = DeviceAddress(sender, e);
    return cache.putEntry(e);
}

// A departure needs the USN alone, yet the whole header set is converted, so a CACHE-CONTROL that
// is too short throws here too. An empty USN makes removeEntry() throw.
bool HandleByebyeNotify(SSDPCachedTable& cache, const ACE_INET_Addr&, const SSDPHeaders& headers)
{
    return cache.removeEntry(SSDPCachedTable::entry_t::fromHeaders(headers, cache.clock()).usn);
}

bool HandleUpdateNotify(SSDPCachedTable& cache, const ACE_INET_Addr& sender, const SSDPHeaders& headers)
{
    SSDPCachedTable::entry_t e = SSDPCachedTable::entry_t::fromHeaders(headers, cache.clock());
    e.address = DeviceAddress(sender, e);
    // Whether the message carried enough is decided in updateEntry(), which throws for a missing
    // field instead of returning false.
    return cache.updateEntry(e);
}

} // namespace wq
