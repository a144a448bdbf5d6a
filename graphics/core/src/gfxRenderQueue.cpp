#include "graphics/core/include/gfxRenderQueue.h"

#include "graphics/core/src/gfxSourceFile.h"

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxRenderQueue.cpp";
}

Renderable::~Renderable() = default;

RenderGroup::RenderGroup() = default;

RenderGroup::~RenderGroup() { _destroy(); }

void RenderGroup::addRenderable(Renderable* renderable, unsigned short priority)
{
    auto it = m_priorityGroups.find(priority);
    if (it == m_priorityGroups.end())
        it = m_priorityGroups.emplace(priority, new RenderPriorityGroup()).first;
    it->second->addRenderable(renderable);
}

void RenderGroup::_clear()
{
    for (auto& entry : m_priorityGroups)
        entry.second->_clear();
}

void RenderGroup::_destroy()
{
    for (auto& entry : m_priorityGroups)
        delete entry.second;
    m_priorityGroups.clear();
}

RenderQueue::RenderQueue() { m_groups.emplace(100, new RenderGroup()); }

RenderQueue::~RenderQueue()
{
    for (auto& entry : m_groups) {
        entry.second->_destroy();
        delete entry.second;
    }
    m_groups.clear();
}

void RenderQueue::addRenderable(Renderable* renderable, unsigned char groupId,
                                unsigned short priority)
{
    auto it = m_groups.find(groupId);
    if (it == m_groups.end()) {
        WQG_EXCEPT(InternalErrorException, ERR_INTERNAL_ERROR,
                   "Render Group " + std::to_string(unsigned(groupId)) + " does not exist!",
                   "wq::graphics::RenderQueue::addRenderable", 55);
    }
    it->second->addRenderable(renderable, priority);
}

void RenderQueue::_clear()
{
    for (auto& entry : m_groups)
        entry.second->_clear();
}

} // namespace wq::graphics
