/*
 * Holds the map hierarchy as a tree of nodes that can be rearranged and then written back.
 * FromHierarchy copies the wrappers into nodes, the moves and the drop change just the nodes, and
 * StoreTo rebuilds the wrappers from them. Each change first asks ButtonsFor or CanDrop, then
 * takes a node out with Detach and puts it in with Attach. A parent owns its children, while the
 * pointer back up is a plain one that those two keep right.
 */
#include "Pelion/settings/pages/MapTreeModel.h"

#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"

#include <algorithm>
#include <functional>

namespace pelion::settings::maps {

int MapNode::Depth() const
{
    int depth = 0;
    for (const MapNode* at = parent; at != nullptr; at = at->parent)
        ++depth;
    return depth;
}

int MapNode::Height() const
{
    int tallest = 0;
    for (const auto& child : children)
        tallest = std::max(tallest, child->Height());
    return tallest + 1;
}

int MapNode::IndexInParent() const
{
    if (parent == nullptr)
        return -1;
    for (size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

MapNode* MapNode::PreviousSibling() const
{
    const int index = IndexInParent();
    return index > 0 ? parent->children[size_t(index - 1)].get() : nullptr;
}

MapNode* MapNode::NextSibling() const
{
    const int index = IndexInParent();
    return index >= 0 && size_t(index + 1) < parent->children.size() ? parent->children[size_t(index + 1)].get() : nullptr;
}

bool MapNode::IsAncestorOf(const MapNode* node) const
{
    // The walk starts at the parent, so a node does not count as its own ancestor, and null has
    // none.
    for (const MapNode* at = node != nullptr ? node->parent : nullptr; at != nullptr; at = at->parent)
        if (at == this)
            return true;
    return false;
}

MapTree::MapTree() : m_root(std::make_unique<MapNode>()) {}

MapTree MapTree::FromHierarchy(const wq::CEleMapHierarchy& hierarchy, const CString& rootName)
{
    MapTree tree;
    tree.m_root->name = rootName;
    const std::function<void(const wq::CEleWrapper&, MapNode&)> add = [&](const wq::CEleWrapper& wrapper,
                                                                          MapNode& node) {
        for (unsigned i = 0; i < wrapper.GetChildWrapperCount(); ++i) {
            const wq::CEleWrapper* child = wrapper.GetChildWrapper(i);
            if (child == nullptr)
                continue;
            auto made = std::make_unique<MapNode>();
            made->name = child->GetName();
            // Null when the guid finds nothing or something that is not a map. The node stays in
            // the tree all the same, with its children, until StoreTo leaves it out. The pointer
            // is not owned, so the hierarchy's maps must outlive the tree.
            made->map = dynamic_cast<const wq::CEleMap*>(hierarchy.maps.Find(child->GetElementBaseGuid()));
            made->parent = &node;
            // Taken before the move empties made; the node itself stays at its address, even when
            // the vector grows.
            MapNode& placed = *made;
            node.children.push_back(std::move(made));
            add(*child, placed);
        }
    };
    if (hierarchy.root != nullptr)
        add(*hierarchy.root, *tree.m_root);
    return tree;
}

void MapTree::StoreTo(wq::CEleMapHierarchy& hierarchy) const
{
    if (hierarchy.root == nullptr)
        hierarchy.root = std::make_shared<wq::CEleWrapper>();
    // Without this the maps would be added behind the wrappers already there.
    hierarchy.root->RemoveAllChilds();
    const std::function<void(const MapNode&, wq::CEleWrapper&)> store = [&](const MapNode& node,
                                                                            wq::CEleWrapper& parent) {
        for (const auto& child : node.children) {
            // With A, X (no map; children B, C) and D below one parent, the same parent is passed
            // on and gets A, B, C, D.
            if (child->map == nullptr) {
                // Its map was removed: nothing to stand for; its maps move up in its place.
                store(*child, parent);
                continue;
            }
            auto wrapper = std::make_shared<wq::CEleWrapper>();
            wrapper->SetName(child->map->GetName());
            wrapper->SetElementBaseGuid(child->map->GetGuid());
            wrapper->SetVisible(true);
            wq::CEleWrapper& placed = *wrapper;
            parent.Add(std::move(wrapper));
            store(*child, placed);
        }
    };
    store(*m_root, *hierarchy.root);
}

MapButtons MapTree::ButtonsFor(const MapNode* node) const
{
    MapButtons buttons;
    if (node == nullptr || node == m_root.get())
        return buttons;
    const MapNode* previous = node->PreviousSibling();
    buttons.left = node->parent != m_root.get();
    buttons.up = previous != nullptr;
    // The node would stand one level below its previous sibling, its deepest map at previous depth
    // + 1 + height - 1. With the sibling on level 7 a single map reaches 8 and may move; one with
    // a child would reach 9 and may not.
    buttons.right = previous != nullptr && previous->Depth() + node->Height() <= kMaxMapLevel;
    buttons.down = node->NextSibling() != nullptr;
    return buttons;
}

// The node must have a parent, so the root may not come here. The emptied slot is erased at once,
// which shifts later siblings down by one.
std::unique_ptr<MapNode> MapTree::Detach(MapNode* node)
{
    const int index = node->IndexInParent();
    std::unique_ptr<MapNode> owned = std::move(node->parent->children[size_t(index)]);
    node->parent->children.erase(node->parent->children.begin() + index);
    owned->parent = nullptr;
    return owned;
}

void MapTree::Attach(MapNode* parent, std::unique_ptr<MapNode> node, size_t at)
{
    node->parent = parent;
    parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(std::min(at, parent->children.size())),
                            std::move(node));
}

bool MapTree::MoveLeft(MapNode* node)
{
    if (!ButtonsFor(node).left)
        return false;
    MapNode* former = node->parent;
    MapNode* grand = former->parent;
    // The former parent keeps its place when the node leaves it, so this index still holds after
    // Detach.
    const size_t at = size_t(former->IndexInParent()) + 1;
    Attach(grand, Detach(node), at);
    return true;
}

bool MapTree::MoveRight(MapNode* node)
{
    if (!ButtonsFor(node).right)
        return false;
    MapNode* previous = node->PreviousSibling();
    Attach(previous, Detach(node), previous->children.size());
    return true;
}

bool MapTree::MoveUp(MapNode* node)
{
    if (!ButtonsFor(node).up)
        return false;
    MapNode* previous = node->PreviousSibling();
    MapNode* parent = node->parent;
    // In A, B, C with C selected, at is 2; taking B out leaves A, C, and putting it in at 2 gives
    // A, C, B.
    const size_t at = size_t(node->IndexInParent()); // after the removal of the previous one: just after the node
    Attach(parent, Detach(previous), at);
    return true;
}

bool MapTree::MoveDown(MapNode* node)
{
    if (!ButtonsFor(node).down)
        return false;
    MapNode* parent = node->parent;
    // In A, B, C with A selected, at is 1; taking A out leaves B, C, and putting it in at 1 gives
    // B, A, C.
    const size_t at = size_t(node->IndexInParent()) + 1; // the next one's place once the node is out
    Attach(parent, Detach(node), at);
    return true;
}

bool MapTree::CanDrop(const MapNode* dragged, const MapNode* target) const
{
    if (dragged == nullptr || target == nullptr || dragged == m_root.get() || target == dragged ||
        target == m_root.get() || dragged->IsAncestorOf(target) || dragged->parent == target)
        return false;
    return target->Depth() + dragged->Height() <= kMaxMapLevel;
}

bool MapTree::Drop(MapNode* dragged, MapNode* target)
{
    if (!CanDrop(dragged, target))
        return false;
    // CanDrop has refused the node's own parent as target, so Detach does not change the target's
    // child count and the order in which the arguments are evaluated does not matter.
    Attach(target, Detach(dragged), target->children.size());
    return true;
}

} // namespace pelion::settings::maps
