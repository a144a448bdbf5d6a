#pragma once

// The text form of a recorded call in the pipeline fakes: "name(a,b,c)", numbers as the shortest
// exact decimal, booleans as 0 and 1, channels as "n:s".

#include "xutil/domain.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace wq::test {

namespace call_line {
inline void put(std::ostringstream& out, double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    out << text;
}
inline void put(std::ostringstream& out, bool value) { out << (value ? 1 : 0); }
inline void put(std::ostringstream& out, int value) { out << value; }
inline void put(std::ostringstream& out, unsigned value) { out << value; }
inline void put(std::ostringstream& out, const std::string& value) { out << value; }
inline void put(std::ostringstream& out, const char* value) { out << value; }
inline void put(std::ostringstream& out, Channel::retval value) { out << value.number << ':' << int(value.sub); }
} // namespace call_line

template <class... Args>
std::string CallLine(const char* name, const Args&... args)
{
    std::ostringstream out;
    out << name << '(';
    bool first = true;
    ((out << (first ? "" : ","), call_line::put(out, args), first = false), ...);
    out << ')';
    return out.str();
}

} // namespace wq::test
