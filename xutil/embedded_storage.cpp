#include "xutil/embedded_storage.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "platform/embedded/WriteFilter.h"
#include "platform/registry/Registry.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/install_layout.h"
#include "xutil/network.h"
#include "xutil/packet_type.h"
#include "xutil/wq_init_guard.h"

namespace wq {
namespace {

constexpr const char* kProductKey = "SOFTWARE\\WQD_ORVALIS\\";
constexpr const char* kSoftwareKey = "SOFTWARE\\";
constexpr const char* kProductSubkey = "WQD_ORVALIS";
constexpr const char* kCrashDumpKey = "SOFTWARE\\Microsoft\\DrWatson";
constexpr const char* kEmbeddedPathValue = "EmbeddedPath";
constexpr const char* kChannelDatabase = "vantor_sys_channel.db";

constexpr const char* kStorageQuery =
    "SELECT tbl_repositories.repos_base FROM tbl_volume, tbl_vol_repos, tbl_repositories "
    "WHERE tbl_volume.vol_id = tbl_vol_repos.vol_id AND tbl_repositories.repos_id = "
    "tbl_vol_repos.repos_id AND tbl_repositories.type IN ('P', 'S') AND tbl_volume.state = 'E' "
    "ORDER BY tbl_volume.vol_id ASC, tbl_repositories.type ASC;";

std::mutex g_baseMutex;
std::string g_storageLogBase;

/** An open registry key, closed on every way out; Close reports the result. */
class RegistryKey {
public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey()
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }

    LONG Open(const char* subkey, REGSAM access)
    {
        return RegOpenKeyExA(HKEY_LOCAL_MACHINE, subkey, 0, access, &m_key);
    }
    /** Opens the key, creating it when missing: the suite's own store starts empty. */
    LONG Create(const char* subkey)
    {
        DWORD disposition = 0;
        return RegCreateKeyExA(HKEY_LOCAL_MACHINE, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_WRITE, nullptr, &m_key, &disposition);
    }
    LONG SetText(const char* name, const std::string& value)
    {
        return RegSetValueExA(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                              static_cast<DWORD>(value.size() + 1));
    }
    LONG SetNumber(const char* name, DWORD value)
    {
        return RegSetValueExA(m_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                              sizeof(value));
    }
    LONG Close()
    {
        const LONG result = RegCloseKey(m_key);
        m_key = nullptr;
        return result;
    }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

} // namespace

std::string storage_log_base()
{
    std::lock_guard lock(g_baseMutex);
    return g_storageLogBase;
}

void set_storage_log_base(const std::string& base)
{
    std::lock_guard lock(g_baseMutex);
    g_storageLogBase = base;
}

bool query_storage_path(std::string& out)
{
    const std::string path = GetConfigFolder(Edition::Orvalis) + "/" + kChannelDatabase;
    boost::system::error_code ec;
    if (!boost::filesystem::exists(path, ec)) {
        std::printf("found no 'vantor_sys_channel.db' file, it's kind of serious error. [%s:%d]\n",
                    __FILE__, __LINE__);
        return false;
    }
    try {
        CppSQLite3DB db;
        db.Open(path.c_str());
        CppSQLite3Query query = db.ExecuteQuery(kStorageQuery);
        while (!query.AtEnd()) {
            const std::string base = query.TextColumn(0, "");
            if (!base.empty() && boost::filesystem::exists(base, ec)) {
                const uint8_t brand = GetBrandCode();
                if (brand == 255)
                    std::printf("[warning]: oem vendor is NONE...... [%s:%d]\n", __FILE__, __LINE__);
                out = base + "/" + BrandCodeToText(brand).get();
                break;
            }
            query.Step();
        }
        return true;
    } catch (const CppSQLite3Exception&) {
        std::printf("failed to configure logger correctly, it's kind of serious error. [%s:%d]\n",
                    __FILE__, __LINE__);
        return false;
    }
}

bool embedded_storage_step(const std::string& xconfig, bool update_registry,
                           std::string& fileToParse)
{
    try {
        std::string storage;
        if (!query_storage_path(storage)) {
            std::printf("query storage path failed...... [%s:%d]\n", __FILE__, __LINE__);
            return false;
        }
        set_storage_log_base(storage);
        if (storage.empty()) {
            if (update_registry && !remove_embedded_registry())
                std::printf("call remove_embedded_registry() failed, [%s:%d]\n", __FILE__, __LINE__);
            ULONG current = 1, next = 0;
            if (FbwfIsFilterEnabled(&current, &next) != 0) {
                std::printf("fbwf api failed...... [%s:%d]\n", __FILE__, __LINE__);
                return false;
            }
            if (current == 0) {
                std::printf("fbwf is disable && no available storage, disable dump logger...... "
                            "[%s:%d]\n",
                            __FILE__, __LINE__);
                return false;
            }
        }
        if (!ResetLoggerConfigPaths(!storage.empty())) {
            std::printf("Update log base path by storage chagned failed........... [%s:%d]\n",
                        __FILE__, __LINE__);
            return false;
        }
        if (xconfig.find("xcfg_logger_orvalis") != std::string::npos)
            fileToParse = GetLoggerConfigPath(Edition::Orvalis, LogProgram::Orvalis);
        else if (xconfig.find("xcfg_logger_pelion") != std::string::npos)
            fileToParse = GetLoggerConfigPath(Edition::Orvalis, LogProgram::Pelion);
        else if (xconfig.find("xcfg_logger_brevik") != std::string::npos)
            fileToParse = GetLoggerConfigPath(Edition::Orvalis, LogProgram::Brevik);
        else
            fileToParse = xconfig;
        std::printf("is_trigger_by_storage_changed is true, log_xcfg: [%s[........... [%s:%d]\n",
                    fileToParse.c_str(), __FILE__, __LINE__);
        return true;
    } catch (const CppSQLite3Exception&) {
        std::printf("failed to configure logger correctly, it's kind of serious error. [%s:%d]\n",
                    __FILE__, __LINE__);
        return false;
    }
}

std::string query_embedded_path()
{
    const std::string base = storage_log_base();
    if (!IsEmbeddedPlatform() || !base.empty())
        return base;

    RegistryKey key;
    LONG result = key.Open(kProductKey, KEY_READ);
    if (result != ERROR_SUCCESS) {
        std::printf("open key SOFTWARE\\WQD_ORVALIS failed, error code: [%d], [%s:%d]\n",
                    static_cast<int>(result), __FILE__, __LINE__);
        return base;
    }
    DWORD type = 0;
    DWORD size = 0;
    result = RegQueryValueExA(key.get(), kEmbeddedPathValue, nullptr, &type, nullptr, &size);
    if (result != ERROR_SUCCESS) {
        std::printf("query EmbeddedPath key SOFTWARE\\WQD_ORVALIS failed, error code: [%d], "
                    "[%s:%d]\n",
                    static_cast<int>(result), __FILE__, __LINE__);
        return {};
    }
    if (size == 0) {
        std::printf("the size of EmbeddedPath key is zero\n");
        return {};
    }
    std::vector<char> buffer(size);
    DWORD read = size;
    result = RegQueryValueExA(key.get(), kEmbeddedPathValue, nullptr, &type,
                              reinterpret_cast<BYTE*>(buffer.data()), &read);
    if (result != ERROR_SUCCESS) {
        std::printf("query EmbeddedPath key SOFTWARE\\WQD_ORVALIS failed, error code: [%d], "
                    "[%s:%d]\n",
                    static_cast<int>(result), __FILE__, __LINE__);
        return {};
    }
    const size_t limit = std::min<size_t>(read, buffer.size());
    const std::string value(buffer.data(), strnlen(buffer.data(), limit));
    result = key.Close();
    if (result != ERROR_SUCCESS)
        std::printf("close key SOFTWARE\\WQD_ORVALIS failed, error code: [%d], [%s:%d]\n",
                    static_cast<int>(result), __FILE__, __LINE__);
    return value;
}

bool update_registery_for_embedded()
{
    {
        RegistryKey key;
        LONG result = key.Open(kProductKey, KEY_SET_VALUE);
        if (result != ERROR_SUCCESS) {
            std::printf("open key SOFTWARE\\WQD_ORVALIS\\ failed, error: [%d], [%s, %d]\n",
                        static_cast<int>(result), __FILE__, __LINE__);
            result = key.Create(kProductKey);
            if (result != ERROR_SUCCESS) {
                std::printf("update_registery_for_embedded, open register key failed, error: [%d], "
                            "[%s, %d]\n",
                            static_cast<int>(result), __FILE__, __LINE__);
                return false;
            }
        }
        result = key.SetText(kEmbeddedPathValue, query_embedded_path());
        if (result != ERROR_SUCCESS)
            std::printf("update_registery_for_embedded, set register key failed, error: [%d], "
                        "[%s, %d]\n",
                        static_cast<int>(result), __FILE__, __LINE__);
        result = key.Close();
        if (result != ERROR_SUCCESS) {
            std::printf("update_registery_for_embedded, close register key failed, error: [%d], "
                        "[%s, %d]\n",
                        static_cast<int>(result), __FILE__, __LINE__);
            return false;
        }
    }

    const std::string logFolder = GetLogFolder(Edition::Orvalis);
    if (!logFolder.empty()) {
        boost::system::error_code ec;
        if (!boost::filesystem::exists(logFolder, ec)) {
            if (!boost::filesystem::create_directory(logFolder, ec) || ec) {
                std::printf("create directory: [%s] failed,  [%s, %d]\n", logFolder.c_str(),
                            __FILE__, __LINE__);
                return false;
            }
        }
    } else {
        std::printf("orvalis_log_path is empty [%s, %d]\n", __FILE__, __LINE__);
    }

    RegistryKey key;
    LONG result = key.Create(kCrashDumpKey);
    if (result != ERROR_SUCCESS) {
        std::printf("update_registery_for_embedded, open register key failed [%s, %d]\n", __FILE__,
                    __LINE__);
        return false;
    }
    const std::string dumpFolder =
        logFolder.empty() ? GetDefaultCrashDumpFolder(Edition::Orvalis) : logFolder;
    const DWORD enabled = logFolder.empty() ? 0 : 1;

    struct Setting {
        const char* name;
        bool isText;
        std::string text;
        DWORD number;
        bool required;
    };
    const Setting settings[] = {
        {"CrashDumpFile", true, dumpFolder + "/user.dmp", 0, true},
        {"DumpSymbols", false, {}, enabled, true},
        {"LogFilePath", true, dumpFolder, 0, true},
        {"AppendToLogFile", false, {}, 0, false},
        {"CreateCrashDump", false, {}, enabled, true},
    };
    for (const Setting& s : settings) {
        result = s.isText ? key.SetText(s.name, s.text) : key.SetNumber(s.name, s.number);
        if (result != ERROR_SUCCESS) {
            std::printf("In update_registery_for_embedded(), set register key %s  failed, "
                        "error_code: [%d], [%s, %d]\n",
                        s.name, static_cast<int>(result), __FILE__, __LINE__);
            if (s.required)
                return false;
        }
    }
    result = key.Close();
    if (result != ERROR_SUCCESS) {
        std::printf("In update_registery_for_embedded(), close register key Dr. Watson  failed, "
                    "error_code: [%d], [%s, %d]\n",
                    static_cast<int>(result), __FILE__, __LINE__);
        return false;
    }
    return true;
}

bool remove_embedded_registry()
{
    {
        RegistryKey key;
        LONG result = key.Open(kSoftwareKey, KEY_WRITE);
        if (result != ERROR_SUCCESS) {
            std::printf("unload_logger, open register key failed [%s, %d]\n", __FILE__, __LINE__);
            return false;
        }
        result = RegDeleteKeyA(key.get(), kProductSubkey);
        if (result != ERROR_SUCCESS)
            std::printf("In remove_embedded_path_registry(), delete register key WQD_ORVALIS "
                        "failed, error_code: [%d], [%s, %d]\n",
                        static_cast<int>(result), __FILE__, __LINE__);
        result = key.Close();
        if (result != ERROR_SUCCESS) {
            std::printf("In remove_embedded_path_registry(), close register key WQD_ORVALIS "
                        "failed, error_code: [%d], [%s, %d]\n",
                        static_cast<int>(result), __FILE__, __LINE__);
            return false;
        }
    }
    RegistryKey key;
    LONG result = key.Create(kCrashDumpKey);
    if (result != ERROR_SUCCESS) {
        std::printf("update_registery_for_embedded, open register key Dr. Watson failed, "
                    "error_code: [%d], [%s, %d]\n",
                    static_cast<int>(result), __FILE__, __LINE__);
        return false;
    }
    result = key.SetNumber("CreateCrashDump", 0);
    if (result != ERROR_SUCCESS)
        std::printf("In remove_embedded_path_registry(), set register key CreateCrashDump  failed, "
                    "error_code: [%d], [%s, %d]\n",
                    static_cast<int>(result), __FILE__, __LINE__);
    result = key.SetNumber("AppendToLogFile", 0);
    if (result != ERROR_SUCCESS)
        std::printf("In remove_embedded_path_registry(), set register key AppendToLogFile  failed, "
                    "error_code: [%d], [%s, %d]\n",
                    static_cast<int>(result), __FILE__, __LINE__);
    result = key.SetText("LogFilePath", GetDefaultCrashDumpFolder(Edition::Orvalis));
    if (result != ERROR_SUCCESS)
        std::printf("In update_registery_for_embedded(), set register key LogFilePath  failed, "
                    "error_code: [%d], [%s, %d]\n",
                    static_cast<int>(result), __FILE__, __LINE__);
    result = key.Close();
    if (result != ERROR_SUCCESS) {
        std::printf("In remove_embedded_path_registry(), close register key Dr. Watson  failed, "
                    "error_code: [%d], [%s, %d]\n",
                    static_cast<int>(result), __FILE__, __LINE__);
        return false;
    }
    return true;
}

} // namespace wq
