#pragma once

#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace wq::test {

/** Sets the process time zone (a TZ text such as "CET-1CEST,M3.5.0,M10.5.0/3") for one test
 *  and restores the previous one. */
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_old;
};

} // namespace wq::test
