/*
 * Keeps pointers to renderables in draw order by nesting containers: a queue maps group ids to
 * groups, a group maps priorities to lists, and a list is a plain vector. Both maps iterate in
 * ascending key order, so walking queue, group and list through their iterators visits low keys
 * first. At draw time a renderable is asked for its material, its transform and a filled
 * RenderOperation. The lists store raw pointers, so a queued renderable must stay alive until the
 * queue is cleared.
 */
#pragma once

#include "graphics/core/include/gfxPrerequisites.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

namespace wq::graphics {

/** The geometry of one draw; points to data it does not own. */
struct WQGRAPHICS_API RenderOperation {
    enum OperationType : int32_t {
        POINT_LIST = 1,
        LINE_LIST = 2,
        LINE_STRIP = 3,
        TRIANGLE_LIST = 4,
        TRIANGLE_STRIP = 5,
        TRIANGLE_FAN = 6,
    };

    // These defaults apply at construction only. An operation object reused for a second draw
    // keeps whatever the previous fill left in it.
    RenderOperation()
        : operationType(TRIANGLE_LIST), vertexData(nullptr), useIndexes(false), indexData(nullptr)
    {
    }

    OperationType operationType;
    VertexData* vertexData;
    bool useIndexes;
    IndexData* indexData;
};

/** Anything the renderer draws: material, world transform and geometry. */
class WQGRAPHICS_API Renderable {
public:
    Renderable() : m_useIdentityProjection(false), m_useIdentityView(false) {}
    virtual ~Renderable();

    virtual const boost::shared_ptr<Material>& getMaterial() const = 0;
    // Fills a structure supplied by the caller, which lets one operation object serve many
    // renderables.
    virtual void getRenderOperation(RenderOperation& op) = 0;
    virtual const Matrix4x4& getWorldTransforms() const = 0;
    virtual void getWorldTransforms(Matrix4x4& out) const = 0;

    void setUseIdentityProjection(bool value) { m_useIdentityProjection = value; }
    bool getUseIdentityProjection() const { return m_useIdentityProjection; }
    void setUseIdentityView(bool value) { m_useIdentityView = value; }
    bool getUseIdentityView() const { return m_useIdentityView; }

protected:
    bool m_useIdentityProjection;
    bool m_useIdentityView;
};

class WQGRAPHICS_API RenderPriorityGroup {
public:
    using RenderableList = std::vector<Renderable*>;
    using RenderableIterator = STLIteratorWrapper<RenderableList, DereferenceIterator>;

    // Duplicates are kept: adding the same pointer twice makes two entries, and both are visited.
    void addRenderable(Renderable* renderable) { m_renderables.push_back(renderable); }
    // Keeps the storage for the next frame.
    void _clear() { m_renderables.clear(); }
    // Holds vector iterators, so adding a renderable during the walk can invalidate it.
    RenderableIterator getIterator() { return {m_renderables.begin(), m_renderables.end()}; }
    size_t size() const { return m_renderables.size(); }

private:
    RenderableList m_renderables;
};

class WQGRAPHICS_API RenderGroup {
public:
    using PriorityMap = std::map<unsigned short, RenderPriorityGroup*>;
    using PriorityMapIterator = STLIteratorWrapper<PriorityMap, GetIteratorSecond>;

    RenderGroup();
    ~RenderGroup();
    // Copies would share and then twice delete the priority groups.
    RenderGroup(const RenderGroup&) = delete;
    RenderGroup& operator=(const RenderGroup&) = delete;

    void addRenderable(Renderable* renderable, unsigned short priority);
    void _clear();
    void _destroy();
    // Yields the priority groups without their keys; a caller that needs the priority itself reads
    // getPriorityGroups().
    PriorityMapIterator getIterator() { return {m_priorityGroups.begin(), m_priorityGroups.end()}; }
    const PriorityMap& getPriorityGroups() const { return m_priorityGroups; }

private:
    PriorityMap m_priorityGroups;
};

/** Renderables sorted by group id, then priority, then order of addition. Group 100 only. */
class WQGRAPHICS_API RenderQueue {
public:
    using RenderGroupMap = std::map<unsigned char, RenderGroup*>;
    using RenderGroupMapIterator = STLIteratorWrapper<RenderGroupMap, GetIteratorSecond>;

    RenderQueue();
    ~RenderQueue();
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    // The parameter types bound the keys: ids run from 0 to 255 and priorities from 0 to 65535. A
    // larger integer is reduced on conversion, so id 300 arrives as 44.
    void addRenderable(Renderable* renderable, unsigned char groupId, unsigned short priority);
    void _clear();
    RenderGroupMapIterator _getRenderGroupMapIterator()
    {
        return {m_groups.begin(), m_groups.end()};
    }
    const RenderGroupMap& getRenderGroups() const { return m_groups; }

private:
    RenderGroupMap m_groups;
};

} // namespace wq::graphics
