#pragma once

#include "graphics/core/include/gfxPrerequisites.h"

#include <set>
#include <string>

namespace wq::graphics {

enum LogPriorityLevel : int32_t {
    LPL_ERROR = 300,
    LPL_WARNING = 400,
    LPL_INFORMATION = 600,
    LPL_DEBUG = 700,
};

/** Receives every engine message; the host maps them into its own log. */
class WQGRAPHICS_API LogListener {
public:
    virtual ~LogListener();
    virtual void onLogMessage(const std::string& message, const std::string& file, int line,
                              LogPriorityLevel level) = 0;
};

/**
 * The engine's one log path: prefixes each message and hands it to the registered listeners,
 * in pointer order. Takes no lock: listeners are added and removed on the engine's thread.
 */
class WQGRAPHICS_API LogManager {
public:
    static LogManager* instance();
    static void destroy();

    void addLogListener(LogListener* listener);
    void removeLogListener(LogListener* listener);
    void removeAllLogListeners();
    void logMessage(LogPriorityLevel level, const std::string& message, const std::string& file,
                    int line);

private:
    template <class, class> friend class SingletonHolder;
    LogManager();
    ~LogManager();

    std::set<LogListener*> m_listeners;
};

} // namespace wq::graphics
