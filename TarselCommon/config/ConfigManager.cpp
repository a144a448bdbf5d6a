#include "TarselCommon/config/ConfigManager.h"

#include <filesystem>

#include <log4cpp/Category.hh>

#include "TarselCommon/config/KeyboardConfigHandler.h"
#include "TarselCommon/config/ProductProfileHandler.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "xutil/logging.h"

namespace wq {
namespace {
constexpr uint32_t kManagerWarning = 0x01A200A0;
constexpr uint32_t kError = 0x01A200FF;
constexpr uint32_t kCaught = 0x01A100A0;
} // namespace

/** Owns the single instance; destroyed at process exit. */
struct ConfigManagerHolder {
    ConfigManager manager;
};

ConfigManager* ConfigManager::instance()
{
    static ConfigManagerHolder holder; // made once, under the language's initialisation lock
    return &holder.manager;
}

ConfigManager::ConfigManager()
    : m_logger(log4cpp::Category::getInstance("wq.vantor.config.manager")),
      m_headVersion(ConfigHandler::fetch_head_version(product_version()))
{
}

ConfigManager::~ConfigManager() = default;

ProductVersion::retval ConfigManager::product_version()
{
    return MakeProductVersion(2, 4, 3);
}

bool ConfigManager::ready() const
{
    std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
    return lock.owns_lock() && m_state == 'R';
}

bool ConfigManager::setState(char state)
{
    std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    m_state = state;
    return true;
}

bool ConfigManager::database_existed_i(const std::string& path) const
{
    return std::filesystem::exists(path); // throws when the status cannot be read
}

template <class T>
bool ConfigManager::createReadOnlyHandler(const std::string& folder, const char* file, const char* key)
{
    auto handler = std::make_shared<T>(m_headVersion);
    std::string path = folder + "/" + file;
    if (!database_existed_i(path)) {
        WQ_LOG(m_logger, 400, kManagerWarning, "failed to read database, path: %s.", path.c_str());
        return false;
    }
    if (!handler->init_readonly(path)) {
        WQ_LOG(m_logger, 400, kManagerWarning, "failed to initiate persistent setting, path: %s.", path.c_str());
        return false;
    }
    m_handlers.emplace(key, handler);
    return true;
}

template <class T>
bool ConfigManager::createHandler(const std::string& folder, const char* file, const char* key)
{
    auto handler = std::make_shared<T>(m_headVersion);
    std::string path = folder + "/" + file;
    if (!database_existed_i(path) && !handler->create_db(path)) {
        WQ_LOG(m_logger, 400, kManagerWarning, "failed to create default database, path: [%s].", path.c_str());
        return false;
    }
    if (!handler->init(path)) {
        WQ_LOG(m_logger, 400, kManagerWarning, "failed to initiate persistent setting, path: [%s].", path.c_str());
        return false;
    }
    m_handlers.emplace(key, handler);
    return true;
}

bool ConfigManager::open(const std::string& folder)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state != 'I')
            WQ_THROW(CallingSequenceException);
    }
    try {
        return open_i(folder);
    } catch (CppSQLite3Exception& e) {
        WQ_LOG(m_logger, 400, kCaught, "caught CppSQLite3Exception, %s.", e.what());
        WQ_RETHROW(e);
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_logger);
        return false;
    } catch (const std::exception& e) {
        WQ_LOG(m_logger, 400, kCaught, "caught std::exception, %s.", e.what());
        return false;
    }
}

bool ConfigManager::open_i(const std::string& folder)
{
    if (!createReadOnlyHandler<ProductProfileHandler>(folder, "product_profile.cpd", "ProductProfileHandler")) {
        WQ_LOG(m_logger, 300, kError, "createReadOnlyHandler<ProductProfileHandler> failed");
        return false;
    }
    if (!createHandler<VmsConfigHandler>(folder, "vms.db", "VmsConfigHandler")) {
        WQ_LOG(m_logger, 300, kError, "createHandler<VmsConfigHandler> failed");
        return false;
    }
    if (!createHandler<KeyboardConfigHandler>(folder, "keyboard.db", "KeyboardConfigHandler")) {
        WQ_LOG(m_logger, 300, kError, "createHandler<KeyboardConfigHandler> failed");
        return false;
    }
    for (auto& [name, handler] : m_handlers) {
        if (!handler->ready()) {
            WQ_LOG(m_logger, 400, kManagerWarning, "<ConfigManager> is NOT ready");
            return false;
        }
    }
    setState('R');
    WQ_LOG(m_logger, 600, kManagerWarning, "ConfigManager ver.[ %s ] Profile ver. [ %s ] is starting...",
           ProductVersionToText(m_headVersion).get(), ProductVersionToText(product_version()).get());
    return true;
}

bool ConfigManager::close()
{
    // Also after a failed open, whose handlers stay registered until here. The registry is
    // emptied so that a later open registers fresh handlers instead of keeping closed ones.
    for (auto& [name, handler] : m_handlers)
        handler->close();
    m_handlers.clear();
    setState('I');
    return true;
}

std::shared_ptr<ConfigHandler> ConfigManager::getHandler(const std::string& name)
{
    auto it = m_handlers.find(name);
    if (it == m_handlers.end())
        WQ_THROW(CallingSequenceException);
    return it->second;
}

std::shared_ptr<VmsConfigHandler> ConfigManager::getVmsConfigHandler()
{
    return getHandler<VmsConfigHandler>();
}

std::shared_ptr<KeyboardConfigHandler> ConfigManager::getKeyboardConfigHandler()
{
    return getHandler<KeyboardConfigHandler>();
}

std::shared_ptr<ProductProfileHandler> ConfigManager::getProductProfileHandler()
{
    return getHandler<ProductProfileHandler>();
}

} // namespace wq
