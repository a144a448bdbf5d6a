/*
 * Builds and tears down the monitor's node tree. Initialize registers the factories first, because
 * CreateNode looks one up by type name to make the group, and only then makes the mediator that
 * fills the tree. A node is held twice, by name in the registry and as a child of its parent, so
 * removal takes two steps: RemoveChild on the parent, then DestroyNode here.
 */
#include "Pelion/shell/hwm/Root.h"

#include "Pelion/shell/hwm/HardwareMonitor.h"
#include "Pelion/shell/hwm/Nvr.h"
#include "Pelion/shell/hwm/TarselBKMediator.h"
#include "TarselKernel/controller/TarselBackground.h"

namespace wq::vms::apl {

Root::Root() : Node("Root") {}

Root::~Root() = default;

Root* Root::GetInstance()
{
    // Made on first use and kept to the end of the run: nodes tell it of their destruction.
    static Root* const root = new Root;
    return root;
}

void Root::Initialize(wq::TarselBackground* controller)
{
    m_controller = controller != nullptr ? controller : wq::TarselBackground::GetInstance();
    // A group that exists marks the model as made, so a repeated call keeps the nodes and the
    // mediator.
    if (m_group != nullptr) {
        m_controller->SetListener(m_mediator);
        return;
    }
    RegisterFactory(std::make_shared<TNodeFactoryImpl<NvrGroup>>());
    RegisterFactory(std::make_shared<TNodeFactoryImpl<Nvr>>());
    RegisterFactory(std::make_shared<TNodeFactoryImpl<HardwareMonitor>>());
    m_group = static_cast<NvrGroup*>(CreateNode(NvrGroup::kTypeName, "NvrGroup"));
    AddChild(m_group);
    // The mediator's constructor copies GetGroup(), so the group must be stored in m_group before
    // this line.
    m_mediator = std::make_shared<TarselBKMediator>();
    m_controller->SetListener(m_mediator);
}

void Root::RegisterFactory(std::shared_ptr<NodeFactory> factory)
{
    // std::move is only a cast here and the pointer is taken inside emplace, so GetTypeName still
    // reads a live factory.
    if (factory)
        m_factories.emplace(factory->GetTypeName(), std::move(factory));
}

std::shared_ptr<NodeFactory> Root::GetFactory(const std::string& typeName) const
{
    const auto it = m_factories.find(typeName);
    return it != m_factories.end() ? it->second : nullptr;
}

Node* Root::CreateNode(const std::string& typeName, const std::string& name)
{
    const std::shared_ptr<NodeFactory> factory = GetFactory(typeName);
    if (!factory)
        return nullptr;
    Node* node = factory->Create(name);
    Tell([node](Listener& l) { l.OnNodeCreated(node); });
    m_registry.emplace(name, node);
    return node;
}

void Root::DestroyNode(const std::string& name)
{
    const auto it = m_registry.find(name);
    if (it == m_registry.end())
        return;
    Node* node = it->second;
    if (const std::shared_ptr<NodeFactory> factory = GetFactory(node->GetTypeName()))
        factory->Destroy(node);
    // Erasing by name does nothing if the entry went while the factory destroyed the node.
    m_registry.erase(name);
}

Node* Root::FindNode(const std::string& name) const
{
    const auto it = m_registry.find(name);
    return it != m_registry.end() ? it->second : nullptr;
}

void Root::DestroyRecorders()
{
    if (m_group == nullptr)
        return;
    // The names are copied first, because RemoveChild changes the children that the loop would be
    // walking.
    std::vector<std::string> names;
    for (const auto& [name, child] : m_group->GetChildren())
        names.push_back(name);
    for (const std::string& name : names) {
        if (Node* nvr = m_group->RemoveChild(name)) {
            nvr->DestroyChildren();
            DestroyNode(name);
        }
    }
}

} // namespace wq::vms::apl
