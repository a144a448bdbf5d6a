#pragma once

// The "Connection Manager" dialog of a video tile: where to connect (recorder address and port),
// which channel, which transport and which account. Modeless: the tile creates it once, shows it
// again for each connection, and reads the public fields on WQ_ACP_LOGINDLG_OK.

#include "Nimbra/NimbraApi.h"
#include "platform/mfc/Controls2.h"
#include "TarselCommon/controls/CWqdWnd.h"

class NIMBRA_API CLoginDlg : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit CLoginDlg(CWnd* parent = nullptr);

    /** The window that receives WQ_ACP_LOGINDLG_OK. */
    void SetParentWnd(CWnd* wnd) { m_parentWnd = wnd; }

    int m_transport = 2;      //< 2 the suite's stream protocol ("WQRP"), 1 RTP
    CString m_serverAddress;  //< "%d.%d.%d.%d"
    int m_serverPort = 0;
    int m_videoPortMin = 0;
    int m_videoPortMax = 0;
    int m_mainChannel = 0;
    BYTE m_subChannel = 0;    //< the typed number's low 8 bits
    CString m_userName;
    CString m_password;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    afx_msg void OnBnClickedRadioWqsp();
    afx_msg void OnBnClickedRadioRtsp();
    afx_msg void OnEnChangePassword();

    /** The address control (tests and screenshots fill it). */
    CIPAddressCtrl& AddressControl() { return m_serverAddressCtrl; }

private:
    CWnd* m_parentWnd = nullptr;
    CIPAddressCtrl m_serverAddressCtrl;
};

namespace nimbra {
/** Decimal text to integer as the dialogs read their number boxes: leading blanks skipped, an
 *  optional sign, digits up to the first other character; nothing numeric gives 0. */
NIMBRA_API int TextToInt(const CString& text);
} // namespace nimbra
