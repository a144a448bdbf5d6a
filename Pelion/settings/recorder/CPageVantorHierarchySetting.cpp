#include "Pelion/settings/recorder/CPageVantorHierarchySetting.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/app/services/CDisplayNameHelper.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/recorder/RecorderResource.h"
#include "Pelion/settings/recorder/RecorderResources.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "Pelion/shell/trees/CTipTreeCtrl.h"
#include "Pelion/shell/trees/TreeIcons.h"

#include <tuple>

using namespace pelion::settings;
using namespace pelion::settings::res;

struct CPageVantorHierarchySetting::Impl {
    explicit Impl(wq::TarselBackground* controller) : tree(controller) {}
    /** One item the tree shows under the recorder. */
    struct Shown {
        GUID element{};
        CString text;
        int icon = 0;
        bool operator==(const Shown&) const = default;
    };
    /** What the tree would show of the recorder now: its display name, then its visible channels
     *  in the node's order. */
    struct Listing {
        CString recorder;
        std::vector<Shown> channels;
        bool operator==(const Listing&) const = default;
    };
    Listing ListingOf(const wq::CEleVantor& vantor, const wq::CEleWrapper* node, wq::TarselBackground& controller) const
    {
        Listing listing;
        listing.recorder = CDisplayNameHelper::GetInstance().GetDisplayName(&vantor);
        for (unsigned i = 0; node != nullptr && i < node->GetChildWrapperCount(); ++i) {
            const wq::CEleWrapper* child = node->GetChildWrapper(i);
            if (child == nullptr || !child->IsVisible())
                continue;
            const wq::CElementBase* channel = controller.GetElementBase(child->GetElementBaseGuid());
            const auto* camera = dynamic_cast<const wq::CEleChannel*>(channel);
            listing.channels.push_back(
                {child->GetElementBaseGuid(), channel != nullptr ? channel->GetName() : child->GetName(),
                 camera != nullptr ? pelion::shell::GetChannelIconIndex(*camera) : pelion::shell::icon::kOther});
        }
        return listing;
    }
    /** What the tree shows now: the recorder's text, then each channel item in the tree's order
     *  with its text and picture. */
    Listing TreeListing(HTREEITEM root, const std::vector<std::shared_ptr<TreeElementInfo>>& records) const
    {
        Listing listing;
        if (root == nullptr)
            return listing;
        listing.recorder = tree.GetItemText(root);
        for (HTREEITEM item = tree.GetChildItem(root); item != nullptr; item = tree.GetNextSiblingItem(item)) {
            const auto index = static_cast<size_t>(tree.GetItemUserData(item));
            if (tree.GetRecord(item) == nullptr || index >= records.size())
                continue;
            int image = 0;
            int selected = 0;
            tree.GetItemImage(item, image, selected);
            listing.channels.push_back({records[index]->elementGuid, tree.GetItemText(item), image});
        }
        return listing;
    }
    /** The element tree control: its records carry the index of the page's record in their data
     *  slot, and it moves the items by drag and drop itself. */
    CTipTreeCtrl tree;
    /** The move buttons, with the up and down pictures. */
    CButtonST up;
    CButtonST down;
    /** The recorder's channel node as it was when the page was filled. */
    std::unique_ptr<wq::CEleWrapper> copy;
    /** What the tree showed when it was filled, and for which recorder. */
    Listing shown;
    GUID shownFor{};
};

BEGIN_MESSAGE_MAP(CPageVantorHierarchySetting, CBasicPage)
    ON_BN_CLICKED(IDC_HIERARCHY_UP, &CPageVantorHierarchySetting::OnMoveUp)
    ON_BN_CLICKED(IDC_HIERARCHY_DOWN, &CPageVantorHierarchySetting::OnMoveDown)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_HIERARCHY_TREE, &CPageVantorHierarchySetting::OnSelChanged)
END_MESSAGE_MAP()

CPageVantorHierarchySetting::CPageVantorHierarchySetting(wq::TarselBackground* controller)
    : CBasicPage(IDD_RECORDER_HIERARCHY, controller), m_impl(std::make_unique<Impl>(controller))
{
}

CPageVantorHierarchySetting::~CPageVantorHierarchySetting() = default;

BOOL CPageVantorHierarchySetting::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(RecorderPagesModule());
    return CBasicPage::Create(templateId, parent);
}

BOOL CPageVantorHierarchySetting::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    OnInitDone();
    CTipTreeCtrl& tree = m_impl->tree;
    tree.SubclassDlgItem(IDC_HIERARCHY_TREE, this);
    tree.SetImageList(&CTipTreeCtrl::Icons(), TVSIL_NORMAL);
    // Drops go to the window under the pointer that takes them: the tree itself.
    tree.Register(&tree);
    tree.SetMovedHandler([this](HTREEITEM copy) {
        const auto index = static_cast<size_t>(m_impl->tree.GetItemUserData(copy));
        if (index < m_records.size())
            m_records[index]->item = copy;
        UpdateMoveButtons(copy);
        MarkModified();
    });
    tree.SetMoveMode(true, IsEditable());
    const CString folder = wq::TarselUtility::GetPelionTreeIconPath();
    for (const auto& [button, id, stem] : {std::tuple{&m_impl->up, IDC_HIERARCHY_UP, u"up"},
                                           std::tuple{&m_impl->down, IDC_HIERARCHY_DOWN, u"down"}}) {
        button->SubclassDlgItem(id, this);
        const CString file = folder + stem;
        button->SetBitmaps(file + u"-o.bmp", file + u"-n.bmp", file + u"-c.bmp", file + u"-d.bmp");
    }
    return TRUE;
}

HTREEITEM CPageVantorHierarchySetting::Root() const { return m_impl->tree.GetRootItem(); }

bool CPageVantorHierarchySetting::SelectedElement(GUID& element) const
{
    const HTREEITEM item = m_impl->tree.GetSelectedItem();
    if (item == nullptr || item == Root() || m_impl->tree.GetRecord(item) == nullptr)
        return false;
    const auto index = static_cast<size_t>(m_impl->tree.GetItemUserData(item));
    if (index >= m_records.size())
        return false;
    element = m_records[index]->elementGuid;
    return true;
}

void CPageVantorHierarchySetting::LoadFromRecorder(wq::CElementBase* recorder)
{
    auto* vantor = dynamic_cast<wq::CEleVantor*>(recorder);
    if (vantor == nullptr || GetSafeHwnd() == nullptr)
        return;
    CTipTreeCtrl& tree = m_impl->tree;
    const wq::CVantorUnit* unit = vantor->GetVantorUnit();
    const wq::CEleWrapper* node = unit != nullptr ? wq::TarselBackground::ChannelNode(*unit) : nullptr;
    // The recorder's every update reaches the page (its channels' states among them): the tree is
    // filled again only when what it shows changed, so that a drag, the scroll position and the
    // items stay while the recorder reports nothing new of them.
    Impl::Listing listing = m_impl->ListingOf(*vantor, node, *Controller());
    if (Root() != nullptr && m_impl->shownFor == vantor->GetGuid() && listing == m_impl->TreeListing(Root(), m_records))
        return;
    m_impl->shown = std::move(listing);
    m_impl->shownFor = vantor->GetGuid();
    m_impl->copy = std::make_unique<wq::CEleWrapper>();
    if (node != nullptr)
        m_impl->copy->CopyHierarchy(node);
    // The catalogue loads the page again whenever the recorder's elements change: the operator's
    // selection stays, and the keys stay where they are unless the page has them already.
    GUID selected{};
    const bool hadSelection = SelectedElement(selected);
    CWnd* focus = CWnd::GetFocus();
    const bool focused = focus != nullptr && (focus == this || IsChild(focus));
    tree.DeleteAllRecords();
    m_records.clear();
    const HTREEITEM root = tree.InsertItem(CDisplayNameHelper::GetInstance().GetDisplayName(vantor));
    const wq::CEleWrapper& copy = *m_impl->copy;
    for (unsigned i = 0; i < copy.GetChildWrapperCount(); ++i) {
        const wq::CEleWrapper* child = copy.GetChildWrapper(i);
        if (child == nullptr || !child->IsVisible())
            continue;
        const wq::CElementBase* channel = Controller()->GetElementBase(child->GetElementBaseGuid());
        auto record = std::make_shared<TreeElementInfo>();
        record->position = static_cast<int>(i) + 1;
        record->nodeGuid = child->GetGuid();
        record->elementGuid = child->GetElementBaseGuid();
        record->name = child->GetName();
        const auto* camera = dynamic_cast<const wq::CEleChannel*>(channel);
        const int icon = camera != nullptr ? pelion::shell::GetChannelIconIndex(*camera) : pelion::shell::icon::kOther;
        record->item = tree.InsertDataItem(channel != nullptr ? channel->GetName() : child->GetName(), root, TVI_LAST,
                                           icon, record->nodeGuid, static_cast<DWORD_PTR>(m_records.size()));
        if (hadSelection && record->elementGuid == selected)
            tree.SelectItem(record->item);
        m_records.push_back(std::move(record));
    }
    tree.Expand(root, TVE_EXPAND);
    if (focused)
        tree.SetFocus();
    UpdateMoveButtons(tree.GetSelectedItem());
}

bool CPageVantorHierarchySetting::ShowsChangeBetween(const wq::CElementBase&, const wq::CElementBase& now)
{
    const auto* vantor = dynamic_cast<const wq::CEleVantor*>(&now);
    if (vantor == nullptr || vantor->GetGuid() != m_impl->shownFor)
        return false;
    const wq::CVantorUnit* unit = vantor->GetVantorUnit();
    const Impl::Listing listing =
        m_impl->ListingOf(*vantor, unit != nullptr ? wq::TarselBackground::ChannelNode(*unit) : nullptr, *Controller());
    // The channels listed and their names; their states' pictures are no change of the order.
    if (listing.recorder != m_impl->shown.recorder || listing.channels.size() != m_impl->shown.channels.size())
        return true;
    for (size_t i = 0; i < listing.channels.size(); ++i)
        if (listing.channels[i].element != m_impl->shown.channels[i].element ||
            listing.channels[i].text != m_impl->shown.channels[i].text)
            return true;
    return false;
}

HTREEITEM CPageVantorHierarchySetting::MoveAfter(HTREEITEM item, HTREEITEM after)
{
    CTipTreeCtrl& tree = m_impl->tree;
    const HTREEITEM copy = tree.CopyTreeItem(item, Root(), after);
    if (copy == nullptr)
        return nullptr;
    const auto index = static_cast<size_t>(tree.GetItemUserData(copy));
    if (index < m_records.size())
        m_records[index]->item = copy;
    // A move deletes an item that carries a record: the order changed.
    MarkModified();
    return copy;
}

void CPageVantorHierarchySetting::OnMoveUp()
{
    CTipTreeCtrl& tree = m_impl->tree;
    const HTREEITEM selected = tree.GetSelectedItem();
    const HTREEITEM previous = selected != nullptr ? tree.GetNextItem(selected, TVGN_PREVIOUS) : nullptr;
    if (previous == nullptr || tree.GetParentItem(selected) != Root())
        return;
    // The previous sibling goes behind the selected item, which keeps its selection.
    MoveAfter(previous, selected);
    tree.SelectItem(selected);
    UpdateMoveButtons(selected);
    MarkModified();
}

void CPageVantorHierarchySetting::OnMoveDown()
{
    CTipTreeCtrl& tree = m_impl->tree;
    const HTREEITEM selected = tree.GetSelectedItem();
    const HTREEITEM next = selected != nullptr ? tree.GetNextSiblingItem(selected) : nullptr;
    if (next == nullptr || tree.GetParentItem(selected) != Root())
        return;
    const HTREEITEM copy = MoveAfter(selected, next);
    if (copy == nullptr)
        return;
    tree.SelectItem(copy);
    UpdateMoveButtons(copy);
    MarkModified();
}

void CPageVantorHierarchySetting::OnSelChanged(NMHDR* header, LRESULT* result)
{
    const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
    UpdateMoveButtons(change != nullptr ? change->itemNew.hItem : nullptr);
    if (result != nullptr)
        *result = 0;
}

void CPageVantorHierarchySetting::UpdateMoveButtons(HTREEITEM item)
{
    const CTipTreeCtrl& tree = m_impl->tree;
    const bool channel = item != nullptr && tree.GetParentItem(item) == Root() && Root() != nullptr;
    const bool up = IsEditable() && channel && tree.GetNextItem(item, TVGN_PREVIOUS) != nullptr;
    const bool down = IsEditable() && channel && tree.GetNextSiblingItem(item) != nullptr;
    GetDlgItem(IDC_HIERARCHY_UP)->EnableWindow(up);
    GetDlgItem(IDC_HIERARCHY_DOWN)->EnableWindow(down);
}

void CPageVantorHierarchySetting::SaveToRecorder()
{
    if (GetSafeHwnd() == nullptr || Root() == nullptr)
        return;
    const CTipTreeCtrl& tree = m_impl->tree;
    int number = 1;
    for (HTREEITEM item = tree.GetChildItem(Root()); item != nullptr; item = tree.GetNextSiblingItem(item)) {
        if (tree.GetRecord(item) == nullptr)
            continue;
        const auto index = static_cast<size_t>(tree.GetItemUserData(item));
        if (index >= m_records.size())
            continue;
        if (auto* channel = dynamic_cast<wq::CEleChannel*>(Controller()->GetElementBase(m_records[index]->elementGuid)))
            channel->seq_id = number++;
    }
}

void CPageVantorHierarchySetting::EnableControls(BOOL editable)
{
    CBasicPage::EnableControls(editable);
    // Drops are taken exactly while the page may be edited.
    m_impl->tree.SetMoveMode(true, editable != FALSE);
    UpdateMoveButtons(m_impl->tree.GetSafeHwnd() != nullptr ? m_impl->tree.GetSelectedItem() : nullptr);
}

std::vector<CString> CPageVantorHierarchySetting::Order() const
{
    std::vector<CString> order;
    const CTipTreeCtrl& tree = m_impl->tree;
    for (HTREEITEM item = Root() != nullptr ? tree.GetChildItem(Root()) : nullptr; item != nullptr;
         item = tree.GetNextSiblingItem(item))
        order.push_back(tree.GetItemText(item));
    return order;
}

void CPageVantorHierarchySetting::SelectChannel(int index)
{
    CTipTreeCtrl& tree = m_impl->tree;
    HTREEITEM item = Root() != nullptr ? tree.GetChildItem(Root()) : nullptr;
    for (int i = 0; item != nullptr && i < index; ++i)
        item = tree.GetNextSiblingItem(item);
    if (item != nullptr)
        tree.SelectItem(item);
    UpdateMoveButtons(item);
}
