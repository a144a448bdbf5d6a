#pragma once

// The map hierarchy page's tree without its window: a root and the maps below it on levels 1 to
// 8, the four button moves and a drop with the rules that keep every map within that depth, and
// the conversion from and to the hierarchy element's wrappers.
//
// Thread: the user-interface thread (it reads the element model).

#include "platform/afx/CString.h"
#include "platform/win/Guid.h"

#include <memory>
#include <vector>

namespace wq {
class CEleMap;
class CEleMapHierarchy;
} // namespace wq

namespace pelion::settings::maps {

/** The deepest level a map may stand on (the root is level 0). */
inline constexpr int kMaxMapLevel = 8;

struct MapNode {
    CString name;
    const wq::CEleMap* map = nullptr; //< the hierarchy's map it stands for (null: none any more)
    MapNode* parent = nullptr;
    std::vector<std::unique_ptr<MapNode>> children;

    /** The number of its ancestors. */
    int Depth() const;
    /** 1 for a map without children. */
    int Height() const;
    int IndexInParent() const;
    MapNode* PreviousSibling() const;
    MapNode* NextSibling() const;
    bool IsAncestorOf(const MapNode* node) const;
};

struct MapButtons {
    bool left = false, right = false, up = false, down = false;
};

class MapTree {
public:
    MapTree();
    /** The tree of the hierarchy's wrappers; the root named `rootName`. */
    static MapTree FromHierarchy(const wq::CEleMapHierarchy& hierarchy, const CString& rootName);
    /** The hierarchy's root wrapper gets the tree's maps, in order; a node whose map is gone is
     *  left out and its maps take its place. */
    void StoreTo(wq::CEleMapHierarchy& hierarchy) const;

    MapNode& Root() { return *m_root; }
    const MapNode& Root() const { return *m_root; }

    /** What the buttons may do for the selected node (null: nothing selected). */
    MapButtons ButtonsFor(const MapNode* node) const;
    /** Out one level, right after its former parent. */
    bool MoveLeft(MapNode* node);
    /** The last child of its previous sibling. */
    bool MoveRight(MapNode* node);
    /** Its previous sibling goes right after it. */
    bool MoveUp(MapNode* node);
    /** Right after its next sibling. */
    bool MoveDown(MapNode* node);
    /** Whether `dragged` may become the last child of `target`: not onto itself, the root, one
     *  of its descendants or its own parent, and no map deeper than the deepest level. */
    bool CanDrop(const MapNode* dragged, const MapNode* target) const;
    bool Drop(MapNode* dragged, MapNode* target);

private:
    std::unique_ptr<MapNode> Detach(MapNode* node);
    static void Attach(MapNode* parent, std::unique_ptr<MapNode> node, size_t at);

    std::unique_ptr<MapNode> m_root;
};

} // namespace pelion::settings::maps
