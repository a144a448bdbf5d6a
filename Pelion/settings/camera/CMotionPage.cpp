#include "Pelion/settings/camera/CMotionPage.h"

#include "Pelion/settings/camera/MotionTemplates.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "platform/mfc/Controls.h"

BEGIN_MESSAGE_MAP(CMotionPage, CCameraPage)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CMotionPage::CMotionPage(UINT templateId, uint32_t sections, wq::TarselBackground* controller)
    : CCameraPage(templateId, sections, controller)
{
}

CMotionPage::~CMotionPage() = default;

HINSTANCE CMotionPage::TemplateModule() const { return pelion::settings::MotionPagesModule(); }

void CMotionPage::EnableControls(BOOL editable) { CCameraPage::EnableControls(editable); }

namespace {

/** A control's notification that may be an edit of the user's. */
bool IsControlEdit(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0)
        return false; //< a menu, an accelerator, or a scroll bar of the page's own
    if (message == WM_HSCROLL || message == WM_VSCROLL)
        return true;
    if (message != WM_COMMAND)
        return false;
    switch (HIWORD(wParam)) {
    case BN_CLICKED:
    case EN_CHANGE:
    case CBN_SELCHANGE: //< LBN_SELCHANGE too
    case CBN_EDITCHANGE:
        return true;
    default:
        return false;
    }
}

} // namespace

LRESULT CMotionPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CCameraPage::WindowProc(message, wParam, lParam);
    // Not again from inside the check: a check that sets a control's text hears of it here.
    if (!m_checkingEdits && IsControlEdit(message, wParam, lParam) && GetSafeHwnd() != nullptr && !IsLoading() &&
        IsEditable() && IsWindowVisible()) {
        m_checkingEdits = true;
        CheckEdits();
        m_checkingEdits = false;
    }
    return result;
}

void CMotionPage::OnShowWindow(BOOL show, UINT status)
{
    CCameraPage::OnShowWindow(show, status);
    if (show) {
        // The preview is in the placeholder now: it plays the camera (when it does not already).
        if (CConfigViewerHost* preview = ViewerHost(0))
            preview->Start();
        if (TimerWhileShown()) {
            KillTimer(kEditTimer);
            SetTimer(kEditTimer, kEditTimerMs);
        }
    } else if (TimerStopsOnHide()) {
        KillTimer(kEditTimer);
    }
}

void CMotionPage::OnTimer(UINT_PTR id)
{
    if (id == kEditTimer && IsWindowVisible()) {
        OnPreviewTick();
        if (IsEditable())
            CheckEdits();
    }
    CCameraPage::OnTimer(id);
}

bool CMotionPage::Checked(int id) const { return GetDlgItem(id) != nullptr && IsDlgButtonChecked(id) == BST_CHECKED; }

void CMotionPage::SetChecked(int id, bool checked)
{
    if (GetDlgItem(id) != nullptr)
        CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CMotionPage::EnableItem(int id, bool enable)
{
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enable ? TRUE : FALSE);
}

void CMotionPage::ShowItem(int id, bool show)
{
    if (CWnd* item = GetDlgItem(id))
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool CMotionPage::ItemEnabled(int id) const
{
    const CWnd* item = GetDlgItem(id);
    return item != nullptr && item->IsWindowEnabled();
}

void CMotionPage::SetSliderRange(int id, int low, int high)
{
    if (CWnd* slider = GetDlgItem(id)) {
        slider->SendMessage(TBM_SETRANGEMIN, FALSE, low);
        slider->SendMessage(TBM_SETRANGEMAX, TRUE, high);
    }
}

int CMotionPage::SliderPosition(int id) const
{
    const CWnd* slider = GetDlgItem(id);
    return slider != nullptr ? int(slider->SendMessage(TBM_GETPOS)) : 0;
}

void CMotionPage::SetSliderPosition(int id, int position)
{
    if (CWnd* slider = GetDlgItem(id))
        slider->SendMessage(TBM_SETPOS, TRUE, position);
}

void CMotionPage::EnableGroup(int groupId, bool enable)
{
    if (CWnd* group = GetDlgItem(groupId))
        EnableGroupBox(group->GetSafeHwnd(), enable ? TRUE : FALSE);
}

CString CMotionPage::ListText(int id) const
{
    const CWnd* list = GetDlgItem(id);
    const int selected = ListSelection(id);
    if (list == nullptr || selected < 0)
        return CString();
    const int length = int(list->SendMessage(CB_GETLBTEXTLEN, WPARAM(selected)));
    if (length <= 0)
        return CString();
    std::u16string text(size_t(length) + 1, u'\0');
    list->SendMessage(CB_GETLBTEXT, WPARAM(selected), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(length));
    return CString(text.c_str());
}

int CMotionPage::ListSelection(int id) const
{
    const CWnd* list = GetDlgItem(id);
    return list != nullptr ? int(list->SendMessage(CB_GETCURSEL)) : -1;
}

int CMotionPage::SelectListText(int id, const CString& text)
{
    CWnd* list = GetDlgItem(id);
    if (list == nullptr)
        return -1;
    const int count = int(list->SendMessage(CB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        list->SendMessage(CB_SETCURSEL, WPARAM(i));
        if (ListText(id).CompareNoCase(text.GetString()) == 0)
            return i;
    }
    list->SendMessage(CB_SETCURSEL, WPARAM(-1));
    return -1;
}

void CMotionPage::FillList(int id, const std::vector<CString>& items)
{
    CWnd* list = GetDlgItem(id);
    if (list == nullptr)
        return;
    list->SendMessage(CB_RESETCONTENT);
    for (const CString& item : items)
        list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
}
