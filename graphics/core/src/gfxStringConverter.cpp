/*
 * Turns numbers into text through one shared stream helper, so the float and integer overloads pad
 * and flag their output alike.
 */
#include "graphics/core/include/gfxStringConverter.h"

#include <sstream>

namespace wq::graphics {

namespace {
template <class T>
std::string format(T value, unsigned short width, char fill, int flags,
                   std::streamsize precision = -1)
{
    std::ostringstream stream;
    // The -1 default leaves the stream's own precision for integers. Without a fixed or scientific
    // flag it counts significant digits: 3.14159 at 3 gives 3.14.
    if (precision >= 0)
        stream.precision(precision);
    // A stream's width lasts for one insertion, so it is set before the value goes in; longer text
    // is not cut.
    stream.width(width);
    stream.fill(fill);
    if (flags)
        stream.setf(static_cast<std::ios::fmtflags>(flags & 0xFFFF));
    stream << value;
    return stream.str();
}
} // namespace

std::string StringConverter::toString(float value, unsigned short precision, unsigned short width,
                                      char fill, int flags)
{
    return format(value, width, fill, flags, precision);
}

std::string StringConverter::toString(int value, unsigned short width, char fill, int flags)
{
    return format(value, width, fill, flags);
}

std::string StringConverter::toString(unsigned int value, unsigned short width, char fill,
                                      int flags)
{
    return format(value, width, fill, flags);
}

std::string StringConverter::toString(long value, unsigned short width, char fill, int flags)
{
    return format(value, width, fill, flags);
}

} // namespace wq::graphics
