#pragma once

// The connection page of a camera vendor, made from the vendor's row of the policy table
// (ConnectionPolicies.h): the fields of the row as a field table in the row's check order, the
// row's lists, the Support PTZ list shown for video servers only, and the Restore and Save to
// Flash buttons where the row has them. One class serves every vendor; a vendor's page holds only
// what its row says.
//
// What it adds to the frame: the address and router boxes begin with 1 to 223; the subnet mask and
// default router are always disabled (the recorder keeps them); a video server's input number is
// not editable while it is "0"; after a save the address boxes show what the channel holds.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/camera/CCameraPage.h"
#include "Pelion/settings/camera/ConnectionPolicies.h"

class CPageVendorConnection : public CCameraPage {
    DECLARE_MESSAGE_MAP()

public:
    CPageVendorConnection(const pelion::settings::ConnectionPolicy& policy, wq::TarselBackground* controller = nullptr);
    ~CPageVendorConnection() override;

    const pelion::settings::ConnectionPolicy& Policy() const { return m_policy; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool Validate() override;
    bool ReportRefusal(int labelId, const CString& detail) override;
    void EnableControls(BOOL editable) override;
    /** The lists whose items come from the camera's profile (the PTZ protocols). */
    void LoadProfile() override;

    /** The code a list shows (its selected item's); empty when nothing is selected. */
    CString ListCode(int control) const;

    /** Restore: asks, and on Yes has the recorder reset the camera to its factory settings. */
    void OnRestore();
    /** Save: asks, and on Yes has the recorder store the camera's settings in its flash. */
    void OnSaveToFlash();

protected:
    HINSTANCE TemplateModule() const override;
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    bool ModifiedAfterLoad(const wq::CEleChannel& channel) const override;

private:
    struct ShownChoice {
        CString text;
        CString code;
    };
    bool ListShown(const pelion::settings::ConnectionList& list) const;
    void FillList(size_t list, std::vector<ShownChoice> items);
    void ShowStored(size_t list, const CString& stored);
    void UpdateCameraIdState();
    bool AskCameraAction(const WCHAR* question);

    const pelion::settings::ConnectionPolicy& m_policy;
    /** Per list: its items as filled (the row's, the profile's, or a stored value the list
     *  lacks, each with its code). */
    std::vector<std::vector<ShownChoice>> m_items;
    /** Per list: the code it showed after the last load. */
    std::vector<CString> m_loadedCodes;
    bool m_videoServer = false;
};
