#pragma once

// The render engine's lock, held while video windows are moved, shown, hidden or re-parented so
// that the render thread never draws into a window in the middle of such a change. Nothing is
// locked when no engine runs (tests, the pattern window before the program's engine starts).

#include "sdrv/renderer/RenderEngine.h"

#include <memory>

class RenderLock {
public:
    RenderLock() : m_engine(wq::RenderEngine::acquireShared())
    {
        if (m_engine)
            m_engine->lock();
    }
    ~RenderLock()
    {
        if (m_engine)
            m_engine->unlock();
    }
    RenderLock(const RenderLock&) = delete;
    RenderLock& operator=(const RenderLock&) = delete;

private:
    std::shared_ptr<wq::RenderEngine> m_engine;
};
