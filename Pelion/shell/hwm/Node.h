#pragma once

// The hardware monitor's tree of named nodes: Root, one NvrGroup, one Nvr per connected recorder
// and below each Nvr its HardwareMonitor. A node knows its parent and its children by name (the
// children map refers to nodes, it does not own them); nodes are made and destroyed by the
// factories registered with the Root, and every structural change is told to the Root's
// listeners. All texts are UTF-8.
//
// Thread: the user-interface thread only; nothing is locked.

#include <map>
#include <memory>
#include <string>

namespace wq::vms::apl {

class Node {
public:
    explicit Node(const std::string& name);
    /** Tells OnNodeDestroyed, lets go of the children and leaves the parent. */
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual std::string GetTypeName() const = 0;

    const std::string& GetName() const { return m_name; }
    Node* GetParent() const { return m_parent; }
    const std::map<std::string, Node*>& GetChildren() const { return m_children; }

    /** Enters the child under its name (an existing entry of that name stays) and becomes its
     *  parent. */
    void AddChild(Node* child);
    /** Tells OnNodeAttached or OnNodeDetached when the parent changes. */
    void SetParent(Node* parent);
    /** Takes the child out and clears its parent; null when there is none. */
    Node* RemoveChild(const std::string& name);
    /** Clears the parent of every child (name order) and empties the children. */
    void RemoveAllChildren();
    /** Destroys the whole subtree below this node through the Root, deepest first. */
    void DestroyChildren();
    /** The child of that name, or null. */
    Node* FindChild(const std::string& name) const;

private:
    std::string m_name;
    Node* m_parent = nullptr;
    std::map<std::string, Node*> m_children;
};

/** Makes and destroys the nodes of one class. */
class NodeFactory {
public:
    virtual ~NodeFactory() = default;
    virtual Node* Create(const std::string& name) = 0;
    /** Deletes the node (null is ignored). */
    virtual void Destroy(Node* node) = 0;
    virtual std::string GetTypeName() const = 0;
};

template <class T>
class TNodeFactoryImpl final : public NodeFactory {
public:
    Node* Create(const std::string& name) override { return new T(name); }
    void Destroy(Node* node) override { delete node; }
    std::string GetTypeName() const override { return T::kTypeName; }
};

} // namespace wq::vms::apl
