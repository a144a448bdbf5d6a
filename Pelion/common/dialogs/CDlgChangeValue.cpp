#include "Pelion/common/dialogs/CDlgChangeValue.h"

#include "Pelion/common/dialogs/Resource.h"

using namespace pelion::res;

BEGIN_MESSAGE_MAP(CDlgChangeValue, CWqdDialog)
    ON_EN_CHANGE(IDC_NEW_VALUE, &CDlgChangeValue::OnChangeNewValue)
END_MESSAGE_MAP()

CDlgChangeValue::CDlgChangeValue(const CString& valueName, const pelion::CloseKey& current, CWnd* parent)
    : CommonDialog(IDD_CHANGE_VALUE, parent), m_valueName(valueName), m_currentValue(current)
{
}

void CDlgChangeValue::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CURRENT_VALUE, m_current);
    DDX_Control(dx, IDC_NEW_VALUE, m_new);
    DDX_Control(dx, IDC_CONFIRM_VALUE, m_confirm);
    DDX_Control(dx, IDC_STRENGTH, m_strength);
}

CString CDlgChangeValue::Lower(const WCHAR* key) const
{
    CString text;
    text.Format(pelion::Trans(key), m_lowerName);
    return text;
}

void CDlgChangeValue::SetHint(Field field, const CString& hint, bool error)
{
    m_hints[field] = hint;
    m_errors[field] = error;
    m_edits[field]->setBkgndText(hint, error ? kErrorColour : kHintColour);
    m_edits[field]->expressAsErrorEdit(error);
}

BOOL CDlgChangeValue::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    // The title and the labels keep the name as given; the hints use it in lower case.
    auto named = [this](const WCHAR* key) {
        CString text;
        text.Format(pelion::Trans(key), m_valueName);
        return text;
    };
    SetWindowText(named(u"@#Change %s@@1-19-091112"));
    SetDlgItemText(IDC_CURRENT_LABEL, named(u"@#Current %s@@1-19-100317"));
    SetDlgItemText(IDC_NEW_LABEL, named(u"@#New %s@@1-19-100317"));
    SetDlgItemText(IDC_CONFIRM_LABEL, named(u"@#Confirm %s@@1-19-100317"));
    m_lowerName = m_valueName;
    m_lowerName.MakeLower();
    SetHint(Current, Lower(u"@#Enter current %s@@1-19-091112"), false);
    SetHint(New, Lower(u"@#Enter new %s@@1-19-091112"), false);
    SetHint(Confirm, Lower(u"@#Enter the new %s again@@1-19-091112"), false);
    if (!m_currentValue.HasKey())
        m_current.SetReadOnly(TRUE);
    m_current.SetFocus();
    return FALSE;
}

void CDlgChangeValue::OnChangeNewValue()
{
    CString text;
    m_new.GetWindowText(text);
    m_strength.SetPasswordStrength(wq::CPasswordStrengthManager::GetInstance()->GetPasswordScore(text, nullptr), TRUE);
}

void CDlgChangeValue::OnOK()
{
    CString current, typed, again;
    m_current.GetWindowText(current);
    m_new.GetWindowText(typed);
    m_confirm.GetWindowText(again);
    // With no key yet the read-only empty field is the right answer; otherwise the typed key is
    // checked against the stored digest.
    const bool currentRight = m_currentValue.HasKey() ? m_currentValue.Matches(current) : current.IsEmpty();
    if (!currentRight) {
        m_current.SetWindowText(u"");
        m_new.SetWindowText(u"");
        m_confirm.SetWindowText(u"");
        SetHint(Current, Lower(u"@#Invalid %s@@1-19-091112"), true);
        m_current.SetFocus();
        return;
    }
    SetHint(Current, Lower(u"@#Enter current %s@@1-19-091112"), false);
    if (typed.IsEmpty() && again.IsEmpty()) {
        // No key: what that means is the caller's to decide (the administrator's page asks first).
        m_newValue = pelion::CloseKey();
        EndDialog(IDOK);
        return;
    }
    std::optional<pelion::CloseKey> made;
    if (typed == again)
        made = pelion::CloseKey::Create(typed);
    if (!made) {
        m_new.SetWindowText(u"");
        m_confirm.SetWindowText(u"");
        SetHint(New, Lower(u"@#New %s is inconsistent@@1-19-091112"), true);
        m_new.SetFocus();
        return;
    }
    m_newValue = *made;
    EndDialog(IDOK);
}
