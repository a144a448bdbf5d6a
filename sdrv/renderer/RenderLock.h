#pragma once

// The render engine's lock, held while video windows are moved, sized, shown, hidden or
// re-parented so that no render pass takes its frames in the middle of such a change. It waits
// at most for a pass's take of its frames, never for the pass's drawing or presents (which read
// the windows' sizes from the window host). Nothing is locked when no engine runs (tests, windows
// made before the program's engine starts). User-interface thread.

#include "sdrv/renderer/RenderEngine.h"

#include <memory>

namespace wq {

class RenderLock {
public:
    RenderLock() : m_engine(RenderEngine::acquireShared())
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
    std::shared_ptr<RenderEngine> m_engine;
};

} // namespace wq
