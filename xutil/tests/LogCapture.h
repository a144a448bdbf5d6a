#pragma once

#include <string>
#include <vector>

#include <log4cpp/Appender.hh>
#include <log4cpp/AppenderSkeleton.hh>
#include <log4cpp/Category.hh>
#include <log4cpp/LoggingEvent.hh>
#include <log4cpp/Priority.hh>

namespace wq::testing {

/** Collects what a category writes while it is alive; detaches itself on destruction. */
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

protected:
    void _append(const log4cpp::LoggingEvent& event) override
    {
        m_records.push_back({event.priority, event.message});
    }

private:
    log4cpp::Category& m_category;
    std::vector<Record> m_records;
};

} // namespace wq::testing
