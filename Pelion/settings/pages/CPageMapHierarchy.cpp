/*
 * Shows a tree of maps and lets the user rearrange it with four arrow buttons or by dragging. The
 * model holds the nodes; after a successful move or drop the tree control is rebuilt from it, and
 * m_nodes ties the tree's items to their nodes until the next rebuild. A drag starts in the tree's
 * mouse handlers, goes through BeginDrag into the OLE drag loop and comes back through DropTarget
 * to DropEffect and DropAt. ShowHierarchy replaces the model from an element and StoreToHierarchy
 * writes it back, so edits stay in the model until then.
 */
#include "Pelion/settings/pages/CPageMapHierarchy.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/OperatorResource.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/OleDragDrop.h"

#include <cstdlib>
#include <cstring>

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace maps = pelion::settings::maps;

namespace {

constexpr WCHAR kMapDragFormat[] = u"{48A08796-26D9-4672-A664-70EFE793F836}";
// Pixels of this colour, magenta, in the tree pictures become the transparent part of the image
// list's mask.
constexpr COLORREF kMapTransparent = RGB(255, 0, 255);
constexpr UINT kMapWarningBox = 48; // MB_ICONEXCLAMATION

// The system gives the same number to everyone who registers this name, so data in this format can
// also come from another process; DraggedNode therefore checks what it receives.
CLIPFORMAT MapDragFormat()
{
    static const CLIPFORMAT format = RegisterClipboardFormatW(kMapDragFormat);
    return format;
}

HBITMAP MapTreePicture(const WCHAR* file)
{
    const CString path = wq::TarselUtility::GetPelionTreeIconPath() + file;
    return static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 24, 24, LR_LOADFROMFILE));
}

} // namespace

BEGIN_MESSAGE_MAP(CMapHierarchyTreeCtrl, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CMapHierarchyTreeCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    // Null when the press hits no item, and OnMouseMove then starts no drag.
    m_pressed = HitTest(point);
    m_pressPoint = point;
    CTreeCtrl::OnLButtonDown(flags, point);
}

void CMapHierarchyTreeCtrl::OnMouseMove(UINT flags, CPoint point)
{
    // The axes are tested apart and the distance must be exceeded: after a press at (50, 50), a
    // move to (54, 54) is still a click, while (55, 50) starts a drag.
    constexpr int kDragDistance = 4;
    if ((flags & MK_LBUTTON) != 0 && m_pressed != nullptr &&
        (std::abs(point.x - m_pressPoint.x) > kDragDistance || std::abs(point.y - m_pressPoint.y) > kDragDistance)) {
        const HTREEITEM item = m_pressed;
        // Cleared before the callback, because the drag loop inside it can swallow the button's
        // release; a press left standing could start a second drag on a later move.
        m_pressed = nullptr;
        if (onBeginDrag)
            onBeginDrag(item);
        return;
    }
    CTreeCtrl::OnMouseMove(flags, point);
}

void CMapHierarchyTreeCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    m_pressed = nullptr;
    CTreeCtrl::OnLButtonUp(flags, point);
}

/** The tree's drop target: it asks the page. */
class CPageMapHierarchy::DropTarget : public COleDropTarget {
public:
    explicit DropTarget(CPageMapHierarchy& page) : m_page(page) {}
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint point) override
    {
        return m_page.DropEffect(data, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint point) override
    {
        return m_page.DropEffect(data, point);
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point) override { return m_page.DropAt(data, point); }

private:
    // The page owns this target, so the reference stays valid for the target's life. The
    // constructor only stores it, as the page is still being constructed at that point.
    CPageMapHierarchy& m_page;
};

BEGIN_MESSAGE_MAP(CPageMapHierarchy, CBasicPage)
    ON_BN_CLICKED(IDC_MAP_LEFT, &CPageMapHierarchy::OnLeft)
    ON_BN_CLICKED(IDC_MAP_RIGHT, &CPageMapHierarchy::OnRight)
    ON_BN_CLICKED(IDC_MAP_UP, &CPageMapHierarchy::OnUp)
    ON_BN_CLICKED(IDC_MAP_DOWN, &CPageMapHierarchy::OnDown)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_MAP_TREE, &CPageMapHierarchy::OnSelectionChanged)
END_MESSAGE_MAP()

CPageMapHierarchy::CPageMapHierarchy(wq::TarselBackground* controller)
    : CBasicPage(IDD_MAP_HIERARCHY_PAGE, controller), m_dropTarget(std::make_unique<DropTarget>(*this))
{
    for (auto& button : m_buttons)
        button = std::make_unique<CButtonST>();
}

CPageMapHierarchy::~CPageMapHierarchy() = default;

BOOL CPageMapHierarchy::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(SettingsModule());
    return CBasicPage::Create(templateId, parent);
}

BOOL CPageMapHierarchy::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_MAP_TREE, this);
    m_images.Create(24, 24, ILC_COLOR24 | ILC_MASK, 2, 2);
    // The order sets the image indexes that Rebuild uses: 0 for the root, 1 for the nodes below
    // it.
    for (const WCHAR* file : {u"map_node.bmp", u"map_child_node.bmp"}) {
        CBitmap picture;
        // The image list copies the pixels, so the bitmap can be freed at the end of each turn.
        if (HBITMAP loaded = MapTreePicture(file); loaded != nullptr && picture.Attach(loaded))
            m_images.Add(&picture, kMapTransparent);
    }
    m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    const CString folder = wq::TarselUtility::GetPelionTreeIconPath();
    const std::pair<int, const WCHAR*> buttons[] = {
        {IDC_MAP_LEFT, u"left"}, {IDC_MAP_RIGHT, u"right"}, {IDC_MAP_UP, u"up"}, {IDC_MAP_DOWN, u"down"}};
    for (size_t i = 0; i < 4; ++i) {
        m_buttons[i]->SubclassDlgItem(buttons[i].first, this);
        const CString stem = folder + buttons[i].second;
        m_buttons[i]->SetBitmaps(stem + u"-o.bmp", stem + u"-n.bmp", stem + u"-c.bmp", stem + u"-d.bmp");
    }
    m_dropTarget->Register(&m_tree);
    m_tree.onBeginDrag = [this](HTREEITEM item) { BeginDrag(item); };
    m_model.Root().name = Trans(u"@#HTML Maps@@1-15-090219");
    Rebuild(nullptr);
    m_tree.SetFocus();
    // FALSE keeps the focus just set on the tree; TRUE would let the dialog give it to its default
    // control.
    return FALSE;
}

void CPageMapHierarchy::EnableControls(BOOL editable)
{
    m_editable = editable;
    for (const int id : {IDC_MAP_LEFT, IDC_MAP_RIGHT, IDC_MAP_UP, IDC_MAP_DOWN})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(editable);
    // The loop has switched all four buttons on; this narrows them to the moves open to the
    // selected node. When not editable they simply stay off.
    if (editable)
        UpdateButtons();
}

void CPageMapHierarchy::ShowHierarchy(const wq::CEleMapHierarchy* hierarchy)
{
    CString rootName = Trans(u"@#HTML Maps@@1-15-090219");
    if (hierarchy != nullptr && hierarchy->root != nullptr && !hierarchy->root->GetName().IsEmpty())
        rootName = Trans(hierarchy->root->GetName().GetString());
    // The old nodes go with the old model, so the pointers in m_nodes must not be followed until
    // Rebuild has replaced them.
    m_model = hierarchy != nullptr ? maps::MapTree::FromHierarchy(*hierarchy, rootName) : maps::MapTree();
    m_model.Root().name = rootName;
    // Without a window the model is still kept, and the Rebuild in OnInitDialog fills the tree
    // from it.
    if (GetSafeHwnd() == nullptr)
        return;
    // Shown again whenever the element changes: the keys stay where the operator has them
    // unless that is this page.
    CWnd* focus = CWnd::GetFocus();
    const bool focused = focus != nullptr && (focus == this || IsChild(focus));
    Rebuild(nullptr);
    if (focused)
        m_tree.SetFocus();
    Invalidate();
}

void CPageMapHierarchy::StoreToHierarchy(wq::CEleMapHierarchy* hierarchy)
{
    if (hierarchy != nullptr)
        m_model.StoreTo(*hierarchy);
}

HTREEITEM CPageMapHierarchy::ItemOf(const maps::MapNode* node) const
{
    for (const auto& [item, mapped] : m_nodes)
        if (mapped == node)
            return item;
    return nullptr;
}

// An item not in the map gives null. That covers the null from HitTest or GetSelectedItem, so
// callers pass those results on unchecked.
maps::MapNode* CPageMapHierarchy::NodeOf(HTREEITEM item) const
{
    const auto found = m_nodes.find(item);
    return found != m_nodes.end() ? found->second : nullptr;
}

maps::MapNode* CPageMapHierarchy::Selected() const { return NodeOf(m_tree.GetSelectedItem()); }

void CPageMapHierarchy::Rebuild(const maps::MapNode* select)
{
    if (m_tree.GetSafeHwnd() == nullptr)
        return;
    // Emptied before the items go: deleting them can report a selection change, whose handler
    // looks the selected item up here and must not find a node that is gone.
    m_nodes.clear();
    m_tree.DeleteAllItems();
    HTREEITEM chosen = nullptr;
    // Depth first, parents before children, as InsertItem needs the parent's handle. A root with A
    // and C, where A holds B, is inserted as root, A, B, C. An item is expanded after its children
    // are in, since an empty one cannot expand; here A opens first, then the root.
    const std::function<void(maps::MapNode&, HTREEITEM)> add = [&](maps::MapNode& node, HTREEITEM item) {
        m_nodes[item] = &node;
        if (&node == select)
            chosen = item;
        for (const auto& child : node.children)
            add(*child, m_tree.InsertItem(child->name.GetString(), 1, 1, item));
        if (!node.children.empty())
            m_tree.Expand(item, TVE_EXPAND);
    };
    add(m_model.Root(), m_tree.InsertItem(m_model.Root().name.GetString(), 0, 0));
    if (chosen != nullptr)
        m_tree.SelectItem(chosen);
    UpdateButtons();
}

void CPageMapHierarchy::UpdateButtons()
{
    if (!m_editable || GetSafeHwnd() == nullptr)
        return;
    const maps::MapButtons buttons = m_model.ButtonsFor(Selected());
    const std::pair<int, bool> states[] = {
        {IDC_MAP_LEFT, buttons.left}, {IDC_MAP_RIGHT, buttons.right}, {IDC_MAP_UP, buttons.up}, {IDC_MAP_DOWN, buttons.down}};
    for (const auto& [id, on] : states)
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(on ? TRUE : FALSE);
}

void CPageMapHierarchy::OnSelectionChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    UpdateButtons();
}

// Shared path of the four arrows; `move` is the model's method for one direction. A false result
// means that the model did not move the node, so neither the tree nor the modified mark changes.
void CPageMapHierarchy::Move(bool (maps::MapTree::*move)(maps::MapNode*))
{
    maps::MapNode* node = Selected();
    if (node == nullptr) {
        wq::_MessageBox::Show(this, Trans(u"@#Please select a map item!@@2-11-091129").GetString(), u"",
                              kMapWarningBox);
        return;
    }
    if ((m_model.*move)(node)) {
        // The node is found again by its address, so this relies on the model moving the node
        // itself rather than a copy.
        Rebuild(node);
        MarkModified();
    }
    UpdateButtons();
}

void CPageMapHierarchy::OnLeft() { Move(&maps::MapTree::MoveLeft); }
void CPageMapHierarchy::OnRight() { Move(&maps::MapTree::MoveRight); }
void CPageMapHierarchy::OnUp() { Move(&maps::MapTree::MoveUp); }
void CPageMapHierarchy::OnDown() { Move(&maps::MapTree::MoveDown); }

// The handle always travels as eight bytes, whatever the pointer size of the build, which lets
// DraggedNode test for one exact length. On a little-endian machine 0x1234 becomes 34 12 and six
// zero bytes.
std::vector<std::uint8_t> CPageMapHierarchy::DragDataOf(HTREEITEM item)
{
    const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(item));
    std::vector<std::uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

maps::MapNode* CPageMapHierarchy::DraggedNode(COleDataObject* data) const
{
    if (data == nullptr || !data->IsDataAvailable(MapDragFormat()))
        return nullptr;
    const std::vector<std::uint8_t> bytes = data->GetData(MapDragFormat());
    // Checked before the copy, which would otherwise read past the end of shorter data.
    if (bytes.size() != sizeof(std::uint64_t))
        return nullptr;
    std::uint64_t value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    // Only an item of this tree counts: the data of another window or process names nothing here.
    return NodeOf(reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(value)));
}

DWORD CPageMapHierarchy::DropEffect(COleDataObject* data, CPoint point)
{
    maps::MapNode* dragged = DraggedNode(data);
    // The point is relative to the window registered as drop target, which is the tree, so HitTest
    // takes it unconverted.
    maps::MapNode* target = NodeOf(m_tree.HitTest(point));
    return m_model.CanDrop(dragged, target) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
}

BOOL CPageMapHierarchy::DropAt(COleDataObject* data, CPoint point)
{
    maps::MapNode* dragged = DraggedNode(data);
    maps::MapNode* target = NodeOf(m_tree.HitTest(point));
    if (!m_model.Drop(dragged, target))
        return FALSE;
    // The rebuild replaces all items, so the handle in the drag data is spent; BeginDrag, still
    // waiting in the drag loop, does not use it again.
    Rebuild(dragged);
    MarkModified();
    return TRUE;
}

void CPageMapHierarchy::BeginDrag(HTREEITEM item)
{
    maps::MapNode* node = NodeOf(item);
    // The root is the fixed top of the tree and is not dragged.
    if (node == nullptr || node == &m_model.Root())
        return;
    COleDataSource source;
    source.CacheData(MapDragFormat(), DragDataOf(item));
    // Returns only when the drag has ended, so the source can live on the stack. The resulting
    // effect is not needed: on a drop, DropAt has already changed the model and rebuilt the tree.
    source.DoDragDrop(DROPEFFECT_MOVE, &m_tree);
}
