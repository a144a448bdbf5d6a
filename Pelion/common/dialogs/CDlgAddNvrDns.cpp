#include "Pelion/common/dialogs/CDlgAddNvrDns.h"

#include "Pelion/common/dialogs/Resource.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "platform/win/MessagePump.h"

using namespace pelion::res;

BEGIN_MESSAGE_MAP(CDlgAddNvrDns, CWqdDialog)
END_MESSAGE_MAP()

CDlgAddNvrDns::CDlgAddNvrDns(CWnd* parent, pelion::HostResolver resolver)
    : CommonDialog(IDD_ADD_NVR, parent), m_resolver(std::move(resolver))
{
}

void CDlgAddNvrDns::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_NVR_ADDRESS, m_edit);
}

BOOL CDlgAddNvrDns::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    if (!m_address.IsEmpty()) {
        m_edit.SetWindowText(m_address);
        SetWindowText(pelion::Trans(u"@#Modify Orvalis@@2-29-091008"));
    }
    return TRUE;
}

void CDlgAddNvrDns::OnCancel()
{
    // Cancel while a name resolves ends the wait; the dialog closes once it returns.
    if (m_resolving) {
        m_cancelled = true;
        return;
    }
    CWqdDialog::OnCancel();
}

void CDlgAddNvrDns::OnOK()
{
    if (m_resolving)
        return;
    CString text;
    m_edit.GetWindowText(text);
    m_address = text;
    if (text.IsEmpty()) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#Please input IP or Domain Name@@2-29-091008"));
        return;
    }
    // The lookup runs in the C library's own threads; the window keeps handling its messages
    // while it waits, with OK disabled, at most the resolver's deadline.
    m_resolving = true;
    m_cancelled = false;
    CWnd* ok = GetDlgItem(IDOK);
    ok->EnableWindow(FALSE);
    const auto result = m_resolver.Resolve(text.ToUtf8(), nullptr, [this] {
        wq::win::PumpMessages();
        return !m_cancelled;
    });
    m_resolving = false;
    ok->EnableWindow(TRUE);
    if (m_cancelled) {
        CWqdDialog::OnCancel();
        return;
    }
    if (result != pelion::HostResolver::Result::Resolved) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#Invalid IP or Domain Name@@2-29-091008"));
        return;
    }
    for (const CString& known : m_knownAddresses) {
        if (text.CompareNoCase(known) == 0) {
            wq::_MessageBox::Show(this, pelion::Trans(u"@#Duplicate Orvalis@@2-29-090219"));
            return;
        }
    }
    EndDialog(IDOK);
}
