/*
 * Keeps a tree of items in step with the controller's nodes and lets items be dragged. Each item
 * has a record that m_records owns, while m_byNode, m_byItem and the item data point to it. A
 * rebuild marks a group's records stale, InsertNodeSubtree clears the mark on the nodes it meets
 * and adds new ones, and Sweep deletes what is still marked. Expansion and selection are
 * remembered by node GUID, since item handles do not outlive their items. A drag is armed in
 * OnLButtonDown, started in OnMouseMove and finished in OnDrop, which copies the item and deletes
 * the old one.
 */
#include "Pelion/shell/trees/CTipTreeCtrl.h"

#include "Pelion/shell/trees/TreeDragText.h"
#include "Pelion/shell/trees/TreeIcons.h"
#include "Pelion/viewer/dnd/DragDropPayload.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleInfo.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Resource.h"

#include <algorithm>
#include <cstring>
#include <utility>

using wq::CEleWrapper;
using wq::CElementBase;

namespace {

using wq::ele::Tr;

/** The item's handle as a move drag carries it: 64 bits, little-endian. */
std::vector<uint8_t> HandleBytes(HTREEITEM item)
{
    // DraggedItem puts the bytes together again in the same order, so the two have to change
    // together.
    const auto value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item));
    std::vector<uint8_t> bytes(8);
    for (size_t i = 0; i < 8; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

} // namespace

// Where and how Place wants a node inserted. Left as they are, the defaults append the item at the
// top level.
struct CTipTreeCtrl::Placement {
    CString text;
    // Goes into the record and not on the screen. For folders it is the untranslated name, which
    // GetInfoElementOfItem later looks up.
    CString name;
    int icon = -1;
    int siblingIndex = 0;
    HTREEITEM parent = TVI_ROOT;
    HTREEITEM after = TVI_LAST;
};

BEGIN_MESSAGE_MAP(CTipTreeCtrl, CXTTreeCtrl)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CTipTreeCtrl::CTipTreeCtrl(wq::TarselBackground* controller) : m_controller(controller) {}

// Ends the drop target registration that OnCreate made, so that no drag can reach a tree that is
// gone.
CTipTreeCtrl::~CTipTreeCtrl() { Revoke(); }

BOOL CTipTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CXTTreeCtrl::Create(style, rect, parent, id);
}

// The image list and the drop registration need an existing window, so they are set up here and
// not in the constructor. When the base class fails, nothing is registered.
int CTipTreeCtrl::OnCreate(LPCREATESTRUCT cs)
{
    if (CXTTreeCtrl::OnCreate(cs) == -1)
        return -1;
    SetImageList(&Icons(), TVSIL_NORMAL);
    Register(this);
    SetBkColor(kBackground);
    return 0;
}

CImageList& CTipTreeCtrl::Icons() { return pelion::shell::TreeIconImages(); }

// The plain bytes of the GUID serve as a key for the maps and sets. The order they give has no
// meaning of its own.
CTipTreeCtrl::GuidKey CTipTreeCtrl::KeyOf(const GUID& guid)
{
    GuidKey key{};
    std::memcpy(key.data(), &guid, key.size());
    return key;
}

// Registering the same name again gives the same number, so this can be called for each drag and
// still matches what other windows registered under that name.
CLIPFORMAT CTipTreeCtrl::TransferFormat() { return RegisterClipboardFormatW(viewer_dnd::kTransferFormat); }

// ---- insertion and rebuilding -----------------------------------------------------------------

HTREEITEM CTipTreeCtrl::AddRootItem()
{
    // Without a station there is no root item and m_rootItem stays as it was. Place then puts
    // nodes that belong under the root at the top level.
    CEleWrapper* station = m_controller->GetEleTarselWrapper();
    if (station == nullptr)
        return nullptr;
    m_rootItem = InsertItem(station->GetName(), TVI_ROOT, TVI_LAST);
    if (m_rootItem == nullptr)
        return nullptr;
    TreeElementInfo record;
    record.nodeGuid = station->GetGuid();
    record.groupGuid = station->GetElementBaseGuid();
    record.item = m_rootItem;
    record.icon = pelion::shell::icon::kRecorder;
    AddRecord(std::move(record));
    return m_rootItem;
}

// Takes over a filled record whose item must already exist. The maps and the item data hold plain
// pointers into m_records, so a record may be released only after ForgetRecord or DeleteAllRecords
// has cleared the maps.
void CTipTreeCtrl::AddRecord(TreeElementInfo record, bool select)
{
    auto shared = std::make_shared<TreeElementInfo>(std::move(record));
    SetItemData(shared->item, reinterpret_cast<DWORD_PTR>(shared.get()));
    m_byNode[KeyOf(shared->nodeGuid)] = shared.get();
    m_byItem[shared->item] = shared.get();
    const HTREEITEM item = shared->item;
    SetItemImage(item, shared->icon, shared->icon);
    m_records.push_back(std::move(shared));
    // The first item added to a tree without a selection becomes the selected one; an existing
    // selection is not disturbed.
    if (select && GetSelectedItem() == nullptr)
        SelectItem(item);
}

// For items that the caller fills in itself. They get a record like the others, so look-ups and
// moves work on them, but adding one does not select it.
HTREEITEM CTipTreeCtrl::InsertDataItem(const CString& text, HTREEITEM parent, HTREEITEM after, int icon,
                                       GUID nodeGuid, DWORD_PTR userData)
{
    const HTREEITEM item = InsertItem(text, parent, after);
    if (item == nullptr)
        return nullptr;
    TreeElementInfo record;
    record.nodeGuid = nodeGuid;
    record.item = item;
    record.icon = icon;
    record.userData = userData;
    AddRecord(std::move(record), false);
    return item;
}

DWORD_PTR CTipTreeCtrl::GetItemUserData(HTREEITEM item) const
{
    const TreeElementInfo* record = GetRecord(item);
    return record != nullptr ? record->userData : 0;
}

// The maps are emptied before the records they point to, and the items go last. A look-up made
// while the items are being deleted finds no record instead of a dangling one.
void CTipTreeCtrl::DeleteAllRecords()
{
    m_byItem.clear();
    m_byNode.clear();
    m_records.clear();
    m_rootItem = nullptr;
    DeleteAllItems();
}

// Moves the item in spite of its name: the copy takes over the records and the old item is
// deleted. Handles to the old item and to the items below it are invalid afterwards, so callers go
// on with the returned one.
HTREEITEM CTipTreeCtrl::CopyTreeItem(HTREEITEM item, HTREEITEM parent, HTREEITEM after)
{
    // An item cannot go into itself, below one of its own descendants or behind itself, because
    // the place would vanish when the old item is deleted.
    if (item == nullptr || item == after || item == parent || IsAncestor(item, parent))
        return nullptr;
    // The old item is deleted only once its copy exists, so a failed insertion loses nothing.
    const HTREEITEM copy = MoveItem(item, parent, after);
    if (copy != nullptr)
        DeleteItem(item);
    return copy;
}

// Finds the sibling to insert behind, given children in index order. With indexes 0, 2 and 5 a new
// 3 goes behind the 2; when none is lower, the answer is TVI_FIRST. Children without a record are
// passed over.
HTREEITEM CTipTreeCtrl::AfterLastBelow(HTREEITEM parent, int index) const
{
    HTREEITEM after = TVI_FIRST;
    for (HTREEITEM child = parent == TVI_ROOT ? GetRootItem() : GetChildItem(parent); child != nullptr;
         child = GetNextSiblingItem(child)) {
        const TreeElementInfo* record = GetRecord(child);
        if (record != nullptr && record->siblingIndex < index)
            after = child;
    }
    return after;
}

// Works out text, icon and position for a node without touching the tree. False means that the
// node is not shown, and its children are then skipped as well.
bool CTipTreeCtrl::Place(CEleWrapper* node, CElementBase* element, HTREEITEM parent, int index, Placement& out)
{
    using namespace pelion::shell;
    out.siblingIndex = index;
    wq::CVantorUnit* unit = CElementBase::GetVantorUnit(element);
    if (parent == nullptr) {
        if (element == nullptr || unit == nullptr) {
            // Left open by the design: without a root item such a node goes to the top level.
            out.parent = m_rootItem != nullptr ? m_rootItem : TVI_ROOT;
        } else {
            out.parent = TVI_ROOT;
            // RebuildFromNode passes 0 as the index for the node it starts from, so a recorder
            // takes its place from its unit's m_treeIndex instead.
            out.siblingIndex = unit->m_treeIndex;
            out.after = AfterLastBelow(TVI_ROOT, out.siblingIndex);
            out.text = node->GetName();
            out.icon = icon::kRecorder;
            return true;
        }
    } else {
        out.parent = parent;
    }
    // A node without an element is a folder. Its shown text is translated, and the icon is chosen
    // by that translated text, so the two depend on each other.
    if (element == nullptr) {
        out.text = Tr(node->GetName().GetString());
        out.name = node->GetName();
        out.icon = GetFolderIconIndex(out.text);
        return true;
    }
    if (auto* channel = dynamic_cast<wq::CEleChannel*>(element)) {
        // A channel is put in by its index, so one that comes back lands between its old
        // neighbours. Kinds that leave `after` alone are appended.
        out.after = AfterLastBelow(out.parent, index);
        out.text = GetChannelLabel(*channel, *m_controller);
        out.icon = GetChannelIconIndex(*channel);
    } else if (auto* point = dynamic_cast<wq::CEleDIO*>(element)) {
        out.text = out.name = node->GetName();
        out.icon = GetDioIconIndex(*point);
    } else if (dynamic_cast<wq::CEleMap*>(element) != nullptr) {
        out.text = out.name = element->GetName();
        out.icon = icon::kMap;
    } else if (auto* schedule = dynamic_cast<wq::CEleSchedule*>(element)) {
        // The remote-command templates are the program's own machinery, created on its own when
        // missing: the commands dialog edits them, the schedule folder never shows them. The
        // recorder's built-in templates stay listed (read-only) since rules refer to them.
        if (schedule->GetGuiType() == wq::GUI_TYPE_RPC)
            return false;
        out.text = out.name = element->GetName();
        out.icon = icon::kSchedule;
    } else if (auto* rule = dynamic_cast<wq::CEleAlarmRule*>(element)) {
        out.text = out.name = element->GetName();
        out.icon = GetAlarmRuleIconIndex(*rule);
    } else if (dynamic_cast<wq::CEleAccount*>(element) != nullptr) {
        out.text = out.name = element->GetName();
        out.icon = icon::kAccount;
    } else if (dynamic_cast<wq::CEleAccountGroup*>(element) != nullptr) {
        out.text = out.name = element->GetName();
        out.icon = icon::kGroup;
    } else if (auto* volume = dynamic_cast<wq::CEleVolume*>(element)) {
        out.text = out.name = element->GetName();
        out.icon = GetVolumeIconIndex(*volume);
    } else if (dynamic_cast<wq::CEleMapHierarchy*>(element) != nullptr) {
        // Goes in front of the other children, whatever its index is.
        out.after = TVI_FIRST;
        out.text = Tr(node->GetName().GetString());
        out.icon = icon::kMapHierarchy;
    } else if (auto* recorder = dynamic_cast<wq::CEleVantor*>(element)) {
        out.siblingIndex = unit != nullptr ? unit->m_treeIndex : index;
        out.after = AfterLastBelow(out.parent, out.siblingIndex);
        out.text = element->GetName();
        out.icon = GetUnitIconIndex(*recorder);
    } else {
        out.text = out.name = element->GetName();
        out.icon = icon::kOther;
    }
    return true;
}

// Walks the nodes from the top down, since a child needs its parent's item. Nodes that already
// have an item keep it, and the walk goes on below them to pick up new children.
void CTipTreeCtrl::InsertNodeSubtree(CEleWrapper* rootNode, CEleWrapper* node, HTREEITEM parent, int index, bool sort)
{
    // A hidden node is left without a look-up, so during a rebuild its record stays stale and
    // Sweep removes the item with all that is below it.
    if (node == nullptr || !node->IsVisible())
        return;
    CElementBase* element = m_controller->GetElementBase(node->GetElementBaseGuid());
    HTREEITEM item = FindItemByNodeGuid(node->GetGuid());
    bool inserted = false;
    if (item == nullptr) {
        Placement place;
        if (!Place(node, element, parent, index, place))
            return;
        item = InsertItem(place.text, place.parent, place.after);
        if (item == nullptr)
            return;
        TreeElementInfo record;
        record.siblingIndex = place.siblingIndex;
        record.nodeGuid = node->GetGuid();
        // The whole subtree carries the element GUID of the node the walk began at. This is how a
        // later rebuild or removal finds all of its records.
        record.groupGuid = rootNode->GetElementBaseGuid();
        record.item = item;
        record.name = place.name;
        record.icon = place.icon;
        AddRecord(std::move(record));
        inserted = true;
    } else if (sort && dynamic_cast<wq::CEleVantor*>(element) != nullptr) {
        // Sorts the channels that are already there, before the loop below adds missing ones by
        // their index.
        SortChannels(item);
    }
    for (unsigned i = 0; i < node->GetChildWrapperCount(); ++i)
        InsertNodeSubtree(rootNode, node->GetChildWrapper(i), item, static_cast<int>(i), sort);
    // Done after the children are in, because an item without children has nothing to expand.
    if (inserted)
        RestoreShownState(item, node->GetGuid());
}

// Must run while the item and its record still exist: the state is read from the item, and the key
// comes from the record.
void CTipTreeCtrl::RememberShownState(HTREEITEM item)
{
    const TreeElementInfo* record = GetRecord(item);
    if (record == nullptr)
        return;
    const GuidKey key = KeyOf(record->nodeGuid);
    if ((GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0 && ItemHasChildren(item)) {
        // Bounded: once full, what was remembered of nodes that never came back is forgotten.
        if (m_reopen.size() >= kMaxRemembered)
            m_reopen.clear();
        m_reopen.insert(key);
    }
    if (GetSelectedItem() == item)
        m_reselect = key;
}

// Uses up what was remembered, so a state is restored once and does not override what the operator
// does later.
void CTipTreeCtrl::RestoreShownState(HTREEITEM item, const GUID& nodeGuid)
{
    const GuidKey key = KeyOf(nodeGuid);
    if (m_reopen.erase(key) != 0)
        Expand(item, TVE_EXPAND);
    if (m_reselect && *m_reselect == key) {
        m_reselect.reset();
        SelectItem(item);
    }
}

// Orders the channels by seq_id and leaves other children in their places. From folder A, channel
// 5, folder B, channel 2, the slots are 1 and 3, and the result is A, channel 2, B, channel 5.
void CTipTreeCtrl::SortChannels(HTREEITEM recorderItem)
{
    std::vector<HTREEITEM> children;
    std::vector<size_t> slots;
    std::vector<std::pair<int32_t, HTREEITEM>> channels;
    for (HTREEITEM child = GetChildItem(recorderItem); child != nullptr; child = GetNextSiblingItem(child)) {
        if (const auto* channel = dynamic_cast<const wq::CEleChannel*>(GetElementOfItem(child))) {
            slots.push_back(children.size());
            channels.emplace_back(channel->seq_id, child);
        }
        children.push_back(child);
    }
    // A stable sort keeps channels with equal seq_id in their present order, so repeated calls do
    // not swap them.
    std::stable_sort(channels.begin(), channels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<HTREEITEM> order = children;
    for (size_t k = 0; k < slots.size(); ++k)
        order[slots[k]] = channels[k].second;
    // Moving replaces each child's item, so nothing is touched when the order is already right.
    if (order == children)
        return;
    // The window layer cannot reorder items: each child moves to the end in the new order; the
    // records move with the items, so the selection is found again through its record.
    const TreeElementInfo* selected = GetRecord(GetSelectedItem());
    for (HTREEITEM child : order) {
        if (MoveItem(child, recorderItem, TVI_LAST) != nullptr)
            DeleteItem(child);
    }
    // Deleting the moved items can change the selection. MoveItem has put the new handle into the
    // record, so the same node is selected again.
    if (selected != nullptr && selected->item != nullptr)
        SelectItem(selected->item);
}

// Brings the items of one element's subtree up to date. An item whose node is still shown keeps
// its handle, and with it its expansion and selection. A node whose element the controller does
// not know changes nothing.
void CTipTreeCtrl::RebuildFromNode(CEleWrapper* node, bool sort)
{
    if (node == nullptr)
        return;
    CElementBase* element = m_controller->GetElementBase(node->GetElementBaseGuid());
    if (element == nullptr)
        return;
    const GUID group = node->GetElementBaseGuid();
    // Marking has to come before the walk, because the walk clears the mark of each node it finds
    // again.
    for (const auto& record : m_records)
        if (record->groupGuid == group)
            record->stale = true;
    InsertNodeSubtree(node, node, nullptr, 0, sort);
    Sweep(&group);
    if (HTREEITEM first = GetRootItem())
        Expand(first, TVE_EXPAND);
}

// Marks the group as a rebuild does, but without a walk, so Sweep takes all of it. The element
// must still be known to the controller, so this has to be called before it is removed there.
void CTipTreeCtrl::RemoveNode(CEleWrapper* node)
{
    if (node == nullptr || m_controller->GetElementBase(node->GetElementBaseGuid()) == nullptr)
        return;
    const GUID group = node->GetElementBaseGuid();
    for (const auto& record : m_records)
        if (record->groupGuid == group)
            record->stale = true;
    Sweep(&group);
}

// Lists what is below the item, without the item itself. A stack replaces recursion, and a parent
// comes before its own children.
void CTipTreeCtrl::CollectDescendants(HTREEITEM item, std::vector<HTREEITEM>& out) const
{
    std::vector<HTREEITEM> pending{item};
    while (!pending.empty()) {
        HTREEITEM next = pending.back();
        pending.pop_back();
        for (HTREEITEM child = GetChildItem(next); child != nullptr; child = GetNextSiblingItem(child)) {
            out.push_back(child);
            pending.push_back(child);
        }
    }
}

// Removes map entries only when they point to this very record. AddRecord may have put a newer
// record under the same node GUID, and that one has to stay.
void CTipTreeCtrl::ForgetRecord(TreeElementInfo* record)
{
    auto node = m_byNode.find(KeyOf(record->nodeGuid));
    if (node != m_byNode.end() && node->second == record)
        m_byNode.erase(node);
    if (record->item != nullptr) {
        auto item = m_byItem.find(record->item);
        if (item != m_byItem.end() && item->second == record)
            m_byItem.erase(item);
    }
}

// Deletes the items of stale records and then the records, either of one group or, with a null
// group, of all. Records are collected first and released at the end, since the loops still work
// with pointers to them.
void CTipTreeCtrl::Sweep(const GUID* group)
{
    std::vector<TreeElementInfo*> gone;
    for (const auto& record : m_records) {
        if (!record->stale || (group != nullptr && record->groupGuid != *group) || record->item == nullptr)
            continue;
        std::vector<HTREEITEM> descendants;
        CollectDescendants(record->item, descendants);
        // The states are taken before the deletion, and before the descendants leave m_byItem,
        // which GetRecord needs. This is what lets a node that returns later open and select
        // itself again.
        RememberShownState(record->item);
        for (HTREEITEM child : descendants)
            RememberShownState(child);
        for (HTREEITEM child : descendants)
            if (auto found = m_byItem.find(child); found != m_byItem.end()) {
                // A descendant's record goes with its item, marked or not: its item no longer exists.
                found->second->stale = true;
                // This holds for descendants of other groups too, because deleting the item
                // deletes everything below it.
                gone.push_back(found->second);
                m_byItem.erase(found);
            }
        if (record->item == m_rootItem)
            m_rootItem = nullptr;
        DeleteItem(record->item);
    }
    for (const auto& record : m_records)
        if (record->stale && (group == nullptr || record->groupGuid == *group))
            gone.push_back(record.get());
    // A record can be in the list twice, as a descendant and as a stale record. The second pass
    // changes nothing, since its item is null by then and its map entries are gone.
    for (TreeElementInfo* record : gone) {
        ForgetRecord(record);
        record->item = nullptr;
    }
    // A null item is the sign for release, so this also drops the descendants that belong to other
    // groups.
    std::erase_if(m_records, [&](const std::shared_ptr<TreeElementInfo>& record) {
        return record->item == nullptr;
    });
}

// ---- look-ups ----------------------------------------------------------------------------------

const CTipTreeCtrl::TreeElementInfo* CTipTreeCtrl::GetRecord(HTREEITEM item) const
{
    auto found = m_byItem.find(item);
    return found != m_byItem.end() ? found->second : nullptr;
}

// The record keeps the node's GUID and not a pointer, and the controller is asked anew each time.
// Callers have to expect null for an item without a record.
CEleWrapper* CTipTreeCtrl::GetNodeOfItem(HTREEITEM item) const
{
    const TreeElementInfo* record = GetRecord(item);
    return record != nullptr ? m_controller->GetEleWrapper(record->nodeGuid) : nullptr;
}

CElementBase* CTipTreeCtrl::GetElementOfItem(HTREEITEM item) const
{
    CEleWrapper* node = GetNodeOfItem(item);
    return node != nullptr ? m_controller->GetElementBase(node->GetElementBaseGuid()) : nullptr;
}

// Goes by the name in the record, not by GUID. InsertDataItem sets no name, and neither does Place
// for channels and recorders.
std::unique_ptr<wq::CEleInfo> CTipTreeCtrl::GetInfoElementOfItem(HTREEITEM item) const
{
    const TreeElementInfo* record = GetRecord(item);
    return record != nullptr ? m_controller->GetEleInfo(record->name) : nullptr;
}

// More than a look-up: finding an item also clears its stale mark. Between marking and Sweep, a
// call therefore keeps that item in the tree.
HTREEITEM CTipTreeCtrl::FindItemByNodeGuid(GUID guid)
{
    auto found = m_byNode.find(KeyOf(guid));
    if (found == m_byNode.end())
        return nullptr;
    found->second->stale = false;
    return found->second->item;
}

// The maps know node GUIDs and not element GUIDs, so this walks the items from the top and takes
// the first match.
HTREEITEM CTipTreeCtrl::FindItemOfElement(GUID elementGuid) const
{
    for (HTREEITEM item = GetRootItem(); item != nullptr; item = GetNextItem(item)) {
        const CEleWrapper* node = GetNodeOfItem(item);
        if (node != nullptr && node->GetElementBaseGuid() == elementGuid)
            return item;
    }
    return nullptr;
}

// A null item means the selected one, and 0 comes back when there is none. For an item with two
// children, one of which has three, the answer is 2, or 5 when recursive.
int CTipTreeCtrl::CountChildren(HTREEITEM item, bool recursive) const
{
    if (item == nullptr)
        item = GetSelectedItem();
    if (item == nullptr)
        return 0;
    int count = 0;
    for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child))
        count += 1 + (recursive ? CountChildren(child, true) : 0);
    return count;
}

// Counts levels including the item's own, so an item without children has depth 1.
int CTipTreeCtrl::GetTreeDepth(HTREEITEM item) const
{
    int deepest = 0;
    for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child))
        deepest = std::max(deepest, GetTreeDepth(child));
    return 1 + deepest;
}

// Starts at the item's parent, so an item does not count as its own ancestor.
bool CTipTreeCtrl::IsAncestor(HTREEITEM ancestor, HTREEITEM item) const
{
    for (HTREEITEM up = GetParentItem(item); up != nullptr; up = GetParentItem(up))
        if (up == ancestor)
            return true;
    return false;
}

int CTipTreeCtrl::GetItemIcon(HTREEITEM item) const
{
    const TreeElementInfo* record = GetRecord(item);
    return record != nullptr ? record->icon : -1;
}

void CTipTreeCtrl::SetItemIcon(HTREEITEM item, int icon)
{
    if (auto found = m_byItem.find(item); found != m_byItem.end())
        found->second->icon = icon;
    SetItemImage(item, icon, icon);
}

// ---- drag and drop ------------------------------------------------------------------------------

void CTipTreeCtrl::SetMoveMode(bool moveMode, bool moveEditing)
{
    m_moveMode = moveMode;
    m_moveEditing = moveEditing;
}

// Empty text means that the item cannot be dragged. That covers channels without a known recorder
// and all kinds other than channels and maps.
std::u16string CTipTreeCtrl::DragTextOf(HTREEITEM item) const
{
    CElementBase* element = GetElementOfItem(item);
    if (auto* channel = dynamic_cast<wq::CEleChannel*>(element)) {
        const wq::CEleVantor* recorder =
            channel->GetVantorUnit() != nullptr ? wq::TarselBackground::RecorderOf(*channel->GetVantorUnit()) : nullptr;
        if (recorder != nullptr)
            return pelion::shell::ChannelDragText(recorder->address.str(), recorder->streaming_port, channel->channel_id.str());
    } else if (auto* map = dynamic_cast<wq::CEleMap*>(element)) {
        return pelion::shell::MapDragText(map->file.str());
    }
    return {};
}

void CTipTreeCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    // Each press starts afresh, so a press on nothing cannot start a drag with what an earlier
    // press left behind.
    m_dragArmed = false;
    UINT where = 0;
    HTREEITEM item = HitTest(point, &where);
    // Selecting comes first because a move drag takes the selected item when the mouse starts
    // moving.
    SelectItem(item);
    if (item != nullptr && (where & TVHT_ONITEM) != 0) {
        if (m_moveMode) {
            // The first top-level item stays where it is, since OnDrop puts moved items below it.
            m_dragArmed = m_moveEditing && item != GetRootItem();
        } else if (std::u16string text = DragTextOf(item); !text.empty()) {
            m_dragText = std::move(text);
            m_dragArmed = true;
            SetFocus();
        }
    }
    CXTTreeCtrl::OnLButtonDown(flags, point);
}

void CTipTreeCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if ((flags & MK_LBUTTON) != 0 && m_dragArmed) {
        COleDataSource source;
        if (m_moveMode) {
            source.CacheData(TransferFormat(), HandleBytes(GetSelectedItem()));
        } else if (!m_dragText.empty()) {
            source.CacheData(TransferFormat(), viewer_dnd::ArchiveString(m_dragText));
        }
        if (!source.Data().empty()) {
            // One drag per press: the loop runs until the button is released.
            m_dragArmed = false;
            source.DoDragDrop(DROPEFFECT_LINK, this);
        }
    }
    CXTTreeCtrl::OnMouseMove(flags, point);
}

// Refuses the item itself, its present parent, its own descendants and the top item. The depth
// limit adds the target's ancestors to the levels being moved: two ancestors and an item with one
// level of children make 2 + 2 = 4, which must be below kMaxMoveDepth.
DROPEFFECT CTipTreeCtrl::QueryMoveEffect(HTREEITEM dragged, HTREEITEM target) const
{
    if (dragged == nullptr || target == nullptr || target == dragged || target == GetRootItem() ||
        IsAncestor(dragged, target) || GetParentItem(dragged) == target)
        return DROPEFFECT_NONE;
    int ancestors = 0;
    for (HTREEITEM up = GetParentItem(target); up != nullptr; up = GetParentItem(up))
        ++ancestors;
    return ancestors + GetTreeDepth(dragged) < kMaxMoveDepth ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
}

// Gives null for missing data and for data that is not exactly eight bytes long, which includes
// most dragged texts. The handle is compared with the known items before anything uses it.
HTREEITEM CTipTreeCtrl::DraggedItem(COleDataObject* data) const
{
    const std::vector<uint8_t> bytes = data != nullptr ? data->GetData(TransferFormat()) : std::vector<uint8_t>{};
    if (bytes.size() != 8)
        return nullptr;
    uint64_t value = 0;
    for (size_t i = 0; i < 8; ++i)
        value |= uint64_t(bytes[i]) << (8 * i);
    auto* item = reinterpret_cast<HTREEITEM>(static_cast<uintptr_t>(value));
    // Only a live item of this tree counts: the bytes may come from anywhere.
    return GetRecord(item) != nullptr ? item : nullptr;
}

HTREEITEM CTipTreeCtrl::ItemAtDropPoint(CWnd* wnd, CPoint point, CPoint* treePoint) const
{
    // Registered on the parent (the hierarchy page), the point is in the parent's coordinates;
    // the difference of the two window rectangles brings it into the tree's.
    if (wnd != nullptr && wnd != this) {
        CRect parentRect;
        CRect treeRect;
        wnd->GetWindowRect(&parentRect);
        GetWindowRect(&treeRect);
        // With the parent's left edge at 100 and the tree's at 110, a point at x 30 becomes 30 +
        // 100 - 110 = 20.
        point.x += parentRect.left - treeRect.left;
        point.y += parentRect.top - treeRect.top;
    }
    if (treePoint != nullptr)
        *treePoint = point;
    return HitTest(point);
}

DROPEFFECT CTipTreeCtrl::OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD, CPoint point)
{
    // A move drag enters over the dragged item itself, where no drop may land. The toolkit sends
    // no moves (and no drop) to a window that refused the enter, so the enter takes any item of
    // this tree and the moves that follow answer for each place.
    if (m_moveMode)
        return m_moveEditing && DraggedItem(data) != nullptr ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    return data != nullptr && data->IsDataAvailable(TransferFormat()) ? DROPEFFECT_LINK : DROPEFFECT_NONE;
}

DROPEFFECT CTipTreeCtrl::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD, CPoint point)
{
    if (m_moveMode)
        return m_moveEditing ? QueryMoveEffect(DraggedItem(data), ItemAtDropPoint(wnd, point)) : DROPEFFECT_NONE;
    return DROPEFFECT_LINK;
}

void CTipTreeCtrl::OnDragLeave(CWnd*) {}

// Turns the drop point into a place among the items and moves the dragged item there. FALSE means
// that the tree is unchanged.
BOOL CTipTreeCtrl::OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT, CPoint point)
{
    m_dragArmed = false;
    // A side tree takes no drops (its own target answers the link effect only); in move mode the
    // target sits on the tree itself or on its parent.
    if (!m_moveMode || !m_moveEditing || (wnd != GetParent() && wnd != this) || data == nullptr ||
        !data->IsDataAvailable(TransferFormat()))
        return FALSE;
    HTREEITEM dragged = DraggedItem(data);
    CPoint at;
    HTREEITEM target = ItemAtDropPoint(wnd, point, &at);
    // A drop beside the items has no target and is accepted; the item then goes to the end. Over
    // an item, the rules of QueryMoveEffect are checked again.
    if (dragged == nullptr || (target != nullptr && QueryMoveEffect(dragged, target) == DROPEFFECT_NONE))
        return FALSE;
    HTREEITEM root = GetRootItem();
    HTREEITEM after = TVI_LAST;
    if (target != nullptr) {
        // Just before the target; behind the last sibling when the point is in its lower half.
        HTREEITEM previous = GetPrevSiblingItem(target);
        // Insertion works behind a sibling, so "before the target" means behind the one in front
        // of it, or first when there is none.
        after = previous != nullptr ? previous : TVI_FIRST;
        CRect rect;
        if (GetNextSiblingItem(target) == nullptr && GetItemRect(target, &rect, FALSE) &&
            at.y >= rect.top + rect.Height() / 2)
            after = target;
    }
    // This happens when the target is the item right after the dragged one.
    if (after == dragged)
        return FALSE; // the place it already has
    HTREEITEM copy = CopyTreeItem(dragged, root, after);
    if (copy == nullptr)
        return FALSE;
    SelectItem(copy);
    // Told last, when the tree is complete and the copy is selected. The handle is the new one,
    // since the dragged item no longer exists.
    if (m_onMoved)
        m_onMoved(copy);
    return TRUE;
}

// Copies the item with its children and hands their records to the copies. The old item stays, now
// without a record, and the caller has to delete it.
HTREEITEM CTipTreeCtrl::MoveItem(HTREEITEM item, HTREEITEM parent, HTREEITEM after)
{
    HTREEITEM copy = InsertItem(GetItemText(item), parent, after);
    if (copy == nullptr)
        return nullptr;
    int image = 0;
    int selectedImage = 0;
    if (GetItemImage(item, image, selectedImage))
        SetItemImage(copy, image, selectedImage);
    // The children move with their item, so that their records keep live items.
    for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child))
        MoveItem(child, copy, TVI_LAST);
    // The record itself stays where it is and only its item changes, so pointers to it and the
    // entry in m_byNode remain right.
    if (auto found = m_byItem.find(item); found != m_byItem.end()) {
        TreeElementInfo* record = found->second;
        m_byItem.erase(found);
        record->item = copy;
        SetItemData(copy, reinterpret_cast<DWORD_PTR>(record));
        m_byItem[copy] = record;
    }
    // Comes after the children are copied, because an empty item cannot be expanded.
    if (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED)
        Expand(copy, TVE_EXPAND);
    return copy;
}
