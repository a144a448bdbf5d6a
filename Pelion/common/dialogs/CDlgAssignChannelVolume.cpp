#include "Pelion/common/dialogs/CDlgAssignChannelVolume.h"

#include "Pelion/common/dialogs/Resource.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"

namespace {

constexpr int kFirstChoiceTop = 10;
constexpr int kChoiceHeight = 20;
constexpr int kChoiceSpacing = 26;
constexpr int kChoiceLeft = 14;
constexpr int kButtonBand = 45; //< the OK and Cancel band below the volumes

} // namespace

CDlgAssignChannelVolume::CDlgAssignChannelVolume(pelion::ControlsKernel& kernel, const wq::CElementBase* channel,
                                                 CWnd* parent)
    : CommonDialog(pelion::res::IDD_ASSIGN_VOLUME, parent), m_kernel(kernel),
      m_channel(channel != nullptr ? channel->Clone() : nullptr)
{
}

CDlgAssignChannelVolume::~CDlgAssignChannelVolume() = default;

BOOL CDlgAssignChannelVolume::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    wq::CVantorUnit* unit = wq::CElementBase::GetVantorUnit(m_channel.get());
    const wq::CElementContainer* container = unit != nullptr ? wq::CElementContainer::Of(unit) : nullptr;
    const wq::CEleWrapper* storage = unit != nullptr ? m_kernel.GetStorageNode(*unit) : nullptr;
    if (container != nullptr && storage != nullptr)
        for (unsigned i = 0; i < storage->GetChildWrapperCount(); ++i)
            if (const wq::CEleWrapper* node = storage->GetChildWrapper(i))
                if (const wq::CEleVolume* volume = container->FindVolumeByGuid(node->GetGuid()))
                    m_offered.emplace_back(volume->GetId(), volume->GetName());

    CRect client;
    GetClientRect(&client);
    for (size_t i = 0; i < m_offered.size(); ++i) {
        const int top = kFirstChoiceTop + static_cast<int>(i) * kChoiceSpacing;
        if (top + kChoiceHeight > client.bottom - kButtonBand)
            break; // no room for more: the first volumes are the ones offered
        auto button = std::make_unique<CButton>();
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
        if (!button->Create(m_offered[i].second, style,
                            CRect(kChoiceLeft, top, client.right - kChoiceLeft, top + kChoiceHeight), this,
                            pelion::res::IDC_ASSIGN_FIRST_VOLUME + static_cast<UINT>(i)))
            break;
        button->SetFont(GetFont());
        button->SetCheck(i == 0 ? BST_CHECKED : BST_UNCHECKED);
        m_buttons.push_back(std::move(button));
    }
    return TRUE;
}

void CDlgAssignChannelVolume::OnOK()
{
    CString chosen;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->GetCheck() == BST_CHECKED) {
            chosen = m_offered[i].first;
            break;
        }
    if (chosen.IsEmpty()) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#Please select a storage!@@2-31-090219"));
        return;
    }
    m_volume = chosen;
    CWqdDialog::OnOK();
}
