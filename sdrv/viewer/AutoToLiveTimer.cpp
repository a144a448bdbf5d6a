#include "sdrv/viewer/AutoToLiveTimer.h"

#include "TarselCommon/services/TimerManager.h"
#include "xutil/exception.h"

#include <cstdio>

namespace wq {

AutoToLiveTimer::AutoToLiveTimer(std::function<void()> callback, TimerManager* manager)
    : m_manager(manager ? manager : TimerManager::instance())
{
    if (!m_manager)
        return;
    char name[64];
    std::snprintf(name, sizeof name, "auto to live%p", static_cast<void*>(this));
    try {
        m_timer = m_manager->createTimer(name, kDefaultIntervalMs, std::move(callback));
    } catch (const BaseException&) {
        m_timer = nullptr;
    }
}

AutoToLiveTimer::~AutoToLiveTimer() { release(); }

bool AutoToLiveTimer::start()
{
    if (!m_enabled || !m_timer)
        return false;
    m_timer->start();
    return true;
}

bool AutoToLiveTimer::stop()
{
    if (!m_timer)
        return false;
    m_timer->stop();
    return true;
}

bool AutoToLiveTimer::setInterval(int seconds)
{
    if (!m_timer)
        return false;
    m_timer->setInterval(seconds < 0 ? 0u : static_cast<unsigned int>(seconds) * 1000u);
    return true;
}

void AutoToLiveTimer::release()
{
    if (m_timer && m_manager->isInitialized()) {
        const std::string name = m_timer->name();
        m_timer->stop();
        m_timer->removeTask();
        try {
            m_manager->destroyTimer(name);
        } catch (const BaseException&) {
            // Gone already: nothing left to remove.
        }
    }
    m_timer = nullptr;
}

} // namespace wq
