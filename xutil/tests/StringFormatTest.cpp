#include "xutil/string_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringFormat, TextsOfEveryLengthComeOutWholeAroundTheFirstBuffer)
{
    EXPECT_EQ(wq::FormatString("%s", ""), "");
    EXPECT_EQ(wq::FormatString("%u:%u", 3u, 17u), "3:17");
    // Either side of the buffer the first pass formats into, and far beyond it.
    for (size_t length : {size_t(511), size_t(512), size_t(513), size_t(70000)}) {
        const std::string fill(length - 2, 'x');
        const std::string text = wq::FormatString("<%s>", fill.c_str());
        EXPECT_EQ(text.size(), length);
        EXPECT_EQ(text, "<" + fill + ">");
    }
}

} // namespace
