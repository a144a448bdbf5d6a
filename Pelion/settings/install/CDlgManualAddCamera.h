#pragma once

// The manual add dialog: the operator picks a vendor and one of the models the recorder supports
// (or one of the maker's own devices), types the camera's address, login and ports, and adds it
// to the list (one row per video input of a video server); each row asks the recorder for a
// snapshot of its camera. Install Camera checks every listed camera and starts the base's run,
// which removes each installed camera's row. The button labelled Cancel closes with OK (the
// device tree then opens the settings of what was installed); Back, Escape and the close box
// close with Cancel and ask for the choice of install method again.
//
// Passwords are shown masked in the list and never in a message. Kernel messages are sent
// synchronously while the kernel handles a reply; their objects live only during the handler.
// User-interface thread only.

#include "Pelion/common/controls/CXListCtrl.h"
#include "Pelion/common/dialogs/ModuleResources.h"
#include "Pelion/settings/install/CDlgInstallCamBase.h"
#include "Pelion/settings/install/ManualAddResources.h"
#include "Pelion/settings/install/ManualAddRules.h"
#include "platform/mfc/Controls2.h"

#include <memory>
#include <vector>

class CXTBrowseEdit;

namespace wq {
class CVantorUnit;
}

namespace pelion::install {

class CDlgManualAddCamera : public pelion::ModuleDialog<ManualAddModule, CDlgInstallCamBase> {
public:
    CDlgManualAddCamera(GUID recorderGuid, CameraFamilyMask familyMask, wq::TarselBackground& controller,
                        CWnd* parent = nullptr);
    ~CDlgManualAddCamera() override;

    bool BackRequested() const { return m_backRequested; }
    CXListCtrl& List() { return m_list; }
    CComboBox& Vendors() { return m_vendors; }
    CComboBox& Models() { return m_models; }
    CIPAddressCtrl& Address() { return m_ip; }
    /** The layout shown (0 recording file, 1 video server, 2 generic device, 3 IP camera). */
    int Layout() const { return m_layout; }

    /** Asks the recorder for a snapshot of the camera by its family; GUID with every bit set
     *  when no family matches (nothing is sent). */
    GUID RequestCameraImage(const CString& model, const CString& address, const CString& login,
                            const CString& password, const CString& port, const CString& portId,
                            const CString& familyOverride);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnCancel() override;

    afx_msg void OnVendorChanged();
    afx_msg void OnModelChanged();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnInstallCamera();
    afx_msg void OnBack();
    afx_msg LRESULT OnVantorConnectionInfo(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWqdvGetImage(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnWqdgGetImage(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnGenericGetImage(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnGetImageFailed(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnListImagePushed(WPARAM row, LPARAM column);
    afx_msg LRESULT OnListButtonPushed(WPARAM row, LPARAM column);
    afx_msg LRESULT OnListEditEnd(WPARAM row, LPARAM column);
    afx_msg LRESULT OnListCheckboxClicked(WPARAM row, LPARAM column);

protected:
    void OnCameraInstalled(FoundCameraInfo& camera) override;
    DECLARE_MESSAGE_MAP()

private:
    void FillModelCombo();
    void SetInputLayout(int layout);
    bool ValidateInput();
    bool ValidateEntries();
    void AddEntryRow(FoundCameraInfo record, const CString& portIdText);
    void UpdateButtons();
    /** The selected model and its OEM text; false when none is selected. */
    bool SelectedModel(CString& model, CString& oem) const;
    CString AddressText() const;
    CString FieldText(int id) const;
    int RowOfSnapshot(GUID snapshot, const CString* address) const;
    /** The snapshot into the row's picture cell: decoded first when `decode` (see ShowRowSnapshot). */
    void ShowPicture(int row, const char* data, int size, bool decode);

    bool m_backRequested = false;
    CXListCtrl m_list;
    CComboBox m_vendors;
    CComboBox m_models;
    CButton m_delete;
    CButton m_install;
    CIPAddressCtrl m_ip;
    std::unique_ptr<CXTBrowseEdit> m_file;
    CString m_recorderAddress;
    CameraFamilyMask m_familyMask;
    std::vector<CString> m_modelOems; //< the model list's OEM texts, by item
    int m_layout = -1;
    bool m_subscribed = false;
};

} // namespace pelion::install
