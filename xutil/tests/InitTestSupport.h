#pragma once

// Helpers of the initialisation, install layout and logger configuration tests, beside the
// shared temporary folder, file helpers and environment variables: the machine registry store
// kept inside the temporary folder (so that the embedded-installation switch can be set).

#include <cstdlib>
#include <optional>
#include <string>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include "platform/registry/Registry.h"
#include "testing/support/ScopedEnv.h"
#include "testing/support/TempDir.h"

namespace wq::testing {

/** Points the machine registry store at a folder for the test's lifetime. */
class ScopedMachineRegistry {
public:
    explicit ScopedMachineRegistry(const std::string& folder)
    {
        boost::filesystem::create_directories(folder);
        platform::registry::SetMachineRoot(folder);
    }
    ~ScopedMachineRegistry() { platform::registry::SetMachineRoot(std::string()); }
    ScopedMachineRegistry(const ScopedMachineRegistry&) = delete;
    ScopedMachineRegistry& operator=(const ScopedMachineRegistry&) = delete;
};

/** Marks the installation as an embedded one in the machine registry store. */
inline void MarkEmbedded()
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\ProductOptions",
                              0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr));
    static const char suite[] = "EmbeddedNT\0\0";
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "ProductSuite", 0, REG_MULTI_SZ,
                                            reinterpret_cast<const BYTE*>(suite), sizeof(suite)));
    RegCloseKey(key);
}

inline void SetRegistryText(const char* keyPath, const char* name, const std::string& value)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, nullptr,
                                             REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                                             nullptr));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name, 0, REG_SZ,
                                            reinterpret_cast<const BYTE*>(value.c_str()),
                                            static_cast<DWORD>(value.size() + 1)));
    RegCloseKey(key);
}

/** The value's bytes as text (up to the first NUL), or nullopt when the key or value is missing. */
inline std::optional<std::string> ReadRegistryValue(const char* keyPath, const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char buffer[1024] = {};
    DWORD size = sizeof(buffer) - 1;
    DWORD type = 0;
    const LONG result =
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(buffer);
}

inline std::optional<DWORD> ReadRegistryNumber(const char* keyPath, const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD value = 0;
    DWORD size = sizeof(value);
    DWORD type = 0;
    const LONG result =
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

/** A product descriptor whose product element carries the given attribute text. */
inline std::string ProductDescriptor(const std::string& attributes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<wq:products xmlns:wq=\"urn:wq:products\">\n"
           "  <wq:product " + attributes + "/>\n"
           "</wq:products>\n";
}

} // namespace wq::testing
