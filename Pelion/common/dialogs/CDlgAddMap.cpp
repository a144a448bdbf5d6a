/*
 * Asks for a map's name, its address (a URL or an HTML file) and an auto-fit choice. OnOK reads
 * both texts straight from their controls and stores them in members just before closing with
 * IDOK; an empty one shows a message and keeps the dialog open.
 */
#include "Pelion/common/dialogs/CDlgAddMap.h"

#include "Pelion/common/dialogs/Resource.h"
#include "TarselCommon/controls/CMessageBox.h"

using namespace pelion::res;

CDlgAddMap::CDlgAddMap(CWnd* parent) : CommonDialog(IDD_ADD_MAP, parent) {}

void CDlgAddMap::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MAP_NAME, m_name);
    DDX_Control(dx, IDC_MAP_ADDRESS, m_addressEdit);
    DDX_Check(dx, IDC_MAP_AUTO_FIT, m_autoFit);
}

BOOL CDlgAddMap::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    m_addressEdit.Initialize(this, BES_XT_CHOOSEFILE);
    m_addressEdit.SetDlgFilter(u"HTML (*.html, *.htm)|*.html;*.htm|All Files (*.*)|*.*||");
    m_name.SetFocus();
    // FALSE keeps the focus set above; TRUE would let Windows move it to the default control.
    return FALSE;
}

void CDlgAddMap::OnOK()
{
    CString name, address;
    m_name.GetWindowText(name);
    m_addressEdit.GetWindowText(address);
    if (name.IsEmpty()) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#Please input Map Name@@2-29-090219"));
        return;
    }
    if (address.IsEmpty()) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#Please input URL/File Path(html)@@2-29-090219"));
        return;
    }
    // Brings the check box into m_autoFit.
    if (!UpdateData(TRUE))
        return;
    // The address is kept as typed; the texts that carry it into XML escape it there.
    m_displayName = name;
    m_address = address;
    EndDialog(IDOK);
}
