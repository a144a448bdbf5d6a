/*
 * Implements a registry that owns objects under a name and a number. Creation draws the next
 * handle, has the derived manager build the object and enters it in both maps; lookups return a
 * shared pointer, empty on a miss. Removal drops only the manager's own references, so a resource
 * that a caller still holds lives on without being findable.
 */
#pragma once

#include "graphics/core/include/gfxException.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace wq::graphics {

/** A named, numbered engine object kept by the manager of its kind. */
class WQGRAPHICS_API Resource {
public:
    Resource(const std::string& name, unsigned long handle);
    // A pure virtual destructor still needs a body, because derived destructors call it.
    virtual ~Resource() = 0;

    virtual void load();
    virtual void unload();

    const std::string& getName() const { return m_name; }
    uint32_t getHandle() const { return m_handle; }

protected:
    // Out of reach once ~Resource runs, since the derived part is already gone by then; a class
    // that must release on destruction has to do so in its own destructor.
    virtual void unloadImp() = 0;

    std::string m_name;
    uint32_t m_handle;
};

/** How a manager's kind is spelled in the source text of its errors. */
template <class T> struct ResourceKindName;
// The primary template has no definition, so a manager for a new kind compiles only once a
// specialisation for it exists.
template <> struct ResourceKindName<Texture> { static constexpr const char* value = "Texture"; };
template <> struct ResourceKindName<Material> { static constexpr const char* value = "Material"; };
template <> struct ResourceKindName<GpuProgram> { static constexpr const char* value = "GpuProgram"; };

/**
 * Names and numbers the resources of one kind. A resource is in both maps or in neither, and
 * both hold the same shared pointer: one nobody else holds has exactly two owners.
 */
template <class T>
class ResourceManager {
public:
    using ResourcePtr = boost::shared_ptr<T>;
    using ResourceMap = std::map<std::string, ResourcePtr>;
    using ResourceHandleMap = std::map<uint32_t, ResourcePtr>;

    ResourceManager() = default;
    virtual ~ResourceManager() = default;

    virtual ResourcePtr create(const std::string& name)
    {
        // The number is used up even if creation fails: when the object with handle 2 is refused
        // for a duplicate name, the next one gets 3.
        const uint32_t handle = getNextHandle();
        // Owned from the start, so a new object refused for its name is deleted when the exception
        // leaves this function.
        ResourcePtr resource(createResourceImp(name, handle));
        addResourceImp(resource);
        return resource;
    }

    ResourcePtr getByName(const std::string& name) const
    {
        // Uses find because operator[] would insert an empty entry for an unknown name.
        auto it = m_resources.find(name);
        return it == m_resources.end() ? ResourcePtr() : it->second;
    }

    ResourcePtr getbyHandle(uint32_t handle) const
    {
        auto it = m_resourcesByHandle.find(handle);
        return it == m_resourcesByHandle.end() ? ResourcePtr() : it->second;
    }

    // Needs a non-empty pointer, since the removal reads name and handle through it; the two
    // overloads below check for that themselves.
    void remove(ResourcePtr& resource) { removeResourceImp(resource); }

    void remove(const std::string& name)
    {
        ResourcePtr resource = getByName(name);
        if (resource)
            removeResourceImp(resource);
    }

    void remove(uint32_t handle)
    {
        ResourcePtr resource = getbyHandle(handle);
        if (resource)
            removeResourceImp(resource);
    }

    void removeAll()
    {
        m_resources.clear();
        // The handle map still holds each resource while the names go, so those without other
        // owners are destroyed here. The handle counter is not reset, so later resources get fresh
        // numbers.
        m_resourcesByHandle.clear();
    }

    void removeUnreferencedResources()
    {
        for (auto it = m_resources.begin(); it != m_resources.end();) {
            // The two owners are the two maps; a single outside holder makes the count 3 and the
            // resource stays. The handle entry goes first because the handle is read through the
            // name entry, which must still exist at that point.
            if (it->second.use_count() == 2) {
                m_resourcesByHandle.erase(it->second->getHandle());
                it = m_resources.erase(it);
            } else {
                ++it;
            }
        }
    }

    void unloadAll()
    {
        // Entries stay registered; only unload() is called on them.
        for (auto& entry : m_resources)
            entry.second->unload();
    }

    size_t getResourceCount() const { return m_resources.size(); }
    const ResourceMap& getResources() const { return m_resources; }

protected:
    // Increments before returning, so the first handle is 1 and 0 is not given out until the
    // counter wraps.
    uint32_t getNextHandle() { return ++m_nextHandle; }

    virtual T* createResourceImp(const std::string& name, unsigned long handle) = 0;

    virtual void addResourceImp(ResourcePtr& resource)
    {
        // emplace never replaces an existing entry, so the resource first registered under a name
        // keeps it.
        if (!m_resources.emplace(resource->getName(), resource).second) {
            throw DuplicateItemException(ERR_DUPLICATE_ITEM,
                                         "Resource with the name " + resource->getName() +
                                             " already exists",
                                         sourceName(), kManagerFile, 58);
        }
        if (!m_resourcesByHandle.emplace(resource->getHandle(), resource).second) {
            throw DuplicateItemException(ERR_DUPLICATE_ITEM,
                                         "Resource with the handle" +
                                             std::to_string(resource->getHandle()) +
                                             " already exists",
                                         sourceName(), kManagerFile, 66);
        }
    }

    virtual void removeResourceImp(ResourcePtr& resource)
    {
        // Copies first: the argument may be a reference into one of the maps.
        const std::string name = resource->getName();
        const uint32_t handle = resource->getHandle();
        m_resources.erase(name);
        m_resourcesByHandle.erase(handle);
    }

    ResourceMap m_resources;
    ResourceHandleMap m_resourcesByHandle;
    uint32_t m_nextHandle = 0;

private:
    static constexpr const char* kManagerFile = "graphics/core/src/gfxResourceManager.cpp";
    static std::string sourceName()
    {
        return std::string("wq::graphics::ResourceManager<class wq::graphics::") +
               ResourceKindName<T>::value + ">::addResourceImp";
    }
};

} // namespace wq::graphics
