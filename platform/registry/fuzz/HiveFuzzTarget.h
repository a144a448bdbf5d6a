#pragma once

// Fuzz entry for the text form of a hive: the bytes are read as a hive file. Whatever part of it
// reads (all of it, or what came before a damaged line), the tree is written again, and that text
// must read back without fault into a tree that writes the same text: the next change of a
// damaged hive writes exactly such a tree. A refusal (a damaged line) is an expected outcome; a
// crash, a sanitizer report, an exception or a written text that does not read back is a
// finding. The seeds are hives the layer writes, with every value shape.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/HiveFormat.h"
#include "platform/registry/Registry.h"

namespace wq::fuzz {

inline void FuzzHiveText(const uint8_t* data, size_t size)
{
    using namespace platform::registry;
    KeyNode root;
    ParseHiveText(std::string_view(reinterpret_cast<const char*>(data), size), root);
    const std::string written = FormatHiveText(root, "fuzz");
    KeyNode again;
    const HiveParseResult reread = ParseHiveText(written, again);
    if (!reread.ok || FormatHiveText(again, "fuzz") != written) {
        std::fprintf(stderr, "a written hive does not read back (line %d: %s):\n%s\n", reread.line,
                     reread.message.c_str(), written.c_str());
        std::abort();
    }
}

inline std::vector<std::string> HiveSeeds()
{
    using namespace platform::registry;
    const auto bytes = [](std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    KeyNode root;
    KeyNode& product = root.SubkeyOrNew("SOFTWARE").SubkeyOrNew("WQD_ORVALIS");
    product.SetValue("EmbeddedPath", REG_SZ, bytes(std::string_view("E:\\rec\\NONE\0", 12)));
    product.SetValue("Count", REG_DWORD, {0x2a, 0, 0, 0});
    product.SetValue("Blob", REG_BINARY, {1, 2, 0xff});
    product.SetValue("Other", 11, {1, 0, 0, 0, 0, 0, 0, 0});
    product.SetValue("Quoted \"name\"\t", REG_SZ, bytes(std::string_view("line\nnext \x01\0", 12)));
    product.SetValue("", REG_SZ, bytes(std::string_view("default\0", 8)));
    root.SubkeyOrNew("SYSTEM").SubkeyOrNew("CurrentControlSet").SubkeyOrNew("Control").SubkeyOrNew("ProductOptions")
        .SetValue("ProductSuite", REG_MULTI_SZ, bytes(std::string_view("EmbeddedNT\0Terminal Server\0\0", 29)));
    root.SubkeyOrNew("Odd %41 [key]\x02").SubkeyOrNew("Leaf");
    KeyNode recent;
    recent.SubkeyOrNew("Software").SubkeyOrNew("Local AppWizard-Generated Applications").SubkeyOrNew("Fenwick")
        .SubkeyOrNew("Recent File List").SetValue("File1", REG_SZ, bytes(std::string_view("/tmp/a.ava\0", 11)));
    return {
        FormatHiveText(root, "Registry hive of this machine"),
        FormatHiveText(recent, "Registry hive of this user"),
        "[A\\B]\n\"x\"=sz:\"1\"\n[a\\b\\c]\r\n\"y\"=dword:0x00000001\n; comment\n# other\n[A]\n\"x\"=sz:\"2\"\n",
    };
}

} // namespace wq::fuzz
