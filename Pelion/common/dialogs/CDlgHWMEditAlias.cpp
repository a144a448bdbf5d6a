#include "Pelion/common/dialogs/CDlgHWMEditAlias.h"

#include "Pelion/common/dialogs/Resource.h"
#include "Pelion/common/rules/AliasRules.h"
#include "TarselCommon/controls/CMessageBox.h"

using namespace pelion::res;

BEGIN_MESSAGE_MAP(CDlgHWMEditAlias, CWqdDialog)
    ON_BN_CLICKED(IDC_ALIAS_RESET, &CDlgHWMEditAlias::OnDefault)
END_MESSAGE_MAP()

CDlgHWMEditAlias::CDlgHWMEditAlias(CTreeCtrl* tree, const WCHAR* defaultName, const WCHAR* currentName, CWnd* parent)
    : CommonDialog(IDD_HWM_EDIT_ALIAS, parent), m_defaultName(defaultName ? defaultName : u""),
      m_currentName(currentName ? currentName : u""), m_tree(tree)
{
}

void CDlgHWMEditAlias::SetItemName(CTreeCtrl& tree, HTREEITEM item, const CString& name)
{
    if (item == nullptr)
        return;
    const CString text = tree.GetItemText(item);
    const int tab = text.Find(u'\t');
    if (tab < 0)
        return;
    tree.SetItemText(item, name + text.Mid(tab));
}

void CDlgHWMEditAlias::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ALIAS_DEFAULT, m_defaultEdit);
    DDX_Control(dx, IDC_ALIAS_NEW, m_newEdit);
}

BOOL CDlgHWMEditAlias::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    m_defaultEdit.SetWindowText(m_defaultName);
    m_defaultEdit.EnableWindow(FALSE);
    m_newEdit.SetLimitText(pelion::AliasRules::kMaxChars);
    m_newEdit.SetWindowText(m_currentName);
    return FALSE;
}

void CDlgHWMEditAlias::OnDefault() { m_newEdit.SetWindowText(m_defaultName); }

void CDlgHWMEditAlias::OnOK()
{
    CString name;
    m_newEdit.GetWindowText(name);
    if (!pelion::AliasRules::IsValid(name)) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#Alias name is invaild!@@1-HWM Edit Alias Name Dialog-100412"));
        return;
    }
    if (m_tree != nullptr)
        SetItemName(*m_tree, m_tree->GetSelectedItem(), name);
    EndDialog(IDOK);
}
