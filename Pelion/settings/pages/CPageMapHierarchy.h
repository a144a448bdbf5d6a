#pragma once

// The tree of the operator's maps under one root: four picture buttons move the selected map out
// one level, in one level (under the map above it), up and down, and a map dragged onto another
// becomes its last child. No map goes deeper than eight levels, none onto itself, one of its own
// maps or its own parent. The catalogue stores the tree into the hierarchy element and sends it
// when the page changed; a drop is a change as a button move is.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/kit/CBasicPage.h"
#include "Pelion/settings/pages/MapTreeModel.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/TreeCtrl.h"

#include <functional>
#include <map>
#include <memory>

class CButtonST;
class COleDataObject;

/** The map tree: a press and a move of the mouse with the button held start a drag of the item
 *  pressed (its page decides what is dragged). */
class CMapHierarchyTreeCtrl : public CTreeCtrl {
    DECLARE_MESSAGE_MAP()

public:
    std::function<void(HTREEITEM)> onBeginDrag;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);

private:
    HTREEITEM m_pressed = nullptr;
    CPoint m_pressPoint;
};

namespace wq {
class CEleMapHierarchy;
} // namespace wq

class CPageMapHierarchy : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageMapHierarchy(wq::TarselBackground* controller = nullptr);
    ~CPageMapHierarchy() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    bool Validate() override { return true; }
    /** The four buttons follow the flag; the tree stays enabled. */
    void EnableControls(BOOL editable) override;

    /** Rebuilds the tree from the hierarchy (null: an empty root). */
    void ShowHierarchy(const wq::CEleMapHierarchy* hierarchy);
    /** The tree into the hierarchy's root wrapper, in the order shown. */
    void StoreToHierarchy(wq::CEleMapHierarchy* hierarchy);

    CMapHierarchyTreeCtrl& Tree() { return m_tree; }
    const pelion::settings::maps::MapTree& Model() const { return m_model; }
    /** The tree item of a node (null: none). */
    HTREEITEM ItemOf(const pelion::settings::maps::MapNode* node) const;

    // The drop target's questions (the tree's drop target asks them; tests too).
    /** The drag data of an item: its handle as a 64-bit number under the private format. */
    static std::vector<std::uint8_t> DragDataOf(HTREEITEM item);
    /** The effect of dropping that data on the item under `point` (tree client coordinates). */
    DWORD DropEffect(COleDataObject* data, CPoint point);
    BOOL DropAt(COleDataObject* data, CPoint point);
    /** Starts dragging the item (not the root): the move effect with the private data. */
    void BeginDrag(HTREEITEM item);

protected:
    afx_msg void OnLeft();
    afx_msg void OnRight();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnSelectionChanged(NMHDR* header, LRESULT* result);

private:
    class DropTarget;
    pelion::settings::maps::MapNode* Selected() const;
    pelion::settings::maps::MapNode* NodeOf(HTREEITEM item) const;
    pelion::settings::maps::MapNode* DraggedNode(COleDataObject* data) const;
    void Rebuild(const pelion::settings::maps::MapNode* select);
    void UpdateButtons();
    void Move(bool (pelion::settings::maps::MapTree::*move)(pelion::settings::maps::MapNode*));

    CMapHierarchyTreeCtrl m_tree;
    CImageList m_images;
    std::unique_ptr<CButtonST> m_buttons[4];
    std::unique_ptr<DropTarget> m_dropTarget;
    pelion::settings::maps::MapTree m_model;
    std::map<HTREEITEM, pelion::settings::maps::MapNode*> m_nodes;
};
