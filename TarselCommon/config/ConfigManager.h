#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "TarselCommon/TarselCommonApi.h"
#include "TarselCommon/config/ConfigHandler.h"
#include "xutil/exception.h"

namespace log4cpp {
class Category;
}

namespace wq {

class KeyboardConfigHandler;
class ProductProfileHandler;
class VmsConfigHandler;
class EmpoweringConfigHandler;

/** The registry key of a handler class: its class name. */
template <class T>
struct ConfigHandlerKey;
template <>
struct ConfigHandlerKey<VmsConfigHandler> {
    static constexpr const char* value = "VmsConfigHandler";
};
template <>
struct ConfigHandlerKey<KeyboardConfigHandler> {
    static constexpr const char* value = "KeyboardConfigHandler";
};
template <>
struct ConfigHandlerKey<ProductProfileHandler> {
    static constexpr const char* value = "ProductProfileHandler";
};
template <>
struct ConfigHandlerKey<EmpoweringConfigHandler> {
    static constexpr const char* value = "EmpoweringConfigHandler";
};

/**
 * The process-wide entry to the settings store. open(folder) opens product_profile.cpd
 * (read-only; must exist), vms.db and keyboard.db (created when missing, then upgraded to the
 * head version) and registers their handlers by class name.
 *
 * close() closes every handler and empties the registry, so that a later open starts afresh.
 * Threads: open and close run on one thread (start-up, shut-down); getHandler may be called
 * from any thread once open has returned.
 */
class TARSELCOMMON_API ConfigManager {
public:
    static ConfigManager* instance();

    /** Throws CallingSequenceException when already open; true when all handlers are ready. */
    bool open(const std::string& folder);
    bool close();
    bool ready() const;

    /** The handler registered under the class name; throws CallingSequenceException. */
    std::shared_ptr<ConfigHandler> getHandler(const std::string& name);

    template <class T>
    std::shared_ptr<T> getHandler();

    std::shared_ptr<VmsConfigHandler> getVmsConfigHandler();
    std::shared_ptr<KeyboardConfigHandler> getKeyboardConfigHandler();
    std::shared_ptr<ProductProfileHandler> getProductProfileHandler();

    /** The library's product version (2.4.3) and the head version every writable handler is
     *  brought to. */
    static ProductVersion::retval product_version();
    const ProductVersion::retval& head_version() const { return m_headVersion; }

    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

private:
    ConfigManager();
    ~ConfigManager();
    friend struct ConfigManagerHolder;

    bool open_i(const std::string& folder);
    bool database_existed_i(const std::string& path) const;
    template <class T>
    bool createReadOnlyHandler(const std::string& folder, const char* file, const char* key);
    template <class T>
    bool createHandler(const std::string& folder, const char* file, const char* key);
    bool setState(char state);

    log4cpp::Category& m_logger;
    ProductVersion::retval m_headVersion;
    mutable std::mutex m_mutex;
    char m_state = 'I';
    std::map<std::string, std::shared_ptr<ConfigHandler>> m_handlers;
};

template <class T>
std::shared_ptr<T> ConfigManager::getHandler()
{
    // The key names the class, so the handler found is a T.
    return std::static_pointer_cast<T>(getHandler(ConfigHandlerKey<T>::value));
}

} // namespace wq
