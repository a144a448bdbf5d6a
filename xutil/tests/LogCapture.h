#pragma once

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <log4cpp/Appender.hh>
#include <log4cpp/AppenderSkeleton.hh>
#include <log4cpp/Category.hh>
#include <log4cpp/LoggingEvent.hh>
#include <log4cpp/Priority.hh>

namespace wq::testing {

/** Collects what a category writes while it is alive; detaches itself on destruction. records()
 *  is for reading once the writing threads are done; count and waitFor may be called while
 *  other threads write. */
class LogCapture : public log4cpp::AppenderSkeleton {
public:
    struct Record {
        log4cpp::Priority::Value priority;
        std::string message;
    };

    explicit LogCapture(const std::string& categoryName)
        : log4cpp::AppenderSkeleton("capture." + categoryName), m_category(log4cpp::Category::getInstance(categoryName))
    {
        m_category.setPriority(log4cpp::Priority::DEBUG);
        m_category.addAppender(*this); // the category does not own it
    }
    ~LogCapture() override { m_category.removeAppender(this); }

    bool reopen() override { return true; }
    void close() override {}
    bool requiresLayout() const override { return false; }
    void setLayout(log4cpp::Layout*) override {}

    log4cpp::Category& category() { return m_category; }
    const std::vector<Record>& records() const { return m_records; }

    /** The number of lines that hold `text`. */
    size_t count(const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<size_t>(std::count_if(m_records.begin(), m_records.end(), [&](const Record& r) {
            return r.message.find(text) != std::string::npos;
        }));
    }
    /** Waits until a line holds `text`; the bound only ends a failing test. */
    bool waitFor(const std::string& text, std::chrono::milliseconds bound = std::chrono::seconds(30)) const
    {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (count(text) == 0) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

protected:
    void _append(const log4cpp::LoggingEvent& event) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_records.push_back({event.priority, event.message});
    }

private:
    log4cpp::Category& m_category;
    mutable std::mutex m_mutex;
    std::vector<Record> m_records;
};

} // namespace wq::testing
