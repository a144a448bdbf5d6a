/*
 * Fills a connection form with default values and hands the user's entries back through public
 * fields. OnInitDialog writes the defaults into the controls, the radio handlers store the
 * transport when a button is clicked, and OnOK reads the other controls into the fields before it
 * posts the result message to the window given to SetParentWnd. The number boxes go through
 * TextToInt, which turns bad text into a number instead of refusing it.
 */
#include "Nimbra/dialogs/CLoginDlg.h"

#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/app/Resource.h"

#include <climits>

using namespace nimbra::res;

namespace nimbra {

int TextToInt(const CString& text)
{
    int i = 0;
    const int n = text.GetLength();
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r' || text[i] == u'\v' || text[i] == u'\f'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long value = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Stopping one above INT_MAX serves both signs: "-2147483648" stays exact, while
        // "2147483648" is cut to 2147483647 below. "-12ab" gives -12.
        value = value * 10 + (text[i] - u'0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // saturate: typed digits never overflow
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

} // namespace nimbra

BEGIN_MESSAGE_MAP(CLoginDlg, CWqdDialog)
    ON_BN_CLICKED(IDC_RADIO_WQSP, &CLoginDlg::OnBnClickedRadioWqsp)
    ON_BN_CLICKED(IDC_RADIO_RTSP, &CLoginDlg::OnBnClickedRadioRtsp)
    ON_EN_CHANGE(IDC_PASSWORD, &CLoginDlg::OnEnChangePassword)
END_MESSAGE_MAP()

CLoginDlg::CLoginDlg(CWnd* parent) : CWqdDialog(IDD_LOGIN, parent) {}

void CLoginDlg::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SERVER_IP, m_serverAddressCtrl);
}

BOOL CLoginDlg::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    nimbra::TranslateDialog(this);

    m_serverAddressCtrl.SetAddress(127, 0, 0, 1);
    // Has to agree with the initial m_transport of 2, since only the two click handlers change
    // that field.
    CheckRadioButton(IDC_RADIO_WQSP, IDC_RADIO_RTSP, IDC_RADIO_WQSP);
    SetDlgItemText(IDC_SERVER_PORT, u"60002");
    SetDlgItemText(IDC_VIDEO_PORT_MIN, u"50000");
    SetDlgItemText(IDC_VIDEO_PORT_MAX, u"59999");
    SetDlgItemText(IDC_MAIN_CHANNEL, u"1");
    SetDlgItemText(IDC_SUB_CHANNEL, u"0");
    SetDlgItemText(IDC_USERNAME, u"Admin");
    SetDlgItemText(IDC_PASSWORD, nimbra::Settings::DefaultPassword());
    return TRUE;
}

void CLoginDlg::OnOK()
{
    BYTE a = 0, b = 0, c = 0, d = 0;
    m_serverAddressCtrl.GetAddress(a, b, c, d);
    m_serverAddress.Format(u"%d.%d.%d.%d", static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));

    auto number = [this](int id) {
        CString text;
        GetDlgItemText(id, text);
        return nimbra::TextToInt(text);
    };
    m_serverPort = number(IDC_SERVER_PORT);
    m_videoPortMin = number(IDC_VIDEO_PORT_MIN);
    m_videoPortMax = number(IDC_VIDEO_PORT_MAX);
    m_mainChannel = number(IDC_MAIN_CHANNEL);
    // The mask keeps the low byte: 257 gives 1 and -1 gives 255.
    m_subChannel = static_cast<BYTE>(number(IDC_SUB_CHANNEL) & 0xFF);
    GetDlgItemText(IDC_USERNAME, m_userName);
    GetDlgItemText(IDC_PASSWORD, m_password);

    // Comes after the fields are filled, because the receiver reads them.
    nimbra::PostResult(m_parentWnd, nimbra::ResultMessages().loginDlgOk);
    EndDialog(IDOK);
}

void CLoginDlg::OnBnClickedRadioWqsp() { m_transport = 2; }
void CLoginDlg::OnBnClickedRadioRtsp() { m_transport = 1; }
void CLoginDlg::OnEnChangePassword() {}
