/*
 * Holds a side tab's tree with its tool bar, search bar and popup window, and turns user input and
 * kernel messages into calls on overridable hooks, the tree and the host. OnSelectItem is the
 * centre: it shows the selected element, lets the hooks set the command flags and texts, and
 * starts a timer that refreshes the flags while the recorder is connected. Tool bar buttons, menu
 * commands and keys end in the same few command methods. Kernel messages arrive only after
 * Subscribe has registered them, and they rebuild, relabel or remove items. The window must exist
 * before Subscribe, and OnDestroy undoes the registrations while the handle is still valid.
 */
#include "Pelion/shell/trees/CTreeCtrlView.h"

#include "Pelion/app/services/CDisplayNameHelper.h"
#include "Pelion/shell/popup/CPopupDialogController.h"
#include "Pelion/shell/tabs/CSearchToolBar.h"
#include "Pelion/shell/tabs/CTabToolBar.h"
#include "Pelion/shell/trees/TreeIcons.h"
#include "Pelion/shell/trees/TreeMessages.h"
#include "Pelion/shell/trees/TreeViewHost.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleInfo.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/ListCtrl.h" // NM_DBLCLK
#include "platform/mfc/Menu.h"

using namespace wq;

namespace {

using wq::ele::Tr;

/** The recorder text the rights are kept under: the unit's address. */
const WCHAR* RecorderText(const CVantorUnit* unit) { return unit != nullptr ? unit->m_address.GetString() : u""; }

} // namespace

// Menu commands come as WM_COMMAND and tool bar buttons as registered messages, but both lead to
// the same methods. Registered messages get their numbers at run time, hence the separate macro.
// An entry for a kernel message has no effect until a derived class subscribes to it.
BEGIN_MESSAGE_MAP(CTreeCtrlView, CWqdWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY(TVN_SELCHANGEDW, CTreeCtrlView::kTreeId, &CTreeCtrlView::OnTreeSelChanged)
    ON_NOTIFY(NM_DBLCLK, CTreeCtrlView::kTreeId, &CTreeCtrlView::OnTreeDoubleClick)
    ON_NOTIFY(NM_RETURN, CTreeCtrlView::kTreeId, &CTreeCtrlView::OnTreeReturn)
    ON_COMMAND(CTreeCtrlView::kCmdAdd, &CTreeCtrlView::OnCommandAdd)
    ON_COMMAND(CTreeCtrlView::kCmdDelete, &CTreeCtrlView::OnCommandDelete)
    ON_COMMAND(CTreeCtrlView::kCmdModify, &CTreeCtrlView::OnCommandModify)
    ON_COMMAND(CTreeCtrlView::kCmdExport, &CTreeCtrlView::OnCommandExport)
    ON_COMMAND(CTreeCtrlView::kCmdShowInCell, &CTreeCtrlView::OnCommandShowInCell)
    ON_REGISTERED_MESSAGE(wm_PELION_MSG_TREE_BUTTON_ADD, &CTreeCtrlView::OnTreeButtonAdd)
    ON_REGISTERED_MESSAGE(wm_PELION_MSG_TREE_BUTTON_REMOVE, &CTreeCtrlView::OnTreeButtonRemove)
    ON_REGISTERED_MESSAGE(wm_PELION_MSG_TREE_BUTTON_UPDATE, &CTreeCtrlView::OnTreeButtonUpdate)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ELEMENT_UPDATE, &CTreeCtrlView::OnKernelElementUpdate)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_CHANNEL_STATE_UPDATE, &CTreeCtrlView::OnKernelChannelStateUpdate)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE, &CTreeCtrlView::OnKernelNodeUpdate)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE, &CTreeCtrlView::OnKernelNodeUpdate)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE, &CTreeCtrlView::OnKernelPlainNodeUpdate)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE, &CTreeCtrlView::OnKernelPlainNodeUpdate)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ELE_WRAPPER_REMOVED, &CTreeCtrlView::OnKernelNodeRemoved)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED, &CTreeCtrlView::OnKernelCustomConfigChanged)
END_MESSAGE_MAP()

CTreeCtrlView::CTreeCtrlView(TarselBackground* controller, TreeViewHost* host)
    : m_controller(controller), m_host(host), m_tree(controller)
{
}

// The window is destroyed in the body, while the members OnDestroy needs, such as the subscription
// list and the controller pointer, still exist. Virtual calls made from here no longer reach a
// derived class.
CTreeCtrlView::~CTreeCtrlView()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

CTreeCtrlView* CTreeCtrlView::CreateInTab(CWnd* parent)
{
    // Calling this again keeps the existing window. The size is zero at first; OnSize lays out the
    // children once the tab gives the window its place.
    if (GetSafeHwnd() == nullptr)
        CreateEx(WS_EX_CONTROLPARENT, u"STATIC", u"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, 0);
    return this;
}

// ---- window ------------------------------------------------------------------------------------

int CTreeCtrlView::OnCreate(LPCREATESTRUCT cs)
{
    // Returning -1 makes Windows give up the creation, so a view without its tree never comes up.
    if (CWqdWnd::OnCreate(cs) == -1)
        return -1;
    m_mainChild = CreateTree();
    if (m_mainChild == nullptr)
        return -1;
    m_toolBar = std::make_unique<CTabToolBar>();
    m_toolBar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0);
    m_toolBar->CreateTreeButtons(this);
    m_searchBar = std::make_unique<CSearchToolBar>();
    m_searchBar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0);
    m_searchBar->CreateControls(this);
    // Tab goes from the tree to the bars in the order they show, top to bottom.
    m_toolBar->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    // This style lets Tab go into the bar's own controls instead of treating the bar as one stop.
    m_searchBar->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    // Tab follows the z-order, and new child windows go to its end: tree, tool bar, search bar.
    // Placing the search bar right behind the tree gives tree, search bar, tool bar, which is the
    // order on screen.
    m_searchBar->SetWindowPos(&m_tree, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_popup = std::make_unique<CPopupDialogController>();
    // Created without WS_VISIBLE, so the popup stays hidden until something shows it.
    m_popup->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), this, CPopupDialogController::kControlId);
    // A bar that is not wanted is still created and only hidden, so other code can use the
    // pointer; OnSize gives it no room.
    if (!m_showToolBar)
        m_toolBar->ShowWindow(SW_HIDE);
    if (!m_showSearchBar)
        m_searchBar->ShowWindow(SW_HIDE);
    ApplyFont();
    return 0;
}

CWnd* CTreeCtrlView::CreateTree()
{
    // TVS_SHOWSELALWAYS keeps the selection visible while the focus is in a bar or elsewhere. The
    // id must be kTreeId, because the notification entries in the message map listen for it.
    if (!m_tree.Create(WS_VISIBLE | WS_CHILD | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                       CRect(0, 0, 0, 0), this, kTreeId))
        return nullptr;
    return &m_tree;
}

void CTreeCtrlView::OnDestroy()
{
    // The timer and the registrations are both tied to the window handle, so they are released
    // before the base class finishes the destruction.
    KillTimer(kStateTimer);
    Unsubscribe();
    CWqdWnd::OnDestroy();
}

void CTreeCtrlView::OnSize(UINT type, int cx, int cy)
{
    CWqdWnd::OnSize(type, cx, cy);
    // The tool bar takes the bottom, the search bar sits one pixel into the row above it.
    int used = 0;
    if (m_showToolBar && m_toolBar != nullptr) {
        m_toolBar->MoveWindow(0, cy - kBarHeight, cx, kBarHeight);
        m_toolBar->Invalidate();
        used += kBarHeight;
    }
    if (m_showSearchBar && m_searchBar != nullptr) {
        // With a bar height of 20, say, and cy 300, the tool bar starts at 280, the search bar at
        // 300 - 20 - 21 = 259, and the tree gets 260 pixels. Without the tool bar the search bar
        // starts at 279 and the tree gets 280.
        m_searchBar->MoveWindow(0, cy - kBarHeight - (used != 0 ? used + 1 : 1), cx, kBarHeight);
        m_searchBar->Invalidate();
        used += kBarHeight;
    }
    // What the shown bars have not used goes to the tree; with both hidden it fills the window.
    if (m_mainChild != nullptr)
        m_mainChild->MoveWindow(0, 0, cx, cy - used);
}

// Copies the flags to the buttons. A hidden bar gets its buttons disabled whatever the flags say.
void CTreeCtrlView::ShowButtonStates()
{
    if (m_toolBar == nullptr)
        return;
    if (m_showToolBar)
        m_toolBar->SetTreeButtonStates(m_addEnabled, m_deleteEnabled, m_modifyEnabled);
    else
        m_toolBar->SetTreeButtonStates(FALSE, FALSE, FALSE);
}

LRESULT CTreeCtrlView::OnTreeButtonAdd(WPARAM, LPARAM)
{
    AddMapOrItem();
    return 0;
}

LRESULT CTreeCtrlView::OnTreeButtonRemove(WPARAM, LPARAM)
{
    DeleteItem(m_tree.GetSelectedItem());
    return 0;
}

LRESULT CTreeCtrlView::OnTreeButtonUpdate(WPARAM, LPARAM)
{
    OnCommandModify();
    return 0;
}

void CTreeCtrlView::OnShowWindow(BOOL show, UINT status)
{
    // Selection changes are ignored while the view is hidden, so showing it handles the current
    // selection once more to bring the host and the commands up to date.
    CWqdWnd::OnShowWindow(show, status);
    if (show)
        Reselect();
}

void CTreeCtrlView::OnTimer(UINT_PTR id)
{
    // Rights and element state can change while the selection stays, so the flags are worked out
    // again on each tick. The command texts depend only on the selected kind and are left alone.
    if (id == kStateTimer) {
        UpdateAddState();
        UpdateDeleteState();
        UpdateModifyState();
        ShowButtonStates();
    }
    CWqdWnd::OnTimer(id);
}

// Brings in recorders the controller already knows, for which no further message may come. Units
// without a node for this tree are skipped; NodeOfUnit decides which branch a derived tree shows.
void CTreeCtrlView::CatchUp()
{
    for (int i = 0; i < m_controller->GetVantorUnitCount(); ++i)
        if (const CVantorUnit* unit = m_controller->GetVantorUnit(i))
            if (CEleWrapper* node = NodeOfUnit(*unit))
                m_tree.RebuildFromNode(node, false);
}

void CTreeCtrlView::Subscribe(UINT message)
{
    // Only a successful registration is noted, so Unsubscribe takes back exactly what was granted.
    if (m_controller->RegMessage(GetSafeHwnd(), message))
        m_subscribed.push_back(message);
}

void CTreeCtrlView::Unsubscribe()
{
    for (UINT message : m_subscribed)
        m_controller->RemoveReg(GetSafeHwnd(), message);
    // Emptying the list makes a second call do nothing.
    m_subscribed.clear();
}

// Rights are looked up under the recorder's address. An element without a recorder, or null, has
// no right, so classes that need none must be allowed by the caller without asking here.
bool CTreeCtrlView::HasRight(const CElementBase* element, const WCHAR* function) const
{
    const CVantorUnit* unit = CElementBase::GetVantorUnit(element);
    return unit != nullptr && CAuthManager::GetInstance().IsFunctionAuth(RecorderText(unit), function) != 0;
}

// ---- selection and commands ----------------------------------------------------------------------

CElementBase* CTreeCtrlView::SelectedElement() const { return m_tree.GetElementOfItem(m_tree.GetSelectedItem()); }

void CTreeCtrlView::Reselect()
{
    // Selecting the item that is already selected sends no change notification, so OnSelectItem is
    // called directly. With no selection nothing happens.
    if (HTREEITEM item = m_tree.GetSelectedItem()) {
        m_tree.SelectItem(item);
        OnSelectItem(item);
    }
}

void CTreeCtrlView::OnTreeDoubleClick(NMHDR*, LRESULT* result)
{
    // An element's item runs its double-click hook and keeps its expansion; a folder's item
    // expands or collapses as usual.
    *result = OnItemDoubleClick(m_tree.GetSelectedItem()) ? 1 : 0;
}

void CTreeCtrlView::OnTreeReturn(NMHDR*, LRESULT* result)
{
    // Enter puts the selected camera or map into a cell; it does not open the settings as a double
    // click may.
    OnCommandShowInCell();
    *result = 0;
}

std::vector<viewer_dnd::OfferedContent> CTreeCtrlView::OfferedContent() const
{
    std::vector<viewer_dnd::OfferedContent> offered;
    // depth first, in the tree's order, with the top item's label as the heading
    const auto walk = [&](auto&& self, HTREEITEM item, const CString& heading) -> void {
        // The heading is empty only at the top level, where the item's own label takes over for
        // its children. For "Site" > "Floor 1" > "Door", the entry "Door" gets the heading "Site",
        // while a top item that is itself offered has an empty heading.
        for (; item != nullptr; item = m_tree.GetNextSiblingItem(item)) {
            const CString label = m_tree.GetItemText(item);
            // An item without a drag text is not offered, but its children are still visited, so
            // folders do not cut off the cameras below them.
            if (std::u16string payload = m_tree.DragTextOf(item); !payload.empty()) {
                const bool map = dynamic_cast<const CEleMap*>(m_tree.GetElementOfItem(item)) != nullptr;
                offered.push_back({map ? viewer_dnd::OfferedContent::Kind::kMap : viewer_dnd::OfferedContent::Kind::kCamera,
                                   heading.str(), label.str(), std::move(payload)});
            }
            self(self, m_tree.GetChildItem(item), heading.IsEmpty() ? label : heading);
        }
    };
    // A lambda cannot name itself, so it is passed to itself as the first argument.
    walk(walk, m_tree.GetRootItem(), CString());
    return offered;
}

void CTreeCtrlView::OnCommandShowInCell()
{
    // The keyboard's drag: the same payload the drag carries, dropped where the pattern's
    // chosen cell is, so that the cell checks it as it checks a drop.
    const std::u16string payload = m_tree.DragTextOf(m_tree.GetSelectedItem());
    // An item that cannot be dragged has an empty payload, and Enter on it does nothing.
    if (!payload.empty() && m_host != nullptr)
        m_host->ShowInCell(payload);
}

void CTreeCtrlView::OnTreeSelChanged(NMHDR* header, LRESULT* result)
{
    // A hidden view skips the work; OnShowWindow makes up for it through Reselect.
    if (IsWindowVisible()) {
        OnSelectItem(m_tree.GetSelectedItem());
        // The keys go to the tree when the operator moved its selection. The selection also
        // changes when the program fills the tree again (after a sign-in, while a recorder's lists
        // arrive): the keys then stay where the operator has them (a cell, the alarm window, a
        // dialog).
        const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
        if (change != nullptr && change->action != TVC_UNKNOWN)
            m_tree.SetFocus();
    }
    *result = 0;
}

void CTreeCtrlView::OnSelectItem(HTREEITEM item)
{
    // Remembered as the place where the next search starts.
    m_currentItem = item;
    CElementBase* element = m_tree.GetElementOfItem(item);
    // An element is shown through the derived class's hook; a folder shows information made for
    // the moment, which is released at the end of that branch.
    if (element != nullptr) {
        OnElementSelected(element);
    } else if (std::unique_ptr<CEleInfo> info = m_tree.GetInfoElementOfItem(item)) {
        ShowInformation(*info);
    }
    // The hooks run before the online test, because an offline recorder overrides their result
    // below. The texts are set here once, as the timer does not refresh them.
    UpdateAddState();
    UpdateDeleteState();
    UpdateModifyState();
    UpdateCommandTexts();
    // Export and the timer are reset first, so nothing of the previous selection carries over when
    // this one is offline.
    m_exportEnabled = false;
    KillTimer(kStateTimer);
    if (IsItemOnline(item)) {
        const auto* channel = dynamic_cast<const CEleChannel*>(element);
        // Export is offered for a recorder as a whole, or for a channel whose class the camera
        // code supports at run time.
        m_exportEnabled = dynamic_cast<const CEleVantor*>(element) != nullptr ||
                          (channel != nullptr && CCameraUtility::IsRuntimeSupportedChannel(channel->GetChannelClass()));
        SetTimer(kStateTimer, kStatePeriodMs);
        return;
    }
    // With no connection the commands are disabled whatever the rights allow, and no timer runs
    // that could enable them again.
    m_addEnabled = m_deleteEnabled = m_modifyEnabled = false;
    ShowButtonStates();
}

// An element without a recorder counts as online, since there is no connection to wait for. A
// folder is judged the other way round: without a known, connected recorder it is offline.
bool CTreeCtrlView::IsItemOnline(HTREEITEM item) const
{
    if (item == nullptr)
        return false;
    if (const CElementBase* element = m_tree.GetElementOfItem(item)) {
        const CVantorUnit* unit = element->GetVantorUnit();
        return unit == nullptr || unit->IsVantorConnected();
    }
    const CEleWrapper* node = m_tree.GetNodeOfItem(item);
    const CVantorUnit* unit = node != nullptr && node->HasVantorGuid() ? m_controller->GetVantorUnit(node->GetVantorGuid()) : nullptr;
    return unit != nullptr && unit->IsVantorConnected();
}

void CTreeCtrlView::ShowInformation(const CEleInfo& info)
{
    if (m_host != nullptr)
        m_host->ShowInformation(info);
}

// The base rule opens the settings for a recorder only; the system tree replaces it with its own
// list of classes and rights.
void CTreeCtrlView::OnElementDoubleClick(CElementBase* element)
{
    if (dynamic_cast<CEleVantor*>(element) != nullptr)
        OpenSettings(element);
}

void CTreeCtrlView::OpenSettings(CElementBase* element)
{
    if (m_host != nullptr && element != nullptr)
        m_host->OpenSettingsDialog(element, nullptr);
}

// The texts start empty here, and a derived class calls this before it fills in its own.
void CTreeCtrlView::UpdateCommandTexts()
{
    m_addText.Empty();
    m_deleteText.Empty();
    m_modifyText.Empty();
}

// The base rule asks only for a selected element and no right; the system tree overrides it with
// MayModify.
void CTreeCtrlView::UpdateModifyState() { m_modifyEnabled = SelectedElement() != nullptr; }

// The result tells whether the item has an element, not whether the hook opened something. A
// recorder the user has no right to open still keeps its expansion on a double click.
bool CTreeCtrlView::OnItemDoubleClick(HTREEITEM item)
{
    CElementBase* element = m_tree.GetElementOfItem(item);
    if (element == nullptr)
        return false;
    OnElementDoubleClick(element);
    return true;
}

std::vector<CTreeCtrlView::MenuEntry> CTreeCtrlView::ContextMenuEntries()
{
    std::vector<MenuEntry> entries;
    HTREEITEM item = m_tree.GetSelectedItem();
    // An empty list means that no menu opens at all, which is the case for an offline recorder.
    if (item == nullptr || !IsItemOnline(item))
        return entries;
    // The tool bar commands are in the menu only when the bar itself is shown, so both offer the
    // same set. They use the flags last set by the hooks or the timer.
    if (m_showToolBar) {
        if (m_addEnabled)
            entries.push_back({kCmdAdd, m_addText});
        if (m_deleteEnabled)
            entries.push_back({kCmdDelete, m_deleteText});
        if (m_modifyEnabled)
            entries.push_back({kCmdModify, m_modifyText});
    }
    if (m_exportEnabled) {
        // Id 0 marks a separator. It is added only when something stands before it: Delete and
        // Export give Delete, separator, Export, while Export alone gives no line.
        if (!entries.empty())
            entries.push_back({0, CString()});
        entries.push_back({kCmdExport, Tr(u"@#Export@@1-48-090219")});
    }
    // A camera or a map goes into the pattern's chosen cell, as its drag there brings it.
    if (m_host != nullptr && m_host->CanShowInCell() && !m_tree.DragTextOf(item).empty()) {
        if (!entries.empty())
            entries.push_back({0, CString()});
        entries.push_back({kCmdShowInCell, Tr(u"@#Show in Selected Viewer@@1-48-261230")});
    }
    return entries;
}

void CTreeCtrlView::OnContextMenu(CWnd*, CPoint point)
{
    // The list is made at the click from the current flags, so an entry the flags do not allow is
    // left out.
    const std::vector<MenuEntry> entries = ContextMenuEntries();
    if (entries.empty())
        return;
    // The chosen id comes back as WM_COMMAND to this window and so runs the handlers in the
    // message map.
    HMENU menu = CreatePopupMenu();
    for (const MenuEntry& entry : entries)
        AppendMenuW(menu, entry.id == 0 ? MF_SEPARATOR : (MF_STRING | (entry.enabled ? 0u : MF_GRAYED)), entry.id,
                    entry.text);
    ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, point.x, point.y, 0, GetSafeHwnd(), nullptr);
    ::DestroyMenu(menu);
}

void CTreeCtrlView::OnCommandAdd() { AddMapOrItem(); }
void CTreeCtrlView::OnCommandDelete() { DeleteItem(m_tree.GetSelectedItem()); }
void CTreeCtrlView::OnCommandModify()
{
    // A folder has no element, so Modify does nothing there.
    if (CElementBase* element = SelectedElement())
        OpenSettings(element);
}
void CTreeCtrlView::OnCommandExport() { ExportChannel(); }

void CTreeCtrlView::AddMapOrItem()
{
    // Maps belong to the host and not to a recorder, so they leave here before AddItem, which
    // needs a recorder to address. A folder has no element, matches neither map class and goes on
    // to AddItem.
    const CElementBase* element = SelectedElement();
    const CString kind = element != nullptr ? element->GetClassNameW() : CString();
    if (kind.CompareNoCase(CEleMap::ClassName()) == 0 || kind.CompareNoCase(CEleMapHierarchy::ClassName()) == 0) {
        if (m_host != nullptr)
            m_host->AddMap();
        return;
    }
    AddItem(m_tree.GetSelectedItem());
}

void CTreeCtrlView::ExportChannel()
{
    // The channel id is filled in only when a channel is selected. For a recorder the GUID alone
    // tells the host what to export from.
    const auto* channel = dynamic_cast<const CEleChannel*>(SelectedElement());
    GUID recorder{};
    GetItemVantorGuid(m_tree.GetSelectedItem(), recorder);
    if (m_host != nullptr)
        m_host->ExportClip(channel != nullptr ? channel->channel_id.str() : std::u16string(), recorder);
}

// The output is written only when the result is true, so the caller must give it a value
// beforehand.
bool CTreeCtrlView::GetItemVantorGuid(HTREEITEM item, GUID& guid) const
{
    const CElementBase* element = m_tree.GetElementOfItem(item);
    const CVantorUnit* unit = CElementBase::GetVantorUnit(element);
    const CEleVantor* recorder = unit != nullptr ? TarselBackground::RecorderOf(*unit) : nullptr;
    if (recorder == nullptr)
        return false;
    guid = recorder->GetGuid();
    return true;
}

CElementBase* CTreeCtrlView::GetSettingsTarget(CElementBase* element) const
{
    // A sub-channel is set up through its main channel, and an input or output through the channel
    // that owns it. If that channel is not found, the element itself is returned, so a non-null
    // input never gives null.
    if (auto* channel = dynamic_cast<CEleChannel*>(element); channel != nullptr && channel->is_sub_channel) {
        if (CEleChannel* main = m_controller->GetEleChannel(channel->parent_guid))
            return main;
    } else if (auto* point = dynamic_cast<CEleDIO*>(element)) {
        if (const CElementContainer* container = CElementContainer::Of(point->GetVantorUnit()))
            if (CEleChannel* owner = container->FindChannelById(point->GetChannelId()))
                return owner;
    }
    return element;
}

// ---- search ------------------------------------------------------------------------------------

HTREEITEM CTreeCtrlView::Step(HTREEITEM item, bool forward) const
{
    return forward ? m_tree.GetNextItem(item) : m_tree.GetPrevItem(item);
}

HTREEITEM CTreeCtrlView::FindNextMatch(const CString& upperText, HTREEITEM start, bool forward, bool advance) const
{
    if (start == nullptr) {
        // With advance the search starts one step past the current item, so a repeated search
        // moves on to the next hit. Without it the current item is tested first, so a hit stays
        // selected while it still matches. If there is no such item, the root is used.
        start = m_currentItem != nullptr && advance ? Step(m_currentItem, forward) : m_currentItem;
        if (start == nullptr)
            start = m_tree.GetRootItem();
    }
    for (HTREEITEM item = start; item != nullptr; item = Step(item, forward)) {
        const CEleWrapper* node = m_tree.GetNodeOfItem(item);
        if (node == nullptr)
            return nullptr; // the kernel no longer knows it: the tree is about to be rebuilt
        // The element's current name is preferred; a folder, or a node whose element is gone, is
        // searched by the node's name.
        const CElementBase* element = m_controller->GetElementBase(node->GetElementBaseGuid());
        CString name = element != nullptr ? element->GetName() : node->GetName();
        // The name is turned to capitals in its local copy, so the text passed in must already be
        // in capitals. "DOOR" then finds "Back door 2", since a match may begin anywhere in the
        // name.
        if (name.MakeUpper().Find(upperText) >= 0)
            return item;
    }
    return nullptr;
}

void CTreeCtrlView::Search(const CString& text, bool advance, bool forward)
{
    // A tree of one item or none is not searched and ends at the message below.
    if (m_tree.GetCount() > 1) {
        CString upper = text;
        upper.MakeUpper();
        HTREEITEM hit = FindNextMatch(upper, nullptr, forward, advance);
        if (hit == nullptr) {
            // FindNextMatch does not wrap round, so a second pass starts at the far end. With
            // items A, B, C, where only B matches and is current, the first pass tests C, and the
            // second starts at A and finds B again.
            HTREEITEM wrap = forward ? m_tree.GetRootItem() : m_tree.GetLastItem();
            hit = wrap != nullptr ? FindNextMatch(upper, wrap, forward, advance) : nullptr;
        }
        if (hit != nullptr) {
            m_tree.SelectItem(hit);
            // Set here as well, because the selection notification is ignored while the view is
            // hidden and the next search would then start from the old place.
            m_currentItem = hit;
            return;
        }
    }
    // Only a search that was asked to move on reports a failure; one that does not advance stays
    // silent.
    if (advance)
        _MessageBox::Show(this, Tr(u"@#No Match!@@1-48-090219"));
}

// ---- kernel messages -----------------------------------------------------------------------------

void CTreeCtrlView::OnElementUpdate(CElementBase* element)
{
    if (element == nullptr)
        return;
    // The notice may concern an element this tree does not show, which is normal and is passed
    // over.
    HTREEITEM item = m_tree.FindItemOfElement(element->GetGuid());
    if (item == nullptr)
        return;
    using namespace pelion::shell;
    if (auto* channel = dynamic_cast<CEleChannel*>(element)) {
        // The label comes from a helper with the controller at hand, since a channel is not shown
        // under its bare name.
        m_tree.SetItemText(item, GetChannelLabel(*channel, *m_controller));
        m_tree.SetItemIcon(item, GetChannelIconIndex(*channel));
    } else if (auto* point = dynamic_cast<CEleDIO*>(element)) {
        m_tree.SetItemText(item, point->GetName());
        m_tree.SetItemIcon(item, GetDioIconIndex(*point));
    } else if (auto* volume = dynamic_cast<CEleVolume*>(element)) {
        m_tree.SetItemText(item, volume->GetName());
        m_tree.SetItemIcon(item, GetVolumeIconIndex(*volume));
    } else if (auto* rule = dynamic_cast<CEleAlarmRule*>(element)) {
        m_tree.SetItemText(item, rule->GetName());
        m_tree.SetItemIcon(item, GetAlarmRuleIconIndex(*rule));
    } else if (auto* recorder = dynamic_cast<CEleVantor*>(element)) {
        // A recorder is shown under its display name, which can change without the element itself
        // changing; OnKernelCustomConfigChanged relies on this line.
        m_tree.SetItemText(item, CDisplayNameHelper::GetInstance().GetDisplayName(recorder));
        m_tree.SetItemIcon(item, GetUnitIconIndex(*recorder));
    } else if (dynamic_cast<CEleAccountGroup*>(element) != nullptr) {
        m_tree.SetItemText(item, element->GetName());
        m_tree.SetItemIcon(item, icon::kGroup);
    } else {
        // Other classes, such as schedules, accounts and maps, get a new text and keep their icon.
        m_tree.SetItemText(item, element->GetName());
    }
}

namespace {

/** The element a kernel notice carries, whatever its class. The notice holds the most derived
 *  object; every element class has the element base as its first base, so that address is the
 *  element's. A notice that names a node is not an element. */
CElementBase* NoticeElement(LPARAM lParam)
{
    const auto* notice = reinterpret_cast<const KernelNotice*>(lParam);
    // The pointers are tested before the type is read, in this order, so a notice without an
    // object or a type gives null.
    if (notice == nullptr || notice->object == nullptr || notice->type == nullptr || *notice->type == typeid(CEleWrapper))
        return nullptr;
    // The object's exact class is not known at compile time, so the cast relies on the element
    // base lying at the object's own address.
    auto* element = static_cast<CElementBase*>(notice->object);
    // The type found in the object must be the one the notice names; if they differ, the element
    // is not used.
    return typeid(*element) == *notice->type ? element : nullptr;
}

} // namespace

LRESULT CTreeCtrlView::OnKernelElementUpdate(WPARAM, LPARAM lParam)
{
    // Null needs no test here, as OnElementUpdate returns at once for it.
    OnElementUpdate(NoticeElement(lParam));
    return 0;
}

LRESULT CTreeCtrlView::OnKernelChannelStateUpdate(WPARAM, LPARAM lParam)
{
    // A state change only concerns channels; a notice with another element is dropped.
    if (auto* channel = dynamic_cast<CEleChannel*>(NoticeElement(lParam)))
        OnElementUpdate(channel);
    return 0;
}

// For device and channel nodes wParam carries a flag that is handed on to the rebuild.
LRESULT CTreeCtrlView::OnKernelNodeUpdate(WPARAM wParam, LPARAM lParam)
{
    if (CEleWrapper* node = NoticeObject<CEleWrapper>(lParam))
        m_tree.RebuildFromNode(node, wParam != 0);
    return 0;
}

// For storage and system nodes wParam is not read and the rebuild gets false, as in CatchUp.
LRESULT CTreeCtrlView::OnKernelPlainNodeUpdate(WPARAM, LPARAM lParam)
{
    if (CEleWrapper* node = NoticeObject<CEleWrapper>(lParam))
        m_tree.RebuildFromNode(node, false);
    return 0;
}

LRESULT CTreeCtrlView::OnKernelNodeRemoved(WPARAM, LPARAM lParam)
{
    // The node arrives in the notice itself, so the tree can find its item without asking the
    // controller, which may no longer know the node.
    if (CEleWrapper* node = NoticeObject<CEleWrapper>(lParam))
        m_tree.RemoveNode(node);
    return 0;
}

LRESULT CTreeCtrlView::OnKernelCustomConfigChanged(WPARAM, LPARAM)
{
    // The message is handled without reading which recorder changed, so the label and icon of each
    // known recorder are refreshed. A unit without a recorder element passes null, which
    // OnElementUpdate ignores.
    for (int i = 0; i < m_controller->GetVantorUnitCount(); ++i)
        if (CVantorUnit* unit = m_controller->GetVantorUnit(i))
            OnElementUpdate(TarselBackground::RecorderOf(*unit));
    return 0;
}
