#pragma once

// Network utilities of the foundation library: whether this is an embedded system, the list of
// network adapters, name resolution to IPv4 addresses, and socket reads and writes that share
// one time budget.

#include "xutil/xutil_api.h"
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "xutil/timestamp.h"

class ACE_SOCK_Stream;

namespace platform::net {
struct Adapter;
}

namespace wq {

/**
 * True when the first entry of the machine's "ProductSuite" value under
 * "SYSTEM\CurrentControlSet\Control\ProductOptions" is exactly "EmbeddedNT". A missing key
 * means a desktop system (false); a key that exists but cannot be opened (a damaged or
 * unreadable machine hive) throws SystemCallException. A missing value, or one longer than
 * 260 bytes, gives false.
 */
WQ_XUTIL_API bool IsEmbeddedPlatform();

/** One adapter: key to UTF-8 text ("name", "ip_addr", "physical_addr", "type", ...). */
using NICRecord = std::map<std::string, std::string>;

/**
 * The machine's network adapters as records. A process-wide object without a lock of its own:
 * each call works on its caller's vector, so calls may come from any thread.
 */
class WQ_XUTIL_API NICInfo {
public:
    static NICInfo& instance();

    /**
     * Clears `adapters` and appends one record per adapter in the order the system lists them;
     * true when at least one was produced. When the list cannot be read (or a text cannot be
     * converted) a warning goes to "wq.vantor.wqmb.server.mo" and the result is false.
     */
    bool GetAdapters(std::vector<NICRecord>& adapters);
    bool collectNICInfo(std::vector<NICRecord>& adapters) { return GetAdapters(adapters); }

    /** System text to UTF-8 through the wide form; throws std::runtime_error when it cannot be
     *  converted. */
    static std::string AnsiToUtf8(const std::string& text);

    /** The record of one adapter, with the keys and texts that callers expect. */
    static NICRecord MakeRecord(const platform::net::Adapter& adapter);

    /** "ETHERNET", "LOOPBACK", ... for an adapter type number; "UNKNOWN" for others. */
    static const char* TypeText(uint32_t type);

private:
    NICInfo() = default;
};

/**
 * Appends the dotted text of every IPv4 address the system's name resolution gives for `host`,
 * in the order given, and returns how many entries `addresses` then holds; 0 (and `addresses`
 * unchanged) when resolution fails. The vector is not cleared first.
 */
WQ_XUTIL_API int32_t ResolveHostAddresses(const std::string& host, std::vector<std::string>& addresses);

/**
 * Reads exact lengths from a connected socket under one time budget: every read is given what
 * is left of the limit passed at construction. Belongs to the thread that made it; does not
 * own the stream. `clock` (null: the system clock) lets tests move time without waiting.
 */
class WQ_XUTIL_API TimedSocketReader {
public:
    /** `limit` null: no limit, every read blocks until it ends. */
    TimedSocketReader(ACE_SOCK_Stream& stream, const TimeValue* limit, const Clock* clock = nullptr);
    TimedSocketReader(const TimedSocketReader&) = delete;
    TimedSocketReader& operator=(const TimedSocketReader&) = delete;

    /** Receives exactly `length` bytes: returns `length`, 0 when the peer closed, -1 on error
     *  or when the time is up (bytesTransferred() then tells how many arrived). */
    ssize_t read(void* buffer, size_t length);

    /** Bytes received by the last read (0 before any). */
    size_t bytesTransferred() const { return m_bytesTransferred; }
    /** What is left of the budget as of the last read (the timeout that read was given). */
    TimeValue remaining() const { return m_remaining; }

private:
    ACE_SOCK_Stream& m_stream;
    bool m_limited;
    TimeValue m_remaining;
    TimeValueCountdown m_countdown;
    size_t m_bytesTransferred = 0;
};

/**
 * Writes to a connected socket under one time budget, as TimedSocketReader reads. One call is
 * one send: it may send less than asked, and callers treat anything but the full length as a
 * failed send.
 */
class WQ_XUTIL_API TimedSocketWriter {
public:
    TimedSocketWriter(ACE_SOCK_Stream& stream, const TimeValue* limit, const Clock* clock = nullptr);
    TimedSocketWriter(const TimedSocketWriter&) = delete;
    TimedSocketWriter& operator=(const TimedSocketWriter&) = delete;

    /** Sends up to `length` bytes; returns the count sent or -1 (error or time up). */
    ssize_t write(const void* buffer, size_t length);

    TimeValue remaining() const { return m_remaining; }

private:
    ACE_SOCK_Stream& m_stream;
    bool m_limited;
    TimeValue m_remaining;
    TimeValueCountdown m_countdown;
};

} // namespace wq
