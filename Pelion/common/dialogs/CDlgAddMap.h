#pragma once

// Asks for the name and the address (web address or HTML file) of a new map; OK only with both.

#include "Pelion/common/dialogs/CommonResources.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/toolkit/controls/CXTBrowseEdit.h"

class CDlgAddMap : public pelion::CommonDialog<CWqdDialog> {
public:
    explicit CDlgAddMap(CWnd* parent = nullptr);

    CString m_displayName;
    CString m_address;
    int m_autoFit = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CEdit& NameEdit() { return m_name; }
    CXTBrowseEdit& AddressEdit() { return m_addressEdit; }

private:
    CEdit m_name;
    CXTBrowseEdit m_addressEdit;
};
