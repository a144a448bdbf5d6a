#pragma once

// The messages of the application log that its window shows: a ring of the newest records
// (500 by default; the oldest go first), filled from any thread, read on the window's thread.

#include "platform/afx/CString.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace pelion {

struct AppLogRecord {
    CString time;          //< "%2d:%2d:%2d" of the local time
    unsigned short level = 0; //< CAppLoggerHelper::MSG_TYPE_*
    CString text;
};

class AppLogRing {
public:
    static constexpr size_t kDefaultCapacity = 500;
    /** One message's text is cut to this many characters (a peer's reply may be quoted). */
    static constexpr int kMaxTextChars = 4096;

    explicit AppLogRing(size_t capacity = kDefaultCapacity) : m_capacity(capacity == 0 ? 1 : capacity) {}

    /** Any thread. */
    void Add(unsigned short level, const CString& time, const CString& text);
    /** The records whose level's bit (1 << level) is set in `levels`, oldest first. */
    std::vector<AppLogRecord> Snapshot(uint32_t levels = 0xFFFFFFFFu) const;
    /** Records added since construction (also those dropped since). */
    uint64_t AddedCount() const;
    size_t Size() const;

    /** The time text of a record: hour, minute and second, each "%2d". */
    static CString TimeText(int hour, int minute, int second);

private:
    mutable std::mutex m_lock;
    std::deque<AppLogRecord> m_records;
    size_t m_capacity;
    uint64_t m_added = 0;
};

} // namespace pelion
