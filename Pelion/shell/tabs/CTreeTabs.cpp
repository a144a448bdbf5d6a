/*
 * Builds a panel of element trees from flags and puts each tree on a tab of one strip. The
 * constructor makes only the tree objects; OnCreate makes the strip and then each tree's window
 * inside it. InitialUpdate has to follow, since it fills the trees and registers this window's
 * handle for authorization changes. Such a change comes back as a message, whose handler puts the
 * map tab back when the strip has lost it.
 */
#include "Pelion/shell/tabs/CTreeTabs.h"

#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/shell/trees/CTreeCtrlCamera.h"
#include "Pelion/shell/trees/CTreeCtrlDevice.h"
#include "Pelion/shell/trees/CTreeCtrlMap.h"
#include "Pelion/shell/trees/CTreeCtrlStorage.h"
#include "Pelion/shell/trees/CTreeCtrlSystem.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/elements/EleXml.h"

namespace {

constexpr DWORD kTabStyle = 0x56000000; // child, visible, clip siblings and children
const char16_t kMapCaption[] = u"@#Map@@1-48-090219";

const UINT kAuthorizationChanged = wq::CAuthManager::AuthorizationChangedMessage();

using wq::ele::Tr;

} // namespace

BEGIN_MESSAGE_MAP(CTreeTabs, CWqdWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_REGISTERED_MESSAGE(kAuthorizationChanged, &CTreeTabs::OnAuthorizationChanged)
END_MESSAGE_MAP()

CTreeTabs::CTreeTabs(int flags, wq::TarselBackground* controller, TreeViewHost* host)
    : m_flags(flags), m_tabs(std::make_unique<CWqdTabControl>())
{
    if (flags & kDevice)
        m_device = std::make_unique<CTreeCtrlDevice>(controller, host);
    if (flags & kCamera)
        m_camera = std::make_unique<CTreeCtrlCamera>(controller, host);
    if (flags & kMap)
        m_map = std::make_unique<CTreeCtrlMap>(controller, host);
    if (flags & kStorage)
        m_storage = std::make_unique<CTreeCtrlStorage>(controller, host);
    if (flags & kSystem)
        m_system = std::make_unique<CTreeCtrlSystem>(controller, host);
    // Flags 0x0D, for example, are 0x01 + 0x04 + 0x08: device and camera trees with tool bars and
    // no search bars.
    for (CTreeCtrlView* tree : Trees()) {
        tree->SetShowToolBar((flags & kToolBar) != 0);
        tree->SetShowSearchBar((flags & kSearchBar) != 0);
    }
}

CTreeTabs::~CTreeTabs()
{
    // The tree windows go before the strip that holds them, while the objects are still alive; the
    // members free those only after this body.
    for (CTreeCtrlView* tree : Trees())
        if (tree->GetSafeHwnd() != nullptr)
            tree->DestroyWindow();
    if (m_tabs->GetSafeHwnd() != nullptr)
        m_tabs->DestroyWindow();
}

std::vector<CTreeCtrlView*> CTreeTabs::Trees() const
{
    std::vector<CTreeCtrlView*> trees;
    for (CTreeCtrlView* tree : {m_device.get(), m_camera.get(), m_map.get(), m_storage.get(), m_system.get()})
        if (tree != nullptr)
            trees.push_back(tree);
    return trees;
}

int CTreeTabs::OnCreate(LPCREATESTRUCT cs)
{
    if (CWqdWnd::OnCreate(cs) == -1)
        return -1;
    if (!m_tabs->Create(kTabStyle, CRect(0, 0, 0, 0), this, 0))
        return -1;
    m_tabs->ModifyStyleEx(0, WS_EX_CONTROLPARENT); // the keys walk into its tabs' windows
    int position = 0;
    const std::pair<CTreeCtrlView*, const char16_t*> tabs[] = {
        {m_device.get(), u"@#Device@@1-48-090219"},   {m_camera.get(), u"@#Device@@1-48-090219"},
        {m_map.get(), kMapCaption},                     {m_storage.get(), u"@#Storage@@1-48-090219"},
        {m_system.get(), u"@#System@@1-48-090219"},
    };
    // The position counts only inserted tabs, so device and storage alone get 0 and 1.
    for (const auto& [tree, caption] : tabs) {
        if (tree == nullptr)
            continue;
        // The window must exist before InsertItem, which takes its handle.
        tree->CreateInTab(m_tabs.get());
        CXTPTabManagerItem* item = m_tabs->InsertItem(position++, Tr(caption), tree->GetSafeHwnd());
        if (tree == m_map.get())
            m_mapItem = item;
    }
    return 0;
}

void CTreeTabs::InitialUpdate()
{
    for (CTreeCtrlView* tree : Trees()) {
        // Registration comes before CatchUp, which fetches what was announced earlier; in the
        // other order a node announced between the two could be missed.
        tree->Populate();
        tree->RegisterKernelMessages();
        tree->CatchUp();
        if (tree == m_device.get() || tree == m_camera.get())
            tree->Reselect();
    }
    wq::CAuthManager::GetInstance().RegWindow(GetSafeHwnd());
}

void CTreeTabs::ReselectVisibleTrees()
{
    for (CTreeCtrlView* tree : Trees())
        if (tree->GetSafeHwnd() != nullptr && tree->IsWindowVisible())
            tree->Reselect();
}

void CTreeTabs::SelectDeviceTreeOnce()
{
    if (m_deviceSelected || m_device == nullptr)
        return;
    // The flag is a member, so each CTreeTabs object has its own single reselection.
    m_deviceSelected = true;
    m_device->Reselect();
}

void CTreeTabs::OnSize(UINT type, int cx, int cy)
{
    CWqdWnd::OnSize(type, cx, cy);
    // A size message can arrive before OnCreate has made the strip.
    if (m_tabs->GetSafeHwnd() != nullptr)
        m_tabs->MoveWindow(0, 0, cx, cy);
}

BOOL CTreeTabs::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CTreeTabs::OnAuthorizationChanged(WPARAM, LPARAM)
{
    // When the map tab was taken out of the strip, it comes back at the end.
    if (m_map == nullptr || m_mapItem == nullptr)
        return 0;
    // The remembered item is only compared, never dereferenced, because an item taken out of the
    // strip may no longer exist.
    for (int i = 0; i < m_tabs->GetItemCount(); ++i)
        if (m_tabs->GetItem(i) == m_mapItem)
            return 0;
    m_mapItem = m_tabs->InsertItem(m_tabs->GetItemCount(), Tr(kMapCaption), m_map->GetSafeHwnd());
    return 0;
}
