#pragma once

// The auto-find dialog: the operator picks a vendor, the recorder searches its network for that
// vendor's cameras (logging in with the account asked by CDlgAutoFindInput), the found cameras
// are listed with a snapshot each (cameras the recorder has already cannot be ticked), and the
// ticked ones are installed by the base's run. The button labelled Cancel closes with OK (the
// device tree then opens the settings of what was installed); Back and Escape close with
// Cancel, and the device tree offers its choice of install method again.
//
// Every kernel message is sent synchronously while the kernel handles a reply: its objects live
// only during the handler, which copies what it keeps. User-interface thread only.

#include "Pelion/common/controls/CAutoFindListCtrl.h"
#include "Pelion/common/controls/CItemInfo.h"
#include "Pelion/common/dialogs/ModuleResources.h"
#include "Pelion/settings/install/CDlgInstallCamBase.h"
#include "Pelion/settings/install/InstallResources.h"
#include "TarselKernel/elements/KernelTags.h"

#include <functional>
#include <memory>
#include <vector>

namespace wq {
class CVantorUnit;
}

namespace pelion::install {

/** Asks the account and password the recorder logs in to the cameras with. */
class CDlgAutoFindInput : public pelion::ModuleDialog<InstallModule, CWqdDialog> {
public:
    explicit CDlgAutoFindInput(CString vendor, CWnd* parent = nullptr);

    CString m_account;
    CString m_password;
    wq::GenericAutoFindTag GetSearchParameters() const { return m_parameters; }
    bool Accepted() const { return m_accepted; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    CString m_vendor;
    wq::GenericAutoFindTag m_parameters;
    bool m_accepted = false;
};

struct AutoFindFamily;

class CDlgAutoFindCamera : public pelion::ModuleDialog<InstallModule, CDlgInstallCamBase> {
public:
    CDlgAutoFindCamera(GUID recorder, CameraFamilyMask families, wq::TarselBackground& controller, CWnd* parent = nullptr);
    ~CDlgAutoFindCamera() override;

    static int FoundCameraCount;
    static CString LastAutoFindVendor;

    /** The vendor entries of a family mask, in the list's order. */
    static std::vector<CString> VendorEntries(CameraFamilyMask families);

    bool BackRequested() const { return m_backRequested; }
    CAutoFindListCtrl& List() { return m_list; }
    CComboBox& Vendors() { return m_vendors; }
    /** The login the login dialog starts with (tests and the next search). */
    void SetLastLogin(const CString& account, const CString& password)
    {
        m_lastAccount = account;
        m_lastPassword = password;
    }

    /** Where the dialog registers itself, after each search, as the window that hears that the
     *  operator cancelled the main frame's waiting dialog; it withdraws (null) when it goes. */
    using WaitingCancelSlot = std::function<void(CWnd*)>;
    void SetWaitingCancelSlot(WaitingCancelSlot slot) { m_waitingCancelSlot = std::move(slot); }
    /** The transaction of the last search sent (null before the first). */
    GUID PendingSearch() const { return m_pendingSearch; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnVendorChanged();
    afx_msg void OnSearch();
    afx_msg void OnInstall();
    afx_msg void OnBack();
    afx_msg void OnSelectAll();
    afx_msg LRESULT OnVantorConnectionInfo(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWqdvGetImage(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnGenericGetImage(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnGetImageFailed(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnWqdvAutoFind(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnListImagePushed(WPARAM row, LPARAM column);
    afx_msg LRESULT OnWaitingCancelled(WPARAM, LPARAM);

protected:
    void OnCameraInstalled(FoundCameraInfo& camera) override;
    DECLARE_MESSAGE_MAP()

private:
    void OnCameraAutoFind(const AutoFindFamily& family, LPARAM lParam);
    void AddQuironRows(const wq::GenericAutoFindList& list);
    void SetListLayout(int layout, bool opening = false);
    void ShowCameraCounts(bool show);
    void AddCameraRow(const FoundCameraInfo& record, bool enabled, GUID snapshot);
    void AddServerChannelRow(const FoundCameraInfo& record, bool enabled, GUID snapshot);
    int RowOfSnapshot(GUID snapshot, const CString* address = nullptr) const;
    void SubscribeSearchReplies();
    void UnsubscribeSearchReplies();
    void DeleteItemInfos();
    void WithdrawSearch();

    CComboBox m_vendors;
    CAutoFindListCtrl m_list;
    CButton m_install;
    std::vector<FoundCameraInfo> m_found;
    std::vector<std::unique_ptr<CAutoFindItemInfo>> m_itemInfos;
    CString m_recorderAddress;
    wq::CVantorUnit* m_unit = nullptr;
    CString m_lastAccount;
    CString m_lastPassword;
    GUID m_pendingSearch{};
    GUID m_firstReply{};
    wq::GenericAutoFindTag m_searchParameters;
    CameraFamilyMask m_families;
    int m_layout = 0;
    bool m_backRequested = false;
    bool m_subscribed = false;
    WaitingCancelSlot m_waitingCancelSlot;
    bool m_registeredForWaiting = false;
};

} // namespace pelion::install
