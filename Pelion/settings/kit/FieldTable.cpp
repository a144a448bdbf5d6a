#include "Pelion/settings/kit/FieldTable.h"

#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Wnd.h"

#include <cstdlib>

namespace pelion::settings {

namespace {

constexpr WORD kEditChange = 0x0300; // EN_CHANGE
constexpr WORD kSetFocus = 0x0100;   // EN_SETFOCUS
constexpr WORD kClicked = 0;         // BN_CLICKED
constexpr WORD kSelChange = 1;       // CBN_SELCHANGE

bool Same(const CString& a, const CString& b, bool exact) { return exact ? a == b : a.CompareNoCase(b) == 0; }

CString WindowText(HWND control)
{
    if (control == nullptr)
        return CString();
    const int length = GetWindowTextLengthW(control);
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    const int read = GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<size_t>(read < 0 ? 0 : read));
    return CString(text.c_str());
}

CString ListItem(HWND list, int index)
{
    const int length = static_cast<int>(SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
    if (length < 0)
        return CString();
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return CString(text.c_str());
}

void FillList(HWND list, const std::vector<CString>& items)
{
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const CString& item : items)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
}

} // namespace

bool IsDigits(const CString& text) { return !text.IsEmpty() && text.SpanIncluding(u"0123456789") == text; }

bool IsDottedAddress(const CString& text)
{
    int parts = 0;
    int digits = 0;
    int value = 0;
    for (int i = 0; i <= text.GetLength(); ++i) {
        const WCHAR c = i < text.GetLength() ? text[i] : u'.';
        if (c == u'.') {
            if (digits == 0 || value > 255 || ++parts > 4)
                return false;
            digits = value = 0;
        } else if (c >= u'0' && c <= u'9' && digits < 3) {
            ++digits;
            value = value * 10 + (c - u'0');
        } else {
            return false;
        }
    }
    return parts == 4;
}

PageFields::PageFields(CWnd& page, std::vector<FieldRow> rows)
    : m_page(page), m_rows(std::move(rows)), m_values(m_rows.size()), m_loaded(m_rows.size())
{
}

size_t PageFields::IndexOf(int control) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].control == control || (m_rows[i].kind == FieldKind::Radio && m_rows[i].second == control))
            return i;
    return m_rows.size();
}

const FieldRow* PageFields::Row(int control) const
{
    const size_t i = IndexOf(control);
    return i < m_rows.size() ? &m_rows[i] : nullptr;
}

void PageFields::Init()
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const FieldRow& row = m_rows[i];
        if (row.kind == FieldKind::List && !row.items.empty()) {
            std::vector<CString> items(row.items.begin(), row.items.end());
            FillList(GetDlgItem(m_page.GetSafeHwnd(), row.control), items);
            SendMessageW(GetDlgItem(m_page.GetSafeHwnd(), row.control), CB_SETCURSEL, 0, 0);
        }
        if (row.initial != nullptr)
            ShowControl(row, row.initial);
    }
    Read();
}

CString PageFields::ReadControl(const FieldRow& row) const
{
    const HWND control = GetDlgItem(m_page.GetSafeHwnd(), row.control);
    switch (row.kind) {
    case FieldKind::Text:
        return WindowText(control);
    case FieldKind::Check:
        return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? CString(row.on) : CString(row.off);
    case FieldKind::Radio:
        if (SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return row.on;
        return SendMessageW(GetDlgItem(m_page.GetSafeHwnd(), row.second), BM_GETCHECK, 0, 0) == BST_CHECKED
                   ? CString(row.off)
                   : CString();
    case FieldKind::List: {
        const int selected = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
        return selected < 0 ? CString() : ListItem(control, selected);
    }
    case FieldKind::Slider: {
        CString number;
        number.Format(u"%d", static_cast<int>(SendMessageW(control, TBM_GETPOS, 0, 0)));
        return number;
    }
    }
    return CString();
}

void PageFields::ShowControl(const FieldRow& row, const CString& value)
{
    const HWND control = GetDlgItem(m_page.GetSafeHwnd(), row.control);
    switch (row.kind) {
    case FieldKind::Text:
        SetWindowTextW(control, value.GetString());
        break;
    case FieldKind::Check:
        SendMessageW(control, BM_SETCHECK, value.CompareNoCase(row.on) == 0 ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case FieldKind::Radio: {
        const bool first = value.CompareNoCase(row.on) == 0;
        SendMessageW(control, BM_SETCHECK, first ? BST_CHECKED : BST_UNCHECKED, 0);
        SendMessageW(GetDlgItem(m_page.GetSafeHwnd(), row.second), BM_SETCHECK, first ? BST_UNCHECKED : BST_CHECKED,
                     0);
        break;
    }
    case FieldKind::List: {
        const int count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
        int chosen = -1;
        // The item equal to the value first; a list that adds what it lacks takes no other item
        // for it, the others take the first that begins with it.
        for (int i = 0; i < count && chosen < 0 && !value.IsEmpty(); ++i)
            if (ListItem(control, i).CompareNoCase(value) == 0)
                chosen = i;
        for (int i = 0; i < count && chosen < 0 && !value.IsEmpty() && !row.addMissing; ++i)
            if (ListItem(control, i).Left(value.GetLength()).CompareNoCase(value) == 0)
                chosen = i;
        if (chosen < 0 && row.addMissing && !value.IsEmpty())
            // What the camera holds is shown as it is, not replaced by the first choice.
            chosen = static_cast<int>(SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value.GetString())));
        else if (chosen < 0 && !row.addMissing)
            chosen = count > 0 ? 0 : -1;
        SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
        break;
    }
    case FieldKind::Slider: {
        const int position = value.IsEmpty() ? 0 : static_cast<int>(std::strtol(value.ToUtf8().c_str(), nullptr, 10));
        SendMessageW(control, TBM_SETPOS, TRUE, position);
        // The number beside it shows the value as stored (a decimal, one beyond the range) until
        // the slider is moved.
        if (row.second != 0 && !value.IsEmpty())
            SetWindowTextW(GetDlgItem(m_page.GetSafeHwnd(), row.second), value.GetString());
        else
            ShowSliderNumber(row);
        break;
    }
    }
}

void PageFields::ShowSliderNumber(const FieldRow& row)
{
    if (row.second == 0)
        return;
    CString number;
    number.Format(u"%d", static_cast<int>(SendMessageW(GetDlgItem(m_page.GetSafeHwnd(), row.control), TBM_GETPOS, 0, 0)));
    SetWindowTextW(GetDlgItem(m_page.GetSafeHwnd(), row.second), number.GetString());
}

FieldChange PageFields::OnScroll(HWND slider, UINT code)
{
    constexpr UINT kEndScroll = 8; // SB_ENDSCROLL
    if (slider == nullptr)
        return FieldChange::None;
    const size_t i = IndexOf(GetDlgCtrlID(slider));
    if (i >= m_rows.size() || m_rows[i].kind != FieldKind::Slider)
        return FieldChange::None;
    if (code != kEndScroll) {
        // The number follows the thumb; the value changes once the slider comes to rest.
        ShowSliderNumber(m_rows[i]);
        return FieldChange::None;
    }
    const CString now = ReadControl(m_rows[i]);
    if (now == m_values[i])
        return FieldChange::None;
    m_values[i] = now;
    ShowSliderNumber(m_rows[i]);
    return m_rows[i].immediate ? FieldChange::Immediate : FieldChange::Edit;
}

void PageFields::Load(const FieldStore& record)
{
    for (const FieldRow& row : m_rows) {
        if (row.key == nullptr)
            continue;
        const CString value = record.Get(row.key);
        if (value.IsEmpty() && row.keepOnEmpty)
            continue;
        // A stored secret never reaches a control.
        ShowControl(row, row.secret && !value.IsEmpty() ? CString(kStoredSecretMark) : row.secret ? CString() : value);
    }
    Read();
    m_loaded = m_values;
    m_hasLoaded = true;
    UpdateDependents();
}

void PageFields::KeepAsLoaded() { m_loaded = m_values; }

bool PageFields::ShowsChange(const FieldStore& loaded, const FieldStore& now) const
{
    for (const FieldRow& row : m_rows)
        if (row.key != nullptr && loaded.Get(row.key) != now.Get(row.key))
            return true;
    return false;
}

void PageFields::Read()
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_values[i] = ReadControl(m_rows[i]);
}

CString PageFields::Value(int control) const
{
    const size_t i = IndexOf(control);
    return i < m_rows.size() ? m_values[i] : CString();
}

void PageFields::Show(int control, const CString& value)
{
    const size_t i = IndexOf(control);
    if (i >= m_rows.size())
        return;
    ShowControl(m_rows[i], value);
    m_values[i] = ReadControl(m_rows[i]);
    m_loaded[i] = m_values[i];
    UpdateDependents();
}

bool PageFields::KeepsStored(size_t i) const
{
    const FieldRow& row = m_rows[i];
    return (row.secret && m_values[i] == kStoredSecretMark) || (row.kind == FieldKind::List && m_values[i].IsEmpty());
}

bool PageFields::Changed(size_t i, bool exact) const
{
    // Before any load nothing was shown from a record: every value is the page's own.
    return !m_hasLoaded || !Same(m_values[i], m_loaded[i], CaseMatters(i, exact));
}

bool PageFields::CaseMatters(size_t i, bool exact) const
{
    // A secret typed over is what the user typed, letter for letter.
    return exact || m_rows[i].exact || m_rows[i].secret;
}

void PageFields::Store(FieldStore& record) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].key != nullptr && !KeepsStored(i) && Changed(i, true))
            record.Set(m_rows[i].key, m_values[i]);
}

void PageFields::ResetSecrets(const FieldStore& record)
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const FieldRow& row = m_rows[i];
        if (!row.secret || row.key == nullptr)
            continue;
        ShowControl(row, record.Get(row.key).IsEmpty() ? CString() : CString(kStoredSecretMark));
        m_values[i] = ReadControl(row);
        m_loaded[i] = m_values[i];
    }
}

bool PageFields::SecretTyped(int control) const
{
    const size_t i = IndexOf(control);
    return i < m_rows.size() && m_rows[i].secret && m_values[i] != kStoredSecretMark;
}

unsigned PageFields::CompareAndWrite(FieldStore& record, unsigned groups, bool exact) const
{
    unsigned written = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const FieldRow& row = m_rows[i];
        if (row.group == 0 || (groups & row.group) == 0 || row.key == nullptr || KeepsStored(i))
            continue;
        // Only what the user changed is written: a field left alone keeps what the record holds
        // now, which may be another client's change made since the page was loaded.
        if (!Changed(i, exact) || Same(m_values[i], record.Get(row.key), CaseMatters(i, exact)))
            continue;
        record.Set(row.key, m_values[i]);
        written |= row.group;
    }
    return written;
}

bool PageFields::RowEnabled(const FieldRow& row) const
{
    if (row.enabledBy == 0)
        return true;
    const size_t box = IndexOf(row.enabledBy);
    return box < m_rows.size() && m_values[box].CompareNoCase(m_rows[box].on) == 0;
}

bool PageFields::RowEditable(const FieldRow& row) const
{
    // The control's own state: a page on a tab that is not shown is still checked.
    const HWND control = GetDlgItem(m_page.GetSafeHwnd(), row.control);
    if (control == nullptr)
        return false;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    const bool readOnly = row.kind == FieldKind::Text && (style & ES_READONLY) != 0;
    return (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0 && !readOnly;
}

bool PageFields::Validate(unsigned groups, const std::function<bool(int, const CString&)>& report) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const FieldRow& row = m_rows[i];
        if ((groups != 0 && (row.group & groups) == 0) || !RowEnabled(row) || !RowEditable(row) ||
            (row.secret && m_values[i] == kStoredSecretMark))
            continue;
        const CString& value = m_values[i];
        bool good = true;
        switch (row.rule) {
        case FieldRule::None:
            break;
        case FieldRule::NotEmpty:
            good = !value.IsEmpty();
            break;
        case FieldRule::Digits:
            good = IsDigits(value);
            if (good && row.maximum >= row.minimum) {
                // Digits only, so a value too long for an int is out of range anyway.
                const long long number = value.GetLength() > 9 ? (1LL << 40) : std::stoll(value.ToUtf8());
                good = number >= row.minimum && number <= row.maximum;
            }
            break;
        case FieldRule::MailAddress: {
            CString address = value;
            good = wq::TarselUtility::IsLegalMailAddress(address) != 0;
            break;
        }
        case FieldRule::Id: {
            CString text = value;
            good = wq::TarselUtility::IsLegalIdString(text);
            break;
        }
        case FieldRule::Name: {
            CString text = value;
            good = wq::TarselUtility::IsLegalNameString(text);
            break;
        }
        case FieldRule::Account: {
            CString text = value;
            good = wq::TarselUtility::IsLegalAccountString(text);
            break;
        }
        case FieldRule::Address:
            good = IsDottedAddress(value);
            break;
        }
        if (!good)
            return report(row.label != 0 ? row.label : row.control, CString());
    }
    return true;
}

void PageFields::EnableRow(const FieldRow& row, bool enable)
{
    const HWND page = m_page.GetSafeHwnd();
    EnableWindow(GetDlgItem(page, row.control), enable);
    if (row.second != 0)
        EnableWindow(GetDlgItem(page, row.second), enable);
    if (row.label != 0)
        EnableWindow(GetDlgItem(page, row.label), enable);
}

void PageFields::Enable(bool editable)
{
    m_editable = editable;
    for (const FieldRow& row : m_rows)
        EnableRow(row, editable && RowEnabled(row));
}

void PageFields::UpdateDependents()
{
    for (const FieldRow& row : m_rows)
        if (row.enabledBy != 0)
            EnableRow(row, m_editable && RowEnabled(row));
}

void PageFields::FillFromProfile(int control, const CString& choices)
{
    const size_t i = IndexOf(control);
    const HWND list = GetDlgItem(m_page.GetSafeHwnd(), control);
    const HWND label = i < m_rows.size() && m_rows[i].label != 0 ? GetDlgItem(m_page.GetSafeHwnd(), m_rows[i].label)
                                                                  : nullptr;
    if (choices.IsEmpty()) {
        EnableWindow(list, FALSE);
        EnableWindow(label, FALSE);
        return;
    }
    FillList(list, wq::TarselUtility::GetProfileCombination(choices, u","));
    EnableWindow(list, m_editable);
    EnableWindow(label, m_editable);
}

FieldChange PageFields::OnCommand(WPARAM wParam, LPARAM)
{
    const int control = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    const size_t i = IndexOf(control);
    if (i >= m_rows.size())
        return FieldChange::None;
    const FieldRow& row = m_rows[i];
    if (row.secret && code == kSetFocus) {
        // The placeholder goes at the first key the user types.
        if (ReadControl(row) == kStoredSecretMark)
            SendMessageW(GetDlgItem(m_page.GetSafeHwnd(), row.control), EM_SETSEL, 0, -1);
        return FieldChange::None;
    }
    const bool change = (row.kind == FieldKind::Text && code == kEditChange) ||
                        ((row.kind == FieldKind::Check || row.kind == FieldKind::Radio) && code == kClicked) ||
                        (row.kind == FieldKind::List && code == kSelChange);
    if (!change)
        return FieldChange::None;
    m_values[i] = ReadControl(row);
    if (row.kind == FieldKind::Check)
        UpdateDependents();
    return row.immediate ? FieldChange::Immediate : FieldChange::Edit;
}

} // namespace pelion::settings
