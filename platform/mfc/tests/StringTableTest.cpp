/*
 * Checks that string lookup goes by module and number together, and that LoadStringW cuts a text
 * to the caller's buffer. Tables registered in one test are never removed here, so the second test
 * uses numbers from 7101 on, apart from the first one's 7001 to 7002.
 */
#include "platform/mfc/StringTable.h"

#include <gtest/gtest.h>

#include "platform/mfc/Dialog.h"

namespace {

using wq::mfc::LoadResourceString;
using wq::mfc::RegisterStringTable;

TEST(StringTableTest, TextsByModuleAndNumber)
{
    const HINSTANCE library = wq::mfc::RegisterResourceModule(u"StringTableTestLib.dll", {});
    const HINSTANCE program = wq::mfc::ProgramModule();
    RegisterStringTable(program, {{7001, u"program text"}, {7002, u"old"}});
    // A second table for the same module is merged by number: 7002 takes the new text while 7001
    // keeps the one from the first call.
    RegisterStringTable(program, {{7002, u"replaced"}});
    RegisterStringTable(library, {{7001, u"library text"}});

    struct Case {
        HINSTANCE module;
        UINT id;
        bool found;
        const char16_t* text;
    } const cases[] = {
        {program, 7001, true, u"program text"}, {program, 7002, true, u"replaced"},
        {library, 7001, true, u"library text"}, {library, 7002, false, u""}, {program, 7999, false, u""},
        {reinterpret_cast<HINSTANCE>(uintptr_t{0x7777}), 7001, false, u""},
    };
    for (const Case& c : cases) {
        // A preset text shows that a failed lookup leaves the output alone instead of emptying it.
        std::u16string text = u"unchanged";
        EXPECT_EQ(LoadResourceString(c.module, c.id, text), c.found) << c.id;
        EXPECT_EQ(text, c.found ? std::u16string(c.text) : u"unchanged");
    }

    // A null module is the current resource module.
    std::u16string text;
    {
        wq::mfc::ResourceScope scope(library);
        ASSERT_TRUE(LoadResourceString(nullptr, 7001, text));
        EXPECT_EQ(text, u"library text");
    }
    ASSERT_TRUE(LoadResourceString(nullptr, 7001, text));
    EXPECT_EQ(text, u"program text");
}

TEST(StringTableTest, LoadStringCutsToTheBuffer)
{
    RegisterStringTable(wq::mfc::ProgramModule(), {{7101, u"abcdef"}});
    WCHAR buffer[8] = {};
    EXPECT_EQ(LoadStringW(nullptr, 7101, buffer, 8), 6);
    EXPECT_EQ(std::u16string(buffer), u"abcdef");
    // The size counts the terminating null, so 4 leaves room for three characters, and the result
    // is the number copied, not the full length of 6.
    EXPECT_EQ(LoadStringW(nullptr, 7101, buffer, 4), 3);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    EXPECT_EQ(LoadStringW(nullptr, 7101, buffer, 0), 0);
    EXPECT_EQ(LoadStringW(nullptr, 7101, nullptr, 8), 0);
    EXPECT_EQ(LoadStringW(nullptr, 7199, buffer, 8), 0);
}

} // namespace
