#pragma once

// Asks which of the recorder's supported models a found camera of an unknown model is; Cancel
// skips the camera.

#include "Pelion/common/dialogs/ModuleResources.h"
#include "Pelion/settings/install/InstallResources.h"
#include "TarselCommon/controls/CWqdWnd.h"

namespace wq {
class TarselBackground;
}

namespace pelion::install {

class CDlgChangeInstallModel : public pelion::ModuleDialog<InstallModule, CWqdDialog> {
public:
    CDlgChangeInstallModel(const WCHAR* model, const WCHAR* address, const WCHAR* vendor, const WCHAR* recorderAddress,
                           int portId, wq::TarselBackground& controller, CWnd* parent = nullptr);

    /** The chosen model after OK; the camera's own before. */
    CString GetSelectedModel() const { return m_model; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CComboBox& ModelCombo() { return m_combo; }

private:
    CString m_model;
    CString m_vendor;
    CString m_address;
    CString m_recorderAddress;
    int m_portId;
    wq::TarselBackground& m_controller;
    CComboBox m_combo;
};

} // namespace pelion::install
