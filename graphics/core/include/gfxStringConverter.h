#pragma once

#include "graphics/core/include/gfxPrerequisites.h"

#include <string>

namespace wq::graphics {

/**
 * Numbers as text through a string stream with the given width, fill and (floats) precision;
 * non-zero flags are or-ed into the stream's format flags.
 */
class WQGRAPHICS_API StringConverter {
public:
    static std::string toString(float value, unsigned short precision = 6, unsigned short width = 0,
                                char fill = ' ', int flags = 0);
    static std::string toString(int value, unsigned short width = 0, char fill = ' ', int flags = 0);
    static std::string toString(unsigned int value, unsigned short width = 0, char fill = ' ',
                                int flags = 0);
    static std::string toString(long value, unsigned short width = 0, char fill = ' ',
                                int flags = 0);
};

} // namespace wq::graphics
