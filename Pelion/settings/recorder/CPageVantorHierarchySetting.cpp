#include "Pelion/settings/recorder/CPageVantorHierarchySetting.h"

#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/recorder/RecorderResource.h"
#include "Pelion/settings/recorder/RecorderResources.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/TreeCtrl.h"

using namespace pelion::settings;
using namespace pelion::settings::res;

struct CPageVantorHierarchySetting::Impl {
    CTreeCtrl tree;
    /** The recorder's channel node as it was when the page was filled. */
    std::unique_ptr<wq::CEleWrapper> copy;
};

BEGIN_MESSAGE_MAP(CPageVantorHierarchySetting, CBasicPage)
    ON_BN_CLICKED(IDC_HIERARCHY_UP, &CPageVantorHierarchySetting::OnMoveUp)
    ON_BN_CLICKED(IDC_HIERARCHY_DOWN, &CPageVantorHierarchySetting::OnMoveDown)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_HIERARCHY_TREE, &CPageVantorHierarchySetting::OnSelChanged)
END_MESSAGE_MAP()

CPageVantorHierarchySetting::CPageVantorHierarchySetting(wq::TarselBackground* controller)
    : CBasicPage(IDD_RECORDER_HIERARCHY, controller), m_impl(std::make_unique<Impl>())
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
    m_impl->tree.SubclassDlgItem(IDC_HIERARCHY_TREE, this);
    return TRUE;
}

HTREEITEM CPageVantorHierarchySetting::Root() const { return m_impl->tree.GetRootItem(); }

bool CPageVantorHierarchySetting::SelectedElement(GUID& element) const
{
    const HTREEITEM item = m_impl->tree.GetSelectedItem();
    if (item == nullptr || item == Root())
        return false;
    const auto index = static_cast<size_t>(m_impl->tree.GetItemData(item));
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
    CTreeCtrl& tree = m_impl->tree;
    m_impl->copy = std::make_unique<wq::CEleWrapper>();
    if (const wq::CVantorUnit* unit = vantor->GetVantorUnit())
        if (const wq::CEleWrapper* node = wq::TarselBackground::ChannelNode(*unit))
            m_impl->copy->CopyHierarchy(node);
    // The catalogue loads the page again whenever the recorder's elements change: the operator's
    // selection stays, and the keys stay where they are unless the page has them already.
    GUID selected{};
    const bool hadSelection = SelectedElement(selected);
    CWnd* focus = CWnd::GetFocus();
    const bool focused = focus != nullptr && (focus == this || IsChild(focus));
    tree.DeleteAllItems();
    m_records.clear();
    const HTREEITEM root = tree.InsertItem(vantor->GetName());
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
        record->item = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, channel != nullptr ? channel->GetName() : child->GetName(), 0,
                                       0, 0, 0, static_cast<LPARAM>(m_records.size()), root, TVI_LAST);
        if (hadSelection && record->elementGuid == selected)
            tree.SelectItem(record->item);
        m_records.push_back(std::move(record));
    }
    tree.Expand(root, TVE_EXPAND);
    if (focused)
        tree.SetFocus();
    UpdateMoveButtons(tree.GetSelectedItem());
}

HTREEITEM CPageVantorHierarchySetting::MoveAfter(HTREEITEM item, HTREEITEM after)
{
    CTreeCtrl& tree = m_impl->tree;
    TVITEMW old{TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, item, 0, 0, nullptr, 0, 0, 0, 0, 0};
    tree.GetItem(&old);
    const CString text = tree.GetItemText(item);
    const HTREEITEM copy = tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, old.iImage,
                                           old.iSelectedImage, 0, 0, old.lParam, Root(), after);
    tree.DeleteItem(item);
    const auto index = static_cast<size_t>(old.lParam);
    if (index < m_records.size())
        m_records[index]->item = copy;
    // A move deletes an item that carries a record: the order changed.
    MarkModified();
    return copy;
}

void CPageVantorHierarchySetting::OnMoveUp()
{
    CTreeCtrl& tree = m_impl->tree;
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
    CTreeCtrl& tree = m_impl->tree;
    const HTREEITEM selected = tree.GetSelectedItem();
    const HTREEITEM next = selected != nullptr ? tree.GetNextSiblingItem(selected) : nullptr;
    if (next == nullptr || tree.GetParentItem(selected) != Root())
        return;
    const HTREEITEM copy = MoveAfter(selected, next);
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
    CTreeCtrl& tree = m_impl->tree;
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
    CTreeCtrl& tree = m_impl->tree;
    int number = 1;
    for (HTREEITEM item = tree.GetChildItem(Root()); item != nullptr; item = tree.GetNextSiblingItem(item)) {
        TVITEMW data{TVIF_PARAM, item, 0, 0, nullptr, 0, 0, 0, 0, 0};
        tree.GetItem(&data);
        const auto index = static_cast<size_t>(data.lParam);
        if (index >= m_records.size())
            continue;
        if (auto* channel = dynamic_cast<wq::CEleChannel*>(Controller()->GetElementBase(m_records[index]->elementGuid)))
            channel->seq_id = number++;
    }
}

void CPageVantorHierarchySetting::EnableControls(BOOL editable)
{
    CBasicPage::EnableControls(editable);
    UpdateMoveButtons(m_impl->tree.GetSafeHwnd() != nullptr ? m_impl->tree.GetSelectedItem() : nullptr);
}

std::vector<CString> CPageVantorHierarchySetting::Order() const
{
    std::vector<CString> order;
    const CTreeCtrl& tree = m_impl->tree;
    for (HTREEITEM item = Root() != nullptr ? tree.GetChildItem(Root()) : nullptr; item != nullptr;
         item = tree.GetNextSiblingItem(item))
        order.push_back(tree.GetItemText(item));
    return order;
}

void CPageVantorHierarchySetting::SelectChannel(int index)
{
    CTreeCtrl& tree = m_impl->tree;
    HTREEITEM item = Root() != nullptr ? tree.GetChildItem(Root()) : nullptr;
    for (int i = 0; item != nullptr && i < index; ++i)
        item = tree.GetNextSiblingItem(item);
    if (item != nullptr)
        tree.SelectItem(item);
    UpdateMoveButtons(item);
}
