#include "TarselKernel/util/TarselUtility.h"

#include <algorithm>
#include <cstdio>

#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/StringTable.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/WndClassName.h"

namespace wq {

namespace {

CString Number(long long value, const char* format = "%lld")
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return CString(buffer);
}

long long Bound(const CString& text)
{
    CString copy(text);
    return TarselUtility::StringToLongLong(copy);
}

// From the larger bound down by step while not below the smaller one. With texts, the item of
// the larger bound and the item equal to the smaller one get " (text)", and every item carries
// its number as item data.
void FillDescending(const CString& from, const CString& to, CComboBox* combo, unsigned step, const CString* highText, const CString* lowText)
{
    if (!combo || step == 0)
        return;
    const long long a = Bound(from), b = Bound(to);
    const long long high = std::max(a, b), low = std::min(a, b);
    for (long long n = high; n >= low; n -= step) {
        CString item = Number(n);
        if (highText && n == high)
            item += CString(u" (") + *highText + u")";
        else if (lowText && n == low)
            item += CString(u" (") + *lowText + u")";
        const int at = combo->AddString(item);
        if (highText)
            combo->SetItemData(at, static_cast<DWORD_PTR>(static_cast<uint32_t>(n)));
    }
    combo->SetCurSel(-1);
}

void TranslateText(HWND hwnd)
{
    const int length = ::GetWindowTextLengthW(hwnd);
    if (length < 2)
        return;
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(static_cast<size_t>(std::max(::GetWindowTextW(hwnd, text.data(), length + 1), 0)));
    if (text.rfind(u"@#", 0) == 0)
        ::SetWindowTextW(hwnd, CMultiLanguage2::Trans(text.c_str()).c_str());
}

void TranslateWindow(CWnd* window, bool caption)
{
    if (!window || !::IsWindow(window->GetSafeHwnd()))
        return;
    if (caption)
        TranslateText(window->GetSafeHwnd());
    for (HWND child = ::GetWindow(window->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        TranslateText(child);
}

bool HasClass(HWND hwnd, const WCHAR* name)
{
    WCHAR buffer[32];
    const int length = ::GetClassNameW(hwnd, buffer, 32);
    return length > 0 && CString(buffer, length).CompareNoCase(name) == 0;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

} // namespace

void TarselUtility::SetMT_LAN(CWnd* window)
{
    TranslateWindow(window, false);
}

void TarselUtility::SetMT_LAN_DLG(CWnd* dialog)
{
    TranslateWindow(dialog, true);
}

CString TarselUtility::GetResString(unsigned id)
{
    std::u16string text;
    if (!mfc::LoadResourceString(mfc::ProgramModule(), id, text))
        return CString();
    return CString(std::move(text));
}

void TarselUtility::SafeWndSetText(CWnd* parent, int id, const CString& text)
{
    CWnd* control = parent ? parent->GetDlgItem(id) : nullptr;
    if (control) {
        control->SetWindowText(text);
        return;
    }
    CString message;
    message.Format(CMultiLanguage2::Trans(u"@#Control ID: %d does not exist@@2-2-100315").c_str(), id);
    _MessageBox::Show(parent, message, MB_ICONERROR);
}

CString TarselUtility::GetCtrlWindowText(HWND dialog, int id)
{
    const HWND control = ::GetDlgItem(dialog, id);
    if (!control)
        return CString();
    const int length = ::GetWindowTextLengthW(control);
    std::u16string text(static_cast<size_t>(std::max(length, 0)) + 1, u'\0');
    const int copied = ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(std::max(copied, 0)));
    return CString(std::move(text));
}

// Every sibling lying wholly inside the box (the box too) follows `enable`, except plain
// left-aligned texts, which keep their state; all of them are counted.
int TarselUtility::EnableGroupboxControls(HWND groupBox, int enable)
{
    if (!HasClass(groupBox, u"Button") || (::GetWindowLongW(groupBox, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX)
        return 0;
    RECT box{};
    ::GetWindowRect(groupBox, &box);
    const HWND parent = ::GetParent(groupBox);
    if (!::IsWindow(parent))
        return 0;
    int count = 0;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        if (!::GetWindowRect(child, &rect) || !Inside(rect, box))
            continue;
        const bool plainText = HasClass(child, u"Static") && (::GetWindowLongW(child, GWL_STYLE) & 0x1FFF) == 0;
        if (!plainText)
            ::EnableWindow(child, enable ? TRUE : FALSE);
        ++count;
    }
    if (count != 0)
        ::InvalidateRect(parent, nullptr, FALSE);
    return count;
}

void TarselUtility::SetComboDataP(const std::vector<CString>& items, CComboBox* combo)
{
    if (!combo)
        return;
    for (const CString& item : items)
        combo->AddString(item);
    combo->SetCurSel(-1);
}

void TarselUtility::SetComboDataPDelete(const std::vector<CString>& items, CComboBox* combo, CString except)
{
    if (!combo)
        return;
    for (const CString& item : items) {
        if (item.CompareNoCase(except) != 0)
            combo->AddString(item);
    }
    combo->SetCurSel(-1);
}

void TarselUtility::SetComboDataPTrans(const std::vector<CString>& items, CComboBox* combo, CString match, CString replacement)
{
    if (!combo)
        return;
    for (const CString& item : items)
        combo->AddString(item.CompareNoCase(match) == 0 ? replacement : item);
    combo->SetCurSel(-1);
}

void TarselUtility::SetComboDataAndItem(const std::vector<CString>& items, std::vector<CString> values, CComboBox* combo)
{
    if (!combo)
        return;
    for (size_t i = 0; i < items.size(); ++i) {
        const int at = combo->AddString(items[i]);
        // A missing value counts 0 rather than reading past the list.
        const long long data = i < values.size() ? Bound(values[i]) : 0;
        combo->SetItemData(at, static_cast<DWORD_PTR>(static_cast<uint32_t>(data)));
    }
    combo->SetCurSel(-1);
}

void TarselUtility::SetComboDataPByNumberRange(CString from, CString to, CComboBox* combo, unsigned step)
{
    if (!combo || step == 0)
        return;
    const long long high = Bound(to);
    for (long long n = Bound(from); n <= high; n += step)
        combo->AddString(Number(n));
    combo->SetCurSel(-1);
}

void TarselUtility::SetComboDataPByNumberRangeDesc(CString from, CString to, CComboBox* combo, unsigned step)
{
    FillDescending(from, to, combo, step, nullptr, nullptr);
}

void TarselUtility::SetComboDataPByNumberRangeDescTrans2(CString from, CString to, CComboBox* combo, unsigned step, CString highText, CString lowText)
{
    FillDescending(from, to, combo, step, &highText, &lowText);
}

void TarselUtility::SetComboDataPByNumberPointRange(CString from, CString to, CComboBox* combo)
{
    if (!combo)
        return;
    const long long high = Bound(to);
    for (long long n = Bound(from); n <= high; ++n)
        combo->AddString(Number(n, "%lld.0"));
    combo->SetCurSel(-1);
}

} // namespace wq
