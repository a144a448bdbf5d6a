#pragma once

// The tree control of the element trees in the main window's side tabs (and of the recorder
// hierarchy page): it mirrors a subtree of the kernel's wrapper nodes. Each item carries a small
// record naming its node by GUID, so the control holds no pointer into the element model; every
// use looks the node and its element up anew. Rebuilding a node's subtree marks the records
// inserted from it, re-inserts (finding the items that still exist and unmarking them) and
// sweeps what stayed marked, so that unrelated items keep their selection and expansion.
//
// A channel or map dragged out of the tree carries its XML fragment under the transfer format;
// in move mode (the hierarchy page) the control moves its own items instead. A page that fills
// the tree itself inserts its items with InsertDataItem: they get a record of the control (so
// that they can be dragged) whose data slot holds the page's own value, which travels with the
// item through every move.
//
// Thread: the user-interface thread only; the objects a kernel message points to are valid only
// during the message.

#include "platform/mfc/ImageList.h"
#include "platform/mfc/OleDragDrop.h"
#include "platform/toolkit/controls/CXTTreeCtrl.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wq {
class CElementBase;
class CEleInfo;
class CEleWrapper;
class TarselBackground;
} // namespace wq

class CTipTreeCtrl : public CXTTreeCtrl, public COleDropTarget {
    DECLARE_MESSAGE_MAP()

public:
    /** One per tree item; the item's data is the record's address. */
    struct TreeElementInfo {
        int siblingIndex = 0; //< the node's place among its parent's children (recorders: tree index)
        GUID nodeGuid{};
        GUID groupGuid{}; //< the element GUID of the node the insertion started from
        bool stale = false;
        HTREEITEM item = nullptr;
        CString name; //< the node's name for folders and named elements; empty for channels and recorders
        int icon = -1; //< the image the icon rules chose
        DWORD_PTR userData = 0; //< the value of a tree filled by its owner (InsertDataItem)
    };

    /** The background colour of the element trees. */
    static constexpr COLORREF kBackground = RGB(180, 205, 231);
    /** Move drops deeper than this many levels are refused. */
    static constexpr int kMaxMoveDepth = 9;

    explicit CTipTreeCtrl(wq::TarselBackground* controller);
    ~CTipTreeCtrl() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    /** The client station's item at the top, selected when nothing is; null without station. */
    HTREEITEM AddRootItem();
    HTREEITEM GetRootTreeItem() const { return m_rootItem; }
    /** Inserts the visible part of the node's subtree (see the file comment). */
    void InsertNodeSubtree(wq::CEleWrapper* rootNode, wq::CEleWrapper* node, HTREEITEM parent, int index, bool sort);
    /** Mark and sweep of everything inserted from this node. */
    void RebuildFromNode(wq::CEleWrapper* node, bool sort);
    /** Removes the items inserted from this node. */
    void RemoveNode(wq::CEleWrapper* node);
    /** An item of a tree its owner fills: a record naming `nodeGuid` with `userData` in its data
     *  slot, the icon as its picture; nothing is selected by it. Null when the toolkit refuses. */
    HTREEITEM InsertDataItem(const CString& text, HTREEITEM parent, HTREEITEM after, int icon, GUID nodeGuid,
                             DWORD_PTR userData);
    /** The data slot of the item's record; 0 for an item without one. */
    DWORD_PTR GetItemUserData(HTREEITEM item) const;
    /** Deletes every item and forgets every record. */
    void DeleteAllRecords();
    /** Moves the item (with its pictures, record and children) behind `after` under `parent`: the
     *  copy is inserted there and the old item deleted. Returns the copy; null when refused. */
    HTREEITEM CopyTreeItem(HTREEITEM item, HTREEITEM parent, HTREEITEM after);
    /** Called with the new item after a drop moved one (the owner marks its page modified). */
    void SetMovedHandler(std::function<void(HTREEITEM)> handler) { m_onMoved = std::move(handler); }

    // Look-ups from an item: null when the item has no record or the kernel no longer knows it.
    const TreeElementInfo* GetRecord(HTREEITEM item) const;
    wq::CEleWrapper* GetNodeOfItem(HTREEITEM item) const;
    wq::CElementBase* GetElementOfItem(HTREEITEM item) const;
    /** The information element of a folder's caption (the caller owns it). */
    std::unique_ptr<wq::CEleInfo> GetInfoElementOfItem(HTREEITEM item) const;
    /** The item of that node (and its record unmarked); null when none. */
    HTREEITEM FindItemByNodeGuid(GUID guid);
    /** The item showing that element: children before later siblings. */
    HTREEITEM FindItemOfElement(GUID elementGuid) const;
    /** Children of the item (the selected one for null); `recursive`: every descendant. */
    int CountChildren(HTREEITEM item, bool recursive) const;
    int GetTreeDepth(HTREEITEM item) const;
    bool IsAncestor(HTREEITEM ancestor, HTREEITEM item) const;
    int GetItemIcon(HTREEITEM item) const;
    /** Keeps the icon in the item's record and shows it as the item's picture. */
    void SetItemIcon(HTREEITEM item, int icon);

    /** The item pictures, shared by every tree: a tree takes the list at creation, and the
     *  files are read once per process (see TreeIconImages). */
    static CImageList& Icons();

    // Drag and drop.
    void SetMoveMode(bool moveMode, bool moveEditing);
    /** The fragment a drag of the item carries: a channel's or a map's; empty for any other. */
    std::u16string DragTextOf(HTREEITEM item) const;
    /** What the press at the point armed: the fragment, or empty. */
    const std::u16string& DragText() const { return m_dragText; }
    bool IsDragArmed() const { return m_dragArmed; }
    /** DROPEFFECT_MOVE when `dragged` may be dropped on `target`, else 0. */
    DROPEFFECT QueryMoveEffect(HTREEITEM dragged, HTREEITEM target) const;
    /** The clipboard format the drag data travel under. */
    static CLIPFORMAT TransferFormat();

    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override;
    void OnDragLeave(CWnd* wnd) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);

private:
    using GuidKey = std::array<uint8_t, 16>;
    static GuidKey KeyOf(const GUID& guid);

    struct Placement;
    bool Place(wq::CEleWrapper* node, wq::CElementBase* element, HTREEITEM parent, int index, Placement& out);
    /** Puts the recorder item's channel children in the order of their channels' order numbers;
     *  other children keep their places. */
    void SortChannels(HTREEITEM recorderItem);
    /** Keeps the record of a new item (its data, the indexes) and selects it when nothing is
     *  (unless `select` is false). */
    void AddRecord(TreeElementInfo record, bool select = true);
    HTREEITEM AfterLastBelow(HTREEITEM parent, int index) const;
    /** Removes the marked records (and their items) of that group, or of every group. */
    void Sweep(const GUID* group);
    /** Before an item goes: whether it was open and selected, by its node, so that the item of
     *  the same node inserted again (the node hidden and shown, the recorder's lists arriving
     *  again) opens and is selected as the operator left it. */
    void RememberShownState(HTREEITEM item);
    void RestoreShownState(HTREEITEM item, const GUID& nodeGuid);
    void CollectDescendants(HTREEITEM item, std::vector<HTREEITEM>& out) const;
    void ForgetRecord(TreeElementInfo* record);
    /** The dragged item's handle carried by a move drag; null when the data hold none. */
    HTREEITEM DraggedItem(COleDataObject* data) const;
    /** A copy of the item and its subtree under `parent`, taking the records along; the caller
     *  deletes the old item. */
    HTREEITEM MoveItem(HTREEITEM item, HTREEITEM parent, HTREEITEM after);
    /** The item under a point of the window the drop target was registered on (the tree or its
     *  parent); `treePoint` receives the point in the tree's client coordinates. */
    HTREEITEM ItemAtDropPoint(CWnd* wnd, CPoint point, CPoint* treePoint = nullptr) const;

    wq::TarselBackground* m_controller;
    std::u16string m_dragText;
    bool m_dragArmed = false;
    bool m_moveMode = false;
    bool m_moveEditing = false;
    HTREEITEM m_rootItem = nullptr;
    std::vector<std::shared_ptr<TreeElementInfo>> m_records;
    std::map<GuidKey, TreeElementInfo*> m_byNode; //< node GUID to its record
    std::map<HTREEITEM, TreeElementInfo*> m_byItem;
    std::function<void(HTREEITEM)> m_onMoved;
    static constexpr size_t kMaxRemembered = 256;
    std::set<GuidKey> m_reopen;          //< nodes whose items went while open
    std::optional<GuidKey> m_reselect;   //< the node whose item went while selected
};
