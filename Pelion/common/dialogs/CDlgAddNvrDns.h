#pragma once

// Asks for the IP address or DNS name of a recorder to add (or, given the current address, to
// modify). The text must resolve, within one deadline and without freezing the window, and must
// not be one of the known addresses (compared without regard to case).

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/rules/HostResolver.h"
#include "TarselCommon/controls/CWqdWnd.h"

#include <vector>

class CDlgAddNvrDns : public pelion::CommonDialog<CWqdDialog> {
    DECLARE_MESSAGE_MAP()

public:
    explicit CDlgAddNvrDns(CWnd* parent = nullptr, pelion::HostResolver resolver = pelion::HostResolver());

    /** Set to the current address to modify it; after OK the accepted text. */
    CString m_address;
    std::vector<CString> m_knownAddresses;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CEdit& AddressEdit() { return m_edit; }
    void DoDataExchange(CDataExchange* dx) override;

private:
    CEdit m_edit;
    pelion::HostResolver m_resolver;
    bool m_resolving = false;
    bool m_cancelled = false;
};
