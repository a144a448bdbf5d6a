#pragma once

// A file-backed registry with the Win32-shaped calls that the system's code is written against.
// Two hives: the machine's (HKEY_LOCAL_MACHINE) and the user's (HKEY_CURRENT_USER), each one
// text file. Key paths are joined with backslashes; key and value names compare without case
// (ASCII letters); texts are UTF-8. Every call returns a Win32 error number (ERROR_SUCCESS on
// success). See README.md in this folder for the file format, locations and locking.
//
// Thread safety: every call may be made from any thread; calls on one hive are serialised within
// the process and, for changes, across processes by a lock file.

#include "platform/registry/RegistryApi.h"
#include <cstdint>
#include <string>

#include "platform/win/WinError.h"
#include "platform/win/WinTypes.h"

/** An open key; the two hive roots are fixed values that need no opening or closing. */
struct RegKeyObject;
using HKEY = RegKeyObject*;
using PHKEY = HKEY*;
using REGSAM = uint32_t;

inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u));

// Result numbers: the Win32 error values of platform/win/WinError.h (ERROR_SUCCESS,
// ERROR_FILE_NOT_FOUND, ERROR_MORE_DATA, ERROR_NO_MORE_ITEMS, ERROR_BADDB...).

// Access rights asked for when opening a key.
#ifndef KEY_QUERY_VALUE
#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_WOW64_64KEY 0x0100u //< accepted and ignored: there is one view of each hive
#define KEY_WOW64_32KEY 0x0200u //< accepted and ignored
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0xF003Fu
#endif

// Value types. Data is stored byte for byte as set; the type decides only how the hive file
// shows it.
#ifndef REG_NONE
#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u
#endif

// Options and dispositions of RegCreateKeyExA.
#ifndef REG_OPTION_NON_VOLATILE
#define REG_OPTION_NON_VOLATILE 0u
#define REG_OPTION_VOLATILE 1u //< accepted; the key is stored like any other
#endif
#ifndef REG_CREATED_NEW_KEY
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u
#endif

/**
 * Opens an existing key below `key` (a root or an open key). A null or empty `subKey` opens
 * another handle to `key` itself. `options` is ignored. ERROR_FILE_NOT_FOUND when the key does
 * not exist (a missing hive file is an empty hive). The handle must be closed with RegCloseKey.
 */
WQ_REGISTRY_API LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM desired, PHKEY result);

/**
 * Opens `subKey`, creating it and the keys on its way when missing. `className` and `security`
 * are ignored. `disposition`, when given, receives REG_CREATED_NEW_KEY or
 * REG_OPENED_EXISTING_KEY. A key is created only in a handle opened with KEY_CREATE_SUB_KEY.
 */
WQ_REGISTRY_API LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* className, DWORD options,
    REGSAM desired, void* security, PHKEY result, DWORD* disposition);

/**
 * Reads a value (null or empty name: the key's default value). With `data` null and `dataSize`
 * given, only the size is reported. With a buffer smaller than the value: ERROR_MORE_DATA,
 * `*dataSize` set to the size needed, the buffer left alone. `type` receives the type.
 * Needs KEY_QUERY_VALUE.
 */
WQ_REGISTRY_API LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
    DWORD* dataSize);

/** Sets a value to `dataSize` bytes of `data` (strings include their terminating NUL). Needs
 *  KEY_SET_VALUE. */
WQ_REGISTRY_API LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
    DWORD dataSize);

/** Removes a value; ERROR_FILE_NOT_FOUND when it does not exist. Needs KEY_SET_VALUE. */
WQ_REGISTRY_API LONG RegDeleteValueA(HKEY key, const char* valueName);

/**
 * Deletes the key `subKey` below `key` with its values. A key that has subkeys is refused with
 * ERROR_ACCESS_DENIED, as is a hive root. Open handles to the deleted key then answer
 * ERROR_KEY_DELETED.
 */
WQ_REGISTRY_API LONG RegDeleteKeyA(HKEY key, const char* subKey);

/** Closes a handle; closing a root is allowed and does nothing. */
WQ_REGISTRY_API LONG RegCloseKey(HKEY key);

/**
 * The name of the `index`-th subkey (subkeys in order of their names without case). `nameSize`
 * gives the buffer's room in characters including the NUL and receives the name's length without
 * it. ERROR_NO_MORE_ITEMS past the last. `className`, `classSize` and `lastWriteTime` are not
 * kept: a class size is set to 0, the time left untouched. Needs KEY_ENUMERATE_SUB_KEYS.
 */
WQ_REGISTRY_API LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
    char* className, DWORD* classSize, void* lastWriteTime);

/**
 * The `index`-th value (in the order values were first set): its name as in RegEnumKeyExA, and
 * type and data as in RegQueryValueExA. Needs KEY_QUERY_VALUE.
 */
WQ_REGISTRY_API LONG RegEnumValueA(HKEY key, DWORD index, char* valueName, DWORD* valueNameSize, DWORD* reserved,
    DWORD* type, BYTE* data, DWORD* dataSize);

namespace platform::registry {

/**
 * Folder of the machine hive (file "machine.reg"). An empty path returns to the default: the
 * environment variable WQ_REGISTRY_ROOT, else "$WQD_HOME/registry", else
 * "/var/lib/orvalis/registry".
 */
WQ_REGISTRY_API void SetMachineRoot(const std::string& folder);

/**
 * Folder of the user hive (file "user.reg", mode 0600, folder created with mode 0700). An empty
 * path returns to the default: "$XDG_CONFIG_HOME/orvalis", else "$HOME/.config/orvalis".
 */
WQ_REGISTRY_API void SetUserRoot(const std::string& folder);

/** The hive files now in use. */
WQ_REGISTRY_API std::string MachineHivePath();
WQ_REGISTRY_API std::string UserHivePath();

/**
 * Where reports of damaged hive files go (one line each); the default writes them to standard
 * error. A null function restores the default.
 */
WQ_REGISTRY_API void SetDiagnosticSink(void (*sink)(const std::string& line));

} // namespace platform::registry
