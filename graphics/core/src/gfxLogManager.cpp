/*
 * Passes log messages to the registered listeners through one shared LogManager, whose lifetime is
 * handled by SingletonHolder. Listeners are held as plain pointers and are not deleted here, so
 * each must be removed before it is destroyed.
 */
#include "graphics/core/include/gfxLogManager.h"

#include "graphics/core/include/gfxMutex.h"

namespace wq::graphics {

LogListener::~LogListener() = default;

LogManager::LogManager() = default;
LogManager::~LogManager() = default;

LogManager* LogManager::instance()
{
    return SingletonHolder<LogManager, Mutex>::instance();
}

void LogManager::destroy()
{
    SingletonHolder<LogManager, Mutex>::destroy();
}

void LogManager::addLogListener(LogListener* listener) { m_listeners.insert(listener); }
void LogManager::removeLogListener(LogListener* listener) { m_listeners.erase(listener); }
void LogManager::removeAllLogListeners() { m_listeners.clear(); }

void LogManager::logMessage(LogPriorityLevel level, const std::string& message,
                            const std::string& file, int line)
{
    // The prefix is added once, before the loop, so all listeners receive the same text.
    const std::string text = "[WqGraphics] " + message;
    for (LogListener* listener : m_listeners)
        listener->onLogMessage(text, file, line, level);
}

} // namespace wq::graphics
