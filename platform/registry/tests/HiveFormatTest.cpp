#include "platform/registry/HiveFormat.h"

#include <gtest/gtest.h>

#include "platform/registry/Registry.h"

namespace platform::registry {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(HiveFormatTest, EveryValueShapeReadsBackByteForByte)
{
    struct Case {
        const char* name;
        uint32_t type;
        std::vector<uint8_t> data;
    };
    const Case cases[] = {
        {"Plain", REG_SZ, Bytes(std::string_view("C:\\dir \"q\"\n\t\x01 \xc3\xa9", 17))},
        {"Empty text", REG_SZ, {0}},
        {"No terminator", REG_SZ, Bytes("abc")},
        {"Inner NUL", REG_SZ, Bytes(std::string_view("a\0b\0", 4))},
        {"Suites", REG_MULTI_SZ, Bytes(std::string_view("EmbeddedNT\0Other\0\0", 18))},
        {"Empty item", REG_MULTI_SZ, Bytes(std::string_view("a\0\0b\0\0", 6))},
        {"Empty list", REG_MULTI_SZ, {0}},
        {"Count", REG_DWORD, {0x2a, 0, 0, 0x80}},
        {"Short dword", REG_DWORD, {1, 2, 3}},
        {"Blob", REG_BINARY, {0, 0xff, 0x10}},
        {"Empty blob", REG_BINARY, {}},
        {"Wide", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"Path %TEMP%", REG_EXPAND_SZ, Bytes(std::string_view("%TEMP%\\x\0", 9))},
        {"", REG_SZ, Bytes(std::string_view("default\0", 8))},
        {"name \"with\" = and \\", 0x12345678u, {9}},
    };
    KeyNode root;
    KeyNode& key = root.SubkeyOrNew("SOFTWARE").SubkeyOrNew("Odd %41 [key]\x02");
    for (const Case& c : cases)
        key.SetValue(c.name, c.type, c.data);
    root.SubkeyOrNew("Empty").SubkeyOrNew("Leaf");

    const std::string text = FormatHiveText(root, "test hive");
    KeyNode read;
    HiveParseResult parsed = ParseHiveText(text, read);
    ASSERT_TRUE(parsed.ok) << parsed.line << ": " << parsed.message << "\n" << text;
    const KeyNode* readKey = read.FindSubkey("software")->FindSubkey("ODD %41 [KEY]\x02");
    ASSERT_NE(readKey, nullptr) << text;
    ASSERT_EQ(readKey->values.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(readKey->values[i].name, cases[i].name);
        EXPECT_EQ(readKey->values[i].type, cases[i].type);
        EXPECT_EQ(readKey->values[i].data, cases[i].data);
    }
    ASSERT_NE(read.FindSubkey("empty"), nullptr);
    EXPECT_NE(read.FindSubkey("empty")->FindSubkey("leaf"), nullptr);
    EXPECT_EQ(FormatHiveText(read, "test hive"), text);
}

TEST(HiveFormatTest, CommonValuesAreWrittenReadably)
{
    KeyNode root;
    KeyNode& key = root.SubkeyOrNew("SYSTEM").SubkeyOrNew("ProductOptions");
    key.SetValue("ProductSuite", REG_MULTI_SZ, Bytes(std::string_view("EmbeddedNT\0Other\0\0", 18)));
    key.SetValue("Count", REG_DWORD, {0x2a, 0, 0, 0});
    key.SetValue("Path", REG_SZ, Bytes(std::string_view("E:\\rec\0", 7)));
    const std::string text = FormatHiveText(root, "t");
    EXPECT_NE(text.find("[SYSTEM\\ProductOptions]\n"
                        "\"ProductSuite\"=multi_sz:\"EmbeddedNT\",\"Other\"\n"
                        "\"Count\"=dword:0x0000002a\n"
                        "\"Path\"=sz:\"E:\\\\rec\"\n"),
        std::string::npos)
        << text;
}

TEST(HiveFormatTest, FaultsNameTheirLineAndKeepWhatCameBefore)
{
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"[A]\n\"x\"=dword:0x00000001\n\"y\"=dword:12\n", 3},
        {"[A]\n\"x\"=dword:0x00000001\ngarbage\n", 3},
        {"[A]\n\"x\"=dword:0x00000001\n\"y\"=sz:\"open\n", 3},
        {"[A]\n\"x\"=dword:0x00000001\n\"y\"=qword:00\n", 3},
        {"[A]\n\"x\"=dword:0x00000001\n\"y\"=binary:0g\n", 3},
        {"[A]\n\"x\"=dword:0x00000001\n[A\\\\B]\n", 3},
        {"[A]\n\"x\"=dword:0x00000001\n\"y\"=hex(99999999999):00\n", 3},
        {"[A]\n\"x\"=dword:0x00000001\n\"y\"=sz:\"a\\q\"\n", 3},
        {"[A]\n\"x\"=dword:0x00000001\n[unterminated\n", 3},
        {"; c\n\"x\"=dword:0x00000001\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KeyNode root;
        HiveParseResult parsed = ParseHiveText(c.text, root);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.line, c.line);
        EXPECT_FALSE(parsed.message.empty());
        if (c.line == 3) {
            ASSERT_NE(root.FindSubkey("a"), nullptr);
            EXPECT_NE(root.FindSubkey("a")->FindValue("X"), nullptr);
        }
    }
}

TEST(HiveFormatTest, KeysNestAtMostTheSystemsDepth)
{
    // A key line of 200,000 levels built a chain that was freed and written by recursion as
    // deep, beyond the stack.
    const auto path = [](size_t depth) {
        std::string text = "[k";
        for (size_t i = 1; i < depth; ++i)
            text += "\\k";
        return text + "]\n\"v\"=dword:0x00000001\n";
    };
    KeyNode deepest;
    ASSERT_TRUE(ParseHiveText(path(kMaxKeyDepth), deepest).ok);
    KeyNode again;
    EXPECT_TRUE(ParseHiveText(FormatHiveText(deepest, "t"), again).ok);
    for (const size_t depth : {kMaxKeyDepth + 1, size_t{200000}}) {
        KeyNode root;
        const HiveParseResult parsed = ParseHiveText("[a]\n" + path(depth), root);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.line, 2);
        EXPECT_NE(parsed.message.find("deeper than 512"), std::string::npos) << parsed.message;
        EXPECT_NE(root.FindSubkey("a"), nullptr);
    }
}

TEST(HiveFormatTest, ValuesStayFoundAndInOrderAsTheyComeAndGo)
{
    KeyNode key;
    for (const char* name : {"A", "b", "C", "d"})
        key.SetValue(name, REG_DWORD, {1, 0, 0, 0});
    EXPECT_TRUE(key.RemoveValue("B"));
    EXPECT_FALSE(key.RemoveValue("b"));
    key.SetValue("c", REG_BINARY, {7});
    key.SetValue("e", REG_BINARY, {});
    std::vector<std::string> names;
    for (const RegValue& v : key.values)
        names.push_back(v.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "d", "e"}));
    ASSERT_NE(key.FindValue("C"), nullptr);
    EXPECT_EQ(key.FindValue("C")->type, REG_BINARY);
    EXPECT_EQ(key.FindValue("D"), &key.values[2]);
    const std::unique_ptr<KeyNode> copy = key.Clone();
    EXPECT_EQ(copy->FindValue("e"), &copy->values[3]);
}

} // namespace
} // namespace platform::registry
