#include "platform/registry/HiveFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/registry/Registry.h"

namespace platform::registry {

// Text form of a hive, one entry per line:
//
//   ; comment
//   [SOFTWARE\Maker\Product]            a key; its path joined with backslashes
//   "Name"=sz:"text"                    REG_SZ (one terminating NUL, none inside)
//   "List"=multi_sz:"a","b"             REG_MULTI_SZ (non-empty items, double NUL at the end)
//   "Count"=dword:0x0000002a            REG_DWORD of four bytes
//   "Blob"=binary:01 02 ff              REG_BINARY
//   "Other"=hex(11):01 00 00 00 ...     any other type or shape, as type number and bytes
//
// Quoted texts escape \\, \", \n, \r, \t and other control bytes as \xHH; key paths escape '%'
// and control bytes as %HH. Other bytes (UTF-8 included) are written as they are.

std::string FoldCase(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

KeyNode* KeyNode::FindSubkey(std::string_view childName) const
{
    auto it = subkeys.find(FoldCase(childName));
    return it == subkeys.end() ? nullptr : it->second.get();
}

KeyNode& KeyNode::SubkeyOrNew(std::string_view childName, bool* created)
{
    auto& slot = subkeys[FoldCase(childName)];
    if (created)
        *created = !slot;
    if (!slot) {
        slot = std::make_unique<KeyNode>();
        slot->name = std::string(childName);
    }
    return *slot;
}

RegValue* KeyNode::FindValue(std::string_view valueName)
{
    const auto found = m_valueIndex.find(FoldCase(valueName));
    return found != m_valueIndex.end() ? &values[found->second] : nullptr;
}

const RegValue* KeyNode::FindValue(std::string_view valueName) const
{
    return const_cast<KeyNode*>(this)->FindValue(valueName);
}

void KeyNode::SetValue(std::string_view valueName, uint32_t type, std::vector<uint8_t> data)
{
    if (RegValue* v = FindValue(valueName)) {
        v->type = type;
        v->data = std::move(data);
        return;
    }
    m_valueIndex.emplace(FoldCase(valueName), values.size());
    values.push_back(RegValue{std::string(valueName), type, std::move(data)});
}

bool KeyNode::RemoveValue(std::string_view valueName)
{
    const auto found = m_valueIndex.find(FoldCase(valueName));
    if (found == m_valueIndex.end())
        return false;
    const size_t at = found->second;
    m_valueIndex.erase(found);
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [folded, index] : m_valueIndex)
        if (index > at)
            --index;
    return true;
}

std::unique_ptr<KeyNode> KeyNode::Clone() const
{
    auto copy = std::make_unique<KeyNode>();
    copy->name = name;
    copy->values = values;
    copy->m_valueIndex = m_valueIndex;
    for (const auto& [folded, child] : subkeys)
        copy->subkeys.emplace(folded, child->Clone());
    return copy;
}

namespace {

const char kHex[] = "0123456789abcdef";

void AppendHexByte(std::string& out, uint8_t b)
{
    out += kHex[b >> 4];
    out += kHex[b & 15];
}

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                AppendHexByte(out, c);
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void AppendKeyPath(std::string& out, std::string_view path)
{
    for (unsigned char c : path) {
        if (c < 0x20 || c == 0x7f || c == '%') {
            out += '%';
            AppendHexByte(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
}

void AppendHexBytes(std::string& out, const std::vector<uint8_t>& data)
{
    for (size_t i = 0; i < data.size(); ++i) {
        if (i)
            out += ' ';
        AppendHexByte(out, data[i]);
    }
}

/** A REG_SZ shape: one terminating NUL and none inside. */
bool IsPlainString(const std::vector<uint8_t>& data)
{
    return !data.empty() && data.back() == 0 &&
           std::find(data.begin(), data.end() - 1, 0) == data.end() - 1;
}

/** A REG_MULTI_SZ shape: non-empty items, each ending in NUL, then one more NUL. */
bool SplitMultiString(const std::vector<uint8_t>& data, std::vector<std::string>& items)
{
    if (data.size() < 3 || data[data.size() - 1] != 0 || data[data.size() - 2] != 0)
        return false;
    size_t start = 0;
    for (size_t i = 0; i + 1 < data.size(); ++i) {
        if (data[i] == 0) {
            if (i == start)
                return false; // an empty item would not read back the same
            items.emplace_back(reinterpret_cast<const char*>(data.data()) + start, i - start);
            start = i + 1;
        }
    }
    return !items.empty();
}

void AppendValue(std::string& out, const RegValue& value)
{
    AppendQuoted(out, value.name);
    out += '=';
    std::vector<std::string> items;
    if (value.type == REG_SZ && IsPlainString(value.data)) {
        out += "sz:";
        AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(value.data.data()),
                              value.data.size() - 1));
    } else if (value.type == REG_MULTI_SZ && SplitMultiString(value.data, items)) {
        out += "multi_sz:";
        for (size_t i = 0; i < items.size(); ++i) {
            if (i)
                out += ',';
            AppendQuoted(out, items[i]);
        }
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        const uint32_t v = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                           (static_cast<uint32_t>(value.data[3]) << 24);
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%08x", v);
        out += "dword:";
        out += buf;
    } else if (value.type == REG_BINARY) {
        out += "binary:";
        AppendHexBytes(out, value.data);
    } else {
        out += "hex(" + std::to_string(value.type) + "):";
        AppendHexBytes(out, value.data);
    }
    out += '\n';
}

void AppendKey(std::string& out, const KeyNode& node, const std::string& path)
{
    if (!path.empty() || !node.values.empty()) {
        out += '[';
        AppendKeyPath(out, path);
        out += "]\n";
        for (const RegValue& v : node.values)
            AppendValue(out, v);
    }
    for (const auto& [folded, child] : node.subkeys)
        AppendKey(out, *child, path.empty() ? child->name : path + '\\' + child->name);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/** Reads one quoted text at `pos`; advances past the closing quote. */
bool ReadQuoted(std::string_view line, size_t& pos, std::string& out, std::string& error)
{
    if (pos >= line.size() || line[pos] != '"') {
        error = "expected a quoted text";
        return false;
    }
    ++pos;
    while (pos < line.size()) {
        char c = line[pos++];
        if (c == '"')
            return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos >= line.size())
            break;
        char e = line[pos++];
        switch (e) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
            int hi = pos < line.size() ? HexDigit(line[pos]) : -1;
            int lo = pos + 1 < line.size() ? HexDigit(line[pos + 1]) : -1;
            if (hi < 0 || lo < 0) {
                error = "bad \\x escape";
                return false;
            }
            out += static_cast<char>(hi * 16 + lo);
            pos += 2;
            break;
        }
        default: error = "unknown escape"; return false;
        }
    }
    error = "unterminated quoted text";
    return false;
}

bool ReadHexBytes(std::string_view text, std::vector<uint8_t>& out, std::string& error)
{
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        int hi = HexDigit(text[pos]);
        int lo = pos + 1 < text.size() ? HexDigit(text[pos + 1]) : -1;
        if (hi < 0 || lo < 0) {
            error = "bad hexadecimal byte";
            return false;
        }
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
        pos += 2;
    }
    return true;
}

bool ReadKeyPath(std::string_view text, std::string& out, std::string& error)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        int hi = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
            error = "bad % escape in key path";
            return false;
        }
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

KeyNode* OpenPath(KeyNode& root, std::string_view path, std::string& error)
{
    KeyNode* node = &root;
    size_t start = 0;
    for (size_t depth = 0; start <= path.size() && !path.empty(); ++depth) {
        if (depth == kMaxKeyDepth) {
            error = "key path nests deeper than " + std::to_string(kMaxKeyDepth) + " levels";
            return nullptr;
        }
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty()) {
            error = "empty key name in path";
            return nullptr;
        }
        node = &node->SubkeyOrNew(part);
        start = end + 1;
    }
    return node;
}

bool ReadValueLine(std::string_view line, KeyNode& key, std::string& error)
{
    size_t pos = 0;
    std::string name;
    if (!ReadQuoted(line, pos, name, error))
        return false;
    if (pos >= line.size() || line[pos] != '=') {
        error = "expected '=' after the value name";
        return false;
    }
    ++pos;
    size_t colon = line.find(':', pos);
    if (colon == std::string_view::npos) {
        error = "expected a value type";
        return false;
    }
    std::string_view kind = line.substr(pos, colon - pos);
    std::string_view rest = line.substr(colon + 1);
    std::vector<uint8_t> data;
    uint32_t type = 0;
    if (kind == "sz" || kind == "multi_sz") {
        type = kind == "sz" ? REG_SZ : REG_MULTI_SZ;
        size_t p = 0;
        for (;;) {
            std::string item;
            if (!ReadQuoted(rest, p, item, error))
                return false;
            if (item.find('\0') != std::string::npos || (type == REG_MULTI_SZ && item.empty())) {
                error = "NUL or empty item inside a text value";
                return false;
            }
            data.insert(data.end(), item.begin(), item.end());
            data.push_back(0);
            if (p == rest.size())
                break;
            if (type == REG_SZ || rest[p] != ',') {
                error = "unexpected text after a quoted value";
                return false;
            }
            ++p;
        }
        if (type == REG_MULTI_SZ)
            data.push_back(0);
    } else if (kind == "dword") {
        if (rest.size() != 10 || rest.substr(0, 2) != "0x") {
            error = "dword must be written 0x followed by 8 hexadecimal digits";
            return false;
        }
        uint32_t v = 0;
        for (char c : rest.substr(2)) {
            int d = HexDigit(c);
            if (d < 0) {
                error = "bad dword digit";
                return false;
            }
            v = v * 16 + static_cast<uint32_t>(d);
        }
        type = REG_DWORD;
        data = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
            static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    } else if (kind == "binary") {
        type = REG_BINARY;
        if (!ReadHexBytes(rest, data, error))
            return false;
    } else if (kind.size() > 5 && kind.substr(0, 4) == "hex(" && kind.back() == ')') {
        std::string_view digits = kind.substr(4, kind.size() - 5);
        if (digits.empty() || digits.size() > 10) {
            error = "bad type number";
            return false;
        }
        uint64_t t = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') {
                error = "bad type number";
                return false;
            }
            t = t * 10 + static_cast<uint64_t>(c - '0');
        }
        if (t > 0xffffffffu) {
            error = "type number out of range";
            return false;
        }
        type = static_cast<uint32_t>(t);
        if (!ReadHexBytes(rest, data, error))
            return false;
    } else {
        error = "unknown value type '" + std::string(kind) + "'";
        return false;
    }
    key.SetValue(name, type, std::move(data));
    return true;
}

} // namespace

HiveParseResult ParseHiveText(std::string_view text, KeyNode& root)
{
    HiveParseResult result;
    KeyNode* current = nullptr;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        std::string error;
        bool ok = true;
        if (line[0] == '[') {
            std::string path;
            if (line.back() != ']') {
                error = "key line does not end with ']'";
                ok = false;
            } else if (!ReadKeyPath(line.substr(1, line.size() - 2), path, error)) {
                ok = false;
            } else {
                current = OpenPath(root, path, error);
                ok = current != nullptr;
            }
        } else if (line[0] == '"') {
            if (!current) {
                error = "value before the first key line";
                ok = false;
            } else {
                ok = ReadValueLine(line, *current, error);
            }
        } else {
            error = "line is neither a key, a value nor a comment";
            ok = false;
        }
        if (!ok) {
            result.ok = false;
            result.line = lineNumber;
            result.message = error;
            return result;
        }
    }
    return result;
}

std::string FormatHiveText(const KeyNode& root, std::string_view title)
{
    std::string out = "; ";
    out += title;
    out += "\n; Written by the programs; keep this format when editing by hand (see the registry "
           "layer's README).\n";
    AppendKey(out, root, std::string());
    return out;
}

} // namespace platform::registry
