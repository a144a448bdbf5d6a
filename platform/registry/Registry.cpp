#include "platform/registry/Registry.h"

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/registry/HiveStore.h"

using platform::registry::ChangeHive;
using platform::registry::HiveId;
using platform::registry::KeyNode;
using platform::registry::LockRegistry;
using platform::registry::ReadHive;
using platform::registry::RegValue;

/** What an open handle names: a key of a hive and the rights it was opened with. */
struct RegKeyObject {
    HiveId hive;
    std::vector<std::string> path; //< names from the hive's root
    REGSAM access;
};

namespace {

constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxValueNameLength = 16383;

std::map<RegKeyObject*, std::unique_ptr<RegKeyObject>> g_handles;

/** The key a handle names; false for a handle that is neither a root nor open. */
bool Resolve(HKEY key, RegKeyObject& out)
{
    if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER) {
        out = RegKeyObject{key == HKEY_LOCAL_MACHINE ? HiveId::Machine : HiveId::User, {}, KEY_ALL_ACCESS};
        return true;
    }
    auto it = g_handles.find(key);
    if (it == g_handles.end())
        return false;
    out = *it->second;
    return true;
}

bool IsRoot(HKEY key) { return key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER; }

/** Splits a backslash-joined path; empty parts (doubled or trailing backslashes) are skipped. */
bool SplitPath(const char* subKey, std::vector<std::string>& parts)
{
    if (!subKey)
        return true;
    std::string_view path(subKey);
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start) {
            if (end - start > kMaxKeyNameLength)
                return false;
            parts.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return true;
}

const KeyNode* Walk(const KeyNode& root, const std::vector<std::string>& path, size_t count)
{
    const KeyNode* node = &root;
    for (size_t i = 0; i < count && node; ++i)
        node = node->FindSubkey(path[i]);
    return node;
}

const KeyNode* Walk(const KeyNode& root, const std::vector<std::string>& path)
{
    return Walk(root, path, path.size());
}

KeyNode* Walk(KeyNode& root, const std::vector<std::string>& path)
{
    return const_cast<KeyNode*>(Walk(static_cast<const KeyNode&>(root), path));
}

/** The common start of opening and creating: checks the arguments and names the target key. */
LONG BeginOpen(HKEY key, const char* subKey, REGSAM desired, PHKEY result, RegKeyObject& base,
    std::vector<std::string>& parts, RegKeyObject& target)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (!Resolve(key, base))
        return ERROR_INVALID_HANDLE;
    if (!SplitPath(subKey, parts))
        return ERROR_INVALID_PARAMETER;
    target = RegKeyObject{base.hive, base.path, desired};
    target.path.insert(target.path.end(), parts.begin(), parts.end());
    return ERROR_SUCCESS;
}

HKEY NewHandle(const RegKeyObject& object)
{
    auto owned = std::make_unique<RegKeyObject>(object);
    HKEY handle = owned.get();
    g_handles.emplace(handle, std::move(owned));
    return handle;
}

/** Copies value data as the query calls do: size only, too small, or the bytes. */
LONG CopyData(const RegValue& value, DWORD* type, BYTE* data, DWORD* dataSize)
{
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    if (type)
        *type = value.type;
    const DWORD size = static_cast<DWORD>(value.data.size());
    if (!dataSize)
        return ERROR_SUCCESS;
    if (data && *dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (data && size)
        std::memcpy(data, value.data.data(), size);
    *dataSize = size;
    return ERROR_SUCCESS;
}

/** Copies a name into a buffer of `*size` characters (NUL included). */
LONG CopyName(const std::string& name, char* buffer, DWORD* size)
{
    if (!buffer || !size)
        return ERROR_INVALID_PARAMETER;
    if (name.size() + 1 > *size)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

/** Runs `reader` on the key a handle names, after checking the handle and its rights. */
LONG ReadKey(HKEY key, REGSAM needed, const std::function<LONG(const KeyNode& node)>& reader)
{
    auto lock = LockRegistry();
    RegKeyObject object;
    if (!Resolve(key, object))
        return ERROR_INVALID_HANDLE;
    if (!(object.access & needed))
        return ERROR_ACCESS_DENIED;
    return ReadHive(object.hive, [&](const KeyNode& root) -> LONG {
        const KeyNode* node = Walk(root, object.path);
        return node ? reader(*node) : ERROR_KEY_DELETED;
    });
}

/** Runs `change` on the key a handle names (needs KEY_SET_VALUE) and stores the result. */
LONG ChangeKey(HKEY key, const std::function<LONG(KeyNode& node, bool& changed)>& change)
{
    auto lock = LockRegistry();
    RegKeyObject object;
    if (!Resolve(key, object))
        return ERROR_INVALID_HANDLE;
    if (!(object.access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    return ChangeHive(object.hive, [&](KeyNode& root, bool& changed) -> LONG {
        KeyNode* node = Walk(root, object.path);
        return node ? change(*node, changed) : ERROR_KEY_DELETED;
    });
}

std::string ValueName(const char* name) { return name ? std::string(name) : std::string(); }

} // namespace

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD /*options*/, REGSAM desired, PHKEY result)
{
    auto lock = LockRegistry();
    RegKeyObject base;
    std::vector<std::string> parts;
    RegKeyObject target;
    if (LONG rc = BeginOpen(key, subKey, desired, result, base, parts, target); rc != ERROR_SUCCESS)
        return rc;
    LONG rc = ReadHive(base.hive, [&](const KeyNode& root) -> LONG {
        if (!Walk(root, base.path))
            return ERROR_KEY_DELETED;
        return Walk(root, target.path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
    if (rc == ERROR_SUCCESS)
        *result = NewHandle(target);
    return rc;
}

LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD /*reserved*/, char* /*className*/,
    DWORD /*options*/, REGSAM desired, void* /*security*/, PHKEY result, DWORD* disposition)
{
    auto lock = LockRegistry();
    RegKeyObject base;
    std::vector<std::string> parts;
    RegKeyObject target;
    if (LONG rc = BeginOpen(key, subKey, desired, result, base, parts, target); rc != ERROR_SUCCESS)
        return rc;

    bool exists = false;
    LONG rc = ReadHive(base.hive, [&](const KeyNode& root) -> LONG {
        if (!Walk(root, base.path))
            return ERROR_KEY_DELETED;
        exists = Walk(root, target.path) != nullptr;
        return ERROR_SUCCESS;
    });
    // A damaged hive is mended by the change below; any other failure ends here.
    if (rc != ERROR_SUCCESS && rc != ERROR_BADDB)
        return rc;
    bool created = false;
    if (!exists || rc == ERROR_BADDB) {
        if (!(base.access & KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        rc = ChangeHive(base.hive, [&](KeyNode& root, bool& changed) -> LONG {
            KeyNode* node = Walk(root, base.path);
            if (!node)
                return ERROR_KEY_DELETED;
            for (const std::string& part : parts) {
                bool made = false;
                node = &node->SubkeyOrNew(part, &made);
                created = created || made;
            }
            changed = created;
            return ERROR_SUCCESS;
        });
        if (rc != ERROR_SUCCESS)
            return rc;
    }
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewHandle(target);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* /*reserved*/, DWORD* type, BYTE* data,
    DWORD* dataSize)
{
    return ReadKey(key, KEY_QUERY_VALUE, [&](const KeyNode& node) -> LONG {
        const RegValue* value = node.FindValue(ValueName(valueName));
        return value ? CopyData(*value, type, data, dataSize) : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD /*reserved*/, DWORD type, const BYTE* data,
    DWORD dataSize)
{
    if (!data && dataSize)
        return ERROR_INVALID_PARAMETER;
    const std::string name = ValueName(valueName);
    if (name.size() > kMaxValueNameLength)
        return ERROR_INVALID_PARAMETER;
    std::vector<uint8_t> bytes(data, data + dataSize);
    return ChangeKey(key, [&](KeyNode& node, bool& changed) -> LONG {
        const RegValue* old = node.FindValue(name);
        changed = !old || old->type != type || old->data != bytes || old->name != name;
        if (changed)
            node.SetValue(name, type, bytes);
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueA(HKEY key, const char* valueName)
{
    return ChangeKey(key, [&](KeyNode& node, bool& changed) -> LONG {
        changed = node.RemoveValue(ValueName(valueName));
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegDeleteKeyA(HKEY key, const char* subKey)
{
    if (!subKey)
        return ERROR_INVALID_PARAMETER;
    auto lock = LockRegistry();
    RegKeyObject object;
    if (!Resolve(key, object))
        return ERROR_INVALID_HANDLE;
    std::vector<std::string> parts;
    if (!SplitPath(subKey, parts))
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> path = object.path;
    path.insert(path.end(), parts.begin(), parts.end());
    if (path.empty())
        return ERROR_ACCESS_DENIED; // a hive root cannot be deleted
    return ChangeHive(object.hive, [&](KeyNode& root, bool& changed) -> LONG {
        if (!Walk(root, object.path))
            return ERROR_KEY_DELETED;
        KeyNode* parent = const_cast<KeyNode*>(Walk(root, path, path.size() - 1));
        if (!parent)
            return ERROR_FILE_NOT_FOUND;
        auto it = parent->subkeys.find(platform::registry::FoldCase(path.back()));
        if (it == parent->subkeys.end())
            return ERROR_FILE_NOT_FOUND;
        if (!it->second->subkeys.empty())
            return ERROR_ACCESS_DENIED;
        parent->subkeys.erase(it);
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegCloseKey(HKEY key)
{
    if (IsRoot(key))
        return ERROR_SUCCESS;
    auto lock = LockRegistry();
    return g_handles.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* /*reserved*/,
    char* className, DWORD* classSize, void* /*lastWriteTime*/)
{
    return ReadKey(key, KEY_ENUMERATE_SUB_KEYS, [&](const KeyNode& node) -> LONG {
        if (index >= node.subkeys.size())
            return ERROR_NO_MORE_ITEMS;
        auto it = std::next(node.subkeys.begin(), index);
        LONG rc = CopyName(it->second->name, name, nameSize);
        if (rc == ERROR_SUCCESS && classSize) {
            if (className && *classSize)
                className[0] = '\0';
            *classSize = 0;
        }
        return rc;
    });
}

LONG RegEnumValueA(HKEY key, DWORD index, char* valueName, DWORD* valueNameSize, DWORD* /*reserved*/,
    DWORD* type, BYTE* data, DWORD* dataSize)
{
    return ReadKey(key, KEY_QUERY_VALUE, [&](const KeyNode& node) -> LONG {
        if (index >= node.values.size())
            return ERROR_NO_MORE_ITEMS;
        const RegValue& value = node.values[index];
        LONG rc = CopyName(value.name, valueName, valueNameSize);
        return rc == ERROR_SUCCESS ? CopyData(value, type, data, dataSize) : rc;
    });
}
