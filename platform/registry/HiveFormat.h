#pragma once

#include "platform/registry/RegistryApi.h"
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::registry {

/** One named value of a key: its type number and its bytes exactly as they were set. */
struct RegValue {
    std::string name; //< as first set (case kept); compared without case
    uint32_t type = 0;
    std::vector<uint8_t> data;
};

/**
 * One key of a hive with its values and subkeys. Names keep the case they were created with;
 * lookups fold ASCII letters (other bytes of a UTF-8 name compare exactly). Subkeys are kept
 * sorted by folded name, values in the order they were first set.
 */
struct WQ_REGISTRY_API KeyNode {
    std::string name;
    std::map<std::string, std::unique_ptr<KeyNode>> subkeys; //< by folded name
    std::vector<RegValue> values; //< change them only through SetValue and RemoveValue

    KeyNode* FindSubkey(std::string_view name) const;
    /** The subkey of that name, created when missing; sets `created` accordingly. */
    KeyNode& SubkeyOrNew(std::string_view name, bool* created = nullptr);
    RegValue* FindValue(std::string_view name);
    const RegValue* FindValue(std::string_view name) const;
    /** Sets (replaces) a value; a new name goes last. */
    void SetValue(std::string_view name, uint32_t type, std::vector<uint8_t> data);
    bool RemoveValue(std::string_view name);
    std::unique_ptr<KeyNode> Clone() const;

private:
    /** The place of each value in `values`, by folded name, so that a key of many values is
     *  neither read nor changed in time that grows with the square of their number. */
    std::unordered_map<std::string, size_t> m_valueIndex;
};

/** Keys nest at most this deep in a hive, as on the original system; a hive text whose key path
 *  goes deeper is damaged. */
inline constexpr size_t kMaxKeyDepth = 512;
/** A hive file larger than this is damaged and not read (what the programs write stays far
 *  below it). */
inline constexpr size_t kMaxHiveBytes = 64u << 20;

/** ASCII letters folded to lower case; every other byte kept. */
WQ_REGISTRY_API std::string FoldCase(std::string_view text);

/** Where and why a hive text could not be read. */
struct HiveParseResult {
    bool ok = true;
    int line = 0; //< 1-based line of the first fault
    std::string message;
};

/**
 * Reads the text form of a hive into `root` (which should be empty). On the first fault it stops
 * and reports the line; `root` then holds what was read before that line.
 */
WQ_REGISTRY_API HiveParseResult ParseHiveText(std::string_view text, KeyNode& root);

/** The text form of a hive; `title` goes into the leading comment line. */
WQ_REGISTRY_API std::string FormatHiveText(const KeyNode& root, std::string_view title);

} // namespace platform::registry
