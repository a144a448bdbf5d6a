#include "Pelion/common/dialogs/CDlgAssignChannelVolume.h"

#include "Pelion/common/controls/SharedImages.h"
#include "Pelion/common/dialogs/CommonBitmaps.h"
#include "Pelion/common/dialogs/Resource.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "platform/mfc/Resource.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "platform/mfc/Keyboard.h"

namespace {

constexpr int kButtonBand = 45; //< the OK and Cancel band below the volumes
constexpr int kImageSide = 19;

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
    // the disks' pictures: the storage strip, as in the volume dialog
    CImageList& images = pelion::SharedStripImages(pelion::IDB_STORAGE_IMAGES, kImageSide);
    CRect client;
    GetClientRect(&client);
    client.bottom -= kButtonBand;
    {
        wq::mfc::ResourceScope resources(pelion::CommonModule());
        m_form.Create(this, client);
    }
    wq::CVantorUnit* unit = wq::CElementBase::GetVantorUnit(m_channel.get());
    const wq::CElementContainer* container = unit != nullptr ? wq::CElementContainer::Of(unit) : nullptr;
    const wq::CEleWrapper* storage = unit != nullptr ? m_kernel.GetStorageNode(*unit) : nullptr;
    if (container != nullptr && storage != nullptr)
        for (unsigned i = 0; i < storage->GetChildWrapperCount(); ++i)
            if (const wq::CEleWrapper* node = storage->GetChildWrapper(i))
                if (const wq::CEleVolume* volume = container->FindVolumeByGuid(node->GetGuid()))
                    m_form.AddVolume(volume, &images, unit);
    return TRUE;
}

BOOL CDlgAssignChannelVolume::PreTranslateMessage(MSG* msg)
{
    if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && m_form.GetSafeHwnd() != nullptr)
        return m_form.PreTranslateMessage(msg);
    return CWqdDialog::PreTranslateMessage(msg);
}

void CDlgAssignChannelVolume::OnOK()
{
    const CString chosen = m_form.GetSafeHwnd() != nullptr ? m_form.GetCheckedVolumeId() : CString();
    if (chosen.IsEmpty()) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#Please select a storage!@@2-31-090219"));
        return;
    }
    m_volume = chosen;
    CWqdDialog::OnOK();
}
