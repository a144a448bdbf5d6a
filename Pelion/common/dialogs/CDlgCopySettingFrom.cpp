#include "Pelion/common/dialogs/CDlgCopySettingFrom.h"

#include "Pelion/common/dialogs/Resource.h"
#include "Pelion/common/rules/CopySettingsRules.h"
#include "Pelion/common/rules/CopyTargetTree.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/units/CVantorUnit.h"

using namespace pelion::res;
using pelion::CopySettingsRules;
using pelion::CopyTargetTree;

BEGIN_MESSAGE_MAP(CDlgCopySettingFrom, CWqdDialog)
END_MESSAGE_MAP()

CDlgCopySettingFrom::CDlgCopySettingFrom(pelion::ControlsKernel& kernel, DWORD mode,
                                         std::shared_ptr<wq::CElementBase> channel, CWnd* parent)
    : CommonDialog(IDD_COPY_SETTING, parent), m_kernel(kernel), m_mode(mode), m_source(std::move(channel))
{
    if (const wq::CVantorUnit* unit = wq::CElementBase::GetVantorUnit(m_source.get()))
        m_recorder = unit->m_vantorGuid;
}

CDlgCopySettingFrom::~CDlgCopySettingFrom() = default;

void CDlgCopySettingFrom::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_COPY_TREE, m_tree);
}

wq::CVantorUnit* CDlgCopySettingFrom::Unit() const
{
    return m_recorder == GUID_NULL ? nullptr : m_kernel.GetVantorUnit(m_recorder);
}

BOOL CDlgCopySettingFrom::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    m_records.clear();
    auto* source = dynamic_cast<wq::CEleChannel*>(m_source.get());
    wq::CVantorUnit* unit = Unit();
    if (source == nullptr || unit == nullptr)
        return TRUE;
    const auto lookup = [this](GUID element) { return m_kernel.GetElementBase(element); };
    // Every target stands at the top level: headings between the channels are not shown.
    for (const CopyTargetTree::Target& target : CopyTargetTree::Collect(m_kernel.GetChannelNode(*unit), *source, lookup)) {
        const HTREEITEM item = m_tree.InsertItem(target.channel->GetName());
        m_tree.SetItemData(item, m_records.size());
        m_records.push_back(ItemRecord{target.node});
    }
    return TRUE;
}

wq::CEleChannel* CDlgCopySettingFrom::CurrentSource() const
{
    auto* given = dynamic_cast<wq::CEleChannel*>(m_source.get());
    wq::CVantorUnit* unit = Unit();
    if (given == nullptr || unit == nullptr)
        return given;
    auto* current = dynamic_cast<wq::CEleChannel*>(unit->GetChannel(given->GetId()));
    return current != nullptr ? current : given;
}

wq::CEleChannel* CDlgCopySettingFrom::ChannelOf(HTREEITEM item) const
{
    const DWORD_PTR index = m_tree.GetItemData(item);
    wq::CVantorUnit* unit = Unit();
    wq::CEleWrapper* root = unit != nullptr ? m_kernel.GetChannelNode(*unit) : nullptr;
    if (index >= m_records.size() || root == nullptr)
        return nullptr;
    const wq::CEleWrapper* node = root->FindWrapper(m_records[index].node);
    return node != nullptr ? dynamic_cast<wq::CEleChannel*>(m_kernel.GetElementBase(node->GetElementBaseGuid()))
                           : nullptr;
}

void CDlgCopySettingFrom::OnOK()
{
    std::vector<HTREEITEM> ticked;
    bool any = false;
    for (HTREEITEM item = m_tree.GetRootItem(); item != nullptr; item = m_tree.GetNextSiblingItem(item)) {
        any = true;
        if (m_tree.GetCheck(item))
            ticked.push_back(item);
    }
    if (!any) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#Not found the same cameras to copy!@@2-33-090219"));
        return;
    }
    if (ticked.empty()) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#Please select at least a camera to copy!@@2-33-090219"));
        return;
    }
    const WCHAR* question = CopySettingsRules::QuestionKey(m_mode);
    if (question != nullptr && *question != 0 &&
        wq::_MessageBox::Show(this, pelion::Trans(question), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    wq::CEleChannel* source = CurrentSource();
    if (source != nullptr) {
        const auto update = [this](wq::CEleChannel& channel, uint32_t sections) {
            m_kernel.UpdateVantorLensetup(channel, sections);
        };
        for (HTREEITEM item : ticked)
            if (wq::CEleChannel* target = ChannelOf(item))
                CopyTargetTree::Copy(*source, *target, m_mode, update);
    }
    EndDialog(IDOK);
}
