#pragma once

// The top of the hardware monitor's node tree: the registry of every node by name, the factories
// by type name, the group of recorders and the listeners of structural changes. One per process,
// made by the first GetInstance and kept for the whole run.
//
// Thread: the user-interface thread only. Listeners are called synchronously, in the middle of
// the operation that tells them.

#include "Pelion/shell/hwm/ListenerSet.h"
#include "Pelion/shell/hwm/Node.h"

#include <map>
#include <memory>
#include <string>

namespace wq {
class TarselBackground;
} // namespace wq

namespace wq::vms::apl {

class NvrGroup;
class TarselBKMediator;

class Root final : public Node {
public:
    static constexpr const char* kTypeName = "Root";

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnNodeCreated(Node*) {}
        virtual void OnNodeDestroyed(Node*) {}
        virtual void OnNodeAttached(Node*) {}
        virtual void OnNodeDetached(Node*) {}
        virtual void OnNodeChanged(Node*) {}
    };

    static Root* GetInstance();
    std::string GetTypeName() const override { return kTypeName; }

    /** Registers the node factories, makes the group and installs the kernel mediator as the
     *  controller's listener (`controller` null: the process's controller). The model is made
     *  once per run; a later call only moves the mediator to the given controller. */
    void Initialize(wq::TarselBackground* controller = nullptr);
    /** The controller the model sends its alias requests through. */
    wq::TarselBackground* Controller() const { return m_controller; }

    /** The first factory of a type name stays. */
    void RegisterFactory(std::shared_ptr<NodeFactory> factory);
    std::shared_ptr<NodeFactory> GetFactory(const std::string& typeName) const;
    /** A new node without parent, told as created and entered into the registry; null (telling
     *  nobody) for a type without factory. */
    Node* CreateNode(const std::string& typeName, const std::string& name);
    /** Destroys the registered node of that name through its factory; nothing when none. */
    void DestroyNode(const std::string& name);
    Node* FindNode(const std::string& name) const;

    NvrGroup* GetGroup() const { return m_group; }
    TarselBKMediator* GetMediator() const { return m_mediator.get(); }

    void AddListener(Listener* listener) { m_listeners.Add(listener); }
    void RemoveListener(Listener* listener) { m_listeners.Remove(listener); }
    template <class Call>
    void Tell(Call call) const
    {
        m_listeners.Tell(call);
    }

    /** Destroys every recorder's subtree (the group stays); for tests and the end of a run. */
    void DestroyRecorders();

private:
    Root();
    ~Root() override;

    std::map<std::string, Node*> m_registry;
    std::map<std::string, std::shared_ptr<NodeFactory>> m_factories;
    NvrGroup* m_group = nullptr;
    ListenerSet<Listener> m_listeners;
    std::shared_ptr<TarselBKMediator> m_mediator;
    wq::TarselBackground* m_controller = nullptr;
};

} // namespace wq::vms::apl
