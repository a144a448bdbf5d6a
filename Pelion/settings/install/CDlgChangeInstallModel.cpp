#include "Pelion/settings/install/CDlgChangeInstallModel.h"

#include "Pelion/common/dialogs/CommonResources.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/util/TarselUtility.h"

namespace pelion::install {

using namespace res;

CDlgChangeInstallModel::CDlgChangeInstallModel(const WCHAR* model, const WCHAR* address, const WCHAR* vendor,
                                               const WCHAR* recorderAddress, int portId,
                                               wq::TarselBackground& controller, CWnd* parent)
    : ModuleDialog(IDD_CHANGE_INSTALL_MODEL, parent), m_model(model), m_vendor(vendor), m_address(address),
      m_recorderAddress(recorderAddress), m_portId(portId), m_controller(controller)
{
}

void CDlgChangeInstallModel::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CHANGE_MODEL_COMBO, m_combo);
}

BOOL CDlgChangeInstallModel::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    if (wq::CVantorUnit* unit = m_controller.GetVantorUnit(m_recorderAddress.GetString()))
        for (const auto& device : unit->GetVendorDevice(m_vendor))
            m_combo.AddString(device.vendorModel);
    CString prompt;
    prompt.Format(pelion::Trans(u"@#An unrecognized model %s (%s) founds, please select model type to install. Cancel will skip this camera.@@2-27-090219"),
                  m_model.GetString(), m_address.GetString());
    SetDlgItemText(IDC_CHANGE_MODEL_PROMPT, prompt);
    m_combo.SetCurSel(0);
    return TRUE;
}

void CDlgChangeInstallModel::OnOK()
{
    m_combo.GetWindowText(m_model);
    EndDialog(IDOK);
}

} // namespace pelion::install
