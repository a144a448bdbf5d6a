/*
 * Runs two name dialogs on the same typing helpers. PreTranslateMessage watches for Backspace and
 * Delete before the combo box sees the key, and the edit-change handlers then complete the typed
 * text unless one of those keys is down. OnInitDialog fills the boxes from data that the caller
 * supplied beforehand, and OnOK reads the final text from the box, since the field holds just what
 * was typed before completion.
 */
#include "Nimbra/dialogs/CNameDialogs.h"

#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/app/Resource.h"

using namespace nimbra::res;

namespace {

// Completion while typing: the box selects the first entry that begins with the typed text and
// highlights the completed part, so that further typing replaces it.
void CompleteTyping(CComboBox& box, CString& field, bool deleting)
{
    box.GetWindowText(field);
    // The field is updated even when nothing is completed. Completing after a deletion would put
    // the removed characters straight back.
    if (deleting || field.IsEmpty())
        return;
    const DWORD selection = box.GetEditSel();
    const bool remembered = selection != static_cast<DWORD>(CB_ERR);
    const int start = LOWORD(selection);
    const int end = HIWORD(selection);
    const int length = field.GetLength();
    // SelectString matches a prefix without regard to case and replaces the box's text with the
    // entry found. Without a match the typed text is written again, which moves the caret, so the
    // remembered selection is restored.
    if (box.SelectString(-1, field) == CB_ERR) {
        box.SetWindowText(field);
        if (remembered)
            box.SetEditSel(start, end);
    }
    // With the caret at the end, the completed part is selected: "pa" completed to "pat001"
    // highlights "t001". A caret inside the text stays where it was.
    if (!remembered || end >= length)
        box.SetEditSel(length, -1);
    else
        box.SetEditSel(start, end);
}

/** Backspace or Delete held down: the dialogs do not complete then. */
void TrackDeleting(const MSG* msg, bool& deleting)
{
    if (msg->wParam != VK_BACK && msg->wParam != VK_DELETE)
        return;
    if (msg->message == WM_KEYDOWN)
        deleting = true;
    else if (msg->message == WM_KEYUP)
        deleting = false;
}

} // namespace

// ---- CSavePresetDlg ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSavePresetDlg, CWqdDialog)
    ON_CBN_SELCHANGE(IDC_PRESET_SLOT, &CSavePresetDlg::OnSelChangeSlot)
    ON_CBN_EDITCHANGE(IDC_PRESET_TAG, &CSavePresetDlg::OnEditChangeTag)
END_MESSAGE_MAP()

CSavePresetDlg::CSavePresetDlg(int count, const std::map<unsigned int, CString>& presets, CWnd* parent)
    : CWqdDialog(IDD_SAVE_PRESET, parent), m_presetCount(count), m_presets(&presets)
{
}

void CSavePresetDlg::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PRESET_SLOT, m_slotList);
    DDX_Control(dx, IDC_PRESET_TAG, m_tagBox);
}

BOOL CSavePresetDlg::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    nimbra::TranslateDialog(this);
    loadCurrentPreset(m_presetCount, *m_presets);
    // FALSE tells the dialog manager that the focus has been set here.
    m_tagBox.SetFocus();
    return FALSE;
}

BOOL CSavePresetDlg::PreTranslateMessage(MSG* msg)
{
    TrackDeleting(msg, m_deleting);
    return CWqdDialog::PreTranslateMessage(msg);
}

// Builds one row per identifier in both boxes, in ascending order, so that a row number means the
// same slot in each. "?" marks a free slot, which gets a generated tag. Identifiers above `count`
// in `presets` add further rows.
bool CSavePresetDlg::loadCurrentPreset(int count, const std::map<unsigned int, CString>& presets)
{
    if (count <= 0 || !m_tagBox.GetSafeHwnd())
        return false;
    std::map<unsigned int, CString> table;
    for (int id = 1; id <= count; ++id)
        table[static_cast<unsigned int>(id)] = u"?";
    for (const auto& [id, text] : presets)
        table[id] = text;

    const CString defaultName = nimbra::Trans(u"@#PRESET@@1-209-090219");
    m_slotList.ResetContent();
    m_tagBox.ResetContent();
    long long selected = count - 1;
    for (const auto& [id, text] : table) {
        CString row;
        if (text != u"?") {
            row.Format(u"[%02d]: %s", static_cast<int>(id), text);
            m_slotList.AddString(row);
            m_tagBox.AddString(text);
        } else {
            row.Format(u"[%02d]: ", static_cast<int>(id));
            m_slotList.AddString(row);
            CString name;
            name.Format(u"%s-%02d", defaultName, static_cast<int>(id));
            m_tagBox.AddString(name);
            // Ends at the lowest free slot, or at row count - 1 if none is free. With count 3 and
            // only preset 1 used, `selected` starts at 2 and identifier 2 lowers it to 1.
            if (selected >= static_cast<long long>(id))
                selected = static_cast<long long>(id) - 1;
        }
    }
    m_slotList.SetCurSel(static_cast<int>(selected));
    m_tagBox.SetCurSel(static_cast<int>(selected));
    return true;
}

// Relies on the equal row order that loadCurrentPreset gives both boxes.
void CSavePresetDlg::OnSelChangeSlot() { m_tagBox.SetCurSel(m_slotList.GetCurSel()); }

void CSavePresetDlg::OnEditChangeTag() { CompleteTyping(m_tagBox, m_presetTag, m_deleting); }

void CSavePresetDlg::OnOK()
{
    // This is the zero-based row, so slot [01] gives 0; with no row selected it is CB_ERR.
    m_presetIndex = m_slotList.GetCurSel();
    m_tagBox.GetWindowText(m_presetTag);
    EndDialog(IDOK);
}

// ---- CEditDialog -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditDialog, CWqdDialog)
    ON_CBN_EDITCHANGE(IDC_NAME, &CEditDialog::OnEditChangeName)
    ON_CBN_SELCHANGE(IDC_NAME, &CEditDialog::OnSelChangeName)
END_MESSAGE_MAP()

CEditDialog::CEditDialog(CWnd* parent, CString name) : CWqdDialog(IDD_EDIT_NAME, parent), m_name(std::move(name)) {}

// Has to be called before the dialog opens, because OnInitDialog copies the names into the box.
void CEditDialog::appendName(CString name)
{
    if (!name.IsEmpty())
        m_names.push_back(std::move(name));
}

void CEditDialog::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_okButton);
    DDX_Control(dx, IDC_NAME, m_nameBox);
}

BOOL CEditDialog::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    nimbra::TranslateDialog(this);
    for (const CString& name : m_names)
        m_nameBox.AddString(name);
    if (m_name.IsEmpty()) {
        for (int n = 1;; ++n) {
            CString proposal;
            proposal.Format(u"pat%03d", n);
            // Takes the first free number: with pat001 and pat002 in the list the proposal is
            // pat003.
            if (m_nameBox.FindStringExact(-1, proposal) == CB_ERR) {
                m_name = proposal;
                break;
            }
        }
    }
    m_nameBox.SetWindowText(m_name);
    UpdateOk();
    // The name box has the keys, its text chosen: typing replaces the proposal.
    m_nameBox.SetFocus();
    m_nameBox.SetEditSel(0, -1);
    return FALSE;
}

BOOL CEditDialog::PreTranslateMessage(MSG* msg)
{
    TrackDeleting(msg, m_deleting);
    return CWqdDialog::PreTranslateMessage(msg);
}

void CEditDialog::UpdateOk()
{
    // The box's text is what OK takes, so it is the text that must be new.
    CString text;
    m_nameBox.GetWindowText(text);
    // FindStringExact ignores case, so "Gate" in the list also blocks "gate".
    m_okButton.EnableWindow(!text.IsEmpty() && m_nameBox.FindStringExact(-1, text) == CB_ERR);
}

void CEditDialog::OnEditChangeName()
{
    // Completion comes first because it can change the text that UpdateOk checks.
    CompleteTyping(m_nameBox, m_name, m_deleting);
    UpdateOk();
}

// A picked entry is an existing name. The edit text is not yet updated at this notification, so
// UpdateOk could not be used.
void CEditDialog::OnSelChangeName() { m_okButton.EnableWindow(FALSE); }

void CEditDialog::OnOK()
{
    m_nameBox.GetWindowText(m_name);
    EndDialog(IDOK);
}
