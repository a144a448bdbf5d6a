#include "Pelion/shell/hwm/Node.h"

#include "Pelion/shell/hwm/Root.h"

#include <vector>

namespace wq::vms::apl {

Node::Node(const std::string& name) : m_name(name) {}

Node::~Node()
{
    Root::GetInstance()->Tell([this](Root::Listener& l) { l.OnNodeDestroyed(this); });
    RemoveAllChildren();
    if (m_parent != nullptr)
        m_parent->RemoveChild(m_name);
}

void Node::AddChild(Node* child)
{
    if (child == nullptr)
        return;
    m_children.emplace(child->GetName(), child);
    if (child->GetParent() != this)
        child->SetParent(this);
}

void Node::SetParent(Node* parent)
{
    if (parent == m_parent)
        return;
    m_parent = parent;
    Root::GetInstance()->Tell([this, parent](Root::Listener& l) {
        if (parent != nullptr)
            l.OnNodeAttached(this);
        else
            l.OnNodeDetached(this);
    });
}

Node* Node::RemoveChild(const std::string& name)
{
    const auto it = m_children.find(name);
    if (it == m_children.end())
        return nullptr;
    Node* child = it->second;
    m_children.erase(it);
    child->SetParent(nullptr);
    return child;
}

void Node::RemoveAllChildren()
{
    for (auto& [name, child] : m_children)
        child->SetParent(nullptr);
    m_children.clear();
}

void Node::DestroyChildren()
{
    // Taken out first, so that destroying a child never walks the map being destroyed.
    std::map<std::string, Node*> children;
    children.swap(m_children);
    for (auto& [name, child] : children) {
        child->DestroyChildren();
        if (child->GetParent() != nullptr) {
            child->m_parent = nullptr;
            Node* const detached = child; // a structured binding is not captured by every compiler
            Root::GetInstance()->Tell([detached](Root::Listener& l) { l.OnNodeDetached(detached); });
        }
        Root::GetInstance()->DestroyNode(name);
    }
}

Node* Node::FindChild(const std::string& name) const
{
    const auto it = m_children.find(name);
    return it != m_children.end() ? it->second : nullptr;
}

} // namespace wq::vms::apl
